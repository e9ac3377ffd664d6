#include "module/abonelik/api/paket_gruplari_api.h"
