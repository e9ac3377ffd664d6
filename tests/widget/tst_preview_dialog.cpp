// The preview and export dialog: the size line and its warning, the resolution controls, the
// files it saves (read back, with pdfimages for the PDF's embedded encoding), the busy buttons,
// printing through the print dialog and the embedded form. Screenshots with STRAVON_RENDER_DIR.

#include "core/i18n/lang.h"
#include "support/render.h"
#include "theme_fixture.h"
#include "widget/print/bilet_exporter.h"
#include "widget/print/print_seams.h"
#include "widget/print/tasarim_layers.h"
#include "widget/print/tasarim_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace widget;
using namespace Qt::StringLiterals;

namespace {

// Builds the design most tests here share: layer 0 is the text, layer 1 the QR code. Keep that
// order, because printsThroughTheDialog casts layer 1 to QrLayer without a check. The page size is
// left at its default of 80 × 50 mm, from which the expected pixel sizes and the dialog title are
// worked out.
TasarimModel bilet(const QString &name = u"Bilet"_s)
{
    TasarimModel design;
    design.name = name;
    auto title = TextLayer::defaults(u"t"_s);
    title->text = u"Konser · حفلة"_s;
    title->xMm = 5, title->yMm = 5, title->widthMm = 70, title->heightMm = 14;
    title->style.fontSize = 24;
    design.layers.push_back(std::move(title));
    auto code = QrLayer::defaults(u"q"_s);
    code->data = u"BILET-42"_s;
    code->xMm = 52, code->yMm = 22, code->widthMm = 24, code->heightMm = 24;
    design.layers.push_back(std::move(code));
    return design;
}

// Runs `pdfimages -list` on the file and returns the encoding of its single image. The tool prints
// two heading lines and then one line for each image, so three lines mean one image. With another
// count the result is a text such as "<2 images>", which fails the caller's comparison and shows
// why; if the tool printed nothing, it reads "<-2 images>".
QString pdfImageEncoding(const QString &path)
{
    QProcess process;
    process.start(u"pdfimages"_s, {u"-list"_s, path});
    process.waitForFinished(20000);
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() != 3)
        return u"<%1 images>"_s.arg(lines.size() - 2);
    // The columns are padded with runs of blanks; simplified() reduces each run to one, so that
    // index 8 is the ninth column, the encoding. value() gives an empty string where the line is
    // shorter.
    return lines.at(2).simplified().split(u' ').value(8);
}

//! A print dialog the user confirms: the page goes into a PDF, after a wait.
class RecordingPrinter final : public DocumentPrinter
{
public:
    explicit RecordingPrinter(QString folder)
        : m_files(std::move(folder))
    {}
    // Counts the call and hands the job to the PDF printer. The count rises as soon as open() is
    // entered, before anything is awaited, so a test can tell a printer that was asked from one
    // that was not. The job is moved on and must not be read afterwards.
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> open(QPointer<QWidget> context,
                                                         PrintJob job) override
    {
        ++opened;
        QCoro::Task<std::unique_ptr<QPagedPaintDevice>> opening =
            m_files.open(context, std::move(job));
        co_return co_await std::move(opening);
    }
    // Asks the same PdfFileDocumentPrinter that made the device in open().
    bool succeeded(const QPagedPaintDevice &device) const override
    {
        return m_files.succeeded(device);
    }
    QStringList files() const { return m_files.files(); }
    int opened = 0;

private:
    PdfFileDocumentPrinter m_files;
};

} // namespace

class TestPreviewDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // Replaced in init(), which also removes the previous test's folder; cleanup() leaves it in
    // place.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The file names the dialog suggested to the path chooser, in order of the calls.
    QStringList m_offered;
    // What the chooser returns to the dialog: a path, or nothing for a user who cancelled.
    std::optional<QString> m_answer;

    // Looks through all descendants by object name. The callers use the result without testing it
    // for null, so the warning is what names an object that was renamed or removed.
    template <typename T> static T *child(QWidget *dialog, const char *name)
    {
        T *found = dialog->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }
    static QString sizeLine(PreviewDialog &dialog)
    {
        return child<QLabel>(&dialog, "previewSizeLine")->text();
    }
    // True when all four buttons are enabled. The negated result therefore says that at least one
    // of them is off, not that all are.
    static bool buttonsEnabled(PreviewDialog &dialog)
    {
        for (const char *name : {"previewPng", "previewJpeg", "previewPdf", "previewPrint"})
            if (!child<QPushButton>(&dialog, name)->isEnabled())
                return false;
        return true;
    }
    // Chooses an entry as a user would. QComboBox emits activated() for user interaction but not
    // for setCurrentIndex(), so it is emitted by hand. The resolution must be in the list:
    // findData() gives -1 for any other.
    static void chooseDpi(PreviewDialog &dialog, int dpi)
    {
        auto *box = child<QComboBox>(&dialog, "previewDpi");
        const int index = box->findData(dpi);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static void chooseRatio(PreviewDialog &dialog, double ratio)
    {
        auto *box = child<QComboBox>(&dialog, "previewRatio");
        const int index = box->findData(ratio);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Emitting returnPressed() directly also goes past the check QLineEdit makes when it has a
    // validator, which would hold the signal back for unacceptable input. Out-of-range text thus
    // reaches the dialog's own handling.
    static void typeDpi(PreviewDialog &dialog, const QString &text)
    {
        auto *field = child<QLineEdit>(&dialog, "previewCustomDpi");
        field->setText(text);
        emit field->returnPressed();
    }

private slots:
    void initTestCase() { core::Lang::load(u"tr"_s); }
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_offered.clear();
        m_answer.reset();
        // Stands in for the file dialog. The lambda holds `this` and reads m_answer at the time of
        // the call, so a test can set a different answer before each export.
        setSavePathChooser([this](const QString &suggested, const QString &) {
            m_offered.append(suggested);
            return m_answer;
        });
    }
    void cleanup()
    {
        // Chooser and printer are process-wide. They are put back after each test so that the next
        // one does not meet this object's lambda or an earlier test's RecordingPrinter.
        setSavePathChooser({});
        PrintSeams::reset();
        m_theme.reset();
    }

    void sizeLineAndWarning_data();
    void sizeLineAndWarning();
    void resolutionControls();
    void dpiLabels();
    void exportsSavedAsChosen();
    void pdfEmbedsTheChosenEncoding_data();
    void pdfEmbedsTheChosenEncoding();
    void savingFailsAndCancels();
    void printsThroughTheDialog();
    void closingDuringThePauseprintsNothing();
    void embeddedIsOnlyThePage();
    void showOpensAModalDialogUntilClosed();
    void screenshots();
};

// The sizes are millimetres / 25.4 × dpi × ratio, rounded: 80 mm at 300 dpi is 944.9, so 945
// pixels, and 50 mm is 590.6, so 591. The megabytes count four bytes a pixel: 945 × 591 × 4 = 2
// 233 980 bytes, divided by 1 048 576, is 2.1.
void TestPreviewDialog::sizeLineAndWarning_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("warned");
    QTest::newRow("initial") << 300 << 1.0 << u"945 × 591 px · ~2.1 MB"_s << false;
    QTest::newRow("600 dpi 2x") << 600 << 2.0 << u"3780 × 2362 px · ~34.1 MB"_s << false;
    QTest::newRow("1200 dpi 4x") << 1200 << 4.0 << u"15118 × 9449 px · ~544.9 MB"_s << true;
}

void TestPreviewDialog::sizeLineAndWarning()
{
    QFETCH(int, dpi);
    QFETCH(double, ratio);
    QFETCH(QString, line);
    QFETCH(bool, warned);
    PreviewDialog dialog(bilet(), false, {});
    dialog.resize(1000, 700);
    dialog.show();
    // The warning label is checked with isVisible(), which is true only while the window holding
    // it is shown as well.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    chooseDpi(dialog, dpi);
    chooseRatio(dialog, ratio);
    QCOMPARE(dialog.dpi(), dpi);
    QCOMPARE(dialog.pixelRatio(), ratio);
    // Only the start is compared, because the percentage that follows depends on the space the
    // layout leaves for the page.
    QVERIFY2(sizeLine(dialog).startsWith(line + u" · Önizleme %"_s), qPrintable(sizeLine(dialog)));
    QCOMPARE(child<QLabel>(&dialog, "previewHighResolution")->isVisible(), warned);
    QCOMPARE(PreviewDialog::isHighResolution(PreviewDialog::outputSize(bilet(), dpi, ratio)),
             warned);
    // The page fits the area at every resolution; the scale shown follows.
    QVERIFY(dialog.previewScale() > 0.02 && dialog.previewScale() < 4);
}

