#include "report/export/report_export.h"

#include "core/i18n/lang.h"
#include "report/export/downloads_folder.h"
#include "report/export/export_choice_dialog.h"
#include "report/export/report_file_name.h"
#include "report/export/xlsx_writer.h"
#include "report/notifier/report_notifier.h"
#include "report/print/report_pdf_painter.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/print/print_seams.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFuture>
#include <QPagedPaintDevice>
#include <QPromise>
#include <QThreadPool>
#include <chrono>

namespace report {

Q_LOGGING_CATEGORY(lcReportExport, "stravon.report.export")

namespace {

// Time spent turning rows into texts between two returns to the event loop: short enough that
// the interface never waits long, long enough that the returns cost little.
constexpr qint64 kSliceMs = 10;

struct Seams
{
    std::shared_ptr<DownloadsFolder> downloads;
    std::function<QDateTime()> clock;
};

Seams &seams()
{
    static Seams instance;
    return instance;
}

// Runs `work` on the shared thread pool; the result comes back through the future.
template <typename T, typename Work> QFuture<T> runOffThread(Work work)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        {
            // What the work holds (a print device among it) is released here, before the
            // waiting side resumes and may delete it on its own thread.
            auto job = std::move(work);
            promise->addResult(job());
        }
        promise->finish();
    });
    return future;
}

// Built outside the coroutines: GCC 12 mishandles init-captures that move from a coroutine's
// parameters (the moved-from lists were freed twice).
QFuture<XlsxWriteResult> startXlsxWrite(QString folder, QString fileName, ReportOutput output)
{
    return runOffThread<XlsxWriteResult>(
        [folder = std::move(folder), fileName = std::move(fileName), output = std::move(output)] {
            return writeXlsxFile(folder, fileName, output.header, output.rows);
        });
}

QFuture<bool> startPainting(std::shared_ptr<QPagedPaintDevice> device, ReportOutput output)
{
    return runOffThread<bool>([device = std::move(device), output = std::move(output)] {
        return paintReport(*device, output);
    });
}

void showFailure(const QPointer<QWidget> &context, const QString &text)
{
    if (context)
        widget::Template::showToastAlert(context, text,
                                         {.type = QStringLiteral("error"), .useTranslate = false});
}

OutputResult failure(const QPointer<QWidget> &context, const QString &text)
{
    showFailure(context, text);
    OutputResult result;
    result.error = text;
    return result;
}

QList<qreal> columnSizesOf(const QList<TableSize> &widths)
{
    QList<qreal> sizes;
    sizes.reserve(widths.size());
    for (const TableSize &width : widths)
        sizes.append(width.width);
    return sizes;
}

// The title, header and widths of the notifier's output, without its rows.
ReportOutput outputHead(const CoreReportModel &model)
{
    ReportOutput output;
    output.title = model.printTitle ? model.printTitle() : QString();
    output.header = model.printHeader ? model.printHeader() : QStringList();
    output.columnSizes = model.printWidths ? columnSizesOf(model.printWidths()) : QList<qreal>();
    return output;
}

// The texts of the notifier's `printItems` (read when the call begins) through the model's
// print callback, turned in slices so that the interface stays responsive. With `stream`, each
// slice's rows are handed to it as they are made and the output keeps none; with none they are
// all in the output. None when the notifier went away meanwhile.
QCoro::Task<std::optional<ReportOutput>> collectRows(QPointer<ReportNotifier> notifier,
                                                     std::shared_ptr<XlsxRowStream> stream)
{
    if (!notifier || !notifier->model())
        co_return std::nullopt;
    // Copies: the model's callbacks and the rows stay as they were when the export began.
    const ReportModelPtr model = notifier->model();
    const auto rowTexts = model->printRow;
    const QList<QJsonObject> rows = notifier->printItems;
    const CompactRowsPtr compact = notifier->compactPrintItems;
    const qsizetype count = compact ? compact->size() : rows.size();

    ReportOutput output = outputHead(*model);
    if (!rowTexts)
        co_return output;
    if (!stream)
        output.rows.reserve(count, output.header.size());
    QElapsedTimer slice;
    slice.start();
    for (qsizetype i = 0; i < count; ++i) {
        if (i % 64 == 0 && slice.elapsed() >= kSliceMs) {
            if (stream)
                stream->append(std::exchange(output.rows, ReportRows()));
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            if (!notifier)
                co_return std::nullopt;
            slice.restart();
        }
        output.rows.append(rowTexts(compact ? compact->object(i) : rows.at(i)));
    }
    if (stream)
        stream->append(std::exchange(output.rows, ReportRows()));
    co_return output;
}

} // namespace

