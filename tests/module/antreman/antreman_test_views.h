#pragma once

// What the training module's page tests share: the stand-in of a test case with the themed,
// signed-in app of each test, the screens written for looking at, a text typed into a form field,
// and the last toast of a window.

#include "app/app_assembly.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_text_input.h"
#include "widget/theme_fixture.h"

#include <QDir>
#include <QJsonObject>
#include <QLineEdit>
#include <QSize>
#include <QTest>
#include <QWidget>
#include <memory>
#include <optional>

namespace antremantest {

//! One stand-in for the test case (`startServer` in initTestCase); `start` signs a staff user in
//! on a themed context for one test, `finish` (in cleanup) drops it and the server's injections.
struct PageFixture
{
    std::unique_ptr<testsupport::StandinFixture> standin;
    std::optional<ThemeFixture> theme;
    std::unique_ptr<testsupport::SignedInApp> app;

    void startServer()
    {
        standin = std::make_unique<testsupport::StandinFixture>();
        QVERIFY2(standin->start(), qPrintable(standin->errorString()));
    }
    void start(const QJsonObject &staff = testsupport::Staff::admin())
    {
        theme.emplace();
        app = std::make_unique<testsupport::SignedInApp>(testsupport::SignedInApp::Options{
            .staff = staff, .sharedServer = standin.get(), .freshContext = false});
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        app::installShell();
    }
    void finish()
    {
        standin->server().resetTestControl();
        app.reset();
        theme.reset();
    }
    //! Answers the next request of `method` on `path` (below the club) late, or with `status`
    //! and the refusal "Sunucu reddetti.".
    void inject(const QByteArray &method, const QString &path, int status, int delayMs = 0)
    {
        standin::Injection injection;
        injection.method = method;
        injection.path = QStringLiteral("/api/100200/") + path;
        injection.status = status;
        injection.delayMs = delayMs;
        if (status)
            injection.body = QJsonObject{{"success", false}, {"error", "Sunucu reddetti."}};
        injection.times = 1;
        standin->server().inject(injection);
    }
};

//! Writes `widget` as "<name>-<w>x<h>-<language>.png" when STRAVON_RENDER_DIR is set.
inline void saveShot(QWidget &widget, const QString &name, const QSize &size,
                     const QString &language)
{
    testsupport::saveRender(
        &widget,
        QStringLiteral("%1-%2x%3-%4").arg(name).arg(size.width()).arg(size.height()).arg(language));
}

//! As typed: the field passes edits, not programmatic changes, to its text.
inline void typeInto(QWidget *root, const QString &objectName, const QString &text)
{
    auto *input = root->findChild<widget::STextInput *>(objectName);
    QVERIFY2(input, qPrintable(objectName));
    input->lineEdit()->setText(text);
    emit input->lineEdit()->textEdited(text);
}

inline QString lastToast(QWidget *window)
{
    const widget::ToastLayer *layer = widget::ToastLayer::of(window);
    return layer && !layer->toasts().isEmpty() ? layer->toasts().last()->text() : QString();
}

} // namespace antremantest
