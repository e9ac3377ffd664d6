#pragma once

#include "core/model/server_record.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedLayout;

namespace widget {
class SButton;
class STextInput;
class TextController;
} // namespace widget

namespace brinvale {

//! What stops a credentials change before anything is asked or sent.
enum class SifreRefusal {
    None,
    EmptyUsername, //!< "kullanici_adi_bos_olamaz"
    TooShort,      //!< "sifre_en_az_4_karakter_olmali"
    Mismatch,      //!< "iki_sifre_ayni_olmali"
    AdminTarget,   //!< an administrator's login, and the signed-in user is not one
};

//! The checks of the password tab, in order: the target, the user name, the length, the match.
//! Passwords are compared after trimming.
SifreRefusal checkCredentials(const core::ServerRecord &target, const QString &username,
                              const QString &password, const QString &repetition);
//! The alert toast's translation key of a refusal; empty for none.
QString refusalKey(SifreRefusal refusal);

//! The password tab of the member profile (button "password") and of the web-view page
//! "usersifre": sets a user's user name and password without asking for the current one. Only an
//! administrator changes an administrator's login.
class UserSifreTab : public QWidget
{
    Q_OBJECT
public:
    UserSifreTab(const core::ServerRecord &user, QWidget *parent = nullptr);

    //! What "guncelle" does: the checks, the confirmation, then one request.
    void save();

    widget::TextController *usernameField() const { return m_username; }
    widget::TextController *passwordField() const { return m_password; }
    widget::TextController *repetitionField() const { return m_repetition; }
    bool isLoading() const { return m_loading; }
    //! True while the form is refused to the signed-in user (an administrator's login).
    bool isLocked() const { return m_locked; }

private:
    void setLoading(bool loading);
    QCoro::Task<> run(QString username, QString password);

    core::ServerRecord m_user;
    widget::TextController *m_username;
    widget::TextController *m_password;
    widget::TextController *m_repetition;
    QStackedLayout *m_stack = nullptr;
    bool m_loading = false;
    bool m_locked = false;
};

//! The password tab for `user` (a "_User" record).
QWidget *createUserSifreTab(QWidget *parent, const core::ServerRecord &user);

} // namespace brinvale
