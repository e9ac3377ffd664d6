// The finance page keys of the list reports.

#include "module/finans/view/report/hesap_bakiye_raporlari.h"
#include "module/finans/view/report/hesap_hareket_raporlari.h"
#include "module/finans/view/report/liste_rapor_page.h"
#include "module/finans/view/report/odeme_masraf_raporlari.h"
#include "module/finans/view/report/satis_iptal_raporlari.h"
#include "module/finans/view/report/tahakkuk_raporlari.h"
#include "module/finans/view/report/vadeli_alacak_raporlari.h"

namespace finans {

// Compares `key` with the report keys one after another and builds a new page for the one that
// matches exactly, case included. Nothing is cached, so asking twice for the same key gives two
// separate pages. The page takes its constructor's defaults: for `masraflar_raporu` that is the
// shared branch notifier and no parent, so the caller has to give it a parent or delete it.
QWidget *createListeRapor(const QString &key)
{
    if (key == u"borclu_hesaplar")
        return new AboneBorclularPage();
    if (key == u"alacakli_hesaplar")
        return new AboneAlacaklilarPage();
    if (key == u"borclandir_alacaklandir_hareketleri")
        return new BorclandirAlacaklandirHareketleri();
    if (key == u"hesap_dokum")
        return new HesapDokumPage();
    if (key == u"odeme_tarihi_farkli_olanlar")
        return new IslemTarihiPaymentTarihiFarkliOlanlar();
    if (key == u"masraflar_raporu")
        return new MasrafRaporPage();
    if (key == u"satislar")
        return new SatislarRaporPage();
    if (key == u"iptal_gelir_gider")
        return new IptalGelirGider();
    if (key == u"iptal_siparisler")
        return new IptalSiparisler();
    if (key == u"tahakkuk_hatalari")
        return new TahakkukHatalariRaporPage();
    if (key == u"tahakkuk_tahsilat_hatalari")
        return new TahakkukTahsilatHatalariRaporPage();
    if (key == u"vadeli_alacaklar")
        return new VadeliAlacaklarRaporPage();
    if (key == u"vadesi_gecen_vadeli_alacaklar")
        return new VadesiGecenVadeliAlacaklar();
    // An empty or unknown key ends here, so a caller has to test the result before using it.
    return nullptr;
}

} // namespace finans
