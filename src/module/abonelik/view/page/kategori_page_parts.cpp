/*
 * Small styled widgets and colour helpers that share no state; the loading panel is put together
 * from the label and alpha helpers and a spinner. Colours are written into a style sheet or pixmap
 * at creation, so a widget keeps them when the theme changes later.
 */
#include "module/abonelik/view/page/kategori_page_parts.h"

#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/display/busy_spinner.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace abonelik {

QLabel *kategoriLabel(const QString &text, int pixelSize, bool bold, const QColor &color,
                      QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size:%1px;font-weight:%2;color:%3;")
                             .arg(pixelSize)
                             .arg(bold ? 700 : 400)
                             .arg(color.name(QColor::HexArgb)));
    return label;
}

QLabel *kategoriIcon(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The parent is dereferenced for its pixel ratio, so it must not be null here, unlike in the
    // label and button helpers.
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton *kategoriFlatButton(const QString &text, const QColor &background, const QColor &color,
                                QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(38);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                       "padding:6px 18px;font-weight:600;}"
                       "QPushButton:disabled{background:#bdbdbd;color:#f5f5f5;}")
            .arg(background.name(QColor::HexArgb), color.name(QColor::HexArgb)));
    return button;
}

Qt::Alignment kategoriLineStart()
{
    // AlignAbsolute stops Qt from mirroring the side a second time: in a right-to-left layout a
    // plain AlignRight would end up on the left.
    return Qt::AlignVCenter | Qt::AlignAbsolute |
           (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

QColor kategoriAlpha(QColor color, qreal alpha)
{
    // The alpha replaces the old one and is not multiplied with it: a colour at 0.5 given 0.7 ends
    // at 0.7. It has to lie between 0 and 1.
    color.setAlphaF(alpha);
    return color;
}

QWidget *kategoriLoadingPanel(const QString &text, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = new QWidget(parent);
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    // Only the spinner is aligned in the layout; the label below keeps the full width, which its
    // word wrap needs, and centres its text itself.
    column->addWidget(new widget::BusySpinner(40, panel), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto *label = kategoriLabel(text, 14, false, kategoriAlpha(colors.onSurface, 0.7), panel);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
    column->addStretch(1);
    return panel;
}

} // namespace abonelik
