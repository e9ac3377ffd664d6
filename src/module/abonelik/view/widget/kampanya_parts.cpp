/*
 * Builds the small labels, icons, buttons and colours that campaign views share. The functions
 * keep no state: each builds its result from its arguments, and a new widget belongs to the
 * `parent` passed in.
 */
#include "module/abonelik/view/widget/kampanya_parts.h"

#include "template/icon/material_icon.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace abonelik {

QColor kampanyaAlpha(QColor color, qreal alpha)
{
    // `color` is a copy, so the caller's colour keeps its opacity.
    color.setAlphaF(alpha);
    return color;
}

QLabel *kampanyaLabel(const QString &text, int pixelSize, bool bold, const QColor &color,
                      QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // HexArgb writes the alpha as well ("#AARRGGBB"), so a colour faded by `kampanyaAlpha` stays
    // translucent in the style sheet.
    label->setStyleSheet(QStringLiteral("font-size:%1px;font-weight:%2;color:%3;")
                             .arg(pixelSize)
                             .arg(bold ? 700 : 400)
                             .arg(color.name(QColor::HexArgb)));
    return label;
}

QLabel *kampanyaIconLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The pixmap is drawn at the parent's pixel ratio to stay sharp, so `parent` must not be null
    // here.
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton *kampanyaFlatButton(const QString &text, const QString &iconName,
                                const QColor &background, const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(38);
    if (!iconName.isEmpty())
        button->setIcon(tmpl::MaterialIcon::icon(iconName, color, 18));
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                       "padding:6px 18px;font-weight:600;}"
                       "QPushButton:disabled{background:#bdbdbd;color:#f5f5f5;}")
            .arg(background.name(QColor::HexArgb), color.name(QColor::HexArgb)));
    return button;
}

Qt::Alignment kampanyaLineStart()
{
    // Without AlignAbsolute, Qt would mirror left and right again in a right-to-left widget.
    return Qt::AlignVCenter | Qt::AlignAbsolute |
           (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

QColor kampanyaGreen()
{
    return QColor(0x2e, 0x7d, 0x32);
}

} // namespace abonelik
