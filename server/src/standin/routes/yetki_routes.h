#pragma once

#include "standin/envelope.h"

#include <QString>
#include <optional>

namespace standin {

struct Record;

//! The rules every change of a staff user's permissions follows.
namespace yetki {

inline const QString kTemplateClass = QStringLiteral("YetkiSablon");
inline const QString kAdminKey = QStringLiteral("Admin");

//! Why `caller` may not change the permission `role` of the user `userId` (`role` empty: the
//! change touches many keys): nobody changes their own record, and only an administrator
//! grants or withdraws "Admin". None when the change may go ahead.
std::optional<Reply> changeRefusal(const Record &caller, const QString &userId,
                                   const QString &role = {});
//! Why `caller` may not change the staff record `target` at all: an administrator's record
//! changes only by an administrator. None when it may.
std::optional<Reply> targetRefusal(const Record &caller, const Record &target);

} // namespace yetki
} // namespace standin
