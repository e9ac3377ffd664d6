#pragma once

// Turns a print design into output: the PNG, JPEG or PDF bytes of its page, the ESC/POS job of a
// network thermal printer, or a printout on a system printer (named, or chosen in the print
// dialog). Every output is made from one image of the page that the design renderer's own
// routine paints (DesignRenderer::paint), pictures loaded first, so what prints is what the
// preview shows. Painting a page and encoding it run off the interface thread.
//
// Printing (not exporting) first checks the filled design: a QR code too long for its level or
// a barcode its encoder refuses would print as an empty square or an error text, so the print is
// refused with `PrintCheckError` naming each such layer. Exports keep the markers.
//
// "[BiletExporter] " lines go to the category stravon.print.exporter.

#include "widget/print/document_printer.h"
#include "widget/print/tasarim_model.h"
#include "widget/print/thermal_job.h"
#include "widget/print/yazici_ayarlari.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QPageLayout>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <stdexcept>

namespace widget {

//! Thrown by `BiletExporter::autoPrint` when it is given no design.
class MissingDesignError : public std::runtime_error
{
public:
    MissingDesignError();
};

//! A request that cannot be carried out as given (no design, no printer name, a port outside
//! 1-65535); its text is the user's language where it reaches the user.
class ExportArgumentError : public std::invalid_argument
{
public:
    explicit ExportArgumentError(const QString &message)
        : std::invalid_argument(message.toStdString())
    {}
};

//! A state that stops an export: the page could not be painted or encoded, no printer matched.
class ExportStateError : public std::runtime_error
{
public:
    explicit ExportStateError(const QString &message)
        : std::runtime_error(message.toStdString())
    {}
};

//! A design that would print wrongly. Its text: "yazdirma_engellendi", ": ", then per layer its
//! name, ": " and the problem, "; " between layers.
class PrintCheckError : public std::runtime_error
{
public:
    explicit PrintCheckError(const QStringList &problems);
    //! "<layer name>: <problem>", one per refused layer, in layer order.
    QStringList problems() const { return m_problems; }

private:
    QStringList m_problems;
};

//! What is rendered and how.
struct ExportRequest
{
    //! Rendering resolution: the page is drawn at dpi ÷ 25.4 × pixelRatio pixels per millimetre.
    int dpi = 300;
    double pixelRatio = 1.0;
    //! Run-time placeholder values; empty leaves the design as it is.
    TasarimParameters parameters;
    //! The design; when absent, `tasarimJson` is read.
    std::optional<TasarimModel> tasarim;
    //! The design as JSON text (its object form).
    std::optional<QString> tasarimJson;
};

//! How a page becomes a thermal printer's job.
struct ThermalRequest
{
    KagitBoyutu paperSize = KagitBoyutu::mm80;
    //! Dots across; none: 384 on mm58 paper, 576 otherwise.
    std::optional<int> maxDotWidth;
    int threshold = 180;
    bool useRaster = true;
    int feedLines = 2;
    bool cut = true;
    bool openDrawer = false;

    //! The fields of the stored settings.
    static ThermalRequest from(const YaziciAyarlari &settings);
    int dotWidth() const;
};

class BiletExporter
{
public:
    //! A capture holds at most this many pixels; a larger one is made at a smaller ratio.
    static constexpr double kMaxCapturePixels = 80'000'000;

    //! The design of `request`: `tasarim` when given (the JSON is not read), else `tasarimJson`
    //! read as a JSON object, filled with `parameters` when they are not empty. Throws
    //! ExportArgumentError without either, TasarimFormatError for JSON that is no design.
    static TasarimModel resolveModel(const ExportRequest &request);
    //! The ratio a page of `logical` pixels is captured at for a requested `ratio`: the ratio,
    //! or less so that the image holds about kMaxCapturePixels.
    static double captureRatio(QSizeF logical, double ratio);
    //! The design's page at `dpi` and `pixelRatio` (the cap applied), pictures loaded first,
    //! painted off the interface thread. Throws ExportStateError when the page is empty or too
    //! large for memory.
    static QCoro::Task<QImage> renderImage(TasarimModel filled, int dpi, double pixelRatio);

