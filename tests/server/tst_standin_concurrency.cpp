// The stand-in answering many requests at once: requests run side by side on worker threads, a
// slow one holds no other, writes take turns in one transaction each, large answers are streamed
// and the store gives every thread a connection of its own. Writers get the database in the
// order they came, the writers of two stores on one file in turn, a write waits out a lock held
// longer than SQLite's busy time-out and fails only at the store's limit, and many writers on
// a primary and a backup at once all succeed.

#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/standin_server.h"
#include "standin/write_transaction.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/time_scale.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

using namespace testsupport;
using standin::Reply;
using standin::RequestContext;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kClaimClass = QStringLiteral("ConcClaim");
constexpr int kWaitMs = 15000;

// Reads one answer off a raw connection, chunked or not; the body decoded.
struct WireAnswer
{
    int status = 0;
    QByteArray head;
    QByteArray body;
    bool chunked = false;
};

class WireClient
{
public:
    explicit WireClient(quint16 port)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] {
            if (m_reading)
                m_in += m_socket.readAll();
        });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }
    bool connected()
    {
        return QTest::qWaitFor(
            [this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, kWaitMs);
    }
    void get(const QByteArray &target, const QString &token)
    {
        m_socket.write("GET " + target + " HTTP/1.1\r\nHost: standin\r\nx-parse-session-token: " +
                       token.toUtf8() + "\r\n\r\n");
    }
    //! While false, what arrives stays in the socket: the peer stops taking the answer.
    void setReading(bool reading)
    {
        m_reading = reading;
        if (reading)
            m_in += m_socket.readAll();
    }
    std::optional<WireAnswer> next(int timeoutMs = kWaitMs)
    {
        std::optional<WireAnswer> answer;
        if (!QTest::qWaitFor([&] { return bool(answer = take()); }, timeoutMs))
            return std::nullopt;
        return answer;
    }

private:
    std::optional<WireAnswer> take()
    {
        const qsizetype end = m_in.indexOf("\r\n\r\n");
        if (end < 0)
            return std::nullopt;
        WireAnswer answer;
        answer.head = m_in.left(end);
        answer.status = answer.head.split(' ').value(1).toInt();
        const QByteArray lower = answer.head.toLower();
        answer.chunked = lower.contains("\r\ntransfer-encoding: chunked");
        qsizetype at = end + 4;
        if (!answer.chunked) {
            const qsizetype lengthAt = lower.indexOf("content-length:");
            const qint64 length =
                lower.mid(lengthAt + 15, lower.indexOf("\r\n", lengthAt) - lengthAt - 15)
                    .trimmed()
                    .toLongLong();
            if (m_in.size() < at + length)
                return std::nullopt;
            answer.body = m_in.mid(at, length);
            m_in.remove(0, at + length);
            return answer;
        }
        for (;;) {
            const qsizetype lineEnd = m_in.indexOf("\r\n", at);
            if (lineEnd < 0)
                return std::nullopt;
            bool ok = false;
            const qint64 size = m_in.mid(at, lineEnd - at).toLongLong(&ok, 16);
            if (!ok || m_in.size() < lineEnd + 2 + size + 2)
                return std::nullopt;
            answer.body += m_in.mid(lineEnd + 2, size);
            at = lineEnd + 2 + size + 2;
            if (size == 0)
                break;
        }
        m_in.remove(0, at);
        return answer;
    }

    QTcpSocket m_socket;
    QByteArray m_in;
    bool m_reading = true;
};

} // namespace

