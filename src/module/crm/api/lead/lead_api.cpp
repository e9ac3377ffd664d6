/*
 * Builds the requests for leads, their tasks and their revenue lines and returns the request
 * layer's task directly. Ids are encoded by `leadPathId` and joined to a route ending in a slash;
 * optional texts go through `laOptional`, so a missing value is still sent, as null. Bodies with
 * several fields are written into an `OrderedJsonObject` to fix their field order, whereas a plain
 * QJsonObject sorts its keys. The three classes share these helpers but no state.
 */
#include "module/crm/api/lead/lead_api.h"

#include <QJsonArray>
#include <QUrl>

namespace crm {

namespace {

// An absent value becomes JSON null, but a present empty text stays an empty string. Callers that
// mean "none" must therefore pass std::nullopt, not an empty QString.
QJsonValue laOptional(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Shared by `createAction` and `updateAction`, so an update carries all three fields as well.
// Updating without a template sends "actionTemplateId" as null; it does not leave the key out.
core::OrderedJsonObject laTaskBody(const QString &description, const QDateTime &due,
                                   const std::optional<QString> &templateId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("description"), description);
    body.insert(QStringLiteral("dueDate"), leadDueDateText(due));
    body.insert(QStringLiteral("actionTemplateId"), laOptional(templateId));
    return body;
}

} // namespace

// Everything except letters, digits and "-", ".", "_", "~" is escaped as UTF-8 bytes, so "a/b 1"
// becomes "a%2Fb%201" and stays one segment. The result is pure ASCII, which makes the Latin-1
// conversion lossless. Encode only once: a second pass would turn "%2F" into "%252F". An empty id
// gives an empty segment.
QString leadPathId(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// The moment is converted to this machine's zone first, because the text carries no offset. 07:00
// UTC on a computer at UTC+3 gives "2024-05-06T10:00:00.000". An invalid date gives an empty text.
QString leadDueDateText(const QDateTime &due)
{
    return due.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// ---- LeadApi ------------------------------------------------------------------------------------

QCoro::Task<core::RestResult> LeadApi::getLeadDetail(QString leadId)
{
    return get(m_module, QStringLiteral("get-info/") + leadPathId(leadId));
}

// "status" is a boolean here, while `updateStatus` sends a text under the same key to another
// route.
QCoro::Task<core::RestResult> LeadApi::activeStatusChange(QString leadId, bool status)
{
    return patch(m_module, QStringLiteral("status-active-status-change/") + leadPathId(leadId),
                 QJsonObject{{QStringLiteral("status"), status}});
}

// The argument is a status, not a lead's id, yet it is encoded too since it forms a path segment.
QCoro::Task<core::RestResult> LeadApi::getStatusReasons(QString status)
{
    return get(m_module, QStringLiteral("get-status-reasons/") + leadPathId(status));
}

// The message is sent even when empty, whereas a missing reason id becomes null. `reasonMessage`
// and `status` are neighbouring QStrings, so the compiler does not notice a swap.
QCoro::Task<core::RestResult> LeadApi::updateStatus(QString leadId, std::optional<QString> reasonId,
                                                    QString reasonMessage, QString status)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("status"), status);
    body.insert(QStringLiteral("reasonId"), laOptional(reasonId));
    body.insert(QStringLiteral("reasonMessage"), reasonMessage);
    return patchOrdered(m_module, QStringLiteral("update-status/") + leadPathId(leadId),
                        std::move(body));
}

QCoro::Task<core::RestResult> LeadApi::ownerDegisimHazirla(QString leadId)
{
    return get(m_module, QStringLiteral("owner-degisim-hazirla/") + leadPathId(leadId));
}

QCoro::Task<core::RestResult> LeadApi::ownerDegistir(QString leadId, QString ownerId)
{
    return patch(m_module, QStringLiteral("owner-degistir/") + leadPathId(leadId),
                 QJsonObject{{QStringLiteral("ownerId"), ownerId}});
}

QCoro::Task<core::RestResult> LeadApi::leadSil(QString leadId)
{
    return del(m_module, QStringLiteral("delete/") + leadPathId(leadId));
}

// Common body of `etkilesimeGecildi` and `iletisimeGecildi`, which differ only in the route they
// pass. `endpoint` must end in a slash, as the lead's id follows it directly. `payload` is nested
// unchanged as an object, and "taskId" is null when no task belongs to the entry.
QCoro::Task<core::RestResult> LeadApi::logged(QString endpoint, QString leadId, QString note,
                                              QJsonObject payload, std::optional<QString> taskId,
                                              QString type)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("type"), type);
    body.insert(QStringLiteral("payload"), payload);
    body.insert(QStringLiteral("note"), note);
    body.insert(QStringLiteral("taskId"), laOptional(taskId));
    return postOrdered(m_module, endpoint + leadPathId(leadId), std::move(body));
}

