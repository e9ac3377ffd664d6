#pragma once

// Small pieces that the finance settings pages draw alike: flat buttons, icon and text labels
// in a given colour, and the start of a line in the page's direction.

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace finans {

//! `color` with the opacity `alpha` (0 to 1).
QColor pageAlpha(QColor color, qreal alpha);
//! The colour as a style-sheet value, opacity included.
QString pageCss(const QColor &color);
//! A flat, rounded button in `background` with `color` text; grey while disabled.
QPushButton *pageFlatButton(const QString &text, const QColor &background, const QColor &color,
                            QWidget *parent);
//! A material icon of `size` pixels, centred.
QLabel *pageIconLabel(const QString &name, const QColor &color, int size, QWidget *parent);
//! A text of `pixelSize` pixels, bold or regular, in `color`.
QLabel *pageLabel(const QString &text, int pixelSize, bool bold, const QColor &color,
                  QWidget *parent);
//! The start of a line in the page's direction, also for a text in another script (a Latin
//! name stays at the start in Arabic).
Qt::Alignment pageLineStart();

} // namespace finans
