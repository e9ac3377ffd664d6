#include "module/abonelik/view/profile/sub/paket_devretme_sub.h"

namespace abonelik {

PaketDevretmeSub::PaketDevretmeSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
}

} // namespace abonelik
