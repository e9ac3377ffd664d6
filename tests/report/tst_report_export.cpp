// Excel export and printing of reports: the files are written for real (the downloads folder and
// the printer are test seams pointing into a temporary folder) and read back: the xlsx through
// unzip and its sheet XML, the PDF through pdftotext. The program links what the client links
// and starts the web engine first, as the client does: the engine loads the system's zip library,
// and the export has to live beside it.
#include "../web/web_engine_test_main.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "media/sheet/sheet_reader.h"
#include "report/api/report_api.h"
#include "report/export/downloads_folder.h"
#include "report/export/export_choice_dialog.h"
#include "report/export/report_export.h"
#include "report/export/report_file_name.h"
#include "report/export/xlsx_writer.h"
#include "report/notifier/report_notifier.h"
#include "report/print/report_pdf_painter.h"
#include "support/await_within.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "web/web_engine.h"
#include "widget/dialog/toast.h"
#include "widget/print/document_printer.h"

#include <QDir>
#include <QJsonArray>
#include <QPdfWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QXmlStreamReader>
#include <dlfcn.h>
#include <link.h>
#include <set>
#include <unistd.h>

using namespace report;
using testsupport::awaitWithin;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// Ceiling for every awaitWithin() call below. A wait that runs out gives an empty optional, so the
// tests check that there is a result before they read its fields.
constexpr auto kLimit = std::chrono::seconds(30);

// ---- reading the files back ----

