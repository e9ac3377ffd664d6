#pragma once

#include <QString>
#include <QStringList>

namespace standin {

class RecordStore;

//! The list of clubs, for the look-ups that come before a club is known (password recovery
//! finds a user by address in every club). The store itself only reads within one tenant, so
//! the seeder registers each club here: "_TenantIndex" records of the pseudo-tenant
//! kGlobalTenant, objectId = account number. A club made otherwise (a test writing a "_Tenant"
//! record) is not listed.
namespace tenantindex {

inline const QString kClassName = QStringLiteral("_TenantIndex");
//! Holds what belongs to no club. No "_Tenant" record has this id, so no tenant URL reaches it.
inline const QString kGlobalTenant = QStringLiteral("_global");

//! Adds the club unless it is already listed.
void add(RecordStore &store, const QString &accountNo);
QStringList all(const RecordStore &store);

} // namespace tenantindex
} // namespace standin
