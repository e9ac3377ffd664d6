#pragma once

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QWidget>
#include <functional>

namespace market {

//! The shop home: the module frame titled "market" under the permission "home", whose
//! navigation holds the point-of-sale entry "satis_ekrani" (administrators and cashiers only),
//! the reports group "raporlama" and, unless the account hides its profile settings, the
//! settings group "ayarlar"; its body is the dashboard (an empty box without "homeContent").
class MarketHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    //! Opens the point of sale from a context; the default opens the named route
    //! "norvik_market_sale" without the framework's app bar.
    using OpenSale = std::function<void(core::Context context)>;

    explicit MarketHomePage(OpenSale openSale = {}, QWidget *parent = nullptr);

    //! The entries as `shell::CorePageNavItem`s named "satis_ekrani", "raporlama", "ayarlar".
    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

private:
    OpenSale m_openSale;
};

} // namespace market
