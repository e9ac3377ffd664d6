// The trainer bonus rules as tables: the counts by bonus kind and the filters, what a card shows,
// the reading of a bonus value (money for a fixed amount, a rate up to 100), the exception
// checks with one entry per trainer, and the report's row filters.
#include "core/i18n/lang.h"
#include "module/tavelo/model/prim_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QTest>

using namespace tavelo;

namespace {

// Text that does not parse, or whose top level is not an object, gives an empty object without any
// error. That is the same record the "none" row of the cards uses, so a slip in a row's JSON shows
// up only as a wrong expectation.
QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Keeps the order of the array. An element that is no object becomes an empty object, so the count
// stays as written, while text that does not parse gives an empty list.
QList<QJsonObject> objs(const char *json)
{
    QList<QJsonObject> list;
    for (const QJsonValue &value : QJsonDocument::fromJson(QByteArray(json)).array())
        list.append(value.toObject());
    return list;
}

} // namespace

// QTest finds the private slots by name: initTestCase runs once before the others, and a slot with
// a partner ending in _data runs once for each row that partner adds. QFETCH looks columns up by
// name and type, so both must agree with the addColumn calls.
class TestPrimRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected labels further down are Turkish texts, so the language has to be there
        // before any test runs. When this check fails, QTest skips the remaining tests instead of
        // reporting each label as wrong.
        QVERIFY(core::Lang::load(QStringLiteral("tr")));
        // Expected amounts are written the Turkish way, "1.250,50" and "12,5". Setting the default
        // locale keeps code that formats with a plain QLocale() from following the machine's
        // settings.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    // Counts over every package: a fixed 0 is counted, a rate without a value is no rule but an
    // "oran", "Oran" neither kind.
    void counts()
    {
        const QList<QJsonObject> paketler = objs(R"([
            {"name":"A","primType":"sabit","primValue":0},
            {"name":"B","primType":"oran","primValue":null},
            {"name":"C","primType":"Oran","primValue":5},
            {"name":"D","primType":"oran","primValue":12.5},
            {"name":"E"}])");
        const PrimCounts counts = primCounts(paketler);
        // primli is A, C and D, the packages with a value, whatever their type says. sabit is A
        // alone, and oran is B and D, as B counts by its type even without a value. So primli is
        // not the sum of the other two, although both come to 3 here.
        QCOMPARE(counts, (PrimCounts{.toplam = 5, .primli = 3, .sabit = 1, .oran = 2}));
        QCOMPARE(primCounts({}), PrimCounts{});
    }

    void cards_data()
    {
        // withPrim is the answer of the filter and shows that of the card. They are separate
        // columns because a fixed 0 passes the filter for packages with a bonus, yet its card
        // reads "Prim yok".
        QTest::addColumn<QString>("paket");
        QTest::addColumn<bool>("withPrim");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<QString>("label");
        QTest::newRow("fixed 0") << R"({"primType":"sabit","primValue":0})" << true << false
                                 << "Prim yok";
        QTest::newRow("rate null")
            << R"({"primType":"oran","primValue":null})" << false << false << "Prim yok";
        QTest::newRow("rate") << R"({"primType":"oran","primValue":12.5})" << true << true
                              << "Oran: %12,5";
        // A rate is printed with the decimals it has, neither rounded nor padded, while a fixed
        // amount always gets two: 1250.5 becomes 1.250,50.
        QTest::newRow("rate: every stored decimal")
            << R"({"primType":"oran","primValue":12.3456})" << true << true << "Oran: %12,3456";
        QTest::newRow("fixed") << R"({"primType":"sabit","primValue":1250.5})" << true << true
                               << "Sabit: 1.250,50 ₺";
        // The percent form belongs to the exact text "oran". Other types fall to the money form,
        // even one whose name is not known, as the next row shows.
        QTest::newRow("capital type: its text, the lira suffix")
            << R"({"primType":"Oran","primValue":5})" << true << true << "Oran: 5,00 ₺";
        QTest::newRow("unknown type")
            << R"({"primType":"yuzde","primValue":5})" << true << true << "Belirlenmemiş: 5,00 ₺";
        QTest::newRow("none") << R"({})" << false << false << "Prim yok";
    }
    void cards()
    {
        QFETCH(QString, paket);
        QFETCH(bool, withPrim);
        QFETCH(bool, shows);
        QFETCH(QString, label);
        // The pointer from constData() lives only until the end of this statement. That is enough,
        // since obj() copies the bytes and the parsed record does not refer to them.
        const QJsonObject record = obj(paket.toUtf8().constData());
        QCOMPARE(primFilterMatches(record, kPrimFilterWith), withPrim);
        // The two filters are exact opposites, so a record turns up under one of them and never
        // under both or neither.
        QCOMPARE(primFilterMatches(record, kPrimFilterWithout), !withPrim);
        QVERIFY(primFilterMatches(record, QStringLiteral("all")));
        QCOMPARE(showsPrim(record), shows);
        QCOMPARE(primLabel(record), label);
    }

    void values_data()
    {
        // An empty refusal marks an accepted text. On refused rows the 0.0 in the value column is
        // only a filler that is not compared.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("refusal");
        // The upper limit itself is allowed.
        QTest::newRow("rate 100") << "oran"
                                  << "100" << 100.0 << "";
        QTest::newRow("rate 100.5") << "oran"
                                    << "100.5" << 0.0 << "oran_100_den_buyuk_olamaz";
        QTest::newRow("rate 12.25") << "oran"
                                    << "12.25" << 12.25 << "";
        // A rate takes only the point as decimal sign, whereas a fixed amount takes both, as
        // "250,50" and "250.50" below.
        QTest::newRow("rate with a comma") << "oran"
                                           << "12,5" << 0.0 << "gecerli_bir_deger_girin";
        QTest::newRow("rate of three decimals") << "oran"
                                                << "12.345" << 12.345 << "";
        QTest::newRow("rate of four decimals") << "oran"
                                               << "99.9999" << 99.9999 << "";
        // Left to the server, which keeps four decimals and names the field past them.
        QTest::newRow("rate of five decimals") << "oran"
                                               << "12.34567" << 12.34567 << "";
        // The limit is checked on the unrounded number: rounding to two decimals first would turn
        // this into 100 and let it through.
        QTest::newRow("rate just above 100") << "oran"
                                             << "100.0001" << 0.0 << "oran_100_den_buyuk_olamaz";
        QTest::newRow("negative rate") << "oran"
                                       << "-1" << 0.0 << "gecerli_bir_deger_girin";
        QTest::newRow("fixed above 100") << "sabit"
                                         << "250" << 250.0 << "";
        QTest::newRow("fixed with a comma") << "sabit"
                                            << "250,50" << 250.5 << "";
        QTest::newRow("fixed with a point") << "sabit"
                                            << "250.50" << 250.5 << "";
        // A fixed amount stops at two decimals. 1,005 is refused rather than rounded to 1,00 or
        // 1,01.
        QTest::newRow("fraction of a kuruş") << "sabit"
                                             << "1,005" << 0.0 << "gecerli_bir_deger_girin";
        QTest::newRow("negative fixed") << "sabit"
                                        << "-5" << 0.0 << "gecerli_bir_deger_girin";
        QTest::newRow("empty") << "sabit"
                               << "" << 0.0 << "gecerli_bir_deger_girin";
        QTest::newRow("a word") << "sabit"
                                << "abc" << 0.0 << "gecerli_bir_deger_girin";
    }
    void values()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, refusal);
        const PrimValue read = readPrimValue(type, text);
        QCOMPARE(read.refusalKey, refusal);
        // A result carries either a value or a refusal key, never both and never neither.
        QCOMPARE(read.value.has_value(), refusal.isEmpty());
        // Reading an empty optional is undefined, hence the guard. QCOMPARE compares doubles with
        // a small relative tolerance, so 99.9999 need not match to the last bit.
        if (read.value)
            QCOMPARE(*read.value, value);
    }

    // Exceptions are checked as the bonus form checks its value and go out as number texts.
    void exceptions_data()
    {
        QTest::addColumn<QString>("coach");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("abc") << "c1"
                             << "sabit"
                             << "abc"
                             << ""
                             << "gecerli_bir_deger_girin";
        QTest::newRow("150 as rate") << "c1"
                                     << "oran"
                                     << "150"
                                     << ""
                                     << "oran_100_den_buyuk_olamaz";
        QTest::newRow("150 as fixed") << "c1"
                                      << "sabit"
                                      << "150"
                                      << "150"
                                      << "";
        // The stored text is written anew from the number read: the comma becomes a point and the
        // closing zero goes, so "99,50" is stored as "99.5".
        QTest::newRow("fixed with a comma") << "c1"
                                            << "sabit"
                                            << "99,50"
                                            << "99.5"
                                            << "";
        QTest::newRow("rate of four decimals") << "c1"
                                               << "oran"
                                               << "12.3456"
                                               << "12.3456"
                                               << "";
        // The value 5 is fine here. A missing trainer or type is refused with the same key as an
        // unreadable value.
        QTest::newRow("no trainer") << ""
                                    << "sabit"
                                    << "5"
                                    << ""
                                    << "gecerli_bir_deger_girin";
        QTest::newRow("no type") << "c1"
                                 << ""
                                 << "5"
                                 << ""
                                 << "gecerli_bir_deger_girin";
    }
    void exceptions()
    {
        QFETCH(QString, coach);
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, deger);
        QFETCH(QString, refusal);
        const IstisnaEntry read = readIstisna(coach, type, text);
        QCOMPARE(read.refusalKey, refusal);
        QCOMPARE(read.entry.has_value(), refusal.isEmpty());
        if (read.entry) {
            // toString() gives an empty text for a JSON number, so this also fails if deger is
            // stored as a number instead of a text.
            QCOMPARE(read.entry->value("deger").toString(), deger);
            QCOMPARE(read.entry->value("coachId").toString(), coach);
            // The entry holds type, deger and coachId and nothing more; an added key fails here.
            QCOMPARE(read.entry->keys().size(), 3);
        }
    }

    // A second entry for a trainer replaces the first in its place; another trainer's is added.
    void oneExceptionPerTrainer()
    {
        QJsonArray list{QJsonObject{{"type", "oran"}, {"deger", "10"}, {"coachId", "c1"}},
                        QJsonObject{{"type", "sabit"}, {"deger", "5"}, {"coachId", "c2"}}};
        // The entry is taken without a check, so these texts must be ones readIstisna accepts. The
        // new entry changes the type as well as the value, which shows that the old one is
        // replaced whole and not merged.
        list = withIstisna(list, *readIstisna("c1", "sabit", "75").entry);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0)["coachId"].toString(), QStringLiteral("c1"));
        QCOMPARE(list.at(0)["type"].toString(), QStringLiteral("sabit"));
        QCOMPARE(list.at(0)["deger"].toString(), QStringLiteral("75"));
        list = withIstisna(list, *readIstisna("c3", "oran", "1.5").entry);
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(2)["deger"].toString(), QStringLiteral("1.5"));
    }

    void trainerNames()
    {
        const QList<QJsonObject> trainers =
            objs(R"([{"objectId":"c1","nameSurname":"Ayşe"},{"objectId":"c2"}])");
        // Only a trainer who is found and has a name gives that name. A record without
        // nameSurname, an unknown id and an empty id all give the same fallback text.
        QCOMPARE(antrenorName(trainers, "c1"), QStringLiteral("Ayşe"));
        QCOMPARE(antrenorName(trainers, "c2"), QStringLiteral("Bilinmeyen antrenör"));
        QCOMPARE(antrenorName(trainers, "yok"), QStringLiteral("Bilinmeyen antrenör"));
        QCOMPARE(antrenorName(trainers, ""), QStringLiteral("Bilinmeyen antrenör"));
    }

    void reportFilters_data()
    {
        QTest::addColumn<bool>("primli");
        QTest::addColumn<bool>("katilim");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("both off") << false << false << QStringList{"a", "b", "c", "d", "e"};
        QTest::newRow("only with a bonus") << true << false << QStringList{"a", "c"};
        QTest::newRow("only attended") << false << true << QStringList{"a", "b"};
        // With both filters on a row must pass each: a and c have a bonus, a and b attended, which
        // leaves a.
        QTest::newRow("both") << true << true << QStringList{"a"};
    }
    void reportFilters()
    {
        QFETCH(bool, primli);
        QFETCH(bool, katilim);
        QFETCH(QStringList, kept);
        // Row b shows that an amount of 0 is no bonus in the report, unlike a package's fixed 0 in
        // the counts. Row e shows that the text "true" does not count as attended; only the
        // boolean does. Missing and null fields fail their filter.
        const QList<QJsonObject> rows = objs(R"([
            {"id":"a","katildi":true,"primtutar":150},
            {"id":"b","katildi":true,"primtutar":0},
            {"id":"c","katildi":false,"primtutar":20},
            {"id":"d","primtutar":null},
            {"id":"e","katildi":"true"}])");
        QStringList ids;
        for (const QJsonObject &row : primReportRows(rows, primli, katilim))
            ids << row.value("id").toString();
        // Comparing the whole list checks the order too: filtering must leave the rows in the
        // order they came.
        QCOMPARE(ids, kept);
    }
};

// Runs on a QCoreApplication, so no display is needed; a test that creates widgets would need
// QTEST_MAIN. The moc include after it is required because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestPrimRules)
#include "tst_prim_rules.moc"
