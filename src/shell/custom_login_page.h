#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QStackedWidget;

namespace core {
struct StartLogin;
}

namespace shell {

//! Adds a login to this computer: facility code, user name, password and an optional
//! screen-lock code; on success the start screen runs again with the new login.
class CustomLoginPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CustomLoginPage(QWidget *parent = nullptr);

    QLineEdit *facilityInput() const { return m_facility; }
    QLineEdit *usernameInput() const { return m_username; }
    QLineEdit *passwordInput() const { return m_password; }
    QLineEdit *lockCodeInput() const { return m_lockCode; }
    QCheckBox *lockOption() const { return m_lockOption; }
    bool isBusy() const { return m_busy; }

    //! Checks the form and starts the login.
    void onSubmit();
    //! Fills the form with the login handed in for this start (no screen-lock code) and submits
    //! it, as if it had been typed.
    void submitStartLogin(const core::StartLogin &login);

    //! Whether `code` may stand as a facility code: letters, digits and "-" only, since it
    //! becomes one segment of the request address.
    static bool isValidFacilityCode(const QString &code);

private:
    void setBusy(bool busy);
    static QCoro::Task<> giris(QPointer<CustomLoginPage> self, QString facility, QString username,
                               QString password, bool lockEnabled, QString lockCode);

    QLineEdit *m_facility = nullptr;
    QLineEdit *m_username = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_lockCode = nullptr;
    QCheckBox *m_lockOption = nullptr;
    QStackedWidget *m_panel = nullptr;
    bool m_busy = false;
};

//! A page without content of its own, kept for the registry's start-up values.
class LoginModeSelectorPage final : public QWidget
{
    Q_OBJECT
public:
    explicit LoginModeSelectorPage(QWidget *parent = nullptr);
};

} // namespace shell
