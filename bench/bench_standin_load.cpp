// The stand-in under load, over loopback, from client threads of this process that speak plain
// HTTP/1.1 on kept-alive connections (one connection each, a request answered before the next):
//
//   - member search ("user/search" over a club of `--members` members, each with a posting, so
//     that every search also sums the ledger): requests per second at 1 client and at
//     `--clients` clients for `--seconds` each, with the median and 99th percentile latency;
//     goal: the throughput at `--clients` clients at least 3 times that at 1 client;
//   - "/health" asked every few milliseconds while one client fetches the large report
//     ("demo/rapor" with `--report-rows` rows, about 39 MB at 100,000) again and again: the
//     health answers' longest time while a report reply is being made or sent; goal: under
//     50 ms.
//
// Each round measures both in turn; the verdicts take the medians of `--rounds` rounds. Prints
// one line per figure with its sizes, goal, median and verdict, and exits 1 when a verdict
// misses (2 when the stand-in could not start or a request failed).
//
//   bench_standin_load [--members=2000] [--clients=8] [--seconds=3] [--report-rows=100000]
//                      [--rounds=3]
//
// Each option may also come from the environment: STRAVON_BENCH_LOAD_MEMBERS, ..._CLIENTS,
// ..._SECONDS, ..._REPORT_ROWS, ..._ROUNDS (the command line wins); the default members and
// report rows are multiplied by STRAVON_BENCH_SCALE. The stand-in runs on the benchmarks' shared
// thread (bench_support.h), without test control. The two verdicts are also rows of the table
// of scripts/bench.

#include "bench_stats.h"
#include "bench_support.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/write_transaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const QString kTenant = QStringLiteral("100200");
const QString kAdmin = QStringLiteral("userAdmin1");
constexpr double kThroughputGoal = 3.0;
constexpr double kHealthGoalMs = 50.0;

struct Sizes
{
    int members = benchsupport::benchSize("LOAD_MEMBERS", 2000);
    int clients = 8;
    double seconds = 3;
    int reportRows = benchsupport::benchSize("LOAD_REPORT_ROWS", 100000);
    int rounds = 3;
};

// "--name=value" on the command line, else STRAVON_BENCH_LOAD_<NAME> in the environment.
std::optional<std::string> option(int argc, char **argv, const std::string &name)
{
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            return std::string(argv[i] + prefix.size());
    }
    std::string variable = "STRAVON_BENCH_LOAD_";
    for (const char c : name)
        variable += c == '-' ? '_' : char(std::toupper(static_cast<unsigned char>(c)));
    if (const char *value = std::getenv(variable.c_str()))
        return std::string(value);
    return std::nullopt;
}

bool readSizes(int argc, char **argv, Sizes &sizes)
{
    const auto whole = [&](const char *name, int &target, int least) {
        if (const auto text = option(argc, argv, name)) {
            target = std::atoi(text->c_str());
            if (target < least) {
                std::fprintf(stderr, "--%s must be a whole number of at least %d\n", name, least);
                return false;
            }
        }
        return true;
    };
    if (const auto text = option(argc, argv, "seconds")) {
        sizes.seconds = std::atof(text->c_str());
        if (sizes.seconds <= 0) {
            std::fprintf(stderr, "--seconds must be above 0\n");
            return false;
        }
    }
    return whole("members", sizes.members, 1) && whole("clients", sizes.clients, 2) &&
           whole("report-rows", sizes.reportRows, 1) && whole("rounds", sizes.rounds, 1);
}

double msSince(Clock::time_point start)
{
    return benchsupport::elapsedMs(start);
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    return values[at];
}

using benchsupport::median;

// One kept-alive connection with blocking reads, for a client thread of its own.
class HttpClient
{
public:
    HttpClient(quint16 port, QByteArray token)
        : m_port(port)
        , m_token(std::move(token))
    {}

    // Status of the answer to GET `target` (0 when the connection failed); the body is read
    // whole (Content-Length or chunked) and only counted.
    int get(const QByteArray &target, qint64 *bodyBytes = nullptr)
    {
        if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) {
            m_socket = std::make_unique<QTcpSocket>();
            m_socket->connectToHost(QStringLiteral("127.0.0.1"), m_port);
            if (!m_socket->waitForConnected(5000))
                return 0;
            m_buffer.clear();
        }
        QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (!m_token.isEmpty())
            request += "x-parse-session-token: " + m_token +
                       "\r\nx-tenant-id: " + kTenant.toLatin1() + "\r\n";
        request += "\r\n";
        m_socket->write(request);
        return readAnswer(bodyBytes);
    }

