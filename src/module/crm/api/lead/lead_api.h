#pragma once

// The lead request classes: `LeadApi` (module path "crm/lead": leads), `LeadActionApi`
// ("crm/lead/action": a lead's tasks) and `LeadCiroApi` ("crm/lead/ciro": the sale lines kept as
// a lead's revenue). Each method hands its endpoint and parameters to the request layer and
// completes with the RestResult as it comes back; nothing throws for a refused call. Identifiers
// that go into a path are percent-encoded, so a stored id can never change which endpoint is
// asked. Every page that works on leads owns its own instance.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace crm {

//! A path argument, percent-encoded.
QString leadPathId(const QString &id);
//! A due date in local time, ISO 8601 with milliseconds and without a zone.
QString leadDueDateText(const QDateTime &due);

class LeadApi : public core::ApiRequest
{
public:
    QString modulePath() const { return m_module; }

    QCoro::Task<core::RestResult> getLeadDetail(QString leadId);
    QCoro::Task<core::RestResult> activeStatusChange(QString leadId, bool status);
    QCoro::Task<core::RestResult> getStatusReasons(QString status);
    QCoro::Task<core::RestResult> updateStatus(QString leadId, std::optional<QString> reasonId,
                                               QString reasonMessage, QString status);
    QCoro::Task<core::RestResult> ownerDegisimHazirla(QString leadId);
    QCoro::Task<core::RestResult> ownerDegistir(QString leadId, QString ownerId);
    QCoro::Task<core::RestResult> leadSil(QString leadId);
    QCoro::Task<core::RestResult> etkilesimeGecildi(QString leadId, QString note,
                                                    QJsonObject payload,
                                                    std::optional<QString> taskId, QString type);
    QCoro::Task<core::RestResult> iletisimeGecildi(QString leadId, QString note,
                                                   QJsonObject payload,
                                                   std::optional<QString> taskId, QString type);
    QCoro::Task<core::RestResult> leadNotEkle(QStringList files, QString leadId, QString note);
    QCoro::Task<core::RestResult> newLeadPrepare(QString branchId,
                                                 std::optional<QString> categoryId, QString userId);
    struct NewLead
    {
        QString branchId;
        QString categoryId;
        QString description;
        std::optional<QString> ownerId;
        QString sourceDetail;
        QString userId;
        std::optional<QString> sourceId = {};
        std::optional<QString> actionId = {};
        std::optional<QString> actionDate = {};
        std::optional<QString> actionDescription = {};
    };
    QCoro::Task<core::RestResult> addLead(NewLead lead);
    QCoro::Task<core::RestResult> profileLeads(QString memberId);
    QCoro::Task<core::RestResult> initLeadPano(std::optional<QString> branchId);
    //! Each representative's lead counts by status for the branch (none: every branch).
    QCoro::Task<core::RestResult> leadTemsilciIstatistik(std::optional<QString> branchId);
    QCoro::Task<core::RestResult> getLeadPano(std::optional<QString> branchId,
                                              std::optional<QString> categoryId,
                                              std::optional<QString> ownerId,
                                              std::optional<QString> sourceId);
    //! The two day counts go as the page's trimmed texts; the server reads them.
    QCoro::Task<core::RestResult> leadDagitHazirlik(QString branchId, QString days,
                                                    QString passiveDays);

private:
    QCoro::Task<core::RestResult> logged(QString endpoint, QString leadId, QString note,
                                         QJsonObject payload, std::optional<QString> taskId,
                                         QString type);
    const QString m_module = QStringLiteral("crm/lead");
};

class LeadActionApi : public core::ApiRequest
{
public:
    QCoro::Task<core::RestResult> createActionPrepare(QString leadId);
    QCoro::Task<core::RestResult> createAction(std::optional<QString> templateId,
                                               QString description, QDateTime dueDate,
                                               QString leadId);
    QCoro::Task<core::RestResult> updateAction(QString taskId, std::optional<QString> templateId,
                                               QString description, QDateTime dueDate);
    QCoro::Task<core::RestResult> completeAction(QString taskId);
    QCoro::Task<core::RestResult> removeAction(QString taskId);

private:
    const QString m_module = QStringLiteral("crm/lead/action");
};

class LeadCiroApi : public core::ApiRequest
{
public:
    QCoro::Task<core::RestResult> getDashboard(QString leadId);
    QCoro::Task<core::RestResult> getUnAppendedItems(QString leadId);
    QCoro::Task<core::RestResult> ciroEkle(QString leadId, QStringList orderItemIds);
    QCoro::Task<core::RestResult> ciroSil(QString itemId);

private:
    const QString m_module = QStringLiteral("crm/lead/ciro");
};

} // namespace crm
