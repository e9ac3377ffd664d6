/*
 * Ties the customer display's server to the signed-in role and offers the sale page as a named
 * route. Start-up returns early unless the account is a cashier or an administrator; otherwise it
 * loads the session vault, then runs the server with options built from the preferences and that
 * vault. Sign-out stops the server, but the object lives as long as the module.
 */
#include "module/norvikmarket/norvikmarket_module.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "core/session/session_runtime.h"
#include "module/norvikmarket/controller/norvik_market_ws_server.h"
#include "module/norvikmarket/norvikmarket_constants.h"
#include "module/norvikmarket/view/page/market_sale_page.h"

namespace norvikmarket {

NorvikMarketModule::NorvikMarketModule()
    : m_display(std::make_unique<NorvikMarketWsServer>())
{}

// Defaulted here because `unique_ptr` needs the complete server type to delete it, and the header
// only forward-declares it.
NorvikMarketModule::~NorvikMarketModule() = default;

QString NorvikMarketModule::moduleName() const
{
    return kModuleName;
}

// After the first screen: the customer display's server is not part of it.
QCoro::Task<> NorvikMarketModule::startUpFunctionAsync(core::Context context)
{
    Q_UNUSED(context)
    if (!core::AccountService::isCashier() && !core::AccountService::isAdmin())
        co_return;
    core::AppContext &app = core::AppContext::instance();
    {
        // The pairing token is kept protected by the keys of the saved logins.
        QCoro::Task<bool> loading = app.sessionRuntime().vault.load();
        // The loaded flag is not looked at: the display is started whichever value comes back.
        co_await std::move(loading);
    }
    m_display->run(NorvikMarketWsServer::Options::fromPreferences(app.preferences(),
                                                                  &app.sessionRuntime().vault));
}

QList<core::CoreNamedRouter> NorvikMarketModule::namedRouterList() const
{
    return {
        {.name = kSalePageRoute,
         .title = core::Lang::txt(QStringLiteral("norvik_market")),
         .icon = QStringLiteral("qr_code_scanner"),
         .builder = [](core::Context) { return createNorvikMarketSalePage(); },
         .isHide =
             [] { return !core::AccountService::isAdmin() && !core::AccountService::isCashier(); },
         .noAppBar = true},
    };
}

void NorvikMarketModule::signedOut()
{
    m_display->stop();
}

} // namespace norvikmarket
