#include "module/abonelik/view/profile/sub/paket_sure_sub.h"

namespace abonelik {

PaketSureSub::PaketSureSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
}

} // namespace abonelik
