#pragma once

// How a record-list page tells the outcome of a change.

#include "page/record_list/record_list_descriptor.h"

#include <QString>

class QWidget;

namespace recordlist {

//! Tells `text` the way the descriptor's pages do (a toast on the window of `context`, or the
//! message dialog).
void showRecordNotice(const Descriptor &descriptor, QWidget *context, const QString &text,
                      bool isError);

} // namespace recordlist
