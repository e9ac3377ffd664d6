/*
 * Runs the bank account calls as coroutines and reports their results as a log entry, a toast and
 * a signal. Accounts are kept per bank in m_accounts, and a request counter per bank decides which
 * reply may be stored. Adding or updating an account first awaits the server's answer, then
 * reloads the lists, and announces success last. A coroutine may outlive the notifier, so each
 * holds a QPointer to it and tests that after a wait before touching a member again.
 */
#include "module/finans/notifier/page/banka_notifier.h"

#include "core/async/awaited_call.h"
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

namespace {

constexpr int kBankToastMs = 3000;

QString bankFailureText(const QString &key, const QString &failure)
{
    return Lang::txt(key) + QStringLiteral(": ") + failure;
}

} // namespace

BankaNotifier::BankaNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_api(std::make_unique<FinansApi>(path::finans))
{
    // The lambdas capture the raw pointer, so they may be called only while m_api is alive.
    FinansApi *api = m_api.get();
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
    // Drops widgets already destroyed and any earlier entry for this one. Appending afterwards
    // moves a screen that registers again to the end, so the list has no duplicates and runs from
    // oldest to latest. A null context only clears out dead entries.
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
        // The null test comes first because a QPointer empties itself when its widget is deleted.
        // A screen that still exists but is hidden is passed over.
        if (*it && (*it)->isVisible())
            return *it;
    }
    // The page is the fallback and is not tested for visibility. When this is null as well, the
    // message is still logged and signalled, only without a toast.
    return m_pageContext;
}

void BankaNotifier::showError(const QString &text)
{
    qCWarning(lcFinansBanks).noquote() << text;
    if (QWidget *context = messageContext())
        widget::ToastLayer::of(context)->show(text, tmpl::getColors().error, kBankToastMs);
    // Emitted whether or not a toast was shown; the flag is true for an error and false for a
    // success.
    emit messageShown(text, true);
}

void BankaNotifier::showSuccess(const QString &text)
{
    qCInfo(lcFinansBanks).noquote() << text;
    if (QWidget *context = messageContext())
        widget::ToastLayer::of(context)->show(text, tmpl::getColors().primary, kBankToastMs);
    emit messageShown(text, false);
}

QCoro::Task<bool> BankaNotifier::bankaHesaplariniaYukle(QString bankId)
{
    QPointer<BankaNotifier> self = this;
    // One counter per bank, so loading bank B does not outdate a load of bank A still on its way.
    // The entry is created on first use.
    const quint64 generation = m_accountLoads[bankId].next();
    const auto load = m_calls.hesaplar;
    // Captures a copy of the function and the id rather than `this`, so the call does not depend
    // on the notifier's members.
    std::function<QCoro::Task<RestResult>()> call = [load, bankId] { return load(bankId); };
    QCoro::Task<core::CallOutcome> attempt = core::awaitCall(this, std::move(call));
    const core::CallOutcome outcome = co_await std::move(attempt);
    if (!self)
        co_return false;
    // Reported even when a newer load of the bank has started. The accounts stored earlier stay in
    // place.
    if (!outcome.ok()) {
        core::logWarning(lcFinansBanks).noquote()
            << "Banka hesapları yükleme hatası: " + outcome.failureNotice();
        showError(bankFailureText(QStringLiteral("banka_hesaplari_yuklenirken_hata"),
                                  outcome.failureNotice()));
        co_return false;
    }
    // A later load of the same bank decides what is kept.
    if (m_accountLoads[bankId].isCurrent(generation)) {
        m_accounts.insert(bankId, bank::recordsOf(outcome.result.results));
        notifyListeners();
    }
    // Also true when the reply was outdated and not stored: it says that the call succeeded, not
    // that the list changed.
    co_return true;
}

QCoro::Task<bool> BankaNotifier::tumBankaHesaplariniaYukle()
{
    QPointer<BankaNotifier> self = this;
    setLoadingStatus(true);
    const auto call = m_calls.tumHesaplar;
    QCoro::Task<core::CallOutcome> attempt = core::awaitCall(this, call);
    const core::CallOutcome outcome = co_await std::move(attempt);
    if (!self)
        co_return false;
    if (!outcome.ok()) {
        core::logWarning(lcFinansBanks).noquote()
            << "Tüm banka hesapları yükleme hatası: " + outcome.failureNotice();
        showError(bankFailureText(QStringLiteral("banka_hesaplari_yuklenirken_hata"),
                                  outcome.failureNotice()));
    }
    // Reached after a failure as well, so an error does not leave the loading flag on.
    setLoadingStatus(false);
    co_return outcome.ok();
}

