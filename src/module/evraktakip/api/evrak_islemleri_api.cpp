/*
 * Builds the requests for a member's documents and returns the replies unchecked. Each method
 * tests its identifier first and answers a missing one with a ready failure result instead of a
 * request. createEvrak also joins the dialog's values with the configured storage id through
 * createBody.
 */
#include "module/evraktakip/api/evrak_islemleri_api.h"

#include "core/api/wire_query.h"
#include "core/i18n/lang.h"
#include "core/settings/setting_controller.h"
#include "module/evraktakip/evraktakip_constants.h"

namespace evraktakip {

namespace {

// Completes without waiting for anything. The failure arrives as a result with no success, not as
// an exception, so callers have to look at the result.
QCoro::Task<core::RestResult> refusedWithoutId()
{
    co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

} // namespace

// Converts to the machine's local time first and then writes no offset: 21:00 UTC on 4 March 2025
// becomes "2025-03-05T00:00:00.000" at UTC+3.
QString localDateText(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return {};
    return moment->toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

core::OrderedJsonObject createBody(const EvrakModel &model, const QString &storageId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), model.name);
    body.insert(QStringLiteral("description"), model.description);
    body.insert(QStringLiteral("ozelKodId"), model.ozelKodId);
    body.insert(QStringLiteral("status"), model.status);
    body.insert(QStringLiteral("alertStatus"), model.alertStatus);
    // An absent date still sends its key, with an empty text as the value; the same holds for the
    // two dates below.
    body.insert(QStringLiteral("alertDate"), localDateText(model.alertDate));
    body.insert(QStringLiteral("alertMessage"), model.alertMessage);
    body.insert(QStringLiteral("startDate"), localDateText(model.startDate));
    body.insert(QStringLiteral("expiryDate"), localDateText(model.expiryDate));
    body.insert(QStringLiteral("storageId"), storageId);
    return body;
}

QString evrakStorageId()
{
    return core::SettingController::configuredEvrakStorageId();
}

QCoro::Task<core::RestResult> EvrakIslemleriApi::getProfilEvrakList(QString memberId)
{
    if (core::idMissing(memberId))
        return refusedWithoutId();
    return get(QString(kModuleName), core::withId(QStringLiteral("profil/"), memberId));
}

QCoro::Task<core::RestResult> EvrakIslemleriApi::createEvrak(EvrakModel model, QString memberId)
{
    if (core::idMissing(memberId))
        return refusedWithoutId();
    // The storage id is looked up for each new document, not kept in this client.
    return postOrdered(QString(kModuleName), core::withId(QStringLiteral("olustur/"), memberId),
                       createBody(model, evrakStorageId()));
}

QCoro::Task<core::RestResult> EvrakIslemleriApi::deleteEvrak(QString id)
{
    if (core::idMissing(id))
        return refusedWithoutId();
    return del(QString(kModuleName), core::withId(QStringLiteral("sil/"), id));
}

} // namespace evraktakip
