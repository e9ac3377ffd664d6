/*
 * Gives the status list base its loader, which fetches the account states through an API object
 * that this notifier owns and the loader only borrows.
 */
#include "module/finans/notifier/page/banka_hesap_durumlari_notifier.h"

#include "module/finans/api/finans_clients.h"

namespace finans {

BankaHesapDurumlariNotifier::BankaHesapDurumlariNotifier(QObject *parent)
    : StatusListNotifier(QStringLiteral("accountName"), parent)
    , m_api(std::make_unique<BankaHareketleriApi>())
{
    BankaHareketleriApi *api = m_api.get();
    m_load = [api] { return api->getBankaHesapDurumlari(); };
}

BankaHesapDurumlariNotifier::~BankaHesapDurumlariNotifier() = default;

} // namespace finans
