#pragma once

#include "module/abonelik/view/profile/sub/package_sub_page.h"

namespace abonelik {

class PaketDevretmeSub : public PackageSubPage
{
    Q_OBJECT
public:
    PaketDevretmeSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
};

} // namespace abonelik
