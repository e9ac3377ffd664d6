#pragma once

// The pieces of the package groups page: the painted card of a group, its details dialog, and
// the small labels they draw alike.

#include "page/overlay_dialog.h"
#include "page/record_list/record_list_page.h"

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QRect>
#include <QString>

class QLabel;
class QListView;
class QPushButton;
class QVBoxLayout;

namespace abonelik {

namespace groupui {
//! `color` with the opacity `alpha` (0 to 1), as a style-sheet value.
QString css(QColor color, qreal alpha = 1.0);
//! A text of `pixelSize` pixels in `color`, wrapped when `wrap`.
QLabel *label(const QString &text, int pixelSize, int weight, const QColor &color, QWidget *parent,
              bool wrap = false);
//! A material icon of `size` pixels, centred in a fixed box.
QLabel *icon(const QString &name, const QColor &color, int size, QWidget *parent);
//! The colours of the gender chips: pink women, blue men, grey everyone.
QColor genderColor(const QJsonValue &gender);
//! The start of a line in the page's direction, also for a Latin text in Arabic.
Qt::Alignment lineStart();
} // namespace groupui

//! Where the parts of one group's card lie inside an item rectangle, mirrored under
//! right-to-left: the gender badge, the name, the gender text, the chips of gender and time
//! limit (with the timer glyph between them), the creation date and the details, edit and delete
//! buttons (the last two only when `editable`).
struct PacketGroupCardParts
{
    QRect card;
    QRect badge;
    QRect name;
    QRect genderText;
    QRect genderChip;
    QRect timerIcon;
    QRect timeChip;
    //! Null when the group has no creation date.
    QRect created;
    QRect details;
    QRect edit;
    QRect remove;
};
PacketGroupCardParts packetGroupCardParts(const QJsonObject &record, const QRect &itemRect,
                                          Qt::LayoutDirection direction, bool editable,
                                          const QFont &font);

//! Paints the groups as cards of the record-list kit; a press on the details button asks the
//! page to open the group (`recordlist::RecordListPage::activated`).
class PacketGroupCardDelegate final : public recordlist::CardDelegate
{
    Q_OBJECT
public:
    explicit PacketGroupCardDelegate(QListView *list);

    PacketGroupCardParts partsOf(const QJsonObject &record, const QRect &itemRect,
                                 Qt::LayoutDirection direction) const;
    QRect editArea(const QJsonObject &record, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override;
    QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QListView *m_list;
};

//! A group's details: gender, time limit, dates, extra data and the weekly time limits.
class PacketGroupDetailsDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    PacketGroupDetailsDialog(QWidget *window, const QJsonObject &record);

    //! The value shown beside a label key ("cinsiyet", ...), or null when that row is absent.
    QLabel *valueOf(const QString &labelKey) const;
    //! The lines of the days with their own windows, in day order ("Pazartesi 06:00 - 12:00").
    QStringList dayLines() const;
    //! The every-day box's text, empty when not shown.
    QString everyDayText() const;
    //! True when a time-limit section is shown.
    bool showsTimeLimits() const { return m_timeSection; }
    QPushButton *closeButton() const { return m_close; }

private:
    void addRow(QVBoxLayout *column, const QString &labelKey, const QString &value);

    QList<std::pair<QString, QLabel *>> m_rows;
    QStringList m_dayLines;
    QString m_everyDay;
    bool m_timeSection = false;
    QPushButton *m_close = nullptr;
};

} // namespace abonelik
