#pragma once

// The members' pictures of a long report table, loaded only for the rows on screen.

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <functional>

class QModelIndex;
class QTableView;

namespace widget {

class NetworkImage;

//! Round (or rounded) pictures of stored avatar names for a table's delegate. A paint that misses a
//! picture only schedules a look at the rows on screen (the `visible` reader); the pictures of
//! those rows are then fetched, a few at a time, through the shared image cache. Rows scrolled past
//! before their turn are never fetched, so a table of 100,000 members starts as many loads as
//! it shows rows, not one per member.
class VisibleAvatarStore final : public QObject
{
    Q_OBJECT
public:
    //! Loads running at once.
    static constexpr int kMaxRunning = 6;
    //! Pictures and refusals kept; older ones are fetched again when they come back on screen.
    static constexpr int kKept = 2000;

    //! `side` is the picture's width and height in logical pixels.
    explicit VisibleAvatarStore(int side, QObject *parent = nullptr);
    ~VisibleAvatarStore() override;

    //! Rounds the pictures' corners by `radius` instead of clipping them to a circle; for the
    //! pictures loaded from then on.
    void setCornerRadius(qreal radius) { m_cornerRadius = radius; }

    //! The stored avatar names of the rows on screen now, in their order.
    void setVisibleReader(std::function<QStringList()> visible) { m_visible = std::move(visible); }
    //! The pictures of `table`'s rows on screen: `avatarOf` gives the stored avatar name of a
    //! row's first cell (empty: none); an arrived picture repaints the table.
    void showRowsOf(QTableView *table, std::function<QString(const QModelIndex &)> avatarOf);

    //! The picture of a stored avatar name; null while it is not loaded (then the rows on
    //! screen are looked at on the next turn of the event loop) and for a picture that failed.
    const QPixmap *picture(const QString &avatarUrl);

    //! Loads started since the store was made.
    int startedLoads() const { return m_started; }
    int runningLoads() const { return int(m_running.size()); }

signals:
    //! A picture was loaded: the rows showing it should paint again.
    void arrived();

private:
    void scheduleLook();
    void lookAtScreen();
    void startMore();
    void start(const QString &avatarUrl);
    void finished(const QString &avatarUrl, bool loaded);

    int m_side;
    qreal m_cornerRadius = 0;
    std::function<QStringList()> m_visible;
    QCache<QString, QPixmap> m_pictures;
    QCache<QString, bool> m_failed;
    QHash<QString, QPointer<widget::NetworkImage>> m_running;
    QStringList m_queue;
    bool m_lookScheduled = false;
    int m_started = 0;
};

} // namespace widget
