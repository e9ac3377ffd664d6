/*
 * Keeps the form of a collection or payment in step with its branch, currency and instalments, and
 * sends it. A branch's preparation reply fills the currencies, sources and instalments; after
 * that, changes to the amount, rate or apply flags run through calculate(), which writes the
 * shares, while typed shares run through calculateFromTaksitInput(), which only reads them. The
 * lists instalments, applied and shareTexts share one index and have to change together. kaydet()
 * takes a snapshot of the form, has the collection rules check it and passes the built entry to a
 * keyed save.
 */
#include "module/finans/notifier/page/tahsilat_notifier.h"

#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/model/entry_form_rules.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QLocale>
#include <algorithm>

namespace finans {

using core::Lang;
using core::Money;
using core::RestResult;
using core::ServerRecord;

namespace {

QCoro::Task<RestResult> tahsNotifPrepare(QString direction, QString branchId, QString userId)
{
    // The provider lives in this coroutine's frame until the reply is there. Handing its task back
    // without awaiting it here would destroy the provider while the request is still running.
    FinanceProvider provider;
    auto asked = direction == collection::kDirectionIn
                     ? provider.tahsilatHazirla(std::move(branchId), std::move(userId))
                     : provider.odemeHazirla(std::move(branchId), std::move(userId));
    co_return co_await std::move(asked);
}

// The finance client's saves make their request object inside the call, so they cannot carry a
// key; these send the same body through a request that does.
QCoro::Task<RestResult> tahsNotifSaveCollection(CollectionEntry entry, QString key)
{
    // This is a plain function, not a coroutine: its parameters are gone once the task is
    // returned, so the entry has to move into the lambda.
    return sendKeyed<FinansApi>(std::move(key), [entry = std::move(entry)](FinansApi &api) {
        return api.postOrdered(path::finans, QStringLiteral("tahsilat-kaydet"),
                               wire::collectionBody(entry));
    });
}

QCoro::Task<RestResult> tahsNotifSavePayment(PaymentEntry entry, QString key)
{
    return sendKeyed<FinansApi>(std::move(key), [entry = std::move(entry)](FinansApi &api) {
        return api.postOrdered(path::finans, QStringLiteral("odeme-kaydet"),
                               wire::paymentBody(entry));
    });
}

} // namespace

TahsilatEklePageNotifier::Calls TahsilatEklePageNotifier::serverCalls()
{
    Calls calls;
    calls.prepare = &tahsNotifPrepare;
    calls.saveCollection = &tahsNotifSaveCollection;
    calls.savePayment = &tahsNotifSavePayment;
    return calls;
}

TahsilatEklePageNotifier::TahsilatEklePageNotifier(TahsilatEkleArgs args, QObject *parent,
                                                   QDateTime now)
    : DatedEntryFormNotifier(parent, now)
    , user(std::move(args.user))
    , balanceMode(args.balanceMode)
    , orderId(std::move(args.orderId))
    , taksitId(std::move(args.taksitId))
    , taksitBranchId(std::move(args.taksitBranchId))
    , m_calls(serverCalls())
    , m_now(now)
{
    // Without a preset the field starts blank rather than at 0, so that an amount nobody entered
    // stays distinguishable from a typed zero.
    amountText =
        new widget::TextController(args.amount ? args.amount->toString() : QString(), this);
    noteText = new widget::TextController(QString(), this);
    accrualTypeText = new widget::TextController(QString(), this);
}

TahsilatEklePageNotifier::~TahsilatEklePageNotifier() = default;

// ----- Loading ------------------------------------------------------------------------------

QCoro::Task<> TahsilatEklePageNotifier::open(QList<ServerRecord> branchList,
                                             std::optional<ServerRecord> current)
{
    // A payment onto an instalment belongs to the instalment's branch, whichever branch the
    // application shows: booked elsewhere it would find no instalment and land on the balance.
    if (singleInstalmentMode() && taksitBranchId) {
        // The branch is looked up by id in the caller's list, since only branches in that list may
        // be booked in.
        const auto own = std::find_if(
            branchList.cbegin(), branchList.cend(),
            [this](const ServerRecord &branch) { return branch.objectId() == *taksitBranchId; });
        if (own == branchList.cend()) {
            branchRefusal = Lang::txt(QStringLiteral("sube_islem_yetkisi_yok"));
            // openOn() is not reached on this path, so the branch choices are emptied and the
            // loading flag is put off here; otherwise the page would go on waiting.
            branches.clear();
            setLoadingStatus(false);
            co_return;
        }
        // Copied before the list is replaced: `own` points into the old list and would dangle
        // after the next line.
        const ServerRecord branch = *own;
        branchList = {branch};
        current = branch;
    }
    auto loading = openOn(std::move(branchList), std::move(current));
    co_await std::move(loading);
}

QCoro::Task<bool> TahsilatEklePageNotifier::subeSec(ServerRecord branch)
{
    return loadBranch(std::move(branch));
}

void TahsilatEklePageNotifier::clearForBranch()
{
    // What one branch's preparation brought goes together, because instalments and currencies of
    // the old branch must not be combined with the new one.
    clearInstalments();
    currencies.clear();
    selectedCurrency.reset();
    primaryCurrency.reset();
}

std::function<QCoro::Task<RestResult>()>
TahsilatEklePageNotifier::preparationCall(const ServerRecord &branch) const
{
    // Direction and ids are captured by value, so the call asks for what was chosen when it was
    // made, and it does not need this object to run.
    return [prepare = m_calls.prepare, direction = direction, branchId = branch.objectId(),
            userId = user.objectId()] { return prepare(direction, branchId, userId); };
}

QCoro::Task<bool> TahsilatEklePageNotifier::setDirection(QString newDirection)
{
    // An unknown direction changes nothing and gives false. The direction already set gives true
    // without a reload, which keeps the shares typed so far.
    if (newDirection != collection::kDirectionIn && newDirection != collection::kDirectionOut)
        co_return false;
    if (newDirection == direction)
        co_return true;
    // Set before the reload, because preparationCall() reads it to choose between the two
    // requests. Without a branch there is nothing to reload, and the page is only told.
    direction = newDirection;
    if (!selectedBranch) {
        notifyListeners();
        co_return true;
    }
    auto loading = reload();
    co_return co_await std::move(loading);
}

bool TahsilatEklePageNotifier::applyPreparation(const QJsonObject &result)
{
    // The three parts are read into locals first and no member is written until all are known to
    // be readable, so a refused reply leaves the form as it was.
    const std::optional<QList<ServerRecord>> offered =
        entry_form::replyRecords(result, QStringLiteral("dovizler"));
    const std::optional<Sources> sources = readSources(result);
    // A payment out spreads nothing: its instalments are not read.
    std::optional<QList<collection::OpenInstalment>> open =
        isTahsilat()
            ? collection::readInstalments(result.value(QStringLiteral("vadeler")))
            : std::optional<QList<collection::OpenInstalment>>(QList<collection::OpenInstalment>());
    // All or nothing: a half-read reply would book against the wrong lists.
    if (!offered || !sources || !open)
        return false;

    currencies = *offered;
    initSources(*sources);
    // The currency has to be in place before the instalments are spread below, because the spread
    // measures them with the entry's rate.
    adoptMainCurrency();
    if (singleInstalmentMode())
        distribute = true;
    // In single instalment mode the list holds that instalment alone. When the reply does not
    // contain it the list is empty, which is what instalmentMissing() looks for.
    instalments = singleInstalmentMode() ? collection::onlyInstalment(*open, *taksitId) : *open;
    // One flag and one text per instalment, in list order. The texts are appended, so shareTexts
    // has to be empty at this point; clearInstalments() empties it.
    applied = QList<bool>(instalments.size(), false);
    for (qsizetype i = 0; i < instalments.size(); ++i)
        shareTexts.append(new widget::TextController(QString(), this));
    // Both branches end in calculate(), so the totals are set and the page is notified either way.
    if (!instalments.isEmpty())
        setEnYakinVade(true);
    else
        calculate();
    return true;
}

void TahsilatEklePageNotifier::clearInstalments()
{
    // Fields of the old rows may still point at them until the page rebuilds.
    for (widget::TextController *text : std::as_const(shareTexts))
        text->deleteLater();
    shareTexts.clear();
    instalments.clear();
    applied.clear();
    toInstalments = Money();
    toBalance = Money();
}

// ----- Distribution -------------------------------------------------------------------------

Money TahsilatEklePageNotifier::amountOrZero() const
{
    // Zero stands in for a blank or unreadable amount in the totals only. The save passes the raw
    // text on, so the rules can still tell the two apart.
    return typedAmount().value_or(Money());
}

std::optional<Money> TahsilatEklePageNotifier::typedAmount() const
{
    const core::MoneyParse parsed = Money::parse(amountText->text());
    if (!parsed.ok())
        return std::nullopt;
    return parsed.value;
}

std::optional<ExchangeRate> TahsilatEklePageNotifier::entryRate() const
{
    if (!selectedCurrency)
        return std::nullopt;
    return collection::entryRate(isPrimaryCurrency(), rateText->text()).rate;
}

Money TahsilatEklePageNotifier::inMainCurrency(Money amount) const
{
    const std::optional<ExchangeRate> rate = entryRate();
    if (!rate)
        return amount;
    // The amount also stays unchanged when the conversion itself gives no value, not just when the
    // rate is missing.
    return collection::toMainCurrency(amount, *rate).value_or(amount);
}

Money TahsilatEklePageNotifier::shareLimit(int index) const
{
    const std::optional<ExchangeRate> rate = entryRate();
    // A limit of 0 answers for an index outside the list as well as for a missing rate, since
    // without a rate the open part cannot be expressed in the entry's currency.
    if (index < 0 || index >= instalments.size() || !rate)
        return Money();
    return collection::shareLimit(instalments.at(index), *rate);
}

void TahsilatEklePageNotifier::calculate()
{
    const Money amount = amountOrZero();
    // With distribution off, an amount of 250 gives 0 to the instalments and 250 to the balance.
    // Only the totals are written on this path; the share texts keep what they held.
    if (!distribute || instalments.isEmpty()) {
        toInstalments = Money();
        toBalance = amount;
        notifyListeners();
        return;
    }
    // Without a usable rate nothing can be measured against the open parts: all to the balance
    // until the rate is typed (a save is refused meanwhile).
    const std::optional<ExchangeRate> rate = entryRate();
    const collection::Distribution spread =
        rate ? collection::spread(amount, instalments, applied, *rate)
             : collection::balanceOnly(amount, instalments.size());
    // value() gives a zero share where the result has fewer entries than there are texts, instead
    // of reading past its end.
    for (qsizetype i = 0; i < shareTexts.size(); ++i)
        shareTexts.at(i)->setText(spread.shares.value(i).toString());
    toInstalments = spread.toInstalments;
    toBalance = spread.toBalance;
    notifyListeners();
}

void TahsilatEklePageNotifier::setDistribute(bool on)
{
    // A form opened for one instalment cannot have its distribution switched off: the money would
    // go to the balance instead.
    distribute = on || singleInstalmentMode();
    calculate();
}

void TahsilatEklePageNotifier::setEnYakinVade(bool onlyNearestDue)
{
    onlyNearest = onlyNearestDue;
    if (!instalments.isEmpty()) {
        // m_now is fixed when the form is created, so what counts as overdue does not shift while
        // the page stays open past midnight.
        applied = collection::nearestDueFlags(instalments, onlyNearest, m_now);
        // Zeroed here because calculate() does not write the share texts while distribution is
        // off, and shares spread under the old flags would remain.
        for (widget::TextController *text : std::as_const(shareTexts))
            text->setText(Money().toString());
    }
    calculate();
}

void TahsilatEklePageNotifier::setApplied(int index, bool on)
{
    if (index < 0 || index >= applied.size())
        return;
    applied[index] = on;
    calculate();
}

std::optional<QString> TahsilatEklePageNotifier::shareTyped(int index)
{
    if (index < 0 || index >= shareTexts.size())
        return std::nullopt;
    const collection::ShareReading reading =
        collection::readShare(shareTexts.at(index)->text(), shareLimit(index));
    std::optional<QString> toast;
    // Only a share above the limit is written back: with 80 still open, a typed 100 becomes 80 and
    // the message is returned. Other text stays as typed, so the user can finish it.
    if (reading.error == collection::ShareError::AboveOpen) {
        shareTexts.at(index)->setText(reading.share.toString());
        toast = collection::shareErrorMessage(reading);
    }
    // calculate() would spread the amount afresh and overwrite what was just typed.
    calculateFromTaksitInput();
    return toast;
}

void TahsilatEklePageNotifier::calculateFromTaksitInput()
{
    const Money amount = amountOrZero();
    if (!distribute || instalments.isEmpty()) {
        toInstalments = Money();
        toBalance = amount;
        notifyListeners();
        return;
    }
    QList<Money> shares;
    shares.reserve(shareTexts.size());
    // Every share is read again, not just the one edited, and held to its own limit. Shares of 60
    // and 70 against an amount of 100 give 130 to the instalments and -30 to the balance.
    for (qsizetype i = 0; i < shareTexts.size(); ++i)
        shares.append(collection::readShare(shareTexts.at(i)->text(), shareLimit(int(i))).share);
    const collection::ManualTotals totals = collection::manualTotals(amount, shares);
    toInstalments = totals.toInstalments;
    toBalance = totals.toBalance;
    notifyListeners();
}

bool TahsilatEklePageNotifier::sharesAboveAmount() const
{
    // Equal sums are allowed. A blank amount counts as 0 here, so one positive share is enough to
    // be above it.
    return showsInstalments() && distribute && toInstalments > amountOrZero();
}

void TahsilatEklePageNotifier::meblagyaUygula()
{
    // The shares stay as typed and the amount follows them: shares of 60 and 70 make it 130 and
    // the balance 0.
    amountText->setText(toInstalments.toString());
    calculateFromTaksitInput();
}

// ----- Currency, rate -----------------------------------------------------------------------

void TahsilatEklePageNotifier::rateTyped()
{
    calculate();
}

bool TahsilatEklePageNotifier::showsCurrencyRow() const
{
    // A single currency already selected needs no row; a single one not yet selected does, or the
    // user could not choose it.
    return currencies.size() > 1 || (!selectedCurrency && !currencies.isEmpty());
}

bool TahsilatEklePageNotifier::showsRateRow() const
{
    return foreignCurrencySelected();
}

bool TahsilatEklePageNotifier::showsInstalments() const
{
    return isTahsilat() && !orderId && !instalments.isEmpty();
}

bool TahsilatEklePageNotifier::mayChangeDate()
{
    return !core::AccountService::yetkiHatasi(QStringLiteral("finans"),
                                              QStringLiteral("tarihDuzenler"));
}

// ----- Saving -------------------------------------------------------------------------------

collection::EntryForm TahsilatEklePageNotifier::entryForm() const
{
    // Texts go in as typed and the rules read them. The apply flags are left out, because by now
    // their effect is in the share texts.
    collection::EntryForm form;
    form.direction = direction;
    form.memberId = user.objectId();
    form.branchId = entry_form::idOf(selectedBranch);
    form.orderId = orderId;
    form.date = date;
    form.amountText = amountText->text();
    form.source = chosenSource();
    if (selectedCurrency)
        form.currencyId = selectedCurrency->objectId();
    form.primaryCurrency = isPrimaryCurrency();
    form.rateText = rateText->text();
    form.rateSide = rateSide;
    form.note = noteText->text();
    form.accrualType = isTahsilat() ? accrualTypeText->text() : QString();
    // A payment out or an entry for an order goes out undistributed even if the flag was left on,
    // because showsInstalments() is false for both.
    form.distribute = showsInstalments() && distribute;
    form.instalments = instalments;
    for (widget::TextController *text : shareTexts)
        form.shareTexts.append(text->text());
    return form;
}

QCoro::Task<TahsilatEklePageNotifier::SaveOutcome> TahsilatEklePageNotifier::kaydet()
{
    // A second press during a save gets an empty outcome, without a message. The checks after it
    // return the first refusal they meet, before any request is made.
    if (isSaving())
        co_return SaveOutcome{};
    if (branchRefusal)
        co_return SaveOutcome{.message = *branchRefusal};
    if (instalmentMissing())
        co_return SaveOutcome{.message = Lang::txt(QStringLiteral("taksit_subede_bulunamadi"))};
    // A form whose load failed (or never ran) is never sent.
    if (!formReady())
        co_return SaveOutcome{.message = Lang::txt(QStringLiteral("sube_secimi_yapin"))};
    if (const std::optional<QString> missing = kasaBankaModel.missingChoiceKey())
        co_return SaveOutcome{.message = Lang::txt(*missing)};
    if (dateText->text().trimmed().isEmpty())
        co_return SaveOutcome{.message = Lang::txt(QStringLiteral("tarih_secin"))};

    // Read once, so the check, the request and the success sentence agree even if the direction
    // changes while the save is running.
    const bool collecting = isTahsilat();
    const collection::EntryForm form = entryForm();
    std::optional<CollectionEntry> collectionToSend;
    std::optional<PaymentEntry> paymentToSend;
    if (collecting) {
        const collection::CollectionBuild build = collection::collectionEntry(form);
        if (!build.check.ok())
            co_return SaveOutcome{.message = collection::entryErrorMessage(build.check)};
        collectionToSend = build.entry;
    } else {
        const collection::PaymentBuild build = collection::paymentEntry(form);
        if (!build.check.ok())
            co_return SaveOutcome{.message = collection::entryErrorMessage(build.check)};
        paymentToSend = build.entry;
    }

    auto saving = runKeyedSave(
        [collecting, saveCollection = m_calls.saveCollection, savePayment = m_calls.savePayment,
         collection = std::move(collectionToSend),
         payment = std::move(paymentToSend)](const QString &key) {
            // Just one of the two entries is filled, and `collecting` says which; dereferencing
            // the other would be undefined. The lambda owns both, so the call does not depend on
            // the form's later state.
            return collecting ? saveCollection(*collection, key) : savePayment(*payment, key);
        },
        collecting ? QStringLiteral("tahsilat_eklendi") : QStringLiteral("odeme_eklendi"));
    co_return co_await std::move(saving);
}

} // namespace finans
