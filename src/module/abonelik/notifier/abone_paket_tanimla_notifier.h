#pragma once

// The state of the sale page: one catalogue package sold to one member (or, in upgrade mode,
// replacing a member package), with the branch it is sold in, the terms, the price with its
// discount, campaign and currency, the collections, the instalments, the monthly card plan and
// the totals that follow from them.
//
// Every rule is a pure function of model/sale_*.h; this class keeps the values, talks to the
// server (the sale preparation of a branch, the member's saved cards) and raises notices. Amounts
// are core::Money and typed amounts are read with Money::parse: an unreadable text is refused
// beside its field (inputError) and changes nothing, it never counts as 0.
//
// A branch belongs to the registers, accounts, campaigns, package groups and virtual POS
// accounts it offers: choosing another branch clears the collections, the campaign, the package
// group and the POS choice made for the old one, and says so (branchNotice, messageRaised).
//
// One idempotency key belongs to the sale form until its save succeeds.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/money/decimal_amount.h"
#include "core/money/money.h"
#include "core/page/base_notifier.h"
#include "module/abonelik/model/sale_defaults.h"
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

namespace sale {
//! A card typed for the monthly plan. It lives in the sale page's state only and goes out only
//! in the save request: it is never logged, stored or shown elsewhere.
struct CardEntry
{
    QString number; //!< as shown, grouped ("1234  5678  ...")
    QString expiry; //!< "MM/YY"
    QString cvv;
    QString holder;
};
} // namespace sale

//! The inputs whose typed text the state reads (and may refuse).
enum class SaleInput {
    Price,
    DiscountAmount,
    DiscountRate,
    Rate,
    CardFirstAmount,
    CardRecurringAmount,
    CardChargeCount,
    CardEveryMonths,
    PlanAmount,
    PlanCount,
    DayCount,
};

