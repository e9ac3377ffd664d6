// What a new user met on a first run, each case the fault it guards: sections without pages
// that read as an error and stayed Turkish, a refused login looked up as a catalogue key, an
// account number that stayed red after the WebSocket connected, a sign-out confirmation whose
// red button was "cancel", and debug lines on the console.
#include "core/api/api_log.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/module_nav_manager.h"
#include "core/secure/secret_vault.h"
#include "core/session/saved_login_list.h"
#include "core/session/session_runtime.h"
#include "core/websocket/websocket_notifier.h"
#include "shell/custom_hesaplar_page.h"
#include "shell/custom_login_page.h"
#include "shell/left_nav_page.h"
#include "shell/manager_home_page.h"
#include "support/event_waits.h"
#include "support/log_capture.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "template/theme/theme_access.h"
#include "template/visual_templates.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/theme_fixture.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace core;
using shell::ManagerHomePage;
using testsupport::expectNothingFor;
using testsupport::LogCapture;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::waitVisible;
using namespace std::chrono_literals;

namespace core::secure {
Q_DECLARE_LOGGING_CATEGORY(lcSecure)
}
namespace shell {
Q_DECLARE_LOGGING_CATEGORY(lcShellNav)
}
Q_DECLARE_METATYPE(const QLoggingCategory *)

namespace {

constexpr int kLimit = 15000;

class NavModule final : public AppModule
{
public:
    QString moduleName() const override { return QStringLiteral("nav"); }
    QList<AppModuleNavButonModel> mainNavButonlari() const override { return nav; }
    QList<AppModuleNavButonModel> nav;
};

//! The colours a style sheet names ("#rrggbb" and "#aarrggbb"), as QColor names.
QStringList coloursIn(const QString &styleSheet)
{
    QStringList names;
    static const QRegularExpression hex(QStringLiteral("#[0-9a-fA-F]{6,8}\\b"));
    auto it = hex.globalMatch(styleSheet);
    while (it.hasNext())
        names.append(QColor(it.next().captured()).name().toLower());
    return names;
}

QColor colourIn(const QString &styleSheet, const QString &property)
{
    const QRegularExpression rule(QStringLiteral("(?:^|[;{\\s])") + property +
                                  QStringLiteral("\\s*:\\s*(#[0-9a-fA-F]{6,8})"));
    const auto match = rule.match(styleSheet);
    return match.hasMatch() ? QColor(match.captured(1)) : QColor();
}

//! Everything the panel says, for checking that no old warning text slipped in.
QString allText(QWidget *panel)
{
    QStringList texts;
    const auto labels = panel->findChildren<QLabel *>();
    for (QLabel *label : labels)
        texts.append(label->text());
    return texts.join(u'\n');
}

} // namespace

class TstFirstRun : public QObject
{
    Q_OBJECT

    StandinFixture m_standin;

