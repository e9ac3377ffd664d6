#pragma once

#include <QWidget>

namespace shell {

//! The first-start page. The club's first-use set-up is not built in this client yet: the page
//! says so and offers to go on (a new start, which shows it again while the server asks for
//! it) or to switch account.
class FirstStartPage final : public QWidget
{
    Q_OBJECT
public:
    explicit FirstStartPage(QWidget *parent = nullptr);
};

//! The administrator verification. The code verification is not built in this client yet; its
//! continue action records the verification for this run (`adminValidated`) and starts again.
class AdminValidate final : public QWidget
{
    Q_OBJECT
public:
    explicit AdminValidate(QWidget *parent = nullptr);
};

//! The pending system announcement. Reading the announcement is not built in this client yet:
//! the page says so and offers to go on or to switch account.
class SistemDuyuruPage final : public QWidget
{
    Q_OBJECT
public:
    explicit SistemDuyuruPage(QWidget *parent = nullptr);
};

//! Clears the signed-in account and starts again at the saved-logins page.
void switchAccount();

} // namespace shell
