#pragma once

// What the collection, payment and instalment routes of the finance module share
// (finans_routes.cpp, finans_payment_routes.cpp, finans_taksit_routes.cpp).
//
// Records:
//   - a payment, collection ("in") or payment out ("out"), is a money movement "FinansHareket",
//     as income and expense entries are: "meblag" is its amount in the main currency (what the
//     registers and accounts sum), "total" the amount in its own currency ("currencyId", rate
//     "kurDeger" in main units per unit); the source "sourceType" ("nakit", "kk", "eft") with
//     "kasaId" or "hesapId"; "userId" the member, "staffId" who booked it, "tarih" its moment;
//   - its ledger posting (ledger.h) has the source "FinansHareket/<id>": a credit of kind
//     "tahsilat" for a collection, a debit of kind "odeme" for a payment out;
//   - a link "OdemeBaglanti" ties part of a payment to an instalment ("taksitId", with the
//     instalment's "orderId") or to an order ("orderId" alone): "amountKurus" in the main
//     currency, "entryKurus" in the payment's currency;
//   - an instalment "Taksit" owes "tutar", of which "odenen" is paid (the sum of its live
//     links), due "vadeTarih" ("dueDaysFromSeed" for a seeded one);
//   - an order "Siparis" owes what its sale debited (or its "tutar"); its open part is that
//     less the sale's collections and the payments linked to it;
//   - "FinansLog" keeps what happened to a payment or an instalment ("targetId", "message").
//
// Amounts are whole kuruş; the wire carries lira (body_readers.h).

#include "standin/envelope.h"
#include "standin/record_store.h"
#include "standin/router.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace standin {

class WriteTransaction;

