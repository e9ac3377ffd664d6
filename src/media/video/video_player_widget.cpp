/*
 * Shows one video through three stacked faces (loading, error, picture); refresh() picks the face
 * from the failed and initialized flags and from whether a backend exists. The faces are built
 * once, then initController() creates the backend, connects its signals and starts it; a retry
 * runs initController() again on the same faces. Overlay taps go to the backend or the volume
 * methods, and the new state returns to the overlay through refresh(), which the backend's changed
 * signal also triggers. The full-screen page works on the same backend through a bare pointer, so
 * it must be gone before that backend is released or replaced.
 */
#include "media/video/video_player_widget.h"

#include "media/video/fullscreen_video_page.h"
#include "media/video/video_controls.h"
#include "template/icon/material_icon.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace media {

namespace {

QLabel *whiteText(const QString &text, int pixelSize, bool bold, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Font and palette are changed as copies, so each has to be set back on the label to take
    // effect.
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

//! A black area (the faces of the player).
class BlackArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The temporary painter ends with this statement, so painting is finished before the event
    // returns.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::black); }
};

} // namespace

VideoPlayerWidget::VideoPlayerWidget(QString url, bool showControls, bool autoPlay, QWidget *parent)
    : QWidget(parent)
    , m_url(std::move(url))
    , m_showControls(showControls)
    , m_autoPlay(autoPlay)
{
    setObjectName(QStringLiteral("videoPlayer"));
    m_faces = new QStackedLayout(this);
    m_faces->setContentsMargins(0, 0, 0, 0);
    // The faces must exist before initController(): it puts the video view into m_picture and
    // calls refresh(), which switches between them.
    m_loadingFace = buildLoadingFace();
    m_errorFace = buildErrorFace();
    m_playerFace = buildPlayerFace();
    m_faces->addWidget(m_loadingFace);
    m_faces->addWidget(m_errorFace);
    m_faces->addWidget(m_playerFace);
    initController();
}

VideoPlayerWidget::~VideoPlayerWidget()
{
    // The full-screen page drives this player: it goes first, and hands nothing back.
    if (m_fullscreen) {
        m_fullscreen->detach();
        delete m_fullscreen.data();
    }
    m_controller.reset();
}

