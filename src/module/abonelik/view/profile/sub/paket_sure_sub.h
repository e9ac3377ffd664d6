#pragma once

// `PaketSureSub`: the duration page of one member package ("sure_duzenle"). It shows the stored
// period with its defined and remaining days, lets staff pick a new start and end by hand, and
// extend the end by a number of days. Both ways send the same change, a start and an end
// ("update-user-packet-date"), after a confirmation that shows the old and the new dates.
//
// The editor starts from the stored dates after every fetch. A picked start lies at 00:00:00 and
// a picked end at 23:59:59 local time; the remaining-days tile follows the editor, the start,
// end and defined-days tiles the stored dates. Days are added as calendar days (the time of day
// is kept), at most 36,500 in one go.
//
// The inputs are built once and stay while the user types; only the parts that follow the typed
// or picked values (the tiles, the comparison of old and new dates, the new-end banner) are
// refreshed.

#include "module/abonelik/view/profile/sub/package_sub_page.h"

#include <QDateTime>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace widget {
class SButton;
class SButtonGrandient;
class SDateInput;
class STextInput;
class TextController;
} // namespace widget

namespace abonelik {

class PaketSureSub : public PackageSubPage
{
    Q_OBJECT
public:
    PaketSureSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
    ~PaketSureSub() override;

    //! The record's dates (the moment of the fetch for a missing one); before the first fetch
    //! the moment the page was made.
    QDateTime storedStart() const { return m_storedStart; }
    QDateTime storedEnd() const { return m_storedEnd; }
    //! The dates in the editor.
    QDateTime editedStart() const { return m_editedStart; }
    QDateTime editedEnd() const { return m_editedEnd; }
    //! Whether either edited date differs from the stored one.
    bool datesChanged() const;

    //! The start field took a day: the edited start becomes that day at 00:00:00.
    void pickStart(const QDate &day);
    //! The end field took a day: the edited end becomes that day at 23:59:59.
    void pickEnd(const QDate &day);

    //! "sure_ekle": extends the edited end by the typed days after a confirmation and saves it
    //! with the edited start. Ignored while a save runs.
    QCoro::Task<> addDays();
    //! "tarihleri_kaydet": saves the edited dates after the checks and a confirmation. Ignored
    //! while a save runs.
    QCoro::Task<> commitManualDates();

    //! The date a change sends: the local date-time in ISO-8601 with milliseconds and no zone.
    static QString sentDateText(const QDateTime &moment);

protected:
    void recordFetched() override;

private:
    void buildContent();
    QWidget *buildStatusSection();
    QWidget *buildEditSection();
    QWidget *buildAddSection();
    //! Follows the loading flag and the record: spinner, "paket_bulunamdi" or the sections.
    void refreshShownState();
    //! Refreshes everything that follows the stored and edited dates and the typed days.
    void refreshFigures();
    void refreshChanges();
    void refreshNewEnd();
    //! Sends a start and an end; true when saved.
    QCoro::Task<bool> commit(QDateTime start, QDateTime end);

    QDateTime m_storedStart;
    QDateTime m_storedEnd;
    QDateTime m_editedStart;
    QDateTime m_editedEnd;

    widget::TextController *m_startText = nullptr;
    widget::TextController *m_endText = nullptr;
    widget::TextController *m_daysText = nullptr;

    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingView = nullptr;
    QWidget *m_missingView = nullptr;
    QWidget *m_contentView = nullptr;

    QLabel *m_startValue = nullptr;
    QLabel *m_endValue = nullptr;
    QLabel *m_definedValue = nullptr;
    QLabel *m_remainingValue = nullptr;

    widget::SDateInput *m_startInput = nullptr;
    widget::SDateInput *m_endInput = nullptr;
    QWidget *m_changesBox = nullptr;
    QVBoxLayout *m_changesSummary = nullptr;
    widget::SButtonGrandient *m_saveButton = nullptr;

    widget::STextInput *m_daysInput = nullptr;
    widget::SButton *m_addButton = nullptr;
    QVBoxLayout *m_newEndSlot = nullptr;
};

} // namespace abonelik
