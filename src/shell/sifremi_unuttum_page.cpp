#include "shell/sifremi_unuttum_page.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/message_dialog.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "core/session/admin_api.h"
#include "shell/signin_common.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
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

QLineEdit *boundInput(const QString &hint, const QString &name, QString *value, QWidget *parent,
                      bool enabled = true)
{
    auto *input = new QLineEdit(parent);
    input->setObjectName(name);
    input->setPlaceholderText(hint);
    input->setMinimumHeight(42);
    input->setText(*value);
    input->setEnabled(enabled);
    QObject::connect(input, &QLineEdit::textChanged, parent,
                     [value](const QString &text) { *value = text; });
    return input;
}

} // namespace

SifremiUnuttumPage::SifremiUnuttumPage(bool inWebView, QWidget *parent)
    : QWidget(parent)
    , m_inWebView(inWebView)
    , m_countdown(new CodeCountdown(this))
{
    setObjectName(QStringLiteral("sifremiUnuttumPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(wizardAppBar(Lang::txt(QStringLiteral("sifremi_unuttum")), [this] {
        if (core::Navigator *navigator = core::Navigator::of(this))
            navigator->pop();
    }, this));
    connect(m_countdown, &CodeCountdown::changed, this, [this] {
        if (m_countdown->isExpired() != m_shownExpired)
            rebuild();
        else if (auto *ring = findChild<CountdownRing *>())
            ring->update();
    });
    rebuild();
}

QString SifremiUnuttumPage::keyName() const
{
    return m_type == QLatin1String("email") ? m_email.trimmed() : m_gsmValue;
}

void SifremiUnuttumPage::goStep(int step)
{
    m_step = step;
    rebuild();
}

void SifremiUnuttumPage::rebuild()
{
    if (m_body) {
        layout()->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_shownExpired = m_countdown->isExpired();
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_body = scroll;
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("wizardBody"));
    content->setStyleSheet(QStringLiteral("QWidget#wizardBody { background: qlineargradient(x1:0,"
                                          " y1:0, x2:1, y2:1, stop:0 #F3EEF9, stop:1 #FFF3EA); }"));
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 24, 16, 24);
    column->addStretch(1);
    column->addWidget(new StepIndicator(4, m_step, content), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    switch (m_step) {
    case 1: buildRequest(column); break;
    case 2: buildVerification(column); break;
    case 3: buildAccountChoice(column); break;
    case 4: buildNewPassword(column); break;
    default: buildDone(column); break;
    }
    column->addStretch(1);
    layout()->addWidget(m_body);
    emit rebuilt();
}

void SifremiUnuttumPage::buildRequest(QVBoxLayout *column)
{
    QVBoxLayout *card = wizardCard(column, column->parentWidget());
    QWidget *host = card->parentWidget();
    const bool email = m_type == QLatin1String("email");
    wizardHeading(card, QStringLiteral("🔑"), Lang::txt(QStringLiteral("sifremi_unuttum")),
                  email ? Lang::txt(QStringLiteral("email_adresinizi_yazin"))
                        : Lang::txt(QStringLiteral("gsm_numaranizi_yazin")));
    QWidget *field = nullptr;
    if (email) {
        field = boundInput(Lang::txt(QStringLiteral("email_adresiniz")), QStringLiteral("emailInput"),
                           &m_email, host);
    } else {
        field = turkishPhoneField(m_phoneDigits, [this](QString number) {
            m_gsmValue = number;
            m_phoneDigits = number.mid(3);
        }, host);
    }
    field->setEnabled(!m_sending);
    card->addWidget(field);
    auto *next = wizardButton(m_sending ? Lang::txt(QStringLiteral("lutfen_bekleyin"))
                                        : Lang::txt(QStringLiteral("devam")) + QStringLiteral("  →"),
                              QStringLiteral("requestButton"), host);
    next->setEnabled(!m_sending);
    connect(next, &QPushButton::clicked, this,
            [this] { core::fireAndForget(talepGonder(QPointer(this), false), "recovery request"); });
    card->addWidget(next);
    auto *channel = wizardTextButton(
        email ? QStringLiteral("📱  ") + Lang::txt(QStringLiteral("gsm_no_ile_dogrula"))
              : QStringLiteral("✉  ") + Lang::txt(QStringLiteral("email_ile_dogrula")),
        QStringLiteral("switchChannelButton"), host);
    channel->setEnabled(!m_sending);
    connect(channel, &QPushButton::clicked, this, [this] {
        m_type = m_type == QLatin1String("email") ? QStringLiteral("gsm") : QStringLiteral("email");
        rebuild();
    });
    card->addWidget(channel, 0, Qt::AlignHCenter);
}

