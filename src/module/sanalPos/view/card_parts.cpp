#include "module/sanalPos/view/card_parts.h"

#include "page/manager.h"
#include "page/record_list/record_list_model.h"
#include "template/theme/theme_access.h"
#include "widget/style/style.h"

#include <QFontMetrics>
#include <QModelIndex>
#include <QPainter>

namespace sanalPos {

QString recordText(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

QJsonObject cardRecord(const QModelIndex &index)
{
    return index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
}

QColor mutedCardText()
{
    return widget::style::withOpacity(tmpl::getColors().onSurface, 0.6);
}

void drawCardText(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
                  const QColor &color, int align)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, align,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
}

QCoro::Task<> openMemberProfile(QPointer<QWidget> context, QString id, QString title)
{
    if (!context || id.isEmpty())
        co_return;
    QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
    co_await std::move(opened);
}

} // namespace sanalPos
