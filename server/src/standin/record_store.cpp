#include "standin/record_store.h"

#include "standin/ledger.h"
#include "standin/plan_columns.h"
#include "standin/plate_columns.h"
#include "standin/write_turns.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <array>
#include <sqlite3.h>
#include <thread>

namespace standin {

Q_LOGGING_CATEGORY(lcStore, "stravon.standin.store", QtInfoMsg)

namespace {

const QString kBookkeepingKeys[] = {QStringLiteral("objectId"), QStringLiteral("createdAt"),
                                    QStringLiteral("updatedAt"), QStringLiteral("__className")};

QString toStoredTime(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime fromStoredTime(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

QJsonObject withoutBookkeeping(QJsonObject fields)
{
    for (const QString &key : kBookkeepingKeys)
        fields.remove(key);
    return fields;
}

QString fieldPath(const QString &field)
{
    return QStringLiteral("$.") + field;
}

// json_extract of a field with its path written out; `field` is an identifier (isValidName).
QString fieldExpression(const QString &field)
{
    return QStringLiteral("json_extract(fields, '$.") + field + QStringLiteral("')");
}

// The fields records are looked up by (a member's postings, an order's links...): filters on
// them are index look-ups, not a scan of the class.
const QString kIndexedFields[] = {QStringLiteral("memberId"), QStringLiteral("userId"),
                                  QStringLiteral("source"), QStringLiteral("orderId"),
                                  QStringLiteral("paymentId")};

QString indexedFieldStatement(const QString &field)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS records_by_") + field +
           QStringLiteral(" ON records (tenant, class, ") + fieldExpression(field) +
           QStringLiteral(")");
}

// The fields records are found by before their tenant is known (a session's token, on every
// request): without an index of their own each look-up reads every record of every club.
const QString kAnyTenantIndexedFields[] = {QStringLiteral("tokenHash")};

QString anyTenantIndexStatement(const QString &field)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS records_any_tenant_by_") + field +
           QStringLiteral(" ON records (class, ") + fieldExpression(field) + QStringLiteral(")");
}

// Booleans go to SQLite as 1/0 because that is what json_extract() yields for true/false.
QVariant sqlValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Null:
        return QVariant();
    default:
        return QString::fromUtf8(
            value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                            : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
}

[[noreturn]] void fail(const QSqlQuery &query, const char *what)
{
    // The SQL text and bound values may carry record data; only the driver's message is logged.
    qCWarning(lcStore) << "[standin] store error in" << what << ":" << query.lastError().text();
    throw StoreError(std::string("record store: ") + what + " failed");
}

} // namespace

QJsonObject Record::toJson() const
{
    QJsonObject json = fields;
    json.remove(QStringLiteral("passwordHash"));
    json.insert(QStringLiteral("objectId"), objectId);
    json.insert(QStringLiteral("createdAt"), toStoredTime(createdAt));
    json.insert(QStringLiteral("updatedAt"), toStoredTime(updatedAt));
    json.insert(QStringLiteral("__className"), className);
    return json;
}

namespace {
std::atomic<quint64> g_storeInstances{0};
}

RecordStore::RecordStore()
    : m_connectionName(QStringLiteral("standin-") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_turns(std::make_unique<WriteTurns>())
    , m_instanceId(++g_storeInstances)
{}

RecordStore::~RecordStore()
{
    close();
}

namespace {

// Every connection's settings; the journal mode belongs to the file and is set once.
const QString kConnectionPragmas[] = {
    // An answered write survives a power loss: every commit reaches the disk before the
    // answer goes out (NORMAL may lose the last commits of the write-ahead log).
    QStringLiteral("PRAGMA synchronous=FULL"),
    // Deleted and rewritten rows leave no readable remains in the file.
    QStringLiteral("PRAGMA secure_delete=ON"),
};

// SQLite counts every allocation of every connection under one process-wide mutex while its
// memory statistics are on (the default); worker threads reading rows side by side then take
// turns on it for each text they read. Nothing here reads those statistics. The setting only
// takes before SQLite's first use in the process, so it is made before the first connection.
void turnOffMemoryStatistics()
{
    static const bool done = [] {
        const int result = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        if (result != SQLITE_OK)
            qCInfo(lcStore) << "[standin] SQLite was in use before the store: its memory"
                               " statistics stay on";
        return result == SQLITE_OK;
    }();
    Q_UNUSED(done);
}

// While this thread's BEGIN IMMEDIATE waits for the write lock: until when it may wait.
thread_local std::optional<WriteTurns::Clock::time_point> t_writeDeadline;

// Every other statement that finds the database locked waits about as long as before.
constexpr int kBusyTries = 10000;

// SQLite's own busy time-out sleeps ever longer between its tries (a tenth of a second after
// the first second), so a waiter looks seldom and misses the moments the lock is free. This one
// looks every millisecond; a waiting writer says it waits, so the other process lets it in.
int waitWhileBusy(void *turns, int tries)
{
    if (t_writeDeadline) {
        if (tries == 0)
            static_cast<WriteTurns *>(turns)->markWaiting();
        if (WriteTurns::Clock::now() >= *t_writeDeadline)
            return 0;
    } else if (tries >= kBusyTries) {
        return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

bool isBusy(const QSqlQuery &query)
{
    const int code = query.lastError().nativeErrorCode().toInt();
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

} // namespace

bool RecordStore::openConnection(const QString &name, QString *errorText) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(m_path);
    bool opened = db.open();
    QString problem = opened ? QString() : db.lastError().text();
    if (opened) {
        const QVariant handle = db.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            if (auto *sqlite = *static_cast<sqlite3 *const *>(handle.constData()))
                sqlite3_busy_handler(sqlite, waitWhileBusy, m_turns.get());
    }
    if (opened) {
        QSqlQuery query(db);
        for (const QString &statement : kConnectionPragmas) {
            if (!query.exec(statement)) {
                problem = query.lastError().text();
                opened = false;
                break;
            }
        }
    }
    if (!opened) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        if (errorText)
            *errorText = problem;
    }
    return opened;
}

namespace {

QSet<QString> columnsOfRecords(QSqlQuery &query)
{
    QSet<QString> names;
    // table_xinfo lists the computed columns too.
    if (query.exec(QStringLiteral("PRAGMA table_xinfo(records)")))
        while (query.next())
            names.insert(query.value(1).toString());
    return names;
}

// The computed columns and their indexes (ledger.h, plan_columns.h, plate_columns.h), added to a
// file made before them.
bool addStoredColumns(QSqlQuery &query, QString *errorText)
{
    const QSet<QString> present = columnsOfRecords(query);
    for (const ledger::StoredColumn &column :
         ledger::storedColumns() + plancolumns::storedColumns() + platecolumns::storedColumns()) {
        if (present.contains(column.name))
            continue;
        if (query.exec(QStringLiteral("ALTER TABLE records ADD COLUMN ") + column.name + u' ' +
                       column.definition))
            continue;
        const QString problem = query.lastError().text();
        // Another instance on the same file may have added it meanwhile; else a failure.
        if (!columnsOfRecords(query).contains(column.name)) {
            *errorText = problem;
            return false;
        }
    }
    for (const QString &statement : ledger::storedIndexStatements() +
                                        plancolumns::storedIndexStatements() +
                                        platecolumns::storedIndexStatements()) {
        if (!query.exec(statement)) {
            *errorText = query.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace

bool RecordStore::open(const QString &path)
{
    turnOffMemoryStatistics();
    close();
    m_path = path;
    m_turns->open(path);
    const QString name = m_connectionName + QStringLiteral("-main");
    QString problem;
    if (!openConnection(name, &problem)) {
        m_error = problem;
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        QSqlQuery query(db);
        QStringList statements = {
            QStringLiteral("PRAGMA journal_mode=WAL"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS records ("
                           " tenant TEXT NOT NULL,"
                           " class TEXT NOT NULL,"
                           " objectId TEXT NOT NULL,"
                           " fields TEXT NOT NULL,"
                           " createdAt TEXT NOT NULL,"
                           " updatedAt TEXT NOT NULL,"
                           " PRIMARY KEY (tenant, class, objectId))"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS records_by_class_time"
                           " ON records (tenant, class, createdAt)"),
        };
        for (const QString &field : kIndexedFields)
            statements.append(indexedFieldStatement(field));
        for (const QString &field : kAnyTenantIndexedFields)
            statements.append(anyTenantIndexStatement(field));
        bool ok = true;
        for (const QString &statement : std::as_const(statements)) {
            if (!query.exec(statement)) {
                m_error = query.lastError().text();
                ok = false;
                break;
            }
        }
        if (ok)
            ok = addStoredColumns(query, &m_error);
        if (!ok) {
            query = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return false;
        }
    }
    {
        QMutexLocker lock(&m_mutex);
        m_connections.insert(QThread::currentThread(),
                             std::make_shared<ThreadConnection>(ThreadConnection{name, 0}));
        m_open = true;
    }
    m_error.clear();
    return true;
}

void RecordStore::close()
{
    QHash<QThread *, std::shared_ptr<ThreadConnection>> connections;
    {
        QMutexLocker lock(&m_mutex);
        connections.swap(m_connections);
        m_open = false;
    }
    m_turns->close();
    // The other threads have let theirs go (releaseThreadConnection) or are idle: a connection
    // is removed, and so closed, from here.
    for (const auto &connection : std::as_const(connections)) {
        connection->statements = {};
        connection->lists.clear();
        QSqlDatabase::removeDatabase(connection->name);
    }
}

void RecordStore::releaseThreadConnection()
{
    std::shared_ptr<ThreadConnection> connection;
    {
        QMutexLocker lock(&m_mutex);
        connection = m_connections.take(QThread::currentThread());
    }
    if (!connection)
        return;
    connection->statements = {};
    connection->lists.clear();
    QSqlDatabase::database(connection->name, false).close();
    QSqlDatabase::removeDatabase(connection->name);
}

bool RecordStore::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_open;
}

RecordStore::ThreadConnection &RecordStore::threadConnection() const
{
    QThread *thread = QThread::currentThread();
    {
        QMutexLocker lock(&m_mutex);
        if (const auto found = m_connections.constFind(thread); found != m_connections.cend())
            return **found;
        if (!m_open)
            throw StoreError("record store: not open");
    }
    // A thread's first use: a connection of its own (SQLite connections stay on their thread).
    const QString name = m_connectionName + QStringLiteral("-") +
                         QString::number(quintptr(thread), 16) + QStringLiteral("-") +
                         QString::number(m_threadConnections.fetch_add(1));
    QString problem;
    if (!openConnection(name, &problem)) {
        qCWarning(lcStore) << "[standin] cannot open a store connection:" << problem;
        throw StoreError("record store: connection failed");
    }
    QMutexLocker lock(&m_mutex);
    auto connection = std::make_shared<ThreadConnection>(ThreadConnection{name, 0});
    m_connections.insert(thread, connection);
    return *connection;
}

QSqlDatabase RecordStore::database() const
{
    return QSqlDatabase::database(threadConnection().name, false);
}

QSqlQuery &RecordStore::cached(Statement which, const QString &sql) const
{
    // The writes and the look-up by key are prepared once per connection, not once a call.
    ThreadConnection &connection = threadConnection();
    std::unique_ptr<QSqlQuery> &query = connection.statements[size_t(which)];
    if (!query) {
        query = std::make_unique<QSqlQuery>(QSqlDatabase::database(connection.name, false));
        if (!query->prepare(sql)) {
            const QSqlQuery failed = std::move(*query);
            query.reset();
            fail(failed, "prepare");
        }
    }
    return *query;
}

std::shared_ptr<QSqlQuery> RecordStore::cachedList(const QString &sql) const
{
    // A route lists through a few shapes of statement, each prepared once per connection; an
    // unusual number of shapes (filters built from input) starts the cache again.
    constexpr qsizetype kMostShapes = 256;
    ThreadConnection &connection = threadConnection();
    std::shared_ptr<QSqlQuery> &query = connection.lists[sql];
    if (!query) {
        if (connection.lists.size() > kMostShapes) {
            connection.lists.clear();
            return cachedList(sql);
        }
        auto prepared = std::make_shared<QSqlQuery>(QSqlDatabase::database(connection.name, false));
        if (!prepared->prepare(sql)) {
            const QSqlQuery failed = std::move(*prepared);
            connection.lists.remove(sql);
            fail(failed, "prepare");
        }
        query = std::move(prepared);
    }
    return query;
}

namespace {
Record readRecord(const QSqlQuery &query)
{
    Record record;
    record.tenant = query.value(0).toString();
    record.className = query.value(1).toString();
    record.objectId = query.value(2).toString();
    record.fields = QJsonDocument::fromJson(query.value(3).toString().toUtf8()).object();
    record.createdAt = fromStoredTime(query.value(4).toString());
    record.updatedAt = fromStoredTime(query.value(5).toString());
    return record;
}

const QString kColumns = QStringLiteral("tenant, class, objectId, fields, createdAt, updatedAt");
} // namespace

Record RecordStore::recordFromRow(const QSqlQuery &query)
{
    return readRecord(query);
}

QList<Record> RecordStore::list(const QString &tenant, const QString &className,
                                const ListQuery &listQuery) const
{
    QString sql =
        QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM records WHERE tenant = ?");
    QVariantList values{tenant};
    bool byIndexedField = false;
    if (listQuery.range) {
        const ColumnRange &range = *listQuery.range;
        if ((range.column != plancolumns::kGiven && range.column != platecolumns::kPlate) ||
            !isValidName(className))
            throw StoreError("record store: no range over that column");
        // The class is written out: the column's index covers its class only, and SQLite takes
        // such an index only for the same literal, never for a bound value.
        sql += QStringLiteral(" AND class = '") + className + u'\'';
        if (!range.from.isEmpty()) {
            sql += QStringLiteral(" AND ") + range.column + QStringLiteral(" >= ?");
            values << range.from;
        }
        if (!range.to.isEmpty()) {
            sql += QStringLiteral(" AND ") + range.column + QStringLiteral(" < ?");
            values << range.to;
        }
        byIndexedField = true;
    } else {
        sql += QStringLiteral(" AND class = ?");
        values << className;
    }
    for (auto it = listQuery.equals.begin(); it != listQuery.equals.end(); ++it) {
        if (!isValidName(it.key()))
            throw StoreError("record store: invalid field name in filter");
        if (it.value().isNull()) {
            sql += QStringLiteral(" AND json_extract(fields, ?) IS NULL");
            values << fieldPath(it.key());
        } else if (it.value().isArray()) {
            const QJsonArray among = it.value().toArray();
            if (among.isEmpty()) {
                sql += QStringLiteral(" AND 0");
                continue;
            }
            QStringList marks;
            for (const QJsonValue &value : among) {
                marks << QStringLiteral("?");
                values << sqlValue(value);
            }
            sql += QStringLiteral(" AND ") + fieldExpression(it.key()) + QStringLiteral(" IN (") +
                   marks.join(u',') + u')';
        } else {
            // The path is written into the statement (the name is an identifier, checked
            // above), so that an index on the same expression serves the filter.
            sql += QStringLiteral(" AND ") + fieldExpression(it.key()) + QStringLiteral(" = ?");
            values << sqlValue(it.value());
            byIndexedField =
                byIndexedField || std::find(std::begin(kIndexedFields), std::end(kIndexedFields),
                                            it.key()) != std::end(kIndexedFields);
        }
    }
    // Records stored within one millisecond (a seeded list) keep the order they were stored in.
    // Without statistics SQLite would rather walk the whole class in time order than look an
    // indexed field up and sort the few records found: the unary plus keeps the time index out
    // of the order then (a member's postings among a hundred thousand of the club).
    sql += byIndexedField ? QStringLiteral(" ORDER BY +createdAt, rowid LIMIT ? OFFSET ?")
                          : QStringLiteral(" ORDER BY createdAt, rowid LIMIT ? OFFSET ?");
    values << listQuery.limit << listQuery.skip;

    // Held by this call: a list made while another is read (none does) takes its own copy.
    const std::shared_ptr<QSqlQuery> statement = cachedList(sql);
    QSqlQuery &query = *statement;
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values.at(i));
    if (!query.exec())
        fail(query, "list");
    QList<Record> records;
    while (query.next())
        records.append(readRecord(query));
    query.finish();
    return records;
}

QList<Record> RecordStore::listAfter(const QString &tenant, const QString &className,
                                     const QString &afterObjectId, int limit) const
{
    // The primary key serves the walk: each batch starts where the last one ended, so a long
    // list costs the same per record however far the walk has got.
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT ") + kColumns +
                  QStringLiteral(" FROM records WHERE tenant = ? AND class = ? AND objectId > ?"
                                 " ORDER BY objectId LIMIT ?"));
    query.addBindValue(tenant);
    query.addBindValue(className);
    // A null text would bind as NULL, which no objectId sorts after.
    query.addBindValue(afterObjectId.isNull() ? QStringLiteral("") : afterObjectId);
    query.addBindValue(limit);
    if (!query.exec())
        fail(query, "list after");
    QList<Record> records;
    while (query.next())
        records.append(readRecord(query));
    return records;
}

std::optional<Record> RecordStore::get(const QString &tenant, const QString &className,
                                       const QString &objectId) const
{
    QSqlQuery &query =
        cached(Statement::Get, QStringLiteral("SELECT ") + kColumns +
                                   QStringLiteral(" FROM records WHERE tenant = ?"
                                                  " AND class = ? AND objectId = ?"));
    query.bindValue(0, tenant);
    query.bindValue(1, className);
    query.bindValue(2, objectId);
    if (!query.exec())
        fail(query, "get");
    std::optional<Record> record;
    if (query.next())
        record = readRecord(query);
    // Ends the read, so that the statement holds no snapshot until its next use.
    query.finish();
    return record;
}

std::optional<Record> RecordStore::findInAnyTenant(const QString &className, const QString &field,
                                                   const QJsonValue &value) const
{
    if (!isValidName(field))
        throw StoreError("record store: invalid field name");
    // The path is written into the statement (the name is an identifier, checked above), so
    // that an index on the same expression serves the look-up.
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT ") + kColumns +
                  QStringLiteral(" FROM records WHERE class = ? AND ") + fieldExpression(field) +
                  QStringLiteral(" = ? LIMIT 1"));
    query.addBindValue(className);
    query.addBindValue(sqlValue(value));
    if (!query.exec())
        fail(query, "find");
    if (!query.next())
        return std::nullopt;
    return readRecord(query);
}

QList<Record> RecordStore::listInAnyTenant(const QString &className) const
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT ") + kColumns +
                  QStringLiteral(" FROM records WHERE class = ? ORDER BY tenant, createdAt"));
    query.addBindValue(className);
    if (!query.exec())
        fail(query, "list any tenant");
    QList<Record> records;
    while (query.next())
        records.append(readRecord(query));
    return records;
}

void RecordStore::checkpoint()
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
        fail(query, "checkpoint");
}

qint64 RecordStore::count(const QString &tenant, const QString &className) const
{
    QSqlQuery query(database());
    if (className.isEmpty()) {
        query.prepare(QStringLiteral("SELECT COUNT(*) FROM records WHERE tenant = ?"));
        query.addBindValue(tenant);
    } else {
        query.prepare(
            QStringLiteral("SELECT COUNT(*) FROM records WHERE tenant = ? AND class = ?"));
        query.addBindValue(tenant);
        query.addBindValue(className);
    }
    if (!query.exec() || !query.next())
        fail(query, "count");
    return query.value(0).toLongLong();
}

Record RecordStore::create(const QString &tenant, const QString &className,
                           const QJsonObject &fields, const QString &objectId)
{
    Record record;
    record.tenant = tenant;
    record.className = className;
    record.objectId = objectId.isEmpty() ? newObjectId() : objectId;
    record.fields = withoutBookkeeping(fields);
    record.createdAt = QDateTime::currentDateTimeUtc();
    record.updatedAt = record.createdAt;

    QSqlQuery &query =
        cached(Statement::Create, QStringLiteral("INSERT INTO records (") + kColumns +
                                      QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?)"));
    query.bindValue(0, record.tenant);
    query.bindValue(1, record.className);
    query.bindValue(2, record.objectId);
    query.bindValue(3,
                    QString::fromUtf8(QJsonDocument(record.fields).toJson(QJsonDocument::Compact)));
    query.bindValue(4, toStoredTime(record.createdAt));
    query.bindValue(5, toStoredTime(record.updatedAt));
    if (!query.exec())
        fail(query, "create");
    noteWrite(className);
    return record;
}

std::optional<Record> RecordStore::update(const QString &tenant, const QString &className,
                                          const QString &objectId, const QJsonObject &changes)
{
    std::optional<Record> record = get(tenant, className, objectId);
    if (!record)
        return std::nullopt;
    const QJsonObject cleanChanges = withoutBookkeeping(changes);
    for (auto it = cleanChanges.begin(); it != cleanChanges.end(); ++it) {
        if (it.value().isNull())
            record->fields.remove(it.key());
        else
            record->fields.insert(it.key(), it.value());
    }
    record->updatedAt = QDateTime::currentDateTimeUtc();

    QSqlQuery &query = cached(Statement::Update,
                              QStringLiteral("UPDATE records SET fields = ?, updatedAt = ?"
                                             " WHERE tenant = ? AND class = ? AND objectId = ?"));
    query.bindValue(
        0, QString::fromUtf8(QJsonDocument(record->fields).toJson(QJsonDocument::Compact)));
    query.bindValue(1, toStoredTime(record->updatedAt));
    query.bindValue(2, tenant);
    query.bindValue(3, className);
    query.bindValue(4, objectId);
    if (!query.exec())
        fail(query, "update");
    noteWrite(className);
    return record;
}

bool RecordStore::remove(const QString &tenant, const QString &className, const QString &objectId)
{
    QSqlQuery &query = cached(
        Statement::Remove,
        QStringLiteral("DELETE FROM records WHERE tenant = ? AND class = ? AND objectId = ?"));
    query.bindValue(0, tenant);
    query.bindValue(1, className);
    query.bindValue(2, objectId);
    if (!query.exec())
        fail(query, "remove");
    noteWrite(className);
    return query.numRowsAffected() > 0;
}

bool RecordStore::commitsAreDurable() const
{
    QSqlQuery query(database());
    // 2 is FULL, 3 EXTRA.
    return query.exec(QStringLiteral("PRAGMA synchronous")) && query.next() &&
           query.value(0).toInt() >= 2;
}

void RecordStore::beginWrite()
{
    ThreadConnection &connection = threadConnection();
    QSqlQuery query(QSqlDatabase::database(connection.name, false));
    // Inside a transaction of this thread, a savepoint: it commits with the outer one, and
    // rolls back alone.
    if (connection.depth > 0) {
        if (!query.exec(QStringLiteral("SAVEPOINT level%1").arg(connection.depth)))
            fail(query, "begin");
        ++connection.depth;
        return;
    }
    // The writer's turn in this process first, then the database's lock, both within the
    // limit: a writer that only has to wait never fails.
    const WriteTurns::Clock::time_point deadline = WriteTurns::Clock::now() + m_writeWaitLimit;
    if (!m_turns->take(deadline)) {
        qCWarning(lcStore) << "[standin] a write waited" << m_writeWaitLimit.count()
                           << "ms for its turn";
        throw StoreError("record store: no turn to write");
    }
    bool begun = false;
    t_writeDeadline = deadline;
    for (;;) {
        begun = query.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (begun || !isBusy(query) || WriteTurns::Clock::now() >= deadline)
            break;
        // Busy without waiting (SQLite gives up at once where waiting cannot help): again.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    t_writeDeadline.reset();
    m_turns->unmarkWaiting();
    if (!begun) {
        m_turns->release();
        fail(query, "begin");
    }
    ++connection.depth;
}

void RecordStore::commit()
{
    ThreadConnection &connection = threadConnection();
    if (connection.depth == 0)
        throw StoreError("record store: commit without a transaction");
    QSqlQuery query(QSqlDatabase::database(connection.name, false));
    const QString statement = connection.depth == 1
                                  ? QStringLiteral("COMMIT")
                                  : QStringLiteral("RELEASE level%1").arg(connection.depth - 1);
    if (!query.exec(statement))
        fail(query, "commit");
    --connection.depth;
    if (connection.depth == 0) {
        // A writer of the other process kept waiting goes before this process's next one.
        m_turns->letOthersGo();
        m_turns->release();
        const QSet<QString> written = std::exchange(connection.written, {});
        countWrites(written);
    }
}

quint64 RecordStore::writeGeneration(const QString &className) const
{
    QMutexLocker lock(&m_generationMutex);
    return m_generations.value(className, 0);
}

void RecordStore::noteWrite(const QString &className)
{
    ThreadConnection &connection = threadConnection();
    if (connection.depth > 0)
        connection.written.insert(className);
    else
        countWrites({className});
}

void RecordStore::countWrites(const QSet<QString> &classes)
{
    if (classes.isEmpty())
        return;
    QMutexLocker lock(&m_generationMutex);
    for (const QString &className : classes)
        ++m_generations[className];
}

void RecordStore::rollback()
{
    ThreadConnection &connection = threadConnection();
    if (connection.depth == 0)
        return;
    QSqlQuery query(QSqlDatabase::database(connection.name, false));
    --connection.depth;
    if (connection.depth == 0) {
        query.exec(QStringLiteral("ROLLBACK"));
        m_turns->release();
        // A copy made meanwhile cannot have seen the undone writes, but counting them keeps
        // the rule simple: every transaction's end with writes counts.
        const QSet<QString> written = std::exchange(connection.written, {});
        countWrites(written);
        return;
    }
    const QString savepoint = QStringLiteral("level%1").arg(connection.depth);
    query.exec(QStringLiteral("ROLLBACK TO ") + savepoint);
    query.exec(QStringLiteral("RELEASE ") + savepoint);
}

int RecordStore::waitingWriters() const
{
    return m_turns->waiting();
}

bool RecordStore::inTransaction() const
{
    return threadConnection().depth > 0;
}

QString RecordStore::newObjectId()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int alphabetSize = sizeof(alphabet) - 1;
    QString id;
    id.reserve(10);
    for (int i = 0; i < 10; ++i)
        id += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(alphabetSize)]);
    return id;
}

bool RecordStore::isValidName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}\\z"));
    return pattern.match(name).hasMatch();
}

} // namespace standin
