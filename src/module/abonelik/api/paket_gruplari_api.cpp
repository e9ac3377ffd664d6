/*
 * Sends the four package-group requests and hands each one to core::checkedCall together with its
 * pair of log lines. No method awaits anything itself: it builds the request, then returns the
 * task that checkedCall or core::notSent gives back. Update and delete first test the group id, so
 * a blank one ends in core::notSent before a request is built.
 */
#include "module/abonelik/api/paket_gruplari_api.h"

#include "core/api/checked_call.h"
#include "module/abonelik/api/abonelik_api.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPacketGroupApi, "stravon.abonelik.groups")

namespace abonelik {

namespace {

// A refusal writes its failure line, then its error line, and throws the server's message
// ("null" where the request layer left none).
const core::CallChecks kGroupChecks{.category = lcPacketGroupApi,
                                    .fallback = QStringLiteral("null")};

// Shared by update and delete as the refusal message for a blank id.
const QString kGroupEmptyId = QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi.");

} // namespace

QCoro::Task<core::RestResult> PacketGroupApi::getPacketGroupList()
{
    return core::checkedCall(kGroupChecks,
                             get(path::paketGruplari, QStringLiteral("abonelik-packet-group/list")),
                             {QStringLiteral("Paket grupları listesi getirme hatası: "),
                              QStringLiteral("Paket grupları listesi API hatası: ")});
}

// The body is taken by value and moved into the request. It stays a core::OrderedJsonObject all
// the way, because a plain QJsonObject would sort its keys.
QCoro::Task<core::RestResult> PacketGroupApi::createPacketGroup(core::OrderedJsonObject body)
{
    return core::checkedCall(kGroupChecks,
                             postOrdered(path::paketGruplari,
                                         QStringLiteral("abonelik-packet-group/ekle"),
                                         std::move(body)),
                             {QStringLiteral("Paket grubu ekleme hatası: "),
                              QStringLiteral("Paket grubu ekleme API hatası: ")});
}

QCoro::Task<core::RestResult> PacketGroupApi::updatePacketGroup(QString groupId,
                                                                core::OrderedJsonObject body)
{
    // Named once because the refusal and the real call must log under the same two lines, the
    // failure line first.
    const core::CallLines texts{QStringLiteral("Paket grubu güncelleme hatası: "),
                                QStringLiteral("Paket grubu güncelleme API hatası: ")};
    // Trimming serves the test only: "  " is refused, while " g1" passes and goes out with its
    // blank, percent-encoded as "%20g1". An empty id would otherwise leave the endpoint ending in
    // a bare slash.
    if (groupId.trimmed().isEmpty())
        return core::notSent(kGroupChecks, texts, kGroupEmptyId);
    return core::checkedCall(
        kGroupChecks,
        patchOrdered(path::paketGruplari,
                     endpointWithIds(QStringLiteral("abonelik-packet-group/guncelle"), {groupId}),
                     std::move(body)),
        texts);
}

QCoro::Task<core::RestResult> PacketGroupApi::deletePacketGroup(QString groupId)
{
    const core::CallLines texts{QStringLiteral("Paket grubu silme hatası: "),
                                QStringLiteral("Paket grubu silme API hatası: ")};
    // Same guard as in the update, ahead of building the request, so a blank id never reaches the
    // delete endpoint.
    if (groupId.trimmed().isEmpty())
        return core::notSent(kGroupChecks, texts, kGroupEmptyId);
    return core::checkedCall(
        kGroupChecks,
        del(path::paketGruplari,
            endpointWithIds(QStringLiteral("abonelik-packet-group/sil"), {groupId})),
        texts);
}

} // namespace abonelik