    static QCoro::Task<QByteArray> toPng(ExportRequest request);
    //! JPEG bytes at `quality` (30-100).
    static QCoro::Task<QByteArray> toJpeg(ExportRequest request, int quality);
    //! A one-page PDF titled with the design's name, the page the design's size in points
    //! (mm × 72 / 25.4, margins 0), holding only the page's image across it: lossless, or JPEG
    //! (DCT) when `jpeg`.
    static QCoro::Task<QByteArray> toPdf(ExportRequest request, bool jpeg = false);
    //! The page as the thermal printer prints it (thermalImage of the render).
    static QCoro::Task<QImage> thermalPage(ExportRequest request, ThermalRequest thermal);
    //! The thermal printer's job for the page (escPosJob). Refuses a design that fails the
    //! check before printing.
    static QCoro::Task<QByteArray> toEscPosBytes(ExportRequest request, ThermalRequest thermal);
    //! Sends the job to `host`:`port`: true once sent (not known to have printed). Throws
    //! ExportArgumentError for a port outside 1-65535, TcpSendError when the send fails.
    static QCoro::Task<bool>
    printEscPosOverTcp(ExportRequest request, ThermalRequest thermal, QString host, int port,
                       std::chrono::milliseconds timeout = kTcpSendTimeout);

    //! The first printer whose name contains `name` (letter case aside); failing that, the first
    //! whose description, location or model does; none otherwise.
    static std::optional<SystemPrinterInfo> findPrinter(const QList<SystemPrinterInfo> &printers,
                                                        const QString &name);
    //! findPrinter among the printers of `PrintSeams::printer()`.
    static std::optional<SystemPrinterInfo> findPrinter(const QString &name);
    //! Prints the page on the system printer `printerName` (found by findPrinter) without a
    //! dialog, the job named `jobName` or after the design. The printer's answer; throws
    //! ExportArgumentError without a name and ExportStateError when no printer matches.
    static QCoro::Task<bool> directPrintPdf(QPointer<QWidget> context, ExportRequest request,
                                            QString printerName,
                                            std::optional<QString> jobName = std::nullopt);
    //! Prints the page through the system print dialog; false when the user cancelled.
    static QCoro::Task<bool> printPdf(QPointer<QWidget> context, ExportRequest request);

    //! Prints `design` filled with `parameters` with the workstation's printer settings: a
    //! system printer by name, a network thermal printer (at 150-300 dpi), else (none chosen,
    //! no name, no host) the print dialog. True when printed or sent; false when the printer
    //! refused or the dialog was cancelled. Throws MissingDesignError (with a translated text)
    //! without a design, PrintCheckError for a design that would print wrongly, and what the
    //! chosen path throws.
    static QCoro::Task<bool> autoPrint(QPointer<QWidget> context,
                                       std::optional<TasarimModel> design,
                                       TasarimParameters parameters);

    //! The print job's name for a design: safeName of its name.
    static QString jobName(const TasarimModel &design);
    //! A name that may become a file name: every character but ASCII letters and digits, the
    //! Turkish letters, "_", "-" and blanks made "_", blanks at the ends removed, at most 60
    //! characters; "tasarim" when nothing is left.
    static QString safeName(const QString &name);
    //! The thermal path's resolution: `dpi` limited to 150-300.
    static int thermalDpi(int dpi);
    //! One page of the design's size in points, without margins.
    static QPageLayout pageLayout(const TasarimModel &design);
    //! The check before printing: the visible QR code and barcode layers of the filled design
    //! whose content cannot be encoded, as "<layer name>: <problem>"; empty when it prints.
    static QStringList printProblems(const TasarimModel &filled);
};

} // namespace widget
