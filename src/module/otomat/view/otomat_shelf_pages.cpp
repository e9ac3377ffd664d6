#include "module/otomat/view/otomat_shelf_pages.h"

#include "module/otomat/view/otomat_raf_ayarlari.h"
#include "module/otomat/view/otomat_raflari_config_page.h"

namespace otomat {

QWidget *createRaflariConfigPage(QWidget *parent)
{
    return new OtomatRaflariConfigPage(parent);
}

QWidget *createRafAyarlariPage(QWidget *parent)
{
    return new OtomatRafAyarlari({}, parent);
}

} // namespace otomat
