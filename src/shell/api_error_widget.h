#pragma once

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;

namespace widget {
class DefaultInput;
}

namespace shell {

//! The error panel of a failed request: the re-login form for "session_error", a
//! connection-error view for a connection failure, otherwise the heading "hata", the result's
//! message and `component` under it.
class ApiErrorWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit ApiErrorWidget(std::optional<core::RestResult> result, QWidget *component = nullptr,
                            QWidget *parent = nullptr);
};

//! The re-login form of the session-error view: club name, account number, e-mail and password
//! through `AccountService::relogin`; its leave action clears the signed-in account.
class SessionErrorWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit SessionErrorWidget(QWidget *parent = nullptr);

    //! The last refusal shown under the form; empty while there is none.
    QString errorText() const;

private:
    static QCoro::Task<> relogin(QPointer<SessionErrorWidget> self);

    widget::DefaultInput *m_clubName = nullptr;
    widget::DefaultInput *m_accountNo = nullptr;
    widget::DefaultInput *m_email = nullptr;
    widget::DefaultInput *m_password = nullptr;
    QLabel *m_error = nullptr;
    bool m_busy = false;
};

} // namespace shell
