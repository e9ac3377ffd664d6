// The member search: when the field searches (pause, digits, Enter, trimming, upper case), a
// late reply never replacing a later search's list, failures shown as such, balances only for
// those allowed, choosing and closing, the app-bar entry, the right-to-left layout, and the
// search against the stand-in server.
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/usersearch/public/user_select_popup.h"
#include "module/usersearch/usersearch_module.h"
#include "module/usersearch/view/widget/user_result_list.h"
#include "module/usersearch/view/widget/user_search_dialog.h"
#include "standin/test_control.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/signed_in_app.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "widget/dialog/toast.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;
using core::RestResult;
using core::ServerRecord;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using usersearch::UserEntry;
using usersearch::UserSearchDialog;
using usersearch::UserSelectPopup;

namespace {

//! The typing pause under the test's control: `elapse()` ends it now.
class ManualDelay final : public usersearch::SearchDelay
{
public:
    // Held by `shared_ptr` on both sides: the harness keeps one reference and each `ManualDelay`
    // made by its factory another. The test can therefore look at the pause and end it without
    // reaching the delay object, and the state stays valid after that object is gone.
    struct State
    {
        bool pending = false;
        // Stays set after `cancel()`; `pending` alone decides whether it may still run, so check
        // that flag before calling it.
        std::function<void()> fire;
    };
    explicit ManualDelay(std::shared_ptr<State> state)
        : m_state(std::move(state))
    {}
    // The length asked for is ignored, as time here passes by `elapse()`. A second start
    // overwrites the callback of the first, so typing "a" and then "b" leaves a single pause to
    // end, and the query is "AB".
    void start(std::chrono::milliseconds, std::function<void()> fire) override
    {
        m_state->pending = true;
        m_state->fire = std::move(fire);
    }
    void cancel() override { m_state->pending = false; }
    bool isPending() const override { return m_state->pending; }
    // Drops the pause together with its owner. Without this, the shared state would still say
    // pending after the delay is destroyed, and `elapse()` would call a callback whose target may
    // no longer exist.
    ~ManualDelay() override { cancel(); }

private:
    std::shared_ptr<State> m_state;
};

// `more` is taken by value and gets the id and name last, so these two win over equal keys a
// caller passes in `more`.
ServerRecord person(const QString &id, const QString &uname, QJsonObject more = {})
{
    more.insert(QStringLiteral("objectId"), id);
    more.insert(QStringLiteral("uname"), uname);
    return ServerRecord(QStringLiteral("_User"), more);
}

RestResult found(QList<ServerRecord> records)
{
    RestResult result = RestResult::ok();
    result.items = std::move(records);
    return result;
}

// Takes the result by value on purpose: a coroutine copies or moves its value parameters into its
// own frame, while a reference to the temporary from `found(...)` could dangle once the caller's
// expression ends.
QCoro::Task<RestResult> answered(RestResult result)
{
    co_return result;
}

// A task that ends with an exception, to stand for a search that breaks instead of answering with
// a failed result.
QCoro::Task<RestResult> thrown(QString text)
{
    throw std::runtime_error(text.toStdString());
    // Never reached, but it makes the function a coroutine. Without a `co_` keyword the exception
    // would leave the call itself; with it, the exception is stored in the task and comes out
    // where the task is awaited.
    co_return RestResult();
}

//! A server stand-in inside the test: records each query and answers with one record named
//! after it, unless `answer` says otherwise; `hold` can keep an answer back.
struct FakeSearch
{
    // Filled when the source is called, before the answer is made or held, so a search whose
    // answer is kept back is counted as well.
    QStringList queries;
    // The default answer for "AY" is one record with id "id-AY" and name "AY". The tests compare
    // these ids and names, so changing the pattern here breaks them.
    std::function<QCoro::Task<RestResult>(const QString &)> answer = [](const QString &text) {
        return answered(found({person(QStringLiteral("id-") + text, text)}));
    };
    testsupport::AnswerHold hold;

    // The returned function captures `this`: it must not be called after this object is gone, and
    // the object must not be moved while a popup holds the function.
    usersearch::SearchSource source()
    {
        // `answer` is read anew at each call, so a test can swap it while the dialog is open and
        // the next search already uses the new one.
        return [this](QString text) {
            queries << text;
            return hold.pass(answer(text));
        };
    }
};

//! A signed-in window holding a button inside a `UserSelectPopup`, with the fake server and the
//! manual pause unless `server` is given (then the real search goes to the stand-in).
struct Harness
{
    // The order of the members matters: they are destroyed from last to first, so the window goes
    // before the app and the app before the theme it was built under.
    ThemeFixture theme;
    std::unique_ptr<SignedInApp> app;
    QWidget window;
    QPushButton *trigger = nullptr;
    UserSelectPopup *popup = nullptr;
    std::shared_ptr<ManualDelay::State> delay = std::make_shared<ManualDelay::State>();
    FakeSearch fake;
    QList<ServerRecord> selected;

