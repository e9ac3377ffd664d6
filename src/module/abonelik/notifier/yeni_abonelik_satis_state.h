#pragma once

// The state of the new-sale dialog: one catalogue package sold to one member from the member's
// packages tab, as a new sale or as the renewal of a package the member holds. The server
// prepares the sale for a branch (registers, accounts, groups, campaigns, currencies,
// representatives, the member's leads and the package as sold there); the state fills the form
// with defaults, follows every edit of dates, rights, price and discount, takes payments on the
// spot, puts the unpaid rest on one due date and posts the sale in one request.
//
// Every rule that the sale page shares lives in model/sale_*.h (discounts, campaigns, whole
// days, collection refusals); this class keeps the values and the texts of the inputs, talks to
// the server and raises notices. Amounts are core::Money and typed amounts are read with
// Money::parse: an unreadable text is refused beside its field (inputError) and changes
// nothing, it never counts as 0.
//
// The request carries the net price (the price less its discount) as "price", the price the
// member is charged. Whatever stays unpaid becomes the member's debt, which the dialog has the
// user confirm (debtToConfirm) before the state posts.
//
// A branch belongs to its registers, accounts, campaigns and package groups: choosing another
// branch clears the payments, the campaign and the package group taken for the old one and says
// so (branchNotice, messageRaised).
//
// One idempotency key belongs to the dialog until its save succeeds, so a save that is retried
// after a lost answer books once.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/money/money.h"
#include "core/page/base_notifier.h"
#include "module/abonelik/api/abonelik_wire.h"
#include "module/abonelik/model/sale_plan.h"
#include "module/abonelik/model/sale_pricing.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace abonelik {

class AbonelikApi;

//! The inputs of the dialog whose typed text the state reads (and may refuse).
enum class SatisInput {
    Price,
    DiscountAmount,
    DiscountRate,
    UsageDays,
    SessionCount,
    CancelRights,
    FreezeCount,
    FreezeDays,
    DueDays,
    CollectionAmount,
};

//! One payment taken in the dialog: where the money went and its document number.
struct SatisPayment
{
    sale::Collection collection;
    //! Trimmed; empty for none.
    QString evrakNo;
    bool operator==(const SatisPayment &) const = default;
};

