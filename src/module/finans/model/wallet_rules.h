#pragma once

// Rules of the virtual wallet's forms that need no server and no screen: how a typed transfer
// amount is measured against what the wallet may give to a register, how a typed credit load is
// read (whole credits only), what a load request carries, the equivalent of a foreign-currency
// load in the main currency, how the transfer screen writes an amount, and the sign of a wallet
// movement.
//
// Every typed amount is read with core::Money::parse: an unreadable text is refused with its
// reason and never counts as 0; nothing is sent that was not read.

#include "core/money/money.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/api/sanal_cuzdan_api.h"
#include "module/finans/model/currency_rules.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace finans::wallet {

// ---- transfer to a cash register ------------------------------------------------------------

//! Why a typed transfer amount cannot be offered.
enum class TransferError {
    None,
    Unreadable,  //!< Money::parse refused it; see `amountError`
    NotPositive, //!< 0 or less: "tutar_sifirdan_buyuk_olmali"
    AboveLimit,  //!< more than the transferable amount: "tutar_aktarilabilecek_asiliyor"
};

//! A typed transfer amount measured against the transferable amount.
struct TransferAmount
{
    //! Nothing but blanks was typed: no error is shown and nothing is offered.
    bool blank = true;
    //! The amount as read; none when blank or unreadable.
    std::optional<core::Money> amount;
    TransferError error = TransferError::None;
    core::AmountError amountError = core::AmountError::None;

    //! A readable amount above 0 and not above the limit (the limit itself is fine).
    bool ok() const { return !blank && amount && error == TransferError::None; }
};

//! Reads the amount field of the transfer screen ("12,5" is twelve and a half, "1.234,56" and
//! "250.75" are read as typed) and measures it against `transferable`.
TransferAmount readTransferAmount(const QString &text, core::Money transferable);
//! The translated warning under the amount; empty for a blank text or an amount that is fine.
QString transferErrorText(const TransferAmount &amount);
//! Whether the transfer button is offered: a register chosen and an amount that is fine.
bool transferFormValid(const TransferAmount &amount, bool registerSelected);

//! How full the limit bar is, in thousandths of the transferable amount, clamped to 0..1000;
//! 0 when nothing may be transferred.
int limitPerMille(core::Money entered, core::Money transferable);

//! An amount as the transfer screen writes it: the lira sign, a point before exactly two
//! decimals and no grouping ("₺150.00", "₺0.50", "₺1234.56").
QString transferAmountText(core::Money amount);

// ---- credit load ----------------------------------------------------------------------------

//! Why a typed credit was refused.
enum class CreditError {
    None,
    NotPositive, //!< blank, 0 or negative: "meblag_tanimlayin"
    NotWhole,    //!< "12,50": credits are whole
    Unreadable,  //!< Money::parse refused it ("1.500" is ambiguous, "abc"); see `amountError`
};

//! A typed credit load.
struct CreditReading
{
    //! Whole credits, above 0; none when refused.
    std::optional<qint64> credits;
    CreditError error = CreditError::None;
    WholeAmountError wholeError = WholeAmountError::None;

    bool ok() const { return credits.has_value(); }
};

//! Reads the credit field strictly: the text must be a whole, positive amount as Money::parse
//! reads it ("150", "1500", "1.500,00", "150,00"). "12,50" is refused as not whole; "1.500"
//! is refused because it may mean one and a half as well as fifteen hundred.
CreditReading readCredit(const QString &text);
//! The translated toast of a refused credit; empty when it was read.
QString creditErrorText(const CreditReading &reading);

//! The equivalent of a load in the main currency: the typed credits times the typed rate, to the
//! nearest kuruş; none while either cannot be read.
std::optional<core::Money> equivalentAmount(const QString &creditText, const QString &rateText);
//! The equivalent line under the amount: "<main currency name> karşılığı: <amount> <symbol>",
//! with " - " in place of an amount that cannot be worked out yet.
QString equivalentLine(const QString &mainName, const QString &mainIcon,
                       const std::optional<core::Money> &amount);

//! Everything the credit load form holds when it is saved.
struct LoadForm
{
    QString memberId; //!< "cariId"
    QString branchId; //!< "branch"; the form needs one
    QDateTime date;   //!< "tarih"
    QString dateText; //!< the date field's text; must not be blank
    QString creditText;
    //! "tahsil_edildi": the payment is booked with the credit, from `source`.
    bool collected = true;
    PaymentSource source;
    //! The currencies were offered and one is selected.
    std::optional<QString> currencyId;
    bool primaryCurrency = true;
    QString rateText; //!< read when the currency is not the main one
    QString rateSide = QStringLiteral("alis");
    QString note; //!< "aciklama", sent trimmed
};

//! The request of a load, or the translated reason it cannot be sent. Checked in this order: the
//! payment source (when collected), the branch, the date, the credit, the currency and its rate.
struct LoadBuild
{
    std::optional<WalletLoad> load;
    QString error;
};
LoadBuild buildLoad(const LoadForm &form);

// ---- wallet movements -----------------------------------------------------------------------

//! The amount of a wallet movement as a statement shows it: money going out ("out") is negative,
//! anything else keeps its sign.
core::Money signedWalletAmount(core::Money amount, const QString &direction);

} // namespace finans::wallet
