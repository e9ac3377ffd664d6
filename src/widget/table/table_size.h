#pragma once

#include <optional>

namespace widget {

//! The width of one table column: 0 is a flexible column; `minSize` is its least width.
struct TableSize
{
    TableSize(double width = 0, std::optional<double> minSize = std::nullopt)
        : width(width)
        , minSize(minSize)
    {}

    double width = 0;
    std::optional<double> minSize;

    friend bool operator==(const TableSize &, const TableSize &) = default;
};

} // namespace widget
