// The till's order receipt, printed through the printer seam into PDF files and read back with
// pdftotext and pdfinfo (Debian package poppler-utils).

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/mixin/receipt_printer.h"
#include "module/norvikmarket/model/sale_records.h"
#include "widget/print/document_printer.h"
#include "widget/print/print_seams.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace norvikmarket;
using namespace Qt::StringLiterals;

namespace {

// Only name, quantity and unit price are filled; the other fields keep their defaults. The price
// is given in kurus, so 1250 means 12.50.
CartItemModel rcptLine(const QString &name, double amount, qint64 unitKurus)
{
    CartItemModel item;
    item.product.productName = name;
    item.amount = amount;
    item.price = core::Money::fromKurus(unitKurus);
    return item;
}

// A tool that cannot start, runs longer than 20 seconds or exits with an error does not fail the
// test here. The caller gets the text "<pdftotext failed>" instead, which contains none of the
// expected words and shows up in the QVERIFY2 message.
QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return u"<%1 failed>"_s.arg(tool);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The "-" argument makes pdftotext write to standard output, where runTool reads it.
QString pdfText(const QString &path)
{
    return runTool(u"pdftotext"_s, {path, u"-"_s});
}

// Hands out its PDF only after a turn of the event loop, as the print dialog does: whatever the
// caller changes meanwhile must not reach the receipt.
class AnsweringLaterPrinter final : public widget::DocumentPrinter
{
public:
    explicit AnsweringLaterPrinter(QString folder)
        : m_files(std::move(folder))
    {}

    // Both arguments are taken by value, so the coroutine still owns them after the 20 ms pause.
    // Nothing reaches m_files before then, which leaves the caller time to change its cart.
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                         widget::PrintJob job) override
    {
        QTimer later;
        later.setSingleShot(true);
        later.start(20);
        co_await later;
        co_return co_await m_files.open(context, std::move(job));
    }
    bool succeeded(const QPagedPaintDevice &device) const override
    {
        // The wrapped printer created the device, so it is also the one asked about the outcome.
        return m_files.succeeded(device);
    }
    QStringList files() const { return m_files.files(); }

private:
    widget::PdfFileDocumentPrinter m_files;
};

// A null device is how this printer reports that the user closed the print dialog.
class CancelledPrinter final : public widget::DocumentPrinter
{
public:
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget>,
                                                         widget::PrintJob) override
    {
        // The co_return makes this a coroutine, so the caller awaits it like the other printers
        // even though the null result needs no waiting.
        co_return std::unique_ptr<QPagedPaintDevice>();
    }
    bool succeeded(const QPagedPaintDevice &) const override { return false; }
};

} // namespace

