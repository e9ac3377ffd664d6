#pragma once

// The stock records of the stand-in, shared by stock_routes.cpp (module path "stock") and
// stock_report_routes.cpp ("stock/report", "stock/all/report").
//
// Classes:
// - "Urun": a product or service in the client's wire form ("productName", "productPrice",
//   "productAlisFiyat", "tax", "unitCode", "productType", "stokKontrol", "usingModules", ...; lira
//   as JSON numbers). Older fixtures describe a product with "name", "price" and "barcode".
// - "Depo": a warehouse ("depoAdi", "branchId").
// - "StokHareket": one stock movement ("productId", "depoId", "branchId", "direction" in/out,
//   "quantity", "totalMiktar" = the warehouse's count after it, "price" = the purchase price
//   then, "totalPrice", "type", "source", "message", "createdUserId", "nameSurname"). A
//   warehouse's count is the sum of its movements, so a count never disagrees with its history;
//   it may go below 0. The count is also a stored figure ("StokSayim", stock_counts.h) written
//   with each movement, which the readers of counts read.
// - "StokFiyatDegisim": one price change ("productId", "branchId" for a branch price, "fiyat",
//   "oldPrice", "fark", "oran", "yon" up/down/→, "code" satis/alis, "type", "source").
// - "SubeOzelFiyat": a branch's own sale price of a product ("productId", "branchId",
//   "branchPrice"); at most one per product and branch.
// - "UrunSatis", "UrunAlis": sale and purchase lines of a product ("productId", "itemName",
//   "adet", "price", "tax", "total", "branchId", "userId"), written by the selling modules.
// - "Unit", "UrunGrubu", "Marka": the units, categories and brands the product form offers.
//
// Quantities are kept exact in thousandths; money in kuruş. Seeded records carry
// "atDaysFromSeed" in place of their own time. Movements and price changes carry "seq", their
// number in writing order, which orders the records of one moment.

#include "standin/body_readers.h"
#include "standin/router.h"
#include "standin/stock_counts.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace standin {
namespace stock {

inline const QString kModule = QStringLiteral("stock");
inline const QString kProductClass = QStringLiteral("Urun");
inline const QString kDepoClass = QStringLiteral("Depo");
inline const QString kMovementClass = stockcounts::kMovementClass;
inline const QString kPriceChangeClass = QStringLiteral("StokFiyatDegisim");
inline const QString kBranchPriceClass = QStringLiteral("SubeOzelFiyat");
inline const QString kSaleClass = QStringLiteral("UrunSatis");
inline const QString kPurchaseClass = QStringLiteral("UrunAlis");
inline const QString kUnitClass = QStringLiteral("Unit");
inline const QString kCategoryClass = QStringLiteral("UrunGrubu");
inline const QString kBrandClass = QStringLiteral("Marka");
inline const QString kCurrencyClass = QStringLiteral("ParaBirimi");
inline const QString kBranchClass = QStringLiteral("Sube");
inline const QString kUserClass = QStringLiteral("_User");

//! Every record of a class, optionally narrowed by `equals`, in store order.
QList<Record> skAll(const RequestContext &context, const QString &className,
                    const QJsonObject &equals = {});
//! A record by id; none for a malformed id or a missing record.
std::optional<Record> skGet(const RequestContext &context, const QString &className,
                            const QString &id);
//! The product `id` names: 404 "Ürün bulunamadı." for none.
Record skProduct(const RequestContext &context, const QString &id);
//! The warehouse `id` names: 400 "Depo bulunamadı." for none (a missing id included).
Record skDepo(const RequestContext &context, const QString &id);

//! When a movement, price change or sale happened: "atDaysFromSeed" resolved against the
//! seeding, else when it was stored.
QDateTime skTime(const Record &record);
//! The record's wire form with its resolved time as "createdAt", "updatedAt" and "tarih".
QJsonObject skTimed(const Record &record);

//! A quantity as typed ("12", "12,5", "12.5", or a JSON number) in thousandths; none for
//! anything else (empty, letters, grouping, more than three decimals).
std::optional<qint64> skParseQuantity(const QJsonValue &value);
//! A stored quantity (a JSON number) in thousandths.
qint64 skQuantity(const QJsonValue &value);
//! Thousandths as the wire's number.
double skQuantityWire(qint64 thousandths);
//! A stored amount (lira as a JSON number) in kuruş.
qint64 skKurus(const QJsonValue &value);

//! Counts per product and warehouse: the sum of the movements (the stored figures).
using CountKey = stockcounts::CountKey;
QHash<CountKey, qint64> skCounts(const RequestContext &context);
//! The count of one product in one warehouse.
qint64 skCount(const RequestContext &context, const QString &productId, const QString &depoId);
//! A product's count over the warehouses `depoIds` names (all when empty).
qint64 skProductCount(const QHash<CountKey, qint64> &counts, const QString &productId,
                      const QSet<QString> &depoIds = {});

//! The product's wire form: the client's keys filled from an older fixture's, and
//! "netStokSayisi" (with its older name "stock") from the counts.
QJsonObject skProductJson(const Record &product, const QHash<CountKey, qint64> &counts);

//! The branch's wire form ("branchName" filled from "name"); an empty object for none.
QJsonObject skBranchJson(const RequestContext &context, const QString &branchId);

//! Writes one movement of `thousandths` (> 0 for "in" and "out", ≥ 0 for a set count) in the
//! warehouse, with the count after it as its running total, and the warehouse's stored figure.
//! Every movement is written here (or by the seeder, which builds the figures again).
Record skWriteMovement(const RequestContext &context, const Record &product, const Record &depo,
                       const QString &direction, qint64 thousandths, const QString &type,
                       const QString &source, const QString &message);

//! Writes a price change of a product when the price moved. `branchId` set for a branch price.
void skWritePriceChange(const RequestContext &context, const QString &productId, qint64 oldKurus,
                        qint64 newKurus, const QString &code, const QString &type,
                        const QString &source, const QString &branchId = {});

//! Paging of a list query (queryPage): no "limit", or 0 (what a report asks for "all"), gives
//! every row.
QueryPage skPage(const RequestContext &context);
//! The report page: the rows of `page` among `rows`, with "totalCount".
Reply skReportPage(const QList<QJsonObject> &rows, const QueryPage &page,
                   const QJsonObject &extra = {});

//! A query value, trimmed and decoded; empty when absent.
QString skQuery(const RequestContext &context, const QString &key);
//! A date of the query ("startDate", "expiryDate"): invalid when absent; 400 when unreadable.
QDateTime skQueryDate(const RequestContext &context, const QString &key);

//! Runs `write` in one write transaction, once per "x-idempotency-key".
Reply skChange(const RequestContext &context, const QString &route,
               const std::function<Reply()> &write);

} // namespace stock
} // namespace standin
