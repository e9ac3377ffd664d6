// The permission tab against the stand-in: the first read behind the spinner, saving one key, a
// refusal, replies arriving out of order, the template and administrator operations through
// their dialogs, and the stand-in's rules for the bulk permission routes.
#include "core/i18n/lang.h"
#include "core/session/core_user_provider.h"
#include "module/brinvale/notifier/profile_yetki_notifier.h"
#include "module/brinvale/view/profile/role_widget.h"
#include "module/brinvale/view/profile/user_yetki_tab.h"
#include "module/brinvale/view/profile/yetki_sablon_actions.h"
#include "page/framed_dialog.h"
#include "page/loader_dialog.h"
#include "page/manager.h"
#include "standin/routes/yetki_routes.h"
#include "standin/users.h"
#include "support/answer_hold.h"
#include "support/loader_checks.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_text_input.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using brinvale::ProfileYetkiNotifier;
using brinvale::UserYetkiTab;
using testsupport::HttpResult;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinClient;
using testsupport::StandinFixture;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

// Upper bound in milliseconds for each wait. The QTRY macros go on as soon as their condition
// holds, so a large value costs time only when a test fails.
constexpr int kLimit = 10000;
const QString kStaffId = StandinFixture::kStaffUserId;

// A missing or non-object field gives an empty object, so a user without any permissions compares
// equal to {}.
QJsonObject authoritiesOf(const core::ServerRecord &user)
{
    return user.get(QStringLiteral("authorities")).toObject();
}

// Prepares one 403 answer for a route of the demo account. It is used up after a single request
// (times is 1), so a repeated request reaches the real route; the template test relies on that for
// its second attempt. The path must be given without a leading slash, as one is added here.
standin::Injection refusal(QByteArray method, QString path, QString text)
{
    standin::Injection fault;
    fault.method = std::move(method);
    fault.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo + u'/' + path;
    fault.status = 403;
    fault.times = 1;
    fault.body = {{QStringLiteral("success"), false}, {QStringLiteral("error"), std::move(text)}};
    return fault;
}

} // namespace

// Runs the real tab, notifier and dialogs against a server started for each test. Tests look at
// both ends: the store shows what was saved, and the notifier's user shows what the tab has taken
// over. Refusals are injected into the server, and late replies are made by holding an answer.
class TestYetkiStandin : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemedWindow> m_window;
    std::unique_ptr<SignedInApp> m_app;

    StandinFixture &standin() { return m_app->standin(); }
    // Reads straight from the store, so the value does not depend on the client code under test.
    // The user must exist, because the record found is used directly.
    QJsonObject serverAuthorities(const QString &userId)
    {
        return standin()
            .store()
            .get(StandinFixture::kDemoAccountNo, standin::users::kClassName, userId)
            ->fields.value(QStringLiteral("authorities"))
            .toObject();
    }
    // The record passed in has nothing but an objectId. Whatever the tab shows later must
    // therefore have come from its own read of the server.
    UserYetkiTab *openTab(const QString &userId, bool v1Mode = false)
    {
        auto *tab = new UserYetkiTab(
            core::ServerRecord(QStringLiteral("_User"), {{QStringLiteral("objectId"), userId}}),
            v1Mode, m_window->window());
        tab->resize(780, 580);
        tab->show();
        return tab;
    }
    // Makes a session for any user of the demo account, so the route tests can call the server as
    // someone other than the signed-in administrator.
    QString sessionFor(const QString &userId)
    {
        return standin().createSession(StandinFixture::kDemoAccountNo, userId);
    }

