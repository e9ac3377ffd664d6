/*
 * Sends category requests to the server and turns each reply into list state, an error text and a
 * notice. The create, update and delete calls all pass through `change`, which waits for the
 * answer and, unless the call threw, starts `getKategoriler` to refresh the list. Loads are
 * numbered through `m_loads`, so a reply overtaken by a newer load is dropped. Both paths share
 * the loading flag, which is why `change` lowers it before it starts the reload. After each wait
 * the code checks that the notifier still exists before it touches a member.
 */
#include "module/abonelik/notifier/kategori_notifier.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_kategoriler_api.h"
#include "widget/model/text_controller.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcKategoriler, "stravon.module.abonelik.kategoriler")

namespace abonelik {

using core::Lang;
using core::RestResult;

AbonelikKategorilerNotifier::AbonelikKategorilerNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_client(std::make_unique<AbonelikKategorilerApi>())
    , m_name(new widget::TextController(QString(), this))
{
    // The default calls borrow this pointer while `m_client` keeps ownership, so the client must
    // stay in place for as long as these functions can run.
    AbonelikKategorilerApi *api = m_client.get();
    m_calls.list = [api] { return api->getKategoriler(); };
    m_calls.create = [api](QString name) { return api->createKategori(std::move(name)); };
    m_calls.update = [api](QString id, QString name) {
        return api->updateKategori(std::move(id), std::move(name));
    };
    m_calls.remove = [api](QString id) { return api->deleteKategori(std::move(id)); };
}

AbonelikKategorilerNotifier::~AbonelikKategorilerNotifier() = default;

QCoro::Task<> AbonelikKategorilerNotifier::getKategoriler()
{
    // The number is taken before the wait. If a second load starts while this one waits, this
    // number is no longer the latest and the reply is ignored, including its loading flag change,
    // which is left to the second load.
    const quint64 generation = m_loads.next();
    // The old rows go at once, so a failed load ends with an empty list. `m_loadError` keeps its
    // previous value until the reply decides it.
    m_kategoriler.clear();
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, generation, m_calls.list);
    const core::CallOutcome reply = co_await std::move(waiting);
    // Gone, or a later load started meanwhile: its reply decides what is shown.
    if (!reply.latest)
        co_return;
    if (reply.ok()) {
        m_kategoriler = core::resultObjects(reply.result.results);
        m_loadError.reset();
        m_loadFailure.reset();
    } else {
        m_loadError = reply.failureNotice();
        // An exception has no server reply, so it is wrapped as a failed `RestResult`; readers of
        // `loadFailure` then handle one type for both cases.
        m_loadFailure = reply.thrown ? RestResult::failure(*reply.thrown) : reply.result;
        showMessage(Lang::txt(QStringLiteral("kategoriler_listelenirken_hata")) + u':' +
                        reply.failureText(),
                    true);
    }
    setLoadingStatus(false);
}

QCoro::Task<bool> AbonelikKategorilerNotifier::createKategori(QString name)
{
    const QString sent = name;
    // A create has no id yet, so an empty one is passed; the create branch of `change` does not
    // read it.
    QCoro::Task<bool> running = change(Change::create, QString(), sent);
    co_return co_await std::move(running);
}

QCoro::Task<bool> AbonelikKategorilerNotifier::updateKategori(QString id, QString name)
{
    const QString editedId = id;
    const QString sent = name;
    QCoro::Task<bool> running = change(Change::update, editedId, sent);
    co_return co_await std::move(running);
}

QCoro::Task<bool> AbonelikKategorilerNotifier::deleteKategori(QString id)
{
    const QString removedId = id;
    QCoro::Task<bool> running = change(Change::remove, removedId, QString());
    co_return co_await std::move(running);
}

QCoro::Task<bool> AbonelikKategorilerNotifier::change(Change kind, QString id, QString name)
{
    setLoadingStatus(true);
    // The copy fixes the functions this change uses, even if `setCalls` replaces them during the
    // wait.
    const Calls calls = m_calls;
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, [calls, kind, id, name] {
        switch (kind) {
        case Change::create:
            return calls.create(name);
        case Change::update:
            return calls.update(id, name);
        case Change::remove:
            break;
        }
        return calls.remove(id);
    });
    const core::CallOutcome reply = co_await std::move(waiting);
    // The outcome is read from the local reply, so the caller still learns whether the server
    // accepted the change when the notifier is already gone.
    const bool accepted = reply.ok();
    if (!reply.ownerAlive)
        co_return accepted;
    // This comes before the reload, which raises the flag again. Lowering it afterwards would hide
    // the loading state while the list is still on its way.
    setLoadingStatus(false);
    QString successKey;
    QString errorKey;
    switch (kind) {
    case Change::create:
        successKey = QStringLiteral("abonelik_kategori_eklendi");
        errorKey = QStringLiteral("kategori_eklenirken__hata");
        break;
    case Change::update:
        successKey = QStringLiteral("abonelik_kategori_guncellendi");
        errorKey = QStringLiteral("kategori_guncellenirken__hata");
        break;
    case Change::remove:
        successKey = QStringLiteral("abonelik_kategori_silindi");
        errorKey = QStringLiteral("kategori_silinirken__hata");
        break;
    }
    if (accepted) {
        showMessage(Lang::txt(successKey), false);
    } else {
        m_lastError = Lang::txt(errorKey) + u':' + reply.failureText();
        showMessage(m_lastError, true);
    }
    // A call that threw changed nothing the list could show; any answer of the server may have.
    if (!reply.thrown)
        core::fireAndForget(getKategoriler(), "package categories reload");
    // The reload is not awaited, so the caller gets its answer while the list may still be empty.
    co_return accepted;
}

void AbonelikKategorilerNotifier::showMessage(const QString &text, bool isError)
{
    if (isError)
        qCWarning(lcKategoriler).noquote() << text;
    else
        qCInfo(lcKategoriler).noquote() << text;
    if (m_message)
        m_message(text, isError);
    emit messageShown(text, isError);
}

} // namespace abonelik
