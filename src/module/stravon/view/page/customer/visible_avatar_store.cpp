#include "module/stravon/view/page/customer/visible_avatar_store.h"

#include "template/template.h"
#include "widget/display/network_image.h"

#include <QTimer>

namespace stravon {

VisibleAvatarStore::VisibleAvatarStore(int side, QObject *parent)
    : QObject(parent)
    , m_side(side)
    , m_pictures(kKept)
    , m_failed(kKept)
{}

VisibleAvatarStore::~VisibleAvatarStore()
{
    for (const QPointer<widget::NetworkImage> &loader : std::as_const(m_running))
        delete loader.data();
}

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
        m_failed.insert(avatarUrl, new bool(true));
        return;
    }
    ++m_started;
    auto *loader = new widget::NetworkImage(address, tmpl::ImageFit::Cover);
    if (loader->state() == widget::NetworkImage::State::Loaded) {
        delete loader;
        finished(avatarUrl, true);
        return;
    }
    m_running.insert(avatarUrl, loader);
    connect(loader, &widget::NetworkImage::stateChanged, this,
            [this, avatarUrl](widget::NetworkImage::State state) {
                if (state != widget::NetworkImage::State::Loading)
                    finished(avatarUrl, state == widget::NetworkImage::State::Loaded);
            });
}

void VisibleAvatarStore::finished(const QString &avatarUrl, bool loaded)
{
    if (const QPointer<widget::NetworkImage> loader = m_running.take(avatarUrl))
        loader->deleteLater();
    std::optional<QPixmap> round;
    if (loaded) {
        // The cache now answers the address at once and fully shown (no fade): this copy,
        // clipped to a circle at the cell's size, is what the delegate draws.
        widget::NetworkImage shot(tmpl::Template::imageUrl(avatarUrl, true), tmpl::ImageFit::Cover);
        if (shot.state() == widget::NetworkImage::State::Loaded) {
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
    if (round)
        emit arrived();
}

} // namespace stravon
