#pragma once

// The session card of the calendar: one occurrence painted from its calendar record (title,
// time, state, occupancy, trainer, place and one row per participant with the attendance state or
// the credit outlook). No widget per card: the list model holds the records and the delegate
// paints the visible ones, so a busy month costs no more to show than a quiet one.

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

namespace tavelo {

//! The occurrences of one list (a day column or the list mode), in the order given.
class SessionListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { RecordRole = Qt::UserRole + 1 };

    explicit SessionListModel(QObject *parent = nullptr);

    //! `heights` are the rows' card heights when already measured (on a pool thread); rows
    //! without one are measured when a view first asks.
    void setRecords(QList<QJsonObject> records, QList<int> heights = {});
    const QList<QJsonObject> &records() const { return m_records; }
    //! The card height of a row, measured once: the views ask for it again and again.
    int cardHeight(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<QJsonObject> m_records;
    mutable QList<int> m_heights;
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
class SessionCardDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SessionCardDelegate(bool compact, QObject *parent = nullptr);

    void setCompact(bool compact) { m_compact = compact; }
    bool compact() const { return m_compact; }
    //! The moment against which "gecmis" is decided (the current time by default).
    void setNow(QDateTime now) { m_now = std::move(now); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    //! The height of a card for a record.
    static int cardHeight(const QJsonObject &record);
    //! Where `paint` puts the occupancy line's parts for this option and row, measured for
    //! `device` (the screen when none).
    OccupancyParts occupancyOf(const QStyleOptionViewItem &option, const QModelIndex &index,
                               const QPaintDevice *device = nullptr) const;

private:
    static QRect contentLine(const QStyleOptionViewItem &option);

    bool m_compact = false;
    QDateTime m_now;
    CardTexts m_texts;
};

} // namespace tavelo
