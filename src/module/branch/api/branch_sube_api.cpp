#include "module/branch/api/branch_sube_api.h"

#include "module/branch/branch_constants.h"

namespace branch {

Q_LOGGING_CATEGORY(lcBranch, "stravon.branch.api")

namespace {

//! Console lines of one operation: a failed result, a thrown error, a success.
struct Lines
{
    const char *failed;
    const char *thrown;
    const char *succeeded = nullptr;
};

//! Awaits `call`; logs and throws a failure, logs a success with `subject`.
QCoro::Task<core::RestResult> checked(QCoro::Task<core::RestResult> call, Lines lines,
                                      QString subject = {})
{
    core::RestResult result;
    try {
        result = co_await std::move(call);
    } catch (const std::exception &error) {
        qCWarning(lcBranch).noquote()
            << QString::fromUtf8(lines.thrown) + QString::fromUtf8(error.what());
        throw;
    }
    if (!result.success) {
        const QString message = result.messageOr(QString());
        qCWarning(lcBranch).noquote() << QString::fromUtf8(lines.failed) + message;
        throw core::ApiException(message);
    }
    if (lines.succeeded)
        qCInfo(lcBranch).noquote() << QString::fromUtf8(lines.succeeded) + subject;
    co_return result;
}

} // namespace

QCoro::Task<core::RestResult> BranchSubeApi::getSistemSubeler()
{
    const QString endpoint = kSystemListEndpoint;
    return checked(get(modulePath, endpoint),
                   {"Şube listesi getirme hatası: ", "Şube listesi API hatası: "});
}

QCoro::Task<core::RestResult> BranchSubeApi::subeOlustur(QJsonObject body)
{
    const QString name = body.value(QStringLiteral("branchName")).toString();
    // The whole path in the endpoint and an empty module path: the address carries an empty
    // segment between the tenant and "branch", which the server reads as absent.
    const QString endpoint = modulePath + QStringLiteral("/create");
    return checked(
        post(QString(), endpoint, body),
        {"Şube oluşturma hatası: ", "Şube oluşturma API hatası: ", "Şube başarıyla oluşturuldu: "},
        name);
}

QCoro::Task<core::RestResult> BranchSubeApi::subeGuncelle(QString id, QJsonObject body)
{
    const QString endpoint = QStringLiteral("update/") + id;
    return checked(patch(modulePath, endpoint, body),
                   {"Şube güncelleme hatası: ", "Şube güncelleme API hatası: ",
                    "Şube başarıyla güncellendi: "},
                   id);
}

QCoro::Task<core::RestResult> BranchSubeApi::subeDurumDegistir(QString id, bool remove)
{
    const QString endpoint = modulePath + QStringLiteral("/status-change/") + id;
    const QJsonObject body{{QStringLiteral("remove"), remove}};
    return checked(patch(QString(), endpoint, body),
                   {"Şube durum değiştirme hatası: ", "Şube durum değiştirme API hatası: ",
                    "Şube durumu başarıyla değiştirildi: "},
                   id);
}

QCoro::Task<core::RestResult> BranchSubeApi::getUrunler()
{
    const QString module = kStockPath;
    const QString endpoint = QStringLiteral("urunler");
    return checked(get(module, endpoint),
                   {"Ürün listesi getirme hatası: ", "Ürün listesi API hatası: "});
}

QCoro::Task<core::RestResult> BranchSubeApi::kartUrunGuncelle(QString id, QString productId)
{
    const QString endpoint = QStringLiteral("/kart-urun-guncelle/") + id;
    const QJsonObject body{{QStringLiteral("productId"), productId}};
    return checked(patch(modulePath, endpoint, body),
                   {"Kart ürün güncelleme hatası: ", "Kart ürün güncelleme API hatası: ",
                    "Kart ürün başarıyla güncellendi: "},
                   id);
}

QCoro::Task<core::RestResult> BranchSubeApi::qrUrunGuncelle(QString id, QString productId)
{
    const QString endpoint = QStringLiteral("/qr-urun-guncelle/") + id;
    const QJsonObject body{{QStringLiteral("productId"), productId}};
    return checked(patch(modulePath, endpoint, body),
                   {"QR ürün güncelleme hatası: ", "QR ürün güncelleme API hatası: ",
                    "QR ürün başarıyla güncellendi: "},
                   id);
}

} // namespace branch
