#pragma once

// The state of the plain debit or credit on a member's account
// (`BorclandirAlacaklandirNotifier`): "out" debits the member, optionally with a due day, "in"
// credits. It shares the form state and the keyed save of AccountFormNotifier
// (bakiye_vadelendir_notifier.h); the request follows balance_posting::postingRequest, so a due
// day goes out only while a debit's box is ticked.

#include "module/finans/notifier/page/bakiye_vadelendir_notifier.h"

namespace finans {

//! `BorclandirAlacaklandirNotifier`: the debit and credit form's state.
class BorclandirAlacaklandirNotifier : public AccountFormNotifier
{
    Q_OBJECT
public:
    //! The server call; the finance client unless a test replaces it.
    struct Calls
    {
        //! POST "finans/borclandir-alacaklandir" with the form's idempotency key.
        std::function<QCoro::Task<core::RestResult>(DebitCredit posting, QString key)> post{};
    };
    static Calls serverCalls();

    explicit BorclandirAlacaklandirNotifier(QObject *parent = nullptr);
    void setCalls(Calls calls) { m_calls = std::move(calls); }

    //! Stores the direction ("in" or "out"), the branch choices and the member; turns dialog
    //! mode on.
    void init(QString postingDirection, QList<core::ServerRecord> branchList,
              core::ServerRecord member);
    //! Nothing to ask the server before a save: the loading flag goes off.
    void load();

    bool isDebit() const { return direction == balance_posting::kDirectionOut; }
    //! The due-day box row: a debit only.
    bool showsDueBox() const { return isDebit(); }
    //! The due-day row: a debit with the box ticked.
    bool showsDueDay() const { return isDebit() && applyDue; }
    //! The box "vade_uygula". Notifies.
    void setApplyDue(bool on);

    //! The checks of balance_posting::postingRequest, then the posting call.
    QCoro::Task<SaveOutcome> kaydet();

    //! "in" or "out"; fixed for the form's life.
    QString direction;
    bool applyDue = false;

private:
    Calls m_calls;
};

} // namespace finans
