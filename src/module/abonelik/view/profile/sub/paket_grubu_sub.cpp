#include "module/abonelik/view/profile/sub/paket_grubu_sub.h"

namespace abonelik {

PaketGrubuGuncelleSub::PaketGrubuGuncelleSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
}

} // namespace abonelik
