/*
 * Shows a calendar as a day, week, month or schedule page, or as day columns built by the owner,
 * and turns mouse presses on entries and empty slots into signals. CalendarView keeps the mode,
 * the anchor day and the data source, and rebuildIndex sorts the source into per-day lists that
 * the four CalendarCanvas widgets read back through their view pointer. Painting and hit-testing
 * both take their rectangles from placed(), so what is drawn is also what is clicked. New data
 * must go through the index first, then the heights, then the repaint. A drop or resize is only
 * emitted: the entries themselves stay as the source gives them.
 */
#include "widget/calendar/calendar_view.h"

#include "core/i18n/lang.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace widget {

namespace {

using core::Lang;

constexpr int kAxisWidth = 56;
constexpr int kGridTop = 8;
constexpr int kDayHeaderHeight = 40;
constexpr int kAllDayRow = 20;
constexpr int kMonthHeader = 24;
constexpr int kMonthDayLine = 20;
constexpr int kMonthTile = 20;
// Read by monthCell for how many entries a cell gets, and by the painting and the release handler
// for where the "+n" line starts, so all three move together when it changes.
constexpr int kMonthTiles = 3;
constexpr int kScheduleDay = 28;
constexpr int kScheduleEntry = 44;
// Serves both drag zones: the side edges, which step the range, and the top and bottom of the
// scroll window, which scroll the hours.
constexpr int kEdgeZone = 24;
constexpr int kResizeGrip = 5;
constexpr int kSnapMinutes = 15;
constexpr std::chrono::milliseconds kEdgeDelay{1000};

//! A moment in local time; one already local is taken as it is (a conversion looks the time
//! zone up, which a month of entries would do thousands of times).
QDateTime localMoment(const QDateTime &moment)
{
    return moment.timeSpec() == Qt::LocalTime ? moment : moment.toLocalTime();
}

//! The moment at `y` of `day`, rounded to the nearest quarter (an end may be midnight).
QDateTime roundedMoment(const QDate &day, int y)
{
    // The first division rounds to a whole minute, the second to a quarter: 97 minutes gives (97 +
    // 7) / 15 = 6, so 90, while 98 gives 7, so 105. The clamp takes care of a pointer above or
    // below the grid, and its upper end of 1440 is midnight of the next day.
    int minutes = (y * 60 + kHourHeight / 2) / kHourHeight;
    minutes = std::clamp((minutes + kSnapMinutes / 2) / kSnapMinutes * kSnapMinutes, 0, 24 * 60);
    return QDateTime(day, QTime(0, 0)).addSecs(qint64(minutes) * 60);
}

QString weekdayShort(const QDate &day)
{
    return datePickerLocale().dayName(day.dayOfWeek(), QLocale::ShortFormat);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The painted parts

class CalendarCanvas final : public QWidget
{
public:
    // The value also indexes the object names in the constructor, so a new part needs its name in
    // the same position there.
    enum class Part { strip, grid, month, schedule };

    // One tile on one day. An entry that runs over several days has a Placed for each shown day,
    // all with the same index, so the day tells them apart.
    struct Placed
    {
        int index = -1;
        QRect rect;
        QDate day;
        TileLook look;
    };

    // The view must outlive the canvas, which holds a bare pointer to it and reads all its data
    // through that pointer.
    CalendarCanvas(Part part, CalendarView *view, QWidget *parent)
        : QWidget(parent)
        , m_part(part)
        , m_view(view)
    {
        // Move events then come only while a button is held, which is all the dragging needs.
        setMouseTracking(false);
        // Tells Qt not to clear the background, so paintEvent has to fill the whole exposed
        // rectangle before drawing anything else.
        setAttribute(Qt::WA_OpaquePaintEvent);
        static const char *const names[] = {"calendarAllDay", "calendarGrid", "calendarMonth",
                                            "calendarSchedule"};
        setObjectName(QString::fromLatin1(names[int(part)]));
    }

    Part part() const { return m_part; }
    // Worked out anew from the view's range on each call, so a canvas keeps no list of days that
    // could go stale when the anchor or mode changes.
    QList<QDate> days() const
    {
        const auto [first, last] = m_view->visibleRange();
        return calendarDays(QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(0, 0)));
    }

    //! The columns' area (grid and strip share one, the strip's taken from the grid).
    QRect columnsArea() const
    {
        // The hour axis sits on the reading side: left of the columns normally, right of them in a
        // right-to-left layout, where the columns start at 0.
        const bool rtl = isRightToLeft();
        if (m_part == Part::grid) {
            return QRect(rtl ? 0 : kAxisWidth, 0, std::max(1, width() - kAxisWidth), height());
        }
        // The grid is narrower than the strip by its scroll bar, so the left edge is mapped from
        // the grid through the view into this widget. With the strip's own width the day headers
        // would not stand over their columns.
        const QRect grid = m_view->m_grid->columnsArea();
        const int left = mapFrom(m_view, m_view->m_grid->mapTo(m_view, QPoint(grid.left(), 0))).x();
        return QRect(left, 0, grid.width(), height());
    }

    // Cells run row by row, seven to a row, in six rows. Each row's edges are multiplied before
    // dividing, so the rows meet without gaps and use up the whole height: with 436 pixels the
    // first row ends at 72 and the second at 145, one pixel taller.
    QRect monthCellRect(int cell) const
    {
        const QRect area(0, kMonthHeader, width(), height() - kMonthHeader);
        const QRect column = columnRect(cell % 7, 7, area, isRightToLeft());
        const int row = cell / 7;
        const int top = area.top() + row * area.height() / 6;
        const int bottom = area.top() + (row + 1) * area.height() / 6;
        return QRect(column.left(), top, column.width(), bottom - top);
    }

    // The fullest shown day decides the height for all columns. The result stays between 1 and 4,
    // so the strip keeps one empty row when there are no all-day entries, and is 40 + 4 * 20 + 2 =
    // 122 pixels at its tallest.
    int allDayRows() const
    {
        int rows = 1;
        for (const QDate &day : days())
            rows = std::max(rows, int(m_view->m_allDay.value(day).size()));
        return std::min(rows, 4);
    }

    //! The schedule's rows: a day's header (index -1) or an entry, with their tops.
    struct Row
    {
        QDate day;
        int index = -1;
        int top = 0;
        int height = 0;
    };
    // Stacks the rows from the top, leaving out days without entries; all-day entries come before
    // timed ones. A day with two entries puts its header at 0 and the entries at 28 and 72, so the
    // next day's header starts at 116.
    QList<Row> scheduleRows() const
    {
        QList<Row> rows;
        int top = 0;
        for (const QDate &day : days()) {
            QList<int> entries = m_view->m_allDay.value(day);
            entries += m_view->m_timed.value(day);
            if (entries.isEmpty())
                continue;
            rows.append({day, -1, top, kScheduleDay});
            top += kScheduleDay;
            for (int index : std::as_const(entries)) {
                rows.append({day, index, top, kScheduleEntry});
                top += kScheduleEntry;
            }
        }
        return rows;
    }

    // The single source of tile geometry for painting, hit-testing and the view's tileRect. The
    // order counts: later tiles are painted over earlier ones. Without a data source the list is
    // empty.
    QList<Placed> placed() const
    {
        QList<Placed> tiles;
        const CalendarDataSource *source = m_view->m_source.get();
        if (!source)
            return tiles;
        const QList<QDate> shown = days();
        const bool rtl = isRightToLeft();
        switch (m_part) {
        case Part::grid: {
            const QRect area = columnsArea();
            for (int c = 0; c < shown.size(); ++c) {
                const QDate day = shown.at(c);
                const QRect column =
                    columnRect(c, int(shown.size()), area, rtl).adjusted(2, 0, -2, 0);
                const QList<int> &entries = m_view->m_timed.value(day);
                // Runs parallel to the entries of that day: the lane at i belongs to the entry at
                // i, because rebuildIndex makes the lanes from the sorted list.
                const QList<Lane> &lanes = m_view->m_lanes.value(day);
                for (qsizetype i = 0; i < entries.size(); ++i) {
                    const int index = entries.at(i);
                    const Lane lane = lanes.value(i);
                    // Lanes share the column's width. With 200 pixels and three lanes each tile is
                    // 66 wide and lane 2 starts at 133. The inner maximum avoids a division by
                    // zero when an entry has no lane, the outer one keeps a crowded tile at least
                    // 8 pixels wide.
                    const int width = std::max(8, column.width() / std::max(1, lane.lanes));
                    const int offset = lane.lane * column.width() / std::max(1, lane.lanes);
                    // Lanes are counted from the right edge in a right-to-left layout. The + 1 is
                    // there because QRect::right() is the last pixel inside the rectangle, not the
                    // one after it.
                    const int x =
                        rtl ? column.right() + 1 - offset - width : column.left() + offset;
                    const CalendarView::EntryTimes &times = m_view->m_times.at(index);
                    const int y = kGridTop + minutesHeight(times.startOn(day));
                    const int bottom = kGridTop + minutesHeight(times.endOn(day));
                    // A very short entry still gets 14 pixels, less the one pixel left free
                    // between neighbours, so that it can be seen and clicked.
                    const QRect rect(x, y, width - 1, std::max(bottom - y, 14) - 1);
                    // Compact goes by the entry's full length, not by the part that falls on this
                    // day: an entry of 59 minutes is compact, one of 60 is not.
                    tiles.append({index, rect, day, {.compact = times.minutes < 60}});
                }
            }
            break;
        }
        case Part::strip: {
            const QRect area = columnsArea();
            const int rows = allDayRows();
            for (int c = 0; c < shown.size(); ++c) {
                const QDate day = shown.at(c);
                const QRect column =
                    columnRect(c, int(shown.size()), area, rtl).adjusted(2, 0, -2, 0);
                const QList<int> &entries = m_view->m_allDay.value(day);
                for (qsizetype i = 0; i < entries.size() && i < rows; ++i)
                    tiles.append({entries.at(i),
                                  QRect(column.left(), kDayHeaderHeight + int(i) * kAllDayRow,
                                        column.width(), kAllDayRow - 2),
                                  day,
                                  {.compact = true}});
            }
            break;
        }
        case Part::month: {
            for (int cell = 0; cell < shown.size() && cell < 42; ++cell) {
                const QDate day = shown.at(cell);
                const QRect rect = monthCellRect(cell).adjusted(2, 0, -2, 0);
                // Takes the same capped list that paintMonth counts from, so the tiles and the
                // "+n" number always add up to the day's entries.
                const auto [entries, more] = m_view->monthCell(day);
                Q_UNUSED(more)
                for (qsizetype i = 0; i < entries.size(); ++i)
                    tiles.append(
                        {entries.at(i),
                         QRect(rect.left(), rect.top() + kMonthDayLine + int(i) * kMonthTile,
                               rect.width(), kMonthTile - 2),
                         day,
                         {.compact = true, .monthView = true}});
            }
            break;
        }
        case Part::schedule:
            for (const Row &row : scheduleRows()) {
                // Header rows carry index -1 and get no tile; paintSchedule draws them itself.
                if (row.index >= 0)
                    tiles.append(
                        {row.index,
                         QRect(16, row.top + 2, std::max(40, width() - 32), row.height - 4),
                         row.day,
                         {}});
            }
            break;
        }
        return tiles;
    }

    // Searches from the back because the last tile is painted on top, so where tiles overlap the
    // one the user sees wins.
    std::optional<Placed> tileAt(const QPoint &point) const
    {
        const QList<Placed> tiles = placed();
        for (auto it = tiles.crbegin(); it != tiles.crend(); ++it) {
            if (it->rect.contains(point))
                return *it;
        }
        return std::nullopt;
    }

    // Gives an invalid date when the point is outside the cells or columns; callers test for that
    // before using the day.
    QDate dayAt(const QPoint &point) const
    {
        const QList<QDate> shown = days();
        if (m_part == Part::month) {
            for (int cell = 0; cell < shown.size() && cell < 42; ++cell) {
                if (monthCellRect(cell).contains(point))
                    return shown.at(cell);
            }
            return {};
        }
        const int column = columnAt(point.x(), int(shown.size()), columnsArea(), isRightToLeft());
        return column < 0 ? QDate() : shown.at(column);
    }

    QString dropText() const { return m_dragging ? dropTimeText(m_dropStart.time()) : QString(); }

    // The view turns these hints into fixed or minimum heights, so they have to be asked for again
    // after the data or the range changes. The strip's and the schedule's depend on the entries,
    // and an empty schedule still keeps 120 pixels for its message.
    QSize sizeHint() const override
    {
        switch (m_part) {
        case Part::grid:
            return {600, kGridTop + kDayHeight + 8};
        case Part::strip:
            return {600, kDayHeaderHeight + allDayRows() * kAllDayRow + 2};
        case Part::month:
            return {600, 480};
        case Part::schedule: {
            const QList<Row> rows = scheduleRows();
            return {600, rows.isEmpty() ? 120 : rows.last().top + rows.last().height + 8};
        }
        }
        return {600, 400};
    }

    //! The drop worked out again where the pointer is (the range under it changed).
    void redrag()
    {
        if (m_dragging)
            dragTo(m_lastPoint);
    }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Grip { move, top, bottom };
    // What was under the pointer when the button went down. The tile is empty for a press on free
    // space, and the key identifies the entry even if a new data source gives it another index
    // during the drag.
    struct Press
    {
        QPoint at;
        std::optional<Placed> tile;
        QString key;
        Grip grip = Grip::move;
    };

    void paintTile(QPainter &painter, const Placed &tile) const;
    void paintGrid(QPainter &painter, const QRect &exposed) const;
    void paintStrip(QPainter &painter) const;
    void paintMonth(QPainter &painter) const;
    void paintSchedule(QPainter &painter, const QRect &exposed) const;
    void dragTo(const QPoint &point);
    int currentIndex() const;

    Part m_part;
    CalendarView *m_view;
    std::optional<Press> m_pressed;
    bool m_dragging = false;
    QDateTime m_dropStart;
    QDateTime m_dropEnd;
    // Where the dragged entry would land, in this widget's coordinates. Empty when no drop has
    // been worked out, and then nothing is painted for it.
    QRect m_ghost;
    // Kept for redrag, which has to repeat the last step when the range changes under a pointer
    // that is not moving.
    QPoint m_lastPoint;
};

// Finds the pressed entry in the current source. The old index is tried first and trusted only if
// its key still matches; otherwise all keys are searched. Gives -1 when nothing was pressed or the
// entry is gone, for instance after stepping to a range whose data does not hold it.
int CalendarCanvas::currentIndex() const
{
    const CalendarDataSource *source = m_view->m_source.get();
    if (!m_pressed || !m_pressed->tile || !source)
        return -1;
    const int index = m_pressed->tile->index;
    if (index < source->count() && source->key(index) == m_pressed->key)
        return index;
    for (int i = 0; i < source->count(); ++i) {
        if (source->key(i) == m_pressed->key)
            return i;
    }
    return -1;
}

void CalendarCanvas::paintTile(QPainter &painter, const Placed &tile) const
{
    if (!m_view->m_painter)
        return;
    // The owner's painter may change pen, font or clip as it likes: saving and restoring keeps
    // that from reaching the next tile, and the clip keeps it inside its own rectangle.
    painter.save();
    painter.setClipRect(tile.rect);
    m_view->m_painter(painter, tile.rect, tile.index, tile.look);
    painter.restore();
}

void CalendarCanvas::paintGrid(QPainter &painter, const QRect &exposed) const
{
    const SchemeColors colors = style::scheme();
    const QColor line =
        colors.outline.isValid() ? style::withOpacity(colors.outline, 0.35) : QColor(0, 0, 0, 40);
    const QColor text = colors.onSurfaceVariant.isValid() ? colors.onSurfaceVariant : Qt::darkGray;
    const QRect area = columnsArea();
    const bool rtl = isRightToLeft();
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    // Runs to 24 so that the day is closed by a line at its end, but only hours 0 to 23 have a
    // label.
    for (int hour = 0; hour <= 24; ++hour) {
        const int y = kGridTop + hour * kHourHeight;
        // Leaves an hour's room on both sides, since a label reaches 8 pixels above and below its
        // line and would be cut if only the line's own position were tested.
        if (y < exposed.top() - kHourHeight || y > exposed.bottom() + kHourHeight)
            continue;
        painter.setPen(line);
        painter.drawLine(area.left(), y, area.right(), y);
        if (hour < 24) {
            painter.setPen(text);
            const QRect label(rtl ? area.right() + 4 : 0, y - 8, kAxisWidth - 8, 16);
            painter.drawText(label, Qt::AlignVCenter | (rtl ? Qt::AlignLeft : Qt::AlignRight),
                             QTime(hour, 0).toString(QStringLiteral("HH:mm")));
        }
    }
    const QList<QDate> shown = days();
    painter.setPen(line);
    for (int c = 0; c <= shown.size(); ++c) {
        const QRect column =
            columnRect(std::min(c, int(shown.size()) - 1), int(shown.size()), area, rtl);
        // Draws one line more than there are columns. Each column gives its starting edge, left or
        // right by the layout's direction, and the last round takes the other edge of the final
        // column. With seven days left to right, rounds 0 to 6 use left() and round 7 uses
        // right().
        const int x = (c == shown.size()) != rtl ? column.right() : column.left();
        painter.drawLine(x, 0, x, height());
    }
    // Tiles come after the lines so that they cover them, and only those touching the exposed area
    // go to the owner's painter.
    for (const Placed &tile : placed()) {
        if (tile.rect.intersects(exposed))
            paintTile(painter, tile);
    }
    // The current-time line across today's column.
    const QDateTime now = QDateTime::currentDateTime();
    const qsizetype today = shown.indexOf(now.date());
    // indexOf gives -1 when today is not among the shown days, and then no line is drawn. Being
    // painted last, it stays visible over the tiles.
    if (today >= 0) {
        const QRect column = columnRect(int(today), int(shown.size()), area, rtl);
        const int y = kGridTop + yOnDay(now, now.date());
        const QColor red = colors.error.isValid() ? colors.error : QColor(0xFFE53935);
        painter.setPen(QPen(red, 2));
        painter.drawLine(column.left(), y, column.right(), y);
        painter.setBrush(red);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(rtl ? column.right() : column.left(), y), 4, 4);
    }
}

