#include "module/finans/notifier/page/kredi_ekle_page_notifier.h"

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/model/wallet_rules.h"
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

bool walletLoadIsMain(const ServerRecord &currency)
{
    return currency.get(QStringLiteral("mainCurrency")).toBool();
}

// The records of a list key of the preparation reply; none when the key holds anything but a
// list of records (a missing or null key is an empty list).
std::optional<QList<ServerRecord>> walletLoadRecords(const QJsonObject &result, const QString &key)
{
    const QJsonValue value = result.value(key);
    QList<ServerRecord> records;
    if (value.isUndefined() || value.isNull())
        return records;
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray list = value.toArray();
    records.reserve(list.size());
    for (const QJsonValue element : list) {
        if (!element.isObject())
            return std::nullopt;
        records.append(ServerRecord::fromJson(element.toObject()));
    }
    return records;
}

// A rate for the rate field with every digit the server sent, in the Turkish decimal form
// ("32,4567"); empty when missing.
QString walletLoadRateField(const QJsonValue &value)
{
    QString text = rateFieldText(value);
    text.replace(u'.', u',');
    return text;
}

QString walletLoadDateText(const QDateTime &date)
{
    return QLocale::c().toString(date, QStringLiteral("dd/MM/yyyy HH:mm"));
}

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
    dateText = new widget::TextController(walletLoadDateText(date), this);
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
    dateText->setText(walletLoadDateText(date));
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

    RestResult reply;
    try {
        auto asked = m_calls.prepare(branch.objectId(), user.objectId());
        reply = co_await std::move(asked);
    } catch (const std::exception &error) {
        reply = RestResult::failure(QString::fromUtf8(error.what()));
    } catch (...) {
        reply = RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    }
    if (!self || !m_loads.isCurrent(load))
        co_return false;
    if (!reply.success) {
        loadFailure = reply;
        if (!loadFailure->message)
            loadFailure->message = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
    } else if (!reply.result.isObject() || !applyPreparation(reply.result.toObject())) {
        loadFailure = RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    } else {
        m_loaded = true;
    }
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
        walletLoadRecords(result, QStringLiteral("currencyItems"));
    const std::optional<QList<ServerRecord>> banks =
        walletLoadRecords(result, QStringLiteral("bankalar"));
    const std::optional<QList<ServerRecord>> accounts =
        walletLoadRecords(result, QStringLiteral("hesaplar"));
    const std::optional<QList<ServerRecord>> registers =
        walletLoadRecords(result, QStringLiteral("kasalar"));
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
        if (walletLoadIsMain(currency)) {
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
    if (walletLoadIsMain(*selectedCurrency)) {
        rateSide = QStringLiteral("alis");
        rateText->setText(QStringLiteral("1"));
    } else {
        rateText->setText(walletLoadRateField(selectedCurrency->get(
            rateSide == QLatin1String("satis") ? QStringLiteral("satisExchangeRate")
                                               : QStringLiteral("exchangeRate"))));
    }
    notifyListeners();
}

void KrediEklePageNotifier::setRateSide(const QString &side)
{
    rateSide = side == QLatin1String("satis") ? QStringLiteral("satis") : QStringLiteral("alis");
    if (selectedCurrency)
        rateText->setText(walletLoadRateField(selectedCurrency->get(
            rateSide == QLatin1String("satis") ? QStringLiteral("satisExchangeRate")
                                               : QStringLiteral("exchangeRate"))));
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
    dateText->setText(walletLoadDateText(date));
    notifyListeners();
}

// ----- What the form shows ------------------------------------------------------------------

bool KrediEklePageNotifier::isPrimaryCurrency() const
{
    return selectedCurrency && primaryCurrency &&
           selectedCurrency->objectId() == primaryCurrency->objectId();
}

QString KrediEklePageNotifier::getMainCurrencyIcon() const
{
    for (const ServerRecord &currency : currencies) {
        if (walletLoadIsMain(currency))
            return currency.get(QStringLiteral("currencyIcon")).toString();
    }
    return {};
}

QString KrediEklePageNotifier::getSelectedCurrencyIcon() const
{
    return selectedCurrency ? selectedCurrency->get(QStringLiteral("currencyIcon")).toString()
                            : QString();
}

bool KrediEklePageNotifier::showsRateRow() const
{
    return formReady() && currencies.size() > 1 && selectedCurrency &&
           !walletLoadIsMain(*selectedCurrency);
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
    setLoadingStatus(true);
    RestResult reply;
    SaveOutcome outcome;
    try {
        auto call = m_calls.load(*build.load, key);
        reply = co_await std::move(call);
    } catch (const std::exception &error) {
        reply = RestResult::failure(QString::fromUtf8(error.what()));
        outcome.systemError = true;
    } catch (...) {
        reply = RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
        outcome.systemError = true;
    }
    outcome.saved = reply.success;
    outcome.message = reply.success
                          ? Lang::txt(QStringLiteral("yukleme_tamamlandi"))
                          : reply.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    if (!self)
        co_return outcome;
    m_saving = false;
    if (reply.success) {
        // The loading layer stays while the dialog closes; another load is another booking.
        m_idempotencyKey = ::core::ApiRequest::newIdempotencyKey();
    } else {
        setLoadingStatus(false);
    }
    co_return outcome;
}

} // namespace finans
