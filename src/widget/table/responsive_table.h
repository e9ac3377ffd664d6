#pragma once

#include "core/notifier/app_notifiers.h"
#include "widget/table/responsive_table_model.h"
#include "widget/table/table_layout.h"
#include "widget/table/table_size.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>

class QHelpEvent;
class QTableView;
class QTimer;
class QVBoxLayout;

namespace widget {

//! Named options of `ResponsiveTable`.
struct ResponsiveTableOptions
{
    //! Shown directly below the table; the table takes the height above it.
    QWidget *extraBottomWidget = nullptr;
    //! Rows 50 high even for 100 items or fewer.
    std::optional<bool> staticRowHeight{};
    //! The header row stays above the rows while they scroll.
    std::optional<bool> stickyHeader{};
    //! The rows scroll inside the table instead of with the page.
    std::optional<bool> useScrool{};
};

//! The grid in which pages and reports list records: a header row, one striped row per item,
//! column widths per window class and horizontal scrolling when the columns do not fit.
class ResponsiveTable : public QWidget
{
    Q_OBJECT
public:
    using Options = ResponsiveTableOptions;

    //! Rows of more items than this are laid out at the fixed row height.
    static constexpr int kContentHeightLimit = 100;
    static constexpr int kFixedRowHeight = 50;
    static constexpr int kStickyHeaderMinHeight = 40;

    ResponsiveTable(QList<TableSize> columnWidths, QList<TableCell> headers, QList<QVariant> items,
                    QList<TableSize> mobileColumnWidths, TableRowBuilder rowBuilder,
                    Options options = {}, QWidget *parent = nullptr);
    ~ResponsiveTable() override;

    //! Replaces the items and rebuilds the rows.
    void setItems(QList<QVariant> items);

    QTableView *view() const { return m_view; }
    ResponsiveTableModel *model() const { return m_model; }
    core::TableHoverNotifier &hoverNotifier() { return m_hover; }
    //! The layout chosen at the last build.
    const TableColumnLayout &columnLayout() const { return m_layout; }
    //! True when the window class uses the mobile width list ("xs", "sm", "md").
    bool usesMobileWidths() const { return m_usesMobileWidths; }
    //! True when every row has the fixed height of 50.
    bool hasFixedRowHeight() const;
    //! Cell widgets that exist now (only those of rows on screen).
    int cellWidgetCount() const { return int(m_cellWidgets.size()); }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuildRows();
    //! Shows the whole text of a cell the pointer rests on where the cell cuts it; false when
    //! the cell shows it whole.
    bool showCutText(const QHelpEvent *help);
    void relayout();
    void applyRowHeights();
    void updateNaturalHeight();
    void scheduleCellWidgets();
    void refreshCellWidgets();
    void restyle();
    void setHovered(std::optional<int> row);

    QList<TableSize> m_columnWidths;
    QList<TableSize> m_mobileColumnWidths;
    Options m_options;
    ResponsiveTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QVBoxLayout *m_box = nullptr;
    core::TableHoverNotifier m_hover;
    TableColumnLayout m_layout;
    bool m_usesMobileWidths = false;
    QPointer<QWidget> m_watchedWindow;
    QTimer *m_cellWidgetTimer = nullptr;
    QHash<quint64, QPointer<QWidget>> m_cellWidgets;
    bool m_inRelayout = false;
    bool m_fixedRows = false;
};

} // namespace widget