namespace tahsilat {

inline const QString kModule = QStringLiteral("finans");
inline const QString kAuthError = QStringLiteral("auth_error");

inline const QString kPaymentClass = QStringLiteral("FinansHareket");
inline const QString kLinkClass = QStringLiteral("OdemeBaglanti");
inline const QString kInstalmentClass = QStringLiteral("Taksit");
inline const QString kOrderClass = QStringLiteral("Siparis");
inline const QString kLogClass = QStringLiteral("FinansLog");
inline const QString kUserClass = QStringLiteral("_User");
inline const QString kBranchClass = QStringLiteral("Sube");
inline const QString kRegisterClass = QStringLiteral("Kasa");
inline const QString kBankClass = QStringLiteral("Banka");
inline const QString kAccountClass = QStringLiteral("BankaHesap");
inline const QString kCurrencyClass = QStringLiteral("ParaBirimi");
inline const QString kUserPackClass = QStringLiteral("GymUserPackets");

//! Rates are kept in millionths of a main unit per unit of the currency.
constexpr qint64 kRateScale = 1'000'000;

//! Permissions of module "finans".
inline const QString kAddPayment = QStringLiteral("st_add_payment");
inline const QString kEditPayment = QStringLiteral("editPayment");
inline const QString kDateEdit = QStringLiteral("tarihDuzenler");
inline const QString kEditInstalment = QStringLiteral("editTaksit");
inline const QString kCancelInstalment = QStringLiteral("st_cancel_order_taksit");
inline const QString kCreateInstalment = QStringLiteral("st_cretate_order_taksit");
inline const QString kStatementRows = QStringLiteral("st_profile_report_page");
//! Who may see a member's balances: the statement and the profile's finance summary.
inline const QStringList kBalanceRights{kStatementRows, QStringLiteral("profilFinansOzet")};
//! The rights of the pages that open a payment's page: the statement's and the account
//! listing's rows and the cash flows ("showPaymentInfo"), the register and bank movements, the
//! cancelled entries, the date mismatches and the accrual errors.
inline const QStringList kPaymentPageRights{
    QStringLiteral("showPaymentInfo"),   QStringLiteral("kasaHareketleri"),
    QStringLiteral("bankaHareketleri"),  QStringLiteral("iptalGelirGiderGoruntule"),
    QStringLiteral("tarihFarkiOlanlar"), QStringLiteral("tahakkukHatalari")};
//! The rights of the pages that open an instalment's page: the statement's schedule, the
//! receivables reports and a payment's page (the instalments it paid).
inline const QStringList kInstalmentPageRights =
    QStringList{kStatementRows, QStringLiteral("st_vadeli_alacaklar")} + kPaymentPageRights;

// ---- reading records -------------------------------------------------------------------------

QList<Record> listAll(const RequestContext &context, const QString &className,
                      const QJsonObject &equals = {});
//! A record that is there and not removed ("remove"); none for an id that is not plain.
std::optional<Record> liveRecord(const RequestContext &context, const QString &className,
                                 const QString &id);
bool isCancelled(const Record &record);
//! A stored amount in kuruş: 0 when missing or unreadable (one broken record must not take the
//! figures of the others with it).
qint64 storedKurus(const Record &record, const QString &key);
//! An ISO-8601 text as a moment; a text without a zone is local time.
std::optional<QDateTime> isoMoment(const QJsonValue &value);
//! What an order sold: its title, the package of its sale, or its description.
QString orderTitle(const RequestContext &context, const Record &order);
//! The moment `key` of `body` sends (isoMoment); none when it is absent or null, refused
//! (texts::dateMissing) when it cannot be read.
std::optional<QDateTime> sentMoment(const QJsonObject &body, const QString &key);
QString isoText(const QDateTime &moment);
//! The caller holds `code` of module "finans" (administrators and managers hold every code).
bool granted(const RequestContext &context, const QString &code);
//! Throws 403 "auth_error" unless granted.
void requireGranted(const RequestContext &context, const QString &code);

// ---- instalments -----------------------------------------------------------------------------

struct InstalmentFigures
{
    qint64 totalKurus = 0;
    qint64 paidKurus = 0;
    QDateTime due; //!< invalid when the instalment has none
    qint64 openKurus() const { return std::max<qint64>(0, totalKurus - paidKurus); }
};
InstalmentFigures instalmentFigures(const Record &instalment);
//! What a member's instalments still owe: every instalment that is not cancelled, each with
//! its open part, and of that the part already due before `now`. The statement's remaining
//! instalments ("gelecekVadeToplami", "kalan_taksit") and the profile's instalment figure
//! ("vade", "taksit") are both `openKurus`, which is also the sum of "kalanTutar" over the
//! instalments the schedule lists by default, so the pages never disagree.
struct OpenInstalments
{
    qint64 openKurus = 0;
    qint64 overdueKurus = 0; //!< part of `openKurus`
};
OpenInstalments openInstalments(const QList<Record> &instalments, const QDateTime &now);
//! An instalment with its figures, read once (its due moment is a text to parse).
struct DatedInstalment
{
    Record record;
    InstalmentFigures figures;
};
OpenInstalments openInstalments(const QList<DatedInstalment> &instalments, const QDateTime &now);
//! The instalments with their figures, by due moment (stable: equal moments keep their order).
QList<DatedInstalment> byDueMoment(QList<Record> instalments);
//! The member's instalments, cancelled ones included, in the order they were stored.
QList<Record> memberInstalments(const RecordStore &store, const QString &accountNo,
                                const QString &memberId);

//! The instalment as the client reads it: the record with "vadeTarih", "paymentTotal",
//! "kalanTutar", "description", "ertelemeSayisi" and "cancel" always there.
QJsonObject instalmentJson(const Record &instalment);
QJsonObject instalmentJson(const DatedInstalment &instalment);

//! A new instalment of a member's debt, as every route that schedules one stores it.
struct NewInstalment
{
    QString branchId = {};
    QString memberId = {};
    //! In the main currency, above zero.
    qint64 amountKurus = 0;
    QDateTime due = {};
    QString description = {};
    //! Who booked it; none stored when empty.
    QString staffId = {};
    //! What it belongs to: "orderId" and "userPackId" of a sale, "faturaId" of an invoice,
    //! "kaynak" of a scheduled balance or a dated debit.
    QJsonObject origin = {};
};
//! The fields of `instalment` as stored: open (nothing paid), never postponed, not cancelled.
QJsonObject openInstalmentFields(const NewInstalment &instalment);

// ---- orders ----------------------------------------------------------------------------------

struct OrderFigures
{
    qint64 totalKurus = 0;
    qint64 paidKurus = 0;
    //! Open in live instalments of the order.
    qint64 scheduledKurus = 0;
    qint64 remainderKurus() const { return std::max<qint64>(0, totalKurus - paidKurus); }
    //! What a new instalment may still take.
    qint64 unscheduledKurus() const
    {
        return std::max<qint64>(0, remainderKurus() - scheduledKurus);
    }
};
OrderFigures orderFigures(const RequestContext &context, const Record &order);

// ---- currencies and sources ------------------------------------------------------------------

//! The name of `currency` in the caller's language `langCode` ("x-app-lang-code"): for a
//! currency of the catalogue, by its ISO code, in "az", "en" or "ar"; else the stored name (the
//! catalogue's Turkish one).
QString currencyName(const Record &currency, const QString &langCode);
//! `json`, a currency record as a route presents it, with the names the pages read a currency
//! by ("currencyName" in `langCode`, "currencyIcon", "mainCurrency", "exchangeRate",
//! "satisExchangeRate").
QJsonObject withCurrencyNames(QJsonObject json, const Record &currency, const QString &langCode);
//! A currency as the entry pages read it: its record with withCurrencyNames.
QJsonObject currencyJson(const Record &currency, const QString &langCode);
//! The active currencies, the main one first.
QJsonArray activeCurrencies(const RequestContext &context);
std::optional<Record> mainCurrency(const RequestContext &context);

//! A rate text or number ("34.56", 34.56) in millionths; none when unreadable, not above zero or
//! finer than a millionth.
std::optional<qint64> readRate(const QJsonValue &value);
//! `entryKurus` in the main currency at `rateScaled`, to the nearest kuruş.
qint64 toMain(qint64 entryKurus, qint64 rateScaled);

//! An entry's currency and the rate it books at, in millionths.
struct EntryCurrency
{
    QString currencyId;
    qint64 rate = kRateScale;
};
//! The currency of an entry's body ("currencyId"; none: the main one) and its rate: the main
//! currency books at 1 whatever rate came with it (old clients send 0.0); another must be active
//! and needs a rate ("kurDeger") above zero. Throws Refusal(400) otherwise.
EntryCurrency readCurrency(const RequestContext &context, const QJsonObject &body);

//! The checked source of money: "nakit" with a register of the branch (or of every branch),
//! "kk" or "eft" with a bank account of the branch (or of every branch) that takes card or
//! transfer. Throws Refusal(400) otherwise.
struct Source
{
    QString type;
    QString registerId;
    QString accountId;
};
Source readSource(const RequestContext &context, const QJsonObject &body, const QString &branchId);
//! The ledger's form of a source: {"source": "cash"|"kk"|"eft", "kasaId"|"bankAccountId"}.
QJsonObject postingPayment(const Source &source);

//! An amount of a request: lira with at most two decimals, above zero.
qint64 positiveAmount(const QJsonObject &body, const QString &key, const QString &notPositive);

// ---- payments --------------------------------------------------------------------------------

//! The live links of a payment (or of an instalment, an order: `key` "taksitId", "orderId").
QList<Record> liveLinks(const RequestContext &context, const QString &key, const QString &id);
//! The moment of a payment ("tarih", else its creation).
QDateTime paymentMoment(const Record &payment);
//! The moment a report files a movement at: its "tarih"; a seeded one's its seeding less
//! "monthsBeforeSeed" months and "daysBeforeSeed" days, so that the demo's earlier months stay
//! out of the dashboard's month.
QDateTime movementMoment(const Record &movement);
//! The payment record as the payment page reads it, links inside.
QJsonObject paymentJson(const RequestContext &context, const Record &payment);
//! The log rows of a record, oldest first.
QJsonArray logsOf(const RequestContext &context, const QString &targetId);
void writeLog(const RequestContext &context, const QString &targetId, const QString &message);

//! A collection ("in") or payment out ("out") to be booked.
struct PaymentBooking
{
    bool collection = true;
    QString memberId;
    QString branchId;
    Source source;
    //! In the main currency, and in the payment's own currency at `rateScaled`.
    qint64 mainKurus = 0;
    qint64 entryKurus = 0;
    QString currencyId;
    qint64 rateScaled = kRateScale;
    QString kurAlisSatis;
    QDateTime moment;
    QString aciklama;
    //! Further fields of the payment record ("orderId", "tahakkukTurId", "taksitId").
    QJsonObject extra;
};
//! Writes the payment record "FinansHareket" and its ledger posting (source
//! "FinansHareket/<id>": a credit of kind "tahsilat" or a debit of kind "odeme") in the caller's
//! transaction; returns the stored payment.
Record bookPayment(const RequestContext &context, const WriteTransaction &transaction,
                   const PaymentBooking &booking);
//! Ties `mainKurus` (`entryKurus` in the payment's currency) of a payment to an instalment or an
//! order (`target`: {"taksitId", "orderId"} or {"orderId"}).
void linkPayment(const RequestContext &context, const QString &paymentId, const QString &memberId,
                 const QJsonObject &target, qint64 mainKurus, qint64 entryKurus);

//! Reverses a payment in the caller's transaction: the payment cancelled, its postings
//! cancelled, its links cancelled and the instalments they paid given their share back.
void cancelPayment(const RequestContext &context, const WriteTransaction &transaction,
                   const Record &payment, const QString &reason);

QString liraText(qint64 kurus);

// ---- what a movement's income was for ---------------------------------------------------------

//! What a money movement was taken for, as every cash-flow report files it: the fields its rows
//! carry ("orderId", "odemePlani", "ordergympack", "ordercabinetid", "ordergunlukgiris",
//! "ordertype", "direkuruntip") and the income category they give.
struct IncomeKind
{
    QString orderId;
    QString instalmentId;
    //! The order's kind: "paket", "dolap", "gunluk_giris", "credit", "market", ...
    QString orderType;
    QString gymPack;
    QString cabinet;
    QString dayPass;
    //! "qr" or "kart" for a sale through the mobile application or of a card.
    QString direct;

    //! "paket", "kart", "mobil", "market_kredi_giris", "market_perakende", "taksit_odemesi",
    //! "dolap_kiralama", "gunluk_giris" or "diger".
    QString category() const;
    //! The shop's own money: its retail sales and its credit loads (and the shop's expenses).
    bool shop() const;
    //! Writes the seven fields into a report row (null where a field does not apply).
    void writeTo(QJsonObject &row) const;
};

//! The orders, instalments and links one request files its movements by, read once.
class IncomeKinds
{
public:
    explicit IncomeKinds(const RequestContext &context);
    //! The movement's own order first, then the instalment it pays, then an order it is linked
    //! to, then its own kind: a till sale (source "market"), a shop movement (type "market"), a
    //! wallet load ("cuzdan_yukleme"), a locker rental, a card fee, a mobile QR definition, a
    //! package ("paket"); anything else is "diger".
    IncomeKind of(const Record &movement) const;

private:
    QHash<QString, Record> m_orders;
    QHash<QString, Record> m_instalments;
    QHash<QString, QList<Record>> m_links;
};

} // namespace tahsilat
} // namespace standin
