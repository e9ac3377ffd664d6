/*
 * Shows a design as a scaled page and lets the user export or print it. The widget keeps its own
 * copy with run-time values filled in; embedded, it is just a page drawn to fit, otherwise it gets
 * settings and buttons. Changes of resolution and pixel ratio run through refresh(), which updates
 * the size line, the warning and the page. Exporting and printing are coroutines that copy the
 * settings first and check a QPointer after waiting, since the widget may be closed meanwhile.
 * Exported bytes go to savePlatformFile(), which asks for a path and writes them.
 */
#include "widget/print/tasarim_preview.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/divider.h"
#include "widget/layout/flow_layout.h"
#include "widget/print/bilet_exporter.h"
#include "widget/print/design_renderer.h"
#include "widget/print/tasarim_layers.h"
#include "widget/style/style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoroTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace widget {

namespace {

Q_LOGGING_CATEGORY(lcPreviewDialog, "stravon.print.preview")

using core::Lang;

constexpr int kPreviewPreferredWidth = 480;
constexpr int kPreviewMinimumWidth = 200;
// Leaves room for the shadow of PreviewPage, which reaches 8 pixels below the sheet.
constexpr int kPreviewInset = 12;
// Has to stay above the 14 pixels that the shadow of FittedPreviewPage reaches below the sheet.
constexpr int kPreviewMargin = 20;
constexpr double kPreviewMinScale = 0.02;
constexpr double kPreviewMaxScale = 4.0;
constexpr QSize kPreviewDialogMax(1100, 760);
// Limits for a typed resolution; the offered list below lies inside them.
constexpr int kPreviewMinDpi = 36;
constexpr int kPreviewMaxDpi = 2400;
// Uncompressed size above which the warning shows. At 4 bytes a pixel that is 250 × 1048576 ÷ 4 =
// 65,536,000 pixels.
constexpr double kPreviewHighMegabytes = 250;
// Each value has a label key in dpiLabel(). refresh() uses the index in this list as the index in
// the combo box, so the box must be filled from it in the same order.
const QList<int> kPreviewDpis{72, 96, 150, 200, 300, 400, 600, 1200};
const QList<double> kPreviewRatios{1.0, 1.5, 2.0, 3.0, 4.0};

// Holds the process-wide replacement for the file dialog; empty means the dialog is used.
SavePathChooser &previewSaveChooser()
{
    static SavePathChooser chooser;
    return chooser;
}

void previewLog(const QString &line)
{
    qCDebug(lcPreviewDialog).noquote() << "[PreviewDialog]" << line;
}

QString previewRatioText(double ratio)
{
    // QString::number() drops trailing zeros, so 1.0 reads "1x" and 1.5 reads "1.5x".
    return QString::number(ratio) + u'x';
}

QIcon previewGlyph(IconData glyph, const QColor &color)
{
    return QIcon(style::glyphPixmap(glyph, color, 40));
}

// The embedded page: drawn by the renderer at the scale that fits the widget, set off from a
// white dialog by a soft shadow and a hairline frame.
class PreviewPage : public QWidget
{
public:
    // The design is borrowed, not copied, and has to outlive the painting. The height-for-width
    // flag lets a layout give the widget the proportions of the page.
    PreviewPage(const TasarimModel *design, QWidget *parent)
        : QWidget(parent)
        , m_design(design)
    {
        setObjectName(QStringLiteral("tasarimCanvas"));
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // Scales the page height to the width left between the insets. For 80 × 50 mm at width 480
    // that is 456 × 0.625 = 285, plus 24 for the insets, so 309. A page without width counts as
    // flat and gives 24.
    int heightForWidth(int width) const override
    {
        const double inner = std::max(0, width - 2 * kPreviewInset);
        const double ratio =
            m_design->pageWidthMm > 0 ? m_design->pageHeightMm / m_design->pageWidthMm : 0;
        return int(std::ceil(inner * std::max(0.0, ratio))) + 2 * kPreviewInset;
    }
    QSize sizeHint() const override
    {
        return {kPreviewPreferredWidth, heightForWidth(kPreviewPreferredWidth)};
    }
    QSize minimumSizeHint() const override
    {
        return {kPreviewMinimumWidth, heightForWidth(kPreviewMinimumWidth)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Keeps zero and negative sizes out of the divisions below.
        if (m_design->pageWidthMm <= 0 || m_design->pageHeightMm <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area =
            QRectF(rect()).adjusted(kPreviewInset, kPreviewInset, -kPreviewInset, -kPreviewInset);
        const double scale =
            std::min(area.width() / m_design->pageWidthMm, area.height() / m_design->pageHeightMm);
        // A widget no larger than its two insets, 24 pixels, leaves no area and a scale of zero or
        // less.
        if (scale <= 0)
            return;
        const QSizeF drawn = DesignRenderer::pageSize(*m_design, scale);
        const QRectF sheet(area.left() + (area.width() - drawn.width()) / 2,
                           area.top() + (area.height() - drawn.height()) / 2, drawn.width(),
                           drawn.height());
        // Four nearly transparent layers overlap, so the shadow is darkest next to the sheet.
        // Moving each one down by step cancels its growth at the top: the upper edge stays level
        // with the sheet, the sides grow by up to 4 pixels and the bottom by up to 8.
        for (int step = 4; step >= 1; --step) {
            QPainterPath shadow;
            shadow.addRoundedRect(sheet.translated(0, step).adjusted(-step, -step, step, step), 6,
                                  6);
            painter.fillPath(shadow, QColor(0, 0, 0, 10));
        }
        // Saving and restoring keeps the translation, and whatever the renderer sets, away from
        // the frame, which is drawn in widget coordinates.
        painter.save();
        painter.translate(sheet.topLeft());
        DesignRenderer::paint(painter, *m_design, scale);
        painter.restore();
        painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(sheet);
    }

private:
    const TasarimModel *m_design;
};

// The dialog's page: the design at the chosen resolution, shown at the scale that fits the
// area less a margin of 20 (0.02-4), on a white card with a soft shadow, centred.
class FittedPreviewPage : public QWidget
{
public:
    // The resolution is fetched through the callback at each use, so a changed setting shows at
    // the next paint without being passed in. The second callback receives the shown scale during
    // painting.
    FittedPreviewPage(const TasarimModel *design, std::function<int()> dpi,
                      std::function<void(double)> scaled, QWidget *parent)
        : QWidget(parent)
        , m_design(design)
        , m_dpi(std::move(dpi))
        , m_scaled(std::move(scaled))
    {
        setObjectName(QStringLiteral("tasarimCanvas"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMinimumSize(160, 120);
    }
    QSize sizeHint() const override { return {720, 420}; }

    //! The scale the page is shown at in this widget's size.
    double scale() const
    {
        const QSizeF page = DesignRenderer::pageSize(*m_design, m_dpi() / 25.4);
        if (page.isEmpty())
            return 1.0;
        // The smaller of the two ratios keeps the whole page visible. A page of 1000 × 500 pixels
        // in a widget of 720 × 420 gives min(680 ÷ 1000, 380 ÷ 500) = 0.68.
        const double fit = std::min((width() - 2.0 * kPreviewMargin) / page.width(),
                                    (height() - 2.0 * kPreviewMargin) / page.height());
        // A widget smaller than its margins gives a negative fit, which the lower bound turns into
        // 0.02. The upper bound stops tiny pages from being enlarged more than fourfold.
        return std::clamp(fit, kPreviewMinScale, kPreviewMaxScale);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The theme's low surface tone: a shade below the window's ground, in either mode.
        const QColor ground = palette().color(QPalette::Window);
        painter.fillRect(rect(),
                         ground.lightness() > 128 ? ground.darker(106) : ground.lighter(130));
        const double pxPerMm = m_dpi() / 25.4;
        const QSizeF page = DesignRenderer::pageSize(*m_design, pxPerMm);
        if (page.isEmpty())
            return;
        const double shown = scale();
        // The receiver may store the value but must not cause a repaint: refresh() calls update()
        // on this widget, so calling it from here would schedule one paint after another without
        // end.
        m_scaled(shown);
        const QSizeF drawn = page * shown;
        const QRectF sheet((width() - drawn.width()) / 2, (height() - drawn.height()) / 2,
                           drawn.width(), drawn.height());
        painter.setRenderHint(QPainter::Antialiasing);
        QColor shadowColor = style::scheme().shadow.isValid() ? style::scheme().shadow : Qt::black;
        for (int step = 8; step >= 1; --step) {
            // Replaces whatever alpha the scheme's colour has. Each of the eight layers gets
            // 0.0225, and where all overlap, at the sheet's edge, they add up to about 0.17. The
            // fixed shift of 6 lets the shadow reach 2 pixels above the sheet and 14 below it.
            shadowColor.setAlphaF(0.18 / 8);
            QPainterPath shadow;
            shadow.addRoundedRect(sheet.translated(0, 6).adjusted(-step, -step, step, step), step,
                                  step);
            painter.fillPath(shadow, shadowColor);
        }
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.translate(sheet.topLeft());
        // Resolution and fit go in as one factor, so the page is painted straight at the shown
        // size and no full-resolution image is made here.
        DesignRenderer::paint(painter, *m_design, pxPerMm * shown);
        painter.restore();
    }

private:
    const TasarimModel *m_design;
    std::function<int()> m_dpi;
    std::function<void(double)> m_scaled;
};

// A label above its control, the label small and muted.
QWidget *previewField(const QString &labelKey, QWidget *control)
{
    // Created without a parent; the layout it is put into takes it over. Adding the control to the
    // column moves it from its earlier parent to this field.
    auto *field = new QWidget;
    auto *column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *label = new QLabel(Lang::txt(labelKey), field);
    QFont font = label->font();
    font.setPixelSize(10);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style::scheme().onSurfaceVariant);
    label->setPalette(palette);
    column->addWidget(label);
    column->addWidget(control);
    return field;
}

// Parameters are taken by value because the coroutine goes on after the caller's arguments may be
// gone. The result is nullopt when the user cancels, or when the dialog is destroyed with its
// parent window while it is open.
QCoro::Task<std::optional<QString>> previewAskPath(QPointer<QWidget> context, QString extension,
                                                   QString suggestedName)
{
    if (previewSaveChooser())
        co_return previewSaveChooser()(suggestedName, extension);
    QPointer<QFileDialog> dialog = new QFileDialog(context ? context->window() : nullptr,
                                                   Lang::txt(QStringLiteral("dosyayi_kaydet")));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(extension.toUpper() + QStringLiteral(" (*.") + extension + u')');
    // Qt adds this suffix only to a name that has none: "kart" becomes "kart.png", but "kart.v2"
    // stays as it is and is completed in savePlatformFile().
    dialog->setDefaultSuffix(extension);
    dialog->selectFile(suggestedName);
    // open() returns at once and the event loop keeps running; the waiting is done by the
    // co_await. Afterwards the QPointer tells whether the dialog still exists.
    dialog->open();
    const int answer = co_await dialogFinished(dialog.data());
    std::optional<QString> path;
    if (dialog) {
        if (answer == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            path = dialog->selectedFiles().constFirst();
        // Deletion is left to the event loop, which also holds when the coroutine is resumed from
        // inside one of the dialog's own signals.
        dialog->deleteLater();
    }
    co_return path;
}

} // namespace

void setSavePathChooser(SavePathChooser chooser)
{
    // Setting an empty chooser brings the file dialog back.
    previewSaveChooser() = std::move(chooser);
}

// Gives the path written, or nullopt when the user cancels the choice or refuses to overwrite; a
// failed write throws std::runtime_error. Callers should go on with the returned path, since it
// can be longer than the chosen one.
QCoro::Task<std::optional<QString>> savePlatformFile(QPointer<QWidget> context, QByteArray bytes,
                                                     QString extension, QString suggestedName)
{
    QCoro::Task<std::optional<QString>> asking = previewAskPath(context, extension, suggestedName);
    std::optional<QString> path = co_await std::move(asking);
    if (!path || path->isEmpty())
        co_return std::nullopt;
    // Compared without case, so "kart.PNG" passes for "png", while "kart.v2" becomes
    // "kart.v2.png".
    if (!path->toLower().endsWith(u'.' + extension.toLower())) {
        path = *path + u'.' + extension;
        // The dialog confirmed the name it was given, not this one.
        if (QFileInfo::exists(*path)) {
            ConfirmOptions options;
            options.title = Lang::txt(QStringLiteral("dosyayi_kaydet"));
            options.description = *path;
            QCoro::Task<bool> confirming = Template::confirmDialog(context, {}, options);
            if (!co_await std::move(confirming))
                co_return std::nullopt;
        }
    }
    // QSaveFile collects the bytes in a temporary file and replaces the target in commit(). When
    // one of the three steps fails, an existing file therefore keeps its old content.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(file.errorString().toStdString());
    co_return path;
}

// The run-time values go into the clones held here, so the caller's layers stay untouched. The
// page widgets get a pointer to m_design, which stays valid because a QWidget is neither copied
// nor moved.
PreviewDialog::PreviewDialog(TasarimModel design, bool embedded, TasarimParameters parameters,
                             QWidget *parent)
    : QWidget(parent)
    , m_design(design.withRuntimeParameters(parameters))
    , m_embedded(embedded)
{
    setObjectName(QStringLiteral("tasarimPreview"));
    // The embedded form creates none of the setting widgets, which is why refresh() returns early
    // for it.
    if (embedded) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new PreviewPage(&m_design, this), 1);
        return;
    }
    buildFull(this);
    // Has to follow buildFull(), because it writes to the size line, the warning and the combo
    // boxes made there.
    refresh();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::buildFull(QWidget *page)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *icon = new QLabel(page);
    icon->setPixmap(previewGlyph(IconData{0xe8f4}, style::scheme().primary).pixmap(22, 22));
    header->addWidget(icon);
    m_title = new QLabel(page);
    m_title->setObjectName(QStringLiteral("previewTitle"));
    // The size is rounded to whole millimetres for reading: 85.6 shows as 86.
    m_title->setText(Lang::txt(QStringLiteral("onizleme")) + QStringLiteral(" — ") + m_design.name +
                     QStringLiteral(" (") + QString::number(m_design.pageWidthMm, 'f', 0) +
                     QStringLiteral(" × ") + QString::number(m_design.pageHeightMm, 'f', 0) +
                     QStringLiteral(" mm)"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    m_title->setFont(titleFont);
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    header->addWidget(m_title, 1);
    auto *close = new QToolButton(page);
    close->setObjectName(QStringLiteral("previewClose"));
    close->setIcon(previewGlyph(Icons::close, style::scheme().onSurface));
    close->setToolTip(Lang::txt(QStringLiteral("kapat")));
    close->setAutoRaise(true);
    // The widget does not close anything itself; show() connects this signal to the reject() of
    // its dialog.
    connect(close, &QToolButton::clicked, this, &PreviewDialog::closeRequested);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(divider(page));

    m_pageView = new FittedPreviewPage(
        &m_design, [this] { return m_dpi; },
        // Kept without a refresh: the size line shows the scale of the previous layout.
        [this](double scale) { m_previewScale = scale; }, page);
    column->addWidget(m_pageView, 1);
    column->addWidget(buildSettings());
    column->addWidget(buildButtons());
}

QWidget *PreviewDialog::buildSettings()
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("previewSettings"));
    card->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);

    auto *titleRow = new QHBoxLayout;
    auto *icon = new QLabel(card);
    icon->setPixmap(previewGlyph(Icons::settings, style::scheme().onSurface).pixmap(18, 18));
    titleRow->addWidget(icon);
    auto *title = new QLabel(Lang::txt(QStringLiteral("cikti_ayarlari")), card);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    m_sizeLine = new QLabel(card);
    m_sizeLine->setObjectName(QStringLiteral("previewSizeLine"));
    titleRow->addWidget(m_sizeLine);
    column->addLayout(titleRow);

    auto *fields = new QWidget(card);
    auto *flow = new FlowLayout(fields, 12, 8);
    flow->setContentsMargins(0, 0, 0, 0);

    m_dpiBox = new QComboBox(fields);
    m_dpiBox->setObjectName(QStringLiteral("previewDpi"));
    // The resolution travels as item data, so the handler need not parse the label.
    for (const int dpi : kPreviewDpis)
        m_dpiBox->addItem(QString::number(dpi) + QStringLiteral("  ") + dpiLabel(dpi), dpi);
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so refresh()
    // can set the index without coming back here.
    connect(m_dpiBox, &QComboBox::activated, this, [this](int index) {
        if (index < 0)
            return;
        setDpi(m_dpiBox->itemData(index).toInt());
        // Keeps the text field in step with the box. The other direction, a typed value shown in
        // the box, is done by refresh().
        m_dpiField->setText(QString::number(m_dpi));
    });
    flow->addWidget(previewField(QStringLiteral("dpi"), m_dpiBox));

    m_dpiField = new QLineEdit(QString::number(m_dpi), fields);
    m_dpiField->setObjectName(QStringLiteral("previewCustomDpi"));
    m_dpiField->setFixedWidth(80);
    // Wider than the accepted range on purpose of typing: a number such as 2500 gets through here
    // and is turned down by the handler. returnPressed is emitted only for text the validator
    // accepts.
    m_dpiField->setValidator(new QIntValidator(0, 99999, m_dpiField));
    m_dpiField->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(m_dpiField, &QLineEdit::returnPressed, this, [this] {
        bool ok = false;
        const int typed = m_dpiField->text().trimmed().toInt(&ok);
        // Outside 36-2400, or nothing typed: the resolution stays.
        if (ok && typed >= kPreviewMinDpi && typed <= kPreviewMaxDpi)
            setDpi(typed);
    });
    flow->addWidget(previewField(QStringLiteral("ozel_dpi"), m_dpiField));

    m_ratioBox = new QComboBox(fields);
    m_ratioBox->setObjectName(QStringLiteral("previewRatio"));
    for (const double ratio : kPreviewRatios)
        m_ratioBox->addItem(previewRatioText(ratio), ratio);
    connect(m_ratioBox, &QComboBox::activated, this, [this](int index) {
        // The value comes unchanged from kPreviewRatios, which lets refresh() find it again by
        // exact comparison of doubles.
        m_pixelRatio = m_ratioBox->itemData(index).toDouble();
        refresh();
    });
    flow->addWidget(previewField(QStringLiteral("pixel_ratio"), m_ratioBox));

    auto *qualityRow = new QWidget(fields);
    auto *qualityLayout = new QHBoxLayout(qualityRow);
    qualityLayout->setContentsMargins(0, 0, 0, 0);
    m_quality = new QSlider(Qt::Horizontal, qualityRow);
    m_quality->setObjectName(QStringLiteral("previewJpegQuality"));
    m_quality->setRange(30, 100);
    // Set before the connection below, so the starting value does not run the handler.
    m_quality->setValue(m_jpegQuality);
    m_quality->setFixedWidth(160);
    m_qualityValue = new QLabel(QString::number(m_jpegQuality), qualityRow);
    m_qualityValue->setMinimumWidth(28);
    m_qualityValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No refresh() is needed: the size line estimates uncompressed pixels, which the quality does
    // not change.
    connect(m_quality, &QSlider::valueChanged, this, [this](int value) {
        m_jpegQuality = value;
        m_qualityValue->setText(QString::number(value));
    });
    qualityLayout->addWidget(m_quality);
    qualityLayout->addWidget(m_qualityValue);
    flow->addWidget(previewField(QStringLiteral("jpeg_kalitesi"), qualityRow));

    m_jpegInPdf = new QCheckBox(fields);
    m_jpegInPdf->setObjectName(QStringLiteral("previewJpegInPdf"));
    connect(m_jpegInPdf, &QCheckBox::toggled, this, [this](bool on) { m_useJpegInPdf = on; });
    flow->addWidget(previewField(QStringLiteral("pdf_jpeg_gom"), m_jpegInPdf));
    column->addWidget(fields);

    // Its visibility is decided in refresh(), from the current output size.
    m_warning = new QLabel(Lang::txt(QStringLiteral("yuksek_cozunurluk_uyari")), card);
    m_warning->setObjectName(QStringLiteral("previewHighResolution"));
    m_warning->setWordWrap(true);
    QPalette palette = m_warning->palette();
    palette.setColor(QPalette::WindowText, style::scheme().error);
    m_warning->setPalette(palette);
    column->addWidget(m_warning);
    return card;
}

QWidget *PreviewDialog::buildButtons()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addStretch(1);
    m_spinner = new BusySpinner(20, row);
    m_spinner->setObjectName(QStringLiteral("previewBusy"));
    m_spinner->hide();
    layout->addWidget(m_spinner);
    // Captures by reference, so it may be called only while this method runs; the click handler
    // itself is moved into the connection. The buttons are collected in m_buttons for setBusy().
    const auto add = [&](const char *name, const QString &key, IconData glyph, bool emphasised,
                         std::function<void()> pressed) {
        auto *button = new QPushButton(Lang::txt(key), row);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(
            previewGlyph(glyph, emphasised ? style::scheme().onPrimary : style::scheme().primary));
        button->setDefault(emphasised);
        if (emphasised) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, style::scheme().primary);
            palette.setColor(QPalette::ButtonText, style::scheme().onPrimary);
            button->setPalette(palette);
        }
        connect(button, &QPushButton::clicked, this, std::move(pressed));
        layout->addWidget(button);
        m_buttons.append(button);
    };
    // Makes the click handler for one format. A plain slot cannot await, so the coroutine is
    // handed to fireAndForget(); exportAs() puts export and save errors into a toast itself.
    const auto exporting = [this](ExportFormat format) {
        return [this, format] { core::fireAndForget(exportAs(format), "preview export"); };
    };
    add("previewPng", QStringLiteral("png_indir"), Icons::photo, false,
        exporting(ExportFormat::png));
    add("previewJpeg", QStringLiteral("jpeg_indir"), IconData{0xe432}, false,
        exporting(ExportFormat::jpeg));
    add("previewPdf", QStringLiteral("pdf_indir"), IconData{0xe415}, false,
        exporting(ExportFormat::pdf));
    add("previewPrint", QStringLiteral("yazdir"), IconData{0xe8ad}, true,
        [this] { core::fireAndForget(print(), "preview print"); });
    return row;
}

