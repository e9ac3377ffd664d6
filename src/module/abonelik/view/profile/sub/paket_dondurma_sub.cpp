#include "module/abonelik/view/profile/sub/paket_dondurma_sub.h"

namespace abonelik {

PaketDondurmaSub::PaketDondurmaSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
}

} // namespace abonelik
