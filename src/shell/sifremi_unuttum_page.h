#pragma once

#include "shell/signin_common.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace shell {

//! The forgot-password wizard: a one-time code to a phone number or e-mail address, the club
//! account when several match, a new user name and password, then a sign-in with them (or, in
//! the web view, an end card).
class SifremiUnuttumPage final : public QWidget
{
    Q_OBJECT
public:
    explicit SifremiUnuttumPage(bool inWebView = false, QWidget *parent = nullptr);

    int step() const { return m_step; }
    const CodeCountdown &countdown() const { return m_codeStep->countdown(); }
    QJsonArray accounts() const { return m_accounts; }
    std::optional<QString> chosenAccountNo() const { return m_accountNo; }
    QString username() const { return m_username; }

signals:
    void rebuilt();

private:
    void rebuild();
    void buildRequest(QVBoxLayout *column);
    void buildAccountChoice(QVBoxLayout *column);
    void buildNewPassword(QVBoxLayout *column);
    void buildDone(QVBoxLayout *column);
    void chooseAccount(const QJsonObject &account);
    void goStep(int step);
    static QCoro::Task<> talepGonder(QPointer<SifremiUnuttumPage> self, bool again);
    static QCoro::Task<> dogrula(QPointer<SifremiUnuttumPage> self);
    static QCoro::Task<> yeniSifreKaydet(QPointer<SifremiUnuttumPage> self);
    static QCoro::Task<> giris(QPointer<SifremiUnuttumPage> self, QString accountNo,
                               QString username, QString password);

    bool m_inWebView;
    int m_step = 1;
    QJsonArray m_accounts;
    std::optional<QString> m_accountNo;
    std::optional<QString> m_userId;
    QString m_token;
    QString m_username;
    QString m_password;
    QString m_passwordRepeat;
    bool m_showPassword = false;
    bool m_showPasswordRepeat = false;
    bool m_saving = false;
    bool m_signingIn = false;
    CodeStep *m_codeStep;
    QWidget *m_body = nullptr;
};

} // namespace shell
