/*
 * Downloads one attachment through a fixed chain: address check, folder lookup, fetch, choice of a
 * free name, write. `save()` runs the chain, and the first step that fails ends it; each exit
 * shows its translated outcome to the user and also returns it to the caller. Downloads share one
 * network manager, which can be replaced from outside.
 */
#include "module/stravonChat/view/widget/attachment_download.h"

#include "core/api/http_transport.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/stravonChat/stravonChat_constants.h"
#include "page/message_dialog.h"
#include "report/export/downloads_folder.h"
#include "report/export/report_export.h"
#include "template/template.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>

namespace stravonChat {

using core::Lang;

namespace {

// The slot holds a guarded pointer and does not own the manager. If the replacement is deleted
// elsewhere, the slot reads as null and `network()` falls back to the default.
QPointer<QNetworkAccessManager> &overrideSlot()
{
    static QPointer<QNetworkAccessManager> access;
    return access;
}

// The default manager is made on first use and belongs to the application object, which deletes it
// at exit; a replacement is asked for first on each call.
QNetworkAccessManager *network()
{
    if (overrideSlot())
        return overrideSlot();
    static QPointer<QNetworkAccessManager> own;
    if (!own)
        own = new QNetworkAccessManager(QCoreApplication::instance());
    return own;
}

// Fills in the scheme's default port so that an https address without a port equals one with 443.
// Any other scheme counts as 80, so callers check for http or https first.
int portOf(const QUrl &url)
{
    return url.port(url.scheme() == u"https" ? 443 : 80);
}

DownloadOutcome failed(const QString &key)
{
    return {false, QString(), Lang::txt(key)};
}

void logDownload(const char *what, const QUrl &address)
{
    // The query may carry the session: it is never written.
    qCInfo(lcChat).noquote() << "[Chat] download" << what
                             << address.adjusted(QUrl::RemoveQuery).toString();
}

// Unlike `logDownload()`, leaves the address out altogether.
void logRefused()
{
    qCWarning(lcChat).noquote() << "[Chat] download refused: not the storage host";
}

void show(const DownloadOutcome &outcome)
{
    core::MessageDialog::show(QVariant(outcome.message), outcome.saved
                                                             ? core::MessageDialogType::success
                                                             : core::MessageDialogType::error);
}

} // namespace

void AttachmentDownload::setNetworkAccess(QNetworkAccessManager *access)
{
    overrideSlot() = access;
}

// Both the configured storage address and the built one must be complete web addresses before they
// are compared; an unset media server therefore yields no address at all.
std::optional<QUrl> AttachmentDownload::storageAddress(const QString &fileName)
{
    const QUrl storage(core::AppContext::instance().mediaServerUrl);
    const QUrl address(tmpl::Template::imageUrl(fileName, false));
    const auto web = [](const QUrl &url) {
        return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
               !url.host().isEmpty();
    };
    if (!web(storage) || !web(address))
        return std::nullopt;
    // Scheme, host and port must all match: with storage on https and no port, the same host on
    // 443 passes, while port 8443 or plain http is refused. An address with a user name or
    // password in it is refused even on the right host.
    if (address.scheme() != storage.scheme() ||
        address.host().compare(storage.host(), Qt::CaseInsensitive) != 0 ||
        portOf(address) != portOf(storage) || !address.userInfo().isEmpty())
        return std::nullopt;
    return address;
}

// Works on the path alone, so nothing from the query reaches the file name. A last segment "a
// b(1).pdf" becomes "a_b_1_.pdf", and "..env" becomes "env".
QString AttachmentDownload::saveName(const QUrl &address)
{
    QString name = QFileInfo(address.path()).fileName();
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    name.replace(unsafe, QStringLiteral("_"));
    // Leading dots go so that the result is neither a hidden file nor "..".
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    name = name.left(120);
    return name.isEmpty() ? QStringLiteral("dosya") : name;
}

QString AttachmentDownload::freePath(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    QString candidate = dir.filePath(name);
    const QFileInfo info(name);
    // The number goes before the last suffix only: "a.tar.gz" splits into "a.tar" and "gz" and
    // gives "a.tar (2).gz". Numbers run from 2 to 9999.
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 2; QFileInfo::exists(candidate) && n < 10000; ++n)
        candidate = dir.filePath(base + QStringLiteral(" (%1)").arg(n) + suffix);
    return candidate;
}

QCoro::Task<DownloadOutcome> AttachmentDownload::save(QString fileName, QWidget *context)
{
    Q_UNUSED(context)
    const std::optional<QUrl> address = storageAddress(fileName);
    if (!address) {
        logRefused();
        const DownloadOutcome outcome = failed(QStringLiteral("dosya_indirilemedi"));
        show(outcome);
        co_return outcome;
    }
    const std::optional<QString> folder = report::ReportOutputSeams::downloads().path();
    if (!folder || folder->isEmpty()) {
        const DownloadOutcome outcome = failed(QStringLiteral("indirilenler_klasoru_bulunamadi"));
        show(outcome);
        co_return outcome;
    }
    // A named local, so the request lives in the coroutine frame for as long as the transfer is
    // awaited.
    core::HttpExchange exchange;
    exchange.verb = QByteArrayLiteral("GET");
    exchange.url = *address;
    exchange.receiveTimeout = std::chrono::seconds(120);
    QCoro::Task<core::HttpOutcome> fetching = core::sendHttp(network(), exchange);
    const core::HttpOutcome fetched = co_await std::move(fetching);
    if (fetched.error) {
        logDownload("failed", *address);
        const DownloadOutcome outcome = failed(QStringLiteral("dosya_indirilemedi"));
        show(outcome);
        co_return outcome;
    }
    // The result is not checked here: a folder that could not be made shows up as a failed
    // `open()` below. The name is chosen after the fetch, so files that appeared during the
    // transfer are counted.
    QDir().mkpath(*folder);
    const QString path = freePath(*folder, saveName(*address));
    // QSaveFile writes to a temporary file and puts it at `path` only on `commit()`. A short write
    // or an early exit thus leaves no partial file under the final name.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(fetched.body) != fetched.body.size() ||
        !out.commit()) {
        logDownload("not written", *address);
        const DownloadOutcome outcome = failed(QStringLiteral("dosya_indirilemedi"));
        show(outcome);
        co_return outcome;
    }
    logDownload("saved", *address);
    const DownloadOutcome outcome{true, path,
                                  Lang::txt(QStringLiteral("indirilenler_klasorune_indirildi"))};
    show(outcome);
    co_return outcome;
}

} // namespace stravonChat
