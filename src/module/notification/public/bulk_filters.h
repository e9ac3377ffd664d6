#pragma once

// The parts of the filter sections of the bulk pages (bulk notification, bulk SMS): framed
// sections, the check boxes, the three-way choice rows and the grid of ticked records with
// "hepsini_sec" and "temizle". A page keeps the choices and rebuilds its sections from them on
// every change; the parts hold no state of their own.

#include "core/model/server_record.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace notification {

//! Whether `records` holds a record with the objectId `id`.
bool holdsRecord(const QList<core::ServerRecord> &records, const QString &id);
//! Ticks (appends) or unticks (removes by objectId) `record` in `list`.
void toggleRecord(QList<core::ServerRecord> &list, const core::ServerRecord &record, bool ticked);

//! A framed section with an optional title widget (a heading or a check box) above `content`
//! (none: the title alone).
QWidget *filterSection(QWidget *title, QWidget *content, const QString &objectName);
//! The heading of a section, already translated.
QWidget *filterHeading(const QString &text);
//! A labelled check box showing `value`; `onChange` gets the new state.
QWidget *filterCheckbox(const QString &label, bool value, std::function<void(bool)> onChange,
                        const QString &objectName = {});
//! Check boxes acting as one choice: pressing one sets its value whatever its new state. Each
//! choice is a catalogue key and its value; the boxes are named `prefix` and the key.
QWidget *filterChoiceRow(const std::optional<QString> &current,
                         const QList<std::pair<const char *, std::optional<QString>>> &choices,
                         std::function<void(std::optional<QString>)> onChoose,
                         const QString &prefix);
//! A divider, one check box per record (its `labelKey`, three to a row on medium and wider
//! screens, ticked when `ticked` holds it; named `objectName`_objectId), a divider and the
//! buttons "hepsini_sec" (`objectName`_hepsi) and "temizle" (`objectName`_temizle).
QWidget *recordGrid(const QList<core::ServerRecord> &records, const QString &labelKey,
                    const QList<core::ServerRecord> &ticked,
                    std::function<void(const core::ServerRecord &, bool)> onTick,
                    std::function<void()> onAll, std::function<void()> onClear,
                    const QString &objectName);

} // namespace notification
