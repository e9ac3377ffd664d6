#include "module/abonelik/view/profile/sub/paket_deger_subs.h"

namespace abonelik {

PaketSeansAdediSub::PaketSeansAdediSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
}

PaketFiyatSub::PaketFiyatSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
}

PaketAciklamaSub::PaketAciklamaSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
}

} // namespace abonelik
