#pragma once

// The sign-in tests' common ground: a fresh context on temporary preferences, the stand-in on
// loopback, and a root navigator that shows the program's first screen.

#include "../startup/startup_fixture.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "core/session/saved_login_list.h"
#include "shell/app_start.h"
#include "shell/custom_hesaplar_page.h"
#include "shell/main_screen.h"
#include "shell/signin_common.h"
#include "support/standin_fixture.h"
#include "template/theme/theme_access.h"
#include "template/theme/theme_manager.h"
#include "template/visual_templates.h"

#include <QTest>
#include <memory>

// Milliseconds. The waits return as soon as their condition holds, so a generous limit costs time
// only when a test fails.
inline constexpr int kSigninLimit = 15000;

class SigninFixture
{
public:
    using StandinFixture = testsupport::StandinFixture;

    bool start()
    {
        // The automatic sign-in happens once per run, and every test has to count as a new run.
        shell::CustomHesaplarPage::resetRunState();
        shell::CodeCountdown::setClock({});
        context = std::make_unique<StartupContext>();
        standin = std::make_unique<StandinFixture>();
        if (!standin->start())
            return false;
        tmpl::ThemeManager::reset();
        tmpl::ActiveTheme::reset();
        finishWithin(tmpl::ThemeManager::instance().registerTemplates(tmpl::allTemplates()));
        auto &c = core::AppContext::instance();
        c.primaryApiUrl = standin->apiUrl().toString();
        c.backupApiUrl = c.primaryApiUrl;
        c.serverUrl = standin->baseUrl().toString();
        c.updateChecked = true;
        c.langList = {QStringLiteral("tr"), QStringLiteral("az"), QStringLiteral("en"),
                      QStringLiteral("ar")};
        c.getLoginPage = [] { return new shell::CustomHesaplarPage; };
        core::Lang::load(QStringLiteral("tr"));
        return true;
    }

    void stop()
    {
        core::Navigator::setRoot(nullptr);
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::CodeCountdown::setClock({});
        context.reset();
        standin.reset();
        tmpl::ActiveTheme::reset();
        tmpl::ThemeManager::reset();
    }

    //! Shows a new first screen as the root navigator's only page.
    void showFirstScreen()
    {
        root = std::make_unique<core::Navigator>(new shell::AppStart);
        core::Navigator::setRoot(root.get());
        root->resize(1280, 800);
        root->show();
    }

    // Null while there is no root, while another page lies on top of AppStart, or while AppStart
    // shows something other than a MainScreen.
    shell::MainScreen *screen() const
    {
        auto *start = root ? qobject_cast<shell::AppStart *>(root->topPage()) : nullptr;
        return start ? qobject_cast<shell::MainScreen *>(start->screen()) : nullptr;
    }

    bool waitForState(shell::MainScreen::State state) const
    {
        return QTest::qWaitFor([this, state] { return screen() && screen()->state() == state; },
                               kSigninLimit);
    }

    template <typename Page> Page *content() const
    {
        return screen() ? qobject_cast<Page *>(screen()->content()) : nullptr;
    }

    //! A saved login of the demo administrator with a fresh session.
    core::AccountModel adminLogin()
    {
        QJsonObject staff{{QStringLiteral("objectId"), StandinFixture::kAdminUserId},
                          {QStringLiteral("username"), StandinFixture::kAdminEmail},
                          {QStringLiteral("nameSurname"), QStringLiteral("Demo Yönetici")}};
        return core::AccountModel(StandinFixture::kDemoAccountNo, QDateTime::currentDateTime(),
                                  standin->createAdminSession(),
                                  core::ServerRecord(QStringLiteral("_User")).fill(staff));
    }

    core::AccountModel staffLogin()
    {
        QJsonObject staff{{QStringLiteral("objectId"), StandinFixture::kStaffUserId},
                          {QStringLiteral("username"), StandinFixture::kStaffEmail}};
        return core::AccountModel(
            StandinFixture::kDemoAccountNo, QDateTime::currentDateTime(),
            standin->createSession(StandinFixture::kDemoAccountNo, StandinFixture::kStaffUserId),
            core::ServerRecord(QStringLiteral("_User")).fill(staff));
    }

    static void save(const core::AccountModel &account)
    {
        finishWithin(core::SavedLoginList::save(account));
    }

    static QList<core::AccountModel> saved()
    {
        QList<core::AccountModel> out;
        // The target is a parameter because a coroutine copies its parameters into its own frame;
        // a capture would live in the lambda object, which may be gone when the coroutine resumes.
        finishWithin([](QList<core::AccountModel> *target) -> QCoro::Task<> {
            *target = co_await core::SavedLoginList::accounts();
        }(&out));
        return out;
    }

    // Counts over the whole log since start(). Matching the end of the path leaves the
    // "/api/<account>" part out of the callers' strings.
    int requestsTo(const QString &suffix) const
    {
        const auto log = standin->requestLog();
        return int(std::count_if(log.begin(), log.end(), [&suffix](const auto &entry) {
            return entry.path.endsWith(suffix);
        }));
    }

    std::unique_ptr<StartupContext> context;
    std::unique_ptr<StandinFixture> standin;
    std::unique_ptr<core::Navigator> root;
};
