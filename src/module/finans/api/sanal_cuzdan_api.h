#pragma once

// The virtual wallet's server client: ten operations under "finans/sanal-cuzdan", one request
// each, the RestResult handed back as it came (the caller checks the success flag).
//
// A wallet amount never reaches the wire as typed: callers read a typed amount with
// Money::parse (gift, deduction, transfer) or wallet::readCredit (a load, model/wallet_rules.h) and
// refuse what those refuse, and the body carries the amount in its shortest decimal form ("50.0",
// "12.5"). Money-moving posts carry an idempotency key: the caller sends them through
// sendKeyed with the form's key and keeps the key until the save succeeds.

#include "module/finans/api/finans_clients.h"

#include <QDateTime>
#include <QJsonObject>

namespace finans {

namespace path {
inline const QString sanalCuzdan = QStringLiteral("finans/sanal-cuzdan");
} // namespace path

//! The movements report's query.
struct WalletMovementQuery
{
    //! The report's branch choice as text: one identifier, a JSON list of them, or none.
    std::optional<QString> branch;
    //! Empty for both directions, "in" or "out".
    QString direction;
    QDateTime start;
    QDateTime end;
    PageWindow window;
    bool ascending = true;
    //! Empty when the caller has no staff filter.
    QString staffId;
};

//! Where the money of a paid load went: "nakit" into a register, "kk" or "eft" into a bank
//! account.
struct WalletLoadPayment
{
    QString source;
    core::Money price;
    QString kasaId;
    QString bankAccountId;
};

//! A credit load.
struct WalletLoad
{
    QString cariId;
    QString branch;
    //! Local ISO-8601 text without a zone.
    QString tarih;
    //! None: the credit is loaded without recording a payment.
    std::optional<WalletLoadPayment> payment;
    //! Whole credits.
    qint64 kredi = 0;
    EntryCurrency currency;
    QString aciklama;
};

namespace wallet_wire {

//! The amount in its shortest decimal form with one digit after the point: 50 is "50.0".
QString amountText(core::Money amount);

WireQuery statementQuery(const PageWindow &window);
WireQuery memberListQuery(const std::optional<QString> &branch, const PageWindow &window);
WireQuery movementQuery(const WalletMovementQuery &query);
WireQuery transferPrepareQuery(const QString &branchId);
WireQuery loadPrepareQuery(const std::optional<QString> &branch, const QString &userId);

//! "kredi", "cariId", "message" (gift and deduction alike).
core::OrderedJsonObject creditBody(const QString &userId, core::Money kredi,
                                   const QString &message);
//! "amount", "kasaId", "branchId".
core::OrderedJsonObject transferBody(core::Money amount, const QString &branchId,
                                     const QString &kasaId);
//! The payment entry of a paid load: "price", "source", then "kasaId" or "bankAccountId".
QJsonObject loadPaymentObject(const WalletLoadPayment &payment);
//! "cariId", "branch", "tarih", "payments" (one entry, or empty), "kredi", "price" (the same
//! whole number), "currencyId", "kurDeger", "kurAlisSatis", "aciklama".
core::OrderedJsonObject loadBody(const WalletLoad &load);

} // namespace wallet_wire

//! The wallet client; one instance per page, report or notifier.
class SanalCuzdanApi : public FinansPathRequest
{
public:
    explicit SanalCuzdanApi(QString modulePath = path::sanalCuzdan)
        : FinansPathRequest(std::move(modulePath))
    {}

    //! One member's wallet movements over every branch.
    QCoro::Task<core::RestResult> profilCuzdanExtre(QString userId, PageWindow window);
    //! Members whose wallets are in credit.
    QCoro::Task<core::RestResult> sanalCuzdanArtilar(std::optional<QString> branch,
                                                     PageWindow window);
    //! Members whose wallets are in debit.
    QCoro::Task<core::RestResult> sanalCuzdanEksiler(std::optional<QString> branch,
                                                     PageWindow window);
    QCoro::Task<core::RestResult> sanalCuzdanHareketleri(WalletMovementQuery query);
    QCoro::Task<core::RestResult> sanalCuzdanHediyeKredi(QString userId, core::Money kredi,
                                                         QString message);
    QCoro::Task<core::RestResult> sanalCuzdanEksilt(QString userId, core::Money kredi,
                                                    QString message);
    //! The wallet's totals ("toplamHediyeYukleme", "toplamNakitYukleme", "toplamHarcama",
    //! "aktarilabilecek") and the branch's registers ("kasalar").
    QCoro::Task<core::RestResult> kasayaAktarHazirla(QString branchId, QString userId);
    QCoro::Task<core::RestResult> kasayaAktar(QString userId, core::Money amount, QString branchId,
                                              QString kasaId);
    QCoro::Task<core::RestResult> krediYukle(WalletLoad load);
    //! "currencyItems", "kasalar", "bankalar", "hesaplar" of the branch.
    QCoro::Task<core::RestResult> yuklemeHazirla(std::optional<QString> branch, QString userId);
};

} // namespace finans
