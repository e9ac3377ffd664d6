#include "media/sheet/xls_sheet_reader.h"
