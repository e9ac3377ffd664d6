#include "module/abonelik/model/package_record.h"
