#pragma once

#include "module/abonelik/view/profile/sub/package_sub_page.h"

namespace abonelik {

class PaketYukseltmeSub : public PackageSubPage
{
    Q_OBJECT
public:
    PaketYukseltmeSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
};

} // namespace abonelik
