/*
 * Picks a viewer from the file's JSON and opens it, a picture as an overlay inside the context's
 * window and a PDF as a page through core::Manager. openEvrakFile() relies on viewerOf() to reject
 * unusable files before it asks for an address.
 */
#include "module/evraktakip/view/pages/widgets/evrak_dosya.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "media/media_entry.h"
#include "page/manager.h"
#include "template/template.h"
#include "widget/viewer/viewers.h"

#include <QJsonObject>
#include <QPointer>

namespace evraktakip {

// A value that is not an object reads as an empty one and gives none. The type must match exactly:
// "pdf" opens, "PDF" does not.
EvrakViewer viewerOf(const QJsonValue &file)
{
    const QJsonObject map = file.toObject();
    if (map.value(QLatin1String("fileName")).toString().trimmed().isEmpty())
        return EvrakViewer::none;
    const QString type = map.value(QLatin1String("type")).toString();
    if (type == u"pdf")
        return EvrakViewer::pdf;
    if (type == u"image")
        return EvrakViewer::image;
    return EvrakViewer::none;
}

QString evrakFileAddress(const QJsonValue &file)
{
    return tmpl::Template::imageUrl(file.toObject().value(QLatin1String("fileName")).toString(),
                                    false);
}

// Returns at once with the viewer chosen; for a PDF it does not wait for the page to close.
EvrakViewer openEvrakFile(QWidget *context, const QJsonValue &file)
{
    const EvrakViewer viewer = viewerOf(file);
    if (!context || viewer == EvrakViewer::none)
        return EvrakViewer::none;
    const QString address = evrakFileAddress(file);
    if (viewer == EvrakViewer::image) {
        QWidget *host = context->window();
        auto *photo = new widget::HeroPhotoViewRouteWrapper(address, false, host);
        photo->setObjectName(QStringLiteral("evrakPhotoViewer"));
        photo->setGeometry(host->rect());
        photo->show();
        // Raised so that the window's other children cannot cover it.
        photo->raise();
        return viewer;
    }
    QWidget *page = media::createPdfViewPage(address);
    page->setObjectName(QStringLiteral("evrakPdfViewer"));
    core::fireAndForget(
        [](QPointer<QWidget> context, QWidget *page) -> QCoro::Task<> {
            // The page was created without a parent, so it is deleted here when there is no
            // context left to open it over.
            if (!context) {
                delete page;
                co_return;
            }
            core::PageOptions options;
            options.title = core::Lang::txt(QStringLiteral("pdf_goruntuleyici"));
            QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(page, context, options);
            co_await std::move(opened);
        }(context, page),
        "open document PDF");
    return viewer;
}

} // namespace evraktakip
