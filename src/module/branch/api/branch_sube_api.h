#pragma once

#include "core/api/api_request.h"

#include <QJsonObject>
#include <QLoggingCategory>

namespace branch {

//! The branch module's console lines ("Şube ... hatası: ", "... başarıyla ...").
Q_DECLARE_LOGGING_CATEGORY(lcBranch)

//! The branch management page's server client (module path "branch", the product list on
//! "stock"). Every operation returns the result of a successful call; a failed one is logged and
//! thrown as core::ApiException with the result's message.
class BranchSubeApi : public core::ApiRequest
{
public:
    //! The club's whole branch list, passive branches included (`results`).
    QCoro::Task<core::RestResult> getSistemSubeler();
    //! Creates a branch from a body of `subeOlusturBody`.
    QCoro::Task<core::RestResult> subeOlustur(QJsonObject body);
    //! Updates a branch from a body of `subeGuncelleBody`.
    QCoro::Task<core::RestResult> subeGuncelle(QString id, QJsonObject body);
    //! Makes a branch passive (`remove` true) or active again (false).
    QCoro::Task<core::RestResult> subeDurumDegistir(QString id, bool remove);
    //! The club's products (`result.items`).
    QCoro::Task<core::RestResult> getUrunler();
    //! Binds the product of the branch's RFID cards.
    QCoro::Task<core::RestResult> kartUrunGuncelle(QString id, QString productId);
    //! Binds the product of the members' mobile QR codes at the branch.
    QCoro::Task<core::RestResult> qrUrunGuncelle(QString id, QString productId);

    //! The module path of the calls.
    QString modulePath = QStringLiteral("branch");
};

} // namespace branch
