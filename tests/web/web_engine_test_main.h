#pragma once

// The entry point of a test program that runs the real web engine: the application attributes
// the engine needs before the application exists, Chromium's sandbox off when running as root
// (it refuses to start otherwise) and the GPU off (offscreen and virtual displays have none).

#include "web/web_engine.h"

#include <QApplication>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace testsupport {

inline void prepareWebEngineTest()
{
    web::prepareApplication();
#ifdef Q_OS_UNIX
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    // A fake camera, so that a page's request for it reaches the permission decision (without
    // a device the engine answers "not found" before it asks).
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const char *flag : {"--disable-gpu", "--use-fake-device-for-media-stream"}) {
        if (!flags.contains(flag))
            flags += QByteArray(flags.isEmpty() ? "" : " ") + flag;
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

} // namespace testsupport

#define WEB_ENGINE_TEST_MAIN(TestObject)                                                           \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        testsupport::prepareWebEngineTest();                                                       \
        QApplication application(argc, argv);                                                      \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
