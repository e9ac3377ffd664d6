#include "core/api/http_stream.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

namespace core {

HttpStream::HttpStream(QNetworkAccessManager *network, HttpExchange exchange, QObject *parent)
    : QObject(parent)
    , m_exchange(std::move(exchange))
{
    m_reply = startHttpRequest(network, m_exchange);
    m_reply->setReadBufferSize(kReadBufferBytes);
    m_connectTimer = new QTimer(this);
    m_connectTimer->setSingleShot(true);
    connect(m_connectTimer, &QTimer::timeout, this, [this] {
        if (m_reply && !m_sent && !m_reply->isFinished()) {
            m_connectTimedOut = true;
            m_reply->abort();
        }
    });
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        m_sent = true;
        m_connectTimer->stop();
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0) {
            m_sent = true;
            m_connectTimer->stop();
        }
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpStream::onHead);
    connect(reply, &QIODevice::readyRead, this, &HttpStream::onReadable);
    connect(reply, &QNetworkReply::finished, this, &HttpStream::onEnd);
    m_connectTimer->start(m_exchange.connectTimeout);
}

HttpStream::~HttpStream()
{
    release();
}

void HttpStream::release()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply.clear();
    reply->disconnect(this);
    if (!reply->isFinished())
        reply->abort();
    reply->deleteLater();
}

void HttpStream::cancel()
{
    if (m_state == State::finished || m_state == State::failed)
        return;
    m_state = State::cancelled;
    m_connectTimer->stop();
    release();
}

void HttpStream::setPaused(bool paused)
{
    m_paused = paused;
    if (paused || !m_reply)
        return;
    // An end that came while held is handed over now, after what is still buffered.
    if (m_endHeld)
        QTimer::singleShot(0, this, &HttpStream::onEnd);
    else if (m_reply->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &HttpStream::onReadable);
}

void HttpStream::onHead()
{
    if (!m_reply || m_state != State::opening)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    // An answer can arrive before the request is fully sent.
    m_sent = true;
    m_connectTimer->stop();
    m_status = status.toInt();
    if (m_status < 200 || m_status > 299)
        return; // told at the end, with the answer's body
    m_state = State::open;
    emit opened(m_status);
}

void HttpStream::onReadable()
{
    if (!m_reply || m_state != State::open || m_paused)
        return;
    const QByteArray bytes = m_reply->readAll();
    if (bytes.isEmpty())
        return;
    m_received += bytes.size();
    emit chunk(bytes);
}

void HttpStream::onEnd()
{
    // Told once: a held end may be asked for again by a reader that went on twice.
    if (!m_reply || m_state == State::cancelled || m_state == State::finished ||
        m_state == State::failed)
        return;
    if (m_state == State::opening)
        onHead();
    QNetworkReply *reply = m_reply;
    const QNetworkReply::NetworkError code = reply->error();
    if (m_state == State::open && code == QNetworkReply::NoError) {
        // What is still buffered, then the end; a paused reader gets both when it goes on.
        if (m_paused) {
            m_endHeld = true;
            return;
        }
        m_endHeld = false;
        const QPointer<HttpStream> self(this);
        onReadable();
        if (!self || !m_reply)
            return;
        m_state = State::finished;
        emit finished();
        return;
    }
    TransportError error;
    error.code = code;
    error.message = withoutQuery(reply->errorString(), m_exchange.url);
    error.mayHaveReachedServer = m_sent;
    if (m_connectTimedOut) {
        error.kind = TransportErrorKind::connectionTimeout;
        error.message = QStringLiteral("The request connection took longer than %1 and it was "
                                       "aborted.")
                            .arg(durationText(m_exchange.connectTimeout));
    } else if (m_status != 0 && (m_status < 200 || m_status > 299)) {
        error.kind = TransportErrorKind::badResponse;
        error.status = m_status;
        error.body = reply->readAll();
        error.message =
            QStringLiteral("The request returned an invalid status code of %1.").arg(m_status);
    } else if (code == QNetworkReply::OperationCanceledError) {
        // Qt's transfer time-out aborts an idle exchange; nobody else aborts it but `cancel`.
        error.kind =
            m_sent ? TransportErrorKind::receiveTimeout : TransportErrorKind::connectionTimeout;
        error.message = QStringLiteral("The request took longer than %1 to receive data and it "
                                       "was aborted.")
                            .arg(durationText(m_exchange.receiveTimeout));
    } else {
        error.kind = transportErrorKindOf(code, m_sent);
        if (code == QNetworkReply::ContentReSendError) {
            error.kind = TransportErrorKind::connectionError;
            error.mayHaveReachedServer = true;
            error.message = QStringLiteral("Connection closed");
        }
    }
    fail(std::move(error));
}

void HttpStream::fail(TransportError error)
{
    m_state = State::failed;
    m_error = error;
    m_connectTimer->stop();
    emit failed(error);
}

} // namespace core
