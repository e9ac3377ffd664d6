// The lookup editors of the food catalogue: the Turkish sort of names and the order of meal
// kinds, the order field read as a whole number, blank names refused in the dialog; over the
// stand-in each of the three editors adds, renames and deletes, shows the server's refusal
// (a duplicate, a category in use) and reloads; a failed load shows its error with a retry, and
// of two overlapping loads only the latest is shown.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/public/beslenme_lookups.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/answer_hold.h"
#include "support/kit_page_harness.h"
#include "support/signed_in_app.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <algorithm>

using namespace diyetisyen;
using core::Lang;
using recordlist::Descriptor;
using recordlist::RecordFormDialog;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// The name doubles as the objectId, so two equal names would also be two records with the same id.
QList<QJsonObject> named(const QStringList &names)
{
    QList<QJsonObject> records;
    for (const QString &name : names)
        records.append({{"objectId", name}, {"name", name}});
    return records;
}

// Keeps the order of the records; a record without a name gives an empty text and still takes its
// place.
QStringList namesOf(const QList<QJsonObject> &records)
{
    QStringList names;
    for (const QJsonObject &record : records)
        names.append(record.value("name").toString());
    return names;
}

// A successful answer whose results are the given records in their order, for calls that stand in
// for the server's list.
core::RestResult listOf(const QList<QJsonObject> &records)
{
    core::RestResult result = core::RestResult::ok();
    for (const QJsonObject &record : records)
        result.results.append(record);
    return result;
}

// The page of `descriptor` with `calls` in place of the server's where given, first load started.
std::unique_ptr<RecordListPage> openPage(Descriptor descriptor, recordlist::Calls calls = {})
{
    // Same order as a module needs: the calls first, then the composing, and start() last because
    // it begins the first load.
    auto page = std::make_unique<RecordListPage>(std::move(descriptor));
    page->notifier().setCalls(std::move(calls));
    diyetisyen::composeBeslenmeLookupPage(*page);
    page->start();
    return page;
}

// What the form sends for the typed name and order: checked, trimmed and converted.
core::RestResult submit(RecordListPage &page, const QString &name, const QString &order,
                        std::optional<QString> id = std::nullopt)
{
    // Goes through the form's own conversion, so a test sends what the dialog would: the order "9"
    // typed as text is stored as the number 9, and blanks around the name are dropped.
    const QJsonObject typed{{"name", name}, {"row", order}};
    const QJsonObject values = page.descriptor().formSpec().valuesFor(typed);
    RecordListNotifier &notifier = page.notifier();
    // With an id the record is renamed, without one a new record is made. Callers ignore the
    // returned result and read the outcome from the notifier's messages and records.
    return id ? QCoro::waitFor(notifier.update(*id, values))
              : QCoro::waitFor(notifier.create(values));
}

// The order is only visible as the part of the card's subtitle after the first ": ". A subtitle
// without that separator would give an empty text and fail the comparison.
QString orderOf(const Descriptor &descriptor, const QJsonObject &record)
{
    return descriptor.readCard(record).subtitle.section(QStringLiteral(": "), 1);
}

} // namespace