//! `YeniAbonelikSatisState` (the dialog's `_YeniAbonelikSatisDialogState`).
class YeniAbonelikSatisState : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls: the state's own AbonelikApi unless a test replaces them.
    struct Calls
    {
        //! GET "yeni-abonelik-hazirla": package, branch, member.
        std::function<QCoro::Task<core::RestResult>(QString packetId, QString branchId,
                                                    QString userId)>
            prepare{};
        //! POST "abone-paket-ekle/<userId>" carrying "x-idempotency-key" `key`.
        std::function<QCoro::Task<core::RestResult>(PackageSale sale, QString userId, QString key)>
            save{};
    };

    //! The member, the chosen catalogue package and, for a renewal, the member package renewed.
    //! The permissions of the signed-in user are read here.
    YeniAbonelikSatisState(core::ServerRecord member, QJsonObject packet,
                           std::optional<QJsonObject> renewedPack, QObject *parent = nullptr);
    ~YeniAbonelikSatisState() override;

    void setCalls(Calls calls) { m_calls = std::move(calls); }
    //! The clock every "now" and "today" is read from (tests fix it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock(); }

    // ----- Opening and preparation ----------------------------------------------------------

    //! Takes the branch list: its only branch, else `current` when listed, else the first.
    //! Without a branch the error "sube_secimi_yapin" stands and nothing is asked; otherwise the
    //! sale is prepared.
    QCoro::Task<> open(QList<core::ServerRecord> branchList,
                       std::optional<core::ServerRecord> current);
    //! Another branch picked: the payments, campaign and package group of the old one are
    //! cleared (and the user told when any was set), then the sale is prepared again. The
    //! selected branch picked again does nothing.
    QCoro::Task<> selectBranch(core::ServerRecord branch);
    //! Asks the server to prepare the sale for the selected branch and resets the form from the
    //! reply: lists, default choices, rights, dates, price, totals. A reply of an earlier
    //! preparation that arrives after a later one started is dropped.
    QCoro::Task<> hazirla();

    //! The form may be shown: prepared without an error.
    bool isReady() const { return !isLoading() && m_error.isEmpty() && m_packageRecord; }
    QString errorText() const { return m_error; }
    bool isSaving() const { return m_saving; }
    //! The save is offered: the form is ready and no save is running.
    bool canOfferSave() const { return isReady() && !m_saving; }

    // ----- Inputs ----------------------------------------------------------------------------

    const core::ServerRecord &member() const { return m_member; }
    const QJsonObject &chosenPacket() const { return m_packet; }
    const std::optional<QJsonObject> &renewedPack() const { return m_renewedPack; }
    bool isRenewal() const { return m_renewedPack.has_value(); }
    //! The package as the server wants it sold (its "packet"), else the chosen one; none before
    //! the preparation.
    const std::optional<QJsonObject> &packageRecord() const { return m_packageRecord; }

    //! The signed-in user may change price and discount (administrator, manager or
    //! "abonelik-st_user_paket_update_price").
    bool canEditPrice() const { return m_canEditPrice; }
    bool canEditOrderDate() const { return m_isAdminOrManager; }
    bool isAdminOrManager() const { return m_isAdminOrManager; }

    // ----- Lists and choices ----------------------------------------------------------------

    QList<core::ServerRecord> branches;
    std::optional<core::ServerRecord> selectedBranch;
    QList<core::ServerRecord> paketGruplari;
    QList<core::ServerRecord> kampanyalar;
    QList<core::ServerRecord> currencyItems;
    QList<core::ServerRecord> satisTemsilcileri;
    QList<core::ServerRecord> activeLeads;
    QList<core::ServerRecord> leadKategorileri;
    std::optional<core::ServerRecord> kampanya;
    std::optional<core::ServerRecord> paketGrubu;
    std::optional<core::ServerRecord> currency;
    std::optional<core::ServerRecord> satisTemsilcisi;
    std::optional<core::ServerRecord> aktifLead;
    std::optional<core::ServerRecord> leadKategori;
    //! What the last branch change cleared, said to the user; none when nothing was cleared.
    std::optional<QString> branchNotice;

    void selectSatisTemsilcisi(std::optional<core::ServerRecord> representative);
    void selectPaketGrubu(std::optional<core::ServerRecord> group);
    //! An active lead picked clears the lead category (none clears only the lead).
    void selectAktifLead(std::optional<core::ServerRecord> lead);
    //! A lead category picked clears the active lead (none clears only the category).
    void selectLeadKategori(std::optional<core::ServerRecord> category);

    // ----- Dates and rights -----------------------------------------------------------------

    QDateTime startDate;
    QDateTime endDate;
    QDateTime orderDate;
    //! The start was taken from the end of the renewed package.
    bool renewalStart = false;

    //! A start day picked: 00:00 of it; the end is 23:59:59 of the day the usage days later.
    void setStartDay(QDate day);
    //! An end day picked: 23:59:59 of it; the usage days become the whole days from the start.
    void setEndDay(QDate day);
    //! The usage days typed: the end moves to 23:59:59 of the day that many days after the
    //! start. A text that is not a whole number is refused beside the field.
    void setUsageDaysText(const QString &text);
    //! The order date picked, kept between the member's "createdAt" and now.
    void setOrderDate(const QDateTime &moment);
    //! The earliest order date: the member's "createdAt" (local), else none.
    std::optional<QDateTime> orderDateFloor() const;
    //! The rights fields; each is a whole number or refused beside its field.
    void setRightText(SatisInput input, const QString &text);
    void setOrderNote(const QString &text);
    //! The end lies before now (the dialog warns).
    bool endsInThePast() const { return endDate < now(); }

    // ----- Price, discount, campaign --------------------------------------------------------

    //! The price typed (blank: 0); the discount amount follows from the rate.
    void setPriceText(const QString &text);
    //! The discount amount typed (blank: 0); the rate follows from the price (kept at 0 price).
    void setDiscountAmountText(const QString &text);
    //! The discount rate typed (blank: 0); the amount follows from the price.
    void setDiscountRateText(const QString &text);
    //! A campaign chosen (none: no discount); an unknown kind changes no amount.
    void applyKampanya(std::optional<core::ServerRecord> campaign);

    //! The price as typed, read (the list price until the user changes it).
    core::Money price() const { return m_price; }
    //! The price less the discount, never below 0: what the member is charged.
    core::Money netTotal() const;
    core::Money discountAmount() const { return m_entry.discountAmount; }
    sale::Percent discountRate() const { return m_entry.discountRate; }
    core::Money collectedTotal() const;
    //! Net total less collected total.
    core::Money remaining() const { return netTotal() - collectedTotal(); }

    // ----- Payments -------------------------------------------------------------------------

    QList<SatisPayment> payments;
    //! The typed amount and document number of the next payment.
    void setCollectionText(const QString &text);
    void setEvrakNoText(const QString &text);
    //! Adds a payment of the collection amount through the payment source of kasaBankaModel;
    //! the refusal shown to the user otherwise (the amount unread, not above 0, above the
    //! remaining amount, or no register / account chosen), with nothing changed.
    std::optional<QString> addTahsilat();
    void removeTahsilat(int index);

    // ----- Due date -------------------------------------------------------------------------

    bool dueFlag = false;
    QDateTime dueDate;
    //! The due block is offered while something remains to be paid.
    bool offersDue() const { return remaining() > core::Money(); }
    void setDueFlag(bool on);
    //! The due days typed: the due date is 23:59:59 of the day that many days from today.
    void setDueDaysText(const QString &text);
    //! A due day picked: 23:59:59 of it; the due days become the whole days from now.
    void setDueDay(QDate day);
    //! The due date dropped: the flag off, the days "0" (the date keeps its value).
    void cancelDue();

    // ----- Texts of the inputs --------------------------------------------------------------

    //! The text the input shows now (the state writes back what follows from an edit).
    QString text(SatisInput input) const { return m_texts.value(input); }
    QString orderNote() const { return m_note; }
    QString evrakNoText() const { return m_evrakNo; }
    //! The refusal shown beside an input; "" when its text was accepted.
    QString inputError(SatisInput input) const { return m_inputErrors.value(input); }

    // ----- Save -----------------------------------------------------------------------------

    //! The first check the save fails, as the text shown to the user: a refused input, then
    //! "sube_secimi_yapin", "temsilci_secin", "lead_kategori_secin",
    //! "paket_baslangic_bitis_tarihinden_sonra_olamaz", "siparis_tutari_sifirdan_kucuk_olamaz",
    //! "vade_gunu_sifirdan_buyuk_olmali". None when the sale may be sent.
    std::optional<QString> saveRefusal() const;
    //! The amount that becomes the member's debt when saved (the user confirms it first, also
    //! when it goes on the due date); none when nothing remains.
    std::optional<core::Money> debtToConfirm() const;
    //! The request the save sends, built from the state.
    PackageSale buildRequest() const;

    //! What a save came to: `saved` when the server booked it; otherwise `message` says why.
    struct SaveOutcome
    {
        bool saved = false;
        QString message;
    };
    //! Checks (saveRefusal), then posts the sale with the dialog's idempotency key under the
    //! saving flag. The flag goes off again on a failure and every value stays; after a success
    //! it stays on (the dialog closes) and the key is renewed.
    QCoro::Task<SaveOutcome> save();

    //! The key every save of this dialog sends until one succeeds.
    const QString &idempotencyKey() const { return m_idempotencyKey; }

