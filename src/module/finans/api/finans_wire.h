#pragma once

// What the finance clients put on the wire: amounts, the ordered queries and the ordered bodies.
// Everything here is a pure function of its arguments, so the key order of every request is
// checked without a server.
//
// Amounts: a core::Money goes out through moneyWireText only, as a plain decimal with a point and
// exactly two fraction digits, no grouping, "-" in front of a negative amount: 1250.50 TL is
// "1250.50", 7 TL is "7.00". Where the server reads a number, the same text is sent as a JSON
// number. A typed amount never reaches the wire as typed: callers read it with Money::parse
// and refuse what it refuses.

#include "core/api/wire_query.h"
#include "core/model/ordered_json.h"
#include "core/money/decimal_amount.h"
#include "core/money/money.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace finans {

//! The one way an amount reaches the wire: "1250.50", "-7.00", "0.00".
QString moneyWireText(core::Money amount);
//! The amount in its shortest decimal form that keeps one digit after the point, as the
//! spreadsheet imports send it: 150 TL is "150.0", 150.50 TL "150.5", 12.34 TL "12.34".
QString excelAmountText(core::Money amount);
//! The amount as a JSON number, read from moneyWireText.
QJsonValue moneyWireNumber(core::Money amount);

//! An exchange rate; may carry more fraction digits than an amount.
using ExchangeRate = core::DecimalAmount;
//! A rate as plain decimal text: "34.5678", "1".
QString rateWireText(const ExchangeRate &rate);

//! One key of a query; a key without a value, or with the empty text, goes out alone.
using WireQueryItem = core::WireQueryItem;
//! A query in the order it is sent.
using WireQuery = core::WireQuery;

//! "limit=20&skip=0&branch": keys and values percent-encoded, keys without a value bare.
QString encodeQuery(const WireQuery &query);
//! The endpoint with the identifier appended percent-encoded ("kasa/ad-degistir/" + id).
QString endpointWithId(const QString &endpoint, const QString &id);

//! The page window of a report list.
struct PageWindow
{
    int limit = 20;
    int skip = 0;
};

//! A report list of one branch (the branch's id, or the JSON text of several ids).
struct BranchPage
{
    QString branch;
    PageWindow window;
};

//! A report list of one branch between two dates (ISO-8601; none when not set).
struct DatedBranchPage
{
    QString branch;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    PageWindow window;
    bool ascending = false;
};

//! The filters of the income and expense report.
struct GelirGiderQuery
{
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    //! Empty when none is chosen.
    QString kasaId;
    QString bankaId;
    QString bankaHesapId;
    QString staffId;
    QString yon;
    QString source;
    QString extraKaynak;
    QString branch;
    bool ascending = false;
    PageWindow window;
};

//! The sales report's filters; both dates are always sent.
struct SalesQuery
{
    QString branch;
    QString staffId;
    QString startDate;
    QString endDate;
    PageWindow window;
    bool ascending = false;
};

//! A register or bank-account movement list; empty filters are left out.
struct MovementQuery
{
    PageWindow window;
    QString branch;
    //! The register ("kasaId") or the bank account ("bankAccountId").
    QString accountId;
    QString direction;
    QString customerName;
    QString startDate;
    QString endDate;
};

//! A bank account's editable fields; empty texts go out as null.
struct BankAccountFields
{
    QString name;
    QString accountNo;
    QString iban;
    QString accountKey;
    bool eft = false;
    bool pos = false;
};

//! One row of a spreadsheet import as it is sent: the member (by id, or by integration id when
//! `useIntegrationId`), the amount and the operation it belongs to.
struct SpreadsheetRow
{
    QString userId;
    core::Money amount;
    bool useIntegrationId = true;
    QString islemId;
};

//! A payment type's fields.
struct PaymentTypeFields
{
    QString branch;
    //! "in" or "out".
    QString direction;
    QString name;
    core::Money amount;
};

//! Where money goes in or out: "nakit" with a register, "kk" or "eft" with a bank account.
struct PaymentSource
{
    QString sourceType;
    QString kasaId;
    QString hesapId;
};

//! The currency of an entry.
struct EntryCurrency
{
    std::optional<QString> currencyId;
    std::optional<ExchangeRate> kurDeger;
    //! "alis" or "satis".
    QString kurAlisSatis;
};

//! An income ("in") or expense ("out") entry.
struct IncomeExpenseEntry
{
    QString direction;
    QString aciklama;
    std::optional<QString> cariId;
    QString tarih;
    PaymentSource source;
    QString branch;
    core::Money meblag;
    EntryCurrency currency;
    std::optional<QString> extraIslemType;
};

