// A request whose body is handed over as it arrives: pieces come before the end, a refusal
// fails with its status and body, a connection cut in the middle of the body fails after the
// pieces before it, and an exchange cancelled or destroyed signals nothing more. Loopback
// peers only.

#include "core/api/http_stream.h"
#include "support/event_waits.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace std::chrono_literals;
using core::HttpStream;
using core::TransportErrorKind;

namespace {

//! Takes one connection and lets the test write its answer bit by bit.
class ChunkPeer : public QObject
{
public:
    // Port 0 lets the system pick a free port, so url() has to ask the server for the number.
    // Connections are taken inside the event loop, so m_socket stays null until a test waits.
    ChunkPeer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_socket = m_server.nextPendingConnection();
            // A request may come in several reads, so the bytes are appended until
            // requestArrived() can find the end of the headers.
            connect(m_socket, &QTcpSocket::readyRead, this,
                    [this] { m_request += m_socket->readAll(); });
        });
    }
    QUrl url() const
    {
        return QUrl(
            QStringLiteral("http://127.0.0.1:%1/api/100200/stream").arg(m_server.serverPort()));
    }
    // The blank line ends the headers only. The request body may still be on its way, so tests
    // that rely on this may look at the request line and headers but not at the JSON.
    bool requestArrived() const { return m_request.contains("\r\n\r\n"); }
    QByteArray request() const { return m_request; }
    // Needs an accepted connection, as m_socket is used unchecked; the tests wait for
    // requestArrived() first. The flush pushes the bytes towards the network at once instead of
    // leaving them for a later turn of the event loop.
    void write(const QByteArray &bytes)
    {
        m_socket->write(bytes);
        m_socket->flush();
    }
    // Frames the bytes as one HTTP chunk, with the size in hexadecimal: the 12 bytes of {"n":1}, a
    // newline and {"n" go out after a "c" line. Empty input would give "0" and a blank line, which
    // ends the body.
    void chunk(const QByteArray &bytes)
    {
        write(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
    }
    // Drops the connection at once, discarding unsent output, so a test that needs an earlier
    // piece to arrive must wait for it before cutting.
    void cut() { m_socket->abort(); }

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_request;
};

// The receive timeout is longer than the 5 s the tests wait, so a silent peer fails the test's own
// wait first.
core::HttpExchange post(const QUrl &url)
{
    core::HttpExchange exchange;
    exchange.verb = "POST";
    exchange.url = url;
    exchange.body = QByteArray(R"({"a":1})");
    exchange.connectTimeout = 5s;
    exchange.receiveTimeout = 10s;
    return exchange;
}

// With no Content-Length, only the zero-size chunk marks the end of the body. That is what lets a
// cut connection be told from a complete answer.
const QByteArray kChunkedHead = "HTTP/1.1 200 OK\r\nContent-Type: application/x-ndjson\r\n"
                                "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";

} // namespace

class TstHttpStream : public QObject
{
    Q_OBJECT

private:
    QNetworkAccessManager m_network;

private slots:
    void piecesArriveBeforeTheEnd()
    {
        ChunkPeer peer;
        HttpStream stream(&m_network, post(peer.url()));
        // The spies are attached before the first wait turns the event loop, so signals raised
        // from network events are caught from the start.
        QSignalSpy opened(&stream, &HttpStream::opened);
        QSignalSpy chunks(&stream, &HttpStream::chunk);
        QSignalSpy finished(&stream, &HttpStream::finished);
        QTRY_VERIFY_WITH_TIMEOUT(peer.requestArrived(), 5000);
        QVERIFY(peer.request().startsWith("POST /api/100200/stream"));
        QVERIFY(peer.request().contains("Connection: close"));
        peer.write(kChunkedHead);
        // The piece stops in the middle of the second JSON line, and the peer sends no more until
        // it has been seen. It can therefore only arrive if the stream hands over bytes without
        // waiting for a full line or the end.
        peer.chunk("{\"n\":1}\n{\"n\"");
        QTRY_COMPARE_WITH_TIMEOUT(chunks.size(), 1, 5000);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toInt(), 200);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(stream.state(), HttpStream::State::open);
        peer.chunk(":2}\n");
        peer.write("0\r\n\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        // The pieces are joined rather than counted, since the rest may come in any split. Both
        // lines are 8 bytes, so bytesReceived() must be 16, without the chunk framing.
        QByteArray body;
        for (const QList<QVariant> &args : std::as_const(chunks))
            body += args.first().toByteArray();
        QCOMPARE(body, QByteArray("{\"n\":1}\n{\"n\":2}\n"));
        QCOMPARE(stream.bytesReceived(), body.size());
    }

