#pragma once

// The package categories client. Module path "stravon-panel/abonelik-kategori". Pass-through:
// every operation completes with the request layer's RestResult, successful or not, and throws
// nothing. An empty category id sends nothing and completes with a failed result.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>

namespace abonelik {

//! The package categories client. A call in flight does not need the object to stay alive.
class AbonelikKategorilerApi : public core::ApiRequest
{
public:
    AbonelikKategorilerApi() = default;

    //! GET "liste".
    QCoro::Task<core::RestResult> getKategoriler();
    //! POST "ekle" {"name"}.
    QCoro::Task<core::RestResult> createKategori(QString name);
    //! PATCH "guncelle/<categoryId>" {"name"}.
    QCoro::Task<core::RestResult> updateKategori(QString categoryId, QString name);
    //! DELETE "sil/<categoryId>".
    QCoro::Task<core::RestResult> deleteKategori(QString categoryId);
};

} // namespace abonelik
