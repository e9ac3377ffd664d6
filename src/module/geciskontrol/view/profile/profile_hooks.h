#pragma once

// The module's two buttons in the member profile's button row ("musteriprofilebuttons"): the
// facility status, which lets the member in or out, and the visit history.

#include "core/module/app_module.h"

#include <QString>
#include <QVariantMap>

class QWidget;

namespace geciskontrol {

//! Whether the hook data's profile says the member is inside: "data", "bilgiler", "isInside"
//! is true. A flag absent at any level, or not a boolean, counts as outside.
bool memberIsInside(const QVariantMap &hookData);

//! The member's identifier: "user"."objectId", else the hook data's "userId".
QString memberObjectId(const QVariantMap &hookData);

//! The facility-status button: "tesiste" on green when the member is inside, "tesiste_degil"
//! on red when not. A tap opens the entry dialog (title "tesis_giris_yap" or, in the danger
//! colour, "tesis_cikis_yap") with the member command panel and one button that turns the
//! inside flag over; when the dialog has closed, `refresh` runs if the profile is still there.
//! Object name "gecisFacilityStatusButton".
QWidget *createFacilityStatusButton(core::Context context, const QVariantMap &hookData,
                                    const core::HookCallback &refresh);

//! The visit-history button "ziyaret_gecmisi": a tap opens the member's facility visit summary
//! in a dialog. Object name "gecisVisitHistoryButton".
QWidget *createVisitHistoryButton(core::Context context, const QVariantMap &hookData);

} // namespace geciskontrol
