/*
 * Builds the two app-bar buttons and opens their pages through one shared coroutine. A press
 * starts openTitledPage without waiting for it; only then is the page built, given its title and
 * handed to the page manager. Both buttons take their colour from appBarForeground once, while
 * they are being made. The new-record button also filters the events of the window it is shown in,
 * so that its label comes and goes with that window's width.
 */
#include "module/stravon/view/widget/app_bar_items.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/musteri/public/customer_entry_pages.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"

#include <QEvent>
#include <QPointer>

namespace stravon {

namespace {

using core::Lang;

// Everything is taken by value because the coroutine can outlive the click handler that started
// it. A context that is already gone ends it before `build` runs, so no page is created without an
// owner.
QCoro::Task<> openTitledPage(QPointer<QWidget> context, std::function<QWidget *()> build,
                             QString title, bool noAppBar)
{
    if (!context)
        co_return;
    core::PageOptions options;
    options.title = std::move(title);
    // Set only when asked for, so that otherwise the option keeps its default.
    if (noAppBar)
        options.noAppBar = true;
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(build(), context, options);
    co_await std::move(opened);
}

} // namespace

QColor appBarForeground()
{
    // An invalid QColor stands for "not set" here.
    const auto &custom = tmpl::getCustomColors();
    return custom.appBarForeground.isValid() ? custom.appBarForeground
                                             : tmpl::getColors().onPrimary;
}

NewRecordButton::NewRecordButton(core::Context context, QWidget *parent)
    : QToolButton(parent)
{
    Q_UNUSED(context);
    setObjectName(QStringLiteral("newRecordButton"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(22, 22));
    setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), appBarForeground(), 22));
    setText(Lang::txt(QStringLiteral("yeni_kayit")));
    setToolTip(text());
    // HexArgb keeps the alpha: a half-transparent white becomes "#80ffffff", where the plain name
    // would drop the transparency.
    setStyleSheet(QStringLiteral("QToolButton{color:%1;border:none;}")
                      .arg(appBarForeground().name(QColor::HexArgb)));
    connect(this, &QToolButton::clicked, this, &NewRecordButton::open);
    followWidth();
}

bool NewRecordButton::event(QEvent *event)
{
    // The window's width decides: watch the window the button is shown in.
    if (event->type() == QEvent::Show && window() != m_window) {
        // A button moved to another window stops watching the old one. The pointer is guarded, so
        // a window destroyed meanwhile reads as null.
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
        followWidth();
    }
    return QToolButton::event(event);
}

bool NewRecordButton::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only observed: the base class's answer is returned, so the window still
    // handles the event itself.
    if (watched == m_window && event->type() == QEvent::Resize)
        followWidth();
    return QToolButton::eventFilter(watched, event);
}

void NewRecordButton::followWidth()
{
    const qreal width = tmpl::Template::windowWidth(this);
    const bool wide = tmpl::Template::isResponsiveSize(width, QStringLiteral("lg")) ||
                      tmpl::Template::isResponsiveSize(width, QStringLiteral("xl"));
    const Qt::ToolButtonStyle style = wide ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
    if (toolButtonStyle() != style)
        setToolButtonStyle(style);
}

void NewRecordButton::open()
{
    // The builder holds the guarded pointer, not `this`. openTitledPage tests the same pointer
    // just before building, so the form gets a live parent.
    QPointer<QWidget> self(this);
    core::fireAndForget(openTitledPage(
                            self, [self] { return musteri::createMusteriOlusturPage(self); },
                            Lang::txt(QStringLiteral("yeni_kayit")), false),
                        "new record page");
}

QToolButton *qrScannerButton(std::function<QWidget *()> page, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("qrScannerButton"));
    button->setAutoRaise(true);
    button->setIconSize(QSize(22, 22));
    button->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("qr_code_scanner"), appBarForeground(), 22));
    QPointer<QWidget> guard(button);
    // The connection keeps its own copy of `page` and calls it again on each press. With the
    // button as context object, it ends when the button is destroyed.
    QObject::connect(button, &QToolButton::clicked, button, [guard, page] {
        core::fireAndForget(openTitledPage(guard, page, Lang::txt(QStringLiteral("kod_oku")), true),
                            "qr scanner page");
    });
    return button;
}

} // namespace stravon
