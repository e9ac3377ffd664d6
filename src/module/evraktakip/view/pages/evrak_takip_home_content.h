#pragma once

// `EvrakTakipHomePageContent`: the body of the document-tracking home page, inside the
// branch-aware wrapper (the branch is not used).

#include "core/page/page_types.h"
#include "page/page_mixin.h"

#include <QWidget>

namespace evraktakip {

class EvrakTakipHomePageContent final : public QWidget, public core::SubPageMixin
{
    Q_OBJECT
public:
    explicit EvrakTakipHomePageContent(core::BranchSelectorKey key, QWidget *parent = nullptr);
    ~EvrakTakipHomePageContent() override;

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    QWidget *getBody(core::Context context, QJsonObject result) override;

private:
    core::BranchSelectorKey m_key;
};

} // namespace evraktakip
