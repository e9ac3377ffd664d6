// The finance page keys of the list reports.

#include "module/finans/view/report/hesap_bakiye_raporlari.h"
#include "module/finans/view/report/liste_rapor_page.h"

namespace finans {

QWidget *createListeRapor(const QString &key)
{
    if (key == u"borclu_hesaplar")
        return new AboneBorclularPage();
    if (key == u"alacakli_hesaplar")
        return new AboneAlacaklilarPage();
    return nullptr;
}

} // namespace finans
