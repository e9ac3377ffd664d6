#include "module/abonelik/api/abonelik_wire.h"
