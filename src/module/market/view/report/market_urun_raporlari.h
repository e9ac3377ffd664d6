#pragma once

// The shop's product reports on the report framework: sales (`MarketSatislari`) and purchases
// (`MarketAlislari`), a line per sold or bought item, and the stock summary
// (`MarketStokOzetRapor`), a line per product with what was bought and sold in the range. All
// three filter by the products ticked in the framework's left check-list, fed at start from the
// shop's product list; a line's order button opens the accounting module's order, its member
// name the member's profile (a line without a member opens nothing).

#include "core/model/server_record.h"
#include "module/market/api/market_api.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QWidget>

namespace widget {
class BranchNotifier;
}

namespace market {

//! The ticked products, in the order they were ticked: ticking one already there or unknown to
//! `products` changes nothing, clearing one removes it.
void applyProductCheck(QList<core::ServerRecord> &selected,
                       const QList<core::ServerRecord> &products,
                       const report::CoreReportCheckItem &item);

class MarketUrunRaporBase : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    const QList<core::ServerRecord> &products() const { return m_products; }
    const QList<core::ServerRecord> &selectedProducts() const { return m_selected; }
    //! The "urunIdList" ids of the next query, in the order they were ticked.
    QStringList selectedIds() const;
    //! Replaces the product list call (tests).
    void setProductSource(std::function<QCoro::Task<QList<core::ServerRecord>>()> source)
    {
        m_productSource = std::move(source);
    }

protected:
    explicit MarketUrunRaporBase(QWidget *parent);
    //! Builds the report page; the subclass has set its model.
    void mount(widget::BranchNotifier *branches);
    report::ReportModelPtr model() override { return m_model; }
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    virtual void press(const QJsonObject &row, int column);

    report::ReportModelPtr m_model;
    MarketApi m_api;
    QList<core::ServerRecord> m_products;
    QList<core::ServerRecord> m_selected;
    std::function<QCoro::Task<QList<core::ServerRecord>>()> m_productSource;
};

//! The sales and the purchases: one table, their own query and order identifier.
class MarketSatisRaporu : public MarketUrunRaporBase
{
    Q_OBJECT
public:
    enum class Kind { satislar, alimlar };

    //! The order button shows: the user may open orders and a module offers "order".
    static bool orderButtonShown();
    //! The order the row's button opens: "orderId" of a sale, "objectId" of a purchase.
    QString orderIdOf(const QJsonObject &row) const;
    Kind kind() const { return m_kind; }
    //! What the order button calls; the accounting module's "order" unless a test replaces it.
    void setOrderOpener(std::function<QCoro::Task<>(QString id)> opener)
    {
        m_openOrder = std::move(opener);
    }
    //! Replaces opening a member's profile (tests).
    void setProfileOpener(std::function<void(QString id, QString title)> opener)
    {
        m_openProfile = std::move(opener);
    }
    void press(const QJsonObject &row, int column) override;

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    MarketSatisRaporu(Kind kind, widget::BranchNotifier *branches, QWidget *parent);
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    QCoro::Task<> openOrder(QString id);

    Kind m_kind;
    std::function<QCoro::Task<>(QString id)> m_openOrder;
    std::function<void(QString id, QString title)> m_openProfile;
};

class MarketSatislari final : public MarketSatisRaporu
{
    Q_OBJECT
public:
    explicit MarketSatislari(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr)
        : MarketSatisRaporu(Kind::satislar, branches, parent)
    {}
};

class MarketAlislari final : public MarketSatisRaporu
{
    Q_OBJECT
public:
    explicit MarketAlislari(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr)
        : MarketSatisRaporu(Kind::alimlar, branches, parent)
    {}
};

class MarketStokOzetRapor final : public MarketUrunRaporBase
{
    Q_OBJECT
public:
    explicit MarketStokOzetRapor(widget::BranchNotifier *branches = nullptr,
                                 QWidget *parent = nullptr);

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
};

} // namespace market
