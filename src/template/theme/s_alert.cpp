/*
 * Draws a notice box whose icon, text, fill and border come from one colour set chosen by alert
 * type and theme. The constructor lays out two labels and runs applyTheme, which takes the colours
 * from SAlert::colors, renders the icon and the HTML with them, and asks for a repaint. The same
 * method runs again on each ActiveTheme change, and paintEvent draws the box from the stored
 * colours.
 */
#include "template/theme/s_alert.h"

#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "template/theme/theme_data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace tmpl {

namespace {
constexpr int iconSize = 24;
constexpr qreal borderWidth = 1.2;
constexpr qreal cornerRadius = 6;

QColor withAlpha(QColor color, qreal opacity)
{
    color.setAlphaF(opacity);
    return color;
}

QString iconName(AlertType type)
{
    switch (type) {
    case AlertType::danger:
        return QStringLiteral("error_outline");
    case AlertType::info:
        return QStringLiteral("info_outline");
    case AlertType::warning:
        return QStringLiteral("warning_amber");
    }
    // Reached only by a value outside the three enumerators; without a default case the compiler
    // can warn when a new type is not handled.
    return {};
}
} // namespace

SAlert::Colors SAlert::colors(AlertType type, const ThemeData &theme)
{
    Colors c;
    switch (type) {
    case AlertType::danger:
        c = {QColor(0x84, 0x20, 0x29), QColor(0xF8, 0xD7, 0xDA), QColor(0xF5, 0xC2, 0xC7)};
        break;
    case AlertType::info:
        c = {QColor(0x05, 0x51, 0x60), QColor(0xCF, 0xF4, 0xFC), QColor(0xB6, 0xEF, 0xFB)};
        break;
    case AlertType::warning:
        c = {QColor(0x66, 0x4D, 0x03), QColor(0xFF, 0xF3, 0xCD), QColor(0xFF, 0xEC, 0xB5)};
        break;
    }
    const ColorScheme &scheme = theme.colorScheme;
    if (scheme.dark) {
        // The light mode's text colours are dark: on the dark page a dark red on dark red did
        // not read. The box is drawn over the page or a surface, so the text reads on both.
        const QColor hue =
            type == AlertType::danger && scheme.error.isValid() ? scheme.error : c.text;
        // Fill and border are fixed from the unlightened hue; only the text moves in the loop, so
        // the fill it is measured against stays the same.
        c.background = withAlpha(hue, 0.2);
        c.border = withAlpha(hue, 0.4);
        c.text = hue;
        // The second pass starts from the first one's result, so the text may be lightened twice
        // but never falls back to the plain hue.
        for (const QColor &beneath : {theme.customColors.pageBackground, scheme.surface}) {
            if (beneath.isValid())
                c.text = legibleOn(c.text, flattened(c.background, beneath));
        }
    }
    return c;
}

QString SAlert::styledHtml(const QString &message, const QColor &textColor)
{
    // The pieces are joined with + rather than arg(), so a percent sign in the message is left
    // alone.
    const QString color = textColor.name(QColor::HexRgb);
    return QStringLiteral("<html><head><style>"
                          "body { margin: 0; padding: 0; font-size: 14px; font-weight: 500; "
                          "color: ") +
           color +
           QStringLiteral("; font-family: Arial; }"
                          " a { color: #1565C0; text-decoration: underline; }"
                          " b { font-weight: 700; }"
                          "</style></head><body>") +
           message + QStringLiteral("</body></html>");
}

SAlert::SAlert(const QString &message, AlertType type, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
    , m_type(type)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(iconSize, iconSize);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1, Qt::AlignTop);

    connect(&ActiveTheme::instance(), &ActiveTheme::changed, this, &SAlert::applyTheme);
    applyTheme();
}

void SAlert::applyTheme()
{
    m_colors = colors(m_type, ActiveTheme::instance().theme());
    // The colour is baked into both the pixmap and the HTML, so both are made anew on each change.
    m_icon->setPixmap(
        MaterialIcon::pixmap(iconName(m_type), m_colors.text, iconSize, devicePixelRatioF()));
    m_text->setText(styledHtml(m_message, m_colors.text));
    update();
}

void SAlert::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so half its width, 0.6, would fall outside the widget and
    // be clipped; a widget 100 wide gets a box from 0.6 to 99.4.
    const qreal inset = borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(m_colors.border, borderWidth));
    painter.setBrush(m_colors.background);
    painter.drawRoundedRect(box, cornerRadius, cornerRadius);
}

} // namespace tmpl
