#include "module/abonelik/notifier/package_form_state.h"
