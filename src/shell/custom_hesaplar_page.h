#pragma once

#include "core/session/account_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace widget {
class DefaultInput;
}

namespace shell {

//! The saved-logins page: the readable saved logins (pick one to continue with it, a
//! lock-coded one after its code; remove one, which also ends its session on the server) and
//! the password sign-in form (club account number, e-mail, password).
class CustomHesaplarPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CustomHesaplarPage(QWidget *parent = nullptr);

    //! The saved logins as listed.
    const QList<core::AccountModel> &accounts() const { return m_accounts; }
    //! Continues with a listed login: its lock code is asked first when it has one.
    void pick(int index);
    //! Removes a listed login: the server-side logout, then the local entry.
    void remove(int index);

signals:
    //! The saved-login list was (re)read and is shown.
    void accountsLoaded();

private:
    void showAccounts();
    void useAccount(const core::AccountModel &account);
    static QCoro::Task<> loadAccounts(QPointer<CustomHesaplarPage> self);
    static QCoro::Task<> removeAccount(QPointer<CustomHesaplarPage> self, core::AccountModel account);
    static QCoro::Task<> unlock(QPointer<CustomHesaplarPage> self);
    static QCoro::Task<> login(QPointer<CustomHesaplarPage> self);

    QList<core::AccountModel> m_accounts;
    std::optional<core::AccountModel> m_lockedChoice;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_lockPanel = nullptr;
    widget::DefaultInput *m_lockCode = nullptr;
    QLabel *m_lockError = nullptr;
    widget::DefaultInput *m_accountNo = nullptr;
    widget::DefaultInput *m_email = nullptr;
    widget::DefaultInput *m_password = nullptr;
    QLabel *m_loginError = nullptr;
    bool m_busy = false;
};

} // namespace shell
