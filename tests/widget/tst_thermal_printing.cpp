// The workstation's printer settings as stored, the ESC/POS job a thermal printer receives and
// its raw TCP send, over loopback to a fake printer that reads each job back.

#include "core/app_context.h"
#include "support/fake_thermal_printer.h"
#include "support/hanging_listener.h"
#include "support/log_capture.h"
#include "widget/print/thermal_job.h"
#include "widget/print/yazici_ayarlari.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QSettings>
#include <QTcpServer>
#include <QTest>
#include <functional>
#include <optional>

using widget::EscPosOptions;
using widget::KagitBoyutu;
using widget::YaziciAyarlari;
using widget::YaziciAyarlariService;
using widget::YaziciTipi;

Q_DECLARE_METATYPE(YaziciAyarlari)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A width × height image, black where `black` says.
QImage drawn(int width, int height, const std::function<bool(int, int)> &black)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = black(x, y) ? 0 : 255;
    }
    return image;
}

// Runs `task` to its end on the event loop; the error it threw, if any.
struct SendOutcome
{
    bool finished = false;
    bool sent = false;
    std::optional<QString> error;
};

SendOutcome runSend(QCoro::Task<bool> task, int limitMs = 15000)
{
    auto outcome = std::make_shared<SendOutcome>();
    auto runner = [](QCoro::Task<bool> running,
                     std::shared_ptr<SendOutcome> into) -> QCoro::Task<> {
        try {
            into->sent = co_await std::move(running);
        } catch (const widget::TcpSendError &error) {
            into->error = error.message();
        }
        into->finished = true;
    };
    QCoro::Task<> ran = runner(std::move(task), outcome);
    (void)QTest::qWaitFor([&] { return outcome->finished; }, limitMs);
    return *outcome;
}

} // namespace

class TestThermalPrinting : public QObject
{
    Q_OBJECT

