#pragma once

// The total discount dialog and the coupon dialog of the sale screen.
//
// The total discount turns one rate or one amount into a common rate for every line, so each
// line carries the same share; the figures it shows and applies come from
// `totalDiscountFigures`, which tests read without a dialog. The coupon dialog asks the server
// about a code and applies a free-product coupon (a gift line, one per coupon) or a
// cart-discount coupon (at most one per cart, its rate on every paid line).

#include "core/money/money.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace norvikmarket {

class SaleScreen;

//! One rate or amount over the whole cart; completes when the dialog closed.
QCoro::Task<> totalIndirimPopup(SaleScreen &page);
//! Reads a coupon code, has the server check it and applies it.
QCoro::Task<> kuponKullan(SaleScreen &page);

//! How the total discount is entered.
enum class TotalDiscountMode {
    //! A percentage ("oran").
    Oran,
    //! An amount of money off the undiscounted total ("sabit_deger").
    SabitDeger,
};

//! The texts the total discount dialog opens with, one per mode.
struct TotalDiscountStart
{
    //! The present discount as a rate with two decimals, 0..100; empty for "0.00".
    QString rateText;
    //! The present discount as an amount with two decimals; empty for "0.00".
    QString amountText;
};

//! The start texts for the undiscounted total `total` and the discount `discount` it carries.
TotalDiscountStart totalDiscountStartTexts(core::Money total, core::Money discount);

//! What the total discount dialog shows and applies.
struct TotalDiscountFigures
{
    //! The common rate given to every line, 0..100.
    double rate = 0;
    //! The discount off `total`, 0..total.
    core::Money amount;
    //! `total` less `amount`.
    core::Money newTotal;
};

//! The figures for `text` typed in `mode` over the undiscounted total `total`. A text that is
//! no number counts as 0; a rate is limited to 0..100 and an amount larger than the total
//! gives the rate 100.
TotalDiscountFigures totalDiscountFigures(core::Money total, TotalDiscountMode mode,
                                          const QString &text);

//! A coupon's "rate": a number, or a text that reads as one ("15", "12,5"); none otherwise.
std::optional<double> kuponRateOf(const QJsonValue &rate);

//! What a coupon query came to.
struct KuponOutcome
{
    enum class Kind {
        //! The coupon is on the cart; the dialog closes.
        Applied,
        //! Refused by a check or by the server, or the query failed; the dialog stays.
        Refused,
        //! A kind the till does not act on; nothing shown, the dialog stays.
        Ignored,
    };
    Kind kind = Kind::Refused;
    //! The text that was shown (translated), empty for `Ignored`.
    QString message;

    bool applied() const { return kind == Kind::Applied; }
};

//! Asks the server about `code` (trimmed and upper-cased the Turkish way) for the cart's
//! customer and applies the coupon; shows the outcome (error toasts, message dialog) and hands
//! it back. Does not close any dialog.
QCoro::Task<KuponOutcome> kuponSorgula(SaleScreen &page, QString code);

} // namespace norvikmarket