DownloadsFolder &ReportOutputSeams::downloads()
{
    if (!seams().downloads)
        seams().downloads = std::make_shared<StandardDownloadsFolder>();
    return *seams().downloads;
}

void ReportOutputSeams::setDownloads(std::shared_ptr<DownloadsFolder> folder)
{
    seams().downloads = std::move(folder);
}

widget::DocumentPrinter &ReportOutputSeams::printer()
{
    return widget::PrintSeams::printer();
}

void ReportOutputSeams::setPrinter(std::shared_ptr<widget::DocumentPrinter> printer)
{
    widget::PrintSeams::setPrinter(std::move(printer));
}

QDateTime ReportOutputSeams::now()
{
    return seams().clock ? seams().clock() : QDateTime::currentDateTime();
}

void ReportOutputSeams::setClock(std::function<QDateTime()> clock)
{
    seams().clock = std::move(clock);
}

void ReportOutputSeams::reset()
{
    seams() = Seams{};
    widget::PrintSeams::reset();
}

namespace {

// The downloads folder, or the failure shown when there is none.
std::optional<QString> downloadsFolderOr(const QPointer<QWidget> &context, OutputResult &failed)
{
    const std::optional<QString> folder = ReportOutputSeams::downloads().path();
    if (!folder) {
        qCWarning(lcReportExport) << "[ReportExport] no downloads folder";
        failed =
            failure(context, core::Lang::txt(QStringLiteral("indirilenler_klasoru_bulunamadi")));
    }
    return folder;
}

// What a spreadsheet's writing came to, shown as a toast: the file's name or the failure.
OutputResult excelWritten(const QPointer<QWidget> &context, const XlsxWriteResult &written,
                          const QString &fileName)
{
    if (!written.ok) {
        qCWarning(lcReportExport).noquote()
            << "[ReportExport] writing" << fileName << "failed:" << written.error;
        return failure(context, core::Lang::txt(QStringLiteral("excel_dosyasi_yazilamadi")));
    }
    OutputResult result;
    result.ok = true;
    result.path = written.path;
    if (context) {
        widget::Template::showToastAlert(
            context,
            QFileInfo(written.path).completeBaseName() + QStringLiteral(".xlsx ") +
                core::Lang::txt(QStringLiteral("indirilenler_klasorune_indirildi")),
            {.type = QStringLiteral("success"), .useTranslate = false});
    }
    return result;
}

} // namespace

QCoro::Task<OutputResult> ReportExport::dumpExcel(QPointer<QWidget> context, ReportOutput output)
{
    OutputResult failed;
    const std::optional<QString> folder = downloadsFolderOr(context, failed);
    if (!folder)
        co_return failed;
    const QString fileName = excelFileName(output.title, ReportOutputSeams::now());

    // The rows are handed over to the writer; the interface thread only waits for its answer.
    const XlsxWriteResult written = co_await startXlsxWrite(*folder, fileName, std::move(output));
    co_return excelWritten(context, written, fileName);
}

QCoro::Task<OutputResult> ReportExport::print(QPointer<QWidget> context, ReportOutput output)
{
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> opening =
        ReportOutputSeams::printer().open(context, widget::PrintJob{kJobName, {}});
    std::shared_ptr<QPagedPaintDevice> device(co_await std::move(opening));
    if (!device) {
        OutputResult cancelled;
        cancelled.cancelled = true;
        co_return cancelled;
    }
    // QPainter may paint a printer or a PDF writer on another thread; the device goes back to
    // this thread's ownership once painted.
    const bool painted = co_await startPainting(device, std::move(output));
    const bool handedOver = painted && ReportOutputSeams::printer().succeeded(*device);
    device.reset();
    if (!handedOver) {
        qCWarning(lcReportExport) << "[ReportExport] printing failed";
        co_return failure(context, core::Lang::txt(QStringLiteral("yazdirma_basarisiz")));
    }
    OutputResult result;
    result.ok = true;
    co_return result;
}

QCoro::Task<std::optional<ReportOutput>>
ReportExport::collectOutput(QPointer<ReportNotifier> notifier)
{
    co_return co_await collectRows(notifier, nullptr);
}

