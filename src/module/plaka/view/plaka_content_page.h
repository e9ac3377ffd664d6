#pragma once

// `PlakaContentPage`: the body of the licence-plate home page inside the branch-aware wrapper.
// For the selected branch it asks the plate list for its counts (active plates, active plates
// without a member, deleted plates) and shows them as three banners over the module's
// introduction; a failed count shows the wrapper's error view with its retry, never zeros.

#include "core/page/page_types.h"
#include "module/plaka/api/plaka_api.h"
#include "module/plaka/model/plaka_rules.h"
#include "page/page_mixin.h"

#include <QJsonObject>
#include <QWidget>

namespace plaka {

class PlakaContentPage final : public QWidget, public core::SubPageMixin
{
    Q_OBJECT
public:
    explicit PlakaContentPage(core::BranchSelectorKey key, QWidget *parent = nullptr);

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override;
    QWidget *getBody(core::Context context, QJsonObject result) override;

    const PlakaStats &stats() const { return m_stats; }

private:
    core::BranchSelectorKey m_key;
    PlakaApi m_api;
    PlakaStats m_stats;
};

} // namespace plaka
