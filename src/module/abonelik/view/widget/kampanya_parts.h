#pragma once

// Small pieces the campaigns page and its form draw alike.

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace abonelik {

//! `color` with the opacity `alpha` (0 to 1).
QColor kampanyaAlpha(QColor color, qreal alpha);
//! A text of `pixelSize` pixels, bold or regular, in `color`.
QLabel *kampanyaLabel(const QString &text, int pixelSize, bool bold, const QColor &color,
                      QWidget *parent);
//! A material icon of `size` pixels, centred.
QLabel *kampanyaIconLabel(const QString &name, const QColor &color, int size, QWidget *parent);
//! A flat, rounded button in `background` with `color` text and an optional icon; grey while
//! disabled.
QPushButton *kampanyaFlatButton(const QString &text, const QString &iconName,
                                const QColor &background, const QColor &color, QWidget *parent);
//! The start of a line in the page's direction, also for a text in another script.
Qt::Alignment kampanyaLineStart();
//! The campaigns' green: discount lines and success notices.
QColor kampanyaGreen();

} // namespace abonelik
