#pragma once

// Pieces the dietitian's pages share: the thin progress line under a page's bar and the set-up of
// a list view whose cards a delegate paints.

#include <QString>
#include <QVariant>

class QListView;
class QProgressBar;
class QWidget;

namespace diyetisyen {

//! A 3-pixel indeterminate line in the theme's primary colour, named `objectName`.
QProgressBar *thinProgress(const QString &objectName, QWidget *parent);

//! A borderless, transparent list of painted cards: no selection, pixel scrolling, no sideways
//! scrolling, laid out again when it is resized.
void setUpCardList(QListView *list);

//! Closes the page holding `page` when it is its navigator's top page (a late reply closes
//! nothing else).
void closeIfOnTop(QWidget *page, const QVariant &result = {});

} // namespace diyetisyen
