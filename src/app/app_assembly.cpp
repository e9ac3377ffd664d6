#include "app/app_assembly.h"

#include "core/app/plugin_library.h"
#include "core/app_context.h"
#include "core/module/module_nav_manager.h"
#include "module/abonelik/abonelik_module.h"
#include "module/antreman/antreman_module.h"
#include "module/branch/branch_module.h"
#include "module/branch/public/branch_state.h"
#include "module/brinvale/brinvale_module.h"
#include "module/cabinet/cabinet_module.h"
#include "module/crm/crm_module.h"
#include "module/diyetisyen/diyetisyen_module.h"
#include "module/evraktakip/evraktakip_module.h"
#include "module/finans/finans_module.h"
#include "module/geciskontrol/geciskontrol_module.h"
#include "module/intelligence/intelligence_module.h"
#include "module/kayipesya/kayipesya_module.h"
#include "module/market/market_module.h"
#include "module/mobil/mobil_module.h"
#include "module/muhasebe/muhasebe_module.h"
#include "module/musteri/musteri_module.h"
#include "module/musteri/public/profile_home_tab.h"
#include "module/norvikmarket/norvikmarket_module.h"
#include "module/notification/notification_module.h"
#include "module/otomat/otomat_module.h"
#include "module/plaka/plaka_module.h"
#include "module/sanalPos/sanalPos_module.h"
#include "module/sms/sms_module.h"
#include "module/sozlesme/sozlesme_module.h"
#include "module/speedtest/public/system_test.h"
#include "module/speedtest/speedtest_module.h"
#include "module/stock/stock_module.h"
#include "module/storage/storage_module.h"
#include "module/stravon/public/qr_scanner.h"
#include "module/stravon/public/qr_scanner_entry.h"
#include "module/stravon/stravon_module.h"
#include "module/stravonChat/stravonChat_module.h"
#include "module/tavelo/tavelo_module.h"
#include "module/usersearch/usersearch_module.h"
#include "page/manager.h"
#include "page/record_list/error_panel.h"
#include "report/page/report_page_base.h"
#include "shell/api_error_widget.h"
#include "shell/app_root.h"
#include "shell/banner/nav_banner_page.h"
#include "shell/core_page.h"
#include "shell/core_profile_page.h"
#include "shell/core_tum_islemler_page.h"
#include "shell/custom_hesaplar_page.h"
#include "template/template.h"
#include "template/theme/theme_manager.h"
#include "template/visual_templates.h"
#include "web/web_entry.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget/input/html_editor_factory.h"
#include "widget/upload/dio_uploader.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QOpenGLContext>
#include <QSurfaceFormat>

QT_BEGIN_NAMESPACE
// Qt's own setter of the context QOpenGLContext::globalShareContext() returns (exported by Qt
// GUI, declared in a private header); the web engine sets it the same way.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace app {

