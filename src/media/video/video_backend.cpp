/*
 * Makes players through the installed factory, or Qt Multimedia's when none is set; changing the
 * factory affects only players made afterwards.
 */
#include "media/video/video_backend.h"

#include "media/video/multimedia_video_backend.h"

namespace media {

namespace {
VideoBackendFactory &installedFactory()
{
    static VideoBackendFactory factory;
    return factory;
}
} // namespace

std::unique_ptr<VideoBackend> createVideoBackend(const QUrl &url,
                                                 const VideoBackendOptions &options)
{
    // An empty std::function tests false, which is how the default is chosen.
    if (const VideoBackendFactory &factory = installedFactory())
        return factory(url, options);
    return std::make_unique<MultimediaVideoBackend>(url, options);
}

void setVideoBackendFactory(VideoBackendFactory factory)
{
    installedFactory() = std::move(factory);
}

} // namespace media
