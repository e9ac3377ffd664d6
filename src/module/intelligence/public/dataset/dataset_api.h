#pragma once

// The builders' server clients. Every operation is one request and returns its RestResult as it
// comes back; the server alone turns a document into SQL. `DatasetApi` (module path
// "intelligence/dataset") serves the intelligence builder, its saved datasets and their report;
// `DatasetBuilderApi` ("crm/dataset") the CRM builder, which only reads schemas and runs.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "module/intelligence/public/dataset/dataset_model.h"

namespace intelligence::dataset {

//! What both clients share: the schema and a run, on the flavour's module path.
class DatasetRequests : public core::ApiRequest
{
public:
    explicit DatasetRequests(const DatasetFlavour &flavour)
        : m_modulePath(flavour.modulePath)
    {}
    const QString &modulePath() const { return m_modulePath; }

    //! GET "schema": the result's "data", read by readSchemas.
    QCoro::Task<core::RestResult> getSchemas();
    //! POST "exec-report" with "sqlJson" (the document as an object), "limit" and "skip".
    QCoro::Task<core::RestResult> execReport(qint64 limit, qint64 skip, QJsonObject document);

private:
    QString m_modulePath;
};

class DatasetApi final : public DatasetRequests
{
public:
    DatasetApi()
        : DatasetRequests(intelligenceFlavour())
    {}

    //! GET "list" with "limit" and "skip"; the reply's text is kept, so each row's "payload" can
    //! be read in its written order (DocumentOrder).
    QCoro::Task<core::RestResult> getDatasetList(qint64 limit, qint64 skip);
    //! POST "save" with "name" and "payload" (the document with its widths and settings).
    QCoro::Task<core::RestResult> saveReport(QString name, core::OrderedJsonObject document);
    //! PATCH "update/<id>" with "name" and "payload".
    QCoro::Task<core::RestResult> updateReport(QString objectId, QString name,
                                               core::OrderedJsonObject document);
    //! DELETE "delete/<id>".
    QCoro::Task<core::RestResult> deleteReport(QString objectId);
};

class DatasetBuilderApi final : public DatasetRequests
{
public:
    DatasetBuilderApi()
        : DatasetRequests(crmFlavour())
    {}
};

} // namespace intelligence::dataset
