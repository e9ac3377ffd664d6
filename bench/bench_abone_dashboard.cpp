// The membership dashboard from the request to the painted page, against the stand-in in a
// thread of its own: a branch of 100,000 member packages side by side with one of 1,000, in
// turns, both served by the stand-in's own "home-page" route (its index of the member packages is
// made once, as a database keeps one). Each member holds an ended package and a running one, of
// forty catalogue packages in eight categories; a few members have no recorded gender.
//
// Measured: a fresh dashboard for the side's branch, from its making (the request starts at
// once) to the first painted package card, and the longest stall of the interface thread
// meanwhile. Prints the medians and the ratio against the 1,000-package side of the same run
// (goal: at most 2) and the longest stall (goal: under 50 ms).
//
//   bench_abone_dashboard [--benchmark_min_time=...]

#include "app/app_assembly.h"
#include "bench_stats.h"
#include "bench_support.h"
#include "core/app_context.h"
#include "module/abonelik/view/page/abone_home_content.h"
#include "module/branch/public/branch_state.h"
#include "shell/app_root.h"
#include "stall_meter.h"
#include "standin/record_store.h"
#include "standin/write_transaction.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget_bench.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using testsupport::StandinFixture;

const int kSmall = benchsupport::benchSize("SMALL", 1'000);
const int kLarge = benchsupport::benchSize("LARGE", 100'000);
constexpr int kCatalogue = 40;
constexpr int kCategories = 8;

QString branchOf(int count)
{
    return QStringLiteral("benchSube%1").arg(count);
}

QString isoDaysFromNow(int days)
{
    return QDateTime::currentDateTime().addDays(days).toUTC().toString(Qt::ISODateWithMs);
}

// `count` member packages in the branch of `count`: half as many members, each with a package
// that ended and one that runs.
void addBranch(StandinFixture &standin, int count)
{
    standin::RecordStore &store = standin.store();
    const QString account = StandinFixture::kDemoAccountNo;
    const QString branch = branchOf(count);
    standin::WriteTransaction transaction(store);
    for (int i = 0; i < count / 2; ++i) {
        const QString member = QStringLiteral("%1-uye%2").arg(branch).arg(i);
        QJsonObject fields{{QStringLiteral("nameSurname"), member},
                           {QStringLiteral("tip"), QStringLiteral("musteri")}};
        if (i % 17 != 0)
            fields.insert(QStringLiteral("isWoman"), i % 2 == 0);
        store.create(account, QStringLiteral("_User"), fields, member);
        const QString package = QStringLiteral("benchPaket%1").arg(i % kCatalogue);
        const auto pack = [&](int startDays, int endDays) {
            store.create(
                account, QStringLiteral("GymUserPackets"),
                {{QStringLiteral("userId"), member},
                 {QStringLiteral("branchId"), branch},
                 {QStringLiteral("gymPacket"),
                  QJsonObject{{QStringLiteral("__className"), QStringLiteral("GymPackets")},
                              {QStringLiteral("objectId"), package}}},
                 {QStringLiteral("startDate"), isoDaysFromNow(startDays)},
                 {QStringLiteral("expiryDate"), isoDaysFromNow(endDays)},
                 {QStringLiteral("status"), QStringLiteral("aktif")}});
        };
        pack(-90 - i % 30, -40);
        pack(-(i % 20), 30 + i % 60);
    }
    transaction.commit();
}

void addCatalogue(StandinFixture &standin)
{
    standin::RecordStore &store = standin.store();
    const QString account = StandinFixture::kDemoAccountNo;
    standin::WriteTransaction transaction(store);
    for (int i = 0; i < kCategories; ++i)
        store.create(account, QStringLiteral("PaketKategori"),
                     {{QStringLiteral("name"), QStringLiteral("Kategori %1").arg(i)}},
                     QStringLiteral("benchKategori%1").arg(i));
    for (int i = 0; i < kCatalogue; ++i)
        store.create(account, QStringLiteral("GymPackets"),
                     {{QStringLiteral("name"), QStringLiteral("Paket %1").arg(i)},
                      {QStringLiteral("sira"), 50 + i},
                      {QStringLiteral("categoryId"),
                       QStringLiteral("benchKategori%1").arg(i % kCategories)}},
                     QStringLiteral("benchPaket%1").arg(i));
    transaction.commit();
}

core::ServerRecord branchRecord(const QString &id)
{
    return core::ServerRecord(
        QStringLiteral("Sube"),
        QJsonObject{{QStringLiteral("objectId"), id}, {QStringLiteral("branchName"), id}});
}

// Notes the first paint of a package card once the dashboard shows its body.
class CardPaintWatch final : public QObject
{
public:
    explicit CardPaintWatch(std::function<bool()> ready)
        : m_ready(std::move(ready))
    {
        qApp->installEventFilter(this);
    }
    ~CardPaintWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!painted && event->type() == QEvent::Paint &&
            qobject_cast<abonelik::HomePackageCard *>(watched) && m_ready())
            painted = true;
        return false;
    }
    bool painted = false;

private:
    std::function<bool()> m_ready;
};

