/*
 * Draws a one-line colour field and runs the dialog that edits its colour. The field parses its
 * text once, when built, and a click or key press opens a dialog that receives copies of the
 * label, colour and callbacks. In the dialog every control changes the fixed choice, hue,
 * saturation or brightness and then calls refresh(), while the painted widgets read that state
 * back each time they draw. Saving reports a hex text and the default button reports a clear; the
 * field's own colour does not change, so the owner has to show the new value.
 */
#include "widget/color/s_color_picker.h"

#include "widget/button/painted_widgets.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace widget {

namespace {

// Slider positions are thousandths of the 0..1 range.
constexpr int sliderScale = 1000;

// Undoes the sRGB gamma of one 0..1 channel: a straight segment near black, a power curve above
// it.
qreal linear(qreal channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Weighted sum of the linear channels, from 0 for black to 1 for white. Alpha plays no part.
qreal luminance(const QColor &color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

// Hue is in degrees and must not be negative; saturation and value must lie in 0..1, the range
// QColor::fromHsvF accepts.
QColor hsv(qreal hue, qreal saturation, qreal value)
{
    return QColor::fromHsvF(float(std::fmod(hue, 360.0) / 360.0), float(saturation), float(value));
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style::font(12, 500));
    return label;
}

} // namespace

std::optional<QColor> SColorPicker::parseHex(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    QString digits = *text;
    digits.remove(u'#');
    // Six digits get an opaque alpha in front, so "#1e90ff" is read as FF1e90ff. Eight digits
    // already start with alpha: "80FF0000" is a half-transparent red.
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Only the low 32 bits count, so in a text of more than eight digits the leading ones are
    // dropped.
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

QColor SColorPicker::foregroundFor(const QColor &color)
{
    // Grey #808080 has luminance 0.22 and gets white; #c0c0c0 has 0.53 and gets the dark ink.
    return luminance(color) > 0.35 ? QColor::fromRgba(0xDD000000u) : QColor(Qt::white);
}

QString SColorPicker::toHex(const QColor &color)
{
    // Each channel is padded to two digits, so 5 becomes "05". Alpha is dropped.
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'));
}

SColorPicker::SColorPicker(const QString &label, const std::optional<QString> &value,
                           std::function<void(QString)> onChanged, std::function<void()> onCleared,
                           QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_color(parseHex(value))
    , m_onChanged(std::move(onChanged))
    , m_onCleared(std::move(onCleared))
{
    setFixedHeight(44);
    // Without a focus policy the field could not take the keyboard focus, and keyPressEvent would
    // not be reached.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    style::followTheme(this);
}

QString SColorPicker::shownText() const
{
    // Without a colour a fixed text replaces the label, so the label is visible only once a colour
    // is set.
    return m_color ? m_label : QStringLiteral("Renk seçilmedi");
}

QSize SColorPicker::sizeHint() const
{
    return {220, 44};
}

void SColorPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const SchemeColors scheme = style::scheme();
    // Half a pixel of inset puts the one-wide outline on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The scheme carries no separate highest surface-container role; its surface stands in.
    const QColor background = m_color ? *m_color : scheme.surface;
    const QColor foreground =
        m_color ? foregroundFor(*m_color)
                : (scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface);
    p.setPen(QPen(style::withOpacity(scheme.outline, 0.3), 1));
    p.setBrush(background);
    p.drawRoundedRect(box, 8, 8);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // start and end bound the free part of the row and move inwards as items are placed. At width
    // 220, left to right, the circle takes 10 to 28, the gap ends at 36, the icon takes 192 to
    // 210, and the text gets 36 to 184.
    qreal start = 10;
    qreal end = width() - 10;
    const qreal middle = height() / 2.0;
    // Reserves size at the leading edge, which is the right one in right-to-left layouts, and
    // returns the left x of the reserved piece.
    auto place = [&](qreal size) {
        const qreal x = rtl ? end - size : start;
        if (rtl)
            end -= size;
        else
            start += size;
        return x;
    };
    if (m_color) {
        const qreal x = place(18);
        p.setPen(QPen(style::withOpacity(foreground, 0.3), 1));
        p.setBrush(*m_color);
        p.drawEllipse(QRectF(x, middle - 9, 18, 18));
        // Only the gap is wanted here, so the returned position is ignored.
        place(8);
    }
    // The icon closes the row at the end edge.
    const QRectF iconBox =
        rtl ? QRectF(start, middle - 9, 18, 18) : QRectF(end - 18, middle - 9, 18, 18);
    style::paintIcon(p, iconBox, IconData{0xe3b7}, foreground, 18);
    if (rtl)
        start += 18 + 8;
    else
        end -= 18 + 8;
    p.setFont(style::font(13, 500));
    p.setPen(foreground);
    // On a very narrow field end can fall below start; the width then stays at 0 instead of going
    // negative.
    const QRectF textBox(start, 0, std::max<qreal>(0, end - start), height());
    const QString text =
        p.fontMetrics().elidedText(shownText(), Qt::ElideRight, int(textBox.width()));
    p.drawText(textBox,
               int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter)),
               text);
}

