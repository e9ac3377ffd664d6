#include "web/web_engine.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcWeb, "stravon.web")

namespace web {

namespace {

// Chromium cannot sandbox a process of root, and refuses to start (ending the whole program)
// when asked to: a client started by hand in a container, without the environment the scripts
// set, is run as root. The engine reads the switch when its first profile is made.
void allowEngineStartAsRoot()
{
#ifdef Q_OS_UNIX
    static bool decided = false;
    if (decided)
        return;
    decided = true;
    if (::geteuid() != 0 && ::getuid() != 0)
        return;
    if (!qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX") ||
        qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qCInfo(lcWeb) << "Running as root: the web engine starts without its sandbox";
#endif
}

} // namespace

QWebEngineProfile *sharedProfile()
{
    // Owned by the application so that it outlives every page (the engine warns, and may crash
    // on exit, when a profile goes before its pages); the guard notices a test's new application.
    static QPointer<QWebEngineProfile> profile;
    if (profile)
        return profile;
    Q_ASSERT(QCoreApplication::instance());
    allowEngineStartAsRoot();
    // A profile without a storage name is off the record: cookies, cache and local storage live
    // in memory only.
    profile = new QWebEngineProfile(QCoreApplication::instance());
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    auto *settings = profile->settings();
    // Pages get no way to reach local files or to open windows of their own.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    settings->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    return profile;
}

void prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace web
