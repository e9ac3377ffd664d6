#include "module/abonelik/view/abonelik_pages.h"
