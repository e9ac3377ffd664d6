#pragma once

// The state of the collection and payment entry (`TahsilatEklePageNotifier`): money taken from a
// member ("in") or paid to a member ("out") in one branch, from or into the payment source
// chosen, in any currency the server offers, and, for a collection, spread over the member's
// open instalments with the rest going to the balance.
//
// The rules are the pure functions of model/collection_rules.h; this class keeps the values,
// talks to the server and says what the page shows. Amounts are core::Money (kuruş): typed
// amounts are read with Money::parse and never count as 0 when unreadable.
//
// The branch loads, the currency choice and the keyed save are EntryFormNotifier's
// (entry_form_notifier.h).

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/money/money.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/notifier/page/entry_form_notifier.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace widget {
class TextController;
} // namespace widget

namespace finans {

//! What the collection page is opened with (every caller passes the member).
struct TahsilatEkleArgs
{
    core::ServerRecord user{};           //!< "cariId"; its "createdAt" bounds the date
    std::optional<core::Money> amount{}; //!< preset amount
    bool balanceMode = false;            //!< direction choice and the balance wording
    std::optional<QString> orderId{};    //!< "orderId"; no instalment spread while set
    std::optional<QString> taksitId{};   //!< one instalment only, its share read-only
    //! The branch of that instalment: the entry is booked there, or refused when the user may
    //! not work in it. None when the instalment's record names no branch.
    std::optional<QString> taksitBranchId{};
};

//! `TahsilatEklePageNotifier`: the collection page's state.
class TahsilatEklePageNotifier : public DatedEntryFormNotifier
{
    Q_OBJECT
public:
    //! The server calls; the finance client unless a test replaces them.
    struct Calls
    {
        //! GET "tahsilat-hazirla/<userId>" (direction "in") or "odeme-hazirla/<userId>".
        std::function<QCoro::Task<core::RestResult>(QString direction, QString branchId,
                                                    QString userId)>
            prepare{};
        //! POST "tahsilat-kaydet" with the form's idempotency key.
        std::function<QCoro::Task<core::RestResult>(CollectionEntry entry, QString key)>
            saveCollection{};
        //! POST "odeme-kaydet" with the form's idempotency key.
        std::function<QCoro::Task<core::RestResult>(PaymentEntry entry, QString key)> savePayment{};
    };
    //! The calls over FinanceProvider and a keyed request of the module path "finans".
    static Calls serverCalls();

    explicit TahsilatEklePageNotifier(TahsilatEkleArgs args, QObject *parent = nullptr,
                                      QDateTime now = QDateTime::currentDateTime());
    ~TahsilatEklePageNotifier() override;

    void setCalls(Calls calls) { m_calls = std::move(calls); }

    // ----- Loading ---------------------------------------------------------------------------

    //! Opening: loads `current` when the application has a selected branch, else the only
    //! branch of `branchList`; with neither, loading goes off and the page waits for a choice.
    //! `branchList` becomes the branch field's choices. Onto an instalment of a known branch,
    //! that branch is the only choice and is loaded; when `branchList` (the branches the user
    //! may work in) lacks it, nothing is loaded and `branchRefusal` says why.
    QCoro::Task<> open(QList<core::ServerRecord> branchList,
                       std::optional<core::ServerRecord> current);
    //! `subeSec`: selects the branch and loads its registers, banks, accounts, currencies and (for
    //! a collection) the member's open instalments. False when a later load started meanwhile
    //! and this reply was dropped.
    QCoro::Task<bool> subeSec(core::ServerRecord branch);
    //! Balance mode's direction row: "in" or "out"; reloads the branch when it changed.
    QCoro::Task<bool> setDirection(QString newDirection);

    // ----- Distribution ----------------------------------------------------------------------

