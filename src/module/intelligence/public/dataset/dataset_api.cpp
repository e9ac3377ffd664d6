/*
 * Sends the dataset builders' requests, with the schema and run calls on the path the flavour gave
 * the base class, and the saved-dataset calls on the same path in the derived client. Saving and
 * updating share one body shape through namedDocument. The one state a call changes is the
 * reply-text setting, which getDatasetList switches on and nothing here switches off again.
 */
#include "module/intelligence/public/dataset/dataset_api.h"

#include "core/api/wire_query.h"

namespace intelligence::dataset {

namespace {

core::OrderedJsonObject namedDocument(const QString &name, const core::OrderedJsonObject &document)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("payload"), document);
    return body;
}

} // namespace

QCoro::Task<core::RestResult> DatasetRequests::getSchemas()
{
    co_return co_await get(m_modulePath, QStringLiteral("schema"));
}

QCoro::Task<core::RestResult> DatasetRequests::execReport(qint64 limit, qint64 skip,
                                                          QJsonObject document)
{
    core::OrderedJsonObject body;
    // The document goes in as one object value. QJsonObject keeps its keys sorted, so only the
    // outer order (sqlJson, limit, skip) is fixed by these inserts; saveReport and updateReport
    // take an ordered document instead.
    body.insert(QStringLiteral("sqlJson"), QJsonValue(document));
    body.insert(QStringLiteral("limit"), limit);
    body.insert(QStringLiteral("skip"), skip);
    co_return co_await postOrdered(m_modulePath, QStringLiteral("exec-report"), std::move(body));
}

QCoro::Task<core::RestResult> DatasetApi::getDatasetList(qint64 limit, qint64 skip)
{
    // Has to come before the request, whose reply text it is meant to keep.
    setKeepsReplyText(true);
    const QJsonObject query{{QStringLiteral("limit"), limit}, {QStringLiteral("skip"), skip}};
    co_return co_await get(modulePath(), QStringLiteral("list"), query);
}

QCoro::Task<core::RestResult> DatasetApi::saveReport(QString name, core::OrderedJsonObject document)
{
    co_return co_await postOrdered(modulePath(), QStringLiteral("save"),
                                   namedDocument(name, document));
}

QCoro::Task<core::RestResult> DatasetApi::updateReport(QString objectId, QString name,
                                                       core::OrderedJsonObject document)
{
    co_return co_await patchOrdered(modulePath(), core::withId(QStringLiteral("update/"), objectId),
                                    namedDocument(name, document));
}

QCoro::Task<core::RestResult> DatasetApi::deleteReport(QString objectId)
{
    co_return co_await del(modulePath(), core::withId(QStringLiteral("delete/"), objectId));
}

} // namespace intelligence::dataset
