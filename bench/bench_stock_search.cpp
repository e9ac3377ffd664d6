// The product search field's list taking a reply of 10,000 rows and one of 100, in turns: the
// time from the reply to the list's first paint. Prints the ratio of the two medians (goal: at
// most 1.5: the list builds and paints only the rows on screen, whatever the reply holds).
//
//   bench_stock_search

#include "bench_stats.h"
#include "module/stock/public/stock_search.h"
#include "websocket/manual_scheduler.h"
#include "widget_bench.h"

#include <QApplication>
#include <QEvent>
#include <QJsonObject>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kSmall = benchsupport::benchSize("SMALL", 100);
const int kLarge = benchsupport::benchSize("LARGE", 10'000);
constexpr double kSearchRatioGoal = 1.5;

QList<QJsonObject> benchRows(int count)
{
    QList<QJsonObject> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        rows.append(QJsonObject{
            {QStringLiteral("objectId"), QStringLiteral("urun%1").arg(i)},
            {QStringLiteral("productName"), QStringLiteral("Cola Zero Kutu 330 ml %1").arg(i)},
            {QStringLiteral("productBarcode"),
             QStringLiteral("86900%1").arg(i, 8, 10, QChar(u'0'))},
            {QStringLiteral("stockCode"), QStringLiteral("STK-%1").arg(i)},
            {QStringLiteral("productPrice"), 25.5 + i % 40},
            {QStringLiteral("unitCode"), QStringLiteral("C62")},
            {QStringLiteral("tax"), 10},
            {QStringLiteral("enable"), true},
            {QStringLiteral("hizmet"), false}});
    }
    return rows;
}

QCoro::Task<QList<QJsonObject>> benchAnswer(const QList<QJsonObject> *rows)
{
    co_return *rows;
}

// Notes when the list's first paint after it was armed starts.
class PaintWatch final : public QObject
{
public:
    bool painted = false;
    std::chrono::steady_clock::time_point at;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            at = std::chrono::steady_clock::now();
        }
        return QObject::eventFilter(watched, event);
    }
};

struct Bench
{
    // The clock outlives the field.
    ManualScheduler clock;
    QWidget window;
    stock::StockSearchWidget *field;
    const QList<QJsonObject> *answer = nullptr;
    PaintWatch watch;
    int turn = 0;

    Bench()
    {
        window.resize(900, 600);
        auto *layout = new QVBoxLayout(&window);
        field = new stock::StockSearchWidget(std::nullopt, {}, {}, &window);
        field->setScheduler(&clock);
        field->setSearchCall([this](QString) { return benchAnswer(answer); });
        layout->addWidget(field);
        layout->addStretch(1);
        window.show();
        QTest::qWait(50);
        field->lineEdit()->setFocus();
    }

    //! One search answered with `rows`: milliseconds from the reply to the list's first paint.
    double run(const QList<QJsonObject> &rows)
    {
        // The input emptied first: the list is closed and holds no rows.
        field->lineEdit()->clear();
        clock.advance(stock::StockSearchWidget::kDebounce);
        QCoreApplication::processEvents();
        if (field->isListShown())
            qFatal("the list stayed open");
        answer = &rows;
        field->lineEdit()->setText(QStringLiteral("cola %1").arg(++turn));
        QCoreApplication::processEvents();
        if (field->list())
            field->list()->viewport()->installEventFilter(&watch);
        watch.painted = false;
        const auto started = std::chrono::steady_clock::now();
        // The pause ends: the search runs and its reply is handled at once.
        clock.advance(stock::StockSearchWidget::kDebounce);
        if (!watch.painted && field->list())
            field->list()->viewport()->installEventFilter(&watch);
        benchsupport::spinUntil([this] { return watch.painted; });
        const double ms = std::chrono::duration<double, std::milli>(watch.at - started).count();
        if (!field->isListShown() || field->list()->count() != rows.size())
            qFatal("the list does not show the reply");
        return ms;
    }
};

benchsupport::SideMedians g_figures;
Bench *g_bench = nullptr;

void BM_ReplyToFirstPaint(benchmark::State &state)
{
    const QList<QJsonObject> small = benchRows(kSmall);
    const QList<QJsonObject> large = benchRows(kLarge);
    g_bench->run(large); // warms fonts and the list
    g_bench->run(small);
    g_figures = benchsupport::takeTurns(
        state, [&] { return g_bench->run(small); }, [&] { return g_bench->run(large); });
}

BENCHMARK(BM_ReplyToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace

int main(int argc, char **argv)
{
    // One line per change of the input would drown the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("stravon.stock.*.debug=false"));
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.measured())
        return 2;
    return benchsupport::printSides("median time from the reply to the list's first paint", "rows",
                                    kSmall, kLarge, g_figures, 3, kSearchRatioGoal)
               ? 0
               : 1;
}
