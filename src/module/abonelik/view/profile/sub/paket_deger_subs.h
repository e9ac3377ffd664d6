#pragma once

#include "module/abonelik/view/profile/sub/package_sub_page.h"

namespace abonelik {

class PaketSeansAdediSub : public PackageSubPage
{
    Q_OBJECT
public:
    PaketSeansAdediSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
};

class PaketFiyatSub : public PackageSubPage
{
    Q_OBJECT
public:
    PaketFiyatSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
};

class PaketAciklamaSub : public PackageSubPage
{
    Q_OBJECT
public:
    PaketAciklamaSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
};

} // namespace abonelik
