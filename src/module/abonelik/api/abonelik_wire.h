#pragma once

// What the membership clients put on the wire: amounts, dates, the ordered queries and the
// ordered bodies. Everything here is a pure function of its arguments, so the key order of every
// request is checked without a server.
//
// Amounts: a core::Money goes out through moneyText (plain decimal, a point, two fraction
// digits: "1250.50") or, where the server reads a number, moneyNumber (the same value as a JSON
// number: 250.5). A typed amount never reaches the wire as typed.
//
// Queries: a key whose value is missing or empty goes out alone ("branch", not "branch=").

#include "core/api/wire_query.h"
#include "core/model/ordered_json.h"
#include "core/money/money.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace abonelik {

//! One key of a query; a key without a value, or with the empty text, goes out alone.
using WireQueryItem = core::WireQueryItem;
//! A query in the order it is sent.
using WireQuery = core::WireQuery;

//! "limit=20&skip=0&branch": keys and values percent-encoded, keys without a value bare.
QString encodeQuery(const WireQuery &query);
//! The endpoint with each identifier appended percent-encoded behind a slash:
//! endpointWithIds("paket-devir-sorgula", {"p1", "u 2"}) is "paket-devir-sorgula/p1/u%202".
QString endpointWithIds(const QString &endpoint, const QStringList &ids);

//! Page size and offset of a report page.
struct ReportWindow
{
    int limit = 20;
    int skip = 0;
};

//! The catalogue lists (live and deleted packages).
struct CatalogueQuery
{
    //! No branch: every branch.
    std::optional<QString> branch;
    ReportWindow window;
    //! The list's kind filter ("seans" session packages, "abone" the others); empty or none for
    //! every kind.
    std::optional<QString> type;
};

//! The active-members report.
struct ActiveMembersQuery
{
    std::optional<QString> branch;
    std::optional<QString> gender;
    ReportWindow window;
    //! The JSON text of the ticked package ids, "[]" when none; sent as given.
    QString paketIdList = QStringLiteral("[]");
    //! The query kind chosen in the report.
    QString sorguTipi;
};

//! The running-low report: packages with few days or credits left.
struct RunningLowQuery
{
    std::optional<QString> branch;
    //! Days-left threshold, as typed.
    QString gun;
    //! Credits-left threshold, as typed.
    QString seans;
    ReportWindow window;
    QString paketIdList = QStringLiteral("[]");
    QString sorguTipi;
};

//! The passive-members report.
struct PassiveMembersQuery
{
    std::optional<QString> branch;
    //! Days since the package ended; none: no limit.
    std::optional<int> dayLimit;
    ReportWindow window;
    QString paketIdList = QStringLiteral("[]");
    QString sorguTipi;
};

//! The package sales report.
struct PackageSalesQuery
{
    std::optional<QString> branch;
    QDateTime startDate;
    QDateTime expiryDate;
    ReportWindow window;
    //! "ASC" when true, else "DESC".
    bool ascending = false;
    std::optional<QString> staffId;
};

//! A date-range report; dates are the ISO texts of the caller's range, sent unchanged.
struct DateRangeReport
{
    std::optional<QString> branch;
    QString startDate;
    QString expiryDate;
    ReportWindow window;
};

//! A freeze of a member's package.
struct PackageFreeze
{
    //! A freeze without an end.
    bool unlimited = false;
    //! Count the freeze against the package's freeze rights.
    bool useCounter = true;
    //! ISO texts.
    QString startDate;
    QString expiryDate;
    QString message;
};

//! A transfer of a member's package to another member.
struct PackageTransfer
{
    QString userPackId;
    QString targetUserId;
    //! Texts, sent unchanged.
    QString startDate;
    QString expiryDate;
    int creditCount = 0;
};

//! The terms shared by a sale and an upgrade. Optional ids go out as null when missing.
struct PackageSaleTerms
{
    QString branch;
    QString packId;
    QString invoiceType;
    //! ISO text.
    QString invoiceDate;
    QString invoiceNo;
    QString currencyId;
    //! The sale price; goes out as amount text ("1250.50").
    core::Money price;
    //! ISO texts.
    QString startDate;
    QString expiryDate;
    //! Credits sold, as text.
    QString creditCount;
    QString description;
    //! Payment and instalment entries as the sale page builds them.
    QJsonArray payments;
    QJsonArray installments;
    //! Number of freezes allowed and days per freeze.
    int freezeRight = 0;
    int freezeDurationPerRight = 0;
    std::optional<QString> salesRepresentativeId;
    //! The campaign applied.
    std::optional<QString> offerId;
    std::optional<QString> packGroupId;
    //! The discount as an amount and as a percent, both in the money display form ("150,00").
    core::Money discountPrice;
    std::optional<QString> discountPercent;
};