class TestStandinConcurrency : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        standin::Router &router = m_standin->server().router();
        // Waits until the test lets it go (or 10 s): one slow request.
        router.add("GET", QStringLiteral("conc/held"), [this](const RequestContext &) {
            m_heldStarted.release();
            const bool released = m_release.tryAcquire(1, 10000);
            return standin::ok({{QStringLiteral("released"), released}});
        });
        router.add("GET", QStringLiteral("conc/quick"),
                   [](const RequestContext &) { return standin::ok(); });
        // Looks, pauses, then writes: two of these at once both see nothing unless writes
        // take turns. The pause makes the overlap certain rather than lucky.
        router.add("POST", QStringLiteral("conc/claim"), [](const RequestContext &context) {
            const QString code = context.body.value(QStringLiteral("code")).toString();
            if (context.store->get(context.accountNo, kClaimClass, code))
                return standin::error(409, QStringLiteral("Alınmış."));
            QThread::msleep(30);
            context.store->create(context.accountNo, kClaimClass, {}, code);
            return standin::ok();
        });
        // Writes a record, holding the write lock a little: the writers of a burst overlap.
        router.add("POST", QStringLiteral("conc/book"), [](const RequestContext &context) {
            context.store->create(context.accountNo, kClaimClass, context.body);
            QThread::msleep(2);
            return standin::ok();
        });
        // Writes, then fails in two ways.
        router.add("POST", QStringLiteral("conc/write-then-fault"),
                   [](const RequestContext &context) -> Reply {
                       context.store->create(context.accountNo, kClaimClass, {},
                                             QStringLiteral("fault"));
                       throw std::runtime_error("a fault after the write");
                   });
        router.add("POST", QStringLiteral("conc/write-then-refuse"),
                   [](const RequestContext &context) -> Reply {
                       context.store->create(context.accountNo, kClaimClass, {},
                                             QStringLiteral("refused"));
                       throw standin::Refusal(400, QStringLiteral("Yanlış kod."));
                   });
        m_client.setSessionToken(m_standin->createAdminSession());
        m_token = m_standin->createAdminSession();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // Regression: the stand-in answered one request at a time, so one slow request (a large
    // report) kept "/health" and every other caller waiting until it ended.
    void aSlowRequestHoldsNoOther()
    {
        QCoro::Task<HttpResult> held =
            m_client.get(m_standin->tenantUrl(QStringLiteral("conc/held")));
        // The held request runs before the others are asked.
        QVERIFY(QTest::qWaitFor([this] { return m_heldStarted.tryAcquire(); }, kWaitMs));
        StandinClient other;
        other.setSessionToken(m_token);
        QCOMPARE(
            other.getNow(m_standin->baseUrl().resolved(QUrl(QStringLiteral("/health")))).status,
            200);
        QCOMPARE(other.getNow(m_standin->tenantUrl(QStringLiteral("conc/quick"))).status, 200);
        m_release.release();
        const HttpResult answer = QCoro::waitFor(std::move(held));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.json["result"]["released"].toBool(), true);
    }

    // Requests that look before they write, sent at once: exactly one gets the code.
    void writesTakeTurns()
    {
        constexpr int kAtOnce = 6;
        std::vector<std::unique_ptr<StandinClient>> clients;
        std::vector<QCoro::Task<HttpResult>> sent;
        for (int i = 0; i < kAtOnce; ++i) {
            clients.push_back(std::make_unique<StandinClient>());
            clients.back()->setSessionToken(m_token);
            sent.push_back(clients.back()->post(m_standin->tenantUrl(QStringLiteral("conc/claim")),
                                                {{QStringLiteral("code"), QStringLiteral("A1")}}));
        }
        int granted = 0;
        int refused = 0;
        for (QCoro::Task<HttpResult> &task : sent) {
            const HttpResult result = QCoro::waitFor(std::move(task));
            granted += result.status == 200 ? 1 : 0;
            refused += result.status == 409 ? 1 : 0;
        }
        QCOMPARE(granted, 1);
        QCOMPARE(refused, kAtOnce - 1);
        QVERIFY(m_standin->store().get(kDemo, kClaimClass, QStringLiteral("A1")));
    }

    // A request that fails with a server fault leaves nothing of what it wrote; one that
    // refuses keeps it (a route may count a wrong code and then refuse).
    void aFaultUndoesTheRequestsWrites()
    {
        const HttpResult fault =
            m_client.postNow(m_standin->tenantUrl(QStringLiteral("conc/write-then-fault")), {});
        QCOMPARE(fault.status, 500);
        QVERIFY(!m_standin->store().get(kDemo, kClaimClass, QStringLiteral("fault")));
        const HttpResult refusal =
            m_client.postNow(m_standin->tenantUrl(QStringLiteral("conc/write-then-refuse")), {});
        QCOMPARE(refusal.status, 400);
        QVERIFY(m_standin->store().get(kDemo, kClaimClass, QStringLiteral("refused")));
    }

    // A transaction inside another is a savepoint: rolled back alone, committed with the outer.
    void innerTransactionRollsBackAlone()
    {
        standin::RecordStore &store = m_standin->store();
        {
            standin::WriteTransaction outer(store);
            store.create(kDemo, kClaimClass, {}, QStringLiteral("outer"));
            {
                standin::WriteTransaction inner(store);
                store.create(kDemo, kClaimClass, {}, QStringLiteral("inner-undone"));
            }
            {
                standin::WriteTransaction inner(store);
                store.create(kDemo, kClaimClass, {}, QStringLiteral("inner-kept"));
                inner.commit();
            }
            QVERIFY(store.inTransaction());
            outer.commit();
        }
        QVERIFY(!store.inTransaction());
        QVERIFY(store.get(kDemo, kClaimClass, QStringLiteral("outer")));
        QVERIFY(store.get(kDemo, kClaimClass, QStringLiteral("inner-kept")));
        QVERIFY(!store.get(kDemo, kClaimClass, QStringLiteral("inner-undone")));
    }

    // Threads of their own read and write the store side by side, each through its own
    // connection; one thread's open transaction is not another's.
    void threadsUseConnectionsOfTheirOwn()
    {
        standin::RecordStore &store = m_standin->store();
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                try {
                    for (int i = 0; i < 20; ++i) {
                        standin::WriteTransaction transaction(store);
                        store.create(kDemo, kClaimClass, {},
                                     QStringLiteral("thread%1-%2").arg(t).arg(i));
                        transaction.commit();
                        if (!store.get(kDemo, kClaimClass,
                                       QStringLiteral("thread%1-%2").arg(t).arg(i)))
                            ++failures;
                    }
                } catch (const std::exception &) {
                    ++failures;
                }
                store.releaseThreadConnection();
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(failures.load(), 0);
        QVERIFY(store.list(kDemo, kClaimClass, {{}, 1000, 0}).size() >= 80);
    }

    // Writers of one store get the database in the order they asked for it. SQLite's own
    // waiting let whichever waiter looked at the right moment go first.
    void writersGoInArrivalOrder()
    {
        standin::RecordStore &store = m_standin->store();
        std::mutex orderMutex;
        QList<int> order;
        std::vector<std::thread> threads;
        bool queued = true;
        {
            standin::WriteTransaction holder(store);
            for (int i = 0; i < 6; ++i) {
                threads.emplace_back([&, i] {
                    try {
                        standin::WriteTransaction transaction(store);
                        {
                            const std::lock_guard lock(orderMutex);
                            order.append(i);
                        }
                        store.create(kDemo, kClaimClass, {}, QStringLiteral("order%1").arg(i));
                        transaction.commit();
                    } catch (const std::exception &) {
                        const std::lock_guard lock(orderMutex);
                        order.append(-1);
                    }
                    store.releaseThreadConnection();
                });
                // Each asks after the one before is waiting.
                queued = queued &&
                         QTest::qWaitFor([&] { return store.waitingWriters() == i + 1; }, kWaitMs);
            }
            holder.commit();
        }
        for (std::thread &thread : threads)
            thread.join();
        QVERIFY(queued);
        QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4, 5}));
    }

    // Two stores on one file (a primary and a backup): a writer of one is never kept out by a
    // stream of the other's writes, which commit back to back. It waits for the transaction in
    // progress and hardly more (a few on a loaded machine), where SQLite's own waiting let the
    // other's writes go ahead of it again and again.
    void writersOfTwoStoresTakeTurns()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shared.sqlite"));
        standin::RecordStore busy;
        standin::RecordStore other;
        QVERIFY2(busy.open(path), qPrintable(busy.errorString()));
        QVERIFY2(other.open(path), qPrintable(other.errorString()));
        std::atomic<bool> stop{false};
        std::atomic<int> busyCommits{0};
        std::atomic<int> failures{0};
        std::vector<std::thread> stream;
        for (int t = 0; t < 4; ++t) {
            stream.emplace_back([&] {
                try {
                    while (!stop) {
                        standin::WriteTransaction transaction(busy);
                        busy.create(kDemo, kClaimClass, {});
                        QThread::usleep(500);
                        transaction.commit();
                        ++busyCommits;
                    }
                } catch (const std::exception &) {
                    ++failures;
                }
                busy.releaseThreadConnection();
            });
        }
        QVERIFY(QTest::qWaitFor([&] { return busyCommits > 20; }, kWaitMs));
        int overtaken = 0;
        for (int i = 0; i < 20; ++i) {
            const int before = busyCommits;
            try {
                standin::WriteTransaction transaction(other);
                overtaken = std::max(overtaken, busyCommits - before);
                other.create(kDemo, kClaimClass, {}, QStringLiteral("other%1").arg(i));
                transaction.commit();
            } catch (const std::exception &) {
                ++failures;
            }
        }
        stop = true;
        for (std::thread &thread : stream)
            thread.join();
        QCOMPARE(failures.load(), 0);
        QVERIFY2(overtaken <= 6, qPrintable(QString::number(overtaken)));
        QCOMPARE(other.list(kDemo, kClaimClass, {{}, 10000, 0}).size(), busyCommits + 20);
        other.close();
        busy.close();
    }

    // The write lock held by another process longer than SQLite's busy time-out (ten seconds):
    // the write waits for it and is answered, where it failed with 500 after ten seconds.
    void aWriteWaitsOutALongLock()
    {
        QSqlDatabase holder =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("conc-holder"));
        holder.setDatabaseName(m_standin->databasePath());
        QVERIFY(holder.open());
        {
            QSqlQuery lock(holder);
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QCoro::Task<HttpResult> sent =
                m_client.post(m_standin->tenantUrl(QStringLiteral("conc/claim")),
                              {{QStringLiteral("code"), QStringLiteral("long-lock")}});
            // The lock outlasts SQLite's ten-second busy time-out: the pause's length is the point.
            QTest::qWait(10500);
            QVERIFY(lock.exec(QStringLiteral("COMMIT")));
            const HttpResult answer = QCoro::waitFor(std::move(sent));
            QCOMPARE(answer.status, 200);
        }
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("conc-holder"));
        QVERIFY(m_standin->store().get(kDemo, kClaimClass, QStringLiteral("long-lock")));
    }

    // Past the store's limit the write fails (500) and leaves nothing; the next one goes.
    void aWriteGivesUpAtTheLimit()
    {
        standin::RecordStore &store = m_standin->store();
        const std::chrono::milliseconds limit = store.writeWaitLimit();
        store.setWriteWaitLimit(std::chrono::milliseconds(300));
        QSqlDatabase holder =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("conc-holder"));
        holder.setDatabaseName(m_standin->databasePath());
        QVERIFY(holder.open());
        {
            QSqlQuery lock(holder);
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
            const HttpResult refused =
                m_client.postNow(m_standin->tenantUrl(QStringLiteral("conc/claim")),
                                 {{QStringLiteral("code"), QStringLiteral("past-limit")}});
            QCOMPARE(refused.status, 500);
            QVERIFY(lock.exec(QStringLiteral("COMMIT")));
        }
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("conc-holder"));
        store.setWriteWaitLimit(limit);
        QVERIFY(!store.get(kDemo, kClaimClass, QStringLiteral("past-limit")));
        const HttpResult next =
            m_client.postNow(m_standin->tenantUrl(QStringLiteral("conc/claim")),
                             {{QStringLiteral("code"), QStringLiteral("after-limit")}});
        QCOMPARE(next.status, 200);
    }

    // Eight desks on a primary and eight on its backup, one file, all writing at once: every
    // write is answered 200 and every one is stored.
    void manyWritersOnTwoInstancesAllSucceed()
    {
        std::unique_ptr<StandinFixture> backup = StandinFixture::backupOf(*m_standin);
        QVERIFY2(backup->start(), qPrintable(backup->errorString()));
        backup->server().router().add(
            "POST", QStringLiteral("conc/book"), [](const RequestContext &context) {
                context.store->create(context.accountNo, kClaimClass, context.body);
                QThread::msleep(2);
                return standin::ok();
            });
        const QString backupToken = backup->createAdminSession();
        constexpr int kDesks = 8;
        constexpr int kWrites = 15;
        std::vector<std::unique_ptr<StandinClient>> clients;
        std::vector<QCoro::Task<HttpResult>> sent;
        for (int desk = 0; desk < 2 * kDesks; ++desk) {
            const bool onBackup = desk >= kDesks;
            clients.push_back(std::make_unique<StandinClient>());
            clients.back()->setSessionToken(onBackup ? backupToken : m_token);
            const QUrl url =
                (onBackup ? backup.get() : m_standin.get())->tenantUrl(QStringLiteral("conc/book"));
            for (int i = 0; i < kWrites; ++i)
                sent.push_back(clients.back()->post(
                    url, {{QStringLiteral("burst"), QStringLiteral("d%1-%2").arg(desk).arg(i)}}));
        }
        QList<int> statuses;
        for (QCoro::Task<HttpResult> &task : sent)
            statuses.append(QCoro::waitFor(std::move(task)).status);
        QCOMPARE(statuses.count(200), 2 * kDesks * kWrites);
        int stored = 0;
        for (const standin::Record &record :
             m_standin->store().list(kDemo, kClaimClass, {{}, 100000, 0}))
            stored += record.fields.contains(QStringLiteral("burst")) ? 1 : 0;
        QCOMPARE(stored, 2 * kDesks * kWrites);
    }

    // A report of 100,000 rows is streamed: a client that stops reading holds only what it
    // was sent, the health check still answers meanwhile, and the rows arrive whole and in
    // order, with the connection fit for the next request.
    void largeReportIsStreamed()
    {
        WireClient reader(m_standin->port());
        QVERIFY(reader.connected());
        reader.setReading(false);
        reader.get("/api/" + kDemo.toUtf8() + "/demo/rapor?limit=0&generate=100000", m_token);
        StandinClient other;
        QCOMPARE(
            other.getNow(m_standin->baseUrl().resolved(QUrl(QStringLiteral("/health")))).status,
            200);
        reader.setReading(true);
        // Tens of megabytes, made and parsed on a busy machine: a minute at most.
        const std::optional<WireAnswer> report =
            reader.next(testsupport::scaledLimit(std::chrono::minutes(1)));
        QVERIFY(report);
        QCOMPARE(report->status, 200);
        QVERIFY(report->chunked);
        const QJsonObject result = QJsonDocument::fromJson(report->body)
                                       .object()
                                       .value(QStringLiteral("result"))
                                       .toObject();
        const QJsonArray items = result.value(QStringLiteral("items")).toArray();
        QCOMPARE(items.size(), 100000);
        QCOMPARE(items.first()["objectId"].toString(), QStringLiteral("row000000"));
        QCOMPARE(items.last()["objectId"].toString(), QStringLiteral("row099999"));
        QCOMPARE(result.value(QStringLiteral("totalCount")).toInt(), 100000);

        // A small page is one body as before; its rows are the streamed ones.
        reader.get("/api/" + kDemo.toUtf8() + "/demo/rapor?limit=50&skip=99950&generate=100000",
                   m_token);
        const std::optional<WireAnswer> page = reader.next();
        QVERIFY(page);
        QVERIFY(!page->chunked);
        const QJsonArray tail = QJsonDocument::fromJson(page->body)
                                    .object()
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("items"))
                                    .toArray();
        QCOMPARE(tail.size(), 50);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(tail.at(i), items.at(99950 + i));
    }

private:
    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_client;
    QString m_token;
    QSemaphore m_heldStarted;
    QSemaphore m_release;
};

QTEST_GUILESS_MAIN(TestStandinConcurrency)
#include "tst_standin_concurrency.moc"
