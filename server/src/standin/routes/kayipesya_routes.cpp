// Module path "kayipesya": lost-property notices.
//
// A notice is one "KayipEsyaIlan" record: "type" ("kayip", "bulundu" or "teslimedildi"),
// "description" (at least 10 characters, trimmed), "branchId" (may be absent), "dosyaId" (a
// stored file of the club, may be absent), "teslimAlanKisiAdi" and "teslimNotu" (who took the
// item back and the note written then), "createdUserId". A notice counts as delivered when its
// receiver's name is not empty, whatever its type.
//
//   GET   ilanlar             ?branch= (one id or a JSON list) &type= &limit= (0: every notice)
//                             &skip=: "items",
//                             "totalCount" and the counts of the branch ("kayipEsya",
//                             "bulunanEsya", "teslimEdilen", "toplamIlan"). "type" filters by
//                             status: "kayip" and "bulundu" by the stored type, "teslim_edildi"
//                             the delivered ones, any other value (the client's "iptal") none.
//                             A caller holding "homeContent" but not "ilanlar" gets the counts
//                             alone.
//   POST  ilan-ekle           {type, description, dosyaId, branch?}
//   PATCH ilan-guncelle/:id   {type, description, dosyaId, branch, teslimAlanKisiAdi,
//                             teslimNotu}: every key as sent, null clears it
//
// A branch must be the club's and the caller's (the branch rule); a notice is changed only by a
// caller of the branch it is in. The new-notice page's file goes up through the module's own
// upload folder "storage/custom-upload/kayipesya".

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/route_registry.h"
#include "standin/routes/storage_routes.h"
#include "standin/texts.h"
#include "standin/users.h"

#include <QJsonArray>

