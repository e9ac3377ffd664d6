// The personal CRM calendar's month view with 3,000 entries: from the range query to the
// painted month, then a drag of one entry to the next day, from the drop until it is painted
// there, against a
// bare client in the same run: a QNetworkAccessManager GET of the same reply parsed by
// QJsonDocument into one QStandardItemModel a day shown in one QListView each (the bare drag
// moves a row from one day's model to the next). Goals: each ratio at most 3, the longest stall
// of the interface thread on the calendar's side under 50 ms.
//
//   bench_crm_calendar
//
// The stand-in answers the range query with the same bytes on every call and takes every move
// of the dragged entry, so both sides measure the client only.

#include "bench_stats.h"
#include "module/crm/notifier/calendar/crm_calendar_notifier.h"
#include "module/crm/view/page/calendar/crm_calendar_page.h"
#include "module/crm/view/page/calendar/meeting_data_source.h"
#include "stall_meter.h"
#include "support/mouse_drag.h"
#include "widget/calendar/calendar_view.h"
#include "widget_bench.h"

#include <QApplication>
#include <QCoroNetworkReply>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListView>
#include <QNetworkReply>
#include <QStandardItemModel>
#include <QUrlQuery>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int kEntries = benchsupport::benchSize("ENTRIES", 3'000);
constexpr double kRatioGoal = 3.0;
// The entry made with i = 0: an all-day appointment on the first day shown. The id is also part of
// the route that main prepares for the move, so changing it here changes both.
const QString kDragged = QStringLiteral("c0");

std::pair<QDate, QDate> shownMonth()
{
    return widget::visibleDays(widget::CalendarMode::month, QDate::currentDate());
}

QByteArray entriesBody()
{
    const QDate first = shownMonth().first;
    QJsonArray items;
    for (int i = 0; i < kEntries; ++i) {
        // Spreads the entries evenly over the 42 days of the grid, between 07:00 and 19:45 local
        // time. Entry 45 falls on the fourth day (45 % 42 = 3) at 08:15: 7 + 45 / 42 gives 8, and
        // 675 % 60 gives 15. With 3,000 entries a day holds 71 or 72 of them. The longest duration
        // is one hour, so no entry runs past midnight.
        const QDateTime start(first.addDays(i % 42), QTime(7 + (i / 42) % 13, (i * 15) % 60));
        const bool reminder = i % 4 == 1;
        items.append(
            QJsonObject{{QStringLiteral("__className"), QStringLiteral("CrmTakvim")},
                        {QStringLiteral("objectId"), QStringLiteral("c%1").arg(i)},
                        {QStringLiteral("type"),
                         reminder ? QStringLiteral("gorusme") : QStringLiteral("appointment")},
                        {QStringLiteral("message"),
                         QStringLiteral("Üye görüşmesi ve paket yenileme %1").arg(i)},
                        {QStringLiteral("startDate"), start.toUTC().toString(Qt::ISODateWithMs)},
                        {QStringLiteral("expiryDate"),
                         start.addSecs(i % 3 ? 3600 : 2700).toUTC().toString(Qt::ISODateWithMs)},
                        {QStringLiteral("tumGun"), i % 97 == 0},
                        {QStringLiteral("customerId"),
                         i % 2 ? QStringLiteral("uye%1").arg(i % 500) : QString()},
                        {QStringLiteral("csName"),
                         i % 2 ? QStringLiteral("Üye %1 Yılmaz").arg(i % 500) : QString()},
                        {QStringLiteral("csAvatar"), QString()}});
    }
    return QJsonDocument(
               QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("results"), items}})
        .toJson(QJsonDocument::Compact);
}

//! The bare client: one list a day of the month grid.
struct BareMonth
{
    QWidget window;
    QList<QStandardItemModel *> models;
    QList<QListView *> views;
    QDate first;

    BareMonth()
    {
        first = shownMonth().first;
        auto *grid = new QGridLayout(&window);
        for (int day = 0; day < 42; ++day) {
            auto *model = new QStandardItemModel(&window);
            auto *view = new QListView(&window);
            view->setModel(model);
            // Six weeks of seven days: day 17 lands in row 2, column 3.
            grid->addWidget(view, day / 7, day % 7);
            models.append(model);
            views.append(view);
        }
        benchsupport::showWindow(window);
    }

