/*
 * Turns a list of column widths into whole-pixel widths for a given space.
 * normalizedColumnWidths() fills the gaps in the list first; layoutTableColumns() then sums the
 * least space needed, picks the mode from that sum and either keeps the columns' own widths or
 * shares out what the fixed ones leave.
 */
#include "widget/table/table_layout.h"

#include <QtMath>

namespace widget {

namespace {
constexpr double kDefaultFlexibleMinSize = 100;
constexpr double kNarrowBoxExtra = 10;
constexpr double kWideBoxExtra = 5;

double fixedWidthOf(const TableSize &size)
{
    return size.width != 0 ? size.width : size.minSize.value_or(kDefaultFlexibleMinSize);
}
} // namespace

QList<TableSize> normalizedColumnWidths(const QList<TableSize> &widths, int columnCount)
{
    QList<TableSize> normalized;
    const int count = std::max<int>(columnCount, int(widths.size()));
    normalized.reserve(count);
    for (int i = 0; i < count; ++i) {
        TableSize size = i < widths.size() ? widths.at(i) : TableSize(0);
        // An explicit minSize of 0 is kept; only an absent one gets the default.
        if (size.width == 0 && !size.minSize)
            size.minSize = kDefaultFlexibleMinSize;
        normalized.append(size);
    }
    return normalized;
}

TableColumnLayout layoutTableColumns(const QList<TableSize> &widths, double available,
                                     bool narrowWindow)
{
    TableColumnLayout layout;
    double fixedSum = 0;
    int flexibleCount = 0;
    for (const TableSize &size : widths) {
        layout.total += fixedWidthOf(size);
        layout.minWidths.append(qRound(size.minSize.value_or(0)));
        if (size.width != 0)
            fixedSum += size.width;
        else
            ++flexibleCount;
    }

    // The total counts flexible columns at their minSize, so flexible mode starts when those
    // minimums fit.
    const bool flexible = !narrowWindow && available >= layout.total;
    layout.mode = flexible ? TableMode::Flexible : TableMode::Fixed;
    if (!flexible) {
        for (const TableSize &size : widths)
            layout.widths.append(qRound(fixedWidthOf(size)));
        layout.boxWidth = narrowWindow ? layout.total + kNarrowBoxExtra
                                       : std::min(available, layout.total + kWideBoxExtra);
        return layout;
    }

    // Whole pixels: each flexible column gets the rounded-down share and the last one the
    // remainder, so the columns fill the available width exactly.
    const int availablePixels = qFloor(available);
    const int freePixels = availablePixels - qRound(fixedSum);
    const int share = flexibleCount > 0 ? freePixels / flexibleCount : 0;
    int lastFlexible = -1;
    for (int i = 0; i < widths.size(); ++i) {
        const TableSize &size = widths.at(i);
        if (size.width != 0) {
            layout.widths.append(qRound(size.width));
            continue;
        }
        // A share below the column's minimum is raised to it, and the last flexible column pays
        // for that below. With 500 pixels and minimums 300 and 100, the share is 250, the columns
        // start at 300 and 250, and the last shrinks to 200.
        layout.widths.append(std::max(share, layout.minWidths.at(i)));
        lastFlexible = i;
    }
    if (lastFlexible >= 0) {
        int used = 0;
        for (int w : layout.widths)
            used += w;
        // With 501.6 available, one fixed column of 100 and three flexible ones, the share is 401
        // / 3 = 133. That uses 499 of 501 pixels, so the last column becomes 135.
        layout.widths[lastFlexible] =
            std::max(layout.widths.at(lastFlexible) + availablePixels - used,
                     layout.minWidths.at(lastFlexible));
    }
    layout.boxWidth = available;
    return layout;
}

} // namespace widget
