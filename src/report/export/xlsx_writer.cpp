/*
 * Builds a one-sheet .xlsx workbook from packed row texts, either in one blocking call or on a
 * writer thread fed while rows are still being made. Both routes go through a Queue into
 * writeWorkbook, which adds the fixed parts to a ZipStreamWriter over a temporary file, streams
 * the rows through SheetXml, finishes the archive and renames it to a free name. The queue's mutex
 * guards what the two threads exchange while the writer runs. Inside, errors travel as texts, an
 * empty one meaning success, and end up in XlsxWriteResult.
 */
#include "report/export/xlsx_writer.h"

#include "report/export/zip_stream_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QTemporaryFile>
#include <QThread>
#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>

namespace report {

// The stream and its writer's lambda each hold a share of it, so it outlives whichever of them
// goes first.
struct XlsxRowStream::Queue
{
    // Folder, name and header are set before the writer starts and only read afterwards, so they
    // are used without the mutex.
    QString folder;
    QString fileName;
    QStringList header;

    // Guards rows, finished and abandoned. Changing them under it keeps a change from slipping in
    // between the waiter's check and its sleep, where the notification would be lost.
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<ReportRows> rows;
    // Once finished is set, next() still hands out the rows that wait; once abandoned is set, it
    // leaves them.
    bool finished = false;
    bool abandoned = false;

