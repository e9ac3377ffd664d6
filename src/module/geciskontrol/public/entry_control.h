#pragma once

// What other modules use of entry control: the desk's turnstile command panel, the member-app
// turnstile pass of the desk's QR scanner, and the live pass feed (its record rules, list model
// and painter) with the occupancy counters, as the home pages show them.

#include "module/geciskontrol/api/gecis_kontrol_provider.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "module/geciskontrol/model/pass_feed.h"
#include "module/geciskontrol/view/turnike_komut_paneli.h"
#include "module/geciskontrol/view/widget/last_passes.h"
