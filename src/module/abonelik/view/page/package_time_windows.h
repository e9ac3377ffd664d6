#pragma once

// The weekly entry and exit windows of the package form: the controls of the form's
// time-window card, under the card's title.

#include <QPointer>
#include <QWidget>
#include <array>

class QFrame;
class QLabel;

namespace widget {
class SCheckbox;
class SDateInput;
} // namespace widget

namespace abonelik {

class PaketOlusturNotifier;

//! The controls of the form's time-window section (without its title): the restriction switch
//! with its warning and, while it is on, the whole-week window or the seven days with their
//! late-exit switches and the two notes. The values are the form state's (its `windows` and
//! its window time inputs); hiding a part never clears what it holds. The section follows its
//! own switches and every change of the state.
class PackageTimeWindowsSection : public QWidget
{
    Q_OBJECT
public:
    explicit PackageTimeWindowsSection(PaketOlusturNotifier *state, QWidget *parent = nullptr);
    ~PackageTimeWindowsSection() override;

    //! The controls of one weekday, Monday (index 0) to Sunday.
    struct DayRow
    {
        widget::SCheckbox *status = nullptr;
        widget::SDateInput *start = nullptr;
        widget::SDateInput *expiry = nullptr;
        //! The indented late-exit row, shown while the day is on.
        QWidget *lateExitRow = nullptr;
        widget::SCheckbox *cikisEngel = nullptr;
    };

    widget::SCheckbox *enableBox() const { return m_enable; }
    QLabel *enableWarning() const { return m_warning; }
    //! Everything under the restriction switch: shown while it is on.
    QWidget *windowsPanel() const { return m_windows; }
    widget::SCheckbox *weekBox() const { return m_week; }
    widget::SDateInput *weekStart() const { return m_weekStart; }
    widget::SDateInput *weekExpiry() const { return m_weekExpiry; }
    //! The seven days and the two notes: shown while the whole-week window is off.
    QWidget *daysPanel() const { return m_days; }
    const DayRow &day(int index) const { return m_dayRows.at(index); }
    QLabel *unselectedDaysNote() const { return m_unselectedNote; }
    QLabel *lateExitNote() const { return m_lateExitNote; }

    //! Shows the state's switches and which parts are open.
    void refresh();

private:
    QWidget *buildWeekRow(QWidget *parent);
    QWidget *buildDayRows(QWidget *parent);
    //! Stores a switch of the section, shows it and tells the form.
    void store(bool &flag, bool on);

    QPointer<PaketOlusturNotifier> m_state;
    widget::SCheckbox *m_enable = nullptr;
    QLabel *m_warning = nullptr;
    QWidget *m_windows = nullptr;
    widget::SCheckbox *m_week = nullptr;
    widget::SDateInput *m_weekStart = nullptr;
    widget::SDateInput *m_weekExpiry = nullptr;
    QWidget *m_days = nullptr;
    std::array<DayRow, 7> m_dayRows{};
    QLabel *m_unselectedNote = nullptr;
    QLabel *m_lateExitNote = nullptr;
};

} // namespace abonelik
