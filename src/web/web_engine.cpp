#include "web/web_engine.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

Q_LOGGING_CATEGORY(lcWeb, "stravon.web")

namespace web {

QWebEngineProfile *sharedProfile()
{
    // Owned by the application so that it outlives every page (the engine warns, and may crash
    // on exit, when a profile goes before its pages); the guard notices a test's new application.
    static QPointer<QWebEngineProfile> profile;
    if (profile)
        return profile;
    Q_ASSERT(QCoreApplication::instance());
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
