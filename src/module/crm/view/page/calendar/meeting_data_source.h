#pragma once

// The calendar view's entries over the page's `Meeting`s, by position, and an entry as the view
// moved or resized it.

#include "module/crm/model/calendar/meeting.h"
#include "widget/calendar/calendar_view.h"

namespace crm {

class MeetingDataSource final : public widget::CalendarDataSource
{
public:
    explicit MeetingDataSource(QList<Meeting> meetings)
        : m_meetings(std::move(meetings))
    {}

    int count() const override { return int(m_meetings.size()); }
    QDateTime startTime(int index) const override { return m_meetings.at(index).start; }
    QDateTime endTime(int index) const override { return m_meetings.at(index).end; }
    QString subject(int index) const override { return m_meetings.at(index).message; }
    QColor color(int index) const override { return m_meetings.at(index).color; }
    bool isAllDay(int index) const override { return m_meetings.at(index).allDay; }
    QString key(int index) const override { return m_meetings.at(index).id; }

    const Meeting &meeting(int index) const { return m_meetings.at(index); }
    const QList<Meeting> &meetings() const { return m_meetings; }
    //! The entry at `index` at the start and end the view gave it (identity, kind and customer
    //! kept).
    Meeting convertAppointmentToObject(int index, const QDateTime &start,
                                       const QDateTime &end) const
    {
        Meeting moved = m_meetings.at(index);
        moved.start = start;
        moved.end = end;
        return moved;
    }

private:
    QList<Meeting> m_meetings;
};

} // namespace crm
