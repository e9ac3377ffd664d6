#pragma once

#include "core/module/app_module.h"

#include <memory>

namespace norvikmarket {

class NorvikMarketWsServer;

//! The point-of-sale module: the till that the shop home opens. It owns the customer-display
//! server, which serves cashiers and administrators from sign-in to sign-out.
class NorvikMarketModule final : public core::AppModule
{
public:
    NorvikMarketModule();
    ~NorvikMarketModule() override;

    QString moduleName() const override;
    QCoro::Task<> startUpFunctionAsync(core::Context context) override;
    void signedOut() override;
    //! "norvik_market_sale": the sale page, for administrators and cashiers.
    QList<core::CoreNamedRouter> namedRouterList() const override;

    //! The customer-display server the sale screens send to; running only while a cashier or
    //! an administrator is signed in.
    NorvikMarketWsServer *displayServer() const { return m_display.get(); }

private:
    std::unique_ptr<NorvikMarketWsServer> m_display;
};

} // namespace norvikmarket
