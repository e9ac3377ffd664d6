#include "standin/seeder.h"

#include "standin/password.h"
#include "standin/record_store.h"
#include "standin/tenant_index.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

namespace standin::seeder {

Q_LOGGING_CATEGORY(lcSeed, "stravon.standin.seed", QtInfoMsg)

namespace {

const QString kTenantClass = QStringLiteral("_Tenant");

bool seedTenant(RecordStore &store, const QJsonObject &fixture, const QString &fileName,
                QString *errorText)
{
    const QJsonObject tenant = fixture.value(QStringLiteral("tenant")).toObject();
    const QString accountNo = tenant.value(QStringLiteral("accountNo")).toString();
    if (accountNo.isEmpty()) {
        *errorText = fileName + QStringLiteral(": tenant.accountNo is missing");
        return false;
    }
    const QJsonArray classes = fixture.value(QStringLiteral("classes")).toArray();
    for (const QJsonValue &entry : classes) {
        if (!RecordStore::isValidName(
                entry.toObject().value(QStringLiteral("className")).toString())) {
            *errorText = fileName + QStringLiteral(": a class has no valid className");
            return false;
        }
    }

    store.beginWrite();
    try {
        if (store.get(accountNo, kTenantClass, accountNo)) {
            // Databases seeded before the club index existed get their entry now.
            tenantindex::add(store, accountNo);
            store.commit();
            return true;
        }
        store.create(accountNo, kTenantClass, tenant, accountNo);
        tenantindex::add(store, accountNo);
        int recordCount = 0;
        for (const QJsonValue &entry : classes) {
            const QString className =
                entry.toObject().value(QStringLiteral("className")).toString();
            const QJsonArray records = entry.toObject().value(QStringLiteral("records")).toArray();
            for (const QJsonValue &value : records) {
                QJsonObject fields = value.toObject();
                const QString objectId = fields.value(QStringLiteral("objectId")).toString();
                if (className == QStringLiteral("_User") &&
                    fields.contains(QStringLiteral("password"))) {
                    fields.insert(
                        QStringLiteral("passwordHash"),
                        password::hash(fields.value(QStringLiteral("password")).toString()));
                    fields.remove(QStringLiteral("password"));
                }
                store.create(accountNo, className, fields, objectId);
                ++recordCount;
            }
        }
        store.commit();
        qCInfo(lcSeed) << "[standin] seeded tenant" << accountNo << "with" << recordCount
                       << "records";
        return true;
    } catch (const StoreError &failure) {
        store.rollback();
        *errorText = fileName + QStringLiteral(": ") + QString::fromUtf8(failure.what());
        return false;
    }
}

} // namespace

bool seedDirectory(RecordStore &store, const QString &directory, QString *errorText)
{
    QString ignored;
    QString &problem = errorText ? *errorText : ignored;
    const QDir dir(directory);
    if (!dir.exists()) {
        problem = QStringLiteral("seed directory does not exist: ") + directory;
        return false;
    }
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &fileName : files) {
        QFile file(dir.filePath(fileName));
        if (!file.open(QIODevice::ReadOnly)) {
            problem = fileName + QStringLiteral(": ") + file.errorString();
            return false;
        }
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
        if (!document.isObject()) {
            problem = fileName + QStringLiteral(": ") + parseError.errorString();
            return false;
        }
        if (!seedTenant(store, document.object(), fileName, &problem))
            return false;
    }
    return true;
}

} // namespace standin::seeder
