#pragma once

// The member profile's pass history ("turnike_gecisleri"): the pass report of one member's own
// passes, page by page and never streamed, without the member column and with the date
// second; no exclude-staff switch ("personelHaric" is always "1"), no branch filter, no "all
// dates".

#include "module/geciskontrol/view/report/pass_reports.h"

namespace geciskontrol {

class UserTurnikeGecislerRapor : public PassReportPage
{
    Q_OBJECT
public:
    explicit UserTurnikeGecislerRapor(core::ServerRecord member,
                                      widget::BranchNotifier *branches = nullptr,
                                      QWidget *parent = nullptr);
};

} // namespace geciskontrol
