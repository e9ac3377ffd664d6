#pragma once

// The finance module's server clients. Twelve small classes share one set of conventions:
//
//   - One operation sends exactly one request; a query or body carries every key the operation
//     lists, in that order, also when a value is empty (JSON null in a body, the key alone in a
//     query). The maps come from finans_wire.h, so tests compare them without a server.
//   - Results follow one of three patterns: plain (the RestResult as it came), strict (a failure
//     writes two log lines and throws core::ApiException with the server's message) and records
//     (the record list, or core::ApiException with the message).
//   - Every amount is a core::Money and reaches the wire through finans::moneyWireText.
//
// The ApiRequest subclasses hold the module path they were created with; the ProviderController
// subclasses make one ApiRequest per call.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/finans/api/finans_wire.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

namespace finans {

//! The module paths of the finance server interface.
namespace path {
inline const QString finans = QStringLiteral("finans");
inline const QString payment = QStringLiteral("finans/payment");
inline const QString taksit = QStringLiteral("finans/taksit");
inline const QString currency = QStringLiteral("finans/currency");
inline const QString extraType = QStringLiteral("finans/extra-type");
} // namespace path

//! An ApiRequest that remembers the module path its owner gave it.
class FinansPathRequest : public core::ApiRequest
{
public:
    explicit FinansPathRequest(QString modulePath)
        : m_modulePath(std::move(modulePath))
    {}
    //! The module path set when the object was created.
    const QString &modulePath() const { return m_modulePath; }

    //! GET with a query whose keys go out in order; keys without a value go out bare.
    QCoro::Task<core::RestResult> getQuery(QString module, QString endpoint, WireQuery query);
    //! DELETE without parameters.
    QCoro::Task<core::RestResult> deleteAt(QString module, QString endpoint);

private:
    QString m_modulePath;
};

//! Runs `send` on a fresh `Api` that carries `key`: every finance money save sends its form's
//! idempotency key this way, so a repeat books once. The client lives for this one send, so no
//! other call of a page (a preparation, a deletion) ever goes out with the key.
template <class Api>
QCoro::Task<core::RestResult>
sendKeyed(QString key,
          std::type_identity_t<std::function<QCoro::Task<core::RestResult>(Api &)>> send)
{
    Api api;
    api.setIdempotencyKey(std::move(key));
    QCoro::Task<core::RestResult> sent = send(api);
    co_return co_await std::move(sent);
}

//! Registers, bank accounts, debit and credit postings, accrual resends, account listings,
//! expenses and accrual errors. Module path "finans".
class FinansApi : public FinansPathRequest
{
public:
    explicit FinansApi(QString modulePath = path::finans)
        : FinansPathRequest(std::move(modulePath))
    {}

    // Cash registers (strict).
    //! The club's registers.
    QCoro::Task<core::RestResult> getKasalar();
    //! A new register of `branch`.
    QCoro::Task<core::RestResult> kasaEkle(QString branch, QString name);
    //! Renames a register.
    QCoro::Task<core::RestResult> kasaAdDegistir(QString branch, QString kasaId, QString name);
    //! Makes the register its branch's main register.
    QCoro::Task<core::RestResult> anaKasaYap(QString kasaId);

    // Bank accounts (strict).
    QCoro::Task<core::RestResult> getTumBankaHesaplari();
    //! Empty account number, IBAN or key go out as null; "branch" is always null.
    QCoro::Task<core::RestResult> bankaHesapEkle(QString bankId, BankAccountFields fields);
    QCoro::Task<core::RestResult> bankaHesapGuncelle(QString accountId, BankAccountFields fields);

    // Banks and branches (strict).
    //! The club's banks.
    QCoro::Task<core::RestResult> getBankalar();
    //! The club's branches (module "branch").
    QCoro::Task<core::RestResult> getSubeler();
    //! A new bank; an empty `branch` goes out as null (a bank of every branch).
    QCoro::Task<core::RestResult> bankaEkle(QString branch, bool eft, QString name, bool pos);
    QCoro::Task<core::RestResult> bankaGuncelle(QString bankId, QString branch, bool eft,
                                                QString name, bool pos);
    //! The bank's accounts.
    QCoro::Task<core::RestResult> getBankaHesaplari(QString bankId);