// Does not check the range: the combo box passes values from the list, and the text field checks
// what was typed before calling.
void PreviewDialog::setDpi(int dpi)
{
    m_dpi = dpi;
    refresh();
}

// Disabling the buttons keeps a second export or print from being clicked while one runs. The
// settings stay usable, which is why a job works on values copied at its start.
void PreviewDialog::setBusy(bool busy)
{
    m_busy = busy;
    for (QAbstractButton *button : std::as_const(m_buttons))
        button->setEnabled(!busy);
    if (m_spinner)
        m_spinner->setVisible(busy);
}

void PreviewDialog::refresh()
{
    if (m_embedded)
        return;
    const QSize pixels = outputSize(m_design, m_dpi, m_pixelRatio);
    const bool high = isHighResolution(pixels);
    // The last arg() fills its three places in one pass, so a percent sign in the translation is
    // not taken for a marker. "%%5" leaves a percent sign in front of the number: 945 × 591 pixels
    // at scale 0.64 read "945 × 591 px · ~2.1 MB", then the translated word and "%64".
    m_sizeLine->setText(QStringLiteral("%1 × %2 px · ~%3 MB · %4 %%5")
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(QString::number(estimatedMegabytes(pixels), 'f', 1),
                                 Lang::txt(QStringLiteral("onizleme")),
                                 QString::number(std::round(m_previewScale * 100), 'f', 0)));
    QPalette palette = m_sizeLine->palette();
    palette.setColor(QPalette::WindowText,
                     high ? style::scheme().error : style::scheme().onSurfaceVariant);
    m_sizeLine->setPalette(palette);
    m_warning->setVisible(high);
    // A typed resolution such as 250 is not in the list. indexOf() then gives -1, which clears the
    // selection, and the placeholder text shows 250 in its place.
    const int index = kPreviewDpis.indexOf(m_dpi);
    m_dpiBox->setCurrentIndex(index);
    m_dpiBox->setPlaceholderText(QString::number(m_dpi));
    m_ratioBox->setCurrentIndex(int(kPreviewRatios.indexOf(m_pixelRatio)));
    if (m_pageView)
        m_pageView->update();
}

