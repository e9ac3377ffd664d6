/*
 * Keeps the campaign list and the edit form of one campaign, and runs the server calls that list,
 * create, update and delete campaigns. setControllers fills the form from a record and remembers
 * its id; save reads the form back through form(), tests it and sends it. An accepted save and
 * every answered delete start a reload of the list while the notifier lives. Outcomes reach the
 * user through showMessage, and the loading flag is raised around each call.
 */
#include "module/abonelik/notifier/kampanya_notifier.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_kampanyalari_api.h"
#include "widget/model/text_controller.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcKampanya, "stravon.abonelik.kampanya")

namespace abonelik {

using core::Lang;
using core::RestResult;

// The text controllers are Qt children of the notifier and go with it. The call lambdas hold a raw
// pointer to m_client, so they are valid only while the notifier lives.
AbonelikKampanyalariNotifier::AbonelikKampanyalariNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_client(std::make_unique<AbonelikKampanyalariApi>())
    , m_name(new widget::TextController(QString(), this))
    , m_description(new widget::TextController(QString(), this))
    , m_percent(new widget::TextController(QString(), this))
    , m_amount(new widget::TextController(QString(), this))
{
    AbonelikKampanyalariApi *api = m_client.get();
    m_calls.list = [api] { return api->getKampanyalar(); };
    m_calls.create = [api](CampaignFields fields) {
        return api->createKampanya(std::move(fields));
    };
    m_calls.update = [api](QString id, CampaignFields fields) {
        return api->updateKampanya(std::move(id), std::move(fields));
    };
    m_calls.remove = [api](QString id) { return api->deleteKampanya(std::move(id)); };
}

AbonelikKampanyalariNotifier::~AbonelikKampanyalariNotifier() = default;

// Empties the list before asking, so no rows are shown during the wait or after a failure.
// m_loadError keeps its earlier value until the reply is in.
QCoro::Task<> AbonelikKampanyalariNotifier::getKampamyalar()
{
    const quint64 generation = m_loads.next();
    m_kampanyalar.clear();
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, generation, m_calls.list);
    const core::CallOutcome reply = co_await std::move(waiting);
    // Gone, or a later load started meanwhile: its reply decides what is shown.
    if (!reply.latest)
        co_return;
    if (reply.ok()) {
        m_kampanyalar = core::resultObjects(reply.result.results);
        m_loadError.reset();
    } else {
        m_loadError = reply.failureNotice();
        showMessage(Lang::txt(QStringLiteral("kampanyalar_listelenirken_hata")) + u':' +
                        reply.failureText(),
                    true);
    }
    setLoadingStatus(false);
}

QCoro::Task<KampanyaSave> AbonelikKampanyalariNotifier::createKampanya()
{
    QCoro::Task<KampanyaSave> running = save(false);
    co_return co_await std::move(running);
}

QCoro::Task<KampanyaSave> AbonelikKampanyalariNotifier::updateKampanya()
{
    QCoro::Task<KampanyaSave> running = save(true);
    co_return co_await std::move(running);
}

// Shared path of create and update. The result is invalid when the form is refused before anything
// is sent, refused when the call fails, and saved when it succeeds. A form refused here leaves
// m_lastSaveError and the loading flag as they were.
QCoro::Task<KampanyaSave> AbonelikKampanyalariNotifier::save(bool isUpdate)
{
    // The values are taken here, before the first wait: edits made meanwhile change nothing
    // of what is sent.
    const KampanyaForm current = form();
    if (const std::optional<KampanyaRefusal> refusal = kampanyaRefusal(current)) {
        showMessage(Lang::txt(refusal->key), true);
        co_return KampanyaSave::invalid;
    }
    const CampaignFields fields = kampanyaFieldsOf(current);
    // Copied with the fields, because setControllers may load another campaign into the form
    // during the wait.
    const QString id = m_objectId;
    setLoadingStatus(true);
    std::function<QCoro::Task<RestResult>()> send;
    if (isUpdate)
        send = [update = m_calls.update, id, fields] { return update(id, fields); };
    else
        send = [create = m_calls.create, fields] { return create(fields); };
    // Waits without a generation, unlike the list load: a save's reply counts even when a reload
    // starts meanwhile.
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, send);
    const core::CallOutcome reply = co_await std::move(waiting);
    const bool accepted = reply.ok();
    // The notifier is gone, so no member may be touched from here on; the caller still learns the
    // result from the local value.
    if (!reply.ownerAlive)
        co_return accepted ? KampanyaSave::saved : KampanyaSave::refused;
    // Must come before the reload below, which raises the flag again for its own wait. Lowering it
    // afterwards would hide a running reload.
    setLoadingStatus(false);
    if (accepted) {
        m_lastSaveError.clear();
        showMessage(Lang::txt(isUpdate ? QStringLiteral("kampanya_basariyla_guncellendi")
                                       : QStringLiteral("kampanya_basariyla_olusturuldu")),
                    false);
        core::fireAndForget(getKampamyalar(), "campaigns reload");
        // Only an accepted save empties the form.
        clearControllers();
        co_return KampanyaSave::saved;
    }
    // The form keeps what was typed, so the user can correct it and save again.
    m_lastSaveError = Lang::txt(isUpdate ? QStringLiteral("kampanya_guncellenirken_hata")
                                         : QStringLiteral("kampanya_olusturulurken_hata")) +
                      u':' + reply.failureText();
    showMessage(m_lastSaveError, true);
    co_return KampanyaSave::refused;
}