private:
    bool fill()
    {
        if (!m_socket->waitForReadyRead(60000))
            return false;
        m_buffer += m_socket->readAll();
        return true;
    }

    // Up to and with the next CR LF, without it.
    bool line(QByteArray &out)
    {
        qsizetype end;
        while ((end = m_buffer.indexOf("\r\n")) < 0) {
            if (!fill())
                return false;
        }
        out = m_buffer.left(end);
        m_buffer.remove(0, end + 2);
        return true;
    }

    bool skip(qint64 bytes)
    {
        while (m_buffer.size() < bytes) {
            bytes -= m_buffer.size();
            m_buffer.clear();
            if (!fill())
                return false;
        }
        m_buffer.remove(0, bytes);
        return true;
    }

    int readAnswer(qint64 *bodyBytes)
    {
        QByteArray statusLine;
        if (!line(statusLine))
            return 0;
        const int status = statusLine.split(' ').value(1).toInt();
        qint64 length = 0;
        bool chunked = false;
        for (QByteArray header; line(header) && !header.isEmpty();) {
            const QByteArray lower = header.toLower();
            if (lower.startsWith("content-length:"))
                length = lower.mid(15).trimmed().toLongLong();
            else if (lower.startsWith("transfer-encoding:"))
                chunked = lower.contains("chunked");
        }
        qint64 total = 0;
        if (!chunked) {
            if (!skip(length))
                return 0;
            total = length;
        } else {
            for (;;) {
                QByteArray size;
                if (!line(size))
                    return 0;
                bool ok = false;
                const qint64 piece = size.trimmed().toLongLong(&ok, 16);
                if (!ok)
                    return 0;
                if (!skip(piece + 2))
                    return 0;
                total += piece;
                if (piece == 0)
                    break;
            }
        }
        if (bodyBytes)
            *bodyBytes = total;
        return status;
    }

    quint16 m_port;
    QByteArray m_token;
    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_buffer;
};

// The demo club with `members` more members, each with a posting, written on the stand-in's
// thread before it serves.
void seedMembers(testsupport::StandinFixture &standin, int members)
{
    standin::RecordStore &store = standin.store();
    standin::WriteTransaction transaction(store);
    const QDateTime day(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC);
    for (int i = 0; i < members; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("Yük Üye ") + number;
        const QString phone = QStringLiteral("0532") + number;
        const standin::Record member =
            store.create(kTenant, QStringLiteral("_User"),
                         QJsonObject{{QStringLiteral("nameSurname"), name},
                                     {QStringLiteral("uname"), name},
                                     {QStringLiteral("gsm"), phone},
                                     {QStringLiteral("branchId"), QStringLiteral("subeMerkez")}});
        standin::ledger::Posting posting;
        posting.memberId = member.objectId;
        posting.branchId = QStringLiteral("subeMerkez");
        posting.kind = QStringLiteral("paket");
        posting.amountKurus = 10000 + i;
        posting.date = day.addSecs(i);
        posting.source = QStringLiteral("GymUserPackets/load") + number;
        standin::ledger::append(store, transaction, kTenant, posting);
    }
    transaction.commit();
}

// The shared stand-in thread, seen from the raw clients: its port and the administrator's token.
struct Standin
{
    quint16 port() const { return quint16(thread.apiUrl().port()); }
    QByteArray token() const { return thread.token().toLatin1(); }

    // Without test control: no request log grows under the load.
    benchsupport::StandinThread thread{testsupport::StandinFixture::Mode::Plain};
};

struct Throughput
{
    double perSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    bool failed = false;
};