    // `staff` is what the client believes about the signed-in user, and `userId` names whose
    // session is used. They are given separately, so a test can pair an administrator on the
    // client side with a session the server refuses.
    explicit Harness(const QJsonObject &staff = Staff::admin(), StandinFixture *server = nullptr,
                     const QString &userId = {})
    {
        app = std::make_unique<SignedInApp>(SignedInApp::Options{.staff = staff,
                                                                 .as = {.userId = userId},
                                                                 .sharedServer = server,
                                                                 .freshContext = false});
        // Wide enough for the app-bar entry to take its full form; `appBarSearch` shrinks the
        // window to 500 to get the narrow one.
        window.resize(1200, 800);
        trigger = new QPushButton(QStringLiteral("Üye seç"));
        // `nullopt` leaves the title to the popup, which then shows the general "bir_uye_secin"
        // text that `choosingAndClosing` checks.
        popup = new UserSelectPopup(
            trigger, [this](const ServerRecord &user) { selected << user; }, std::nullopt, &window);
        if (!server)
            popup->setSearchSource(fake.source());
        popup->setSearchDelayFactory(
            [state = delay] { return std::make_unique<ManualDelay>(state); });
        window.show();
    }

    // Opens the dialog with a real click and returns null when it does not show, or its field gets
    // no focus, within the wait. `QVERIFY` cannot be used in here because it returns without a
    // value, so the caller has to check the pointer.
    UserSearchDialog *open()
    {
        QTest::mouseClick(trigger, Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return popup->dialog() && popup->dialog()->isVisible(); }))
            return nullptr;
        UserSearchDialog *dialog = popup->dialog();
        // The field takes the focus after the first frame; a kept text is searched then.
        if (!QTest::qWaitFor([dialog] { return dialog->searchField()->hasFocus(); }))
            return nullptr;
        return dialog;
    }

    //! Ends the pause; false when none was running.
    bool elapse()
    {
        if (!delay->pending)
            return false;
        // Cleared before the callback runs: if the callback starts a new pause, clearing
        // afterwards would wipe out that new one.
        delay->pending = false;
        delay->fire();
        return true;
    }

    // Valid only while a dialog is open: `popup->dialog()` is null once it has closed, and this,
    // `rows()` and `firstName()` do not check for that.
    QLineEdit *field() const { return popup->dialog()->searchField(); }
    int rows() const { return popup->dialog()->results()->rowCount(); }
    // Gives an empty string for an empty list instead of asking for entry 0, so `QTRY_COMPARE` can
    // poll it before the first answer has arrived.
    QString firstName() const
    {
        return rows() ? popup->dialog()->results()->entry(0).uname : QString();
    }
    // Sends real key presses, so the field's own handling applies and "ok" ends up as "OK". The
    // first key replaces the selection; with an empty `typed` nothing is pressed and the old text
    // stays, which is why `queryRules` calls `clear()` for that case.
    void replaceText(const QString &typed)
    {
        field()->selectAll();
        QTest::keyClicks(field(), typed);
    }
    void submit() { QTest::keyClick(field(), Qt::Key_Return); }

    //! The texts of the toasts on the dialog now.
    QStringList toasts() const
    {
        QStringList texts;
        for (const widget::Toast *toast : widget::ToastLayer::of(popup->dialog())->toasts())
            texts << toast->text();
        return texts;
    }
};

} // namespace

class TestUserSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_server;

