#pragma once

// The pieces every operation page of a member package is laid out with, so that they all look
// alike: a scrolling column of sections, tinted banners, old-to-new comparison rows, labelled
// fields and the action bar at the foot. All texts are given translated; icons are material
// icon names.

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

class QLabel;
class QScrollArea;
class QWidget;

namespace abonelik::sub_ui {

//! The muted text colour of the pages (descriptions, notes, labels).
QColor mutedColor();
//! Material green 700 and orange 700: the colours of a rise and a fall.
QColor green700();
QColor orange700();

//! The centred, muted "paket_bulunamdi" a page shows when it holds no member package.
QLabel *notFoundLabel(const QString &objectName, QWidget *parent = nullptr);

//! A vertically scrolling column of `sections`, each filling the width, 12 pixels apart.
QScrollArea *pageScaffold(const QList<QWidget *> &sections, QWidget *parent = nullptr);
//! A content panel whose title row shows `icon` and `title` in the primary colour, bold; the
//! body shows `description` (muted, smaller) above `content` when it is not empty.
QWidget *section(const QString &icon, const QString &title, QWidget *content,
                 const QString &description = {});
//! A full-width box tinted with `color` (the primary colour when none), framed by a thin border
//! of it, with the icon and the text in that colour.
QWidget *infoBanner(const QString &icon, const QString &text,
                    std::optional<QColor> color = std::nullopt);
//! A content panel holding one row with `action` at its end; with a `note`, an information icon
//! and the muted note fill the space before it.
QWidget *actionBar(QWidget *action, const QString &note = {});
//! One row: the muted label (two parts of the width), the old value, an arrow and the bold new
//! value (three parts each); when `changed` the old value is struck through and the new one
//! takes the primary colour.
QWidget *compareRow(const QString &label, const QString &oldValue, const QString &newValue,
                    bool changed = true);
//! `label` above `input` (shrunk from 12 to 9 pixels, at most two lines, at the foot of a
//! 34-pixel band) and, when given, `helper` below it in small muted type.
QWidget *field(QWidget *input, const QString &label, const QString &helper = {});

} // namespace abonelik::sub_ui
