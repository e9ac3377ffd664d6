#pragma once

// The lookup lists of the food catalogue under module path "diyetisyen": food categories, meal
// kinds and portion units. One client for the three, told apart by their endpoint prefix.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace diyetisyen {

class BeslenmeLookupApi : public core::ApiRequest
{
public:
    //! `listPath`: the endpoint prefix under "diyetisyen" ("beslenme/kategori").
    explicit BeslenmeLookupApi(QString listPath)
        : m_listPath(std::move(listPath))
    {}

    //! GET "<list path>/list": the records under "results".
    QCoro::Task<core::RestResult> loadData();
    //! POST "<list path>/ekle" {name} or, for meal kinds, {name, sira}.
    QCoro::Task<core::RestResult> add(QString name, std::optional<int> order);
    //! PATCH "<list path>/guncelle/<id>" with the same body.
    QCoro::Task<core::RestResult> update(QString id, QString name, std::optional<int> order);
    //! DELETE "<list path>/sil/<id>".
    QCoro::Task<core::RestResult> remove(QString id);

private:
    QString m_listPath;
};

} // namespace diyetisyen