// `clients` threads search for `seconds`, each with its own connection.
Throughput searchLoad(const Standin &standin, int clients, double seconds)
{
    static const QByteArray terms[] = {"Y%C3%BCk%20%C3%9Cye%2000012", "ye%200001", "0532000",
                                       "bulunmayan", "%C3%BCye%2019"};
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::atomic<bool> failed{false};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    Clock::time_point deadline;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            HttpClient client(standin.port(), standin.token());
            // The connection is made before the clock starts.
            if (client.get("/health") != 200)
                failed = true;
            ++ready;
            while (!go)
                std::this_thread::yield();
            for (size_t n = size_t(c); Clock::now() < deadline; ++n) {
                const Clock::time_point start = Clock::now();
                const QByteArray target = "/api/" + kTenant.toLatin1() +
                                          "/user/search?str=" + terms[n % std::size(terms)];
                if (client.get(target) != 200) {
                    failed = true;
                    return;
                }
                latencies[size_t(c)].push_back(msSince(start));
            }
        });
    }
    while (ready < clients)
        std::this_thread::yield();
    const Clock::time_point start = Clock::now();
    deadline = start + std::chrono::milliseconds(qint64(seconds * 1000));
    go = true;
    for (std::thread &thread : threads)
        thread.join();
    const double elapsed = msSince(start) / 1000.0;

    std::vector<double> all;
    for (const auto &perClient : latencies)
        all.insert(all.end(), perClient.begin(), perClient.end());
    Throughput result;
    result.failed = failed;
    result.perSecond = double(all.size()) / elapsed;
    result.p50Ms = percentile(all, 0.5);
    result.p99Ms = percentile(all, 0.99);
    return result;
}

struct HealthDuringReport
{
    double maxMs = 0;
    double p99Ms = 0;
    int samples = 0;
    int reports = 0;
    double reportMs = 0; //!< median time of one report reply
    qint64 reportBytes = 0;
    bool failed = false;
};

