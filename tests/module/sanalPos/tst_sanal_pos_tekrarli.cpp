// The recurring card payments: the plain rules (the expiry at a given day, the e-mail pattern,
// amounts read as money, frequencies, the three status vocabularies, the execution line, the
// token mask, linked cards' brands, the plan's and the added card's bodies) and the pages (the
// plan form's amounts and its end after a success, the add-card dialog that keeps nothing, the
// lists' failed load with its retry and the latest load winning).

#include "core/api/api_log.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/sanalPos/api/sanal_pos_tekrarli_api.h"
#include "module/sanalPos/model/tekrarli_rules.h"
#include "module/sanalPos/public/sanal_pos_lists.h"
#include "module/sanalPos/view/list/tekrarli_listeleri.h"
#include "module/sanalPos/view/tekrarli/kart_alanlari.h"
#include "module/sanalPos/view/tekrarli/tekrarli_odeme_detay.h"
#include "module/sanalPos/view/tekrarli/tekrarli_odeme_olustur.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "standin/record_store.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/render.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/test_app.h"
#include "template/template.h"
#include "widget/input/card_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

using namespace sanalPos;
using namespace sanalPos::tekrarli;
using core::Lang;

namespace {

// Keys keep the order they were inserted in, so a test can compare the whole body as one exact
// string, order included.
QString bodyText(const core::OrderedJsonObject &body)
{
    return QString::fromUtf8(body.toJson());
}

// A plan input that planGovdesi accepts as it stands. Tests change one or two fields of it, so a
// refusal can only come from the changed field. The first amount, phone, start date, frequency
// unit and instant-payment flag stay at their defaults, which the first row of bodies_data spells
// out: unit "M", instant payment "YES", the other keys absent.
PlanGirdisi filled()
{
    PlanGirdisi girdi;
    girdi.card.number = QStringLiteral("5555  4444  3333  1111");
    girdi.card.expiry = QStringLiteral("12/25");
    girdi.card.cvv = QStringLiteral("123");
    girdi.card.holder = QStringLiteral("DENIZ AYDIN");
    girdi.customerId = QStringLiteral("musteri005");
    girdi.customerName = QStringLiteral("Deniz Aydın");
    girdi.email = QStringLiteral("deniz@example.com");
    girdi.recurringAmount = QStringLiteral("100");
    girdi.recurrenceCount = QStringLiteral("3");
    girdi.frequencyCount = QStringLiteral("1");
    girdi.sanalPosId = QStringLiteral("posKdk1");
    return girdi;
}

// Milliseconds for the QTRY macros. It is an upper bound: they poll and go on as soon as the
// condition holds, so a large value only costs time when a test fails.
constexpr int kLimit = 8000;

// Turns a ready result into the task type the page calls expect. The result is taken by value, so
// it lives in the coroutine's own frame and a caller can pass a temporary.
QCoro::Task<core::RestResult> reply(core::RestResult result)
{
    co_return result;
}

// A successful result whose object holds one key, the shape the form and the detail read: "poslar"
// for the accounts, "detay" for a plan.
core::RestResult oneServed(const QString &key, const QJsonValue &value)
{
    core::RestResult r = core::RestResult::ok();
    r.result = QJsonObject{{key, value}};
    return r;
}

const QJsonArray kOnePos{
    QJsonObject{{"__className", "SanalPosHesap"}, {"objectId", "posKdk1"}, {"name", "Demo POS"}}};

// The name goes through UTF-8 because it can hold letters such as "ı", which Latin-1 lacks; the id
// is plain ASCII. The fixed e-mail is what the plan form is expected to fill in by itself.
core::ServerRecord member(const char *id, const char *name)
{
    return core::ServerRecord(QStringLiteral("_User"),
                              {{QStringLiteral("objectId"), QLatin1String(id)},
                               {QStringLiteral("uname"), QString::fromUtf8(name)},
                               {QStringLiteral("email"), QStringLiteral("uye@example.com")}});
}

// Types key by key instead of setting the text, so the fields' validators and formatters run as
// they do for a user. Number and expiry are passed as bare digits; the fields put in the
// separators.
void typeCard(KartAlanlari *fields, const QString &number, const QString &expiry)
{
    QTest::keyClicks(fields->numberEdit(), number);
    QTest::keyClicks(fields->expiryEdit(), expiry);
    QTest::keyClicks(fields->cvvEdit(), QStringLiteral("123"));
    QTest::keyClicks(fields->holderEdit(), QStringLiteral("DENIZ AYDIN"));
}

// Four digits without a slash, a year ahead so that the card is never expired on the day of the
// run: in March 2026 it gives "0327", which the field shows as "03/27".
QString nextYear()
{
    return QDate::currentDate().addYears(1).toString(QStringLiteral("MMyy"));
}

} // namespace

// Each private slot is one test, and a slot ending in "_data" supplies the rows for the slot of
// the same name. The page tests share the window and navigator below and come first; the
// table-driven rule tests follow and build no page.
class TestSanalPosTekrarli : public QObject
{
    Q_OBJECT

    testsupport::TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    // Not owned here: the window is its parent and deletes it, so it is dangling once m_window is
    // reset or replaced.
    core::Navigator *m_navigator = nullptr;

    // Puts a page at the bottom of a fresh navigator in a shown window. A second call within a
    // test deletes the earlier window with its child widgets, so pointers to pages hosted before
    // must not be used after it.
    void host(QWidget *root, QSize size = {1366, 768})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(root, m_window.get());
        layout->addWidget(m_navigator);
        // The navigator is registered class-wide, beyond this object's lifetime; cleanup has to
        // take it back before the window goes.
        core::Navigator::setRoot(m_navigator);
        m_window->show();
    }
    // Renders the current window once wide and once narrow under the same name.
    void render(const QString &name)
    {
        for (const QSize size : {QSize(1366, 768), QSize(700, 900)})
            testsupport::renderAt(*m_window, name, size);
        // Back to the size host() starts with, so the steps after a render run on the same layout
        // as those before it.
        m_window->resize(1366, 768);
    }
    // Calls for the plan form that need no server. The sent bodies and the finish count are
    // captured by reference so the test can read them while the form runs; the replies and saved
    // cards are copied into the lambdas.
    OlusturCalls fakeForm(QList<QJsonObject> &sent, QList<core::RestResult> replies,
                          QJsonArray savedCards, int &finished)
    {
        OlusturCalls calls;
        // Serving exactly one account lets the form settle on it without the test choosing: the
        // tests only wait until pos() is set.
        calls.hazirlik = [](QString) { return reply(oneServed("poslar", kOnePos)); };
        calls.kayitliKartlar = [savedCards](QString, QString) {
            core::RestResult r = core::RestResult::ok();
            r.results = savedCards;
            return reply(r);
        };
        calls.kaydet = [&sent, replies](core::OrderedJsonObject body, QString, QString,
                                        QString key) {
            QJsonObject json = body.toObject();
            // The idempotency key travels beside the body, not in it. It is stored under "key" in
            // the recorded copy so a test can compare the keys of two attempts.
            json.insert("key", key);
            sent.append(json);
            // The body is already appended, so the first save reads index 0 and the second index
            // 1. With a single failure in the list, save one is refused and save two falls back to
            // a plain success.
            return reply(replies.value(sent.size() - 1, core::RestResult::ok()));
        };
        calls.finished = [&finished](QWidget *, std::optional<QJsonObject>) { ++finished; };
        return calls;
    }

