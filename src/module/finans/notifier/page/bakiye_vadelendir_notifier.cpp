/*
 * Loads a member's balance, fills the amount field from it and sends the debt as one instalment.
 * init must supply the member before load, since the balance is asked for by the member's id, and
 * kaydet refuses until a load has produced a debt. Server access goes through the functions in
 * m_calls, which start out as the two coroutine helpers below and can be replaced.
 * AccountFormNotifier contributes the fields and runSave, which passes the idempotency key on to
 * the schedule call.
 */
#include "module/finans/notifier/page/bakiye_vadelendir_notifier.h"

#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "widget/model/text_controller.h"

#include <QPointer>

namespace finans {

using core::Lang;
using core::RestResult;
using core::ServerRecord;

namespace {

// A coroutine rather than a plain forward: the provider is a local and must live in the coroutine
// frame until the reply has arrived. The id is taken by value for the same reason.
QCoro::Task<RestResult> balVadeBalance(QString userId)
{
    FinanceProvider provider;
    auto asked = provider.guncelBakiye(std::move(userId));
    co_return co_await std::move(asked);
}

QCoro::Task<RestResult> balVadeSchedule(QString userId, balance_posting::ScheduleRequest request,
                                        QString key)
{
    // This function returns before the task has finished, so the lambda owns the id and the
    // request by move. References to the parameters would dangle.
    return sendKeyed<TaksitApi>(
        std::move(key), [userId = std::move(userId), request = std::move(request)](TaksitApi &api) {
            return api.bakiyeVadelendir(userId, request.branchId, request.meblag, request.vadeTarih,
                                        request.aciklama);
        });
}

} // namespace

// ----- AccountFormNotifier ------------------------------------------------------------------

AccountFormNotifier::AccountFormNotifier(QObject *parent)
    : KeyedSaveNotifier(parent)
{
    // Parented to the notifier, so Qt deletes the three controllers with it.
    amountText = new widget::TextController(QString(), this);
    dueDateText = new widget::TextController(QString(), this);
    descriptionText = new widget::TextController(QString(), this);
}

AccountFormNotifier::~AccountFormNotifier() = default;

void AccountFormNotifier::selectBranch(std::optional<ServerRecord> branch)
{
    selectedBranch = std::move(branch);
    notifyListeners();
}

void AccountFormNotifier::setDueDay(const QDate &day)
{
    // An invalid day is ignored and an earlier pick stays in `due`; kaydet therefore also looks at
    // the text.
    if (day.isValid())
        due = balance_posting::dueMoment(day);
}

QString AccountFormNotifier::selectedBranchId() const
{
    return selectedBranch ? selectedBranch->objectId() : QString();
}

QCoro::Task<AccountFormNotifier::SaveOutcome>
AccountFormNotifier::runSave(std::function<QCoro::Task<RestResult>(QString key)> call,
                             QString successKey)
{
    // Wraps the bare text as a failed result so that it gets the same wording as a failed server
    // reply.
    return runKeyedSave(std::move(call), std::move(successKey), [](const QString &text) {
        return balance_posting::failureText(RestResult::failure(text));
    });
}

// ----- BakiyeVadelendirNotifier -------------------------------------------------------------

BakiyeVadelendirNotifier::Calls BakiyeVadelendirNotifier::serverCalls()
{
    Calls calls;
    calls.balance = &balVadeBalance;
    calls.schedule = &balVadeSchedule;
    return calls;
}

BakiyeVadelendirNotifier::BakiyeVadelendirNotifier(QObject *parent)
    : AccountFormNotifier(parent)
    , m_calls(serverCalls())
{}

void BakiyeVadelendirNotifier::init(QList<ServerRecord> branchList, ServerRecord member)
{
    branches = std::move(branchList);
    user = std::move(member);
    dialogMode = true;
}

QCoro::Task<bool> BakiyeVadelendirNotifier::load()
{
    // Taken before the first suspension, so a load started later makes this one outdated.
    const quint64 generation = m_loads.next();
    QPointer<BakiyeVadelendirNotifier> self(this);
    loadFailure.reset();
    setLoadingStatus(true);
    RestResult reply;
    // Exceptions become failed replies; otherwise they would leave the coroutine before the
    // loading flag is cleared.
    try {
        auto asked = m_calls.balance(user.objectId());
        reply = co_await std::move(asked);
    } catch (const std::exception &error) {
        reply = RestResult::failure(QString::fromUtf8(error.what()));
    } catch (...) {
        reply = RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    }
    // The pointer is tested first because m_loads is a member and is gone with the notifier. An
    // outdated load leaves the loading flag alone, since the newer load still needs it and clears
    // it itself.
    if (!self || !m_loads.isCurrent(generation))
        co_return false;
    std::optional<balance_posting::BalanceReading> reading;
    if (reply.success)
        reading = balance_posting::readBalanceReply(reply.result);
    // Both failure branches leave balance, currency and m_loaded from an earlier load as they
    // were.
    if (!reply.success) {
        loadFailure = RestResult::failure(balance_posting::failureText(reply));
    } else if (!reading) {
        loadFailure = RestResult::failure(Lang::txt(QStringLiteral("bakiye_okunamadi")));
    } else {
        balance = reading->balance;
        currency = reading->currency;
        // Replaces whatever the user had typed, on a retry or reload too.
        amountText->setText(balance_posting::prefilledAmountText(balance));
        m_loaded = true;
    }
    setLoadingStatus(false);
    // True means this reply was the current one, not that it succeeded; loadFailure tells that.
    co_return true;
}

QString BakiyeVadelendirNotifier::getMainCurrencyIcon() const
{
    return balance_posting::currencyIcon(currency);
}

QCoro::Task<AccountFormNotifier::SaveOutcome> BakiyeVadelendirNotifier::kaydet()
{
    // An empty outcome without a message. It stops a second save, and a save against a balance
    // that is just being replaced.
    if (isSaving() || isLoading())
        co_return SaveOutcome{};
    if (!showsForm())
        co_return SaveOutcome{
            .message = Lang::txt(QStringLiteral("sadece_borc_bakiye_vadelendirilebilir"))};
    balance_posting::ScheduleForm form;
    form.balance = balance;
    form.branchId = selectedBranchId();
    form.amountText = amountText->text();
    // The text is the user's view of the day; without it nothing was picked.
    if (!dueDateText->text().trimmed().isEmpty())
        form.due = due;
    form.description = descriptionText->text();
    const balance_posting::ScheduleRequest request = balance_posting::scheduleRequest(form);
    if (!request.ok())
        co_return SaveOutcome{.message = request.error};
    // The lambda captures copies instead of `this`, so the call reads no member that may change or
    // vanish while it is under way.
    Calls calls = m_calls;
    const QString userId = user.objectId();
    auto saving = runSave(
        [calls, userId, request](QString key) { return calls.schedule(userId, request, key); },
        QStringLiteral("vade_eklendi"));
    co_return co_await std::move(saving);
}

} // namespace finans
