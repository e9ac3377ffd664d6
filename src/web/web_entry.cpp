/*
 * Fills a table of function pointers with lambdas that build the web pages and the HTML editor,
 * and hands out its address through one C function. The lambdas capture nothing, as only such
 * lambdas convert to plain function pointers.
 */
#include "web/web_entry.h"

#include "web/editor/html_editor_widget.h"
#include "web/web_view_page.h"

#include <QLoggingCategory>

namespace {

const web::WebEntry kEntry{
    .setAppStartHandler =
        [](std::function<void()> handler) { web::setAppStartHandler(std::move(handler)); },
    .signedInPage = [](const QString &url, const QString &title, bool noAppBar) -> QWidget * {
        return new web::WebViewPage(url, title, noAppBar);
    },
    .remotePage = [](const QString &url) -> QWidget * { return new web::RemoteWebViewPage(url); },
    .open =
        [](QWidget *context, QString url, QString title) {
            return web::WebViewPage::open(context, std::move(url), std::move(title));
        },
    .htmlEditor = [](const QString &initialHtml, std::function<void(const QString &)> onChange,
                     int height, QWidget *parent) -> QWidget * {
        return new web::HtmlEditorWidget(
            initialHtml, std::move(onChange), [] { qInfo("Editor hazır!"); }, height, parent);
    },
};

} // namespace

// C linkage keeps the symbol's name unmangled for lookup at run time. The caller must cast the
// pointer back to WebEntry.
extern "C" Q_DECL_EXPORT const void *stravon_web_entry()
{
    return &kEntry;
}
