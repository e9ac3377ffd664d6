#pragma once

#include "module/abonelik/view/profile/sub/package_sub_page.h"

namespace abonelik {

class PaketGrubuGuncelleSub : public PackageSubPage
{
    Q_OBJECT
public:
    PaketGrubuGuncelleSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
};

} // namespace abonelik
