/*
 * Builds the inline colour field and the modal dialog behind it. The field sends a valid hex text
 * or an accepted dialog colour to its callback, and its own stored colour changes when setColor()
 * is called on it. The dialog keeps its state in one value of hue, saturation, value and alpha:
 * its controls feed setHsv() or setColor(), and both end in refresh(), which writes the state back
 * into the controls. The pad and the hue strip work the same way on a small scale: they report
 * where the pointer is, and their rings move when show() is called. Hex text comes in through
 * parseColorHex() and goes out through colorHexFor().
 */
#include "widget/color/color_picker_field.h"

#include "core/i18n/lang.h"
#include "widget/color/hsv.h"
#include "widget/color/s_color_picker.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace widget {

using core::Lang;

namespace {

constexpr int kPickerSwatchSize = 28;
constexpr int kPickerContentWidth = 340;
constexpr int kPickerPadHeight = 200;
constexpr int kPickerHueHeight = 22;
constexpr int kPickerQuickSize = 26;
constexpr int kPickerCheckerSquare = 4;
constexpr IconData kPickerPipette{0xe3b8};

void paintPickerChecker(QPainter &painter, const QRectF &area)
{
    // The clip set here must not outlast the call: PickerSwatch goes on painting with the same
    // painter afterwards.
    painter.save();
    painter.setClipRect(area);
    // Squares are laid from the top left until one would start outside the area, and the clip cuts
    // the last ones. In the field's 28 pixel swatch the area is 26 wide, so seven columns are
    // drawn and the last, from 24 to 28, is cut at 26.
    for (int row = 0; row * kPickerCheckerSquare < area.height(); ++row) {
        for (int column = 0; column * kPickerCheckerSquare < area.width(); ++column) {
            painter.fillRect(QRectF(area.left() + column * kPickerCheckerSquare,
                                    area.top() + row * kPickerCheckerSquare, kPickerCheckerSquare,
                                    kPickerCheckerSquare),
                             (column + row) % 2 == 0 ? QColor(0xCC, 0xCC, 0xCC) : Qt::white);
        }
    }
    // Brings back the caller's clip, which the swatch needs for the colour it fills next.
    painter.restore();
}

// "#" and the hex digits, left to right in every language as a colour code is written.
QWidget *pickerHexRow(QWidget *parent, QLineEdit **input)
{
    // The row owns the label and the input and belongs to `parent`; `input` merely hands the line
    // edit out. Its validator accepts from none to six digits, so the text can be cleared or left
    // half typed, and whoever reads it must still pass it through parseColorHex().
    auto *row = new QWidget(parent);
    row->setLayoutDirection(Qt::LeftToRight);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto *prefix = new QLabel(QStringLiteral("#"), row);
    prefix->setFont(mono);
    layout->addWidget(prefix);
    *input = new QLineEdit(row);
    (*input)->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9a-fA-F]{0,6}")), *input));
    (*input)->setMaxLength(6);
    (*input)->setFont(mono);
    layout->addWidget(*input, 1);
    return row;
}

// A square of a colour; the checkerboard shows through a translucent one.
class PickerSwatch : public QAbstractButton
{
public:
    PickerSwatch(int side, int radius, QWidget *parent)
        : QAbstractButton(parent)
        , m_side(side)
        , m_radius(radius)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedSize(side, side);
    }
    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }
    void setFramed(bool framed)
    {
        m_framed = framed;
        update();
    }
    bool framed() const { return m_framed; }
    // Decides in paintEvent() whether the checkerboard is needed; an opaque colour would hide it
    // anyway.
    bool showsChecker() const { return m_color.alpha() < 255; }
    QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // One pixel is left free on each side because the frame is drawn centred on the outline:
        // the 2 pixel pen reaches one pixel beyond it and would otherwise be cut by the widget's
        // edge.
        const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath shape;
        shape.addRoundedRect(area, m_radius, m_radius);
        painter.setClipPath(shape);
        painter.fillRect(area, m_color);
        if (showsChecker()) {
            // Checker over the swatch, the colour over the checker: its translucency shows.
            paintPickerChecker(painter, area);
            painter.fillRect(area, m_color);
        }
        // The frame is stroked without the clip, which would cut away the outer half of the line.
        painter.setClipping(false);
        const SchemeColors colors = style::scheme();
        painter.setPen(QPen(m_framed ? colors.primary : colors.outline, m_framed ? 2 : 1));
        painter.drawPath(shape);
    }