    qsizetype load(QNetworkAccessManager &network, const QNetworkRequest &request)
    {
        QNetworkReply *reply = network.get(request);
        // Runs the event loop until the reply has finished; readAll before that could return a
        // part of the body.
        QCoro::waitFor(qCoro(reply).waitForFinished());
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        const QJsonArray items =
            QJsonDocument::fromJson(body).object().value(QLatin1String("results")).toArray();
        // Clearing every day also undoes the row moved by the previous drag, so each turn starts
        // from the same lists.
        for (QStandardItemModel *model : std::as_const(models))
            model->clear();
        for (const QJsonValue &value : items) {
            const QJsonObject record = value.toObject();
            const QDateTime start =
                QDateTime::fromString(record.value(QLatin1String("startDate")).toString(),
                                      Qt::ISODateWithMs)
                    .toLocalTime();
            // The list index is the distance in days from the first day of the grid. The local
            // date matters: an entry early in the morning can have a different date in UTC.
            const qsizetype day = first.daysTo(start.date());
            // Entries outside the grid are not shown but still count in the returned size, which
            // tells how many were read and not how many were placed.
            if (day < 0 || day >= models.size())
                continue;
            models.at(day)->appendRow(
                new QStandardItem(start.toString(QStringLiteral("HH:mm ")) +
                                  record.value(QLatin1String("message")).toString()));
        }
        // Item views put off part of their layout to the event loop, so that work is run before
        // the paint and falls inside the caller's timing.
        QCoreApplication::processEvents();
        window.repaint();
        return items.size();
    }

    void drag(int from, int to)
    {
        if (models.at(from)->rowCount() == 0)
            return;
        // takeRow hands the items over without deleting them, and insertRow gives them to the
        // other model, so no item is copied.
        models.at(to)->insertRow(0, models.at(from)->takeRow(0));
        QCoreApplication::processEvents();
        window.repaint();
    }
};

benchsupport::TwoStepMedians g_figures;
qint64 g_stallMs = 0;