// One client fetches the report again and again for `seconds` (at least twice); another asks
// "/health" every 5 ms meanwhile. Only health answers asked while a report was under way count.
HealthDuringReport healthDuringReport(const Standin &standin, int rows, double seconds)
{
    HealthDuringReport result;
    std::atomic<bool> reportRunning{false};
    std::atomic<bool> done{false};
    std::atomic<bool> failed{false};
    std::vector<double> health;
    std::vector<double> reports;

    std::thread poller([&] {
        HttpClient client(standin.port(), {});
        while (!done) {
            const bool during = reportRunning;
            const Clock::time_point start = Clock::now();
            if (client.get("/health") != 200) {
                failed = true;
                return;
            }
            const double ms = msSince(start);
            if (during && reportRunning)
                health.push_back(ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    HttpClient client(standin.port(), standin.token());
    const QByteArray target =
        "/api/" + kTenant.toLatin1() + "/demo/rapor?limit=0&generate=" + QByteArray::number(rows);
    const Clock::time_point begin = Clock::now();
    while (reports.size() < 2 || msSince(begin) < seconds * 1000) {
        const Clock::time_point start = Clock::now();
        reportRunning = true;
        qint64 bytes = 0;
        const int status = client.get(target, &bytes);
        reportRunning = false;
        if (status != 200) {
            failed = true;
            break;
        }
        reports.push_back(msSince(start));
        result.reportBytes = bytes;
        // The poller's next answers fall between two reports and are not counted.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    done = true;
    poller.join();

    result.failed = failed;
    result.samples = int(health.size());
    result.maxMs = health.empty() ? 0 : *std::max_element(health.begin(), health.end());
    result.p99Ms = percentile(health, 0.99);
    result.reports = int(reports.size());
    result.reportMs = median(reports);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sizes sizes;
    if (!readSizes(argc, argv, sizes))
        return 2;

    Standin standin;
    if (!standin.thread.start([&sizes](testsupport::StandinFixture &fixture) {
            seedMembers(fixture, sizes.members);
        }))
        return 2;
    std::printf("stand-in load: %d members, %d clients, %.1f s a phase, report of %d rows, %d "
                "rounds, %u cores\n",
                sizes.members, sizes.clients, sizes.seconds, sizes.reportRows, sizes.rounds,
                std::thread::hardware_concurrency());

    // Warm-up: the first requests open the server's connections and fill its caches.
    searchLoad(standin, sizes.clients, std::min(0.5, sizes.seconds));

    std::vector<double> single, many, ratios, p99Single, p99Many, healthMax, healthP99, reportMs;
    qint64 reportBytes = 0;
    for (int round = 0; round < sizes.rounds; ++round) {
        const Throughput one = searchLoad(standin, 1, sizes.seconds);
        const Throughput all = searchLoad(standin, sizes.clients, sizes.seconds);
        const HealthDuringReport health =
            healthDuringReport(standin, sizes.reportRows, sizes.seconds);
        if (one.failed || all.failed || health.failed) {
            std::fprintf(stderr, "a request failed\n");
            return 2;
        }
        std::printf("round %d: search %.0f/s (p99 %.1f ms) at 1, %.0f/s (p99 %.1f ms) at %d; "
                    "health max %.1f ms (p99 %.1f ms, %d samples) over %d reports of %.1f MB, "
                    "%.0f ms each\n",
                    round + 1, one.perSecond, one.p99Ms, all.perSecond, all.p99Ms, sizes.clients,
                    health.maxMs, health.p99Ms, health.samples, health.reports,
                    double(health.reportBytes) / 1e6, health.reportMs);
        std::fflush(stdout);
        single.push_back(one.perSecond);
        many.push_back(all.perSecond);
        ratios.push_back(one.perSecond > 0 ? all.perSecond / one.perSecond : 0);
        p99Single.push_back(one.p99Ms);
        p99Many.push_back(all.p99Ms);
        healthMax.push_back(health.maxMs);
        healthP99.push_back(health.p99Ms);
        reportMs.push_back(health.reportMs);
        reportBytes = health.reportBytes;
    }

    const double ratio = median(ratios);
    const double health = median(healthMax);
    const bool throughputMet = ratio >= kThroughputGoal;
    const bool healthMet = health < kHealthGoalMs;
    std::printf("%-44s %-26s %-10s %10s  %s\n", "figure", "sizes", "goal", "median", "verdict");
    std::printf("%-44s %-26s %-10s %10.0f  %s\n", "member search at 1 client (requests/s)",
                qPrintable(QStringLiteral("%1 members").arg(sizes.members)), "-", median(single),
                "-");
    std::printf(
        "%-44s %-26s %-10s %10.0f  %s\n",
        qPrintable(QStringLiteral("member search at %1 clients (requests/s)").arg(sizes.clients)),
        qPrintable(QStringLiteral("%1 members").arg(sizes.members)), "-", median(many), "-");
    std::printf("%-44s %-26s %-10s %10.1f  %s\n", "member search p99 at 1 client (ms)", "", "-",
                median(p99Single), "-");
    std::printf(
        "%-44s %-26s %-10s %10.1f  %s\n",
        qPrintable(QStringLiteral("member search p99 at %1 clients (ms)").arg(sizes.clients)), "",
        "-", median(p99Many), "-");
    std::printf("%-44s %-26s %-10s %10.2f  %s\n",
                qPrintable(QStringLiteral("throughput %1 clients / 1 client").arg(sizes.clients)),
                qPrintable(QStringLiteral("%1 cores").arg(std::thread::hardware_concurrency())),
                ">= 3", ratio, throughputMet ? "met" : "MISSED");
    std::printf("%-44s %-26s %-10s %10.1f  %s\n", "report reply (ms)",
                qPrintable(QStringLiteral("%1 rows, %2 MB")
                               .arg(sizes.reportRows)
                               .arg(double(reportBytes) / 1e6, 0, 'f', 1)),
                "-", median(reportMs), "-");
    std::printf("%-44s %-26s %-10s %10.1f  %s\n", "/health p99 during the report (ms)", "", "-",
                median(healthP99), "-");
    std::printf("%-44s %-26s %-10s %10.1f  %s\n", "/health longest during the report (ms)", "",
                "< 50", health, healthMet ? "met" : "MISSED");
    benchsupport::tableRow(
        {QStringLiteral("member search throughput, %1 clients").arg(sizes.clients).toStdString(),
         QStringLiteral("%1 members, %2 cores")
             .arg(sizes.members)
             .arg(std::thread::hardware_concurrency())
             .toStdString(),
         "1 client (" + benchsupport::decimals(median(single), 0) + "/s)", ">= 3.00",
         benchsupport::decimals(ratio, 2)},
        throughputMet);
    benchsupport::tableRow({"/health longest during the report",
                            std::to_string(sizes.reportRows) + " rows", "-",
                            "< " + benchsupport::decimals(kHealthGoalMs, 0) + " ms",
                            benchsupport::decimals(health, 0) + " ms"},
                           healthMet);
    standin.thread.stop();
    return throughputMet && healthMet ? 0 : 1;
}
