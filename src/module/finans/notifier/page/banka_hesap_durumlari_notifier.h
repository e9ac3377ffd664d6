#pragma once

#include "module/finans/notifier/page/status_list_notifier.h"

#include <memory>

namespace finans {

class BankaHareketleriApi;

//! `BankaHesapDurumlariNotifier`: every bank account's incoming and outgoing totals and balance
//! ("accountName", "inTotal", "outTotal", "balance").
class BankaHesapDurumlariNotifier : public StatusListNotifier
{
    Q_OBJECT
public:
    explicit BankaHesapDurumlariNotifier(QObject *parent = nullptr);
    ~BankaHesapDurumlariNotifier() override;

private:
    std::unique_ptr<BankaHareketleriApi> m_api;
};

} // namespace finans
