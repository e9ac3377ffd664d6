#pragma once

// The order of a record-list page's cards (`Descriptor::sort`).

#include <QJsonObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace recordlist {

//! The server's order (`asServed`): the cards stand as the records came, unsorted.
struct ServedOrder
{
};
inline constexpr ServedOrder asServed{};

//! How the cards are ordered: by the Turkish-folded name (unset), in the server's order
//! (`asServed`), or by a rule of the page's, whether record `a` comes before record `b`.
//! Equal ones keep the server's order in each.
class CardOrder
{
public:
    using Before = std::function<bool(const QJsonObject &a, const QJsonObject &b)>;

    CardOrder() = default;
    CardOrder(ServedOrder)
        : m_served(true)
    {}
    template <typename Rule,
              std::enable_if_t<std::is_invocable_r_v<bool, const Rule &, const QJsonObject &,
                                                     const QJsonObject &>,
                               int> = 0>
    CardOrder(Rule rule)
        : m_before(std::move(rule))
    {}

    //! The cards keep the server's order: nothing is sorted.
    bool keepsServedOrder() const { return m_served; }
    //! The page's own rule; unset in the other two orders.
    const Before &rule() const { return m_before; }
    //! Whether `a` comes before `b` by the page's rule; never in the other two orders (the
    //! order by name compares each record's folded name, `RecordListModel::SortKeyRole`).
    bool operator()(const QJsonObject &a, const QJsonObject &b) const
    {
        return m_before && m_before(a, b);
    }

private:
    bool m_served = false;
    Before m_before;
};

} // namespace recordlist
