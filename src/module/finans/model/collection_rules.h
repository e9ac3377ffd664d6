#pragma once

// Rules of the collection and payment entry that need no server and no screen: the open
// instalments read from the preparation reply, which of them take money, how a collected amount
// is spread over them, the typed per-instalment shares, the exchange rate of the entry and the
// request values of a collection or a payment out.
//
// Money is core::Money throughout (integer kuruş). An instalment's open part is in the main
// currency; the amount and the shares are in the entry's currency. A share is worked out in the
// entry's currency and rounded DOWN to the kuruş, so that converted back at the rate it never
// exceeds the open part it pays. Whatever of the amount goes to no instalment goes to the
// member's balance: shares plus the balance part are always exactly the amount.

#include "core/i18n/value_keys.h"
#include "core/money/money.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/model/currency_rules.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace finans {

//! How a payment was made ("nakit", "cash", "kk", "eft", "bank") as the pages show it.
const core::ValueKeys &paymentSourceKeys();

//! An amount of a server reply: a number, or a plain decimal text with a point ("1250.5",
//! "-300", ".5"), to the nearest kuruş; 0 when missing or null; none for anything else (text
//! that is no plain decimal, a flag, a list, more than fifteen whole digits).
std::optional<core::Money> readServerAmount(const QJsonValue &value);

} // namespace finans

namespace finans::collection {

//! One open instalment of the member, as the entry page holds it.
struct OpenInstalment
{
    QString id;                   //!< "objectId"
    QJsonValue orderId;           //!< "orderId" as received; undefined when absent
    std::optional<QDateTime> due; //!< "vadeTarih" in local time; none when absent
    core::Money total;            //!< "tutar"
    core::Money paid;             //!< "paymentTotal"
    core::Money open;             //!< "kalanTutar", main currency; the most it can still take
};

//! Reads the "vadeler" list of a preparation reply, in reply order. The whole list is refused
//! (none) when it is not a list, or an element is not a record, has no "objectId", carries an
//! amount that is neither a number nor a plain decimal text ("1250.5"), or a "vadeTarih" that is
//! not an ISO-8601 date-time: a half-read list would spread money over the wrong instalments.
//! A missing or null list is an empty one; missing amounts are 0.
std::optional<QList<OpenInstalment>> readInstalments(const QJsonValue &vadeler);
//! The branch an instalment record belongs to: its "branch" (a record or the id alone), else its
//! "branchId"; "" when it names none. A payment onto the instalment is booked there.
QString instalmentBranchId(const QJsonObject &instalment);
//! Only the instalment `taksitId` of the list (single-instalment mode); empty when not listed.
QList<OpenInstalment> onlyInstalment(const QList<OpenInstalment> &instalments,
                                     const QString &taksitId);

//! The order money goes in: by due date, earliest first (an instalment without a due date after
//! the dated ones); equal dates keep list order. The result holds list indexes.
QList<int> dueOrder(const QList<OpenInstalment> &instalments);

//! Which instalments take money ("sadece_en_yakin_vade"). With `onlyNearest` off: every one.
//! With it on: every instalment due before `now`; when none is overdue, the one due soonest
//! (the first of dueOrder). One flag per instalment, in list order; empty for an empty list.
QList<bool> nearestDueFlags(const QList<OpenInstalment> &instalments, bool onlyNearest,
                            const QDateTime &now);

// ---- exchange rate -------------------------------------------------------------------------

//! The rate of an entry in the main currency: exactly 1 (sent as "1.0").
ExchangeRate mainCurrencyRate();
//! The entry's rate: mainCurrencyRate() in the main currency whatever the field holds; else the
//! typed rate read by readRate, which refuses a blank, zero or unreadable rate (never divided
//! by).
RateReading entryRate(bool primaryCurrency, const QString &rateText);

//! `mainAmount` (main currency) in the entry's currency at `rate` (main units per entry unit),
//! cut toward zero to the kuruş: 800 at 40 is 20, 100 at 3 is 33,33. None for a zero rate or a
//! result beyond the range of Money.
std::optional<core::Money> toEntryCurrency(core::Money mainAmount, const ExchangeRate &rate);
//! `amount` (entry currency) in the main currency at `rate`, to the nearest kuruş (half away
//! from zero): 20 at 40 is 800. None for a result beyond the range of Money.
std::optional<core::Money> toMainCurrency(core::Money amount, const ExchangeRate &rate);

//! The most an instalment can take in the entry's currency: its open part at `rate`, cut down
//! to the kuruş; 0 for an open part of 0 or less or an unusable rate.
core::Money shareLimit(const OpenInstalment &instalment, const ExchangeRate &rate);
//! shareLimit of every instalment, in list order.
QList<core::Money> shareLimits(const QList<OpenInstalment> &instalments, const ExchangeRate &rate);

// ---- distribution --------------------------------------------------------------------------

//! How an amount is spread: one share per instalment (list order, entry currency), their sum,
//! and the rest that goes to the member's balance. shares' sum + toBalance == the amount.
struct Distribution
{
    QList<core::Money> shares;
    core::Money toInstalments;
    core::Money toBalance;
};

//! The whole amount to the balance, a zero share for each of `count` instalments (distribution
//! off, or nothing to spread over).
Distribution balanceOnly(core::Money amount, qsizetype count);

//! Spreads `amount` over the instalments whose `applied` flag is on, in `order` (list indexes,
//! as dueOrder gives them), each taking at most its limit; the rest goes to the balance. Shares
//! of instalments not applied, or reached when nothing is left, are 0. An amount of 0 or less
//! goes wholly to the balance. Missing flags or limits count as off and 0.
//! 1000 over 300/500/400 gives 300/500/200 and 0 to the balance; 1500 gives 300/500/400 and 300.
Distribution distribute(core::Money amount, const QList<core::Money> &limits,
                        const QList<bool> &applied, const QList<int> &order);

//! The distribution rule in one call: `amount` (entry currency) over the instalments whose flag
//! is on, earliest due first, each up to its open part at `rate` cut down to the kuruş.
Distribution spread(core::Money amount, const QList<OpenInstalment> &instalments,
                    const QList<bool> &applied, const ExchangeRate &rate);

// ---- typed shares --------------------------------------------------------------------------

//! Why a typed share was refused.
enum class ShareError {
    None,
    Unreadable, //!< see `amountError`
    Negative,
    AboveOpen, //!< more than the instalment's limit: "odeme_tutari_kalan_tutardan_buyuk_olamaz"
};

//! A typed share read against its instalment's limit.
struct ShareReading
{
    //! The share to keep: the typed value; the limit when it was above it; 0 when unreadable or
    //! negative.
    core::Money share;
    ShareError error = ShareError::None;
    core::AmountError amountError = core::AmountError::None;