// Needs a living widget to place the toast on, so the coroutines check their QPointer before
// calling it.
void PreviewDialog::error(const QString &message)
{
    qCWarning(lcPreviewDialog).noquote() << "[PreviewDialog]" << message;
    ToastLayer::of(this)->show(message, style::scheme().error, 3000);
}

// Goes through the layers in drawing order, bottom first. Plain text is taken as stored and
// dynamic text after resolving; a layer of another class leaves the text empty and drops out
// together with hidden layers and empty texts.
QStringList PreviewDialog::shownTexts() const
{
    QStringList texts;
    for (const LayerPtr &layer : m_design.layers) {
        QString text;
        if (const auto *plain = dynamic_cast<const TextLayer *>(layer.get()))
            text = plain->text;
        else if (const auto *dynamic = dynamic_cast<const DynamicTextLayer *>(layer.get()))
            text = dynamic->resolve();
        if (layer->visible && !text.isEmpty())
            texts.append(text);
    }
    return texts;
}

// dpi ÷ 25.4 is the number of pixels per millimetre. The pixel ratio then multiplies both sides,
// so going from 1 to 2 makes about four times as many pixels. Rounding comes last, so that the
// ratio does not magnify a rounding error made here.
QSize PreviewDialog::outputSize(const TasarimModel &design, int dpi, double pixelRatio)
{
    const QSizeF page = DesignRenderer::pageSize(design, dpi / 25.4) * pixelRatio;
    return {int(std::round(page.width())), int(std::round(page.height()))};
}

