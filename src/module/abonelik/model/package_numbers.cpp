#include "module/abonelik/model/package_numbers.h"
