#pragma once

// The request bodies built from the customer form state, keys in the order sent.

#include "core/model/ordered_json.h"
#include "module/musteri/model/custom_field.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace musteri {

class CustomerNotifier;

//! POST "create-customer": keys 1 to 32; texts trimmed except "aboneAciklama"; the three
//! company keys null for a person; a selection as its objectId or null.
core::OrderedJsonObject createCustomerBody(const CustomerNotifier &state,
                                           const QJsonObject &customFields);
//! POST "yeni-potansiyel-musteri": as create, with "leadCategoryId" after "yakini2gsm".
core::OrderedJsonObject crmCreateCustomerBody(const CustomerNotifier &state,
                                              const QJsonObject &customFields);
//! POST "edit-customer/<id>": "aboneAciklama" right after "yakini2gsm", no "satisTemsilci".
core::OrderedJsonObject editCustomerBody(const CustomerNotifier &state,
                                         const QJsonObject &customFields);

//! POST "save-custom-field": "objectId", "fieldKey", "fieldLabel", "fieldType", "isRequired",
//! "order", "options", "placeholder", "validationRegex", "validationMessage", "isActive",
//! "showForIndividual", "showForCompany", "branchId".
core::OrderedJsonObject customFieldSaveBody(const CustomField &field);

} // namespace musteri
