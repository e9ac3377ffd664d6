#pragma once

#include "module/abonelik/view/profile/sub/package_sub_page.h"

namespace abonelik {

class PaketDondurmaSub : public PackageSubPage
{
    Q_OBJECT
public:
    PaketDondurmaSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
};

} // namespace abonelik
