/*
 * Defines the log category that kEvrakChecks in the header refers to.
 */
#include "module/evraktakip/api/evrak_api_log.h"

Q_LOGGING_CATEGORY(lcEvrakTakipApi, "stravon.evraktakip.api")
