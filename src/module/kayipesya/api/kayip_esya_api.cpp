#include "module/kayipesya/api/kayip_esya_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"
#include "core/model/ordered_json.h"
#include "module/kayipesya/kayipesya_constants.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcKayipEsyaApi, "stravon.kayipesya.api")

namespace kayipesya {

namespace {

struct KeCallLines
{
    QString failure;
    QString error;
    QString success = {};
};

QCoro::Task<core::RestResult> keChecked(QCoro::Task<core::RestResult> task, KeCallLines lines)
{
    try {
        core::RestResult result = co_await std::move(task);
        if (!result.success) {
            const QString message =
                result.messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
            qCWarning(lcKayipEsyaApi).noquote() << lines.failure + message;
            throw core::ApiException(message);
        }
        if (!lines.success.isEmpty())
            qCInfo(lcKayipEsyaApi).noquote() << lines.success;
        co_return result;
    } catch (const std::exception &error) {
        qCWarning(lcKayipEsyaApi).noquote() << lines.error + QString::fromUtf8(error.what());
        throw;
    }
}

QCoro::Task<core::RestResult> keRefused()
{
    co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

QJsonValue keOrNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

} // namespace

QCoro::Task<core::RestResult> KayipEsyaApi::getIlanlar(int limit, int skip,
                                                       std::optional<QString> branch,
                                                       std::optional<QString> type)
{
    core::WireQuery query{{QStringLiteral("branch"), branch},
                          {QStringLiteral("limit"), QString::number(limit)},
                          {QStringLiteral("skip"), QString::number(skip)}};
    if (type && !type->isEmpty())
        query.append({QStringLiteral("type"), *type});
    return keChecked(get(QString(kModuleName), core::withQuery(QStringLiteral("ilanlar"), query)),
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
    return keChecked(postOrdered(QString(kModuleName), QStringLiteral("ilan-ekle"), body),
                     {QStringLiteral("İlan ekleme hatası: "),
                      QStringLiteral("İlan ekleme API hatası: "),
                      QStringLiteral("İlan başarıyla eklendi: ") + description});
}

QCoro::Task<core::RestResult> KayipEsyaApi::ilanGuncelle(
    std::optional<QString> branch, QString description, std::optional<QString> dosyaId, QString id,
    std::optional<QString> teslimAlanKisiAdi, std::optional<QString> teslimNotu, QString type)
{
    KeCallLines lines{QStringLiteral("İlan güncelleme hatası: "),
                      QStringLiteral("İlan güncelleme API hatası: "),
                      QStringLiteral("İlan başarıyla güncellendi: ") + description};
    if (core::idMissing(id))
        return keChecked(keRefused(), std::move(lines));
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("type"), type);
    body.insert(QStringLiteral("description"), description);
    body.insert(QStringLiteral("dosyaId"), keOrNull(dosyaId));
    body.insert(QStringLiteral("branch"), keOrNull(branch));
    body.insert(QStringLiteral("teslimAlanKisiAdi"), keOrNull(teslimAlanKisiAdi));
    body.insert(QStringLiteral("teslimNotu"), keOrNull(teslimNotu));
    return keChecked(patchOrdered(QString(kModuleName),
                                  core::withId(QStringLiteral("ilan-guncelle/"), id), body),
                     std::move(lines));
}

} // namespace kayipesya
