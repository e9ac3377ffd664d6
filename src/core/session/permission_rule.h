#pragma once

// The one rule that decides whether a staff user may use a part of a module. The client asks it
// before it shows a page or an entry; the stand-in server asks it before it answers a guarded
// route, so both sides refuse the same requests. Header-only and free of anything but QtCore,
// so the server can use it without linking the client.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace core {

//! Only a JSON true grants: a missing key, null or the text "true" do not.
inline bool authorityGranted(const QJsonObject &authorities, const QString &key)
{
    const QJsonValue value = authorities.value(key);
    return value.isBool() && value.toBool();
}

//! Whether a staff record is an administrator or a manager (both pass every module check).
inline bool isAdminOrManager(const QJsonObject &staff)
{
    return staff.value(QLatin1String("isAdmin")).toBool(false) ||
           staff.value(QLatin1String("isManager")).toBool(false);
}

//! Whether `staff` (the user record: "isAdmin", "isManager", "authorities") may use `key` of
//! `module`. Administrators and managers always may; others need "<module>-<key>" or
//! "<module>-full" granted. No key asks only for the module itself and is granted to everyone.
inline bool modulePermissionGranted(const QJsonObject &staff, const QString &module,
                                    const std::optional<QString> &key)
{
    if (isAdminOrManager(staff) || !key)
        return true;
    const QJsonObject authorities = staff.value(QLatin1String("authorities")).toObject();
    return authorityGranted(authorities, module + u'-' + *key) ||
           authorityGranted(authorities, module + QLatin1String("-full"));
}

} // namespace core