    //! A themed context with a signed-out app pointing at the shared stand-in and the saved-login
    //! key in a temporary file.
    struct Client
    {
        explicit Client(StandinFixture &server, bool dark = false)
            : theme(QStringLiteral("standart"), dark)
            , app(SignedInApp::Options{
                  .signedIn = false, .sharedServer = &server, .freshContext = false})
        {
            auto &vault = AppContext::instance().sessionRuntime().vault;
            vault.useSystemKeychain = false;
            vault.keyFilePath = dir.filePath(QStringLiteral("session.key"));
        }
        ThemeFixture theme;
        QTemporaryDir dir;
        SignedInApp app;
    };

private slots:
    void initTestCase() { QVERIFY2(m_standin.start(), qPrintable(m_standin.errorString())); }
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_standin.server().resetTestControl();
    }

    void sectionsWithoutPagesSayItCalmlyInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("pageKey");
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<bool>("dark");
        for (const char *language : {"tr", "en", "ar"}) {
            for (const bool dark : {false, true}) {
                const QString mode = dark ? QStringLiteral(" dark") : QStringLiteral(" light");
                QTest::addRow("%s home%s", language, qPrintable(mode))
                    << QString::fromLatin1(language) << "anasayfa"
                    << "m_anasayfa" << dark;
                QTest::addRow("%s entry without page%s", language, qPrintable(mode))
                    << QString::fromLatin1(language) << "extra-bos"
                    << "m_yonetim" << dark;
            }
        }
    }
    void sectionsWithoutPagesSayItCalmlyInTheUsersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, pageKey);
        QFETCH(QString, titleKey);
        QFETCH(bool, dark);
        ThemeFixture theme(QStringLiteral("standart"), dark);
        auto module = std::make_unique<NavModule>();
        module->nav = {AppModuleNavButonModel{QStringLiteral("yonetim"), QStringLiteral("menu"),
                                              QStringLiteral("bos")}};
        ModuleManager::append(std::move(module));
        ModuleNavManager::initMainNav();
        QVERIFY(Lang::load(language));
        const QHash<QString, QString> catalogue = Lang::catalogue(language);

        LogCapture log;
        ManagerHomePage home;
        home.resize(1366, 768);
        home.selectPage(pageKey);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the page it replaced
        QWidget *panel = home.contentNavigator()->topPage()->findChild<QWidget *>(
            QStringLiteral("notBuiltPanel"));
        QVERIFY(panel);
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("notYetAvailable"))->text(),
                 catalogue.value(QStringLiteral("bolum_henuz_hazir_degil")));
        QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("notBuiltTitle"))->text(),
                 catalogue.value(titleKey));
        // Nothing went wrong: neither the old warning nor the error colour.
        const QString said = allText(panel);
        QVERIFY2(!said.contains(u"özel sistem") && !said.contains(u"Menü Seçin"), qPrintable(said));
        const QString errorColour = tmpl::getColors().error.name().toLower();
        const auto styled = panel->findChildren<QWidget *>();
        for (QWidget *widget : styled)
            QVERIFY2(!coloursIn(widget->styleSheet()).contains(errorColour),
                     qPrintable(widget->objectName()));
        // Readable on the page in both modes.
        const QColor background = tmpl::getCustomColors().pageBackground.isValid()
                                      ? tmpl::getCustomColors().pageBackground
                                      : tmpl::getColors().surface;
        for (const char *name : {"notYetAvailable", "notBuiltTitle"}) {
            const QColor text =
                colourIn(panel->findChild<QLabel *>(QLatin1String(name))->styleSheet(),
                         QStringLiteral("color"));
            QVERIFY(text.isValid());
            QVERIFY2(tmpl::contrastRatio(text, background) >= 4.5, name);
        }
        QVERIFY2(!log.contains(QStringLiteral("[Lang] missing key")),
                 qPrintable(log.lines().join(u'\n')));
    }

    // The server's refusal is already in words for the user: shown as sent, never looked up.
    // The form's own messages are catalogue keys and still come out translated.
    void refusedLoginShowsTheServersWordsAsSent()
    {
        Client client(m_standin);
        QVERIFY(Lang::load(QStringLiteral("en")));
        QWidget window;
        window.resize(900, 700);
        auto *form = new shell::CustomLoginPage(&window);
        form->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        LogCapture log;
        QTest::keyClicks(form->facilityInput(), StandinFixture::kDemoAccountNo);
        QTest::keyClicks(form->usernameInput(), StandinFixture::kAdminEmail);
        QTest::keyClicks(form->passwordInput(), QStringLiteral("wrong-password"));
        form->onSubmit();
        QTRY_VERIFY_WITH_TIMEOUT(!widget::ToastLayer::of(form)->toasts().isEmpty(), kLimit);
        QCOMPARE(widget::ToastLayer::of(form)->toasts().last()->text(),
                 QStringLiteral("E-posta veya şifre hatalı."));
        QVERIFY2(!log.contains(QStringLiteral("[Lang] missing key")),
                 qPrintable(log.lines().join(u'\n')));
        QVERIFY(!form->isBusy());

        // A key from the form itself.
        form->lockOption()->setChecked(true);
        form->onSubmit();
        QTRY_COMPARE_WITH_TIMEOUT(widget::ToastLayer::of(form)->toasts().last()->text(),
                                  Lang::catalogue(QStringLiteral("en"))
                                      .value(QStringLiteral("giris_ekran_sifre_belirleyin")),
                                  kLimit);
    }

    // The add-account form is a white card in both modes; in dark mode its checkbox text and
    // fields took the dark theme's colours and the lock-code option vanished into the card.
    void addAccountFormReadsInDarkMode()
    {
        ThemeFixture theme(QStringLiteral("standart"), true);
        shell::CustomLoginPage form;
        form.ensurePolished(); // as before it is first drawn
        const QPalette option = form.lockOption()->palette();
        QVERIFY(tmpl::contrastRatio(option.color(QPalette::WindowText), Qt::white) >= 4.5);
        for (QLineEdit *field :
             {form.facilityInput(), form.usernameInput(), form.passwordInput()}) {
            const QPalette palette = field->palette();
            QCOMPARE(palette.color(QPalette::Base), QColor(Qt::white));
            QVERIFY(tmpl::contrastRatio(palette.color(QPalette::Text), Qt::white) >= 4.5);
            QVERIFY(tmpl::contrastRatio(palette.color(QPalette::PlaceholderText), Qt::white) >=
                    4.5);
        }
    }

    // Before: the tile followed only mode changes and pings, so a reconnect to the same server
    // left it red until the next ping, up to 25 s.
    void accountColourFollowsTheConnectionAtOnce()
    {
        TestApp app;
        QVERIFY(
            app.signIn({.staff = Staff::admin(), .sharedServer = &m_standin}, {.language = {}}));
        WebSocketNotifier &socket = WebSocketNotifier::instance();
        socket.connect();
        QTRY_VERIFY_WITH_TIMEOUT(socket.isConnected(), kLimit);
        socket.disconnectExec(); // as the saved-logins page does; the mode stays "primary"
        QCOMPARE(socket.connectionMode(), ConnectionMode::primary);

        ManagerHomePage home;
        QLabel *account = home.accountLabel();
        QCOMPARE(account->property("connected").toBool(), false);
        const QString red = colourIn(account->styleSheet(), QStringLiteral("color")).name();

        socket.connect();
        // Checked in the same turn of the event loop that saw the server's "connected".
        QTRY_VERIFY_WITH_TIMEOUT(socket.isConnected(), kLimit);
        QCOMPARE(account->property("connected").toBool(), true);
        QVERIFY(colourIn(account->styleSheet(), QStringLiteral("color")).name() != red);

        socket.disconnectExec();
        QCOMPARE(account->property("connected").toBool(), false);
        QCOMPARE(colourIn(account->styleSheet(), QStringLiteral("color")).name(), red);
        socket.disconnect();
    }

    void signOutConfirmationPutsTheWarningColourOnTheSignOut_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void signOutConfirmationPutsTheWarningColourOnTheSignOut()
    {
        QFETCH(bool, dark);
        Client client(m_standin, dark);
        shell::CustomHesaplarPage::resetRunState();
        // Two saved logins: one alone would be signed in straight away.
        for (const QString &user : {StandinFixture::kAdminUserId, StandinFixture::kStaffUserId}) {
            const AccountModel account(
                StandinFixture::kDemoAccountNo, QDateTime::currentDateTime(),
                m_standin.createSession(StandinFixture::kDemoAccountNo, user),
                ServerRecord(QStringLiteral("_User"))
                    .fill(QJsonObject{{QStringLiteral("objectId"), user}}));
            QCoro::waitFor(SavedLoginList::save(account));
        }
        QWidget window;
        window.resize(1000, 700);
        auto *page = new shell::CustomHesaplarPage(&window);
        page->resize(window.size());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(page->accounts().size(), 2, kLimit);

        page->removeAt(0);
        widget::ConfirmDialog *dialog = waitVisible<widget::ConfirmDialog>({}, kLimit);
        QVERIFY(dialog);
        // The warning red, deepened until its white label reads.
        const QColor warning = widget::Template::toastColor(QStringLiteral("alert"));
        const QColor confirm =
            colourIn(dialog->confirmButton()->styleSheet(), QStringLiteral("background"));
        QVERIFY2(std::abs(confirm.hue() - warning.hue()) <= 3, qPrintable(confirm.name()));
        QVERIFY(tmpl::contrastRatio(Qt::white, confirm) >= 4.5);
        const QColor cancel =
            colourIn(dialog->cancelButton()->styleSheet(), QStringLiteral("background"));
        QVERIFY2(!cancel.isValid() || std::abs(cancel.hue() - warning.hue()) > 3,
                 qPrintable(cancel.name()));
        // The close cross reads on the card.
        const QColor card = colourIn(dialog->card()->styleSheet(), QStringLiteral("background"));
        const QColor cross = colourIn(dialog->closeButton()->styleSheet(), QStringLiteral("color"));
        QVERIFY(card.isValid() && cross.isValid());
        QVERIFY2(tmpl::contrastRatio(cross, card) >= 4.5,
                 qPrintable(cross.name() + u" on " + card.name()));

        // Backing out removes nothing.
        dialog->cancelButton()->click();
        QVERIFY(expectNothingFor(50ms, [&] { return page->accounts().size() != 2; }));
        QCOMPARE(page->accounts().size(), 2);
        QCOMPARE(AppContext::instance()
                     .preferences()
                     .value(SavedLoginList::preferenceKey())
                     .toStringList()
                     .size(),
                 2);
    }

    // The rail at a laptop's 768 pixels: the delivered list fits whole; a longer one scrolls
    // with a visible bar and its last icon can be brought fully into view, never left cut in
    // half above the account block.
    void collapsedRailShowsEveryIconWholeOrScrolls_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("overflows");
        QTest::newRow("fits") << 8 << false;
        QTest::newRow("longer than the rail") << 30 << true;
    }
    void collapsedRailShowsEveryIconWholeOrScrolls()
    {
        QFETCH(int, entries);
        QFETCH(bool, overflows);
        ThemeFixture theme;
        auto module = std::make_unique<NavModule>();
        for (int i = 0; i < entries; ++i) {
            if (i % 5 == 4)
                module->nav.append(AppModuleNavButonModel{.title = QStringLiteral("TL"),
                                                          .icon = QStringLiteral("menu"),
                                                          .key = QStringLiteral("h%1").arg(i),
                                                          .isTitle = true});
            module->nav.append(AppModuleNavButonModel{
                QStringLiteral("yonetim"), QStringLiteral("menu"), QStringLiteral("e%1").arg(i)});
        }
        ModuleManager::append(std::move(module));
        ModuleNavManager::initMainNav();
        ManagerHomePage home;
        home.resize(1366, 768);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        QTRY_COMPARE(home.sidebar()->width(), 47);
        QCoreApplication::processEvents();

        QScrollArea *scroll = home.navigationScroll();
        QScrollBar *bar = scroll->verticalScrollBar();
        QCOMPARE(bar->maximum() > 0, overflows);
        QCOMPARE(bar->isVisible(), overflows);
        // More below: the cut entry fades out instead of ending in a hard edge.
        QWidget *fadeBottom = home.findChild<QWidget *>(QStringLiteral("navFadeBottom"));
        QWidget *fadeTop = home.findChild<QWidget *>(QStringLiteral("navFadeTop"));
        QVERIFY(fadeBottom && fadeTop);
        QCOMPARE(fadeBottom->isVisible(), overflows);
        QVERIFY(!fadeTop->isVisible());
        // The list ends above the account block.
        const int listBottom =
            scroll->viewport()->mapTo(home.sidebar(), QPoint(0, scroll->viewport()->height())).y();
        QVERIFY(listBottom <= home.accountTile()->mapTo(home.sidebar(), QPoint(0, 0)).y());

        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        QVERIFY(!fadeBottom->isVisible());
        QCOMPARE(fadeTop->isVisible(), overflows);
        const QString lastKey = QStringLiteral("extra-e%1").arg(entries - 1);
        QWidget *last = home.leftNav()->button(lastKey);
        QVERIFY(last);
        const QRect shown(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown),
                 qPrintable(QStringLiteral("last icon at %1..%2 of %3")
                                .arg(shown.top())
                                .arg(shown.bottom())
                                .arg(scroll->viewport()->height())));
    }

    // No template sets the inverse surface roles; tooltips (the narrow rail's labels, the app
    // bar's switches) came out white on white.
    void tooltipsReadInEveryTemplate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dark");
        for (const auto &visual : tmpl::allTemplates()) {
            const QString name = visual->templateName();
            QTest::addRow("%s light", qPrintable(name)) << name << false;
            QTest::addRow("%s dark", qPrintable(name)) << name << true;
        }
    }
    void tooltipsReadInEveryTemplate()
    {
        QFETCH(QString, name);
        QFETCH(bool, dark);
        ThemeFixture theme(name, dark);
        const QPalette palette = tmpl::ActiveTheme::instance().theme().palette();
        const QColor base = palette.color(QPalette::ToolTipBase);
        const QColor text = palette.color(QPalette::ToolTipText);
        QVERIFY2(tmpl::contrastRatio(text, base) >= 4.5,
                 qPrintable(text.name() + u" on " + base.name()));
    }

    // Debug lines (every navigation, each internet probe, the keychain's own errors) stay off
    // the console unless QT_LOGGING_RULES turns them on; what a user should see stays on.
    void debugLinesAreOffByDefault_data()
    {
        QTest::addColumn<const QLoggingCategory *>("category");
        QTest::newRow("navigation") << &shell::lcShellNav();
        QTest::newRow("internet check") << &core::lcInternet();
        QTest::newRow("key store") << &core::secure::lcSecure();
    }
    void debugLinesAreOffByDefault()
    {
        QFETCH(const QLoggingCategory *, category);
        QVERIFY2(!category->isDebugEnabled(), category->categoryName());
        QVERIFY2(category->isInfoEnabled(), category->categoryName());
    }
};

QTEST_MAIN(TstFirstRun)
#include "tst_first_run.moc"
