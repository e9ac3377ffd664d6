// The scanner's decoder over codes the program's own QR view draws (libqrencode): the text read
// back from a camera-sized picture in each pixel layout cameras deliver (the layouts read in
// place and one that is converted first), two codes in one frame, no code, a frame that is no
// picture, and the worker's latest-frame rule (frames that arrive during a decode replace the
// waiting one; the waiting one is forgotten on request).

#include "kod_oku_frames.h"
#include "module/stravon/view/page/qr/qr_frame_decoder.h"
#include "support/event_waits.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using stravon::decodeQrTexts;
using stravon::QrFrameDecoder;

namespace {

const QString kPass = QStringLiteral("3t-Ab12Cd34Ef-turnikeAnaGiris-7F3A9C01");

} // namespace

class TestKodOkuDecoder : public QObject
{
    Q_OBJECT

private slots:
    void readsBackEveryLayout_data()
    {
        QTest::addColumn<int>("format");
        using F = QVideoFrameFormat;
        QTest::newRow("NV12") << int(F::Format_NV12);
        QTest::newRow("YUV420P") << int(F::Format_YUV420P);
        QTest::newRow("YUYV") << int(F::Format_YUYV);
        QTest::newRow("UYVY") << int(F::Format_UYVY);
        QTest::newRow("Y8") << int(F::Format_Y8);
        QTest::newRow("BGRA8888") << int(F::Format_BGRA8888);
        QTest::newRow("ARGB8888") << int(F::Format_ARGB8888);
        QTest::newRow("RGBX8888") << int(F::Format_RGBX8888);
        QTest::newRow("XBGR8888") << int(F::Format_XBGR8888);
        QTest::newRow("AYUV, converted before decoding") << int(F::Format_AYUV);
    }
    void readsBackEveryLayout()
    {
        QFETCH(int, format);
        const auto pixelFormat = QVideoFrameFormat::PixelFormat(format);
        const QVideoFrame frame =
            kodoku::videoFrame(kodoku::cameraPicture({kodoku::codePicture(kPass)}), pixelFormat);
        QVERIFY(frame.isValid());
        if (stravon::decodesInPlace(pixelFormat)) {
            QCOMPARE(decodeQrTexts(frame), QStringList{kPass});
        } else {
            QCOMPARE(decodeQrTexts(frame), QStringList());
            // The worker gets such frames converted; the decoder reads the picture.
            QCOMPARE(decodeQrTexts(frame.toImage()), QStringList{kPass});
        }

        // Through the worker, whatever the layout.
        QrFrameDecoder decoder;
        QSignalSpy detected(&decoder, &QrFrameDecoder::detected);
        decoder.submit(frame);
        QVERIFY(decoder.isBusy());
        QVERIFY(detected.wait(10000));
        QCOMPARE(detected.first().first().toStringList(), QStringList{kPass});
    }

    void textsOfAFrame()
    {
        const QString unicode = QStringLiteral("m-Işıl-ğü-12,50-b1-b");
        QStringList both = decodeQrTexts(
            kodoku::cameraPicture({kodoku::codePicture(kPass), kodoku::codePicture(unicode)}));
        both.sort();
        QStringList expected{kPass, unicode};
        expected.sort();
        QCOMPARE(both, expected);
        QCOMPARE(decodeQrTexts(kodoku::cameraPicture()), QStringList());
        QCOMPARE(decodeQrTexts(QImage()), QStringList());
        QCOMPARE(decodeQrTexts(QVideoFrame()), QStringList());
    }

    // Five frames while the first is decoded: the second to fourth are replaced in turn, the
    // fifth is decoded next. Only the first and the last codes are ever read.
    void latestFrameWins()
    {
        QList<QVideoFrame> frames;
        for (int i = 1; i <= 5; ++i) {
            frames.append(kodoku::videoFrame(
                kodoku::cameraPicture({kodoku::codePicture(QStringLiteral("ot-%1").arg(i))})));
        }
        QrFrameDecoder decoder;
        QSignalSpy detected(&decoder, &QrFrameDecoder::detected);
        QSignalSpy decoded(&decoder, &QrFrameDecoder::frameDecoded);
        for (const QVideoFrame &frame : frames)
            decoder.submit(frame);
        QCOMPARE(decoder.droppedFrames(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(decoded.size(), 2, 10000);
        QVERIFY(!decoder.isBusy());
        QCOMPARE(decoder.decodedFrames(), 2);
        QCOMPARE(detected.size(), 2);
        QCOMPARE(detected.at(0).first().toStringList(), QStringList{QStringLiteral("ot-1")});
        QCOMPARE(detected.at(1).first().toStringList(), QStringList{QStringLiteral("ot-5")});

        // A waiting frame can be forgotten: only the running one reports.
        detected.clear();
        decoded.clear();
        decoder.submit(frames.at(1));
        decoder.submit(frames.at(2));
        decoder.dropPending();
        QTRY_COMPARE_WITH_TIMEOUT(decoded.size(), 1, 10000);
        QVERIFY(testsupport::expectNothingFor(std::chrono::milliseconds(100),
                                              [&] { return decoded.size() > 1; }));
        QCOMPARE(detected.size(), 1);
        QCOMPARE(detected.first().first().toStringList(), QStringList{QStringLiteral("ot-2")});
    }

    // Frames without a code report no detection; a decoder dropped mid-decode takes its frame's
    // result with it.
    void quietFramesAndEarlyEnd()
    {
        auto decoder = std::make_unique<QrFrameDecoder>();
        QSignalSpy detected(decoder.get(), &QrFrameDecoder::detected);
        QSignalSpy decoded(decoder.get(), &QrFrameDecoder::frameDecoded);
        decoder->submit(kodoku::videoFrame(kodoku::cameraPicture()));
        QVERIFY(decoded.wait(10000));
        QCOMPARE(detected.size(), 0);
        decoder->submit(kodoku::videoFrame(kodoku::cameraPicture({kodoku::codePicture(kPass)})));
        decoder.reset();
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestKodOkuDecoder)
#include "tst_kod_oku_decoder.moc"
