/*
 * Keeps a bounded cache of ready-clipped pictures and fills it from what a table currently shows.
 * A miss in picture() schedules one lookAtScreen(), which rebuilds the queue from the visible
 * reader; startMore() then turns queued names into loads while slots are free. A load ends in
 * finished(), which stores the picture or a failure mark, starts waiting loads and, on success,
 * emits arrived() so that the rows paint again.
 */
#include "widget/display/visible_avatar_store.h"

#include "template/template.h"
#include "widget/display/network_image.h"

#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace widget {

// Entries are inserted at QCache's default cost of 1, so kKept is a number of entries; the least
// recently used ones are evicted first.
VisibleAvatarStore::VisibleAvatarStore(int side, QObject *parent)
    : QObject(parent)
    , m_side(side)
    , m_pictures(kKept)
    , m_failed(kKept)
{}

VisibleAvatarStore::~VisibleAvatarStore()
{
    // Loaders are created without a parent, so those still running have to be deleted here.
    for (const QPointer<NetworkImage> &loader : std::as_const(m_running))
        delete loader.data();
}

void VisibleAvatarStore::showRowsOf(QTableView *table,
                                    std::function<QString(const QModelIndex &)> avatarOf)
{
    // The stored reader can outlive the table, hence the QPointer: a destroyed or hidden table
    // reports no rows.
    const QPointer<QTableView> view(table);
    m_visible = [view, avatarOf = std::move(avatarOf)] {
        QStringList shown;
        if (!view || !view->isVisible() || !view->model())
            return shown;
        const QAbstractItemModel *rows = view->model();
        const int first = view->rowAt(0);
        if (rows->rowCount() == 0 || first < 0)
            return shown;
        int last = view->rowAt(view->viewport()->height() - 1);
        // rowAt() gives -1 where the rows end above the viewport's bottom edge; with 5 rows in a
        // tall table, last becomes 4.
        if (last < 0)
            last = rows->rowCount() - 1;
        for (int row = first; row <= last; ++row) {
            const QString avatarUrl = avatarOf(rows->index(row, 0));
            if (!avatarUrl.isEmpty())
                shown.append(avatarUrl);
        }
        return shown;
    };
    connect(this, &VisibleAvatarStore::arrived, table->viewport(), qOverload<>(&QWidget::update));
}

// The returned pointer belongs to the cache and dangles once a later insert evicts the picture, so
// use it at once and do not store it. Names marked as failed schedule nothing, otherwise every
// repaint would trigger another look.
const QPixmap *VisibleAvatarStore::picture(const QString &avatarUrl)
{
    if (avatarUrl.isEmpty())
        return nullptr;
    if (const QPixmap *kept = m_pictures.object(avatarUrl))
        return kept;
    if (!m_failed.contains(avatarUrl) && !m_running.contains(avatarUrl))
        scheduleLook();
    return nullptr;
}

void VisibleAvatarStore::scheduleLook()
{
    if (m_lookScheduled)
        return;
    m_lookScheduled = true;
    // After the paint: by then a scroll has settled on the rows that stay in view.
    QTimer::singleShot(0, this, &VisibleAvatarStore::lookAtScreen);
}

void VisibleAvatarStore::lookAtScreen()
{
    m_lookScheduled = false;
    if (!m_visible)
        return;
    // What is on screen now replaces whatever waited: rows scrolled past lose their turn.
    m_queue.clear();
    for (const QString &avatarUrl : m_visible()) {
        if (avatarUrl.isEmpty() || m_pictures.contains(avatarUrl) || m_failed.contains(avatarUrl) ||
            m_running.contains(avatarUrl) || m_queue.contains(avatarUrl))
            continue;
        m_queue.append(avatarUrl);
    }
    startMore();
}

void VisibleAvatarStore::startMore()
{
    while (m_running.size() < kMaxRunning && !m_queue.isEmpty())
        start(m_queue.takeFirst());
}

void VisibleAvatarStore::start(const QString &avatarUrl)
{
    const QString address = tmpl::Template::imageUrl(avatarUrl, true);
    if (address.isEmpty()) {
        // Only the key matters in m_failed. No slot was taken, so the loop in startMore() simply
        // goes on to the next name.
        m_failed.insert(avatarUrl, new bool(true));
        return;
    }
    ++m_started;
    auto *loader = new NetworkImage(address, tmpl::ImageFit::Cover);
    if (loader->state() == NetworkImage::State::Loaded) {
        delete loader;
        finished(avatarUrl, true);
        return;
    }
    m_running.insert(avatarUrl, loader);
    connect(loader, &NetworkImage::stateChanged, this,
            [this, avatarUrl](NetworkImage::State state) {
                if (state != NetworkImage::State::Loading)
                    finished(avatarUrl, state == NetworkImage::State::Loaded);
            });
}

void VisibleAvatarStore::finished(const QString &avatarUrl, bool loaded)
{
    // This can run inside the loader's own stateChanged signal, so the loader is released with
    // deleteLater() rather than delete. Taking it out first also frees its slot before startMore()
    // counts the running loads. A picture that was loaded at once was never in m_running and gives
    // null here.
    if (const QPointer<NetworkImage> loader = m_running.take(avatarUrl))
        loader->deleteLater();
    std::optional<QPixmap> round;
    if (loaded) {
        // The cache now answers the address at once and fully shown (no fade): this copy,
        // clipped to a circle (or rounded) at the cell's size, is what the delegate draws.
        NetworkImage shot(tmpl::Template::imageUrl(avatarUrl, true), tmpl::ImageFit::Cover);
        if (shot.state() == NetworkImage::State::Loaded) {
            if (m_cornerRadius > 0)
                shot.setCornerRadius(m_cornerRadius);
            else
                shot.setCircular(true);
            shot.resize(m_side, m_side);
            round = shot.grab();
        }
    }
    if (round)
        m_pictures.insert(avatarUrl, new QPixmap(*round));
    else
        m_failed.insert(avatarUrl, new bool(true));
    startMore();
    // Emitted after the insert, so a repaint finds the picture in the cache.
    if (round)
        emit arrived();
}

} // namespace widget