void BM_CalendarVsBare(benchmark::State &state)
{
    benchsupport::StandinThread *server = benchsupport::currentStandin();
    const auto [first, last] = shownMonth();
    QUrl url = server->tenantUrl(QStringLiteral("crm/calendar/query"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("startDate"),
                       QDateTime(first, QTime(0, 0)).toString(Qt::ISODateWithMs));
    query.addQueryItem(QStringLiteral("expiryDate"),
                       QDateTime(last, QTime(23, 59, 59)).toString(Qt::ISODateWithMs));
    url.setQuery(query);
    const QNetworkRequest request = server->signedRequest(url);
    QNetworkAccessManager network;
    BareMonth bare;

    QWidget window;
    auto *page = new crm::CrmCalendar;
    benchsupport::showInWindow(window, page);
    page->calendar()->setMode(widget::CalendarMode::month);
    crm::CrmCalendarNotifier *notifier = page->notifier();
    // The first load, with the page's construction, stays outside the measured turns. On failure
    // the return leaves g_figures untouched, and main then exits with 2.
    benchsupport::spinUntil(
        [notifier] { return !notifier->isLoading() && notifier->meetings().size() >= kEntries; },
        30'000);
    if (notifier->meetings().size() < kEntries) {
        state.SkipWithError("the calendar did not load the month");
        return;
    }
    int bareTurn = 0;
    int pageTurn = 0;
    g_figures = benchsupport::takeTurnsInTwoSteps(
        state,
        [&] {
            benchsupport::TwoSteps steps;
            auto started = std::chrono::steady_clock::now();
            // The load itself is what is timed here; the comparison only makes sure that a short
            // or failed reply cannot pass as a fast one.
            if (bare.load(network, request) != kEntries)
                state.SkipWithError("the bare side read the wrong entries");
            steps.firstMs = benchsupport::elapsedMs(started);
            started = std::chrono::steady_clock::now();
            // Alternates the direction: turn 0 moves a row from day 0 to day 1, turn 1 from day 1
            // to day 0.
            bare.drag(bareTurn % 2, 1 - bareTurn % 2);
            ++bareTurn;
            steps.secondMs = benchsupport::elapsedMs(started);
            return steps;
        },
        [&] {
            benchsupport::TwoSteps steps;
            // Created anew in each turn, so neither the first load nor the bare side's work counts
            // as a stall of the calendar.
            benchsupport::StallMeter meter;
            auto started = std::chrono::steady_clock::now();
            QCoro::waitFor(notifier->loadMeetings(first, last));
            // The paint follows in an event of its own, as the window's would.
            QCoreApplication::processEvents();
            window.repaint();
            steps.firstMs = benchsupport::elapsedMs(started);
            // The dragged entry to the next day and back on the next turn.
            widget::CalendarView *calendar = page->calendar();
            const crm::MeetingDataSource *source = page->dataSource();
            int index = -1;
            // tileRect wants an index, while the entry is known by its key. The index is looked up
            // again in every turn, since the load above has just renewed the entries.
            for (int i = 0; i < source->count(); ++i) {
                if (source->key(i) == kDragged)
                    index = i;
            }
            const QDate day = source->meeting(index).start.date();
            // Chosen from where the entry is now, so the drop always changes its day: from the
            // first day to the second, from any other day to the first.
            const QDate target = day == first ? first.addDays(1) : first;
            const QRect tile = calendar->tileRect(index);
            // The pointer's events arrive one by one, as a user's do; the drop is timed.
            QCoreApplication::processEvents();
            QWidget *canvas = calendar->canvas();
            const QPoint to = calendar->pointOf(target, {});
            testsupport::mousePress(canvas, tile.center());
            QCoreApplication::processEvents();
            for (int step = 1; step <= 4; ++step) {
                // Four equal steps along the line from the tile's centre to the target. For a
                // distance of 200 pixels the pointer stands at 50, 100, 150 and 200, so the last
                // move already reaches the point of the drop.
                testsupport::mouseMoveHeld(canvas, tile.center() + (to - tile.center()) * step / 4);
                QCoreApplication::processEvents();
            }
            // The clock restarts after the press and the moves, which leaves the drop and its
            // paint in the second figure. The meter keeps running, so a stall during the moves
            // still counts.
            started = std::chrono::steady_clock::now();
            testsupport::mouseRelease(canvas, to);
            QCoreApplication::processEvents();
            window.repaint();
            steps.secondMs = benchsupport::elapsedMs(started);
            // Work that the drop left in the queue runs here, outside the drag time but still
            // under the meter.
            QCoreApplication::processEvents();
            g_stallMs = std::max(g_stallMs, meter.longestMs());
            // Checked before waiting for any loading to end, so the entry has to be on its new day
            // right after the drop.
            if (notifier->meeting(kDragged)->start.date() != target)
                state.SkipWithError("the entry did not move at once");
            // Loading still under way would otherwise run on into the bare side's next turn and
            // slow it.
            benchsupport::spinUntil([notifier] { return !notifier->isLoading(); });
            ++pageTurn;
            return steps;
        },
        "load", "drag");
    state.counters["turns"] = pageTurn;
}
BENCHMARK(BM_CalendarVsBare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    // Built before the server starts and kept until main ends: the lambda holds it by reference,
    // and its size is printed afterwards.
    const QByteArray body = entriesBody();
    benchsupport::runAgainstStandin(argc, argv, [&body](benchsupport::StandinFixture &standin) {
        standin::Injection range;
        range.method = "GET";
        range.path = QStringLiteral("/api/100200/crm/calendar/query");
        range.status = 200;
        // The finished bytes are handed over as they are, so every request gets an identical body.
        range.rawBody = body;
        range.rawContentType = "application/json; charset=utf-8";
        standin.server().inject(range);
        standin::Injection move;
        move.method = "PATCH";
        // Covers the move of the dragged entry alone, since its id is part of the path.
        move.path = QStringLiteral("/api/100200/crm/calendar/time-change-appointment/") + kDragged;
        move.status = 200;
        move.body = {{QStringLiteral("success"), true}};
        standin.server().inject(move);
    });
    // Catches a run that was skipped or filtered out, and keeps the load ratio below from dividing
    // by zero.
    if (g_figures.first.smallMs <= 0)
        return 2;
    std::printf("\nCRM calendar, month of %d entries (%.1f MB)\n", kEntries,
                double(body.size()) / 1e6);
    std::printf("load to paint: bare %.1f ms, calendar %.1f ms\n", g_figures.first.smallMs,
                g_figures.first.largeMs);
    std::printf("drag to paint: bare %.2f ms, calendar %.2f ms\n", g_figures.second.smallMs,
                g_figures.second.largeMs);
    const bool loadOk = benchsupport::printRatio(
        "calendar / bare, load", g_figures.first.largeMs / g_figures.first.smallMs, kRatioGoal);
    const bool dragOk = benchsupport::printRatio(
        "calendar / bare, drag", g_figures.second.largeMs / g_figures.second.smallMs, kRatioGoal);
    const bool stallOk = benchsupport::printStall(
        "longest interface-thread stall on the calendar's side", g_stallMs);
    return loadOk && dragOk && stallOk ? 0 : 1;
}
