#pragma once

#include "core/session/account_model.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLineEdit;
class QVBoxLayout;
class QLabel;
class QProgressBar;

namespace shell {

//! The screen-lock code dialog of a saved login: modal, closed only by its close button or by
//! "giris_yap", which returns the typed code without surrounding blanks.
class LockCodeDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit LockCodeDialog(QWidget *window);

    QLineEdit *input() const { return m_input; }
    //! The code that "giris_yap" returned; none when the dialog was closed.
    std::optional<QString> code() const { return m_code; }
    //! Presses "giris_yap".
    void submit();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_input;
    std::optional<QString> m_code;
};

//! The window's login page: the logins saved on this computer as cards (sign in, guarded by a
//! screen-lock code when set; remove, which also ends the session on the server), the password
//! login, password recovery and the interface language.
class CustomHesaplarPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CustomHesaplarPage(QWidget *parent = nullptr);

    //! The saved logins as listed.
    const QList<core::AccountModel> &accounts() const { return m_accounts; }
    bool isBusy() const { return m_busy; }

    //! "giris_yap" of a card: the lock-code dialog first when the login has a lock.
    void loginAt(int index);
    //! "oturumu_kapat" of a card: asks, then ends the session on the server and removes it.
    void removeAt(int index);

    //! Whether this run has already decided on the automatic sign-in.
    static bool autoLoginTried();
    //! A new run (tests).
    static void resetRunState();

signals:
    //! The saved logins were (re)read and the list is shown.
    void accountsLoaded();

private:
    void build();
    void ensureBuilt();
    void rebuildCards();
    void setBusy(bool busy);
    void changeLanguage(const QString &code);
    void loginAccount(const core::AccountModel &account);
    static QCoro::Task<> initHesaplar(QPointer<CustomHesaplarPage> self);
    static QCoro::Task<> unlockAndLogin(QPointer<CustomHesaplarPage> self,
                                        core::AccountModel account);
    static QCoro::Task<> removeAccount(QPointer<CustomHesaplarPage> self,
                                       core::AccountModel account);
    static QCoro::Task<> openPage(QPointer<CustomHesaplarPage> self, QWidget *page);

    QList<core::AccountModel> m_accounts;
    bool m_busy = true;
    bool m_loaded = false;
    bool m_built = false;
    bool m_signingIn = false;
    QVBoxLayout *m_cards = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_busyBox = nullptr;
};

} // namespace shell
