/*
 * Runs the shared life of the entry forms: a branch is chosen, its preparation is loaded and
 * applied, and later a save goes out under the form's key. openOn and reload both end in
 * loadBranch, which resets the form, asks through preparationCall and hands the reply to
 * applyPreparation, the two steps a subclass supplies. The flags m_loaded and loadFailure carry
 * the result to formReady. Currency and rate changes end in rateChanged, while the payment source
 * selector notifies through its own callback.
 */
#include "module/finans/notifier/page/entry_form_notifier.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/finans/model/entry_form_rules.h"
#include "page/awaited_save.h"
#include "widget/model/text_controller.h"

#include <QPointer>

namespace finans {

using core::Lang;
using core::RestResult;
using core::ServerRecord;

// ----- KeyedSaveNotifier --------------------------------------------------------------------

KeyedSaveNotifier::KeyedSaveNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_idempotencyKey(::core::ApiRequest::newIdempotencyKey())
{}

KeyedSaveNotifier::~KeyedSaveNotifier() = default;

// Wraps the call in awaitedSave and collects what it reports in one outcome: the failure handlers
// write the text and the thrown flag, and a returned result marks the save as booked. A refusal by
// the server therefore leaves systemError false, while a call that threw sets it.
QCoro::Task<KeyedSaveNotifier::SaveOutcome>
KeyedSaveNotifier::runKeyedSave(std::function<QCoro::Task<RestResult>(QString key)> call,
                                QString successKey,
                                std::function<QString(const QString &)> failureText)
{
    QPointer<KeyedSaveNotifier> self(this);
    const QString key = m_idempotencyKey;
    m_saving = true;
    SaveOutcome outcome;
    // The loading layer stays while the dialog or page closes after a save; it shows the
    // outcome's text itself.
    const core::SaveBusy busy{.set = [self](bool on) { self->setLoadingStatus(on); },
                              .keepOnSuccess = true};
    // The handlers write to `outcome` by reference, which holds because it lives in this
    // coroutine's frame and the save is awaited below before the frame ends.
    const core::SaveFailure failure{
        .show =
            [&outcome, failureText](const QString &text) {
                outcome.message = failureText ? failureText(text) : text;
            },
        .seen = [&outcome](const QString &, bool thrown) { outcome.systemError = thrown; }};
    auto saving = core::awaitedSave(
        this, busy, [call, key] { return call(key); }, failure);
    const std::optional<RestResult> saved = co_await std::move(saving);
    // The notifier may have been deleted during the wait. Its members are then left alone, and
    // only the local outcome is returned.
    if (!self)
        co_return outcome;
    m_saving = false;
    outcome.saved = saved.has_value();
    if (saved) {
        outcome.message = Lang::txt(successKey);
        // Another entry is another booking.
        m_idempotencyKey = ::core::ApiRequest::newIdempotencyKey();
    }
    co_return outcome;
}

// ----- EntryFormNotifier --------------------------------------------------------------------

EntryFormNotifier::EntryFormNotifier(QObject *parent)
    : KeyedSaveNotifier(parent)
{
    rateText = new widget::TextController(QString(), this);
}

EntryFormNotifier::~EntryFormNotifier() = default;

// With two branches and no current one, `first` stays empty, loading goes off and the user has to
// choose. With exactly one branch, that one is loaded without asking.
QCoro::Task<> EntryFormNotifier::openOn(QList<ServerRecord> branchList,
                                        std::optional<ServerRecord> current)
{
    branches = std::move(branchList);
    std::optional<ServerRecord> first = std::move(current);
    if (!first && branches.size() == 1)
        first = branches.first();
    if (!first) {
        setLoadingStatus(false);
        co_return;
    }
    auto loading = loadBranch(std::move(*first));
    co_await std::move(loading);
}

QCoro::Task<bool> EntryFormNotifier::loadBranch(ServerRecord branch)
{
    // The load number is taken before anything is reset, so a reply to an earlier load no longer
    // counts as the latest.
    const quint64 load = m_loads.next();
    selectedBranch = branch;
    clearForBranch();
    loadFailure.reset();
    // formReady is false from here until the reply is applied, and the emptied selector below
    // keeps the former branch's banks and registers from being chosen meanwhile.
    m_loaded = false;
    kasaBankaModel.init({}, {}, {}, {});
    setLoadingStatus(true);

    auto asked = core::awaitLatestCall(this, m_loads, load, preparationCall(branch));
    const core::CallOutcome answered = co_await std::move(asked);
    // An overtaken load leaves at once: loadFailure, m_loaded and the loading flag now belong to
    // the later load, which switches loading off itself.
    if (!answered.latest)
        co_return false;
    // The reply is applied through this callback, and a false from applyPreparation counts as a
    // failure. An empty loadFailure afterwards is what makes the form ready.
    loadFailure = entry_form::preparationFailure(
        answered.reply(), [this](const QJsonObject &result) { return applyPreparation(result); },
        m_blankIsMissing);
    m_loaded = !loadFailure;
    setLoadingStatus(false);
    co_return true;
}

QCoro::Task<bool> EntryFormNotifier::reload()
{
    if (!selectedBranch)
        co_return false;
    // loadBranch takes its branch by value, so its assignment to selectedBranch cannot change the
    // argument it is working with.
    auto loading = loadBranch(*selectedBranch);
    co_return co_await std::move(loading);
}

std::optional<EntryFormNotifier::Sources> EntryFormNotifier::readSources(const QJsonObject &result,
                                                                         bool required)
{
    const auto banks = entry_form::replyRecords(result, QStringLiteral("bankalar"), required);
    const auto accounts = entry_form::replyRecords(result, QStringLiteral("hesaplar"), required);
    const auto registers = entry_form::replyRecords(result, QStringLiteral("kasalar"), required);
    if (!banks || !accounts || !registers)
        return std::nullopt;
    return Sources{*banks, *accounts, *registers};
}

void EntryFormNotifier::initSources(const Sources &sources)
{
    // The selector keeps this callback beyond the call, so it holds a guarded pointer instead of a
    // bare `this`.
    QPointer<EntryFormNotifier> self(this);
    kasaBankaModel.init(sources.banks, sources.accounts, sources.registers, [self] {
        if (self)
            self->notifyListeners();
    });
}

std::optional<ServerRecord> EntryFormNotifier::mainCurrency() const
{
    for (const ServerRecord &currency : currencies) {
        if (entry_form::isMainCurrency(currency))
            return currency;
    }
    return std::nullopt;
}

PaymentSource EntryFormNotifier::chosenSource() const
{
    PaymentSource source;
    source.sourceType = kasaBankaModel.source();
    source.kasaId = entry_form::idOf(kasaBankaModel.selectedKasa());
    source.hesapId = entry_form::idOf(kasaBankaModel.selectedHesap());
    return source;
}

void EntryFormNotifier::selectCurrency(std::optional<ServerRecord> currency)
{
    selectedCurrency = std::move(currency);
    // Clearing the currency leaves the side and the rate text as they were, but rateChanged still
    // runs.
    if (selectedCurrency) {
        const entry_form::RateChoice rate =
            entry_form::rateForCurrency(*selectedCurrency, rateSide);
        rateSide = rate.side;
        rateText->setText(rate.text);
    }
    rateChanged();
}

void EntryFormNotifier::setRateSide(const QString &side)
{
    // The side is stored even without a currency, so a currency selected later starts from it.
    rateSide = entry_form::rateSideOf(side);
    if (selectedCurrency)
        rateText->setText(entry_form::rateFieldFor(*selectedCurrency, rateSide));
    rateChanged();
}

QString EntryFormNotifier::getMainCurrencyIcon() const
{
    return entry_form::mainCurrencyIcon(currencies);
}

QString EntryFormNotifier::getSelectedCurrencyIcon() const
{
    return entry_form::currencyIcon(selectedCurrency);
}

bool EntryFormNotifier::foreignCurrencySelected() const
{
    return selectedCurrency && !entry_form::isMainCurrency(*selectedCurrency);
}

// ----- DatedEntryFormNotifier ---------------------------------------------------------------

DatedEntryFormNotifier::DatedEntryFormNotifier(QObject *parent, QDateTime now)
    : EntryFormNotifier(parent)
    , date(std::move(now))
{
    dateText = new widget::TextController(entry_form::entryDateText(date), this);
}

DatedEntryFormNotifier::~DatedEntryFormNotifier() = default;

void DatedEntryFormNotifier::setDate(QDateTime picked)
{
    if (!picked.isValid())
        return;
    date = std::move(picked);
    dateText->setText(entry_form::entryDateText(date));
    notifyListeners();
}

bool DatedEntryFormNotifier::isPrimaryCurrency() const
{
    return entry_form::sameRecord(selectedCurrency, primaryCurrency);
}

bool DatedEntryFormNotifier::adoptMainCurrency()
{
    std::optional<ServerRecord> main = mainCurrency();
    if (!main)
        return false;
    // The copy has to come before the move below, which empties `main`. Both members are set
    // directly, so unlike selectCurrency this neither fills rateText nor calls rateChanged.
    primaryCurrency = main;
    selectedCurrency = std::move(main);
    return true;
}

} // namespace finans
