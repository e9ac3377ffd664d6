#pragma once

// The signed-in application of a widget or module test, made anew on every signIn(): a themed
// context (ThemeFixture: fresh context, the templates registered, "standart" in light mode),
// SignedInApp on that context and the interface language loaded. What the test cases of a file
// used to write each for themselves.
//
//     #include "support/test_app.h"
//     using testsupport::TestApp;
//
//     TestApp m_app;
//     std::unique_ptr<QWidget> m_window;
//     void cleanup() { m_window.reset(); m_app.reset(); }
//
//     m_app.signIn(Staff::admin());                                 // client side only
//     m_app.signIn({.staff = Staff::admin(), .startServer = true}); // an own stand-in
//     m_app.signIn({.staff = Staff(), .as = {.userId = id}, .sharedServer = m_standin.get()});
//     m_app->standin().store() ...                                  // the SignedInApp
//
// A case that signs in a second time gets a new context: the previous app and theme go first,
// so the new account is never signed out by the old fixture's goodbye. Windows showing pages
// of the previous sign-in should go before (they may read the theme while they close).
//
// Needs the template library: only for tests that link stravon::widget or a module.

#include "core/i18n/lang.h"
#include "support/signed_in_app.h"
#include "widget/theme_fixture.h"

#include <QTest>
#include <memory>

namespace testsupport {

//! How TestApp::signIn sets the app up besides the sign-in itself.
struct TestAppSetup
{
    //! A fresh ThemeFixture under the app. False: the app only (it makes its own context unless
    //! Options::freshContext is false, when another fixture owns the context).
    bool theme = true;
    //! The theme in dark mode (with `theme`).
    bool dark = false;
    //! Loaded once signed in; empty: whatever the context has.
    QString language = QStringLiteral("tr");
};

class TestApp
{
public:
    using Setup = TestAppSetup;

    TestApp() = default;
    TestApp(const TestApp &) = delete;
    TestApp &operator=(const TestApp &) = delete;
    ~TestApp() { reset(); }

    //! Signs in anew with `options` (with a theme its context is the fixture's own); records a
    //! test failure and returns false when the stand-in could not be started.
    bool signIn(SignedInApp::Options options, Setup setup = {})
    {
        reset();
        if (setup.theme) {
            m_theme = std::make_unique<ThemeFixture>(QStringLiteral("standart"), setup.dark);
            options.freshContext = false;
        }
        m_app = std::make_unique<SignedInApp>(std::move(options));
        if (!QTest::qVerify(m_app->isReady(), "m_app->isReady()", qPrintable(m_app->errorString()),
                            __FILE__, __LINE__))
            return false;
        if (!setup.language.isEmpty())
            core::Lang::load(setup.language);
        return true;
    }
    //! `staff` signed in, client side only (no server).
    bool signIn(const QJsonObject &staff, Setup setup = {})
    {
        return signIn(SignedInApp::Options{.staff = staff}, std::move(setup));
    }

    //! The app goes, then its theme (and with it the context).
    void reset()
    {
        m_app.reset();
        m_theme.reset();
    }

    explicit operator bool() const { return m_app != nullptr; }
    //! The app, as a std::unique_ptr gives it (const or not).
    SignedInApp *operator->() const { return m_app.get(); }
    SignedInApp &operator*() const { return *m_app; }
    SignedInApp *get() const { return m_app.get(); }
    //! The theme; only after a signIn() with Setup::theme.
    ThemeFixture &theme() { return *m_theme; }

private:
    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
};

} // namespace testsupport