namespace {

//! The web engine's library, loaded on first use; null (logged) when it cannot be loaded.
const web::WebEntry *webEntry()
{
    shareGlContextsForWebEngine();
    return core::pluginTable<web::WebEntry>(web::kWebLibrary);
}

//! What shows in place of web content when the engine's library cannot be loaded.
QWidget *webUnavailable()
{
    QString reason;
    core::pluginEntry(web::kWebLibrary, &reason);
    auto *label = new QLabel(QStringLiteral("Web content cannot be shown: ") + reason);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

//! The scanner's library, which holds the camera; null (logged) when it cannot be loaded.
const stravon::QrScannerEntry *cameraEntry()
{
    return core::pluginTable<stravon::QrScannerEntry>(stravon::kQrScannerLibrary);
}

bool cameraConnected()
{
    const stravon::QrScannerEntry *entry = cameraEntry();
    return entry && entry->cameraAvailable();
}

QCoro::Task<std::optional<QString>> takeCameraPicture(QWidget *context)
{
    const stravon::QrScannerEntry *entry = cameraEntry();
    if (!entry)
        co_return std::nullopt;
    co_return co_await entry->takePicture(context);
}

} // namespace

using core::ModuleManager;
using core::ModuleNavManager;

void shareGlContextsForWebEngine()
{
    // Qt::AA_ShareOpenGLContexts set before the application would make this context in the
    // application's constructor, at every start. Made here, it is there before the engine's
    // library looks for it when loaded, and before any window makes the context it draws web
    // content with (each shares with it); the engine takes it when its first page is made. The
    // attribute itself is not set: Qt refuses it once the application exists (with a warning),
    // and neither the engine nor the windows read it once the context is there.
    static QOpenGLContext *shared = nullptr;
    if (shared || QOpenGLContext::globalShareContext())
        return;
    shared = new QOpenGLContext;
    shared->setFormat(QSurfaceFormat::defaultFormat());
    shared->create();
    qt_gl_set_global_share_context(shared);
    // Gone before the window system is: the application calls these first when it ends.
    qAddPostRoutine([] {
        if (QOpenGLContext::globalShareContext() == shared)
            qt_gl_set_global_share_context(nullptr);
        delete shared;
        shared = nullptr;
    });
}

void appendModules()
{
    auto add = [](std::unique_ptr<core::AppModule> module) {
        ModuleManager::append(std::move(module));
    };
    add(std::make_unique<notification::NotificationModule>());
    add(std::make_unique<stravon::StravonModule>());
    add(std::make_unique<musteri::MusteriModule>());
    add(std::make_unique<abonelik::AbonelikModule>());
    add(std::make_unique<finans::FinansModule>());
    add(std::make_unique<stock::StockModule>(
        QStringList{QStringLiteral("hizmet")},
        QStringList{QStringLiteral("market"), QStringLiteral("otomat")}));
    add(std::make_unique<muhasebe::MuhasebeModule>());
    add(std::make_unique<geciskontrol::GecisKontrolModule>());
    add(std::make_unique<antreman::AntremanModule>());
    add(std::make_unique<diyetisyen::DiyetisyenModule>());
    add(std::make_unique<tavelo::TaveloModule>());
    add(std::make_unique<usersearch::UserSearchModule>());
    add(std::make_unique<market::MarketModule>());
    add(std::make_unique<norvikmarket::NorvikMarketModule>());
    add(std::make_unique<cabinet::CabinetModule>());
    add(std::make_unique<otomat::OtomatModule>());
    add(std::make_unique<stravonChat::StravonChatModule>());
    add(std::make_unique<crm::CrmModule>());
    add(std::make_unique<sanalPos::SanalPosModule>());
    add(std::make_unique<sozlesme::SozlesmeModule>());
    add(std::make_unique<mobil::MobilModule>());
    add(std::make_unique<evraktakip::EvrakTakipModule>());
    add(std::make_unique<kayipesya::KayipEsyaModule>());
    add(std::make_unique<plaka::PlakaModule>());
    add(std::make_unique<sms::SmsModule>());
    add(std::make_unique<intelligence::IntelligenceModule>());
    add(std::make_unique<speedtest::SpeedTestModule>());
    add(std::make_unique<storage::StorageModule>());
}

void recordNavigationOrder()
{
    for (const char *key :
         {"abonelik_paketi", "finans", "vucut_olcumleri", "antreman_programi", "beslenme_planlari",
          "turnike_gecisleri", "user_qr", "rfid", "password", "yetki"})
        ModuleNavManager::sortProfileNavItem(QString::fromLatin1(key));
    ModuleNavManager::profileNavToEnd(QStringLiteral("abone_sil"));

    for (const char *key : {"musteriler", "abonelik", "finansal", "muhasebe", "gecis_kontrol",
                            "randevu", "rutin_dersler", "dersler", "studyo_yonetim",
                            "otomat_market", "market_home", "otomat", "stock"})
        ModuleNavManager::sortMainNavItem(QString::fromLatin1(key));
    for (const char *key : {"ai", "antreman", "diyetisyen", "intelligence", "speedtest", "sistem"})
        ModuleNavManager::mainNavToEnd(QString::fromLatin1(key));
}

core::RunOptions runOptions()
{
    core::RunOptions options;
    options.templates = tmpl::allTemplates();
    options.priorityMap = {{QStringLiteral("brinvale"), 1}, {QStringLiteral("userSearch"), 2},
                           {QStringLiteral("musteri"), 3},  {QStringLiteral("finans"), 4},
                           {QStringLiteral("stock"), 5},    {QStringLiteral("abonelik"), 6}};
    options.loginPage = [] { return new shell::CustomHesaplarPage; };
    options.profileHomePage = [](const core::ServerRecord &member) {
        return musteri::createUserProfileHomeTab(member);
    };
    options.beforeStart = []() -> QCoro::Task<> { co_return; };
    options.locales = {QStringLiteral("tr"), QStringLiteral("az"), QStringLiteral("en"),
                       QStringLiteral("ar")};
    options.createBaseModule = [] { return std::make_unique<brinvale::BrinvaleModule>(); };
    options.createBranchModule = [] { return std::make_unique<branch::BranchModule>(); };
    return options;
}

void installShell()
{
    auto &c = core::AppContext::instance();
    c.registerTemplates = tmpl::registerTemplates;
    c.createDeviceUuid = tmpl::Template::getUUID;
    c.getUserProfilePageNavPage = [] { return new shell::CoreProfileNavPage; };
    c.getUserPage = [](const QString &objectId) { return new shell::CoreProfilePage(objectId); };
    c.getTumIslemlerPage = [] { return new shell::CoreTumIslemlerPage; };
    shell::installPageFactories();
    c.pageFactories.branchSelector = [](core::BranchSelectorArgs args) -> QWidget * {
        widget::BranchNotifier *branches = branch::branchNotifier();
        if (!branches)
            return nullptr;
        auto body = [build = std::move(args.body)](
                        QWidget *context, std::optional<core::ServerRecord>, QJsonObject result) {
            return build ? build(context, std::move(result)) : nullptr;
        };
        return new widget::BranchSelectorWidget(*branches, std::move(args.query), std::move(body),
                                                std::move(args.key));
    };
    widget::BranchSelectorWidget::setErrorPanelFactory(
        [](std::optional<core::RestResult> result, QWidget *retryButton) -> QWidget * {
            return new shell::ApiErrorWidget(std::move(result), retryButton);
        });
    // The report frame and the record-list kit lie below the shell: their failed loads show its
    // view.
    const auto errorView = [](core::RestResult result, QWidget *retryButton) -> QWidget * {
        return new shell::ApiErrorWidget(std::move(result), retryButton);
    };
    report::ReportPageBase::setErrorPanelFactory(errorView);
    recordlist::setErrorPanelFactory(errorView);
    report::ReportPageBase::setRefusalPanelFactory(
        [](QWidget *context, QStringList missingPermissions) -> QWidget * {
            QWidget *panel = core::Manager::yetkisizIslemWidget(
                context, missingPermissions.isEmpty()
                             ? std::nullopt
                             : std::optional<QStringList>(std::move(missingPermissions)));
            // Below the report's filter bar: as tall as the room there, not the whole window.
            panel->setMinimumHeight(0);
            return panel;
        });
    shell::ApiErrorWidget::setSystemTestFactory([] { return speedtest::createSystemTestPage(); });
    // The forms' rich-text box is the web engine's editor, loaded with the first form that shows
    // one.
    widget::installHtmlEditor([](const QString &initialHtml, widget::HtmlChange onChange,
                                 int height, QWidget *parent) -> QWidget * {
        const web::WebEntry *entry = webEntry();
        if (!entry)
            return webUnavailable();
        return entry->htmlEditor(initialHtml, std::move(onChange), height, parent);
    });
    // The engine loads with the first web page; the handler goes to it then.
    shell::NavBannerPage::installWebPages(
        [](shell::BannerWebTarget target, const QString &url, const QString &title) -> QWidget * {
            const web::WebEntry *entry = webEntry();
            if (!entry)
                return webUnavailable();
            entry->setAppStartHandler(shell::restartAtAppStart);
            if (target == shell::BannerWebTarget::signedIn)
                return entry->signedInPage(url, title, true);
            return entry->remotePage(url);
        });
    // Asking whether there is a camera loads the scanner's library: on the first image upload,
    // not at start.
    widget::DioUploader::setCameraSupport(
        {.available = cameraConnected, .capture = takeCameraPicture});
    stravon::installQrWebPages(
        [](QWidget *context, QString url, QString title) -> QCoro::Task<QVariant> {
            const web::WebEntry *entry = webEntry();
            if (!entry)
                co_return QVariant(); // the loader logged why
            entry->setAppStartHandler(shell::restartAtAppStart);
            co_return co_await entry->open(context, std::move(url), std::move(title));
        });
}

} // namespace app
