#pragma once

// `UnitEntity` is declared where other modules read it: the module's public unit table header.
#include "module/stock/public/stock_units.h"
