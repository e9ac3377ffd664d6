#include "media/sheet/xlsx_sheet_reader.h"
