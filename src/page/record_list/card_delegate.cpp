#include "page/record_list/card_delegate.h"

namespace recordlist {

QRect CardDelegate::actionArea(const QJsonObject &, const QRect &, Qt::LayoutDirection) const
{
    return {};
}

} // namespace recordlist
