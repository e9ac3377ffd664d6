#include "report/export/xlsx_writer.h"

#include "core/app/plugin_library.h"
#include "report/export/xlsxwriter_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QTemporaryFile>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace report {

struct XlsxRowStream::Queue
{
    QString folder;
    QString fileName;
    QStringList header;

    std::mutex mutex;
    std::condition_variable ready;
    std::deque<ReportRows> rows;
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

// The sheet's rows in order; constant-memory mode accepts rows only in ascending order, which
// this keeps across the rows handed over one part after another.
class SheetRows
{
public:
    SheetRows(const XlsxWriterEntry &lxw, lxw_worksheet *sheet)
        : m_lxw(lxw)
        , m_sheet(sheet)
    {}

    QString writeHeader(const QStringList &header)
    {
        for (qsizetype column = 0; column < header.size(); ++column) {
            const QByteArray utf8 = header.at(column).toUtf8();
            if (const lxw_error error = m_lxw.worksheet_write_string(
                    m_sheet, m_row, lxw_col_t(column), utf8.constData(), nullptr);
                error != LXW_NO_ERROR)
                return cellError(column, error);
        }
        if (!header.isEmpty())
            ++m_row;
        return {};
    }

    QString write(const ReportRows &rows)
    {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const qsizetype cells = rows.cellCount(i);
            if (cells == 0)
                continue;
            for (qsizetype column = 0; column < cells; ++column) {
                if (const lxw_error error = m_lxw.worksheet_write_string(
                        m_sheet, m_row, lxw_col_t(column), rows.cellUtf8(i, column), nullptr);
                    error != LXW_NO_ERROR)
                    return cellError(column, error);
            }
            ++m_row;
        }
        return {};
    }

private:
    QString cellError(qsizetype column, lxw_error error) const
    {
        return QStringLiteral("row %1, column %2: %3")
            .arg(m_row + 1)
            .arg(column + 1)
            .arg(QString::fromUtf8(m_lxw.lxw_strerror(error)));
    }

    const XlsxWriterEntry &m_lxw;
    lxw_worksheet *m_sheet;
    lxw_row_t m_row = 0;
};

// "report.xlsx" → "report-2.xlsx"
QString numberedName(const QString &fileName, int number)
{
    if (number <= 1)
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.completeSuffix();
    const QString base =
        suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return base + u'-' + QString::number(number) + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

// The rows `queue` is handed, every one of them taken even after a failure (the side handing
// them over never waits); the first failure, or why nothing more was written.
QString writeQueued(XlsxRowStream::Queue &queue, SheetRows &sheet)
{
    QString error = sheet.writeHeader(queue.header);
    while (std::optional<ReportRows> rows = queue.next()) {
        if (error.isEmpty())
            error = sheet.write(*rows);
    }
    if (error.isEmpty() && queue.stopped())
        error = QStringLiteral("the export stopped");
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
    const XlsxWriterEntry *lxw =
        core::pluginTable<XlsxWriterEntry>(kXlsxWriterLibrary, &result.error);
    if (!lxw) {
        drain(queue);
        return result;
    }
    const QDir dir(queue.folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        drain(queue);
        result.error = QStringLiteral("cannot create the folder ") + queue.folder;
        return result;
    }

    // A partial file never carries the final name: the workbook goes to a hidden temporary name
    // beside the target and is renamed once complete.
    QTemporaryFile reserved(dir.filePath(u'.' + queue.fileName + QStringLiteral(".XXXXXX")));
    if (!reserved.open()) {
        drain(queue);
        result.error = QStringLiteral("cannot create a file in ") + queue.folder +
                       QStringLiteral(": ") + reserved.errorString();
        return result;
    }
    const QString temporaryPath = reserved.fileName();
    reserved.close();

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    const QByteArray nativePath = QFile::encodeName(temporaryPath);
    lxw_workbook *workbook = lxw->workbook_new_opt(nativePath.constData(), &options);
    if (!workbook) {
        drain(queue);
        result.error = QStringLiteral("cannot start the workbook");
        return result;
    }
    lxw_worksheet *worksheet = lxw->workbook_add_worksheet(workbook, nullptr);
    QString error;
    if (worksheet) {
        SheetRows sheet(*lxw, worksheet);
        error = writeQueued(queue, sheet);
    } else {
        drain(queue);
        error = QStringLiteral("cannot add a sheet");
    }
    const lxw_error closeError = lxw->workbook_close(workbook); // frees it in every case
    if (error.isEmpty() && closeError != LXW_NO_ERROR)
        error = QString::fromUtf8(lxw->lxw_strerror(closeError));
    if (!error.isEmpty()) {
        QFile::remove(temporaryPath);
        result.error = error;
        return result;
    }

    // QFile::rename never replaces an existing file, so a name taken meanwhile (another export
    // in the same second) moves on to the next number instead of overwriting it.
    for (int number = 1; number < 1000; ++number) {
        const QString target = dir.filePath(numberedName(queue.fileName, number));
        if (QFileInfo::exists(target))
            continue;
        QFile file(temporaryPath);
        if (file.rename(target)) {
            result.ok = true;
            result.path = target;
            return result;
        }
        if (!QFileInfo::exists(target)) {
            QFile::remove(temporaryPath);
            result.error = QStringLiteral("cannot rename to ") + target + QStringLiteral(": ") +
                           file.errorString();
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
    XlsxRowStream::Queue queue;
    queue.folder = folder;
    queue.fileName = fileName;
    queue.header = header;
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
    auto promise = std::make_shared<QPromise<XlsxWriteResult>>();
    m_result = promise->future();
    promise->start();
    // A thread of its own: the writer waits for rows, which a pool thread must not be held for.
    QThread *writer = QThread::create([queue = m_queue, promise] {
        promise->addResult(writeWorkbook(*queue));
        promise->finish();
    });
    writer->setObjectName(QStringLiteral("xlsx writer"));
    QObject::connect(writer, &QThread::finished, writer, &QObject::deleteLater);
    writer->start();
}

XlsxRowStream::~XlsxRowStream()
{
    if (m_finished)
        return;
    {
        const std::lock_guard lock(m_queue->mutex);
        m_queue->abandoned = true;
    }
    m_queue->ready.notify_one();
}

void XlsxRowStream::append(ReportRows rows)
{
    if (m_finished || rows.isEmpty())
        return;
    {
        const std::lock_guard lock(m_queue->mutex);
        m_queue->rows.push_back(std::move(rows));
    }
    m_queue->ready.notify_one();
}

QFuture<XlsxWriteResult> XlsxRowStream::finish()
{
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
