// The calendar view: its rules by tables (the days each view shows and where a step takes it,
// the hourly axis, the lanes of overlapping entries, columns mirrored in right-to-left); and the
// painted views under the mouse: a tap on a free hour, a month cell, an entry, the all-day panel
// and a month cell's "+n" region; a drag with its drop time, a resize by the bottom and the top
// edge, a drop the owner refuses left where the source says, a second at the edge stepping to
// the next week on a manual clock, a busy month cell, and the week mirrored.

#include "support/mouse_drag.h"
#include "websocket/manual_scheduler.h"
#include "widget/calendar/calendar_view.h"

#include <QSignalSpy>
#include <QTest>

using namespace widget;
using testsupport::mouseRelease;

namespace {

// Drives a calendar view with synthetic mouse events and compares the signals it sends with dates
// worked out by hand. A list of plain entries goes into a read-only source, and a helper builds
// the view on that source and on a clock that moves when told to. The mouse tests turn dates into
// pixels through the view's own geometry functions; the table tests need no view and call the free
// functions directly. Points and widgets have to be asked for again after a rebuild, since it
// destroys the old view.
struct Entry
{
    QString id;
    QDateTime start;
    QDateTime end;
    bool allDay = false;
};

// Answers by index from a list that nothing changes after construction. That makes it an owner
// that refuses each change: after a reported drop or resize the view still reads the old times
// here, which dragAndResize relies on.
class TestSource final : public CalendarDataSource
{
public:
    explicit TestSource(QList<Entry> entries)
        : m_entries(std::move(entries))
    {}
    int count() const override { return int(m_entries.size()); }
    QDateTime startTime(int i) const override { return m_entries.at(i).start; }
    QDateTime endTime(int i) const override { return m_entries.at(i).end; }
    QString subject(int i) const override { return m_entries.at(i).id; }
    QColor color(int) const override { return QColor(0xFF2196F3); }
    bool isAllDay(int i) const override { return m_entries.at(i).allDay; }
    QString key(int i) const override { return m_entries.at(i).id; }

private:
    QList<Entry> m_entries;
};

using Spans = QList<std::pair<int, int>>;
// Its week reaches to both sides, from Sunday 7 to Saturday 13 March. Its month begins on a
// Monday, which leaves one February day in the grid's first row.
const QDate kWednesday(2027, 3, 10);

QDateTime at(const QDate &day, int hour, int minute = 0)
{
    return QDateTime(day, QTime(hour, minute));
}

} // namespace

// Qt Test runs each test slot once, or once for each row of the slot with the same name plus
// _data, and calls cleanup after each run.
class TestCalendarView : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualScheduler> m_clock;
    std::unique_ptr<CalendarView> m_view;

    // Replaces the clock and the view and returns the shown view, or null if its window isn't
    // exposed in time. The view is scrolled to midnight so that each caller starts from the same
    // position. The pointer stays owned here and is valid until the next call or cleanup.
    CalendarView *view(QList<Entry> entries, CalendarMode mode = CalendarMode::week,
                       Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        m_clock = std::make_unique<ManualScheduler>();
        m_view = std::make_unique<CalendarView>(nullptr, m_clock.get());
        m_view->setLayoutDirection(direction);
        m_view->setMode(mode);
        m_view->setAnchor(kWednesday);
        m_view->setDataSource(std::make_shared<TestSource>(std::move(entries)));
        m_view->setTilePainter([](QPainter &, const QRect &, int, const TileLook &) {});
        m_view->resize(1000, 700);
        m_view->show();
        // QVERIFY leaves by a plain return and can't be used in a function with a result, so
        // failure travels as null and the callers check it.
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            return nullptr;
        m_view->scrollToTime(QTime(0, 0));
        QCoreApplication::processEvents();
        return m_view.get();
    }

