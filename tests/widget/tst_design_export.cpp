// The design exporter: a design's page as PNG, JPEG and PDF (read back with pdfinfo and
// pdfimages), the check before printing, the printer each stored setting prints on (a PDF-file
// printer for the system ones, a fake thermal printer on loopback for the network one), and the
// plain rules beside them (safe names, the capture's pixel cap, the thermal resolution).

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "support/fake_thermal_printer.h"
#include "support/log_capture.h"
#include "widget/print/bilet_exporter.h"
#include "widget/print/design_renderer.h"
#include "widget/print/print_seams.h"
#include "widget/print/tasarim_layers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

using namespace widget;
using namespace Qt::StringLiterals;

namespace {

// How a task ended: its value, or the text and kind of what it threw.
template <typename T> struct Outcome
{
    // Set last, after the value or the error is in. If it stays false, the wait ran out and both
    // optionals are empty.
    bool finished = false;
    std::optional<T> value;
    std::optional<QString> error;
    // One of "check", "argument", "state", "tcp" or "other". Tests compare this tag rather than
    // the text when only the kind of failure matters.
    QString errorType;
};

// Drives a coroutine to its end from plain test code: a wrapper awaits the task and files its
// result, while this function spins the event loop, so timers and sockets the task waits on keep
// working.
template <typename T> Outcome<T> run(QCoro::Task<T> task, int limitMs = 20000)
{
    // Shared with the wrapper, because after a time-out the wrapper may still be suspended when
    // this function returns. Its own reference keeps the target of its later writes alive.
    auto outcome = std::make_shared<Outcome<T>>();
    // Task and target are parameters, not captures: a coroutine keeps its parameters in its frame,
    // while captures live in the lambda object, which is gone once this function returns.
    auto runner = [](QCoro::Task<T> running, std::shared_ptr<Outcome<T>> into) -> QCoro::Task<> {
        try {
            into->value = co_await std::move(running);
        } catch (const PrintCheckError &error) {
            into->error = QString::fromStdString(error.what());
            into->errorType = QStringLiteral("check");
        } catch (const ExportArgumentError &error) {
            into->error = QString::fromStdString(error.what());
            into->errorType = QStringLiteral("argument");
        } catch (const ExportStateError &error) {
            into->error = QString::fromStdString(error.what());
            into->errorType = QStringLiteral("state");
        } catch (const TcpSendError &error) {
            into->error = error.message();
            into->errorType = QStringLiteral("tcp");
        } catch (const std::exception &error) {
            // The general handler has to come last. Ahead of the others it would catch any of them
            // that derive from std::exception, and their kind would be lost.
            into->error = QString::fromStdString(error.what());
            into->errorType = QStringLiteral("other");
        }
        // Placed after the try block, so success and failure both reach it and the wait below ends
        // at once instead of running to its limit.
        into->finished = true;
    };
    QCoro::Task<> ran = runner(std::move(task), outcome);
    // A time-out only warns. The caller then gets an outcome without value or error, which fails
    // the checks on either.
    if (!QTest::qWaitFor([&] { return outcome->finished; }, limitMs))
        qWarning("task did not finish");
    return *outcome;
}

// The sample design for the tests. The order of the layers matters, as tests reach them by index:
// 0 is the fixed title, 1 the name with a placeholder, 2 the QR code.
TasarimModel card(const QString &name = QStringLiteral("Üye Kartı"))
{
    TasarimModel design;
    design.name = name;
    // At 300 dpi the page is 80 × 300 / 25.4 = 944.9 by 50 × 300 / 25.4 = 590.6 pixels, which is
    // where the 945 × 591 in the tests comes from.
    design.pageWidthMm = 80;
    design.pageHeightMm = 50;
    auto title = TextLayer::defaults(QStringLiteral("t"));
    title->name = QStringLiteral("Başlık");
    title->text = QStringLiteral("STRAVON");
    title->xMm = 4, title->yMm = 3, title->widthMm = 72, title->heightMm = 10;
    title->style.fontSize = 22;
    title->style.bold = true;
    design.layers.push_back(std::move(title));
    auto member = DynamicTextLayer::defaults(QStringLiteral("n"));
    member->name = QStringLiteral("Ad");
    member->templateText = QStringLiteral("{{nameSurname}}");
    // The name ends at 4 + 44 = 48 mm and the QR code starts at 52 mm, so a long name in its box
    // stays clear of the code.
    member->xMm = 4, member->yMm = 15, member->widthMm = 44, member->heightMm = 12;
    member->style.fontSize = 20;
    design.layers.push_back(std::move(member));
    auto code = QrLayer::defaults(QStringLiteral("q"));
    code->name = QStringLiteral("Üye QR");
    code->data = QStringLiteral("{{uyeNo}}");
    code->xMm = 52, code->yMm = 16, code->widthMm = 26, code->heightMm = 26;
    design.layers.push_back(std::move(code));
    return design;
}

// The keys are the placeholders of card(), nameSurname in the text layer and uyeNo in the QR code.
// A key renamed on one side only would leave its placeholder unfilled.
TasarimParameters member(const QString &name)
{
    return {{QStringLiteral("nameSurname"), name},
            {QStringLiteral("uyeNo"), QStringLiteral("U-1042")}};
}

ExportRequest requestFor(std::optional<TasarimModel> design, TasarimParameters parameters = {},
                         int dpi = 300)
{
    ExportRequest request;
    request.dpi = dpi;
    request.parameters = std::move(parameters);
    request.tasarim = std::move(design);
    return request;
}

// Leaves the design unset, because a design in the request takes precedence over the JSON.
ExportRequest requestForJson(const QString &json)
{
    ExportRequest request;
    request.tasarimJson = json;
    return request;
}

ThermalRequest thermalFor(KagitBoyutu paper, bool raster, int feed)
{
    ThermalRequest thermal;
    thermal.paperSize = paper;
    thermal.useRaster = raster;
    thermal.feedLines = feed;
    return thermal;
}

// Runs a command line program and returns what it wrote to standard output. A program that can't
// start or takes over 20 seconds gives an empty string; the exit code isn't looked at.
QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns the path of the written file, or an empty string if opening fails or fewer bytes are
// taken than given. The file closes on return, so another process can then read all of it.
QString writeTemp(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// pdfimages -list: per image its width, height and encoding ("image" lossless, "jpeg" DCT).
struct PdfImage
{
    int width = 0;
    int height = 0;
    QString encoding;
};
QList<PdfImage> pdfImages(const QString &path)
{
    QList<PdfImage> images;
    // The table starts with a header and a line of dashes, which mid(2) drops below.
    const QStringList lines = tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                  .split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(2)) {
        // Columns are padded with runs of blanks; simplified() makes each run one blank, so that
        // splitting gives fixed indexes: 3 is the width, 4 the height and 8 the encoding.
        const QStringList cells = line.simplified().split(u' ');
        // Index 8 is read below, so a shorter row is passed over instead of reading past the end
        // of the list.
        if (cells.size() > 8)
            images.append({cells.at(3).toInt(), cells.at(4).toInt(), cells.at(8)});
    }
    return images;
}

// pdfinfo's "Page size" in points, and the page count.
QSizeF pdfPageSize(const QString &path, int *pages = nullptr)
{
    const QString info = tool(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
    // Without a match captured(1) is empty and toInt() gives 0, so a file pdfinfo can't read shows
    // up as zero pages.
    if (pages)
        *pages =
            QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info).captured(1).toInt();
    return size.hasMatch() ? QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())
                           : QSizeF();
}

