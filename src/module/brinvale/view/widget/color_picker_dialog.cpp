#include "module/brinvale/view/widget/color_picker_dialog.h"

#include "core/i18n/lang.h"
#include "widget/button/painted_widgets.h"
#include "widget/color/hsv.h"
#include "widget/color/s_color_picker.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace brinvale {

namespace {

// Slider positions are thousandths of the 0..1 range.
constexpr int kSliderScale = 1000;
constexpr int kSwatchSize = 32;
// Room around a swatch for its ring and glow.
constexpr int kSwatchMargin = 5;

using SwatchButton = widget::PaintedButton;
using PreviewBox = widget::PaintedBox;

QLabel *pickerCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(widget::style::font(13, 500));
    return label;
}

} // namespace

TextColorChip::TextColorChip(const QString &label, const QColor &background,
                             const QColor &textColor, QWidget *parent)
    : QAbstractButton(parent)
    , m_background(background)
    , m_textColor(textColor)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFont(widget::style::font(13, 500));
}

void TextColorChip::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QSize TextColorChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 32, metrics.height() + 14};
}

void TextColorChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(m_selected ? QPen(widget::style::scheme().primary, 2) : QPen(Qt::NoPen));
    p.setBrush(m_background);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(font());
    p.setPen(m_textColor);
    p.drawText(box, Qt::AlignCenter, text());
}

const QList<int> &ColorPickerDialog::swatchHues()
{
    static const QList<int> hues{0,   15,  30,  45,  60,  80,  120, 160,
                                 180, 200, 220, 240, 260, 280, 300, 330};
    return hues;
}

ColorPickerDialog::ColorPickerDialog(QWidget *parent, const QString &title,
                                     const std::optional<QColor> &initial, bool whiteText,
                                     std::function<void(QString, QString)> onChoose,
                                     std::function<void()> onReset)
    : QDialog(parent)
    , m_title(title)
    , m_whiteText(whiteText)
    , m_onChoose(std::move(onChoose))
    , m_onReset(std::move(onReset))
{
    setModal(true);
    setWindowTitle(title);
    if (initial && initial->isValid()) {
        const widget::Hsv hsv = widget::colorToHsv(*initial);
        m_hue = hsv.hue;
        m_saturation = hsv.saturation;
        m_brightness = hsv.brightness;
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(10);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("pickerTitle"));
    heading->setFont(widget::style::font(17, 500));
    column->addWidget(heading);

    auto *content = new QWidget(this);
    content->setFixedWidth(320);
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(8);
    column->addWidget(content);

    m_preview = new PreviewBox(
        [this](QPainter &p, const QRectF &box) {
            p.setPen(Qt::NoPen);
            p.setBrush(currentColor());
            p.drawRoundedRect(box, 10, 10);
            p.setFont(widget::style::font(15, 600));
            p.setPen(m_whiteText ? QColor(Qt::white) : QColor(Qt::black));
            p.drawText(box.adjusted(8, 0, -8, 0), Qt::AlignCenter, m_title);
        },
        content);
    m_preview->setFixedHeight(48);
    body->addWidget(m_preview);

    body->addWidget(pickerCaption(QStringLiteral("Renk"), content));
    auto *scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *strip = new QWidget(scroll);
    auto *swatchRow = new QHBoxLayout(strip);
    swatchRow->setContentsMargins(0, 0, 0, 0);
    swatchRow->setSpacing(2);
    const int box = kSwatchSize + 2 * kSwatchMargin;
    for (const int swatchHue : swatchHues()) {
        auto *swatch = new SwatchButton(
            QSize(box, box),
            [this, swatchHue](QPainter &p, const QRectF &area) {
                const QColor color = widget::hsvToColor(swatchHue, 0.8, 0.85);
                const bool marked = markedSwatches().contains(swatchHue);
                if (marked) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(widget::style::withOpacity(color, 0.35));
                    p.drawEllipse(area);
                }
                const QRectF circle =
                    area.adjusted(kSwatchMargin, kSwatchMargin, -kSwatchMargin, -kSwatchMargin);
                p.setPen(marked ? QPen(Qt::white, 2.5) : QPen(Qt::NoPen));
                p.setBrush(color);
                p.drawEllipse(circle);
            },
            strip);
        swatch->setProperty("hue", swatchHue);
        swatch->setToolTip(QString::number(swatchHue) + QChar(0x00B0));
        connect(swatch, &QAbstractButton::clicked, this, [this, swatchHue] { setHue(swatchHue); });
        m_swatches.append(swatch);
        swatchRow->addWidget(swatch);
    }
    scroll->setWidget(strip);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal{height:6px;background:transparent;margin:0;}"
        "QScrollBar::handle:horizontal{background:rgba(128,128,128,0.45);border-radius:3px;"
        "min-width:24px;}"
        "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{width:0;}"
        "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:none;}"));
    scroll->setFixedHeight(box + 8);
    body->addWidget(scroll);

    auto slider = [this, content](int low, qreal value, qreal *target) {
        auto *s = new QSlider(Qt::Horizontal, content);
        s->setRange(low, kSliderScale);
        s->setValue(int(
            std::lround(std::clamp<qreal>(value, low / qreal(kSliderScale), 1) * kSliderScale)));
        connect(s, &QSlider::valueChanged, this, [this, target](int position) {
            *target = position / qreal(kSliderScale);
            refresh();
        });
        return s;
    };
    body->addWidget(pickerCaption(QStringLiteral("Doygunluk"), content));
    m_saturationSlider = slider(50, m_saturation, &m_saturation);
    body->addWidget(m_saturationSlider);
    body->addWidget(pickerCaption(QStringLiteral("Parlaklık"), content));
    m_brightnessSlider = slider(100, m_brightness, &m_brightness);
    body->addWidget(m_brightnessSlider);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    chips->addWidget(pickerCaption(QStringLiteral("Yazı rengi:"), content));
    m_white =
        new TextColorChip(QStringLiteral("Beyaz"), QColor(0x42, 0x42, 0x42), Qt::white, content);
    m_black =
        new TextColorChip(QStringLiteral("Siyah"), QColor(0xe0, 0xe0, 0xe0), Qt::black, content);
    connect(m_white, &QAbstractButton::clicked, this, [this] {
        m_whiteText = true;
        refresh();
    });
    connect(m_black, &QAbstractButton::clicked, this, [this] {
        m_whiteText = false;
        refresh();
    });
    chips->addWidget(m_white);
    chips->addWidget(m_black);
    chips->addStretch(1);
    body->addLayout(chips);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    auto *reset = new QPushButton(core::Lang::txt(QStringLiteral("varsayilana_don")), this);
    reset->setFlat(true);
    reset->setCursor(Qt::PointingHandCursor);
    reset->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:8px 12px;color:%1;}")
                             .arg(widget::style::scheme().primary.name()));
    m_reset = reset;
    auto *save = new QPushButton(core::Lang::txt(QStringLiteral("kaydet")), this);
    save->setCursor(Qt::PointingHandCursor);
    save->setDefault(true);
    m_save = save;
    actions->addWidget(reset);
    actions->addWidget(save);
    column->addLayout(actions);

    // The marked swatch in view from the start.
    QTimer::singleShot(0, this, [this, scroll] {
        if (const QList<int> marked = markedSwatches(); !marked.isEmpty())
            scroll->ensureWidgetVisible(swatch(marked.first()), 8, 0);
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        const auto onReset = m_onReset;
        accept();
        if (onReset)
            onReset();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        const auto onChoose = m_onChoose;
        const QString background = widget::SColorPicker::toHex(currentColor());
        const QString text = m_whiteText ? QStringLiteral("#ffffff") : QStringLiteral("#000000");
        accept();
        if (onChoose)
            onChoose(background, text);
    });
    refresh();
}

