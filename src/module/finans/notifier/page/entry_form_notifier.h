#pragma once

// What the finance entry forms' states share.
//
// `KeyedSaveNotifier`: the save every money form sends with one idempotency key, which belongs
// to the form until a save succeeds, so a save repeated after a lost answer books once. The
// loading flag marks the save; it goes off again after a failure (the form keeps its values)
// and stays on after a success, while the dialog or page closes.
//
// `EntryFormNotifier`: the forms that prepare a branch before anything can be entered
// (collection and payment, wallet credit load, income and expense). Branch loads are
// latest-wins: only the reply of the load started last is applied. A failed or malformed
// preparation is kept as `loadFailure` and shown with a retry, and the form is never saved
// before a load succeeded. It also keeps the currency choice and its buying or selling rate.
//
// `DatedEntryFormNotifier`: the forms among them with a date row shown as `entryDateText` and
// the main currency of the branch chosen first (collection and payment, wallet credit load).

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/finans/api/finans_wire.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace widget {
class TextController;
} // namespace widget

namespace finans {

//! `KeyedSaveNotifier`: see the top of this file.
class KeyedSaveNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    explicit KeyedSaveNotifier(QObject *parent = nullptr);
    ~KeyedSaveNotifier() override;

    //! What a save came to: `saved` when the server booked it; otherwise `message` says why
    //! (a check's text, or the server's words); `systemError` for a call that threw (no answer
    //! of the server).
    struct SaveOutcome
    {
        bool saved = false;
        QString message;
        bool systemError = false;
    };
    //! The key every save of this form sends until one succeeds.
    const QString &idempotencyKey() const { return m_idempotencyKey; }
    bool isSaving() const { return m_saving; }

protected:
    //! Sends `call` with the form's key under the loading flag; `successKey` is the message of
    //! a booking, and `failureText` (when given) words a failure's text. A success renews the
    //! key.
    QCoro::Task<SaveOutcome>
    runKeyedSave(std::function<QCoro::Task<core::RestResult>(QString key)> call, QString successKey,
                 std::function<QString(const QString &)> failureText = {});

private:
    bool m_saving = false;
    QString m_idempotencyKey;
};

//! `EntryFormNotifier`: see the top of this file.
class EntryFormNotifier : public KeyedSaveNotifier
{
    Q_OBJECT
public:
    explicit EntryFormNotifier(QObject *parent = nullptr);
    ~EntryFormNotifier() override;

    //! Selects `branch` and loads its preparation (see the top of this file). False when a
    //! later load started meanwhile and this reply was dropped.
    QCoro::Task<bool> loadBranch(core::ServerRecord branch);
    //! Loads the selected branch again (the retry of a failed load). False without a branch,
    //! or when a later load started meanwhile and this reply was dropped.
    QCoro::Task<bool> reload();

    //! A currency chosen: the main one takes the rate 1 and the buying side; another its rate
    //! of the side chosen, with every digit the server sent.
    virtual void selectCurrency(std::optional<core::ServerRecord> currency);
    //! "alis_kuru" / "satis_kuru": the side and the selected currency's rate of that side.
    void setRateSide(const QString &side);

    //! A branch was chosen and its load succeeded: the form below the branch row is shown.
    bool formReady() const { return selectedBranch.has_value() && m_loaded && !loadFailure; }
    QString getMainCurrencyIcon() const;
    QString getSelectedCurrencyIcon() const;
    //! A currency other than the main one is selected (its rate is typed).
    bool foreignCurrencySelected() const;

    QList<core::ServerRecord> branches;
    std::optional<core::ServerRecord> selectedBranch;
    QList<core::ServerRecord> currencies;
    std::optional<core::ServerRecord> selectedCurrency;
    QString rateSide = QStringLiteral("alis");
    widget::TextController *rateText = nullptr;
    //! The last load failed: shown with a retry in place of the form.
    std::optional<core::RestResult> loadFailure;

protected:
    //! The lists every preparation carries for the payment source.
    struct Sources
    {
        QList<core::ServerRecord> banks;
        QList<core::ServerRecord> accounts;
        QList<core::ServerRecord> registers;
    };
    //! "bankalar", "hesaplar" and "kasalar" of a preparation; none when one cannot be read
    //! (`required`: also when one is absent).
    static std::optional<Sources> readSources(const QJsonObject &result, bool required = false);
    //! The payment-source selector over `sources`; its choices notify.
    void initSources(const Sources &sources);
    //! The main currency among `currencies`; none when there is none.
    std::optional<core::ServerRecord> mainCurrency() const;
    //! The payment source chosen in the selector, with the register and the account it holds.
    PaymentSource chosenSource() const;

    //! Keeps `branchList` as the branch choices and loads `current` (the application's branch)
    //! or else the list's only branch; the application's wins, as loading both would leave the
    //! form to whichever answered last. With neither, loading goes off and the form waits for a
    //! choice.
    QCoro::Task<> openOn(QList<core::ServerRecord> branchList,
                         std::optional<core::ServerRecord> current);
    //! Forgets what belonged to the former branch, before its load starts.
    virtual void clearForBranch() {}
    //! The preparation call of `branch`, with every value it needs copied in.
    virtual std::function<QCoro::Task<core::RestResult>()>
    preparationCall(const core::ServerRecord &branch) const = 0;
    //! Applies a successful preparation reply; false when it is malformed (nothing applied).
    virtual bool applyPreparation(const QJsonObject &result) = 0;
    //! The currency or its rate changed.
    virtual void rateChanged() { notifyListeners(); }
    //! A refusal with an empty message is told with the general one.
    bool m_blankIsMissing = false;

private:
    core::LatestRequest m_loads;
    bool m_loaded = false;
};

//! `DatedEntryFormNotifier`: see the top of this file.
class DatedEntryFormNotifier : public EntryFormNotifier
{
    Q_OBJECT
public:
    explicit DatedEntryFormNotifier(QObject *parent, QDateTime now);
    ~DatedEntryFormNotifier() override;

    //! A date picked in the date row (an invalid one changes nothing). Notifies.
    void setDate(QDateTime picked);
    //! The selected currency is the branch's main one.
    bool isPrimaryCurrency() const;

    QDateTime date;
    widget::TextController *dateText = nullptr;
    std::optional<core::ServerRecord> primaryCurrency;

protected:
    //! Takes the main currency among `currencies` as the primary and the selected one; false
    //! when there is none (nothing changes).
    bool adoptMainCurrency();
};

} // namespace finans
