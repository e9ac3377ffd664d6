#pragma once

// The dietitian module's server clients. Every call answers the request layer's RestResult as
// it came; none throws or shows a message, the page decides.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>

namespace diyetisyen {

//! Module path "diyetisyen": a dietitian's branches.
class DiyetisyenApi : public core::ApiRequest
{
public:
    //! POST "sube-ekle" {userId, branchId}.
    QCoro::Task<core::RestResult> diyetisyenSubeEkle(QString userId, QString branchId);
    //! DELETE "sube-sil" with userId and branchId as the query.
    QCoro::Task<core::RestResult> diyetisyenSubeSil(QString userId, QString branchId);
};

//! Module path "diyetisyen/beslenme/besin": the foods of the catalogue.
class DiyetisyenBesinApi : public core::ApiRequest
{
public:
    //! GET "kayit-hazirla": the result map's "kategoriler" and "porsiyonlar".
    QCoro::Task<core::RestResult> kayitHazirla();
    //! POST "ekle" with the food body (see `besinBody`).
    QCoro::Task<core::RestResult> addBesin(core::OrderedJsonObject body);
    //! PATCH "guncelle/<food id>" with the food body.
    QCoro::Task<core::RestResult> updateBesin(QString objectId, core::OrderedJsonObject body);
    //! DELETE "sil/<food id>".
    QCoro::Task<core::RestResult> removeBesin(QString objectId);
    //! GET "kategoriden-besinler/<category id>": every food of the category as records.
    QCoro::Task<core::RestResult> kategoridenBesinler(QString categoryId);
    //! GET "besin-ara" with "str" the text, unchanged and untrimmed.
    QCoro::Task<core::RestResult> besinAra(QString text);
};

//! Module path "diyetisyen/beslenme/kategori": the food categories.
class DiyetisyenKategoriApi : public core::ApiRequest
{
public:
    //! GET "list": every category as records, in the server's order.
    QCoro::Task<core::RestResult> kategoriler();
};

//! Module path "diyetisyen/beslenme/blog": the nutrition articles.
class DiyetisyenBesinBlogApi : public core::ApiRequest
{
public:
    //! GET "beslenme-blog" {limit, skip}: {items, totalCount}.
    QCoro::Task<core::RestResult> besinBlog(qint64 limit, qint64 skip);
    //! POST "ekle" {title, description, bannerUrl}.
    QCoro::Task<core::RestResult> besinBlogEkle(QString bannerUrl, QString description,
                                                QString title);
    //! PATCH "guncelle/<id>" {title, description, bannerUrl}.
    QCoro::Task<core::RestResult> besinBlogGuncelle(QString bannerUrl, QString description,
                                                    QString id, QString title);
    //! DELETE "sil/<id>".
    QCoro::Task<core::RestResult> besinBlogSil(QString id);
};

} // namespace diyetisyen
