#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

class QThread;

namespace standin {

class WriteTurns;

//! One stored record. Fields never hold the bookkeeping keys (objectId, createdAt, updatedAt,
//! __className); those live in their own members.
struct Record
{
    QString tenant;
    QString className;
    QString objectId;
    QJsonObject fields;
    QDateTime createdAt;
    QDateTime updatedAt;

    //! The wire form: fields plus objectId, createdAt, updatedAt and "__className".
    //! Server-only fields (password hashes) are left out.
    QJsonObject toJson() const;
};

//! A failed SQL statement. Routes let it propagate; the server answers 500.
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

//! A range over a computed column of the records table (plan_columns.h, plate_columns.h):
//! `from` <= value < `to`, an empty bound open. Read through the column's index, not by a walk of
//! the class.
struct ColumnRange
{
    QString column;
    QString from{};
    QString to{};
};

//! Filters for RecordStore::list(). `equals` compares top-level fields for equality; a field
//! given a JSON array equals one of its values (an empty array matches nothing).
struct ListQuery
{
    QJsonObject equals{};
    int limit = 100;
    int skip = 0;
    std::optional<ColumnRange> range{};
};

//! Generic JSON record store on SQLite: one table keyed by (tenant, class, objectId).
//! Opened in WAL mode with a busy timeout so that a primary and a backup instance can share
//! one database file.
//!
//! Safe to use from several threads at once: each thread reads and writes through a
//! connection of its own, opened on its first use, so readers run side by side and a thread's
//! transaction is its own. Writers still take turns (SQLite's write lock), in the order they
//! arrived and, between two processes on one file, in turn (write_turns.h); a writer waits for
//! the lock up to writeWaitLimit(). A thread that ends before the store closes lets its
//! connection go with releaseThreadConnection().
class RecordStore
{
public:
    RecordStore();
    ~RecordStore();
    RecordStore(const RecordStore &) = delete;
    RecordStore &operator=(const RecordStore &) = delete;

    //! Opens (and creates if needed) the database. Returns false and fills errorString() on
    //! failure.
    bool open(const QString &path);
    void close();
    bool isOpen() const;
    QString errorString() const { return m_error; }

    QList<Record> list(const QString &tenant, const QString &className,
                       const ListQuery &query = {}) const;
    //! Up to `limit` records of a class whose objectId sorts after `afterObjectId` (empty: from
    //! the first), in objectId order: a cursor over a class too large to hold whole.
    QList<Record> listAfter(const QString &tenant, const QString &className,
                            const QString &afterObjectId, int limit) const;
    std::optional<Record> get(const QString &tenant, const QString &className,
                              const QString &objectId) const;
    //! The first record of a class whose field equals value, in any tenant. For look-ups that
    //! come before the tenant is known (a session token).
    std::optional<Record> findInAnyTenant(const QString &className, const QString &field,
                                          const QJsonValue &value) const;
    //! Every record of a class in every tenant (start-up upkeep).
    QList<Record> listInAnyTenant(const QString &className) const;
    qint64 count(const QString &tenant, const QString &className = {}) const;

    //! Stores a new record. An empty objectId gets a fresh random one.
    Record create(const QString &tenant, const QString &className, const QJsonObject &fields,
                  const QString &objectId = {});
    //! Merges `changes` into the stored fields; a null value removes the field.
    std::optional<Record> update(const QString &tenant, const QString &className,
                                 const QString &objectId, const QJsonObject &changes);
    bool remove(const QString &tenant, const QString &className, const QString &objectId);

    //! True when every commit reaches the disk before it returns (synchronous FULL or more).
    bool commitsAreDurable() const;
    //! BEGIN IMMEDIATE: takes the write lock at once, so that two instances checking
    //! "is it there yet?" before writing cannot both decide to write. Inside a transaction of
    //! the same thread it opens a savepoint instead: commit() keeps its changes for the outer
    //! commit, rollback() undoes only them. The writer waits for its turn and for the lock as
    //! long as writeWaitLimit(); a lock still held by then throws StoreError.
    void beginWrite();
    //! How long a write waits for its turn and the database's write lock, from its start.
    std::chrono::milliseconds writeWaitLimit() const { return m_writeWaitLimit; }
    void setWriteWaitLimit(std::chrono::milliseconds limit) { m_writeWaitLimit = limit; }
    //! Writers of this store waiting for their turn behind the one that writes.
    int waitingWriters() const;
    void commit();
    void rollback();
    //! This thread has a transaction open.
    bool inTransaction() const;
    //! Closes this thread's connection (a worker thread before it ends).
    void releaseThreadConnection();
    //! This thread's connection, for reads that need SQL of their own. Throws StoreError when
    //! the store is closed.
    QSqlDatabase database() const;
    //! A read of SQL of its own on this thread's connection, prepared on its first use and kept
    //! with the list() statements (a route's hot look-up). Held while it is read; finish() it.
    std::shared_ptr<QSqlQuery> preparedRead(const QString &sql) const { return cachedList(sql); }
    //! The record of a row whose first six columns are tenant, class, objectId, fields,
    //! createdAt and updatedAt, in that order (as list() and get() read them).
    static Record recordFromRow(const QSqlQuery &query);
    //! Copies the write-ahead log into the database file and empties it, so that rows changed
    //! before leave no copies in the log.
    void checkpoint();

    //! How many committed writes (create, update, remove; a transaction's at its end) this
    //! store has made to a class, in any tenant. A reader keeping a copy of a class compares it
    //! before and after; writes of another process on the same file are not counted.
    quint64 writeGeneration(const QString &className) const;
    //! Tells this store from every other one the process made, even at the same address.
    quint64 instanceId() const { return m_instanceId; }

    static QString newObjectId();
    //! Class and field names are limited to identifiers; they end up in JSON paths.
    static bool isValidName(const QString &name);

private:
    enum class Statement { Get, Create, Update, Remove, Count };
    struct ThreadConnection
    {
        QString name;
        int depth = 0; //!< open transaction levels
        //! Classes written inside the open transaction, counted when it ends.
        QSet<QString> written{};
        //! Prepared once, by Statement.
        std::array<std::unique_ptr<QSqlQuery>, size_t(Statement::Count)> statements{};
        //! The list() statements prepared so far, by their text (a few dozen shapes).
        QHash<QString, std::shared_ptr<QSqlQuery>> lists{};
    };
    bool openConnection(const QString &name, QString *errorText) const;
    ThreadConnection &threadConnection() const;
    QSqlQuery &cached(Statement which, const QString &sql) const;
    //! A list() statement of this thread's connection, prepared on its first use.
    std::shared_ptr<QSqlQuery> cachedList(const QString &sql) const;
    //! Counts a write to `className` now, or at the end of this thread's transaction.
    void noteWrite(const QString &className);
    void countWrites(const QSet<QString> &classes);

    QString m_connectionName;
    QString m_path;
    //! A request's writes are answered within the client's receive time-out (minutes) by far.
    std::chrono::milliseconds m_writeWaitLimit{std::chrono::seconds(60)};
    std::unique_ptr<WriteTurns> m_turns;
    QString m_error;
    mutable QMutex m_mutex;
    mutable QHash<QThread *, std::shared_ptr<ThreadConnection>> m_connections;
    mutable std::atomic<int> m_threadConnections{0};
    const quint64 m_instanceId;
    mutable QMutex m_generationMutex;
    QHash<QString, quint64> m_generations;
    bool m_open = false;
};

} // namespace standin
