#pragma once

// What other modules use of entry control: the desk's turnstile command panel, the member-app
// turnstile pass of the desk's QR scanner, and the live pass feed (its record rules, list model
// and painter) with the occupancy counters and the gender bar chart, as the home pages show
// them, and the module's pages by key (the all-passes report).

#include "module/geciskontrol/api/gecis_kontrol_provider.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "module/geciskontrol/model/pass_feed.h"
#include "module/geciskontrol/view/page/geciskontrol_pages.h"
#include "module/geciskontrol/view/widget/gender_charts.h"
#include "module/geciskontrol/view/widget/last_passes.h"
#include "module/geciskontrol/view/widget/turnike_komut_paneli.h"
