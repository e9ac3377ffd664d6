/*
 * Chooses the first screen and shows it inside one lasting widget. AppStart builds in its
 * constructor and again when UpdateControl signals that it has passed, swapping the old screen for
 * the new one.
 */
#include "shell/app_start.h"

#include "core/app_context.h"
#include "page/manager.h"
#include "shell/main_screen.h"
#include "shell/router_screen.h"
#include "widget/layout/rebuild.h"

#include <QLabel>
#include <QVBoxLayout>

namespace shell {

AppStart::AppStart(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
}

void AppStart::build()
{
    core::Manager::setMainContext(nullptr);
    const auto &c = core::AppContext::instance();
    QWidget *next = nullptr;
    if (c.webViewMode) {
        if (!c.currentAccount) {
            auto *label = new QLabel(QStringLiteral("Oturum_yok"));
            label->setAlignment(Qt::AlignCenter);
            next = label;
        } else {
            next = new RouterScreen;
        }
    } else if (UpdateControl::passesAtOnce()) {
        next = new MainScreen;
    } else {
        auto *update = new UpdateControl;
        // Queued, because build() retires the very UpdateControl that is still emitting this
        // signal.
        connect(update, &UpdateControl::passed, this, &AppStart::build, Qt::QueuedConnection);
        next = update;
    }
    // Null on the first build, when there is nothing to retire yet.
    if (m_screen) {
        layout()->removeWidget(m_screen);
        widget::retireWidget(m_screen);
    }
    m_screen = next;
    layout()->addWidget(m_screen);
}

} // namespace shell
