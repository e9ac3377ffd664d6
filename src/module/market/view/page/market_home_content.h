#pragma once

// `MarketHomePageContent`: the shop home's dashboard for the branch of its branch selector:
// today's products as a pie, today's takings by payment kind, and this month's products as
// horizontal bars, all from one "home-page" reply per branch.

#include "core/page/page_types.h"
#include "module/market/api/market_api.h"
#include "page/page_mixin.h"

#include <QColor>
#include <QJsonArray>
#include <QList>
#include <QWidget>
#include <memory>

namespace market {

//! One product of the dashboard.
struct ProductSale
{
    QString productName;
    double total = 0;
    qint64 quantity = 0;
    //! Percent of the list's whole quantity; 0 when that is 0.
    double share = 0;
};

//! The product rows of one list, in reply order: "productName" (else "Bilinmeyen"),
//! "product_total", "product_quantity" without its fraction, and the share.
QList<ProductSale> prepareSales(const QJsonArray &rows);
//! The dashboard's colour of the product at `index`: the 26-colour palette, round again.
QColor marketPaletteColor(qsizetype index);

class MarketHomePageContent final : public QWidget, public core::SubPageMixin
{
    Q_OBJECT
public:
    explicit MarketHomePageContent(core::BranchSelectorKey key, QWidget *parent = nullptr);

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override;
    QWidget *getBody(core::Context context, QJsonObject result) override;

protected:
    //! Shown again after a page covered it (the till opens over the whole window and sells
    //! meanwhile), the dashboard loads today's figures anew.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool m_coveredSinceShown = false;
    core::BranchSelectorKey m_key;
    std::shared_ptr<MarketApi> m_api;
};

} // namespace market
