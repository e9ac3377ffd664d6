/*
 * Keeps a count badge in step with the account notifier and opens the reminder list in a dialog.
 * The constructor subscribes to the notifier and fills the badge once; after that a change signal
 * leads to `refresh`, which reads the count again. A click starts the dialog coroutine without
 * waiting for it.
 */
#include "module/crm/view/widget/reminder_bell.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_notifier.h"
#include "module/crm/model/lead/lead_rules.h"
#include "module/crm/view/widget/gorusme/gorusme_widgets.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace crm {

ReminderBell::ReminderBell(core::AccountNotifier &notifier, QWidget *parent)
    : QToolButton(parent)
    , m_notifier(notifier)
    , m_badge(new QLabel(this))
{
    setObjectName(QStringLiteral("crmReminderBell"));
    setAutoRaise(true);
    setFixedSize(44, 40);
    setCursor(Qt::PointingHandCursor);
    setToolTip(core::Lang::txt(QStringLiteral("hatirlatmalarim")));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Only the star is in the layout; the badge is a free child, so it can overlap the star and
    // has to be placed by hand.
    row->addWidget(widget::iconLabel(QStringLiteral("star_outline"), colors.onPrimary, 24, this), 0,
                   Qt::AlignCenter);
    m_badge->setObjectName(QStringLiteral("crmReminderBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(QStringLiteral("background:#e53935;color:white;border-radius:8px;"
                                          "padding:0 4px;font-size:10px;font-weight:700;"));
    connect(&notifier, &core::ChangeNotifier::changed, this, &ReminderBell::refresh);
    connect(this, &QToolButton::clicked, this, &ReminderBell::openReminders);
    refresh();
}

QString ReminderBell::badgeText() const
{
    // `isHidden` tests the badge's own flag, where `isVisible` would also be false while the bell
    // or its window is not shown yet.
    return m_badge->isHidden() ? QString() : m_badge->text();
}

void ReminderBell::refresh()
{
    const std::optional<QString> text = bellBadgeText(m_notifier.hatirlatmaSayisi);
    m_badge->setVisible(text.has_value());
    m_badge->setText(text.value_or(QString()));
    // The order matters: the badge takes its size from the new text, and its width then sets its
    // place. In the 44 pixel wide bell a badge 20 wide goes to x = 44 - 20 - 2 = 22.
    m_badge->adjustSize();
    m_badge->move(width() - m_badge->width() - 2, 2);
}

void ReminderBell::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    m_badge->move(width() - m_badge->width() - 2, 2);
}

namespace {

QCoro::Task<> rbOpen(QPointer<ReminderBell> bell)
{
    core::DialogOptions options;
    options.title = core::Lang::txt(QStringLiteral("hatirlatmalarim"));
    options.titleIcon =
        tmpl::MaterialIcon::icon(QStringLiteral("star_outline"), tmpl::getColors().primary);
    options.scrollable = false;
    options.onBottomWidget = [](core::Context, core::DialogRefresh) { return new QWidget; };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [](core::Context, core::DialogRefresh) -> QWidget * { return new Hatirlatmalarim; }, bell,
        options);
    co_await std::move(dialog);
}

} // namespace

void ReminderBell::openReminders()
{
    core::fireAndForget(rbOpen(this), "crm reminders dialog");
}

} // namespace crm