QCoro::Task<core::RestResult> LeadApi::etkilesimeGecildi(QString leadId, QString note,
                                                         QJsonObject payload,
                                                         std::optional<QString> taskId,
                                                         QString type)
{
    return logged(QStringLiteral("etkilesime-gecildi/"), std::move(leadId), std::move(note),
                  std::move(payload), std::move(taskId), std::move(type));
}

QCoro::Task<core::RestResult> LeadApi::iletisimeGecildi(QString leadId, QString note,
                                                        QJsonObject payload,
                                                        std::optional<QString> taskId, QString type)
{
    return logged(QStringLiteral("iletisime-gecildi/"), std::move(leadId), std::move(note),
                  std::move(payload), std::move(taskId), std::move(type));
}

// The note's key is "not". "files" is always an array, empty when there are no files, and keeps
// the order of the list.
QCoro::Task<core::RestResult> LeadApi::leadNotEkle(QStringList files, QString leadId, QString note)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("not"), note);
    body.insert(QStringLiteral("files"), QJsonArray::fromStringList(files));
    return postOrdered(m_module, QStringLiteral("not-ekle/") + leadPathId(leadId), std::move(body));
}

// The branch and user are required, while a missing category is sent as null. The order written
// here has no effect, since QJsonObject sorts its keys.
QCoro::Task<core::RestResult>
LeadApi::newLeadPrepare(QString branchId, std::optional<QString> categoryId, QString userId)
{
    return get(m_module, QStringLiteral("lead-prepare"),
               QJsonObject{{QStringLiteral("branchId"), branchId},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("categoryId"), laOptional(categoryId)}});
}

QCoro::Task<core::RestResult> LeadApi::initLeadPano(std::optional<QString> branchId)
{
    return get(m_module, QStringLiteral("init-lead-pano"),
               QJsonObject{{QStringLiteral("branchId"), laOptional(branchId)}});
}

QCoro::Task<core::RestResult> LeadApi::leadTemsilciIstatistik(std::optional<QString> branchId)
{
    return get(m_module, QStringLiteral("lead-temsilci-istatistik"),
               QJsonObject{{QStringLiteral("branchId"), laOptional(branchId)}});
}

// The four filters are independent, and one that is not set still goes out as null. All are
// optional texts declared in alphabetical order, so check the position of each argument at the
// call.
QCoro::Task<core::RestResult> LeadApi::getLeadPano(std::optional<QString> branchId,
                                                   std::optional<QString> categoryId,
                                                   std::optional<QString> ownerId,
                                                   std::optional<QString> sourceId)
{
    return get(m_module, QStringLiteral("get-lead-pano"),
               QJsonObject{{QStringLiteral("branchId"), laOptional(branchId)},
                           {QStringLiteral("ownerId"), laOptional(ownerId)},
                           {QStringLiteral("categoryId"), laOptional(categoryId)},
                           {QStringLiteral("sourceId"), laOptional(sourceId)}});
}

// The branch is part of the path and therefore required, unlike in the board queries, where it is
// an optional parameter. Only outer whitespace is removed from the day counts, so " 30 " goes as
// "30"; a text that is no number is passed on as well.
QCoro::Task<core::RestResult> LeadApi::leadDagitHazirlik(QString branchId, QString days,
                                                         QString passiveDays)
{
    return get(m_module, QStringLiteral("lead-dagit-init/") + leadPathId(branchId),
               QJsonObject{{QStringLiteral("gun"), days.trimmed()},
                           {QStringLiteral("pasifGun"), passiveDays.trimmed()}});
}