    // Spreadsheet imports (plain, nothing logged): one row each.
    //! An opening balance of a member.
    QCoro::Task<core::RestResult> excelBakiyeEkle(SpreadsheetRow row);
    //! A credit to a member's virtual wallet.
    QCoro::Task<core::RestResult> excelSanalKredi(SpreadsheetRow row);

    // Member postings and accrual resends (plain).
    QCoro::Task<core::RestResult> borclandirAlacaklandir(DebitCredit posting);
    QCoro::Task<core::RestResult> tahakkukYenidenGonder(QString paymentId);
    QCoro::Task<core::RestResult> tahakkukTahsilatYenidenGonder(QString paymentId);

    // Reports (plain).
    QCoro::Task<core::RestResult> getHesapDokum(DatedBranchPage query);
    //! The shown period narrows the expenses: "startDate" and "expiryDate" as the listing sends.
    QCoro::Task<core::RestResult> getMasraflar(DatedBranchPage page);
    QCoro::Task<core::RestResult> getTahakkukHatalari(PageWindow window);
    QCoro::Task<core::RestResult> getTahakkukTahsilatHatalari(PageWindow window);
};

//! Register lists, register statuses and register movements. Module path "finans".
class KasaHareketleriApi : public FinansPathRequest
{
public:
    explicit KasaHareketleriApi(QString modulePath = path::finans)
        : FinansPathRequest(std::move(modulePath))
    {}
    QCoro::Task<core::RestResult> getKasaList();
    //! "limit", "skip" and "branch" without values.
    QCoro::Task<core::RestResult> getKasaDurumlari();
    QCoro::Task<core::RestResult> getKasaHareketleri(MovementQuery query);
};

//! Bank account lists, account statuses and bank movements. Module path "finans".
class BankaHareketleriApi : public FinansPathRequest
{
public:
    explicit BankaHareketleriApi(QString modulePath = path::finans)
        : FinansPathRequest(std::move(modulePath))
    {}
    //! The held module path followed by "/banka", endpoint "tum-banka-hesaplari".
    QCoro::Task<core::RestResult> getBankAccountList();
    //! "limit", "skip" and "branch" without values.
    QCoro::Task<core::RestResult> getBankaHesapDurumlari();
    //! `MovementQuery::accountId` is the bank account.
    QCoro::Task<core::RestResult> getBankaHareketleri(MovementQuery query);
};

//! The club's currencies. Module path "finans/currency"; all plain.
class ParaBirimleriApi : public FinansPathRequest
{
public:
    explicit ParaBirimleriApi(QString modulePath = path::currency)
        : FinansPathRequest(std::move(modulePath))
    {}
    QCoro::Task<core::RestResult> getParaBirimleri();
    QCoro::Task<core::RestResult> getAllParaBirimleri();
    QCoro::Task<core::RestResult> activateParaBirimi(QString code);
    QCoro::Task<core::RestResult> updateParaBirimi(QString currencyId, ExchangeRate alis,
                                                   ExchangeRate satis);
    QCoro::Task<core::RestResult> makePrimary(QString currencyId);
    QCoro::Task<core::RestResult> deleteParaBirimi(QString currencyId);
};

//! Payment (transaction) types. Module path "finans/extra-type"; all plain.
class PaymentTypesApi : public FinansPathRequest
{
public:
    explicit PaymentTypesApi(QString modulePath = path::extraType)
        : FinansPathRequest(std::move(modulePath))
    {}
    QCoro::Task<core::RestResult> getPaymentTypes();
    QCoro::Task<core::RestResult> createPaymentType(PaymentTypeFields fields);
    QCoro::Task<core::RestResult> updatePaymentType(QString typeId, PaymentTypeFields fields);
    QCoro::Task<core::RestResult> deletePaymentType(QString typeId);
};

//! The quick new-type dialog of the income and expense entry. Module path "finans/extra-type".
class ExtraPaymentTypeApi : public FinansPathRequest
{
public:
    explicit ExtraPaymentTypeApi(QString modulePath = path::extraType)
        : FinansPathRequest(std::move(modulePath))
    {}
    //! Sends the amount as amount text.
    QCoro::Task<core::RestResult> addExtraType(PaymentTypeFields fields);
};

//! Income and expense entries, saved payments. Module path "finans/payment"; all plain.
class PaymentApi : public FinansPathRequest
{
public:
    explicit PaymentApi(QString modulePath = path::payment)
        : FinansPathRequest(std::move(modulePath))
    {}
    //! The registers, banks, accounts, payment types and currencies an entry can use.
    QCoro::Task<core::RestResult> gelirGiderHazirla(QString direction, QString branch,
                                                    std::optional<QString> paymentId = {});
    QCoro::Task<core::RestResult> gelirGiderKaydet(IncomeExpenseEntry entry);
    QCoro::Task<core::RestResult> getPaymentInfo(QString paymentId);
    QCoro::Task<core::RestResult> updatePayment(QString paymentId, PaymentEdit edit);
    QCoro::Task<core::RestResult> removePayment(QString paymentId);
    //! The shown period narrows the payments: "startDate" and "expiryDate" as the listing sends.
    QCoro::Task<core::RestResult> getTarihFarkiOlanlar(DatedBranchPage page);
};

//! Instalments. Module path "finans/taksit"; all plain.
class TaksitApi : public FinansPathRequest
{
public:
    explicit TaksitApi(QString modulePath = path::taksit)
        : FinansPathRequest(std::move(modulePath))
    {}
    QCoro::Task<core::RestResult> detay(QString taksitId);
    QCoro::Task<core::RestResult> taksitGuncelle(QString taksitId, QString aciklama, QString tarih,
                                                 core::Money tutar);
    QCoro::Task<core::RestResult> taksitSil(QString taksitId);
    QCoro::Task<core::RestResult> bakiyeVadelendir(QString userId, QString branch,
                                                   core::Money meblag, QString vadeTarih,
                                                   QString aciklama);
    //! The amount is a Money: a typed text is read with Money::parse by the caller.
    QCoro::Task<core::RestResult> sipariseVadeEkle(QString orderId, QString branch,
                                                   core::Money meblag, QString vadeTarih);
};

//! Register records. Makes one request per call.
class KasaProvider : public core::ProviderController
{
public:
    //! The registers; a failure without a message gives an empty list, one with a message
    //! throws core::ApiException.
    QCoro::Task<QList<core::ServerRecord>> getKasalar();
};

//! Bank and bank-account records. Makes one request per call.
class BankProvider : public core::ProviderController
{
public:
    //! Throws core::ApiException with the message (empty when the server gave none).
    QCoro::Task<QList<core::ServerRecord>> bankalar();
    QCoro::Task<QList<core::ServerRecord>> bankaninHesaplari(QString bankId);
};

//! Collections, payments, member accounts, report lists and the dashboard. Makes one request per
//! call; all plain.
class FinanceProvider : public core::ProviderController
{
public:
    //! The dashboard figures of `branch` (the branch record's id).
    QCoro::Task<core::RestResult> getHomePage(QString branch);