// Each case gets its own folder and printer from init(). The cases print through the seam and then
// ask the printer for its file paths.
class TestReceiptPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt Test runs no case after a failure in initTestCase, so a machine without the tool
        // reports this one message and not a series of failed text checks.
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QFAIL("pdftotext is missing (Debian package poppler-utils)");
    }

    void init()
    {
        // This runs before each case and each data row. The folder has to exist before the
        // printer, which is given a path inside it, and the seam is set last.
        core::AppContext::reset();
        core::Lang::load(u"tr"_s);
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_printer = std::make_shared<widget::PdfFileDocumentPrinter>(m_dir->filePath(u"prints"_s));
        widget::PrintSeams::setPrinter(m_printer);
    }

    void cleanup()
    {
        // The seam lets go of the printer before the folder with its PDF files is deleted. Qt Test
        // calls cleanup() after a failed case too, so nothing leaks into the next one.
        widget::PrintSeams::reset();
        m_printer.reset();
        m_dir.reset();
        core::AppContext::reset();
    }

    // The two functions agree except on a text of blanks only: fixLang gives an empty string for
    // it, while tofixLang keeps the blanks.
    void fixLangTable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("tofixed");
        QTest::newRow("all twelve letters")
            << u"şŞıİöÖçÇğĞüÜ"_s << u"sSiIoOcCgGuU"_s << u"sSiIoOcCgGuU"_s;
        QTest::newRow("other letters unchanged") << u"âé Kahve"_s << u"âé Kahve"_s << u"âé Kahve"_s;
        QTest::newRow("blanks around kept") << u" Çay "_s << u" Cay "_s << u" Cay "_s;
        QTest::newRow("blank only") << u"   "_s << QString() << u"   "_s;
        QTest::newRow("empty") << QString() << QString() << QString();
    }

    void fixLangTable()
    {
        QFETCH(QString, text);
        QFETCH(QString, fixed);
        QFETCH(QString, tofixed);
        QCOMPARE(Printer::fixLang(text), fixed);
        QCOMPARE(Printer::tofixLang(text), tofixed);
    }

    void quantityAndAmountTexts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("unitKurus");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole quantity keeps .0") << 3.0 << qint64(1250) << u"3.0 Adet * 12.50TL"_s;
        QTest::newRow("one and a half") << 1.5 << qint64(100000) << u"1.5 Adet * 1000.00TL"_s;
        // 0.1 has no exact binary form; the receipt has to show the shortest text that stands for
        // the value, not a long tail of digits.
        QTest::newRow("shortest form") << 0.1 << qint64(5) << u"0.1 Adet * 0.05TL"_s;
        QTest::newRow("no grouping") << 1.0 << qint64(123456789) << u"1.0 Adet * 1234567.89TL"_s;
    }

    void quantityAndAmountTexts()
    {
        QFETCH(double, amount);
        QFETCH(qint64, unitKurus);
        QFETCH(QString, expected);
        CartModel cart;
        cart.items = {rcptLine(u"X"_s, amount, unitKurus)};
        const ReceiptContent content = receiptContent(cart);
        // QCOMPARE returns from the case on a mismatch, so constFirst() is never reached with an
        // empty list.
        QCOMPARE(content.lines.size(), 1);
        QCOMPARE(content.lines.constFirst().quantityAndPrice, expected);
    }

    void printedReceiptReadsBack()
    {
        CartModel cart;
        // The third line has a blank name but still counts in the total: 3 * 12.50 + 1.5 * 10.00 +
        // 0.05 = 52.55.
        cart.items = {rcptLine(u"Şeker çiğ"_s, 3, 1250), rcptLine(u"Su"_s, 1.5, 1000),
                      rcptLine(u"   "_s, 1, 5)};
        const ReceiptContent content = receiptContent(cart);
        QCOMPARE(content.total, core::Money::fromKurus(3750 + 1500 + 5));
        // waitFor runs the event loop until the print task has ended, so the file can be read
        // straight afterwards.
        QVERIFY(QCoro::waitFor(printReceipt(nullptr, content)));
        QCOMPARE(m_printer->files().size(), 1);
        const QString path = m_printer->files().constFirst();
        QVERIFY(path.contains(u"order_id_#"_s));
        const QString text = pdfText(path);
        QVERIFY2(text.contains(u"Siparis"_s), qPrintable(text));
        QVERIFY2(text.contains(u"Seker cig"_s), qPrintable(text));
        QVERIFY2(text.contains(u"3.0 Adet * 12.50TL"_s), qPrintable(text));
        QVERIFY2(text.contains(u"1.5 Adet * 10.00TL"_s), qPrintable(text));
        QVERIFY2(text.contains(u"Toplam"_s), qPrintable(text));
        QVERIFY2(text.contains(u"52.55"_s), qPrintable(text));
        // Not one of the Turkish letters may remain: "Şeker çiğ" has to appear as "Seker cig", and
        // the captions are covered by the same check.
        for (const QChar letter : u"şçğŞÇĞıİöÖüÜ"_s)
            QVERIFY2(!text.contains(letter), qPrintable(text));
        // Order on the page: title, the lines, then the total caption and the total.
        QVERIFY(text.indexOf(u"Siparis"_s) < text.indexOf(u"Seker"_s));
        // indexOf gives -1 for a missing text, which would satisfy a "less than" check. The
        // contains() checks above rule that out for these texts.
        QVERIFY(text.indexOf(u"1.5 Adet"_s) < text.indexOf(u"Toplam"_s));
        QVERIFY(text.indexOf(u"Toplam"_s) < text.indexOf(u"52.55"_s));

        const QString info = runTool(u"pdfinfo"_s, {path});
        // A4 is 210 x 297 mm, which at 72 points to the inch rounds to 595 x 842.
        QVERIFY2(info.contains(u"595 x 842 pts (A4)"_s), qPrintable(info));
        // The 2 cm margin: the first line's name starts 56.69 points from the page's edge.
        const QString boxes = runTool(u"pdftotext"_s, {u"-bbox"_s, path, u"-"_s});
        const QRegularExpressionMatch word =
            QRegularExpression(u"<word xMin=\"([0-9.]+)\"[^>]*>Seker</word>"_s).match(boxes);
        QVERIFY2(word.hasMatch(), qPrintable(boxes));
        // 2 cm / 2.54 * 72 = 56.69 points. The tolerance of 3 points is about one millimetre.
        QVERIFY2(qAbs(word.captured(1).toDouble() - 56.69) < 3, qPrintable(word.captured(0)));
        // The line end in the pattern stops "Pages: 1" from also matching 10 or 12 pages.
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_s)), qPrintable(info));
    }

    void emptyCartPrintsTitleAndZeroTotal()
    {
        QVERIFY(QCoro::waitFor(printReceipt(nullptr, receiptContent(CartModel()))));
        const QString text = pdfText(m_printer->files().constFirst());
        QVERIFY2(text.contains(u"Siparis"_s), qPrintable(text));
        QVERIFY2(text.contains(u"Toplam"_s), qPrintable(text));
        QVERIFY2(text.contains(u"0.00"_s), qPrintable(text));
    }

    void manyLinesFlowOntoFurtherPages()
    {
        CartModel cart;
        // Each line costs 1.00, so "60.00" can only come from the total, and "Urun 60" shows that
        // the last line was not cut off.
        for (int i = 1; i <= 60; ++i)
            cart.items.append(rcptLine(u"Urun %1"_s.arg(i), 1, 100));
        QVERIFY(QCoro::waitFor(printReceipt(nullptr, receiptContent(cart))));
        const QString path = m_printer->files().constFirst();
        const QString info = runTool(u"pdfinfo"_s, {path});
        const QRegularExpressionMatch pages = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
        QVERIFY2(pages.hasMatch(), qPrintable(info));
        // The exact page count depends on the font's line height, so only a second page is
        // required.
        QVERIFY(pages.captured(1).toInt() >= 2);
        const QString text = pdfText(path);
        QVERIFY2(text.contains(u"Urun 60"_s), qPrintable(text));
        QVERIFY2(text.contains(u"60.00"_s), qPrintable(text));
    }

    // The sale screen empties the cart right after a sale, while the print dialog is still
    // open: the receipt must still list what was sold.
    void cartClearedBeforeTheDialogAnswersStillPrintsTheSoldLines()
    {
        // This printer replaces the one from init() in the seam, so the case reads later->files()
        // and not m_printer.
        auto later = std::make_shared<AnsweringLaterPrinter>(m_dir->filePath(u"later"_s));
        widget::PrintSeams::setPrinter(later);
        CartModel cart;
        cart.items = {rcptLine(u"Protein bar"_s, 3, 1250)};
        Printer printer;
        // printPdf comes back before the printer has answered, so the next line empties the cart
        // while the 20 ms timer is still running.
        printer.printPdf(cart);
        cart.items.clear();
        // The retry loop processes events, without which the timer would never fire. A listed path
        // does not yet mean a finished file, hence the second retry on the text.
        QTRY_COMPARE_WITH_TIMEOUT(later->files().size(), 1, 10000);
        // The file is complete once the device is gone, right after painting.
        QTRY_VERIFY_WITH_TIMEOUT(pdfText(later->files().constFirst()).contains(u"37.50"_s), 10000);
        const QString text = pdfText(later->files().constFirst());
        QVERIFY2(text.contains(u"Protein bar"_s), qPrintable(text));
        QVERIFY2(text.contains(u"3.0 Adet * 12.50TL"_s), qPrintable(text));
    }

    void cancelledDialogPrintsNothing()
    {
        widget::PrintSeams::setPrinter(std::make_shared<CancelledPrinter>());
        CartModel cart;
        cart.items = {rcptLine(u"Su"_s, 1, 500)};
        // The null device has to come back as false, so a caller can tell a cancelled print from a
        // finished one.
        QVERIFY(!QCoro::waitFor(printReceipt(nullptr, receiptContent(cart))));
    }

private:
    // Resetting the optional deletes the folder and its PDF files; emplace() then makes a new one
    // for the next case.
    std::optional<QTemporaryDir> m_dir;
    // Shared with the seam; the test keeps its own reference to read the list of printed files.
    std::shared_ptr<widget::PdfFileDocumentPrinter> m_printer;
};

// Q_OBJECT is used in a .cpp file, so the generated moc file has to be included below, after the
// class definition.
QTEST_MAIN(TestReceiptPrinter)
#include "tst_receipt_printer.moc"
