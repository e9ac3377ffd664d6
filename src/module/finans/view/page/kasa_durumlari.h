#pragma once

#include "module/finans/view/page/status_list_page.h"

namespace finans {

class KasaDurumlariNotifier;

//! `KasaDurumlari`: each register's incoming, outgoing and balance, searched by name.
class KasaDurumlariPage : public StatusListPage
{
    Q_OBJECT
public:
    //! Takes over `notifier` (a new one when none is given); nothing loads until `start`.
    explicit KasaDurumlariPage(KasaDurumlariNotifier *notifier = nullptr,
                               QWidget *parent = nullptr);
};

} // namespace finans