private slots:
    void cleanup()
    {
        // The view goes first because it was given a raw pointer to the clock. After a table test
        // both are null already.
        m_view.reset();
        m_clock.reset();
    }

    void visibleDays_data()
    {
        QTest::addColumn<CalendarMode>("mode");
        QTest::addColumn<QDate>("anchor");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("a Wednesday's week runs Sunday to Saturday")
            << CalendarMode::week << kWednesday << QDate(2027, 3, 7) << QDate(2027, 3, 13);
        QTest::newRow("a Sunday begins its own week")
            << CalendarMode::week << QDate(2027, 3, 7) << QDate(2027, 3, 7) << QDate(2027, 3, 13);
        QTest::newRow("a Saturday ends its week")
            << CalendarMode::week << QDate(2027, 3, 13) << QDate(2027, 3, 7) << QDate(2027, 3, 13);
        // 1 March 2027 is a Monday, so the grid starts one day earlier; six weeks are 42 days, and
        // 28 February plus 41 days is 10 April.
        QTest::newRow("six weeks of the month from the Sunday before the first")
            << CalendarMode::month << kWednesday << QDate(2027, 2, 28) << QDate(2027, 4, 10);
        QTest::newRow("a month beginning on a Sunday starts with it")
            << CalendarMode::month << QDate(2026, 11, 20) << QDate(2026, 11, 1)
            << QDate(2026, 12, 12);
        QTest::newRow("the day itself")
            << CalendarMode::day << kWednesday << kWednesday << kWednesday;
        QTest::newRow("the schedule's thirty days")
            << CalendarMode::schedule << kWednesday << kWednesday << QDate(2027, 4, 8);
    }

    void visibleDays()
    {
        QFETCH(CalendarMode, mode);
        QFETCH(QDate, anchor);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // Qualified because the slot of the same name hides the function inside this class.
        QCOMPARE(widget::visibleDays(mode, anchor), std::make_pair(first, last));
    }

    void steps_data()
    {
        QTest::addColumn<CalendarMode>("mode");
        QTest::addColumn<QDate>("anchor");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("a day back")
            << CalendarMode::day << QDate(2027, 3, 1) << -1 << QDate(2027, 2, 28);
        QTest::newRow("a week on") << CalendarMode::week << kWednesday << 1 << QDate(2027, 3, 17);
        QTest::newRow("a month on from its last day lands on the next one's")
            << CalendarMode::month << QDate(2027, 1, 31) << 1 << QDate(2027, 2, 28);
        QTest::newRow("the schedule by months")
            << CalendarMode::schedule << kWednesday << -1 << QDate(2027, 2, 10);
    }

    void steps()
    {
        QFETCH(CalendarMode, mode);
        QFETCH(QDate, anchor);
        QFETCH(int, direction);
        QFETCH(QDate, expected);
        QCOMPARE(stepAnchor(mode, anchor, direction), expected);
    }

    void axis_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<QTime>("time");
        QTest::newRow("top") << 0 << QTime(0, 0);
        QTest::newRow("above the day") << -30 << QTime(0, 0);
        QTest::newRow("half an hour is 25 px") << 25 << QTime(0, 30);
        // At 50 px an hour a quarter takes 12.5 px. 549 px is just short of 10:59, and snapping
        // goes down to 10:45, not to the nearer 11:00.
        QTest::newRow("snapped down to the quarter") << 549 << QTime(10, 45);
        QTest::newRow("the last slot starts a quarter before midnight") << 1200 << QTime(23, 45);
        QTest::newRow("below the day") << 5000 << QTime(23, 45);
    }

    void axis()
    {
        QFETCH(int, y);
        QFETCH(QTime, time);
        QCOMPARE(timeAtY(y), time);
        // The opposite direction: 11 hours of 50 px give 550. A time on the day before is held at
        // the top, one on the day after at the bottom.
        QCOMPARE(yOnDay(at(kWednesday, 11), kWednesday), 550);
        QCOMPARE(yOnDay(at(kWednesday.addDays(-1), 23), kWednesday), 0);
        QCOMPARE(yOnDay(at(kWednesday.addDays(1), 1), kWednesday), kDayHeight);
    }

    void lanes_data()
    {
        QTest::addColumn<Spans>("spans");
        QTest::addColumn<QList<Lane>>("lanes");
        QTest::newRow("apart") << Spans{{0, 60}, {60, 120}} << QList<Lane>{{0, 1}, {0, 1}};
        // The third span starts at 60, where the first ends, and takes over lane 0. Those two
        // don't meet, but the second ties them into one group of two lanes; the span at 200 begins
        // a group of its own.
        QTest::newRow("a chain of overlaps shares one group")
            << Spans{{0, 60}, {30, 90}, {60, 120}, {200, 260}}
            << QList<Lane>{{0, 2}, {1, 2}, {0, 2}, {0, 1}};
        // The span at 60 finds lanes 1 and 2 free and takes the lower one. Its lane count is still
        // 3, the most in use at once in the group.
        QTest::newRow("three at once") << Spans{{0, 120}, {10, 50}, {20, 40}, {60, 100}}
                                       << QList<Lane>{{0, 3}, {1, 3}, {2, 3}, {1, 3}};
        // A span from 30 to 30 covers no minutes, so a plain overlap test would find nothing; both
        // are still expected side by side.
        QTest::newRow("an entry without length still takes a lane")
            << Spans{{30, 30}, {30, 60}} << QList<Lane>{{0, 2}, {1, 2}};
    }

    void lanes()
    {
        QFETCH(Spans, spans);
        QFETCH(QList<Lane>, lanes);
        QCOMPARE(layoutLanes(spans), lanes);
    }

    void columns()
    {
        // Covers x 100 to 799 in seven columns of 100 px. Mirrored, column 0 moves to 700, so x
        // 150 falls into column 6 and the last pixel 799 into column 0; x 99 lies outside and
        // gives -1.
        const QRect area(100, 0, 700, 500);
        QCOMPARE(columnRect(0, 7, area, false), QRect(100, 0, 100, 500));
        QCOMPARE(columnRect(0, 7, area, true), QRect(700, 0, 100, 500));
        QCOMPARE(columnAt(150, 7, area, false), 0);
        QCOMPARE(columnAt(150, 7, area, true), 6);
        QCOMPARE(columnAt(799, 7, area, true), 0);
        QCOMPARE(columnAt(99, 7, area, false), -1);
    }

    // Taps: a free hour, an entry, the all-day panel (nothing), a month cell, its "+n" region.
    void taps()
    {
        CalendarView *calendar =
            view({{"uzun", at(kWednesday, 9), at(kWednesday, 10, 30)},
                  {"tumgun", at(kWednesday, 0, 1), at(kWednesday, 23, 59), true}});
        QVERIFY(calendar);
        QSignalSpy slotTaps(calendar, &CalendarView::slotTapped);
        QSignalSpy entries(calendar, &CalendarView::entryTapped);
        QWidget *grid = calendar->canvas();
        // 10:20 is reported as 10:00: a tapped slot is rounded down to the full hour, while the
        // axis and the drags work in quarters.
        testsupport::mouseTap(grid, calendar->pointOf(kWednesday.addDays(1), QTime(10, 20)));
        QCOMPARE(slotTaps.size(), 1);
        QCOMPARE(slotTaps.takeFirst().at(0).toDateTime(), at(kWednesday.addDays(1), 10));
        testsupport::mouseTap(grid, calendar->tileRect(0).center());
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.takeFirst().at(0).toInt(), 0);
        // The all-day panel: the entry opens, a free part of it does nothing.
        QWidget *panel = calendar->allDayPanel();
        // Just x is taken, so the empty time doesn't matter. It is a canvas position used inside
        // the panel, so both have to lay out their days in the same columns.
        const int wednesday = calendar->pointOf(kWednesday, {}).x();
        testsupport::mouseTap(panel, QPoint(wednesday, 45));
        QCOMPARE(entries.takeFirst().at(0).toInt(), 1);
        testsupport::mouseTap(panel, QPoint(calendar->pointOf(kWednesday.addDays(1), {}).x(), 45));
        testsupport::mouseTap(panel, QPoint(wednesday, 10));
        QCOMPARE(slotTaps.size(), 0);
        QVERIFY(entries.isEmpty());

        QList<Entry> busy;
        for (int i = 0; i < 5; ++i)
            busy.append(
                {QStringLiteral("e%1").arg(i), at(kWednesday, 8 + i), at(kWednesday, 9 + i)});
        // This call destroys the first view, so grid and panel are no longer valid and the month
        // needs a spy of its own.
        calendar = view(busy, CalendarMode::month);
        QVERIFY(calendar);
        QSignalSpy monthSlots(calendar, &CalendarView::slotTapped);
        const auto [shown, more] = calendar->monthCell(kWednesday);
        QCOMPARE(shown, (QList<int>{0, 1, 2}));
        QCOMPARE(more, 2);
        QVERIFY(calendar->tileRect(3).isEmpty());
        QWidget *month = calendar->canvas();
        const QPoint cell = calendar->pointOf(QDate(2027, 3, 1), {});
        testsupport::mouseTap(month, cell);
        QCOMPARE(monthSlots.size(), 1);
        QCOMPARE(monthSlots.takeFirst().at(0).toDateTime(), at(QDate(2027, 3, 1), 0));
        // Below the third tile of the busy cell: the "+2" region.
        const QRect third = calendar->tileRect(2);
        testsupport::mouseTap(month, QPoint(third.center().x(), third.bottom() + 8));
        QCOMPARE(monthSlots.size(), 0);
    }

    // A drag shows its drop time and reports the drop; the entry stays where its source says
    // until the owner changes the source. Resizes by either edge.
    void dragAndResize()
    {
        CalendarView *calendar = view({{"uzun", at(kWednesday, 9), at(kWednesday, 10, 30)}});
        QVERIFY(calendar);
        QSignalSpy dropped(calendar, &CalendarView::entryDropped);
        QSignalSpy resized(calendar, &CalendarView::entryResized);
        QSignalSpy tapped(calendar, &CalendarView::entryTapped);
        QWidget *grid = calendar->canvas();
        const QRect before = calendar->tileRect(0);
        QCOMPARE(before.top(), calendar->pointOf(kWednesday, QTime(9, 0)).y());
        // 90 minutes at 50 px an hour are 75 px; the tile is one pixel shorter than its span.
        QCOMPARE(before.height() + 1, 75);
        // Grabbed 20 px below its top, dropped with its top at Thursday 11:00.
        const QPoint grab(before.center().x(), before.top() + 20);
        // The pointer keeps its 20 px distance from the tile's top. The 2 px beyond that place the
        // top slightly below 11:00, and snapping brings it back to the hour.
        const QPoint target =
            calendar->pointOf(kWednesday.addDays(1), QTime(11, 0)) + QPoint(0, 20 + 2);
        // The last argument keeps the button down, so the drop label can be read before the
        // release clears it.
        testsupport::mouseDrag(grid, grab, target, false);
        QCOMPARE(calendar->dropLabel(), dropTimeText(QTime(11, 0)));
        mouseRelease(grid, target);
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.first().at(0).toInt(), 0);
        QCOMPARE(dropped.first().at(1).toDateTime(), at(kWednesday.addDays(1), 11));
        QVERIFY(tapped.isEmpty());
        QVERIFY(calendar->dropLabel().isEmpty());
        // The owner refused it: the source is unchanged, and so is the tile.
        QCOMPARE(calendar->tileRect(0), before);

        // The bottom edge down to 12:00, the top edge up to 08:15.
        testsupport::mouseDrag(grid, QPoint(before.center().x(), before.bottom() - 1),
                               calendar->pointOf(kWednesday, QTime(12, 0)));
        QCOMPARE(resized.size(), 1);
        QCOMPARE(resized.first().at(1).toDateTime(), at(kWednesday, 9));
        QCOMPARE(resized.first().at(2).toDateTime(), at(kWednesday, 12));
        testsupport::mouseDrag(grid, QPoint(before.center().x(), before.top() + 1),
                               calendar->pointOf(kWednesday, QTime(8, 15)));
        QCOMPARE(resized.size(), 2);
        QCOMPARE(resized.at(1).at(1).toDateTime(), at(kWednesday, 8, 15));
        // The end is 10:30 and not 12:00: the earlier resize was reported but not stored, so this
        // one starts again from the source's times.
        QCOMPARE(resized.at(1).at(2).toDateTime(), at(kWednesday, 10, 30));
        QCOMPARE(dropped.size(), 1);

        // Held at the trailing edge, the view steps to the next week after a second, and the
        // drop lands there.
        QSignalSpy ranges(calendar, &CalendarView::rangeChanged);
        const QPoint edge(grid->width() - 5, target.y());
        testsupport::mouseDrag(grid, grab, edge, false);
        m_clock->advance(std::chrono::milliseconds(999));
        QCOMPARE(ranges.size(), 0);
        m_clock->advance(std::chrono::milliseconds(1));
        QCOMPARE(ranges.size(), 1);
        QCOMPARE(ranges.first().at(0).toDate(), QDate(2027, 3, 14));
        mouseRelease(grid, edge);
        QCOMPARE(dropped.size(), 2);
        // The pointer is still over the last column, which is Saturday 20 March once the week of
        // the 14th is shown.
        QCOMPARE(dropped.last().at(1).toDateTime().date(), QDate(2027, 3, 20));
        // Let go, the clock steps no further.
        m_clock->advance(std::chrono::seconds(3));
        QCOMPARE(ranges.size(), 1);
    }

    // Mirrored: Sunday at the right, the axis at the right, taps read the mirrored columns,
    // and the leading (right) edge steps back.
    void mirrored()
    {
        CalendarView *calendar = view({{"uzun", at(kWednesday, 9), at(kWednesday, 10, 30)}},
                                      CalendarMode::week, Qt::RightToLeft);
        QVERIFY(calendar);
        QWidget *grid = calendar->canvas();
        const QPoint sunday = calendar->pointOf(QDate(2027, 3, 7), QTime(10, 0));
        const QPoint saturday = calendar->pointOf(QDate(2027, 3, 13), QTime(10, 0));
        QVERIFY(sunday.x() > saturday.x());
        QVERIFY(saturday.x() > 56);
        QSignalSpy slotTaps(calendar, &CalendarView::slotTapped);
        testsupport::mouseTap(grid, sunday);
        QCOMPARE(slotTaps.takeFirst().at(0).toDateTime(), at(QDate(2027, 3, 7), 10));
        QSignalSpy ranges(calendar, &CalendarView::rangeChanged);
        const QRect tile = calendar->tileRect(0);
        // The same spot near the right edge that steps forward in dragAndResize steps back here,
        // from the week of 7 March to that of 28 February.
        testsupport::mouseDrag(grid, tile.center(), QPoint(grid->width() - 5, tile.center().y()),
                               false);
        m_clock->advance(std::chrono::seconds(1));
        QCOMPARE(ranges.size(), 1);
        QCOMPARE(ranges.first().at(0).toDate(), QDate(2027, 2, 28));
        mouseRelease(grid, QPoint(grid->width() - 5, tile.center().y()));
    }
};

QTEST_MAIN(TestCalendarView)
#include "tst_calendar_view.moc"
