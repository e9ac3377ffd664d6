#include "shell/router_screen.h"

#include "core/app/safe_build.h"
#include "core/app/startup_hooks.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/manager.h"
#include "shell/shell_style.h"
#include "template/theme/theme_access.h"
#include "widget/display/busy_bar.h"
#include "widget/layout/rebuild.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace shell {

RouterScreen::RouterScreen(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
    // The routed page follows the theme, as the whole application does.
    connect(&tmpl::ActiveTheme::instance(), &tmpl::ActiveTheme::changed, this,
            &RouterScreen::build);
    core::fireAndForget(startUp(QPointer(this)), "web-view start-up");
}

QCoro::Task<> RouterScreen::startUp(QPointer<RouterScreen> self)
{
    co_await core::runStartUpFunctionsSyncInOrder(self.data(), core::RestResult::ok());
    if (!self)
        co_return;
    self->m_loading = false;
    self->build();
    emit self->loaded();
}

void RouterScreen::build()
{
    core::Manager::setMainContext(this);
    const auto &account = core::AppContext::instance().currentAccount;
    QWidget *next = nullptr;
    if (!account || !account->isPanelShow()) {
        next = textLabel(QStringLiteral("Yeni Yetkilerden Panel Görüntüleme Yetkisi Verilmeli!"));
    } else if (m_loading) {
        auto *progress = widget::busyBar(QString(), nullptr, widget::kNativeBusyBar);
        progress->setMaximumWidth(200);
        next = progress;
    } else {
        // The asynchronous hooks belong to the start, not to each build of the page.
        if (!m_asyncHooksStarted) {
            m_asyncHooksStarted = true;
            core::runStartUpFunctionsAsync(this, QString());
        }
        next = routedPage();
    }
    if (m_content) {
        layout()->removeWidget(m_content);
        widget::retireWidget(m_content);
    }
    m_content = next;
    layout()->addWidget(m_content);
    layout()->setAlignment(m_content, m_loading ? Qt::AlignCenter : Qt::Alignment());
}

QWidget *RouterScreen::routedPage()
{
    const auto &c = core::AppContext::instance();
    QVariantMap args;
    if (c.webViewArgs && c.webViewArgs->isObject())
        args = c.webViewArgs->toObject().toVariantMap();
    for (const auto &module : c.extraModule) {
        for (const core::WebViewRouter &router : module->webViewRouters()) {
            if (router.page != c.webViewPage)
                continue;
            if (core::safeIsHidden(router.isHide,
                                   QStringLiteral("isHide of web-view page ") + router.page))
                return textLabel(core::Lang::txt(QStringLiteral("goruntuleme_yetkisi_bulunmuyor")));
            QWidget *page =
                core::safeBuild([this, &router, &args] { return router.builder(this, args); },
                                QStringLiteral("web-view page ") + router.page);
            return page ? page : textLabel(core::Lang::txt(QStringLiteral("hata")));
        }
    }
    return textLabel(QStringLiteral("Aradığınız Sayfa Bulunamadı!"));
}

} // namespace shell
