#include "standin/guard.h"

#include "core/session/permission_rule.h"
#include "standin/record_store.h"
#include "standin/users.h"

namespace standin {

std::optional<Reply> Guard::refusalFor(const Record &caller) const
{
    Q_ASSERT(m_kind != Kind::Public);
    const auto refuse = [this](const QString &fallback) {
        return error(403, m_refusal.isEmpty() ? fallback : m_refusal);
    };
    switch (m_kind) {
    case Kind::Public:
    case Kind::Session:
        return std::nullopt;
    case Kind::Staff:
        if (!users::isStaff(caller))
            return refuse(texts::staffOnly());
        return std::nullopt;
    case Kind::Manager:
        if (!users::isStaff(caller) || !core::isAdminOrManager(caller.fields))
            return refuse(texts::managerOnly());
        return std::nullopt;
    case Kind::Administrator:
        if (!users::isStaff(caller) || !users::isAdmin(caller))
            return refuse(texts::administratorOnly());
        return std::nullopt;
    case Kind::Permission:
        // The same rule the client applies before it offers the action.
        if (users::isStaff(caller)) {
            for (const QString &code : m_codes) {
                if (core::modulePermissionGranted(caller.fields, m_module, code))
                    return std::nullopt;
            }
        }
        return refuse(texts::permissionMissing());
    }
    return refuse(texts::permissionMissing());
}

} // namespace standin
