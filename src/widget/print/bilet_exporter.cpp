/*
 * Turns a design into PNG, JPEG, PDF, ESC/POS bytes or a print job. Each output first picks the
 * design and fills in its parameters with resolveModel(), then has renderImage() wait for the
 * pictures and paint the page into one image, from which the encoders, the PDF writer and the
 * printers work. Painting and encoding run on QtConcurrent threads while the coroutine awaits
 * them. The print paths check the codes of the filled design before they render anything.
 * autoPrint() chooses the print path from the stored printer settings.
 */
#include "widget/print/bilet_exporter.h"

#include "core/async/coroutine_log.h"
#include "core/i18n/lang.h"
#include "widget/print/design_renderer.h"
#include "widget/print/print_seams.h"
#include "widget/print/tasarim_layers.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QCoroSignal>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QtConcurrent>
#include <cmath>
#include <memory>

namespace widget {

namespace {

Q_LOGGING_CATEGORY(lcBiletExporter, "stravon.print.exporter")

constexpr int kExporterMaxNameLength = 60;
// A point is 1/72 inch and an inch is 25.4 mm, so a page 80 mm wide has 226.77 points.
constexpr double kExporterPointsPerMm = 72.0 / 25.4;
constexpr int kExporterThermalMinDpi = 150;
constexpr int kExporterThermalMaxDpi = 300;
constexpr int kExporterMinJpeg = 30;
constexpr int kExporterMaxJpeg = 100;
// A picture still loading after this is drawn as its placeholder.
constexpr std::chrono::milliseconds kExporterPictureWait{20000};

using core::Lang;

// Logged outside the coroutines: the logging macros' locals would live in their frames.
void exporterLog(const QString &line)
{
    qCDebug(lcBiletExporter).noquote() << "[BiletExporter]" << line;
}

void exporterFailure(const QString &step, qint64 ms, const QString &error)
{
    qCWarning(lcBiletExporter).noquote()
        << "[BiletExporter]" << step << "FAILED in" << ms << "ms\n  error:" << error;
}

QString exporterNumber(double value, int decimals = 1)
{
    return QString::number(value, 'f', decimals);
}

// The page drawn on a white ground: what paper shows where the design is transparent.
QImage exporterOnWhite(const QImage &page)
{
    // Without an alpha channel nothing can show through, so the page is returned without painting
    // it again.
    if (!page.hasAlphaChannel())
        return page;
    QImage flat(page.size(), QImage::Format_RGB32);
    // With the default ratio of 1, a page of ratio 2 would be drawn at half its size in one corner
    // of the ground.
    flat.setDevicePixelRatio(page.devicePixelRatio());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(QPoint(0, 0), page);
    painter.end();
    return flat;
}

QByteArray exporterEncoded(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Empty bytes are the sign of failure, which toPng() and toJpeg() turn into an exception.
    if (!image.save(&buffer, format, quality))
        return {};
    return bytes;
}

// Qt writes a page's media box in whole points; the design's page is not one. The box is
// rewritten in place at the same length (padded with blanks), so that no offset of the file
// moves.
void exporterExactMediaBox(QByteArray &pdf, QSizeF points)
{
    // Only the first box is rewritten, which is enough for the single page painted here. If the
    // marker or its closing bracket is not found, the file stays as it is.
    const QByteArray marker("/MediaBox [0 0 ");
    const qsizetype start = pdf.indexOf(marker);
    if (start < 0)
        return;
    const qsizetype from = start + marker.size();
    const qsizetype end = pdf.indexOf(']', from);
    if (end < 0)
        return;
    const qsizetype room = end - from;
    // A page of 80 by 150 mm gives "226.7717 425.1969", 17 characters, and the rest of the room is
    // filled with blanks.
    QByteArray box = QByteArray::number(points.width(), 'f', 4) + ' ' +
                     QByteArray::number(points.height(), 'f', 4);
    // A longer text would shift all bytes behind it, and the PDF's cross-reference table finds
    // objects by byte offset. Qt's own box is kept in that case.
    if (box.size() > room)
        return;
    box.append(QByteArray(room - box.size(), ' '));
    pdf.replace(from, room, box);
}

// The page's image across the whole page of `device`; lossless unless `jpeg`, when Qt embeds
// DCT data.
bool exporterPaintPage(QPagedPaintDevice *device, const QImage &page, bool jpeg)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    painter.setRenderHint(QPainter::LosslessImageRendering, !jpeg);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target rectangle is the whole device, so the pixel count of the image decides the
    // sharpness and not the size on paper.
    painter.drawImage(QRectF(0, 0, device->width(), device->height()), page);
    // Ending can still fail while the device finishes its output, so its answer is the result of
    // the painting.
    return painter.end();
}

QByteArray exporterPdfOf(const QImage &page, const QString &title, const QPageLayout &layout,
                         bool jpeg)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer has a block of its own so that it is destroyed before the buffer it writes to
        // is closed.
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Stravon"));
        writer.setPageLayout(layout);
        if (!exporterPaintPage(&writer, exporterOnWhite(page), jpeg))
            return {};
    }
    buffer.close();
    return bytes;
}

