#pragma once

// The club-wide stock reports on "stock/all/report": every recorded price change of a product
// (`StokFiyatDegisimiRapor`) and every stock movement (`StokHareketGecmisiRapor`). Both are
// report pages of the framework whose rows the page describes cell by cell; the cells carry
// coloured texts, icons and badges that `StockReportCellDelegate` paints without a widget per
// row. Each page brings its own bar (the report's filter panel with its back button) and is
// opened without the frame's app bar. Pressing a product's name opens the product.

#include "module/stock/api/stock_api.h"
#include "report/page/core_report_page.h"
#include "report/view/report_cell_delegate.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QJsonObject>
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace widget {
class BranchNotifier;
}

namespace stock {

// ---- cells ------------------------------------------------------------------------------------

//! One piece of a cell line: an icon, a text, or both, optionally on a rounded box.
struct StockReportPiece
{
    QString icon{};   //!< Material icon name; empty: none
    int iconSize = 0; //!< pixels
    QString text{};
    QColor colour{}; //!< none: the table's text colour
    int pixelSize = 12;
    int weight = QFont::Normal;
    bool italic = false;
    QColor background{}; //!< none: no box
    int radius = 0;
};

//! One line of a cell: its pieces side by side.
struct StockReportLine
{
    QList<StockReportPiece> pieces;
    //! A text-only line may wrap to this many lines, the last cut with an ellipsis.
    int maxLines = 1;
};

//! What one table cell shows: its lines stacked and centred vertically.
struct StockReportCell
{
    QList<StockReportLine> lines;
    //! Qt::AlignLeading or Qt::AlignHCenter.
    Qt::Alignment align = Qt::AlignHCenter;
    //! Pressing the cell opens something.
    bool action = false;

    //! The cell's texts, line by line joined by "\n" (pieces by " ").
    QString plainText() const;
};

//! Paints the cells the page's builder returns for the row of an index (mirrored for
//! right-to-left).
class StockReportCellDelegate : public report::ReportCellDelegate
{
    Q_OBJECT
public:
    using CellBuilder = std::function<StockReportCell(const QJsonObject &row, int column)>;
    explicit StockReportCellDelegate(CellBuilder cells, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    StockReportCell cellAt(const QModelIndex &index) const;

private:
    CellBuilder m_cells;
};

// ---- pages --------------------------------------------------------------------------------------

//! What both reports share: the client, the model, the cells and the product opening.
class StockReportPage : public QWidget, public report::Report
{
    Q_OBJECT
public:
    //! Opens the detail page of a product with a title.
    using ProductOpener = std::function<void(const QString &productId, const QString &title)>;

    //! The cells of a row, one per column.
    virtual QList<StockReportCell> cells(const QJsonObject &row) const = 0;
    //! The print and export texts of a row.
    QStringList printRow(const QJsonObject &row) const;
    report::ReportModelPtr reportModel() const { return m_model; }
    //! The query sent last, keys in the order they go out.
    const QList<QPair<QString, QJsonValue>> &lastQuery() const { return m_lastQuery; }
    //! Opens the row's product; nothing without a "productId".
    void openProduct(const QJsonObject &row);
    //! Replaces how a product is opened (the page framework's external page by default).
    void setProductOpener(ProductOpener opener) { m_opener = std::move(opener); }

protected:
    StockReportPage(widget::BranchNotifier *branches, QWidget *parent);
    //! Builds the report page; the subclass calls it last in its constructor.
    void start(int rowHeight);

    report::ReportModelPtr model() override { return m_model; }
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

    report::ReportModelPtr m_model;
    StoklarReportApi m_api;
    QList<QPair<QString, QJsonValue>> m_lastQuery;

private:
    ProductOpener m_opener;
};

//! Every recorded change of a product's price: date, product, new price with the change
//! against the old one, direction, type and source. Filtered by several branches.
class StokFiyatDegisimiRapor final : public StockReportPage
{
    Q_OBJECT
public:
    //! `branches`: the branch state of the filter; none: the window's (`branchState`).
    explicit StokFiyatDegisimiRapor(widget::BranchNotifier *branches = nullptr,
                                    QWidget *parent = nullptr);
    QList<StockReportCell> cells(const QJsonObject &row) const override;

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;

protected:
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
};

//! Every stock movement: date and time, product, staff member and warehouse, direction with
//! the moved quantity and the running total, type and source. Filtered by one branch.
class StokHareketGecmisiRapor final : public StockReportPage
{
    Q_OBJECT
public:
    explicit StokHareketGecmisiRapor(widget::BranchNotifier *branches = nullptr,
                                     QWidget *parent = nullptr);
    QList<StockReportCell> cells(const QJsonObject &row) const override;

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;

protected:
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
};

//! The movement history ("stok_hareket_gecmisi"), with its own bar.
QWidget *createStokHareketGecmisiRapor();
//! The price changes ("stok_fiyat_degisimi"), with its own bar.
QWidget *createStokFiyatDegisimiRapor();

} // namespace stock
