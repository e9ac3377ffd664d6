#pragma once

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;

namespace shell {

//! What the user sees between start and the shell: the saved-logins page without an account,
//! otherwise the session confirmation (loading view), then the first-start page, the
//! administrator verification, the announcement or the shell; the session-error view when the
//! confirmation failed. Connects the server WebSocket while the shell is shown.
class MainScreen final : public QWidget
{
    Q_OBJECT
public:
    //! The screen's states, in their numbering order.
    enum class State {
        loading,
        loggedOut,
        sessionError,
        adminValidate,
        firstStart,
        duyuruVar,
        ready
    };
    Q_ENUM(State)

    explicit MainScreen(QWidget *parent = nullptr);

    State state() const { return m_state; }
    QString loadingText() const { return m_loadingText; }
    //! The page shown for the current state.
    QWidget *content() const { return m_content; }

    //! Runs the start steps; the retry action runs them again.
    void start();
    //! Builds the signed-in shell again (after a language change); nothing in other states.
    void rebuild();

signals:
    //! The state or the loading text changed and the screen was rebuilt.
    void stateChanged(State state);

private:
    void setState(State state, std::optional<QString> loadingText = {});
    QWidget *buildContent();
    //! The busy view: the loading text over a busy bar.
    void fillLoadingView(QWidget *view);
    QWidget *buildSessionErrorView();
    void handOffWebSocket();
    //! Connects the socket and starts the modules' asynchronous hooks, once the shell entered
    //! ready and painted its first frame (or soon after, should no frame come).
    void startShellServices();
    void retry();

    static QCoro::Task<> confirmSession(QPointer<MainScreen> self);
    static QCoro::Task<> onSessionResult(QPointer<MainScreen> self, core::RestResult result);
    static QCoro::Task<> logoutAndRestart(QPointer<MainScreen> self);

    State m_state = State::loading;
    QString m_loadingText;
    std::optional<core::RestResult> m_sessionResult;
    bool m_socketStarted = false;
    //! Entered ready; the socket and the asynchronous hooks wait for the first frame.
    bool m_servicesPending = false;
    QPointer<QWidget> m_content;
    //! The content while loading; empty until the load has lasted a glance.
    QPointer<QWidget> m_loadingView;
    QLabel *m_loadingLabel = nullptr;
};

} // namespace shell
