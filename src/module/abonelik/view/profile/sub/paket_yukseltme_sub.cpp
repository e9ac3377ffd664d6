#include "module/abonelik/view/profile/sub/paket_yukseltme_sub.h"

namespace abonelik {

PaketYukseltmeSub::PaketYukseltmeSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
}

} // namespace abonelik