// The first image of a PDF as pixels (pdfimages -png).
QImage firstPdfImage(const QTemporaryDir &dir, const QString &path)
{
    // pdfimages takes a stem and adds a running number and the suffix itself, so the first image
    // lands in extracted-000.png.
    const QString stem = dir.filePath(QStringLiteral("extracted"));
    tool(QStringLiteral("pdfimages"),
         {QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"), path, stem});
    // If nothing was extracted, this is a null image, whose size then fails the comparison with
    // the expected page.
    return QImage(stem + QStringLiteral("-000.png"));
}

// Compares colours only: both images go to RGB32 first, so a decoded file and a rendered page may
// differ in format and still be equal.
bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    // Goes row by row and compares width × 4 bytes, the pixels of an RGB32 row, so it needs no
    // assumption about how rows follow one another in memory.
    for (int y = 0; y < left.height(); ++y)
        if (memcmp(left.constScanLine(y), right.constScanLine(y), size_t(left.width()) * 4) != 0)
            return false;
    return true;
}

// Black dots where grey is below 128, as a thermal printer sees them.
bool sameDots(const QImage &a, const QImage &b, int *black = nullptr)
{
    if (a.size() != b.size())
        return false;
    // Counts the black dots of the first image. Every dot counted has already matched, so on
    // success the number holds for both images.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool left = qGray(a.pixel(x, y)) < 128;
            if (left != (qGray(b.pixel(x, y)) < 128))
                return false;
            count += left;
        }
    // Written only when the images match; after a false result the caller's number is unchanged.
    if (black)
        *black = count;
    return true;
}

//! A print dialog the user cancels.
class CancellingPrinter final : public DocumentPrinter
{
public:
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget>, PrintJob job) override
    {
        // The job is recorded before the dialog is "cancelled", so a test can tell a cancelled
        // dialog from one that was never opened.
        jobs.append(job);
        // A null device is the sign for a cancelled dialog, which autoPrint is expected to turn
        // into the value false.
        co_return std::unique_ptr<QPagedPaintDevice>();
    }
    bool succeeded(const QPagedPaintDevice &) const override { return false; }
    QList<PrintJob> jobs;
};

} // namespace

// The settings test carries this enum in a data column, and QTest passes such columns through the
// metatype system.
Q_DECLARE_METATYPE(YaziciTipi)

class TestDesignExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Installs a printer that writes PDF files and returns it, so the test can inspect its jobs()
    // and files(). It must be called before the code that prints, since the exporter has no
    // printer argument and finds it through the seam.
    std::shared_ptr<PdfFileDocumentPrinter>
    pdfPrinter(const QString &folder = QStringLiteral("pdf"))
    {
        auto printer = std::make_shared<PdfFileDocumentPrinter>(m_dir->filePath(folder));
        // Searches in these tests rely on the two entries: "zebra" and "lazer" each occur in just
        // one printer's name, and "epson" occurs in neither entry.
        printer->setPrinters(QList<SystemPrinterInfo>{
            {QStringLiteral("Zebra_ZD220"), QString(), QString(), QStringLiteral("Zebra ZPL"),
             false},
            {QStringLiteral("Ofis_Lazer"), QStringLiteral("HP LaserJet Kat 2"), QString(),
             QString(), true}});
        // This replaces the printer for the whole process, not just for one test; cleanup() undoes
        // it.
        PrintSeams::setPrinter(printer);
        return printer;
    }

private slots:
    void initTestCase()
    {
        // Several checks compare with Turkish texts, so the language is fixed before any test
        // runs.
        core::Lang::load(QStringLiteral("tr"));
        // The PDF checks depend on this program. Failing here stops the whole run with a clear
        // cause instead of as puzzling image counts later.
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty());
    }
    // Runs before each data row, not just each test function, so the settings one row saves can't
    // choose the printer of the next.
    void init()
    {
        // Assigning a new directory destroys the one before, and QTemporaryDir deletes its files
        // with it.
        m_dir = std::make_unique<QTemporaryDir>();
        // The stored key goes first and the service forgets second, so that settings read
        // afterwards come from a store that no longer has them.
        core::AppContext::instance().preferences().remove(
            QLatin1String(YaziciAyarlari::kPreferenceKey));
        YaziciAyarlariService::forget();
    }
    // Runs after a failed row as well, so a printer installed by a test doesn't stay for the next
    // one.
    void cleanup() { PrintSeams::reset(); }

    void safeNames_data();
    void safeNames();
    void captureSizesAndTheirCap_data();
    void captureSizesAndTheirCap();
    void resolvingTheDesign();
    void pngIsTheRenderersPage();
    void pdfHoldsThePageImage_data();
    void pdfHoldsThePageImage();
    void checkBeforePrintingRefusesBadCodes();
    void findPrinter_data();
    void findPrinter();
    void directPrintNamesItsPrinterAndJob();
    void autoPrintChoosesByTheSettings_data();
    void autoPrintChoosesByTheSettings();
    void thermalJobIsThePreviewOverLoopback_data();
    void thermalJobIsThePreviewOverLoopback();
    void thermalPortsOutsideSixteenBitsAreRefused_data();
    void thermalPortsOutsideSixteenBitsAreRefused();
};

// Each refused character becomes one underscore and runs aren't merged: "../../" is six characters
// and gives six underscores. Turkish letters and inner blanks stay, Arabic letters don't.
void TestDesignExport::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("turkish and a slash") << u"Üye Kartı / 2024"_s << u"Üye Kartı _ 2024"_s;
    QTest::newRow("colon and hash") << u"Bilet: Konser #1"_s << u"Bilet_ Konser _1"_s;
    QTest::newRow("asterisks") << u"***"_s << u"___"_s;
    // The fallback name is for names with nothing but blanks, or nothing at all. The asterisks
    // above do leave something, namely underscores, and so keep them.
    QTest::newRow("blanks only") << u"   "_s << u"tasarim"_s;
    QTest::newRow("empty") << QString() << u"tasarim"_s;
    QTest::newRow("a path") << u"../../etc/passwd"_s << u"______etc_passwd"_s;
    QTest::newRow("arabic letters") << u"بطاقة"_s << u"_____"_s;
    // The limit counts characters: 70 letters go in and the first 60 come out.
    QTest::newRow("cut at 60") << QString(70, u'a') << QString(60, u'a');
}

void TestDesignExport::safeNames()
{
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(BiletExporter::safeName(name), safe);
    // The same rows go through jobName(), so a print job and an exported file of one design can't
    // drift apart in naming.
    TasarimModel design;
    design.name = name;
    // One rule for the job and the file.
    QCOMPARE(BiletExporter::jobName(design), safe);
}

void TestDesignExport::captureSizesAndTheirCap_data()
{
    QTest::addColumn<int>("dpi");
    // The device pixel ratio asked for; the next column is the one expected after the cap.
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("captured");
    QTest::addColumn<QSize>("image");
    QTest::newRow("300 dpi 1x") << 300 << 1.0 << 1.0 << QSize(945, 591);
    // The logical page is about 1889.8 × 1181.1. Doubled it has some 8.9 million pixels, far under
    // the cap, so the ratio stays 2.
    QTest::newRow("600 dpi 2x") << 600 << 2.0 << 2.0 << QSize(3780, 2363);
    // The logical page is about 3779.5 × 2362.2, or 8.93 million pixels. Four times that in each
    // direction would be 142.8 million, so the ratio falls to √(80 000 000 / 8 928 000) ≈ 2.9934.
    QTest::newRow("1200 dpi 4x") << 1200 << 4.0 << 2.9934 << QSize(11314, 7071);
}

