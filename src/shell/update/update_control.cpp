#include "shell/update/update_control.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/settings/setting_controller.h"
#include "shell/update/update_screen.h"
#include "widget/layout/rebuild.h"

#include <QTimer>
#include <QVBoxLayout>

namespace shell {

namespace {

UpdateSeams &seams()
{
    static UpdateSeams current;
    return current;
}

std::shared_ptr<update::UpdatePlatform> makePlatform()
{
    if (seams().platform)
        return seams().platform();
    return update::createUpdatePlatform();
}

} // namespace

void UpdateControl::setSeams(UpdateSeams replacement)
{
    seams() = std::move(replacement);
}

void UpdateControl::resetSeams()
{
    seams() = UpdateSeams{};
}

bool UpdateControl::passesAtOnce()
{
    core::AppContext &context = core::AppContext::instance();
    if (context.updateChecked)
        return true;
    if (!context.panelName.isEmpty() &&
        !core::SettingController::configuredUpdateBaseUrl().trimmed().isEmpty())
        return false;
    qCDebug(update::lcUpdate).noquote()
        << "[UpdateControl] No update address or panel name; no check.";
    context.updateChecked = true;
    return true;
}

UpdateControl::UpdateControl(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("updateControl"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    core::AppContext &context = core::AppContext::instance();
    const QString baseUrl = core::SettingController::configuredUpdateBaseUrl().trimmed();
    if (passesAtOnce()) {
        pass();
        return;
    }
    const QUrl url = update::manifestUrl(baseUrl, context.panelName);
    if (!url.isValid()) {
        qCWarning(update::lcUpdate).noquote()
            << "[UpdateControl] Hata, atlandı: the update address is no http(s) address";
        pass();
        return;
    }
    showView(new update::UpdateLoadingView(this));
    core::fireAndForget(check(QPointer(this), url), "update check");
}

UpdateControl::~UpdateControl() = default;

QCoro::Task<> UpdateControl::check(QPointer<UpdateControl> self, QUrl url)
{
    const update::DownloadLimits limits = seams().timeouts.manifest;
    const double appVersion = core::AppContext::instance().appVersion;
    auto checking = update::checkForUpdate(url, limits, appVersion);
    const update::ManifestVerdict verdict = co_await std::move(checking);
    // The flag belongs to the run, not to this view: it is set even when the view went away.
    core::AppContext::instance().updateChecked = true;
    if (!self)
        co_return;
    if (verdict.kind != update::ManifestVerdict::Kind::update) {
        self->pass();
        co_return;
    }
    const core::AppContext &context = core::AppContext::instance();
    auto *screen = new update::UpdateScreen(verdict.manifest, context.panelName, context.appVersion,
                                            makePlatform(), seams().timeouts, self);
    connect(screen, &update::UpdateScreen::postponed, self.data(), &UpdateControl::pass);
    self->m_updateScreen = screen;
    self->showView(screen);
}

void UpdateControl::pass()
{
    core::AppContext::instance().updateChecked = true;
    if (m_passed)
        return;
    m_passed = true;
    // On a later turn: AppStart replaces this view when it hears it.
    QTimer::singleShot(0, this, &UpdateControl::passed);
}

void UpdateControl::showView(QWidget *view)
{
    if (m_view) {
        layout()->removeWidget(m_view);
        widget::retireWidget(m_view);
    }
    m_view = view;
    layout()->addWidget(view);
}

} // namespace shell
