#pragma once

// Plain records that modules fill from server replies and hand to lists, charts and menus.

#include "core/model/server_record.h"
#include "core/module/app_module.h"
#include "widget/style/icons.h"

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

namespace widget {

//! One entry of an accordion menu on a module home page.
struct AccordionMenuItem
{
    QString label;
    IconData icon;
    std::function<void()> onTap{};
    //! Absent: always shown.
    std::function<bool()> isVisible{};

    //! True when the entry is shown: no visibility callback, or one that answers true.
    bool shown() const { return !isVisible || isVisible(); }
};

//! One group of the all-operations page.
struct CoreTumIslemGroupModel
{
    QString key;
    QString title;
    QList<core::AppModuleTumIslemButonModel> buttons;
};

//! One page of a paged server list: the server's total and the records of this page.
struct ParseListModel
{
    int count = 0;
    QList<core::ServerRecord> list;
};

//! One slice of a pie chart of members.
struct PieChartGroupData
{
    QString label;
    int count = 0;
};

//! One slice of a pie chart of amounts; its users add further amounts of the same label.
struct PieChartGroupPriceData
{
    QString label;
    double price = 0;
};

//! One point of a sales chart.
struct SatislarModel
{
    QDateTime date;
    double price = 0;
};

//! The list difference operation.
struct ListWithoutExtension
{
    //! The elements of `list`, in order, for which `matches` answers true with no element of
    //! `others`. Neither list may change while it runs.
    template <typename T, typename U, typename Matches>
    static QList<T> without(const QList<T> &list, const QList<U> &others, Matches matches)
    {
        QList<T> result;
        for (const T &element : list) {
            bool found = false;
            for (const U &other : others) {
                if (matches(element, other)) {
                    found = true;
                    break;
                }
            }
            if (!found)
                result.append(element);
        }
        return result;
    }
};

//! `ListWithoutExtension::without` as a free function.
template <typename T, typename U, typename Matches>
QList<T> without(const QList<T> &list, const QList<U> &others, Matches matches)
{
    return ListWithoutExtension::without(list, others, matches);
}

//! Places a search field's result panel: exactly as wide as the field, `panelHeight` high, at
//! the field's left edge, 1 below its bottom edge.
class SearchInputDelegate
{
public:
    SearchInputDelegate(QSize fieldSize, int panelHeight)
        : m_fieldSize(fieldSize)
        , m_panelHeight(panelHeight)
    {}
    //! The exact size the panel is given.
    QSize childConstraints() const { return {m_fieldSize.width(), m_panelHeight}; }
    //! The panel's top-left corner relative to the field's.
    QPoint childPosition() const { return {0, m_fieldSize.height() + 1}; }
    //! The panel's box relative to the field.
    QRect childGeometry() const { return {childPosition(), childConstraints()}; }

private:
    QSize m_fieldSize;
    int m_panelHeight;
};

} // namespace widget
