#pragma once

// The shop back office's own client (module path "market"): the dashboard, the product groups
// and their products, the product lookups, the shop reports and a member's shop movements. Every
// call completes with the request layer's result as received; none throws on a refusal. The
// queries and bodies are plain functions, so their keys and their order can be read without a
// server.

#include "core/api/wire_query.h"
#include "core/model/ordered_json.h"
#include "report/api/report_api.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace market {

//! The filters of a cash-flow query; an empty text is "no filter".
struct NakitAkisiQuery
{
    QDateTime start;
    QDateTime end;
    QString kasaId;
    QString bankaId;
    QString bankaHesapId;
    QString staffId;
    //! "", "in" or "out".
    QString yon;
    //! "", "cash" or "bank".
    QString source;
    bool ascending = true;
    qint64 skip = 0;
    qint64 limit = 0;
    QString branch;
    //! "", "pos" or "havaleeft".
    QString extraKaynak;
};

//! The filters of a sales or purchases query.
struct SatisQuery
{
    QDateTime start;
    QDateTime end;
    QString staffId;
    bool ascending = true;
    qint64 skip = 0;
    qint64 limit = 30;
    //! The chosen products' ids, in the order they were chosen.
    QStringList urunIdList;
    QString branch;
};

class MarketApi : public report::ReportApi
{
public:
    //! Recorded for readers; every call names the path itself.
    const QString modulePath;

    MarketApi();

    //! GET "home-page" with `branch` (a bare key without a branch).
    QCoro::Task<core::RestResult> getHomePage(std::optional<QString> branch);

    //! GET "urun-kategori-listesi" with `branch` bare.
    QCoro::Task<core::RestResult> urunGruplari();
    //! POST "urun-kategori-ekle".
    QCoro::Task<core::RestResult> urunGrubuEkle(std::optional<QString> branch, QString grupAdi);
    //! PATCH "urun-kategori-guncelle/<id>".
    QCoro::Task<core::RestResult> urunGrubuGuncelle(std::optional<QString> branch, QString grupAdi,
                                                    QString id);
    //! GET "kategori-urunleri/<id>".
    QCoro::Task<core::RestResult> grupUrunleri(QString id);
    //! POST "kategori-urun-ekle/<id>" with `productId`.
    QCoro::Task<core::RestResult> grupUrunEkle(QString id, QString productId);
    //! DELETE "kategori-urun-cikart/<id>/<entryId>".
    QCoro::Task<core::RestResult> grupUrunCikar(QString id, QString entryId);
    //! GET "urun-ara" with `str`.
    QCoro::Task<core::RestResult> tumUrunler(QString text);
    //! GET "urun-listesi" with `branch` bare; the reply's records (empty on a failure).
    QCoro::Task<QList<core::ServerRecord>> getAllProducts();

    //! GET "nakit-akisi"; the reply is parsed off the interface thread.
    QCoro::Task<core::RestResult> marketNakitAkisi(NakitAkisiQuery query);
    //! GET "satislar".
    QCoro::Task<core::RestResult> marketSatislari(SatisQuery query);
    //! GET "alimlar".
    QCoro::Task<core::RestResult> marketAlimlari(SatisQuery query);
    //! GET "stok-ozet".
    QCoro::Task<core::RestResult> marketStokOzet(QDateTime start, QDateTime end,
                                                 QStringList urunIdList, QString branch);
    //! GET "profil-market-hareketleri/<memberId>"; dates as "yyyy-MM-dd".
    QCoro::Task<core::RestResult> profilMarketHareketleri(QString memberId, QString startDate,
                                                          QString expiryDate, qint64 skip,
                                                          qint64 limit);

    // ----- What goes over the wire, in the order it goes.
    //! "branch": the id, or the bare key.
    static core::WireQuery branchQuery(const std::optional<QString> &branch);
    //! "branch" (the id or null), "grupAdi".
    static core::OrderedJsonObject grupBody(const std::optional<QString> &branch,
                                            const QString &grupAdi);
    //! startDate, expiryDate, kasaId, bankaId, bankaHesapId, staffId, yon, source, orderBy,
    //! skip, limit, type ("market_purchase"), branch, extraKaynak.
    static core::WireQuery nakitAkisiQuery(const NakitAkisiQuery &query);
    //! startDate, expiryDate, staffId, orderBy, skip, limit, urunIdList, branch.
    static core::WireQuery satisQuery(const SatisQuery &query);
    //! startDate, expiryDate, urunIdList, branch.
    static core::WireQuery stokOzetQuery(const QDateTime &start, const QDateTime &end,
                                         const QStringList &urunIdList, const QString &branch);
    //! limit, skip, startDate, expiryDate.
    static core::WireQuery profilHareketQuery(const QString &startDate, const QString &expiryDate,
                                              qint64 skip, qint64 limit);
    //! The JSON array text of the ids ("[]" for none).
    static QString idListText(const QStringList &ids);
    //! A date as the shop queries send it (ISO-8601 with milliseconds).
    static QString isoDate(const QDateTime &date);
};

} // namespace market