// The size a page is captured at, and the 80 000 000 pixel cap of a capture.
void TestDesignExport::captureSizesAndTheirCap()
{
    QFETCH(int, dpi);
    QFETCH(double, ratio);
    QFETCH(double, captured);
    QFETCH(QSize, image);
    const TasarimModel design = card();
    // Pixels per millimetre are dpi / 25.4. The ratio isn't part of this size; it is applied
    // separately below.
    const QSizeF logical = DesignRenderer::pageSize(design, dpi / 25.4);
    const double made = BiletExporter::captureRatio(logical, ratio);
    QVERIFY2(std::abs(made - captured) < 1e-3, qPrintable(QString::number(made, 'f', 5)));
    const QSizeF pixels = logical * made;
    // One pixel of slack covers rounding: the capped height comes to about 7071.07, which rounds
    // up to 7072, while the table says 7071.
    QVERIFY2(std::abs(std::ceil(pixels.width()) - image.width()) <= 1 &&
                 std::abs(std::ceil(pixels.height()) - image.height()) <= 1,
             qPrintable(QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height())));
    // A capped capture lies exactly on the limit, so the extra 1 only absorbs floating-point error
    // in the product.
    QVERIFY(pixels.width() * pixels.height() <= BiletExporter::kMaxCapturePixels + 1);
}

// Goes through the sources a request can name and their precedence, then through what parameters
// do to the design. Most steps call resolveModel() directly, as rendering isn't in question here.
void TestDesignExport::resolvingTheDesign()
{
    // Neither a design nor its JSON.
    const Outcome<QByteArray> none = run(BiletExporter::toPng({}));
    QCOMPARE(none.errorType, u"argument"_s);
    QCOMPARE(*none.error, u"tasarimJson veya tasarim parametresi verilmelidir"_s);
    // JSON that is no object fails; a design given beside it wins and the JSON is never read.
    const Outcome<QByteArray> array =
        run(BiletExporter::toPng(requestForJson(QStringLiteral("[1, 2]"))));
    QCOMPARE(array.errorType, u"argument"_s);
    ExportRequest both = requestFor(card());
    both.tasarimJson = QStringLiteral("{not json");
    QCOMPARE(BiletExporter::resolveModel(both).name, u"Üye Kartı"_s);
    // Parameters fill a copy; none leave the placeholders as they are.
    ExportRequest filled = requestFor(card(), member(u"Ayşe"_s));
    // The cast is unchecked and holds only because card() puts its dynamic text at index 1.
    const auto text = [](const TasarimModel &model) {
        return static_cast<const DynamicTextLayer &>(*model.layers.at(1)).resolve();
    };
    QCOMPARE(text(BiletExporter::resolveModel(filled)), u"Ayşe"_s);
    filled.parameters.clear();
    QCOMPARE(text(BiletExporter::resolveModel(filled)), u"Ad Soyad"_s);
    QCOMPARE(text(*filled.tasarim), u"Ad Soyad"_s);
    // The JSON form reads the same design.
    const TasarimModel original = card();
    // Writing the design out and reading it back must give an equal model, so a property lost on
    // either way fails here.
    const QString json = QString::fromUtf8(original.toJson().toJson());
    QCOMPARE(BiletExporter::resolveModel(requestForJson(json)), original);
}

// The PNG is the renderer's page at dpi ÷ 25.4 pixels per millimetre, pixel for pixel.
void TestDesignExport::pngIsTheRenderersPage()
{
    ExportRequest request = requestFor(card(), member(u"Zeynep Kaya"_s));
    const Outcome<QByteArray> png = run(BiletExporter::toPng(request));
    // Leaves the test with the task's own error text when there is no value, so the dereference
    // below is reached only with one.
    QVERIFY2(png.value, qPrintable(png.error.value_or(QString())));
    QImage decoded;
    QVERIFY(decoded.loadFromData(*png.value, "PNG"));
    QCOMPARE(decoded.size(), QSize(945, 591));
    // The expected page uses the same resolved model, parameters included. The 300 repeats the
    // default of requestFor() and has to change with it.
    const QImage expected =
        DesignRenderer::render(BiletExporter::resolveModel(request), 300 / 25.4);
    QVERIFY(samePixels(decoded, expected));
    // The estimate the preview shows: about 2.1 MB of pixels.
    QCOMPARE(QString::number(945.0 * 591 * 4 / 1048576, 'f', 1), u"2.1"_s);

    // JPEG at a quality: smaller at 30 than at 100, both the page's size.
    const Outcome<QByteArray> low = run(BiletExporter::toJpeg(request, 30));
    const Outcome<QByteArray> high = run(BiletExporter::toJpeg(request, 100));
    // Both values must exist before their sizes are compared.
    QVERIFY(low.value && high.value);
    QVERIFY(low.value->size() < high.value->size());
    // QBuffer works on a non-const array, hence a copy of the constant outcome.
    QByteArray lowBytes = *low.value;
    QBuffer buffer(&lowBytes);
    // The reader opens the buffer itself and takes the size from the JPEG data without needing the
    // decoded picture.
    QImageReader reader(&buffer, "JPEG");
    QCOMPARE(reader.size(), QSize(945, 591));
}