void CalendarCanvas::paintStrip(QPainter &painter) const
{
    const SchemeColors colors = style::scheme();
    const QRect area = columnsArea();
    const QList<QDate> shown = days();
    const bool rtl = isRightToLeft();
    const QDate today = QDate::currentDate();
    QFont big = font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    for (int c = 0; c < shown.size(); ++c) {
        const QDate day = shown.at(c);
        const QRect column = columnRect(c, int(shown.size()), area, rtl);
        const QRect head(column.left(), 0, column.width(), kDayHeaderHeight);
        painter.setFont(big);
        painter.setPen(day == today && colors.primary.isValid() ? colors.primary
                                                                : palette().color(QPalette::Text));
        // The header is split in two halves of 20 pixels: the day's number above, the weekday
        // below. The weekday keeps the pen set for the number, so both are highlighted for today.
        painter.drawText(head.adjusted(0, 2, 0, -kDayHeaderHeight / 2), Qt::AlignCenter,
                         QString::number(day.day()));
        painter.setFont(font());
        painter.drawText(head.adjusted(0, kDayHeaderHeight / 2, 0, 0), Qt::AlignCenter,
                         weekdayShort(day));
    }
    painter.setPen(colors.outline.isValid() ? style::withOpacity(colors.outline, 0.35)
                                            : QColor(0, 0, 0, 40));
    painter.drawLine(0, height() - 1, width(), height() - 1);
    for (const Placed &tile : placed())
        paintTile(painter, tile);
}