private:
    int m_side;
    int m_radius;
    QColor m_color;
    bool m_framed = false;
};

// A glyph of the icon font that acts as a button.
class PickerIconButton : public QAbstractButton
{
public:
    PickerIconButton(IconData icon, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(icon)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedSize(32, 32);
    }
    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        style::paintIcon(painter, QRectF(rect()), m_icon, style::scheme().onSurfaceVariant, 20);
    }

private:
    IconData m_icon;
};

// The saturation (across) and value (down) of one hue, with a ring at the current pair.
class SaturationValuePad : public QWidget
{
public:
    // Called with the saturation and value under the pointer, both from 0 to 1. The owner has to
    // answer with show(), or the ring stays where it was.
    std::function<void(qreal, qreal)> onChanged;

    explicit SaturationValuePad(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(kPickerPadHeight);
        setObjectName(QStringLiteral("saturationValuePad"));
        setCursor(Qt::CrossCursor);
    }
    void show(qreal hue, qreal saturation, qreal value)
    {
        // An unchanged triple costs no repaint. The fields start at -1, outside the range of real
        // values, so the first call gets through.
        if (hue == m_hue && saturation == m_saturation && value == m_value)
            return;
        // The gradient image depends on the hue alone. A drag on the pad changes saturation and
        // value, so the image is kept and just the ring is redrawn; an emptied image makes
        // paintEvent() build a new one.
        if (hue != m_hue)
            m_gradient = {};
        m_hue = hue;
        m_saturation = saturation;
        m_value = value;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The sizes differ on the first paint, after a resize and after show() has emptied the
        // image for a new hue, so this one test covers all three.
        if (m_gradient.size() != size()) {
            m_gradient = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            QPainter gradient(&m_gradient);
            QLinearGradient across(0, 0, width(), 0);
            across.setColorAt(0, Qt::white);
            across.setColorAt(1, hsvToColor(m_hue, 1, 1));
            gradient.fillRect(m_gradient.rect(), across);
            // Black that grows from transparent to opaque lies over the white-to-hue gradient,
            // which gives the HSV colour of each point. On the right edge for hue 0, halfway down,
            // half-opaque black over (255, 0, 0) gives about (128, 0, 0): saturation 1, value 0.5.
            // The order matters, since the first fill is opaque.
            QLinearGradient down(0, 0, 0, height());
            down.setColorAt(0, QColor(0, 0, 0, 0));
            down.setColorAt(1, Qt::black);
            gradient.fillRect(m_gradient.rect(), down);
        }
        painter.drawImage(0, 0, m_gradient);
        painter.setRenderHint(QPainter::Antialiasing);
        // Value grows upwards while y grows downwards, hence 1 - value; report() turns it back the
        // same way. On a pad of 340 by 200, saturation 0.25 and value 0.75 put the ring at (85,
        // 50).
        const QPointF marker(m_saturation * width(), (1 - m_value) * height());
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawEllipse(marker, 8, 8);
        // The thin dark line runs over the white ring, so the marker stands out on the pale and on
        // the dark parts of the pad.
        painter.setPen(QPen(QColor(0, 0, 0, 138), 1));
        painter.drawEllipse(marker, 8, 8);
    }
    void mousePressEvent(QMouseEvent *event) override { report(event->position()); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() & Qt::LeftButton)
            report(event->position());
    }

private:
    void report(const QPointF &at)
    {
        // A pad without a size would divide by zero below, and calling an empty std::function
        // throws.
        if (width() <= 0 || height() <= 0 || !onChanged)
            return;
        // During a drag the pointer may leave the pad while moves still arrive, so both values are
        // held within 0 to 1. On a 340 by 200 pad, (400, 50) gives saturation 1 and value 0.75.
        onChanged(std::clamp(at.x() / width(), 0.0, 1.0),
                  std::clamp(1 - at.y() / height(), 0.0, 1.0));
    }

    // The values last passed to show(). A press or a drag does not write them here.
    qreal m_hue = -1;
    qreal m_saturation = -1;
    qreal m_value = -1;
    QImage m_gradient;
};

// The hues from red round to red, with a ring at the current one.
class HueStrip : public QWidget
{
public:
    // Called with the hue under the pointer, from 0 to 360; as with the pad, the ring waits for
    // show().
    std::function<void(qreal)> onChanged;