void SifremiUnuttumPage::buildVerification(QVBoxLayout *column)
{
    QVBoxLayout *card = wizardCard(column, column->parentWidget());
    QWidget *host = card->parentWidget();
    const bool email = m_type == QLatin1String("email");
    wizardHeading(card, QStringLiteral("🔐"), Lang::txt(QStringLiteral("dogrulama_kodu")));
    auto *sent = new QLabel(
        (email ? Lang::txt(QStringLiteral("email")) : Lang::txt(QStringLiteral("gsm_no"))) +
            QStringLiteral(": <b style=\"color:%1\">").arg(signinPrimary().name()) +
            keyName().toHtmlEscaped() + QStringLiteral("</b> ") +
            Lang::txt(QStringLiteral("adresine_kod_gonderildi")),
        host);
    sent->setWordWrap(true);
    sent->setAlignment(Qt::AlignCenter);
    card->addWidget(sent);
    card->addWidget(new CountdownRing(m_countdown, m_sending, host), 0, Qt::AlignHCenter);
    const bool expired = m_countdown->isExpired();
    const bool busy = m_verifying || m_sending;
    if (!expired) {
        QLineEdit *code = codeField(6, host);
        code->setText(m_code);
        code->setEnabled(!busy);
        connect(code, &QLineEdit::textChanged, this, [this](const QString &text) { m_code = text; });
        card->addWidget(code);
        auto *verify = wizardButton(m_verifying ? Lang::txt(QStringLiteral("dogrulanıyor"))
                                                : QStringLiteral("✔  ") +
                                                      Lang::txt(QStringLiteral("dogrula")),
                                    QStringLiteral("verifyButton"), host);
        verify->setEnabled(!m_verifying);
        connect(verify, &QPushButton::clicked, this,
                [this] { core::fireAndForget(dogrula(QPointer(this)), "recovery code check"); });
        card->addWidget(verify);
    } else {
        auto *resend = wizardButton(m_sending ? Lang::txt(QStringLiteral("gonderiliyor"))
                                              : QStringLiteral("⟳  ") +
                                                    Lang::txt(QStringLiteral("tekrar_gonder")),
                                    QStringLiteral("resendButton"), host);
        resend->setEnabled(!m_sending);
        connect(resend, &QPushButton::clicked, this,
                [this] { core::fireAndForget(talepGonder(QPointer(this), true), "recovery request"); });
        card->addWidget(resend);
    }
    auto *back = wizardTextButton(QStringLiteral("←  ") + Lang::txt(QStringLiteral("geri")),
                                  QStringLiteral("backButton"), host);
    back->setEnabled(!busy);
    connect(back, &QPushButton::clicked, this, [this] { goStep(1); });
    card->addWidget(back, 0, Qt::AlignHCenter);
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
        auto *item = new QPushButton(
            QStringLiteral("👤  %1\n%2\n@%3")
                .arg(textOf(account, "accountNo"), textOf(account, "nameSurname"),
                     textOf(account, "username")) +
                (chosen ? QStringLiteral("   ✔") : QString()),
            host);
        item->setObjectName(QStringLiteral("account_%1").arg(i));
        item->setStyleSheet(
            chosen ? QStringLiteral("QPushButton { text-align: left; padding: 10px; border: 2px solid"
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
    card->addWidget(boundInput(Lang::txt(QStringLiteral("kullanici_adiniz")),
                               QStringLiteral("usernameInput"), &m_username, host, !busy));
    auto passwordRow = [this, host, card, busy](const QString &label, const QString &name,
                                                QString *value, bool *shown) {
        card->addWidget(new QLabel(label, host));
        auto *row = new QHBoxLayout;
        QLineEdit *input = boundInput(label, name, value, host, !busy);
        input->setEchoMode(*shown ? QLineEdit::Normal : QLineEdit::Password);
        row->addWidget(input, 1);
        auto *eye = new QPushButton(*shown ? QStringLiteral("🙈") : QStringLiteral("👁"), host);
        eye->setObjectName(name + QStringLiteral("Eye"));
        eye->setFlat(true);
        eye->setEnabled(!busy);
        connect(eye, &QPushButton::clicked, this, [this, shown] {
            *shown = !*shown;
            rebuild();
        });
        row->addWidget(eye);
        card->addLayout(row);
    };
    passwordRow(Lang::txt(QStringLiteral("yeni_sifre")), QStringLiteral("passwordInput"), &m_password,
                &m_showPassword);
    passwordRow(Lang::txt(QStringLiteral("yeni_sifre_tekrar")), QStringLiteral("passwordRepeatInput"),
                &m_passwordRepeat, &m_showPasswordRepeat);
    if (m_signingIn) {
        auto *box = new QLabel(Lang::txt(QStringLiteral("oturum_aciliyor")), host);
        box->setObjectName(QStringLiteral("signingInBox"));
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("background: #F1EAF9; padding: 12px; border-radius: 8px;"));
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
    if (!self || self->m_sending)
        co_return;
    const QString keyName = self->keyName();
    const QString type = self->m_type;
    if (keyName.isEmpty()) {
        showError(type == QLatin1String("email") ? Lang::txt(QStringLiteral("email_giriniz"))
                                                 : Lang::txt(QStringLiteral("gsm_giriniz")));
        co_return;
    }
    if (again) {
        // The old deadline goes before asking again, so the expired step can verify anew.
        self->m_code.clear();
        self->m_countdown->clear();
    }
    self->m_sending = true;
    self->rebuild();
    core::AdminApi api;
    try {
        const core::RestResult result = co_await api.sifremiUnuttumTalep(keyName, type);
        if (self) {
            if (!result.success) {
                core::MessageDialog::show(result);
            } else {
                const QJsonObject answer = result.result.toObject();
                self->m_uuid = answer.value(QLatin1String("uuid")).toString();
                if (const auto seconds = readExpirySeconds(answer.value(QLatin1String("expiryDate"))))
                    self->m_countdown->start(*seconds);
                self->m_step = 2;
            }
        }
    } catch (const std::exception &error) {
        if (self)
            core::MessageDialog::show(error);
    }
    if (!self)
        co_return;
    self->m_sending = false;
    self->rebuild();
}

QCoro::Task<> SifremiUnuttumPage::dogrula(QPointer<SifremiUnuttumPage> self)
{
    if (!self || self->m_verifying)
        co_return;
    const QString code = self->m_code.trimmed();
    if (code.size() < 5) {
        showError(Lang::txt(QStringLiteral("gecerli_kod_giriniz")));
        co_return;
    }
    if (self->m_countdown->isExpired()) {
        showError(Lang::txt(QStringLiteral("kod_suresi_doldu")));
        co_return;
    }
    self->m_verifying = true;
    self->rebuild();
    core::AdminApi api;
    try {
        const core::RestResult result = co_await api.sifremiUnuttumDogrula(code, self->m_uuid);
        if (self) {
            if (!result.success) {
                core::MessageDialog::show(result);
            } else {
                const QJsonObject answer = result.result.toObject();
                self->m_token = answer.value(QLatin1String("token")).toString();
                const QJsonArray accounts = answer.value(QLatin1String("hesaplar")).toArray();
                if (accounts.isEmpty()) {
                    showError(Lang::txt(QStringLiteral("hesap_bulunamadi")));
                } else if (accounts.size() == 1) {
                    self->chooseAccount(accounts.first().toObject());
                    self->m_step = 4;
                } else {
                    self->m_accounts = accounts;
                    self->m_step = 3;
                }
            }
        }
    } catch (const std::exception &error) {
        if (self)
            core::MessageDialog::show(error);
    }
    if (!self)
        co_return;
    self->m_verifying = false;
    self->rebuild();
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
    self->m_saving = true;
    self->rebuild();
    core::AdminApi api;
    try {
        const core::RestResult result = co_await api.yeniSifre(
            accountNo, password, self->m_token, *self->m_userId, username, self->m_uuid);
        if (!self)
            co_return;
        if (!result.success) {
            core::MessageDialog::show(result);
        } else {
            core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("sifre_basariyla_guncellendi"))),
                                      core::MessageDialogType::success);
            self->m_saving = false;
            if (self->m_inWebView) {
                self->m_step = 5;
                self->rebuild();
                co_return;
            }
            self->m_signingIn = true;
            self->rebuild();
            co_await giris(self, accountNo, username, password);
            co_return;
        }
    } catch (const std::exception &error) {
        if (self)
            core::MessageDialog::show(error);
    }
    if (!self)
        co_return;
    self->m_saving = false;
    self->rebuild();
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