QCoro::Task<bool> BankaNotifier::bankaHesapEkle(QString accountKey, QString accountNo, QString iban,
                                                QString bankId, bool eft, QString name, bool pos)
{
    QPointer<BankaNotifier> self = this;
    // Filled by position, in an order that differs from the parameters: name, number, IBAN, key,
    // then the two flags. Swapping two of the strings would still compile.
    BankAccountFields fields{
        name.trimmed(), accountNo.trimmed(), iban.trimmed(), accountKey.trimmed(), eft, pos};
    setLoadingStatus(true);
    const auto add = m_calls.hesapEkle;
    std::function<QCoro::Task<RestResult>()> call = [add, bankId, fields] {
        return add(bankId, fields);
    };
    QCoro::Task<core::CallOutcome> attempt = core::awaitCall(this, std::move(call));
    const core::CallOutcome outcome = co_await std::move(attempt);
    // The server has already answered, so its result is returned even though nobody is left to
    // show it.
    if (!self)
        co_return outcome.ok();
    if (!outcome.ok()) {
        core::logWarning(lcFinansBanks).noquote()
            << "Banka hesabı ekleme hatası: " + outcome.failureNotice();
        showError(bankFailureText(QStringLiteral("banka_hesabi_eklenirken_hata"),
                                  outcome.failureNotice()));
        setLoadingStatus(false);
        co_return false;
    }
    // The bank's own list is reloaded before the overall one, one after the other. Their results
    // are ignored: a failed reload shows its own error, but the account has been added and the
    // method still returns true.
    QCoro::Task<bool> accounts = bankaHesaplariniaYukle(bankId);
    co_await std::move(accounts);
    // True because the account was added, even though the notifier did not live to finish the
    // reloads.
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
    // Unlike adding, an update does not raise the loading flag itself; the flag first goes on in
    // the overall reload after the server has accepted.
    const auto update = m_calls.hesapGuncelle;
    std::function<QCoro::Task<RestResult>()> call = [update, accountId, fields] {
        return update(accountId, fields);
    };
    QCoro::Task<core::CallOutcome> attempt = core::awaitCall(this, std::move(call));
    const core::CallOutcome outcome = co_await std::move(attempt);
    if (!self)
        co_return outcome.ok();
    if (!outcome.ok()) {
        core::logWarning(lcFinansBanks).noquote()
            << "Banka hesabı güncelleme hatası: " + outcome.failureNotice();
        showError(bankFailureText(QStringLiteral("banka_hesabi_guncellenirken_hata"),
                                  outcome.failureNotice()));
        co_return false;
    }
    QCoro::Task<bool> all = tumBankaHesaplariniaYukle();
    co_await std::move(all);
    if (!self)
        co_return true;
    // Every bank opened so far, in the order of the bank list, then any left over.
    QStringList opened;
    // The update knows the account id but not its bank, so every bank with stored accounts is
    // reloaded. With banks A, B, C and stored accounts for C, A and X, the order is A, C, X.
    for (const QJsonObject &record : std::as_const(m_banks)) {
        const QString id = bank::idOf(record);
        if (m_accounts.contains(id) && !opened.contains(id))
            opened.append(id);
    }
    for (auto it = m_accounts.cbegin(); it != m_accounts.cend(); ++it) {
        if (!opened.contains(it.key()))
            opened.append(it.key());
    }
    // Iterates over the collected ids, not m_accounts, because each reload inserts into that map
    // and other loads may change it during the wait. The ids live in the coroutine frame, so only
    // the notifier itself needs testing after each round.
    for (const QString &id : std::as_const(opened)) {
        QCoro::Task<bool> reload = bankaHesaplariniaYukle(id);
        co_await std::move(reload);
        if (!self)
            co_return true;
    }
    // Shown after the last reload, even if one of them failed, because the update itself was
    // accepted.
    showSuccess(Lang::txt(QStringLiteral("banka_hesabi_basariyla_guncellendi")));
    co_return true;
}

} // namespace finans