void CalendarCanvas::paintMonth(QPainter &painter) const
{
    const SchemeColors colors = style::scheme();
    const QList<QDate> shown = days();
    const bool rtl = isRightToLeft();
    const QColor line =
        colors.outline.isValid() ? style::withOpacity(colors.outline, 0.35) : QColor(0, 0, 0, 40);
    const QRect headerArea(0, 0, width(), kMonthHeader);
    // The first seven shown days are the top row, so their weekdays name the columns whatever day
    // the week starts on.
    for (int c = 0; c < 7 && c < shown.size(); ++c)
        painter.drawText(columnRect(c, 7, headerArea, rtl), Qt::AlignCenter,
                         weekdayShort(shown.at(c)));
    const int month = m_view->anchor().month();
    const QDate today = QDate::currentDate();
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    for (int cell = 0; cell < shown.size() && cell < 42; ++cell) {
        const QDate day = shown.at(cell);
        const QRect rect = monthCellRect(cell);
        painter.setPen(line);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        const QRect number(rect.left(), rect.top() + 1, rect.width(), kMonthDayLine - 2);
        painter.setFont(small);
        if (day == today) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.primary.isValid() ? colors.primary : QColor(0xFF2196F3));
            painter.drawEllipse(QRect(number.center().x() - 9, number.top(), 18, 18));
            painter.setPen(Qt::white);
        } else {
            // Comparing the month without the year is enough, because 42 days in a row cannot
            // reach the same month of another year.
            painter.setPen(day.month() == month ? palette().color(QPalette::Text)
                                                : palette().color(QPalette::PlaceholderText));
        }
        painter.drawText(number, Qt::AlignCenter, QString::number(day.day()));
        const auto [entries, more] = m_view->monthCell(day);
        if (more > 0) {
            painter.setPen(palette().color(QPalette::PlaceholderText));
            const QRect moreRect(rect.left() + 4,
                                 rect.top() + kMonthDayLine + kMonthTiles * kMonthTile,
                                 rect.width() - 8, 16);
            painter.drawText(moreRect, Qt::AlignVCenter | Qt::AlignLeading,
                             Lang::txt(QStringLiteral("takvim_daha_fazla"),
                                       {{QStringLiteral("count"), QString::number(more)}}));
        }
    }
    // Undoes the small font used for the numbers, so that the owner's painter starts from the
    // widget's own font.
    painter.setFont(font());
    for (const Placed &tile : placed())
        paintTile(painter, tile);
}

