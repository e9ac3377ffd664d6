#pragma once

// `KayipEsyaPageContent`: the body of the lost-property home page inside the branch-aware
// wrapper. For the selected branch it asks the notice list for its counts (one call, the
// branch's lost, found and delivered notices) and shows them as three banners; a failed count
// shows the wrapper's error view with its retry, never zeros.

#include "core/page/page_types.h"
#include "module/kayipesya/api/kayip_esya_api.h"
#include "page/page_mixin.h"

#include <QJsonObject>
#include <QWidget>

namespace widget {
class SBanner;
}

namespace kayipesya {

//! The home page's counts from the list's reply: `toplamIlan`, `kayipEsya`, `bulunanEsya`,
//! `teslimEdilen` (0 for a missing or unreadable one).
struct EsyaStats
{
    qint64 toplamIlan = 0;
    qint64 kayipEsya = 0;
    qint64 bulunanEsya = 0;
    qint64 teslimEdilen = 0;

    static EsyaStats fromResult(const QJsonObject &result);
};

class KayipEsyaPageContent final : public QWidget, public core::SubPageMixin
{
    Q_OBJECT
public:
    explicit KayipEsyaPageContent(core::BranchSelectorKey key, QWidget *parent = nullptr);

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override;
    QWidget *getBody(core::Context context, QJsonObject result) override;

    const EsyaStats &stats() const { return m_stats; }

private:
    core::BranchSelectorKey m_key;
    KayipEsyaApi m_api;
    EsyaStats m_stats;
};

} // namespace kayipesya
