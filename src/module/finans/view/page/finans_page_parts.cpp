/*
 * Creates the small styled widgets and colour values that pages share. The button and the text
 * label write their colours into style sheets through pageCss(), so opacity set with pageAlpha()
 * is kept.
 */
#include "module/finans/view/page/finans_page_parts.h"

#include "template/icon/material_icon.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace finans {

QColor pageAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

QString pageCss(const QColor &color)
{
    // Alpha comes first, as Qt style sheets expect: red with alpha 0x80 becomes "#80ff0000".
    return color.name(QColor::HexArgb);
}

QPushButton *pageFlatButton(const QString &text, const QColor &background, const QColor &color,
                            QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(38);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                       "padding:6px 18px;font-weight:600;}"
                       "QPushButton:disabled{background:#bdbdbd;color:#f5f5f5;}")
            .arg(pageCss(background), pageCss(color)));
    return button;
}

QLabel *pageIconLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Reads the parent's pixel ratio to render a sharp icon, so `parent` must not be null here.
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *pageLabel(const QString &text, int pixelSize, bool bold, const QColor &color,
                  QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size:%1px;font-weight:%2;color:%3;")
                             .arg(pixelSize)
                             .arg(bold ? 700 : 400)
                             .arg(pageCss(color)));
    return label;
}

Qt::Alignment pageLineStart()
{
    // AlignAbsolute stops Qt from mirroring the side again: in a right-to-left layout a plain
    // AlignRight would end up on the left.
    return Qt::AlignVCenter | Qt::AlignAbsolute |
           (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

} // namespace finans