QWidget *VideoPlayerWidget::buildLoadingFace()
{
    auto *face = new BlackArea(this);
    face->setObjectName(QStringLiteral("videoLoading"));
    auto *column = new QVBoxLayout(face);
    column->addStretch(1);
    column->addWidget(new BusyRing(36, face), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(whiteText(QStringLiteral("Video yükleniyor..."), 16, false, face));
    column->addStretch(1);
    return face;
}

QWidget *VideoPlayerWidget::buildErrorFace()
{
    auto *face = new BlackArea(this);
    face->setObjectName(QStringLiteral("videoError"));
    auto *column = new QVBoxLayout(face);
    column->setContentsMargins(32, 8, 32, 8);
    column->setSpacing(8);
    column->addStretch(1);
    auto *icon = new QLabel(face);
    icon->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("error"), QColor(0xF4, 0x43, 0x36),
                                               64, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto *title = whiteText(QStringLiteral("Video yüklenemedi"), 18, true, face);
    title->setObjectName(QStringLiteral("videoErrorTitle"));
    column->addWidget(title);
    // Starts empty; refresh() fills it on failure. A long backend message is cut to three lines,
    // so it cannot push the retry button out of the face.
    m_errorLabel = new ElidedText(QString(), 3, face);
    m_errorLabel->setObjectName(QStringLiteral("videoErrorText"));
    QFont font = m_errorLabel->font();
    font.setPixelSize(12);
    m_errorLabel->setFont(font);
    QPalette palette = m_errorLabel->palette();
    // Alpha 179 of 255 is about 70 % white, dimmer than the title above.
    palette.setColor(QPalette::WindowText, QColor(255, 255, 255, 179));
    m_errorLabel->setPalette(palette);
    column->addWidget(m_errorLabel);
    column->addSpacing(8);
    auto *retry =
        new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), Qt::white, 18),
                        QStringLiteral("Tekrar Dene"), face);
    retry->setObjectName(QStringLiteral("videoRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    retry->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: rgba(255,255,255,38);"
        " border: 1px solid rgba(255,255,255,102); border-radius: 18px; padding: 8px 18px; }"
        "QPushButton:hover { background: rgba(255,255,255,64); }"));
    connect(retry, &QPushButton::clicked, this, [this] {
        // The flags are cleared first because refresh() tests m_failed before all else: left set,
        // the error face would stay up during the new attempt.
        m_failed = false;
        m_initialized = false;
        m_errorText.clear();
        initController();
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return face;
}

QWidget *VideoPlayerWidget::buildPlayerFace()
{
    // Only the face with controls paints itself black; the bare picture leaves the area around it
    // unpainted.
    QWidget *face = m_showControls ? new BlackArea(this) : new QWidget(this);
    face->setObjectName(QStringLiteral("videoPicture"));
    auto *grid = new QGridLayout(face);
    grid->setContentsMargins(0, 0, 0, 0);
    m_picture = new AspectBox(face);
    grid->addWidget(m_picture, 0, 0);
    if (m_showControls) {
        m_overlay = new VideoControlsOverlay(OverlayLook::embedded(), face);
        // Same grid cell as the picture, so the two overlap; raise() keeps the overlay on top,
        // where it gets the taps.
        grid->addWidget(m_overlay, 0, 0);
        m_overlay->raise();
        connect(m_overlay, &VideoControlsOverlay::topButtonTapped, this,
                &VideoPlayerWidget::openFullscreen);
        connect(m_overlay, &VideoControlsOverlay::playTapped, this, &VideoPlayerWidget::togglePlay);
        connect(m_overlay, &VideoControlsOverlay::seekRequested, this, [this](qint64 position) {
            if (m_controller)
                m_controller->seekTo(position);
        });
        connect(m_overlay, &VideoControlsOverlay::muteTapped, this, &VideoPlayerWidget::toggleMute);
        connect(m_overlay, &VideoControlsOverlay::volumeDragged, this,
                &VideoPlayerWidget::setVolume);
        connect(m_overlay, &VideoControlsOverlay::volumeFullTapped, this,
                [this] { setVolume(1.0); });
    }
    return face;
}

void VideoPlayerWidget::initController()
{
    // The failed player is released before its successor exists: two would fight over the
    // decoder and the address.
    if (m_fullscreen) {
        m_fullscreen->detach();
        delete m_fullscreen.data();
    }
    // reset() empties the pointer before deleting the old backend, so a slot run during that
    // deletion finds null here instead of a half-destroyed player.
    m_controller.reset();
    m_controller = createVideoBackend(QUrl(m_url), VideoBackendOptions{.mixWithOthers = true});
    VideoBackend *player = m_controller.get();
    // Connected before initialize(), so a backend that reports its result at once is still heard.
    connect(player, &VideoBackend::changed, this, &VideoPlayerWidget::refresh);
    // The captured pointer is compared with the current backend, so a late result from a replaced
    // one cannot change the flags of its successor.
    connect(player, &VideoBackend::initialized, this, [this, player] {
        if (player != m_controller.get())
            return;
        m_initialized = true;
        refresh();
        if (!m_showControls || m_autoPlay)
            player->play();
    });
    connect(player, &VideoBackend::initializationFailed, this, [this, player](const QString &text) {
        if (player != m_controller.get())
            return;
        m_failed = true;
        m_errorText = text;
        refresh();
    });
    player->setLooping(true);
    // Carries the current volume over to the new backend: after a retry at 0.4 it starts at 0.4,
    // and a muted player stays silent.
    player->setVolume(m_volume);
    m_picture->setContent(player->videoView());
    // Shows the loading face before the work starts, as both flags are false at this point.
    refresh();
    player->initialize();
}

void VideoPlayerWidget::refresh()
{
    // Failure wins over m_initialized, so an error reported after a successful start also brings
    // up the error face.
    if (m_failed) {
        m_errorLabel->setText(m_errorText);
        m_faces->setCurrentWidget(m_errorFace);
        return;
    }
    if (!m_initialized || !m_controller) {
        m_faces->setCurrentWidget(m_loadingFace);
        return;
    }
    m_faces->setCurrentWidget(m_playerFace);
    m_picture->setRatio(m_controller->aspectRatio());
    // Null without controls. Volume and mute come from this widget's own fields, the rest from the
    // backend.
    if (m_overlay) {
        OverlayState state;
        state.playing = m_controller->isPlaying();
        state.positionMs = m_controller->positionMs();
        state.durationMs = m_controller->durationMs();
        state.volume = m_volume;
        state.muted = m_muted;
        m_overlay->showState(state);
    }
}

void VideoPlayerWidget::setVolume(double volume)
{
    // The range is enforced before mute is derived: 1.7 becomes 1.0 and not muted, -0.2 becomes 0
    // and muted. Any later value above 0 clears the mute.
    m_volume = std::clamp(volume, 0.0, 1.0);
    m_muted = m_volume <= 0;
    if (m_controller)
        m_controller->setVolume(m_volume);
    refresh();
}

void VideoPlayerWidget::toggleMute()
{
    // The volume before muting is not kept: unmuting always gives full volume.
    setVolume(m_muted ? 1.0 : 0.0);
}

void VideoPlayerWidget::togglePlay()
{
    if (!m_controller)
        return;
    if (m_controller->isPlaying())
        m_controller->pause();
    else
        m_controller->play();
    refresh();
}

void VideoPlayerWidget::openFullscreen()
{
    // A page that is already open blocks a second one; m_fullscreen becomes null again in
    // takeBackPicture() or when the page is deleted.
    if (!m_controller || m_fullscreen)
        return;
    // Volume changes made on the page come back through setVolume(), which keeps m_volume, m_muted
    // and the embedded overlay in step with the backend.
    auto *page = new FullscreenVideoPage(
        m_controller.get(), m_volume, [this](double volume) { setVolume(volume); }, this);
    m_fullscreen = page;
    connect(page, &FullscreenVideoPage::closing, this, &VideoPlayerWidget::takeBackPicture);
    page->open(this);
}

void VideoPlayerWidget::takeBackPicture()
{
    m_fullscreen = nullptr;
    // Puts the video view back into the embedded picture area; refresh() then brings ratio and
    // overlay up to date with what happened in full screen.
    if (m_controller)
        m_picture->setContent(m_controller->videoView());
    refresh();
}

} // namespace media
