#include "module/abonelik/api/paket_gruplari_api.h"

#include "module/abonelik/api/abonelik_api.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPacketGroupApi, "stravon.abonelik.groups")

namespace abonelik {

namespace {

// The two log texts of an operation: the failed answer, then whatever was thrown.
struct GroupTexts
{
    QString failure;
    QString apiFailure;
};

QCoro::Task<core::RestResult> groupEmptyId()
{
    co_return core::RestResult::failure(
        QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi."));
}

QCoro::Task<core::RestResult> groupStrict(QCoro::Task<core::RestResult> pending, GroupTexts texts)
{
    try {
        core::RestResult result = co_await std::move(pending);
        if (result.success)
            co_return result;
        const QString message = result.messageOr(QStringLiteral("null"));
        qCWarning(lcPacketGroupApi).noquote() << texts.failure + message;
        throw core::ApiException(message);
    } catch (const core::ApiException &error) {
        qCWarning(lcPacketGroupApi).noquote() << texts.apiFailure + error.message();
        throw;
    } catch (const std::exception &error) {
        qCWarning(lcPacketGroupApi).noquote() << texts.apiFailure + QString::fromUtf8(error.what());
        throw;
    }
}

} // namespace

QCoro::Task<core::RestResult> PacketGroupApi::getPacketGroupList()
{
    return groupStrict(get(path::paketGruplari, QStringLiteral("abonelik-packet-group/list")),
                       {QStringLiteral("Paket grupları listesi getirme hatası: "),
                        QStringLiteral("Paket grupları listesi API hatası: ")});
}

QCoro::Task<core::RestResult> PacketGroupApi::createPacketGroup(core::OrderedJsonObject body)
{
    return groupStrict(postOrdered(path::paketGruplari,
                                   QStringLiteral("abonelik-packet-group/ekle"), std::move(body)),
                       {QStringLiteral("Paket grubu ekleme hatası: "),
                        QStringLiteral("Paket grubu ekleme API hatası: ")});
}

QCoro::Task<core::RestResult> PacketGroupApi::updatePacketGroup(QString groupId,
                                                                core::OrderedJsonObject body)
{
    const GroupTexts texts{QStringLiteral("Paket grubu güncelleme hatası: "),
                           QStringLiteral("Paket grubu güncelleme API hatası: ")};
    if (groupId.trimmed().isEmpty())
        return groupStrict(groupEmptyId(), texts);
    return groupStrict(
        patchOrdered(path::paketGruplari,
                     endpointWithIds(QStringLiteral("abonelik-packet-group/guncelle"), {groupId}),
                     std::move(body)),
        texts);
}

QCoro::Task<core::RestResult> PacketGroupApi::deletePacketGroup(QString groupId)
{
    const GroupTexts texts{QStringLiteral("Paket grubu silme hatası: "),
                           QStringLiteral("Paket grubu silme API hatası: ")};
    if (groupId.trimmed().isEmpty())
        return groupStrict(groupEmptyId(), texts);
    return groupStrict(del(path::paketGruplari,
                           endpointWithIds(QStringLiteral("abonelik-packet-group/sil"), {groupId})),
                       texts);
}

} // namespace abonelik