//! The part of a collection put on one open instalment.
struct InstalmentShare
{
    QString id;
    //! As the instalment record holds it.
    QJsonValue orderId;
    core::Money price;
    std::optional<QString> vadeTarih;
};

//! A payment (money out) to a member.
struct PaymentEntry
{
    std::optional<QString> orderId;
    QString aciklama;
    QString cariId;
    QString tarih;
    PaymentSource source;
    QString branch;
    core::Money meblag;
    EntryCurrency currency;
};

//! A collection (money in) from a member.
struct CollectionEntry
{
    PaymentEntry payment;
    //! Distribute over `taksitler`; otherwise the list goes out empty.
    bool tahsilatDagit = false;
    QList<InstalmentShare> taksitler;
    QString tahakkukTurId;
};

//! The editable fields of a saved payment.
struct PaymentEdit
{
    QString title;
    core::Money tutar;
    QString tarih;
    QString sourceType;
    QString evrakNo;
    QString kasaId;
    QString hesapId;
};

//! A debit ("out") or credit ("in") posting on a member's account.
struct DebitCredit
{
    QString userId;
    QString branch;
    QString direction;
    core::Money tutar;
    bool vadeUygula = false;
    std::optional<QString> vadeTarih;
    QString description;
};

namespace wire {

// Bodies, keys in the order sent.
//! "currencyId", "kurDeger" (rate text, or null), "kurAlisSatis" (null when empty), as every
//! entry in a currency sends them.
void addEntryCurrency(core::OrderedJsonObject &body, const EntryCurrency &currency);
core::OrderedJsonObject kasaEkleBody(const QString &branch, const QString &name);
core::OrderedJsonObject kasaAdDegistirBody(const QString &branch, const QString &name);
core::OrderedJsonObject bankAccountBody(const BankAccountFields &fields);
core::OrderedJsonObject currencyActivateBody(const QString &code);
core::OrderedJsonObject exchangeRateBody(const ExchangeRate &alis, const ExchangeRate &satis);
//! Payment types page: "tutar" a whole number of lira (see finans_wire.cpp).
core::OrderedJsonObject paymentTypeBody(const PaymentTypeFields &fields);
//! Quick add: "tutar" as amount text.
core::OrderedJsonObject extraTypeBody(const PaymentTypeFields &fields);
core::OrderedJsonObject incomeExpenseBody(const IncomeExpenseEntry &entry);
core::OrderedJsonObject paymentEditBody(const PaymentEdit &edit);
core::OrderedJsonObject collectionBody(const CollectionEntry &entry);
core::OrderedJsonObject paymentBody(const PaymentEntry &entry);
core::OrderedJsonObject taksitEditBody(const QString &aciklama, const QString &tarih,
                                       core::Money tutar);
core::OrderedJsonObject bakiyeVadelendirBody(const QString &branch, core::Money meblag,
                                             const QString &vadeTarih, const QString &aciklama);
core::OrderedJsonObject sipariseVadeBody(const QString &branch, core::Money meblag,
                                         const QString &vadeTarih);
core::OrderedJsonObject debitCreditBody(const DebitCredit &posting);
core::OrderedJsonObject paymentIdBody(const QString &paymentId);
//! A bank: `name`, `eft`, `pos`, `branch` (null for a bank of every branch).
core::OrderedJsonObject bankBody(const QString &branch, bool eft, const QString &name, bool pos);
//! One imported row: `userId`, `amount` (excelAmountText), `kasaKayit` false,
//! `entegrasyonIdKullan`, `islemId`.
core::OrderedJsonObject excelRowBody(const SpreadsheetRow &row);

// Queries, keys in the order sent.
//! "limit", "skip", "branch" without values (the status lists).
WireQuery bareStatusQuery();
WireQuery branchQuery(const QString &branch);
WireQuery gelirGiderHazirlaQuery(const QString &direction, const QString &branch,
                                 const std::optional<QString> &paymentId);
WireQuery bankIdQuery(const QString &bankId);
WireQuery statementQuery(int page, bool iptalGoster, bool calculateBalance);
WireQuery windowQuery(const PageWindow &window);
WireQuery branchPageQuery(const BranchPage &page);
WireQuery hesapDokumQuery(const DatedBranchPage &query);
WireQuery alacakliQuery(const BranchPage &page, bool ascending);
WireQuery borcluQuery(const BranchPage &page, const QString &gender, bool ascending);
WireQuery gelirGiderQuery(const GelirGiderQuery &query);
WireQuery salesQuery(const SalesQuery &query);
WireQuery vadeliAlacaklarQuery(const DatedBranchPage &query);
WireQuery kasaMovementQuery(const MovementQuery &query);
WireQuery bankMovementQuery(const MovementQuery &query);

} // namespace wire

} // namespace finans
