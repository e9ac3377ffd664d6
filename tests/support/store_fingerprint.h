#pragma once
// A digest of what the stand-in has stored, taken straight from its database file: route tests
// take one before and after a request that must write nothing and compare the two. Tests that
// include it link Qt6::Sql.

#include <QCryptographicHash>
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

    QByteArray take() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QSqlQuery query(QSqlDatabase::database(m_connection));
        query.exec(QStringLiteral("SELECT tenant, class, objectId, updatedAt, fields FROM records "
                                  "WHERE class <> '_Session' ORDER BY tenant, class, objectId"));
        while (query.next()) {
            for (int i = 0; i < 5; ++i)
                hash.addData(QByteArray(query.value(i).toString().toUtf8() + '\x1f'));
        }
        QDirIterator files(m_dataDir + QStringLiteral("/storage"), QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            hash.addData(files.next().toUtf8());
        return hash.result();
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
    QString m_connection;
    QString m_dataDir;
};

} // namespace testsupport
