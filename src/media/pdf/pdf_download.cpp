#include "media/pdf/pdf_download.h"

#include "core/api/http_transport.h"
#include "core/i18n/lang.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QPointer>
#include <chrono>

namespace media {

Q_LOGGING_CATEGORY(lcPdf, "stravon.media.pdf")

namespace {

QString failureKind(core::TransportErrorKind kind)
{
    switch (kind) {
    case core::TransportErrorKind::connectionTimeout:
        return QStringLiteral("connection time-out");
    case core::TransportErrorKind::sendTimeout:
        return QStringLiteral("send time-out");
    case core::TransportErrorKind::receiveTimeout:
        return QStringLiteral("receive time-out");
    case core::TransportErrorKind::badCertificate:
        return QStringLiteral("bad certificate");
    case core::TransportErrorKind::badResponse:
        return QStringLiteral("bad response");
    case core::TransportErrorKind::cancel:
        return QStringLiteral("cancelled");
    case core::TransportErrorKind::connectionError:
        return QStringLiteral("connection error");
    case core::TransportErrorKind::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// Keeps no cookie: a document server cannot set one that a later download would send.
class NoCookies final : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

// The documents' own client, apart from the application server's: it never carries the
// session. Lives as long as its thread, so a download outlives the page that started it.
QNetworkAccessManager &plainNetwork()
{
    thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager();
        manager->setCookieJar(new NoCookies(manager));
    }
    return *manager;
}

PdfDownload failed(QString text)
{
    PdfDownload download;
    download.error = std::move(text);
    return download;
}

// Outside the coroutines: the logging macros' local types must stay out of coroutine frames.
void logFetchFailure(const core::TransportError &error)
{
    qCWarning(lcPdf).noquote() << "The server's PDF failed:" << failureKind(error.kind)
                               << error.status;
}

} // namespace

QString withoutAddress(QString text, const QUrl &url)
{
    const QString placeholder = QStringLiteral("…");
    const QUrl bare = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    // Longest spellings first, so that a bare address inside a full one leaves no query behind.
    const QStringList spellings{
        url.toString(),  QString::fromUtf8(url.toEncoded()),  url.toDisplayString(),
        bare.toString(), QString::fromUtf8(bare.toEncoded()), bare.toDisplayString()};
    for (const QString &spelling : spellings) {
        if (!spelling.isEmpty())
            text.replace(spelling, placeholder);
    }
    return text;
}

QCoro::Task<PdfDownload> downloadPdf(QUrl url)
{
    core::HttpExchange exchange;
    exchange.verb = "GET";
    exchange.url = url;
    // No headers at all: the document server gets no session token, tenant or device.
    exchange.headers.clear();

    QCoro::Task<core::HttpOutcome> sending = core::sendHttp(&plainNetwork(), std::move(exchange));
    const core::HttpOutcome outcome = co_await std::move(sending);
    if (outcome.error) {
        qCWarning(lcPdf).noquote()
            << "The document download failed:" << failureKind(outcome.error->kind)
            << outcome.error->status;
        co_return failed(withoutAddress(outcome.error->message, url));
    }
    if (outcome.status < 200 || outcome.status > 299) {
        qCWarning(lcPdf) << "The document download answered with status" << outcome.status;
        co_return failed(QStringLiteral("The request returned an invalid status code of %1.")
                             .arg(outcome.status));
    }
    if (outcome.body.isEmpty()) {
        qCWarning(lcPdf) << "The document download answered without a body";
        co_return failed(core::Lang::txt(QStringLiteral("pdf_belge_bos")));
    }
    PdfDownload download;
    download.bytes = outcome.body;
    co_return download;
}

QCoro::Task<PdfBytes> fetchPdf(QUrl url, core::HeaderList headers, QNetworkAccessManager *network)
{
    core::HttpExchange exchange;
    exchange.verb = QByteArrayLiteral("GET");
    exchange.url = std::move(url);
    exchange.headers = std::move(headers);
    exchange.receiveTimeout = std::chrono::seconds(120);
    QCoro::Task<core::HttpOutcome> fetching = core::sendHttp(network, std::move(exchange));
    const core::HttpOutcome fetched = co_await std::move(fetching);
    if (fetched.error) {
        logFetchFailure(*fetched.error);
        co_return PdfBytes{{}, core::Lang::txt(QStringLiteral("pdf_indirilemedi"))};
    }
    if (!fetched.body.startsWith("%PDF-"))
        co_return PdfBytes{{}, core::Lang::txt(QStringLiteral("pdf_indirilemedi"))};
    co_return PdfBytes{fetched.body, std::nullopt};
}

} // namespace media