void TestDesignExport::pdfHoldsThePageImage_data()
{
    QTest::addColumn<bool>("jpeg");
    // The word pdfimages prints in its encoding column for the row's kind of image.
    QTest::addColumn<QString>("encoding");
    QTest::newRow("png") << false << u"image"_s;
    QTest::newRow("jpeg") << true << u"jpeg"_s;
}

// One page of 226.8 × 141.7 points for 80 × 50 mm, holding only the page's image across it:
// lossless (the very pixels) from the PNG choice, DCT from the JPEG one.
void TestDesignExport::pdfHoldsThePageImage()
{
    QFETCH(bool, jpeg);
    QFETCH(QString, encoding);
    ExportRequest request = requestFor(card(), member(u"Zeynep Kaya"_s));
    const Outcome<QByteArray> pdf = run(BiletExporter::toPdf(request, jpeg));
    QVERIFY2(pdf.value, qPrintable(pdf.error.value_or(QString())));
    // pdfinfo and pdfimages work on files, so the bytes go to the test's temporary directory
    // first.
    const QString path = writeTemp(*m_dir, u"kart.pdf"_s, *pdf.value);
    int pages = 0;
    const QSizeF size = pdfPageSize(path, &pages);
    QCOMPARE(pages, 1);
    // A point is 1/72 inch: 80 / 25.4 × 72 = 226.77 and 50 / 25.4 × 72 = 141.73. Comparing text
    // with one decimal does the rounding.
    QCOMPARE(QString::number(size.width(), 'f', 1), u"226.8"_s);
    QCOMPARE(QString::number(size.height(), 'f', 1), u"141.7"_s);
    const QList<PdfImage> images = pdfImages(path);
    // A second image would mean that a layer, such as the QR code, was drawn on its own beside the
    // page's picture.
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().width, 945);
    QCOMPARE(images.first().height, 591);
    QCOMPARE(images.first().encoding, encoding);
    // The design's name has to appear in the document information.
    QVERIFY(tool(QStringLiteral("pdfinfo"), {path}).contains(u"Üye Kartı"_s));
    // Only the lossless form can be compared pixel by pixel; JPEG changes pixels by design.
    if (!jpeg) {
        const QImage expected =
            DesignRenderer::render(BiletExporter::resolveModel(request), 300 / 25.4);
        QVERIFY(samePixels(firstPdfImage(*m_dir, path), expected));
    }
}

// A QR code too long for its level and an EAN-13 of letters would print as an empty square and
// an error text: printing refuses, naming both; exports keep their markers; a sound card prints.
void TestDesignExport::checkBeforePrintingRefusesBadCodes()
{
    // Installed before the refused prints, so that an empty file list later shows that nothing got
    // as far as the printer.
    auto printer = pdfPrinter();
    TasarimModel bad = card();
    auto &qr = static_cast<QrLayer &>(*bad.layers.at(2));
    // Level H gives the most room to error correction and so the least to data.
    qr.errorLevel = QrLayer::kLevelH;
    auto barcode = BarcodeLayer::defaults(QStringLiteral("b"));
    barcode->name = QStringLiteral("Barkod");
    barcode->barcodeType = BarcodeKind::Ean13;
    barcode->data = QStringLiteral("{{ean}}");
    // The barcode becomes layer 3, which is the index used further down to hide it.
    bad.layers.push_back(std::move(barcode));
    TasarimParameters values = member(u"Ali"_s);
    // Takes the place of the short member number that member() supplies.
    values.insert(QStringLiteral("uyeNo"), QString(3000, u'7'));
    // The length of 13 is right and just the last two characters are letters, so it is the content
    // that gets refused, not the length.
    values.insert(QStringLiteral("ean"), QStringLiteral("59012341234AB"));

    const Outcome<bool> refused = run(BiletExporter::autoPrint(nullptr, bad, values));
    QCOMPARE(refused.errorType, u"check"_s);
    // One message carries both problems, each as the layer's name, a colon and the text. Both are
    // checked, so a check that stops at the first problem fails.
    QVERIFY2(refused.error->contains(u"Üye QR: "_s + core::Lang::txt(u"qr_cok_uzun"_s)),
             qPrintable(*refused.error));
    QVERIFY2(refused.error->contains(u"Barkod: "_s + core::Lang::txt(u"barkod_gecersiz"_s)),
             qPrintable(*refused.error));
    QVERIFY(printer->files().isEmpty());
    // Each printing path checks.
    ExportRequest request = requestFor(bad, values);
    QCOMPARE(run(BiletExporter::directPrintPdf(nullptr, request, u"zebra"_s)).errorType,
             u"check"_s);
    // No printer is involved in making ESC/POS bytes, and still the check comes first, so bad
    // codes can't get out by that way either.
    QCOMPARE(run(BiletExporter::toEscPosBytes(request, {})).errorType, u"check"_s);
    QVERIFY(printer->files().isEmpty());
    // A hidden layer prints nothing and is not checked.
    TasarimModel hidden = bad;
    hidden.layers.at(2)->visible = false;
    hidden.layers.at(3)->visible = false;
    // The check gets the design with its parameters already filled in, because the bad values come
    // from them and not from the design.
    QVERIFY(BiletExporter::printProblems(hidden.withRuntimeParameters(values)).isEmpty());
    // An export shows the markers.
    const Outcome<QByteArray> png = run(BiletExporter::toPng(request));
    QVERIFY(png.value && !png.value->isEmpty());

    // The same card with sound values prints.
    const Outcome<bool> printed = run(BiletExporter::autoPrint(nullptr, card(), member(u"Ali"_s)));
    QVERIFY2(printed.value && *printed.value, qPrintable(printed.error.value_or(QString())));
    // One file in total: the refused attempts above left none behind.
    QCOMPARE(printer->files().size(), 1);
}

