// The page tester proves itself: over a sound page every behaviour passes, and over the same page
// broken one way at a time the behaviour that fault breaks fails (a load that drops a record, a
// failure shown as an empty list, a refusal that closes the form, the earlier reply winning,
// names painted faint, cards that stay left to right in Arabic, ...).

#include "page/record_list/app_bar_header.h"
#include "page/record_list/card_look.h"
#include "page/record_list/record_card_delegate.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/kit_page_harness.h"
#include "support/record_list_page_tester.h"
#include "support/test_app.h"

#include <QCoroTimer>
#include <QListView>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

using core::RestResult;
using recordlist::Calls;
using recordlist::Descriptor;
using recordlist::RecordListPage;
using testsupport::PageRecipe;
using testsupport::RecordListPageTester;
using testsupport::Staff;
using testsupport::TestApp;

//! What the broken page does to the tester's calls and to itself.
struct Fault
{
    std::function<Calls(Calls)> calls{};
    std::function<void(Descriptor &)> descriptor{};
    std::function<void(RecordListPage &)> page{};
};
Q_DECLARE_METATYPE(Fault)

namespace {

using testsupport::reply;

// A plain list of named records: a name to type, add, rename and delete for those who hold
// "test-kayitDuzenle".
Descriptor soundDescriptor()
{
    Descriptor d;
    d.topic = QStringLiteral("kayit");
    d.logName = QStringLiteral("test.kayit");
    d.module = QStringLiteral("test");
    d.permission = QStringLiteral("kayitDuzenle");
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("ad"),
                                         QStringLiteral("ad_bos_olamaz"))};
    d.addKey = QStringLiteral("kayit_ekle");
    d.emptyKey = QStringLiteral("kayit_yok");
    // Placeholders: the tester replaces every call the page has.
    d.calls.list = [] { return reply(RestResult::ok()); };
    d.calls.create = [](QJsonObject) { return reply(RestResult::ok()); };
    d.calls.update = [](QString, QJsonObject) { return reply(RestResult::ok()); };
    d.calls.remove = [](QString) { return reply(RestResult::ok()); };
    return d;
}

using ListCall = std::function<QCoro::Task<RestResult>()>;

// The faults' answers, each a coroutine of its own over the tester's call (no capturing
// coroutine lambda: the call lives in the frame).
QCoro::Task<RestResult> withoutTheLast(ListCall list)
{
    RestResult result = co_await list();
    if (!result.results.isEmpty())
        result.results.removeLast();
    co_return result;
}

QCoro::Task<RestResult> emptyAsFailure(ListCall list)
{
    RestResult result = co_await list();
    if (result.success && result.results.isEmpty())
        co_return RestResult::failure(QStringLiteral("Boş"));
    co_return result;
}

QCoro::Task<RestResult> failureAsEmpty(ListCall list)
{
    RestResult result = co_await list();
    if (!result.success)
        co_return RestResult::ok();
    co_return result;
}

QCoro::Task<RestResult> refusalAsSuccess(std::function<QCoro::Task<RestResult>(QJsonObject)> create,
                                         QJsonObject values)
{
    co_await create(std::move(values));
    co_return RestResult::ok();
}

// A cache of the last answer to arrive, whichever load asked for it: every load waits until no
// other is pending and then answers from the cache, so an earlier reply arriving last wins.
struct LastArrival
{
    int pending = 0;
    std::optional<RestResult> last;
};

QCoro::Task<RestResult> lastArrivalWins(ListCall list, std::shared_ptr<LastArrival> cache)
{
    ++cache->pending;
    RestResult result = co_await list();
    cache->last = result;
    --cache->pending;
    while (cache->pending > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    co_return *cache->last;
}

PageRecipe pageWith(const Fault &fault)
{
    return PageRecipe{.make = [fault](const Calls &calls, bool) -> RecordListPage * {
        Descriptor d = soundDescriptor();
        if (fault.descriptor)
            fault.descriptor(d);
        recordlist::RecordListNotifier *notifier = recordlist::makeSource(d);
        notifier->setCalls(fault.calls ? fault.calls(calls) : calls);
        auto *page = new RecordListPage(d, notifier);
        page->addHeader(new recordlist::AppBarHeader({.countKey = QStringLiteral("toplam")}));
        if (fault.page)
            fault.page(*page);
        return page;
    }};
}

} // namespace

