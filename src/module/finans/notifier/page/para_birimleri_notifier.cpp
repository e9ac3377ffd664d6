/*
 * Loads the active currencies and the catalogue, and runs the changes made to single currencies.
 * Each public change wraps its server call and hands it to `change`, which waits, gives the notice
 * and starts a reload of the active list, so the page shows the server's state and not a local
 * guess. Loads of the active list are numbered through `m_loads`; only the latest one may store
 * its reply and clear the loading flag. The catalogue load leaves that flag alone.
 */
#include "module/finans/notifier/page/para_birimleri_notifier.h"

#include "core/async/awaited_call.h"
#include "core/async/coroutine_log.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/currency_rules.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcParaBirimleri, "stravon.finans.currencies")

namespace finans {

using core::Lang;
using core::RestResult;

namespace {

// Renders the records as one line of compact JSON for the debug log; an empty list gives "[]".
QString currencyDescribe(const QList<QJsonObject> &records)
{
    QJsonArray array;
    for (const QJsonObject &record : records)
        array.append(record);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

ParaBirimleriNotifier::ParaBirimleriNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_client(std::make_unique<ParaBirimleriApi>())
    , m_buying(new widget::TextController(QString(), this))
    , m_selling(new widget::TextController(QString(), this))
{
    // The default calls capture this raw pointer, which stays valid because `m_client` belongs to
    // the notifier and is not replaced, not even by `setCalls`.
    ParaBirimleriApi *api = m_client.get();
    m_calls.list = [api] { return api->getParaBirimleri(); };
    m_calls.catalogue = [api] { return api->getAllParaBirimleri(); };
    m_calls.activate = [api](QString code) { return api->activateParaBirimi(std::move(code)); };
    m_calls.updateRates = [api](QString id, ExchangeRate alis, ExchangeRate satis) {
        return api->updateParaBirimi(std::move(id), std::move(alis), std::move(satis));
    };
    m_calls.makePrimary = [api](QString id) { return api->makePrimary(std::move(id)); };
    m_calls.hide = [api](QString id) { return api->deleteParaBirimi(std::move(id)); };
}

ParaBirimleriNotifier::~ParaBirimleriNotifier() = default;

QCoro::Task<> ParaBirimleriNotifier::init()
{
    // Both loads start before either is waited for, so they run side by side.
    QCoro::Task<> active = getParaBirimleri();
    QCoro::Task<> catalogue = getAllParaBirimleri();
    // The order of the two waits does not matter: `init` ends when the slower load has ended.
    co_await std::move(active);
    co_await std::move(catalogue);
}

QCoro::Task<> ParaBirimleriNotifier::getParaBirimleri()
{
    // Taking a number makes every earlier load outdated. Say load 1 is waiting when load 2 starts:
    // the reply to 1 is no longer the latest and is dropped, and 2 alone stores its list and
    // clears the flag.
    const quint64 generation = m_loads.next();
    m_active.clear();
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, generation, m_calls.list);
    const core::CallOutcome reply = co_await std::move(waiting);
    // Gone, or a later load started meanwhile: its reply decides what is shown, and it ends
    // the loading.
    if (!reply.latest)
        co_return;
    if (reply.ok()) {
        m_active = sortCurrencies(core::resultObjects(reply.result.results));
        // `m_displayed` is written only here, so the page keeps drawing the previous list while a
        // load runs and after one fails.
        m_displayed = m_active;
        m_loaded = true;
        m_loadError.reset();
        core::logDebug(lcParaBirimleri).noquote()
            << "active currencies:" << currencyDescribe(m_displayed);
    } else {
        // The stored error is for a page that has nothing to show yet. Once a load has succeeded,
        // a later failure gives only the notice below.
        if (!m_loaded)
            m_loadError = reply.failureNotice();
        showMessage(Lang::txt(QStringLiteral("para_birimleri_listelenirken_hata")) +
                        QStringLiteral(": ") + reply.failureText(),
                    true);
    }
    setLoadingStatus(false);
}

QCoro::Task<> ParaBirimleriNotifier::getAllParaBirimleri()
{
    m_catalogue.clear();
    // There is no numbering here as there is for the active list, so this wait checks only that
    // the notifier still exists. That suits a catalogue loaded once per page.
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, m_calls.catalogue);
    const core::CallOutcome reply = co_await std::move(waiting);
    if (!reply.ownerAlive)
        co_return;
    if (reply.ok()) {
        m_catalogue = core::resultObjects(reply.result.results);
        core::logDebug(lcParaBirimleri).noquote()
            << "currency catalogue:" << currencyDescribe(m_catalogue);
    } else {
        showMessage(Lang::txt(QStringLiteral("tum_para_birimleri_listelenirken_hata")) +
                        QStringLiteral(": ") + reply.failureText(),
                    true);
    }
    // The loading flag belongs to the active list: the catalogue only asks for a redraw.
    notifyListeners();
}

QCoro::Task<bool> ParaBirimleriNotifier::activateParaBirimi(QString code, QString name)
{
    const auto call = m_calls.activate;
    const QString sentCode = code;
    // The callable owns copies of the function and the code, so it does not depend on `m_calls` or
    // on this coroutine's parameters.
    std::function<QCoro::Task<RestResult>()> send = [call, sentCode] { return call(sentCode); };
    QCoro::Task<bool> running =
        change(std::move(send), name, QStringLiteral("para_birimi_aktif_edildi"),
               QStringLiteral("para_birimi_aktif_edilirken_hata"));
    co_return co_await std::move(running);
}

QCoro::Task<bool> ParaBirimleriNotifier::updateParaBirimi(QString id, QString name,
                                                          ExchangeRate alis, ExchangeRate satis)
{
    const auto call = m_calls.updateRates;
    const QString sentId = id;
    const ExchangeRate sentAlis = alis;
    const ExchangeRate sentSatis = satis;
    std::function<QCoro::Task<RestResult>()> send = [call, sentId, sentAlis, sentSatis] {
        return call(sentId, sentAlis, sentSatis);
    };
    QCoro::Task<bool> running = change(std::move(send), name, QStringLiteral("kur_guncellendi"),
                                       QStringLiteral("kur_guncellenirken_hata"));
    // From here on only parameters and locals are used, and those live in the coroutine's frame.
    // That matters because the notifier may have been destroyed during the wait, in which case
    // `saved` is false.
    const bool saved = co_await std::move(running);
    if (saved)
        core::logDebug(lcParaBirimleri).noquote()
            << "kur güncellendi:" << name << "alis:" << rateWireText(alis)
            << "satis:" << rateWireText(satis);
    co_return saved;
}

QCoro::Task<bool> ParaBirimleriNotifier::makePrimary(QString id, QString name)
{
    const auto call = m_calls.makePrimary;
    const QString sentId = id;
    std::function<QCoro::Task<RestResult>()> send = [call, sentId] { return call(sentId); };
    QCoro::Task<bool> running =
        change(std::move(send), name, QStringLiteral("ana_para_birimi_yapildi"),
               QStringLiteral("ana_para_birimi_yapilirken_hata"));
    co_return co_await std::move(running);
}

QCoro::Task<bool> ParaBirimleriNotifier::deleteParaBirimi(QString id, QString name)
{
    // The page's delete is the `hide` call, which by default runs the client's `deleteParaBirimi`.
    const auto call = m_calls.hide;
    const QString sentId = id;
    std::function<QCoro::Task<RestResult>()> send = [call, sentId] { return call(sentId); };
    QCoro::Task<bool> running = change(std::move(send), name, QStringLiteral("para_birimi_silindi"),
                                       QStringLiteral("para_birimi_silinirken_hata"));
    co_return co_await std::move(running);
}

// The shared path of the changes. `successKey` and `errorKey` are text keys for the notice; `name`
// is added to the success notice only, while a failure shows its reason instead.
QCoro::Task<bool> ParaBirimleriNotifier::change(std::function<QCoro::Task<RestResult>()> call,
                                                QString name, QString successKey, QString errorKey)
{
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, call);
    const core::CallOutcome reply = co_await std::move(waiting);
    // With the owner gone no member may be touched. The result is false even if the server
    // accepted the change, because nobody is left to show it.
    if (!reply.ownerAlive)
        co_return false;
    const bool saved = reply.ok();
    // The server's refusal follows " : ", the text of a call that threw ": ".
    if (saved)
        showMessage(Lang::txt(successKey) + QStringLiteral(" : ") + name, false);
    else
        showMessage(Lang::txt(errorKey) +
                        (reply.thrown ? QStringLiteral(": ") : QStringLiteral(" : ")) +
                        reply.failureText(),
                    true);
    // Successful or not, the page then shows the list as the server has it. The loading flag
    // stays set until that reload has ended.
    core::fireAndForget(getParaBirimleri(), "currencies reload");
    co_return saved;
}

void ParaBirimleriNotifier::showMessage(const QString &text, bool isError)
{
    if (isError)
        qCWarning(lcParaBirimleri).noquote() << text;
    else
        qCInfo(lcParaBirimleri).noquote() << text;
    // Both ways out get the same notice, so a page should listen to the callback or to the signal,
    // not to both. The check is needed because calling an empty `std::function` throws.
    if (m_message)
        m_message(text, isError);
    emit messageShown(text, isError);
}

} // namespace finans
