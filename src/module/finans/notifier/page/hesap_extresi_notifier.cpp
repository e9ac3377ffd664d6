/*
 * Drives a member's account statement: init(), showPage() and setIptalleriGoster() each change one
 * part of the request and then await load(), where the server is called and the reply judged.
 * load() numbers its request, copies the inputs, suspends, and afterwards either takes the whole
 * reply or records a failure beside the old figures. Listeners are told at the start and at the
 * end of a load. setOdenenTaksitler() changes display state and needs no load.
 */
#include "module/finans/notifier/page/hesap_extresi_notifier.h"

#include "core/app_context.h"
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSettings>

Q_LOGGING_CATEGORY(lcFinansExtre, "stravon.finans.extre")

namespace finans {

namespace {

// A key that was never stored reads as false, the same value the members start with.
bool extreStoredFlag(const QString &key)
{
    const QVariant stored = core::AppContext::instance().preferences().value(key);
    return stored.isValid() && stored.toBool();
}

// Outside the coroutine: the logging macro's locals cannot live in a coroutine frame cleanly.
void extreWarning(const QString &text)
{
    qCWarning(lcFinansExtre).noquote() << text;
}

} // namespace

UserHesapHareketNotifier::UserHesapHareketNotifier(QObject *parent)
    : core::ChangeNotifier(parent)
    , m_client(std::make_shared<FinanceProvider>())
{
    // The provider is shared into the call, so a reply after the page went touches nothing here.
    std::shared_ptr<FinanceProvider> client = m_client;
    m_calls.hesapExtresi = [client](QString userId, int page, bool iptalGoster,
                                    bool calculateBalance) {
        return client->hesapExtresi(std::move(userId), page, iptalGoster, calculateBalance);
    };
}

UserHesapHareketNotifier::~UserHesapHareketNotifier() = default;

QCoro::Task<> UserHesapHareketNotifier::init(core::ServerRecord user)
{
    // The member must be stored before load(), which reads its id from m_user.
    m_user = std::move(user);
    m_iptalleriGoster = extreStoredFlag(kIptalGosterKey);
    m_odenenTaksitleriGoster = extreStoredFlag(kOdenenTaksitGosterKey);
    QCoro::Task<> loading = load(true);
    co_await std::move(loading);
}

QCoro::Task<> UserHesapHareketNotifier::load(bool calculateBalance)
{
    const quint64 request = m_loads.next();
    // A counter, not a flag: with two overlapping loads it goes 1, 2, 1, 0, so isLoading() stays
    // true until the last one ends.
    ++m_running;
    notifyListeners();
    // The call gets copies because the members can change, or the notifier can go, while it is
    // suspended. The reply is later read against this page number, not one tapped meanwhile.
    const auto call = m_calls.hesapExtresi;
    const QString userId = m_user.objectId();
    const int page = m_page;
    const bool iptalGoster = m_iptalleriGoster;
    QCoro::Task<core::CallOutcome> pending = core::awaitLatestCall(
        this, m_loads, request, [call, userId, page, iptalGoster, calculateBalance] {
            return call(userId, page, iptalGoster, calculateBalance);
        });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.ownerAlive)
        co_return;
    // Superseded loads are counted off too; otherwise isLoading() would never return to false.
    --m_running;
    ++m_finished;
    if (outcome.latest) {
        if (!outcome.ok()) {
            core::RestResult failure = outcome.result;
            // The page gets the notice text, while the log below gets failureText().
            failure.message = outcome.failureNotice();
            m_failure = failure;
            extreWarning(QStringLiteral("statement page %1: ").arg(page) + outcome.failureText());
        } else {
            statement::PageReading reading =
                statement::readStatementPage(outcome.result.result.toObject(), page);
            if (reading.ok()) {
                m_statement = std::move(*reading.page);
                m_failure.reset();
                m_loaded = true;
                ++m_version;
            } else {
                // Half a reply would mix this page's rows with the last page's balances.
                core::RestResult failure = outcome.result;
                // The call itself passed ok(), so the copied result is marked as failed before it
                // is stored.
                failure.success = false;
                failure.message = core::Lang::txt(QStringLiteral("extre_okunamadi"));
                m_failure = failure;
                extreWarning(
                    QStringLiteral("statement page %1 refused at %2").arg(page).arg(reading.fault));
            }
        }
    }
    // Also reached by a superseded load, since its end changes isLoading().
    notifyListeners();
}

QCoro::Task<> UserHesapHareketNotifier::showPage(int page)
{
    // Pages below 1 become 1, so showPage(0) asks for page 1. The number is set before the reply
    // and stays if the load fails.
    m_page = qMax(1, page);
    QCoro::Task<> loading = load(false);
    co_await std::move(loading);
}

QCoro::Task<> UserHesapHareketNotifier::setIptalleriGoster(bool show)
{
    m_iptalleriGoster = show;
    core::AppContext::instance().preferences().setValue(kIptalGosterKey, show);
    QCoro::Task<> loading = load(false);
    co_await std::move(loading);
}

void UserHesapHareketNotifier::setOdenenTaksitler(bool show)
{
    m_odenenTaksitleriGoster = show;
    core::AppContext::instance().preferences().setValue(kOdenenTaksitGosterKey, show);
    notifyListeners();
}

QString UserHesapHareketNotifier::getCurrencyIcon() const
{
    return m_statement.currencyIcon;
}

} // namespace finans
