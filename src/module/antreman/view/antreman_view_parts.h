#pragma once

// Pieces the training module's pages draw alike.

#include "template/theme/theme_access.h"

#include <QProgressBar>
#include <QString>

namespace antreman {

//! The thin busy bar under a page's title: running without an end, in the primary colour.
inline QProgressBar *busyBar(const QString &objectName, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(objectName);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(3);
    bar->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:transparent;}"
                                      "QProgressBar::chunk{background:%1;}")
                           .arg(tmpl::getColors().primary.name()));
    return bar;
}

} // namespace antreman
