// Module path "stravon-panel/abonelik-kampanya": the package campaigns.
//
// A campaign is one "PaketKampanya" record: "name", "description", "allTime", "indirimOran"
// (percent off), "indirimTutar" (amount off, whole lira), "indirimTutarTuru" ("yuzde" or
// "sabit"), "startDate" and "expiryDate" (local ISO texts without zone, "" when unset). Create and
// update carry all eight keys; an update replaces them.
//
// Rules: a name is never blank; both numbers are whole and not negative; a percentage campaign
// takes at most 100 %; a campaign with a period ("allTime" false) has both dates and does not end
// before it starts. Lists need a staff user of the club, changes
// "abonelik-sistemPaketKampanyalariDuzenleme".

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"

#include <QDateTime>
#include <QJsonArray>

namespace standin {
namespace {

const QString kKampanyaModule = QStringLiteral("abonelik");
const QString kKampanyaEditKey = QStringLiteral("sistemPaketKampanyalariDuzenleme");
const QString kKampanyaClass = QStringLiteral("PaketKampanya");
const QString kKampanyaBase = QStringLiteral("stravon-panel/abonelik-kampanya/");
constexpr int kKampanyaMaxRecords = 1000;
constexpr qint64 kKampanyaMaxPercent = 100;
// The client carries both numbers as 32-bit whole numbers.
constexpr qint64 kKampanyaMaxNumber = 2147483647;

// A campaign date: "" (unset) or an ISO 8601 text; none for unset.
std::optional<QDateTime> kampanyaDate(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw Refusal(400, QStringLiteral("Kampanya tarihleri metin olarak gönderilmelidir."));
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        throw Refusal(400, QStringLiteral("Kampanya tarihi okunamadı."));
    return date;
}

// The eight keys of a create or update, read and checked.
QJsonObject kampanyaRead(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const QString name =
        requireText(body, QStringLiteral("name"),
                    {.maxLength = 200, .refusal = QStringLiteral("Kampanya adı boş olamaz.")});
    const QString description =
        optionalText(body, QStringLiteral("description"), {.minLength = 0, .maxLength = 2000})
            .value_or(QString());
    const bool allTime = requireBool(body, QStringLiteral("allTime"),
                                     QStringLiteral("Süresiz bilgisi gönderilmedi."));
    const QString kind =
        requireOneOf(body, QStringLiteral("indirimTutarTuru"),
                     {QStringLiteral("yuzde"), QStringLiteral("sabit")},
                     QStringLiteral("İndirim türü \"yuzde\" ya da \"sabit\" olmalıdır."));
    const bool percentage = kind == QLatin1String("yuzde");
    // Over 100 % is told as such, also for a fraction ("100.5"), before the whole-number rule.
    const QJsonValue percentValue = body.value(QStringLiteral("indirimOran"));
    if (percentage && percentValue.isDouble() && percentValue.toDouble() > kKampanyaMaxPercent)
        throw Refusal(400, QStringLiteral("İndirim oranı %100'den büyük olamaz."));
    const qint64 percent =
        requireInt(body, QStringLiteral("indirimOran"),
                   {.min = 0,
                    .max = kKampanyaMaxNumber,
                    .refusal = QStringLiteral(
                        "İndirim oranı sıfır ya da daha büyük bir tam sayı olmalıdır.")});
    if (percentage && percent > kKampanyaMaxPercent)
        throw Refusal(400, QStringLiteral("İndirim oranı %100'den büyük olamaz."));
    const qint64 amount =
        requireInt(body, QStringLiteral("indirimTutar"),
                   {.min = 0,
                    .max = kKampanyaMaxNumber,
                    .refusal = QStringLiteral(
                        "İndirim tutarı sıfır ya da daha büyük bir tam sayı olmalıdır.")});
    const std::optional<QDateTime> start = kampanyaDate(body, QStringLiteral("startDate"));
    const std::optional<QDateTime> expiry = kampanyaDate(body, QStringLiteral("expiryDate"));
    if (!allTime) {
        if (!start || !expiry)
            throw Refusal(400, QStringLiteral("Süreli bir kampanyanın başlangıç ve bitiş "
                                              "tarihleri boş olamaz."));
        if (*expiry < *start)
            throw Refusal(400, QStringLiteral("Kampanyanın bitiş tarihi başlangıç tarihinden "
                                              "önce olamaz."));
    }
    return QJsonObject{
        {QStringLiteral("name"), name},
        {QStringLiteral("description"), description},
        {QStringLiteral("allTime"), allTime},
        {QStringLiteral("indirimOran"), double(percent)},
        {QStringLiteral("indirimTutar"), double(amount)},
        {QStringLiteral("indirimTutarTuru"), kind},
        {QStringLiteral("startDate"), body.value(QStringLiteral("startDate")).toString()},
        {QStringLiteral("expiryDate"), body.value(QStringLiteral("expiryDate")).toString()},
    };
}

std::optional<Record> kampanyaOfRequest(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    if (!isPlainId(id))
        return std::nullopt;
    return context.store->get(context.accountNo, kKampanyaClass, id);
}

Reply kampanyaList(const RequestContext &context)
{
    ListQuery query;
    query.limit = kKampanyaMaxRecords;
    QJsonArray list;
    for (const Record &record : context.store->list(context.accountNo, kKampanyaClass, query))
        list.append(record.toJson());
    return okList(list);
}

Reply kampanyaCreate(const RequestContext &context)
{
    const QJsonObject fields = kampanyaRead(context);
    return ok(context.store->create(context.accountNo, kKampanyaClass, fields).toJson());
}

Reply kampanyaUpdate(const RequestContext &context)
{
    const QJsonObject fields = kampanyaRead(context);
    if (!kampanyaOfRequest(context))
        return error(404, QStringLiteral("Kampanya bulunamadı."));
    const std::optional<Record> updated = context.store->update(
        context.accountNo, kKampanyaClass, context.param(QStringLiteral("id")), fields);
    if (!updated)
        return error(404, QStringLiteral("Kampanya bulunamadı."));
    return ok(updated->toJson());
}

Reply kampanyaDelete(const RequestContext &context)
{
    const std::optional<Record> kampanya = kampanyaOfRequest(context);
    if (!kampanya)
        return error(404, QStringLiteral("Kampanya bulunamadı."));
    context.store->remove(context.accountNo, kKampanyaClass, kampanya->objectId);
    return ok(QJsonObject{{QStringLiteral("objectId"), kampanya->objectId}});
}

void registerAbonelikKampanyaRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const Guard editor = Guard::permission(kKampanyaModule, kKampanyaEditKey);
    routes.add("GET", kKampanyaBase + QStringLiteral("list"), kampanyaList, Guard::staff());
    routes.add("POST", kKampanyaBase + QStringLiteral("ekle"), kampanyaCreate, editor);
    routes.add("PATCH", kKampanyaBase + QStringLiteral("guncelle/:id"), kampanyaUpdate, editor);
    routes.add("DELETE", kKampanyaBase + QStringLiteral("sil/:id"), kampanyaDelete, editor);
}

const RouteFile registered{"abonelik-kampanya", &registerAbonelikKampanyaRoutes};

} // namespace
} // namespace standin