// All eleven keys are always present, with null for an optional field that is not set.
// `actionDate` is taken as finished text and does not pass through `leadDueDateText`, so the
// caller has to format it.
QCoro::Task<core::RestResult> LeadApi::addLead(NewLead lead)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branchId"), lead.branchId);
    body.insert(QStringLiteral("userId"), lead.userId);
    body.insert(QStringLiteral("ownerId"), laOptional(lead.ownerId));
    body.insert(QStringLiteral("categoryId"), lead.categoryId);
    body.insert(QStringLiteral("sourceId"), laOptional(lead.sourceId));
    // `NewLead` has no priority field, so this key carries the same fixed text for each new lead.
    body.insert(QStringLiteral("priority"), QString());
    body.insert(QStringLiteral("description"), lead.description);
    body.insert(QStringLiteral("actionId"), laOptional(lead.actionId));
    body.insert(QStringLiteral("actionDate"), laOptional(lead.actionDate));
    body.insert(QStringLiteral("actionDescription"), laOptional(lead.actionDescription));
    body.insert(QStringLiteral("sourceDetail"), lead.sourceDetail);
    return postOrdered(m_module, QStringLiteral("create-lead"), std::move(body));
}

QCoro::Task<core::RestResult> LeadApi::profileLeads(QString memberId)
{
    return get(m_module, QStringLiteral("profile-leads/") + leadPathId(memberId));
}

// ---- LeadActionApi ------------------------------------------------------------------------------

QCoro::Task<core::RestResult> LeadActionApi::createActionPrepare(QString leadId)
{
    return get(m_module, QStringLiteral("create-action-prepare/") + leadPathId(leadId));
}

// The path takes the lead's id, as the task does not exist yet; `updateAction`, `completeAction`
// and `removeAction` take the task's id instead. `laTaskBody` expects the template last, although
// it comes first here.
QCoro::Task<core::RestResult> LeadActionApi::createAction(std::optional<QString> templateId,
                                                          QString description, QDateTime dueDate,
                                                          QString leadId)
{
    return postOrdered(m_module, QStringLiteral("create-action/") + leadPathId(leadId),
                       laTaskBody(description, dueDate, templateId));
}

QCoro::Task<core::RestResult> LeadActionApi::updateAction(QString taskId,
                                                          std::optional<QString> templateId,
                                                          QString description, QDateTime dueDate)
{
    return patchOrdered(m_module, QStringLiteral("update-action/") + leadPathId(taskId),
                        laTaskBody(description, dueDate, templateId));
}

// The task's id in the path says everything, so the body is an empty object.
QCoro::Task<core::RestResult> LeadActionApi::completeAction(QString taskId)
{
    return post(m_module, QStringLiteral("complete-action/") + leadPathId(taskId), QJsonObject());
}

QCoro::Task<core::RestResult> LeadActionApi::removeAction(QString taskId)
{
    return del(m_module, QStringLiteral("remove-action/") + leadPathId(taskId));
}

// ---- LeadCiroApi --------------------------------------------------------------------------------

QCoro::Task<core::RestResult> LeadCiroApi::getDashboard(QString leadId)
{
    return get(m_module, QStringLiteral("dashboard/") + leadPathId(leadId));
}

QCoro::Task<core::RestResult> LeadCiroApi::getUnAppendedItems(QString leadId)
{
    return get(m_module, QStringLiteral("get-un-appended-items/") + leadPathId(leadId));
}

// The chosen order items go in one request as a JSON array, with their order and any duplicates
// kept. An empty selection is sent as an empty array, not held back here.
QCoro::Task<core::RestResult> LeadCiroApi::ciroEkle(QString leadId, QStringList orderItemIds)
{
    return post(m_module, QStringLiteral("add-item/") + leadPathId(leadId),
                QJsonObject{{QStringLiteral("orderItemsIdList"),
                             QJsonArray::fromStringList(orderItemIds)}});
}

// Removal needs the item's id alone; the lead is not named in the request.
QCoro::Task<core::RestResult> LeadCiroApi::ciroSil(QString itemId)
{
    return del(m_module, QStringLiteral("remove-item/") + leadPathId(itemId));
}

} // namespace crm
