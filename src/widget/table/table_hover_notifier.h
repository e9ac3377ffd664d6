#pragma once

#include "core/notifier/change_notifier.h"

#include <optional>

namespace widget {

//! The row under the mouse pointer of one table (a position in the table's list), if any.
class TableHoverNotifier : public core::ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    std::optional<int> hoveredIndex() const { return m_index; }
    //! Stores the index and notifies when it changed.
    void setHoveredIndex(std::optional<int> index)
    {
        if (index == m_index)
            return;
        m_index = index;
        notifyListeners();
    }

private:
    std::optional<int> m_index;
};

} // namespace widget
