#pragma once

// Internal to the request layer: one HTTP exchange whose reply body is handed over piece by
// piece as it arrives, for answers too long to wait for (the whole pass log of a year).

#include "core/api/http_transport.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <optional>

class QNetworkAccessManager;
class QTimer;

namespace core {

//! A request whose body arrives as a stream. It is sent once, on construction, as `sendHttp`
//! sends it: a POST never twice, never on a kept-alive connection, never on the backup server.
//! `opened` comes with the head of an answer in 200..299; then `chunk` for each piece of the
//! body as it arrives, and at the end either `finished` or `failed` (also before `opened`, for
//! a request that could not be sent or was refused with its status and body). Destroying the
//! object or `cancel` aborts the exchange and no further signal comes.
//!
//! Nothing waits for the body: while `setPaused` holds the stream, at most the read buffer
//! (`kReadBufferBytes`) is taken off the connection, so a slow reader holds the server back
//! rather than filling the memory.
class HttpStream : public QObject
{
    Q_OBJECT
public:
    enum class State { opening, open, finished, failed, cancelled };

    static constexpr qint64 kReadBufferBytes = 256 * 1024;

    HttpStream(QNetworkAccessManager *network, HttpExchange exchange, QObject *parent = nullptr);
    ~HttpStream() override;

    State state() const { return m_state; }
    //! The status of the answer's head; 0 before it.
    int status() const { return m_status; }
    //! Body bytes handed over so far.
    qint64 bytesReceived() const { return m_received; }
    //! Why the exchange failed; none unless `failed` came.
    const std::optional<TransportError> &error() const { return m_error; }

    //! Aborts the exchange; nothing more is signalled.
    void cancel();
    //! Holds the body back (true) or hands over what has arrived and goes on (false).
    void setPaused(bool paused);

signals:
    void opened(int status);
    void chunk(const QByteArray &bytes);
    void finished();
    void failed(const core::TransportError &error);

private:
    void onHead();
    void onReadable();
    void onEnd();
    void fail(TransportError error);
    void release();

    HttpExchange m_exchange;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_connectTimer = nullptr;
    State m_state = State::opening;
    int m_status = 0;
    qint64 m_received = 0;
    bool m_sent = false;
    bool m_connectTimedOut = false;
    bool m_paused = false;
    //! The reply ended while the reader held the stream back: told when it goes on.
    bool m_endHeld = false;
    std::optional<TransportError> m_error;
};

} // namespace core
