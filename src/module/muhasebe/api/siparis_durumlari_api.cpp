/*
 * Lists, adds, changes and deletes order statuses, one request per call. Changing and deleting
 * refuse a blank id before anything is sent.
 */
#include "module/muhasebe/api/siparis_durumlari_api.h"

#include "core/api/wire_query.h"
#include "module/muhasebe/api/fatura_api.h"

#include <QJsonObject>

namespace muhasebe {

QCoro::Task<core::RestResult> SiparisDurumlariApi::getSiparisDurumlari()
{
    return get(kModulePath, QStringLiteral("liste"));
}

QCoro::Task<core::RestResult> SiparisDurumlariApi::createSiparisDurumu(QString name, int sira)
{
    // The name goes out untrimmed and unchecked, and the position is a JSON number.
    return post(kModulePath, QStringLiteral("ekle"),
                QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("sira"), sira}});
}

QCoro::Task<core::RestResult> SiparisDurumlariApi::updateSiparisDurumu(QString name,
                                                                       QString durumId, int sira)
{
    if (durumId.trimmed().isEmpty())
        return refusedWithoutId();
    // Both keys are sent on each change, so a caller that only renames a status must pass its
    // current position along as well.
    return patch(kModulePath, core::withId(QStringLiteral("guncelle/"), durumId),
                 QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("sira"), sira}});
}

QCoro::Task<core::RestResult> SiparisDurumlariApi::deleteSiparisDurumu(QString durumId)
{
    if (durumId.trimmed().isEmpty())
        return refusedWithoutId();
    return del(kModulePath, core::withId(QStringLiteral("sil/"), durumId));
}

} // namespace muhasebe
