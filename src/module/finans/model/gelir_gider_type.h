#pragma once

// The two kinds of the income and expense entry, shared by its page, its state and the finance
// menus.

namespace finans {

enum class GelirGiderType { gelir, gider };

} // namespace finans
