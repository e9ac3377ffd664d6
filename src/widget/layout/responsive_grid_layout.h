#pragma once

#include <QLayout>
#include <QList>
#include <QString>
#include <optional>

namespace widget {

//! The window width classes: "xs" below 576, "sm" below 768, "md" below 992, "lg" below 1200,
//! "xl" from 1200; a width on a boundary takes the larger class.
enum class WidthClass { xs, sm, md, lg, xl };

//! The class of a logical window width.
WidthClass widthClassOf(int width);

//! Column spans of one grid child per width class; a class without a span takes the span of
//! the next smaller class, and "xs" defaults to the full row.
struct GridSpan
{
    std::optional<int> xs{};
    std::optional<int> sm{};
    std::optional<int> md{};
    std::optional<int> lg{};
    std::optional<int> xl{};

    //! The span (1..12) at `widthClass`.
    int at(WidthClass widthClass) const;
};

//! A 12-column grid: children take their span for the window's width class, wrap to a new row
//! when the row is full, and run from the right under right-to-left.
class ResponsiveGridLayout : public QLayout
{
    Q_OBJECT
public:
    explicit ResponsiveGridLayout(QWidget *parent = nullptr);
    ~ResponsiveGridLayout() override;

    //! Adds `widget` spanning `span` columns.
    void addWidget(QWidget *widget, GridSpan span);
    //! Gaps between columns and between rows.
    void setGutters(int horizontal, int vertical);
    //! With `whole` set, no cell is laid out narrower than the widest size hint among the cells
    //! while a wider span would hold it: a cell whose span is too narrow takes the smallest
    //! multiple of it that divides the twelve columns and is wide enough (or the whole row), so
    //! a row of like tiles breaks evenly (quarters into halves). For tiles whose texts must stay
    //! whole where the grid is narrower than its window's width class expects, as beside a wide
    //! navigation column.
    void setCellsWhole(bool whole);
    //! The class the grid is laid out for now (from its window's width).
    WidthClass currentClass() const;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    struct Entry
    {
        QLayoutItem *item;
        GridSpan span;
    };
    int arrange(const QRect &rect, bool apply) const;
    //! The widest of the cells' `size` with the margins.
    int widestCell(QSize (QLayoutItem::*size)() const) const;
    //! `span` widened as `setCellsWhole` asks, for columns of `columnWidth`.
    int wholeSpan(int span, qreal columnWidth, int leastWidth) const;

    QList<Entry> m_items;
    //! What the last questions were answered with, until a child or the grid changes: a layout
    //! pass asks a grid for its height at one width many times over (every enclosing layout
    //! asks again), and each answer otherwise measures every cell's contents anew.
    struct HeightAt
    {
        int width = -1;
        WidthClass widthClass = WidthClass::xs;
        int height = 0;
    };
    mutable HeightAt m_heights[2];
    mutable int m_nextHeight = 0;
    mutable std::optional<int> m_hintWidth;
    mutable std::optional<int> m_minimumWidth;
    int m_hGap = 0;
    int m_vGap = 0;
    bool m_cellsWhole = false;
};

} // namespace widget