namespace standin {
namespace {

const QString kKeModule = QStringLiteral("kayipesya");
const QString kKeClass = QStringLiteral("KayipEsyaIlan");
const QString kKeDelivered = QStringLiteral("teslim_edildi");
constexpr int kKeMinDescription = 10;

QString keNotFound()
{
    return QStringLiteral("İlan bulunamadı.");
}

QString keText(const Record &record, const char *key)
{
    return record.fields.value(QLatin1String(key)).toString();
}

bool keDelivered(const Record &record)
{
    return !keText(record, "teslimAlanKisiAdi").trimmed().isEmpty();
}

QString keReadType(const QJsonObject &body)
{
    const QString type = body.value(QStringLiteral("type")).toString().trimmed().toLower();
    if (type != QLatin1String("kayip") && type != QLatin1String("bulundu") &&
        type != QLatin1String("teslimedildi"))
        throw Refusal(400,
                      QStringLiteral("İlan tipi kayip, bulundu ya da teslimedildi olmalıdır."));
    return type;
}

QString keReadDescription(const QJsonObject &body)
{
    return requireText(body, QStringLiteral("description"),
                       {.minLength = kKeMinDescription,
                        .maxLength = textlimit::kNote,
                        .refusal = QStringLiteral("Açıklama en az 10 karakter olmalıdır.")});
}

// A text that may be cleared: null, absent or blank gives null.
QJsonValue keOptionalText(const QJsonObject &body, const QString &key, int maxLength)
{
    const std::optional<QString> text =
        optionalText(body, key,
                     {.maxLength = maxLength,
                      .refusal = QStringLiteral("\"") + key +
                                 QStringLiteral("\" geçerli bir metin olmalıdır.")});
    return text && !text->isEmpty() ? QJsonValue(*text) : QJsonValue();
}

// The stored file the notice shows: a file record of this club, or none.
QJsonValue keReadFile(const RequestContext &context)
{
    const QJsonValue file = context.body.value(QStringLiteral("dosyaId"));
    if (file.isNull() || file.isUndefined() || file.toString().trimmed().isEmpty())
        return QJsonValue();
    if (!file.isString() || !isPlainId(file.toString()) ||
        !context.store->get(context.accountNo, QString(storage::kFileClass), file.toString()))
        throw Refusal(400, QStringLiteral("Dosya bulunamadı."));
    return file.toString();
}

// The branch the notice goes into: a branch of this club the caller works in, or none.
QJsonValue keReadBranch(const RequestContext &context)
{
    const QJsonValue branch = context.body.value(QStringLiteral("branch"));
    if (branch.isNull() || branch.isUndefined() || branch.toString().trimmed().isEmpty())
        return QJsonValue();
    const QString id = branch.toString();
    if (!branch.isString() || !isPlainId(id) ||
        !context.store->get(context.accountNo, users::kBranchClass, id))
        throw Refusal(400, texts::branchNotFound());
    Guard::requireBranch(context, id);
    return id;
}

QJsonObject keRead(const RequestContext &context, const Record *stored)
{
    const QJsonObject &body = context.body;
    QJsonObject fields{{QStringLiteral("type"), keReadType(body)},
                       {QStringLiteral("description"), keReadDescription(body)},
                       {QStringLiteral("dosyaId"), keReadFile(context)},
                       {QStringLiteral("branchId"), keReadBranch(context)}};
    if (stored) {
        // The notice leaves its branch only for a caller of that branch.
        Guard::requireBranch(context, keText(*stored, "branchId"));
        fields.insert(QStringLiteral("teslimAlanKisiAdi"),
                      keOptionalText(body, QStringLiteral("teslimAlanKisiAdi"), textlimit::kName));
        fields.insert(QStringLiteral("teslimNotu"),
                      keOptionalText(body, QStringLiteral("teslimNotu"), textlimit::kNote));
        return fields;
    }
    fields.insert(QStringLiteral("createdUserId"), context.caller.objectId);
    for (auto it = fields.begin(); it != fields.end();) {
        if (it.value().isNull())
            it = fields.erase(it);
        else
            ++it;
    }
    return fields;
}

// ---- the list's filters ----------------------------------------------------------------------

struct KeFilter
{
    std::optional<QSet<QString>> branches;
    QString type;
};

KeFilter keFilter(const RequestContext &context)
{
    return {Guard::branchFilter(context),
            context.query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded).trimmed()};
}

bool keInBranches(const KeFilter &filter, const Record &record)
{
    return !filter.branches || filter.branches->contains(keText(record, "branchId"));
}

bool keMatchesType(const KeFilter &filter, const Record &record)
{
    if (filter.type.isEmpty())
        return true;
    if (filter.type == kKeDelivered)
        return keDelivered(record);
    return keText(record, "type") == filter.type;
}

// What the store can narrow itself: one branch, a stored type.
QJsonObject keScope(const RequestContext &context)
{
    const KeFilter filter = keFilter(context);
    QJsonObject equals;
    if (filter.branches && filter.branches->size() == 1)
        equals.insert(QStringLiteral("branchId"), *filter.branches->cbegin());
    if (!filter.type.isEmpty() && filter.type != kKeDelivered)
        equals.insert(QStringLiteral("type"), filter.type);
    return equals;
}

// The rest: several branches, the delivered ones.
bool keVisible(const RequestContext &context, const Record &record)
{
    const KeFilter filter = keFilter(context);
    return keInBranches(filter, record) && keMatchesType(filter, record);
}

bool keMayList(const RequestContext &context)
{
    return !Guard::permission(kKeModule, QStringLiteral("ilanlar")).refusalFor(context.caller);
}

Reply keListReply(const RequestContext &context, const QJsonArray &items)
{
    const KeFilter filter = keFilter(context);
    ListQuery all;
    all.limit = std::numeric_limits<int>::max();
    if (filter.branches && filter.branches->size() == 1)
        all.equals.insert(QStringLiteral("branchId"), *filter.branches->cbegin());
    qint64 lost = 0, found = 0, delivered = 0, total = 0, matching = 0;
    for (const Record &record : context.store->list(context.accountNo, kKeClass, all)) {
        if (!keInBranches(filter, record))
            continue;
        ++total;
        const QString type = keText(record, "type");
        lost += type == QLatin1String("kayip") ? 1 : 0;
        found += type == QLatin1String("bulundu") ? 1 : 0;
        delivered += keDelivered(record) ? 1 : 0;
        matching += keMatchesType(filter, record) ? 1 : 0;
    }
    const bool mayList = keMayList(context);
    return ok(QJsonObject{{QStringLiteral("items"), mayList ? items : QJsonArray()},
                          {QStringLiteral("totalCount"), mayList ? matching : 0},
                          {QStringLiteral("toplamIlan"), total},
                          {QStringLiteral("kayipEsya"), lost},
                          {QStringLiteral("bulunanEsya"), found},
                          {QStringLiteral("teslimEdilen"), delivered}});
}

QJsonObject keAnswer(const RequestContext &context, const Record &record)
{
    QJsonObject json = record.toJson();
    const QString branchId = keText(record, "branchId");
    if (!branchId.isEmpty()) {
        if (const std::optional<Record> branch =
                context.store->get(context.accountNo, users::kBranchClass, branchId))
            json.insert(QStringLiteral("branchName"), keText(*branch, "branchName"));
    }
    return json;
}

void registerKayipEsyaRoutes(RouteSetup &setup)
{
    const Guard write = Guard::permission(kKeModule, QStringLiteral("ilanEkleGuncelle"));
    storage::registerUploadFolder(setup, kKeModule,
                                  Guard::permission(kKeModule, QStringLiteral("ilanEkleGuncelle"),
                                                    texts::uploadPermissionMissing()));
    registerCrud(
        setup.routes,
        {.className = kKeClass,
         .guards = {.list = Guard::anyPermission(
                        kKeModule, {QStringLiteral("ilanlar"), QStringLiteral("homeContent")}),
                    .create = write,
                    .update = write},
         .paths = {.list = kKeModule + QStringLiteral("/ilanlar"),
                   .create = kKeModule + QStringLiteral("/ilan-ekle"),
                   .update = kKeModule + QStringLiteral("/ilan-guncelle/:id")},
         .hooks = {
             .notFound = keNotFound(),
             .read = keRead,
             // Looked up by id alone: the list's filters are no business of an update.
             .find =
                 [](const RequestContext &context, const QString &id) {
                     const std::optional<Record> record =
                         isPlainId(id) ? context.store->get(context.accountNo, kKeClass, id)
                                       : std::nullopt;
                     if (!record)
                         throw Refusal(404, keNotFound());
                     return *record;
                 },
             .visible = keVisible,
             .scope = keScope,
             // Newest first, as the desk looks for what came in last.
             .order = [](const Record &a, const Record &b) { return a.createdAt > b.createdAt; },
             .zeroLimitListsAll = true,
             .answer = keAnswer,
             .listReply = keListReply}});
}

const RouteFile registered{"kayipesya", &registerKayipEsyaRoutes};

} // namespace
} // namespace standin
