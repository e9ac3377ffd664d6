#pragma once

// What the module's own list cards share: a record's text, the record under a row, the muted
// colour of their secondary texts, a text drawn elided to its place, and the member's profile a
// card's name opens.

#include <QColor>
#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>

class QFont;
class QModelIndex;
class QPainter;
class QRect;
class QWidget;

namespace sanalPos {

//! The text under `key` of `record`; "" when it has none.
QString recordText(const QJsonObject &record, const char *key);
//! The record a list row shows (`recordlist::RecordListModel::RecordRole`).
QJsonObject cardRecord(const QModelIndex &index);
//! The colour of a card's secondary texts: the theme's text colour at 60 %.
QColor mutedCardText();
//! Draws `text` in `font` and `color` inside `rect` as `align` puts it, elided at its end where
//! it is wider.
void drawCardText(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
                  const QColor &color, int align);
//! Opens the profile of member `id` titled `title` over `context`; nothing without an id.
QCoro::Task<> openMemberProfile(QPointer<QWidget> context, QString id, QString title);

} // namespace sanalPos
