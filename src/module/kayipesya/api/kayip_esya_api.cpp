/*
 * Builds the module's requests and passes each one to core::checkedCall with the shared
 * kKayipEsyaChecks and the log lines of that call. The methods are plain functions, not
 * coroutines: query or body is put together at the call, and the caller awaits the task that comes
 * back. Only the update can end before a request is made, when its id is missing.
 */
#include "module/kayipesya/api/kayip_esya_api.h"

#include "core/api/checked_call.h"
#include "core/api/wire_query.h"
#include "core/model/ordered_json.h"
#include "module/kayipesya/kayipesya_constants.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcKayipEsyaApi, "stravon.kayipesya.api")

namespace kayipesya {

namespace {

const core::CallChecks kKayipEsyaChecks{lcKayipEsyaApi};

// A default QJsonValue is null, so the key stays in the body. Only a missing value becomes null; a
// present but empty string is sent as "".
QJsonValue keOrNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

} // namespace

QCoro::Task<core::RestResult> KayipEsyaApi::getIlanlar(int limit, int skip,
                                                       std::optional<QString> branch,
                                                       std::optional<QString> type)
{
    // For limit 10 and skip 20 the pairs are branch, limit=10, skip=20, with type appended last if
    // there is one.
    core::WireQuery query{{QStringLiteral("branch"), branch},
                          {QStringLiteral("limit"), QString::number(limit)},
                          {QStringLiteral("skip"), QString::number(skip)}};
    if (type && !type->isEmpty())
        query.append({QStringLiteral("type"), *type});
    return core::checkedCall(
        kKayipEsyaChecks,
        get(QString(kModuleName), core::withQuery(QStringLiteral("ilanlar"), query)),
        {QStringLiteral("İlan listesi getirme hatası: "),
         QStringLiteral("İlan listesi API hatası: ")});
}

QCoro::Task<core::RestResult> KayipEsyaApi::ilanEkle(QString description,
                                                     std::optional<QString> dosyaId, QString type)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("type"), type);
    body.insert(QStringLiteral("description"), description);
    body.insert(QStringLiteral("dosyaId"), keOrNull(dosyaId));
    // Unlike the list call, a write passes a third line, the one for success, which ends in the
    // description.
    return core::checkedCall(
        kKayipEsyaChecks, postOrdered(QString(kModuleName), QStringLiteral("ilan-ekle"), body),
        {QStringLiteral("İlan ekleme hatası: "), QStringLiteral("İlan ekleme API hatası: "),
         QStringLiteral("İlan başarıyla eklendi: ") + description});
}

QCoro::Task<core::RestResult> KayipEsyaApi::ilanGuncelle(
    std::optional<QString> branch, QString description, std::optional<QString> dosyaId, QString id,
    std::optional<QString> teslimAlanKisiAdi, std::optional<QString> teslimNotu, QString type)
{
    core::CallLines lines{QStringLiteral("İlan güncelleme hatası: "),
                          QStringLiteral("İlan güncelleme API hatası: "),
                          QStringLiteral("İlan başarıyla güncellendi: ") + description};
    // Checked before the path is built, which would otherwise end at "ilan-guncelle/" and name no
    // notice. The lines are moved either here or in the last return, so they are used once.
    if (core::idMissing(id))
        return core::notSent(kKayipEsyaChecks, std::move(lines));
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("type"), type);
    body.insert(QStringLiteral("description"), description);
    body.insert(QStringLiteral("dosyaId"), keOrNull(dosyaId));
    body.insert(QStringLiteral("branch"), keOrNull(branch));
    body.insert(QStringLiteral("teslimAlanKisiAdi"), keOrNull(teslimAlanKisiAdi));
    body.insert(QStringLiteral("teslimNotu"), keOrNull(teslimNotu));
    return core::checkedCall(kKayipEsyaChecks,
                             patchOrdered(QString(kModuleName),
                                          core::withId(QStringLiteral("ilan-guncelle/"), id), body),
                             std::move(lines));
}

} // namespace kayipesya