void TestPreviewDialog::resolutionControls()
{
    PreviewDialog dialog(bilet(), false, {});
    QCOMPARE(dialog.dpi(), 300);
    QCOMPARE(dialog.jpegQuality(), 92);
    QVERIFY(!dialog.useJpegInPdf());
    auto *box = child<QComboBox>(&dialog, "previewDpi");
    auto *field = child<QLineEdit>(&dialog, "previewCustomDpi");
    QCOMPARE(box->currentData().toInt(), 300);
    QCOMPARE(field->text(), u"300"_s);
    // Outside 36-2400, or nothing: unchanged.
    for (const QString &typed : {u"35"_s, u"2401"_s, u""_s}) {
        typeDpi(dialog, typed);
        QCOMPARE(dialog.dpi(), 300);
    }
    // Both ends of the range are accepted, 36 and 2400, while the loop above tried their
    // neighbours 35 and 2401.
    typeDpi(dialog, u"36"_s);
    QCOMPARE(dialog.dpi(), 36);
    typeDpi(dialog, u"2400"_s);
    QCOMPARE(dialog.dpi(), 2400);
    // A resolution not listed: nothing selected, the number as the hint.
    typeDpi(dialog, u"254"_s);
    QCOMPARE(dialog.dpi(), 254);
    // QComboBox shows its placeholder text while the current index is -1, which is how an unlisted
    // 254 can still be read in the box.
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->placeholderText(), u"254"_s);
    // Choosing from the list writes the number into the field.
    chooseDpi(dialog, 150);
    QCOMPARE(field->text(), u"150"_s);
    QCOMPARE(dialog.dpi(), 150);
    child<QSlider>(&dialog, "previewJpegQuality")->setValue(40);
    QCOMPARE(dialog.jpegQuality(), 40);
    child<QCheckBox>(&dialog, "previewJpegInPdf")->setChecked(true);
    QVERIFY(dialog.useJpegInPdf());
}

void TestPreviewDialog::dpiLabels()
{
    QCOMPARE(PreviewDialog::dpiLabel(300), u"(baskı)"_s);
    QCOMPARE(PreviewDialog::dpiLabel(1200), u"(arşiv)"_s);
    QCOMPARE(PreviewDialog::dpiLabel(254), QString());
    // The slash of the design's name becomes an underscore, while blanks and Turkish letters stay.
    // The resolution and the format's extension, "jpg" for jpeg, follow.
    QCOMPARE(PreviewDialog::exportFileName(bilet(u"Üye Kartı / 2024"_s), 300,
                                           PreviewDialog::ExportFormat::jpeg),
             u"Üye Kartı _ 2024_300dpi.jpg"_s);
}

