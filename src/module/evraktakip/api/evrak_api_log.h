#pragma once

// What the special-code and template clients do with a reply (core::checkedCall): a success
// comes back as it came; a reply without success is written to "stravon.evraktakip.api" and
// fails with its message.

#include "core/api/checked_call.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEvrakTakipApi)

namespace evraktakip {

inline const core::CallChecks kEvrakChecks{lcEvrakTakipApi};

} // namespace evraktakip
