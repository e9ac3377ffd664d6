#pragma once

// What the painted card lists of the module share: a list model of JSON records that measures
// each card's height once, a delegate base that takes those heights and a compact look, and the
// painting helpers that place every part of a card by its own edge in either direction. The
// calendar's sessions and the weekly routine classes are such lists; no widget per card.

#include <QAbstractListModel>
#include <QColor>
#include <QFontMetrics>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

class QPainter;
class QThreadPool;

namespace tavelo {

//! The pool the card lists prepare, measure and free their records on. Not the global one: Qt
//! converts images there while it paints and flushes, and a long measuring run held the window's
//! frames until it was done.
QThreadPool *cardPool();

//! The records of one card list, in the order given, with each card's height measured once
//! (the views ask for it again and again).
class CardListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { RecordRole = Qt::UserRole + 1 };

    explicit CardListModel(QObject *parent = nullptr);

    //! `heights` are the rows' card heights when already measured (on a pool thread); rows
    //! without one are measured when a view first asks.
    void setRecords(QList<QJsonObject> records, QList<int> heights = {});
    const QList<QJsonObject> &records() const { return m_records; }
    //! The card height of a row.
    int cardHeight(int row) const;
    //! Forgets the measured heights, for a look whose cards measure otherwise (compact).
    void remeasure();
    //! Tells the model the look its cards are painted in; true when their heights change with it
    //! (the owner then remeasures).
    virtual bool setCompact(bool compact)
    {
        Q_UNUSED(compact)
        return false;
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

protected:
    //! The height of one record's card; pure, so that it may run on a pool thread.
    virtual int measure(const QJsonObject &record) const = 0;
    //! What a card reads as in plain text (accessibility, a list without the delegate).
    virtual QString plainText(const QJsonObject &record) const = 0;

private:
    QList<QJsonObject> m_records;
    mutable QList<int> m_heights;
};

//! A delegate painting the cards of a `CardListModel`, in a wide or a compact look.
class CardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CardDelegate(bool compact, QObject *parent = nullptr);

    void setCompact(bool compact) { m_compact = compact; }
    bool compact() const { return m_compact; }

    //! The model's measured height, across the option's width.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool m_compact = false;
};

//! Painting helpers: alignments that mean the same edge whatever direction the painter has, the
//! parts of a line at its leading and trailing edges, and Material marks drawn once per colour.
namespace cardpaint {

constexpr int kIconSize = 14;
constexpr int kSmallIconSize = 12;
constexpr int kIconGap = 4;

Qt::Alignment leadAlign(bool rtl);
Qt::Alignment trailAlign(bool rtl);
//! The part of `line` `width` wide at its leading edge (the right one in right-to-left).
QRect leadingPart(const QRect &line, int width, bool rtl);
QRect trailingPart(const QRect &line, int width, bool rtl);
//! What is left of `line` after `width` at its leading edge.
QRect afterLeading(const QRect &line, int width, bool rtl);
//! The room `text` needs: one pixel more than its rounded advance, since eliding compares the
//! unrounded width.
int fitWidth(const QFontMetrics &metrics, const QString &text);
//! The Material glyph `name`, from the pixmap cache.
QPixmap markPixmap(const QString &name, const QColor &colour, int size, qreal ratio);
//! The mark `name` at the leading edge of `line`, centred on its height.
void drawMark(QPainter *painter, const QRect &line, bool rtl, const QString &name,
              const QColor &colour, int size = kIconSize);
//! A mark at the leading edge of `line` and `text` after it in the pen's colour, elided to the
//! room left.
void drawMarked(QPainter *painter, const QRect &line, bool rtl, const QString &name,
                const QColor &markColour, const QString &text, int size = kIconSize);
//! The same with `text` cut at the room left instead of elided: it is shaped once, not twice,
//! for the many small lines of a card.
void drawMarkedClipped(QPainter *painter, const QRect &line, bool rtl, const QString &name,
                       const QColor &markColour, const QString &text, int size = kIconSize);

} // namespace cardpaint

} // namespace tavelo