//! `AbonePaketTanimlaNotifier`: the sale page's state.
class AbonePaketTanimlaNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls: the notifier's own AbonelikApi unless a test replaces them.
    struct Calls
    {
        //! GET "yeni-abonelik-hazirla": package, branch, member ("" without one).
        std::function<QCoro::Task<core::RestResult>(QString packetId, QString branchId,
                                                    QString userId)>
            prepare{};
        //! GET "kayitli-kartlar/<userId>" {"sanalPosId"} on the module path "sanalpos".
        std::function<QCoro::Task<core::RestResult>(QString userId, QString sanalPosId)>
            savedCards{};
    };

    explicit AbonePaketTanimlaNotifier(QObject *parent = nullptr);
    ~AbonePaketTanimlaNotifier() override;

    void setCalls(Calls calls) { m_calls = std::move(calls); }

    //! The sale defaults of `packet` at `now` (sale_defaults.h), the price lock from the
    //! permission "st_user_paket_update_price", the member's e-mail for the card plan. Notifies
    //! nobody and waits on nothing.
    void init(std::optional<core::ServerRecord> member, std::optional<QJsonObject> upgraded,
              QJsonObject packet, bool upgrade, QDateTime now = QDateTime::currentDateTime());

    //! First load: the branch query of `selectedBranch` when one is set, else only the loading
    //! flag goes off (the page waits for a branch choice).
    QCoro::Task<> fetch();
    //! Stores the branch and runs the branch query under the loading flag. Another branch than
    //! the one before first clears the choices that belong to a branch (collections, campaign
    //! with the price it set, package group, virtual POS, saved cards) and raises branchNotice
    //! when any was set.
    QCoro::Task<> setSelectedBranch(core::ServerRecord branch);
    //! What a branch query came to: `current` is false when a later query started meanwhile
    //! (its reply was dropped and that query decides); `failure` the text of a failure.
    struct BranchQueryOutcome
    {
        bool current = true;
        std::optional<QString> failure{};
    };
    //! Asks the server to prepare the sale for the package, the branch and the member and loads
    //! the reply, unless a later query started meanwhile.
    QCoro::Task<BranchQueryOutcome> branchQuery();

    // ----- Dates and length ------------------------------------------------------------

    //! A start day picked: the start is its 00:00 and the end follows by the length in days.
    void setStartDay(QDate day);
    //! An end day picked: the end is its 00:00 and the length the whole days from the start.
    void setExpiryDay(QDate day);
    //! The length typed: the end follows from the start; a text that is not a whole number is
    //! refused beside the field and changes nothing. True when taken.
    bool setDayCountText(const QString &text);
    //! The end lies after the start (a sale ending before it starts is never offered for save).
    bool datesValid() const { return expiryDate > startDate; }

    // ----- Totals -----------------------------------------------------------------------

    //! Collected, scheduled and open, from the price and both lists.
    sale::SaleTotals totals() const;
    core::Money tahsilEdilenToplam() const { return totals().collected; }
    core::Money vadeToplami() const { return totals().scheduled; }
    core::Money aciktaMeblag() const { return totals().open; }
    //! The list and floor price in the chosen currency.
    core::Money listPrice() const;
    core::Money floorPrice() const;
    //! The price is under the floor price (the page warns and offers no save).
    bool belowFloor() const { return price.price < floorPrice(); }
    //! A save may be offered: the price is at least the floor, nothing is over-paid, the end
    //! lies after the start and every read input was accepted.
    bool canSave() const;

    // ----- Price, discount, campaign, currency -------------------------------------------

    //! The price typed; a refused text sets inputError(SaleInput::Price) and changes nothing.
    //! True when the text was taken. Each of these notifies.
    bool setPriceText(const QString &text);
    bool setDiscountAmountText(const QString &text);
    bool setDiscountRateText(const QString &text);
    //! Chooses a campaign (none: back to the list price). An unknown kind changes no amount.
    void selectCampaign(std::optional<core::ServerRecord> campaign);
    //! Chooses the currency: the main one is rate 1 and the buying kind; another takes its
    //! rate of `rateKind`. Everything priced from the catalogue is converted (convertPrices).
    void selectCurrency(core::ServerRecord currency);
    //! Switches between the buying and selling rate of the chosen currency and reprices.
    void setRateKind(sale::RateKind kind);
    //! The "currencyIcon" of the chosen currency, else of the main one; "" when neither.
    QString getCurrencyIcon() const;
    QString getMainCurrencyIcon() const;

    // ----- Collections and instalments ---------------------------------------------------

    //! Appends a collection unless refused (collectionRefusal against the open amount); the
    //! translation key of a refusal otherwise. Notifies when added.
    std::optional<QString> tahsilatEkle(sale::Collection collection);
    void tahsilatSil(int index);
    //! Appends one instalment unless refused (instalmentRefusal).
    std::optional<QString> vadeEkle(sale::Instalment instalment);
    void vadeSil(int index);
    //! Rebuilds the plan generator's preview from its amount and count texts and
    //! `ilkVadeTarihi`; a text that does not read empties the preview and is named in
    //! inputError. Notifies.
    void tempTaksitOlustur(const QString &amountText, const QString &countText);
    //! Appends the preview to the instalments unless its amount is refused; the refusal key
    //! otherwise. Notifies when added.
    std::optional<QString> planEkle();

    // ----- Monthly card plan -------------------------------------------------------------

    //! Switches the plan: on rebuilds the instalments from it, off empties them. Notifies.
    void setCardPlanActive(bool active);
    //! Reads the plan's inputs; while the plan is on, the instalments become its schedule (none
    //! for a refused input, which is named in inputError). Notifies.
    void setCardPlanInputs(const QString &firstAmount, const QString &recurringAmount,
                           const QString &chargeCount, const QString &everyMonths,
                           std::optional<QDate> start);
    //! Rebuilds the instalments from the read plan while it is on.
    void sanalPosBilgileriGuncelle();
    //! Chooses the virtual POS account (no saved-card load).
    void selectSanalPos(std::optional<core::ServerRecord> pos);
    //! Loads the member's saved cards at the chosen POS under the loading flag; without a POS
    //! or a member nothing is asked. A failure is raised as an error notice.
    QCoro::Task<> kayitliKartlariAl();

    // ----- Lead, representative, group, previous package ---------------------------------

    //! An active lead chosen (none: the empty choice); its owner becomes the representative
    //! when listed. Notifies.
    void selectAktifLead(std::optional<core::ServerRecord> lead);
    //! A representative chosen; without a lead category, the first active lead the
    //! representative owns is chosen with them. Notifies.
    void selectSatisTemsilcisi(std::optional<core::ServerRecord> representative);
    void selectLeadKategori(std::optional<core::ServerRecord> category);
    void selectPaketGrubu(std::optional<core::ServerRecord> group);
    //! The previous-package button: the sale starts when `memberPackage` ends and lasts the
    //! current length in days. False (nothing changes) when its end does not read.
    bool eskiPaketSonunaEkle(const QJsonObject &memberPackage);

    // ----- Save --------------------------------------------------------------------------

    //! A sale names its representative: representatives are listed, and no active lead (which
    //! brings its owner) is chosen.
    bool needsRepresentative() const;
    //! A sale for a chosen representative names the category of the new lead: categories are
    //! listed, none is chosen and no active lead is. An upgrade sends no lead and needs none.
    bool needsLeadCategory() const;
    //! The translation key of the first test the save fails ("temsilci_secin",
    //! "lead_kategori_secin", a refused date, price or plan), or none when it may be sent.
    std::optional<QString> saveRefusal() const;
    //! What a save came to: `saved` when the server booked it (the page closes with true);
    //! otherwise `message` says why (a refusal key translated, or the server's message).
    struct SaveOutcome
    {
        bool saved = false;
        QString message;
    };
    //! Tests, then posts the sale (or, in upgrade mode, the upgrade) with the form's
    //! idempotency key under the loading flag. The flag goes off again on a failure, every value
    //! stays; on success the key is renewed (saleSaved).
    QCoro::Task<SaveOutcome> kaydet();

    // ----- Idempotency -------------------------------------------------------------------

    //! The key every save of this sale form sends until one succeeds.
    const QString &idempotencyKey() const { return m_idempotencyKey; }
    //! A save succeeded: the next sale from this form is a new one.
    void saleSaved();

    //! The refusal shown beside an input; "" when its text was accepted.
    QString inputError(SaleInput input) const { return m_inputErrors.value(input); }

    // ----- State -------------------------------------------------------------------------

    // Entry.
    QJsonObject packet;
    std::optional<core::ServerRecord> customer;
    std::optional<QJsonObject> eskiPaket;
    bool yukseltme = false;
    bool fiyatKilitli = true;

    // Branch.
    QList<core::ServerRecord> branches;
    std::optional<core::ServerRecord> selectedBranch;
    bool hazir = false;
    bool hataVar = false;
    QString hataMesaji;
    //! What the last branch change cleared, said to the user; none when nothing was cleared.
    std::optional<QString> branchNotice;

    // Terms.
    QDateTime startDate;
    QDateTime expiryDate;
    int paketGunu = 0;
    int dayCount = 0;
    int sessionCount = 0;
    bool aySonuSinirla = false;
    QDateTime siparisTarihi = QDateTime::currentDateTime();
    QString faturaTipi = QStringLiteral("manuel");
    QString dondurmaHakki;
    QString dondurmaGun;
    QList<core::ServerRecord> paketGruplari;
    std::optional<core::ServerRecord> paketGrubu;
    //! The member's latest creditable and latest non-creditable package, when any.
    QList<QJsonObject> sonPaketler;

    // Price and currency. The catalogue amounts are in the main currency.
    core::Money listPriceMain;
    core::Money floorPriceMain;
    sale::PriceEntry price;
    QList<core::ServerRecord> currencyItems;
    std::optional<core::ServerRecord> currency;
    std::optional<core::ServerRecord> mainCurrency;
    sale::RateKind rateKind = sale::RateKind::Buying;
    //! The rate of the chosen currency, all its decimals kept (1 for the main currency).
    core::DecimalAmount rate = oneRate();
    QList<core::ServerRecord> kampanyalar;
    std::optional<core::ServerRecord> kampanya;

    // People.
    QList<core::ServerRecord> satisTemsilcileri;
    std::optional<core::ServerRecord> satisTemsilcisi;
    QList<core::ServerRecord> activeLeads;
    std::optional<core::ServerRecord> aktifLead;
    QList<core::ServerRecord> leadKategorileri;
    std::optional<core::ServerRecord> leadKategori;

    // Payments.
    QList<sale::Collection> tahsilatlar;
    QList<sale::Instalment> vadeler;
    QList<sale::Instalment> tempTaksitler;
    //! The plan generator's first due date (the page sets it: now + 31 days on opening).
    QDateTime ilkVadeTarihi = QDateTime::currentDateTime();
    core::Money tempPlanAmount;

    // Monthly card plan.
    bool sanalPosAktif = false;
    QList<core::ServerRecord> sanalPoslar;
    std::optional<core::ServerRecord> sanalPos;
    QList<QJsonObject> kayitliKartlar;
    bool kayitliKartKullan = false;
    std::optional<QJsonObject> seciliKart;
    sale::CardPlan cardPlan;
    bool anindaOdeme = true;
    QString email;
    //! The new card typed for the plan (used unless a saved card with a token is chosen).
    sale::CardEntry kart;

    // Notes.
    QString siparisNotu;

signals:
    //! A notice for the user: the branch change, a failed saved-card load.
    void messageRaised(const QString &text, bool isError);

private:
    //! The branch queries and the saved-card loads: only the latest reply of each is loaded.
    core::LatestRequest m_branchQueries;
    core::LatestRequest m_cardLoads;

    static core::DecimalAmount oneRate();
    //! Prices the sale again in the chosen currency: the campaign (converted) when one is
    //! chosen, else the discount rate kept, else the list price.
    void reprice();
    //! Clears the choices tied to the old branch; true when any of them was set.
    bool clearBranchChoices();
    void setInputError(SaleInput input, const QString &message);
    void loadPreparation(const QJsonObject &result);

    std::unique_ptr<AbonelikApi> m_api;
    Calls m_calls;
    QHash<SaleInput, QString> m_inputErrors;
    QString m_idempotencyKey;
    //! A save is on its way: a second one is not started.
    bool m_saving = false;
};

} // namespace abonelik
