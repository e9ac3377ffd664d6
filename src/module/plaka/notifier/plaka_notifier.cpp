/*
 * Runs the plate calls as coroutines and turns their outcomes into list state, log lines and
 * messages. After its call each action first checks that the notifier still exists, and only then
 * touches members or reports. Additions and deletions that succeed go on to refresh(), which
 * restarts the paging through init(). A load that has been overtaken changes neither the rows nor
 * the page counter.
 */
#include "module/plaka/notifier/plaka_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/plaka/model/plaka_rules.h"
#include "page/message_dialog.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcPlakaNotifier, "stravon.plaka.notifier")

namespace plaka {

using core::Lang;

namespace {

// Apart from the coroutines: their frames must not hold the log category.
void plWarn(const QString &line)
{
    qCWarning(lcPlakaNotifier).noquote() << line;
}

} // namespace

PlakaNotifier::PlakaNotifier(QObject *parent)
    : core::BaseNotifier(parent)
{}

void PlakaNotifier::setContext(QWidget *context)
{
    m_context = context;
}

void PlakaNotifier::showMessage(const QString &text, bool success)
{
    // The context only decides whether a message appears; it is not passed to the dialog. As a
    // QPointer it also turns null when the widget is destroyed, which silences later messages.
    if (!m_context)
        return;
    core::MessageDialog::show(text, success ? core::MessageDialogType::success
                                            : core::MessageDialogType::error);
}

void PlakaNotifier::showFailure(const char *key, const QString &failure)
{
    showMessage(Lang::txt(QString::fromLatin1(key)) + QStringLiteral(": ") + failure, false);
}

QCoro::Task<bool> PlakaNotifier::init()
{
    // Taking a new number makes any earlier load outdated, so its late answer cannot mix into the
    // rows.
    const quint64 request = m_loads.next();
    // Held in a local because refresh() may reset m_pages while the call is under way. Pages count
    // from 0: page 2 skips 40 rows and asks for the next 20.
    const int page = m_pages;
    if (page == 0)
        setLoadingStatus(true);
    QPointer<PlakaNotifier> self(this);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, [this, page] {
            return m_api.getPlakaList(kPageSize, page * kPageSize);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // An overtaken load ends without a message and leaves the loading status as it is.
    if (!self || !outcome.latest)
        co_return false;
    if (!outcome.ok()) {
        plWarn(QStringLiteral("Plakalar yukleme hatasi: ") + outcome.failureNotice());
        setLoadingStatus(false);
        showFailure("plakalar_yuklenirken_hata", outcome.failureNotice());
        co_return false;
    }
    QList<QJsonObject> items = core::resultObjects(
        outcome.result.result.toObject().value(QStringLiteral("items")).toArray());
    if (page == 0)
        m_rows = std::move(items);
    else
        m_rows.append(items);
    // Counted only after success, so a failed page is asked for again by the next init(). A page
    // without rows counts too.
    ++m_pages;
    setLoadingStatus(false);
    co_return true;
}

QCoro::Task<bool> PlakaNotifier::refresh()
{
    // Has to come before init(), which reads m_pages at its start. The rows go at once, so a
    // failed reload leaves the list empty.
    m_pages = 0;
    m_rows.clear();
    QCoro::Task<bool> loading = init();
    co_return co_await std::move(loading);
}

QCoro::Task<bool> PlakaNotifier::plakaEkle(QString plaka, QString userId)
{
    setLoadingStatus(true);
    QPointer<PlakaNotifier> self(this);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [this, plaka, userId] { return m_api.plakaEkle(plaka, userId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // The answer still tells whether the plate was stored, though the notifier can no longer show
    // it.
    if (!self)
        co_return outcome.ok();
    if (!outcome.ok()) {
        plWarn(QStringLiteral("Plaka ekleme hatasi: ") + outcome.failureNotice());
        setLoadingStatus(false);
        showFailure("plaka_eklenirken_hata", outcome.failureNotice());
        co_return false;
    }
    showMessage(Lang::txt(QStringLiteral("plaka_basariyla_eklendi")), true);
    // The plate is stored: a failed reload is told as the list's, and the answer stays true.
    QCoro::Task<bool> reloading = refresh();
    co_await std::move(reloading);
    // init() does not clear the loading status when it was overtaken, so it is cleared here as
    // well.
    if (self)
        setLoadingStatus(false);
    co_return true;
}

QCoro::Task<std::optional<QJsonObject>> PlakaNotifier::plakaSorgula(QString plaka)
{
    setLoadingStatus(true);
    QPointer<PlakaNotifier> self(this);
    const QString wire = plaka.toLower();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [this, wire] { return m_api.plakaSorgula(wire); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self)
        co_return std::nullopt;
    setLoadingStatus(false);
    if (!outcome.ok()) {
        plWarn(QStringLiteral("Plaka sorgulama hatasi: ") + outcome.failureNotice());
        showFailure("plaka_sorgulanirken_hata", outcome.failureNotice());
        co_return std::nullopt;
    }
    // A successful call may still hold no plate; that is told as not found and is not logged as a
    // failure.
    const std::optional<QJsonObject> found = foundPlate(outcome.result);
    if (!found) {
        showMessage(Lang::txt(QStringLiteral("plaka_bulunamadi")), false);
        co_return std::nullopt;
    }
    showMessage(Lang::txt(QStringLiteral("plaka_sorgusu_basarili")), true);
    co_return found;
}

// Does not raise the loading status itself; the reload does, when init() starts at page 0.
QCoro::Task<bool> PlakaNotifier::plakaSil(QString id)
{
    QPointer<PlakaNotifier> self(this);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [this, id] { return m_api.plakaSil(id); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self)
        co_return outcome.ok();
    if (!outcome.ok()) {
        plWarn(QStringLiteral("Plaka silme hatasi: ") + outcome.failureNotice());
        showFailure("plaka_silinirken_hata", outcome.failureNotice());
        co_return false;
    }
    showMessage(Lang::txt(QStringLiteral("plaka_basariyla_silindi")), true);
    QCoro::Task<bool> reloading = refresh();
    co_await std::move(reloading);
    co_return true;
}

} // namespace plaka