void SColorPicker::mouseReleaseEvent(QMouseEvent *event)
{
    // A press inside that is released outside does not open the dialog, which lets the user back
    // out.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        openDialog();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SColorPicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        openDialog();
        return;
    }
    QWidget::keyPressEvent(event);
}

detail::SColorPickerDialog *SColorPicker::openDialog()
{
    // The parent is the top-level window, and the dialog works on its own copies of the callbacks,
    // not on this field's members.
    auto *dialog =
        new detail::SColorPickerDialog(window(), m_label, m_color, m_onChanged, m_onCleared);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the returned pointer is good only until the dialog closes and
    // deletes itself.
    dialog->open();
    return dialog;
}

namespace detail {

const QList<int> &SColorPickerDialog::swatchHues()
{
    // The order matters to markedSwatch(), which takes the first hue close enough.
    static const QList<int> hues{0,   15,  30,  45,  60,  80,  120, 160,
                                 180, 200, 220, 240, 260, 280, 300, 330};
    return hues;
}

SColorPickerDialog::SColorPickerDialog(QWidget *parent, const QString &label,
                                       const std::optional<QColor> &initial,
                                       std::function<void(QString)> onChanged,
                                       std::function<void()> onCleared)
    : QDialog(parent)
    , m_label(label)
    , m_onChanged(std::move(onChanged))
    , m_onCleared(std::move(onCleared))
{
    setModal(true);
    setWindowTitle(label);
    if (initial) {
        // Only opaque white and black select a chip. The hue, saturation and brightness then keep
        // their member defaults, to which the dialog falls back when the chip is switched off.
        if (*initial == QColor(Qt::white) || initial->rgba() == 0xFFFFFFFFu) {
            m_fixed = Fixed::White;
        } else if (*initial == QColor(Qt::black) || initial->rgba() == 0xFF000000u) {
            m_fixed = Fixed::Black;
        } else {
            // Alpha is discarded here, since the dialog edits opaque colours only.
            const QColor opaque = QColor::fromRgb(initial->rgb());
            // Greys have no hue and hsvHueF() returns -1 for them; the max turns that into hue 0.
            m_hue = std::max<qreal>(0, opaque.hsvHueF() * 360.0);
            m_saturation = opaque.hsvSaturationF();
            m_brightness = opaque.valueF();
        }
    }
    const SchemeColors scheme = style::scheme();

    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(label, this);
    title->setFont(style::font(15, 500));
    column->addWidget(title);
    auto *content = new QWidget(this);
    content->setFixedWidth(320);
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(16, 12, 16, 0);
    body->setSpacing(8);
    column->addWidget(content);

    // The callback asks for currentColor() on every paint, so a repaint is enough to bring the
    // preview up to date.
    m_preview = new PaintedBox(
        [this, scheme](QPainter &p, const QRectF &box) {
            const QColor color = currentColor();
            p.setPen(m_fixed == Fixed::White ? QPen(style::withOpacity(scheme.outline, 0.3), 1)
                                             : QPen(Qt::NoPen));
            p.setBrush(color);
            p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            p.setFont(style::font(14, 600));
            p.setPen(SColorPicker::foregroundFor(color));
            p.drawText(box, Qt::AlignCenter, m_label);
        },
        content);
    m_preview->setFixedHeight(48);
    body->addWidget(m_preview);

    // Builds one chip, sized from its text: 32 is added to the text width and 16 to the font
    // height. The mark is decided while painting, by comparing m_fixed with the chip's own choice.
    auto chip = [this, scheme, content](const QString &text, Fixed choice) {
        const QColor fill = choice == Fixed::White ? QColor(Qt::white) : QColor(Qt::black);
        const QColor ink =
            choice == Fixed::White ? QColor::fromRgba(0xDD000000u) : QColor(Qt::white);
        QFont font = style::font(12, 500);
        const int w = QFontMetrics(font).horizontalAdvance(text) + 28 + 4;
        const int h = QFontMetrics(font).height() + 12 + 4;
        auto *button = new PaintedButton(
            QSize(w, h),
            [this, scheme, text, fill, ink, font, choice](QPainter &p, const QRectF &box) {
                const bool marked = m_fixed == choice;
                const qreal width = marked ? 2 : 1;
                p.setPen(
                    QPen(marked ? scheme.primary : style::withOpacity(scheme.outline, 0.4), width));
                p.setBrush(fill);
                // The pen is centred on its path, so moving in by half its width keeps the whole
                // border inside the box.
                const qreal inset = width / 2;
                p.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), 20, 20);
                p.setFont(font);
                p.setPen(ink);
                p.drawText(box, Qt::AlignCenter, text);
            },
            content);
        connect(button, &QAbstractButton::clicked, this, [this, choice] { toggleFixed(choice); });
        return button;
    };
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    m_white = chip(QStringLiteral("Beyaz"), Fixed::White);
    m_black = chip(QStringLiteral("Siyah"), Fixed::Black);
    chips->addWidget(m_white);
    chips->addWidget(m_black);
    chips->addStretch(1);
    body->addLayout(chips);

    body->addWidget(caption(QStringLiteral("Renk"), content));
    auto *scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *strip = new QWidget(scroll);
    auto *swatchRow = new QHBoxLayout(strip);
    swatchRow->setContentsMargins(4, 4, 4, 4);
    swatchRow->setSpacing(6);
    for (const int swatchHue : swatchHues()) {
        // The button is 40 wide for a circle of 32, which leaves a ring of 4 for the halo of the
        // marked swatch.
        auto *swatch = new PaintedButton(
            QSize(32 + 8, 32 + 8),
            [this, swatchHue](QPainter &p, const QRectF &box) {
                const QColor color = hsv(swatchHue, 0.8, 0.85);
                const QRectF circle = box.adjusted(4, 4, -4, -4);
                const bool marked = markedSwatch() == swatchHue;
                if (marked) {
                    p.setPen(Qt::NoPen);
                    // 0.6 / 3 makes the halo 20 % opaque.
                    p.setBrush(style::withOpacity(color, 0.6 / 3));
                    p.drawEllipse(box);
                }
                p.setPen(marked ? QPen(Qt::white, 2.5) : QPen(Qt::NoPen));
                p.setBrush(color);
                p.drawEllipse(circle);
            },
            strip);
        // swatch() finds the button again by this property.
        swatch->setProperty("hue", swatchHue);
        connect(swatch, &QAbstractButton::clicked, this, [this, swatchHue] {
            // A swatch click also leaves white or black, otherwise the new hue would have no
            // effect on currentColor(). Saturation and brightness are kept.
            m_fixed = Fixed::None;
            m_hue = swatchHue;
            refresh();
        });
        m_swatches.append(swatch);
        swatchRow->addWidget(swatch);
    }
    // The strip is handed over only after its layout is filled, because the scroll area takes over
    // the widget's size at this point.
    scroll->setWidget(strip);
    scroll->setFixedHeight(32 + 8 + scroll->horizontalScrollBar()->sizeHint().height());
    body->addWidget(scroll);

    // Makes a slider that writes to target, which is captured by reference. It must therefore be a
    // member of the dialog, as a local variable would be gone when the slider moves.
    auto slider = [this, content](int low, qreal value, qreal &target) {
        auto *s = new QSlider(Qt::Horizontal, content);
        s->setRange(low, sliderScale);
        // The position is limited to the slider's range: with low 50, a saturation of 0.02 shows
        // at 50, which stands for 0.05.
        s->setValue(
            int(std::lround(std::clamp<qreal>(value, low / qreal(sliderScale), 1) * sliderScale)));
        // Connected after setValue, so the starting position does not write back. A value below
        // the range or finer than a thousandth survives until the user moves the slider.
        connect(s, &QSlider::valueChanged, this, [this, &target](int position) {
            target = position / qreal(sliderScale);
            refresh();
        });
        return s;
    };
    body->addWidget(caption(QStringLiteral("Doygunluk"), content));
    // The lower bounds are 0.05 for saturation and 0.1 for brightness.
    m_saturationSlider = slider(50, m_saturation, m_saturation);
    body->addWidget(m_saturationSlider);
    body->addWidget(caption(QStringLiteral("Parlaklık"), content));
    m_brightnessSlider = slider(100, m_brightness, m_brightness);
    body->addWidget(m_brightnessSlider);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    auto *reset = new QPushButton(QStringLiteral("Varsayılana dön"), this);
    reset->setFlat(true);
    reset->setStyleSheet(QStringLiteral("QPushButton{color:grey;border:none;padding:6px 10px;}"));
    m_default = reset;
    auto *save = new QPushButton(QStringLiteral("Kaydet"), this);
    m_save = save;
    actions->addWidget(reset);
    actions->addWidget(save);
    column->addLayout(actions);

    // Each action closes the dialog first, then reports.
    connect(reset, &QPushButton::clicked, this, [this] {
        // The callback is copied before accept(), so reporting does not read members of a dialog
        // that has been closed and is due for deletion.
        const auto onCleared = m_onCleared;
        accept();
        if (onCleared)
            onCleared();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        const auto onChanged = m_onChanged;
        // The colour is also read before closing, for the same reason.
        const QString hex = SColorPicker::toHex(currentColor());
        accept();
        if (onChanged)
            onChanged(hex);
    });
    // Comes last, when the sliders and the save button exist, and gives them their first styling.
    refresh();
}

