/*
 * Turns the debit and credit form into one posting. kaydet copies the fields into a plain form
 * value, postingRequest answers with a posting or a refusal text, and runSave sends the posting
 * under the key it passes to the call. init has to come before kaydet, because direction and
 * member are set there, and load switches off the loading flag that makes kaydet do nothing.
 */
#include "module/finans/notifier/page/borclandir_alacaklandir_notifier.h"

#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "widget/model/text_controller.h"

namespace finans {

using core::Lang;
using core::RestResult;
using core::ServerRecord;

namespace {

QCoro::Task<RestResult> borcAlacakPost(DebitCredit posting, QString key)
{
    return sendKeyed<FinansApi>(std::move(key), [posting = std::move(posting)](FinansApi &api) {
        return api.borclandirAlacaklandir(posting);
    });
}

} // namespace

BorclandirAlacaklandirNotifier::Calls BorclandirAlacaklandirNotifier::serverCalls()
{
    return Calls{.post = &borcAlacakPost};
}

BorclandirAlacaklandirNotifier::BorclandirAlacaklandirNotifier(QObject *parent)
    : AccountFormNotifier(parent)
    , m_calls(serverCalls())
{}

void BorclandirAlacaklandirNotifier::init(QString postingDirection, QList<ServerRecord> branchList,
                                          ServerRecord member)
{
    direction = std::move(postingDirection);
    branches = std::move(branchList);
    user = std::move(member);
    dialogMode = true;
}

void BorclandirAlacaklandirNotifier::load()
{
    setLoadingStatus(false);
}

void BorclandirAlacaklandirNotifier::setApplyDue(bool on)
{
    applyDue = on;
    notifyListeners();
}

QCoro::Task<AccountFormNotifier::SaveOutcome> BorclandirAlacaklandirNotifier::kaydet()
{
    // A press during a running save or before loading ended gets a default outcome, and nothing is
    // sent.
    if (isSaving() || isLoading())
        co_return SaveOutcome{};
    balance_posting::PostingForm form;
    form.direction = direction;
    form.userId = user.objectId();
    form.branchId = selectedBranchId();
    form.amountText = amountText->text();
    form.applyDue = applyDue;
    // `due` keeps its value when the day's text is emptied, so the text decides whether a day is
    // handed over.
    if (!dueDateText->text().trimmed().isEmpty())
        form.due = due;
    form.description = descriptionText->text();
    const balance_posting::PostingRequest request = balance_posting::postingRequest(form);
    if (!request.ok())
        co_return SaveOutcome{.message = request.error};
    // The call and the posting are copied into the lambda, so edits made in the form while the
    // save runs do not reach it.
    Calls calls = m_calls;
    const DebitCredit posting = request.posting;
    auto saving = runSave([calls, posting](QString key) { return calls.post(posting, key); },
                          QStringLiteral("islem_tamamlandi"));
    co_return co_await std::move(saving);
}

} // namespace finans