QCoro::Task<OutputResult> ReportExport::exportReport(QPointer<QWidget> context,
                                                     QPointer<ReportNotifier> notifier,
                                                     OutputKind kind, RowScope scope)
{
    if (!notifier) {
        OutputResult gone;
        gone.cancelled = true;
        co_return gone;
    }
    if (notifier->streamMode || scope == RowScope::Shown) {
        notifier->printItems = notifier->items;
        notifier->compactPrintItems = notifier->compactItems;
    } else {
        co_await notifier->printPage();
        if (!notifier) {
            OutputResult gone;
            gone.cancelled = true;
            co_return gone;
        }
        // The engine shows the error in place of the report; an output of the header alone
        // would pass for an empty report, so nothing is written or printed.
        if (notifier->error) {
            qCWarning(lcReportExport).noquote()
                << "[ReportExport] printPage failed:" << *notifier->error;
            co_return failure(context, *notifier->error);
        }
    }

    if (kind == OutputKind::Excel)
        co_return co_await streamExcel(context, notifier);
    std::optional<ReportOutput> output = co_await collectOutput(notifier);
    if (!output) {
        OutputResult gone;
        gone.cancelled = true;
        co_return gone;
    }
    co_return co_await print(context, std::move(*output));
}

QCoro::Task<OutputResult> ReportExport::streamExcel(QPointer<QWidget> context,
                                                    QPointer<ReportNotifier> notifier)
{
    if (!notifier || !notifier->model()) {
        OutputResult gone;
        gone.cancelled = true;
        co_return gone;
    }
    OutputResult failed;
    const std::optional<QString> folder = downloadsFolderOr(context, failed);
    if (!folder)
        co_return failed;
    const ReportOutput head = outputHead(*notifier->model());
    const QString fileName = excelFileName(head.title, ReportOutputSeams::now());
    // The writer writes each slice of rows while the next is turned into texts; dropped
    // unfinished (the report went away), it removes what it wrote.
    auto stream = std::make_shared<XlsxRowStream>(*folder, fileName, head.header);
    const std::optional<ReportOutput> collected = co_await collectRows(notifier, stream);
    if (!collected) {
        OutputResult gone;
        gone.cancelled = true;
        co_return gone;
    }
    const XlsxWriteResult written = co_await stream->finish();
    co_return excelWritten(context, written, fileName);
}

namespace {

struct OutputChoice
{
    OutputKind kind = OutputKind::Excel;
    RowScope scope = RowScope::Shown;
};

// The export button's questions: the output kind and, where `asksRows`, which rows; none when
// a dialog was closed or `context` went.
QCoro::Task<std::optional<OutputChoice>> askOutput(QPointer<QWidget> context, bool asksRows)
{
    const std::optional<QString> kind = co_await ExportChoiceDialog::askKind(context);
    if (!kind || !context)
        co_return std::nullopt;
    OutputChoice choice;
    choice.kind = *kind == u"excel" ? OutputKind::Excel : OutputKind::Print;
    if (asksRows) {
        const std::optional<QString> rows = co_await ExportChoiceDialog::askRows(context);
        if (!rows || !context)
            co_return std::nullopt;
        choice.scope = *rows == u"tum_kayitlar" ? RowScope::All : RowScope::Shown;
    }
    co_return choice;
}

OutputResult nothingDone()
{
    OutputResult nothing;
    nothing.cancelled = true;
    return nothing;
}

} // namespace

QCoro::Task<OutputResult> ReportExport::runChoiceFlow(QPointer<QWidget> context,
                                                      QPointer<ReportNotifier> notifier)
{
    if (!notifier)
        co_return nothingDone();
    const std::optional<OutputChoice> choice = co_await askOutput(context, !notifier->streamMode);
    if (!choice || !notifier || !context)
        co_return nothingDone();
    co_return co_await exportReport(context, notifier, choice->kind, choice->scope);
}

QCoro::Task<OutputResult> ReportExport::runChoiceFlow(QPointer<QWidget> context,
                                                      std::function<ReportOutput(RowScope)> rows)
{
    const std::optional<OutputChoice> choice = co_await askOutput(context, true);
    if (!choice || !context || !rows)
        co_return nothingDone();
    ReportOutput output = rows(choice->scope);
    if (choice->kind == OutputKind::Excel)
        co_return co_await dumpExcel(context, std::move(output));
    co_return co_await print(context, std::move(output));
}

} // namespace report
