/*
 * Provides the common base for card lists: a model that caches row heights, a delegate that hands
 * them to the view, a shared thread pool and helpers for painting marks and text. Heights can
 * arrive ready-made with the records or be filled in by measure() when first asked for. The
 * cardpaint helpers split a line into leading and trailing parts, so that the same calls serve
 * both text directions.
 */
#include "module/tavelo/view/widget/card_list.h"

#include "template/icon/material_icon.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QThread>
#include <QThreadPool>
#include <algorithm>

namespace tavelo {

// Created on first use and owned by the application object, so that object must exist by then and
// the pool ends with it. At least two threads are allowed: an ideal count of 1 gives 2, a count of
// 8 stays 8.
QThreadPool *cardPool()
{
    static QThreadPool *const pool = [] {
        auto *made = new QThreadPool(qApp);
        made->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        return made;
    }();
    return pool;
}

// ---------------------------------------------------------------------------------------------
// CardListModel

CardListModel::CardListModel(QObject *parent)
    : QAbstractListModel(parent)
{}

// Takes heights measured beforehand, matched to the records by position.
void CardListModel::setRecords(QList<QJsonObject> records, QList<int> heights)
{
    beginResetModel();
    m_records = std::move(records);
    // A height list of the wrong length can't be matched to rows, so it is dropped whole: 30
    // records with 29 heights start out unmeasured.
    if (heights.size() == m_records.size())
        m_heights = std::move(heights);
    else
        m_heights = QList<int>(m_records.size(), -1);
    endResetModel();
}

int CardListModel::cardHeight(int row) const
{
    if (row < 0 || row >= m_records.size())
        return 0;
    int &height = m_heights[row];
    // A negative entry means not measured; the reference writes the result back to the cache.
    if (height < 0)
        height = measure(m_records.at(row));
    return height;
}

// Forgets the heights and makes views ask for sizes again. A layout change is used instead of a
// reset because the rows stay where they are, so selection and persistent indexes survive.
void CardListModel::remeasure()
{
    if (m_records.isEmpty())
        return;
    emit layoutAboutToBeChanged();
    m_heights.fill(-1);
    emit layoutChanged();
}

int CardListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant CardListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const QJsonObject &record = m_records.at(index.row());
    if (role == RecordRole)
        return record;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return plainText(record);
    return {};
}

// ---------------------------------------------------------------------------------------------
// CardDelegate

CardDelegate::CardDelegate(bool compact, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_compact(compact)
{}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The delegate relies on sitting directly on a CardListModel; with another model, a proxy
    // included, the height is 0.
    const auto *model = qobject_cast<const CardListModel *>(index.model());
    const int height = model ? model->cardHeight(index.row()) : 0;
    return {option.rect.width() > 0 ? option.rect.width() : 280, height};
}

// ---------------------------------------------------------------------------------------------
// Painting helpers

namespace cardpaint {

Qt::Alignment leadAlign(bool rtl)
{
    // AlignAbsolute stops Qt from mirroring left and right itself, which would undo the choice
    // made here.
    return (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
}

Qt::Alignment trailAlign(bool rtl)
{
    return (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter;
}

QRect leadingPart(const QRect &line, int width, bool rtl)
{
    // The inner max keeps the upper bound from going below 0, which std::clamp doesn't allow.
    width = std::clamp(width, 0, std::max(0, line.width()));
    // QRect::right() is left + width - 1, hence the + 1. On a line from 0 to 99, a width of 20
    // gives 80 to 99 in right-to-left layout.
    return rtl ? QRect(line.right() - width + 1, line.top(), width, line.height())
               : QRect(line.left(), line.top(), width, line.height());
}

QRect trailingPart(const QRect &line, int width, bool rtl)
{
    // The trailing end is the leading end of the opposite direction.
    return leadingPart(line, width, !rtl);
}

// The rest of the line once leadingPart with the same width is taken off; the two neither overlap
// nor leave a gap.
QRect afterLeading(const QRect &line, int width, bool rtl)
{
    width = std::clamp(width, 0, std::max(0, line.width()));
    return rtl ? line.adjusted(0, 0, -width, 0) : line.adjusted(width, 0, 0, 0);
}

int fitWidth(const QFontMetrics &metrics, const QString &text)
{
    // One pixel of slack over the measured advance, so a 40 pixel text gets 41.
    return metrics.horizontalAdvance(text) + 1;
}

// Card marks are Material glyphs drawn once per colour, size and pixel ratio. A colour emoji in
// a card's text is decoded from the emoji font's PNG strike each time the line is shaped, which
// held a busy month's first frame far too long.
QPixmap markPixmap(const QString &name, const QColor &colour, int size, qreal ratio)
{
    // HexArgb includes the alpha, so colours that differ just in opacity get separate entries.
    const QString key = QStringLiteral("taveloCard|%1|%2|%3|%4")
                            .arg(name, colour.name(QColor::HexArgb))
                            .arg(size)
                            .arg(ratio);
    QPixmap pixmap;
    // The cache may drop entries at will; a missing mark is then drawn again.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = tmpl::MaterialIcon::pixmap(name, colour, size, ratio);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

void drawMark(QPainter *painter, const QRect &line, bool rtl, const QString &name,
              const QColor &colour, int size)
{
    const QRect slot = leadingPart(line, size, rtl);
    // A mark that doesn't fit whole is left out rather than squeezed.
    if (slot.width() < size)
        return;
    painter->drawPixmap(QRect(slot.left(), line.top() + (line.height() - size) / 2, size, size),
                        markPixmap(name, colour, size, painter->device()->devicePixelRatio()));
}

// The text uses the painter's current font and pen; markColour applies to the mark alone.
void drawMarked(QPainter *painter, const QRect &line, bool rtl, const QString &name,
                const QColor &markColour, const QString &text, int size)
{
    drawMark(painter, line, rtl, name, markColour, size);
    const QRect rest = afterLeading(line, size + kIconGap, rtl);
    if (rest.width() <= 0)
        return;
    painter->drawText(rest, leadAlign(rtl),
                      painter->fontMetrics().elidedText(text, Qt::ElideRight, rest.width()));
}

// Like drawMarked, but skips the eliding step: text that is too long is cut at the edge without an
// ellipsis.
void drawMarkedClipped(QPainter *painter, const QRect &line, bool rtl, const QString &name,
                       const QColor &markColour, const QString &text, int size)
{
    drawMark(painter, line, rtl, name, markColour, size);
    const QRect rest = afterLeading(line, size + kIconGap, rtl);
    if (rest.width() > 0)
        painter->drawText(rest, leadAlign(rtl), text);
}

} // namespace cardpaint

} // namespace tavelo
