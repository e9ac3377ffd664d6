#pragma once

// The customers module's pages, built by the module's registrations.

#include "page/record_list/record_list_descriptor.h"

#include <QString>

class QWidget;

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace musteri {

//! `YeniMusteri`: the new customer form. After a save it opens the new member's profile and
//! closes with true, or, with `returnResult` or `isCrm`, closes with the reply's result object
//! (a QJsonObject in the QVariant); leaving without a save closes with nothing.
QWidget *createYeniMusteri(bool returnResult, bool isCrm);
//! `MusteriDuzenle`: the edit form of the member; closes without a value after a save.
QWidget *createMusteriDuzenle(const QString &userId);
//! `CustomerFieldsManagementPage`: required-field rules and custom fields per branch.
QWidget *createCustomerFieldsManagementPage();
//! The lookup lists, `createMusteriGruplariPage` and `createMusteriMesleklerPage`, are in
//! `public/lookup_lists.h`.

} // namespace musteri