class TestBeslenmeLookup : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Shared by all tests of the class, so records added over one page are still there for the
    // next; editorsAddRenameAndDelete ends at the count it began with.
    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_app = SignedInApp::withServer(*m_standin, Staff::admin(),
                                        {.userId = StandinFixture::kAdminUserId});
        // A failed check here keeps the test function itself from running.
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        Lang::load(QStringLiteral("tr"));
    }
    void cleanup()
    {
        // Reverse of init(): the app goes first, then the theme.
        m_app.reset();
        m_theme.reset();
    }

    void sortOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        // Sorting by character code would fail here: Ç and Ş have higher codes than the plain
        // letters and would both land after "sebze". Capitals and small letters are mixed to show
        // that case does not decide.
        QTest::newRow("Turkish letters") << QStringList{"Şekerli", "sebze", "Çorba", "ceviz"}
                                         << QStringList{"ceviz", "Çorba", "sebze", "Şekerli"};
        QTest::newRow("capital I")
            << QStringList{"Kahvaltılık", "Izgara"} << QStringList{"Izgara", "Kahvaltılık"};
        // By character code "Çay bardağı" would come last instead of first.
        QTest::newRow("units") << QStringList{"Su bardağı", "Dilim", "Çay bardağı"}
                               << QStringList{"Çay bardağı", "Dilim", "Su bardağı"};
    }
    void sortOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        QList<QJsonObject> records = named(names);
        // The key comes from the categories' descriptor for all rows, the units included; the sort
        // looks at nothing but the field it names.
        recordlist::sortByName(records, kategoriDescriptor().recordNameKey());
        QCOMPARE(namesOf(records), sorted);
    }

    void mealOrder()
    {
        // The second record has no order at all. It has to land after 2 and before 1000, so a
        // missing order neither counts as 0 nor goes to the very end.
        QList<QJsonObject> meals{{{"name", "iki"}, {"row", 2}},
                                 {{"name", "yok"}},
                                 {{"name", "bin"}, {"row", 1000}},
                                 {{"name", "bir"}, {"row", 1}}};
        const Descriptor ogun = ogunDescriptor();
        // Checked before the sort, because meals[1] is the record without an order only in this
        // first arrangement. A missing order is written as a dash.
        QCOMPARE(orderOf(ogun, meals[1]), QStringLiteral("-"));
        // Records of equal order keep their places, as the sort is stable.
        std::stable_sort(meals.begin(), meals.end(), ogun.sort);
        QCOMPARE(namesOf(meals), (QStringList{"bir", "iki", "yok", "bin"}));
        // An empty field is a valid 0 and no refusal, and blanks around a number do not matter.
        // Letters and fractions give no value at all, which is what makes the dialog refuse them.
        QCOMPARE(recordlist::readWholeNumber(QString()), std::optional<int>(0));
        QCOMPARE(recordlist::readWholeNumber(QStringLiteral(" 3 ")), std::optional<int>(3));
        QCOMPARE(recordlist::readWholeNumber(QStringLiteral("üç")), std::nullopt);
        QCOMPARE(recordlist::readWholeNumber(QStringLiteral("2.5")), std::nullopt);
    }

    void dialogRefusesBlankNamesAndLetterOrders()
    {
        recordlist::Calls calls;
        calls.list = []() -> QCoro::Task<core::RestResult> { co_return core::RestResult::ok(); };
        auto page = openPage(ogunDescriptor(), calls);
        QTRY_VERIFY(!page->notifier().isLoading());
        const int sent = m_standin->requestCount(QStringLiteral("beslenme/ogun/ekle"));
        // Not waited for: the dialog stays open during the test, and the steps below have to work
        // on it meanwhile.
        core::fireAndForget(page->showForm(std::nullopt), "dialog");
        QTRY_VERIFY(page->openForm());
        RecordFormDialog *dialog = page->openForm();
        QCOMPARE(dialog->inputs().size(), 2);
        // The name is still empty. save() finishes although nothing is saved, and the dialog stays
        // open with the reason in its label.
        QCoro::waitFor(dialog->save());
        QCOMPARE(dialog->refusalLabel()->text(), Lang::txt("ad_bos_birakilamaz"));
        QVERIFY(dialog->isVisible());
        // Three blanks are as good as no name.
        dialog->controller("name")->setText(QStringLiteral("   "));
        QCoro::waitFor(dialog->save());
        QVERIFY(dialog->isVisible());
        dialog->controller("name")->setText(QStringLiteral("Brunch"));
        // The name is valid by now, so the refusal can only be about the order.
        dialog->controller("row")->setText(QStringLiteral("iki"));
        QCoro::waitFor(dialog->save());
        QCOMPARE(dialog->refusalLabel()->text(), Lang::txt("sira_tam_sayi_olmali"));
        QVERIFY(dialog->isVisible());
        // Closes the dialog without saving; the count after it covers all three refused attempts.
        dialog->reject();
        QCOMPARE(m_standin->requestCount(QStringLiteral("beslenme/ogun/ekle")), sent);
    }

    void editorsAddRenameAndDelete_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("categories") << 0;
        QTest::newRow("meal kinds") << 1;
        QTest::newRow("portion units") << 2;
    }
    void editorsAddRenameAndDelete()
    {
        QFETCH(int, which);
        // 0 stands for categories, 1 for meal kinds, and what remains is portion units.
        const Descriptor kind = which == 0 ? kategoriDescriptor()
                                           : (which == 1 ? ogunDescriptor() : porsiyonDescriptor());
        // Taken from the descriptor and not from the row number: a second form field is the order.
        const bool hasOrder = kind.fields.size() > 1;
        // Declared before the page, because the callback writes into it for as long as the page
        // lives.
        QStringList messages;
        auto page = openPage(kind);
        page->notifier().setMessageCallback(
            [&messages](const QString &text, bool) { messages.append(text); });
        QTRY_VERIFY(!page->notifier().isLoading());
        const int before = page->notifier().records().size();
        QVERIFY(before > 0);
        QCOMPARE(page->shownPanel(), page->listView());

        submit(*page, QStringLiteral("  Deneme  "), QStringLiteral("9"));
        // submit() returns once the create is answered; the reload that follows it is waited for
        // here.
        QTRY_VERIFY(!page->notifier().isLoading());
        QCOMPARE(messages.last(), Lang::txt(kind.notices.added));
        QCOMPARE(page->notifier().records().size(), before + 1);
        QJsonObject added;
        // Searched by the exact trimmed name. Had the blanks been sent along, no record would
        // match and `added` would stay empty.
        for (const QJsonObject &record : page->notifier().records()) {
            if (record.value("name") == QStringLiteral("Deneme"))
                added = record;
        }
        QVERIFY2(!added.isEmpty(), "the name went trimmed");
        if (hasOrder)
            QCOMPARE(added.value("row").toInt(), 9);

        // A second record of the same name: the server's refusal in the message; reloaded.
        submit(*page, QStringLiteral("deneme"), QString());
        QTRY_VERIFY(!page->notifier().isLoading());
        QVERIFY2(messages.last().startsWith(Lang::txt(kind.notices.addFailed) + ": ") &&
                     messages.last().contains("zaten var"),
                 qPrintable(messages.last()));
        QCOMPARE(page->notifier().records().size(), before + 1);

        // The id stays the same through the renaming, so the delete below can still use it.
        const QString id = recordlist::idOf(added);
        submit(*page, QStringLiteral("Deneme 2"), QStringLiteral("3"), id);
        QTRY_VERIFY(!page->notifier().isLoading());
        QCOMPARE(messages.last(), Lang::txt(kind.notices.updated));
        QVERIFY(namesOf(page->notifier().records()).contains(QStringLiteral("Deneme 2")));

        QCoro::waitFor(page->notifier().remove(id));
        QTRY_VERIFY(!page->notifier().isLoading());
        QCOMPARE(messages.last(), Lang::txt(kind.notices.removed));
        // Back at the first count, so the next test finds the list as this one did.
        QCOMPARE(page->notifier().records().size(), before);
    }

    void categoryInUseStays()
    {
        QStringList messages;
        auto page = openPage(kategoriDescriptor());
        page->notifier().setMessageCallback(
            [&messages](const QString &text, bool) { messages.append(text); });
        QTRY_VERIFY(!page->notifier().isLoading());
        // This category still has foods, so the server refuses. The refusal reaches the message,
        // and after the reload the category is still listed.
        QCoro::waitFor(page->notifier().remove(QStringLiteral("besinKatCorba")));
        QTRY_VERIFY(!page->notifier().isLoading());
        QVERIFY2(messages.last().contains("silinemez"), qPrintable(messages.last()));
        QVERIFY(namesOf(page->notifier().records()).contains(QStringLiteral("Çorbalar")));
    }

    void failedLoadShowsARetry()
    {
        // Outlives the page and counts the loads: the first fails, later ones bring one record.
        int asked = 0;
        recordlist::Calls calls;
        calls.list = [&asked]() -> QCoro::Task<core::RestResult> {
            if (++asked == 1)
                co_return core::RestResult::failure(QStringLiteral("Bağlantı Süresi Doldu"));
            co_return listOf(named({"Tek"}));
        };
        auto page = openPage(porsiyonDescriptor(), calls);
        QTRY_VERIFY(page->errorView());
        QCOMPARE(page->shownPanel(), page->errorView());
        // A failed load must not look like an empty list, so the two panels have to be different
        // widgets.
        QVERIFY(page->shownPanel() != page->emptyPanel());
        QVERIFY(page->errorView()->findChild<QLabel *>() != nullptr);
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        // Waits for the panel and not for isLoading(), which was already false after the failed
        // load.
        QTRY_COMPARE(page->shownPanel(), page->listView());
        QCOMPARE(page->model()->rowCount(), 1);
        QVERIFY(!page->errorView());
    }

    void onlyTheLatestLoadIsShown()
    {
        testsupport::AnswerHold hold;
        int asked = 0;
        recordlist::Calls calls;
        // Not a coroutine itself: it hands on the task from the hold. The inner lambda captures
        // nothing and takes its answer by value, so nothing is lost when the lambda object goes at
        // the end of the statement.
        calls.list = [&]() -> QCoro::Task<core::RestResult> {
            // Fixed at the moment of the call, so the first load carries "eski" however late its
            // answer arrives.
            const int number = ++asked;
            const QList<QJsonObject> records = named({number == 1 ? "eski" : "yeni"});
            return hold.pass([](core::RestResult r) -> QCoro::Task<core::RestResult> {
                co_return r;
            }(listOf(records)));
        };
        // Has to come before openPage(), which already starts the first load.
        hold.holdNext();
        auto page = openPage(kategoriDescriptor(), calls);
        QTRY_VERIFY(hold.isHolding());
        // The second load finishes while the first is still held, so its records are shown at
        // once.
        QCoro::waitFor(page->notifier().load());
        QCOMPARE(namesOf(page->notifier().records()), QStringList{"yeni"});
        hold.release();
        // Waits until the held answer is through as well; only then does the next comparison show
        // that it was dropped.
        QTRY_COMPARE(hold.passed(), 2);
        QCOMPARE(namesOf(page->notifier().records()), QStringList{"yeni"});
        // The late answer must not leave the page marked as loading either.
        QVERIFY(!page->notifier().isLoading());
    }
};

// Supplies main(); the .moc include after it gives the class above its meta-object.
QTEST_MAIN(TestBeslenmeLookup)
#include "tst_beslenme_lookup.moc"
