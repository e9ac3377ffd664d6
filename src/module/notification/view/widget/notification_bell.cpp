/*
 * Paints a bell and its badge over a plain tool button, and runs two coroutines: one for the
 * unread dialog, one for the page of notifications behind that dialog's bottom button. A change
 * signal from the counter schedules a repaint, and paintEvent then reads the count afresh, so the
 * button stores no number that could go stale. Both coroutines are started detached from click
 * handlers and hold their context through a QPointer, so each begins by checking that the widget
 * still exists.
 */
#include "module/notification/view/widget/notification_bell.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_notifier.h"
#include "module/notification/view/page/okunmamis_bildirimler.h"
#include "module/notification/view/report/notification_content_report.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <QVBoxLayout>

namespace notification {

namespace {

constexpr int kBellIconSize = 24;
const QColor kBadgeColor(0xE5, 0x39, 0x35);

QColor appBarForeground()
{
    // As the shell paints the app bar's own buttons.
    const QColor custom = tmpl::getCustomColors().appBarForeground;
    // A theme without a colour of its own for the app bar yields an invalid QColor, and the
    // general foreground is taken instead.
    return custom.isValid() ? custom : tmpl::getColors().onPrimary;
}

QCoro::Task<> openAllNotifications(QPointer<QWidget> context)
{
    if (!context)
        co_return;
    core::PageOptions options;
    options.title = core::Lang::txt(QStringLiteral("bildirimler"));
    options.noAppBar = true;
    QCoro::Task<QVariant> opened =
        core::Manager::openExtrenalPage(new TumBildirimlerContent, context, options);
    co_await std::move(opened);
}

} // namespace

NotificationBell::NotificationBell(core::AccountNotifier &counter, QWidget *context,
                                   QWidget *parent)
    : QToolButton(parent)
    , m_counter(&counter)
    , m_context(context)
{
    setObjectName(QStringLiteral("notificationBell"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(core::Lang::txt(QStringLiteral("okunmamis_bildirimler")));
    // The connection has this button as its receiver, so it ends with the button. The accessible
    // name is refreshed as well because the painted badge is mere pixels to a screen reader.
    connect(&counter, &core::ChangeNotifier::changed, this, [this] {
        setAccessibleName(badgeText());
        update();
    });
    connect(this, &QToolButton::clicked, this, [this] {
        // The app bar's context, so that the dialog and the page open where the bell is.
        QPointer<QWidget> where = m_context ? m_context.data() : this;
        // A slot cannot await, so the dialog's coroutine runs on by itself after the click
        // returns.
        core::fireAndForget(openPanel(where), "unread notifications dialog");
    });
}

int NotificationBell::count() const
{
    // The counter is not owned; once it is destroyed the pointer turns null and the bell falls
    // back to its quiet look.
    return m_counter ? m_counter->unreadCount : 0;
}

QString NotificationBell::badgeTextFor(int count)
{
    if (count <= 0)
        return QString();
    if (count > 999)
        return QStringLiteral("999+");
    return QString::number(count);
}

QString NotificationBell::badgeText() const
{
    return badgeTextFor(count());
}

bool NotificationBell::isRinging() const
{
    return count() > 0;
}

QSize NotificationBell::sizeHint() const
{
    return {48, 40};
}

void NotificationBell::paintEvent(QPaintEvent *event)
{
    // The base class goes first: its hover and pressed background would otherwise cover the glyph.
    QToolButton::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString icon =
        isRinging() ? QStringLiteral("notifications_active") : QStringLiteral("notifications_none");
    const QPixmap glyph =
        tmpl::MaterialIcon::pixmap(icon, appBarForeground(), kBellIconSize, devicePixelRatioF());
    // At the hinted size of 48 by 40 the glyph starts at (48 - 24) / 2 = 12 and (40 - 24) / 2 = 8.
    const QPoint origin((width() - kBellIconSize) / 2, (height() - kBellIconSize) / 2);
    p.drawPixmap(origin, glyph);

    const QString badge = badgeText();
    if (badge.isEmpty())
        return;
    const QFont font = widget::style::font(10, 700);
    const QFontMetrics metrics(font);
    const int badgeHeight = 16;
    // The width never drops below the height, so a single digit sits in a circle; longer texts get
    // 4 pixels on either side.
    const int badgeWidth = std::max(badgeHeight, metrics.horizontalAdvance(badge) + 8);
    // Over the bell's top end corner.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int anchorX = rtl ? origin.x() + 6 : origin.x() + kBellIconSize - 6;
    // The badge is pushed back inside the button when its text is wide. At 48 pixels, left to
    // right, the anchor is 12 + 24 - 6 = 30: a badge of 16 starts there, one of 30 starts at 48 -
    // 30 = 18. Right to left the anchor is 18 and the badge ends there, so one of 16 starts at 2.
    const int x = rtl ? std::max(0, anchorX - badgeWidth) : std::min(width() - badgeWidth, anchorX);
    const QRectF box(x, std::max(0, origin.y() - 6), badgeWidth, badgeHeight);
    QPainterPath pill;
    pill.addRoundedRect(box, badgeHeight / 2.0, badgeHeight / 2.0);
    p.fillPath(pill, kBadgeColor);
    p.setPen(Qt::white);
    p.setFont(font);
    // Figures read left to right in every layout: "999+", never "+999".
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(Qt::LeftToRight);
    p.drawText(box, badge, option);
}

QCoro::Task<> NotificationBell::openPanel(QPointer<QWidget> context)
{
    if (!context)
        co_return;
    core::DialogOptions options;
    options.title = core::Lang::txt(QStringLiteral("okunmamis_bildirimler"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("notifications_active"), Qt::white);
    // The panel scrolls its own list.
    options.scrollable = false;
    // The context is captured as a QPointer because the button can be pressed long after the
    // dialog was built; if the widget has gone by then, openAllNotifications returns at once.
    options.onBottomWidget = [context](core::Context, core::DialogRefresh) -> QWidget * {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        widget::SButtonOptions button;
        button.width = 200;
        button.height = 44;
        // The page opens from the app bar's context; the dialog stays open.
        button.onTab = [context] {
            core::fireAndForget(openAllNotifications(context), "all notifications page");
        };
        auto *all =
            new widget::SButton(core::Lang::txt(QStringLiteral("tum_bildirimler")), button, row);
        all->setObjectName(QStringLiteral("tumBildirimlerButton"));
        layout->addStretch();
        layout->addWidget(all);
        layout->addStretch();
        return row;
    };
    const core::DialogBodyBuilder body = [](core::Context, core::DialogRefresh) -> QWidget * {
        auto *frame = new QWidget;
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->addWidget(new OkunmamisBildirimler(frame));
        return frame;
    };
    QCoro::Task<QVariant> shown = core::Manager::openDialog(body, context, options);
    // The options and the body builder are locals of this coroutine, so they stay alive while it
    // is suspended here.
    co_await std::move(shown);
}

} // namespace notification