// PNG and JPEG files as the user chose them: the extension appended when missing, kept in
// another letter case; the buttons off while the export runs.
void TestPreviewDialog::exportsSavedAsChosen()
{
    PreviewDialog dialog(bilet(), false, {});
    dialog.resize(1000, 700);
    dialog.show();
    m_answer = m_dir->filePath(u"kart"_s);
    // A QCoro::Task runs at once up to its first suspension, so the busy state can be checked on
    // the next line, before the event loop has turned. QTRY_VERIFY then runs the loop until the
    // export ends.
    QCoro::Task<> running = dialog.exportAs(PreviewDialog::ExportFormat::png);
    QVERIFY(dialog.isBusy());
    QVERIFY(!buttonsEnabled(dialog));
    QVERIFY(child<QWidget>(&dialog, "previewBusy")->isVisible());
    QTRY_VERIFY(!dialog.isBusy());
    QVERIFY(buttonsEnabled(dialog));
    QCOMPARE(m_offered, QStringList{u"Bilet_300dpi.png"_s});
    QImage saved(m_dir->filePath(u"kart.png"_s));
    QCOMPARE(saved.size(), QSize(945, 591));
    QVERIFY(testsupport::toastTexts(&dialog).contains(core::Lang::txt(u"kaydedildi"_s) + u": "_s +
                                                      m_dir->filePath(u"kart.png"_s)));

    m_answer = m_dir->filePath(u"kart.JPG"_s);
    child<QSlider>(&dialog, "previewJpegQuality")->setValue(50);
    running = dialog.exportAs(PreviewDialog::ExportFormat::jpeg);
    QTRY_VERIFY(!dialog.isBusy());
    QVERIFY(QFile::exists(m_dir->filePath(u"kart.JPG"_s)));
    QVERIFY(!QFile::exists(m_dir->filePath(u"kart.JPG.jpg"_s)));
    QCOMPARE(QImage(m_dir->filePath(u"kart.JPG"_s)).size(), QSize(945, 591));
}

void TestPreviewDialog::pdfEmbedsTheChosenEncoding_data()
{
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<QString>("encoding");
    // pdfimages reports "image" for pixels stored without an image codec and "jpeg" for an
    // embedded JPEG stream.
    QTest::newRow("png in pdf") << false << u"image"_s;
    QTest::newRow("jpeg in pdf") << true << u"jpeg"_s;
}

void TestPreviewDialog::pdfEmbedsTheChosenEncoding()
{
    QFETCH(bool, jpeg);
    QFETCH(QString, encoding);
    PreviewDialog dialog(bilet(), false, {});
    child<QCheckBox>(&dialog, "previewJpegInPdf")->setChecked(jpeg);
    m_answer = m_dir->filePath(u"bilet"_s);
    QCoro::Task<> running = dialog.exportAs(PreviewDialog::ExportFormat::pdf);
    QTRY_VERIFY(!dialog.isBusy());
    QCOMPARE(m_offered, QStringList{u"Bilet_300dpi.pdf"_s});
    QCOMPARE(pdfImageEncoding(m_dir->filePath(u"bilet.pdf"_s)), encoding);
}

void TestPreviewDialog::savingFailsAndCancels()
{
    PreviewDialog dialog(bilet(), false, {});
    dialog.resize(900, 700);
    dialog.show();
    // Cancelled: nothing written, nothing said.
    m_answer.reset();
    QCoro::Task<> running = dialog.exportAs(PreviewDialog::ExportFormat::png);
    QTRY_VERIFY(!dialog.isBusy());
    QVERIFY(testsupport::toastTexts(&dialog).isEmpty());
    // A folder that is not there: the failure is shown, the buttons come back.
    m_answer = m_dir->filePath(u"yok/kart.png"_s);
    running = dialog.exportAs(PreviewDialog::ExportFormat::png);
    QTRY_VERIFY(!dialog.isBusy());
    QVERIFY(buttonsEnabled(dialog));
    const QStringList toasts = testsupport::toastTexts(&dialog);
    // Exactly one message: the failed export adds one, and the cancelled one before it added none.
    QCOMPARE(toasts.size(), 1);
    QVERIFY2(toasts.first().startsWith(core::Lang::txt(u"kaydetme_basarisiz"_s) + u": "_s),
             qPrintable(toasts.first()));
}

void TestPreviewDialog::printsThroughTheDialog()
{
    auto printer = std::make_shared<RecordingPrinter>(m_dir->filePath(u"printed"_s));
    PrintSeams::setPrinter(printer);
    PreviewDialog dialog(bilet(), false, {});
    chooseDpi(dialog, 150);
    QCoro::Task<> running = dialog.print();
    QVERIFY(dialog.isBusy());
    QTRY_VERIFY(!dialog.isBusy());
    QCOMPARE(printer->opened, 1);
    QCOMPARE(printer->files().size(), 1);
    // A design that cannot print says why.
    TasarimModel bad = bilet();
    // Layer 1 is the QR code made by bilet(). The test relies on 4000 digits being more than this
    // layer can encode.
    static_cast<QrLayer &>(*bad.layers.at(1)).data = QString(4000, u'9');
    PreviewDialog refusing(bad, false, {});
    refusing.resize(900, 700);
    refusing.show();
    running = refusing.print();
    QTRY_VERIFY(!refusing.isBusy());
    // Still 1 from the first dialog: the design was refused before the printer was opened.
    QCOMPARE(printer->opened, 1);
    const QStringList toasts = testsupport::toastTexts(&refusing);
    QCOMPARE(toasts.size(), 1);
    QVERIFY2(toasts.first().startsWith(core::Lang::txt(u"yazdirma_basarisiz"_s)),
             qPrintable(toasts.first()));
}