private slots:
    // Qt Test runs this after every test function, also after one that stopped at a failed check.
    // The order matters: first the global navigator pointer is cleared, then the pages are
    // deleted, and the application state they use goes last.
    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        m_window.reset();
        m_navigator = nullptr;
        m_app.reset();
    }

    // A typed comma is the decimal separator ("12,50" was sent as 1250); a refused save keeps
    // its key; a success without "data" still ends the form, which never sends a second plan.
    void planFormAmountsAndItsEnd()
    {
        QVERIFY(m_app.signIn(testsupport::Staff::admin()));
        QList<QJsonObject> sent;
        int finished = 0;
        // One refusal in the replies and no saved cards: the first save fails, later ones succeed
        // with an empty result.
        auto *form = new TekrarliOdemeOlustur(fakeForm(
            sent, {core::RestResult::failure(QStringLiteral("Reddedildi"))}, {}, finished));
        host(form);
        form->chooseMember(member("musteri005", "Deniz Aydın"));
        // Choosing a member starts the loading; the form can be filled once it is idle and has its
        // account.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy() && form->pos(), kLimit);
        QVERIFY(!form->savedMode());
        QCOMPARE(form->emailEdit()->text(), QStringLiteral("uye@example.com"));
        typeCard(form->cardFields(), QStringLiteral("5555444433331111"), nextYear());
        // The third decimal is typed but not taken, so the field stops at "12,50".
        QTest::keyClicks(form->recurringAmountEdit(), QStringLiteral("12,505"));
        QCOMPARE(form->recurringAmountEdit()->text(), QStringLiteral("12,50"));
        // Zero is a valid first amount and is sent as "0.00" below, unlike a recurring amount,
        // which has to be above zero.
        QTest::keyClicks(form->firstAmountEdit(), QStringLiteral("0"));
        QTest::keyClicks(form->frequencyEdit(), QStringLiteral("0"));
        {
            // A QCoro task starts running on the call, so the refusal of the zero frequency is
            // already there when the block ends and is checked without waiting. The handle itself
            // is dropped here; the later submits are followed by their effects, not by the task.
            QCoro::Task<> submitting = form->submit();
        }
        QVERIFY(!form->errorOf(QStringLiteral("frequency")).isEmpty());
        QVERIFY(sent.isEmpty());
        // Typing adds to what the field holds: without the clear the "0" would stay and the field
        // would read "01".
        form->frequencyEdit()->clear();
        QTest::keyClicks(form->frequencyEdit(), QStringLiteral("1"));
        render(QStringLiteral("sanalpos-tekrarli-olustur"));
        {
            QCoro::Task<> submitting = form->submit();
        }
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, kLimit);
        // The amount leaves the form with a point and two decimals, whatever separator was typed.
        QCOMPARE(sent[0]["RECURRINGAMOUNT"].toString(), QStringLiteral("12.50"));
        QCOMPARE(sent[0]["FIRSTAMOUNT"].toString(), QStringLiteral("0.00"));
        QCOMPARE(sent[0]["CARDPAN"].toString(), QStringLiteral("5555444433331111"));
        QVERIFY(!sent[0].contains("CVV"));
        // After the refusal the form is usable again: it has not finished and the card is still
        // typed in, so the user can retry without entering it again.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy(), kLimit);
        QCOMPARE(finished, 0);
        QCOMPARE(form->cardFields()->numberEdit()->text(),
                 QStringLiteral("5555  4444  3333  1111"));
        {
            QCoro::Task<> submitting = form->submit();
        }
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 2, kLimit);
        // The retry carries the first attempt's key, which lets a server see that both are the
        // same plan.
        QCOMPARE(sent[1]["key"], sent[0]["key"]);
        QTRY_COMPARE_WITH_TIMEOUT(finished, 1, kLimit);
        QVERIFY(form->isFinished());
        // Only the success empties the card fields; the refusal above left them alone.
        QVERIFY(form->cardFields()->numberEdit()->text().isEmpty());
        {
            QCoro::Task<> submitting = form->submit();
        }
        // That nothing is sent can only be shown by letting some time pass, so the event loop gets
        // 50 ms in which a third body would turn up.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return sent.size() != 2; }));
        QCOMPARE(sent.size(), 2);
    }

    // Saved cards put the form in saved-card mode; without a chosen card it stops with
    // "kayitli_kart_secin"; a chosen card goes as its token alone.
    void planFormSavedCard()
    {
        QVERIFY(m_app.signIn(testsupport::Staff::admin()));
        QList<QJsonObject> sent;
        int finished = 0;
        // One saved card is enough to switch the form: nothing in this test turns the saved-card
        // mode on, it only waits for it.
        const QJsonArray cards{
            QJsonObject{{"cardToken", "tok_1"}, {"cardbrand", "VISA"}, {"panLast4", "4242"}}};
        auto *form = new TekrarliOdemeOlustur(fakeForm(sent, {}, cards, finished));
        host(form);
        form->chooseMember(member("musteri005", "Deniz Aydın"));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy() && form->savedMode(), kLimit);
        QTest::keyClicks(form->recurringAmountEdit(), QStringLiteral("100"));
        QTest::keyClicks(form->frequencyEdit(), QStringLiteral("1"));
        {
            QCoro::Task<> submitting = form->submit();
        }
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return !sent.isEmpty(); }));
        QVERIFY(sent.isEmpty());
        // Choosing and then tapping the mode again has to leave no token behind. If it did, the
        // next submit would send "tok_1" and the empty check after it would fail.
        form->chooseSavedCard(0);
        form->chooseSavedMode(true); // tapping the mode again empties the token
        {
            QCoro::Task<> submitting = form->submit();
        }
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return !sent.isEmpty(); }));
        QVERIFY(sent.isEmpty());
        // The same card once more, this time left chosen, so the only difference from the refused
        // submits is the token.
        form->chooseSavedCard(0);
        {
            QCoro::Task<> submitting = form->submit();
        }
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, kLimit);
        QCOMPARE(sent[0]["CARDTOKEN"].toString(), QStringLiteral("tok_1"));
        // In saved-card mode no card number key may be present at all, not even an empty one.
        QVERIFY(!sent[0].contains("CARDPAN"));
    }

    // What was typed into the add-card dialog goes with it: closed or saved, the next opening
    // is empty.
    void addCardDialogKeepsNothing()
    {
        QVERIFY(m_app.signIn(testsupport::Staff::admin()));
        QList<QJsonObject> added;
        DetayCalls calls;
        // Counts the reads of the detail, which shows when the page has reloaded after a dialog.
        int loads = 0;
        calls.detay = [&loads](QString) {
            ++loads;
            return reply(oneServed(
                "detay", QJsonObject{{"recurringPlan", QJsonObject{{"status", "ACTIVE"}}}}));
        };
        calls.kartEkle = [&added](QString, core::OrderedJsonObject body) {
            added.append(body.toObject());
            return reply(core::RestResult::ok());
        };
        calls.kartSil = [](QString, QString) { return reply(core::RestResult::ok()); };
        calls.iptal = [](QString) { return reply(core::RestResult::ok()); };
        // Answers at once in place of a question box, which would otherwise wait for a click.
        calls.confirmCancel = [](QWidget *) -> QCoro::Task<bool> { co_return false; };
        auto *page = new TekrarliOdemeDetay(QJsonObject{{"tekrarliOdemeCode", "p1"}}, calls);
        host(page);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        // The opposite of the cancelled plan in the next test: an active plan does offer the
        // button.
        QVERIFY(page->findChild<QPushButton *>(QStringLiteral("tekrarliKartEkle")));
        // The task is handed off instead of awaited, because the test has to act on the dialog
        // while it is open.
        core::fireAndForget(page->addCard(), "test dialog");
        QTRY_VERIFY_WITH_TIMEOUT(page->openDialog(), kLimit);
        typeCard(page->openDialog()->fields(), QStringLiteral("4111111111111111"), nextYear());
        page->openDialog()->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!page->openDialog(), kLimit);
        // Closing the dialog reads the detail again even though nothing was saved: one load at the
        // start, a second now. Waiting for it keeps the next addCard from starting while that load
        // is still to come.
        QTRY_COMPARE_WITH_TIMEOUT(loads, 2, kLimit);
        core::fireAndForget(page->addCard(), "test dialog");
        QTRY_VERIFY_WITH_TIMEOUT(page->openDialog(), kLimit);
        // Number and code are both checked, since they are the fields that must not survive a
        // closed dialog.
        QVERIFY(page->openDialog()->fields()->numberEdit()->text().isEmpty());
        QVERIFY(page->openDialog()->fields()->cvvEdit()->text().isEmpty());
        typeCard(page->openDialog()->fields(), QStringLiteral("4111111111111111"), nextYear());
        {
            // The save runs on while its handle is dropped; the recorded body and the closed
            // dialog show that it went through.
            QCoro::Task<> saving = page->openDialog()->save();
        }
        QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, kLimit);
        QVERIFY(!added[0].contains("CVV"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->openDialog(), kLimit);
        core::fireAndForget(page->addCard(), "test dialog");
        QTRY_VERIFY_WITH_TIMEOUT(page->openDialog(), kLimit);
        QVERIFY(page->openDialog()->fields()->numberEdit()->text().isEmpty());
        QVERIFY(page->openDialog()->fields()->holderEdit()->text().isEmpty());
        // Closes the last dialog so that none is left open when the window is deleted.
        page->openDialog()->reject();
    }

    // A failed first load shows the error view; a cancelled plan offers neither a card nor a
    // cancel.
    void detailErrorAndCancelledPlan()
    {
        QVERIFY(m_app.signIn(testsupport::Staff::admin()));
        // The real set of calls with only the detail replaced; neither page here goes on to use
        // the others.
        DetayCalls calls = detayCalls();
        calls.detay = [](QString) { return reply(core::RestResult::failure(QStringLiteral("x"))); };
        auto *failed = new TekrarliOdemeDetay(QJsonObject{{"tekrarliOdemeCode", "p1"}}, calls);
        host(failed);
        QTRY_VERIFY_WITH_TIMEOUT(failed->showsError(), kLimit);
        calls.detay = [](QString) {
            return reply(oneServed(
                "detay", QJsonObject{{"recurringPlan", QJsonObject{{"status", "CANCELLED"}}}}));
        };
        // The list's record says "INACTIVE" and the loaded detail "CANCELLED"; both words count as
        // cancelled, see cancelledPlansOfferNothing.
        auto *cancelled = new TekrarliOdemeDetay(
            QJsonObject{{"tekrarliOdemeCode", "p2"}, {"status", "INACTIVE"}}, calls);
        host(cancelled);
        QTRY_VERIFY_WITH_TIMEOUT(!cancelled->isLoading(), kLimit);
        // Pages are inspected by object name, so renaming one of these widgets breaks the test.
        // The two absence checks would keep passing after a rename, which is why the button's
        // presence is checked on an active plan as well.
        QVERIFY(cancelled->findChild<QWidget *>(QStringLiteral("tekrarliIptalEdilmis")));
        QVERIFY(!cancelled->findChild<QPushButton *>(QStringLiteral("tekrarliKartEkle")));
        QVERIFY(!cancelled->findChild<QPushButton *>(QStringLiteral("tekrarliIptal")));
    }

    // As a new user would, over the stand-in: a plan with a new card lands on its detail with
    // the first charge; the charge control fails the next and the plan shows among the failed;
    // a saved card is added and removed; the plan is cancelled; a repeated keyed save makes one
    // plan. Neither the database nor the log holds the typed card.
    void newUserEndToEnd()
    {
        // Payload logging is switched on so that request bodies do reach the log. Without it the
        // search for the typed card at the end would pass simply because no body was logged.
        QLoggingCategory::setFilterRules(QStringLiteral("stravon.api.payload.debug=true"));
        // A failed QVERIFY returns from the function, so the rules are put back by a guard and not
        // by a last line that might not be reached.
        const auto rules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        // Created before signing in, so everything the test logs from here on is captured.
        testsupport::LogCapture logs;
        QVERIFY(m_app.signIn({.staff = testsupport::Staff::admin(), .startServer = true}));
        // Direct access to the server's data, used below to check what was stored and not only
        // what the pages show.
        standin::RecordStore &store = m_app->standin().store();
        const QString club = testsupport::StandinFixture::kDemoAccountNo;
        auto *list = qobject_cast<recordlist::RecordListPage *>(
            createTekrarliOdemeler(TekrarliListe::aktif));
        // The active list is the navigator's first page, so a depth of 1 later on means that
        // everything pushed above it is gone.
        host(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->notifier().isLoaded(), kLimit);
        render(QStringLiteral("sanalpos-tekrarli-aktif"));

        std::optional<QJsonObject> created;
        // The real calls, with only the end replaced: it keeps the created plan for the steps
        // below and takes the form off the navigator itself.
        OlusturCalls calls = olusturCalls();
        calls.finished = [&created](QWidget *form, std::optional<QJsonObject> plan) {
            created = plan;
            core::Navigator::popFrom(form);
        };
        auto *form = new TekrarliOdemeOlustur(calls);
        (void)m_navigator->push(form);
        form->chooseMember(member("musteri005", "Deniz Aydın"));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isBusy() && form->pos(), kLimit);
        // musteri005 has a saved AMEX at the account: the form starts with it; a new card instead.
        QVERIFY(form->savedMode());
        form->chooseSavedMode(false);
        typeCard(form->cardFields(), QStringLiteral("5555444433331111"), nextYear());
        QTest::keyClicks(form->firstAmountEdit(), QStringLiteral("12,50"));
        QTest::keyClicks(form->recurringAmountEdit(), QStringLiteral("100,25"));
        // The count starts with a valid value (the fake-form test saves without typing one), so it
        // has to be emptied before the "2" is typed.
        form->countEdit()->clear();
        QTest::keyClicks(form->countEdit(), QStringLiteral("2"));
        QTest::keyClicks(form->frequencyEdit(), QStringLiteral("1"));
        {
            QCoro::Task<> submitting = form->submit();
        }
        QTRY_VERIFY_WITH_TIMEOUT(created.has_value(), kLimit);
        const QString code = created->value("tekrarliOdemeCode").toString();
        // The plan is recorded just before the form is popped, so the return to the list gets its
        // own wait.
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 1, kLimit);

        auto *detail = new TekrarliOdemeDetay(*created);
        (void)m_navigator->push(detail);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->isLoading() && detail->detail(), kLimit);
        QJsonArray payments = detail->detail()->value("recurringPaymentList").toArray();
        // Three payments: the first charge of 12,50 plus the two recurrences. Only the first is
        // expected to be paid at this point.
        QCOMPARE(payments.size(), 3);
        QCOMPARE(payments.at(0)["status"].toString(), QStringLiteral("PAID"));
        QCOMPARE(payments.at(0)["amount"].toDouble(), 12.5);
        // Amounts read as every other page's money, whatever the plan's amounts were sent as.
        QStringList shown;
        // Collects the text of every label on the page, so the checks below do not depend on where
        // a value stands. When one fails, the joined list shows what was there instead.
        for (const QLabel *label : detail->findChildren<QLabel *>())
            shown.append(label->text());
        QVERIFY2(shown.contains(QStringLiteral("100,25 ₺")), qPrintable(shown.join(u'|')));
        QVERIFY2(shown.contains(QStringLiteral("12,50 ₺")), qPrintable(shown.join(u'|')));
        // The frequency and the payment system in the interface's words, not as their codes.
        QVERIFY2(shown.contains(QStringLiteral("1 ") + core::Lang::txt(QStringLiteral("ay"))),
                 qPrintable(shown.join(u'|')));
        QVERIFY2(shown.contains(core::Lang::txt(QStringLiteral("sanal_pos"))),
                 qPrintable(shown.join(u'|')));
        // Finding the words is not enough: the raw codes must not stand beside them in labels of
        // their own.
        QVERIFY(!shown.contains(QStringLiteral("1M")));
        QVERIFY(!shown.contains(QStringLiteral("SANALPOS")));
        render(QStringLiteral("sanalpos-tekrarli-detay"));

        // The charge control fails the next instalment: the plan shows among the failed.
        testsupport::StandinClient control;
        QCOMPARE(
            control
                .postNow(m_app->standin().controlUrl(QStringLiteral("sanalpos-tekrarli-charge")),
                         {{"accountNo", club}, {"code", code}, {"outcome", "FAILED"}})
                .status,
            200);
        auto *failedList = qobject_cast<recordlist::RecordListPage *>(
            createTekrarliOdemeler(TekrarliListe::basarisiz));
        (void)m_navigator->push(failedList);
        QTRY_VERIFY_WITH_TIMEOUT(failedList->notifier().isLoaded(), kLimit);
        bool listed = false;
        // The list may hold other failed plans too, so it is searched for this plan's code and its
        // size is not compared.
        for (const QJsonObject &plan : failedList->notifier().records())
            listed = listed || plan.value("tekrarliOdemeCode").toString() == code;
        QVERIFY(listed);
        QVERIFY(m_navigator->pop());

        // The saved AMEX added through the dialog, then removed.
        QVERIFY(m_navigator->pop());
        // A new detail page reads the plan afresh; the one just popped was loaded before the
        // failed charge.
        detail = new TekrarliOdemeDetay(*created);
        (void)m_navigator->push(detail);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->isLoading() && detail->detail(), kLimit);
        core::fireAndForget(detail->addCard(), "test dialog");
        QTRY_VERIFY_WITH_TIMEOUT(detail->openDialog(), kLimit);
        detail->openDialog()->chooseSavedMode(true);
        {
            QCoro::Task<> saving = detail->openDialog()->save();
        }
        // The dialog must stay open, which again can only be shown by letting 50 ms pass.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return !detail->openDialog(); }));
        QVERIFY(detail->openDialog()); // no card chosen: "kayitli_kart_secin"
        detail->openDialog()->chooseSavedCard(0);
        {
            QCoro::Task<> saving = detail->openDialog()->save();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!detail->openDialog(), kLimit);
        // The dialog is gone before the reloaded detail arrives, so the card count is polled: the
        // plan's own card plus the AMEX makes two.
        QTRY_COMPARE_WITH_TIMEOUT(detail->detail()->value("kartlar").toArray().size(), 2, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->isLoading(), kLimit);
        // The added card comes after the plan's first one, hence index 1. Its token is read from
        // the detail, because removeCard works by token.
        const QString amex =
            detail->detail()->value("kartlar").toArray().at(1)["cardToken"].toString();
        {
            QCoro::Task<> removing = detail->removeCard(amex);
        }
        QTRY_COMPARE_WITH_TIMEOUT(detail->detail()->value("kartlar").toArray().size(), 1, kLimit);

        // Cancelled: the page closes itself.
        DetayCalls cancelCalls = detayCalls();
        cancelCalls.confirmCancel = [](QWidget *) -> QCoro::Task<bool> { co_return true; };
        QVERIFY(m_navigator->pop());
        detail = new TekrarliOdemeDetay(*created, cancelCalls);
        (void)m_navigator->push(detail);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->isLoading(), kLimit);
        // Taken before cancelling: the page has closed itself when the depth is one less.
        const int depth = m_navigator->depth();
        {
            QCoro::Task<> cancelling = detail->cancelPlan();
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), depth - 1, kLimit);
        // Checked in the store as well, since a closed page alone does not prove that the status
        // was saved.
        QCOMPARE(store.get(club, QStringLiteral("SanalPosTekrarliOdeme"), code)
                     ->fields.value("status")
                     .toString(),
                 QStringLiteral("CANCELLED"));

        // A repeated keyed save makes one plan.
        const qsizetype plans = store.list(club, QStringLiteral("SanalPosTekrarliOdeme")).size();
        tekrarli::PlanGirdisi girdi;
        girdi.card.savedCardToken = QStringLiteral("tok_seed_amex_005");
        girdi.customerId = QStringLiteral("musteri005");
        girdi.email = QStringLiteral("deniz@example.com");
        girdi.recurringAmount = QStringLiteral("10");
        girdi.recurrenceCount = QStringLiteral("1");
        girdi.frequencyCount = QStringLiteral("1");
        girdi.sanalPosId = QStringLiteral("posKdk1");
        // std::get throws if planGovdesi returned a refusal, so an invalid input ends the test
        // here and never reaches the save.
        const core::OrderedJsonObject body =
            std::get<core::OrderedJsonObject>(tekrarli::planGovdesi(girdi));
        // Each round uses a new api object with the same key and body, so the key is all that ties
        // the two saves together. Both have to report success, yet only one plan may be added.
        for (int i = 0; i < 2; ++i) {
            SanalPosTekrarliOdemeApi api;
            api.setIdempotencyKey(QStringLiteral("e2e-one-plan"));
            bool done = false;
            // The lambda captures nothing and takes all it needs as parameters. Captures would
            // belong to the temporary lambda object, which is gone while the coroutine still waits
            // for the reply; parameters are kept in the coroutine's frame. The api and the flag
            // are references and live until the wait below is over.
            core::fireAndForget(
                [](SanalPosTekrarliOdemeApi &api, core::OrderedJsonObject body,
                   bool &done) -> QCoro::Task<> {
                    QCoro::Task<core::RestResult> saving =
                        api.kaydet(body, QStringLiteral("posKdk1"), QStringLiteral("musteri005"));
                    const core::RestResult result = co_await std::move(saving);
                    done = result.success;
                }(api, body, done),
                "test keyed save");
            QTRY_VERIFY_WITH_TIMEOUT(done, kLimit);
        }
        QCOMPARE(store.list(club, QStringLiteral("SanalPosTekrarliOdeme")).size(), plans + 1);

        // The typed card is nowhere: neither in the database file nor in the log.
        store.checkpoint();
        QByteArray stored;
        // SQLite can keep recent writes in the "-wal" file beside the database, so both are
        // searched. The second may not exist, in which case opening it fails and it is skipped.
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(m_app->standin().databasePath() + suffix);
            if (file.open(QIODevice::ReadOnly))
                stored += file.readAll();
        }
        // If no file had been read, the search below would find nothing and pass; this rules that
        // out.
        QVERIFY(!stored.isEmpty());
        const QString logText = logs.lines().join(u'\n');
        // The card in the forms it could leak in: bare digits, the start of the number as the
        // field groups it, the holder, and the expiry as it is sent, where "0327" becomes "03.27".
        for (const QByteArray &secret :
             {QByteArray("5555444433331111"), QByteArray("5555  4444"), QByteArray("DENIZ AYDIN"),
              nextYear().toLatin1().insert(2, '.')}) {
            QVERIFY2(!stored.contains(secret), secret.constData());
            QVERIFY2(!logText.toUtf8().contains(secret), secret.constData());
        }
        {
            // The language holds for this block only; the scope puts the former one back, so later
            // tests are not affected.
            testsupport::LanguageScope arabic(QStringLiteral("ar"));
            auto *rtl = qobject_cast<recordlist::RecordListPage *>(
                createTekrarliOdemeler(TekrarliListe::iptal));
            host(rtl);
            QTRY_VERIFY_WITH_TIMEOUT(rtl->notifier().isLoaded(), kLimit);
            render(QStringLiteral("sanalpos-tekrarli-iptal-ar"));
        }
    }

    // The cursor stands at the end of the text in each row. "taken" false means that the formatter
    // refuses the edit, and "shown" is then not looked at.
    void formatters_data()
    {
        QTest::addColumn<bool>("expiry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("taken");
        QTest::newRow("16 digits")
            << false << "4111111111111111" << 16 << "4111  1111  1111  1111" << true;
        QTest::newRow("1228") << true << "1228" << 4 << "12/28" << true;
        QTest::newRow("122") << true << "122" << 3 << "12/2" << true;
        QTest::newRow("a fifth expiry digit") << true << "12285" << 5 << "" << false;
    }
    void formatters()
    {
        QFETCH(bool, expiry);
        QFETCH(QString, typed);
        QFETCH(int, cursor);
        QFETCH(QString, shown);
        QFETCH(bool, taken);
        // An empty optional is the refusal; a value carries the text to show. The number is
        // grouped by four with two spaces between, and the expiry gets its slash once there is a
        // digit after the month: "122" gives "12/2".
        const auto edited = expiry ? widget::card::formatCardExpiry(typed, cursor)
                                   : widget::card::formatCardNumber(typed, cursor);
        QCOMPARE(edited.has_value(), taken);
        if (taken)
            QCOMPARE(edited->text, shown);
    }
    void seventeenthDigitNotTakenOnTheField()
    {
        // The field holds at most 16 digits: four groups and their separators.
        QLineEdit edit;
        // 16 digits and three separators of two spaces: 16 + 3 * 2 = 22.
        edit.setMaxLength(22);
        edit.setValidator(new widget::card::CardNumberFormatter(&edit));
        // Seventeen digits, the last one a "2" so that it would be seen if it had replaced or
        // followed the sixteenth.
        QTest::keyClicks(&edit, QStringLiteral("41111111111111112"));
        QCOMPARE(edit.text(), QStringLiteral("4111  1111  1111  1111"));
        QCOMPARE(widget::card::cardNumberDigits(edit.text()), QStringLiteral("4111111111111111"));
    }

    void expiry_data()
    {
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("refusal");
        // A card from December 2024 has to be refused in every month of 2025. A check that
        // compared the months alone would let it pass from January to November, since 12 is
        // greater than those.
        for (int month = 1; month <= 12; ++month)
            QTest::addRow("12/24 in %d/2025", month)
                << "12/24" << QDate(2025, month, 15) << "kartin_suresi_dolmus";
        // A card is good to the last day of its month: "03/26" still passes on 31 March, while
        // "02/26" in the next row is refused on 1 March.
        QTest::newRow("this month") << "03/26" << QDate(2026, 3, 31) << "";
        QTest::newRow("last month") << "02/26" << QDate(2026, 3, 1) << "kartin_suresi_dolmus";
        QTest::newRow("13/30") << "13/30" << QDate(2026, 3, 1) << "gecersiz_ay";
        QTest::newRow("00/30") << "00/30" << QDate(2026, 3, 1) << "gecersiz_ay";
        QTest::newRow("12/3") << "12/3" << QDate(2026, 3, 1) << "tarih_format_hatasi";
        QTest::newRow("empty") << "" << QDate(2026, 3, 1) << "son_kullanma_tarihi_zorunlu";
        // The leading space shows that the whole text must match; an expiry found inside other
        // text is not accepted.
        QTest::newRow("text around") << " 12/30" << QDate(2026, 3, 1) << "tarih_format_hatasi";
    }
    void expiry()
    {
        QFETCH(QString, expiry);
        QFETCH(QDate, today);
        QFETCH(QString, refusal);
        // The rule takes the day as a parameter, so these rows do not depend on the date of the
        // run. It returns the key of the message, or an empty string when the expiry is fine.
        QCOMPARE(sonKullanmaHatasi(expiry, today), refusal);
    }

    void email_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("dots and hyphens") << "ali.veli-x@spor-kulubu.tr"
                                          << "";
        // The part after the last dot needs two to four characters, so a single letter is refused.
        QTest::newRow("one-letter ending") << "ali@example.c"
                                           << "gecerli_eposta_girin";
        QTest::newRow("no at") << "ali.example.com"
                               << "gecerli_eposta_girin";
        QTest::newRow("empty") << ""
                               << "eposta_zorunlu";
    }
    void email()
    {
        QFETCH(QString, email);
        QFETCH(QString, refusal);
        QCOMPARE(epostaHatasi(email), refusal);
        // The pattern as the old form wrote it does not compile; the one in use does.
        QVERIFY(!QRegularExpression(QStringLiteral("^[\\w-\\.]+@")).isValid());
        // A hyphen that stands last in the brackets is a plain character. Between "\w" and another
        // character it asks for a range, which a class such as "\w" cannot begin.
        QVERIFY(
            QRegularExpression(QStringLiteral("^[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,4}$")).isValid());
    }

    // Amounts are read into whole kurus, so no fraction is rounded: "12,50" is 12 * 100 + 50 =
    // 1250. In this table -1 stands for a refusal.
    void amounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("aboveZero");
        QTest::addColumn<qint64>("kurus");
        // The number is cast because Qt Test compares the type of each value with its column's,
        // and a plain int is not a qint64.
        QTest::newRow("12,50 is twelve and a half") << "12,50" << true << qint64(1250);
        QTest::newRow("12.50") << "12.50" << true << qint64(1250);
        // A third decimal is refused, neither rounded to 12,35 nor read as twelve thousand.
        QTest::newRow("12,345 refused") << "12,345" << true << qint64(-1);
        // The same "0" is refused or read as 0 depending only on the aboveZero flag; the next row
        // is its counterpart.
        QTest::newRow("0 as a recurring amount") << "0" << true << qint64(-1);
        QTest::newRow("0 as a first amount") << "0" << false << qint64(0);
        QTest::newRow("letters") << "abc" << false << qint64(-1);
    }
    void amounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, aboveZero);
        QFETCH(qint64, kurus);
        const auto read = tutarOku(typed, aboveZero);
        // A refusal arrives as the other alternative of the variant, a message, which must not be
        // empty because it is all the user gets to see.
        if (kurus < 0) {
            QVERIFY(std::holds_alternative<QString>(read));
            QVERIFY(!std::get<QString>(read).isEmpty());
        } else {
            QCOMPARE(std::get<qint64>(read), kurus);
        }
    }

    // The expected bodies are whole strings, so they fix the order of the keys and show which ones
    // are left out when unset. "RECURRINGPLANCODE" is sent in both rows although it is empty.
    void bodies_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("json");
        // The values are rewritten on the way: the spaces leave the card number, "12/25" becomes
        // "12.25" and "100" becomes "100.00". The neighbouring raw strings are joined into one
        // text.
        QTest::newRow("new card, optional keys left out")
            << false << QStringList()
            << R"({"CARDPAN":"5555444433331111","CARDEXPIRY":"12.25","NAMEONCARD":"DENIZ AYDIN",)"
               R"("CUSTOMER":"musteri005","CUSTOMERNAME":"Deniz Aydın","CUSTOMEREMAIL":"deniz@example.com",)"
               R"("INSTANTPAYMENT":"YES","RECURRINGPLANCODE":"","RECURRINGAMOUNT":"100.00",)"
               R"("RECURRENCECOUNT":"3","FREQUENCY":"1M","SANALPOS":"posKdk1"})";
        // The input still holds the typed card from filled(), yet only the token appears: a saved
        // card wins over typed fields. The start date is written day first, 1 April 2026 as
        // "01-04-2026".
        QTest::newRow("saved card, every key, NO")
            << true << QStringList{"phone", "first", "start", "no", "comma"}
            << R"({"CARDTOKEN":"tok_1","CUSTOMER":"musteri005","CUSTOMERNAME":"Deniz Aydın",)"
               R"("CUSTOMEREMAIL":"deniz@example.com","INSTANTPAYMENT":"NO","CUSTOMERPHONE":"+905551112233",)"
               R"("RECURRINGPLANCODE":"","FIRSTAMOUNT":"12.25","RECURRINGAMOUNT":"12.50",)"
               R"("RECURRENCECOUNT":"3","FREQUENCY":"15D","STARTDATE":"01-04-2026","SANALPOS":"posKdk1"})";
    }
    void bodies()
    {
        QFETCH(bool, saved);
        QFETCH(QStringList, changes);
        QFETCH(QString, json);
        PlanGirdisi girdi = filled();
        // The spaces around the token are there on purpose: the expected body has it trimmed.
        if (saved)
            girdi.card.savedCardToken = QStringLiteral(" tok_1 ");
        if (changes.contains("phone"))
            girdi.phone = QStringLiteral("+905551112233");
        if (changes.contains("first"))
            girdi.firstAmount = QStringLiteral("12.25");
        // This change sets three fields, since the row with a start date also covers a frequency
        // in days: "15" and "D" give "15D".
        if (changes.contains("start")) {
            girdi.startDate = QDate(2026, 4, 1);
            girdi.frequencyCount = QStringLiteral("15");
            girdi.frequencyUnit = QStringLiteral("D");
        }
        if (changes.contains("no"))
            girdi.instantPayment = false;
        if (changes.contains("comma"))
            girdi.recurringAmount = QStringLiteral("12,50");
        const auto body = planGovdesi(girdi);
        QCOMPARE(bodyText(std::get<core::OrderedJsonObject>(body)), json);
        // The code is checked by the form, never sent.
        QVERIFY(!bodyText(std::get<core::OrderedJsonObject>(body)).contains("CVV"));
    }
    // Each row spoils a single field and names the field the refusal has to point at, which is how
    // the form knows where to show the error. The enum is kept as an int so that it fits a plain
    // data column.
    void bodyRefusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("alan");
        using Alan = PlanHatasi::Alan;
        QTest::newRow("recurring 0") << "recurring"
                                     << "0" << int(Alan::recurringAmount);
        QTest::newRow("recurring empty") << "recurring"
                                         << "" << int(Alan::recurringAmount);
        QTest::newRow("first 12,345") << "first"
                                      << "12,345" << int(Alan::firstAmount);
        QTest::newRow("count 0") << "count"
                                 << "0" << int(Alan::recurrenceCount);
        QTest::newRow("frequency 0") << "frequency"
                                     << "0" << int(Alan::frequency);
        QTest::newRow("frequency empty") << "frequency"
                                         << "" << int(Alan::frequency);
    }
    void bodyRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, alan);
        // The conditional below picks one member of the input and assigns to it directly; a name
        // it does not know would end up in the frequency count.
        PlanGirdisi girdi = filled();
        (field == "recurring" ? girdi.recurringAmount
         : field == "first"   ? girdi.firstAmount
         : field == "count"   ? girdi.recurrenceCount
                              : girdi.frequencyCount) = value;
        const auto body = planGovdesi(girdi);
        QVERIFY(std::holds_alternative<PlanHatasi>(body));
        QCOMPARE(int(std::get<PlanHatasi>(body).alan), alan);
    }
    // A payload line of a plan's body shows none of the card.
    void payloadRedactsTheCard()
    {
        const auto body = planGovdesi(filled());
        const QString line = core::redactedBody(std::get<core::OrderedJsonObject>(body).toJson());
        // The expiry is looked for as "12.25", the form it has in the body, not as it was typed.
        for (const char *secret : {"5555444433331111", "12.25", "DENIZ AYDIN"})
            QVERIFY2(!line.contains(QLatin1String(secret)), secret);
        // Something must remain readable: without this check an empty line would pass as well.
        QVERIFY(line.contains(QStringLiteral("deniz@example.com")));
    }
    // The code "999" is set on the card but absent from the expected body.
    void addCardBody()
    {
        widget::card::CardEntry card{std::nullopt, QStringLiteral("4111  1111  1111  1111"),
                                     QStringLiteral("12/28"), QStringLiteral("999"),
                                     QStringLiteral("ALI VELI")};
        QCOMPARE(
            bodyText(kartEkleGovdesi(card)),
            QStringLiteral(
                R"({"CARDPAN":"4111111111111111","CARDEXPIRY":"12.28","NAMEONCARD":"ALI VELI"})"));
        // The typed fields are still filled, but once a token is set it goes alone, as in a plan's
        // body.
        card.savedCardToken = QStringLiteral("tok_9");
        QCOMPARE(bodyText(kartEkleGovdesi(card)), QStringLiteral(R"({"CARDTOKEN":"tok_9"})"));
    }

    // "table" picks the vocabulary: 0 for the lists, 1 for the detail, 2 for a single charge. An
    // empty key means that the status has no translation and is shown exactly as it came.
    void statuses_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QColor>("color");
        const QColor green = tmpl::Template::colorGreen();
        const QColor red = tmpl::Template::colorRed();
        const QColor orange = tmpl::Template::colorOrange();
        QTest::newRow("list: none is active") << 0 << ""
                                              << "aktif" << green;
        // Paused and stopped share one text and differ only in colour, orange against red, so the
        // colour has to be checked too.
        QTest::newRow("list: paused") << 0 << "paused"
                                      << "durduruldu" << orange;
        QTest::newRow("list: stopped") << 0 << "STOPPED"
                                       << "durduruldu" << red;
        QTest::newRow("list: completed") << 0 << "COMPLETED"
                                         << "tamamlandi" << QColor(0x1e, 0x88, 0xe5);
        QTest::newRow("list: cancelled") << 0 << "CANCELLED"
                                         << "iptal_edildi" << red;
        // Unknown words keep their own spelling, here the capital "E", although known ones are
        // matched whatever their case.
        QTest::newRow("list: Expired as it came") << 0 << "Expired"
                                                  << "" << QColor(0x9e, 0x9e, 0x9e);
        QTest::newRow("detail: active in lower case") << 1 << "active"
                                                      << "aktif" << green;
        QTest::newRow("detail: passive") << 1 << "PASSIVE"
                                         << "pasif" << red;
        // The lists know "PAUSED" and the detail does not: the tables are separate, and a word
        // added to one is not known to the others.
        QTest::newRow("detail: other") << 1 << "PAUSED"
                                       << "" << QColor(0x60, 0x7d, 0x8b);
        QTest::newRow("charge: paid in lower case") << 2 << "paid"
                                                    << "basarili" << green;
        QTest::newRow("charge: pending") << 2 << "PENDING"
                                         << "beklemede" << orange;
        QTest::newRow("charge: failed") << 2 << "FAILED"
                                        << "basarisiz" << red;
        QTest::newRow("charge: stopped") << 2 << "STOPPED"
                                         << "durduruldu" << red;
        QTest::newRow("charge: other") << 2 << "RETRY"
                                       << "" << QColor(0x1e, 0x88, 0xe5);
    }
    void statuses()
    {
        QFETCH(int, table);
        QFETCH(QString, status);
        QFETCH(QString, key);
        QFETCH(QColor, color);
        const DurumGorunumu shown = table == 0   ? listeDurumu(status)
                                    : table == 1 ? detayDurumu(status)
                                                 : odemeDurumu(status);
        QCOMPARE(shown.text, key.isEmpty() ? status : Lang::txt(key));
        QCOMPARE(shown.color, color);
    }
    void cancelledPlansOfferNothing()
    {
        // Either word marks a cancelled plan, in any case of letters. An empty status does not, in
        // line with the lists, which show it as active.
        QVERIFY(planIptal(QStringLiteral("INACTIVE")));
        QVERIFY(planIptal(QStringLiteral("cancelled")));
        QVERIFY(!planIptal(QStringLiteral("ACTIVE")));
        QVERIFY(!planIptal(QString()));
    }

    void frequencies_data()
    {
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("unit");
        QTest::newRow("1M") << "1M"
                            << "1"
                            << "ay";
        // The count is read as a number, so the leading zero goes: "02Y" reads as 2 years.
        QTest::newRow("02Y") << "02Y"
                             << "2"
                             << "yil";
        QTest::newRow("15D") << "15D"
                             << "15"
                             << "gun";
        QTest::newRow("P3M as it came") << "P3M"
                                        << ""
                                        << "";
        QTest::newRow("1D2M as it came") << "1D2M"
                                         << ""
                                         << "";
        // Twenty nines do not fit even a 64-bit integer, so the text is shown as it came and no
        // wrapped number appears.
        QTest::newRow("a count beyond any number as it came") << "99999999999999999999M"
                                                              << ""
                                                              << "";
        QTest::newRow("1W as it came") << "1W"
                                       << ""
                                       << "";
        QTest::newRow("empty") << ""
                               << "-"
                               << "";
    }
    void frequencies()
    {
        QFETCH(QString, frequency);
        QFETCH(QString, count);
        QFETCH(QString, unit);
        // Three cases: count and translated unit, the text as it came when both columns are empty,
        // or the count column alone, which serves the "-" for an empty frequency.
        const QString expected = !unit.isEmpty()   ? count + u' ' + Lang::txt(unit)
                                 : count.isEmpty() ? frequency
                                                   : count;
        QCOMPARE(siklikMetni(frequency), expected);
    }

    void executionLineAndMask()
    {
        // Without a date there is no line at all, even for a paid charge.
        QVERIFY(!icraSatiri(QStringLiteral("PAID"), QString()));
        const auto paid = icraSatiri(QStringLiteral("PAID"), QStringLiteral("01.12.2026 09:00"));
        QVERIFY(paid && paid->paid && !paid->warning);
        QCOMPARE(paid->text,
                 Lang::txt(QStringLiteral("gerceklesti")) + QStringLiteral(": 01.12.2026 09:00"));
        // Exactly "PAID": "paid" reads as tried.
        const auto lower = icraSatiri(QStringLiteral("paid"), QStringLiteral("x"));
        QVERIFY(lower && !lower->paid);
        QVERIFY(lower->text.startsWith(Lang::txt(QStringLiteral("denendi"))));
        // The result is used without a check because a date is given, and only an empty one yields
        // no line here.
        QVERIFY(icraSatiri(QStringLiteral("STOPPED"), QStringLiteral("x"))->warning);

        // The last four characters stay and each one before them becomes a star: 12 characters
        // give 8 stars and "1234". A token of four or fewer is hidden whole, as the tail would
        // otherwise show all of it.
        QCOMPARE(maskeliToken(QStringLiteral("abcdefgh1234")), QStringLiteral("********1234"));
        QCOMPARE(maskeliToken(QStringLiteral("abcd")), QStringLiteral("****"));
        QCOMPARE(maskeliToken(QStringLiteral("ab")), QStringLiteral("**"));
        QCOMPARE(maskeliToken(QString()), QString());
    }

    // The first digit alone decides, so a single "5" is enough and a longer number adds nothing. A
    // digit without a brand, or no number, gives the neutral "CARD".
    void linkedCardBrands_data()
    {
        QTest::addColumn<QString>("bin");
        QTest::addColumn<QString>("brand");
        QTest::newRow("4") << "454671"
                           << "VISA";
        QTest::newRow("5") << "5"
                           << "MASTERCARD";
        QTest::newRow("3") << "37"
                           << "AMEX";
        QTest::newRow("9") << "9792"
                           << "TROY";
        QTest::newRow("6") << "6"
                           << "CARD";
        QTest::newRow("none") << ""
                              << "CARD";
    }
    void linkedCardBrands()
    {
        QFETCH(QString, bin);
        QFETCH(QString, brand);
        QCOMPARE(bagliKartMarkasi(bin).text, brand);
        // Colours are also found for other spellings of a brand, here lower case and a shortened
        // name. The two checks do not depend on the row and simply run again with each one.
        QCOMPARE(widget::card::cardBrandColor(QStringLiteral("american express")),
                 QColor(0x00, 0x6f, 0xcf));
        QCOMPARE(widget::card::cardBrandColor(QStringLiteral("Master")), QColor(0xeb, 0x00, 0x1b));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file; without it the class's
// meta-object code would not be linked.
QTEST_MAIN(TestSanalPosTekrarli)
#include "tst_sanal_pos_tekrarli.moc"
