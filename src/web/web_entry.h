#pragma once

// What the web engine's library offers the program. The program does not link it: it loads the
// library when a page first shows web content (core::pluginTable), so a start maps none of the
// engine. Tests link the library and use its classes directly.

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace web {

//! The library's name for core::pluginTable.
inline constexpr char kWebLibrary[] = "web";

//! The entry points of the web engine's library.
struct WebEntry
{
    //! `setAppStartHandler`: what "goAppStart" runs.
    void (*setAppStartHandler)(std::function<void()> handler);
    //! A `WebViewPage` of the application server.
    QWidget *(*signedInPage)(const QString &url, const QString &title, bool noAppBar);
    //! A `RemoteWebViewPage`.
    QWidget *(*remotePage)(const QString &url);
    //! `WebViewPage::open`.
    QCoro::Task<QVariant> (*open)(QWidget *context, QString url, QString title);
    //! An `HtmlEditorWidget` (widget::installHtmlEditor's factory).
    QWidget *(*htmlEditor)(const QString &initialHtml,
                           std::function<void(const QString &)> onChange, int height,
                           QWidget *parent);
};

} // namespace web
