#pragma once

// The texts the package catalogue and the deleted packages report derive from a package row
// (a "GymPackets" record as the catalogue list sends it), and the reading of a typed sale price.
// Plain functions, written once for both reports.

#include "core/money/money.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace abonelik::katalog {

//! The product's "currency", or "₺" without a product or a currency.
QString currency(const QJsonObject &row);
//! The branch's "branchName", or the text of "Tüm Şubeler" without one.
QString branchName(const QJsonObject &row);
//! A credit package: the text of `creditKey` ("seans" in the catalogue, "kredi" among the
//! deleted packages), a colon and "seansCredit" as it comes (0 when missing); a subscription:
//! the text of "abonelik".
QString kindText(const QJsonObject &row, const QString &creditKey);
//! "expiryDateLimit" (0 when missing), a blank and the text of "gun".
QString durationText(const QJsonObject &row);
//! The text of "satista" when "enable" is true, else of "satilmiyor".
QString statusText(const QJsonObject &row);
//! "price" (0 when missing) as it comes, a blank and the currency.
QString priceText(const QJsonObject &row);
//! The services of the package: "PT", "Studio", "Gym", "Yoga", "Masaj" of the true flags in that
//! order, joined by ", ", or the text of "genel" when none is.
QString serviceText(const QJsonObject &row);

//! A sale price typed in the number field (digits and "." as the decimal mark: "1.250" is 1,25,
//! "0" a free package): the amount, or the reason it is refused (blank, anything else, more
//! than two decimals that are not zeros, beyond the amount's range).
struct PriceReading
{
    std::optional<core::Money> price;
    QString refusal;
};
PriceReading readPrice(const QString &typed);

} // namespace abonelik::katalog
