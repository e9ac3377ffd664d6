#pragma once

// The line of every sales invoice, order and quotation: what the user chose, the texts that edit
// it, and the figures computed from them in kuruş. Forward: quantity × unit price, discount,
// ÖTV, VAT on base plus ÖTV, withheld share of the VAT, accommodation tax on the base, each
// rounded half away from zero to the kuruş. Reverse: the unit price (four places) whose forward
// total is the typed total, found in closed form and then checked against the forward rule.

#include "core/model/ordered_json.h"
#include "core/money/money.h"
#include "module/muhasebe/model/exact_decimal.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace muhasebe {

//! The document direction.
enum class FaturaType { satis, alis };

//! A drop-down choice: identifier and label.
struct SDropDownModel
{
    QString id;
    QString label;
    bool operator==(const SDropDownModel &) const = default;
};

//! The product chosen for a line.
struct StockSearchResultModel
{
    QString str;
    QJsonObject product;
};

//! Why a line's figures could not be computed; the figures are then all zero.
enum class LineRefusal {
    None,
    FixedDiscountAboveSubtotal, //!< a "sabit" discount larger than the subtotal
    PercentAbove100,            //!< an "oran" discount above 100 %
    BeyondBounds,               //!< a quantity, price or subtotal beyond what a line may hold
};

//! The bounds of a line: at most 1 000 000 of a unit at 100 000 000 each (both in
//! ten-thousandths), and a subtotal of at most 10 000 000 000 (in kuruş). The server refuses
//! the same.
inline constexpr qint64 kMaxLineQuantityUnits = 1'000'000LL * 10'000;
inline constexpr qint64 kMaxLinePriceUnits = 100'000'000LL * 10'000;
inline constexpr qint64 kMaxLineKurus = 10'000'000'000LL * 100;

//! The computed figures of a line.
struct LineAmounts
{
    core::Money araToplam;
    core::Money indirimTutar;
    core::Money toplamIndirimTutar;
    core::Money burutTutar;
    core::Money matrah;
    core::Money otvToplam;
    core::Money konaklamaTutar;
    core::Money kdvTutar;
    core::Money tevkifatTutar;
    core::Money toplam;
};

//! A withholding share a/b; none when the text is neither "all" nor "a/b" with both at least 1.
struct WithholdingShare
{
    qint64 a = 1;
    qint64 b = 1;
};
std::optional<WithholdingShare> withholdingShare(const QString &text);

class FisFaturaItemModel
{
public:
    FisFaturaItemModel(FaturaType evrakTipi, QString key);

    // What the user chose
    std::optional<QJsonObject> kayit; //!< the stored line; none for a new one
    FaturaType evrakTipi = FaturaType::satis;
    std::optional<SDropDownModel> indirimTuru; //!< "sabit" or "oran"
    QString key;
    std::optional<SDropDownModel> vergi; //!< identifier: VAT rate in percent
    std::optional<QJsonObject> depo;
    std::optional<QJsonObject> birim;
    std::optional<StockSearchResultModel> model;

    // The texts the page edits
    QString adetText = QStringLiteral("1");
    QString fiyatText = QStringLiteral("0");
    QString toplamText = QStringLiteral("0");
    QString indirimText = QStringLiteral("0");
    QString aciklama;
    QString otvText = QStringLiteral("0");

    QString tevkifatOrani = QStringLiteral("all");
    QString konaklamaOrani = QStringLiteral("0");
    bool konaklamaAktif = false;
    bool tevkifatAktif = false;
    bool otvAktif = false;
    bool aciklamaAktif = false;
    bool indirimAktif = false;

    Fixed4 adet;
    Fixed4 fiyat;   //!< unit price, taxes excluded, four places
    Fixed4 indirim; //!< an amount for "sabit", a percentage for "oran"
    Fixed4 otvOrani;

    //! Figures of the last calculation.
    const LineAmounts &amounts() const { return m_amounts; }
    LineRefusal refusal() const { return m_refusal; }

    //! The forward calculation from quantity, unit price and the switches.
    void calculateItem();
    //! The reverse calculation from a typed total: sets the unit price (when the quantity is
    //! above 0 and the rates allow one) and recomputes forward. Returns the unit price.
    Fixed4 calculateFromGenelToplam(core::Money total);
    //! `toplamText` = the total as money text with two decimals.
    void setTotalField();

    //! The element of "kalemler": the 26 wire keys, then "aciklama".
    core::OrderedJsonObject toJson() const;

    //! The VAT rate of the choice; 0 without one or for a text that does not parse.
    Fixed4 vatRate() const;

private:
    LineAmounts forward(Fixed4 price, LineRefusal *refusal) const;
    std::optional<WithholdingShare> activeShare() const;
    //! The four-place price nearest `estimate` whose forward total is `total`; the estimate
    //! itself when no price gives that total.
    Fixed4 exactPrice(Fixed4 estimate, core::Money total) const;

    LineAmounts m_amounts;
    LineRefusal m_refusal = LineRefusal::None;
};

//! The translation key of a refusal; empty for none.
QString lineRefusalKey(LineRefusal refusal);

} // namespace muhasebe
