#include "shell/api_error_widget.h"

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "shell/app_root.h"
#include "shell/shell_style.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

ApiErrorWidget::ApiErrorWidget(std::optional<core::RestResult> result, QWidget *component,
                               QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    if (result && result->message == QLatin1String("session_error")) {
        column->addWidget(new SessionErrorWidget(this));
        return;
    }
    if (result && result->isConnectionError) {
        auto *heading = headingLabel(Lang::txt(QStringLiteral("baglanti_hatasi")), this);
        column->addWidget(heading);
        column->addWidget(textLabel(Lang::txt(QStringLiteral("baglanti_hatasi_aciklama")), this));
        return;
    }
    column->addWidget(headingLabel(Lang::txt(QStringLiteral("hata")), this));
    auto *message = textLabel(result ? result->messageOr(QString()) : QString(), this);
    message->setObjectName(QStringLiteral("errorMessage"));
    column->addWidget(message);
    if (component)
        column->addWidget(component);
}

SessionErrorWidget::SessionErrorWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    column->addWidget(headingLabel(Lang::txt(QStringLiteral("oturum_suresi_doldu")), this));
    const auto &account = core::AppContext::instance().currentAccount;

    auto field = [this, column](const QString &key, const QString &name, bool number) {
        auto *input = new widget::DefaultInput(number, this);
        input->setObjectName(name);
        input->lineEdit()->setPlaceholderText(Lang::txt(key));
        input->setFixedWidth(360);
        column->addWidget(input, 0, Qt::AlignHCenter);
        return input;
    };
    m_clubName = field(QStringLiteral("kulup_adi"), QStringLiteral("clubNameInput"), false);
    m_accountNo = field(QStringLiteral("hesap_no"), QStringLiteral("accountNoInput"), true);
    m_email = field(QStringLiteral("eposta"), QStringLiteral("emailInput"), false);
    m_password = field(QStringLiteral("sifre"), QStringLiteral("passwordInput"), false);
    m_password->lineEdit()->setEchoMode(QLineEdit::Password);
    if (account) {
        m_clubName->lineEdit()->setText(account->accountName.value_or(QString()));
        m_accountNo->lineEdit()->setText(account->accountNo);
        m_email->lineEdit()->setText(account->get(QStringLiteral("email")).toString());
    }

    m_error = errorLabel(this);
    column->addWidget(m_error);

    widget::SButton::Options options;
    options.width = 360;
    options.onTab = [this] { core::fireAndForget(relogin(QPointer(this)), "re-login"); };
    auto *submit = new widget::SButton(Lang::txt(QStringLiteral("giris_yap")), options, this);
    submit->setObjectName(QStringLiteral("reloginButton"));
    column->addWidget(submit, 0, Qt::AlignHCenter);

    auto *leave = new QPushButton(Lang::txt(QStringLiteral("hesap_degistir")), this);
    leave->setFlat(true);
    connect(leave, &QPushButton::clicked, this, [] {
        core::AppContext::instance().currentAccount.reset();
        restartAtAppStart();
    });
    column->addWidget(leave, 0, Qt::AlignHCenter);
}

QString SessionErrorWidget::errorText() const
{
    return m_error->text();
}

QCoro::Task<> SessionErrorWidget::relogin(QPointer<SessionErrorWidget> self)
{
    if (!self || self->m_busy)
        co_return;
    const QString clubName = self->m_clubName->text().trimmed();
    const QString accountNo = self->m_accountNo->text().trimmed();
    const QString email = self->m_email->text().trimmed();
    const QString password = self->m_password->text();
    if (accountNo.isEmpty() || email.isEmpty() || password.isEmpty()) {
        self->m_error->setText(Lang::txt(QStringLiteral("zorunlu_alanlar")));
        co_return;
    }
    self->m_busy = true;
    self->m_error->clear();
    QString refusal;
    try {
        co_await core::AccountService::relogin(clubName, accountNo, email, password);
    } catch (const core::ApiException &error) {
        refusal = error.message().isEmpty() ? Lang::txt(QStringLiteral("hata")) : error.message();
    } catch (const std::exception &error) {
        refusal = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    self->m_busy = false;
    if (!refusal.isEmpty()) {
        self->m_error->setText(refusal);
        co_return;
    }
    core::AppContext::instance().updateChecked = true;
    restartAtAppStart();
}

} // namespace shell