    explicit HueStrip(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(kPickerHueHeight);
        setObjectName(QStringLiteral("hueStrip"));
        setCursor(Qt::PointingHandCursor);
    }
    void show(qreal hue)
    {
        if (hue == m_hue)
            return;
        m_hue = hue;
        update();
    }
    // Hues 0 and 360 are both red but lie at opposite ends, so a drag to the right edge reports
    // 360 and the ring stays there. On a strip 340 wide, hue 180 is at 170.
    qreal markerX() const { return m_hue / 360 * width(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient hues(0, 0, width(), 0);
        // Seven stops, 60 degrees apart: stop i stands at i / 6 of the width, which is hue 60 * i,
        // so green (i = 2) is at 120. Between neighbours just one of red, green and blue changes,
        // so the straight blend between them passes through the pure hues.
        const QRgb stops[] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFF0000};
        for (int i = 0; i < 7; ++i)
            hues.setColorAt(i / 6.0, QColor::fromRgb(stops[i]));
        QPainterPath strip;
        strip.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(strip, hues);
        const QPointF marker(markerX(), height() / 2.0);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawEllipse(marker, 9, 9);
        painter.setPen(QPen(QColor(0, 0, 0, 138), 1));
        painter.drawEllipse(marker, 9, 9);
    }
    void mousePressEvent(QMouseEvent *event) override { report(event->position().x()); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() & Qt::LeftButton)
            report(event->position().x());
    }

private:
    void report(qreal x)
    {
        // x may lie outside the strip during a drag and is held to its ends. For example, -15
        // gives hue 0, and 85 on a strip 340 wide gives 90.
        if (width() > 0 && onChanged)
            onChanged(std::clamp(x / width(), 0.0, 1.0) * 360);
    }

    qreal m_hue = -1;
};

QLabel *pickerCaption(const QString &text, QWidget *parent)
{
    auto *caption = new QLabel(text, parent);
    caption->setFont(style::font(12, 600));
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, style::scheme().onSurfaceVariant);
    caption->setPalette(palette);
    return caption;
}

} // namespace

QString colorHexFor(const QColor &color)
{
    // Cuts the first character off the text of toHex(), as the hex rows show their "#" in a label
    // of its own.
    return SColorPicker::toHex(color).mid(1).toUpper();
}

std::optional<QColor> parseColorHex(const QString &text)
{
    // Upper case first, because the pattern below lists A to F in capitals alone.
    QString digits = text.trimmed().toUpper();
    if (digits.startsWith(u'#'))
        digits.remove(0, 1);
    // Anchored at both ends, so four or five digits, as seen midway through typing, do not count
    // as a colour. Being static, the pattern is built once.
    static const QRegularExpression hex(QStringLiteral("^([0-9A-F]{3}|[0-9A-F]{6})$"));
    if (!hex.match(digits).hasMatch())
        return std::nullopt;
    // Each digit of the short form stands for a doubled one: "1E8" becomes "11EE88".
    if (digits.size() == 3)
        digits = QString(2, digits.at(0)) + QString(2, digits.at(1)) + QString(2, digits.at(2));
    // The result may still be none. The text carries no alpha, so a colour that was read is made
    // opaque here; the dialog puts its own alpha back in setColor().
    std::optional<QColor> color = SColorPicker::parseHex(digits);
    if (color)
        color->setAlpha(255);
    return color;
}

// ---- ColorPickerField -----------------------------------------------------------------------

