// The QR code view, read back the way a scanner would: the drawn pixels go through zbar.
#include "widget/qr/qr_image.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <zbar.h>

using widget::QrImage;

namespace {

struct ScanResult
{
    int symbols = 0;
    QString text;
};

// Every QR symbol zbar finds in the picture. In binary mode zbar hands back the encoded bytes
// untouched, so the test sees exactly what was encoded, not zbar's guess at a character set.
ScanResult scan(const QImage &picture, bool binary)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    pixels.reserve(gray.width() * gray.height());
    for (int y = 0; y < gray.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(gray.constScanLine(y)), gray.width());

    std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t *)> scanner(
        zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY,
                                        binary ? 1 : 0);
    std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t *)> image(
        zbar::zbar_image_create(), zbar::zbar_image_destroy);
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), unsigned(gray.width()), unsigned(gray.height()));
    zbar::zbar_image_set_data(image.get(), pixels.constData(), unsigned(pixels.size()), nullptr);

    ScanResult result;
    result.symbols = zbar::zbar_scan_image(scanner.get(), image.get());
    for (const zbar::zbar_symbol_t *symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
         symbol = zbar::zbar_symbol_next(symbol)) {
        result.text = QString::fromUtf8(zbar::zbar_symbol_get_data(symbol),
                                        int(zbar::zbar_symbol_get_data_length(symbol)));
    }
    return result;
}

QString longText()
{
    QString text;
    while (text.size() < 1200)
        text += QStringLiteral("Üye 12345 · Işıl Çağlayan, Ğölbaşı/İstanbul; ");
    return text.left(1200);
}

} // namespace

class TestQrImage : public QObject
{
    Q_OBJECT

private slots:
    void drawnCodeReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        QTest::newRow("member id") << QStringLiteral("kXy7Qa01bC") << QSize(200, 200);
        QTest::newRow("session address")
            << QStringLiteral("https://salon.example/oturum?id=42&t=ab%20c") << QSize(320, 320);
        QTest::newRow("turkish letters")
            << QStringLiteral("ığüşöç İĞÜŞÖÇ Iı İi — Şükrü Öztürk") << QSize(260, 260);
        QTest::newRow("long text, wide parent") << longText() << QSize(900, 700);
        QTest::newRow("digits in a tall parent") << QStringLiteral("0123456789") << QSize(150, 400);
    }
    void drawnCodeReadsBack()
    {
        QFETCH(QString, text);
        QFETCH(QSize, size);
        QWidget parent;
        auto *layout = new QVBoxLayout(&parent);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *qr = new QrImage(text, &parent);
        layout->addWidget(qr);
        parent.resize(size);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QCOMPARE(qr->size(), size);

        const QImage drawn = qr->grab().toImage();
        QDir().mkpath(QStringLiteral(STRAVON_RENDER_DIR));
        drawn.save(QStringLiteral(STRAVON_RENDER_DIR "/qr-") +
                   QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-').remove(u',') +
                   u".png");
        const ScanResult bytes = scan(drawn, true);
        QCOMPARE(bytes.symbols, 1);
        QCOMPARE(bytes.text, text);
        // A reader that guesses the character set (as phones do) gets the same letters.
        QCOMPARE(scan(drawn, false).text, text);

        // The code is the largest centred square: the corners of a non-square parent stay
        // unpainted, the square's own corners are the white quiet zone.
        const int side = qMin(size.width(), size.height());
        const QPoint topLeft((size.width() - side) / 2, (size.height() - side) / 2);
        QCOMPARE(drawn.pixelColor(topLeft + QPoint(1, 1)), QColor(Qt::white));
        if (size.width() != size.height())
            QVERIFY(drawn.pixelColor(0, 0) != QColor(Qt::white));
    }

    void svgIsPlain200UnitsWithoutCaption()
    {
        const QByteArray svg = QrImage::encodeSvg(QStringLiteral("Şube 3"));
        QVERIFY(svg.contains(R"(width="200" height="200")"));
        QVERIFY(!svg.contains("<text"));
        QVERIFY(!svg.contains("Şube"));
    }

    void newTextRebuildsTheCode()
    {
        QrImage qr(QStringLiteral("ilk"));
        qr.resize(240, 240);
        const QByteArray first = qr.svg();
        qr.setData(QStringLiteral("ikinci: ğ"));
        QVERIFY(qr.svg() != first);
        QCOMPARE(scan(qr.grab().toImage(), true).text, QStringLiteral("ikinci: ğ"));
    }

    void nothingToDraw_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        // The largest QR code holds 2,331 bytes at this error-correction level.
        QTest::newRow("too long for a QR code") << QString(2400, u'x');
    }
    void nothingToDraw()
    {
        QFETCH(QString, text);
        QrImage qr(QStringLiteral("önce"));
        qr.resize(200, 200);
        qr.setData(text);
        QVERIFY(qr.svg().isEmpty());
        // Nothing of the previous code is left on screen.
        QCOMPARE(scan(qr.grab().toImage(), true).symbols, 0);
    }
};

QTEST_MAIN(TestQrImage)
#include "tst_qr_image.moc"
