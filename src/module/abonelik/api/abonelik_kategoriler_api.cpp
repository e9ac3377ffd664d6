#include "module/abonelik/api/abonelik_kategoriler_api.h"
