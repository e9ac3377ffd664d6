#pragma once

// The four history pages of one product on "stock/report": its purchases (`StockAlislar`) and
// sales (`StockSatislar`) as column reports with the same columns, its price changes
// (`StokFiyatGecmisiPage`) and its stock movements (`StokGecmisiPage`) as reports whose page
// draws each row. The product's detail page opens them without the frame's app bar: each brings
// its own bar (the report's filter panel with its back button). The cells are plain functions of
// a row painted by `StockReportCellDelegate`, without a widget per row; pressing the "cari" name
// of a movement opens that member's profile.

#include "module/stock/api/stock_api.h"
#include "module/stock/view/report/stock_report_pages.h"
#include "report/page/core_auto_report_page.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace stock {

//! The cell texts of the history pages, as plain functions of a row.
namespace historycell {
//! A field as text (a number in its shortest form); empty when missing.
QString text(const QJsonObject &row, const QString &key);
//! `Template::toMoney` of a field: two decimals; "0,00" when missing.
QString money(const QJsonObject &row, const QString &key);
//! A field as a plain number text; "0" when missing.
QString number(const QJsonObject &row, const QString &key);
//! The text of a purchase or sale row under column `key` ("tarih", "subeAdi", "uname",
//! "itemName", "adet", "price", "tax", "total"); empty for any other key.
QString tradeText(const QJsonObject &row, const QString &key);
} // namespace historycell

// ---- purchases and sales ------------------------------------------------------------------------

//! The purchase or sale lines of one product: date, the person with their avatar, branch, item,
//! quantity and amounts, newest first. Rows open nothing.
class StockTradeHistoryPage : public QWidget, public report::AutoReport
{
    Q_OBJECT
public:
    const QString &productId() const { return m_productId; }
    report::ReportModelPtr reportModel() const { return m_model; }

protected:
    //! `sales`: the sales endpoint with its "branch" list, else the purchases with "branchId".
    StockTradeHistoryPage(QString productId, bool sales, widget::BranchNotifier *branches,
                          QWidget *parent);

    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    QString m_productId;
    bool m_sales = false;
    report::ReportModelPtr m_model;
    StockReportApi m_api;
};

//! The product's purchases ("alislar/"), filtered by one branch and a date range that starts
//! empty.
class StockAlislar final : public StockTradeHistoryPage
{
    Q_OBJECT
public:
    explicit StockAlislar(QString productId, widget::BranchNotifier *branches = nullptr,
                          QWidget *parent = nullptr);
};

//! The product's sales ("satislar/"), filtered by several branches and a date range that starts
//! empty.
class StockSatislar final : public StockTradeHistoryPage
{
    Q_OBJECT
public:
    explicit StockSatislar(QString productId, widget::BranchNotifier *branches = nullptr,
                           QWidget *parent = nullptr);
};

// ---- price and stock history --------------------------------------------------------------------

//! What the price and stock history share: the host of the report page, the cells painted by
//! `StockReportCellDelegate` and the press on an action cell.
class StockHistoryItemPage : public QWidget, public report::Report
{
    Q_OBJECT
public:
    //! The cells of a row, one per column.
    virtual QList<StockReportCell> cells(const QJsonObject &row) const = 0;
    const QString &productId() const { return m_productId; }
    report::ReportModelPtr reportModel() const { return m_model; }

protected:
    StockHistoryItemPage(QString productId, widget::BranchNotifier *branches, QWidget *parent);
    //! Builds the report page; the subclass calls it last in its constructor.
    void start();
    //! A press on a cell whose `action` is set.
    virtual void cellPressed(const QJsonObject &row, int column);
    //! The selected branch's identifier; none without one.
    static std::optional<QString> selectedBranchId(const report::ReportModelPtr &model);

    report::ReportModelPtr model() override { return m_model; }
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

    QString m_productId;
    report::ReportModelPtr m_model;
    StockReportApi m_api;
};

//! The product's price changes ("fiyat-gecmisi/"): date, type, source, direction, old and new
//! price. Filtered by one branch; no date filter.
class StokFiyatGecmisiPage final : public StockHistoryItemPage
{
    Q_OBJECT
public:
    explicit StokFiyatGecmisiPage(QString productId, widget::BranchNotifier *branches = nullptr,
                                  QWidget *parent = nullptr);
    QList<StockReportCell> cells(const QJsonObject &row) const override;

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;

protected:
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
};

//! The product's stock movements ("stok-gecmisi/"): date, warehouse, the member ("cari"),
//! message, direction and quantity. Filtered by one branch and a date range that starts empty.
//! The member's name opens their profile when the row names a "userId".
class StokGecmisiPage final : public StockHistoryItemPage
{
    Q_OBJECT
public:
    //! Opens a member's profile with a title.
    using ProfileOpener = std::function<void(const QString &userId, const QString &title)>;

    //! The "cari" column.
    static constexpr int kCariColumn = 2;

    explicit StokGecmisiPage(QString productId, widget::BranchNotifier *branches = nullptr,
                             QWidget *parent = nullptr);
    QList<StockReportCell> cells(const QJsonObject &row) const override;

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;

    //! Opens the profile of the row's "userId", titled with its "nameSurname"; nothing without
    //! a "userId".
    void openProfile(const QJsonObject &row);
    //! Replaces how a profile is opened (the page framework's profile page by default).
    void setProfileOpener(ProfileOpener opener) { m_opener = std::move(opener); }

protected:
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    void cellPressed(const QJsonObject &row, int column) override;

private:
    ProfileOpener m_opener;
};

//! The purchases of product `productId`, with their own bar.
QWidget *createStockAlislar(const QString &productId);
//! The sales of product `productId`, with their own bar.
QWidget *createStockSatislar(const QString &productId);
//! The price changes of product `productId`, with their own bar.
QWidget *createStokFiyatGecmisiPage(const QString &productId);
//! The stock movements of product `productId`, with their own bar.
QWidget *createStokGecmisiPage(const QString &productId);

} // namespace stock