signals:
    //! A notice for the user (the branch change).
    void messageRaised(const QString &text, bool isError);

private:
    void loadPreparation(const QJsonObject &result);
    void resetForm();
    //! Net total, collected total and the suggested collection amount, after every change of
    //! price, discount or payments.
    void recomputePrice();
    void setText(SatisInput input, const QString &text) { m_texts.insert(input, text); }
    void setInputError(SatisInput input, const QString &message);
    int usageDays() const;
    //! Clears what belongs to the old branch; true when any of it was set.
    bool clearBranchChoices();

    core::ServerRecord m_member;
    QJsonObject m_packet;
    std::optional<QJsonObject> m_renewedPack;
    std::optional<QJsonObject> m_packageRecord;
    bool m_canEditPrice = false;
    bool m_isAdminOrManager = false;

    QString m_error;
    bool m_saving = false;
    core::Money m_price;
    sale::PriceEntry m_entry;
    QHash<SatisInput, QString> m_texts;
    QHash<SatisInput, QString> m_inputErrors;
    QString m_note;
    QString m_evrakNo;

    std::unique_ptr<AbonelikApi> m_api;
    Calls m_calls;
    std::function<QDateTime()> m_clock;
    core::LatestRequest m_preparations;
    QString m_idempotencyKey;
};

} // namespace abonelik
