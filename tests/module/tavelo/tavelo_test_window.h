/*
 * Builds and tears down one test's world in a fixed order. open() sets up the theme, then the app,
 * then the window, and registers the navigator and the window as global page context. show(),
 * lastToast() and render() dereference the window, so they need an open() that got that far.
 * close() undoes it in reverse, after which open() can run again with another user.
 */
#pragma once

// The window of the trainer-session page tests: a signed-in user against the shared stand-in,
// a page stack, the last toast, and the screens written when STRAVON_RENDER_DIR is set.

#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "page/manager.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/widget_waits.h"
#include "widget/dialog/toast.h"
#include "widget/theme_fixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace tavelotest {

inline core::ServerRecord branchRecord(const char *id, const char *name)
{
    // The name is decoded as UTF-8 for letters such as "ı" and "ş"; the id must stay plain ASCII.
    return core::ServerRecord(QStringLiteral("Sube"),
                              QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                                          {QStringLiteral("branchName"), QString::fromUtf8(name)}});
}

inline QString localText(int days, int hour, int minute = 0)
{
    // Local time without a zone suffix: localText(1, 9) gives tomorrow's "T09:00:00.000". An hour
    // of 24 is no valid QTime and falls back to midnight of the same day.
    return QDateTime(QDate::currentDate().addDays(days), QTime(hour, minute))
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

struct TestWindow
{
    // Declared in build order, so implicit destruction also drops the window first and the theme
    // last.
    std::unique_ptr<ThemeFixture> theme;
    std::unique_ptr<testsupport::SignedInApp> app;
    std::unique_ptr<QWidget> window;
    // Owned by the window through its layout, never deleted here.
    core::Navigator *navigator = nullptr;

    bool open(testsupport::StandinFixture &server, QJsonObject staff, QSize size = {1366, 768})
    {
        theme = std::make_unique<ThemeFixture>();
        app = std::make_unique<testsupport::SignedInApp>(testsupport::SignedInApp::Options{
            .staff = std::move(staff), .sharedServer = &server, .freshContext = false});
        // Leaves the window null; close() still copes with that.
        if (!app->isReady())
            return false;
        core::Lang::load(QStringLiteral("tr"));
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new core::Navigator(new QLabel(QStringLiteral("home")));
        layout->addWidget(navigator);
        core::Navigator::setRoot(navigator);
        core::Manager::setMainContext(window.get());
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    void close()
    {
        // The globals are cleared while their targets still live, so neither is left dangling.
        core::Navigator::setRoot(nullptr);
        core::Manager::setMainContext(nullptr);
        window.reset();
        navigator = nullptr;
        app.reset();
        theme.reset();
    }

    //! Shows `page` as the window's only content.
    template <typename Page> Page *show(Page *page)
    {
        // The layout reparents the page, so it dies with the window unless deleted earlier.
        window->layout()->addWidget(page);
        navigator->hide();
        page->show();
        return page;
    }

    QString lastToast() const
    {
        const QList<widget::Toast *> toasts = widget::ToastLayer::of(window.get())->toasts();
        return toasts.isEmpty() ? QString() : toasts.last()->text();
    }

    void render(const QString &name) const
    {
        // On failure QVERIFY returns from render() only; the calling test runs on, already marked
        // failed.
        QVERIFY(testsupport::saveLaidOut(window.get(), name));
    }
};

} // namespace tavelotest