void TestPreviewDialog::closingDuringThePauseprintsNothing()
{
    auto printer = std::make_shared<RecordingPrinter>(m_dir->filePath(u"printed"_s));
    PrintSeams::setPrinter(printer);
    // The empty parameters are spelled out because make_unique cannot deduce a type from `{}`.
    auto dialog = std::make_unique<PreviewDialog>(bilet(), false, TasarimParameters{});
    QCoro::Task<> running = dialog->print();
    // The dialog is destroyed while print() is suspended and `running` still holds its task. The
    // 300 ms of event loop that follow let the pause run out; resumed or not, the print must not
    // reach the printer.
    dialog.reset();
    QTest::qWait(300);
    QCOMPARE(printer->opened, 0);
}

void TestPreviewDialog::embeddedIsOnlyThePage()
{
    PreviewDialog embedded(bilet(), true, {{u"x"_s, u"y"_s}});
    QVERIFY(embedded.isEmbedded());
    QVERIFY(!embedded.findChild<QLabel *>(u"previewTitle"_s));
    QVERIFY(!embedded.findChild<QWidget *>(u"previewSettings"_s));
    QVERIFY(embedded.findChildren<QPushButton *>().isEmpty());
    PreviewDialog full(bilet(), false, {});
    QCOMPARE(full.findChild<QLabel *>(u"previewTitle"_s)->text(),
             u"Önizleme — Bilet (80 × 50 mm)"_s);
}

// PreviewDialog::show opens the full dialog over the caller's window and completes once its close
// button closed it.
void TestPreviewDialog::showOpensAModalDialogUntilClosed()
{
    QWidget window;
    window.resize(1300, 900);
    window.show();
    auto done = std::make_shared<bool>(false);
    // The lambda captures nothing and takes the flag as a parameter. Parameters are copied into
    // the coroutine's frame, whereas captures would stay in the lambda object.
    auto runner = [](QPointer<QWidget> context, std::shared_ptr<bool> flag) -> QCoro::Task<> {
        co_await PreviewDialog::show(context, bilet());
        *flag = true;
    };
    QCoro::Task<> running = runner(&window, done);
    QDialog *dialog = nullptr;
    // The dialog may not exist on the first attempts, so the pointer is looked up again at each
    // retry until it is found and visible.
    QTRY_VERIFY((dialog = window.findChild<QDialog *>(u"previewDialog"_s)) && dialog->isVisible());
    QVERIFY(dialog->isModal());
    QVERIFY(dialog->width() <= 1100 && dialog->height() <= 760);
    QVERIFY(!dialog->findChild<PreviewDialog *>()->isEmbedded());
    QVERIFY(!*done);
    dialog->findChild<QToolButton *>(u"previewClose"_s)->click();
    QTRY_VERIFY(*done);
}

void TestPreviewDialog::screenshots()
{
    if (!testsupport::rendering())
        QSKIP("STRAVON_RENDER_DIR is not set");
    for (const QString &language : {u"tr"_s, u"ar"_s}) {
        core::Lang::load(language);
        // Layout direction and language belong to the whole application, so both are set back to
        // left to right and Turkish after the loop.
        QGuiApplication::setLayoutDirection(language == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
            PreviewDialog dialog(bilet(), false, {});
            testsupport::renderAt(dialog, u"preview-dialog-"_s + language, size);
        }
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    core::Lang::load(u"tr"_s);
}

QTEST_MAIN(TestPreviewDialog)
#include "tst_preview_dialog.moc"
