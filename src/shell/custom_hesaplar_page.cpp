#include "shell/custom_hesaplar_page.h"

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_provider.h"
#include "core/session/saved_login_list.h"
#include "shell/app_root.h"
#include "shell/shell_style.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

constexpr int kFormWidth = 420;

widget::DefaultInput *formField(QWidget *parent, QVBoxLayout *column, const QString &key,
                                const QString &name, bool number = false)
{
    auto *caption = new QLabel(Lang::txt(key), parent);
    column->addWidget(caption);
    auto *input = new widget::DefaultInput(number, parent);
    input->setObjectName(name);
    input->setFixedWidth(kFormWidth);
    column->addWidget(input);
    return input;
}

QString describe(const core::AccountModel &account)
{
    const QString user = account.get(QStringLiteral("email")).toString();
    const QString name = account.accountName.value_or(QString());
    QString text = name.isEmpty() ? account.accountNo : name + QStringLiteral(" · ") + account.accountNo;
    if (!user.isEmpty())
        text += u'\n' + user;
    return text;
}

} // namespace

CustomHesaplarPage::CustomHesaplarPage(QWidget *parent)
    : QWidget(parent)
{
    core::AppContext::instance().adminValidated = false;

    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *body = new QWidget(scroll);
    scroll->setWidget(body);
    auto *column = new QVBoxLayout(body);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(8);

    auto *savedHeading = headingLabel(Lang::txt(QStringLiteral("kayitli_hesaplar")), body);
    column->addWidget(savedHeading);
    auto *listBox = new QWidget(body);
    listBox->setFixedWidth(kFormWidth);
    m_list = new QVBoxLayout(listBox);
    m_list->setContentsMargins(0, 0, 0, 0);
    column->addWidget(listBox);

    m_lockPanel = new QWidget(body);
    m_lockPanel->setFixedWidth(kFormWidth);
    auto *lockColumn = new QVBoxLayout(m_lockPanel);
    lockColumn->setContentsMargins(0, 0, 0, 0);
    m_lockCode = formField(m_lockPanel, lockColumn, QStringLiteral("kilit_kodu"),
                           QStringLiteral("lockCodeInput"));
    m_lockCode->lineEdit()->setEchoMode(QLineEdit::Password);
    m_lockError = errorLabel(m_lockPanel);
    lockColumn->addWidget(m_lockError);
    widget::SButton::Options unlockOptions;
    unlockOptions.width = kFormWidth;
    unlockOptions.onTab = [this] { core::fireAndForget(unlock(QPointer(this)), "unlock"); };
    auto *unlockButton =
        new widget::SButton(Lang::txt(QStringLiteral("devam")), unlockOptions, m_lockPanel);
    unlockButton->setObjectName(QStringLiteral("unlockButton"));
    lockColumn->addWidget(unlockButton);
    m_lockPanel->hide();
    column->addWidget(m_lockPanel);

    column->addSpacing(24);
    column->addWidget(headingLabel(Lang::txt(QStringLiteral("giris_yap")), body));
    m_accountNo = formField(body, column, QStringLiteral("hesap_no"),
                            QStringLiteral("accountNoInput"), true);
    m_email = formField(body, column, QStringLiteral("eposta"), QStringLiteral("emailInput"));
    m_password = formField(body, column, QStringLiteral("sifre"), QStringLiteral("passwordInput"));
    m_password->lineEdit()->setEchoMode(QLineEdit::Password);
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { core::fireAndForget(login(QPointer(this)), "login"); });
    m_loginError = errorLabel(body);
    m_loginError->setObjectName(QStringLiteral("loginError"));
    m_loginError->setFixedWidth(kFormWidth);
    column->addWidget(m_loginError);
    widget::SButton::Options loginOptions;
    loginOptions.width = kFormWidth;
    loginOptions.onTab = [this] { core::fireAndForget(login(QPointer(this)), "login"); };
    auto *loginButton =
        new widget::SButton(Lang::txt(QStringLiteral("giris_yap")), loginOptions, body);
    loginButton->setObjectName(QStringLiteral("loginButton"));
    column->addWidget(loginButton);

    core::fireAndForget(loadAccounts(QPointer(this)), "saved logins");
}

QCoro::Task<> CustomHesaplarPage::loadAccounts(QPointer<CustomHesaplarPage> self)
{
    QList<core::AccountModel> accounts = co_await core::SavedLoginList::accounts();
    if (!self)
        co_return;
    self->m_accounts = std::move(accounts);
    self->showAccounts();
    emit self->accountsLoaded();
}