double PreviewDialog::estimatedMegabytes(QSize pixels)
{
    // The conversion to double has to come first: 40000 × 60000 is 2.4 billion and would overflow
    // an int. Four bytes are counted for each pixel.
    return double(pixels.width()) * pixels.height() * 4 / 1048576;
}

bool PreviewDialog::isHighResolution(QSize pixels)
{
    // Exactly the limit does not count as high: 8192 × 8000 pixels are 250 megabytes and give no
    // warning.
    return estimatedMegabytes(pixels) > kPreviewHighMegabytes;
}

// The table holds translation keys and not texts, so each call looks up the current wording. A
// resolution without a key gives an empty string.
QString PreviewDialog::dpiLabel(int dpi)
{
    static const QHash<int, QString> keys{
        {72, QStringLiteral("dpi_ekran")},       {96, QStringLiteral("dpi_web")},
        {150, QStringLiteral("dpi_orta")},       {200, QStringLiteral("dpi_iyi")},
        {300, QStringLiteral("dpi_baski")},      {400, QStringLiteral("dpi_yuksek")},
        {600, QStringLiteral("dpi_cok_yuksek")}, {1200, QStringLiteral("dpi_arsiv")}};
    const auto key = keys.constFind(dpi);
    if (key == keys.cend())
        return {};
    return u'(' + Lang::txt(*key) + u')';
}

