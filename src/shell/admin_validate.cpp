#include "shell/admin_validate.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/message_dialog.h"
#include "shell/app_root.h"
#include "shell/signin_common.h"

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

QLineEdit *boundInput(const QString &hint, const QString &name, QString *value, QWidget *parent)
{
    auto *input = new QLineEdit(parent);
    input->setObjectName(name);
    input->setPlaceholderText(hint);
    input->setMinimumHeight(42);
    input->setText(*value);
    QObject::connect(input, &QLineEdit::textChanged, parent,
                     [value](const QString &text) { *value = text; });
    return input;
}

} // namespace

AdminValidate::AdminValidate(bool inWebView, QWidget *parent)
    : QWidget(parent)
    , m_inWebView(inWebView)
    , m_countdown(new CodeCountdown(this))
{
    setObjectName(QStringLiteral("adminValidate"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (!m_inWebView) {
        outer->addWidget(wizardAppBar(Lang::txt(QStringLiteral("admin_dogrulamasi")), [] {
            core::AppContext::instance().currentAccount.reset();
            restartAtAppStart();
        }, this));
    }
    connect(m_countdown, &CodeCountdown::changed, this, [this] {
        // The view changes its controls only when the code runs out; the ring just repaints.
        if (m_countdown->isExpired() != m_shownExpired)
            rebuild();
        else if (auto *ring = findChild<CountdownRing *>())
            ring->update();
        if (auto *time = findChild<QLabel *>(QStringLiteral("countdownText")))
            time->setText(m_countdown->text());
    });
    rebuild();
    core::fireAndForget(start(QPointer(this)), "administrator verification check");
}

QString AdminValidate::keyName() const
{
    return m_verifyType == QLatin1String("email") ? m_email.trimmed() : m_phoneNumber;
}

void AdminValidate::goStep(int step)
{
    m_step = step;
    rebuild();
}

void AdminValidate::rebuild()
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
    if (m_loading) {
        auto *progress = new QProgressBar(content);
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setMaximumWidth(200);
        column->addWidget(progress, 0, Qt::AlignHCenter);
    } else {
        if (!m_alreadyVerified)
            column->addWidget(new StepIndicator(3, m_step, content), 0, Qt::AlignHCenter);
        column->addSpacing(16);
        if (m_alreadyVerified) {
            QVBoxLayout *card = wizardCard(column, content);
            wizardHeading(card, QStringLiteral("✔"),
                          Lang::txt(QStringLiteral("hesabiniz_daha_once_dogrulanidi")));
            if (m_inWebView) {
                card->addWidget(new QLabel(Lang::txt(QStringLiteral("sayfayi_kapatabilirsiniz"))),
                                0, Qt::AlignHCenter);
            } else {
                auto *next = wizardTextButton(Lang::txt(QStringLiteral("devam_et")),
                                              QStringLiteral("continueVerifiedButton"), content);
                connect(next, &QPushButton::clicked, this, [] {
                    core::AppContext::instance().adminValidated = true;
                    restartAtAppStart();
                });
                card->addWidget(next);
            }
        } else if (m_errorText) {
            QVBoxLayout *card = wizardCard(column, content);
            wizardHeading(card, QStringLiteral("⚠"), *m_errorText);
        } else if (m_step == 1) {
            buildStep1(column);
        } else if (m_step == 2) {
            buildStep2(column);
        } else if (m_step == 3) {
            buildStep3(column);
        } else if (m_step == 4) {
            QVBoxLayout *card = wizardCard(column, content);
            wizardHeading(card, QStringLiteral("✔"), Lang::txt(QStringLiteral("tebrikler")),
                          Lang::txt(QStringLiteral("hesabiniz_dogrulanidi")));
            card->addWidget(new QLabel(Lang::txt(QStringLiteral("sayfayi_kapatabilirsiniz"))), 0,
                            Qt::AlignHCenter);
        }
    }
    column->addStretch(1);
    layout()->addWidget(m_body);
    emit rebuilt();
}

void AdminValidate::buildStep1(QVBoxLayout *column)
{
    QWidget *parent = column->parentWidget();
    QVBoxLayout *card = wizardCard(column, parent);
    const auto &account = core::AppContext::instance().currentAccount;
    wizardHeading(card, QStringLiteral("🛡"), Lang::txt(QStringLiteral("admin_dogrulamasi")),
                  account ? account->accountNo : QString());
    const bool email = m_verifyType == QLatin1String("email");
    if (email) {
        card->addWidget(boundInput(Lang::txt(QStringLiteral("email_adresiniz")),
                                   QStringLiteral("emailInput"), &m_email, card->parentWidget()));
    } else {
        card->addWidget(turkishPhoneField(m_phoneDigits, [this](QString number) {
            m_phoneNumber = number;
            m_phoneDigits = number.mid(3);
        }, card->parentWidget()));
    }
    auto *alert = new QLabel(email ? Lang::txt(QStringLiteral("email_bir_hesap_icin_kullanilir"))
                                   : Lang::txt(QStringLiteral("gsm_no_bir_hesap_icin_kullanilir")),
                             card->parentWidget());
    alert->setWordWrap(true);
    alert->setStyleSheet(QStringLiteral("background: #FFF4E5; color: #8A4B00; padding: 8px;"
                                        " border-radius: 6px;"));
    card->addWidget(alert);
    auto *next = wizardButton(m_sendingRequest ? Lang::txt(QStringLiteral("lutfen_bekleyin"))
                                               : Lang::txt(QStringLiteral("devam")) +
                                                     QStringLiteral("  →"),
                              QStringLiteral("requestButton"), card->parentWidget());
    next->setEnabled(!m_sendingRequest);
    connect(next, &QPushButton::clicked, this,
            [this] { core::fireAndForget(sendValidateRequest(QPointer(this)), "code request"); });
    card->addWidget(next);
    auto *channel = wizardTextButton(
        email ? QStringLiteral("📱  ") + Lang::txt(QStringLiteral("gsm_no_ile_dogrula"))
              : QStringLiteral("✉  ") + Lang::txt(QStringLiteral("email_ile_dogrula")),
        QStringLiteral("switchChannelButton"), card->parentWidget());
    connect(channel, &QPushButton::clicked, this, [this] {
        m_verifyType = m_verifyType == QLatin1String("email") ? QStringLiteral("gsm")
                                                               : QStringLiteral("email");
        rebuild();
    });
    card->addWidget(channel, 0, Qt::AlignHCenter);
    if (!m_inWebView) {
        auto *later = wizardTextButton(Lang::txt(QStringLiteral("daha_sonra_dogrulayacagim")),
                                       QStringLiteral("laterButton"), card->parentWidget());
        connect(later, &QPushButton::clicked, this, [] {
            core::AppContext::instance().adminValidated = true;
            restartAtAppStart();
        });
        card->addWidget(later, 0, Qt::AlignHCenter);
    }
}

void AdminValidate::buildStep2(QVBoxLayout *column)
{
    QWidget *parent = column->parentWidget();
    QVBoxLayout *card = wizardCard(column, parent);
    QWidget *host = card->parentWidget();
    const bool email = m_verifyType == QLatin1String("email");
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
    auto *ring = new CountdownRing(m_countdown, false, host);
    card->addWidget(ring, 0, Qt::AlignHCenter);
    auto *time = new QLabel(m_countdown->text(), host);
    time->setObjectName(QStringLiteral("countdownText"));
    time->hide(); // the ring draws the time; this label carries it for assistive readers
    card->addWidget(time);
    const bool expired = m_countdown->isExpired();
    QLineEdit *code = codeField(5, host);
    code->setText(m_code);
    code->setEnabled(!m_validating && !m_sendingRequest);
    if (expired)
        code->setStyleSheet(code->styleSheet() + QStringLiteral(" QLineEdit { border-color: #C62828; }"));
    connect(code, &QLineEdit::textChanged, this, [this](const QString &text) { m_code = text; });
    card->addWidget(code);
    if (expired) {
        auto *resend = wizardButton(QStringLiteral("⟳  ") + Lang::txt(QStringLiteral("tekrar_gonder")),
                                    QStringLiteral("resendButton"), host);
        connect(resend, &QPushButton::clicked, this,
                [this] { core::fireAndForget(sendValidateRequest(QPointer(this)), "code request"); });
        card->addWidget(resend);
    } else {
        auto *verify = wizardButton(m_validating ? Lang::txt(QStringLiteral("dogrulanıyor"))
                                                 : QStringLiteral("✔  ") +
                                                       Lang::txt(QStringLiteral("dogrula")),
                                    QStringLiteral("verifyButton"), host);
        verify->setEnabled(!m_validating);
        connect(verify, &QPushButton::clicked, this,
                [this] { core::fireAndForget(sendValidate(QPointer(this)), "code check"); });
        card->addWidget(verify);
    }
    auto *back = wizardTextButton(QStringLiteral("←  ") + Lang::txt(QStringLiteral("geri")),
                                  QStringLiteral("backButton"), host);
    connect(back, &QPushButton::clicked, this, [this] { goStep(1); });
    card->addWidget(back, 0, Qt::AlignHCenter);
}

void AdminValidate::buildStep3(QVBoxLayout *column)
{
    QVBoxLayout *card = wizardCard(column, column->parentWidget());
    QWidget *host = card->parentWidget();
    wizardHeading(card, QStringLiteral("👤"), Lang::txt(QStringLiteral("bilgilerinizi_guncelleyin")),
                  Lang::txt(QStringLiteral("admin_bilgileri_aciklamasi")));
    card->addWidget(new QLabel(Lang::txt(QStringLiteral("ad")) + u':', host));
    card->addWidget(boundInput(Lang::txt(QStringLiteral("adiniz")), QStringLiteral("nameInput"),
                               &m_name, host));
    card->addWidget(new QLabel(Lang::txt(QStringLiteral("soyad")) + u':', host));
    card->addWidget(boundInput(Lang::txt(QStringLiteral("soyadiniz")),
                               QStringLiteral("surnameInput"), &m_surname, host));
    auto *row = new QHBoxLayout;
    auto *back = wizardTextButton(QStringLiteral("←  ") + Lang::txt(QStringLiteral("geri")),
                                  QStringLiteral("backButton"), host);
    connect(back, &QPushButton::clicked, this, [this] { goStep(2); });
    row->addWidget(back, 1);
    auto *done = wizardButton(m_savingInfo ? Lang::txt(QStringLiteral("kaydediliyor"))
                                           : QStringLiteral("✔  ") +
                                                 Lang::txt(QStringLiteral("tamamla")),
                              QStringLiteral("completeButton"), host);
    done->setEnabled(!m_savingInfo);
    connect(done, &QPushButton::clicked, this,
            [this] { core::fireAndForget(sendUserInfoRequest(QPointer(this)), "update info"); });
    row->addWidget(done, 2);
    card->addLayout(row);
}

QCoro::Task<> AdminValidate::start(QPointer<AdminValidate> self)
{
    core::AdminApi api;
    try {
        const core::RestResult result = co_await api.dogrulamaKontrol();
        if (!self)
            co_return;
        if (result.success) {
            if (result.result.toObject().value(QLatin1String("status")).toInt() == 1)
                self->m_alreadyVerified = true;
        } else {
            self->m_errorText = result.messageOr(QString());
        }
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        self->m_errorText = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    self->m_loading = false;
    self->rebuild();
}

QCoro::Task<> AdminValidate::sendValidateRequest(QPointer<AdminValidate> self)
{
    if (!self || self->m_sendingRequest)
        co_return;
    const QString keyName = self->keyName();
    const QString type = self->m_verifyType;
    if (keyName.isEmpty()) {
        showError(type == QLatin1String("email") ? Lang::txt(QStringLiteral("email_giriniz"))
                                                 : Lang::txt(QStringLiteral("gsm_giriniz")));
        co_return;
    }
    // A repeated request forgets the old deadline first, so an expired code can be replaced.
    self->m_countdown->clear();
    self->m_sendingRequest = true;
    self->rebuild();
    core::AdminApi api;
    try {
        const core::RestResult result = co_await api.sendValidateRequest(keyName, type);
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
    self->m_sendingRequest = false;
    self->rebuild();
}

QCoro::Task<> AdminValidate::sendValidate(QPointer<AdminValidate> self)
{
    if (!self || self->m_validating)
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
    self->m_validating = true;
    self->rebuild();
    core::AdminApi api;
    try {
        const core::RestResult result =
            co_await api.sendValidate(code, self->keyName(), self->m_verifyType, self->m_uuid);
        if (self) {
            if (result.success)
                self->m_step = 3;
            else
                core::MessageDialog::show(result);
        }
    } catch (const std::exception &error) {
        if (self)
            core::MessageDialog::show(error);
    }
    if (!self)
        co_return;
    self->m_validating = false;
    self->rebuild();
}

QCoro::Task<> AdminValidate::sendUserInfoRequest(QPointer<AdminValidate> self)
{
    if (!self || self->m_savingInfo)
        co_return;
    const QString name = self->m_name.trimmed();
    const QString surname = self->m_surname.trimmed();
    if (name.isEmpty() || surname.isEmpty()) {
        showError(Lang::txt(QStringLiteral("ad_soyad_giriniz")));
        co_return;
    }
    self->m_savingInfo = true;
    self->rebuild();
    core::AdminApi api;
    try {
        const core::RestResult result = co_await api.updateInfo(name, surname);
        if (self) {
            if (!result.success) {
                core::MessageDialog::show(result);
            } else if (self->m_inWebView) {
                self->m_step = 4;
            } else {
                restartAtAppStart();
                co_return;
            }
        }
    } catch (const std::exception &error) {
        if (self)
            core::MessageDialog::show(error);
    }
    if (!self)
        co_return;
    self->m_savingInfo = false;
    self->rebuild();
}

} // namespace shell
