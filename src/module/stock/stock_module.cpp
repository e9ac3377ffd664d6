/*
 * Turns two fixed tables, one of permissions and one of pages, into the lists the application asks
 * a module for, and supplies the three functions other modules call by name. The page table feeds
 * both the all-operations buttons and the named pages, so a page has the same key, permission and
 * builder in both. The functions read their arguments from a variant map, open a page or dialog,
 * wait until it closes and return what it closed with. The hide callbacks capture the module
 * itself, so the lists must not be used after it is destroyed.
 */
#include "module/stock/stock_module.h"

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "core/module/auth_rows.h"
#include "module/stock/public/urun_secim_dialog.h"
#include "module/stock/stock_constants.h"
#include "module/stock/view/page/stock_pages.h"
#include "page/manager.h"

#include <QJsonArray>
#include <array>
#include <utility>

namespace stock {

namespace {

using core::Lang;

// One permission entry: its code, whether it is an advanced one and whether it is a dangerous
// one (the warning icon).
constexpr std::array<core::CoreAuthRow, 23> kRegStockAuths{{
    {perm::stockHome, false, false},
    {perm::stockHomeContent, false, false},
    {perm::urunler, false, false},
    {perm::stokArama, false, false},
    {perm::stokDetay, false, false},
    {perm::stokEkle, false, false},
    {perm::stokDuzenle, false, true},
    {perm::stokGecmisi, false, false},
    {perm::fiyatDegisimleri, false, false},
    {perm::satislar, false, false},
    {perm::alislar, false, false},
    {perm::subeler, false, false},
    {perm::kullanilanModuller, false, false},
    {perm::alisFiyatGoruntuleme, false, false},
    {perm::stokSubeOzelFiyatlar, false, false},
    {perm::stokSubeOzelFiyatDuzenle, false, false},
    {perm::depolar, false, false},
    {perm::depoDuzenleme, true, false},
    {perm::depoDurumlari, false, false},
    {perm::depolarArasiTransfer, false, false},
    {perm::stokDepoAdetDuzenleme, false, false},
    {perm::stokDepoAdetEkleme, false, true},
    {perm::stokDepoAdetCikartma, false, true},
}};

// One page of the all-operations group, also a named page: its key (label and title), the
// permission that shows it and whether it brings its own app bar.
struct RegStockPage
{
    QLatin1StringView key;
    QLatin1StringView permission;
    // Goes to the frame as the entry's own setting and to createStockPage as `ownAppBar`, so both
    // sides agree on who draws the bar.
    bool noAppBar;
};

// The order here is the order of the buttons and of the named pages. The size is part of the type:
// a seventh entry does not compile until it is raised, while a missing entry would leave a row
// with an empty key.
constexpr std::array<RegStockPage, 6> kRegStockPages{{
    {QLatin1StringView("depolar"), perm::depolar, true},
    {QLatin1StringView("stok_hareket_gecmisi"), perm::stokGecmisi, true},
    {QLatin1StringView("stok_fiyat_degisimi"), perm::fiyatDegisimleri, true},
    {QLatin1StringView("urun_hizmet_olustur"), perm::stokEkle, false},
    {QLatin1StringView("hizmet_ve_urunler"), perm::urunler, true},
    {QLatin1StringView("depo_durumlari"), perm::depoDurumlari, true},
}};

const QString kRegListIcon = QStringLiteral("list");

// Opens `page` under the frame's app bar titled `title` and hands back what it closes with.
QCoro::Task<QVariant> regOpenFramed(core::Context context, QWidget *page, QString title)
{
    auto opened =
        core::Manager::openExtrenalPage(page, context, {.title = title, .noAppBar = false});
    QVariant result = co_await std::move(opened);
    co_return result;
}

QCoro::Task<QVariant> regOpenStock(core::Context context, QVariantMap arguments)
{
    const QVariant stockId = arguments.value(QStringLiteral("stockId"));
    // The variant must really hold a string: a number such as 15 is refused although it would
    // convert to "15", and so is an absent argument. The exception reaches the caller when it
    // awaits the task.
    if (stockId.typeId() != QMetaType::QString || stockId.toString().isEmpty())
        throw core::ApiException(QStringLiteral("open-stock: stockId is required"));
    // Without a "title" argument the bar gets an empty title; there is no fallback text as in
    // regAddStock.
    const QString title = arguments.value(QStringLiteral("title")).toString();
    auto opened = regOpenFramed(context, createStokDetayPage(stockId.toString()), title);
    QVariant result = co_await std::move(opened);
    co_return result;
}

QCoro::Task<QVariant> regAddStock(core::Context context, QVariantMap arguments)
{
    QString title = arguments.value(QStringLiteral("title")).toString();
    // An absent title and an empty one both end up as the translated default.
    if (title.isEmpty())
        title = Lang::txt(QStringLiteral("yeni_stok"));
    auto opened = regOpenFramed(context, createAddStockPage(), title);
    QVariant result = co_await std::move(opened);
    co_return result;
}

QCoro::Task<QVariant> regChooseProduct(core::Context context, QVariantMap arguments)
{
    std::optional<QString> bound;
    // Anything but a string leaves `bound` without a value, meaning nothing is bound. An empty
    // string still counts as a bound id here.
    if (const QVariant id = arguments.value(QStringLiteral("productId"));
        id.typeId() == QMetaType::QString)
        bound = id.toString();
    QList<QJsonObject> urunler;
    for (const QJsonValue &urun : arguments.value(QStringLiteral("urunler")).toJsonArray()) {
        // Entries that are not objects are dropped, and an absent "urunler" gives an empty list,
        // so the dialog still opens with its search.
        if (urun.isObject())
            urunler.append(urun.toObject());
    }
    auto shown = UrunSecimDialog::show(context, arguments.value(QStringLiteral("title")).toString(),
                                       std::move(bound), std::move(urunler));
    const std::optional<QJsonObject> picked = co_await std::move(shown);
    // An invalid variant tells the caller that the dialog was closed without a choice.
    co_return picked ? QVariant(*picked) : QVariant();
}

} // namespace

StockModule::StockModule(QStringList extraProductTypes, QStringList usingModules)
    : m_extraProductTypes(std::move(extraProductTypes))
    , m_usingModules(std::move(usingModules))
{}

QString StockModule::moduleName() const
{
    return kModuleName;
}

QList<core::CoreAuthModel> StockModule::authorizations() const
{
    return core::authorizationsOf(kRegStockAuths);
}

QList<core::AppModuleNavButonModel> StockModule::mainNavButonlari() const
{
    // The permission is tested each time `isHide` is called, not when this list is built, and the
    // page is created only when `getNavPage` runs. The title is handed over as the bare key.
    return {
        {.title = kNavTitle,
         .icon = QStringLiteral("archive"),
         .key = kNavKey,
         .isHide = [this] { return isNotAuthorized(kStockHomePermission); },
         .getNavPage = [](core::Context) { return createStockHomePage(); }},
    };
}

QList<core::AppModuleTumGroupModel> StockModule::tumIslemButtonGrubu() const
{
    // The title is the bare key: the all-operations page translates it.
    return {{.title = kGroupKey, .key = kGroupKey}};
}

QList<core::AppModuleTumIslemButonModel> StockModule::tumIslemButtonlari() const
{
    QList<core::AppModuleTumIslemButonModel> buttons;
    buttons.reserve(qsizetype(kRegStockPages.size()));
    for (const RegStockPage &page : kRegStockPages) {
        // The lambdas below keep their own copies of these values, so they stay valid after the
        // loop. The "depolar" row, for example, gives a button whose builder calls
        // createStockPage("depolar", true).
        const QString key(page.key);
        const QString permission(page.permission);
        const bool ownAppBar = page.noAppBar;
        buttons.append(
            {.groupKey = kGroupKey,
             .title = key,
             .noAppBar = page.noAppBar,
             .icon = kRegListIcon,
             .builder = [key, ownAppBar](core::Context) { return createStockPage(key, ownAppBar); },
             .isHide = [this, permission] { return isNotAuthorized(permission); }});
    }
    return buttons;
}

QList<core::CoreNamedRouter> StockModule::namedRouterList() const
{
    QList<core::CoreNamedRouter> routes;
    routes.reserve(qsizetype(kRegStockPages.size()));
    // Differs from the buttons in one point: the title is translated here, at the time of the
    // call, so a list that is kept holds on to the language it was built in.
    for (const RegStockPage &page : kRegStockPages) {
        const QString key(page.key);
        const QString permission(page.permission);
        const bool ownAppBar = page.noAppBar;
        routes.append(
            {.name = key,
             .title = Lang::txt(key),
             .icon = kRegListIcon,
             .builder = [key, ownAppBar](core::Context) { return createStockPage(key, ownAppBar); },
             .isHide = [this, permission] { return isNotAuthorized(permission); },
             .noAppBar = page.noAppBar});
    }
    return routes;
}

QList<core::DynamicFunctionModel> StockModule::dynamicFunctions() const
{
    // These are plain functions without a captured module; the keys are the names by which callers
    // find them.
    return {
        {QString(kFnOpenStock), &regOpenStock},
        {QString(kFnAddStock), &regAddStock},
        {QString(kFnChooseProduct), &regChooseProduct},
    };
}

} // namespace stock
