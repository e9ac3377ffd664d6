#include "module/finans/notifier/page/kredi_ekle_page_notifier.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/model/entry_form_rules.h"
#include "module/finans/model/wallet_rules.h"
#include "page/awaited_save.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QLocale>
#include <QPointer>
#include <memory>

namespace finans {

using core::Lang;
using core::RestResult;
using core::ServerRecord;

namespace {

QCoro::Task<RestResult> walletLoadPrepare(std::shared_ptr<SanalCuzdanApi> api, QString branchId,
                                          QString userId)
{
    auto asked = api->yuklemeHazirla(std::move(branchId), std::move(userId));
    co_return co_await std::move(asked);
}

QCoro::Task<RestResult> walletLoadSend(std::shared_ptr<SanalCuzdanApi> api, WalletLoad load,
                                       QString key)
{
    // Only posts carry the key: the preparation's GET on the same client goes without it.
    api->setIdempotencyKey(key);
    auto sent = api->krediYukle(std::move(load));
    co_return co_await std::move(sent);
}

} // namespace

KrediEklePageNotifier::Calls KrediEklePageNotifier::serverCalls()
{
    auto api = std::make_shared<SanalCuzdanApi>();
    Calls calls;
    calls.prepare = [api](QString branchId, QString userId) {
        return walletLoadPrepare(api, std::move(branchId), std::move(userId));
    };
    calls.load = [api](WalletLoad load, QString key) {
        return walletLoadSend(api, std::move(load), std::move(key));
    };
    return calls;
}

KrediEklePageNotifier::KrediEklePageNotifier(QObject *parent, QDateTime now)
    : core::BaseNotifier(parent)
    , date(now)
    , m_calls(serverCalls())
    , m_idempotencyKey(::core::ApiRequest::newIdempotencyKey())
{
    dateText = new widget::TextController(entry_form::entryDateText(date), this);
    noteText = new widget::TextController(QString(), this);
    rateText = new widget::TextController(QString(), this);
    amountText = new widget::TextController(QString(), this);
}

KrediEklePageNotifier::~KrediEklePageNotifier() = default;

// ----- Loading ------------------------------------------------------------------------------

QCoro::Task<> KrediEklePageNotifier::init(ServerRecord member, bool inDialog,
                                          QList<ServerRecord> branchList,
                                          std::optional<ServerRecord> current)
{
    user = std::move(member);
    dialogMode = inDialog;
    branches = std::move(branchList);
    dateText->setText(entry_form::entryDateText(date));
    // The application's branch wins over the only listed one; loading both would leave the
    // form to whichever answered last.
    std::optional<ServerRecord> first = current;
    if (!first && branches.size() == 1)
        first = branches.first();
    if (!first) {
        setLoadingStatus(false);
        co_return;
    }
    auto loading = subeSec(std::move(*first));
    co_await std::move(loading);
}

QCoro::Task<bool> KrediEklePageNotifier::subeSec(ServerRecord branch)
{
    const quint64 load = m_loads.next();
    QPointer<KrediEklePageNotifier> self(this);
    selectedBranch = branch;
    currencies.clear();
    selectedCurrency.reset();
    primaryCurrency.reset();
    loadFailure.reset();
    m_loaded = false;
    kasaBankaModel.init({}, {}, {}, {});
    setLoadingStatus(true);

    auto asked =
        core::awaitCall(this, [prepare = m_calls.prepare, branchId = branch.objectId(),
                               userId = user.objectId()] { return prepare(branchId, userId); });
    const RestResult reply = (co_await std::move(asked)).reply();
    if (!self || !m_loads.isCurrent(load))
        co_return false;
    loadFailure = entry_form::preparationFailure(
        reply, [this](const QJsonObject &result) { return applyPreparation(result); });
    m_loaded = !loadFailure;
    setLoadingStatus(false);
    co_return true;
}

QCoro::Task<bool> KrediEklePageNotifier::reload()
{
    if (!selectedBranch)
        co_return false;
    auto loading = subeSec(*selectedBranch);
    co_return co_await std::move(loading);
}

bool KrediEklePageNotifier::applyPreparation(const QJsonObject &result)
{
    const std::optional<QList<ServerRecord>> offered =
        entry_form::replyRecords(result, QStringLiteral("currencyItems"));
    const std::optional<QList<ServerRecord>> banks =
        entry_form::replyRecords(result, QStringLiteral("bankalar"));
    const std::optional<QList<ServerRecord>> accounts =
        entry_form::replyRecords(result, QStringLiteral("hesaplar"));
    const std::optional<QList<ServerRecord>> registers =
        entry_form::replyRecords(result, QStringLiteral("kasalar"));
    // All or nothing: a half-read reply would book against the wrong lists.
    if (!offered || !banks || !accounts || !registers)
        return false;
    currencies = *offered;
    QPointer<KrediEklePageNotifier> self(this);
    kasaBankaModel.init(*banks, *accounts, *registers, [self] {
        if (self)
            self->notifyListeners();
    });
    for (const ServerRecord &currency : std::as_const(currencies)) {
        if (entry_form::isMainCurrency(currency)) {
            primaryCurrency = currency;
            selectedCurrency = currency;
            rateSide = QStringLiteral("alis");
            rateText->setText(QStringLiteral("1"));
            break;
        }
    }
    return true;
}

// ----- Editing ------------------------------------------------------------------------------

void KrediEklePageNotifier::calculate()
{
    notifyListeners();
}

void KrediEklePageNotifier::selectCurrency(std::optional<ServerRecord> currency)
{
    if (!currency)
        return;
    selectedCurrency = std::move(currency);
    const entry_form::RateChoice rate = entry_form::rateForCurrency(*selectedCurrency, rateSide);
    rateSide = rate.side;
    rateText->setText(rate.text);
    notifyListeners();
}

void KrediEklePageNotifier::setRateSide(const QString &side)
{
    rateSide = entry_form::rateSideOf(side);
    if (selectedCurrency)
        rateText->setText(entry_form::rateFieldFor(*selectedCurrency, rateSide));
    notifyListeners();
}

void KrediEklePageNotifier::setCollected(bool on)
{
    collected = on;
    notifyListeners();
}

void KrediEklePageNotifier::setDate(QDateTime picked)
{
    if (!picked.isValid())
        return;
    date = picked;
    dateText->setText(entry_form::entryDateText(date));
    notifyListeners();
}

// ----- What the form shows ------------------------------------------------------------------

bool KrediEklePageNotifier::isPrimaryCurrency() const
{
    return entry_form::sameRecord(selectedCurrency, primaryCurrency);
}

QString KrediEklePageNotifier::getMainCurrencyIcon() const
{
    return entry_form::mainCurrencyIcon(currencies);
}

QString KrediEklePageNotifier::getSelectedCurrencyIcon() const
{
    return entry_form::currencyIcon(selectedCurrency);
}

bool KrediEklePageNotifier::showsRateRow() const
{
    return formReady() && currencies.size() > 1 && selectedCurrency &&
           !entry_form::isMainCurrency(*selectedCurrency);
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
    if (m_saving)
        co_return SaveOutcome{};
    wallet::LoadForm form;
    form.memberId = user.objectId();
    // A branch whose load failed or is still on its way is no branch to book to.
    form.branchId = formReady() ? selectedBranch->objectId() : QString();
    form.date = date;
    form.dateText = dateText->text();
    form.creditText = amountText->text();
    form.collected = collected;
    form.source.sourceType = kasaBankaModel.source();
    if (const auto &kasa = kasaBankaModel.selectedKasa())
        form.source.kasaId = kasa->objectId();
    if (const auto &hesap = kasaBankaModel.selectedHesap())
        form.source.hesapId = hesap->objectId();
    if (selectedCurrency)
        form.currencyId = selectedCurrency->objectId();
    form.primaryCurrency = isPrimaryCurrency();
    form.rateText = rateText->text();
    form.rateSide = rateSide;
    form.note = noteText->text();
    const wallet::LoadBuild build = wallet::buildLoad(form);
    if (!build.load)
        co_return SaveOutcome{.message = build.error};

    QPointer<KrediEklePageNotifier> self(this);
    const QString key = m_idempotencyKey;
    m_saving = true;
    SaveOutcome outcome;
    // The loading layer stays while the dialog closes after a load; the dialog shows the
    // outcome's text itself.
    const core::SaveBusy busy{.set = [self](bool on) { self->setLoadingStatus(on); },
                              .keepOnSuccess = true};
    const core::SaveFailure failure{
        .show = [&outcome](const QString &text) { outcome.message = text; },
        .seen = [&outcome](const QString &, bool thrown) { outcome.systemError = thrown; }};
    auto saving = core::awaitedSave(
        this, busy, [load = m_calls.load, sent = *build.load, key] { return load(sent, key); },
        failure);
    const std::optional<RestResult> saved = co_await std::move(saving);
    if (!self)
        co_return outcome;
    m_saving = false;
    outcome.saved = saved.has_value();
    if (saved) {
        outcome.message = Lang::txt(QStringLiteral("yukleme_tamamlandi"));
        // Another load is another booking.
        m_idempotencyKey = ::core::ApiRequest::newIdempotencyKey();
    }
    co_return outcome;
}

} // namespace finans
