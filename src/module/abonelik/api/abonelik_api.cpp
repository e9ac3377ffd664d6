#include "module/abonelik/api/abonelik_api.h"