QColor SColorPickerDialog::currentColor() const
{
    switch (m_fixed) {
    case Fixed::White:
        return QColor::fromRgba(0xFFFFFFFFu);
    case Fixed::Black:
        return QColor::fromRgba(0xFF000000u);
    case Fixed::None:
        break;
    }
    // With no fixed choice the three values decide; they are kept while white or black is chosen.
    return hsv(m_hue, m_saturation, m_brightness);
}

std::optional<int> SColorPickerDialog::markedSwatch() const
{
    if (m_fixed != Fixed::None)
        return std::nullopt;
    for (const int swatchHue : swatchHues()) {
        // The limit of 8 degrees lets neighbouring ranges overlap: hue 7.5 is within reach of both
        // 0 and 15, and 0 wins as the first. Hue 100 is 20 away from 80 and 120, so nothing is
        // marked.
        if (std::abs(m_hue - swatchHue) < 8)
            return swatchHue;
    }
    return std::nullopt;
}

// Returns nullptr for a hue that has no swatch.
QAbstractButton *SColorPickerDialog::swatch(int hue) const
{
    for (QAbstractButton *button : m_swatches) {
        if (button->property("hue").toInt() == hue)
            return button;
    }
    return nullptr;
}

void SColorPickerDialog::toggleFixed(Fixed choice)
{
    // A second click on the chosen chip switches it off and brings back the colour of the swatch
    // and sliders.
    m_fixed = m_fixed == choice ? Fixed::None : choice;
    refresh();
}

