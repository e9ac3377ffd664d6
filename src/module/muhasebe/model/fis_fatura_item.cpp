/*
 * Calculates a document line from its price to its total, and back from a wanted total to a price.
 * calculateItem stores what forward returns; calculateFromGenelToplam estimates a price in
 * floating point, has exactPrice correct it against forward, and then recalculates. setTotalField
 * and toJson read the stored amounts without refreshing them, so calculateItem must run after a
 * change to an input. Amounts are whole kuruş, and prices, quantities and numeric rates are
 * ten-thousandths.
 */
#include "module/muhasebe/model/fis_fatura_item.h"

#include <QJsonValue>
#include <cmath>
#include <cstdlib>

namespace muhasebe {

namespace {
const QString kSabit = QStringLiteral("sabit");
const QString kOran = QStringLiteral("oran");

QJsonValue recordOrNull(const std::optional<QJsonObject> &record)
{
    return record ? QJsonValue(*record) : QJsonValue(QJsonValue::Null);
}

QJsonValue money(core::Money amount)
{
    return amount.toDouble();
}
} // namespace

// Accepts a share above zero and up to the whole: "5/10" gives 5 and 10 unreduced, while "0/10",
// "11/10" and "5" give none. The lower bound on b also keeps zero out of the divisions made with
// the share.
std::optional<WithholdingShare> withholdingShare(const QString &text)
{
    if (text == QLatin1String("all"))
        return WithholdingShare{};
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return std::nullopt;
    bool aOk = false;
    bool bOk = false;
    const qint64 a = text.left(slash).trimmed().toLongLong(&aOk);
    const qint64 b = text.mid(slash + 1).trimmed().toLongLong(&bOk);
    if (!aOk || !bOk || a < 1 || b < 1 || a > b)
        return std::nullopt;
    return WithholdingShare{a, b};
}

FisFaturaItemModel::FisFaturaItemModel(FaturaType direction, QString lineKey)
    : evrakTipi(direction)
    , key(std::move(lineKey))
{}

// The rate is the tax's id read as a number, so "20" means 20 percent. No tax and an unreadable id
// both give 0, which the calculations treat as no VAT.
Fixed4 FisFaturaItemModel::vatRate() const
{
    if (!vergi)
        return {};
    return Fixed4::parse(vergi->id).value_or(Fixed4{});
}

std::optional<WithholdingShare> FisFaturaItemModel::activeShare() const
{
    if (!tevkifatAktif)
        return std::nullopt;
    return withholdingShare(tevkifatOrani);
}

// Leaves the line itself unchanged and reports through the result and `refusal`, which must not be
// null; that is what lets exactPrice try many prices without disturbing the stored amounts.
LineAmounts FisFaturaItemModel::forward(Fixed4 price, LineRefusal *refusal) const
{
    LineAmounts out;
    *refusal = LineRefusal::None;
    // price (10^-4) × quantity (10^-4) = 10^-8 lira; a kuruş is 10^6 of those. Beyond the
    // bounds the product would not fit the kuruş of a line: refused, never truncated.
    if (std::llabs(price.units()) > kMaxLinePriceUnits ||
        std::llabs(adet.units()) > kMaxLineQuantityUnits) {
        *refusal = LineRefusal::BeyondBounds;
        return LineAmounts{};
    }
    // The first rounding to kuruş: 98,3333 × 3 is 983333 × 30000 / 1000000 = 29499,99, so 29500
    // kuruş or 295,00. Later steps start from this rounded figure.
    const qint64 subtotalKurus =
        roundedQuotient(__int128(price.units()) * adet.units(), __int128(1000000));
    if (std::llabs(subtotalKurus) > kMaxLineKurus) {
        *refusal = LineRefusal::BeyondBounds;
        return LineAmounts{};
    }
    out.araToplam = core::Money::fromKurus(subtotalKurus);
    out.burutTutar = out.araToplam;

    // A zero or negative discount counts as none.
    if (indirimAktif && indirimTuru && indirim > Fixed4{}) {
        if (indirimTuru->id == kSabit) {
            // Ten-thousandths of a lira to kuruş: 12,3450 is 123450 / 100 = 1234,5, rounded to
            // 12,35. A discount equal to the subtotal is allowed and brings the line to zero.
            out.indirimTutar = core::Money::fromKurus(roundedQuotient(indirim.units(), 100));
            if (out.indirimTutar > out.araToplam)
                *refusal = LineRefusal::FixedDiscountAboveSubtotal;
        } else if (indirimTuru->id == kOran) {
            if (indirim > Fixed4::fromInt(100))
                *refusal = LineRefusal::PercentAbove100;
            else
                out.indirimTutar = percentOf(out.burutTutar, indirim);
        }
    }
    // A refused line returns blank amounts instead of half-finished ones, so it adds nothing to
    // the document sums.
    if (*refusal != LineRefusal::None)
        return LineAmounts{};
    if (out.indirimTutar > core::Money{}) {
        out.burutTutar -= out.indirimTutar;
        out.toplamIndirimTutar = out.indirimTutar;
    }
    // The order matters from here: otv and konaklama are taken on the discounted base, VAT on base
    // plus otv, and the withheld part on the rounded VAT. With a base of 100,00, otv 10 %, VAT 20
    // %, share 5/10 and konaklama 2 %: otv 10,00, VAT 22,00, withheld 11,00, konaklama 2,00, and a
    // total of 123,00.
    out.matrah = out.burutTutar;
    if (otvAktif)
        out.otvToplam = percentOf(out.matrah, otvOrani);
    const Fixed4 rate = vatRate();
    if (rate > Fixed4{})
        out.kdvTutar = percentOf(out.matrah + out.otvToplam, rate);
    if (vergi && rate > Fixed4{}) {
        if (const std::optional<WithholdingShare> share = activeShare()) {
            out.tevkifatTutar = core::Money::fromKurus(
                roundedQuotient(__int128(out.kdvTutar.kurus()) * share->a, share->b));
        }
    }
    if (konaklamaAktif)
        out.konaklamaTutar =
            percentOf(out.matrah, Fixed4::parse(konaklamaOrani).value_or(Fixed4{}));
    // Sales lines keep the VAT net of what is withheld; purchase lines keep the whole VAT and
    // take the withheld part off the total. Both reach the same total.
    if (evrakTipi == FaturaType::satis) {
        out.kdvTutar -= out.tevkifatTutar;
        out.toplam = out.burutTutar + out.otvToplam + out.kdvTutar + out.konaklamaTutar;
    } else {
        out.toplam =
            out.burutTutar + out.otvToplam + out.kdvTutar + out.konaklamaTutar - out.tevkifatTutar;
    }
    return out;
}

Fixed4 FisFaturaItemModel::exactPrice(Fixed4 estimate, core::Money total) const
{
    // The forward total never falls as the price rises (every step rounds monotonically), so
    // the price nearest the estimate whose total is exact is found by stepping out and halving.
    LineRefusal ignored = LineRefusal::None;
    // A refused price totals zero here, so stepping up past the bounds does not reach a positive
    // target and the search ends at the guard or the overflow test.
    const auto totalAt = [&](qint64 units) {
        return forward(Fixed4::fromUnits(units), &ignored).toplam;
    };
    const core::Money atEstimate = totalAt(estimate.units());
    if (atEstimate == total)
        return estimate;
    const bool up = atEstimate < total;
    const auto reached = [&](qint64 units) {
        const core::Money at = totalAt(units);
        return up ? at >= total : at <= total;
    };
    qint64 near = estimate.units();
    // The step doubles, so the distances tried from the estimate are 1, 3, 7, 15 and so on, in
    // ten-thousandths. `near` is the last price that did not reach the total.
    qint64 step = 1;
    qint64 far = 0;
    // A price beyond the 64-bit range is no answer: the estimate stands, as when no step
    // reaches (an estimate near the end of the range overflowed the next step before).
    if (__builtin_add_overflow(near, up ? step : -step, &far))
        return estimate;
    int guard = 0;
    while (!reached(far)) {
        // Ends the search before doubling the step could overflow 64 bits.
        if (++guard > 62)
            return estimate;
        near = far;
        step *= 2;
        if (__builtin_add_overflow(near, up ? step : -step, &far))
            return estimate;
    }
    // `reached` is false at near and true at far: halve towards the first price that reaches.
    while (std::llabs(far - near) > 1) {
        // Halving the distance avoids the sum near + far, which could overflow.
        const qint64 middle = near + (far - near) / 2;
        if (reached(middle))
            far = middle;
        else
            near = middle;
    }
    // Some totals cannot be hit: with a quantity of 1000 and no taxes, one price unit moves the
    // total by 10 kuruş, so 0,05 lies between two prices. The estimate is then returned, and the
    // line's total differs from the one asked for.
    return totalAt(far) == total ? Fixed4::fromUnits(far) : estimate;
}

void FisFaturaItemModel::calculateItem()
{
    m_amounts = forward(fiyat, &m_refusal);
}

Fixed4 FisFaturaItemModel::calculateFromGenelToplam(core::Money total)
{
    // With a zero or negative quantity no price is solved for: the present one stays and the line
    // is only recalculated.
    if (adet.units() > 0) {
        // total = (e − fixed) × (1 − p) × ((1 + o)(1 + v (1 − w)) + k), read with the same
        // switches as the forward calculation.
        long double p = 0;
        long double fixed = 0;
        if (indirimAktif && indirimTuru && indirim > Fixed4{}) {
            // A line has one kind of discount, so at most one of `p` and `fixed` is set. The fixed
            // one is rounded to kuruş as in forward, to keep the estimate close.
            if (indirimTuru->id == kOran)
                p = indirim.toDouble() / 100.0L;
            else if (indirimTuru->id == kSabit)
                fixed = static_cast<long double>(roundedQuotient(indirim.units(), 100));
        }
        const long double o = otvAktif ? otvOrani.toDouble() / 100.0L : 0.0L;
        const long double v = vatRate().toDouble() / 100.0L;
        long double w = 0;
        if (vergi && v > 0)
            if (const std::optional<WithholdingShare> share = activeShare())
                w = static_cast<long double>(share->a) / static_cast<long double>(share->b);
        const long double k =
            konaklamaAktif ? Fixed4::parse(konaklamaOrani).value_or(Fixed4{}).toDouble() / 100.0L
                           : 0.0L;
        // The factor from the subtotal to the total. A 10 % discount, VAT 20 % and share 5/10 give
        // 0,9 × 1,1 = 0,99; a total of 99,00 is then a subtotal of 10000 kuruş, and a quantity of
        // 2 gives 500000 units, a price of 50,0000.
        const long double m = (1.0L - p) * ((1.0L + o) * (1.0L + v * (1.0L - w)) + k);
        // A discount of 100 % makes the factor zero, and then no price can produce the total; the
        // price is left as it was.
        if (m > 0 && p <= 1.0L) {
            const long double subtotalKurus = static_cast<long double>(total.kurus()) / m + fixed;
            const long double priceUnits =
                subtotalKurus * 1000000.0L / static_cast<long double>(adet.units());
            // Keeps the value far enough inside 64 bits for llround to be defined.
            if (std::isfinite(double(priceUnits)) && std::fabs(priceUnits) < 9.0e17L) {
                const Fixed4 estimate = Fixed4::fromUnits(qint64(std::llround(priceUnits)));
                fiyat = exactPrice(estimate, total);
            }
        }
    }
    // Runs even when no new price was found, so the stored amounts and refusal match the current
    // inputs.
    calculateItem();
    return fiyat;
}

void FisFaturaItemModel::setTotalField()
{
    toplamText = m_amounts.toplam.toString();
}

core::OrderedJsonObject FisFaturaItemModel::toJson() const
{
    core::OrderedJsonObject json;
    json.insert(QStringLiteral("id"),
                kayit ? kayit->value(QStringLiteral("objectId")) : QJsonValue(QJsonValue::Null));
    json.insert(QStringLiteral("key"), key);
    if (model) {
        QJsonObject modelJson;
        modelJson.insert(QStringLiteral("str"), model->str);
        modelJson.insert(QStringLiteral("product"), model->product);
        json.insert(QStringLiteral("model"), modelJson);
    } else {
        json.insert(QStringLiteral("model"), QJsonValue(QJsonValue::Null));
    }
    // Unset choices are written as null, so their keys stay in the object.
    json.insert(QStringLiteral("vergi"), vergi ? QJsonValue(vergi->id) : QJsonValue::Null);
    json.insert(QStringLiteral("depo"), recordOrNull(depo));
    json.insert(QStringLiteral("birim"), recordOrNull(birim));
    json.insert(QStringLiteral("adet"), adet.toDouble());
    json.insert(QStringLiteral("indirim"), indirim.toDouble());
    json.insert(QStringLiteral("indirim_tur"),
                indirimTuru ? QJsonValue(indirimTuru->id) : QJsonValue::Null);
    json.insert(QStringLiteral("fiyat"), fiyat.toDouble());
    json.insert(QStringLiteral("a_otv"), otvAktif);
    json.insert(QStringLiteral("a_tev"), tevkifatAktif);
    json.insert(QStringLiteral("a_ind"), indirimAktif);
    json.insert(QStringLiteral("a_kon"), konaklamaAktif);
    json.insert(QStringLiteral("p_otv"), otvOrani.toDouble());
    json.insert(QStringLiteral("p_kon"), konaklamaOrani);
    // Sent as the text the line holds, since shares such as "5/10" and "all" are not plain
    // numbers.
    json.insert(QStringLiteral("p_tev"), tevkifatOrani);
    json.insert(QStringLiteral("v_araTolam"), money(m_amounts.araToplam));
    json.insert(QStringLiteral("v_indirimTutar"), money(m_amounts.indirimTutar));
    json.insert(QStringLiteral("v_toplamIndirimTutar"), money(m_amounts.toplamIndirimTutar));
    json.insert(QStringLiteral("v_burutTutar"), money(m_amounts.burutTutar));
    json.insert(QStringLiteral("v_otvToplam"), money(m_amounts.otvToplam));
    json.insert(QStringLiteral("v_konaklamaTutar"), money(m_amounts.konaklamaTutar));
    // For a sales line this is the VAT after the withheld part, for a purchase line the whole VAT:
    // 11,00 against 22,00 when half of 22,00 is withheld.
    json.insert(QStringLiteral("v_kdvTutar"), money(m_amounts.kdvTutar));
    json.insert(QStringLiteral("v_tevkifatTutar"), money(m_amounts.tevkifatTutar));
    json.insert(QStringLiteral("v_toplam"), money(m_amounts.toplam));
    json.insert(QStringLiteral("aciklama"), aciklama);
    return json;
}

QString lineRefusalKey(LineRefusal refusal)
{
    // Without a default label, compilers that check enum switches can report a new refusal that
    // has no key here.
    switch (refusal) {
    case LineRefusal::None:
        return {};
    case LineRefusal::FixedDiscountAboveSubtotal:
        return QStringLiteral("indirim_ara_toplamdan_buyuk_olamaz");
    case LineRefusal::PercentAbove100:
        return QStringLiteral("indirim_orani_100_den_buyuk_olamaz");
    case LineRefusal::BeyondBounds:
        return QStringLiteral("kalem_siniri_asiyor");
    }
    return {};
}

} // namespace muhasebe
