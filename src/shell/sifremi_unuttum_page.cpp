#include "shell/sifremi_unuttum_page.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "core/session/admin_api.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/signin_common.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

void showError(const QString &text)
{
    core::MessageDialog::show(QVariant(text));
}

QString textOf(const QJsonObject &map, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return {};
}

CodeStep::Look codeLook()
{
    CodeStep::Look look;
    look.codeLength = 6;
    look.ringSpinsWhileRequesting = true;
    look.backWaitsForCalls = true;
    return look;
}

QCoro::Task<core::RestResult> checkCode(core::AdminApi &api, QString code, const CodeStep &step)
{
    return api.sifremiUnuttumDogrula(code, step.uuid());
}

QLineEdit *enabledInput(QLineEdit *input, bool enabled)
{
    input->setEnabled(enabled);
    return input;
}

} // namespace

SifremiUnuttumPage::SifremiUnuttumPage(bool inWebView, QWidget *parent)
    : QWidget(parent)
    , m_inWebView(inWebView)
    , m_codeStep(new CodeStep(codeLook(), this))
{
    setObjectName(QStringLiteral("sifremiUnuttumPage"));
    QVBoxLayout *outer = flushColumn(this);
    outer->addWidget(wizardAppBar(
        Lang::txt(QStringLiteral("sifremi_unuttum")),
        [this] {
            if (core::Navigator *navigator = core::Navigator::of(this))
                navigator->pop();
        },
        this));
    connect(m_codeStep, &CodeStep::changed, this, &SifremiUnuttumPage::rebuild);
    connect(m_codeStep, &CodeStep::resendClicked, this,
            [this] { core::fireAndForget(talepGonder(QPointer(this), true), "recovery request"); });
    connect(m_codeStep, &CodeStep::checkClicked, this,
            [this] { core::fireAndForget(dogrula(QPointer(this)), "recovery code check"); });
    connect(m_codeStep, &CodeStep::backClicked, this, [this] { goStep(1); });
    rebuild();
}

void SifremiUnuttumPage::goStep(int step)
{
    m_step = step;
    rebuild();
}