ColorPickerField::ColorPickerField(const QString &label, const QColor &color,
                                   std::function<void(QColor)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("colorPickerField"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(pickerCaption(label, this));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *swatch = new PickerSwatch(kPickerSwatchSize, 4, this);
    swatch->setColor(color);
    // Kept as a QAbstractButton because PickerSwatch is known in this file alone; setColor() casts
    // it back, so nothing but a PickerSwatch may be stored here.
    m_swatch = swatch;
    row->addWidget(swatch);
    row->addWidget(pickerHexRow(this, &m_hex), 1);
    m_hex->setText(colorHexFor(color));
    auto *pipette = new PickerIconButton(kPickerPipette, this);
    pipette->setToolTip(Lang::txt(QStringLiteral("renk_secici")));
    m_pipette = pipette;
    row->addWidget(pipette);
    column->addLayout(row);

    // textEdited reports the user's edits and not setText(), so the text that setColor() writes
    // does not come back as a new edit.
    connect(m_hex, &QLineEdit::textEdited, this, &ColorPickerField::onHexChanged);
    connect(m_hex, &QLineEdit::returnPressed, this, [this] { onHexChanged(m_hex->text()); });
    // When editing ends, a text that does not spell the stored colour gives way to it: a
    // half-typed "1e" turns back into the former digits, and "1e8" becomes "11EE88" if the owner
    // has set that colour. Digits that differ just in case stay as typed.
    connect(m_hex, &QLineEdit::editingFinished, this, [this] {
        const QString hex = colorHexFor(m_color);
        if (m_hex->text().compare(hex, Qt::CaseInsensitive) != 0)
            m_hex->setText(hex);
    });
    connect(swatch, &QAbstractButton::clicked, this, [this] { openDialog(); });
    connect(pipette, &QAbstractButton::clicked, this, [this] { openDialog(); });
}

void ColorPickerField::setColor(const QColor &color)
{
    // Stored before the early return below, so the swatch, color() and the dialog's starting
    // colour are right even while the typed text is left alone.
    m_color = color;
    static_cast<PickerSwatch *>(m_swatch)->setColor(color);
    // While the user types, a text that already spells the colour stays: "1e8" of "1e88e5"
    // reads as 11EE88, and writing that back would leave no room for the other digits. The
    // short form becomes the six digits when the typing ends.
    if (m_hex->hasFocus() && parseColorHex(m_hex->text()) == std::optional<QColor>(color))
        return;
    // setText() would move the cursor to the end, so a text that already spells the colour in
    // either case is not written again.
    const QString hex = colorHexFor(color);
    if (m_hex->text().compare(hex, Qt::CaseInsensitive) != 0)
        m_hex->setText(hex);
}

void ColorPickerField::onHexChanged(const QString &text)
{
    // Runs on each edit, so typing "1e88e5" reports twice: 11EE88 at the third digit and 1E88E5 at
    // the sixth. Other lengths report nothing. m_color is left as it is; the owner is expected to
    // call setColor().
    if (const std::optional<QColor> color = parseColorHex(text); color && m_onChanged)
        m_onChanged(*color);
}

ColorPickerDialog *ColorPickerField::openDialog()
{
    // The callback runs later, when the dialog finishes. The guarded pointer turns null if the
    // field has been destroyed by then, which a plain `this` would not show.
    QPointer<ColorPickerField> self(this);
    return ColorPickerDialog::pick(this, m_color, [self](std::optional<QColor> chosen) {
        if (self && chosen && self->m_onChanged)
            self->m_onChanged(*chosen);
    });
}

// ---- ColorPickerDialog ----------------------------------------------------------------------

const QList<QColor> &ColorPickerDialog::quickColors()
{
    // The order counts: the constructor makes one swatch per entry, and refresh() matches swatch i
    // with entry i.
    static const QList<QColor> colors{QColor::fromRgb(0x000000), QColor::fromRgb(0xFFFFFF),
                                      QColor::fromRgb(0xE53935), QColor::fromRgb(0xFB8C00),
                                      QColor::fromRgb(0xFDD835), QColor::fromRgb(0x43A047),
                                      QColor::fromRgb(0x1E88E5), QColor::fromRgb(0x8E24AA),
                                      QColor::fromRgb(0x6D4C41), QColor::fromRgb(0x757575)};
    return colors;
}

ColorPickerDialog::ColorPickerDialog(const QColor &initial, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("colorPickerDialog"));
    setWindowTitle(Lang::txt(QStringLiteral("renk_sec")));
    setModal(true);
    const Hsv hsv = colorToHsv(initial);
    // Set before the controls are built, because the hex text below is taken from color(), which
    // reads m_hsv. The order is that of HsvColor: alpha, hue, saturation, value.
    m_hsv = {initial.alphaF(), hsv.hue, hsv.saturation, hsv.brightness};

    auto *outer = new QVBoxLayout(this);
    auto *title = new QLabel(Lang::txt(QStringLiteral("renk_sec")), this);
    title->setFont(style::font(18, 600));
    outer->addWidget(title);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    content->setFixedWidth(kPickerContentWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *pad = new SaturationValuePad(content);
    // Starts from a copy of the current state, so hue and alpha stay as they are while the pad
    // changes the other two.
    pad->onChanged = [this](qreal saturation, qreal value) {
        HsvColor next = m_hsv;
        next.saturation = saturation;
        next.value = value;
        setHsv(next);
    };
    m_pad = pad;
    column->addWidget(pad);
    auto *hue = new HueStrip(content);
    hue->onChanged = [this](qreal value) {
        HsvColor next = m_hsv;
        next.hue = value;
        setHsv(next);
    };
    m_hue = hue;
    column->addWidget(hue);

    auto *previewRow = new QHBoxLayout;
    auto *preview = new PickerSwatch(36, 6, content);
    // The preview is a swatch that shows and does nothing, so it takes no clicks.
    preview->setEnabled(false);
    m_preview = preview;
    previewRow->addWidget(preview);
    auto *hexColumn = new QVBoxLayout;
    hexColumn->setSpacing(2);
    hexColumn->addWidget(pickerCaption(Lang::txt(QStringLiteral("hex")), content));
    hexColumn->addWidget(pickerHexRow(content, &m_hex));
    m_hex->setText(colorHexFor(color()));
    previewRow->addLayout(hexColumn, 1);
    column->addLayout(previewRow);
    // Typed text is taken with `fromHex` set, so that it is not rewritten under the cursor: "1e8"
    // would otherwise become six digits, and the input has no room for more. A text that is no
    // colour yet changes nothing.
    const auto hexEntered = [this](const QString &text) {
        if (const std::optional<QColor> parsed = parseColorHex(text))
            setColor(*parsed, true);
    };
    connect(m_hex, &QLineEdit::textEdited, this, hexEntered);
    connect(m_hex, &QLineEdit::returnPressed, this,
            [this, hexEntered] { hexEntered(m_hex->text()); });

    const QColor channelColors[3] = {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)};
    const QString letters[3] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    // The channel rows run left to right, as the pad and the hue strip do.
    auto *channels = new QWidget(content);
    channels->setLayoutDirection(Qt::LeftToRight);
    auto *channelRows = new QVBoxLayout(channels);
    channelRows->setContentsMargins(0, 0, 0, 0);
    for (int channel = 0; channel < 3; ++channel) {
        auto *row = new QHBoxLayout;
        auto *letter = new QLabel(letters[channel], content);
        letter->setFont(style::font(14, 700));
        QPalette palette = letter->palette();
        palette.setColor(QPalette::WindowText, channelColors[channel]);
        letter->setPalette(palette);
        letter->setFixedWidth(16);
        row->addWidget(letter);
        auto *slider = new QSlider(Qt::Horizontal, content);
        slider->setRange(0, 255);
        // The part of the groove past the handle gets the channel's colour at a fifth of its
        // opacity. HexArgb is needed for that, since the plain name() leaves the alpha out; faint
        // red is written as "#33ff0000".
        QColor faint = channelColors[channel];
        faint.setAlphaF(0.2);
        slider->setStyleSheet(QStringLiteral("QSlider::sub-page:horizontal { background: %1; }"
                                             "QSlider::add-page:horizontal { background: %2; }")
                                  .arg(channelColors[channel].name(), faint.name(QColor::HexArgb)));
        m_channels[channel] = slider;
        row->addWidget(slider, 1);
        auto *value = new QLabel(content);
        value->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFixedWidth(32);
        m_channelValues[channel] = value;
        row->addWidget(value);
        channelRows->addLayout(row);
        // Replaces one channel of the current colour and keeps the other two: with (30, 136, 229),
        // moving green to 200 gives (30, 200, 229).
        connect(slider, &QSlider::valueChanged, this, [this, channel](int level) {
            QColor next = color();
            const int current[3] = {next.red(), next.green(), next.blue()};
            // A level the colour already has must not reach setColor(), which would work out hue
            // and saturation anew from red, green and blue.
            if (current[channel] == level)
                return;
            if (channel == 0)
                next.setRed(level);
            else if (channel == 1)
                next.setGreen(level);
            else
                next.setBlue(level);
            setColor(next);
        });
    }

    column->addWidget(channels);
    column->addWidget(pickerCaption(Lang::txt(QStringLiteral("renk_hizli")), content));
    auto *quickRow = new QHBoxLayout;
    quickRow->setSpacing(6);
    for (const QColor &quick : quickColors()) {
        auto *swatch = new PickerSwatch(kPickerQuickSize, 4, content);
        swatch->setColor(quick);
        // The colour is captured by value because `quick` refers to the loop's element. setColor()
        // keeps the current alpha, so a quick colour picked while alpha is 0.5 is half
        // transparent.
        connect(swatch, &QAbstractButton::clicked, this, [this, quick] { setColor(quick); });
        // Appended in the order of quickColors(), which framedQuickColor() and refresh() count on.
        m_quick.append(swatch);
        quickRow->addWidget(swatch);
    }
    quickRow->addStretch(1);
    column->addLayout(quickRow);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto *buttons = new QDialogButtonBox(this);
    auto *cancel =
        buttons->addButton(Lang::txt(QStringLiteral("iptal")), QDialogButtonBox::RejectRole);
    auto *ok = buttons->addButton(Lang::txt(QStringLiteral("tamam")), QDialogButtonBox::AcceptRole);
    m_cancel = cancel;
    m_ok = ok;
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
    // Comes last because it uses the pad, the strip, the preview, the sliders and the swatches; it
    // also gives the sliders their first levels.
    refresh();
}

