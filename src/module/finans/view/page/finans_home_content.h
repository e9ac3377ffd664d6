#pragma once

#include "core/page/page_types.h"
#include "module/finans/model/finans_home_chart.h"
#include "page/page_mixin.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace finans {

class FinanceProvider;

//! The finance home's dashboard: for the branch chosen in its branch selector, this month's
//! income and expense, the debtor and overdue-instalment figures and the sales-and-expenses chart.
class FinansHomeContent : public QWidget, public core::SubPageMixin
{
    Q_OBJECT

public:
    explicit FinansHomeContent(QWidget *parent = nullptr);
    //! The same on the page's branch-selector key, so that the page's own refresh reaches it.
    explicit FinansHomeContent(core::BranchSelectorKey key, QWidget *parent = nullptr);
    ~FinansHomeContent() override;

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override;
    QWidget *getBody(core::Context context, QJsonObject result) override;

    //! The chart lines of the last drawn reply.
    const QList<FinansHomeChartData> &chartLines() const { return m_lines; }

public slots:
    //! Runs the query again for the selected branch (after an income or an expense was saved).
    void reload();

private:
    core::BranchSelectorKey m_key;
    std::shared_ptr<FinanceProvider> m_provider;
    QList<FinansHomeChartData> m_lines;
};

} // namespace finans
