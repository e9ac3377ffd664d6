// The revenue tab against the stand-in: the seeded won lead's sum and line, attaching two offered
// lines (the footer waits while they are sent, so a second press sends nothing) and detaching
// one, an inactive lead read-only, the latest of two loads winning, and a failed load of the
// offered lines shown as a failure rather than as no lines.

#include "core/async/fire_and_forget.h"
#include "module/crm/view/page/lead/lead_ciro_page.h"
#include "page/manager.h"
#include "support/answer_hold.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace testsupport;

namespace {

// Milliseconds; an upper limit for waits on the server, not a fixed delay.
constexpr int kLimit = 15000;
const QString kDemo = StandinFixture::kDemoAccountNo;

// The id is that of the seeded won lead, so the page finds its stored lines. The active flag lives
// only in this record: passing false tests a read-only page without changing the lead in the
// store.
core::ServerRecord wonLead(bool active = true)
{
    return core::ServerRecord(
        QStringLiteral("CrmLead"),
        QJsonObject{{QStringLiteral("objectId"), QStringLiteral("crmLeadKazanildi")},
                    {QStringLiteral("status"), QStringLiteral("won")},
                    {QStringLiteral("isActive"), active}});
}

// Presses near the left edge at half height. A null widget fails the test, but QVERIFY returns
// only from this helper, so the caller runs on.
void tap(QWidget *widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, widget->height() / 2));
}

} // namespace

