// The virtual POS transaction statement from its reply to the first painted page, three figures
// from one run:
//  - reply to first paint per row, 100,000 statement rows against 1,000, the sides taking turns
//    (goal: at most 1.5);
//  - reply to first paint of 100,000 rows against a plain client (the reply read into a document)
//    and a QTableView over the same reply (goal: at most 3);
//  - the longest stall of the interface thread while the 100,000 rows open (goal: under 50 ms).
// The reply is the stand-in's wire form of "sanalpos/dokum" with its 22 columns and the member
// map, read as the request layer reads a large answer (off the interface thread).
//
//   bench_sanalpos_dokum

#include "bench_stats.h"
#include "module/sanalPos/view/report/sanal_pos_raporlari.h"
#include "report/model/report_row_model.h"
#include "report_bench.h"
#include "stall_meter.h"
#include "widget_bench.h"

#include <QAbstractTableModel>
#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

const int kLarge = benchsupport::benchSize("LARGE", 100'000);
const int kSmall = benchsupport::benchSize("SMALL", 1'000);
constexpr double kPerRowGoal = 1.5;
constexpr double kPlainGoal = 3.0;

//! The statement's reply of `count` rows, as the server sends it.
QByteArray statementReply(int count)
{
    QJsonArray items;
    const QDateTime start(QDate(2026, 12, 29), QTime(23, 59));
    for (int i = 0; i < count; ++i) {
        const QString member = QStringLiteral("musteri%1").arg(i % 500);
        const QString name = QStringLiteral("Üye %1 Yılmaz").arg(i % 500);
        items.append(QJsonObject{
            {"objectId", QStringLiteral("islem%1").arg(i)},
            {"timeCreated", start.addSecs(-i).toString(QStringLiteral("dd.MM.yyyy HH:mm"))},
            {"customerData", QJsonObject{{"uname", name},
                                         {"objectId", member},
                                         {"avatar", QJsonObject{{"avatarUrl", ""},
                                                                {"uname", name},
                                                                {"isWoman", i % 2 == 0}}}}},
            {"pgTranErrorText", i % 9 ? QString() : QStringLiteral("Yetersiz bakiye")},
            {"amount", double(500 + (i % 37) * 25) / 100},
            {"currency", "TRY"},
            {"cardOwnerMasked", "A*** Y***"},
            {"customerId", member},
            {"pgTranErrorCode", i % 9 ? QString() : QStringLiteral("51")},
            {"pgTranReturnCode", i % 9 ? QStringLiteral("00") : QStringLiteral("05")},
            {"pgOrderId", QStringLiteral("lnk%1").arg(i)},
            {"pgTranSettleId", QString::number(1000 + i % 30)},
            {"pgTranId", QStringLiteral("T%1").arg(i)},
            {"pgTranRefId", QStringLiteral("R%1").arg(i)},
            {"timePsSent", "10:00:12"},
            {"timePsReceived", "10:00:14"},
            {"transactionStatus", i % 9 ? QStringLiteral("SUCCESS") : QStringLiteral("FAILED")},
            {"panLast4", QString::number(1000 + i % 9000)},
            {"transactionType", "SALE"},
            {"installmentCount", 1 + i % 3},
            {"bin", "454671"},
            {"merchantCommissionRate", "1,79"},
            {"merchantPaymentId", QStringLiteral("MP%1").arg(i)}});
    }
    const QJsonObject result{{"items", items}, {"totalCount", count}};
    return QJsonDocument(QJsonObject{{"success", true}, {"result", result}})
        .toJson(QJsonDocument::Compact);
}

sanalPos::RaporCalls benchCalls(const QByteArray *reply)
{
    sanalPos::RaporCalls calls;
    calls.sanalPoslar = []() -> QCoro::Task<core::RestResult> {
        core::RestResult accounts = core::RestResult::ok();
        accounts.results = QJsonArray{
            QJsonObject{{"__className", "SanalPosHesap"}, {"objectId", "pos1"}, {"name", "POS 1"}},
            QJsonObject{{"__className", "SanalPosHesap"}, {"objectId", "pos2"}, {"name", "POS 2"}}};
        co_return accounts;
    };
    calls.dokum = [reply](QString, sanalPos::RaporSorgusu) {
        return benchsupport::servedReply(reply);
    };
    return calls;
}

//! The plain side: the reply read into a document and a table model over its 22 columns.
class PlainModel : public QAbstractTableModel
{
public:
    explicit PlainModel(QJsonArray rows)
        : m_rows(std::move(rows))
        , m_keys(sanalPos::dokumSutunlari())
    {}
    int rowCount(const QModelIndex & = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex & = {}) const override { return int(m_keys.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const QJsonValue value = m_rows.at(index.row()).toObject().value(m_keys.at(index.column()));
        return value.isObject() ? value.toObject().value(QLatin1String("uname")).toVariant()
                                : value.toVariant();
    }

private:
    QJsonArray m_rows;
    QStringList m_keys;
};

struct Bench
{
    QWidget window;
    QByteArray large = statementReply(kLarge);
    QByteArray small = statementReply(kSmall);

    Bench() { benchsupport::showWindow(window); }

    //! Milliseconds from the query to the first painted page of the statement.
    double open(const QByteArray &reply, int count)
    {
        return benchsupport::pageToPaint(
            window,
            [&] {
                auto *page = new sanalPos::SanalPosIslemDokumu(benchCalls(&reply));
                page->setParent(&window);
                return page;
            },
            [count](sanalPos::SanalPosIslemDokumu *page) {
                report::CoreAutoReportPage *shown = page->reportPage();
                return shown && shown->engine().ready && !shown->engine().loading &&
                       shown->engine().rowModel()->rows().size() == count;
            },
            [](sanalPos::SanalPosIslemDokumu *page) {
                return !page->reportPage()->engine().error.has_value();
            },
            "the statement did not show its rows");
    }

    //! The plain client and table over the same reply.
    double plain(const QByteArray &reply, int count)
    {
        const auto started = std::chrono::steady_clock::now();
        return benchsupport::plainTableMs(window, reply, count, started, [](QJsonArray items) {
            return new PlainModel(std::move(items));
        });
    }
};

struct Figures
{
    benchsupport::SideMedians perRow;
    double largeMs = 0;
    double plainMs = 0;
    qint64 stallMs = 0;
} g_figures;

Bench *g_bench = nullptr;

void BM_FirstPaintPerRow(benchmark::State &state)
{
    g_figures.perRow = benchsupport::perRowTurns(
        state, kSmall, kLarge, [] { return g_bench->open(g_bench->small, kSmall); },
        [] { return g_bench->open(g_bench->large, kLarge); });
}
BENCHMARK(BM_FirstPaintPerRow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_AgainstPlainTable(benchmark::State &state)
{
    const auto sides = benchsupport::againstPlain(
        state, [] { return g_bench->plain(g_bench->large, kLarge); },
        [] { return g_bench->open(g_bench->large, kLarge); });
    g_figures.plainMs = sides.smallMs;
    g_figures.largeMs = sides.largeMs;
}
BENCHMARK(BM_AgainstPlainTable)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_Stall(benchmark::State &state)
{
    benchsupport::stallRounds(state, g_figures.stallMs,
                              [] { g_bench->open(g_bench->large, kLarge); });
}
BENCHMARK(BM_Stall)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runWithBench(argc, argv, g_bench);
    if (!g_figures.perRow.measured() || g_figures.plainMs <= 0)
        return 2;
    const bool perRowOk = benchsupport::printSides("reply to first paint per row", "rows", kSmall,
                                                   kLarge, g_figures.perRow, 5, kPerRowGoal);
    const bool plainOk = benchsupport::printAgainstBareTable(
        "reply to first paint", std::to_string(kLarge) + " rows", g_figures.largeMs,
        g_figures.plainMs, kPlainGoal);
    const bool stallOk = benchsupport::printStall("longest stall", g_figures.stallMs);
    return perRowOk && plainOk && stallOk ? 0 : 1;
}
