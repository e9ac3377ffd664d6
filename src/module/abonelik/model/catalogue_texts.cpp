/*
 * Turns one package row into display texts and a typed price into an amount or a refusal. The row
 * functions are independent of each other except that the price text takes its currency from the
 * same row. A missing key or an unexpected JSON type falls back to a default instead of failing.
 * The price reading goes through parsing, dropping surplus zeros, the two-digit check and the
 * range check, and stops at the first that fails.
 */
#include "module/abonelik/model/catalogue_texts.h"

#include "core/i18n/lang.h"
#include "report/model/value_text.h"

#include <QStringList>

namespace abonelik::katalog {

using core::Lang;

QString currency(const QJsonObject &row)
{
    // A missing or non-object "product" becomes an empty object, so the chain needs no check of
    // its own and ends at the fallback sign.
    const QJsonValue value =
        row.value(QStringLiteral("product")).toObject().value(QStringLiteral("currency"));
    return value.isString() && !value.toString().isEmpty() ? value.toString() : QStringLiteral("₺");
}

QString branchName(const QJsonObject &row)
{
    const QJsonValue name =
        row.value(QStringLiteral("branch")).toObject().value(QStringLiteral("branchName"));
    return name.isString() && !name.toString().isEmpty() ? name.toString()
                                                         : Lang::txt(QStringLiteral("Tüm Şubeler"));
}

QString kindText(const QJsonObject &row, const QString &creditKey)
{
    // Only the JSON value true counts; 1 or "true" gives the default false, and the row then reads
    // as a subscription.
    if (row.value(QStringLiteral("isCreditable")).toBool(false))
        return Lang::txt(creditKey) + u':' +
               report::valueText(row.value(QStringLiteral("seansCredit")), QStringLiteral("0"));
    return Lang::txt(QStringLiteral("abonelik"));
}

QString durationText(const QJsonObject &row)
{
    return report::valueText(row.value(QStringLiteral("expiryDateLimit")), QStringLiteral("0")) +
           u' ' + Lang::txt(QStringLiteral("gun"));
}

QString statusText(const QJsonObject &row)
{
    // A row without "enable" reads as not on sale.
    return Lang::txt(row.value(QStringLiteral("enable")).toBool(false)
                         ? QStringLiteral("satista")
                         : QStringLiteral("satilmiyor"));
}

QString priceText(const QJsonObject &row)
{
    return report::valueText(row.value(QStringLiteral("price")), QStringLiteral("0")) + u' ' +
           currency(row);
}

QString serviceText(const QJsonObject &row)
{
    // The order of this table is the order of the shown text: a row with isGym and isPt true gives
    // "PT, Gym".
    static const std::pair<const char *, const char *> services[] = {
        {"isPt", "PT"},     {"isStudio", "Studio"}, {"isGym", "Gym"},
        {"isYoga", "Yoga"}, {"isMassage", "Masaj"},
    };
    QStringList shown;
    for (const auto &[flag, text] : services) {
        if (row.value(QLatin1String(flag)).toBool(false))
            shown.append(QString::fromLatin1(text));
    }
    return shown.isEmpty() ? Lang::txt(QStringLiteral("genel")) : shown.join(QStringLiteral(", "));
}

PriceReading readPrice(const QString &typed)
{
    const core::AmountReading reading = core::readAmount(typed, core::AmountForm::PointDecimal);
    if (!reading.amount)
        return {std::nullopt, core::amountErrorMessage(reading.error)};
    // A copy, because the reading is const and the digits are shortened below. "1.250" has the
    // fraction "250" and becomes "25"; "1.000" stops at "00", since the loop never goes below two
    // digits.
    core::DecimalAmount amount = *reading.amount;
    // "1.250" is 1,25: zeros after the kuruş carry nothing.
    while (amount.fractionDigits.size() > 2 && amount.fractionDigits.endsWith(u'0'))
        amount.fractionDigits.chop(1);
    // Whatever is still longer than two digits carries a real third decimal: "1.255" is refused,
    // not rounded.
    if (amount.fractionDigits.size() > 2)
        return {std::nullopt, core::amountErrorMessage(core::AmountError::TooManyDecimals)};
    const std::optional<core::Money> price = core::Money::fromDecimal(amount);
    if (!price)
        return {std::nullopt, core::amountErrorMessage(core::AmountError::TooLarge)};
    // An empty refusal goes with a present price; each earlier return has no price and a message.
    return {price, QString()};
}

} // namespace abonelik::katalog
