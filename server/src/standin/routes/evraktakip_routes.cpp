// Module path "evraktakip": special codes, document templates and their items.
//
// A special code is one "EvrakOzelKod" record: "name", "remove", "createdUserId". A template is
// one "EvrakSablon" record: "name", "description", "remove", "createdUserId"; its items are
// "EvrakSablonKalem" records: "sablonId", "name", "description", "alertDayCount",
// "expiryDayCount", "ozelKodId", "remove".
//
// Rules: names have at least two characters (trimmed); day counts are whole numbers from 0 to
// 9999; an item's "ozelKodId" is null or names a stored special code. An update changes only the
// keys it carries: "description" "" empties it, null removes it. A delete marks the record
// ("remove": true): it stays stored, the code and template lists still answer it so that the
// pages count it, and every other route treats it as unknown (404). An item list leaves removed
// items out. The template list reads "search" (its name or description holds the text, case
// and Turkish letters aside). Reads need a staff user of the club, changes "ozelKodDuzenleme"
// (codes) or "sablonDuzenleme" (templates and items).

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/route_registry.h"
#include "standin/users.h"

namespace standin {
namespace {

const QString kModule = QStringLiteral("evraktakip");
const QString kOzelKodClass = QStringLiteral("EvrakOzelKod");
const QString kSablonClass = QStringLiteral("EvrakSablon");
const QString kKalemClass = QStringLiteral("EvrakSablonKalem");
constexpr qint64 kMaxDayCount = 9999;

QString ozelKodNotFound()
{
    return QStringLiteral("Özel kod bulunamadı.");
}

QString sablonNotFound()
{
    return QStringLiteral("Şablon bulunamadı.");
}

QString kalemNotFound()
{
    return QStringLiteral("Şablon kalemi bulunamadı.");
}

bool isRemoved(const Record &record)
{
    return record.fields.value(QStringLiteral("remove")).toBool(false);
}

// The record `id` names when it is stored and not removed; else 404 `notFound`.
std::function<Record(const RequestContext &, const QString &)> findLive(QString className,
                                                                        QString notFound)
{
    return [className, notFound](const RequestContext &context, const QString &id) -> Record {
        const std::optional<Record> record = context.store->get(context.accountNo, className, id);
        if (!record || isRemoved(*record))
            throw Refusal(404, notFound);
        return *record;
    };
}

// Marks the record removed in place of deleting it.
std::function<void(const RequestContext &, const Record &)> marksRemoved(QString className)
{
    return [className](const RequestContext &context, const Record &record) {
        context.store->update(context.accountNo, className, record.objectId,
                              QJsonObject{{QStringLiteral("remove"), true}});
    };
}

QString readName(const QJsonObject &body, const QString &refusal)
{
    return requireText(body, QStringLiteral("name"), {.minLength = 2, .refusal = refusal});
}

// "description" as carried: a text (maybe empty) is stored, null removes it.
void readDescription(const QJsonObject &body, QJsonObject &fields)
{
    if (!body.contains(QStringLiteral("description")))
        return;
    const std::optional<QString> description =
        optionalText(body, QStringLiteral("description"),
                     {.maxLength = textlimit::kNote,
                      .refusal = QStringLiteral("Açıklama en fazla 10000 karakter olabilir.")});
    fields.insert(QStringLiteral("description"),
                  description ? QJsonValue(*description) : QJsonValue());
}

// Nulls mean "none" in a new record: leave them out.
QJsonObject withoutNulls(QJsonObject fields)
{
    for (auto it = fields.begin(); it != fields.end();) {
        if (it.value().isNull())
            it = fields.erase(it);
        else
            ++it;
    }
    return fields;
}

QJsonObject newRecord(const RequestContext &context, QJsonObject fields)
{
    fields.insert(QStringLiteral("remove"), false);
    fields.insert(QStringLiteral("createdUserId"), context.caller.objectId);
    return withoutNulls(std::move(fields));
}

// ---- special codes ---------------------------------------------------------------------------

QJsonObject ozelKodRead(const RequestContext &context, const Record *stored)
{
    QJsonObject fields{
        {QStringLiteral("name"),
         readName(context.body, QStringLiteral("Özel kod adı en az 2 karakter olmalıdır."))}};
    return stored ? fields : newRecord(context, std::move(fields));
}

void registerOzelKodRoutes(Router &routes)
{
    registerCrud(routes, {.className = kOzelKodClass,
                          .guards = CrudGuards::readWrite(
                              Guard::staff(),
                              Guard::permission(kModule, QStringLiteral("ozelKodDuzenleme"))),
                          .paths = CrudPaths::settingsList(kModule + QStringLiteral("/ozelkod/"),
                                                           QStringLiteral("list")),
                          .hooks = {.notFound = ozelKodNotFound(),
                                    .read = ozelKodRead,
                                    .find = findLive(kOzelKodClass, ozelKodNotFound()),
                                    .order = crud::oldestFirst,
                                    .remove = marksRemoved(kOzelKodClass),
                                    .removed = crud::answerObjectId}});
}

// ---- templates -------------------------------------------------------------------------------

QJsonObject sablonRead(const RequestContext &context, const Record *stored)
{
    QJsonObject fields{
        {QStringLiteral("name"),
         readName(context.body, QStringLiteral("Şablon adı en az 2 karakter olmalıdır."))}};
    readDescription(context.body, fields);
    return stored ? fields : newRecord(context, std::move(fields));
}

// The template list's "search": the name or the description holds the text.
bool sablonMatchesSearch(const RequestContext &context, const Record &record)
{
    const QString search = users::fold(
        context.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded).trimmed());
    if (search.isEmpty())
        return true;
    return users::fold(record.fields.value(QStringLiteral("name")).toString()).contains(search) ||
           users::fold(record.fields.value(QStringLiteral("description")).toString())
               .contains(search);
}

void registerSablonRoutes(Router &routes)
{
    registerCrud(
        routes, {.className = kSablonClass,
                 .guards = CrudGuards::readWrite(
                     Guard::staff(), Guard::permission(kModule, QStringLiteral("sablonDuzenleme"))),
                 .paths = CrudPaths::settingsList(kModule + QStringLiteral("/sablon/"),
                                                  QStringLiteral("list")),
                 .hooks = {.notFound = sablonNotFound(),
                           .read = sablonRead,
                           .find = findLive(kSablonClass, sablonNotFound()),
                           .visible = sablonMatchesSearch,
                           .order = crud::oldestFirst,
                           .remove = marksRemoved(kSablonClass),
                           .removed = crud::answerObjectId}});
}

// ---- template items --------------------------------------------------------------------------

qint64 readDayCount(const QJsonObject &body, const QString &key)
{
    return requireInt(body, key,
                      {.min = 0,
                       .max = kMaxDayCount,
                       .refusal = QStringLiteral("Gün sayısı 0 ile 9999 arasında bir tam sayı "
                                                 "olmalıdır.")});
}

QJsonObject kalemRead(const RequestContext &context, const Record *stored)
{
    const QJsonObject &body = context.body;
    QJsonObject fields{{QStringLiteral("name"),
                        readName(body, QStringLiteral("Kalem adı en az 2 karakter olmalıdır."))}};
    readDescription(body, fields);
    for (const QString &key : {QStringLiteral("alertDayCount"), QStringLiteral("expiryDayCount")}) {
        if (!stored || body.contains(key))
            fields.insert(key, readDayCount(body, key));
    }
    if (body.contains(QStringLiteral("ozelKodId"))) {
        const QJsonValue code = body.value(QStringLiteral("ozelKodId"));
        if (!code.isNull() && !code.isString())
            throw Refusal(400, QStringLiteral("\"ozelKodId\" bir metin ya da boş olmalıdır."));
        const QString id = code.toString();
        // A code removed since the item took it stays known: the item keeps it.
        if (!id.isEmpty() && !context.store->get(context.accountNo, kOzelKodClass, id))
            throw Refusal(404, ozelKodNotFound());
        fields.insert(QStringLiteral("ozelKodId"), id.isEmpty() ? QJsonValue() : QJsonValue(id));
    }
    return stored ? fields : newRecord(context, std::move(fields));
}

// The items of the template the list's address names; an unknown template is refused.
QJsonObject kalemScope(const RequestContext &context)
{
    const QString sablonId = context.params.value(QStringLiteral("id"));
    findLive(kSablonClass, sablonNotFound())(context, sablonId);
    return QJsonObject{{QStringLiteral("sablonId"), sablonId}};
}

void registerKalemRoutes(Router &routes)
{
    const QString base = kModule + QStringLiteral("/sablon/");
    registerCrud(
        routes, {.className = kKalemClass,
                 .guards = CrudGuards::readWrite(
                     Guard::staff(), Guard::permission(kModule, QStringLiteral("sablonDuzenleme"))),
                 .paths = {.list = base + QStringLiteral("kalemler/:id"),
                           .create = base + QStringLiteral("kalem/ekle/:id"),
                           .update = base + QStringLiteral("kalem/guncelle/:id"),
                           .remove = base + QStringLiteral("kalem/sil/:id")},
                 .parent = CrudParent{.className = kSablonClass,
                                      .key = QStringLiteral("sablonId"),
                                      .notFound = sablonNotFound()},
                 .hooks = {.notFound = kalemNotFound(),
                           .read = kalemRead,
                           .check =
                               [](const RequestContext &context, const QJsonObject &,
                                  const Record *stored) {
                                   // A removed template takes no new item.
                                   if (!stored)
                                       findLive(kSablonClass, sablonNotFound())(
                                           context, context.params.value(QStringLiteral("id")));
                               },
                           .visible = crud::notRemoved,
                           .scope = kalemScope,
                           .order = crud::oldestFirst,
                           .listAll = crud::kEveryRecord,
                           .remove = marksRemoved(kKalemClass),
                           .removed = crud::answerObjectId}});
}

// Documents and the reports register their routes from here too.
void registerEvrakTakipRoutes(RouteSetup &setup)
{
    registerOzelKodRoutes(setup.routes);
    registerSablonRoutes(setup.routes);
    registerKalemRoutes(setup.routes);
}

const RouteFile registered{"evraktakip", &registerEvrakTakipRoutes};

} // namespace
} // namespace standin
