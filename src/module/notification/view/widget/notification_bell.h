#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QToolButton>

namespace core {
class AccountNotifier;
}

namespace notification {

//! The app bar's bell over the unread count of `AccountNotifier`: an outlined bell without badge
//! for 0 or less, a ringing bell with the count (up to "999+") otherwise. Pressing it opens the
//! unread-notifications dialog.
class NotificationBell : public QToolButton
{
    Q_OBJECT
public:
    NotificationBell(core::AccountNotifier &counter, QWidget *context, QWidget *parent = nullptr);

    //! The badge text of a count: empty for 0 or less, the number up to 999, "999+" above.
    static QString badgeTextFor(int count);
    //! The badge as shown now.
    QString badgeText() const;
    //! True while the bell rings (a count above 0).
    bool isRinging() const;

    //! Opens the unread-notifications dialog, as a press does; completes when it closes.
    static QCoro::Task<> openPanel(QPointer<QWidget> context);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int count() const;

    QPointer<core::AccountNotifier> m_counter;
    QPointer<QWidget> m_context;
};

} // namespace notification
