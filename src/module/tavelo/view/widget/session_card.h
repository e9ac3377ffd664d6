#pragma once

// The session card of the calendar: one occurrence painted from its calendar record (title,
// time, state, occupancy, trainer, place and one row per participant with the attendance state or
// the credit outlook). No widget per card: the list model holds the records and the delegate
// paints the visible ones, so a busy month costs no more to show than a quiet one.

#include "module/tavelo/view/widget/card_list.h"

#include <QDateTime>
#include <QJsonObject>
#include <QRect>

namespace tavelo {

//! The occurrences of one list (a day column or the list mode), in the order given.
class SessionListModel final : public CardListModel
{
    Q_OBJECT
public:
    explicit SessionListModel(QObject *parent = nullptr);

protected:
    int measure(const QJsonObject &record) const override;
    QString plainText(const QJsonObject &record) const override;
};

//! The texts a card shows, translated once per delegate.
struct CardTexts
{
    QString ders, iptal, dersKapali, dolu, gecmis, katildi, katilmadi, mazeretli, hakYakildi,
        katilabilir, sinirsiz, seansKalacak, paketYetersiz, seans, mevcutPaketler, gun,
        paketBulunmuyor;
    static CardTexts load();
};

//! Where the parts of a card's occupancy line go: the count with its mark at the leading edge,
//! "(dolu)" after it and "gecmis" at the trailing edge. They never overlap, in either direction:
//! a part is narrowed (its text elided) to the room the earlier ones leave, the count first; an
//! absent part (width 0) gets an empty rect.
struct OccupancyParts
{
    QRect count;
    QRect full;
    QRect past;
};
OccupancyParts occupancyParts(const QRect &line, bool rtl, int countWidth, int fullWidth,
                              int pastWidth);

//! Paints session cards. Heights come from the same layout as the painting, computed from the
//! record's numbers only (no text measuring per row).
class SessionCardDelegate final : public CardDelegate
{
    Q_OBJECT
public:
    explicit SessionCardDelegate(bool compact, QObject *parent = nullptr);

    //! The moment against which "gecmis" is decided (the current time by default).
    void setNow(QDateTime now) { m_now = std::move(now); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    //! The height of a card for a record.
    static int cardHeight(const QJsonObject &record);
    //! Where `paint` puts the occupancy line's parts for this option and row, measured for
    //! `device` (the screen when none).
    OccupancyParts occupancyOf(const QStyleOptionViewItem &option, const QModelIndex &index,
                               const QPaintDevice *device = nullptr) const;

private:
    static QRect contentLine(const QStyleOptionViewItem &option);

    QDateTime m_now;
    CardTexts m_texts;
};

} // namespace tavelo
