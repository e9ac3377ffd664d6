/*
 * Runs the list and delete calls as coroutines: each suspends until the server answers, then
 * leaves at once if the notifier was destroyed meanwhile. A load empties the list before it asks;
 * a good reply goes through setRecords, which fills the list and ends the loading status, while a
 * failed one stores its error and ends the status directly. A delete goes on to a load, and that
 * load ends the status the delete began.
 */
#include "module/diyetisyen/notifier/vucut_olcumleri_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "page/message_dialog.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcVucutOlcumleri, "stravon.diyetisyen.olcum")

namespace diyetisyen {

using core::Lang;

namespace {

// The server's text goes to the log only; the page shows its own translated notice.
void voLogFailure(const char *what, const QString &text)
{
    qCWarning(lcVucutOlcumleri) << what << text;
}

} // namespace

VucutOlcumleriNotifier::VucutOlcumleriNotifier(QObject *parent)
    : core::BaseNotifier(parent)
{}

void VucutOlcumleriNotifier::setContext(QWidget *context)
{
    m_context = context;
}

void VucutOlcumleriNotifier::showMessage(const QString &key, bool success)
{
    // m_context is a QPointer, so this also holds messages back once the widget has been deleted.
    if (!m_context)
        return;
    core::MessageDialog::show(Lang::txt(key), success ? core::MessageDialogType::success
                                                      : core::MessageDialogType::error);
}

QCoro::Task<> VucutOlcumleriNotifier::loadData(QString memberId)
{
    // A new number outdates any load still waiting: that one resumes with `latest` false and
    // returns without touching the list or the loading status, which now belong to this load.
    const quint64 request = m_loads.next();
    m_list.clear();
    m_loadError.reset();
    setLoadingStatus(true);
    QPointer<VucutOlcumleriNotifier> self(this);
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_loads, request, [this, memberId] { return m_api.getOlcumler(memberId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self || !outcome.latest)
        co_return;
    if (outcome.ok()) {
        setRecords(outcome.result.results);
        co_return;
    }
    voLogFailure("measurement list failed:", outcome.failureText());
    m_loadError = outcome.failureNotice();
    showMessage(QStringLiteral("olcumler_listelenirken_hata"), false);
    setLoadingStatus(false);
}

void VucutOlcumleriNotifier::setRecords(const QJsonArray &results)
{
    // Cleared here too, because a caller may hand over records without loadData having run first.
    m_list.clear();
    m_loadError.reset();
    const QList<QJsonObject> records = core::resultObjects(results);
    m_list.reserve(records.size());
    for (const QJsonObject &json : records)
        m_list.append(OlcumModel::fromJson(json));
    setLoadingStatus(false);
}

QCoro::Task<> VucutOlcumleriNotifier::deleteOlcum(QString olcumId, QString memberId)
{
    setLoadingStatus(true);
    QPointer<VucutOlcumleriNotifier> self(this);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [this, olcumId] { return m_api.deleteOlcum(olcumId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self)
        co_return;
    if (outcome.ok()) {
        showMessage(QStringLiteral("olcum_silindi"), true);
    } else {
        voLogFailure("measurement delete failed:", outcome.failureText());
        showMessage(QStringLiteral("olcum_silinirken_hata"), false);
    }
    QCoro::Task<> reloading = loadData(memberId);
    co_await std::move(reloading);
}

} // namespace diyetisyen
