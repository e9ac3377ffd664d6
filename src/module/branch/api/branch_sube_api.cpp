/*
 * Sends the branch page's HTTP calls and returns each as one awaitable task. Each method builds an
 * endpoint and, for writes, a JSON body, then hands the request to core::checkedCall with
 * kBranchChecks and its own log texts. The two reads pass no success text, while the five writes
 * add one that ends in the branch's name or id. The methods are not coroutines themselves, so
 * their locals end when the task is returned, before a reply arrives. modulePath is read at each
 * call, so a change to it affects later calls only.
 */
#include "module/branch/api/branch_sube_api.h"

#include "core/api/checked_call.h"
#include "module/branch/branch_constants.h"

namespace branch {

// The branch notifier logs through this category too, so its lines and those of the client appear
// under one name.
Q_LOGGING_CATEGORY(lcBranch, "stravon.branch.api")

namespace {

//! A failed result is logged and thrown as its message (empty when the server gave none); an
//! error thrown on the way is logged and passed on, a refusal is written after its failure line
//! only.
const core::CallChecks kBranchChecks{
    .category = lcBranch, .fallback = QString(), .refusalAsError = false};

} // namespace

QCoro::Task<core::RestResult> BranchSubeApi::getSistemSubeler()
{
    const QString endpoint = kSystemListEndpoint;
    return core::checkedCall(kBranchChecks, get(modulePath, endpoint),
                             {QStringLiteral("Şube listesi getirme hatası: "),
                              QStringLiteral("Şube listesi API hatası: ")});
}

QCoro::Task<core::RestResult> BranchSubeApi::subeOlustur(QJsonObject body)
{
    // Read only for the success line; a body without "branchName" gives an empty name there and
    // the request is sent all the same.
    const QString name = body.value(QStringLiteral("branchName")).toString();
    // The whole path in the endpoint and an empty module path: the address carries an empty
    // segment between the tenant and "branch", which the server reads as absent.
    const QString endpoint = modulePath + QStringLiteral("/create");
    return core::checkedCall(kBranchChecks, post(QString(), endpoint, body),
                             {QStringLiteral("Şube oluşturma hatası: "),
                              QStringLiteral("Şube oluşturma API hatası: "),
                              QStringLiteral("Şube başarıyla oluşturuldu: ") + name});
}

QCoro::Task<core::RestResult> BranchSubeApi::subeGuncelle(QString id, QJsonObject body)
{
    const QString endpoint = QStringLiteral("update/") + id;
    return core::checkedCall(kBranchChecks, patch(modulePath, endpoint, body),
                             {QStringLiteral("Şube güncelleme hatası: "),
                              QStringLiteral("Şube güncelleme API hatası: "),
                              QStringLiteral("Şube başarıyla güncellendi: ") + id});
}

QCoro::Task<core::RestResult> BranchSubeApi::subeDurumDegistir(QString id, bool remove)
{
    // Same form as in subeOlustur: with modulePath "branch" and id "b1" the endpoint is
    // "branch/status-change/b1", and the module argument stays empty so that "branch" is not added
    // twice.
    const QString endpoint = modulePath + QStringLiteral("/status-change/") + id;
    const QJsonObject body{{QStringLiteral("remove"), remove}};
    return core::checkedCall(kBranchChecks, patch(QString(), endpoint, body),
                             {QStringLiteral("Şube durum değiştirme hatası: "),
                              QStringLiteral("Şube durum değiştirme API hatası: "),
                              QStringLiteral("Şube durumu başarıyla değiştirildi: ") + id});
}

QCoro::Task<core::RestResult> BranchSubeApi::getUrunler()
{
    // The products belong to the stock path, so this call does not follow a changed modulePath.
    const QString module = kStockPath;
    const QString endpoint = QStringLiteral("urunler");
    return core::checkedCall(kBranchChecks, get(module, endpoint),
                             {QStringLiteral("Ürün listesi getirme hatası: "),
                              QStringLiteral("Ürün listesi API hatası: ")});
}

// The branch id travels in the path and the product id in the body, sent as given without a check
// for empty text. The success line names the branch, not the product.
QCoro::Task<core::RestResult> BranchSubeApi::kartUrunGuncelle(QString id, QString productId)
{
    const QString endpoint = QStringLiteral("/kart-urun-guncelle/") + id;
    const QJsonObject body{{QStringLiteral("productId"), productId}};
    return core::checkedCall(kBranchChecks, patch(modulePath, endpoint, body),
                             {QStringLiteral("Kart ürün güncelleme hatası: "),
                              QStringLiteral("Kart ürün güncelleme API hatası: "),
                              QStringLiteral("Kart ürün başarıyla güncellendi: ") + id});
}

QCoro::Task<core::RestResult> BranchSubeApi::qrUrunGuncelle(QString id, QString productId)
{
    const QString endpoint = QStringLiteral("/qr-urun-guncelle/") + id;
    const QJsonObject body{{QStringLiteral("productId"), productId}};
    return core::checkedCall(kBranchChecks, patch(modulePath, endpoint, body),
                             {QStringLiteral("QR ürün güncelleme hatası: "),
                              QStringLiteral("QR ürün güncelleme API hatası: "),
                              QStringLiteral("QR ürün başarıyla güncellendi: ") + id});
}

} // namespace branch