void TestDesignExport::findPrinter_data()
{
    QTest::addColumn<QString>("name");
    // Empty means that no printer may be found.
    QTest::addColumn<QString>("found");
    // A part of the name is enough and case doesn't count.
    QTest::newRow("two letters, other case") << u"ZE"_s << u"Zebra_ZD220"_s;
    QTest::newRow("description, second pass") << u"laserjet"_s << u"Ofis_Lazer"_s;
    QTest::newRow("model, second pass") << u"zpl"_s << u"Zebra_ZD220"_s;
    // "Ofis" is the second printer's name and in the first one's description: the name wins.
    QTest::newRow("name before description") << u"ofis"_s << u"Ofis_Lazer"_s;
    QTest::newRow("none") << u"epson"_s << QString();
}

void TestDesignExport::findPrinter()
{
    QFETCH(QString, name);
    QFETCH(QString, found);
    // The order matters: the first entry has "Ofis" in its description, so a search trying name
    // and description together for each printer would stop there instead of at Ofis_Lazer.
    const QList<SystemPrinterInfo> printers{
        {QStringLiteral("Zebra_ZD220"), QStringLiteral("Ofis etiket"), QString(),
         QStringLiteral("Zebra ZPL"), false},
        {QStringLiteral("Ofis_Lazer"), QStringLiteral("HP LaserJet"), QString(), QString(), false}};
    const std::optional<SystemPrinterInfo> printer = BiletExporter::findPrinter(printers, name);
    QCOMPARE(printer ? printer->name : QString(), found);
}

