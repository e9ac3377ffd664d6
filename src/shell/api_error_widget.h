#pragma once

#include "core/model/rest_result.h"
#include "widget/button/retry_button.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace widget {
class SButton;
}

namespace shell {

//! The "tekrar_dene" button under an error view (`widget::retryButton`).
using widget::retryButton;

//! The view of a failed request: the re-login form for the message "session_error", a
//! connection-error view (with the system test on request) for a connection failure, otherwise
//! the general error view; `component` goes under the message.
class ApiErrorWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit ApiErrorWidget(std::optional<core::RestResult> result, QWidget *component = nullptr,
                            QWidget *parent = nullptr);

    //! Builds the system test page that the connection-error view embeds (set by the program).
    static void setSystemTestFactory(std::function<QWidget *()> factory);

    //! As tall as the content, so that a screen gives it room before it has to scroll.
    QSize sizeHint() const override;
    //! The label with the failure's message; null in the re-login form.
    QLabel *messageLabel() const { return m_message; }

private:
    QLabel *m_message = nullptr;
};

//! Signs the current login in again in place: the facility code is fixed, the user name filled
//! in; "anasayfaya_don" goes back to the saved logins.
class SessionErrorWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit SessionErrorWidget(QWidget *parent = nullptr);

    QLineEdit *facilityInput() const { return m_facility; }
    QLineEdit *usernameInput() const { return m_username; }
    QLineEdit *passwordInput() const { return m_password; }
    bool isBusy() const { return m_busy; }

    void onSubmit();

private:
    void setBusy(bool busy);
    static QCoro::Task<> giris(QPointer<SessionErrorWidget> self, QString facility,
                               QString username, QString password);

    QLineEdit *m_facility = nullptr;
    QLineEdit *m_username = nullptr;
    QLineEdit *m_password = nullptr;
    QStackedWidget *m_panel = nullptr;
    bool m_busy = false;
};

} // namespace shell
