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
#include "standin/crud.h"
#include "standin/route_registry.h"
#include "standin/texts.h"

#include <QDateTime>

namespace standin {
namespace {

const QString kKampanyaModule = QStringLiteral("abonelik");
const QString kKampanyaEditKey = QStringLiteral("sistemPaketKampanyalariDuzenleme");
const QString kKampanyaBase = QStringLiteral("stravon-panel/abonelik-kampanya/");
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
        throw Refusal(400, texts::discountOverHundredPercent());
    const qint64 percent =
        requireInt(body, QStringLiteral("indirimOran"),
                   {.min = 0,
                    .max = kKampanyaMaxNumber,
                    .refusal = QStringLiteral(
                        "İndirim oranı sıfır ya da daha büyük bir tam sayı olmalıdır.")});
    if (percentage && percent > kKampanyaMaxPercent)
        throw Refusal(400, texts::discountOverHundredPercent());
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

void registerAbonelikKampanyaRoutes(RouteSetup &setup)
{
    const Guard editor = Guard::permission(kKampanyaModule, kKampanyaEditKey);
    registerCrud(setup.routes,
                 {.className = QStringLiteral("PaketKampanya"),
                  .guards = CrudGuards::readWrite(Guard::staff(), editor),
                  .paths = CrudPaths::settingsList(kKampanyaBase, QStringLiteral("list")),
                  .hooks = {.notFound = texts::campaignNotFound(),
                            .read = [](const RequestContext &context,
                                       const Record *) { return kampanyaRead(context); },
                            .readChanges = kampanyaRead,
                            .listAll = 1000,
                            .removed = crud::answerObjectId}});
}

const RouteFile registered{"abonelik-kampanya", &registerAbonelikKampanyaRoutes};

} // namespace
} // namespace standin
