/*
 * Builds the common card of a plan dialog and runs its one sending path. The constructor lays out
 * the title and subtitle, derived dialogs append their rows to the same column, and
 * addMainButton() closes it with the busy mark and button. send() holds m_busy for the length of a
 * request, and reject() reads that flag.
 */
#include "module/diyetisyen/view/page/plan_dialog_base.h"

#include "core/async/awaited_call.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace diyetisyen {

PlanDialog::PlanDialog(QWidget *window, const QString &title, const QString &subtitle,
                       const QColor &color, int maxWidth)
    : core::OverlayDialog(window, true)
    , m_column(new QVBoxLayout)
{
    // The card is 40 pixels narrower than the window, kept within 300 and maxWidth: with maxWidth
    // 560, a 500 wide window gives 460, a 1000 wide one 560, no window 520.
    card()->setFixedWidth(std::clamp((window ? window->width() : maxWidth) - 40, 300, maxWidth));
    m_column->setContentsMargins(20, 18, 20, 18);
    m_column->setSpacing(10);
    auto *head = widget::textLabel(title, 18, true, color, card());
    head->setWordWrap(true);
    m_column->addWidget(head);
    if (!subtitle.isEmpty())
        m_column->addWidget(
            widget::textLabel(subtitle, 13, false, tmpl::getColors().onSurface, card()));
    cardLayout()->addLayout(m_column);
}

QPushButton *PlanDialog::addMainButton(const QString &text, const QColor &background,
                                       const QString &icon, const QString &objectName,
                                       std::function<void()> action)
{
    m_busyMark = widget::loadingPanel(QString(), card());
    m_busyMark->setFixedHeight(48);
    m_busyMark->hide();
    m_column->addWidget(m_busyMark);
    QPushButton *button = widget::flatButton(text, background, Qt::white, card(), icon);
    button->setObjectName(objectName);
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    m_column->addWidget(button, 0, Qt::AlignHCenter);
    return button;
}

void PlanDialog::setBusy(bool busy)
{
    m_busy = busy;
    // A dialog that never calls addMainButton() has no mark, so only the flag changes.
    if (m_busyMark)
        m_busyMark->setVisible(busy);
}

QCoro::Task<bool> PlanDialog::send(std::function<QCoro::Task<core::RestResult>()> call,
                                   QString success)
{
    // A second tap while the first request runs would send it twice.
    if (m_busy)
        co_return false;
    // The dialog can be destroyed while the request is awaited; self must be tested before any
    // member is touched again.
    QPointer<PlanDialog> self(this);
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, {.set = [this](bool on) { setBusy(on); }}, std::move(call));
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!self || !saved)
        co_return false;
    core::MessageDialog::show(success, core::MessageDialogType::success);
    closeWith(true);
    co_return true;
}

void PlanDialog::reject()
{
    // While a request runs the dialog stays: its owner acts on the answer only.
    if (!m_busy)
        core::OverlayDialog::reject();
}

} // namespace diyetisyen
