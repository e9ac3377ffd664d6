#pragma once

#include "module/abonelik/view/profile/sub/package_sub_page.h"

namespace abonelik {

class PaketSureSub : public PackageSubPage
{
    Q_OBJECT
public:
    PaketSureSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
};

} // namespace abonelik