//! A package sold to a member.
struct PackageSale
{
    std::optional<QString> aktifLeadId;
    std::optional<QString> yeniLeadKategoriId;
    PackageSaleTerms terms;
    //! The virtual-POS recurring-payment plan; null when there is none.
    //! Its keys go out in the order they were inserted.
    std::optional<core::OrderedJsonObject> sanalPosData;
    //! A monthly subscription paid by recurring card payments.
    bool aylikAbonelik = false;
};

//! A member's package exchanged for another one.
struct PackageUpgrade
{
    //! The member's package being upgraded.
    QString oldUserPackId;
    PackageSaleTerms terms;
};

//! The fields of a package campaign.
struct CampaignFields
{
    QString name;
    QString description;
    //! Valid at any time; the dates are still sent.
    bool allTime = false;
    //! Discount percent and amount, whole numbers.
    int indirimOran = 0;
    int indirimTutar = 0;
    QString indirimTutarTuru;
    //! Local time without zone; none goes out as "".
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> expiryDate;
};

namespace wire {

//! The one way an amount goes out as text: "1250.50", "-7.00", "0.00".
QString moneyText(core::Money amount);
//! The amount as a JSON number: 250.50 TL is 250.5, 7 TL is 7.
QJsonValue moneyNumber(core::Money amount);
//! ISO 8601 text of a date value: local time without zone ("2026-03-01T09:30:00.000"), UTC with
//! "Z"; the empty text for an invalid one.
QString isoText(const QDateTime &value);

// Queries, keys in the order sent.
WireQuery catalogueQuery(const CatalogueQuery &query);
WireQuery saleOfferQuery();
WireQuery salePrepareQuery(const QString &packetId, const std::optional<QString> &branch,
                           const std::optional<QString> &targetUserId);
WireQuery branchQuery(const std::optional<QString> &branch);
WireQuery activeMembersQuery(const ActiveMembersQuery &query);
WireQuery runningLowQuery(const RunningLowQuery &query);
WireQuery passiveMembersQuery(const PassiveMembersQuery &query);
WireQuery activeFreezesQuery(const std::optional<QString> &branch, const ReportWindow &window);
WireQuery packageSalesQuery(const PackageSalesQuery &query);
//! "limit", "skip", "branch", then "paketIdList" "[]" when `emptyPaketIdList`, then
//! "startDate", "expiryDate".
WireQuery dateRangeQuery(const DateRangeReport &report, bool emptyPaketIdList);

// Bodies, keys in the order sent.
core::OrderedJsonObject restoreBody(const QString &packageId);
core::OrderedJsonObject saleStatusBody(bool status);
core::OrderedJsonObject priceUpdateBody(core::Money price, const QString &tax);
//! Every key is present; a missing value is null.
core::OrderedJsonObject saleBody(const PackageSale &sale);
core::OrderedJsonObject upgradeBody(const PackageUpgrade &upgrade);
core::OrderedJsonObject freezeBody(const PackageFreeze &freeze);
core::OrderedJsonObject freezeRightsBody(const QString &defa, const QString &gun);
core::OrderedJsonObject packDateBody(const QString &startDate, const QString &expiryDate);
core::OrderedJsonObject creditCountBody(const QString &seansHakki);
core::OrderedJsonObject openingPriceBody(core::Money fiyat);
core::OrderedJsonObject descriptionBody(const QString &description);
core::OrderedJsonObject packGroupBody(const QString &grupId);
core::OrderedJsonObject familyBody(const QString &sourceUserPackId, const QString &targetUserId);
core::OrderedJsonObject transferBody(const PackageTransfer &transfer);
//! "name", "description", "allTime", "indirimOran", "indirimTutar", "indirimTutarTuru",
//! "startDate", "expiryDate" (dates "" when none).
core::OrderedJsonObject campaignBody(const CampaignFields &fields);
core::OrderedJsonObject categoryBody(const QString &name);

} // namespace wire

} // namespace abonelik