private slots:
    // The order matters: the window creates the context, and the app is told not to make a fresh
    // one. If the server does not start, the check leaves this function early and the test body is
    // not run.
    void init()
    {
        // The window's theme fixture makes the context; the signed-in app joins it.
        m_window = std::make_unique<ThemedWindow>();
        m_app = std::make_unique<SignedInApp>(
            SignedInApp::Options{.staff = Staff::admin(),
                                 .as = {.userId = StandinFixture::kAdminUserId},
                                 .startServer = true,
                                 .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        core::Manager::setMainContext(m_window->window());
    }
    // Takes things down in the reverse order: the main context is cleared while its window still
    // exists, then the app with its server goes, and the window last.
    void cleanup()
    {
        core::Manager::setMainContext(nullptr);
        m_app.reset();
        m_window.reset();
    }

    void spinnerThenTheServersState()
    {
        UserYetkiTab *tab = openTab(kStaffId);
        // Checked before the event loop has run, so no reply can have arrived: the spinner is up
        // and no editor exists yet.
        QVERIFY(tab->content()->showsSpinner());
        QVERIFY(!tab->content()->editor());
        QTRY_VERIFY_WITH_TIMEOUT(!tab->content()->showsSpinner(), kLimit);
        QVERIFY(tab->content()->editor());
        QCOMPARE(authoritiesOf(tab->notifier()->user()), serverAuthorities(kStaffId));
        // The branch arrives as a record of its own.
        QCOMPARE(tab->notifier()
                     ->user()
                     .get(QStringLiteral("branch"))
                     .toObject()
                     .value(QStringLiteral("__className"))
                     .toString(),
                 QStringLiteral("Branch"));

        // One key saved: the server's record is shown, the editor stays.
        brinvale::RoleWidget *editor = tab->content()->editor();
        // The call covers the save and the re-read. The next two checks look at each half: the
        // store has the key, and the notifier's user has it as well.
        QCoro::waitFor(
            tab->notifier()->updateRole(QStringLiteral("st_add_payment"), QStringLiteral("add")));
        QVERIFY(serverAuthorities(kStaffId).value(QStringLiteral("st_add_payment")).toBool());
        QVERIFY(brinvale::RoleWidget::isModuleAuthorized(QStringLiteral("st_add_payment"),
                                                         tab->notifier()->user()));
        // The same pointer as before the save: a single key refreshes the editor and does not
        // replace it with a spinner and a new one.
        QCOMPARE(tab->content()->editor(), editor);
    }

    // A refused save must leave no trace in the state: the key stays held, the pending mark goes
    // away, and the user sees the server's own message.
    void aRefusalKeepsTheOldState()
    {
        UserYetkiTab *tab = openTab(kStaffId);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->content()->showsSpinner(), kLimit);
        const QString text = QStringLiteral("Yetkileri yalnızca yönetici değiştirebilir.");
        standin().server().inject(
            refusal("PATCH", QStringLiteral("sistem/yetki-guncelle/") + kStaffId, text));

        // The task is left running so that the pending list can be read while the request is still
        // on its way. Awaiting it here would show just the empty list afterwards.
        auto saving =
            tab->notifier()->updateRole(QStringLiteral("PanelShow"), QStringLiteral("remove"));
        QCOMPARE(tab->notifier()->pendingRoles(), QStringList{QStringLiteral("PanelShow")});
        QCoro::waitFor(std::move(saving));
        QVERIFY(tab->notifier()->pendingRoles().isEmpty());
        QVERIFY(brinvale::RoleWidget::isModuleAuthorized(QStringLiteral("PanelShow"),
                                                         tab->notifier()->user()));
        const auto toasts = widget::ToastLayer::of(m_window->window())->toasts();
        QVERIFY(!toasts.isEmpty());
        // The text must arrive exactly as the server sent it, so it is compared with the injected
        // message and not with a translated one.
        QCOMPARE(toasts.last()->text(), text);
    }

    // Two saves overlap, and the read belonging to the first one comes back last. That read was
    // answered before the second key was saved, so applying it would make st_order_cancel vanish
    // from the screen.
    void aDelayedEarlierReadLoses()
    {
        UserYetkiTab *tab = openTab(kStaffId);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->content()->showsSpinner(), kLimit);
        ProfileYetkiNotifier *notifier = tab->notifier();
        testsupport::AnswerHold hold;
        // The reader still asks the server, but its answer passes through the hold. This delays
        // the real reply and does not invent one.
        notifier->setReader([&hold](QString id) {
            return hold.pass(core::CoreUserProvider().getUserRolesWithId(id));
        });

        // Just one answer is held, the re-read after the first save. The second read goes through
        // freely and overtakes it.
        hold.holdNext();
        auto first = notifier->updateRole(QStringLiteral("st_add_order"), QStringLiteral("add"));
        // The second save may start only once the first read has been answered. Otherwise that
        // answer could already include the second key and the test would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit); // its re-read is back, held
        QCoro::waitFor(
            notifier->updateRole(QStringLiteral("st_order_cancel"), QStringLiteral("add")));
        QVERIFY(brinvale::RoleWidget::isModuleAuthorized(QStringLiteral("st_order_cancel"),
                                                         notifier->user()));

        // The older record, without the second key, arrives last (released from the event loop,
        // as a reply would be).
        QTimer::singleShot(0, [&hold] { hold.release(); });
        // Finishing the first call delivers the outdated record, and the check that follows shows
        // that the notifier kept the newer one.
        QCoro::waitFor(std::move(first));
        QVERIFY(brinvale::RoleWidget::isModuleAuthorized(QStringLiteral("st_order_cancel"),
                                                         notifier->user()));
        // The first key is present as well, because the later read was made after both saves.
        QVERIFY(brinvale::RoleWidget::isModuleAuthorized(QStringLiteral("st_add_order"),
                                                         notifier->user()));
    }

    // An empty name has to be sent and refused by the server, not stopped on the client. The
    // second row has two spaces before the name and one after it; "Resepsiyon" is what must be
    // stored.
    void savingATemplate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty name sends {\"name\": \"\"}") << QString();
        QTest::newRow("name trimmed") << QStringLiteral("  Resepsiyon ");
    }
    void savingATemplate()
    {
        QFETCH(QString, typed);
        UserYetkiTab *tab = openTab(kStaffId);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->content()->showsSpinner(), kLimit);
        // The name as the name box hands it over (trimmed; the box's own behaviour is tested with
        // it).
        auto saving = brinvale::yetki::saveTemplateNamed(tab, tab->notifier(), typed.trimmed());
        // The save is already running, and its loader is found by waiting for a visible one. It
        // has to be fetched before the task is awaited, since in the refused case the test must
        // close it itself.
        auto *loader = waitVisible<core::LoaderDialog>({}, kLimit);
        QVERIFY(loader);
        // Queries the store anew on each call, so the same helper serves the checks for both
        // outcomes.
        const auto templates = [this] {
            return standin().store().list(StandinFixture::kDemoAccountNo,
                                          standin::yetki::kTemplateClass);
        };
        if (typed.isEmpty()) {
            // {"name": ""} reached the server, which refuses an empty name (not a missing one).
            QTRY_COMPARE_WITH_TIMEOUT(loader->state(), core::LoaderDialogState::error, kLimit);
            QCOMPARE(loader->errorText().value_or(QString()),
                     QStringLiteral("Şablon adı boş olamaz."));
            QVERIFY2(testsupport::failureShown(loader).isEmpty(),
                     qPrintable(testsupport::failureShown(loader)));
            // After an error the loader stays until someone closes it, and the save does not
            // finish before that. The click is queued because waitFor() blocks from the next line
            // on.
            QTimer::singleShot(0, loader->closeButton(), &QPushButton::click);
            QCoro::waitFor(std::move(saving));
            QVERIFY(templates().isEmpty());
            return;
        }
        QCoro::waitFor(std::move(saving));
        QCOMPARE(templates().size(), 1);
        QCOMPARE(templates().first().fields.value(QStringLiteral("name")).toString(),
                 QStringLiteral("Resepsiyon"));
        // The template takes a copy of the user's current permission map, so the two objects must
        // be equal.
        QCOMPARE(templates().first().fields.value(QStringLiteral("authorities")).toObject(),
                 serverAuthorities(kStaffId));
    }

    // Applies the same template twice through the dialogs, refused first and accepted second. The
    // template dialog has to survive the refusal so that the user can try again, and it closes by
    // itself after the success.
    void applyingATemplateClosesOnlyAfterSuccess()
    {
        const auto stored = standin().store().create(
            StandinFixture::kDemoAccountNo, standin::yetki::kTemplateClass,
            {{QStringLiteral("name"), QStringLiteral("Kasa")},
             {QStringLiteral("authorities"), QJsonObject{{QStringLiteral("PanelShow"), true},
                                                         {QStringLiteral("kasa-full"), true}}}});
        UserYetkiTab *tab = openTab(kStaffId);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->content()->showsSpinner(), kLimit);
        standin().server().inject(refusal("POST", QStringLiteral("sistem/sablondan-yetki-tanimla"),
                                          QStringLiteral("Şablon uygulanamadı.")));

        // Not awaited yet: this task ends only when the template dialog closes, which happens at
        // the end of the second pass.
        auto choosing = brinvale::yetki::chooseTemplate(tab, tab->notifier());
        auto *dialog = waitVisible<core::FramedDialog>({}, kLimit);
        QVERIFY(dialog);
        QPushButton *apply = nullptr;
        // The dialog appears before its list has loaded. The assignment inside the condition
        // repeats the search until the button exists.
        QTRY_VERIFY_WITH_TIMEOUT(
            (apply = dialog->findChild<QPushButton *>(QStringLiteral("applyTemplate"))), kLimit);
        QCOMPARE(apply->text(), QStringLiteral("Kasa"));

        // Both passes click the same button. The injected refusal is spent by the first pass, so
        // the second reaches the real route.
        for (bool refused : {true, false}) {
            apply->click();
            auto *confirm = waitVisible<widget::ConfirmDialog>({}, kLimit);
            QVERIFY(confirm);
            confirm->confirmButton()->click();
            // Closing deletes the loader: the test holds it weakly.
            QPointer<core::LoaderDialog> loader = waitVisible<core::LoaderDialog>({}, kLimit);
            QVERIFY(loader);
            if (refused) {
                QTRY_COMPARE_WITH_TIMEOUT(loader->state(), core::LoaderDialogState::error, kLimit);
                QTimer::singleShot(0, loader->closeButton(), &QPushButton::click);
                // The pointer is tested before it is used, since it turns null when the closed
                // loader is deleted. Either state, deleted or hidden, counts as closed.
                QTRY_VERIFY_WITH_TIMEOUT(!loader || !loader->isVisible(), kLimit);
                QVERIFY(dialog->isVisible());
            }
        }
        QCoro::waitFor(std::move(choosing)); // the template dialog closed after the success
        // The permissions are compared only once the spinner is gone, when the tab shows what it
        // has read after the template was applied.
        QTRY_VERIFY_WITH_TIMEOUT(!tab->content()->showsSpinner(), kLimit);
        const QJsonObject held = authoritiesOf(tab->notifier()->user());
        QVERIFY(held.value(QStringLiteral("kasa-full")).toBool());
        QVERIFY(!held.contains(QStringLiteral("musteri-full"))); // the template replaced the map
        Q_UNUSED(stored);
    }

    // Both cases open the same dialog but fill it with different labels: one carries the server's
    // message, the other a translated text of the client.
    void templateListFailureAndEmptyList_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("failed list shows its message") << true;
        QTest::newRow("empty list") << false;
    }
    void templateListFailureAndEmptyList()
    {
        QFETCH(bool, fails);
        UserYetkiTab *tab = openTab(kStaffId);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->content()->showsSpinner(), kLimit);
        if (fails)
            standin().server().inject(refusal("GET", QStringLiteral("sistem/yetki-gruplari"),
                                              QStringLiteral("Şablonlar okunamadı.")));
        auto choosing = brinvale::yetki::chooseTemplate(tab, tab->notifier());
        auto *dialog = waitVisible<core::FramedDialog>({}, kLimit);
        QVERIFY(dialog);
        QLabel *text = nullptr;
        // The two labels have different object names, so an error shown as an empty list, or the
        // reverse, runs into the time limit.
        const QString name =
            fails ? QStringLiteral("templateListError") : QStringLiteral("templateListEmpty");
        QTRY_VERIFY_WITH_TIMEOUT((text = dialog->findChild<QLabel *>(name)), kLimit);
        QCOMPARE(text->text(), fails ? QStringLiteral("Şablonlar okunamadı.")
                                     : core::Lang::txt(QStringLiteral("sablon_bulunamadi")));
        // Closes the dialog without a choice. The task waits for the dialog, so awaiting it first
        // would never return.
        dialog->closeWith({});
        QCoro::waitFor(std::move(choosing));
    }

    // A refusal still triggers a new read of the user, so the tab shows the server's state and not
    // an assumption. The record has an adminID, which is what brings up the view with this button.
    void administratorButtonsReReadAfterARefusal()
    {
        const QString adminId = QStringLiteral("yetkiAdmin9");
        standin().store().create(
            StandinFixture::kDemoAccountNo, standin::users::kClassName,
            {{QStringLiteral("isStaff"), true},
             {QStringLiteral("isAdmin"), true},
             {QStringLiteral("adminID"), QStringLiteral("v1")},
             {QStringLiteral("authorities"), QJsonObject{{QStringLiteral("Admin"), true}}}},
            adminId);
        UserYetkiTab *tab = openTab(adminId);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->content()->showsSpinner(), kLimit);
        QWidget *button = tab->findChild<QWidget *>(QStringLiteral("admin_yetkisini_kaldir"));
        QVERIFY(button);
        standin().server().inject(refusal("POST", QStringLiteral("admin/dogrulama-iptal"),
                                          QStringLiteral("Reddedildi.")));
        // Counted before the click, because opening the tab has already read this user. The later
        // comparison asks for exactly one more.
        const int reads = standin().requestCount(QStringLiteral("user/role/") + adminId, "GET");

        // The button is known here only as a QWidget, which has no click() of its own, so a real
        // mouse click is sent.
        QTest::mouseClick(button, Qt::LeftButton);
        auto *confirm = waitVisible<widget::ConfirmDialog>({}, kLimit);
        QVERIFY(confirm);
        confirm->confirmButton()->click();
        auto *loader = waitVisible<core::LoaderDialog>({}, kLimit);
        QVERIFY(loader);
        QTRY_COMPARE_WITH_TIMEOUT(loader->state(), core::LoaderDialogState::error, kLimit);
        QTimer::singleShot(0, loader->closeButton(), &QPushButton::click);
        // The new read starts only after the loader is closed, so the count is polled and not
        // compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(
            standin().requestCount(QStringLiteral("user/role/") + adminId, "GET"), reads + 1,
            kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->content()->showsSpinner(), kLimit);
    }

    // Each row is one request with the status it must get. Together they separate the callers:
    // templates need an administrator, a manager may withdraw or move the permissions of others
    // but not withdraw their own, and plain staff may do neither.
    void routeRules_data()
    {
        QTest::addColumn<QString>("caller"); // "admin", "manager", "staff"
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        const QString admin = StandinFixture::kAdminUserId;
        QTest::newRow("manager reads templates")
            << "manager" << QByteArray("GET") << "sistem/yetki-gruplari" << QJsonObject() << 403;
        QTest::newRow("administrator reads templates")
            << "admin" << QByteArray("GET") << "sistem/yetki-gruplari" << QJsonObject() << 200;
        QTest::newRow("manager saves a template")
            << "manager" << QByteArray("POST") << "sistem/yetki-sablon-kaydet/" + kStaffId
            << QJsonObject{{"name", "x"}} << 403;
        QTest::newRow("template without a name")
            << "admin" << QByteArray("POST") << "sistem/yetki-sablon-kaydet/" + kStaffId
            << QJsonObject() << 400;
        // The template does not exist here either, yet the answer is 403 and not the 404 of the
        // next row. The check for the caller's own record therefore comes before the search for
        // the template.
        QTest::newRow("administrator applies to own record")
            << "admin" << QByteArray("POST") << "sistem/sablondan-yetki-tanimla"
            << QJsonObject{{"userId", admin}, {"sablonId", "none"}} << 403;
        QTest::newRow("unknown template")
            << "admin" << QByteArray("POST") << "sistem/sablondan-yetki-tanimla"
            << QJsonObject{{"userId", kStaffId}, {"sablonId", "none"}} << 404;
        QTest::newRow("delete unknown template")
            << "admin" << QByteArray("DELETE") << "sistem/yetki-sablon-sil/none" << QJsonObject()
            << 404;
        QTest::newRow("manager removes all")
            << "manager" << QByteArray("DELETE") << "sistem/tum-yetkileri-kaldir/" + kStaffId
            << QJsonObject() << 200;
        QTest::newRow("manager removes own")
            << "manager" << QByteArray("DELETE") << "sistem/tum-yetkileri-kaldir/mgr1"
            << QJsonObject() << 403;
        QTest::newRow("staff removes all")
            << "staff" << QByteArray("DELETE") << "sistem/tum-yetkileri-kaldir/userSube01"
            << QJsonObject() << 403;
        QTest::newRow("manager moves legacy")
            << "manager" << QByteArray("POST") << "sistem/personel-yetki-v3-tasi"
            << QJsonObject{{"staffId", kStaffId}} << 200;
        QTest::newRow("staff moves legacy")
            << "staff" << QByteArray("POST") << "sistem/personel-yetki-v3-tasi"
            << QJsonObject{{"staffId", "userSube01"}} << 403;
        // The administrator is allowed to use this route, so the 404 comes from the unknown user
        // alone.
        QTest::newRow("member is no staff")
            << "admin" << QByteArray("DELETE") << "sistem/tum-yetkileri-kaldir/nobody"
            << QJsonObject() << 404;
    }
    void routeRules()
    {
        QFETCH(QString, caller);
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        // The manager is created for each row, whoever the caller is, because the row about a
        // manager's own record also needs mgr1 to exist as a target.
        standin().store().create(
            StandinFixture::kDemoAccountNo, standin::users::kClassName,
            {{QStringLiteral("isStaff"), true}, {QStringLiteral("isManager"), true}},
            QStringLiteral("mgr1"));
        // A caller that is neither "admin" nor "manager" becomes the seeded staff user, which is
        // how the "staff" rows get their id.
        const QString userId = caller == QStringLiteral("admin")     ? StandinFixture::kAdminUserId
                               : caller == QStringLiteral("manager") ? QStringLiteral("mgr1")
                                                                     : kStaffId;
        // Requests go out through a separate client with the caller's own token, so the
        // administrator signed in to the app has no influence on the result.
        StandinClient client;
        client.setSessionToken(sessionFor(userId));
        const HttpResult result =
            QCoro::waitFor(client.send(verb, standin().tenantUrl(path), body));
        QCOMPARE(result.status, status);
        // The one removal that succeeds is aimed at kStaffId, so that user's map is the right one
        // to check. The refused removals skip this step.
        if (path.startsWith(QStringLiteral("sistem/tum-yetkileri-kaldir/")) && status == 200) {
            // Everything withdrawn; the seed's staff user holds no "Admin" to keep.
            QCOMPARE(serverAuthorities(kStaffId), QJsonObject());
        }
    }

    // Covers the rule for changing a single key. One's own record is refused even to an
    // administrator, and the Admin key needs an administrator, while a manager may change other
    // keys of other users.
    void changeRule_data()
    {
        QTest::addColumn<bool>("callerIsAdmin");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("status"); // 0: allowed
        QTest::newRow("own record") << true << "me"
                                    << "PanelShow" << 403;
        QTest::newRow("Admin from a manager") << false << "other"
                                              << "Admin" << 403;
        QTest::newRow("Admin from an administrator") << true << "other"
                                                     << "Admin" << 0;
        QTest::newRow("another key from a manager") << false << "other"
                                                    << "PanelShow" << 0;
    }
    // Calls the rule directly, without a request. The caller's id is "me", so the row whose target
    // is "me" is the own-record case.
    void changeRule()
    {
        QFETCH(bool, callerIsAdmin);
        QFETCH(QString, target);
        QFETCH(QString, role);
        QFETCH(int, status);
        standin::Record caller;
        caller.objectId = QStringLiteral("me");
        // isManager is set in every row and only isAdmin varies. The Admin row with 403 thus shows
        // that being a manager is not enough for that key.
        caller.fields = {{QStringLiteral("isStaff"), true},
                         {QStringLiteral("isAdmin"), callerIsAdmin},
                         {QStringLiteral("isManager"), true}};
        const auto refused = standin::yetki::changeRefusal(caller, target, role);
        // No refusal is turned into 0, so allowed and refused cases can share one integer column.
        QCOMPARE(refused ? refused->status : 0, status);
    }
};

QTEST_MAIN(TestYetkiStandin)
#include "tst_yetki_standin.moc"