    void store(const std::optional<QString> &text)
    {
        QSettings &preferences = core::AppContext::instance().preferences();
        if (text)
            preferences.setValue(QLatin1String(YaziciAyarlari::kPreferenceKey), *text);
        else
            preferences.remove(QLatin1String(YaziciAyarlari::kPreferenceKey));
        YaziciAyarlariService::forget();
    }

private slots:
    // What is stored reads back as the record, or as the defaults when it cannot be read.
    void settingsAsStored_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<YaziciAyarlari>("expected");
        const YaziciAyarlari defaults;
        QTest::newRow("nothing stored") << std::optional<QString>() << defaults;
        QTest::newRow("empty object") << std::optional<QString>("{}") << defaults;
        QTest::newRow("an array") << std::optional<QString>("[1,2]") << defaults;
        QTest::newRow("not JSON") << std::optional<QString>("yazici") << defaults;
        // A port in quotes fails the whole read: the host and name go too.
        QTest::newRow("port as text")
            << std::optional<QString>(
                   R"({"tipi":"tcp_thermal","ipHost":"10.0.0.5","ipPort":"9100","sistemYaziciAdi":"X"})")
            << defaults;
        QTest::newRow("host as number") << std::optional<QString>(R"({"ipHost":12})") << defaults;
        QTest::newRow("switch as text")
            << std::optional<QString>(R"({"kesimYap":"true"})") << defaults;
        YaziciAyarlari cut;
        cut.dpi = 203;
        cut.pixelRatio = 2.0;
        cut.threshold = -3;
        QTest::newRow("fractions cut toward zero")
            << std::optional<QString>(R"({"dpi":203.7,"pixelRatio":2,"threshold":-3.9})") << cut;
        YaziciAyarlari thermal;
        thermal.tipi = YaziciTipi::ipTermal;
        thermal.kagitBoyutu = KagitBoyutu::mm58;
        thermal.ipHost = QStringLiteral("192.168.1.40");
        thermal.maxDotWidth = 500;
        QTest::newRow("thermal on 58 mm")
            << std::optional<QString>(
                   R"({"tipi":"tcp_thermal","kagitBoyutu":"mm58","ipHost":"192.168.1.40",)"
                   R"("maxDotWidth":500,"unknown":true,"sistemYaziciAdi":null})")
            << thermal;
        QTest::newRow("capitals are other codes")
            << std::optional<QString>(R"({"tipi":"System","kagitBoyutu":"MM58"})") << defaults;
    }
    void settingsAsStored()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(YaziciAyarlari, expected);
        store(stored);
        QVERIFY(!YaziciAyarlariService::cached());
        YaziciAyarlari &loaded = YaziciAyarlariService::load();
        QVERIFY(loaded == expected);
        // The cached record is the very one `load` gave.
        loaded.ipPort = 9200;
        QCOMPARE(YaziciAyarlariService::cached()->ipPort, 9200);
    }

    // The 13 members in their order, nulls written; a save caches a copy of its own.
    void settingsWrittenInOrder()
    {
        store(std::nullopt);
        const YaziciAyarlari defaults;
        QCOMPARE(defaults.toJson().keys(),
                 (QStringList{"tipi", "sistemYaziciAdi", "ipHost", "ipPort", "kagitBoyutu", "dpi",
                              "pixelRatio", "kesimYap", "feedSatiri", "cekmeceAc", "useRaster",
                              "maxDotWidth", "threshold"}));
        QCOMPARE(defaults.toJson().toJson(),
                 QByteArray(R"({"tipi":"none","sistemYaziciAdi":null,"ipHost":null,"ipPort":9100,)"
                            R"("kagitBoyutu":"mm80","dpi":300,"pixelRatio":1,"kesimYap":true,)"
                            R"("feedSatiri":2,"cekmeceAc":false,"useRaster":true,)"
                            R"("maxDotWidth":null,"threshold":180})"));

        YaziciAyarlari system;
        system.tipi = YaziciTipi::sistem;
        system.sistemYaziciAdi = QStringLiteral("Resepsiyon");
        QVERIFY(YaziciAyarlariService::save(system));
        system.sistemYaziciAdi = QStringLiteral("değişti");
        QCOMPARE(*YaziciAyarlariService::cached()->sistemYaziciAdi, QStringLiteral("Resepsiyon"));
        YaziciAyarlariService::forget();
        QCOMPARE(*YaziciAyarlariService::load().sistemYaziciAdi, QStringLiteral("Resepsiyon"));
        QCOMPARE(YaziciAyarlariService::load().tipi, YaziciTipi::sistem);
    }

    void dotWidths()
    {
        YaziciAyarlari settings;
        QCOMPARE(settings.dotWidth(), 576);
        settings.kagitBoyutu = KagitBoyutu::mm58;
        QCOMPARE(settings.dotWidth(), 384);
        settings.maxDotWidth = 500;
        QCOMPARE(settings.dotWidth(), 500);
    }

    // The job byte for byte: its frame, the raster's and the columns' sizes, what is left out.
    void jobBytes()
    {
        const QImage page = drawn(576, 400, [](int x, int y) { return (x + y) % 3 == 0; });
        const QByteArray job =
            widget::escPosJob(page, {.raster = true, .feedLines = 2, .cut = true});
        QCOMPARE(job.size(), 28826);
        QCOMPARE(job.left(15),
                 QByteArray("\x1b\x40\x1b\x61\x31\x1c\x2e\x1d\x76\x30\x00\x48\x00\x90\x01", 15));
        QCOMPARE(job.right(11), QByteArray("\x1b\x64\x02\n\n\n\n\n\x1d\x56\x30", 11));

        // 500 dots: 63 bytes a row, the last four dots of each row white.
        const QImage wide = drawn(500, 2, [](int, int) { return true; });
        const QByteArray rows = widget::escPosJob(wide, {.feedLines = 0, .cut = false});
        QCOMPARE(rows.size(), 15 + 2 * 63);
        QCOMPARE(uchar(rows.at(15 + 62)), uchar(0xf0));
        QCOMPARE(uchar(rows.at(15 + 63 + 62)), uchar(0xf0));

        // Columns: 17 bands of 3 x 576 data bytes, each band framed by ESC * and a line feed.
        const QByteArray columns =
            widget::escPosJob(page, {.raster = false, .feedLines = 0, .cut = false});
        QCOMPARE(columns.size(), 7 + 3 + 17 * (5 + 3 * 576 + 1) + 2);
        QCOMPARE(columns.count(QByteArray("\x1b\x2a\x21\x40\x02", 5)), 17);

        for (const int feed : {0, 300}) {
            const QByteArray none = widget::escPosJob(wide, {.feedLines = feed, .cut = false});
            QCOMPARE(none.size(), rows.size());
        }
        const QByteArray drawer =
            widget::escPosJob(wide, {.feedLines = 0, .cut = false, .drawer = true});
        QCOMPARE(drawer.right(5), QByteArray("\x1b\x70\x30\x33\x30", 5));
    }

    // What the printer reads back of either form is the image that was sent.
    void jobsReadBackAsTheirImage_data()
    {
        QTest::addColumn<bool>("raster");
        QTest::newRow("raster") << true;
        QTest::newRow("columns") << false;
    }
    void jobsReadBackAsTheirImage()
    {
        QFETCH(bool, raster);
        const QImage page =
            drawn(384, 48, [](int x, int y) { return x / 7 % 2 == 0 || y == 5 || x == 383; });
        const testsupport::ThermalJob job = testsupport::ThermalJob::decode(widget::escPosJob(
            page, {.raster = raster, .feedLines = 3, .cut = true, .drawer = true}));
        QVERIFY2(job.fault.isEmpty(), qPrintable(job.fault));
        QCOMPARE(job.raster, raster);
        QCOMPARE(job.feedLines, 3);
        QVERIFY(job.cut && job.drawer);
        QCOMPARE(job.image.convertToFormat(QImage::Format_Grayscale8), page);
    }

    // Grey below the threshold prints black; equal to it stays white; the page scales to the
    // dots across.
    void thresholdAndWidth()
    {
        QImage page(4, 2, QImage::Format_RGB32);
        page.fill(QColor(180, 180, 180));
        page.setPixelColor(0, 0, QColor(179, 179, 179));
        const QImage printed = widget::thermalImage(page, 4, 180);
        QCOMPARE(qGray(printed.pixel(0, 0)), 0);
        QCOMPARE(qGray(printed.pixel(1, 0)), 255);
        const QImage scaled =
            widget::thermalImage(QImage(800, 400, QImage::Format_RGB32), 576, 180);
        QCOMPARE(scaled.size(), QSize(576, 288));
    }

    // Over loopback: the bytes arrive whole and in order, then the close; an empty job still
    // connects and closes; a refused port and a time-out reach the caller; nothing stays open.
    void sendsOverTcp()
    {
        testsupport::FakeThermalPrinter printer;
        QVERIFY(printer.listen());
        QByteArray bytes;
        for (int i = 0; i < 1000; ++i)
            bytes.append(char(i % 251));
        const testsupport::LogCapture log;
        SendOutcome sent = runSend(widget::sendBytesOverTcp(bytes, "127.0.0.1", printer.port()));
        QVERIFY(sent.finished && sent.sent && !sent.error);
        QTRY_COMPARE(printer.jobs().size(), 1);
        QCOMPARE(printer.jobs().first().bytes, bytes);
        QVERIFY(log.contains(QStringLiteral("[tcp_send] DONE")));

        sent = runSend(widget::sendBytesOverTcp({}, "127.0.0.1", printer.port()));
        QVERIFY(sent.sent);
        QTRY_COMPARE(printer.jobs().size(), 2);
        QVERIFY(printer.jobs().last().bytes.isEmpty());
        QCOMPARE(printer.openConnections(), 0);

        // A closed port: refused.
        quint16 closed = 0;
        {
            QTcpServer once;
            QVERIFY(once.listen(QHostAddress::LocalHost));
            closed = once.serverPort();
        }
        sent = runSend(widget::sendBytesOverTcp(bytes, "127.0.0.1", closed));
        QVERIFY(sent.finished && !sent.sent);
        QVERIFY(sent.error && !sent.error->isEmpty());
        QVERIFY(log.contains(QStringLiteral("[tcp_send] SocketException after")));

        // Nobody completes the connection: given up after the time-out.
        testsupport::HangingListener hanging;
        QVERIFY(hanging.isListening());
        sent = runSend(widget::sendBytesOverTcp(bytes, "127.0.0.1", hanging.port(),
                                                std::chrono::milliseconds(300)));
        QVERIFY(sent.finished && !sent.sent && sent.error);
    }
};

QTEST_MAIN(TestThermalPrinting)
#include "tst_thermal_printing.moc"
