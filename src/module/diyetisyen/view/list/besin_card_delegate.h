#pragma once

// The food list's cards, painted by a delegate over the record list's model: a category of
// thousands of foods costs the records and the cards on screen. The simple card shows the four main
// values as tiles; the detailed card shows the main and detailed values, the vitamins and the
// minerals as chips that wrap.

#include "page/record_list/record_list_page.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

namespace diyetisyen {

//! One painted part of a card.
struct BesinCardPart
{
    enum Kind { name, dietBadge, edit, remove, divider, tile, sectionTitle, detailChip, smallChip };
    Kind kind;
    QRect rect;
    QString text;
    QString text2;
    QColor color;
    QString icon;
};

//! Where everything of one card lies, left to right (mirrored when painted right to left).
struct BesinCardLayout
{
    QList<BesinCardPart> parts;
    int height = 0;
};

//! The card of `food` at `width` (the item's width), detailed or simple.
BesinCardLayout besinCardLayout(const QJsonObject &food, int width, bool detailed,
                                const QFont &font);

//! The texts of a card's values, for tests and the painted tiles: fixed decimals (0 for
//! energy, 1 for the rest).
QString besinValueText(const QString &key, double value);

//! A food's simple or detailed card, with its edit and delete buttons.
class BesinCardDelegate final : public recordlist::CardDelegate
{
    Q_OBJECT
public:
    explicit BesinCardDelegate(QObject *parent = nullptr);

    void setDetailed(bool detailed);
    bool detailed() const { return m_detailed; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    //! The edit and delete buttons of a card at `itemRect`.
    QRect editArea(const QJsonObject &food, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override;
    QRect deleteArea(const QJsonObject &food, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override;
    //! Forgets the measured heights.
    void clearCache() { m_heights.clear(); }

private:
    QRect partArea(const QJsonObject &food, const QRect &itemRect, Qt::LayoutDirection direction,
                   BesinCardPart::Kind kind) const;

    bool m_detailed = false;
    QFont m_font;
    // Heights by row and width: the view asks for each card's size many times.
    mutable QHash<quint64, int> m_heights;
};

} // namespace diyetisyen
