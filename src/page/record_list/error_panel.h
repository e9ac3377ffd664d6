#pragma once

// The view of a failed load of a record-list page. The kit lies below the shell, which installs
// its request error view here (as it does for the report frame and the branch selector).

#include "core/model/rest_result.h"

#include <functional>

class QWidget;

namespace recordlist {

//! Builds the view of a failed load around its retry button.
using ErrorPanelFactory = std::function<QWidget *(core::RestResult result, QWidget *retryButton)>;

//! Installs the view of a failed load for every record-list page; unset: the message over the
//! retry button.
void setErrorPanelFactory(ErrorPanelFactory factory);

//! The view of `result` with `retryButton` under its message, which is the label named
//! "errorMessage".
QWidget *errorPanel(core::RestResult result, QWidget *retryButton);

} // namespace recordlist
