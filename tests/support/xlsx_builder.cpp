#include "support/xlsx_builder.h"