// Direct printing goes to the printer found, named after the job or the design, at the stored
// resolution; no name and no match are errors.
void TestDesignExport::directPrintNamesItsPrinterAndJob()
{
    auto printer = pdfPrinter();
    // 150 dpi instead of the default 300, so the image size checked below shows that the request's
    // resolution is used.
    ExportRequest request = requestFor(card(), member(u"Ali"_s), 150);
    // A name of blanks counts as no name: an argument error, unlike the state error for a proper
    // name that matches nothing.
    QCOMPARE(run(BiletExporter::directPrintPdf(nullptr, request, u"  "_s)).errorType,
             u"argument"_s);
    const Outcome<bool> missing = run(BiletExporter::directPrintPdf(nullptr, request, u"epson"_s));
    QCOMPARE(missing.errorType, u"state"_s);
    QCOMPARE(*missing.error, u"Yazıcı bulunamadı: epson"_s);

    Outcome<bool> printed = run(BiletExporter::directPrintPdf(nullptr, request, u"zebra"_s));
    QVERIFY2(printed.value && *printed.value, qPrintable(printed.error.value_or(QString())));
    // The last argument names the job; the call before leaves it out and gets the design's name.
    printed = run(BiletExporter::directPrintPdf(nullptr, request, u"lazer"_s, u"Test yazdır"_s));
    QVERIFY(printed.value && *printed.value);
    // Two jobs for four calls: the two that failed never reached the printer.
    QCOMPARE(printer->jobs().size(), 2);
    QCOMPARE(printer->jobs().at(0).printer, u"Zebra_ZD220"_s);
    QCOMPARE(printer->jobs().at(0).name, u"Üye Kartı"_s);
    QCOMPARE(printer->jobs().at(1).printer, u"Ofis_Lazer"_s);
    QCOMPARE(printer->jobs().at(1).name, u"Test yazdır"_s);
    // The page at 150 dpi: 472 × 295 pixels on a page of the design's size.
    const QList<PdfImage> images = pdfImages(printer->files().first());
    QCOMPARE(images.size(), 1);
    // Fractions round up: 80 × 150 / 25.4 = 472.44 gives 473 and 50 × 150 / 25.4 = 295.28 gives
    // 296.
    QCOMPARE(QSize(images.first().width, images.first().height), QSize(473, 296));
    const QSizeF size = pdfPageSize(printer->files().first());
    // The page size passes through a paged device here, so it may be off by a little over half a
    // point.
    QVERIFY2(std::abs(size.width() - 226.8) < 0.6 && std::abs(size.height() - 141.7) < 0.6,
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
}

void TestDesignExport::autoPrintChoosesByTheSettings_data()
{
    QTest::addColumn<YaziciTipi>("tipi");
    QTest::addColumn<QString>("printerName");
    QTest::addColumn<bool>("withHost");
    QTest::addColumn<int>("dpi");
    // "dialog", "direct" or "thermal", and the resolution the page was drawn at.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("drawnDpi");
    // A name and a host are both given although the type is "none", so the row shows that the type
    // alone rules them out.
    QTest::newRow("none") << YaziciTipi::yok << u"zebra"_s << true << 300 << u"dialog"_s << 300;
    QTest::newRow("system without a name")
        << YaziciTipi::sistem << QString() << false << 300 << u"dialog"_s << 300;
    // The direct path draws at the stored resolution as it is; the thermal rows below show 600
    // brought down to 300 and 100 brought up to 150.
    QTest::newRow("system by name at 600")
        << YaziciTipi::sistem << u"zebra"_s << false << 600 << u"direct"_s << 600;
    // Without a host the job goes to the dialog, and 100 dpi stays 100, so the thermal limits
    // don't apply on this path.
    QTest::newRow("thermal without a host")
        << YaziciTipi::ipTermal << QString() << false << 100 << u"dialog"_s << 100;
    QTest::newRow("thermal at 600 draws at 300")
        << YaziciTipi::ipTermal << QString() << true << 600 << u"thermal"_s << 300;
    QTest::newRow("thermal at 100 draws at 150")
        << YaziciTipi::ipTermal << QString() << true << 100 << u"thermal"_s << 150;
}

void TestDesignExport::autoPrintChoosesByTheSettings()
{
    QFETCH(YaziciTipi, tipi);
    QFETCH(QString, printerName);
    QFETCH(bool, withHost);
    QFETCH(int, dpi);
    QFETCH(QString, path);
    QFETCH(int, drawnDpi);
    // Both printers are ready in every row. A job taking the wrong path therefore turns up at the
    // other one instead of vanishing.
    auto printer = pdfPrinter();
    testsupport::FakeThermalPrinter thermal;
    QVERIFY(thermal.listen());
    YaziciAyarlari settings;
    settings.tipi = tipi;
    if (!printerName.isEmpty())
        settings.sistemYaziciAdi = printerName;
    if (withHost)
        settings.ipHost = QStringLiteral("127.0.0.1");
    // The port is set in every row, so of the network settings it is the host alone that decides.
    settings.ipPort = thermal.port();
    settings.dpi = dpi;
    // autoPrint() takes no settings; it reads the stored ones, so they must be saved before it
    // runs.
    QVERIFY(YaziciAyarlariService::save(settings));

    // Has to exist before the print starts, as the resolution is checked through a line logged
    // while drawing.
    testsupport::LogCapture log;
    const Outcome<bool> printed = run(BiletExporter::autoPrint(nullptr, card(), member(u"Ali"_s)));
    QVERIFY2(printed.value && *printed.value, qPrintable(printed.error.value_or(QString())));
    // Pixels per millimetre with three decimals, for example 300 / 25.4 = 11.811 and 150 / 25.4 =
    // 5.906.
    const QString drawnAt = QStringLiteral("pxPerMm=") + QString::number(drawnDpi / 25.4, 'f', 3);
    QVERIFY2(log.contains(drawnAt), qPrintable(log.lines().join(u'\n')));
    if (path == u"thermal") {
        // The job arrives over a socket and may be complete only after autoPrint() has ended,
        // hence the retrying check.
        QTRY_COMPARE(thermal.jobs().size(), 1);
        // Drawn at 300 or at 150 dpi, the job arrives 576 dots wide: the drawing resolution
        // doesn't set the printed width.
        QCOMPARE(thermal.jobs().first().image.width(), 576);
        QVERIFY(printer->jobs().isEmpty());
        return;
    }
    QCOMPARE(printer->jobs().size(), 1);
    // The dialog path passes no printer name, even in the first row, where the settings hold one.
    QCOMPARE(printer->jobs().first().printer, path == u"direct" ? u"Zebra_ZD220"_s : QString());
    QVERIFY(thermal.jobs().isEmpty());

    // The dialog cancelled: false, nothing printed.
    if (path == u"dialog") {
        // The stored settings are still those of the row, so the second run takes the dialog path
        // again, now with a printer that cancels.
        auto cancelling = std::make_shared<CancellingPrinter>();
        PrintSeams::setPrinter(cancelling);
        const Outcome<bool> cancelled = run(BiletExporter::autoPrint(nullptr, card(), {}));
        // Cancelling is a normal end with the value false, not an error.
        QVERIFY(cancelled.value && !*cancelled.value);
        QCOMPARE(cancelling->jobs.size(), 1);
    }
}

void TestDesignExport::thermalJobIsThePreviewOverLoopback_data()
{
    QTest::addColumn<bool>("raster");
    QTest::addColumn<KagitBoyutu>("paper");
    QTest::addColumn<int>("width");
    QTest::newRow("raster, 80 mm") << true << KagitBoyutu::mm80 << 576;
    QTest::newRow("columns, 58 mm") << false << KagitBoyutu::mm58 << 384;
}

// A member card with an Arabic name reaches the fake printer as the exporter's thresholded page,
// dot for dot, with its feed and cut.
void TestDesignExport::thermalJobIsThePreviewOverLoopback()
{
    QFETCH(bool, raster);
    QFETCH(KagitBoyutu, paper);
    QFETCH(int, width);
    testsupport::FakeThermalPrinter printer;
    QVERIFY(printer.listen());
    const ExportRequest request = requestFor(card(), member(u"محمد العلي"_s), 203);
    const ThermalRequest thermal = thermalFor(paper, raster, 3);
    const Outcome<QImage> page = run(BiletExporter::thermalPage(request, thermal));
    QVERIFY(page.value);
    QCOMPARE(page.value->width(), width);
    // The height follows the page's shape: 576 × 50 / 80 = 360 and 384 × 50 / 80 = 240.
    QCOMPARE(page.value->height(), int(std::round(width * 50.0 / 80)));

    // Uses the same request and thermal settings as the preview above; otherwise the two pictures
    // couldn't be compared dot for dot.
    const Outcome<bool> sent = run(BiletExporter::printEscPosOverTcp(
        request, thermal, QStringLiteral("127.0.0.1"), printer.port()));
    QVERIFY2(sent.value && *sent.value, qPrintable(sent.error.value_or(QString())));
    QTRY_COMPARE(printer.jobs().size(), 1);
    const testsupport::ThermalJob &job = printer.jobs().first();
    // Comes before the other checks on the job, so that data the fake printer couldn't follow is
    // reported with its reason.
    QVERIFY2(job.fault.isEmpty(), qPrintable(job.fault));
    QCOMPARE(job.raster, raster);
    QCOMPARE(job.feedLines, 3);
    QVERIFY(job.cut);
    QVERIFY(!job.drawer);
    // The column form pads the last band of 24 dots with white.
    const QImage received = job.image.copy(0, 0, page.value->width(), page.value->height());
    int black = 0;
    QVERIFY(sameDots(received, *page.value, &black));
    // Two blank pages would match as well, so a fair number of black dots is required.
    QVERIFY2(black > 1000, qPrintable(QString::number(black)));
    QCOMPARE(printer.openConnections(), 0);

    // The name is in the page: another member's card differs.
    ExportRequest other = request;
    // Everything but the name stays the same. Without this comparison a name missing from both
    // preview and job would go unnoticed.
    other.parameters = member(u"فاطمة"_s);
    const Outcome<QImage> otherPage = run(BiletExporter::thermalPage(other, thermal));
    QVERIFY(otherPage.value && !sameDots(*otherPage.value, *page.value));
}

void TestDesignExport::thermalPortsOutsideSixteenBitsAreRefused_data()
{
    // A plain int, since the values under test don't fit a 16-bit port.
    QTest::addColumn<int>("port");
    QTest::newRow("0") << 0;
    // One above the largest port, 65535; cut to 16 bits it would be 0.
    QTest::newRow("65536") << 65536;
    // 70000 mod 65536 would reach port 4464.
    QTest::newRow("70000") << 70000;
    // Cut to 16 bits this would be 65535, a valid port.
    QTest::newRow("negative") << -1;
}

void TestDesignExport::thermalPortsOutsideSixteenBitsAreRefused()
{
    QFETCH(int, port);
    testsupport::FakeThermalPrinter printer;
    QVERIFY(printer.listen());
    const Outcome<bool> sent = run(BiletExporter::printEscPosOverTcp(
        requestFor(card()), {}, QStringLiteral("127.0.0.1"), port));
    QCOMPARE(sent.errorType, u"argument"_s);
    QCOMPARE(*sent.error, core::Lang::txt(u"port_gecersiz"_s));
    // Stored settings with such a port refuse the same way.
    YaziciAyarlari settings;
    settings.tipi = YaziciTipi::ipTermal;
    settings.ipHost = QStringLiteral("127.0.0.1");
    settings.ipPort = port;
    // Saving accepts the port. The refusal comes when printing, which the next check expects.
    QVERIFY(YaziciAyarlariService::save(settings));
    QCOMPARE(run(BiletExporter::autoPrint(nullptr, card(), {})).errorType, u"argument"_s);
    // Gives the event loop time to deliver a stray connection, so that the empty job list means
    // something.
    QTest::qWait(50);
    QVERIFY(printer.jobs().isEmpty());
}

// The test class is declared in this source file, so its generated meta-object code is included
// right below.
QTEST_MAIN(TestDesignExport)
#include "tst_design_export.moc"
