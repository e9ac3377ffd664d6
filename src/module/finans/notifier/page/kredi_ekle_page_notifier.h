#pragma once

// The state of the wallet credit load (`KrediEklePageNotifier`): whole credits loaded into a
// member's virtual wallet in one branch and, when "tahsil_edildi" is ticked, the payment taken
// for them booked with it: cash into a register, card or transfer into a bank account.
//
// The rules are the pure functions of model/wallet_rules.h; this class keeps the values, talks
// to the server and says what the form shows. The branch loads, the currency choice and the
// keyed save (a save repeated after a lost answer loads the credit once) are
// EntryFormNotifier's (entry_form_notifier.h).

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/finans/api/sanal_cuzdan_api.h"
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

//! `KrediEklePageNotifier`: the credit load form's state.
class KrediEklePageNotifier : public DatedEntryFormNotifier
{
    Q_OBJECT
public:
    //! The server calls; one `SanalCuzdanApi` of this notifier unless a test replaces them.
    struct Calls
    {
        //! GET "cuzdan-kredi-yukle-hazirla" for the branch and the member.
        std::function<QCoro::Task<core::RestResult>(QString branchId, QString userId)> prepare{};
        //! POST "cuzdan-kredi-yukle" with the form's idempotency key.
        std::function<QCoro::Task<core::RestResult>(WalletLoad load, QString key)> load{};
    };
    //! The calls over one `SanalCuzdanApi` of module path "finans/sanal-cuzdan".
    static Calls serverCalls();

    explicit KrediEklePageNotifier(QObject *parent = nullptr,
                                   QDateTime now = QDateTime::currentDateTime());
    ~KrediEklePageNotifier() override;

    void setCalls(Calls calls) { m_calls = std::move(calls); }

    // ----- Loading ---------------------------------------------------------------------------

    //! `init`: keeps the member, the dialog mode and the branch choices, then loads the
    //! application's branch, else the only branch of the list; with neither, loading goes off
    //! and the form waits for a branch.
    QCoro::Task<> init(core::ServerRecord member, bool dialogMode,
                       QList<core::ServerRecord> branchList,
                       std::optional<core::ServerRecord> current);
    //! `subeSec`: selects the branch and loads its currencies, registers, banks and accounts.
    //! False when a later load started meanwhile and this reply was dropped.
    QCoro::Task<bool> subeSec(core::ServerRecord branch);

    // ----- Editing ---------------------------------------------------------------------------

    //! The amount changed: the equivalent line follows. Notifies.
    void calculate();
    //! A currency chosen (none changes nothing): the main one takes the rate 1 and the buying
    //! side; another the rate of the side chosen, with all its digits.
    void selectCurrency(std::optional<core::ServerRecord> currency) override;
    //! "tahsil_edildi".
    void setCollected(bool on);
    void setLoading(bool loading) { setLoadingStatus(loading); }

    // ----- What the form shows ---------------------------------------------------------------

    //! The currency row: more than one currency offered.
    bool showsCurrencyRow() const { return formReady() && currencies.size() > 1; }
    //! The rate row: more than one currency, and one other than the main one selected.
    bool showsRateRow() const;
    //! The equivalent line: the selected and the main currency differ.
    bool showsEquivalent() const;
    //! The equivalent line's text (see wallet::equivalentLine).
    QString equivalentText() const;

    // ----- Saving ----------------------------------------------------------------------------

    //! Checks the payment source (when collected), the branch, the date, the credit (whole,
    //! above 0) and the rate, then posts the load with the form's key under the loading flag.
    //! The flag goes off again after a failure and every value stays; a success renews the key.
    QCoro::Task<SaveOutcome> kaydet();

    // ----- State -----------------------------------------------------------------------------

    core::ServerRecord user;
    bool dialogMode = false;
    widget::TextController *noteText = nullptr;
    widget::TextController *amountText = nullptr;
    bool collected = true;

private:
    void clearForBranch() override;
    std::function<QCoro::Task<core::RestResult>()>
    preparationCall(const core::ServerRecord &branch) const override;
    bool applyPreparation(const QJsonObject &result) override;

    Calls m_calls;
};

} // namespace finans
