// The rules of the special codes, templates and items without a screen: the name and
// day-count rules, the code drop-down (removed, nameless and id-less codes), the searches, the
// cards' short id, every page of a list loaded in turn, and the home page's counts (a reply
// that fails or carries a total that is no whole number fails that counter alone).

#include "core/i18n/lang.h"
#include "module/evraktakip/model/evrak_kod_rules.h"
#include "module/evraktakip/model/home_counts.h"
#include "module/evraktakip/model/paged_records.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QJsonArray>
#include <QTest>

using namespace evraktakip;
using core::RestResult;

namespace {

// Builds a special code as the server would send it, leaving out whatever a case needs absent. A
// null id gives no objectId key while "" gives an empty one, an undefined name gives no name key,
// and the default null leaves out "remove". So code("k5", "Lisans", false) carries an explicit
// false, which is not the same record as one without the key.
QJsonObject code(const char *id, QJsonValue name, QJsonValue removed = QJsonValue())
{
    QJsonObject record;
    if (id)
        record.insert(QStringLiteral("objectId"), QLatin1String(id));
    if (!name.isUndefined())
        record.insert(QStringLiteral("name"), name);
    if (!removed.isNull())
        record.insert(QStringLiteral("remove"), removed);
    return record;
}

// One page of a made-up list: the records are named by their position and every multiple of 7 is
// removed. page(20, 20) holds 20 to 39, with 21, 28 and 35 removed. The names run on from one page
// to the next because the callers pass their skip as "from".
RestResult page(int from, int count)
{
    RestResult result = RestResult::ok();
    for (int i = from; i < from + count; ++i)
        result.results.append(code(nullptr, QString::number(i), i % 7 == 0));
    return result;
}

} // namespace