    // A reader that holds the stream back past its end gets the rest and the end when it goes
    // on, however long it held it.
    void endHeldBackLongComesWhenGoingOn()
    {
        ChunkPeer peer;
        HttpStream stream(&m_network, post(peer.url()));
        QSignalSpy chunks(&stream, &HttpStream::chunk);
        QSignalSpy finished(&stream, &HttpStream::finished);
        QTRY_VERIFY_WITH_TIMEOUT(peer.requestArrived(), 5000);
        peer.write(kChunkedHead);
        peer.chunk("first\n");
        QTRY_COMPARE_WITH_TIMEOUT(chunks.size(), 1, 5000);
        stream.setPaused(true);
        peer.chunk("second\n");
        peer.write("0\r\n\r\n");
        // Many turns of the event loop while held: nothing is handed over.
        QVERIFY(testsupport::expectNothingFor(
            300ms, [&] { return chunks.size() != 1 || finished.size() != 0; }));
        QCOMPARE(chunks.size(), 1);
        QCOMPARE(finished.size(), 0);
        stream.setPaused(false);
        // The end is awaited first; the count after it then shows that the held piece was not lost
        // and came as one.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(chunks.size(), 2);
        QCOMPARE(chunks.last().first().toByteArray(), QByteArray("second\n"));
        QCOMPARE(stream.state(), HttpStream::State::finished);
    }

    void refusalFailsWithItsStatusAndBody()
    {
        ChunkPeer peer;
        HttpStream stream(&m_network, post(peer.url()));
        QSignalSpy opened(&stream, &HttpStream::opened);
        QSignalSpy failed(&stream, &HttpStream::failed);
        QTRY_VERIFY_WITH_TIMEOUT(peer.requestArrived(), 5000);
        // The text has non-ASCII letters that take more than one byte in UTF-8. size() counts
        // bytes, which is what Content-Length needs.
        const QByteArray body = R"({"success":false,"error":"Geçersiz şube filtresi."})";
        peer.write(
            "HTTP/1.1 400 Bad Request\r\nContent-Type: application/json\r\nContent-Length: " +
            QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
        QCOMPARE(opened.size(), 0);
        // QVERIFY leaves the test when there is no error, so the lines below never dereference an
        // empty one.
        QVERIFY(stream.error());
        QCOMPARE(stream.error()->kind, TransportErrorKind::badResponse);
        QCOMPARE(stream.error()->status, 400);
        QCOMPARE(stream.error()->body, body);
    }

    void cutInTheBodyFailsAfterItsPieces()
    {
        ChunkPeer peer;
        HttpStream stream(&m_network, post(peer.url()));
        QSignalSpy chunks(&stream, &HttpStream::chunk);
        QSignalSpy finished(&stream, &HttpStream::finished);
        QSignalSpy failed(&stream, &HttpStream::failed);
        QTRY_VERIFY_WITH_TIMEOUT(peer.requestArrived(), 5000);
        peer.write(kChunkedHead);
        peer.chunk("{\"n\":1}\n");
        QTRY_COMPARE_WITH_TIMEOUT(chunks.size(), 1, 5000);
        peer.cut();
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
        QCOMPARE(finished.size(), 0);
        // The peer had already read the request and begun to answer, so the error must not claim
        // that the server never saw it.
        QVERIFY(stream.error()->mayHaveReachedServer);
    }

    void refusedConnectionFailsBeforeOpening()
    {
        // Listening and closing again yields a port number that nothing listens on, so the
        // connection is refused rather than left to time out.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort()));
        closed.close();
        HttpStream stream(&m_network, post(url));
        QSignalSpy failed(&stream, &HttpStream::failed);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
        QCOMPARE(stream.error()->kind, TransportErrorKind::connectionError);
        QVERIFY(stream.error()->isConnectionFailure());
    }

    void cancelledSignalsNothingMore()
    {
        ChunkPeer peer;
        auto *stream = new HttpStream(&m_network, post(peer.url()));
        QSignalSpy chunks(stream, &HttpStream::chunk);
        QSignalSpy failed(stream, &HttpStream::failed);
        QSignalSpy finished(stream, &HttpStream::finished);
        QTRY_VERIFY_WITH_TIMEOUT(peer.requestArrived(), 5000);
        peer.write(kChunkedHead);
        peer.chunk("{\"n\":1}\n");
        QTRY_COMPARE_WITH_TIMEOUT(chunks.size(), 1, 5000);
        stream->cancel();
        QCOMPARE(stream->state(), HttpStream::State::cancelled);
        // The peer keeps its socket object after a disconnect, so it can go on writing even if the
        // client has closed its side.
        peer.chunk("{\"n\":2}\n");
        peer.write("0\r\n\r\n");
        // Nothing more is handed over after the cancel.
        QVERIFY(testsupport::expectNothingFor(
            200ms, [&] { return chunks.size() != 1 || failed.size() + finished.size() != 0; }));
        QCOMPARE(chunks.size(), 1);
        QCOMPARE(failed.size() + finished.size(), 0);

        // Destroyed mid-stream: the exchange is aborted, nothing dangles.
        ChunkPeer second;
        auto *gone = new HttpStream(&m_network, post(second.url()));
        QTRY_VERIFY_WITH_TIMEOUT(second.requestArrived(), 5000);
        second.write(kChunkedHead);
        // The head has been written but the event loop has not turned since, so the stream is
        // destroyed with an answer under way. No spy watches it: this part checks that the late
        // data does no harm.
        delete gone;
        second.chunk("late\n");
        // A bounded wait for the late chunk to find the stream gone, for a fault to show.
        QTest::qWait(100);
        delete stream;
    }
};

QTEST_GUILESS_MAIN(TstHttpStream)
#include "tst_http_stream.moc"
