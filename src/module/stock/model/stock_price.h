#pragma once

// The product form's four prices (purchase and sale, each without and with VAT) and how one of
// them follows from its partner at a VAT rate. Everything is exact integer kuruş arithmetic.

#include "core/money/money.h"

#include <QLatin1StringView>
#include <QString>
#include <optional>

namespace stock {

//! The four price inputs of the product form.
enum class PriceField { PurchaseExcl, SaleExcl, PurchaseIncl, SaleIncl };

//! What changed before the prices are recomputed: one of the four inputs or the VAT rate.
enum class PriceChange { VergiHaricAlis, VergiDahilAlis, VergiHaricSatis, VergiDahilSatis, Kdv };

//! The texts of the four price inputs, as shown and typed.
struct StockPriceTexts
{
    QString purchaseExcl;
    QString saleExcl;
    QString purchaseIncl;
    QString saleIncl;

    QString &operator[](PriceField field);
    const QString &operator[](PriceField field) const;

    friend bool operator==(const StockPriceTexts &, const StockPriceTexts &) = default;
};

//! The change named by the form's key: "vergiHaricAlis", "vergiDahilAlis", "vergiHaricSatis",
//! "vergiDahilSatis" or "kdv"; none for any other text.
std::optional<PriceChange> priceChangeFromKey(const QString &key);
//! The change an edit of `field` starts.
PriceChange priceChangeOf(PriceField field);
//! The payload key of a price ("vergiHaricAlisFiyat", ...).
QLatin1StringView pricePayloadKey(PriceField field);
//! The translation key of a price's label ("vergi_haric_alis", ...).
QLatin1StringView priceLabelKey(PriceField field);

//! The amount a price text stands for in the calculation, read by `core::Money::parse` ("12,5"
//! is 12.50); an empty or unreadable text counts as 0.
core::Money priceAmount(const QString &text);
//! The text the calculation writes: a point and exactly two decimals ("20.00", "-0.13").
QString priceText(core::Money amount);

//! `excl` with `vatPercent` % VAT added, to the nearest kuruş, halves away from zero.
//! A rate outside 0..1000 counts as 0.
core::Money withVat(core::Money excl, int vatPercent);
//! The amount without VAT whose price with `vatPercent` % VAT is `incl`, rounded the same way.
core::Money withoutVat(core::Money incl, int vatPercent);

//! Recomputes the prices after `change` at `vatPercent` % VAT. Only the partner of the changed
//! input is written, so the text being typed is never rewritten: an edit of a price without VAT
//! writes its price with VAT and the other way round; a change of the rate moves each price
//! with VAT whose price without VAT is above 0 and leaves the other one as it is.
StockPriceTexts hesaplaFiyatlar(int vatPercent, PriceChange change, StockPriceTexts texts);

} // namespace stock
