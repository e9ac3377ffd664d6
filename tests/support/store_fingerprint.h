#pragma once
// What the stand-in has stored, taken straight from its database file: route tests take it
// before and after a request that must write nothing and compare the two. Tests that
// include it link Qt6::Sql.

#include <QDirIterator>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace testsupport {

// Every stored record but the sessions (each probe makes its own) and every stored file: what a
// refused request must leave as it found it.
class StoreFingerprint
{
public:
    StoreFingerprint(const QString &databasePath)
        : m_connection(QUuid::createUuid().toString(QUuid::Id128))
        , m_dataDir(QFileInfo(databasePath).absolutePath())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        db.open();
    }
    ~StoreFingerprint() { QSqlDatabase::removeDatabase(m_connection); }
    StoreFingerprint(const StoreFingerprint &) = delete;
    StoreFingerprint &operator=(const StoreFingerprint &) = delete;

    //! What the store holds, as it is: two takes are equal exactly when nothing was written.
    //! The texts are read as the file's own bytes, neither converted nor hashed, so a route
    //! probe can take one around each of its thousands of requests.
    QByteArray take() const
    {
        QByteArray taken;
        taken.reserve(m_lastSize);
        QSqlQuery query(QSqlDatabase::database(m_connection));
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT CAST(tenant AS BLOB), CAST(class AS BLOB), "
                                  "CAST(objectId AS BLOB), CAST(updatedAt AS BLOB), "
                                  "CAST(fields AS BLOB) FROM records "
                                  "WHERE class <> '_Session' ORDER BY tenant, class, objectId"));
        while (query.next()) {
            for (int i = 0; i < 5; ++i) {
                taken.append(query.value(i).toByteArray());
                taken.append('\x1f');
            }
        }
        QDirIterator files(m_dataDir + QStringLiteral("/storage"), QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            taken.append(files.next().toUtf8());
            taken.append('\x1f');
        }
        m_lastSize = taken.size();
        return taken;
    }
    //! One record's stored text (empty when there is none).
    QString record(const QString &tenant, const QString &className, const QString &id) const
    {
        QSqlQuery query(QSqlDatabase::database(m_connection));
        query.prepare(QStringLiteral("SELECT fields FROM records WHERE tenant = ? AND class = ? "
                                     "AND objectId = ?"));
        query.addBindValue(tenant);
        query.addBindValue(className);
        query.addBindValue(id);
        query.exec();
        return query.next() ? query.value(0).toString() : QString();
    }

private:
    mutable qsizetype m_lastSize = 0;
    QString m_connection;
    QString m_dataDir;
};

} // namespace testsupport
