#include "module/finans/notifier/page/banka_notifier.h"

#include "core/async/coroutine_log.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/bank_rules.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/toast.h"

#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcFinansBanks, "stravon.finans.banks")

namespace finans {

using core::Lang;
using core::RestResult;

// What one server call ended with: its result, or why it failed. Outside the unnamed namespace:
// the frames of the notifier's member coroutines hold it.
struct BankCallOutcome
{
    std::optional<RestResult> result;
    QString failure;
    bool ok() const { return result.has_value(); }
};

namespace {

constexpr int kBankToastMs = 3000;

QCoro::Task<BankCallOutcome> bankAttempt(std::function<QCoro::Task<RestResult>()> call)
{
    BankCallOutcome outcome;
    try {
        QCoro::Task<RestResult> sent = call();
        RestResult result = co_await std::move(sent);
        if (result.success)
            outcome.result = std::move(result);
        else
            outcome.failure = result.messageOr(QString());
    } catch (const std::exception &error) {
        outcome.failure = QString::fromUtf8(error.what());
    }
    if (!outcome.ok() && outcome.failure.trimmed().isEmpty())
        outcome.failure = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
    co_return outcome;
}

QString bankFailureText(const QString &key, const QString &failure)
{
    return Lang::txt(key) + QStringLiteral(": ") + failure;
}

} // namespace

BankaNotifier::BankaNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_api(std::make_unique<FinansApi>(path::finans))
{
    FinansApi *api = m_api.get();
    m_calls.subeler = [api] { return api->getSubeler(); };
    m_calls.bankalar = [api] { return api->getBankalar(); };
    m_calls.bankaEkle = [api](QString branch, bool eft, QString name, bool pos) {
        return api->bankaEkle(std::move(branch), eft, std::move(name), pos);
    };
    m_calls.bankaGuncelle = [api](QString id, QString branch, bool eft, QString name, bool pos) {
        return api->bankaGuncelle(std::move(id), std::move(branch), eft, std::move(name), pos);
    };
    m_calls.hesaplar = [api](QString bankId) { return api->getBankaHesaplari(std::move(bankId)); };
    m_calls.tumHesaplar = [api] { return api->getTumBankaHesaplari(); };
    m_calls.hesapEkle = [api](QString bankId, BankAccountFields fields) {
        return api->bankaHesapEkle(std::move(bankId), std::move(fields));
    };
    m_calls.hesapGuncelle = [api](QString accountId, BankAccountFields fields) {
        return api->bankaHesapGuncelle(std::move(accountId), std::move(fields));
    };
}

BankaNotifier::~BankaNotifier() = default;

void BankaNotifier::setContext(QWidget *context)
{
    m_contexts.removeIf([context](const QPointer<QWidget> &held) {
        return held.isNull() || held.data() == context;
    });
    if (context)
        m_contexts.append(context);
}

void BankaNotifier::setPageContext(QWidget *page)
{
    m_pageContext = page;
}

QWidget *BankaNotifier::messageContext() const
{
    // The latest screen still open: an editor over the accounts dialog over the page.
    for (auto it = m_contexts.crbegin(); it != m_contexts.crend(); ++it) {
        if (*it && (*it)->isVisible())
            return *it;
    }
    return m_pageContext;
}

void BankaNotifier::showError(const QString &text)
{
    qCWarning(lcFinansBanks).noquote() << text;
    if (QWidget *context = messageContext())
        widget::ToastLayer::of(context)->show(text, tmpl::getColors().error, kBankToastMs);
    emit messageShown(text, true);
}

void BankaNotifier::showSuccess(const QString &text)
{
    qCInfo(lcFinansBanks).noquote() << text;
    if (QWidget *context = messageContext())
        widget::ToastLayer::of(context)->show(text, tmpl::getColors().primary, kBankToastMs);
    emit messageShown(text, false);
}

QCoro::Task<bool> BankaNotifier::init()
{
    QPointer<BankaNotifier> self = this;
    const quint64 generation = m_loads.next();
    setLoadingStatus(true);
    QCoro::Task<bool> branches = subeleriYukle();
    bool loaded = co_await std::move(branches);
    if (!self || !m_loads.isCurrent(generation))
        co_return false;
    // Without branches the banks are not asked for; the page shows the failure with a retry
    // rather than a progress bar that never ends.
    if (loaded) {
        QCoro::Task<bool> banks = bankalariYukle();
        loaded = co_await std::move(banks);
        if (!self || !m_loads.isCurrent(generation))
            co_return false;
    }
    if (loaded)
        m_loadError.reset();
    setLoadingStatus(false);
    co_return loaded;
}

QCoro::Task<bool> BankaNotifier::subeleriYukle()
{
    QPointer<BankaNotifier> self = this;
    const auto call = m_calls.subeler;
    QCoro::Task<BankCallOutcome> attempt = bankAttempt(call);
    BankCallOutcome outcome = co_await std::move(attempt);
    if (!self)
        co_return false;
    if (!outcome.ok()) {
        m_loadError = bankFailureText(QStringLiteral("subeler_yuklenirken_hata"), outcome.failure);
        core::logWarning(lcFinansBanks).noquote() << "Şubeler yükleme hatası: " + outcome.failure;
        showError(*m_loadError);
        co_return false;
    }
    m_branches = bank::recordsOf(outcome.result->results);
    core::logDebug(lcFinansBanks).noquote()
        << QStringLiteral("Şubeler yüklendi: %1 adet").arg(m_branches.size());
    notifyListeners();
    co_return true;
}

QCoro::Task<bool> BankaNotifier::bankalariYukle()
{
    QPointer<BankaNotifier> self = this;
    const auto call = m_calls.bankalar;
    QCoro::Task<BankCallOutcome> attempt = bankAttempt(call);
    BankCallOutcome outcome = co_await std::move(attempt);
    if (!self)
        co_return false;
    if (!outcome.ok()) {
        m_loadError = bankFailureText(QStringLiteral("bankalar_yuklenirken_hata"), outcome.failure);
        core::logWarning(lcFinansBanks).noquote() << "Bankalar yükleme hatası: " + outcome.failure;
        showError(*m_loadError);
        co_return false;
    }
    m_banks = bank::recordsOf(outcome.result->results);
    co_return true;
}

QList<widget::SDropDownModel> BankaNotifier::subeler() const
{
    return bank::branchChoices(m_branches);
}

QString BankaNotifier::getShortBranchName(const QString &branchId) const
{
    return bank::shortBranchName(m_branches, branchId);
}

QCoro::Task<bool> BankaNotifier::bankaEkle(QString branch, bool eft, QString name, bool pos)
{
    const auto add = m_calls.bankaEkle;
    std::function<QCoro::Task<RestResult>()> call = [add, branch, eft, name, pos] {
        return add(branch, eft, name, pos);
    };
    QCoro::Task<bool> running = bankChange(
        std::move(call), QStringLiteral("banka_basariyla_eklendi"),
        QStringLiteral("banka_eklenirken_hata"), QStringLiteral("Banka ekleme hatası: "));
    co_return co_await std::move(running);
}

QCoro::Task<bool> BankaNotifier::bankaGuncelle(QString bankId, QString branch, bool eft,
                                               QString name, bool pos)
{
    const auto update = m_calls.bankaGuncelle;
    std::function<QCoro::Task<RestResult>()> call = [update, bankId, branch, eft, name, pos] {
        return update(bankId, branch, eft, name, pos);
    };
    QCoro::Task<bool> running = bankChange(
        std::move(call), QStringLiteral("banka_basariyla_guncellendi"),
        QStringLiteral("banka_guncellenirken_hata"), QStringLiteral("Banka güncelleme hatası: "));
    co_return co_await std::move(running);
}

QCoro::Task<bool> BankaNotifier::bankChange(std::function<QCoro::Task<RestResult>()> call,
                                            QString successKey, QString failureKey, QString logLine)
{
    QPointer<BankaNotifier> self = this;
    setLoadingStatus(true);
    QCoro::Task<BankCallOutcome> attempt = bankAttempt(call);
    BankCallOutcome outcome = co_await std::move(attempt);
    if (!self)
        co_return outcome.ok();
    if (!outcome.ok()) {
        core::logWarning(lcFinansBanks).noquote() << logLine + outcome.failure;
        showError(bankFailureText(failureKey, outcome.failure));
        setLoadingStatus(false);
        co_return false;
    }
    // The server has the change: whatever the refresh does, it is reported as saved, and a
    // failed refresh shows its own message and its retry.
    QCoro::Task<bool> reload = init();
    co_await std::move(reload);
    if (self)
        showSuccess(Lang::txt(successKey));
    co_return true;
}

QCoro::Task<bool> BankaNotifier::bankaHesaplariniaYukle(QString bankId)
{
    QPointer<BankaNotifier> self = this;
    const quint64 generation = ++m_accountLoadCounter;
    m_accountLoads.insert(bankId, generation);
    const auto load = m_calls.hesaplar;
    std::function<QCoro::Task<RestResult>()> call = [load, bankId] { return load(bankId); };
    QCoro::Task<BankCallOutcome> attempt = bankAttempt(std::move(call));
    BankCallOutcome outcome = co_await std::move(attempt);
    if (!self)
        co_return false;
    if (!outcome.ok()) {
        core::logWarning(lcFinansBanks).noquote()
            << "Banka hesapları yükleme hatası: " + outcome.failure;
        showError(
            bankFailureText(QStringLiteral("banka_hesaplari_yuklenirken_hata"), outcome.failure));
        co_return false;
    }
    // A later load of the same bank decides what is kept.
    if (m_accountLoads.value(bankId) == generation) {
        m_accounts.insert(bankId, bank::recordsOf(outcome.result->results));
        notifyListeners();
    }
    co_return true;
}

QCoro::Task<bool> BankaNotifier::tumBankaHesaplariniaYukle()
{
    QPointer<BankaNotifier> self = this;
    setLoadingStatus(true);
    const auto call = m_calls.tumHesaplar;
    QCoro::Task<BankCallOutcome> attempt = bankAttempt(call);
    BankCallOutcome outcome = co_await std::move(attempt);
    if (!self)
        co_return false;
    if (!outcome.ok()) {
        core::logWarning(lcFinansBanks).noquote()
            << "Tüm banka hesapları yükleme hatası: " + outcome.failure;
        showError(
            bankFailureText(QStringLiteral("banka_hesaplari_yuklenirken_hata"), outcome.failure));
    }
    setLoadingStatus(false);
    co_return outcome.ok();
}

QCoro::Task<bool> BankaNotifier::bankaHesapEkle(QString accountKey, QString accountNo, QString iban,
                                                QString bankId, bool eft, QString name, bool pos)
{
    QPointer<BankaNotifier> self = this;
    BankAccountFields fields{
        name.trimmed(), accountNo.trimmed(), iban.trimmed(), accountKey.trimmed(), eft, pos};
    setLoadingStatus(true);
    const auto add = m_calls.hesapEkle;
    std::function<QCoro::Task<RestResult>()> call = [add, bankId, fields] {
        return add(bankId, fields);
    };
    QCoro::Task<BankCallOutcome> attempt = bankAttempt(std::move(call));
    BankCallOutcome outcome = co_await std::move(attempt);
    if (!self)
        co_return outcome.ok();
    if (!outcome.ok()) {
        core::logWarning(lcFinansBanks).noquote()
            << "Banka hesabı ekleme hatası: " + outcome.failure;
        showError(bankFailureText(QStringLiteral("banka_hesabi_eklenirken_hata"), outcome.failure));
        setLoadingStatus(false);
        co_return false;
    }
    QCoro::Task<bool> accounts = bankaHesaplariniaYukle(bankId);
    co_await std::move(accounts);
    if (!self)
        co_return true;
    QCoro::Task<bool> all = tumBankaHesaplariniaYukle();
    co_await std::move(all);
    if (!self)
        co_return true;
    showSuccess(Lang::txt(QStringLiteral("banka_hesabi_basariyla_eklendi")));
    setLoadingStatus(false);
    co_return true;
}

QCoro::Task<bool> BankaNotifier::bankaHesapGuncelle(QString accountKey, QString accountNo,
                                                    QString iban, bool eft, QString accountId,
                                                    QString name, bool pos)
{
    QPointer<BankaNotifier> self = this;
    BankAccountFields fields{
        name.trimmed(), accountNo.trimmed(), iban.trimmed(), accountKey.trimmed(), eft, pos};
    const auto update = m_calls.hesapGuncelle;
    std::function<QCoro::Task<RestResult>()> call = [update, accountId, fields] {
        return update(accountId, fields);
    };
    QCoro::Task<BankCallOutcome> attempt = bankAttempt(std::move(call));
    BankCallOutcome outcome = co_await std::move(attempt);
    if (!self)
        co_return outcome.ok();
    if (!outcome.ok()) {
        core::logWarning(lcFinansBanks).noquote()
            << "Banka hesabı güncelleme hatası: " + outcome.failure;
        showError(
            bankFailureText(QStringLiteral("banka_hesabi_guncellenirken_hata"), outcome.failure));
        co_return false;
    }
    QCoro::Task<bool> all = tumBankaHesaplariniaYukle();
    co_await std::move(all);
    if (!self)
        co_return true;
    // Every bank opened so far, in the order of the bank list, then any left over.
    QStringList opened;
    for (const QJsonObject &record : std::as_const(m_banks)) {
        const QString id = bank::idOf(record);
        if (m_accounts.contains(id) && !opened.contains(id))
            opened.append(id);
    }
    for (auto it = m_accounts.cbegin(); it != m_accounts.cend(); ++it) {
        if (!opened.contains(it.key()))
            opened.append(it.key());
    }
    for (const QString &id : std::as_const(opened)) {
        QCoro::Task<bool> reload = bankaHesaplariniaYukle(id);
        co_await std::move(reload);
        if (!self)
            co_return true;
    }
    showSuccess(Lang::txt(QStringLiteral("banka_hesabi_basariyla_guncellendi")));
    co_return true;
}

} // namespace finans