// Waits for the pictures of `design`'s image layers that are still loading; each layer keeps
// its picture, so the painting that follows finds it ready (or failed: its placeholder).
QCoro::Task<int> exporterLoadPictures(const TasarimModel &design)
{
    // This counts all image layers, also those that are already loaded or have no source; the
    // number only goes into the log line. The design is taken by reference, so the caller must
    // keep it alive until the task has finished.
    int pictures = 0;
    // The shared pointers keep the sources alive while the coroutine is suspended.
    std::vector<std::shared_ptr<TasarimImageSource>> loading;
    for (const LayerPtr &layer : design.layers) {
        const auto *image = dynamic_cast<const ImageLayer *>(layer.get());
        if (!image)
            continue;
        ++pictures;
        std::shared_ptr<TasarimImageSource> source = image->resolveSource();
        if (source && source->state() == TasarimImageSource::State::Loading)
            loading.push_back(std::move(source));
    }
    for (const std::shared_ptr<TasarimImageSource> &source : loading) {
        // The state is asked again because a picture can finish while an earlier one is awaited.
        // Its signal would then already be over, and the wait would last the full time limit. The
        // limit counts anew for each awaited picture.
        if (source->state() == TasarimImageSource::State::Loading)
            co_await qCoro(source.get(), &TasarimImageSource::loaded, kExporterPictureWait);
    }
    co_return pictures;
}

ExportRequest exporterWithDesign(ExportRequest request, const TasarimModel &filled)
{
    // `filled` already contains the parameter values. Clearing the parameters and the JSON makes a
    // later resolveModel() return this design unchanged instead of filling it a second time.
    request.tasarim = filled;
    request.tasarimJson.reset();
    request.parameters.clear();
    return request;
}

void exporterRefuse(const TasarimModel &filled)
{
    // All problems are collected into one exception, so the user learns of every rejected code at
    // once and not one per attempt.
    const QStringList problems = BiletExporter::printProblems(filled);
    if (!problems.isEmpty()) {
        exporterLog(QStringLiteral("print refused: ") + problems.join(QStringLiteral("; ")));
        throw PrintCheckError(problems);
    }
}

// Paints the page on the device the printer seam opens for `job`: false when it opened none
// (cancelled, or the named printer is not there) or the printer refused the job.
QCoro::Task<bool> exporterPrintOnDevice(QPointer<QWidget> context, PrintJob job, QImage page)
{
    // The name is copied before the job is moved into open(), because the log lines below still
    // need it.
    const QString name = job.name;
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> opening =
        PrintSeams::printer().open(context, std::move(job));
    // Ownership becomes shared here, since both this coroutine and the function on the painting
    // thread hold the device.
    std::shared_ptr<QPagedPaintDevice> device = co_await std::move(opening);
    if (!device) {
        exporterLog(QStringLiteral("no device for ") + name);
        co_return false;
    }
    QFuture<bool> painting = QtConcurrent::run([device, page = std::move(page)] {
        return exporterPaintPage(device.get(), exporterOnWhite(page), false);
    });
    const bool painted = co_await std::move(painting);
    // The printer is asked while the device still exists, so this has to come before the reset. A
    // failed painting skips the question and counts as not printed.
    const bool ok = painted && PrintSeams::printer().succeeded(*device);
    // The job is submitted when its device goes.
    device.reset();
    if (!ok)
        exporterLog(QStringLiteral("the design was not printed: ") + name);
    co_return ok;
}

} // namespace

