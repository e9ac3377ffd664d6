#pragma once

// Small pieces the lead pages draw alike.

#include "widget/display/busy_bar.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;
class QLabel;
class QPushButton;
class QFrame;

namespace crm {

//! The lead pages' busy bar: the platform's own, 4 px high.
inline const widget::BusyBarLook kLeadBusy =
    widget::BusyBarLook().withHeight(4).platformDrawn().withoutSpace();

//! A compact chip: a small icon and a short text on a light tint of `color`.
QWidget *leadChip(const QString &text, const QString &icon, const QColor &color,
                  QWidget *parent = nullptr);
//! The page's content box around `content`.
QWidget *leadBox(QWidget *content, QWidget *parent = nullptr);
//! A full-width button tinted with `color` (10 % fill, 30 % border) with an icon and a label.
QPushButton *leadActionButton(const QColor &color, const QString &icon, const QString &label,
                              QWidget *parent = nullptr);
//! A centred, dimmed text of an empty list.
QWidget *leadEmptyText(const QString &key, QWidget *parent = nullptr);
//! A text that keeps its own direction and wraps.
QLabel *leadText(const QString &text, int pixelSize, bool bold, const QColor &color,
                 QWidget *parent = nullptr);
//! A card that runs `onTap` when clicked anywhere on it (a pointing hand while it has one).
QFrame *leadTapCard(std::function<void()> onTap, QWidget *parent = nullptr);
//! Ends the framework dialog that holds `context` with `value`.
void closeLeadDialog(QWidget *context, QVariant value = {});

} // namespace crm
