/*
 * Sends the reads and the partial update of the app's settings to one fixed module path; the
 * methods hand on the request layer's task unawaited and keep nothing between calls.
 */
#include "module/mobil/api/mobil_ayarlar_api.h"

namespace mobil {

namespace {

const QString kPath = QStringLiteral("stravon-panel/mobile");

} // namespace

QCoro::Task<core::RestResult> MobilAyarlarApi::getMobilAyarlari()
{
    return get(kPath, QStringLiteral("app-config"));
}

QCoro::Task<core::RestResult> MobilAyarlarApi::getMobilAyarlariDefaults()
{
    return get(kPath, QStringLiteral("app-config-fields"));
}

QCoro::Task<core::RestResult> MobilAyarlarApi::updateMobilAyarlari(QJsonObject changes)
{
    return patch(kPath, QStringLiteral("app-config-update"), std::move(changes));
}

} // namespace mobil