// The server and the window are shared by all tests, the signed-in app is not. Lines attached by
// one test stay in the store for the next, so later counts are taken relative to what is stored.
class TestLeadCiroPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;
    // Parent of every page. A child widget is visible only while its parent is shown, so the
    // window is shown once before the first test.
    QWidget m_window;

    std::unique_ptr<crm::LeadCiroPage> open(core::ServerRecord lead)
    {
        auto page = std::make_unique<crm::LeadCiroPage>(std::move(lead), &m_window);
        page->resize(900, 600);
        page->show();
        return page;
    }
    // Counts the attached lines of the whole account, not of one lead, so it is useful only as a
    // difference between two moments.
    qint64 attached() { return m_standin->store().count(kDemo, QStringLiteral("LeadCiroKalem")); }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        m_window.resize(1000, 700);
        m_window.show();
    }
    void init()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        core::Manager::setMainContext(&m_window);
    }
    void cleanup()
    {
        // Drops lambdas that refer to a finished test's locals.
        crm::LeadCiroPage::setSeam({});
        m_app.reset();
    }

    // Follows the lines through the dialog, the server's store and the page's total, so a change
    // that reaches only one of them is noticed.
    void attachAndDetach()
    {
        auto page = open(wonLead());
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QCOMPARE(page->total(), 18000.0);
        QCOMPARE(page->orders().size(), 1);
        QVERIFY(page->findChild<QWidget *>("leadCiroOpenAdd"));

        // The add is held: a second press while it is on its way sends nothing more.
        AnswerHold hold;
        crm::LeadCiroPage::setSeam(
            [&hold](std::function<QCoro::Task<core::RestResult>()> call, QString endpoint) {
                // Only the request that attaches lines is held and counted; the others pass, so
                // the dialog can fill itself.
                if (endpoint == u"add-item")
                    return hold.pass(call());
                return call();
            });
        hold.holdNext();
        core::fireAndForget(page->showAddDialog(), "test");
        QTRY_VERIFY_WITH_TIMEOUT(visible<QWidget>("leadCiroOffered"), kLimit);
        // The count before the add, kept as text and turned back into a number for both
        // comparisons below.
        const QString before = QString::number(attached());
        tap(visible<widget::SButton>("leadCiroAdd")); // nothing chosen: "secim_yapin", nothing sent
        QCOMPARE(hold.passed(), 0);
        tap(visible<QWidget>("leadCiroOffered"));
        QTRY_VERIFY(visible<QWidget>("leadCiroChosen"));
        // One line is already chosen by the press above; this takes the rest, three in all.
        tap(visible<widget::SButton>("leadCiroChooseAll"));
        tap(visible<widget::SButton>("leadCiroAdd"));
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        QTRY_VERIFY(visible<QWidget>("leadCiroBusy"));
        QVERIFY(!visible<widget::SButton>("leadCiroAdd")->isEnabled());
        // The press made while the first add is still held. That passed() is 1 at the end shows it
        // sent nothing.
        tap(visible<widget::SButton>("leadCiroAdd"));
        hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>("leadCiroDialog"), kLimit);
        QCOMPARE(hold.passed(), 1);
        QCOMPARE(attached(), before.toLongLong() + 3);
        QTRY_COMPARE_WITH_TIMEOUT(page->orders().size(), 4, kLimit);
        // The seeded 18000 plus the three attached lines makes 23256.5.
        QCOMPARE(page->total(), 18000.0 + 4500 + 256.5 + 500);

        // Detach one after the confirmation.
        core::fireAndForget(page->detach(page->orders().first()), "test");
        widget::ConfirmDialog *question = nullptr;
        // The assignment inside the condition is intended: the lookup is repeated until the dialog
        // is there, and the pointer is kept for the click.
        QTRY_VERIFY_WITH_TIMEOUT((question = visible<widget::ConfirmDialog>(QString())), kLimit);
        question->confirmButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->orders().size(), 3, kLimit);
        // Three attached and one detached leave two more than before.
        QCOMPARE(attached(), before.toLongLong() + 2);
    }

    // A press on an offered line is the line's even where the dialog's card has not grown over
    // it yet: the dialog stays and the line is chosen.
    void pressOnALineOutsideTheCardKeepsTheDialog()
    {
        auto page = open(wonLead());
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        core::fireAndForget(page->showAddDialog(), "test");
        QWidget *line = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((line = visible<QWidget>("leadCiroOffered")), kLimit);
        QWidget *card = visible<QWidget>("overlayCard");
        QVERIFY(card);
        // At a height of 10 pixels the card no longer covers the line, so the press lands outside
        // the card.
        card->resize(card->width(), 10); // as opened, before it grows to the lines
        tap(line);
        QTRY_VERIFY(visible<QWidget>("leadCiroChosen"));
        QVERIFY(visible<QWidget>("leadCiroDialog"));
        // Closes the dialog without adding, so this test leaves the store as it was.
        qobject_cast<QDialog *>(card->parentWidget())->reject();
        QTRY_VERIFY(!visible<QWidget>("leadCiroDialog"));
    }

    // The controls for adding and removing must be absent, not merely disabled, while the total is
    // still shown.
    void inactiveLeadIsReadOnly()
    {
        auto page = open(wonLead(false));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QVERIFY(!page->findChild<QWidget *>("leadCiroOpenAdd"));
        QVERIFY(!page->findChild<QWidget *>("leadCiroRemove"));
        QVERIFY(page->findChild<QLabel *>("leadCiroTotal"));
    }

    void latestLoadWins()
    {
        AnswerHold hold;
        crm::LeadCiroPage::setSeam([&hold](std::function<QCoro::Task<core::RestResult>()> call,
                                           QString) { return hold.pass(call()); });
        // Set before the page is opened, because opening it sends the first request.
        hold.holdNext();
        auto page = open(wonLead());
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        // One more line is attached; the second load answers first and must stay.
        standin::ListQuery query;
        query.equals = {{"leadId", "crmLeadKazanildi"}};
        query.limit = 100;
        // Read from the store and not written as a number, since attachAndDetach leaves extra
        // lines on this lead.
        const qsizetype stored =
            m_standin->store().list(kDemo, QStringLiteral("LeadCiroKalem"), query).size();
        m_standin->store().create(
            kDemo, QStringLiteral("LeadCiroKalem"),
            {{"leadId", "crmLeadKazanildi"}, {"orderItemId", "satisKalemBaska"}});
        QCoro::waitFor(page->reload());
        QCOMPARE(page->orders().size(), stored + 1);
        hold.release();
        QTRY_COMPARE(hold.passed(), 2);
        // The late answer was asked for before the new line was attached; had it replaced the
        // newer one, the count would fall back to stored.
        QCOMPARE(page->orders().size(), stored + 1);
    }

    void failedOfferedLinesAreShown()
    {
        auto page = open(wonLead());
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        // Installed after the page has loaded, so the page itself is intact and only the dialog's
        // request for offered lines fails.
        crm::LeadCiroPage::setSeam([](std::function<QCoro::Task<core::RestResult>()> call,
                                      QString endpoint) -> QCoro::Task<core::RestResult> {
            if (endpoint == u"get-un-appended-items")
                co_return core::RestResult::failure(QStringLiteral("Satışlar okunamadı"));
            auto reply = call();
            co_return co_await std::move(reply);
        });
        core::fireAndForget(page->showAddDialog(), "test");
        QTRY_VERIFY_WITH_TIMEOUT(visible<QWidget>("leadCiroLoadError"), kLimit);
        // A failure must not be filled with lines, nor look like an empty offer: the error widget
        // is there and no line is.
        QVERIFY(!visible<QWidget>("leadCiroOffered"));
    }
};

QTEST_MAIN(TestLeadCiroPage)
#include "tst_lead_ciro_page.moc"
