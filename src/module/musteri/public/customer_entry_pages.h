#pragma once

// The customer forms as other modules open them (the new-member item of the app bar, the member
// profile's edit button): both go through the registered customers module's page factories.

#include "core/module/app_module.h"

#include <QString>

class QWidget;

namespace musteri {

//! `MusteriOlusturPage`: the new customer form built by the registered module's
//! `newCustomerPageFactory`, or `YeniMusteri` itself when no customers module is registered.
//! Without flags the form opens the new member's profile after a save and closes with true;
//! with `returnResult` (and `isCrm` for a CRM prospect) it closes with the create reply's result
//! object. Leaving without a save closes with nothing.
QWidget *createMusteriOlusturPage(core::Context context, bool returnResult = false,
                                  bool isCrm = false);

//! `MusteriDuzenlePage`: the edit form of the member `userId` built by the registered module's
//! `editCustomerPageFactory`; an empty placeholder when no customers module is registered.
QWidget *createMusteriDuzenlePage(core::Context context, const QString &userId);

} // namespace musteri
