#pragma once

// The state of the two account-posting forms a member's statement opens: scheduling the member's
// debt as one instalment (`BakiyeVadelendirNotifier`) and the plain debit or credit
// (`BorclandirAlacaklandirNotifier`, borclandir_alacaklandir_notifier.h).
//
// `AccountFormNotifier` holds what both forms share: the member, the branch choices and the
// chosen branch, the amount, due-day and description texts, the picked due moment and the save
// itself. Checks are the pure rules of model/balance_posting_rules.h. The save is the keyed save
// of every finance entry form (KeyedSaveNotifier), so a save repeated after a lost answer books
// once.
//
// The scheduling form loads the member's balance on opening; loads are latest-wins, and a failed
// or unreadable balance is kept as `loadFailure` and shown with a retry (never as "no debt").
// A balance reply without a currency is not a failure: the amount's symbol is then empty.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/money/money.h"
#include "module/finans/model/balance_posting_rules.h"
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

//! What both account-posting forms share (see the top of this file).
class AccountFormNotifier : public KeyedSaveNotifier
{
    Q_OBJECT
public:
    explicit AccountFormNotifier(QObject *parent = nullptr);
    ~AccountFormNotifier() override;

    //! Chooses the branch of the posting (no server call). Notifies.
    void selectBranch(std::optional<core::ServerRecord> branch);
    //! A day picked in the due-day row: its 23:59:59.999 local. Does not notify (the row shows
    //! the text itself).
    void setDueDay(const QDate &day);

    core::ServerRecord user;
    QList<core::ServerRecord> branches;
    std::optional<core::ServerRecord> selectedBranch;
    std::optional<QDateTime> due;
    widget::TextController *amountText = nullptr;
    widget::TextController *dueDateText = nullptr;
    widget::TextController *descriptionText = nullptr;
    //! The save button stands in a dialog footer below the form.
    bool dialogMode = false;

protected:
    QString selectedBranchId() const;
    //! Sends `call` with the form's key under the loading flag; `successKey` is the message of a
    //! booking. The flag goes off again after a failure (the form keeps its values); a success
    //! keeps it on (the dialog closes) and renews the key.
    QCoro::Task<SaveOutcome> runSave(std::function<QCoro::Task<core::RestResult>(QString key)> call,
                                     QString successKey);
};

//! `BakiyeVadelendirNotifier`: the scheduling form's state.
class BakiyeVadelendirNotifier : public AccountFormNotifier
{
    Q_OBJECT
public:
    //! The server calls; the finance clients unless a test replaces them.
    struct Calls
    {
        //! GET "finans/guncel-bakiye-sorgula/<userId>".
        std::function<QCoro::Task<core::RestResult>(QString userId)> balance{};
        //! POST "finans/taksit/bakiye-vadelendir/<userId>" with the form's idempotency key.
        std::function<QCoro::Task<core::RestResult>(
            QString userId, balance_posting::ScheduleRequest request, QString key)>
            schedule{};
    };
    static Calls serverCalls();

    explicit BakiyeVadelendirNotifier(QObject *parent = nullptr);
    void setCalls(Calls calls) { m_calls = std::move(calls); }

    //! Stores the branch choices and the member; turns dialog mode on.
    void init(QList<core::ServerRecord> branchList, core::ServerRecord member);
    //! Queries the balance; the amount text becomes the debt. A later load wins over an earlier
    //! one still on its way. False when this reply was dropped.
    QCoro::Task<bool> load();
    //! The currency's "currencyIcon"; empty without a currency or icon.
    QString getMainCurrencyIcon() const;

    //! The balance was read.
    bool loaded() const { return m_loaded; }
    //! Loaded, and there is no debt to schedule: only the warning is shown.
    bool showsOnlyDebtWarning() const { return m_loaded && !balance_posting::canSchedule(balance); }
    //! Loaded with a debt: the branch row (and, once a branch is chosen, the rest).
    bool showsForm() const { return m_loaded && balance_posting::canSchedule(balance); }

    //! The checks of balance_posting::scheduleRequest, then the schedule call.
    QCoro::Task<SaveOutcome> kaydet();

    core::Money balance;
    std::optional<core::ServerRecord> currency;
    //! The last load failed: shown with a retry.
    std::optional<core::RestResult> loadFailure;

private:
    Calls m_calls;
    core::LatestRequest m_loads;
    bool m_loaded = false;
};

} // namespace finans
