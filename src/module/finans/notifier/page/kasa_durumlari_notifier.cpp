/*
 * Sets up the status list for registers: "kasaName" goes to the base class, and m_load calls the
 * client owned here through a raw pointer.
 */
#include "module/finans/notifier/page/kasa_durumlari_notifier.h"

#include "module/finans/api/finans_clients.h"

namespace finans {

KasaDurumlariNotifier::KasaDurumlariNotifier(QObject *parent)
    : StatusListNotifier(QStringLiteral("kasaName"), parent)
    , m_api(std::make_unique<KasaHareketleriApi>())
{
    KasaHareketleriApi *api = m_api.get();
    m_load = [api] { return api->getKasaDurumlari(); };
}

KasaDurumlariNotifier::~KasaDurumlariNotifier() = default;

} // namespace finans