void SifremiUnuttumPage::rebuild()
{
    QVBoxLayout *column = wizardColumn(this, &m_body);
    QWidget *content = column->parentWidget();
    column->addWidget(new StepIndicator(4, m_step, content), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    switch (m_step) {
    case 1:
        buildRequest(column);
        break;
    case 2:
        m_codeStep->buildCard(column);
        break;
    case 3:
        buildAccountChoice(column);
        break;
    case 4:
        buildNewPassword(column);
        break;
    default:
        buildDone(column);
        break;
    }
    column->addStretch(1);
    emit rebuilt();
}

void SifremiUnuttumPage::buildRequest(QVBoxLayout *column)
{
    QVBoxLayout *card = wizardCard(column, column->parentWidget());
    QWidget *host = card->parentWidget();
    const bool sending = m_codeStep->isRequesting();
    wizardHeading(card, QStringLiteral("🔑"), Lang::txt(QStringLiteral("sifremi_unuttum")),
                  m_codeStep->isEmail() ? Lang::txt(QStringLiteral("email_adresinizi_yazin"))
                                        : Lang::txt(QStringLiteral("gsm_numaranizi_yazin")));
    QWidget *field = m_codeStep->addressInput(host);
    field->setEnabled(!sending);
    card->addWidget(field);
    auto *next = wizardButton(sending ? Lang::txt(QStringLiteral("lutfen_bekleyin"))
                                      : Lang::txt(QStringLiteral("devam")) + QStringLiteral("  →"),
                              QStringLiteral("requestButton"), host);
    next->setEnabled(!sending);
    connect(next, &QPushButton::clicked, this, [this] {
        core::fireAndForget(talepGonder(QPointer(this), false), "recovery request");
    });
    card->addWidget(next);
    QPushButton *channel = m_codeStep->channelSwitch(host);
    channel->setEnabled(!sending);
    card->addWidget(channel, 0, Qt::AlignHCenter);
}

void SifremiUnuttumPage::chooseAccount(const QJsonObject &account)
{
    m_accountNo = textOf(account, "accountNo");
    m_userId = textOf(account, "userId");
    m_username = textOf(account, "username");
}

void SifremiUnuttumPage::buildAccountChoice(QVBoxLayout *column)
{
    QVBoxLayout *card = wizardCard(column, column->parentWidget());
    QWidget *host = card->parentWidget();
    wizardHeading(card, QStringLiteral("👥"), Lang::txt(QStringLiteral("hesap_secin")),
                  Lang::txt(QStringLiteral("hesap_secin_aciklama")));
    for (int i = 0; i < m_accounts.size(); ++i) {
        const QJsonObject account = m_accounts.at(i).toObject();
        const bool chosen = m_accountNo && *m_accountNo == textOf(account, "accountNo") &&
                            m_userId && *m_userId == textOf(account, "userId");
        auto *item = new QPushButton(QStringLiteral("👤  %1\n%2\n@%3")
                                             .arg(textOf(account, "accountNo"),
                                                  textOf(account, "nameSurname"),
                                                  textOf(account, "username")) +
                                         (chosen ? QStringLiteral("   ✔") : QString()),
                                     host);
        item->setObjectName(QStringLiteral("account_%1").arg(i));
        item->setStyleSheet(
            chosen
                ? QStringLiteral("QPushButton { text-align: left; padding: 10px; border: 2px solid"
                                 " %1; background: #F1EAF9; color: %1; border-radius: 8px; }")
                      .arg(signinPrimary().name())
                : QStringLiteral("QPushButton { text-align: left; padding: 10px; border: 1px solid"
                                 " #DDD; background: white; border-radius: 8px; }"));
        connect(item, &QPushButton::clicked, this, [this, account] {
            chooseAccount(account);
            rebuild();
        });
        card->addWidget(item);
    }
    auto *next = wizardButton(Lang::txt(QStringLiteral("devam")) + QStringLiteral("  →"),
                              QStringLiteral("chooseButton"), host);
    next->setEnabled(m_accountNo.has_value());
    connect(next, &QPushButton::clicked, this, [this] {
        if (m_accountNo)
            goStep(4);
    });
    card->addWidget(next);
}

void SifremiUnuttumPage::buildNewPassword(QVBoxLayout *column)
{
    QVBoxLayout *card = wizardCard(column, column->parentWidget());
    QWidget *host = card->parentWidget();
    const bool busy = m_saving || m_signingIn;
    wizardHeading(card, QStringLiteral("🔒"), Lang::txt(QStringLiteral("yeni_sifre_belirle")),
                  Lang::txt(QStringLiteral("yeni_sifre_aciklama")));
    card->addWidget(new QLabel(Lang::txt(QStringLiteral("kullanici_adi")), host));
    card->addWidget(enabledInput(boundInput(Lang::txt(QStringLiteral("kullanici_adiniz")),
                                            QStringLiteral("usernameInput"), &m_username, host),
                                 !busy));
    auto passwordRow = [this, host, card, busy](const QString &label, const QString &name,
                                                QString *value, bool *shown) {
        card->addWidget(new QLabel(label, host));
        auto *row = new QHBoxLayout;
        QLineEdit *input = enabledInput(boundInput(label, name, value, host), !busy);
        input->setEchoMode(*shown ? QLineEdit::Normal : QLineEdit::Password);
        row->addWidget(input, 1);
        auto *eye = new QPushButton(*shown ? QStringLiteral("🙈") : QStringLiteral("👁"), host);
        eye->setObjectName(name + QStringLiteral("Eye"));
        eye->setFlat(true);
        eye->setFixedWidth(40);
        eye->setEnabled(!busy);
        connect(eye, &QPushButton::clicked, this, [this, shown] {
            *shown = !*shown;
            rebuild();
        });
        row->addWidget(eye);
        card->addLayout(row);
    };
    passwordRow(Lang::txt(QStringLiteral("yeni_sifre")), QStringLiteral("passwordInput"),
                &m_password, &m_showPassword);
    passwordRow(Lang::txt(QStringLiteral("yeni_sifre_tekrar")),
                QStringLiteral("passwordRepeatInput"), &m_passwordRepeat, &m_showPasswordRepeat);
    if (m_signingIn) {
        auto *box = new QLabel(Lang::txt(QStringLiteral("oturum_aciliyor")), host);
        box->setObjectName(QStringLiteral("signingInBox"));
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(
            QStringLiteral("background: #F1EAF9; padding: 12px; border-radius: 8px;"));
        card->addWidget(box);
        return;
    }
    auto *save = wizardButton(m_saving ? Lang::txt(QStringLiteral("kaydediliyor"))
                                       : QStringLiteral("✔  ") +
                                             Lang::txt(QStringLiteral("sifremi_guncelle")),
                              QStringLiteral("saveButton"), host);
    save->setEnabled(!m_saving);
    connect(save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(yeniSifreKaydet(QPointer(this)), "new password"); });
    card->addWidget(save);
}

