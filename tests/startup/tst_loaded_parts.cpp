// The web engine, the PDF reader, video, the camera (the QR scanner and upload pictures),
// libphonenumber, libqrencode, Qt's printing, FreeXL and minizip are libraries the
// program loads when a page first needs one: the
// program itself must not link them (a start would map the web engine and some eighty libraries
// with it), and each must load and give its table.

#include "core/app/plugin_library.h"
#include "core/zip/minizip_entry.h"
#include "media/media_entry.h"
#include "media/sheet/freexl_entry.h"
#include "module/stravon/public/qr_scanner_entry.h"
#include "web/web_entry.h"
#include "widget/input/phone_numbers_entry.h"
#include "widget/print/printing_entry.h"
#include "widget/qr/qr_code_entry.h"

#include <QDialog>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Checks the split between the program and its loadable parts from both sides. The first test
// reads the program's library list with ldd, and the others load parts into the test process
// through core::pluginTable and call or inspect the function tables they return. A missing part
// must give its reason instead of a table. The printing and PDF tests go on to use what a table
// creates through Qt base classes only. Loaded parts stay known to the process, so a later test
// gets the table an earlier one loaded.
class TestLoadedParts : public QObject
{
    Q_OBJECT

private slots:
    void theProgramLinksNoneOfTheLoadedParts()
    {
        // ldd also follows the libraries of libraries, so a part that comes in through another
        // dependency is caught as well as one linked directly.
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {QStringLiteral(STRAVON_CLIENT_PROGRAM)});
        QVERIFY(ldd.waitForFinished(30000));
        QCOMPARE(ldd.exitCode(), 0);
        const QString linked = QString::fromUtf8(ldd.readAllStandardOutput());
        // Proves that the output really is a library list. Empty output would let every check in
        // the loop below pass.
        QVERIFY(linked.contains(QLatin1String("libQt6Widgets")));
        // Compared as pieces of the names, so version suffixes do not matter, and "libstravon_"
        // covers any library with that prefix.
        for (const char *part : {"libQt6WebEngine", "libQt6Pdf", "libQt6Multimedia", "libZXing",
                                 "libstravon_", "libphonenumber", "libprotobuf", "libqrencode",
                                 "libQt6PrintSupport", "libxlsxwriter", "libfreexl", "libminizip"})
            QVERIFY2(!linked.contains(QLatin1String(part)), part);
    }

    void eachPartLoadsOnceWithItsTable()
    {
        // Shared by all the loads below and checked once more at the end: it must still be empty
        // after the last one.
        QString error;
        const auto *web = core::pluginTable<web::WebEntry>(web::kWebLibrary, &error);
        QVERIFY2(web, qPrintable(error));
        QVERIFY(web->signedInPage && web->remotePage && web->open && web->setAppStartHandler);
        const auto *media = core::pluginTable<media::MediaEntry>(media::kMediaLibrary, &error);
        QVERIFY2(media, qPrintable(error));
        QVERIFY(media->videoPlayer && media->fileView && media->pdfPages && media->pdfViewPage);
        const auto *scanner =
            core::pluginTable<stravon::QrScannerEntry>(stravon::kQrScannerLibrary, &error);
        QVERIFY2(scanner, qPrintable(error));
        QVERIFY(scanner->scannerPage && scanner->cameraAvailable && scanner->takePicture);
        const auto *numbers =
            core::pluginTable<widget::PhoneNumbersEntry>(widget::kPhoneNumbersLibrary, &error);
        QVERIFY2(numbers, qPrintable(error));
        // Here the part is called and not just looked at: the answer for TR needs the number
        // library behind the table to work.
        QVERIFY(numbers->supportedRegions().contains(QStringLiteral("TR")));
        QCOMPARE(numbers->callingCodeForRegion(QStringLiteral("TR")), 90);
        const auto *qr = core::pluginTable<widget::QrCodeEntry>(widget::kQrCodeLibrary, &error);
        QVERIFY2(qr, qPrintable(error));
        // Both are filled in by encode(): the side length in modules, and one byte for each
        // module, row after row.
        int width = 0;
        QByteArray modules;
        QVERIFY(qr->encode(QByteArrayLiteral("Stravon"), widget::QrCodeEntry::kLevelM, &width,
                           &modules));
        // A version 1 symbol has 21 modules a side, which makes 21 * 21 = 441 bytes. The seven
        // letters fit into it at level M.
        QCOMPARE(width, 21); // version 1
        QCOMPARE(modules.size(), 21 * 21);
        const auto *printing =
            core::pluginTable<widget::PrintingEntry>(widget::kPrintingLibrary, &error);
        QVERIFY2(printing, qPrintable(error));
        QVERIFY(printing->hasPrinters && printing->newPrinter && printing->newPrintDialog &&
                printing->printed);
        const auto *freexl = core::pluginTable<media::FreeXlEntry>(media::kFreeXlLibrary, &error);
        QVERIFY2(freexl, qPrintable(error));
        const void *workbook = nullptr;
        // A file that does not exist is enough to show that the library runs: the answer is its
        // own error code, and no sample workbook is needed.
        QCOMPARE(freexl->freexl_open("/nonexistent.xls", &workbook), FREEXL_FILE_NOT_FOUND);
        freexl->freexl_close(workbook);
        const auto *zip = core::pluginTable<core::MinizipEntry>(core::kZipLibrary, &error);
        QVERIFY2(zip, qPrintable(error));
        QVERIFY(zip->unzOpen2_64 && zip->unzReadCurrentFile && zip->unzClose);
        QVERIFY(error.isEmpty());
        // Loaded once: the same table again.
        QCOMPARE(core::pluginTable<web::WebEntry>(web::kWebLibrary), web);
    }

    void aMissingPartIsRefusedWithItsReason()
    {
        // Registered before the call that logs it. Qt Test fails the function if the announced
        // message does not come.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("Cannot load libstravon_absent")));
        QString error;
        QVERIFY(!core::pluginEntry("absent", &error));
        QVERIFY2(error.contains(QLatin1String("libstravon_absent.so was not found")),
                 qPrintable(error));
        // Logged once; asked again, the same reason without another attempt.
        QString again;
        // Starts from an empty string of its own, so the comparison shows that the second caller
        // is given the reason too.
        QVERIFY(!core::pluginEntry("absent", &again));
        QCOMPARE(again, error);
    }

    void aPrinterOfTheLoadedPartTakesTheJobAndItsPaper()
    {
        const auto *printing = core::pluginTable<widget::PrintingEntry>(widget::kPrintingLibrary);
        QVERIFY(printing);
        // Differs from a plain A4 portrait page in size and orientation, so a printer that ignored
        // the layout would be noticed below.
        const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                             QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        // The table hands out a bare pointer, and the caller owns the device. It is held by its
        // base class, as the test does not name the printer's own class.
        const std::unique_ptr<QPagedPaintDevice> printer(
            printing->newPrinter(QStringLiteral("Fatura"), a5, QString()));
        QVERIFY(printer);
        // A printer named but not installed gives nothing to print on; every listed one does.
        QVERIFY(!printing->newPrinter(QStringLiteral("Fatura"), a5,
                                      QStringLiteral("no-such-printer-here")));
        // Runs zero times on a machine without printers, so the test does not depend on one being
        // installed.
        for (const widget::SystemPrinterInfo &listed : printing->printers())
            QVERIFY(std::unique_ptr<QPagedPaintDevice>(
                printing->newPrinter(QStringLiteral("Fatura"), a5, listed.name)));
        QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::A5);
        QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
        QVERIFY(printing->printed(*printer));
        QWidget window;
        // Declared after the window and so destroyed before it. The other way round the window
        // would delete its child dialog first, and the unique_ptr would delete it again.
        const std::unique_ptr<QDialog> dialog(printing->newPrintDialog(printer.get(), &window));
        QCOMPARE(dialog->parentWidget(), &window);
        // A job painted on anything but a printer was never handed to one.
        QTemporaryDir folder;
        // Also a QPagedPaintDevice, so it is accepted as an argument, but it is no printer: the
        // answer has to depend on the actual type of the device.
        QPdfWriter pdf(folder.filePath(QStringLiteral("a.pdf")));
        QVERIFY(!printing->printed(pdf));
    }

    void aPdfShownThroughTheLoadedPartIsAPageList()
    {
        const auto *media = core::pluginTable<media::MediaEntry>(media::kMediaLibrary);
        QVERIFY(media);
        QWidget parent;
        // Bytes that are no PDF still give a widget. It belongs to the parent, which deletes it at
        // the end of the test.
        QWidget *pages = media::createPdfPages(QByteArray("not a pdf"), &parent);
        QCOMPARE(pages->parentWidget(), &parent);
        // The class is compared by its name through the meta object, which needs no link to the
        // library that defines it.
        QCOMPARE(QByteArray(pages->metaObject()->className()), QByteArray("media::PdfPageList"));
    }

    // The PDF page of an address, made by the loaded part for pages outside the media library.
    void aPdfPageThroughTheLoadedPart()
    {
        QWidget parent;
        // Nothing waits for the download, so the test covers the making of the page and its
        // parent, not what the address answers.
        QWidget *page =
            media::createPdfViewPage(QStringLiteral("http://127.0.0.1:9/a.pdf"), &parent);
        QCOMPARE(page->parentWidget(), &parent);
        QCOMPARE(QByteArray(page->metaObject()->className()), QByteArray("media::PdfViewPage"));
    }
};

// Makes a QApplication, which the widgets, the print dialog and the PDF pages need.
QTEST_MAIN(TestLoadedParts)
#include "tst_loaded_parts.moc"