void CalendarCanvas::paintSchedule(QPainter &painter, const QRect &exposed) const
{
    const QList<Row> rows = scheduleRows();
    if (rows.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, Lang::txt(QStringLiteral("takvim_ajanda_bos")));
        return;
    }
    QFont bold = font();
    bold.setBold(true);
    const QLocale locale = datePickerLocale();
    for (const Row &row : rows) {
        // A local rectangle for this row, hiding the widget's rect(), which is used above for the
        // empty message.
        const QRect rect(0, row.top, width(), row.height);
        if (!rect.intersects(exposed))
            continue;
        if (row.index < 0) {
            painter.setFont(bold);
            painter.setPen(palette().color(QPalette::Text));
            painter.drawText(rect.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeading,
                             locale.toString(row.day, QStringLiteral("d MMMM yyyy, dddd")));
            painter.setFont(font());
        }
    }
    // The entries are drawn in a second pass through placed(), so that their rectangles are the
    // ones tileAt tests.
    for (const Placed &tile : placed()) {
        if (tile.rect.intersects(exposed))
            paintTile(painter, tile);
    }
}

void CalendarCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Required by the opaque attribute set in the constructor: pixels not filled here would keep
    // whatever was there before.
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    switch (m_part) {
    case Part::grid:
        paintGrid(painter, event->rect());
        break;
    case Part::strip:
        paintStrip(painter);
        break;
    case Part::month:
        paintMonth(painter);
        break;
    case Part::schedule:
        paintSchedule(painter, event->rect());
        break;
    }
    // The ghost and its label go on top of everything else. The entry is looked up by key again,
    // since the source may have changed since the last mouse move; if it is gone, only the label
    // is drawn.
    if (m_dragging && !m_ghost.isEmpty()) {
        const int index = currentIndex();
        if (index >= 0 && m_view->m_painter) {
            painter.save();
            painter.setOpacity(0.75);
            painter.setClipRect(m_ghost);
            m_view->m_painter(painter, m_ghost, index,
                              {.compact = true, .monthView = m_part == Part::month, .ghost = true});
            painter.restore();
        }
        const QString label = dropText();
        const QFontMetrics metrics(font());
        QRect box(0, 0, metrics.horizontalAdvance(label) + 12, metrics.height() + 6);
        // The label sits just above the ghost and moves below it when it would be cut off at the
        // widget's top edge.
        box.moveBottomLeft(m_ghost.topLeft() + QPoint(0, -2));
        if (box.top() < 0)
            box.moveTop(m_ghost.bottom() + 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 190));
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, label);
    }
}

// Only remembers what was pressed. Whether it becomes a tap, a drag or a resize is settled by the
// later move and release events.
void CalendarCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    Press press;
    press.at = event->position().toPoint();
    press.tile = tileAt(press.at);
    if (press.tile && m_view->m_source) {
        press.key = m_view->m_source->key(press.tile->index);
        // Grips exist only in the grid and on tiles of at least 15 pixels, so that a part to move
        // by is left between them. On a tile from 100 to 160, a press down to 105 takes the top
        // and one from 155 on the bottom.
        if (m_part == Part::grid && press.tile->rect.height() >= 3 * kResizeGrip) {
            if (press.at.y() <= press.tile->rect.top() + kResizeGrip)
                press.grip = Grip::top;
            else if (press.at.y() >= press.tile->rect.bottom() - kResizeGrip)
                press.grip = Grip::bottom;
        }
    }
    // Set even when no tile was hit, because the release needs it to recognise a tap on an empty
    // slot.
    m_pressed = press;
    m_dragging = false;
    event->accept();
}

