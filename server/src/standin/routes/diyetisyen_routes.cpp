// Module path "diyetisyen": the branches a dietitian serves and the food catalogue's lookup
// lists (food categories, meal kinds, portion units).
//
// Branch assignment: only managers and administrators, only for a staff user whose
// "isDietician" is true, only to a branch of the club; the staff user keeps the assignments
// under "diyetisyenSubeler" ([{branchId}]), which the permission editor reads back with the
// user. Assigning twice or removing an assignment that is not there changes nothing.
//
// Lookup lists: any staff user reads them (the food form and the nutrition plans do); add,
// rename and delete need the editor's key ("besinKategorileriDuzenle", "besinOgunDuzenle",
// "besinPorsiyonDuzenle"; "diyetisyen-full", managers and administrators pass). A blank name,
// a name another record of the list has, a meal order that is no whole number, and deleting a
// category or unit that a food still names are refused.
//
// Body measurements ("olcum/list|ekle/<member>", "olcum/guncelle|sil/<measurement>"): a staff
// user with "profilOlcum" (recording also with "olcumEkle", the key the plan form asks), only
// for members of the club; a measurement needs a height and a weight and a readable date (none
// means now). The values are kept as the form sent them; the two files ("dosya1", "dosya2")
// are sent as stored files' ids of the club and answered as those files' records.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/diyetisyen_shared.h"
#include "standin/routes/storage_routes.h"
#include "standin/texts.h"
#include "standin/users.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>

