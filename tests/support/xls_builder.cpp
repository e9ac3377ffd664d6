#include "support/xls_builder.h"
