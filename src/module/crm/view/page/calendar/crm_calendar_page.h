#pragma once

// The personal CRM calendar ("CrmCalendar", the main navigation's "kisiselTakvim"): the calendar
// view over the page's `CrmCalendarNotifier` in the day, week, month and schedule views, the week
// of today first, scrolled to 08:45. Every change of the visible range loads it after the
// current frame; a tap on a free slot or a month cell opens the new-entry dialog, a tap on an
// entry its edit dialog; a drop or a resize moves the entry at once and the server's refusal
// puts it back (with the server's message). While the notifier loads, a dim layer with a spinner
// covers the calendar; a failed load shows above it with a retry, the entries stay.

#include "core/websocket/scheduler.h"
#include "module/crm/model/calendar/meeting.h"
#include "module/crm/public/crm_pages.h"
#include "page/manager.h"

#include <QColor>
#include <QDate>
#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace widget {
class BusyLayer;
class CalendarView;
struct TileLook;
} // namespace widget

namespace crm {

class CrmCalendarNotifier;
class MeetingDataSource;

//! What an entry's tile says: the first line (or the one row of a compact or all-day tile), the
//! text below it, whether a bell leads, its background.
struct MeetingTile
{
    QString firstLine;
    QString secondLine;
    bool bell = false;
    bool oneRow = false;
    QColor background;
};
MeetingTile meetingTile(const Meeting &meeting, bool monthView, const QColor &errorColor);
//! Draws the tile of `meeting` into `rect`.
void paintMeetingTile(QPainter &painter, const QRect &rect, const Meeting &meeting,
                      const widget::TileLook &look);

class CrmCalendar final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    explicit CrmCalendar(QWidget *parent = nullptr, core::Scheduler *scheduler = nullptr);
    ~CrmCalendar() override;

    CrmCalendarNotifier *notifier() const { return m_notifier; }
    widget::CalendarView *calendar() const { return m_calendar; }
    const MeetingDataSource *dataSource() const { return m_source.get(); }
    widget::BusyLayer *loadingLayer() const { return m_layer; }
    //! The failed load's view with its retry, or null.
    QWidget *loadError() const { return m_error; }

signals:
    //! A range load the view asked for has been applied (or failed).
    void rangeLoaded();

private:
    void rebuild();
    void showEntries();
    void loadRange(QDate first, QDate last);
    void moveEntry(int index, const QDateTime &start, const QDateTime &end);

    CrmCalendarNotifier *m_notifier = nullptr;
    widget::CalendarView *m_calendar = nullptr;
    std::shared_ptr<const MeetingDataSource> m_source;
    widget::BusyLayer *m_layer = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_error = nullptr;
    QDate m_first;
    QDate m_last;
    bool m_scrolled = false;
    quint64 m_shownRevision = 0;
    bool m_entriesPending = false;
};

//! Puts "CrmCalendar" into `pages`.
void registerCalendarPage(QHash<QString, CrmPageBuilder> &pages);

} // namespace crm
