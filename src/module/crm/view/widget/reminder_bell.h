#pragma once

#include <QToolButton>

class QLabel;

namespace core {
class AccountNotifier;
}

namespace crm {

//! The app bar's reminder bell: the outlined star, with a badge of the signed-in user's
//! reminder count (none at 0 or below, "999+" above 999). Pressing it opens the user's
//! reminders in the framework's dialog.
class ReminderBell final : public QToolButton
{
    Q_OBJECT
public:
    ReminderBell(core::AccountNotifier &notifier, QWidget *parent = nullptr);

    //! The badge's text; empty while no badge is shown.
    QString badgeText() const;
    QLabel *badge() const { return m_badge; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void openReminders();

    core::AccountNotifier &m_notifier;
    QLabel *m_badge;
};

} // namespace crm