QByteArray unzipEntry(const QString &archive, const QString &entry)
{
    // With -p, unzip writes the bytes of one entry to standard output and nothing else, so the
    // output can go straight to the XML reader.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    // A program that cannot start, a timeout and a missing entry all end here with empty bytes.
    // The XML loops below then stop at once and hand back empty results, so the failure shows up
    // in a test's comparison.
    if (!unzip.waitForFinished(20000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// "AB12" → 27 (0-based column of a cell reference)
int columnOf(QStringView reference)
{
    // The letters are digits 1 to 26 in base 26, with no zero digit. For "AB12", A gives 1, B
    // gives 1 * 26 + 2 = 28, the "1" ends the loop, and 28 - 1 = 27 is returned. A reference
    // without letters gives -1, for which readSheet() adds no padding.
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column - 1;
}

// The position in the returned list is the index that a cell of type "s" carries, so no entry may
// be skipped, not even an empty one. A workbook with inline texts alone may lack this part, and
// the list is then empty.
QStringList sharedStrings(const QString &archive)
{
    QStringList strings;
    QXmlStreamReader xml(unzipEntry(archive, QStringLiteral("xl/sharedStrings.xml")));
    // atEnd() also turns true on a parse error, so damaged XML ends the loop with what was read so
    // far instead of hanging it.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    return strings;
}

// rows and rowNumbers run in parallel, one element per row element of the sheet. A gap before a
// cell is filled with an empty string, but nothing is added after the last cell, so a row that
// ends in empty cells can be shorter than the header.
struct Sheet
{
    QList<QStringList> rows; //!< cell texts per row, in sheet order
    QList<int> rowNumbers;   //!< the "r" of each row
    bool allText = true;     //!< every cell is an inline or shared string
};

// Reads the sheet in one forward pass. It does not decode Excel's "_xHHHH_" escapes, so a test
// sees them exactly as they were written to the XML.
Sheet readSheet(const QString &archive)
{
    const QStringList shared = sharedStrings(archive);
    Sheet sheet;
    QXmlStreamReader xml(unzipEntry(archive, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Type and column stand on the cell's start tag, while its text arrives in a later child
    // element. Both are kept here between the two tokens.
    QString cellType;
    int cellColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"row") {
            sheet.rows.append(QStringList());
            sheet.rowNumbers.append(xml.attributes().value(QLatin1String("r")).toInt());
        } else if (xml.isStartElement() && xml.name() == u"c") {
            cellType = xml.attributes().value(QLatin1String("t")).toString();
            cellColumn = columnOf(xml.attributes().value(QLatin1String("r")));
            // A cell without a "t" attribute is a number by the format's default. Its type reads
            // as an empty string here, which clears allText, as any other type does.
            if (cellType != u"inlineStr" && cellType != u"s")
                sheet.allText = false;
        } else if (xml.isStartElement() && (xml.name() == u"is" || xml.name() == u"v")) {
            // In a shared-string cell the value element holds an index into the shared list, not
            // the text. An index outside the list gives an empty string, which a comparison then
            // catches.
            const bool sharedIndex = xml.name() == u"v" && cellType == u"s";
            QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (sharedIndex)
                text = shared.value(text.toInt());
            // The row is padded up to the cell's own column, as writers may leave out empty cells.
            // With A filled and C next, the size is 1 and the column 2, so one empty string is
            // added and C lands at index 2. This relies on cells coming in ascending column order.
            QStringList &row = sheet.rows.last();
            while (row.size() < cellColumn)
                row.append(QString());
            row.append(text);
        }
    }
    return sheet;
}

// Gives the name of the first sheet listed in the workbook part, or an empty string when that part
// is absent or lists none.
QString sheetName(const QString &archive)
{
    QXmlStreamReader xml(unzipEntry(archive, QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet")
            return xml.attributes().value(QLatin1String("name")).toString();
    }
    return {};
}

// The text of a PDF, one element per page.
QStringList pdfPages(const QString &path)
{
    // The "-" argument sends the text to standard output, so no second file appears in the test's
    // folder.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(20000) || pdftotext.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so two pages arrive as "a\fb\f" and split into
    // "a", "b" and "". The empty tail is removed, or the page counts in the tests would be one too
    // high.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The objects that define minizip's function names, as each loaded object's lookup finds them.
QStringList zipLibrariesLoaded()
{
    // Many loaded objects can resolve a name to the same library. The set counts that library once
    // and gives the names in sorted order, which makes the list comparable.
    std::set<QString> definers;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto &found = *static_cast<std::set<QString> *>(data);
            // The main program is listed with an empty name and is passed over. Returning 0
            // continues the walk, while any other value would end it.
            if (!info->dlpi_name || !*info->dlpi_name)
                return 0;
            // RTLD_NOLOAD gives a handle only when the object is already in the process, so the
            // probe itself loads no library and cannot change the answer. The handle still counts
            // as a reference, hence the dlclose() below.
            void *object = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD);
            if (!object)
                return 0;
            for (const char *name :
                 {"zipOpen3", "zipOpen2_64", "unzOpen2_64", "unzOpenCurrentFile3"}) {
                // dlsym() on a handle also searches the object's dependencies, so an object that
                // merely links a zip library finds the names too. dladdr() turns the address into
                // the file that really contains the function, and that file is what is recorded.
                Dl_info where{};
                if (void *address = dlsym(object, name); address && dladdr(address, &where))
                    found.insert(QFileInfo(QString::fromLocal8Bit(where.dli_fname)).fileName());
            }
            dlclose(object);
            return 0;
        },
        &definers);
    return QStringList(definers.begin(), definers.end());
}

// Sorted by name, so comparisons do not depend on the order in which the file system lists the
// folder.
QStringList xlsxFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
}

// ---- a report over a fixed row set ----

struct FakeServer
{
    int rowCount = 0;
    // Set after a first successful load, so that the table already has rows and it is the export's
    // own query that fails.
    bool fail = false;
    QList<QString> listLimits; //!< the model's page size at each query
};

// The counter starts at 1. Row 7 gives "0007", "Üye 7 Şişli" and "1.234,07". The amount takes i
// modulo 100, so it repeats after a hundred rows, and the number and name are what tell rows
// apart.
QJsonObject memberRow(int i)
{
    // Texts that look like numbers and dates must stay texts in the spreadsheet.
    return {{QStringLiteral("no"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
            {QStringLiteral("ad"), QStringLiteral("Üye %1 Şişli").arg(i)},
            {QStringLiteral("tutar"),
             QStringLiteral("1.234,%1").arg(i % 100, 2, 10, QLatin1Char('0'))}};
}

// Both shared pointers are taken by value, so they live in the coroutine's frame and keep the
// server state and the model alive while the query runs.
QCoro::Task<core::RestResult> fakeQuery(std::shared_ptr<FakeServer> server, ReportModelPtr model)
{
    // Recorded before the failure check, so a query that fails leaves its page size in the list as
    // well.
    server->listLimits.append(model->listLimit);
    if (server->fail)
        co_return core::RestResult::failure(QStringLiteral("Sunucu hatası 42"));
    const qint64 start = model->skip;
    // A limit of 0 means all rows from the start position. Otherwise the page is cut at the end of
    // the data: with 45 rows, skip 30 and limit 30, the end is min(45, 60) = 45 and 15 rows come
    // back. A start past the end gives an empty page.
    const qint64 end = model->limit == 0 ? server->rowCount
                                         : std::min<qint64>(server->rowCount, start + model->limit);
    QJsonArray items;
    for (qint64 i = start; i < end; ++i)
        items.append(memberRow(int(i) + 1));
    core::RestResult result = core::RestResult::ok();
    // totalCount is the size of the whole row set, not of this page.
    result.result = QJsonObject{{QStringLiteral("items"), items},
                                {QStringLiteral("totalCount"), server->rowCount}};
    co_return result;
}

// The co_return is what makes this a coroutine, and so gives the notifier a task to await although
// there is nothing to do.
QCoro::Task<> noStartUp(ReportModelPtr)
{
    co_return;
}

// A notifier wired to a FakeServer. Tests may change rowCount or fail through the server pointer
// at any time, because the query callback holds the same object and reads it anew at each query.
struct Report
{
    std::shared_ptr<FakeServer> server = std::make_shared<FakeServer>();
    std::unique_ptr<ReportNotifier> notifier = std::make_unique<ReportNotifier>();

    Report(int rows, QStringList authorities = {QStringLiteral("free")},
           QString title = QStringLiteral("Şube Üye Listesi"), QList<AutoReportColumn> columns = {})
    {
        server->rowCount = rows;
        auto model = std::make_shared<CoreReportModel>();
        // The page size is a text because the field also takes the word "all", which the export of
        // all rows puts there.
        model->listLimit = QStringLiteral("30");
        model->useStandartDate = false;
        if (!columns.isEmpty()) {
            // the page's own columns: the export takes its texts from them
            model->reportName = title;
            model->autoColumns = true;
            model->includeServerColumns = false;
            model->definedColumns = std::move(columns);
        } else {
            // Without columns of its own, the report describes its output through four callbacks:
            // title, widths, header and cells of a row. The title is captured by copy because the
            // callbacks run long after the constructor's parameter is gone.
            model->setAutoPrinterData(
                [title] { return title; },
                [] {
                    // A size of 0 marks a flexible column: the first is fixed at 60 and the other
                    // two share what is left.
                    return QList<TableSize>{TableSize(60), TableSize(0), TableSize(0)};
                },
                [] {
                    return QStringList{QStringLiteral("No"), QStringLiteral("Ad"),
                                       QStringLiteral("Tutar")};
                },
                [](const QJsonObject &row) {
                    // The order must match the header above and expectedRow() below, since cells
                    // are matched by position.
                    return QStringList{row.value(u"no").toString(), row.value(u"ad").toString(),
                                       row.value(u"tutar").toString()};
                });
        }
        notifier->setModel(model);
        auto serverState = server;
        // The model must be set before this call, and init() must come before load(). The query
        // callback holds its own shared pointer to the server state, so it does not depend on the
        // address of this struct.
        notifier->init([authorities] { return authorities; }, noStartUp, nullptr,
                       [](ReportModelPtr, QList<QJsonObject> rows) { return rows; }, {},
                       [](QWidget *, const QJsonObject &) { return QList<QWidget *>(); },
                       [serverState](ReportModelPtr model) {
                           return fakeQuery(serverState, std::move(model));
                       },
                       {}, {});
    }

    bool load()
    {
        // True means that the fetch ended within the limit, not that it succeeded: a query that
        // answers with an error also ends the wait. Tests therefore check the number of items
        // after loading.
        return awaitWithin(
                   [](ReportNotifier *n) -> QCoro::Task<bool> {
                       // The notifier comes in as a parameter, which is copied into the
                       // coroutine's frame. A capture would live in the temporary lambda and could
                       // be gone while the coroutine is still suspended.
                       co_await n->fetchAndWait();
                       co_return true;
                   }(notifier.get()),
                   kLimit)
            .has_value();
    }
};

// The stand-in's demo report, paged from the model, with `generate` rows in all.
QJsonObject demoQueryOf(qint64 generate, const CoreReportModel &model)
{
    return {{QStringLiteral("limit"), model.limit},
            {QStringLiteral("skip"), model.skip},
            {QStringLiteral("generate"), generate}};
}

QCoro::Task<core::RestResult> demoQuery(qint64 generate, ReportModelPtr model)
{
    // Limit and skip are read from the model at the start of each query, so a change the export
    // makes to them takes effect. The object is a local of the coroutine and stays alive across
    // the await.
    const QJsonObject query = demoQueryOf(generate, *model);
    co_return co_await ReportApi().getReport(QStringLiteral("demo"), QStringLiteral("rapor"),
                                             query);
}

// Built from the same memberRow() that the fake server sends, with the same counter from 1, so row
// i of a sheet, below its header at index 0, must equal expectedRow(i).
QStringList expectedRow(int i)
{
    const QJsonObject row = memberRow(i);
    return {row.value(u"no").toString(), row.value(u"ad").toString(),
            row.value(u"tutar").toString()};
}

const QStringList kHeader = {QStringLiteral("No"), QStringLiteral("Ad"), QStringLiteral("Tutar")};

} // namespace

// init() gives each test a new context, temporary folder, printer and window and points the output
// seams at them; cleanup() takes them away again. The web page alone lives for the whole run. A
// test that replaces a seam need not restore it.
class TestReportExport : public QObject
{
    Q_OBJECT

private slots:
    // A page of the shared profile, loaded as the client's web views load theirs.
    void initTestCase()
    {
        m_page = std::make_unique<QWebEnginePage>(web::sharedProfile());
        // The spy must exist before setHtml(), or a quick load could finish unseen and the wait
        // would time out.
        QSignalSpy loaded(m_page.get(), &QWebEnginePage::loadFinished);
        m_page->setHtml(QStringLiteral("<p>Stravon</p>"));
        QVERIFY(loaded.wait(30000));
        // loadFinished is also sent for a failed load, with false as its argument, so the signal
        // alone proves nothing.
        QCOMPARE(loaded.first().first().toBool(), true);
    }
    // A page has to be destroyed before the profile it was made on, so it is released here and not
    // left to the destructor of the test object.
    void cleanupTestCase() { m_page.reset(); }

    void init()
    {
        // The context is emptied first, since the texts and the signed-in user loaded next belong
        // to it.
        core::AppContext::reset();
        core::Lang::load(QStringLiteral("tr"));
        testsupport::signInLocally(); // a staff user without grants
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        // The folder name has a letter outside ASCII, so exports into it also cover the handling
        // of such paths. Neither this folder nor the prints folder is created here, so a test that
        // writes also covers their creation.
        m_downloads = m_dir->filePath(QStringLiteral("İndirilenler"));
        m_prints = m_dir->filePath(QStringLiteral("prints"));
        m_printer = std::make_shared<widget::PdfFileDocumentPrinter>(m_prints);
        ReportOutputSeams::setDownloads(std::make_shared<FixedDownloadsFolder>(m_downloads));
        ReportOutputSeams::setPrinter(m_printer);
        // A fixed clock makes the file names predictable and puts exports of one test into the
        // same second, which exportsInOneSecondKeepEachFile() depends on.
        ReportOutputSeams::setClock(
            [] { return QDateTime(QDate(2026, 12, 15), QTime(16, 7, 44)); });
        // Dialogs and toasts are given this window as their context, and openDialog() and
        // toastTexts() look for them through it.
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        m_window->show();
    }

    void cleanup()
    {
        // The window goes first, with the dialogs and toasts it owns. The seams are reset before
        // the temporary folder is deleted, so that none of them is left pointing into a removed
        // folder.
        m_window.reset();
        ReportOutputSeams::reset();
        m_printer.reset();
        m_dir.reset();
        core::AppContext::reset();
    }

    void fileNameIsSlugOfTitleAndTime_data()
    {
        // In every name below the time 16:07:44 ends in "044": the seconds take three digits.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("Turkish letters become plain")
            << "Şube Üye Listesi"
            << "sube-uye-listesi-15-12-2026-16-07-044.xlsx";
        QTest::newRow("dotted capital I") << "İĞDIR Çıkış"
                                          << "igdir-cikis-15-12-2026-16-07-044.xlsx";
        // the joined text is trimmed, not the title: its trailing blanks meet the "-"
        QTest::newRow("accents and blanks") << "  Café   Müller  "
                                            << "cafe-muller--15-12-2026-16-07-044.xlsx";
        // A run of blanks counts as one hyphen, but blanks parted by a dropped symbol do not
        // merge. After "50" come a blank, "/", a blank, "₺", a blank and "(": the symbols vanish
        // and the three blanks remain as "---".
        QTest::newRow("symbols without a plain letter are dropped")
            << "Satış %50 / ₺ (Ocak)"
            << "satis-50---ocak-15-12-2026-16-07-044.xlsx";
        QTest::newRow("empty title") << ""
                                     << "-15-12-2026-16-07-044.xlsx";
        // A title in another script keeps its letters and digits, its vowel marks dropped.
        QTest::newRow("Arabic title keeps its name")
            << QStringLiteral("التَّدفق النقدي ٢")
            << QStringLiteral("التدفق-النقدي-٢-15-12-2026-16-07-044.xlsx");
        QTest::newRow("no path or reserved characters")
            << QStringLiteral("Rapor: A/B\\C*?\"<>|") << "rapor-abc-15-12-2026-16-07-044.xlsx";
    }
    void fileNameIsSlugOfTitleAndTime()
    {
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        QCOMPARE(excelFileName(title, QDateTime(QDate(2026, 12, 15), QTime(16, 7, 44))), fileName);
    }

    void fixLangFoldsTheTwelveLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::newRow("Şişli") << "Şişli"
                               << "Sisli";
        QTest::newRow("IĞDIR") << "IĞDIR"
                               << "IGDIR";
        QTest::newRow("all twelve") << "şŞıİöÖçÇğĞüÜ"
                                    << "sSiIoOcCgGuU";
        // The folding covers the twelve Turkish letters and no others, unlike the file name's
        // slug, which turns é into e.
        QTest::newRow("other accents stay") << "Café â"
                                            << "Café â";
        // A text of white space alone prints as an empty string, tabs included.
        QTest::newRow("blank") << "  \t "
                               << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fixLangFoldsTheTwelveLetters()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        QCOMPARE(fixLang(text), printed);
    }

    // The writer on its own: header first, an empty row skipped, every cell a text cell.
    void workbookHoldsHeaderAndRowsAsText()
    {
        // Leading zeros, an ISO date and a leading "=" are what a spreadsheet would turn into a
        // number, a date or a formula, so these texts prove that cells are stored as text. The
        // empty second row must not use up a row number.
        const QList<QStringList> rows = {
            {QStringLiteral("0042"), QStringLiteral("2026-12-15"), QStringLiteral("=1+1")},
            {},
            {QStringLiteral("Ödeme <nakit> & \"kart\""), QString(), QStringLiteral("12,50")},
        };
        const XlsxWriteResult written =
            writeXlsxFile(m_downloads, QStringLiteral("a.xlsx"), kHeader, rows);
        QVERIFY2(written.ok, qPrintable(written.error));
        QCOMPARE(written.path, QDir(m_downloads).filePath(QStringLiteral("a.xlsx")));
        QCOMPARE(sheetName(written.path), QStringLiteral("Sheet1"));
        const Sheet sheet = readSheet(written.path);
        QVERIFY(sheet.allText);
        // Four lists go in, header included, and three rows come out numbered without a gap. The
        // third input row is therefore sheet row 3 and follows the first directly.
        QCOMPARE(sheet.rowNumbers, (QList<int>{1, 2, 3}));
        QCOMPARE(sheet.rows.at(0), kHeader);
        QCOMPARE(sheet.rows.at(1), rows.at(0));
        // The middle cell of this row is empty. That the third text is found at index 2 shows that
        // it kept its column across the gap.
        QCOMPARE(sheet.rows.at(2).at(0), rows.at(2).at(0));
        QCOMPARE(sheet.rows.at(2).at(2), rows.at(2).at(2));
        // no temporary file is left beside the export
        QCOMPARE(QDir(m_downloads).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("a.xlsx")});
    }

    // The writer fed part by part while the rows are made: the parts follow one another in the
    // sheet (an empty row skipped across a part's edge, an empty part ignored); a stream dropped
    // unfinished leaves no file and no temporary file behind.
    void workbookWrittenFromPartsHandedOver()
    {
        // The first part ends in an empty row, so the skip falls on the edge between two parts and
        // the row number must carry on from 2 to 3.
        const QList<QStringList> first = {{QStringLiteral("1"), QStringLiteral("Ayşe")}, {}};
        const QList<QStringList> second = {{QStringLiteral("2"), QStringLiteral("<Burak & Cem>")},
                                           {QStringLiteral("3"), QString()}};
        {
            XlsxRowStream stream(m_downloads, QStringLiteral("parts.xlsx"), kHeader);
            stream.append(ReportRows(first));
            stream.append(ReportRows());
            stream.append(ReportRows(second));
            // finish() gives a future, and result() blocks until the writer has completed the
            // file, so it can be read back at once.
            const XlsxWriteResult written = stream.finish().result();
            QVERIFY2(written.ok, qPrintable(written.error));
            const Sheet sheet = readSheet(written.path);
            QVERIFY(sheet.allText);
            QCOMPARE(sheet.rowNumbers, (QList<int>{1, 2, 3, 4}));
            QCOMPARE(sheet.rows.at(0), kHeader);
            QCOMPARE(sheet.rows.at(1), first.at(0));
            QCOMPARE(sheet.rows.at(2), second.at(0));
            // Only the first cell is compared, since the empty one at the end of the row may be
            // missing from what readSheet() returns.
            QCOMPARE(sheet.rows.at(3).at(0), QStringLiteral("3"));
        }
        // Declared outside the inner block so that it outlives the stream, which is destroyed at
        // the closing brace without finish() having been called.
        QFuture<XlsxWriteResult> droppedResult;
        {
            XlsxRowStream dropped(m_downloads, QStringLiteral("dropped.xlsx"), kHeader);
            dropped.append(ReportRows(first));
            droppedResult = dropped.result();
        }
        // the writer may only now be making its temporary file: wait until it is done with it
        QTRY_VERIFY_WITH_TIMEOUT(droppedResult.isFinished(), 30000);
        // Dropping the stream completes its future with a failed result, so code that waits on it
        // is not left hanging.
        QVERIFY(!droppedResult.result().ok);
        QCOMPARE(QDir(m_downloads).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("parts.xlsx")});
    }

    // Rows of more texts than one buffer holds, and a text longer than a buffer, read back
    // whole from every buffer; a copy taken before more rows leaves those rows out.
    void rowsReadBackAcrossBuffers()
    {
        // 5 << 20 is 5,242,880 characters, and "ş" takes two bytes in UTF-8, so this one cell is
        // 10 MiB of text.
        const QString longText = QString(5 << 20, u'ş');
        const auto cell = [](int row, int column) {
            // The text is repeated 1 to 40 times depending on the row, so rows differ in length
            // and buffer ends fall at varying places within them.
            return QStringLiteral("Üye %1 / %2 ").arg(row).arg(column).repeated(1 + row % 40);
        };
        ReportRows rows;
        rows.reserve(20'001, 2);
        for (int row = 0; row < 10'000; ++row)
            rows.append({cell(row, 0), cell(row, 1)});
        // This copy must stay at 10,000 rows with its texts intact, even though the original goes
        // on growing past the point where they parted.
        const ReportRows before = rows;
        rows.append({longText, QStringLiteral("son")});
        for (int row = 10'000; row < 20'000; ++row)
            rows.append({cell(row, 0), cell(row, 1)});

        QCOMPARE(before.size(), 10'000);
        QCOMPARE(rows.size(), 20'001);
        QCOMPARE(rows.at(10'000), (QStringList{longText, QStringLiteral("son")}));
        for (int row = 0; row < 20'000; ++row) {
            // The long row sits at index 10,000 and pushes later rows down by one: source row
            // 9,999 is read at 9,999, source row 10,000 at 10,001.
            const qsizetype at = row < 10'000 ? row : row + 1;
            const QStringList expected{cell(row, 0), cell(row, 1)};
            if (rows.at(at) != expected || (row < 10'000 && before.at(row) != expected))
                QFAIL(qPrintable(QStringLiteral("row %1 reads otherwise").arg(row)));
        }
        // Index 20,000 is the last row, which holds source row 19,999. The cell is read here as
        // raw UTF-8 instead of through at().
        QCOMPARE(QByteArray(rows.cellUtf8(20'000, 1)), cell(19'999, 1).toUtf8());
    }

    // The fault: QuaZip, which the self-update and the spreadsheet reader used, exports
    // minizip's function names with other signatures; the web engine loads the system's minizip
    // at start-up, whose own calls then bound to QuaZip's, and every export crashed in zipOpen3.
    // One zip library in the process, and the workbook written beside the running engine reads
    // back, through unzip and through the program's own spreadsheet reader.
    void workbookBesideTheWebEngine()
    {
        QCOMPARE(zipLibrariesLoaded(), QStringList{QStringLiteral("libminizip.so.1")});
        const QList<QStringList> rows = {
            {QStringLiteral("1"), QStringLiteral("Üye Şişli"), QStringLiteral("12,50")}};
        const XlsxWriteResult written =
            writeXlsxFile(m_downloads, QStringLiteral("q.xlsx"), kHeader, rows);
        QVERIFY2(written.ok, qPrintable(written.error));
        QCOMPARE(readSheet(written.path).rows, (QList<QStringList>{kHeader, rows.first()}));

        const media::SheetReadResult imported = media::readFirstSheet(written.path);
        QVERIFY2(imported.ok(), qPrintable(imported.error));
        // The program's reader returns the header as a row too, so the data row is at index 1.
        QCOMPARE(imported.rows.size(), 2);
        QStringList texts;
        for (const media::SheetCell &cell : imported.rows.at(1))
            texts.append(cell.value);
        QCOMPARE(texts, rows.first());
    }

    // A sheet of many rows, deflated over many pieces, reads back whole: the archive passes
    // unzip's checks (sizes and checksums), its XML is well formed, and the program's own
    // reader finds every text as written, blanks at either end kept, markup characters and
    // control characters included (these as Excel's "_xHHHH_"), an empty cell left as a gap.
    void largeWorkbookReadsBackWhole()
    {
        // 32,767 characters is the most Excel allows in a cell, so this text must still be
        // accepted. One more is refused in workbookPastExcelsLimitsIsRefused().
        const QString longest = QString(32'767, u'ş');
        const auto text = [&](int row, int column) -> QString {
            // The remainder spreads the special rows over the whole sheet: each case comes up 60
            // times in 30,000 rows, so it also meets later pieces of the deflated data.
            switch (row % 500) {
            case 7:
                return column == 0 ? QStringLiteral("  iki yanı boş ") : QStringLiteral("\tsekme");
            case 8:
                return column == 0 ? QStringLiteral("a\u0001b\nc") : QStringLiteral("<&>\"'");
            case 9:
                return column == 0 ? QStringLiteral("التدفق النقدي") : longest;
            case 10: // an empty cell between two texts: the next one names its column
                return column == 0 ? QStringLiteral("boşluktan önce") : QString();
            default:
                return QStringLiteral("Üye %1 / %2").arg(row).arg(column);
            }
        };
        constexpr int kRows = 30'000;
        ReportRows rows;
        for (int row = 0; row < kRows; ++row)
            rows.append({text(row, 0), text(row, 1), QString::number(row)});
        const XlsxWriteResult written =
            writeXlsxFile(m_downloads, QStringLiteral("large.xlsx"), kHeader, rows);
        QVERIFY2(written.ok, qPrintable(written.error));

        QProcess unzip;
        // With -t, unzip unpacks every entry in memory and checks it against its stored checksum;
        // -q keeps the output short.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), written.path});
        QVERIFY(unzip.waitForFinished(20000));
        QVERIFY2(unzip.exitCode() == 0, unzip.readAllStandardOutput().constData());
        // The sheet is parsed once just for its well-formedness, because readSheet() would stop at
        // an XML error without reporting it.
        QXmlStreamReader xml(unzipEntry(written.path, QStringLiteral("xl/worksheets/sheet1.xml")));
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

        const Sheet sheet = readSheet(written.path);
        QVERIFY(sheet.allText);
        QCOMPARE(sheet.rows.size(), kRows + 1);
        QCOMPARE(sheet.rowNumbers.last(), kRows + 1);
        // Source row 8 is at index 9, below the header. readSheet() shows the escape as it stands
        // in the XML, while the line break is kept as a plain character.
        QCOMPARE(sheet.rows.at(8 + 1).at(0), QStringLiteral("a_x0001_b\nc"));

        media::SheetLimits limits;
        // 1LL << 30 is 1 GiB. Both limits are set explicitly so that the size of this sheet does
        // not decide the outcome.
        limits.maxFileBytes = 1LL << 30;
        limits.maxUnpackedBytes = 1LL << 30;
        const media::SheetReadResult imported = media::readFirstSheet(written.path, limits);
        QVERIFY2(imported.ok(), qPrintable(imported.error));
        QCOMPARE(imported.rows.size(), kRows + 1);
        for (int row = 0; row < kRows; ++row) {
            const media::SheetRow &cells = imported.rows.at(row + 1);
            // The size is checked first, so the at() calls cannot go out of range. Three cells are
            // expected even where the middle one is empty. Column 0 of the rows with a control
            // character is left out here; its stored form is checked above through readSheet().
            const bool same = cells.size() == 3 && cells.at(1).value == text(row, 1) &&
                              cells.at(2).value == QString::number(row) &&
                              (row % 500 == 8 || cells.at(0).value == text(row, 0));
            if (!same)
                QFAIL(qPrintable(QStringLiteral("row %1 reads otherwise").arg(row)));
        }
    }

    // Past Excel's limits nothing is written: a cell of more than 32,767 characters (counted
    // as characters, not bytes) or a column past XFD; no file and no temporary file is left.
    void workbookPastExcelsLimitsIsRefused_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("error");
        // Positions in the message count from 1 and include the header, so the only data row is
        // row 2.
        QTest::newRow("a text of 32,768 characters")
            << QStringList{QStringLiteral("1"), QString(32'768, u'a')}
            << QStringLiteral("row 2, column 2: String exceeds");
        // XFD is column 24 * 676 + 6 * 26 + 4 = 16,384, so 16,385 cells go one past the last
        // column.
        QStringList wide(16'385, QStringLiteral("x"));
        QTest::newRow("column 16,385") << wide << QStringLiteral("row 2, column 16385:");
    }
    void workbookPastExcelsLimitsIsRefused()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, error);
        const XlsxWriteResult written =
            writeXlsxFile(m_downloads, QStringLiteral("limit.xlsx"), kHeader, {row});
        QVERIFY(!written.ok);
        // Only the start of the message is fixed: the position, and for the long text the first
        // words of the reason.
        QVERIFY2(written.error.startsWith(error), qPrintable(written.error));
        QCOMPARE(QDir(m_downloads).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void exportWritesRowsOfScope_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("expectedRows");
        // The scope travels as an int, which the data table can hold without a registered type,
        // and is cast back in the test.
        QTest::newRow("all rows: every page, whatever the page size") << int(RowScope::All) << 95;
        QTest::newRow("rows shown: the page on screen") << int(RowScope::Shown) << 30;
    }
    void exportWritesRowsOfScope()
    {
        QFETCH(int, scope);
        QFETCH(int, expectedRows);
        // 95 rows at 30 a page make four pages, the last with 5 rows, so an export that took the
        // first page or full pages alone would be noticed.
        Report report(95);
        QVERIFY(report.load());
        QCOMPARE(report.notifier->items.size(), 30);

        const auto result =
            awaitWithin(ReportExport::exportReport(m_window.get(), report.notifier.get(),
                                                   OutputKind::Excel, RowScope(scope)),
                        kLimit);
        QVERIFY(result);
        QVERIFY2(result->ok, qPrintable(result->error));

        const QString fileName = QStringLiteral("sube-uye-listesi-15-12-2026-16-07-044.xlsx");
        QCOMPARE(xlsxFiles(m_downloads), QStringList{fileName});
        const Sheet sheet = readSheet(QDir(m_downloads).filePath(fileName));
        QVERIFY(sheet.allText);
        QCOMPARE(sheet.rows.size(), expectedRows + 1);
        QCOMPARE(sheet.rows.first(), kHeader);
        for (int i = 1; i <= expectedRows; ++i)
            QCOMPARE(sheet.rows.at(i), expectedRow(i));

        // the table on screen keeps its page
        QCOMPARE(report.notifier->items.size(), 30);
        QCOMPARE(report.notifier->preparingOutput, false);
        // For all rows the model's page size is "all" at the time of the export's query. Only the
        // last entry is checked, since the first load has already recorded "30".
        if (RowScope(scope) == RowScope::All)
            QCOMPARE(report.server->listLimits.last(), QStringLiteral("all"));
        // The whole list is compared, so a second toast would fail the test as well.
        QCOMPARE(toastTexts(),
                 QStringList{QStringLiteral("sube-uye-listesi-15-12-2026-16-07-044.xlsx ") +
                             core::Lang::txt(QStringLiteral("indirilenler_klasorune_indirildi"))});
    }

    // A column whose text builder reads the whole row ("get_full_row") exports that text, as
    // the pages' composed columns (a shelf's cells, a member's name with card number) do.
    void columnReadingTheWholeRowExportsItsText()
    {
        AutoReportColumn composed = AutoReportColumn::named(QStringLiteral("uye"));
        composed.title = QStringLiteral("Üye");
        composed.valueBuilder = [](const RowReader &read, const QJsonValue &) -> QString {
            // Reading this key gives the entire row object instead of one field. For row 1 the
            // column's text becomes "0001 · Üye 1 Şişli".
            const QJsonObject row = read(kFullRowKey).toObject();
            return row.value(u"no").toString() + QStringLiteral(" · ") +
                   row.value(u"ad").toString();
        };
        AutoReportColumn amount = AutoReportColumn::named(QStringLiteral("tutar"));
        amount.title = QStringLiteral("Tutar");
        // Passing columns makes Report set up autoColumns and definedColumns in place of the
        // callbacks, so header and cells come from the column objects.
        Report report(3, {QStringLiteral("free")}, QStringLiteral("Şube Üye Listesi"),
                      {composed, amount});
        QVERIFY(report.load());

        const auto result =
            awaitWithin(ReportExport::exportReport(m_window.get(), report.notifier.get(),
                                                   OutputKind::Excel, RowScope::All),
                        kLimit);
        QVERIFY(result);
        QVERIFY2(result->ok, qPrintable(result->error));
        const Sheet sheet = readSheet(result->path);
        QCOMPARE(sheet.rows.size(), 4);
        QCOMPARE(sheet.rows.first(), (QStringList{QStringLiteral("Üye"), QStringLiteral("Tutar")}));
        for (int i = 1; i <= 3; ++i) {
            const QJsonObject row = memberRow(i);
            QCOMPARE(sheet.rows.at(i),
                     (QStringList{row.value(u"no").toString() + QStringLiteral(" · ") +
                                      row.value(u"ad").toString(),
                                  row.value(u"tutar").toString()}));
        }
    }

    void zeroRowsGiveTheHeaderAlone()
    {
        Report report(0);
        QVERIFY(report.load());
        const auto result =
            awaitWithin(ReportExport::exportReport(m_window.get(), report.notifier.get(),
                                                   OutputKind::Excel, RowScope::All),
                        kLimit);
        // An empty report counts as a success and still leaves a file, unlike a failed fetch,
        // which must leave none.
        QVERIFY(result && result->ok);
        QCOMPARE(readSheet(result->path).rows, QList<QStringList>{kHeader});
    }

    // Two exports in the same second used to share a name, the second replacing the first.
    void exportsInOneSecondKeepEachFile()
    {
        Report report(5);
        QVERIFY(report.load());
        QStringList paths;
        // The clock stands still, so all three runs ask for the same name. The first gets it
        // plain, and the next ones get the suffixes -2 and -3.
        for (int run = 0; run < 3; ++run) {
            const auto result =
                awaitWithin(ReportExport::exportReport(m_window.get(), report.notifier.get(),
                                                       OutputKind::Excel, RowScope::Shown),
                            kLimit);
            QVERIFY(result && result->ok);
            paths.append(QFileInfo(result->path).fileName());
        }
        QCOMPARE(paths,
                 (QStringList{QStringLiteral("sube-uye-listesi-15-12-2026-16-07-044.xlsx"),
                              QStringLiteral("sube-uye-listesi-15-12-2026-16-07-044-2.xlsx"),
                              QStringLiteral("sube-uye-listesi-15-12-2026-16-07-044-3.xlsx")}));
        // Six rows are the header and five data rows. Reading every file again shows that later
        // runs did not touch the earlier ones.
        for (const QString &path : paths)
            QCOMPARE(readSheet(QDir(m_downloads).filePath(path)).rows.size(), 6);
    }

    // A failed fetch of all rows used to be followed by a header-only file and a success toast.
    void failedFetchOfAllRowsProducesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("errorStart");
        QTest::newRow("excel, query fails")
            << int(OutputKind::Excel) << false << "Sunucu hatası 42";
        QTest::newRow("print, query fails")
            << int(OutputKind::Print) << false << "Sunucu hatası 42";
        QTest::newRow("excel, user refused") << int(OutputKind::Excel) << true
                                             << core::Lang::txt(QStringLiteral("yetkisiz_islem")) +
                                                    QStringLiteral(" rapor-gizli,rapor-ozel");
    }
    void failedFetchOfAllRowsProducesNothing()
    {
        QFETCH(int, kind);
        QFETCH(bool, refused);
        QFETCH(QString, errorStart);
        Report report(40, {QStringLiteral("rapor-gizli"), QStringLiteral("rapor-ozel")});
        // The user holds one of the report's two authorities, and that is enough to load it. The
        // refusal text still lists both.
        testsupport::signInLocally(Staff().grant(QStringLiteral("rapor-ozel")));
        QVERIFY(report.load());
        QCOMPARE(report.notifier->items.size(), 30);
        // Signing in again without grants withdraws the right between the load and the export, so
        // the refusal has to come from the export's own fetch.
        if (refused)
            testsupport::signInLocally();
        else
            report.server->fail = true;

        const auto result =
            awaitWithin(ReportExport::exportReport(m_window.get(), report.notifier.get(),
                                                   OutputKind(kind), RowScope::All),
                        kLimit);
        QVERIFY(result);
        QVERIFY(!result->ok);
        QVERIFY(xlsxFiles(m_downloads).isEmpty());
        QVERIFY(m_printer->files().isEmpty());
        QCOMPARE(toastTexts(), QStringList{errorStart});
        // The notifier keeps the same text that the toast shows, and preparingOutput is cleared on
        // this path too, as it is after a success.
        QCOMPARE(report.notifier->error, std::optional<QString>(errorStart));
        QCOMPARE(report.notifier->preparingOutput, false);
    }

    void writeFailuresAreShown_data()
    {
        QTest::addColumn<QString>("folderKind");
        QTest::addColumn<QString>("errorKey");
        QTest::newRow("no downloads folder") << "none"
                                             << "indirilenler_klasoru_bulunamadi";
        QTest::newRow("folder cannot be created") << "under-a-file"
                                                  << "excel_dosyasi_yazilamadi";
        QTest::newRow("folder not writable") << "read-only"
                                             << "excel_dosyasi_yazilamadi";
    }
    void writeFailuresAreShown()
    {
        QFETCH(QString, folderKind);
        QFETCH(QString, errorKey);
        // The kind "none" matches neither branch below, so the folder stays empty, and that is how
        // a missing downloads folder is expressed.
        QString folder;
        if (folderKind == u"under-a-file") {
            // A plain file stands where a parent folder would have to be, so creating "exports"
            // below it fails for every user, root included.
            QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            folder = blocker.fileName() + QStringLiteral("/exports");
        } else if (folderKind == u"read-only") {
            folder = m_dir->filePath(QStringLiteral("read-only"));
            QVERIFY(QDir().mkpath(folder));
            // Read and execute rights without write let the folder be entered and listed while no
            // file can be created in it.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            // Permissions do not bind root (CI, containers): there the folder is one where no
            // one may create a file.
            if (::geteuid() == 0)
                folder = QStringLiteral("/proc/self");
        }
        ReportOutputSeams::setDownloads(std::make_shared<FixedDownloadsFolder>(folder));
        // The output is built by hand and passed to dumpExcel() directly, so no fetch is involved
        // and the write is the one step that can fail.
        ReportOutput output{QStringLiteral("Rapor"), kHeader, {expectedRow(1)}, {}};
        const auto result = awaitWithin(ReportExport::dumpExcel(m_window.get(), output), kLimit);
        QVERIFY(result);
        QVERIFY(!result->ok);
        QCOMPARE(toastTexts(), QStringList{core::Lang::txt(errorKey)});
        // For root the folder is /proc/self, which has files of its own, so the check for
        // leftovers makes sense only for other users.
        if (folderKind == u"read-only" && ::geteuid() != 0)
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void printsEveryRowOnSeveralPages()
    {
        Report report(200);
        QVERIFY(report.load());
        const auto result =
            awaitWithin(ReportExport::exportReport(m_window.get(), report.notifier.get(),
                                                   OutputKind::Print, RowScope::All),
                        kLimit);
        QVERIFY(result);
        QVERIFY2(result->ok, qPrintable(result->error));
        QCOMPARE(m_printer->files().size(), 1);
        QCOMPARE(QFileInfo(m_printer->files().first()).fileName(),
                 QStringLiteral("order_id_#-1.pdf"));

        const QStringList pages = pdfPages(m_printer->files().first());
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        const QString text = pages.join(u'\n');
        QVERIFY(pages.first().contains(QStringLiteral("Sube Uye Listesi")));
        // No Turkish capital of these two kinds may remain anywhere in the PDF, title, header and
        // cells included: the print goes through the folding of fixLang().
        QVERIFY(!text.contains(u'Ş') && !text.contains(u'Ü'));
        // each row's texts, folded, and the rows in order across the pages
        qsizetype at = 0;
        for (int i = 1; i <= 200; ++i) {
            const QString name = QStringLiteral("Uye %1 Sisli").arg(i);
            // Each search starts behind the previous hit, so a row that is missing or out of order
            // fails here. The trailing "Sisli" keeps "Uye 1" from matching inside "Uye 10".
            const qsizetype found = text.indexOf(name, at);
            QVERIFY2(found >= 0, qPrintable(name));
            at = found + name.size();
        }
        // A successful print shows no toast, whereas a successful Excel export shows one.
        QVERIFY(toastTexts().isEmpty());
    }

    // Cells beyond the width list used to be read past its end.
    void cellsBeyondTheWidthsAreFlexible_data()
    {
        QTest::addColumn<QList<qreal>>("sizes");
        QTest::newRow("no widths") << QList<qreal>{};
        QTest::newRow("fewer widths than cells") << QList<qreal>{80};
        QTest::newRow("one flexible among fixed") << QList<qreal>{80, 0, 120, 90};
    }
    void cellsBeyondTheWidthsAreFlexible()
    {
        QFETCH(QList<qreal>, sizes);
        ReportOutput output;
        output.header = {QStringLiteral("Bir"), QStringLiteral("İki"), QStringLiteral("Üç"),
                         QStringLiteral("Dört")};
        // The second row has five cells under a header of four, so "e2" lies beyond the header
        // and, in every data row, beyond the widths too.
        output.rows = {{QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1"),
                        QStringLiteral("d1")},
                       {QStringLiteral("a2"), QStringLiteral("b2"), QStringLiteral("c2"),
                        QStringLiteral("d2"), QStringLiteral("e2")}};
        output.columnSizes = sizes;
        const QString path = m_dir->filePath(QStringLiteral("widths.pdf"));
        QVERIFY(writeReportPdf(path, output, QStringLiteral("t")));
        const QString text = pdfPages(path).join(u'\n');
        // Header texts are looked up in their folded form, as they are printed.
        for (const QString &cell : {QStringLiteral("Dort"), QStringLiteral("Uc"),
                                    QStringLiteral("d1"), QStringLiteral("e2")})
            QVERIFY2(text.contains(cell), qPrintable(cell));
    }

    void titleHeadsThePrintOnlyWhenGiven_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("headingFirst");
        QTest::newRow("title") << "Kasa Özeti" << true;
        QTest::newRow("empty title") << "" << false;
    }
    void titleHeadsThePrintOnlyWhenGiven()
    {
        QFETCH(QString, title);
        QFETCH(bool, headingFirst);
        const QString path = m_dir->filePath(QStringLiteral("title.pdf"));
        QVERIFY(writeReportPdf(path, ReportOutput{title, kHeader, {}, {}}, title));
        const QStringList lines = pdfPages(path).join(u'\n').split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        // Both sides are booleans: with a title the first line must be the folded heading, and
        // without one it must be something else, as no blank heading is printed.
        QCOMPARE(lines.first().trimmed() == QStringLiteral("Kasa Ozeti"), headingFirst);
        // The column header is printed in both cases, even though there are no rows.
        QVERIFY(lines.join(u' ').contains(QStringLiteral("No")));
    }

    void printFailureIsShown()
    {
        // The printer's PDF lands in a folder that cannot exist: painting cannot start.
        QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // Replaces the printer that init() installed. The path runs through a plain file, so the
        // folder for the PDF cannot be made.
        ReportOutputSeams::setPrinter(std::make_shared<widget::PdfFileDocumentPrinter>(
            blocker.fileName() + QStringLiteral("/x")));
        const auto result = awaitWithin(
            ReportExport::print(m_window.get(), ReportOutput{QStringLiteral("R"), kHeader, {}, {}}),
            kLimit);
        QVERIFY(result);
        QVERIFY(!result->ok);
        QCOMPARE(toastTexts(), QStringList{core::Lang::txt(QStringLiteral("yazdirma_basarisiz"))});
    }

    // End to end over loopback: the engine pages the stand-in's demo report 30 rows at a time,
    // and "all records" fetches every row for the output.
    void demoReportFromTheStandin_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");
        QTest::newRow("excel of 95 rows") << int(OutputKind::Excel) << 95;
        QTest::newRow("print of 200 rows") << int(OutputKind::Print) << 200;
    }
    void demoReportFromTheStandin()
    {
        QFETCH(int, kind);
        QFETCH(int, rows);
        // On the context init() made, which holds the loaded texts.
        SignedInApp app({.staff = Staff::admin(), .startServer = true, .freshContext = false});
        QVERIFY2(app.isReady(), qPrintable(app.errorString()));

        auto model = std::make_shared<CoreReportModel>();
        // A page of 30 is smaller than both row counts, so the table holds a part of the report
        // and the output has to fetch the rest.
        model->listLimit = QStringLiteral("30");
        // The empty width list leaves every column flexible.
        model->setAutoPrinterData(
            [] { return QStringLiteral("Demo Rapor"); }, [] { return QList<TableSize>{}; },
            [] {
                return QStringList{QStringLiteral("Ad"), QStringLiteral("Kimlik")};
            },
            [](const QJsonObject &row) {
                return QStringList{row.value(u"name").toString(),
                                   row.value(u"objectId").toString()};
            });
        ReportNotifier notifier;
        notifier.setModel(model);
        notifier.init([] { return QStringList{QStringLiteral("free")}; }, noStartUp, nullptr,
                      [](ReportModelPtr, QList<QJsonObject> list) { return list; }, {},
                      [](QWidget *, const QJsonObject &) { return QList<QWidget *>(); },
                      [rows](ReportModelPtr m) { return demoQuery(rows, std::move(m)); }, {}, {});
        QVERIFY(awaitWithin(
            [](ReportNotifier *n) -> QCoro::Task<bool> {
                co_await n->fetchAndWait();
                co_return true;
            }(&notifier),
            kLimit));
        // The first page alone is loaded, while totalCount already tells the size of the whole
        // report.
        QCOMPARE(notifier.items.size(), 30);
        QCOMPARE(notifier.totalCount, qint64(rows));

        const auto result = awaitWithin(
            ReportExport::exportReport(m_window.get(), &notifier, OutputKind(kind), RowScope::All),
            kLimit);
        QVERIFY(result);
        QVERIFY2(result->ok, qPrintable(result->error));
        QCOMPARE(notifier.items.size(), 30);

        QStringList names;
        for (int i = 1; i <= rows; ++i)
            names.append(QStringLiteral("Üye %1").arg(i));
        if (OutputKind(kind) == OutputKind::Excel) {
            const Sheet sheet = readSheet(result->path);
            QCOMPARE(sheet.rows.size(), rows + 1);
            QCOMPARE(sheet.rows.first(),
                     (QStringList{QStringLiteral("Ad"), QStringLiteral("Kimlik")}));
            for (int i = 1; i <= rows; ++i)
                QCOMPARE(sheet.rows.at(i).first(), names.at(i - 1));
            return;
        }
        const QStringList pages = pdfPages(m_printer->files().first());
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        const QString text = pages.join(u'\n');
        qsizetype at = 0;
        for (const QString &name : std::as_const(names)) {
            // The line break closes the name, or "Uye 1" would also be found in "Uye 10". This
            // relies on pdftotext ending the line after each name.
            const QString printed = fixLang(name) + u'\n';
            const qsizetype found = text.indexOf(printed, at);
            QVERIFY2(found >= 0, qPrintable(printed));
            at = found + printed.size();
        }
    }

    // The export button's flow, answered by clicking the dialogs' buttons.
    void choiceFlow_data()
    {
        QTest::addColumn<bool>("streamMode");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("expectedRows"); // -1: nothing written
        // The report has 45 rows at 30 a page, so 45 or 30 rows in the file tell which scope was
        // really used.
        QTest::newRow("excel, all records") << false << QStringList{"excel", "tum_kayitlar"} << 45;
        QTest::newRow("excel, rows shown") << false << QStringList{"excel", "gosterilen"} << 30;
        QTest::newRow("stream mode asks no second question") << true << QStringList{"excel"} << 30;
        QTest::newRow("first dialog closed") << false << QStringList{""} << -1;
        QTest::newRow("second dialog closed") << false << QStringList{"excel", ""} << -1;
    }
    void choiceFlow()
    {
        QFETCH(bool, streamMode);
        QFETCH(QStringList, answers);
        QFETCH(int, expectedRows);
        Report report(45);
        QVERIFY(report.load());
        // Stream mode is switched on after the load, so the first page is the same in every case.
        report.notifier->setStreamMode(streamMode);

        std::optional<OutputResult> result;
        // The coroutine runs until the first dialog suspends it and then returns control, so the
        // loop below can answer while the flow waits. Its inputs are parameters, not captures, and
        // the answer is written to result, which outlives the loop.
        auto flow = [](QWidget *context, ReportNotifier *notifier,
                       std::optional<OutputResult> *out) -> QCoro::Task<> {
            *out = co_await ReportExport::runChoiceFlow(context, notifier);
        }(m_window.get(), report.notifier.get(), &result);

        for (const QString &answer : answers) {
            ExportChoiceDialog *dialog = nullptr;
            // The dialog may open a few event loop turns later, so it is polled for. The
            // assignment inside the condition keeps the pointer from the successful try.
            QTRY_VERIFY2((dialog = openDialog()) != nullptr, qPrintable(answer));
            if (answer.isEmpty()) {
                dialog->reject();
                continue;
            }
            ExportChoiceButton *button = nullptr;
            for (ExportChoiceButton *candidate : dialog->buttons()) {
                // The button is found by its value and not by its label, so the test does not
                // depend on the language loaded.
                if (candidate->value() == answer)
                    button = candidate;
            }
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000);
        QCOMPARE(openDialog(), nullptr);
        // Closing either dialog ends the flow as cancelled, which is different from a failure:
        // there is a result, but no file and no toast.
        if (expectedRows < 0) {
            QVERIFY(result->cancelled);
            QVERIFY(xlsxFiles(m_downloads).isEmpty());
            QVERIFY(toastTexts().isEmpty());
            return;
        }
        QVERIFY(result->ok);
        QCOMPARE(readSheet(result->path).rows.size(), expectedRows + 1);
    }

private:
    ExportChoiceDialog *openDialog() const
    {
        for (ExportChoiceDialog *dialog : m_window->findChildren<ExportChoiceDialog *>()) {
            // A dialog already answered can still be a child of the window while it waits for
            // deletion. Taking visible ones alone keeps choiceFlow() from clicking the first
            // dialog again when it wants the second.
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    QStringList toastTexts() const { return testsupport::toastTexts(m_window.get()); }

    // Optional, so that every test can make a new folder and cleanup() can delete it, with its
    // contents, at a chosen moment.
    std::optional<QTemporaryDir> m_dir;
    QString m_downloads;
    QString m_prints;
    // The same object as the printer seam holds, kept here so that tests can ask it which files
    // were printed.
    std::shared_ptr<widget::PdfFileDocumentPrinter> m_printer;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<QWebEnginePage> m_page;
};

WEB_ENGINE_TEST_MAIN(TestReportExport)
#include "tst_report_export.moc"