ColorPickerDialog *ColorPickerDialog::pick(QWidget *parent, const QColor &initial,
                                           std::function<void(std::optional<QColor>)> done)
{
    auto *dialog = new ColorPickerDialog(initial, parent);
    // The returned pointer must not be used once the dialog has closed. The deletion is deferred,
    // so the handler below can still read color().
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        // Cancel, Escape and the window's close button all finish with Rejected and so give none;
        // an empty `done` is skipped.
        if (done)
            done(result == QDialog::Accepted ? std::optional<QColor>(dialog->color())
                                             : std::nullopt);
    });
    // Unlike exec(), open() returns at once, so the choice arrives through `done` alone.
    dialog->open();
    return dialog;
}

QColor ColorPickerDialog::color() const
{
    // Worked out from m_hsv at each call, so it cannot fall out of step with the controls.
    // hsvToColor() is not given the alpha, which is therefore added afterwards.
    QColor color = hsvToColor(m_hsv.hue, m_hsv.saturation, m_hsv.value);
    color.setAlphaF(m_hsv.alpha);
    return color;
}

void ColorPickerDialog::setHsv(const HsvColor &hsv)
{
    // Stored as given, without a detour through red, green and blue. Black and the greys have no
    // hue of their own, so dragging the pad to its bottom edge keeps the hue, and the strip's ring
    // does not jump.
    m_hsv = hsv;
    m_hex->setText(colorHexFor(color()));
    refresh();
}