    //! The distribution rule: the amount over the applied instalments, earliest due first, each
    //! up to its open part in the entry's currency (cut down to the kuruş), the rest to the
    //! balance; writes every instalment's share text. Notifies.
    void calculate();
    //! "taksitlere_tahsilat_dagit".
    void setDistribute(bool on);
    //! "sadece_en_yakin_vade": the overdue instalments (or the one due soonest) only, or all.
    void setEnYakinVade(bool onlyNearestDue);
    //! An instalment's apply box.
    void setApplied(int index, bool on);
    //! The user typed into an instalment's share: a share above the instalment's limit becomes
    //! the limit and the toast's text is returned; then the totals follow the typed shares.
    std::optional<QString> shareTyped(int index);
    //! Totals from the typed shares (`toBalance` negative when they exceed the amount). Notifies.
    void calculateFromTaksitInput();
    //! "meblagya_uygula": the amount becomes the sum of the shares.
    void meblagyaUygula();

    // ----- Currency, rate ---------------------------------------------------------------------

    //! The rate typed: the shares are spread again (as after selectCurrency and setRateSide).
    void rateTyped();

    // ----- What the page shows ----------------------------------------------------------------

    bool isTahsilat() const { return direction == collection::kDirectionIn; }
    //! The amount typed, read with Money::parse; none when blank or unreadable.
    std::optional<core::Money> typedAmount() const;
    //! The rate of the entry: 1 in the main currency, the typed one otherwise; none when a
    //! foreign rate is blank, zero or unreadable.
    std::optional<ExchangeRate> entryRate() const;
    //! An amount of the entry's currency in the main currency (unchanged without a usable rate).
    core::Money inMainCurrency(core::Money amount) const;
    //! The most instalment `index` can take in the entry's currency.
    core::Money shareLimit(int index) const;
    //! The currency row: more than one currency offered (or none chosen among those offered).
    bool showsCurrencyRow() const;
    //! The rate row: a currency other than the main one is selected.
    bool showsRateRow() const;
    //! The instalment section: a collection, no order, instalments loaded.
    bool showsInstalments() const;
    bool singleInstalmentMode() const { return taksitId.has_value(); }
    //! The shares add up to more than the amount ("meblagya_uygula" instead of the save).
    bool sharesAboveAmount() const;
    bool showsSaveButton() const
    {
        return formReady() && !sharesAboveAmount() && !instalmentMissing();
    }
    //! A collection onto one instalment whose branch's preparation does not list it: a save
    //! could only reach the balance, so none is offered.
    bool instalmentMissing() const
    {
        return singleInstalmentMode() && isTahsilat() && formReady() && instalments.isEmpty();
    }
    //! The date row: the user holds "tarihDuzenler" of module "finans".
    static bool mayChangeDate();

    // ----- Saving ----------------------------------------------------------------------------

    //! Checks the source, the date, the amount, the currency and rate and the shares, then
    //! posts the collection or payment with the form's key under the loading flag. The flag goes
    //! off again after a failure and every value stays; a success renews the key.
    QCoro::Task<SaveOutcome> kaydet();

    // ----- State -----------------------------------------------------------------------------

    core::ServerRecord user;
    QString direction = collection::kDirectionIn;
    bool balanceMode = false;
    std::optional<QString> orderId;
    std::optional<QString> taksitId;
    std::optional<QString> taksitBranchId;
    //! The instalment's branch is not among the user's: the form is this sentence alone.
    std::optional<QString> branchRefusal;
    widget::TextController *amountText = nullptr;
    widget::TextController *noteText = nullptr;
    widget::TextController *accrualTypeText = nullptr;
    QList<collection::OpenInstalment> instalments;
    //! Per instalment, list order: the apply flag and the share text (entry currency).
    QList<bool> applied;
    QList<widget::TextController *> shareTexts;
    bool distribute = false;
    bool onlyNearest = true;
    core::Money toInstalments;
    core::Money toBalance;

private:
    void clearForBranch() override;
    std::function<QCoro::Task<core::RestResult>()>
    preparationCall(const core::ServerRecord &branch) const override;
    bool applyPreparation(const QJsonObject &result) override;
    void rateChanged() override { calculate(); }
    void clearInstalments();
    collection::EntryForm entryForm() const;
    //! The amount for the rules: the typed one, 0 when blank or unreadable.
    core::Money amountOrZero() const;

    Calls m_calls;
    QDateTime m_now;
};

} // namespace finans
