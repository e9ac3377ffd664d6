#pragma once

// The calendar view of the widget library: one visible range in one mode and what it shows.
//
// - The owner's day columns (`CalendarMode::columns`) over a picked range, one column widget a
//   day in a row that scrolls sideways; the same days again refill the columns in place, other
//   days replace them, the old ones freed after the new ones painted (the session calendar).
// - Painted views over a `CalendarDataSource`, with a header (back, forward, today, a date
//   picker, the view switcher): day and week on an hourly axis of 50 px an hour with an all-day
//   panel and the current-time line, the six-week month grid (three tiles and a "+n" region a
//   cell), the schedule list. No widget per entry: the owner's `TilePainter` draws each tile.
//   Entries are dragged (a ghost with the drop time; at a side edge for a second the view steps
//   to the neighbouring range) and resized by their top or bottom edge; the view reports the
//   drop and leaves the entry where the data source says it is, so a refused move that the owner
//   puts back is shown back. Mirrored in right-to-left languages.
// - `prepareLatest` (prepare_latest.h): work of a load done on a pool, handed back only while
//   it is the latest.
//
// Timers (the edge step, the current-time line) run on a `core::Scheduler`, a manual one in
// tests.

#include "core/websocket/scheduler.h"
#include "widget/calendar/calendar_geometry.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPainter;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace widget {

class SDateInput;
class TextController;

//! What the view reads of its entries, by position.
class CalendarDataSource
{
public:
    virtual ~CalendarDataSource() = default;
    virtual int count() const = 0;
    virtual QDateTime startTime(int index) const = 0;
    virtual QDateTime endTime(int index) const = 0;
    virtual QString subject(int index) const = 0;
    virtual QColor color(int index) const = 0;
    virtual bool isAllDay(int index) const = 0;
    //! What stays the same of an entry across data sources (its identifier): a drag keeps hold
    //! of it while the owner replaces the source.
    virtual QString key(int index) const = 0;
};

//! How a tile is drawn.
struct TileLook
{
    //! A one-line tile: the month grid, the all-day panel, a short entry.
    bool compact = false;
    bool monthView = false;
    //! The ghost under the pointer while dragging.
    bool ghost = false;
};
using TilePainter =
    std::function<void(QPainter &painter, const QRect &rect, int index, const TileLook &look)>;

class CalendarCanvas;

class CalendarView final : public QWidget
{
    Q_OBJECT
public:
    //! `scheduler`: the timers' source (the event loop's when none).
    explicit CalendarView(QWidget *parent = nullptr, core::Scheduler *scheduler = nullptr);
    ~CalendarView() override;

    // Range and mode.
    CalendarMode mode() const { return m_mode; }
    void setMode(CalendarMode mode);
    QDate anchor() const { return m_anchor; }
    //! Shows the range around `day` (today when invalid).
    void setAnchor(QDate day);
    void stepForward() { setAnchor(stepAnchor(m_mode, m_anchor, 1)); }
    void stepBack() { setAnchor(stepAnchor(m_mode, m_anchor, -1)); }
    void goToday() { setAnchor(QDate::currentDate()); }
    //! The first and last day shown by the painted views.
    std::pair<QDate, QDate> visibleRange() const { return visibleDays(m_mode, m_anchor); }
    //! The picked range of the columns mode, and its days.
    void setRange(QDateTime start, QDateTime end);
    QList<QDate> rangeDays() const { return calendarDays(m_rangeStart, m_rangeEnd); }

    // The owner's day columns.
    using ColumnMaker = std::function<QWidget *(const QDate &day, QWidget *row)>;
    using ColumnVisitor = std::function<void(QWidget *column)>;
    //! A column for each of `days`. The same days as shown: `refill` on each and nothing made;
    //! other days: new ones from `make`, the replaced ones handed to `retire` and deleted on the
    //! next turn of the event loop.
    void showDayColumns(const QList<QDate> &days, const ColumnMaker &make,
                        const ColumnVisitor &refill, const ColumnVisitor &retire);
    const QList<QWidget *> &dayColumns() const { return m_columns; }
    const QList<QDate> &columnDays() const { return m_columnDays; }
    QScrollArea *columnsArea() const { return m_columnsArea; }

