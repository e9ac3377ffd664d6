// The v1-to-v3 conversion page: a failed offer says why with a retry (never an empty choice
// alone), no button until a panel is chosen, a declined confirmation sends nothing and keeps the
// choice, and end to end over the stand-in the seeded v1 panel is converted and offered no more.

#include "module/cabinet/view/setting/v1_to_v3_panel.h"
#include "support/event_waits.h"
#include "support/test_app.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QComboBox>
#include <QJsonArray>
#include <QPointer>
#include <QTest>

using namespace std::chrono_literals;

using namespace cabinet;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

// The result is taken by value, so the coroutine's frame owns it. A reference to the temporary
// built by a stub such as offerOf(2) could dangle if the task were resumed later.
QCoro::Task<core::RestResult> answer(core::RestResult result)
{
    co_return result;
}

QCoro::Task<bool> reply(bool value)
{
    co_return value;
}

// Builds an offer reply the way the page reads it, as records under "items". offerOf(2) holds v0
// and v1, named "Eski 0" and "Eski 1"; offerOf(0) would be a successful reply with an empty list.
core::RestResult offerOf(int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{"__className", "DeviceV1"},
                                 {"objectId", QStringLiteral("v%1").arg(i)},
                                 {"nameSurname", QStringLiteral("Eski %1").arg(i)}});
    core::RestResult result = core::RestResult::ok();
    result.result = QJsonObject{{"items", items}};
    return result;
}

} // namespace

class TestV1ToV3Panel : public QObject
{
    Q_OBJECT

    TestApp m_app;

private slots:
    void cleanup() { m_app.reset(); }

    void failedOfferShows()
    {
        QVERIFY(m_app.signIn(Staff::admin(), {.language = {}}));
        int offers = 0;
        ConversionCalls calls;
        // The counter is raised before the comparison, so call 1 fails and later calls offer two
        // panels. It is captured by reference and declared before the page, which keeps it alive
        // as long as the page can call the stub.
        calls.offer = [&offers] {
            return answer(++offers == 1
                              ? core::RestResult::failure(QStringLiteral("Sunucu yanıt vermedi."))
                              : offerOf(2));
        };
        V1ToV3Panel page(calls);
        QTRY_VERIFY(page.errorPanel());
        QVERIFY(page.oldPanels().isEmpty());
        page.load();
        QTRY_COMPARE(page.oldPanels().size(), 2);
        QTRY_VERIFY(!page.errorPanel());
    }

    void declinedConfirmationSendsNothing()
    {
        QVERIFY(m_app.signIn(Staff::admin(), {.language = {}}));
        int converts = 0;
        ConversionCalls calls;
        calls.offer = [] { return answer(offerOf(1)); };
        calls.convert = [&converts](QString) {
            ++converts;
            return answer(core::RestResult::ok());
        };
        calls.confirm = [](QWidget *) { return reply(false); };
        V1ToV3Panel page(calls);
        QTRY_VERIFY(!page.isLoading());
        // The offer holds a single panel, and still nothing is preselected: the button appears
        // after choose(), not after loading.
        QVERIFY(!page.convertButton());
        page.choose(page.oldPanels().first());
        QVERIFY(page.convertButton());
        auto converting = page.convert();
        // Nothing is converted before the confirmation.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return converts != 0; }));
        QCOMPARE(converts, 0);
        QVERIFY(page.selected());
    }

    // The choice rebuilds the part holding the drop-down; freeing it there left the drop-down's
    // own code running on freed memory.
    void choosingKeepsTheDropDownThroughItsSignal()
    {
        QVERIFY(m_app.signIn(Staff::admin(), {.language = {}}));
        ConversionCalls calls;
        calls.offer = [] { return answer(offerOf(2)); };
        V1ToV3Panel page(calls);
        QTRY_VERIFY(!page.isLoading());
        auto *drop = page.findChild<widget::SParseDropDown *>();
        QVERIFY(drop && drop->button());
        // A QPointer turns null when its object is destroyed. That lets the test tell a drop-down
        // still alive right after its own signal from one freed later, once the event loop has
        // run.
        QPointer<QComboBox> box(drop->button());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(page.selected());
        QVERIFY(page.convertButton());
        QVERIFY(box);
        // The page is never shown, so isVisible() would be false whatever happened.
        // isVisibleTo(&page) asks whether the box itself was hidden inside the page.
        QVERIFY(!box->isVisibleTo(&page));
        QTRY_VERIFY(!box);
    }

    void convertsOverTheStandIn()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}}));
        ConversionCalls calls = conversionCalls();
        // The real calls stay in place except for the confirmation, which would otherwise wait for
        // somebody to answer it.
        calls.confirm = [](QWidget *) { return reply(true); };
        V1ToV3Panel page(calls);
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 10000);
        QCOMPARE(page.oldPanels().size(), 1);
        page.choose(page.oldPanels().first());
        auto converting = page.convert();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading() && page.oldPanels().isEmpty(), 10000);
        QVERIFY(!page.selected());
        const QString club = testsupport::StandinFixture::kDemoAccountNo;
        QCOMPARE(m_app->standin().store().count(club, "CabinetDevice"), 2);
    }
};

QTEST_MAIN(TestV1ToV3Panel)
#include "tst_v1_to_v3_panel.moc"
