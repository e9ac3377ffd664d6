#include "module/abonelik/api/abonelik_kampanyalari_api.h"