    // The painted views.
    void setDataSource(std::shared_ptr<const CalendarDataSource> source);
    const CalendarDataSource *dataSource() const { return m_source.get(); }
    void setTilePainter(TilePainter painter);
    //! Scrolls the hourly axis so that `time` is at the top.
    void scrollToTime(const QTime &time);
    //! The painted part of the current mode (the time grid in day and week).
    QWidget *canvas() const;
    //! The day headers and all-day panel above the time grid.
    QWidget *allDayPanel() const;
    QWidget *header() const { return m_header; }
    //! The drop time shown while dragging; empty otherwise.
    QString dropLabel() const;

    //! Where entry `index` is drawn now (the first piece of a long one), on the canvas or, for
    //! an all-day entry in day and week, on the all-day panel; empty when it is not shown.
    QRect tileRect(int index) const;
    //! The canvas point of `time` on `day` (the time grid), or of the day's cell (the month).
    QPoint pointOf(const QDate &day, const QTime &time) const;
    //! The tiles the month cell of `day` draws and how many more it holds.
    std::pair<QList<int>, int> monthCell(const QDate &day) const;

signals:
    //! The visible range changed (first display, a step, today, the picker, a view switch, a
    //! drag's edge step).
    void rangeChanged(QDate first, QDate last, widget::CalendarMode mode);
    void entryTapped(int index);
    //! A free slot (its hour) or a month cell (the day at 00:00) was tapped.
    void slotTapped(QDateTime at);
    //! An entry was dropped at a new start (its end is the owner's business).
    void entryDropped(int index, QDateTime start);
    void entryResized(int index, QDateTime start, QDateTime end);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class CalendarCanvas;
    void rebuildIndex();
    void refreshHeader();
    void announce();
    void showMode();
    void edgeStep(int direction);
    void cancelEdge();

    core::QtScheduler m_ownScheduler;
    core::Scheduler *m_scheduler = nullptr;
    CalendarMode m_mode = CalendarMode::week;
    QDate m_anchor;
    QDateTime m_rangeStart;
    QDateTime m_rangeEnd;
    bool m_announced = false;

    //! An entry's local days and minutes, read once per source.
    struct EntryTimes
    {
        QDate startDay;
        QDate endDay;
        int startMinute = 0;
        int endMinute = 0;
        qint64 minutes = 0;
        int startOn(const QDate &day) const { return day == startDay ? startMinute : 0; }
        int endOn(const QDate &day) const { return day == endDay ? endMinute : 24 * 60; }
    };

    std::shared_ptr<const CalendarDataSource> m_source;
    QList<EntryTimes> m_times;
    TilePainter m_painter;
    //! Timed entries by local day (an entry over several days on each), sorted by start.
    QHash<QDate, QList<int>> m_timed;
    QHash<QDate, QList<Lane>> m_lanes;
    QHash<QDate, QList<int>> m_allDay;

    QWidget *m_header = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    QToolButton *m_today = nullptr;
    SDateInput *m_picker = nullptr;
    TextController *m_pickerText = nullptr;
    QLabel *m_title = nullptr;
    QList<QToolButton *> m_modeButtons;
    QStackedWidget *m_stack = nullptr;
    QScrollArea *m_columnsArea = nullptr;
    QList<QWidget *> m_columns;
    QList<QDate> m_columnDays;
    QWidget *m_timePage = nullptr;
    CalendarCanvas *m_strip = nullptr;
    QScrollArea *m_gridArea = nullptr;
    CalendarCanvas *m_grid = nullptr;
    CalendarCanvas *m_month = nullptr;
    QScrollArea *m_scheduleArea = nullptr;
    CalendarCanvas *m_schedule = nullptr;
    std::unique_ptr<core::Scheduler::Timer> m_edgeTimer;
    int m_edgeDirection = 0;
    std::unique_ptr<core::Scheduler::Timer> m_clock;
};

} // namespace widget