MissingDesignError::MissingDesignError()
    : std::runtime_error(Lang::txt(QStringLiteral("yazdirilacak_tasarim_yok")).toStdString())
{}

PrintCheckError::PrintCheckError(const QStringList &problems)
    : std::runtime_error(QString(Lang::txt(QStringLiteral("yazdirma_engellendi")) +
                                 QStringLiteral(": ") + problems.join(QStringLiteral("; ")))
                             .toStdString())
    , m_problems(problems)
{}

ThermalRequest ThermalRequest::from(const YaziciAyarlari &settings)
{
    return {.paperSize = settings.kagitBoyutu,
            .maxDotWidth = settings.maxDotWidth,
            .threshold = settings.threshold,
            .useRaster = settings.useRaster,
            .feedLines = settings.feedSatiri,
            .cut = settings.kesimYap,
            .openDrawer = settings.cekmeceAc};
}

int ThermalRequest::dotWidth() const
{
    // An explicit width wins over the paper size. Without one, 58 mm paper gives 384 dots and any
    // other size 576.
    if (maxDotWidth)
        return *maxDotWidth;
    return paperSize == KagitBoyutu::mm58 ? 384 : 576;
}

QString BiletExporter::safeName(const QString &name)
{
    static const QString turkish = QStringLiteral("ğüşöçıİĞÜŞÖÇ");
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        // ASCII letters, digits, underscore, hyphen, blank and the listed Turkish letters stay,
        // and everything else becomes an underscore: "Gala/2024: VIP" gives "Gala_2024_ VIP".
        const bool kept =
            (c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u' ')) ||
            turkish.contains(c);
        safe.append(kept ? c : QChar(u'_'));
    }
    // The cut to the maximum length can leave a blank at the end, so the name is trimmed a second
    // time. Only a name that is empty or blank reaches the fallback; one made of slashes becomes
    // underscores.
    safe = safe.trimmed().left(kExporterMaxNameLength).trimmed();
    return safe.isEmpty() ? QStringLiteral("tasarim") : safe;
}

QString BiletExporter::jobName(const TasarimModel &design)
{
    return safeName(design.name);
}

int BiletExporter::thermalDpi(int dpi)
{
    // A setting of 72 becomes 150, 203 stays, and 600 becomes 300.
    return std::clamp(dpi, kExporterThermalMinDpi, kExporterThermalMaxDpi);
}

