// Module path "sistem": the club's first-use preparation and the platform announcements that a
// staff user acknowledges one by one. Read marks are kept per user on the announcement itself.

#include "standin/routes/duyuru_routes.h"

#include "standin/body_readers.h"
#include "standin/club_flags.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/standin_server.h"
#include "standin/users.h"

#include <QJsonArray>

namespace standin {

namespace {

const QString kReadBy = QStringLiteral("okuyanlar");

bool readBy(const Record &announcement, const QString &userId)
{
    return announcement.fields.value(kReadBy).toArray().contains(userId);
}

// The read marks are the server's own: the client gets the announcement without them.
QJsonObject wireForm(const Record &announcement)
{
    QJsonObject json = announcement.toJson();
    json.remove(kReadBy);
    return json;
}

Reply unreadAnnouncements(const RequestContext &context)
{
    ListQuery query;
    query.limit = 1000;
    const QList<Record> all = context.store->list(context.accountNo, duyuru::kClassName, query);
    QJsonArray unread;
    for (const Record &announcement : all) {
        if (!readBy(announcement, context.caller.objectId))
            unread.append(wireForm(announcement));
    }
    return okList(unread);
}

Reply markRead(const RequestContext &context)
{
    const QString id = context.body.value(QStringLiteral("id")).toString();
    const std::optional<Record> announcement =
        id.isEmpty() ? std::nullopt : context.store->get(context.accountNo, duyuru::kClassName, id);
    if (!announcement)
        return error(404, QStringLiteral("Duyuru bulunamadı."));
    if (!readBy(*announcement, context.caller.objectId)) {
        QJsonArray marks = announcement->fields.value(kReadBy).toArray();
        marks.append(context.caller.objectId);
        context.store->update(context.accountNo, duyuru::kClassName, id, {{kReadBy, marks}});
    }
    return ok();
}

// Preparing the club clears the request for it, so the next session confirmation goes on.
Reply prepareFirstUse(const RequestContext &context)
{
    QString problem;
    if (!clubflags::write(*context.store, context.accountNo,
                          {{QStringLiteral("ilkKullanimIste"), false}}, &problem))
        return error(500, problem);
    return ok();
}

} // namespace

QString duyuru::add(RecordStore &store, const QString &accountNo, const QJsonObject &fields)
{
    QJsonObject clean = fields;
    clean.remove(kReadBy);
    return store.create(accountNo, kClassName, clean).objectId;
}

bool duyuru::hasUnread(const RecordStore &store, const QString &accountNo, const QString &userId)
{
    ListQuery query;
    query.limit = 1000;
    const QList<Record> all = store.list(accountNo, kClassName, query);
    return std::any_of(all.begin(), all.end(), [&userId](const Record &announcement) {
        return !readBy(announcement, userId);
    });
}

void duyuru::clear(RecordStore &store, const QString &accountNo)
{
    ListQuery query;
    query.limit = 100000;
    const QList<Record> all = store.list(accountNo, kClassName, query);
    for (const Record &announcement : all)
        store.remove(accountNo, kClassName, announcement.objectId);
}

namespace {

// {"accountNo", "clear"?: true, "add"?: [announcement, ...]} → the new objectIds.
Reply controlAnnouncements(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    if (body.value(QStringLiteral("clear")).toBool())
        duyuru::clear(server.store(), accountNo);
    QJsonArray ids;
    const QJsonArray added = optionalList(body, QStringLiteral("add"));
    for (const QJsonValue &fields : added)
        ids.append(duyuru::add(server.store(), accountNo, fields.toObject()));
    return okList(ids);
}

void registerDuyuruRoutes(RouteSetup &setup)
{
    setup.routes.add("POST", QStringLiteral("sistem/ilk-kullanim-hazirla"), prepareFirstUse,
                     Guard::staff());
    setup.routes.add("GET", QStringLiteral("sistem/okunmayan-duyurular"), unreadAnnouncements,
                     Guard::staff());
    setup.routes.add("POST", QStringLiteral("sistem/duyuru-okundu"), markRead, Guard::staff());
    setup.registerTestControlAction(QStringLiteral("duyurular"), "POST", controlAnnouncements);
}

const RouteFile registered{"duyuru", &registerDuyuruRoutes};

} // namespace
} // namespace standin