QString PreviewDialog::extension(ExportFormat format)
{
    // Without a default label, a compiler that checks switches can point out a format added later.
    // The pdf case breaks out so that the function ends in a return.
    switch (format) {
    case ExportFormat::png:
        return QStringLiteral("png");
    case ExportFormat::jpeg:
        return QStringLiteral("jpg");
    case ExportFormat::pdf:
        break;
    }
    return QStringLiteral("pdf");
}

QString PreviewDialog::exportFileName(const TasarimModel &design, int dpi, ExportFormat format)
{
    // The resolution is part of the suggested name, so exports of one design at 300 and 600 dpi do
    // not propose the same file. The pixel ratio is not part of it.
    return BiletExporter::safeName(design.name) + u'_' + QString::number(dpi) +
           QStringLiteral("dpi.") + extension(format);
}

QCoro::Task<> PreviewDialog::exportAs(ExportFormat format)
{
    // The widget may be destroyed during each co_await. After one, only locals in the coroutine
    // frame and static functions are used until self has been checked.
    QPointer<PreviewDialog> self(this);
    setBusy(true);
    // Copied before the first wait, so changing a setting meanwhile affects neither the running
    // export nor its file name.
    ExportRequest request;
    request.dpi = m_dpi;
    request.pixelRatio = m_pixelRatio;
    request.tasarim = m_design;
    const int quality = m_jpegQuality;
    const bool jpegInPdf = m_useJpegInPdf;
    const QString fileName = exportFileName(m_design, m_dpi, format);
    const QString failureKey = format == ExportFormat::pdf ? QStringLiteral("pdf_olusturulamadi")
                               : format == ExportFormat::jpeg
                                   ? QStringLiteral("jpeg_olusturulamadi")
                                   : QStringLiteral("snapshot_alinamadi");
    QElapsedTimer clock;
    clock.start();
    previewLog(QStringLiteral("export %1 (dpi=%2, pixelRatio=%3)")
                   .arg(extension(format))
                   .arg(request.dpi)
                   .arg(request.pixelRatio));
    std::optional<QByteArray> bytes;
    // Filled in the catch blocks and shown at the end, once it is known that the widget still
    // exists.
    std::optional<QString> failure;
    try {
        QCoro::Task<QByteArray> making = format == ExportFormat::png ? BiletExporter::toPng(request)
                                         : format == ExportFormat::jpeg
                                             ? BiletExporter::toJpeg(request, quality)
                                             : BiletExporter::toPdf(request, jpegInPdf);
        bytes = co_await std::move(making);
    } catch (const std::exception &e) {
        failure = Lang::txt(failureKey) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
    // When the dialog was closed during the export, the finished bytes are dropped and no path is
    // asked for.
    if (bytes && self) {
        previewLog(QStringLiteral("export %1: %2 bytes in %3 ms")
                       .arg(extension(format))
                       .arg(bytes->size())
                       .arg(clock.elapsed()));
        try {
            QCoro::Task<std::optional<QString>> saving =
                savePlatformFile(self.data(), *bytes, extension(format), fileName);
            const std::optional<QString> path = co_await std::move(saving);
            // No path means the user cancelled, which is neither a success nor a failure and gives
            // no message.
            if (path && self)
                ToastLayer::of(self)->show(Lang::txt(QStringLiteral("kaydedildi")) +
                                               QStringLiteral(": ") + *path,
                                           style::scheme().primary, 3000);
        } catch (const std::exception &e) {
            failure = Lang::txt(QStringLiteral("kaydetme_basarisiz")) + QStringLiteral(": ") +
                      QString::fromUtf8(e.what());
        }
    }
    if (!self)
        co_return;
    if (failure)
        error(*failure);
    // Reached after success, cancelling and a reported failure alike. A return added above it
    // would leave the buttons disabled in a dialog that is still open.
    setBusy(false);
}

QCoro::Task<> PreviewDialog::print()
{
    QPointer<PreviewDialog> self(this);
    QElapsedTimer clock;
    clock.start();
    previewLog(QString(65, u'='));
    previewLog(QStringLiteral("_print: \"%1\" %2x%3mm, %4 layers, dpi=%5 pixelRatio=%6")
                   .arg(m_design.name)
                   .arg(m_design.pageWidthMm)
                   .arg(m_design.pageHeightMm)
                   .arg(m_design.layers.size())
                   .arg(m_dpi)
                   .arg(m_pixelRatio));
    setBusy(true);
    // Filled before the pause, so the job prints the settings as they were when the button was
    // pressed.
    ExportRequest request;
    request.dpi = m_dpi;
    request.pixelRatio = m_pixelRatio;
    request.tasarim = m_design;
    std::optional<QString> failure;
    // The dialog's own modal stack settles first; closed meanwhile, nothing is printed.
    co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    if (!self) {
        previewLog(QStringLiteral("_print: dialog closed during the pause → ABORT"));
        co_return;
    }
    try {
        // The pointer is taken after the check above, so printing starts with a living widget. The
        // bool result is not used; a message appears only for an exception.
        QCoro::Task<bool> printing = BiletExporter::printPdf(self.data(), request);
        co_await std::move(printing);
    } catch (const std::exception &e) {
        failure = Lang::txt(QStringLiteral("yazdirma_basarisiz")) + QStringLiteral(": ") +
                  QString::fromUtf8(e.what());
    }
    // Touches no member, because the widget may be gone by now; the line records whether it is.
    previewLog(QStringLiteral("_print: TOTAL %1 ms (mounted=%2)")
                   .arg(clock.elapsed())
                   .arg(self ? QStringLiteral("true") : QStringLiteral("false")));
    if (!self)
        co_return;
    if (failure)
        error(*failure);
    setBusy(false);
}

// Finishes when the dialog is closed. The design is taken by value and moved on, so the caller's
// object need not live that long.
QCoro::Task<> PreviewDialog::show(QPointer<QWidget> context, TasarimModel design)
{
    QWidget *window = context ? context->window() : nullptr;
    QPointer<QDialog> dialog = new QDialog(window);
    dialog->setObjectName(QStringLiteral("previewDialog"));
    dialog->setWindowTitle(Lang::txt(QStringLiteral("onizleme")));
    dialog->setModal(true);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *preview = new PreviewDialog(std::move(design), false, {}, dialog);
    layout->addWidget(preview);
    connect(preview, &PreviewDialog::closeRequested, dialog, &QDialog::reject);
    QSize size = kPreviewDialogMax;
    // Leaves 32 pixels of the window free in each direction: a window of 1000 × 700 gives 968 ×
    // 668. Without a window the screen's available area is the limit.
    if (window)
        size = size.boundedTo(window->size() - QSize(32, 32));
    else if (const QScreen *screen = dialog->screen())
        size = size.boundedTo(screen->availableSize() - QSize(32, 32));
    // The lower limit is applied last and therefore wins: a window of 400 × 300 still gets a
    // dialog of 480 × 400.
    dialog->resize(size.expandedTo(QSize(480, 400)));
    dialog->open();
    co_await dialogFinished(dialog.data());
    // As a child of the window, the dialog can be destroyed with it while open; the pointer is
    // then null and nothing is left to delete.
    if (dialog)
        dialog->deleteLater();
}

} // namespace widget