void ColorPickerDialog::setColor(const QColor &next, bool fromHex)
{
    const Hsv hsv = colorToHsv(next);
    // The alpha of `next` is ignored in favour of the present one, because neither hex text,
    // sliders nor quick colours can express one.
    m_hsv = {m_hsv.alpha, hsv.hue, hsv.saturation, hsv.brightness};
    if (!fromHex)
        m_hex->setText(colorHexFor(color()));
    refresh();
}

int ColorPickerDialog::framedQuickColor() const
{
    // Reads the frames that refresh() has set rather than comparing colours again, so it tells
    // what is on screen.
    for (int i = 0; i < m_quick.size(); ++i) {
        if (static_cast<PickerSwatch *>(m_quick.at(i))->framed())
            return i;
    }
    return -1;
}

void ColorPickerDialog::refresh()
{
    // The rings follow m_hsv itself and not the rounded levels below, which keeps the hue in place
    // for black and greys. The hex text is left out here because setHsv() and setColor() each
    // decide whether to write it.
    static_cast<SaturationValuePad *>(m_pad)->show(m_hsv.hue, m_hsv.saturation, m_hsv.value);
    static_cast<HueStrip *>(m_hue)->show(m_hsv.hue);
    const QColor current = color();
    static_cast<PickerSwatch *>(m_preview)->setColor(current);
    const int levels[3] = {current.red(), current.green(), current.blue()};
    for (int channel = 0; channel < 3; ++channel) {
        // Holds back valueChanged, which is tied to setColor(), so setting the three sliders one
        // after another is not taken for the user moving them.
        const QSignalBlocker quiet(m_channels[channel]);
        m_channels[channel]->setValue(levels[channel]);
        m_channelValues[channel]->setText(QString::number(levels[channel]));
    }
    // The comparison includes alpha, and the quick colours are opaque, so a translucent colour
    // frames none of them even when its red, green and blue match.
    for (int i = 0; i < m_quick.size(); ++i)
        static_cast<PickerSwatch *>(m_quick.at(i))
            ->setFramed(quickColors().at(i).rgba() == current.rgba());
}

} // namespace widget
