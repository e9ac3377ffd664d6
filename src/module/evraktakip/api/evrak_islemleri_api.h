#pragma once

// The member documents' client on the module path "evraktakip": a member's documents, a new
// document and a delete. Each call hands the request layer's result back as it came; an empty
// identifier sends nothing and fails.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QDateTime>
#include <optional>

namespace evraktakip {

//! A new document as the create dialog returns it.
struct EvrakModel
{
    QString name;
    QString description;
    QString ozelKodId;
    QString status = QStringLiteral("waiting");
    QString alertStatus = QStringLiteral("disable");
    QString alertMessage;
    std::optional<QDateTime> alertDate;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> expiryDate;
};

//! A local date-time as the create body writes it ("2025-03-05T00:00:00.000", no zone); empty
//! when absent.
QString localDateText(const std::optional<QDateTime> &moment);

//! The create body: "name", "description", "ozelKodId", "status", "alertStatus", "alertDate",
//! "alertMessage", "startDate", "expiryDate", "storageId", in this order.
core::OrderedJsonObject createBody(const EvrakModel &model, const QString &storageId);

//! The storage id every new document carries: the deployment value "deployment/evrakStorageId"
//! (or STRAVON_EVRAK_STORAGE_ID), empty when none is configured.
QString evrakStorageId();

class EvrakIslemleriApi : public core::ApiRequest
{
public:
    //! GET "profil/<memberId>".
    QCoro::Task<core::RestResult> getProfilEvrakList(QString memberId);
    //! POST "olustur/<memberId>" with `createBody`.
    QCoro::Task<core::RestResult> createEvrak(EvrakModel model, QString memberId);
    //! DELETE "sil/<id>".
    QCoro::Task<core::RestResult> deleteEvrak(QString id);
};

} // namespace evraktakip