// Works out the drop and the ghost for a pointer position, then starts or stops the edge timer and
// scrolls the hours. Nothing in the source changes here. It is called from mouse moves and again
// from redrag, so it must give the same result for the same point and range.
void CalendarCanvas::dragTo(const QPoint &point)
{
    const CalendarDataSource *source = m_view->m_source.get();
    const int index = currentIndex();
    // When the entry has left the source the last drop and ghost stay as they are, and the release
    // then emits nothing.
    if (!source || index < 0)
        return;
    const QDateTime start = source->startTime(index).toLocalTime();
    const QDateTime end = source->endTime(index).toLocalTime();
    // At least a minute, so an entry with no end, or an end before its start, can still be moved.
    const qint64 length = std::max<qint64>(start.secsTo(end), 60);
    const QDate day = dayAt(point);
    if (m_part == Part::month) {
        if (day.isValid()) {
            // Dragging in the month changes the day and keeps the time: an entry at 14:30 dropped
            // on another cell is still at 14:30.
            m_dropStart = QDateTime(day, start.time());
            const QRect cell = monthCellRect(int(days().indexOf(day))).adjusted(2, 0, -2, 0);
            m_ghost = QRect(cell.left(), cell.top() + kMonthDayLine, cell.width(), kMonthTile - 2);
        }
    } else if (m_part == Part::grid && (day.isValid() || m_pressed->grip != Grip::move)) {
        const QRect tile = m_pressed->tile->rect;
        const QRect column =
            columnRect(int(days().indexOf(day.isValid() ? day : m_pressed->tile->day)),
                       int(days().size()), columnsArea(), isRightToLeft())
                .adjusted(2, 0, -2, 0);
        switch (m_pressed->grip) {
        case Grip::move: {
            // Takes off the distance between the tile's top and the point where it was grabbed, so
            // the tile does not jump to the pointer. With the top at 108, grabbed at 120 and the
            // pointer now at 220, it is 220 - 12 - 8 = 200 below the start of the day.
            const int top = point.y() - (m_pressed->at.y() - tile.top()) - kGridTop;
            m_dropStart = QDateTime(day, timeAtY(top, kSnapMinutes));
            m_dropEnd = m_dropStart.addSecs(length);
            break;
        }
        case Grip::top:
            // The start can come no closer than a quarter of an hour to the end. For an end at
            // 10:00 and a pointer at 9:55, rounding gives 10:00 and the limit brings it back to
            // 9:45.
            m_dropStart = std::min(roundedMoment(m_pressed->tile->day, point.y() - kGridTop),
                                   end.addSecs(-kSnapMinutes * 60));
            m_dropEnd = end;
            break;
        case Grip::bottom:
            m_dropStart = start;
            // The same limit the other way round: the end stays at least 15 minutes after the
            // start, however far up the pointer goes.
            m_dropEnd = std::max(roundedMoment(m_pressed->tile->day, point.y() - kGridTop),
                                 start.addSecs(kSnapMinutes * 60));
            break;
        }
        // A resize is measured on the day of the tile that was grabbed, as the pointer may have
        // wandered over another column.
        const QDate shownDay = m_pressed->grip == Grip::move ? day : m_pressed->tile->day;
        const int y = kGridTop + yOnDay(m_dropStart, shownDay);
        const int bottom = kGridTop + yOnDay(m_dropEnd, shownDay);
        m_ghost = QRect(column.left(), y, column.width(), std::max(bottom - y, 14));
    }
    // A second at a side edge steps to the neighbouring range.
    int direction = 0;
    // Only a move may carry an entry to another range. The left edge means back in a left-to-right
    // layout and forward in a right-to-left one.
    if (m_pressed->grip == Grip::move) {
        if (point.x() < kEdgeZone)
            direction = isRightToLeft() ? 1 : -1;
        else if (point.x() > width() - kEdgeZone)
            direction = isRightToLeft() ? -1 : 1;
    }
    // The timer is touched only when the direction changes. Restarting it on each mouse move would
    // keep putting off the step while the hand trembles at the edge.
    if (direction != m_view->m_edgeDirection) {
        m_view->cancelEdge();
        if (direction != 0)
            m_view->edgeStep(direction);
    }
    // Near the top or bottom of the axis' window the axis scrolls along.
    if (m_part == Part::grid) {
        QScrollBar *bar = m_view->m_gridArea->verticalScrollBar();
        // The canvas is taller than its window, so the point is mapped to the viewport to tell how
        // near it is to the visible top or bottom.
        const int inView = mapTo(m_view->m_gridArea->viewport(), point).y();
        if (inView < kEdgeZone)
            bar->setValue(bar->value() - kHourHeight / 5);
        else if (inView > m_view->m_gridArea->viewport()->height() - kEdgeZone)
            bar->setValue(bar->value() + kHourHeight / 5);
    }
    update();
}

void CalendarCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // The strip and the schedule take taps only, so moves there never start a drag.
    if (!m_pressed || !m_pressed->tile || !(event->buttons() & Qt::LeftButton) ||
        m_part == Part::strip || m_part == Part::schedule) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Small movements still count as a tap. Once the drag has started the distance is not tested
    // again, so going back to the starting point does not end it.
    if (!m_dragging &&
        (point - m_pressed->at).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    m_lastPoint = point;
    dragTo(point);
}

void CalendarCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Everything needed is copied before the state is cleared, and currentIndex has to run first
    // since it reads m_pressed. The signals go out last, so a slot that changes the data or the
    // range finds no drag under way.
    const Press press = *m_pressed;
    const bool dragged = m_dragging;
    const int index = currentIndex();
    const QDateTime dropStart = m_dropStart;
    const QDateTime dropEnd = m_dropEnd;
    const QPoint at = event->position().toPoint();
    m_pressed.reset();
    m_dragging = false;
    m_ghost = {};
    m_view->cancelEdge();
    update();
    if (dragged) {
        // Nothing is emitted when the entry has disappeared or the drag never reached a valid day.
        if (index < 0 || !dropStart.isValid())
            return;
        if (press.grip == Grip::move)
            emit m_view->entryDropped(index, dropStart);
        else
            emit m_view->entryResized(index, dropStart, dropEnd);
        return;
    }
    // A tap belongs to the tile under the press, not under the release, and ends here even if the
    // entry is gone, so it is never taken for a tap on an empty slot.
    if (press.tile) {
        if (index >= 0)
            emit m_view->entryTapped(index);
        return;
    }
    switch (m_part) {
    case Part::grid: {
        const QDate day = dayAt(at);
        // The margins above and below the hours are left out. Inside them the division cuts down
        // to the full hour, so a tap anywhere in the 9 o'clock row gives 9:00.
        if (day.isValid() && at.y() >= kGridTop && at.y() < kGridTop + kDayHeight)
            emit m_view->slotTapped(QDateTime(day, QTime((at.y() - kGridTop) / kHourHeight, 0)));
        break;
    }
    case Part::month: {
        const QDate day = dayAt(at);
        if (!day.isValid())
            break;
        // The "+n" region below the tiles opens nothing.
        const QRect cell = monthCellRect(int(days().indexOf(day)));
        if (m_view->monthCell(day).second > 0 &&
            at.y() >= cell.top() + kMonthDayLine + kMonthTiles * kMonthTile)
            break;
        emit m_view->slotTapped(QDateTime(day, QTime(0, 0)));
        break;
    }
    // Empty space here stands for no particular time, so a tap on it is swallowed.
    case Part::strip:
    case Part::schedule:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// CalendarView

CalendarView::CalendarView(QWidget *parent, core::Scheduler *scheduler)
    : QWidget(parent)
    , m_scheduler(scheduler ? scheduler : &m_ownScheduler)
    , m_anchor(QDate::currentDate())
{
    setObjectName(QStringLiteral("calendarView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("calendarHeader"));
    m_header->setFixedHeight(50);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(8, 4, 8, 4);
    const auto toolButton = [this](const QString &name, const QString &text) {
        auto *button = new QToolButton(m_header);
        button->setObjectName(name);
        button->setText(text);
        button->setAutoRaise(true);
        button->setMinimumHeight(34);
        return button;
    };
    // The arrows point the way time runs on screen: a right-to-left line mirrors them.
    m_back = toolButton(QStringLiteral("calendarBack"), QStringLiteral("‹"));
    m_forward = toolButton(QStringLiteral("calendarForward"), QStringLiteral("›"));
    for (QToolButton *arrow : {m_back, m_forward}) {
        QFont big = arrow->font();
        big.setPointSizeF(big.pointSizeF() * 1.8);
        arrow->setFont(big);
        arrow->setMinimumWidth(34);
    }
    m_today = toolButton(QStringLiteral("calendarToday"), Lang::txt(QStringLiteral("bugun")));
    connect(m_back, &QToolButton::clicked, this, [this] { stepBack(); });
    connect(m_forward, &QToolButton::clicked, this, [this] { stepForward(); });
    connect(m_today, &QToolButton::clicked, this, [this] { goToday(); });
    // The picker shows the day the view is at.
    m_pickerText = new TextController(m_anchor.toString(QStringLiteral("yyyy-MM-dd")), this);
    m_picker = new SDateInput([this](const QDateTime &picked) { setAnchor(picked.date()); },
                              {.type = QStringLiteral("date"),
                               .controller = m_pickerText,
                               .initalizedValue = QDateTime(m_anchor, QTime(0, 0)),
                               .firstDate = QDateTime(QDate(1, 1, 1), QTime(0, 0)),
                               .lastDate = QDateTime(QDate(9999, 12, 31), QTime(0, 0)),
                               .width = 130},
                              m_header);
    m_picker->setObjectName(QStringLiteral("calendarPicker"));
    // Has to be made after m_pickerText: changeEvent takes a set m_title as the sign that
    // refreshHeader can run, and that uses both.
    m_title = new QLabel(m_header);
    m_title->setObjectName(QStringLiteral("calendarTitle"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    m_title->setFont(titleFont);
    row->addWidget(m_back);
    row->addWidget(m_forward);
    row->addWidget(m_today);
    row->addWidget(m_picker);
    row->addSpacing(8);
    row->addWidget(m_title, 1);
    // The order must match the values of CalendarMode from 0 up, because refreshHeader checks the
    // button whose position equals the mode's value. The columns mode has no button, as the header
    // is hidden in it.
    static const std::pair<CalendarMode, const char *> modes[] = {
        {CalendarMode::day, "takvim_gun"},
        {CalendarMode::week, "takvim_hafta"},
        {CalendarMode::month, "takvim_ay"},
        {CalendarMode::schedule, "takvim_ajanda"}};
    for (const auto &[mode, key] : modes) {
        auto *button = toolButton(QStringLiteral("calendarMode_") + QString::fromLatin1(key),
                                  Lang::txt(QString::fromLatin1(key)));
        button->setCheckable(true);
        button->setAutoRaise(false);
        connect(button, &QToolButton::clicked, this, [this, mode] { setMode(mode); });
        row->addWidget(button);
        m_modeButtons.append(button);
    }
    layout->addWidget(m_header);

    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);
    // The owner's day columns.
    m_columnsArea = new QScrollArea(m_stack);
    m_columnsArea->setObjectName(QStringLiteral("dayColumns"));
    m_columnsArea->setWidgetResizable(true);
    m_columnsArea->setFrameShape(QFrame::NoFrame);
    // No vertical bar on the outer area.
    m_columnsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stack->addWidget(m_columnsArea);
    // Day and week: the headers and all-day panel over the scrolling axis.
    m_timePage = new QWidget(m_stack);
    auto *timeLayout = new QVBoxLayout(m_timePage);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    timeLayout->setSpacing(0);
    m_gridArea = new QScrollArea(m_timePage);
    m_gridArea->setWidgetResizable(true);
    m_gridArea->setFrameShape(QFrame::NoFrame);
    // Always shown, so that the grid's width, and with it the strip's columns, does not depend on
    // whether the hours fit the window.
    m_gridArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid = new CalendarCanvas(CalendarCanvas::Part::grid, this, nullptr);
    // The scroll area resizes its widget to the viewport but not below the minimum height; without
    // this the day would be squeezed into the window and never scroll.
    m_grid->setMinimumHeight(m_grid->sizeHint().height());
    // The scroll area becomes the owner here, which is why the canvas was made without a parent.
    m_gridArea->setWidget(m_grid);
    m_strip = new CalendarCanvas(CalendarCanvas::Part::strip, this, m_timePage);
    timeLayout->addWidget(m_strip);
    timeLayout->addWidget(m_gridArea, 1);
    m_stack->addWidget(m_timePage);
    m_month = new CalendarCanvas(CalendarCanvas::Part::month, this, m_stack);
    m_stack->addWidget(m_month);
    m_scheduleArea = new QScrollArea(m_stack);
    m_scheduleArea->setWidgetResizable(true);
    m_scheduleArea->setFrameShape(QFrame::NoFrame);
    m_schedule = new CalendarCanvas(CalendarCanvas::Part::schedule, this, nullptr);
    m_scheduleArea->setWidget(m_schedule);
    m_stack->addWidget(m_scheduleArea);

    // The current-time line moves with the clock.
    m_clock = m_scheduler->periodic(std::chrono::minutes(1), [this] { m_grid->update(); });
    // Comes last, since both calls use the pages, buttons and labels made above.
    showMode();
    refreshHeader();
}

CalendarView::~CalendarView() = default;

// Switches the page before the header and the signal, so a slot that hears of the new range finds
// the view already showing the new mode. While the view is hidden nothing is emitted; showEvent
// makes the first announcement.
void CalendarView::setMode(CalendarMode mode)
{
    if (mode == m_mode && m_announced)
        return;
    m_mode = mode;
    showMode();
    refreshHeader();
    if (isVisible())
        announce();
}

// An invalid day means today. rangeChanged goes out only if the visible range really moved or was
// never announced, so picking another day inside the range already shown just repaints and renews
// the header.
void CalendarView::setAnchor(QDate day)
{
    if (!day.isValid())
        day = QDate::currentDate();
    const auto before = visibleRange();
    m_anchor = day;
    refreshHeader();
    m_strip->updateGeometry();
    // A different range has other entries and so another height; the scroll area follows the
    // minimum height.
    m_schedule->setMinimumHeight(m_schedule->sizeHint().height());
    update();
    m_strip->update();
    m_grid->update();
    m_month->update();
    m_schedule->update();
    if (isVisible() && (visibleRange() != before || !m_announced))
        announce();
}

// Only stores the bounds; it neither repaints nor emits rangeChanged.
void CalendarView::setRange(QDateTime start, QDateTime end)
{
    m_rangeStart = std::move(start);
    m_rangeEnd = std::move(end);
}

// With the same days in the same order the existing columns are refilled in place, so the scroll
// position and the widgets survive. Otherwise a new row is built with make, and each old column is
// handed to retire before it goes.
void CalendarView::showDayColumns(const QList<QDate> &days, const ColumnMaker &make,
                                  const ColumnVisitor &refill, const ColumnVisitor &retire)
{
    if (m_columnsArea->widget() && days == m_columnDays) {
        for (QWidget *column : std::as_const(m_columns))
            refill(column);
        return;
    }
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);
    // These pointers belong to the row about to be replaced, so the list starts over before the
    // new columns go in.
    m_columns.clear();
    for (const QDate &day : days) {
        QWidget *column = make(day, row);
        layout->addWidget(column);
        m_columns.append(column);
    }
    layout->addStretch();
    m_columnDays = days;
    // The replaced columns go on the next turn of the event loop, so the new ones paint first.
    if (QWidget *old = m_columnsArea->takeWidget()) {
        for (QWidget *column : old->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            retire(column);
        old->deleteLater();
    }
    m_columnsArea->setWidget(row);
}

// May be called in the middle of a drag, since the pressed entry is found again by its key. The
// index has to be rebuilt before the heights are asked for, as both sizeHint calls count entries
// in it. A null source empties the view.
void CalendarView::setDataSource(std::shared_ptr<const CalendarDataSource> source)
{
    m_source = std::move(source);
    rebuildIndex();
    m_strip->setFixedHeight(m_strip->sizeHint().height());
    m_schedule->setMinimumHeight(m_schedule->sizeHint().height());
    m_strip->update();
    m_grid->update();
    m_month->update();
    m_schedule->update();
}

void CalendarView::setTilePainter(TilePainter painter)
{
    m_painter = std::move(painter);
    update();
}

// Builds everything the canvases read: local times by entry index, and for each day the all-day
// entries, the timed ones in drawing order and their lanes. It must run whenever the source
// changes, because all of it refers to entries by their index in that source.
void CalendarView::rebuildIndex()
{
    m_timed.clear();
    m_lanes.clear();
    m_allDay.clear();
    m_times.clear();
    const CalendarDataSource *source = m_source.get();
    if (!source)
        return;
    // Each entry's local times are read once: a month of entries sorted and placed by them
    // would otherwise convert every moment many times over.
    m_times.resize(source->count());
    for (int i = 0; i < source->count(); ++i) {
        const QDateTime start = localMoment(source->startTime(i));
        const QDateTime end = localMoment(source->endTime(i));
        if (!start.isValid())
            continue;
        EntryTimes &times = m_times[i];
        times.startDay = start.date();
        times.startMinute = start.time().hour() * 60 + start.time().minute();
        // Starts out as an entry of no length; the end replaces this only if it is valid and later
        // than the start.
        times.endDay = times.startDay;
        times.endMinute = times.startMinute;
        if (end.isValid()) {
            const QDate endDay = end.date();
            const int endMinute = end.time().hour() * 60 + end.time().minute();
            if (endDay > times.startDay ||
                (endDay == times.startDay && endMinute > times.startMinute)) {
                times.endDay = endDay;
                times.endMinute = endMinute;
            }
        }
        // By the clock, without a time-zone look-up per entry.
        times.minutes =
            times.startDay.daysTo(times.endDay) * 24 * 60 + times.endMinute - times.startMinute;
        // An all-day entry is listed on its first day only, whatever its end, and takes no lane in
        // the grid.
        if (source->isAllDay(i)) {
            m_allDay[start.date()].append(i);
            continue;
        }
        // An entry over midnight is on each of its days; one ending at 00:00 not on that day.
        QDate last = times.endDay;
        // An entry from 22:00 to 00:00 thus stays on its first day. The test on the start day
        // keeps an entry of no length at midnight from losing its only day.
        if (last > times.startDay && times.endMinute == 0)
            last = last.addDays(-1);
        // Stops after 366 days, so a far-off end date cannot fill the index with thousands of
        // days.
        for (QDate day = times.startDay; day <= last && times.startDay.daysTo(day) < 366;
             day = day.addDays(1))
            m_timed[day].append(i);
    }
    for (auto it = m_timed.begin(); it != m_timed.end(); ++it) {
        const QDate day = it.key();
        // By start on this day, then the longer one first; being stable, it leaves equal entries
        // in the source's order, so tiles do not swap places between rebuilds.
        std::stable_sort(it->begin(), it->end(), [this, day](int a, int b) {
            const int sa = m_times.at(a).startOn(day);
            const int sb = m_times.at(b).startOn(day);
            return sa != sb ? sa < sb : m_times.at(a).endOn(day) > m_times.at(b).endOn(day);
        });
        QList<std::pair<int, int>> spans;
        spans.reserve(it->size());
        for (int index : std::as_const(*it)) {
            const int from = m_times.at(index).startOn(day);
            // Short entries take the room their tile needs.
            spans.append({from, std::max(m_times.at(index).endOn(day), from + 17)});
        }
        m_lanes.insert(day, layoutLanes(spans));
    }
}

// All-day entries come first, then timed ones by their start. The second value is how many did not
// fit: five entries give three to show and 2 more.
std::pair<QList<int>, int> CalendarView::monthCell(const QDate &day) const
{
    QList<int> all = m_allDay.value(day);
    all += m_timed.value(day);
    const int more = int(std::max<qsizetype>(0, all.size() - kMonthTiles));
    all.resize(std::min<qsizetype>(all.size(), kMonthTiles));
    return {all, more};
}

void CalendarView::refreshHeader()
{
    // Sets all the buttons each time, so exactly the one for the current mode is checked, also
    // when the mode was changed from code.
    for (int i = 0; i < m_modeButtons.size(); ++i)
        m_modeButtons.at(i)->setChecked(int(m_mode) == i);
    const QLocale locale = datePickerLocale();
    const auto [first, last] = visibleRange();
    QString title;
    switch (m_mode) {
    case CalendarMode::day:
        title = locale.toString(m_anchor, QStringLiteral("d MMMM yyyy, dddd"));
        break;
    case CalendarMode::week:
        // Within one month the name is written once, as in "3 – 9 March 2025"; across two months
        // both ends carry theirs, as in "28 Feb – 6 Mar 2025".
        title = first.month() == last.month()
                    ? QStringLiteral("%1 – %2")
                          .arg(first.day())
                          .arg(locale.toString(last, QStringLiteral("d MMMM yyyy")))
                    : QStringLiteral("%1 – %2").arg(
                          locale.toString(first, QStringLiteral("d MMM")),
                          locale.toString(last, QStringLiteral("d MMM yyyy")));
        break;
    case CalendarMode::month:
        title = locale.toString(m_anchor, QStringLiteral("MMMM yyyy"));
        break;
    case CalendarMode::schedule:
        title = QStringLiteral("%1 – %2").arg(locale.toString(first, QStringLiteral("d MMM")),
                                              locale.toString(last, QStringLiteral("d MMM yyyy")));
        break;
    case CalendarMode::columns:
        break;
    }
    m_title->setText(title);
    m_pickerText->setText(m_anchor.toString(QStringLiteral("yyyy-MM-dd")));
}

void CalendarView::showMode()
{
    m_header->setVisible(m_mode != CalendarMode::columns);
    switch (m_mode) {
    case CalendarMode::columns:
        m_stack->setCurrentWidget(m_columnsArea);
        break;
    case CalendarMode::day:
    case CalendarMode::week:
        m_stack->setCurrentWidget(m_timePage);
        // The strip's height depends on the shown days, and the day and week modes show different
        // ones, so it is set again on each switch.
        m_strip->setFixedHeight(m_strip->sizeHint().height());
        break;
    case CalendarMode::month:
        m_stack->setCurrentWidget(m_month);
        break;
    case CalendarMode::schedule:
        m_schedule->setMinimumHeight(m_schedule->sizeHint().height());
        m_stack->setCurrentWidget(m_scheduleArea);
        break;
    }
    update();
}

// Tells the owner which days to load. In columns mode nothing is emitted and m_announced is left
// alone, so the first switch to another mode still announces.
void CalendarView::announce()
{
    if (m_mode == CalendarMode::columns)
        return;
    m_announced = true;
    const auto [first, last] = visibleRange();
    emit rangeChanged(first, last, m_mode);
}

// Makes up for the announcement that was held back while the view was hidden. Later showings stay
// silent, as m_announced is set by then.
void CalendarView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_announced)
        announce();
}

void CalendarView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Also raised while the view is being made, before its header exists.
    if ((event->type() == QEvent::LayoutDirectionChange ||
         event->type() == QEvent::LanguageChange) &&
        m_title)
        refreshHeader();
}

// Puts the time at the top of the window. The scroll bar limits the value to its range, so for a
// late hour the window just ends at the bottom of the day.
void CalendarView::scrollToTime(const QTime &time)
{
    m_gridArea->verticalScrollBar()->setValue(kGridTop +
                                              minutesHeight(time.hour() * 60 + time.minute()));
}

// The canvas that takes drags and taps in the current mode, or null in columns mode, where the
// widgets are the owner's. Callers cast the result to CalendarCanvas, so no other kind of widget
// may be returned here.
QWidget *CalendarView::canvas() const
{
    switch (m_mode) {
    case CalendarMode::day:
    case CalendarMode::week:
        return m_grid;
    case CalendarMode::month:
        return m_month;
    case CalendarMode::schedule:
        return m_schedule;
    case CalendarMode::columns:
        break;
    }
    return nullptr;
}

QWidget *CalendarView::allDayPanel() const
{
    return m_strip;
}

QString CalendarView::dropLabel() const
{
    const auto *current = static_cast<const CalendarCanvas *>(canvas());
    return current ? current->dropText() : QString();
}

// Searches only what is on screen: the current canvas, plus the strip when the grid is shown. The
// rectangle is in the coordinates of the canvas that holds the tile, and for an entry over several
// days it is the one on the first shown day. Empty if there is no tile.
QRect CalendarView::tileRect(int index) const
{
    for (const CalendarCanvas *part : {m_grid, m_strip, m_month, m_schedule}) {
        if (part != canvas() && !(part == m_strip && canvas() == m_grid))
            continue;
        for (const CalendarCanvas::Placed &tile : part->placed()) {
            if (tile.index == index)
                return tile.rect;
        }
    }
    return {};
}

// The point is in the coordinates of the current canvas. In the month it is the middle of the cell
// and the time plays no part. A day that is not shown gives the point 0, 0.
QPoint CalendarView::pointOf(const QDate &day, const QTime &time) const
{
    const auto *current = static_cast<const CalendarCanvas *>(canvas());
    if (!current)
        return {};
    const QList<QDate> shown = current->days();
    const qsizetype at = shown.indexOf(day);
    if (at < 0)
        return {};
    if (current == m_month)
        return current->monthCellRect(int(at)).center();
    const QRect column =
        columnRect(int(at), int(shown.size()), current->columnsArea(), isRightToLeft());
    return {column.center().x(), kGridTop + minutesHeight(time.hour() * 60 + time.minute())};
}

// Waits a second, steps the range and then arms itself again, so an entry held at the edge keeps
// moving on until cancelEdge is called. The step comes before redrag, since the drop has to be
// worked out on the new days.
void CalendarView::edgeStep(int direction)
{
    m_edgeDirection = direction;
    m_edgeTimer = m_scheduler->singleShot(kEdgeDelay, [this, direction] {
        if (direction > 0)
            stepForward();
        else
            stepBack();
        // The drop follows the new range; still held at the edge, another step a second later.
        if (auto *current = static_cast<CalendarCanvas *>(canvas()))
            current->redrag();
        edgeStep(direction);
    });
}

// Letting go of the timer is what stops the pending step. The direction goes back to 0 so that the
// next drag at the same edge is seen as a change and starts the wait again.
void CalendarView::cancelEdge()
{
    m_edgeTimer.reset();
    m_edgeDirection = 0;
}

} // namespace widget