// Most rules run from a table: a _data slot names the rows, and the slot without the suffix runs
// once for each. In the name and day-count tables an empty refusal stands for accepted, since
// value_or turns a missing refusal into an empty string.
class TestEvrakTakipRules : public QObject
{
    Q_OBJECT

private slots:
    void nameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty") << QString() << QStringLiteral("bos");
        QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("bos");
        QTest::newRow("one letter") << QStringLiteral("a") << QStringLiteral("kisa");
        QTest::newRow("one letter in blanks") << QStringLiteral(" Ş ") << QStringLiteral("kisa");
        // The length is counted after trimming: " Ş " has three characters but is refused as one
        // letter, while "  İç  " passes with two. QString(500, u'x') shows that this rule sets no
        // upper limit at that length.
        QTest::newRow("two letters") << QStringLiteral("ab") << QString();
        QTest::newRow("two letters in blanks") << QStringLiteral("  İç  ") << QString();
        QTest::newRow("long") << QString(500, u'x') << QString();
    }
    void nameRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        // The rule is handed its two messages by the caller, so the test gives short markers
        // instead of translated texts.
        QCOMPARE(
            nameRefusal(name, QStringLiteral("bos"), QStringLiteral("kisa")).value_or(QString()),
            refusal);
    }

    void dayCountRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("count");
        // Blank text is accepted and counts as 0, the same as a typed "0"; the field may be left
        // empty.
        QTest::newRow("blank") << QString() << QString() << 0;
        QTest::newRow("blanks") << QStringLiteral("  ") << QString() << 0;
        QTest::newRow("letter") << QStringLiteral("a") << QStringLiteral("gecerli_sayi_girin") << 0;
        QTest::newRow("fraction") << QStringLiteral("7.5") << QStringLiteral("gecerli_sayi_girin")
                                  << 0;
        QTest::newRow("zero") << QStringLiteral("0") << QString() << 0;
        // The limit lies between these two rows: 9999 is the largest count taken, 10000 is refused
        // as too large.
        QTest::newRow("9999") << QStringLiteral("9999") << QString() << 9999;
        QTest::newRow("10000") << QStringLiteral("10000") << QStringLiteral("cok_buyuk_sayi") << 0;
        // Twenty digits exceed a signed 64-bit integer, and the expected answer is "not a valid
        // number", not "too large". Only a number that can be read reaches the size check.
        QTest::newRow("20 digits")
            << QStringLiteral("12345678901234567890") << QStringLiteral("gecerli_sayi_girin") << 0;
        QTest::newRow("-1") << QStringLiteral("-1") << QStringLiteral("negatif_sayi_olamaz") << 0;
        QTest::newRow("in blanks") << QStringLiteral(" 30 ") << QString() << 30;
    }
    void dayCountRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(int, count);
        QCOMPARE(dayCountRefusal(text).value_or(QString()), refusal);
        // The count is read only from accepted text; the 0 in the refused rows is a filler that is
        // never compared.
        if (refusal.isEmpty())
            QCOMPARE(dayCountOf(text), count);
    }

    // The drop-down: "seciniz" first, then the codes that are not removed and have an id, in
    // order; a nameless one as "Bilinmeyen Kod". The search does not narrow it.
    void codeDropdown()
    {
        const QList<QJsonObject> codes{
            code("k1", QStringLiteral("Sağlık")),
            code("k2", QStringLiteral("Eski"), true),
            code("k3", QJsonValue::Undefined),
            code(nullptr, QStringLiteral("Kimliksiz")),
            code("", QStringLiteral("Boş kimlik")),
            code("k4", QStringLiteral("Veli"), QStringLiteral("true")),
            code("k5", QStringLiteral("Lisans"), false),
        };
        // Of the seven codes, k2 goes because it is removed, and the two without a usable id go
        // because a choice needs a value to store: no objectId and an empty one are treated alike.
        // Four remain, and the "seciniz" entry with an empty value makes five.
        const QList<recordlist::Choice> choices = ozelKodDropdownList(codes);
        QStringList values;
        QStringList labels;
        for (const recordlist::Choice &choice : choices) {
            values.append(choice.value);
            labels.append(choice.label);
        }
        // "remove" only counts as JSON true: the text "true" is no removal.
        QCOMPARE(values, (QStringList{"", "k1", "k3", "k4", "k5"}));
        QCOMPARE(labels, (QStringList{core::Lang::txt(QStringLiteral("seciniz")), "Sağlık",
                                      "Bilinmeyen Kod", "Veli", "Lisans"}));
        // With no codes at all the "seciniz" entry is still there, so the list is never empty.
        QCOMPARE(ozelKodDropdownList({}).size(), 1);
        // liveRecords drops only removed records, here k2, and keeps those without an id: 7 - 1 =
        // 6. The id check belongs to the drop-down alone.
        QCOMPARE(liveRecords(codes).size(), 6);
    }

    void searches_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("byName");
        QTest::addColumn<bool>("byNameOrDescription");
        const QJsonObject sablon{{"name", "Yeni Üyelik"}, {"description", "Açılışta İstenen"}};
        QTest::newRow("empty text") << sablon << QString() << true << true;
        QTest::newRow("blanks") << sablon << QStringLiteral("  ") << true << true;
        QTest::newRow("capitals") << sablon << QStringLiteral("YENİ") << false << false;
        QTest::newRow("capitals without dot") << sablon << QStringLiteral("YENI") << true << true;
        QTest::newRow("the description, mixed case")
            << sablon << QStringLiteral("açılış") << false << true;
        QTest::newRow("no match") << sablon << QStringLiteral("havuz") << false << false;
        // A record without a name is no match by name, yet its description can still be found.
        QTest::newRow("nameless") << QJsonObject{{"description", "x"}} << QStringLiteral("x")
                                  << false << true;
    }
    void searches()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, text);
        QFETCH(bool, byName);
        QFETCH(bool, byNameOrDescription);
        QCOMPARE(nameMatches(record, text), byName);
        QCOMPARE(nameOrDescriptionMatches(record, text), byNameOrDescription);
    }

    void shortId()
    {
        // Whole, so that codes sharing their first letters ("evrakKod02", "evrakKod12") differ.
        QCOMPARE(idText(code("0123456789abcdef01234567", "x")),
                 QStringLiteral("ID: 0123456789abcdef01234567"));
        QCOMPARE(idText(code("evrakKod12", "x")), QStringLiteral("ID: evrakKod12"));
        QCOMPARE(idText(code("k1", "x")), QStringLiteral("ID: k1"));
        // Without an objectId the text is empty, with no bare "ID: " left standing.
        QCOMPARE(idText(QJsonObject()), QString());
    }

    // Pages of 20 until a short one; every record kept, the removed ones left out of the reply.
    void everyPageLoaded()
    {
        auto loaded = std::make_shared<LoadedRecords>();
        QList<int> skips;
        const RestResult reply = QCoro::waitFor(loadEveryPage(
            [&skips](int limit, int skip) -> QCoro::Task<RestResult> {
                // The skips are noted to prove which pages were asked for, and in what order. The
                // third page, at skip 40, has 5 records instead of 20, and that ends the load.
                skips.append(skip);
                co_return page(skip, skip < 40 ? limit : 5);
            },
            loaded));
        QVERIFY(reply.success);
        QCOMPARE(skips, (QList<int>{0, 20, 40}));
        QCOMPARE(loaded->all.size(), 45);
        // Among 0 to 44 the multiples of 7 are 0, 7, 14, 21, 28, 35 and 42, hence the 7 taken off
        // the 45.
        QCOMPARE(reply.results.size(), 45 - 7);
        // A full last page asks once more.
        skips.clear();
        // The same LoadedRecords is used again, so this also shows that a new load replaces the 45
        // records of the last one and does not add to them.
        QCoro::waitFor(loadEveryPage(
            [&skips](int limit, int skip) -> QCoro::Task<RestResult> {
                skips.append(skip);
                co_return page(skip, skip < 20 ? limit : 0);
            },
            loaded));
        QCOMPARE(skips, (QList<int>{0, 20}));
        QCOMPARE(loaded->all.size(), 20);
        // A failed page fails the load and keeps what was there.
        const RestResult failed = QCoro::waitFor(loadEveryPage(
            [](int limit, int skip) -> QCoro::Task<RestResult> {
                // The first page succeeds and the second fails, so the load breaks off with
                // records already fetched.
                co_return skip == 0 ? page(0, limit) : RestResult::failure(QStringLiteral("x"));
            },
            loaded));
        QVERIFY(!failed.success);
        QCOMPARE(loaded->all.size(), 20);
    }

    // Of two overlapping loads the earlier one, answering last, keeps nothing.
    void overlappingLoadsKeepTheLatest()
    {
        auto loaded = std::make_shared<LoadedRecords>();
        // Makes a page source that answers after a delay with one short page of count records, so
        // each load ends after a single request and the delays alone decide which answers first.
        const auto slowly = [](int count, std::chrono::milliseconds delay) {
            return [count, delay](int, int skip) -> QCoro::Task<RestResult> {
                co_await QCoro::sleepFor(delay);
                co_return page(skip, count);
            };
        };
        // Both loads share one LoadedRecords and are under way before either is awaited; the
        // earlier one sleeps 200 ms and the later 10 ms.
        QCoro::Task<RestResult> earlier =
            loadEveryPage(slowly(3, std::chrono::milliseconds(200)), loaded);
        QCoro::Task<RestResult> later =
            loadEveryPage(slowly(5, std::chrono::milliseconds(10)), loaded);
        // The later load brings 0 to 4; record 0 is removed, so 4 are in the reply and 5 in "all".
        QCOMPARE(QCoro::waitFor(std::move(later)).results.size(), 4);
        QCOMPARE(loaded->all.size(), 5);
        // The earlier load has to be run to its end before the second look: its 3 records would
        // show up in "all" only after it has answered.
        QCoro::waitFor(std::move(earlier));
        QCOMPARE(loaded->all.size(), 5);
    }

    void homeCounts_data()
    {
        QTest::addColumn<RestResult>("reply");
        QTest::addColumn<QString>("shown");
        RestResult withTotal = RestResult::ok();
        // One item but a total of 12: the counter must show the server's total, not the number of
        // items that came along.
        withTotal.result = QJsonObject{{"items", QJsonArray{QJsonObject()}}, {"totalCount", 12}};
        RestResult zero = RestResult::ok();
        zero.result = QJsonObject{{"totalCount", 0}};
        RestResult missing = RestResult::ok();
        // A successful reply without totalCount reads as 0, unlike one whose total is there but is
        // a fraction, a text or negative; those show "-".
        missing.result = QJsonObject{{"items", QJsonArray()}};
        RestResult fraction = RestResult::ok();
        fraction.result = QJsonObject{{"totalCount", 2.5}};
        RestResult text = RestResult::ok();
        text.result = QJsonObject{{"totalCount", "12"}};
        RestResult negative = RestResult::ok();
        negative.result = QJsonObject{{"totalCount", -3}};
        QTest::newRow("a total") << withTotal << QStringLiteral("12");
        QTest::newRow("none") << zero << QStringLiteral("0");
        QTest::newRow("no totalCount") << missing << QStringLiteral("0");
        QTest::newRow("a fraction") << fraction << QStringLiteral("-");
        QTest::newRow("a text") << text << QStringLiteral("-");
        QTest::newRow("below zero") << negative << QStringLiteral("-");
        QTest::newRow("refused") << RestResult::failure(QStringLiteral("Yetkisiz"))
                                 << QStringLiteral("-");
    }
    void homeCounts()
    {
        QFETCH(RestResult, reply);
        QFETCH(QString, shown);
        const HomeCount count = homeCountOf(reply);
        QCOMPARE(homeCountText(count), shown);
        // "-" is kept for the failed state, so a real 0 can be told from a count that could not be
        // had. A HomeCount that has had no reply yet also shows "0".
        QCOMPARE(count.state == HomeCount::State::failed, shown == u"-");
        QCOMPARE(homeCountText(HomeCount{}), QStringLiteral("0"));
    }
};

// The macro supplies the application object, which the event loop inside QCoro::waitFor and the
// timers of sleepFor need. The .moc include below is required because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestEvrakTakipRules)
#include "tst_evraktakip_rules.moc"
