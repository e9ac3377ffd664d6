/*
 * Hands the member to PassReportPage under the UyeGecisler kind, which settles the columns,
 * filters and request, then replaces the object name the base class set.
 */
#include "module/geciskontrol/view/profile/user_turnike_gecisler.h"

namespace geciskontrol {

UserTurnikeGecislerRapor::UserTurnikeGecislerRapor(core::ServerRecord member,
                                                   widget::BranchNotifier *branches,
                                                   QWidget *parent)
    : PassReportPage(PassReportKind::UyeGecisler, std::move(member), branches, parent)
{
    setObjectName(QStringLiteral("userTurnikeGecislerRapor"));
}

} // namespace geciskontrol
