#pragma once

// The plain records of the till: a product and a product group as the till knows them, the cart
// of one sale screen with its lines, payments, coupons and customer account, and the sale message
// that goes to the server when a sale closes. They carry no rules (those are `MarketSaleMixin`'s):
// a JSON form with the wire's keys, and `fromJson` readers that throw `SaleRecordError` for a
// required key that is missing or of the wrong kind.
//
// Amounts are `core::Money` (integer kuruş); the wire keeps numbers, so `toJson` writes them as
// numbers with two decimals and `fromJson` reads a number, or a text with a decimal comma or
// point ("12,50", "12.5"), as the amount it writes, rounded half away from zero to the kuruş.
// Quantities and rates stay doubles. Records are values: copying one copies everything (a
// coupon's parameters and a warehouse record are JSON values, so a copy cannot change the
// source).
//
// The sale message carries the seller as account number, account name and staff record only:
// the session token and the lock verifier never leave the session (a staff record that holds a
// "sessionToken" loses it in `setAccount`).

#include "core/model/server_record.h"
#include "core/money/money.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace core {
class AccountModel;
}

namespace norvikmarket {

//! A required key of a record's JSON was missing or of the wrong kind.
class SaleRecordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

//! One product offered at the till.
struct ProductModel
{
    QString accountNo;
    QString objectId;
    QString productName;
    QString categoryId;
    QString imageUrl;
    //! "non" when the server row has no barcode; such a product matches no scanned code.
    QString productBarcode;
    core::Money price;
    //! The product's tax value as the server gives it; carried, never computed with.
    double tax = 0;
    double stockAmount = 0;
    bool remove = false;
    bool inSale = false;

    QJsonObject toJson() const;
    //! Every text key, "price", "tax", "stockAmount" and "remove" are required.
    static ProductModel fromJson(const QJsonObject &json);
};

//! One product group shown as a category tab.
struct ProductCategoryModel
{
    QString accountNo;
    QString objectId;
    QString groupName;
    bool enable = false;

    QJsonObject toJson() const;
};

//! A coupon the server accepted for this cart.
struct KuponModel
{
    QString objectId;
    QString kod;
    //! "freeproduct" or "cartdiscount" are the kinds the till acts on.
    QString type;
    //! The coupon's parameters as sent; "rate" is a discount percentage.
    QJsonValue parametreler;
    QJsonValue fullData;

    QJsonObject toJson() const;
    static KuponModel fromJson(const QJsonObject &json);
};

//! One line of the cart.
struct CartItemModel
{
    QString uuid;
    ProductModel product;
    double amount = 0;
    //! Unit price after the discount.
    core::Money price;
    double tax = 0;
    //! Discount per unit.
    core::Money discount;
    //! Unit price before the discount (0 on a gift line).
    core::Money originalPrice;
    //! The per-unit discount as a percentage of the original price, 0 to 100.
    double discountRate = 0;
    QString giftProductId;
    bool isGift = false;
    std::optional<KuponModel> kupon;
    //! The warehouse the goods leave from; written as its objectId, never read back.
    std::optional<core::ServerRecord> depo;

    QJsonObject toJson() const;
    static CartItemModel fromJson(const QJsonObject &json);
};

//! One payment taken for the cart.
struct PaymentModel
{
    //! "nakit", "kk", "sanal_kredi" or "puan".
    QString type;
    core::Money price;
    QString subType;
    //! Only "in" payments count in any total.
    QString direction = QStringLiteral("in");
    std::optional<KuponModel> kupon;

    QJsonObject toJson() const;
    static PaymentModel fromJson(const QJsonObject &json);
    //! The same payment with `newPrice` (the old amount when none is given).
    PaymentModel copyWith(std::optional<core::Money> newPrice = std::nullopt) const;
};

//! The member attached to the sale as its customer account.
struct CariModel
{
    QString accountNo;
    QString objectId;
    QString nameSurname;
    QString avatarUrl;
    //! In the sign the till shows (the server's sign turned).
    core::Money balance;
    core::Money credit;
    core::Money gunlukHarcamaLimiti;
    core::Money tekseferHarcamaLimiti;
    core::Money bugunHarcamaToplami;
    QStringList yasakliUrunIdListesi;
    QString gsmNo;
    //! Loyalty points, counted as money when paid with.
    core::Money puan;
    double indirimOran = 0;
    std::optional<QDateTime> indirimOranExpiryDate;
    //! The member's server record; not part of the JSON.
    std::optional<core::ServerRecord> user;

    QJsonObject toJson() const;
    //! Any key may be missing or null.
    static CariModel fromJson(const QJsonObject &json);
};

//! The cart of one sale screen.
struct CartModel
{
    QList<CartItemModel> items;
    QList<PaymentModel> payments;
    std::optional<CariModel> cari;
    QList<KuponModel> urunKuponlari;
    std::optional<KuponModel> indirimKuponu;

    QJsonObject toJson() const;
    static CartModel fromJson(const QJsonObject &json);
    //! A copy whose customer account has no server record (it goes through its JSON).
    CartModel copyWith() const;
};

//! The message sent when a sale closes. "accountModel" carries the account number, the name
//! and the staff record only: never the session token or the lock verifier.
struct SaleModel
{
    QString accountNo;
    std::optional<QString> accountName;
    QJsonObject staffRecord;
    CartModel cartModel;
    QDateTime time;
    //! "complete", "nakit", "kk", "sanal_kredi" or "rfid".
    QString op;
    QString staffId;
    QString orderKey;
    std::optional<QString> rfidNo;
    std::optional<core::ServerRecord> selectedKasiyer;

    //! Fills the account number (trimmed), the name, the staff record and `staffId` from
    //! `account`; nothing of its session.
    void setAccount(const core::AccountModel &account);
    QJsonObject toJson() const;
};

//! Number helpers of the wire: an amount as a number with two decimals, and back.
QJsonValue moneyJson(core::Money amount);
//! A JSON number, a text with one decimal comma or point ("12,50", "1.234" is 1.23) or a grouped
//! Turkish text ("1.234,56") as an amount, half away from zero to the kuruş; none otherwise.
std::optional<core::Money> moneyOf(const QJsonValue &value);

//! A quantity or a rate written out in full with at least one decimal, never in exponent form:
//! 10 gives "10.0", 12.5 gives "12.5" (receipts, discount and coupon messages, customer rates).
QString fullNumberText(double value);

} // namespace norvikmarket
