#include "module/abonelik/view/profile/sub/paket_aile_sub.h"

namespace abonelik {

PaketAileSub::PaketAileSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
}

} // namespace abonelik
