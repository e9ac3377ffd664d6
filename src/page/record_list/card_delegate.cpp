#include "page/record_list/card_delegate.h"

namespace recordlist {

QRect CardDelegate::actionArea(const QJsonObject &, const QRect &, Qt::LayoutDirection,
                               const QString &) const
{
    return {};
}

bool CardDelegate::isStacked(const QWidget *) const
{
    return false;
}

} // namespace recordlist