private slots:
    // A failed check in `initTestCase` makes Qt Test skip the test functions, so a server that
    // cannot start is reported once, with its own message.
    void initTestCase()
    {
        m_server = std::make_unique<StandinFixture>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
    }
    void cleanupTestCase() { m_server.reset(); }

    // `queries` lists what the steps alone must send, `field` the text left in the field and
    // `rows` the length of the list at the end.
    void queryRules_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("queries");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("rows");

        // Every row starts with the list showing one earlier result, so that "clears the list"
        // shows. Steps: "type:<keys>" types over the whole text, "+<keys>" types on, "wait" ends
        // the pause, "enter" submits.
        QTest::newRow("a letter searches after the pause")
            << QStringList{"type:a", "wait"} << QStringList{"A"} << "A" << 1;
        // The one row is the earlier result: until the pause ends, typing a letter neither
        // searches nor empties the list.
        QTest::newRow("nothing before the pause")
            << QStringList{"type:a"} << QStringList{} << "A" << 1;
        // A text starting with a digit waits for Enter, so "wait" finds no pause to end. The list
        // is emptied at once, as the old result no longer belongs to the text.
        QTest::newRow("a digit first clears and never searches")
            << QStringList{"type:1", "wait"} << QStringList{} << "1" << 0;
        QTest::newRow("Enter on one digit clears")
            << QStringList{"type:1", "enter"} << QStringList{} << "1" << 0;
        // Enter needs two characters. "12" meets that and is sent, while "1" in the row above is
        // refused and leaves the list empty.
        QTest::newRow("Enter on two digits searches at once")
            << QStringList{"type:12", "enter"} << QStringList{"12"} << "12" << 1;
        QTest::newRow("quick typing searches only the last text")
            << QStringList{"type:a", "+b", "wait"} << QStringList{"AB"} << "AB" << 1;
        // Trimming applies to the query alone: " x " is sent as "X", but the field keeps its
        // blanks and shows " X ".
        QTest::newRow("blanks are trimmed")
            << QStringList{"type: x ", "wait"} << QStringList{"X"} << " X " << 1;
        // The two-character rule counts the trimmed text: " X " is three characters long but
        // leaves "X", so Enter sends nothing and the list is cleared. After the pause the same
        // text does search, as the row above shows.
        QTest::newRow("one character after trimming is not submitted")
            << QStringList{"type: x ", "enter"} << QStringList{} << " X " << 0;
        // Turkish upper case: "i" becomes "İ", not "I". A plain, language-neutral upper-casing
        // would fail here.
        QTest::newRow("i becomes dotted capital I in the field and the query")
            << QStringList{"type:i", "wait"} << QStringList{"İ"} << "İ" << 1;
        // Enter must also drop the pause that typing "ab" began; if it did not, "wait" would send
        // "AB" a second time.
        QTest::newRow("Enter before the pause searches once")
            << QStringList{"type:ab", "enter", "wait"} << QStringList{"AB"} << "AB" << 1;
        // The first text starts a pause and the second replaces it with a digit. If the pause
        // outlived that change, "wait" would still run a search.
        QTest::newRow("a letter then a digit first: the pause is dropped")
            << QStringList{"type:a", "type:1", "wait"} << QStringList{} << "1" << 0;
        QTest::newRow("emptied field clears and drops the pause")
            << QStringList{"type:a", "type:", "wait"} << QStringList{} << "" << 0;
    }

    void queryRules()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, queries);
        QFETCH(QString, field);
        QFETCH(int, rows);

        Harness h;
        QVERIFY(h.open());
        // Puts the earlier result into the list by an ordinary search for "OK", then forgets that
        // query, so that `queries` holds nothing but what the steps cause.
        h.replaceText(QStringLiteral("ok"));
        h.submit();
        QTRY_COMPARE(h.rows(), 1);
        QCOMPARE(h.fake.queries, QStringList{QStringLiteral("OK")});
        h.fake.queries.clear();

        for (const QString &step : std::as_const(steps)) {
            if (step.startsWith(QLatin1String("type:"))) {
                // Skips the five characters of "type:". What follows is used as it is, blanks
                // included, so "type: x " types " x ".
                const QString keys = step.mid(5);
                if (keys.isEmpty())
                    h.field()->clear();
                else
                    h.replaceText(keys);
            } else if (step.startsWith(u'+')) {
                QTest::keyClicks(h.field(), step.mid(1));
            } else if (step == QLatin1String("wait")) {
                // The result is ignored on purpose: in several rows no pause is running at this
                // point, and the check is that nothing is then sent.
                h.elapse();
            } else if (step == QLatin1String("enter")) {
                h.submit();
            }
        }
        QCOMPARE(h.field()->text(), field);
        // Compared without waiting, so a step has to call the search source before it returns. The
        // rows may follow later, hence the `QTRY_COMPARE` for them.
        QCOMPARE(h.fake.queries, queries);
        QTRY_COMPARE(h.rows(), rows);
        QVERIFY(!h.popup->dialog()->isLoading());
    }

    // The delayed search A is sent, then B is submitted; B answers first and is shown; A's late
    // answer (or failure) changes nothing.
    void lateReplyNeverReplacesALaterSearch_data()
    {
        QTest::addColumn<bool>("lateFails");
        QTest::newRow("late records") << false;
        QTest::newRow("late failure") << true;
    }
    void lateReplyNeverReplacesALaterSearch()
    {
        QFETCH(bool, lateFails);
        Harness h;
        UserSearchDialog *dialog = h.open();
        QVERIFY(dialog);
        if (lateFails) {
            // Only "AL", the search that will be late, gets the failure; "AY" is answered with a
            // record as usual.
            h.fake.answer = [](const QString &text) {
                return text == QLatin1String("AL")
                           ? answered(RestResult::failure(QStringLiteral("Zaman aşımı")))
                           : answered(found({person(QStringLiteral("id-") + text, text)}));
            };
        }

        // Set before the search it is meant for: it keeps back the next answer, the one for "AL",
        // and lets the one for "AY" through.
        h.fake.hold.holdNext();
        h.replaceText(QStringLiteral("al"));
        QVERIFY(h.elapse());
        QTRY_VERIFY(h.fake.hold.isHolding());
        QVERIFY(dialog->isLoading());

        h.replaceText(QStringLiteral("ay"));
        h.submit();
        // The later search is complete while the first is still held. The loading state must
        // already be off, because it belongs to the latest search and not to the replies still
        // outstanding.
        QTRY_COMPARE(h.firstName(), QStringLiteral("AY"));
        QVERIFY(!dialog->isLoading());

        h.fake.hold.release();
        // Both answers have passed the hold, so the late one has really been let go; otherwise the
        // quiet period below would prove nothing.
        QCOMPARE(h.fake.hold.passed(), 2);
        // Watches for a while instead of checking once, since a late reply could be handled on a
        // later turn of the event loop. It covers each way the reply could show: rows, name,
        // loading state, failure text and toast.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] {
            return h.rows() != 1 || h.firstName() != QLatin1String("AY") || dialog->isLoading() ||
                   !dialog->failureText().isEmpty() || !h.toasts().isEmpty();
        }));
        // The first search was really sent and its reply was ignored; a search that never left
        // would also have left the list untouched.
        QCOMPARE(h.fake.queries, (QStringList{QStringLiteral("AL"), QStringLiteral("AY")}));
    }

    // A search still on its way when the field is emptied must not fill the list afterwards.
    void emptiedFieldDropsTheSearchOnItsWay()
    {
        Harness h;
        UserSearchDialog *dialog = h.open();
        QVERIFY(dialog);
        h.fake.hold.holdNext();
        h.replaceText(QStringLiteral("ab"));
        h.submit();
        QTRY_VERIFY(h.fake.hold.isHolding());
        // Emptying the field has to end the loading state immediately, without waiting for the
        // held answer; the next check runs before `release()`.
        h.field()->clear();
        QVERIFY(!dialog->isLoading());
        h.fake.hold.release();
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return h.rows() != 0; }));
    }

    // `kind` picks how the search fails: 0 is a failed result with a message, 1 a failed result
    // without one, 2 an exception thrown inside the task. The three must look alike to the user.
    void failureShowsItsMessage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refusal with its message") << 0 << "Sunucuya ulaşılamadı";
        QTest::newRow("refusal without a message") << 1 << "";
        QTest::newRow("a failure raised while searching") << 2 << "Bozuk yanıt";
    }
    void failureShowsItsMessage()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        Harness h;
        UserSearchDialog *dialog = h.open();
        QVERIFY(dialog);
        h.fake.answer = [kind, message](const QString &) {
            if (kind == 2)
                return thrown(message);
            // A default `RestResult` serves as the failure, and kind 1 leaves its message empty.
            RestResult failed;
            if (kind == 0)
                failed.message = message;
            return answered(failed);
        };
        // With no message of its own, a failure is shown with the general text, so the user never
        // faces an empty error.
        const QString shown =
            kind == 1 ? core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")) : message;

        h.replaceText(QStringLiteral("ali"));
        h.submit();
        QTRY_COMPARE(dialog->failureText(), shown);
        QVERIFY(!dialog->isLoading());
        QCOMPARE(h.rows(), 0);
        QVERIFY(!dialog->resultList()->isVisible());
        // Exactly one toast, with the same text as the dialog's failure message: a failure
        // reported twice would fail here.
        QCOMPARE(h.toasts(), QStringList{shown});
        // The field keeps the focus, so the user can correct the text and search again without
        // clicking.
        QVERIFY(h.field()->hasFocus());

        // The next search that finds people takes the message away.
        h.fake.answer = [](const QString &text) { return answered(found({person(text, text)})); };
        h.replaceText(QStringLiteral("ay"));
        h.submit();
        QTRY_COMPARE(h.rows(), 1);
        QVERIFY(dialog->failureText().isEmpty());
        QVERIFY(dialog->resultList()->isVisible());
    }

    // Grants are written as module, hyphen, right. The module's "full" includes `showBalance`, the
    // "full" of another module does not, and a right stored as false counts as not given.
    void balanceOnlyForThoseAllowed_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("shown");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true;
        QTest::newRow("showBalance")
            << QJsonObject(Staff().grant(QStringLiteral("userSearch-showBalance"))) << true;
        QTest::newRow("the whole module")
            << QJsonObject(Staff().grant(QStringLiteral("userSearch-full"))) << true;
        QTest::newRow("showBalance false")
            << QJsonObject(Staff().grant(QStringLiteral("userSearch-showBalance"), false)) << false;
        QTest::newRow("another module's full")
            << QJsonObject(Staff().grant(QStringLiteral("musteri-full"))) << false;
        QTest::newRow("plain staff")
            << QJsonObject(Staff().flag(QStringLiteral("isStaff"))) << false;
    }
    void balanceOnlyForThoseAllowed()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, shown);
        Harness h(staff);
        UserSearchDialog *dialog = h.open();
        QVERIFY(dialog);
        h.fake.answer = [](const QString &) {
            return answered(found({person(QStringLiteral("m1"), QStringLiteral("Deniz"),
                                          {{QStringLiteral("balance"), 150}})}));
        };
        h.replaceText(QStringLiteral("de"));
        h.submit();
        QTRY_COMPARE(h.rows(), 1);
        const UserEntry entry = dialog->results()->entry(0);
        // The server's balance is what the member owes, so it is shown with its sign turned: 150
        // becomes -150. Without the right the text is empty, not zero.
        QCOMPARE(entry.balance, shown ? tmpl::Template::toMoney(-150.0) : QString());
        // The record has no phone, contact or branch, so the balance is its single small line, and
        // without the right there is none. The model must report the same number as the entry.
        QCOMPARE(entry.smallLines(), shown ? 1 : 0);
        QCOMPARE(dialog->results()->smallLines(0), entry.smallLines());

        // Another search replaces the rows under the item-model tester.
        QAbstractItemModelTester tester(dialog->results(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Going from one row to two makes the model announce a change. The tester above checks the
        // model as its signals arrive and turns a broken model rule into a failure of this test.
        h.fake.answer = [](const QString &) {
            return answered(found({person(QStringLiteral("m2"), QStringLiteral("Deren"), {}),
                                   person(QStringLiteral("m3"), QStringLiteral("Derya"), {})}));
        };
        h.replaceText(QStringLiteral("der"));
        h.submit();
        QTRY_COMPARE(h.rows(), 2);
    }

    // `fields` is merged into the record of a person "U" and read with the balance allowed, so the
    // balance takes one small line in each row, even when it is zero.
    void entryComposition_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<int>("smallLines");

        // The branch arrives as a nested object, and the entry is expected to show its
        // `branchName`, "Merkez", not its id.
        const QJsonObject branch{{QStringLiteral("objectId"), QStringLiteral("b1")},
                                 {QStringLiteral("branchName"), QStringLiteral("Merkez")}};
        QTest::newRow("no balance shows zero")
            << QJsonObject{} << tmpl::Template::toMoney(0.0) << ""
            << "" << 1;
        QTest::newRow("a debt shows negated") << QJsonObject{{QStringLiteral("balance"), 150}}
                                              << tmpl::Template::toMoney(-150.0) << ""
                                              << "" << 1;
        QTest::newRow("a credit shows positive") << QJsonObject{{QStringLiteral("balance"), -250.5}}
                                                 << tmpl::Template::toMoney(250.5) << ""
                                                 << "" << 1;
        // A value of the wrong type counts as zero and does not hide the line, just like a missing
        // balance.
        QTest::newRow("a balance that is not a number shows zero")
            << QJsonObject{{QStringLiteral("balance"), QStringLiteral("abc")}}
            << tmpl::Template::toMoney(0.0) << ""
            << "" << 1;
        QTest::newRow("a company shows its contact")
            << QJsonObject{{QStringLiteral("isCompany"), true},
                           {QStringLiteral("nameSurname"), QStringLiteral("Selin Koç")},
                           {QStringLiteral("gsmNo"), QStringLiteral("+90 546 444 55 66")},
                           {QStringLiteral("branch"), branch}}
            << tmpl::Template::toMoney(0.0) << "Selin Koç"
            << "Merkez" << 3;
        // Without `isCompany` the contact stays empty although `nameSurname` is filled. A null
        // branch gives an empty name as well, so the balance is the one line left.
        QTest::newRow("a person never shows the name field")
            << QJsonObject{{QStringLiteral("nameSurname"), QStringLiteral("Deniz Aydın")},
                           {QStringLiteral("branch"), QJsonValue::Null}}
            << tmpl::Template::toMoney(0.0) << ""
            << "" << 1;
    }
    // Needs no window or dialog: the entry is built straight from the record, then once more
    // through the model, which must agree on the number of lines. The `true` in both calls allows
    // the balance.
    void entryComposition()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, balance);
        QFETCH(QString, contact);
        QFETCH(QString, branch);
        QFETCH(int, smallLines);
        FreshContext context;
        const ServerRecord record = person(QStringLiteral("u1"), QStringLiteral("U"), fields);
        const UserEntry entry = UserEntry::of(record, true);
        QCOMPARE(entry.balance, balance);
        QCOMPARE(entry.contact, contact);
        QCOMPARE(entry.branchName, branch);
        QCOMPARE(entry.smallLines(), smallLines);
        usersearch::UserResultModel model;
        model.setRecords({record}, true);
        QCOMPARE(model.smallLines(0), smallLines);
    }

    void choosingAndClosing()
    {
        Harness h;
        UserSearchDialog *dialog = h.open();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), core::Lang::txt(QStringLiteral("bir_uye_secin")));

        // Close button, tap outside and Escape close without a choice.
        const auto closers = std::vector<std::function<void(UserSearchDialog *)>>{
            [](UserSearchDialog *d) { QTest::mouseClick(d->closeButton(), Qt::LeftButton); },
            [](UserSearchDialog *d) { QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(3, 3)); },
            [](UserSearchDialog *d) { QTest::keyClick(d->searchField(), Qt::Key_Escape); },
        };
        // The first round closes the dialog opened above; later rounds open a new one, because
        // closing makes `dialog()` null. The tap at (3, 3) goes to the dialog widget's own corner,
        // away from its contents.
        for (const auto &close : closers) {
            UserSearchDialog *open = h.popup->dialog() ? h.popup->dialog() : h.open();
            QVERIFY(open);
            close(open);
            QTRY_VERIFY(!h.popup->dialog());
            QVERIFY(h.selected.isEmpty());
        }

        // Reopening shows the kept text and searches it again.
        dialog = h.open();
        QVERIFY(dialog);
        h.replaceText(QStringLiteral("ay"));
        h.submit();
        QTRY_COMPARE(h.rows(), 1);
        dialog->reject();
        QTRY_VERIFY(!h.popup->dialog());
        // The popup keeps the text after its dialog is gone, in the upper-case form the field
        // showed.
        QCOMPARE(h.popup->searchText(), QStringLiteral("AY"));
        // Forgets the earlier search, so the "AY" expected below can only come from reopening,
        // with no key pressed.
        h.fake.queries.clear();
        dialog = h.open();
        QVERIFY(dialog);
        QCOMPARE(h.field()->text(), QStringLiteral("AY"));
        QTRY_COMPARE(h.fake.queries, QStringList{QStringLiteral("AY")});
        QTRY_COMPARE(h.rows(), 1);
        // The kept text is selected: typing replaces it instead of joining it.
        QTest::keyClicks(h.field(), QStringLiteral("se"));
        // Had the kept text not been selected, the two keys would have been added to it and given
        // "AYSE".
        QCOMPARE(h.field()->text(), QStringLiteral("SE"));
        h.replaceText(QStringLiteral("ay"));
        h.submit();
        QTRY_COMPARE(h.rows(), 1);

        // Tapping an entry closes the dialog and hands its record over, once.
        QListView *list = dialog->resultList();
        const QModelIndex first = dialog->results()->index(0);
        // A row has no height until the view has laid it out, and a click at the centre of an
        // empty rectangle would miss the entry.
        QTRY_VERIFY(list->visualRect(first).height() > 0);
        // Sent to the viewport, because that is the widget of an item view that receives the
        // mouse; `visualRect` is in its coordinates too.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
        QTRY_VERIFY(!h.popup->dialog());
        QCOMPARE(h.selected.size(), 1);
        QCOMPARE(h.selected.first().objectId(), QStringLiteral("id-AY"));

        // A one-character text is kept but not searched again.
        dialog = h.open();
        QVERIFY(dialog);
        // "AY" above was long enough to be searched on reopening; "A" is below the same two
        // characters that Enter asks for. Closing right after typing also drops the pause this key
        // began.
        h.replaceText(QStringLiteral("a"));
        dialog->reject();
        QTRY_VERIFY(!h.popup->dialog());
        h.fake.queries.clear();
        QVERIFY(h.open());
        QCOMPARE(h.field()->text(), QStringLiteral("A"));
        QVERIFY(testsupport::expectNothingFor(30ms, [&] { return !h.fake.queries.isEmpty(); }));
    }

    // Any element opens the dialog on a tap (a button on its click), with the page's own title.
    void anyElementOpensOnTap()
    {
        // The harness lends its window and fake search, while a second popup with its own element,
        // title and callback is the one under test.
        Harness h;
        auto *label = new QLabel(QStringLiteral("Üye"));
        QList<ServerRecord> chosen;
        auto *popup = new UserSelectPopup(
            label, [&chosen](const ServerRecord &user) { chosen << user; },
            QStringLiteral("Devredilecek üye"), &h.window);
        // This popup gets no manual pause and keeps its own, so the test submits with Enter and
        // does not depend on the length of that pause.
        popup->setSearchSource(h.fake.source());
        popup->show();
        QTest::mouseClick(label, Qt::LeftButton);
        QTRY_VERIFY(popup->dialog() && popup->dialog()->isVisible());
        QCOMPARE(popup->dialog()->title(), QStringLiteral("Devredilecek üye"));
        popup->dialog()->searchField()->setText(QStringLiteral("SELİN"));
        QTest::keyClick(popup->dialog()->searchField(), Qt::Key_Return);
        QTRY_COMPARE(popup->dialog()->results()->rowCount(), 1);
        popup->dialog()->choose(0);
        QTRY_COMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().objectId(), QStringLiteral("id-SELİN"));
        // The harness's popup uses the same window and search source but must not receive the
        // choice: a record goes to the callback of the popup that opened the dialog.
        QVERIFY(h.selected.isEmpty());
    }

    void moduleContributions()
    {
        ThemeFixture theme;
        const usersearch::UserSearchModule module;
        QCOMPARE(module.moduleName(), QStringLiteral("userSearch"));
        QStringList codes;
        QStringList labels;
        // The codes come without the module's name: "showBalance" here is what the grants
        // elsewhere write as "userSearch-showBalance". The order is part of the check.
        for (const core::CoreAuthModel &entry : module.authorizations()) {
            codes << entry.code;
            labels << entry.name;
        }
        QCOMPARE(codes, (QStringList{QStringLiteral("showAllBranchCustomer"),
                                     QStringLiteral("showBalance"), QStringLiteral("showCredit")}));
        QCOMPARE(labels, (QStringList{QStringLiteral("rl_show_all_branch_customer"),
                                      QStringLiteral("rl_show_balance"),
                                      QStringLiteral("rl_show_credit")}));
        // Built without a parent, so the `unique_ptr` is its owner.
        std::unique_ptr<QWidget> notice(module.getAuthDescription(nullptr));
        auto *alert = qobject_cast<tmpl::SAlert *>(notice.get());
        QVERIFY(alert);
        QCOMPARE(alert->type(), tmpl::AlertType::info);
        // The alert holds its message HTML-escaped, so the expected text is escaped as well before
        // comparing.
        QCOMPARE(
            alert->message(),
            core::Lang::txt(QStringLiteral("panel_goruntuleme_yetkisi_olanlar_arama_yapabilir"))
                .toHtmlEscaped());
    }

    // The entry follows the customer module's right: `musteri-UserQuery` or that module's "full"
    // shows it, while the "full" of `userSearch` itself does not. Managers and administrators see
    // it without a grant.
    void appBarSearch_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("cashier without UserQuery")
            << QJsonObject(Staff().flag(QStringLiteral("isCashier"))) << true;
        QTest::newRow("this module's full is not enough")
            << QJsonObject(Staff().grant(QStringLiteral("userSearch-full"))) << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << false;
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << false;
        QTest::newRow("UserQuery of the customer module")
            << QJsonObject(Staff().grant(QStringLiteral("musteri-UserQuery"))) << false;
        QTest::newRow("the customer module's full")
            << QJsonObject(Staff().grant(QStringLiteral("musteri-full"))) << false;
    }
    void appBarSearch()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, hidden);
        Harness h(staff);
        const usersearch::UserSearchModule module;
        const auto items = module.appBarItems();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().key, QStringLiteral("userSearch"));
        // Asked while the harness has `staff` signed in, as the answer depends on who that is.
        QCOMPARE(items.first().isHide(), hidden);
        if (hidden)
            return;

        // Wide window: the framed box with its text; narrow window: the icon alone.
        std::unique_ptr<QWidget> wide(items.first().builder(&h.window));
        auto *widePopup = qobject_cast<UserSelectPopup *>(wide.get());
        QVERIFY(widePopup);
        auto *face = qobject_cast<QPushButton *>(widePopup->child());
        QVERIFY(face);
        QCOMPARE(face->text(), core::Lang::txt(QStringLiteral("kullanici_ara")));
        QCOMPARE(face->size(), QSize(160, 40));
        // Resized before the second build, because the button already built is not the one
        // examined for the narrow form.
        h.window.resize(500, 800);
        std::unique_ptr<QWidget> narrow(items.first().builder(&h.window));
        auto *narrowFace =
            qobject_cast<QPushButton *>(qobject_cast<UserSelectPopup *>(narrow.get())->child());
        QVERIFY(narrowFace && narrowFace->text().isEmpty() && !narrowFace->icon().isNull());

        // Choosing a member opens that member's profile.
        QStringList opened;
        // Replaces the way a profile page is made: the id asked for is recorded, and an empty
        // widget stands in for the page.
        core::AppContext::instance().getUserPage = [&opened](const QString &objectId) {
            opened << objectId;
            return new QWidget;
        };
        auto *popup = qobject_cast<UserSelectPopup *>(narrow.get());
        // The window becomes the owner first, then the `unique_ptr` gives the popup up, so it has
        // an owner at each moment.
        popup->setParent(&h.window);
        narrow.release();
        popup->setSearchSource(h.fake.source());
        popup->setSearchDelayFactory(
            [state = h.delay] { return std::make_unique<ManualDelay>(state); });
        // Needed after `setParent()`, which hides a widget; a hidden popup could not be clicked.
        popup->show();
        QTest::mouseClick(narrowFace, Qt::LeftButton);
        QTRY_VERIFY(popup->dialog() && popup->dialog()->isVisible());
        UserSearchDialog *dialog = popup->dialog();
        QCOMPARE(dialog->title(), core::Lang::txt(QStringLiteral("bir_uye_secin")));
        dialog->searchField()->setText(QStringLiteral("KEREM"));
        QTest::keyClick(dialog->searchField(), Qt::Key_Return);
        QTRY_COMPARE(dialog->results()->rowCount(), 1);
        // Picks the row directly instead of clicking it. The popup's own callback must then ask
        // for the page of "id-KEREM", the id the fake search made from the typed text.
        dialog->choose(0);
        QTRY_COMPARE(opened, QStringList{QStringLiteral("id-KEREM")});
    }

    // Arabic: the dialog and its entries are laid out from the right.
    void rightToLeft()
    {
        Harness h;
        // Loaded before the dialog is opened, so that its title and layout are built in Arabic.
        QVERIFY(core::Lang::load(QStringLiteral("ar")));
        h.window.setLayoutDirection(Qt::RightToLeft);
        UserSearchDialog *dialog = h.open();
        QVERIFY(dialog);
        QCOMPARE(dialog->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(dialog->title(), core::Lang::txt(QStringLiteral("bir_uye_secin")));
        // The comparison above would also hold if both sides were the bare key; this one makes
        // sure there is a real Arabic text.
        QVERIFY(dialog->title() != QLatin1String("bir_uye_secin"));

        h.replaceText(QStringLiteral("ay"));
        h.submit();
        QTRY_COMPARE(h.rows(), 1);
        // The left edge in window coordinates, so widgets with different parents can be compared.
        const auto left = [](QWidget *w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
        // From left to right the close button comes before the title, the mirror image of a
        // left-to-right header; the clear button likewise lies to the left of the field.
        QVERIFY(left(dialog->closeButton()) <
                left(dialog->findChild<QWidget *>(QStringLiteral("userSearchTitle"))));
        QVERIFY(left(dialog->clearButton()) < left(dialog->searchField()));

        // The entry's thick edge is at its start: the right side.
        QListView *list = dialog->resultList();
        QTRY_VERIFY(list->visualRect(dialog->results()->index(0)).height() > 0);
        const QRect row = list->visualRect(dialog->results()->index(0));
        const QImage shot = list->viewport()->grab().toImage();
        const int y = row.top() + row.height() / 3;
        const QColor blueAccent(0x44, 0x8A, 0xFF);
        // `right()` is the last column inside the rectangle, so `right() - 2` is the third pixel
        // from the edge and falls within the thick border. The matching spot on the left must have
        // another colour, or the edge would be on both sides.
        QCOMPARE(shot.pixelColor(row.right() - 2, y).rgb(), blueAccent.rgb());
        QVERIFY(shot.pixelColor(row.left() + 3, y).rgb() != blueAccent.rgb());
        // The language is shared by the whole process, so Turkish is put back for the tests that
        // follow.
        core::Lang::load(QStringLiteral("tr"));
    }

    // The real search: the client's request, the stand-in's matching and its answer.
    void againstTheStandin_data()
    {
        // `submit` chooses between Enter and the end of the pause. The two number rows need Enter,
        // because a text that starts with a digit is never searched by the pause.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("submit");
        QTest::addColumn<QString>("objectId");
        QTest::addColumn<QString>("uname");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<bool>("panelAccess");

        QTest::newRow("member by name after the pause") << "kerem" << false << "musteri006"
                                                        << "Kerem Arslan"
                                                        << "+90 544 333 44 55"
                                                        << "Ataşehir Şube"
                                                        << "" << false;
        QTest::newRow("company by its name, with its contact")
            << "moda yaz" << false << "musteri007"
            << "MODA YAZILIM A.Ş."
            << "+90 546 444 55 66"
            << "Kadıköy Merkez Şube"
            << "Selin Koç" << false;
        QTest::newRow("RFID card number on Enter") << "100005" << true << "musteri005"
                                                   << "Deniz Aydın"
                                                   << "+90 541 222 33 44"
                                                   << "Kadıköy Merkez Şube"
                                                   << "" << false;
        QTest::newRow("identity number on Enter") << "10000000278" << true << "musteri006"
                                                  << "Kerem Arslan"
                                                  << "+90 544 333 44 55"
                                                  << "Ataşehir Şube"
                                                  << "" << false;
        QTest::newRow("staff user: phone, branch and panel access")
            << "mehmet" << false << StandinFixture::kStaffUserId << "Mehmet Demir"
            << "+90 533 555 00 02"
            << "Ataşehir Şube"
            << "" << true;
    }
    void againstTheStandin()
    {
        QFETCH(QString, typed);
        QFETCH(bool, submit);
        QFETCH(QString, objectId);
        QFETCH(QString, uname);
        QFETCH(QString, phone);
        QFETCH(QString, branch);
        QFETCH(QString, contact);
        QFETCH(bool, panelAccess);

        // Signed in as plain staff on the shared server; no search source is set, so the request
        // goes through the real client.
        Harness h(Staff().flag(QStringLiteral("isStaff")), m_server.get(),
                  StandinFixture::kStaffUserId);
        QVERIFY2(h.app->isReady(), qPrintable(h.app->errorString()));
        UserSearchDialog *dialog = h.open();
        QVERIFY(dialog);
        h.replaceText(typed);
        if (submit)
            h.submit();
        else
            QVERIFY(h.elapse());
        // Waits for rows as well as for the end of loading, with a longer limit since a real
        // request is made. A failed search leaves no rows and so ends in a timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading() && h.rows() > 0, 10000);
        QCOMPARE(h.rows(), 1);
        const ServerRecord &record = dialog->results()->record(0);
        QCOMPARE(record.objectId(), objectId);
        // Checked on the raw record and not on the entry, because the entry would not reveal that
        // the answer carried such fields.
        QVERIFY(!record.fields().contains(QStringLiteral("authorities")));
        QVERIFY(!record.fields().contains(QStringLiteral("passwordHash")));
        const UserEntry entry = dialog->results()->entry(0);
        QCOMPARE(entry.uname, uname);
        QCOMPARE(entry.phone, phone);
        QCOMPARE(entry.branchName, branch);
        QCOMPARE(entry.contact, contact);
        // One column serves both flags: for the staff user panel access and staff mark are true,
        // for the members both are false.
        QCOMPARE(entry.panelAccess, panelAccess);
        QCOMPARE(entry.isStaff, panelAccess);
        // Plain staff: no balance.
        QVERIFY(entry.balance.isEmpty());
    }

    // A refused or failed search through the real client shows the server's message.
    void standinFailuresAreShown_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("server error") << StandinFixture::kStaffUserId << 500 << "Arama yapılamadı";
        QTest::newRow("a member's session may not search")
            << "musteri001" << 0 << "Üye aramak için panel görüntüleme yetkisi gerekir.";
    }
    void standinFailuresAreShown()
    {
        QFETCH(QString, userId);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The client side is an administrator in both rows, so nothing on that side holds the
        // search back and the message has to come from the server.
        Harness h(Staff::admin(), m_server.get(), userId);
        QVERIFY2(h.app->isReady(), qPrintable(h.app->errorString()));
        if (status) {
            standin::Injection injection;
            injection.method = "GET";
            injection.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo +
                             QStringLiteral("/user/search");
            injection.status = status;
            injection.body =
                QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("error"), message}};
            // Used up by one request. The server is shared with the other rows, so a lasting
            // injection would make their searches fail too.
            injection.times = 1;
            m_server->server().inject(injection);
        }
        UserSearchDialog *dialog = h.open();
        QVERIFY(dialog);
        h.replaceText(QStringLiteral("kerem"));
        h.submit();
        QTRY_COMPARE_WITH_TIMEOUT(dialog->failureText(), message, 10000);
        // The failure leaves the list empty, as it does with the fake search in
        // `failureShowsItsMessage`.
        QCOMPARE(h.rows(), 0);
    }
};

// Creates the application object the widgets need and runs the private slots, feeding each test
// from the `_data` slot of the same name where there is one. The generated file is included below
// because a class with `Q_OBJECT` is defined in this source file and not in a header.
QTEST_MAIN(TestUserSearch)
#include "tst_user_search.moc"