    QCoro::Task<core::RestResult> tahsilatHazirla(QString branch, QString userId);
    QCoro::Task<core::RestResult> odemeHazirla(QString branch, QString userId);
    QCoro::Task<core::RestResult> tahsilatKaydet(CollectionEntry entry);
    QCoro::Task<core::RestResult> odemeKaydet(PaymentEntry entry);

    QCoro::Task<core::RestResult> hesapExtresi(QString userId, int page, bool iptalGoster,
                                               bool calculateBalance = false);
    QCoro::Task<core::RestResult> guncelBakiye(QString userId);

    QCoro::Task<core::RestResult> hesapDokumu(QString userId, PageWindow window);
    QCoro::Task<core::RestResult> alacakliHesaplar(BranchPage page, bool ascending);
    QCoro::Task<core::RestResult> borcluHesaplar(BranchPage page, QString gender, bool ascending);
    QCoro::Task<core::RestResult> getBorclandirAlacaklandirHareketleri(BranchPage page);
    QCoro::Task<core::RestResult> kasaGelirGiderRapor(GelirGiderQuery query);
    QCoro::Task<core::RestResult> iptalGelirGider(BranchPage page);
    QCoro::Task<core::RestResult> iptalSiparisler(BranchPage page);
    QCoro::Task<core::RestResult> satislar(SalesQuery query);
    QCoro::Task<core::RestResult> getVadeliAlacaklarList(DatedBranchPage query);
    QCoro::Task<core::RestResult> getVadesiGecenVadeliAlacaklar(BranchPage page);
};

//! Held by the pages that never call the server through it.
class PaymentProvider : public core::ProviderController
{
};

} // namespace finans