struct Measured
{
    double ms = 0;
    qint64 stallMs = 0;
};

qint64 g_stallMs = 0;

// The branch frame the dashboard loads through, with the two branches of the sides.
void prepareShell()
{
    static const bool prepared = [] {
        auto &context = core::AppContext::instance();
        context.extraModule.clear();
        context.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        static shell::AppNotifiers notifiers;
        widget::BranchNotifier *branches = branch::branchNotifier();
        if (!branches)
            qFatal("no branch notifier");
        branches->setTesisler({branchRecord(branchOf(kSmall)), branchRecord(branchOf(kLarge))});
        return true;
    }();
    Q_UNUSED(prepared)
}

Measured measure(int count)
{
    prepareShell();
    widget::BranchNotifier *branches = branch::branchNotifier();
    branches->setTesis(branchRecord(branchOf(count)));
    QWidget window;
    window.resize(1366, 900);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the dashboard window was not shown");

    Measured measured;
    benchsupport::StallMeter stalls;
    const auto opened = std::chrono::steady_clock::now();
    auto *content = new abonelik::AboneHomePageContent(core::BranchSelectorKey());
    layout->addWidget(content);
    auto *frame = content->findChild<widget::BranchSelectorWidget *>();
    if (!frame)
        qFatal("the dashboard has no branch frame");
    CardPaintWatch watch([frame, content, count] {
        return frame->state() == widget::BranchSelectorWidget::State::Body &&
               content->figures().aktifSayisi == count / 2;
    });
    if (!benchsupport::spinUntil([&watch] { return watch.painted; }, 120'000))
        qFatal("the dashboard of %d packages was not painted (%s)", count,
               frame->state() == widget::BranchSelectorWidget::State::Error ? "error" : "no body");
    measured.ms = benchsupport::elapsedMs(opened);
    measured.stallMs = stalls.longestMs();
    return measured;
}

benchsupport::SideMedians g_figures;

void BM_MemberPackages(benchmark::State &state)
{
    g_figures = benchsupport::takeTurns(
        state,
        [] {
            const Measured measured = measure(kSmall);
            g_stallMs = std::max(g_stallMs, measured.stallMs);
            return measured.ms;
        },
        [] {
            const Measured measured = measure(kLarge);
            g_stallMs = std::max(g_stallMs, measured.stallMs);
            return measured.ms;
        });
}

BENCHMARK(BM_MemberPackages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    benchsupport::runAgainstStandin(argc, argv, [](StandinFixture &standin) {
        addCatalogue(standin);
        addBranch(standin, kSmall);
        addBranch(standin, kLarge);
    });

    if (g_figures.smallMs <= 0)
        return 2;
    bool ok = true;
    std::printf("\nmembership dashboard, request to the painted package cards (median): %d %.1f "
                "ms, %d %.1f ms\n",
                kSmall, g_figures.smallMs, kLarge, g_figures.largeMs);
    ok = benchsupport::printRatio(kSmall, kLarge, g_figures) && ok;
    ok = benchsupport::printStall("longest stall of the interface thread", g_stallMs) && ok;
    return ok ? 0 : 1;
}
