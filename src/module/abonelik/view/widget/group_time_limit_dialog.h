#pragma once

// The weekly time-limit settings of the package group being edited: a dialog over the window
// with the master switch, the every-day window and one card per weekday, and the 24-hour time
// picker its time boxes open. Every change goes into the notifier's form at once; the group's
// editor sends it with the group.

#include "page/overlay_dialog.h"

#include <QPointer>
#include <QTime>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QTimeEdit;
class QToolButton;

namespace widget {
class SCheckbox;
}

namespace abonelik {

class OnOffSwitch;
class PacketGroupNotifier;

//! Shows the settings dialog over `parent`'s window for the time limits in `notifier`'s form and
//! returns at once; every change is written into the form at once.
void showTimeLimitSettingsDialog(PacketGroupNotifier *notifier, QWidget *parent);

//! A small picker of a time of day: hour and minute on a 24-hour clock whatever the locale.
class TimePickerDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    TimePickerDialog(QWidget *window, const QTime &start);

    QTimeEdit *timeEdit() const { return m_time; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

    //! Opens a picker over `window` at `start`; a confirmed time reaches `onChosen` as "HH:mm",
    //! a cancelled picker calls nothing.
    static TimePickerDialog *pick(QWidget *window, const QTime &start,
                                  std::function<void(const QString &)> onChosen);

private:
    QTimeEdit *m_time;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
};

//! The settings dialog: 90 % of the window's width and 80 % of its height.
class GroupTimeLimitDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    GroupTimeLimitDialog(QWidget *window, PacketGroupNotifier *notifier);

    //! The controls of one day card, `d_1` (index 0) to `d_7`.
    struct DayCard
    {
        QWidget *card = nullptr;
        OnOffSwitch *status = nullptr;
        QWidget *details = nullptr;
        QPushButton *start = nullptr;
        QPushButton *expiry = nullptr;
        widget::SCheckbox *block = nullptr;
    };

    OnOffSwitch *masterSwitch() const { return m_master; }
    OnOffSwitch *allDaysSwitch() const { return m_allDays; }
    QWidget *allDaysDetails() const { return m_allDetails; }
    QPushButton *allStartBox() const { return m_allStart; }
    QPushButton *allExpiryBox() const { return m_allExpiry; }
    const DayCard &day(int index) const { return m_days.at(index); }
    QPushButton *doneButton() const { return m_done; }
    QToolButton *closeButton() const { return m_close; }
    //! The picker a time box opened last, while it is open.
    TimePickerDialog *openPicker() const { return m_picker; }

    //! Shows the form's values: the switches, the times and which parts are open.
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildMasterRow(QWidget *parent);
    QWidget *buildAllDaysCard(QWidget *parent);
    QWidget *buildDayCard(int index, QWidget *parent);
    QPushButton *timeBox(const QString &iconName, QWidget *parent);
    void askTime(const QString &stored, const QTime &fallback,
                 std::function<void(const QString &)> onChosen);
    void fitToWindow();

    QPointer<PacketGroupNotifier> m_notifier;
    QPointer<QWidget> m_window;
    OnOffSwitch *m_master = nullptr;
    OnOffSwitch *m_allDays = nullptr;
    QWidget *m_allDetails = nullptr;
    QPushButton *m_allStart = nullptr;
    QPushButton *m_allExpiry = nullptr;
    std::array<DayCard, 7> m_days{};
    QPushButton *m_done = nullptr;
    QToolButton *m_close = nullptr;
    QPointer<TimePickerDialog> m_picker;
};

} // namespace abonelik
