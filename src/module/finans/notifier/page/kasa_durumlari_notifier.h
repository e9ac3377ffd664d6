#pragma once

#include "module/finans/notifier/page/status_list_notifier.h"

#include <memory>

namespace finans {

class KasaHareketleriApi;

//! `KasaDurumlariNotifier`: every register's incoming and outgoing totals and balance
//! ("kasaName", "inTotal", "outTotal", "balance"), searched by register name.
class KasaDurumlariNotifier : public StatusListNotifier
{
    Q_OBJECT
public:
    explicit KasaDurumlariNotifier(QObject *parent = nullptr);
    ~KasaDurumlariNotifier() override;

    //! Filters the shown registers by name.
    void searchKasa(const QString &text) { search(text); }

private:
    std::unique_ptr<KasaHareketleriApi> m_api;
};

} // namespace finans