    //! The next rows handed over, waiting for them; none once the rows ended (`finished`) and
    //! all were taken, or when the stream was dropped (`stopped` then tells).
    std::optional<ReportRows> next()
    {
        std::unique_lock lock(mutex);
        ready.wait(lock, [this] { return !rows.empty() || finished || abandoned; });
        if (abandoned || rows.empty())
            return std::nullopt;
        ReportRows taken = std::move(rows.front());
        rows.pop_front();
        return taken;
    }
    bool stopped()
    {
        const std::lock_guard lock(mutex);
        return abandoned;
    }
};

namespace {

// The same path stands in kContentTypes and, relative to xl/, in kWorkbookRelations. A reader
// finds the sheet through those, so the three must change together.
constexpr char kSheetEntry[] = "xl/worksheets/sheet1.xml";
// Excel's limits: rows and columns of a sheet, characters of a cell.
constexpr quint32 kMaxRows = 1'048'576;
constexpr qsizetype kMaxColumns = 16'384;
constexpr qsizetype kMaxCellCharacters = 32'767;
// Sheet XML gathered before it is handed to the deflater.
constexpr qsizetype kXmlChunk = qsizetype(256) << 10;

// The workbook's parts besides its one sheet.
const char kContentTypes[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";
const char kPackageRelations[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";
// The sheet's r:id has to match the Id of the worksheet relation in kWorkbookRelations, here rId1.
const char kWorkbook[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<bookViews><workbookView xWindow="240" yWindow="15" windowWidth="16095" windowHeight="9660"/></bookViews>)"
    R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets>)"
    R"(</workbook>)";
const char kWorkbookRelations[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";
// Calibri 11, no fill, no border: what a new workbook of Excel's shows.
const char kStyles[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font><sz val="11"/><color rgb="FF000000"/><name val="Calibri"/><family val="2"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(<dxfs count="0"/><tableStyles count="0" defaultTableStyle="TableStyleMedium9" defaultPivotStyle="PivotStyleLight16"/>)"
    R"(</styleSheet>)";
// Ends with sheetData open so that rows can follow at once; kSheetTail closes it.
const char kSheetHead[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>)"
    R"(<sheetFormatPr defaultRowHeight="15"/><sheetData>)";
const char kSheetTail[] =
    R"(</sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)";

// Wraps the array without copying it, which holds because the arrays passed live as long as the
// program. N counts the closing NUL, so the part has N - 1 bytes.
template <qsizetype N> QByteArray part(const char (&text)[N])
{
    return QByteArray::fromRawData(text, N - 1);
}

// What a text byte becomes in the sheet: 0 itself, 1 an entity, 2 Excel's "_xHHHH_" (control
// characters XML cannot hold; tab and line feed stay).
constexpr std::array<quint8, 256> kByteKinds = [] {
    // Bytes from 0x80 up stay 0, so multi-byte UTF-8 passes through unchanged. Quotes stay 0 too,
    // since texts go into element content and not into attributes.
    std::array<quint8, 256> kinds{};
    // Carriage return is escaped as well: an XML reader would turn a bare one into a line feed.
    for (int byte = 0; byte < 0x20; ++byte)
        kinds[size_t(byte)] = byte == '\t' || byte == '\n' ? 0 : 2;
    kinds[size_t('&')] = 1;
    kinds[size_t('<')] = 1;
    kinds[size_t('>')] = 1;
    return kinds;
}();

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// "A", "B", ..., "Z", "AA", ... for a 0-based column.
QByteArray columnName(qsizetype column)
{
    // Base 26 without a zero digit, hence the - 1 in each step. For column 27, rest is 28: 27 % 26
    // = 1 gives B, then 27 / 26 = 1 gives A, so the name is AB.
    QByteArray name;
    for (qsizetype rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        name.prepend(char('A' + (rest - 1) % 26));
    return name;
}

// The sheet's XML, row after row, every cell an inline text, deflated into the archive as it is
// made. A cell of no text is left out, as Excel leaves out an empty cell.
class SheetXml
{
public:
    explicit SheetXml(ZipStreamWriter &zip)
        : m_zip(zip)
    {
        // The buffer has its full size from the start and m_used tells how much of it is filled,
        // so cells can be written through a plain pointer.
        m_xml.resize(kXmlChunk);
    }

    QString begin()
    {
        if (!m_zip.beginEntry(kSheetEntry))
            return m_zip.error();
        appendLiteral(kSheetHead);
        return {};
    }

    QString writeHeader(const QStringList &header)
    {
        // Without a header no row number is used up, and the first data row becomes row 1.
        if (header.isEmpty())
            return {};
        QString error = startRow();
        for (qsizetype column = 0; error.isEmpty() && column < header.size(); ++column) {
            // The text is copied into the sheet's buffer by cell(), so utf8 has to live only until
            // that returns.
            const QByteArray utf8 = header.at(column).toUtf8();
            error = cell(column, utf8.constData());
        }
        return error.isEmpty() ? endRow() : error;
    }

    QString write(const ReportRows &rows)
    {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const qsizetype cells = rows.cellCount(i);
            // A row of no cells takes no number. A row whose cells are all empty does take one,
            // since endRow() counts it.
            if (cells == 0)
                continue;
            QString error = startRow();
            for (qsizetype column = 0; error.isEmpty() && column < cells; ++column)
                error = cell(column, rows.cellUtf8(i, column));
            if (error.isEmpty())
                error = endRow();
            if (!error.isEmpty())
                return error;
        }
        return {};
    }

    QString end()
    {
        appendLiteral(kSheetTail);
        if (!flush() || !m_zip.endEntry())
            return m_zip.error();
        return {};
    }

private:
    QString startRow()
    {
        if (m_row >= kMaxRows)
            return outOfRange(0);
        // The row's tag is left to its first cell with text, so a row of empty cells leaves no
        // markup.
        m_rowOpen = false;
        m_nextColumn = 0;
        m_rowNumber = QByteArray::number(m_row + 1);
        return {};
    }

    QString endRow()
    {
        if (m_rowOpen)
            appendLiteral("</row>");
        // Counted even when no tag was written. The tags carry their row numbers, so a reader sees
        // the gap and later rows keep their place.
        ++m_row;
        return flushWhenFull() ? QString() : m_zip.error();
    }

    QString cell(qsizetype column, const char *text)
    {
        if (column >= kMaxColumns)
            return outOfRange(column);
        const qsizetype length = qsizetype(std::strlen(text));
        if (length == 0)
            return {};
        // The byte length is never below the character count, so a text of up to 32,767 bytes
        // needs no counting. 20,000 two-byte characters are 40,000 bytes: they are counted and
        // accepted.
        if (length > kMaxCellCharacters && characters(text, length) > kMaxCellCharacters)
            return cellError(column,
                             QStringLiteral("String exceeds Excel's limit of 32,767 characters."));
        if (!m_rowOpen) {
            appendLiteral("<row r=\"");
            append(m_rowNumber.constData(), m_rowNumber.size());
            appendLiteral("\">");
            m_rowOpen = true;
        }
        // A cell right after the row's last one needs no reference (the reader places it next);
        // left out, the sheet is a fifth smaller and deflates twice as fast, its rows differing
        // in their texts only.
        const bool placed = column == m_nextColumn;
        // Empty cells returned above without moving this on. With texts in A and C only, column 2
        // meets an m_nextColumn of 1, so C gets its reference; a text in D would again need none.
        m_nextColumn = column + 1;
        const QByteArray *name = nullptr;
        if (!placed) {
            // Names are added in order, so each one sits at the index of its column and serves
            // later rows too.
            while (m_columnNames.size() <= column)
                m_columnNames.append(columnName(m_columnNames.size()));
            name = &m_columnNames.at(column);
        }
        // Room for the markup and the text at its longest ("_x001F_" for each byte).
        reserve(64 + (name ? name->size() : 0) + m_rowNumber.size() + length * 7);
        // Taken only after reserve(), which may flush and reallocate the buffer. From here to the
        // update of m_used nothing checks for room: the fixed markup comes to at most 63 bytes,
        // within the 64 reserved, so longer markup needs a larger number there.
        char *out = m_xml.data() + m_used;
        if (placed) {
            out = copyLiteral(out, "<c");
        } else {
            out = copyLiteral(out, "<c r=\"");
            out = copy(out, name->constData(), name->size());
            out = copy(out, m_rowNumber.constData(), m_rowNumber.size());
            out = copyLiteral(out, "\"");
        }
        // Without xml:space a reader may drop blanks at either end of the text. Both indexes
        // exist, since an empty text has returned already.
        if (isSpace(text[0]) || isSpace(text[length - 1]))
            out = copyLiteral(out, " t=\"inlineStr\"><is><t xml:space=\"preserve\">");
        else
            out = copyLiteral(out, " t=\"inlineStr\"><is><t>");
        out = escaped(out, text, length);
        out = copyLiteral(out, "</t></is></c>");
        m_used = out - m_xml.data();
        return {};
    }

    template <qsizetype N> static char *copyLiteral(char *out, const char (&text)[N])
    {
        return copy(out, text, N - 1);
    }

    template <qsizetype N> void appendLiteral(const char (&text)[N]) { append(text, N - 1); }

    // Returns the place after the copied bytes, so that calls chain. The caller must have reserved
    // the room.
    static char *copy(char *out, const char *from, qsizetype size)
    {
        std::memcpy(out, from, size_t(size));
        return out + size;
    }

    // Copies runs of plain bytes whole and stops at the others. For "a<b" the run "a" is copied at
    // the '<', then "&lt;", and the last copy brings "b".
    static char *escaped(char *out, const char *text, qsizetype length)
    {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const char *plainFrom = text;
        for (const char *at = text; at < text + length; ++at) {
            const quint8 kind = kByteKinds[quint8(*at)];
            if (kind == 0)
                continue;
            out = copy(out, plainFrom, at - plainFrom);
            plainFrom = at + 1;
            switch (*at) {
            case '&':
                out = copyLiteral(out, "&amp;");
                break;
            case '<':
                out = copyLiteral(out, "&lt;");
                break;
            case '>':
                out = copyLiteral(out, "&gt;");
                break;
            default:
                // Two digits are enough, as the bytes that get here are below 0x20. 0x1F becomes
                // _x001F_, the seven bytes per text byte that cell() reserves.
                out = copyLiteral(out, "_x00");
                *out++ = kHex[quint8(*at) >> 4];
                *out++ = kHex[quint8(*at) & 0xf];
                *out++ = '_';
                break;
            }
        }
        return copy(out, plainFrom, text + length - plainFrom);
    }

    // Characters of UTF-8 text: the bytes that begin one.
    static qsizetype characters(const char *text, qsizetype length)
    {
        // Continuation bytes have the top bits 10 and are passed over: C3 A9 counts as one
        // character.
        qsizetype count = 0;
        for (qsizetype i = 0; i < length; ++i)
            count += (quint8(text[i]) & 0xc0) != 0x80;
        return count;
    }

    void append(const char *data, qsizetype size)
    {
        reserve(size);
        std::memcpy(m_xml.data() + m_used, data, size_t(size));
        m_used += size;
    }

    void reserve(qsizetype size)
    {
        if (m_used + size <= m_xml.size())
            return;
        // A failure here is not lost: ZipStreamWriter refuses every write after its first error,
        // so the next flush at a row's end or in end() reports it. With the buffer emptied, a
        // larger one is needed only when this one piece exceeds it.
        flush();
        if (size > m_xml.size())
            m_xml.resize(size);
    }

    // Checked at the end of a row, from 128 KiB on; this is where write failures come out while
    // rows are still arriving.
    bool flushWhenFull() { return m_used < kXmlChunk / 2 || flush(); }

    bool flush()
    {
        const bool written = m_zip.write(m_xml.constData(), m_used);
        // Reset after a failure too, so the buffer can be filled again without running over.
        m_used = 0;
        return written;
    }

    QString outOfRange(qsizetype column) const
    {
        return cellError(column, QStringLiteral("Worksheet row or column index out of range."));
    }

    QString cellError(qsizetype column, const QString &why) const
    {
        // Indexes are 0-based inside and 1-based in the message: cell D2 reads as row 2, column 4.
        return QStringLiteral("row %1, column %2: %3").arg(m_row + 1).arg(column + 1).arg(why);
    }

    ZipStreamWriter &m_zip;
    QByteArray m_xml;
    qsizetype m_used = 0;
    // Rows counted so far, which is also the 0-based index of the current row.
    quint32 m_row = 0;
    QByteArray m_rowNumber;
    bool m_rowOpen = false;
    qsizetype m_nextColumn = 0; //!< the column a cell without reference goes to
    QList<QByteArray> m_columnNames;
};

// "report.xlsx" → "report-2.xlsx"
QString numberedName(const QString &fileName, int number)
{
    if (number <= 1)
        return fileName;
    // For "report.xlsx" the suffix is "xlsx", so 11 - 4 - 1 leaves the first 6 characters,
    // "report".
    const QFileInfo info(fileName);
    const QString suffix = info.completeSuffix();
    const QString base =
        suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return base + u'-' + QString::number(number) + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

// The rows `queue` is handed, every one of them taken even after a failure (the side handing
// them over never waits); the first failure, or why nothing more was written.
QString writeQueued(XlsxRowStream::Queue &queue, SheetXml &sheet)
{
    QString error = sheet.begin();
    if (error.isEmpty())
        error = sheet.writeHeader(queue.header);
    while (std::optional<ReportRows> rows = queue.next()) {
        if (error.isEmpty())
            error = sheet.write(*rows);
    }
    // The loop also ends when the stream was dropped. Without this test a sheet cut short would be
    // closed and renamed as if it were complete.
    if (error.isEmpty() && queue.stopped())
        error = QStringLiteral("the export stopped");
    if (error.isEmpty())
        error = sheet.end();
    return error;
}

// Takes what is still handed over to a stream whose workbook could not be started.
void drain(XlsxRowStream::Queue &queue)
{
    while (queue.next()) {
    }
}

// The workbook of what `queue` is handed, written and renamed.
XlsxWriteResult writeWorkbook(XlsxRowStream::Queue &queue)
{
    XlsxWriteResult result;
    const QDir dir(queue.folder);
    // Creates the folder itself along with missing parents, and succeeds when it is there already.
    if (!dir.mkpath(QStringLiteral("."))) {
        // Waits until the rows have ended, so even this early failure is reported only after
        // finish() or the drop of the stream.
        drain(queue);
        result.error = QStringLiteral("cannot create the folder ") + queue.folder;
        return result;
    }

    // A partial file never carries the final name: the workbook goes to a hidden temporary name
    // beside the target and is renamed once complete.
    QTemporaryFile file(dir.filePath(u'.' + queue.fileName + QStringLiteral(".XXXXXX")));
    if (!file.open()) {
        drain(queue);
        result.error = QStringLiteral("cannot create a file in ") + queue.folder +
                       QStringLiteral(": ") + file.errorString();
        return result;
    }
    // The unique name is settled only by open(), so it is read after that. On Linux, asking for it
    // may also be what gives the file a name at all, which the rename below needs.
    const QString temporaryPath = file.fileName();

    ZipStreamWriter zip(file);
    QString error;
    if (zip.addEntry("[Content_Types].xml", part(kContentTypes)) &&
        zip.addEntry("_rels/.rels", part(kPackageRelations)) &&
        zip.addEntry("xl/workbook.xml", part(kWorkbook)) &&
        zip.addEntry("xl/_rels/workbook.xml.rels", part(kWorkbookRelations)) &&
        zip.addEntry("xl/styles.xml", part(kStyles))) {
        SheetXml sheet(zip);
        error = writeQueued(queue, sheet);
    } else {
        drain(queue);
        error = zip.error();
    }
    // A failure of the sheet's own, such as a text over the limit, leaves no error in zip, so
    // `error` decides whether the archive is finished.
    if (error.isEmpty() && !zip.finish())
        error = zip.error();
    file.close();
    if (!error.isEmpty()) {
        result.error = error; // the temporary file goes with `file`
        return result;
    }

    // QFile::rename never replaces an existing file, so a name taken meanwhile (another export
    // in the same second) moves on to the next number instead of overwriting it.
    for (int number = 1; number < 1000; ++number) {
        // With report.xlsx and report-2.xlsx taken, the third round tries report-3.xlsx. The last
        // number tried is 999.
        const QString target = dir.filePath(numberedName(queue.fileName, number));
        if (QFileInfo::exists(target))
            continue;
        QFile written(temporaryPath);
        if (written.rename(target)) {
            result.ok = true;
            result.path = target;
            return result;
        }
        // If the target exists now, the name was taken after the check above and the next number
        // is tried. If not, the rename failed for another reason and the search ends.
        if (!QFileInfo::exists(target)) {
            QFile::remove(temporaryPath);
            result.error = QStringLiteral("cannot rename to ") + target + QStringLiteral(": ") +
                           written.errorString();
            return result;
        }
    }
    QFile::remove(temporaryPath);
    result.error = QStringLiteral("no free name for ") + queue.fileName;
    return result;
}

} // namespace

XlsxWriteResult writeXlsxFile(const QString &folder, const QString &fileName,
                              const QStringList &header, const ReportRows &rows)
{
    // Runs the writer on the calling thread. The rows are queued and finished is set beforehand,
    // so next() never waits.
    XlsxRowStream::Queue queue;
    queue.folder = folder;
    queue.fileName = fileName;
    queue.header = header;
    // This copy shares the texts, as the lists inside are Qt's implicitly shared ones.
    queue.rows.push_back(rows);
    queue.finished = true;
    return writeWorkbook(queue);
}

XlsxRowStream::XlsxRowStream(QString folder, QString fileName, QStringList header)
    : m_queue(std::make_shared<Queue>())
{
    m_queue->folder = std::move(folder);
    m_queue->fileName = std::move(fileName);
    m_queue->header = std::move(header);
    // A QPromise can be moved but not copied; the shared_ptr lets the lambda hold it and call its
    // non-const methods.
    auto promise = std::make_shared<QPromise<XlsxWriteResult>>();
    m_result = promise->future();
    promise->start();
    // A thread of its own: the writer waits for rows, which a pool thread must not be held for.
    QThread *writer = QThread::create([queue = m_queue, promise] {
        promise->addResult(writeWorkbook(*queue));
        promise->finish();
    });
    writer->setObjectName(QStringLiteral("xlsx writer"));
    // Connected before start(), so the end of the thread cannot be missed. Nothing else deletes
    // the thread object.
    QObject::connect(writer, &QThread::finished, writer, &QObject::deleteLater);
    writer->start();
}

XlsxRowStream::~XlsxRowStream()
{
    // After finish() the writer is to complete its workbook, so dropping the stream must not
    // abandon it.
    if (m_finished)
        return;
    {
        const std::lock_guard lock(m_queue->mutex);
        m_queue->abandoned = true;
    }
    // The writer is woken but not waited for; it reports its outcome through the future after this
    // object is gone.
    m_queue->ready.notify_one();
}

void XlsxRowStream::append(ReportRows rows)
{
    // Rows handed over after finish() are dropped, as the writer may have seen the end already.
    if (m_finished || rows.isEmpty())
        return;
    {
        const std::lock_guard lock(m_queue->mutex);
        m_queue->rows.push_back(std::move(rows));
    }
    // One notification is enough, since only the writer waits on the queue.
    m_queue->ready.notify_one();
}

QFuture<XlsxWriteResult> XlsxRowStream::finish()
{
    // A repeated call changes nothing and returns the same future.
    if (!m_finished) {
        m_finished = true;
        {
            const std::lock_guard lock(m_queue->mutex);
            m_queue->finished = true;
        }
        m_queue->ready.notify_one();
    }
    return m_result;
}

} // namespace report