// Must follow every change of m_fixed, m_hue, m_saturation or m_brightness, since nothing else
// restyles or repaints the controls.
void SColorPickerDialog::refresh()
{
    const QColor color = currentColor();
    const bool free = m_fixed == Fixed::None;
    for (QSlider *s : {m_saturationSlider, m_brightnessSlider}) {
        if (!s)
            continue;
        // Saturation and brightness do not affect white or black, so the sliders are disabled and
        // greyed for those.
        s->setEnabled(free);
        const QColor active = free ? color : QColor(Qt::gray);
        // Only the saturation slider tints the rest of its groove, with the colour at 20 %; the
        // brightness slider keeps a plain light grey.
        const QColor inactive = s == m_saturationSlider && free ? style::withOpacity(color, 0.2)
                                                                : QColor(0xdd, 0xdd, 0xdd);
        s->setStyleSheet(
            QStringLiteral(
                "QSlider::groove:horizontal{height:10px;border-radius:5px;background:%2;}"
                "QSlider::sub-page:horizontal{border-radius:5px;background:%1;}"
                "QSlider::handle:horizontal{width:16px;margin:-3px 0;border-radius:8px;"
                "background:%1;}")
                .arg(active.name(QColor::HexArgb), inactive.name(QColor::HexArgb)));
    }
    if (m_save) {
        // The ink is written with its alpha, because the dark ink is partly transparent and a
        // plain name() would make it solid.
        const QColor ink = SColorPicker::foregroundFor(color);
        m_save->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                                             "border-radius:18px;padding:8px 18px;}")
                                  .arg(color.name(), ink.name(QColor::HexArgb)));
    }
    update();
    // The preview, chips and swatches hold no copy of the state and get no notice of a change, so
    // each descendant is asked to repaint.
    for (QWidget *w : findChildren<QWidget *>())
        w->update();
}

} // namespace detail
} // namespace widget
