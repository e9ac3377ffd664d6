#include "standin/routes/cabinet_shared.h"

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/record_store.h"
#include "standin/standin_server.h"
#include "standin/texts.h"

#include <QDateTime>

namespace standin {
namespace cabinet {

QList<Record> cbAll(const RequestContext &context, const QString &className,
                    const QJsonObject &equals)
{
    return context.store->list(context.accountNo, className, ListQuery{equals, 100000, 0});
}

std::optional<Record> cbGet(const RequestContext &context, const QString &className,
                            const QString &id)
{
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty() || !isPlainId(trimmed))
        return std::nullopt;
    return context.store->get(context.accountNo, className, trimmed);
}

Record cbPanel(const RequestContext &context, const QString &id)
{
    for (const QString &className : {kV3Class, kV1Class}) {
        if (auto panel = cbGet(context, className, id))
            return *panel;
    }
    throw Refusal(404, QStringLiteral("Kontrol paneli bulunamadı."));
}

Record cbLock(const RequestContext &context, const QString &id)
{
    if (auto lock = cbGet(context, kLockClass, id))
        return *lock;
    throw Refusal(404, texts::lockerNotFound());
}

QString cbBranchOf(const RequestContext &context, const Record &lock)
{
    const QString panelId = lock.fields.value(QStringLiteral("panelId")).toString();
    for (const QString &className : {kV3Class, kV1Class}) {
        if (auto panel = cbGet(context, className, panelId))
            return panel->fields.value(QStringLiteral("branchId")).toString();
    }
    return {};
}

QJsonObject cbPanelJson(const Record &panel)
{
    QJsonObject json = panel.toJson();
    json.remove(QStringLiteral("secureCode"));
    json.insert(QStringLiteral("__className"), panel.className == kV3Class
                                                   ? QStringLiteral("Device")
                                                   : QStringLiteral("DeviceV1"));
    return json;
}

namespace {

QString cbNameOf(const RequestContext &context, const QString &className, const QString &id,
                 const QString &key)
{
    if (id.isEmpty())
        return {};
    const auto record = cbGet(context, className, id);
    return record ? record->fields.value(key).toString() : QString();
}

} // namespace

QJsonObject cbLockJson(const RequestContext &context, const Record &lock)
{
    QJsonObject json = lock.toJson();
    json.insert(QStringLiteral("__className"), QStringLiteral("kilit"));
    const QString customer = lock.fields.value(QStringLiteral("customerId")).toString();
    const QString name = cbNameOf(context, kUserClass, customer, QStringLiteral("nameSurname"));
    if (!name.isEmpty()) {
        json.insert(QStringLiteral("customerName"), name);
        json.insert(QStringLiteral("uname"), name);
    }
    // Who holds a running rental, so the board can name the renter of a door nobody occupies.
    if (lock.fields.value(QStringLiteral("isRented")).toBool(false)) {
        const QString renter = cbNameOf(context, kUserClass,
                                        lock.fields.value(QStringLiteral("rentUserId")).toString(),
                                        QStringLiteral("nameSurname"));
        if (!renter.isEmpty())
            json.insert(QStringLiteral("rentUserName"), renter);
    }
    const QString group =
        cbNameOf(context, kGroupClass, lock.fields.value(QStringLiteral("userGroupId")).toString(),
                 QStringLiteral("name"));
    if (!group.isEmpty())
        json.insert(QStringLiteral("groupName"), group);
    return json;
}

QJsonObject cbPushValue(const RequestContext &context, const Record &lock)
{
    const QJsonObject json = cbLockJson(context, lock);
    QJsonObject value{{QStringLiteral("panelId"), lock.fields.value(QStringLiteral("panelId"))},
                      {QStringLiteral("objectId"), lock.objectId}};
    for (const char *key : {"provisionDate", "customerName", "customerId", "isFull", "isRented",
                            "rentId", "rentStartDate", "rentExpiryDate", "rentUserName"}) {
        const QString name = QString::fromLatin1(key);
        value.insert(name, json.contains(name) ? json.value(name) : QJsonValue());
    }
    return value;
}

void cbPush(const RequestContext &context, const Record &lock)
{
    auto *server = qobject_cast<StandinServer *>(context.server);
    if (!server)
        return;
    server->wsPush(context.accountNo, kPushModule, cbPushValue(context, lock));
}

QString cbLogType(const QString &command)
{
    if (command == u"kapak_ac")
        return QStringLiteral("cabinetOpenDoorRequest");
    if (command == u"dolap_bosalt" || command == u"kiralama_iptal")
        return QStringLiteral("cabinetUnReserved");
    if (command == u"musteriye_tanimla" || command == u"panelden_alindi" ||
        command == u"dolap_kirala")
        return QStringLiteral("cabinetReserved");
    return QStringLiteral("cabinetRequestLog");
}

void cbLog(const RequestContext &context, const Record &lock, const QString &command,
           const QString &userId, bool isError)
{
    const QString panelId = lock.fields.value(QStringLiteral("panelId")).toString();
    QString panelName = cbNameOf(context, kV3Class, panelId, QStringLiteral("name"));
    if (panelName.isEmpty())
        panelName = cbNameOf(context, kV1Class, panelId, QStringLiteral("nameSurname"));
    context.store->create(
        context.accountNo, kLogClass,
        {{QStringLiteral("panelId"), panelId},
         {QStringLiteral("kilitId"), lock.objectId},
         {QStringLiteral("paneladi"), panelName},
         {QStringLiteral("branchId"), cbBranchOf(context, lock)},
         {QStringLiteral("type"), cbLogType(command)},
         {QStringLiteral("isError"), isError},
         {QStringLiteral("customerId"), userId},
         {QStringLiteral("createdUserId"), context.caller.objectId},
         {QStringLiteral("at"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}});
}

Reply cbChange(const RequestContext &context, const QString &route,
               const std::function<Reply()> &write)
{
    const QString key = idempotency::keyOf(context);
    return idempotency::runIdempotent(context, key, route,
                                      [&write](const WriteTransaction &) { return write(); });
}

void cbRequireSecureCode(const Record &panel, const QJsonObject &body)
{
    const QString given = body.value(QStringLiteral("secureCode")).toString().trimmed();
    const QString stored = panel.fields.value(QStringLiteral("secureCode")).toString();
    if (given.isEmpty() || stored.isEmpty() || given != stored)
        throw Refusal(403, QStringLiteral("Güvenlik kodu hatalı."));
}

} // namespace cabinet
} // namespace standin
