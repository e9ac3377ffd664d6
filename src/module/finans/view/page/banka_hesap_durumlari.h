#pragma once

#include "module/finans/view/page/status_list_page.h"

namespace finans {

class BankaHesapDurumlariNotifier;

//! `BankaHesapDurumlari`: each bank account's incoming, outgoing and balance.
class BankaHesapDurumlariPage : public StatusListPage
{
    Q_OBJECT
public:
    //! Takes over `notifier` (a new one when none is given); nothing loads until `start`.
    explicit BankaHesapDurumlariPage(BankaHesapDurumlariNotifier *notifier = nullptr,
                                     QWidget *parent = nullptr);
};

} // namespace finans