void SifremiUnuttumPage::buildDone(QVBoxLayout *column)
{
    QWidget *host = column->parentWidget();
    auto *badge = new QLabel(QStringLiteral("🔓"), host);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("font-size: 48px; color: #2E7D32;"));
    column->addWidget(badge);
    auto *title = new QLabel(QStringLiteral("Şifreniz Sıfırlandı!"), host);
    title->setObjectName(QStringLiteral("doneTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #2E7D32; font-size: 22px; font-weight: 700;"));
    column->addWidget(title);
    auto *text = new QLabel(QStringLiteral("Şifreniz başarıyla güncellendi.\nSayfayı kapatıp yeni"
                                           " bilgilerinizle giriş yapabilirsiniz."),
                            host);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto *box = new QLabel(QStringLiteral("✔  Artık yeni şifrenizle giriş yapabilirsiniz"), host);
    box->setAlignment(Qt::AlignCenter);
    box->setStyleSheet(QStringLiteral("background: #E8F5E9; color: #2E7D32; padding: 12px;"
                                      " border-radius: 8px;"));
    column->addWidget(box, 0, Qt::AlignHCenter);
}

QCoro::Task<> SifremiUnuttumPage::talepGonder(QPointer<SifremiUnuttumPage> self, bool again)
{
    if (!self)
        co_return;
    const QPointer<CodeStep> step = self->m_codeStep;
    const CodeStep::Forget forget =
        again ? CodeStep::Forget::codeAndDeadline : CodeStep::Forget::nothing;
    const bool sent =
        co_await CodeStep::request(step, &core::AdminApi::sifremiUnuttumTalep, forget);
    if (self && sent)
        self->goStep(2);
}

QCoro::Task<> SifremiUnuttumPage::dogrula(QPointer<SifremiUnuttumPage> self)
{
    if (!self)
        co_return;
    const QPointer<CodeStep> step = self->m_codeStep;
    const std::optional<QJsonObject> answer = co_await CodeStep::check(step, &checkCode);
    if (!self || !answer)
        co_return;
    self->m_token = answer->value(QLatin1String("token")).toString();
    const QJsonArray accounts = answer->value(QLatin1String("hesaplar")).toArray();
    if (accounts.isEmpty()) {
        showError(Lang::txt(QStringLiteral("hesap_bulunamadi")));
    } else if (accounts.size() == 1) {
        self->chooseAccount(accounts.first().toObject());
        self->goStep(4);
    } else {
        self->m_accounts = accounts;
        self->goStep(3);
    }
}

QCoro::Task<> SifremiUnuttumPage::yeniSifreKaydet(QPointer<SifremiUnuttumPage> self)
{
    if (!self || self->m_saving || self->m_signingIn)
        co_return;
    const QString username = self->m_username.trimmed();
    const QString password = self->m_password;
    if (username.isEmpty() || password.isEmpty() || self->m_passwordRepeat.isEmpty()) {
        showError(Lang::txt(QStringLiteral("alan_bos_birakilamaz")));
        co_return;
    }
    if (username.size() < 4) {
        showError(Lang::txt(QStringLiteral("kullanici_adi_min_4_karakter")));
        co_return;
    }
    if (password.size() < 4) {
        showError(Lang::txt(QStringLiteral("sifre_min_4_karakter")));
        co_return;
    }
    if (password != self->m_passwordRepeat) {
        showError(Lang::txt(QStringLiteral("sifreler_uyusmuyor")));
        co_return;
    }
    if (!self->m_accountNo || !self->m_userId)
        co_return;
    const QString accountNo = *self->m_accountNo;
    auto call = [accountNo, password, username, token = self->m_token, userId = *self->m_userId,
                 uuid = self->m_codeStep->uuid()]() -> QCoro::Task<core::RestResult> {
        core::AdminApi api;
        co_return co_await api.yeniSifre(accountNo, password, token, userId, username, uuid);
    };
    const core::SaveBusy busy{.set = [self](bool on) {
        self->m_saving = on;
        self->rebuild();
    }};
    // Named, not a temporary: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<std::optional<core::RestResult>> save =
        core::awaitedSave(self, busy, std::move(call));
    const bool saved = (co_await std::move(save)).has_value();
    if (!saved || !self)
        co_return;
    core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("sifre_basariyla_guncellendi"))),
                              core::MessageDialogType::success);
    if (self->m_inWebView) {
        self->m_step = 5;
        self->rebuild();
        co_return;
    }
    self->m_signingIn = true;
    self->rebuild();
    co_await giris(self, accountNo, username, password);
}

QCoro::Task<> SifremiUnuttumPage::giris(QPointer<SifremiUnuttumPage> self, QString accountNo,
                                        QString username, QString password)
{
    bool signedIn = false;
    QString failure;
    try {
        signedIn = co_await core::AccountService::login(QString(), accountNo, username, password);
    } catch (const core::ApiException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (signedIn && failure.isEmpty()) {
        restartSignedIn();
        co_return;
    }
    self->m_signingIn = false;
    self->rebuild();
    showError(failure.isEmpty() ? Lang::txt(QStringLiteral("bilgiler_hatali")) : failure);
}

} // namespace shell
