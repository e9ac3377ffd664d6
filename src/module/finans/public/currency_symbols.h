#pragma once

// The program's currency table for other modules' pages: the symbol that follows an amount of a
// document in its own currency (`finans::CurrencyEntity::getIcon`, `withIcon`).

#include "module/finans/model/currency_table.h"
