#pragma once

// The state of the wallet credit load (`KrediEklePageNotifier`): whole credits loaded into a
// member's virtual wallet in one branch and, when "tahsil_edildi" is ticked, the payment taken
// for them booked with it: cash into a register, card or transfer into a bank account.
//
// The rules are the pure functions of model/wallet_rules.h; this class keeps the values, talks
// to the server and says what the form shows. Branch loads are latest-wins: only the reply of
// the load started last is applied. A failed load is kept as `loadFailure` and shown with a
// retry; the form is never saved before a load succeeded. One idempotency key belongs to the
// form until a save succeeds, so a save repeated after a lost answer loads the credit once.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/finans/api/sanal_cuzdan_api.h"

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
class KrediEklePageNotifier : public core::BaseNotifier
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
    //! Loads the selected branch again (the retry of a failed load).
    QCoro::Task<bool> reload();

    // ----- Editing ---------------------------------------------------------------------------

    //! The amount changed: the equivalent line follows. Notifies.
    void calculate();
    //! A currency chosen: the main one takes the rate 1 and the buying side; another the rate
    //! of the side chosen, with all its digits.
    void selectCurrency(std::optional<core::ServerRecord> currency);
    //! "alis_kuru" / "satis_kuru": the selected currency's buying or selling rate.
    void setRateSide(const QString &side);
    //! "tahsil_edildi".
    void setCollected(bool on);
    //! A date picked in the date row.
    void setDate(QDateTime picked);
    void setLoading(bool loading) { setLoadingStatus(loading); }

    // ----- What the form shows ---------------------------------------------------------------

    bool isPrimaryCurrency() const;
    QString getMainCurrencyIcon() const;
    QString getSelectedCurrencyIcon() const;
    //! A branch was chosen and its load succeeded: the rows below the branch are shown.
    bool formReady() const { return selectedBranch.has_value() && m_loaded && !loadFailure; }
    //! The currency row: more than one currency offered.
    bool showsCurrencyRow() const { return formReady() && currencies.size() > 1; }
    //! The rate row: more than one currency, and one other than the main one selected.
    bool showsRateRow() const;
    //! The equivalent line: the selected and the main currency differ.
    bool showsEquivalent() const;
    //! The equivalent line's text (see wallet::equivalentLine).
    QString equivalentText() const;

    // ----- Saving ----------------------------------------------------------------------------

    //! What a save came to: `saved` when the server booked it; otherwise `message` says why
    //! (a check's text, or the server's words); `systemError` for a call that threw.
    struct SaveOutcome
    {
        bool saved = false;
        QString message;
        bool systemError = false;
    };
    //! Checks the payment source (when collected), the branch, the date, the credit (whole,
    //! above 0) and the rate, then posts the load with the form's key under the loading flag.
    //! The flag goes off again after a failure and every value stays; a success renews the key.
    QCoro::Task<SaveOutcome> kaydet();
    const QString &idempotencyKey() const { return m_idempotencyKey; }

    // ----- State -----------------------------------------------------------------------------

    core::ServerRecord user;
    bool dialogMode = false;
    QList<core::ServerRecord> branches;
    std::optional<core::ServerRecord> selectedBranch;
    QDateTime date;
    widget::TextController *dateText = nullptr;
    widget::TextController *noteText = nullptr;
    widget::TextController *rateText = nullptr;
    widget::TextController *amountText = nullptr;
    QString rateSide = QStringLiteral("alis");
    QList<core::ServerRecord> currencies;
    std::optional<core::ServerRecord> selectedCurrency;
    std::optional<core::ServerRecord> primaryCurrency;
    bool collected = true;
    //! The last load failed: shown with a retry in place of the form.
    std::optional<core::RestResult> loadFailure;

private:
    //! Applies a successful preparation reply; false when one of its lists cannot be read.
    bool applyPreparation(const QJsonObject &result);

    Calls m_calls;
    core::LatestRequest m_loads;
    bool m_loaded = false;
    bool m_saving = false;
    QString m_idempotencyKey;
};

} // namespace finans