    bool ok() const { return error == ShareError::None; }
};

//! Reads a share typed into an instalment's amount with Money::parse. A blank text or 0 is a
//! valid "nothing for this instalment"; a negative share or one above `limit` is refused (900
//! typed on 800 open keeps 800 and reports AboveOpen).
ShareReading readShare(const QString &text, core::Money limit);
//! The translated reason for a refused share; empty for ShareError::None.
QString shareErrorMessage(const ShareReading &reading);

//! The totals of typed shares: their sum and the amount less it, negative when the shares
//! exceed the amount; `aboveAmount` then holds and nothing may be saved until the amount is
//! raised to the sum ("meblagya_uygula") or the shares are lowered.
struct ManualTotals
{
    core::Money toInstalments;
    core::Money toBalance;
    bool aboveAmount = false;
};
ManualTotals manualTotals(core::Money amount, const QList<core::Money> &shares);

// ---- the request ---------------------------------------------------------------------------

//! Directions of an entry.
inline const QString kDirectionIn = QStringLiteral("in");
inline const QString kDirectionOut = QStringLiteral("out");

//! Everything the entry form holds when it is saved.
struct EntryForm
{
    QString direction = kDirectionIn; //!< "in" collection, "out" payment to the member
    QString memberId;                 //!< "cariId"
    QString branchId;                 //!< "branch"
    std::optional<QString> orderId;   //!< "orderId"; no instalment spread while set
    QDateTime date;                   //!< "tarih"; must be valid
    QString amountText;               //!< "meblag", read with Money::parse
    //! The chosen source: "nakit" with its register, "kk" or "eft" with its bank account. Only
    //! the id fitting the source is sent.
    PaymentSource source;
    std::optional<QString> currencyId;         //!< the selected currency; required
    bool primaryCurrency = true;               //!< the selected currency is the main one
    QString rateText;                          //!< ignored in the main currency
    QString rateSide = QStringLiteral("alis"); //!< "alis" or "satis"
    QString note;                              //!< "aciklama", sent trimmed
    QString accrualType;                       //!< "tahakkukTurId", collections only, trimmed
    bool distribute = false;                   //!< "tahsilatDagit"
    QList<OpenInstalment> instalments;         //!< the loaded instalments, list order
    QList<QString> shareTexts;                 //!< typed share of each instalment, list order
};

//! Why an entry cannot be sent.
enum class EntryError {
    None,
    NoBranch,
    NoMember,
    NoDate,            //!< "tarih_secin"
    AmountUnreadable,  //!< see `amountError`
    AmountNotPositive, //!< "meblag_tanimlayin"
    NoRegister,        //!< cash without a register: "kasa_secin"
    NoAccount,         //!< card or transfer without a bank account: "banka_ve_hesap_secin"
    UnknownSource,     //!< a source other than "nakit", "kk" and "eft"
    NoCurrency,        //!< no currency selected
    RateInvalid,       //!< see `rateError`
    ShareInvalid,      //!< see `share` and `instalmentIndex`
    SharesAboveAmount, //!< the shares add up to more than the amount
};

//! The outcome of checking an entry.
struct EntryCheck
{
    EntryError error = EntryError::None;
    core::AmountError amountError = core::AmountError::None;
    RateError rateError = RateError::None;
    ShareReading share;       //!< for ShareInvalid
    int instalmentIndex = -1; //!< for ShareInvalid: the instalment in list order

    bool ok() const { return error == EntryError::None; }
};
//! The translated toast of a refused entry; empty when it passed.
QString entryErrorMessage(const EntryCheck &check);

//! The source as it is sent: "nakit" keeps only its register, "kk" and "eft" only their bank
//! account; none for another source or a missing register or account.
std::optional<PaymentSource> sentSource(const PaymentSource &chosen);

//! A date as the server takes it: ISO-8601 in local time with milliseconds and no zone
//! ("2026-03-01T14:05:00.000").
QString wireDateText(const QDateTime &dateTime);

//! The values of a collection ("tahsilat-kaydet"): the amount read with Money::parse and above 0,
//! the register or account of the source only, the rate 1.0 in the main currency and a positive
//! typed rate otherwise, and while spreading (distribution on, no order, instalments loaded)
//! one entry per loaded instalment with its typed share in the entry's currency, each share
//! within its limit and all of them within the amount.
struct CollectionBuild
{
    std::optional<CollectionEntry> entry;
    EntryCheck check;
};
CollectionBuild collectionEntry(const EntryForm &form);

//! The values of a payment out ("odeme-kaydet"): as a collection, with the chosen source and
//! without instalments or accrual type.
struct PaymentBuild
{
    std::optional<PaymentEntry> entry;
    EntryCheck check;
};
PaymentBuild paymentEntry(const EntryForm &form);

} // namespace finans::collection
