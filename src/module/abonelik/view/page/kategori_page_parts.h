#pragma once

// Small builders shared by the package categories page and the package catalogue page.

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace abonelik {

//! A label of `pixelSize` pixels in `color`, bold or regular.
QLabel *kategoriLabel(const QString &text, int pixelSize, bool bold, const QColor &color,
                      QWidget *parent);
//! A material icon `name` of `size` pixels as a label.
QLabel *kategoriIcon(const QString &name, const QColor &color, int size, QWidget *parent);
//! A flat rounded button in `background` with its text in `color`.
QPushButton *kategoriFlatButton(const QString &text, const QColor &background, const QColor &color,
                                QWidget *parent);
//! The start of a line: left, or right when the layout runs right to left.
Qt::Alignment kategoriLineStart();
//! `color` with the opacity `alpha`.
QColor kategoriAlpha(QColor color, qreal alpha);
//! A translucent pane: the centred spinner with `text` under it.
QWidget *kategoriLoadingPanel(const QString &text, QWidget *parent);

} // namespace abonelik
