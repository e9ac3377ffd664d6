/*
 * Report pages are built on demand from a text key. Seven movement reports share one page class
 * and differ only in the kind passed to it, so they are looked up in a table; the remaining keys
 * each have a page class of their own and are tested one by one. Each page is created without a
 * parent, which leaves its ownership to the caller.
 */
#include "module/abonelik/view/report/abonelik_raporlari.h"

#include "module/abonelik/view/report/abone_hareket_raporlari.h"
#include "module/abonelik/view/report/abone_paket_raporlari.h"
#include "module/abonelik/view/report/abone_uye_raporlari.h"

namespace abonelik {

QWidget *createAbonelikRaporPage(const QString &key)
{
    struct Entry
    {
        const char *key;
        HareketRaporu kind;
    };
    // Keys match exactly, case included. Another movement report needs only a row here, while a
    // page of another class needs its own test below the loop.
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
    if (key == QLatin1String("aktif_abonelikler"))
        return new AboneAktiflerPage();
    if (key == QLatin1String("pasif_abonelikler"))
        return new AbonePasiflerPage();
    // Every opener of the running-low report starts it at 15 days.
    if (key == QLatin1String("azalan_abonelikler"))
        return new AboneAzalanlarPage(15);
    if (key == QLatin1String("yeni_kayitlar"))
        return new AboneYeniKayitlar();
    if (key == QLatin1String("paket_yenilemeleri"))
        return new AbonePaketYenilemeler();
    if (key == QLatin1String("dondurulmus_abonelikler"))
        return new AboneDondurulmusPaketler();
    if (key == QLatin1String("paket_satislari"))
        return new SatislarAbonelikRaporPage();
    // An empty key ends here too, so callers test the result before using it.
    return nullptr;
}

// Goes around the key lookup because a key has no room for the package id.
QWidget *createAboneAktiflerRaporu(const QString &packageId)
{
    return new AboneAktiflerPage(packageId);
}

} // namespace abonelik
