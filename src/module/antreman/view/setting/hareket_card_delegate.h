#pragma once

// The exercise library's cards, painted by a delegate over one list model: a muscle group of
// thousands of exercises costs the model and the cards on screen. A card's picture is fetched
// when the card is first painted, so only the rows that come into view load theirs.

#include "page/record_list/record_list_page.h"

#include <QAbstractListModel>
#include <QCache>
#include <QHash>
#include <QJsonObject>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>

namespace widget {
class NetworkImage;
}

namespace antreman {

//! Exercises as they came, for the exercise picker's tiles.
class HareketListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void setExercises(QList<QJsonObject> exercises);
    const QList<QJsonObject> &exercises() const { return m_exercises; }

private:
    QList<QJsonObject> m_exercises;
};

//! The first pictures of the cards, loaded on first paint, a few at a time.
class HareketThumbs final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSide = 80;
    static constexpr int kMaxRunning = 6;

    using QObject::QObject;
    ~HareketThumbs() override;

    //! The picture of a stored name or address; null while it loads or when it failed.
    const QPixmap *picture(const QString &entry);
    int startedLoads() const { return m_started; }

signals:
    void arrived();

private:
    void startMore();
    void finished(const QString &entry, bool loaded);

    QCache<QString, QPixmap> m_pictures{500};
    QHash<QString, bool> m_failed;
    QHash<QString, QPointer<widget::NetworkImage>> m_running;
    QStringList m_waiting;
    int m_started = 0;
};

//! An exercise's card on the library's record list: the V3 band, the picture, the details and
//! the pencil; no delete.
class HareketCardDelegate final : public recordlist::CardDelegate
{
    Q_OBJECT
public:
    explicit HareketCardDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    //! The edit button of a card at `itemRect`.
    QRect editArea(const QJsonObject &exercise, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override;
    QRect deleteArea(const QJsonObject &, const QRect &, Qt::LayoutDirection) const override
    {
        return {};
    }
    HareketThumbs *thumbs() const { return m_thumbs; }

private:
    HareketThumbs *m_thumbs;
};

} // namespace antreman
