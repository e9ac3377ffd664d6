#pragma once

#include "widget/layout/retire_widget.h"

namespace tavelo {

using widget::retireWidget;

} // namespace tavelo