void ColorPickerDialog::setHue(qreal hue)
{
    m_hue = hue;
    refresh();
}

QColor ColorPickerDialog::currentColor() const
{
    return widget::hsvToColor(m_hue, m_saturation, m_brightness);
}

QList<int> ColorPickerDialog::markedSwatches() const
{
    QList<int> marked;
    for (const int swatchHue : swatchHues()) {
        if (std::abs(m_hue - swatchHue) < 8)
            marked.append(swatchHue);
    }
    return marked;
}

QAbstractButton *ColorPickerDialog::swatch(int hue) const
{
    for (QAbstractButton *button : m_swatches) {
        if (button->property("hue").toInt() == hue)
            return button;
    }
    return nullptr;
}

void ColorPickerDialog::refresh()
{
    const QColor color = currentColor();
    const QColor ink = m_whiteText ? QColor(Qt::white) : QColor(Qt::black);
    m_white->setSelected(m_whiteText);
    m_black->setSelected(!m_whiteText);
    // Both sliders follow the current colour.
    for (QSlider *s : {m_saturationSlider, m_brightnessSlider}) {
        s->setStyleSheet(
            QStringLiteral("QSlider::groove:horizontal{height:8px;border-radius:4px;background:%2;}"
                           "QSlider::sub-page:horizontal{border-radius:4px;background:%1;}"
                           "QSlider::handle:horizontal{width:18px;margin:-5px 0;border-radius:9px;"
                           "background:%1;border:2px solid white;}")
                .arg(color.name(), widget::style::withOpacity(color, 0.25).name(QColor::HexArgb)));
    }
    m_save->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                                         "border-radius:18px;padding:8px 22px;}")
                              .arg(color.name(), ink.name()));
    m_preview->update();
    for (QAbstractButton *swatch : std::as_const(m_swatches))
        swatch->update();
}

} // namespace brinvale