// Deletes by the id passed in, not by m_objectId, so the form and the campaign loaded in it are
// not changed.
QCoro::Task<bool> AbonelikKampanyalariNotifier::deleteKampanya(QString objectId)
{
    const QString id = objectId;
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [remove = m_calls.remove, id] { return remove(id); });
    const core::CallOutcome reply = co_await std::move(waiting);
    const bool accepted = reply.ok();
    if (!reply.ownerAlive)
        co_return accepted;
    setLoadingStatus(false);
    if (accepted)
        showMessage(Lang::txt(QStringLiteral("kampanya_basariyla_kaldirildi")), false);
    else
        showMessage(Lang::txt(QStringLiteral("kampanya_kaldirilirken_hata")) + u':' +
                        reply.failureText(),
                    true);
    // Reloads after a failure too, so the list again shows what the server holds.
    core::fireAndForget(getKampamyalar(), "campaigns reload");
    co_return accepted;
}

// Loads a record into the form for editing. Call it before updateKampanya, which sends the id
// stored here; a record without a text "objectId" leaves that id empty.
void AbonelikKampanyalariNotifier::setControllers(const QJsonObject &record)
{
    const KampanyaForm stored = kampanyaFormOf(record);
    m_objectId = record.value(QLatin1String("objectId")).toString();
    m_name->setText(stored.name);
    m_description->setText(stored.description);
    m_allTime = stored.allTime;
    m_percent->setText(stored.percentText);
    m_amount->setText(stored.amountText);
    m_kind = stored.kind;
    m_startDate = stored.startDate;
    m_expiryDate = stored.expiryDate;
    notifyListeners();
}

// Resets the form to a fixed-kind campaign without a time limit. m_objectId is not reset; a create
// never reads it.
void AbonelikKampanyalariNotifier::clearControllers()
{
    m_name->clear();
    m_description->clear();
    m_percent->clear();
    m_amount->clear();
    m_allTime = true;
    m_kind = kKampanyaSabit;
    // Read once, so that start and end are exactly equal.
    const QDateTime now = QDateTime::currentDateTime();
    m_startDate = now;
    m_expiryDate = now;
    notifyListeners();
}

// Takes a snapshot of the controllers and fields as typed; testing and converting the texts is
// left to save.
KampanyaForm AbonelikKampanyalariNotifier::form() const
{
    KampanyaForm current;
    current.name = m_name->text();
    current.description = m_description->text();
    current.allTime = m_allTime;
    current.percentText = m_percent->text();
    current.amountText = m_amount->text();
    current.kind = m_kind;
    current.startDate = m_startDate;
    current.expiryDate = m_expiryDate;
    return current;
}

void AbonelikKampanyalariNotifier::showMessage(const QString &text, bool isError)
{
    if (isError)
        qCWarning(lcKampanya).noquote() << text;
    else
        qCInfo(lcKampanya).noquote() << text;
    // The callback is optional, while the signal is emitted for every message, so a listener on
    // both gets each text twice.
    if (m_message)
        m_message(text, isError);
    emit messageShown(text, isError);
}

} // namespace abonelik
