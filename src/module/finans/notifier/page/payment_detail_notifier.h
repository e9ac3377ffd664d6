#pragma once

// The state of the payment page: one payment record of the server (a collection or a payment
// out), its links to orders and instalments, its log, and the edit form for its date, amount,
// note, document number and source.
//
// A failed load is kept as `loadFailure` (the page shows it with a retry) and a page without a
// loaded record offers no action. An update is refused before it is sent when the amount does not
// read or is not above 0, or when the source lacks its register (cash) or its bank and account
// (card, transfer); the update carries only the register or the account that fits the source.
// The update and the cancellation each carry an idempotency key, kept until that action succeeds.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/money/money.h"
#include "core/page/base_notifier.h"
#include "module/finans/api/finans_wire.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class TextController;
}

namespace finans {

class PaymentApi;

//! One linked order or instalment of a payment, as its card shows it.
struct PaymentLink
{
    QString id;            //!< "orderId" or "taksitId"
    QDateTime date;        //!< "orderTarih" or "vadeTarih", local time; invalid when unreadable
    QString dateText;      //!< "dd-MM-yyyy HH:mm" for an order, "dd-MM-yyyy" for an instalment
    core::Money total;     //!< "orderTotal" or "tutar"
    core::Money amount;    //!< the part of this payment linked to it; always above 0
    core::Money remainder; //!< "remainder" or "kalanTutar"
    QString title;         //!< "orderTitle" or "description"
    bool direct = false;   //!< the order or instalment the payment was taken for
};

//! What the view shows of a payment record, read once per load.
struct PaymentSummary
{
    bool collection = false; //!< "direction" "in"
    QString branchName;
    bool hasAccount = false; //!< the record has a "cari"
    QString accountId;
    QString accountName; //!< "companyName" of a company, else "nameSurname"
    QString dateText;    //!< "tarih" as "dd-MM-yyyy HH:mm", local time
    core::Money total;
    QString currencySign; //!< "currencyIcon" of "parabirimi"; "₺" when missing
    QString sourceKey;    //!< "nakit", "kredi_karti", "havale_eft" or ""
    QString sourceDetail; //!< the register's "name" for cash, else the account's "accountName"
    core::Money linked;   //!< the linked amounts above 0, orders and instalments
    core::Money open;     //!< total minus linked: the advance not yet linked
    QString note;
    QString evrakNo;
    QString objectId;
    bool hasCreator = false;
    QString creatorId;
    QString creatorName;
    QString createdText; //!< "createdAt" as "dd-MM-yyyy HH:mm", local time
    bool systemRecord = false;
    bool cancelled = false;
};

namespace paydet {
//! The update's source code of a record: "nakit" for "cash", "kk" for "bank" with "extraType"
//! "pos", "eft" for another bank payment, "" for any other source.
QString sourceCode(const QJsonObject &payment);
//! A linked amount: above 0 or nothing (missing, 0, negative or unreadable).
std::optional<core::Money> linkedAmount(const QJsonValue &value);
//! The order rows of a payment with an amount above 0, latest "orderTarih" first.
QList<PaymentLink> orderLinks(const QJsonObject &payment);
//! The instalment rows with an amount above 0, latest "vadeTarih" first.
QList<PaymentLink> instalmentLinks(const QJsonObject &payment);
//! The view of a payment record.
PaymentSummary summary(const QJsonObject &payment);
} // namespace paydet

//! `PaymentEditNotifier`: the payment page's state.
class PaymentEditNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls: the notifier's own PaymentApi unless a test replaces them. The update
    //! and the removal are given the idempotency key they must carry.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>(QString paymentId)> info{};
        std::function<QCoro::Task<core::RestResult>(QString paymentId, PaymentEdit edit,
                                                    QString key)>
            update{};
        std::function<QCoro::Task<core::RestResult>(QString paymentId, QString key)> remove{};
    };

    explicit PaymentEditNotifier(QObject *parent = nullptr);
    ~PaymentEditNotifier() override;

    void setCalls(Calls calls) { m_calls = std::move(calls); }

    //! Stores both values.
    void init(bool hideAppBar, QString paymentId);
    //! Reloads the payment; only the latest of overlapping loads is taken. A failed load keeps
    //! what was loaded before and sets `loadFailure`; every load leaves edit mode.
    QCoro::Task<> load();

    //! Rebuilds the register, bank and account lists of the edit form from the last reply.
    void initBankaVeHesaplar();
    //! On: fills the form from the record and enters edit mode (a cancelled record stays in view
    //! mode). Off: leaves edit mode; the form keeps its texts.
    void setEditModel(bool on);
    //! "nakit", "kk" or "eft": clears the bank and the account; the register stays.
    void kaynakDegistir(const QString &source);
    void kasaSec(std::optional<core::ServerRecord> kasa);
    //! Chooses a bank and lists its accounts that fit the source; none only redraws.
    void bankaSec(std::optional<core::ServerRecord> bank);
    void bankaHesaplariGetir(const core::ServerRecord &bank);
    void hesapSec(std::optional<core::ServerRecord> account);
    //! The chosen bank's accounts of the payment's branch that fit the source; the primary
    //! account, else a single account, is chosen.
    void setBankaHesaplari();

    //! The translated reason the form cannot be sent, or none.
    std::optional<QString> updateRefusal() const;
    //! The update body of the form; none when refused.
    std::optional<PaymentEdit> editToSend() const;

    //! What an update or a cancellation came to.
    struct ActionOutcome
    {
        bool done = false;
        QString message; //!< translated success text, refusal or the server's message
    };
    //! Sends the form (after updateRefusal) under the loading flag; success sets `changed` and
    //! reloads, a failure keeps edit mode and the input.
    QCoro::Task<ActionOutcome> guncelle();
    //! Cancels the payment under the loading flag; success sets `changed` and reloads.
    QCoro::Task<ActionOutcome> iptal();

    //! True once a record is loaded and the last load did not fail: actions need it.
    bool actionsAllowed() const { return payment.has_value() && !m_loadFailure; }
    const std::optional<core::RestResult> &loadFailure() const { return m_loadFailure; }
    const PaymentSummary &view() const { return m_summary; }
    const QList<PaymentLink> &orderLinks() const { return m_orderLinks; }
    const QList<PaymentLink> &instalmentLinks() const { return m_instalmentLinks; }
    //! The key the next update or cancellation sends.
    const QString &editKey() const { return m_editKey; }
    const QString &removeKey() const { return m_removeKey; }
    //! The user may change the date ("tarihDuzenler").
    static bool mayChangeDate();
    //! The user may edit and cancel ("editPayment").
    static bool mayEdit();

    // ----- State ---------------------------------------------------------------------------

    widget::TextController *dateController = nullptr;
    std::optional<QDateTime> selectedDate;
    widget::TextController *amountController = nullptr;
    widget::TextController *noteController = nullptr;
    widget::TextController *evrakNoController = nullptr;
    QString kaynak = QStringLiteral("nakit");
    bool hideAppBar = false;
    bool changed = false;
    core::Money baglananToplam;
    QList<core::ServerRecord> kasaList;
    std::optional<core::ServerRecord> seciliKasa;
    std::optional<core::ServerRecord> seciliBanka;
    std::optional<core::ServerRecord> seciliHesap;
    QList<core::ServerRecord> hesapList;
    QList<core::ServerRecord> bankaList;
    QList<core::ServerRecord> posBankalar;
    QList<core::ServerRecord> eftBankalar;
    QList<core::ServerRecord> bankaHesaplari;
    QJsonArray kasalar;
    QJsonArray bankalar;
    QJsonArray tumHesaplar;
    QList<QJsonObject> logs;
    QString paymentId;
    std::optional<QJsonObject> payment;
    bool editMode = false;
    bool cancelled = false;
    QList<QJsonObject> orderbaglantilari;
    QList<QJsonObject> taksitbaglantilari;

private:
    //! Takes a successful detail reply; false when it holds no payment record.
    bool take(const QJsonObject &result);
    QString paymentBranch() const;

    std::unique_ptr<PaymentApi> m_api;
    Calls m_calls;
    core::LatestRequest m_loads;
    std::optional<core::RestResult> m_loadFailure;
    PaymentSummary m_summary;
    QList<PaymentLink> m_orderLinks;
    QList<PaymentLink> m_instalmentLinks;
    QString m_editKey;
    QString m_removeKey;
};

} // namespace finans
