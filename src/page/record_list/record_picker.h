#pragma once

// A list to pick a record from, opened by a page's add (`addFromPicked`): the page's own dialog
// over another list (a catalogue), which says which record was picked.

#include "page/overlay_dialog.h"

#include <QJsonObject>

namespace recordlist {

//! A dialog over another list; a pick is `recordChosen`. It stays open until the adder closes
//! it (a pick that is not confirmed leaves it open for another).
class RecordPicker : public core::OverlayDialog
{
    Q_OBJECT
public:
    using core::OverlayDialog::OverlayDialog;

signals:
    void recordChosen(const QJsonObject &record);
};

} // namespace recordlist