void CustomHesaplarPage::showAccounts()
{
    while (QLayoutItem *item = m_list->takeAt(0)) {
        if (QWidget *old = item->widget())
            old->deleteLater();
        delete item;
    }
    if (m_accounts.isEmpty()) {
        auto *empty = textLabel(Lang::txt(QStringLiteral("kayitli_hesap_yok")));
        empty->setObjectName(QStringLiteral("noSavedLogins"));
        m_list->addWidget(empty);
        return;
    }
    for (int i = 0; i < m_accounts.size(); ++i) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto *choose = new QPushButton(describe(m_accounts.at(i)), row);
        choose->setObjectName(QStringLiteral("savedLogin_%1").arg(i));
        choose->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 12px;"));
        connect(choose, &QPushButton::clicked, this, [this, i] { pick(i); });
        auto *removeButton = new QPushButton(Lang::txt(QStringLiteral("kaldir")), row);
        removeButton->setObjectName(QStringLiteral("removeLogin_%1").arg(i));
        connect(removeButton, &QPushButton::clicked, this, [this, i] { remove(i); });
        line->addWidget(choose, 1);
        line->addWidget(removeButton);
        m_list->addWidget(row);
    }
}

void CustomHesaplarPage::pick(int index)
{
    if (index < 0 || index >= m_accounts.size() || m_busy)
        return;
    const core::AccountModel &account = m_accounts.at(index);
    m_lockPanel->hide();
    m_lockedChoice.reset();
    if (account.sessionTokenLocked) {
        // The token was protected under a key this machine cannot open: sign in again.
        m_accountNo->lineEdit()->setText(account.accountNo);
        m_email->lineEdit()->setText(account.get(QStringLiteral("email")).toString());
        m_loginError->setText(Lang::txt(QStringLiteral("kayitli_oturum_acilamiyor")));
        return;
    }
    if (account.lockPasswordEnable.value_or(false)) {
        m_lockedChoice = account;
        m_lockCode->lineEdit()->clear();
        m_lockError->clear();
        m_lockPanel->show();
        m_lockCode->lineEdit()->setFocus();
        return;
    }
    useAccount(account);
}

void CustomHesaplarPage::useAccount(const core::AccountModel &account)
{
    auto &c = core::AppContext::instance();
    c.currentAccount = account;
    c.wsTenantId = account.accountNo;
    restartAtAppStart();
}

QCoro::Task<> CustomHesaplarPage::unlock(QPointer<CustomHesaplarPage> self)
{
    if (!self || !self->m_lockedChoice || self->m_busy)
        co_return;
    const core::AccountModel account = *self->m_lockedChoice;
    const QString code = self->m_lockCode->text();
    self->m_busy = true;
    const bool unlocked = co_await core::AccountService::unlockSavedLogin(account, code);
    if (!self)
        co_return;
    self->m_busy = false;
    if (!unlocked) {
        self->m_lockError->setText(Lang::txt(QStringLiteral("kilit_kodu_hatali")));
        co_return;
    }
    self->useAccount(account);
}

void CustomHesaplarPage::remove(int index)
{
    if (index < 0 || index >= m_accounts.size() || m_busy)
        return;
    core::fireAndForget(removeAccount(QPointer(this), m_accounts.at(index)), "remove saved login");
}

QCoro::Task<> CustomHesaplarPage::removeAccount(QPointer<CustomHesaplarPage> self,
                                                core::AccountModel account)
{
    self->m_busy = true;
    try {
        core::AccountProvider provider;
        co_await provider.logout(account);
    } catch (const std::exception &) {
        // The local entry goes whatever the server said.
    }
    co_await core::AccountService::clearAccount(account);
    if (!self)
        co_return;
    self->m_busy = false;
    co_await loadAccounts(self);
}

QCoro::Task<> CustomHesaplarPage::login(QPointer<CustomHesaplarPage> self)
{
    if (!self || self->m_busy)
        co_return;
    const QString accountNo = self->m_accountNo->text().trimmed();
    const QString email = self->m_email->text().trimmed();
    const QString password = self->m_password->text();
    if (accountNo.isEmpty() || email.isEmpty() || password.isEmpty()) {
        self->m_loginError->setText(Lang::txt(QStringLiteral("zorunlu_alanlar")));
        co_return;
    }
    self->m_busy = true;
    self->m_loginError->clear();
    QString refusal;
    try {
        co_await core::AccountService::login(QString(), accountNo, email, password);
    } catch (const core::ApiException &error) {
        refusal = error.message().isEmpty() ? Lang::txt(QStringLiteral("hata")) : error.message();
    } catch (const std::exception &error) {
        refusal = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    self->m_busy = false;
    if (!refusal.isEmpty()) {
        self->m_loginError->setText(refusal);
        co_return;
    }
    restartAtAppStart();
}

} // namespace shell