namespace standin {
namespace {

using namespace standin::diyetisyen;

constexpr int kDyMaxRecords = 5000;
constexpr int kDyMaxName = 100;

// One lookup list: its path, class, editor key and texts.
struct DyLookup
{
    QString path;
    QString className;
    QString permission;
    bool hasOrder;
    QString notFound;
    QString blank;
    QString duplicate;
    //! The food field that refers to a record of the list; empty when foods do not.
    QString usedBy;
    QString inUse;
};

const QList<DyLookup> &dyLookups()
{
    static const QList<DyLookup> lookups{
        {QStringLiteral("beslenme/kategori"), kKategoriClass,
         QStringLiteral("besinKategorileriDuzenle"), false, texts::foodCategoryNotFound(),
         texts::categoryNameMissing(), QStringLiteral("Bu adla bir besin kategorisi zaten var."),
         QStringLiteral("categoryId"),
         QStringLiteral("Bu kategoride besinler var; kategori silinemez.")},
        {QStringLiteral("beslenme/ogun"), kOgunClass, QStringLiteral("besinOgunDuzenle"), true,
         texts::mealNotFound(), QStringLiteral("Öğün adı boş olamaz."),
         QStringLiteral("Bu adla bir öğün zaten var."), QString(), QString()},
        {QStringLiteral("beslenme/porsiyon"), kPorsiyonClass,
         QStringLiteral("besinPorsiyonDuzenle"), false, QStringLiteral("Porsiyon bulunamadı."),
         QStringLiteral("Porsiyon adı boş olamaz."),
         QStringLiteral("Bu adla bir porsiyon zaten var."), QStringLiteral("portions"),
         QStringLiteral("Bu porsiyonu kullanan besinler var; porsiyon silinemez.")},
    };
    return lookups;
}

QList<Record> dyAll(const RequestContext &context, const QString &className)
{
    ListQuery query;
    query.limit = kDyMaxRecords;
    return context.store->list(context.accountNo, className, query);
}

QJsonObject dyLookupFields(const RequestContext &context, const DyLookup &lookup,
                           const QString &exceptId)
{
    const QString name = requireText(context.body, QStringLiteral("name"),
                                     {.maxLength = kDyMaxName, .refusal = lookup.blank});
    const QString key = sameNameKey(name);
    for (const Record &other : dyAll(context, lookup.className)) {
        if (other.objectId != exceptId &&
            sameNameKey(other.fields.value(QStringLiteral("name")).toString()) == key)
            throw Refusal(400, lookup.duplicate);
    }
    QJsonObject fields{{QStringLiteral("name"), name}};
    if (lookup.hasOrder) {
        const std::optional<qint64> order = optionalInt(
            context.body, QStringLiteral("sira"),
            {.min = 0, .max = 100000, .refusal = QStringLiteral("Sıra bir tam sayı olmalı.")});
        fields.insert(QStringLiteral("row"), order ? *order : 0);
    }
    return fields;
}

bool dyLookupInUse(const RequestContext &context, const DyLookup &lookup, const QString &id)
{
    if (lookup.usedBy.isEmpty())
        return false;
    for (const Record &food : dyAll(context, kBesinClass)) {
        const QJsonValue value = food.fields.value(lookup.usedBy);
        if (value.isString() && value.toString() == id)
            return true;
        if (value.isArray()) {
            const QJsonArray portions = value.toArray();
            if (std::any_of(portions.begin(), portions.end(), [&id](const QJsonValue &p) {
                    return p.toObject().value(QStringLiteral("portionId")).toString() == id;
                }))
                return true;
        }
    }
    return false;
}

void dyRegisterLookup(Router &routes, const DyLookup &lookup)
{
    const QString base = QStringLiteral("diyetisyen/") + lookup.path + u'/';
    const Guard editor = Guard::permission(kModule, lookup.permission);
    registerCrud(routes,
                 {.className = lookup.className,
                  .guards = CrudGuards::readWrite(Guard::staff(), editor),
                  .paths = CrudPaths::settingsList(base, QStringLiteral("list")),
                  .hooks = {.notFound = lookup.notFound,
                            .read =
                                [lookup](const RequestContext &context, const Record *stored) {
                                    return dyLookupFields(context, lookup,
                                                          stored ? stored->objectId : QString());
                                },
                            .beforeRemove =
                                [lookup](const RequestContext &context, const Record &record) {
                                    if (dyLookupInUse(context, lookup, record.objectId))
                                        throw Refusal(409, lookup.inUse);
                                },
                            .order = [](const Record &a,
                                        const Record &b) { return a.createdAt < b.createdAt; },
                            .listAll = kDyMaxRecords}});
}

// The staff user and branch of an assignment; refused unless the user is a dietitian.
std::pair<Record, QString> dyAssignment(const RequestContext &context, const QString &userId,
                                        const QString &branchId)
{
    if (userId.isEmpty() || branchId.isEmpty())
        throw Refusal(400, texts::userAndBranchMissing());
    const std::optional<Record> user =
        context.store->get(context.accountNo, QStringLiteral("_User"), userId);
    if (!user)
        throw Refusal(404, texts::staffNotFound());
    if (users::isAdmin(*user) && !users::isAdmin(context.caller))
        throw Refusal(403, texts::administratorRecordOnly());
    if (!user->fields.value(QStringLiteral("isDietician")).toBool(false))
        throw Refusal(400, QStringLiteral("Bu personel diyetisyen değil; şube atanamaz."));
    if (!context.store->get(context.accountNo, QStringLiteral("Sube"), branchId))
        throw Refusal(404, texts::branchNotFound());
    return {*user, branchId};
}

Reply dyWriteAssignments(const RequestContext &context, const Record &user, QJsonArray entries)
{
    const std::optional<Record> updated =
        context.store->update(context.accountNo, QStringLiteral("_User"), user.objectId,
                              {{QStringLiteral("diyetisyenSubeler"), entries}});
    if (!updated)
        return error(404, texts::staffNotFound());
    return ok({{QStringLiteral("objectId"), user.objectId},
               {QStringLiteral("diyetisyenSubeler"), entries}});
}

Reply dySubeEkle(const RequestContext &context)
{
    const auto [user, branchId] =
        dyAssignment(context, context.body.value(QStringLiteral("userId")).toString(),
                     context.body.value(QStringLiteral("branchId")).toString());
    QJsonArray entries = user.fields.value(QStringLiteral("diyetisyenSubeler")).toArray();
    for (const QJsonValue entry : entries) {
        if (entry.toObject().value(QStringLiteral("branchId")).toString() == branchId)
            return dyWriteAssignments(context, user, entries);
    }
    entries.append(QJsonObject{{QStringLiteral("branchId"), branchId}});
    return dyWriteAssignments(context, user, entries);
}

Reply dySubeSil(const RequestContext &context)
{
    const auto [user, branchId] =
        dyAssignment(context, context.query.queryItemValue(QStringLiteral("userId")),
                     context.query.queryItemValue(QStringLiteral("branchId")));
    QJsonArray kept;
    for (const QJsonValue entry :
         user.fields.value(QStringLiteral("diyetisyenSubeler")).toArray()) {
        if (entry.toObject().value(QStringLiteral("branchId")).toString() != branchId)
            kept.append(entry);
    }
    return dyWriteAssignments(context, user, kept);
}

// ---- body measurements ----

constexpr int kOlMaxList = 2000;

// The value keys of a measurement body besides the note and the date.
const QStringList &olValueKeys()
{
    static const QStringList keys{QStringLiteral("boy"),
                                  QStringLiteral("kilo"),
                                  QStringLiteral("solKol"),
                                  QStringLiteral("sagKol"),
                                  QStringLiteral("gogus"),
                                  QStringLiteral("gogus_alt"),
                                  QStringLiteral("bel"),
                                  QStringLiteral("karin"),
                                  QStringLiteral("kalca"),
                                  QStringLiteral("basen"),
                                  QStringLiteral("solUstBacak"),
                                  QStringLiteral("sagUstBacak"),
                                  QStringLiteral("solBaldir"),
                                  QStringLiteral("sagBaldir"),
                                  QStringLiteral("bmi"),
                                  QStringLiteral("yagOran"),
                                  QStringLiteral("omuz"),
                                  QStringLiteral("kasOran"),
                                  QStringLiteral("suOran"),
                                  QStringLiteral("metebolizmaYasi"),
                                  QStringLiteral("icOrganYagi"),
                                  QStringLiteral("kemikKutlesi"),
                                  QStringLiteral("fizikselAktivite")};
    return keys;
}

// The two attached files: sent as a stored file's id (or null), answered as its record.
const QStringList &olFileKeys()
{
    static const QStringList keys{QStringLiteral("dosya1"), QStringLiteral("dosya2")};
    return keys;
}

QJsonValue olFileId(const RequestContext &context, const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull() || (value.isString() && value.toString().isEmpty()))
        return QJsonValue::Null;
    if (!value.isString() ||
        !context.store->get(context.accountNo, QStringLiteral("Storage"), value.toString()))
        throw Refusal(400, QStringLiteral("Ölçüm dosyası bulunamadı."));
    return value;
}

QJsonObject olJson(const RequestContext &context, const Record &olcum)
{
    QJsonObject json = olcum.toJson();
    for (const QString &key : olFileKeys()) {
        const QString id = json.value(key).toString();
        const std::optional<Record> file =
            id.isEmpty() ? std::nullopt
                         : context.store->get(context.accountNo, QStringLiteral("Storage"), id);
        json.insert(key, file ? QJsonValue(file->toJson()) : QJsonValue(QJsonValue::Null));
    }
    return json;
}

bool olBlank(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull() ||
           (value.isString() && value.toString().trimmed().isEmpty());
}

// The human range of each measured value, in its unit (the percentages from 0 to 100); a
// value outside it, a height of 1e308 or a weight of -1, is refused naming its key.
// "fizikselAktivite" is free text.
struct OlRange
{
    double min;
    double max;
};
const QHash<QString, OlRange> &olRanges()
{
    static const OlRange girth{5, 400}; // cm
    static const OlRange percent{0, 100};
    static const QHash<QString, OlRange> ranges{
        {QStringLiteral("boy"), {30, 300}}, // cm
        {QStringLiteral("kilo"), {1, 700}}, // kg
        {QStringLiteral("solKol"), girth},
        {QStringLiteral("sagKol"), girth},
        {QStringLiteral("gogus"), girth},
        {QStringLiteral("gogus_alt"), girth},
        {QStringLiteral("bel"), girth},
        {QStringLiteral("karin"), girth},
        {QStringLiteral("kalca"), girth},
        {QStringLiteral("basen"), girth},
        {QStringLiteral("solUstBacak"), girth},
        {QStringLiteral("sagUstBacak"), girth},
        {QStringLiteral("solBaldir"), girth},
        {QStringLiteral("sagBaldir"), girth},
        {QStringLiteral("omuz"), girth},
        {QStringLiteral("bmi"), {1, 500}},
        {QStringLiteral("yagOran"), percent},
        {QStringLiteral("kasOran"), percent},
        {QStringLiteral("suOran"), percent},
        {QStringLiteral("metebolizmaYasi"), {0, 150}}, // years
        {QStringLiteral("icOrganYagi"), {0, 100}},     // a rating
        {QStringLiteral("kemikKutlesi"), {0, 50}},     // kg
    };
    return ranges;
}

// A measured value held to its range: a JSON number or a decimal text as the form sends it
// ("170", "64,5", "64.5"); an empty text is a value not measured.
void olCheckRange(const QString &key, const QJsonValue &value)
{
    const auto range = olRanges().constFind(key);
    if (range == olRanges().constEnd() || olBlank(value))
        return;
    double number = value.toDouble();
    if (value.isString()) {
        static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+(?:[.,][0-9]+)?\\z"));
        const QString text = value.toString().trimmed();
        if (!decimal.match(text).hasMatch())
            throw Refusal(400, QStringLiteral("Ölçüm değeri okunamadı: ") + key);
        number = QString(text).replace(u',', u'.').toDouble();
    }
    if (!(number >= range->min && number <= range->max))
        throw Refusal(400, texts::fieldOutOfRange(key, QString::number(range->min),
                                                  QString::number(range->max)));
}

QJsonObject olFields(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    if (olBlank(body.value(QStringLiteral("boy"))) || olBlank(body.value(QStringLiteral("kilo"))))
        throw Refusal(400, QStringLiteral("Boy ve kilo zorunludur."));
    QJsonObject fields;
    for (const QString &key : olValueKeys()) {
        const QJsonValue value = body.value(key);
        if (!value.isUndefined() && !value.isNull() && !value.isString() && !value.isDouble())
            throw Refusal(400, QStringLiteral("Ölçüm değeri okunamadı: ") + key);
        if (value.isString() && value.toString().size() > kDyMaxName)
            throw Refusal(400, QStringLiteral("Ölçüm değeri çok uzun: ") + key);
        olCheckRange(key, value);
        fields.insert(key, value.isUndefined() ? QJsonValue() : value);
    }
    for (const QString &key : olFileKeys())
        fields.insert(key, olFileId(context, body.value(key)));
    fields.insert(QStringLiteral("description"), optionalText(body, QStringLiteral("aciklama"),
                                                              {.minLength = 0, .maxLength = 2000})
                                                     .value_or(QString()));
    const QString date = body.value(QStringLiteral("olcumTarih")).toString();
    QDateTime when = date.isEmpty() ? QDateTime::currentDateTime()
                                    : QDateTime::fromString(date, Qt::ISODateWithMs);
    if (!when.isValid())
        throw Refusal(400, QStringLiteral("Ölçüm tarihi okunamadı."));
    fields.insert(QStringLiteral("olcumTarih"), when.toString(Qt::ISODateWithMs));
    return fields;
}

void registerDiyetisyenRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const Guard managers = Guard::manager(
        QStringLiteral("Diyetisyen şubelerini yalnızca yöneticiler değiştirebilir."));
    routes.add("POST", QStringLiteral("diyetisyen/sube-ekle"), dySubeEkle, managers);
    routes.add("DELETE", QStringLiteral("diyetisyen/sube-sil"), dySubeSil, managers);
    for (const DyLookup &lookup : dyLookups())
        dyRegisterLookup(routes, lookup);
    const Guard olcum = Guard::permission(kModule, QStringLiteral("profilOlcum"));
    // The measurement form's two files, behind the rights that add or change a measurement.
    storage::registerUploadFolder(
        setup, QStringLiteral("olcumler"),
        Guard::anyPermission(kModule, {QStringLiteral("profilOlcum"), QStringLiteral("olcumEkle")},
                             texts::uploadPermissionMissing()));
    // A member's measurements: listed and recorded under the member's id, changed and removed
    // under their own.
    registerCrud(
        routes,
        {.className = kOlcumClass,
         .guards = {.list = olcum,
                    .create = Guard::anyPermission(
                        kModule, {QStringLiteral("profilOlcum"), QStringLiteral("olcumEkle")}),
                    .update = olcum,
                    .remove = olcum},
         .paths = CrudPaths{.list = QStringLiteral("diyetisyen/olcum/list/:id"),
                            .create = QStringLiteral("diyetisyen/olcum/ekle/:id"),
                            .update = QStringLiteral("diyetisyen/olcum/guncelle/:id"),
                            .remove = QStringLiteral("diyetisyen/olcum/sil/:id"),
                            .updateMethod = "PUT"},
         .hooks = {.notFound = texts::measurementNotFound(),
                   .read =
                       [](const RequestContext &context, const Record *stored) {
                           if (stored)
                               return olFields(context);
                           const Record member =
                               memberOf(context, context.param(QStringLiteral("id")));
                           QJsonObject fields = olFields(context);
                           fields.insert(QStringLiteral("userId"), member.objectId);
                           fields.insert(QStringLiteral("createdUserId"), context.caller.objectId);
                           return fields;
                       },
                   .scope =
                       [](const RequestContext &context) {
                           return QJsonObject{
                               {QStringLiteral("userId"),
                                memberOf(context, context.param(QStringLiteral("id"))).objectId}};
                       },
                   .order =
                       [](const Record &a, const Record &b) {
                           return a.fields.value(QStringLiteral("olcumTarih")).toString() >
                                  b.fields.value(QStringLiteral("olcumTarih")).toString();
                       },
                   .listAll = kOlMaxList,
                   .answer = olJson,
                   .removed = crud::answerObjectId}});
}

const RouteFile registered{"diyetisyen", &registerDiyetisyenRoutes};

} // namespace
} // namespace standin
