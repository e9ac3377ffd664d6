/*
 * Keeps the list of cash registers in step with the server. Each operation raises m_running,
 * starts a call from m_calls and has it awaited by runKasaCall(), which turns exceptions into a
 * plain outcome. The three changes share change(), which lowers the counter and reports a refusal;
 * after acceptance an add reloads through init(), while a rename or a new main register edits
 * m_kasalar in place. The notifier can be destroyed during an await, so a QPointer is tested
 * before its members are used again.
 */
#include "module/finans/notifier/page/kasalar_page_notifier.h"

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/kasa_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcKasalar, "stravon.finans.kasalar")

namespace finans {

using core::Lang;
using core::RestResult;

namespace kasa_notifier {

void kasaLogDebug(const QString &text)
{
    qCDebug(lcKasalar).noquote() << text;
}

void kasaLogWarning(const QString &text)
{
    qCWarning(lcKasalar).noquote() << text;
}

// What a failed call says: the thrown text, else the result's message (may be empty).
struct KasaCallOutcome
{
    RestResult result;
    // When set, the call threw: result is then still default-constructed, and accepted() is false
    // whatever it holds.
    std::optional<QString> thrown;
    bool accepted() const { return !thrown && result.success; }
    QString message() const { return thrown ? *thrown : result.messageOr(QString()); }
};

// An exception from the pending call surfaces at the co_await inside the try, so callers handle a
// single kind of failure. It uses no notifier state and can finish after the notifier is gone.
QCoro::Task<KasaCallOutcome> runKasaCall(QCoro::Task<RestResult> pending)
{
    KasaCallOutcome outcome;
    try {
        outcome.result = co_await std::move(pending);
    } catch (const core::ApiException &error) {
        outcome.thrown = error.message();
    } catch (const std::exception &error) {
        outcome.thrown = QString::fromUtf8(error.what());
    }
    co_return outcome;
}

// With the text "Failed" and the message "no access" this gives "Failed: no access"; with an empty
// message just "Failed", without a dangling colon.
QString kasaJoined(const QString &key, const QString &message)
{
    const QString text = Lang::txt(key);
    return message.isEmpty() ? text : text + QStringLiteral(": ") + message;
}

} // namespace kasa_notifier

using namespace kasa_notifier;

KasalarPageNotifier::KasalarPageNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_api(std::make_unique<FinansApi>())
{
    FinansApi *api = m_api.get();
    m_calls.list = [api] { return api->getKasalar(); };
    // An absent branch reaches the client as an empty string, here and in rename.
    m_calls.add = [api](std::optional<QString> branch, QString name) {
        return api->kasaEkle(branch.value_or(QString()), std::move(name));
    };
    m_calls.rename = [api](std::optional<QString> branch, QString id, QString name) {
        return api->kasaAdDegistir(branch.value_or(QString()), std::move(id), std::move(name));
    };
    m_calls.makeMain = [api](QString id) { return api->anaKasaYap(std::move(id)); };
}

KasalarPageNotifier::~KasalarPageNotifier() = default;

QList<widget::SDropDownModel> KasalarPageNotifier::subeDropdownList() const
{
    return kasa::branchEntries(m_branches);
}

QCoro::Task<> KasalarPageNotifier::init()
{
    QPointer<KasalarPageNotifier> self = this;
    // Taking a new number makes any load still running stale, so its reply is dropped below.
    const quint64 generation = m_loads.next();
    ++m_running;
    setLoadingStatus(true);
    QCoro::Task<RestResult> pending = m_calls.list();
    QCoro::Task<KasaCallOutcome> running = runKasaCall(std::move(pending));
    const KasaCallOutcome outcome = co_await std::move(running);
    if (!self)
        co_return;
    --m_running;
    // A later load started meanwhile: its reply decides what is shown.
    if (m_loads.isCurrent(generation)) {
        if (outcome.accepted()) {
            QList<QJsonObject> records;
            for (const QJsonValue &element : std::as_const(outcome.result.results)) {
                // Register records name branches and staff: debug output only.
                kasaLogDebug(QString::fromUtf8(
                    QJsonDocument(element.toObject()).toJson(QJsonDocument::Compact)));
                records.append(kasa::registerRecord(element));
            }
            // The list is replaced in one step once it is fully built; a failed load leaves the
            // previous registers in place.
            m_kasalar = std::move(records);
            m_loadError.reset();
            kasaLogDebug(
                QStringLiteral("Kasa listesi başarıyla yüklendi: %1 kasa").arg(m_kasalar.size()));
        } else {
            QString message = outcome.message();
            kasaLogWarning(QStringLiteral("Init hatası: ") + message);
            showMessage(kasaJoined(QStringLiteral("kasa_listesi_yuklenirken_hata"), message), true);
            // The notice can do without a reason, but the stored error needs readable text, so a
            // blank message becomes the general failure text after the notice was raised.
            if (message.trimmed().isEmpty())
                message = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
            m_loadError = message;
        }
    }
    // Loads and changes share the counter, so the flag stays on while another operation is still
    // running. A superseded load passes here as well.
    setLoadingStatus(m_running > 0);
}

// The caller must have raised m_running before handing over the call, because it is lowered here
// exactly once.
QCoro::Task<bool> KasalarPageNotifier::change(QCoro::Task<RestResult> pending, QString failureKey)
{
    QPointer<KasalarPageNotifier> self = this;
    QCoro::Task<KasaCallOutcome> running = runKasaCall(std::move(pending));
    const KasaCallOutcome outcome = co_await std::move(running);
    // The server's answer is still returned when the notifier is gone, but no notice is raised.
    if (!self)
        co_return outcome.accepted();
    --m_running;
    if (!outcome.accepted())
        showMessage(kasaJoined(failureKey, outcome.message()), true);
    setLoadingStatus(m_running > 0);
    co_return outcome.accepted();
}

QCoro::Task<bool> KasalarPageNotifier::kasaEkle(std::optional<QString> branch, QString name)
{
    QPointer<KasalarPageNotifier> self = this;
    ++m_running;
    setLoadingStatus(true);
    QCoro::Task<RestResult> pending =
        m_calls.add(kasa::branchForWire(branch.value_or(QString())), name);
    QCoro::Task<bool> changing = change(std::move(pending), QStringLiteral("kasa_eklenirken_hata"));
    const bool accepted = co_await std::move(changing);
    // A refusal was already reported by change(), so nothing is shown again here.
    if (!accepted || !self)
        co_return accepted;
    // Saved is saved: the notice does not wait for (or depend on) the reload.
    showMessage(Lang::txt(QStringLiteral("kasa_basariyla_eklendi")), false);
    // init() raises the counter and the flag anew, since change() has already counted the add off.
    // If this reload fails, its own error notice follows the success notice.
    QCoro::Task<> reload = init();
    co_await std::move(reload);
    co_return true;
}

QCoro::Task<bool> KasalarPageNotifier::kasaAdDegistir(std::optional<QString> branch, QString kasaId,
                                                      QString name)
{
    QPointer<KasalarPageNotifier> self = this;
    // The value sent is kept, because the local record is later updated from the same branch.
    const std::optional<QString> sent = kasa::branchForWire(branch.value_or(QString()));
    kasaLogDebug(QStringLiteral("branch id : ") + sent.value_or(QStringLiteral("null")));
    ++m_running;
    setLoadingStatus(true);
    QCoro::Task<RestResult> pending = m_calls.rename(sent, kasaId, name);
    QCoro::Task<bool> changing =
        change(std::move(pending), QStringLiteral("kasa_adi_degistirilirken_hata"));
    const bool accepted = co_await std::move(changing);
    if (!accepted || !self)
        co_return accepted;
    // The record is looked up by id after the await, since a load finishing meanwhile may have
    // replaced m_kasalar. If the id is no longer in the list, nothing is edited and the change
    // still counts as accepted.
    for (QJsonObject &record : m_kasalar) {
        if (kasa::idOf(record) != kasaId)
            continue;
        record.insert(QStringLiteral("name"), name);
        const std::optional<QJsonObject> newBranch =
            kasa::branchAfterChange(record, sent, m_branches);
        // Without a branch the key is written as JSON null, so the old branch does not linger in
        // the record.
        record.insert(QStringLiteral("branch"),
                      newBranch ? QJsonValue(*newBranch) : QJsonValue(QJsonValue::Null));
        break;
    }
    showMessage(Lang::txt(QStringLiteral("kasa_adi_basariyla_degistirildi")), false);
    // change() updated the loading flag before the record was edited, so listeners need a separate
    // notification to see the new values.
    notifyListeners();
    co_return true;
}

QCoro::Task<bool> KasalarPageNotifier::anaKasaYap(QString kasaId)
{
    QPointer<KasalarPageNotifier> self = this;
    ++m_running;
    setLoadingStatus(true);
    QCoro::Task<RestResult> pending = m_calls.makeMain(kasaId);
    QCoro::Task<bool> changing =
        change(std::move(pending), QStringLiteral("ana_kasa_degistirilirken_hata"));
    const bool accepted = co_await std::move(changing);
    if (!accepted || !self)
        co_return accepted;
    // Every record is rewritten, so the former main register loses its mark in the same pass: for
    // ids 1, 2, 3 and kasaId 2 the result is false, true, false.
    for (QJsonObject &record : m_kasalar)
        record.insert(QStringLiteral("primary"), kasa::idOf(record) == kasaId);
    showMessage(Lang::txt(QStringLiteral("ana_kasa_basariyla_degistirildi")), false);
    notifyListeners();
    co_return true;
}

void KasalarPageNotifier::showMessage(const QString &text, bool isError)
{
    // The callback is optional and runs first; the signal is emitted either way.
    if (m_message)
        m_message(text, isError);
    emit messageRaised(text, isError);
}

} // namespace finans
