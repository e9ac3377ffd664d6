#include "module/abonelik/view/report/abonelik_raporlari.h"

#include "module/abonelik/view/report/abone_hareket_raporlari.h"

namespace abonelik {

QWidget *createAbonelikRaporPage(const QString &key)
{
    struct Entry
    {
        const char *key;
        HareketRaporu kind;
    };
    static const Entry movementReports[] = {
        {"paket_hareketleri", HareketRaporu::sonPaketHareketleri},
        {"paket_dondurmalari", HareketRaporu::paketDondurmalari},
        {"paket_dondurma_bozmalari", HareketRaporu::paketDondurmaBozmalari},
        {"paket_iptalleri", HareketRaporu::paketIptalleri},
        {"paket_sure_guncellemeleri", HareketRaporu::sureGuncellemeleri},
        {"seans_hakki_guncellemeleri", HareketRaporu::seansHakkiGuncellemeleri},
        {"paket_tanimlamalari", HareketRaporu::paketTanimlamalari},
    };
    for (const Entry &entry : movementReports) {
        if (key == QLatin1String(entry.key))
            return new AboneHareketRaporu(entry.kind);
    }
    return nullptr;
}

} // namespace abonelik