QPageLayout BiletExporter::pageLayout(const TasarimModel &design)
{
    // The exact match policy keeps Qt from replacing the measures with those of a standard size
    // that is merely close.
    const QPageSize size(QSizeF(design.pageWidthMm, design.pageHeightMm), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    // Portrait takes width and height as given, so a design of 200 by 80 mm stays wide; landscape
    // orientation would swap the two sides.
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QStringList BiletExporter::printProblems(const TasarimModel &filled)
{
    QStringList problems;
    for (const LayerPtr &layer : filled.layers) {
        // A hidden layer is not checked, so a bad code in it does not stop the print.
        if (!layer->visible)
            continue;
        QString problem;
        if (const auto *qr = dynamic_cast<const QrLayer *>(layer.get()))
            problem = qr->rejection();
        else if (const auto *barcode = dynamic_cast<const BarcodeLayer *>(layer.get()))
            problem = barcode->rejection();
        // The layer's id stands in for an empty name, so that each message still points to its
        // layer.
        if (!problem.isEmpty())
            problems.append((layer->name.isEmpty() ? layer->id : layer->name) +
                            QStringLiteral(": ") + problem);
    }
    return problems;
}

TasarimModel BiletExporter::resolveModel(const ExportRequest &request)
{
    TasarimModel model;
    // A ready design wins over the JSON when a request carries both, and a request with neither is
    // refused.
    if (request.tasarim) {
        model = *request.tasarim;
    } else if (request.tasarimJson) {
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(request.tasarimJson->toUtf8(), &error);
        // Valid JSON that is not an object, such as an array, is refused as well. The document is
        // then not null, and the message says that an object is expected instead of quoting the
        // parser.
        if (error.error != QJsonParseError::NoError || !document.isObject())
            throw ExportArgumentError(
                Lang::txt(QStringLiteral("tasarim_okunamadi")) + QStringLiteral(": ") +
                (document.isNull() ? error.errorString()
                                   : Lang::txt(QStringLiteral("tasarim_nesne_bekleniyor"))));
        model = TasarimModel::fromJson(document.object());
    } else {
        throw ExportArgumentError(
            QStringLiteral("tasarimJson veya tasarim parametresi verilmelidir"));
    }
    // The values are filled in last, so they apply in the same way to a ready design and to one
    // read from JSON.
    if (!request.parameters.isEmpty())
        return model.withRuntimeParameters(request.parameters);
    return model;
}

double BiletExporter::captureRatio(QSizeF logical, double ratio)
{
    const double area = logical.width() * logical.height();
    // These values pass through unchanged instead of dividing by zero; renderImage() has refused
    // them before it gets here.
    if (area <= 0 || ratio <= 0)
        return ratio;
    // The pixel count grows with the square of the ratio: 1000 by 1000 logical pixels at ratio 3
    // make 9 million. Above the limit, the square root of limit by area gives the ratio that just
    // reaches it, with both sides of the page reduced alike.
    if (std::round(area * ratio * ratio) > kMaxCapturePixels)
        return std::sqrt(kMaxCapturePixels / area);
    return ratio;
}

QCoro::Task<QImage> BiletExporter::renderImage(TasarimModel filled, int dpi, double pixelRatio)
{
    QElapsedTimer clock;
    clock.start();
    // At 203 dpi this is about 7.99 pixels per millimetre, and a ratio of 2 then paints with about
    // 15.98.
    const double logicalPxPerMm = dpi / 25.4;
    const QSizeF logical = DesignRenderer::pageSize(filled, logicalPxPerMm);
    if (logical.isEmpty() || dpi <= 0 || pixelRatio <= 0)
        throw ExportStateError(Lang::txt(QStringLiteral("sayfa_cizilemedi")));
    const double ratio = captureRatio(logical, pixelRatio);
    if (ratio != pixelRatio)
        exporterLog(QStringLiteral("render: ratio reduced to ") + exporterNumber(ratio, 3));
    // The design moves into shared ownership because the picture loader refers to it and the
    // painting thread needs it as well. `filled` must not be read after this.
    auto design = std::make_shared<TasarimModel>(std::move(filled));
    QCoro::Task<int> loading = exporterLoadPictures(*design);
    // The pictures are awaited before the painting starts, so that the painting itself never has
    // to wait for one.
    const int pictures = co_await std::move(loading);
    exporterLog(
        QStringLiteral("render: start (pxPerMm=%1 ratio=%2 layers=%3, %4 pictures in %5 ms)")
            .arg(exporterNumber(logicalPxPerMm, 3), exporterNumber(ratio, 3))
            .arg(design->layers.size())
            .arg(pictures)
            .arg(clock.elapsed()));
    const double pxPerMm = logicalPxPerMm * ratio;
    QFuture<QImage> painting =
        QtConcurrent::run([design, pxPerMm] { return DesignRenderer::render(*design, pxPerMm); });
    QImage image = co_await std::move(painting);
    // A null image means that the page could not be painted; callers get an exception and never a
    // null image.
    if (image.isNull()) {
        exporterFailure(QStringLiteral("render"), clock.elapsed(), QStringLiteral("no memory"));
        throw ExportStateError(Lang::txt(QStringLiteral("sayfa_cizilemedi")));
    }
    exporterLog(QStringLiteral("render: OK (%1x%2) total=%3 ms")
                    .arg(image.width())
                    .arg(image.height())
                    .arg(clock.elapsed()));
    co_return image;
}

QCoro::Task<QByteArray> BiletExporter::toPng(ExportRequest request)
{
    TasarimModel filled = resolveModel(request);
    QCoro::Task<QImage> rendering = renderImage(std::move(filled), request.dpi, request.pixelRatio);
    QImage page = co_await std::move(rendering);
    // PNG can hold transparency, so the page is not put on white here, unlike in the JPEG and PDF
    // paths. A quality of -1 selects Qt's default.
    QFuture<QByteArray> encoding =
        QtConcurrent::run([page = std::move(page)] { return exporterEncoded(page, "PNG", -1); });
    const QByteArray bytes = co_await std::move(encoding);
    if (bytes.isEmpty())
        throw ExportStateError(QStringLiteral("PNG kodlama başarısız"));
    exporterLog(QStringLiteral("toPng: %1 bytes").arg(bytes.size()));
    co_return bytes;
}

QCoro::Task<QByteArray> BiletExporter::toJpeg(ExportRequest request, int quality)
{
    TasarimModel filled = resolveModel(request);
    QCoro::Task<QImage> rendering = renderImage(std::move(filled), request.dpi, request.pixelRatio);
    QImage page = co_await std::move(rendering);
    // The quality is kept within 30 to 100, so a request for 10 is encoded with 30.
    const int q = std::clamp(quality, kExporterMinJpeg, kExporterMaxJpeg);
    // JPEG has no alpha channel, so transparent parts must be made white before encoding.
    QFuture<QByteArray> encoding = QtConcurrent::run(
        [page = std::move(page), q] { return exporterEncoded(exporterOnWhite(page), "JPEG", q); });
    const QByteArray bytes = co_await std::move(encoding);
    if (bytes.isEmpty())
        throw ExportStateError(QStringLiteral("JPEG kodlama başarısız"));
    exporterLog(QStringLiteral("toJpeg: %1 bytes (quality %2)").arg(bytes.size()).arg(q));
    co_return bytes;
}

QCoro::Task<QByteArray> BiletExporter::toPdf(ExportRequest request, bool jpeg)
{
    TasarimModel filled = resolveModel(request);
    // Title, layout and size in points are taken now, because the design is moved into the
    // renderer below.
    const QString title = filled.name;
    const QPageLayout layout = pageLayout(filled);
    const QSizeF points(filled.pageWidthMm * kExporterPointsPerMm,
                        filled.pageHeightMm * kExporterPointsPerMm);
    QCoro::Task<QImage> rendering = renderImage(std::move(filled), request.dpi, request.pixelRatio);
    QImage page = co_await std::move(rendering);
    QFuture<QByteArray> writing =
        QtConcurrent::run([page = std::move(page), title, layout, points, jpeg] {
            QByteArray pdf = exporterPdfOf(page, title, layout, jpeg);
            // After a failed write the array is empty, the marker is not found, and the empty
            // array reaches the check below.
            exporterExactMediaBox(pdf, points);
            return pdf;
        });
    const QByteArray bytes = co_await std::move(writing);
    if (bytes.isEmpty())
        throw ExportStateError(Lang::txt(QStringLiteral("pdf_olusturulamadi")));
    exporterLog(QStringLiteral("toPdf: %1 bytes (%2 x %3 pt, %4)")
                    .arg(bytes.size())
                    .arg(exporterNumber(points.width()), exporterNumber(points.height()),
                         jpeg ? QStringLiteral("jpeg") : QStringLiteral("lossless")));
    co_return bytes;
}

QCoro::Task<QImage> BiletExporter::thermalPage(ExportRequest request, ThermalRequest thermal)
{
    TasarimModel filled = resolveModel(request);
    QCoro::Task<QImage> rendering = renderImage(std::move(filled), request.dpi, request.pixelRatio);
    QImage page = co_await std::move(rendering);
    // The width and the threshold are copied into plain values for the worker thread, which then
    // needs nothing from this coroutine's frame.
    const int width = thermal.dotWidth();
    const int threshold = thermal.threshold;
    QFuture<QImage> normalizing = QtConcurrent::run([page = std::move(page), width, threshold] {
        return thermalImage(page, width, threshold);
    });
    QImage image = co_await std::move(normalizing);
    if (image.isNull())
        throw ExportStateError(QStringLiteral("PNG decode edilemedi"));
    exporterLog(QStringLiteral("toEscPosBytes: image normalized to %1x%2 (target=%3, mode=%4, "
                               "threshold=%5)")
                    .arg(image.width())
                    .arg(image.height())
                    .arg(width)
                    .arg(thermal.useRaster ? QStringLiteral("raster") : QStringLiteral("image8"))
                    .arg(threshold));
    co_return image;
}

QCoro::Task<QByteArray> BiletExporter::toEscPosBytes(ExportRequest request, ThermalRequest thermal)
{
    const TasarimModel filled = resolveModel(request);
    // The check comes before the rendering, so a rejected code is reported without the cost of
    // painting the page. thermalPage() makes no such check itself, which lets it show a design
    // that would not be printed.
    exporterRefuse(filled);
    // The filled design replaces the one in the request, since thermalPage() resolves its request
    // again.
    QCoro::Task<QImage> normalizing = thermalPage(exporterWithDesign(request, filled), thermal);
    const QImage image = co_await std::move(normalizing);
    const QByteArray job = escPosJob(image, {.raster = thermal.useRaster,
                                             .feedLines = thermal.feedLines,
                                             .cut = thermal.cut,
                                             .drawer = thermal.openDrawer});
    exporterLog(
        QStringLiteral("toEscPosBytes: produced %1 bytes of ESC/POS commands").arg(job.size()));
    co_return job;
}

QCoro::Task<bool> BiletExporter::printEscPosOverTcp(ExportRequest request, ThermalRequest thermal,
                                                    QString host, int port,
                                                    std::chrono::milliseconds timeout)
{
    // A TCP port has 16 bits: 70000 would reach port 4464.
    if (port < 1 || port > 65535)
        throw ExportArgumentError(Lang::txt(QStringLiteral("port_gecersiz")));
    if (host.trimmed().isEmpty())
        throw ExportArgumentError(Lang::txt(QStringLiteral("ip_host_gerekli")));
    // Port and host have been checked by now, so a wrong setting fails at once and not after the
    // rendering.
    QCoro::Task<QByteArray> making = toEscPosBytes(std::move(request), thermal);
    QByteArray job = co_await std::move(making);
    QCoro::Task<bool> sending =
        sendBytesOverTcp(std::move(job), host.trimmed(), quint16(port), timeout);
    co_return co_await std::move(sending);
}

std::optional<SystemPrinterInfo>
BiletExporter::findPrinter(const QList<SystemPrinterInfo> &printers, const QString &name)
{
    const QString wanted = name.toLower();
    // Names are searched through the whole list first. For "kasa", a later printer with that word
    // in its name is preferred to an earlier one that has it only in its location.
    for (const SystemPrinterInfo &printer : printers) {
        if (printer.name.toLower().contains(wanted))
            return printer;
    }
    for (const SystemPrinterInfo &printer : printers) {
        if (printer.description.toLower().contains(wanted) ||
            printer.location.toLower().contains(wanted) || printer.model.toLower().contains(wanted))
            return printer;
    }
    return std::nullopt;
}

std::optional<SystemPrinterInfo> BiletExporter::findPrinter(const QString &name)
{
    const std::optional<QList<SystemPrinterInfo>> printers = PrintSeams::printer().printers();
    // A platform that cannot list its printers gives the same empty answer as a name without a
    // match; directPrintPdf() keeps the two cases apart by reading the list itself.
    if (!printers)
        return std::nullopt;
    return findPrinter(*printers, name);
}

QCoro::Task<bool> BiletExporter::directPrintPdf(QPointer<QWidget> context, ExportRequest request,
                                                QString printerName, std::optional<QString> jobName)
{
    if (printerName.trimmed().isEmpty())
        throw ExportArgumentError(
            QStringLiteral("printer veya printerName parametresinden biri verilmelidir"));
    const TasarimModel filled = resolveModel(request);
    exporterRefuse(filled);
    // A platform that cannot list its printers is handed the name as typed.
    const std::optional<QList<SystemPrinterInfo>> listed = PrintSeams::printer().printers();
    QString target = printerName.trimmed();
    if (listed) {
        const std::optional<SystemPrinterInfo> printer = findPrinter(*listed, target);
        if (!printer)
            throw ExportStateError(QStringLiteral("Yazıcı bulunamadı: ") + printerName);
        // The typed text may be just a part of the name or a word from the description, so the job
        // gets the full name of the printer that was found.
        target = printer->name;
    }
    exporterLog(QStringLiteral("directPrintPdf: target=") + target);
    // A missing or empty job name is replaced by one made from the design's name. The class name
    // is needed here because the parameter hides the function.
    PrintJob job{jobName && !jobName->isEmpty() ? *jobName : BiletExporter::jobName(filled),
                 pageLayout(filled), target};
    QElapsedTimer clock;
    clock.start();
    // The filled design is rendered directly, so the parameters are not applied again.
    QCoro::Task<QImage> rendering = renderImage(filled, request.dpi, request.pixelRatio);
    QImage page = co_await std::move(rendering);
    QCoro::Task<bool> printing = exporterPrintOnDevice(context, std::move(job), std::move(page));
    const bool printed = co_await std::move(printing);
    exporterLog(QStringLiteral("directPrintPdf: returned %1 in %2 ms")
                    .arg(printed ? QStringLiteral("true") : QStringLiteral("false"))
                    .arg(clock.elapsed()));
    co_return printed;
}

QCoro::Task<bool> BiletExporter::printPdf(QPointer<QWidget> context, ExportRequest request)
{
    const TasarimModel filled = resolveModel(request);
    exporterRefuse(filled);
    // The empty printer name tells the printer seam that no printer has been chosen yet.
    PrintJob job{jobName(filled), pageLayout(filled), QString()};
    QCoro::Task<QImage> rendering = renderImage(filled, request.dpi, request.pixelRatio);
    QImage page = co_await std::move(rendering);
    QCoro::Task<bool> printing = exporterPrintOnDevice(context, std::move(job), std::move(page));
    co_return co_await std::move(printing);
}

QCoro::Task<bool> BiletExporter::autoPrint(QPointer<QWidget> context,
                                           std::optional<TasarimModel> design,
                                           TasarimParameters parameters)
{
    if (!design)
        throw MissingDesignError();
    // The stored settings are loaded only when no cached copy exists.
    const std::optional<YaziciAyarlari> cached = YaziciAyarlariService::cached();
    const YaziciAyarlari settings = cached ? *cached : YaziciAyarlariService::load();
    ExportRequest request{.dpi = settings.dpi,
                          .pixelRatio = settings.pixelRatio,
                          .parameters = std::move(parameters),
                          .tasarim = std::move(design),
                          .tasarimJson = std::nullopt};
    // Trimming makes a name or host of blanks count as missing, so such settings lead to the print
    // dialog instead of an argument error.
    const QString printerName = settings.sistemYaziciAdi.value_or(QString()).trimmed();
    const QString host = settings.ipHost.value_or(QString()).trimmed();
    if (settings.tipi == YaziciTipi::sistem && !printerName.isEmpty()) {
        QCoro::Task<bool> printing = directPrintPdf(context, std::move(request), printerName);
        co_return co_await std::move(printing);
    }
    if (settings.tipi == YaziciTipi::ipTermal && !host.isEmpty()) {
        // The resolution is limited only on the thermal path; the system printer and the dialog
        // get the stored value.
        request.dpi = thermalDpi(request.dpi);
        QCoro::Task<bool> sending = printEscPosOverTcp(
            std::move(request), ThermalRequest::from(settings), host, settings.ipPort);
        co_await std::move(sending);
        co_return true;
    }
    // No printer chosen, or none named: the user chooses in the print dialog.
    QCoro::Task<bool> asking = printPdf(context, std::move(request));
    co_return co_await std::move(asking);
}

} // namespace widget