class TestRecordListPageTester : public QObject
{
    Q_OBJECT

    TestApp m_app;

    RecordListPageTester::SignIn signIn()
    {
        return [this](const QJsonObject &staff) {
            return m_app.signIn({.staff = staff, .startServer = false});
        };
    }

private slots:
    void cleanup() { m_app.reset(); }

    void soundPagePassesEveryBehaviour()
    {
        RecordListPageTester tester(pageWith({}), signIn(),
                                    RecordListPageTester::Reporting::collect);
        tester.run();
        QVERIFY2(tester.failures().isEmpty(), qPrintable(tester.failures().join(u'\n')));
        // Only what the page does not have is skipped: its own editor pages.
        QCOMPARE(tester.skipped().size(), 1);
        QVERIFY2(tester.skipped().first().startsWith(u"editor page"),
                 qPrintable(tester.skipped().first()));
    }

    void brokenPageFails_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("fails");
        QTest::newRow("a load drops a record") << Fault{.calls = [](Calls calls) {
            calls.list = [list = calls.list] { return withoutTheLast(list); };
            return calls;
        }} << "load";
        QTest::newRow("an empty list shown as a failure") << Fault{.calls = [](Calls calls) {
            calls.list = [list = calls.list] { return emptyAsFailure(list); };
            return calls;
        }} << "empty";
        QTest::newRow("a failure shown as an empty list") << Fault{.calls = [](Calls calls) {
            calls.list = [list = calls.list] { return failureAsEmpty(list); };
            return calls;
        }} << "failed load and retry";
        QTest::newRow("the add forgets what was typed") << Fault{.calls = [](Calls calls) {
            calls.create = [create = calls.create](QJsonObject) {
                return create(QJsonObject{{QStringLiteral("name"), QString()}});
            };
            return calls;
        }} << "add";
        QTest::newRow("a refusal closes the form") << Fault{.calls = [](Calls calls) {
            calls.create = [create = calls.create](QJsonObject values) {
                return refusalAsSuccess(create, std::move(values));
            };
            return calls;
        }} << "refused add keeps the form";
        QTest::newRow("the rename goes for another record") << Fault{.calls = [](Calls calls) {
            calls.update = [update = calls.update](QString, QJsonObject values) {
                return update(QStringLiteral("baskasi"), std::move(values));
            };
            return calls;
        }} << "rename";
        QTest::newRow("the delete never reaches the server") << Fault{.calls = [](Calls calls) {
            calls.remove = [](QString) { return reply(RestResult::ok()); };
            return calls;
        }} << "delete";
        QTest::newRow("an earlier reply wins") << Fault{.calls = [](Calls calls) {
            auto cache = std::make_shared<LastArrival>();
            calls.list = [list = calls.list, cache] { return lastArrivalWins(list, cache); };
            return calls;
        }} << "latest load wins";
        QTest::newRow("second lines painted faint") << Fault{.descriptor = [](Descriptor &d) {
            d.readCard = [](const QJsonObject &) {
                return recordlist::CardContent{
                    .subtitle = QStringLiteral("İkinci"),
                    .accent = recordlist::CardAccent{.icon = QStringLiteral("star"),
                                                     .color = QColor(0xf2, 0xf2, 0xf2)}};
            };
            d.cards = recordlist::RecordCardDelegate::with(recordlist::CardLook{});
        }} << "contrast in light and dark";
        QTest::newRow("cards stay left to right in Arabic")
            << Fault{.page =
                         [](RecordListPage &page) {
                             page.listView()->setLayoutDirection(Qt::LeftToRight);
                         }}
            << "right to left";
    }
    void brokenPageFails()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, fails);
        RecordListPageTester tester(pageWith(fault), signIn(),
                                    RecordListPageTester::Reporting::collect);
        tester.run();
        bool failed = false;
        for (const QString &failure : tester.failures())
            failed = failed || failure.startsWith(fails + u':');
        QVERIFY2(failed, qPrintable(QStringLiteral("\"%1\" passed; failures: %2")
                                        .arg(fails, tester.failures().join(QStringLiteral("; ")))));
    }
};

QTEST_MAIN(TestRecordListPageTester)
#include "tst_record_list_page_tester.moc"
