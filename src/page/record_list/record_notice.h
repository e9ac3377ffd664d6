#pragma once

// How a record-list page tells the outcome of a change.

#include "page/record_list/record_list_descriptor.h"

#include <QString>

class QWidget;

namespace recordlist {

//! How long a notice's toast stays.
inline constexpr int kNoticeToastMs = 2000;

//! Tells `text` as `notices` says (a toast on the window of `context`, or the message dialog).
void showRecordNotice(const Notices &notices, QWidget *context, const QString &text, bool isError);

} // namespace recordlist
