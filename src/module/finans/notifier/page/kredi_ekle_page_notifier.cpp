/*
 * Holds the state of the form that loads credit into a member's wallet and turns its fields into
 * one keyed save. `init` keeps the member and opens a branch; the overrides then empty the old
 * currencies, build the branch request and take its reply in. What the form shows is computed on
 * demand from the text fields and the two currencies, so a change only has to notify. `kaydet`
 * gathers the fields into a `LoadForm`, lets `wallet::buildLoad` judge it and posts only a load
 * that passed.
 */
#include "module/finans/notifier/page/kredi_ekle_page_notifier.h"

#include "core/i18n/lang.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/model/entry_form_rules.h"
#include "module/finans/model/wallet_rules.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QLocale>
#include <memory>

namespace finans {

using core::Lang;
using core::RestResult;
using core::ServerRecord;

namespace {

// The `shared_ptr` is a coroutine parameter and so lives in the coroutine's frame: the client
// outlasts the request even if the notifier and its `Calls` are gone before the reply.
QCoro::Task<RestResult> walletLoadPrepare(std::shared_ptr<SanalCuzdanApi> api, QString branchId,
                                          QString userId)
{
    auto asked = api->yuklemeHazirla(std::move(branchId), std::move(userId));
    co_return co_await std::move(asked);
}

} // namespace

KrediEklePageNotifier::Calls KrediEklePageNotifier::serverCalls()
{
    auto api = std::make_shared<SanalCuzdanApi>();
    Calls calls;
    calls.prepare = [api](QString branchId, QString userId) {
        return walletLoadPrepare(api, std::move(branchId), std::move(userId));
    };
    // Unlike `prepare`, this does not use the shared client: the load moves into the callable that
    // `sendKeyed` runs with a client, so the request depends on nothing the notifier owns.
    calls.load = [](WalletLoad load, QString key) {
        return sendKeyed<SanalCuzdanApi>(
            std::move(key),
            [load = std::move(load)](SanalCuzdanApi &api) { return api.krediYukle(load); });
    };
    return calls;
}

KrediEklePageNotifier::KrediEklePageNotifier(QObject *parent, QDateTime now)
    : DatedEntryFormNotifier(parent, std::move(now))
    , m_calls(serverCalls())
{
    noteText = new widget::TextController(QString(), this);
    amountText = new widget::TextController(QString(), this);
}

KrediEklePageNotifier::~KrediEklePageNotifier() = default;

// ----- Loading ------------------------------------------------------------------------------

QCoro::Task<> KrediEklePageNotifier::init(ServerRecord member, bool inDialog,
                                          QList<ServerRecord> branchList,
                                          std::optional<ServerRecord> current)
{
    // The member has to be in place before `openOn`, because `preparationCall` puts its id into
    // the branch request.
    user = std::move(member);
    dialogMode = inDialog;
    dateText->setText(entry_form::entryDateText(date));
    auto loading = openOn(std::move(branchList), std::move(current));
    co_await std::move(loading);
}

QCoro::Task<bool> KrediEklePageNotifier::subeSec(ServerRecord branch)
{
    return loadBranch(std::move(branch));
}

void KrediEklePageNotifier::clearForBranch()
{
    currencies.clear();
    selectedCurrency.reset();
    primaryCurrency.reset();
}

std::function<QCoro::Task<RestResult>()>
KrediEklePageNotifier::preparationCall(const ServerRecord &branch) const
{
    // Captures copies of the function and both ids, so the returned call stays the same when
    // `user` or `m_calls` is replaced later.
    return [prepare = m_calls.prepare, branchId = branch.objectId(), userId = user.objectId()] {
        return prepare(branchId, userId);
    };
}

bool KrediEklePageNotifier::applyPreparation(const QJsonObject &result)
{
    const std::optional<QList<ServerRecord>> offered =
        entry_form::replyRecords(result, QStringLiteral("currencyItems"));
    const std::optional<Sources> sources = readSources(result);
    // All or nothing: a half-read reply would book against the wrong lists.
    if (!offered || !sources)
        return false;
    currencies = *offered;
    initSources(*sources);
    // The main currency is worth 1 of itself, hence the fixed rate; when none is adopted, rate and
    // side stay as they were.
    if (adoptMainCurrency()) {
        rateSide = QStringLiteral("alis");
        rateText->setText(QStringLiteral("1"));
    }
    return true;
}

// ----- Editing ------------------------------------------------------------------------------

void KrediEklePageNotifier::calculate()
{
    // Nothing is stored here: `equivalentText` reads amount and rate again at the next redraw.
    notifyListeners();
}

void KrediEklePageNotifier::selectCurrency(std::optional<ServerRecord> currency)
{
    // An empty choice returns before the base class sees it, so the selected currency and its rate
    // survive.
    if (!currency)
        return;
    EntryFormNotifier::selectCurrency(std::move(currency));
}

void KrediEklePageNotifier::setCollected(bool on)
{
    collected = on;
    notifyListeners();
}

// ----- What the form shows ------------------------------------------------------------------

bool KrediEklePageNotifier::showsRateRow() const
{
    return formReady() && currencies.size() > 1 && foreignCurrencySelected();
}

bool KrediEklePageNotifier::showsEquivalent() const
{
    return formReady() && selectedCurrency && primaryCurrency && !isPrimaryCurrency();
}

QString KrediEklePageNotifier::equivalentText() const
{
    if (!primaryCurrency)
        return {};
    return wallet::equivalentLine(primaryCurrency->get(QStringLiteral("currencyName")).toString(),
                                  getMainCurrencyIcon(),
                                  wallet::equivalentAmount(amountText->text(), rateText->text()));
}

// ----- Saving -------------------------------------------------------------------------------

QCoro::Task<KrediEklePageNotifier::SaveOutcome> KrediEklePageNotifier::kaydet()
{
    // A second press while a save runs ends here with a default outcome, before any field is read.
    if (isSaving())
        co_return SaveOutcome{};
    wallet::LoadForm form;
    form.memberId = user.objectId();
    // A branch whose load failed or is still on its way is no branch to book to.
    form.branchId = formReady() ? selectedBranch->objectId() : QString();
    form.date = date;
    form.dateText = dateText->text();
    form.creditText = amountText->text();
    form.collected = collected;
    form.source = chosenSource();
    if (selectedCurrency)
        form.currencyId = selectedCurrency->objectId();
    form.primaryCurrency = isPrimaryCurrency();
    form.rateText = rateText->text();
    form.rateSide = rateSide;
    form.note = noteText->text();
    const wallet::LoadBuild build = wallet::buildLoad(form);
    if (!build.load)
        co_return SaveOutcome{.message = build.error};

    // The callable holds copies of the function and the built load, so edits made in the form
    // during the save do not alter what is posted.
    auto saving = runKeyedSave(
        [load = m_calls.load, sent = *build.load](const QString &key) { return load(sent, key); },
        QStringLiteral("yukleme_tamamlandi"));
    co_return co_await std::move(saving);
}

} // namespace finans
