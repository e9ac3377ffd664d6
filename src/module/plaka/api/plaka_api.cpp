#include "module/plaka/api/plaka_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"
#include "core/model/ordered_json.h"
#include "module/plaka/plaka_constants.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPlakaApi, "stravon.plaka.api")

namespace plaka {

namespace {

struct PlCallLines
{
    QString failure;
    QString error;
    QString success = {};
};

QCoro::Task<core::RestResult> plChecked(QCoro::Task<core::RestResult> task, PlCallLines lines)
{
    try {
        core::RestResult result = co_await std::move(task);
        if (!result.success) {
            const QString message =
                result.messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
            qCWarning(lcPlakaApi).noquote() << lines.failure + message;
            throw core::ApiException(message);
        }
        if (!lines.success.isEmpty())
            qCInfo(lcPlakaApi).noquote() << lines.success;
        co_return result;
    } catch (const std::exception &error) {
        qCWarning(lcPlakaApi).noquote() << lines.error + QString::fromUtf8(error.what());
        throw;
    }
}

QCoro::Task<core::RestResult> plRefused()
{
    co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

} // namespace

QCoro::Task<core::RestResult> PlakaApi::getPlakaList(int limit, int skip,
                                                     std::optional<QString> branch)
{
    core::WireQuery query{{QStringLiteral("limit"), QString::number(limit)},
                          {QStringLiteral("skip"), QString::number(skip)}};
    if (branch)
        query.append({QStringLiteral("branch"), *branch});
    return plChecked(get(QString(kModulePath), core::withQuery(QStringLiteral("liste"), query)),
                     {QStringLiteral("Plaka listesi getirme hatası: "),
                      QStringLiteral("Plaka listesi API hatası: ")});
}

QCoro::Task<core::RestResult> PlakaApi::plakaEkle(QString plaka, QString userId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("plaka"), plaka.toLower());
    const QString endpoint =
        userId.isEmpty() ? QStringLiteral("ekle") : core::withId(QStringLiteral("ekle/"), userId);
    return plChecked(postOrdered(QString(kModulePath), endpoint, body),
                     {QStringLiteral("Plaka ekleme hatası: "),
                      QStringLiteral("Plaka ekleme API hatası: "),
                      QStringLiteral("Plaka başarıyla eklendi: ") + plaka});
}

QCoro::Task<core::RestResult> PlakaApi::plakaSorgula(QString plaka)
{
    PlCallLines lines{QStringLiteral("Plaka sorgulama hatası: "),
                      QStringLiteral("Plaka sorgulama API hatası: ")};
    if (core::idMissing(plaka))
        return plChecked(plRefused(), std::move(lines));
    return plChecked(get(QString(kModulePath), core::withId(QStringLiteral("sorgula/"), plaka)),
                     std::move(lines));
}

QCoro::Task<core::RestResult> PlakaApi::plakaSil(QString id)
{
    PlCallLines lines{QStringLiteral("Plaka silme hatası: "),
                      QStringLiteral("Plaka silme API hatası: "),
                      QStringLiteral("Plaka başarıyla silindi: ") + id};
    if (core::idMissing(id))
        return plChecked(plRefused(), std::move(lines));
    return plChecked(del(QString(kModulePath), core::withId(QStringLiteral("sil/"), id)),
                     std::move(lines));
}

} // namespace plaka
