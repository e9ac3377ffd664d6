#pragma once

// What the VIP, blacklist and tag routes share: the member a request names.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/routes/musteri_records.h"

namespace standin {
namespace crm {

//! The member `id` names: 404 for an id that is no member of the club, or a deleted one.
inline Record crmSadakatMember(const RequestContext &context, const QString &id)
{
    const std::optional<Record> user =
        isPlainId(id) ? context.store->get(context.accountNo, QStringLiteral("_User"), id)
                      : std::nullopt;
    if (!user || !musteri::isMember(*user) || musteri::isDeleted(*user))
        throw Refusal(404, QStringLiteral("Müşteri bulunamadı."));
    return *user;
}

} // namespace crm
} // namespace standin
