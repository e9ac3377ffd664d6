#pragma once

// The food list's cards, painted by a delegate: a category of thousands of foods costs one
// model and the cards on screen. The simple card shows the four main values as tiles; the
// detailed card shows the main and detailed values, the vitamins and the minerals as chips
// that wrap.

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

namespace diyetisyen {

//! The foods of the shown category, as they came.
class BesinListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void setFoods(QList<QJsonObject> foods);
    const QList<QJsonObject> &foods() const { return m_foods; }
    //! Makes the view measure the cards again (the card kind or the width changed).
    void relayout();

private:
    QList<QJsonObject> m_foods;
};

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

class BesinCardDelegate final : public QStyledItemDelegate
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
                   Qt::LayoutDirection direction) const;
    QRect deleteArea(const QJsonObject &food, const QRect &itemRect,
                     Qt::LayoutDirection direction) const;
    //! Forgets the measured heights.
    void clearCache() { m_heights.clear(); }

signals:
    void editRequested(int row);
    void deleteRequested(int row);

private:
    QRect partArea(const QJsonObject &food, const QRect &itemRect, Qt::LayoutDirection direction,
                   BesinCardPart::Kind kind) const;

    bool m_detailed = false;
    QFont m_font;
    // Heights by row and width: the view asks for each card's size many times.
    mutable QHash<quint64, int> m_heights;
};

} // namespace diyetisyen
