#include "shell/admin_validate.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/app_root.h"
#include "shell/signin_common.h"
#include "widget/display/busy_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

CodeStep::Look codeLook()
{
    CodeStep::Look look;
    look.codeLength = 5;
    look.keepsFieldWhenExpired = true;
    return look;
}

QCoro::Task<core::RestResult> sendCode(core::AdminApi &api, QString code, const CodeStep &step)
{
    return api.sendValidate(code, step.keyName(), step.type(), step.uuid());
}

} // namespace

AdminValidate::AdminValidate(bool inWebView, QWidget *parent)
    : QWidget(parent)
    , m_inWebView(inWebView)
    , m_codeStep(new CodeStep(codeLook(), this))
{
    setObjectName(QStringLiteral("adminValidate"));
    QVBoxLayout *outer = flushColumn(this);
    if (!m_inWebView) {
        outer->addWidget(wizardAppBar(
            Lang::txt(QStringLiteral("admin_dogrulamasi")),
            [] {
                core::AppContext::instance().currentAccount.reset();
                restartAtAppStart();
            },
            this));
    }
    connect(m_codeStep, &CodeStep::changed, this, &AdminValidate::rebuild);
    connect(m_codeStep, &CodeStep::resendClicked, this,
            [this] { core::fireAndForget(sendValidateRequest(QPointer(this)), "code request"); });
    connect(m_codeStep, &CodeStep::checkClicked, this,
            [this] { core::fireAndForget(sendValidate(QPointer(this)), "code check"); });
    connect(m_codeStep, &CodeStep::backClicked, this, [this] { goStep(1); });
    rebuild();
    core::fireAndForget(start(QPointer(this)), "administrator verification check");
}

void AdminValidate::goStep(int step)
{
    m_step = step;
    rebuild();
}

void AdminValidate::rebuild()
{
    QVBoxLayout *column = wizardColumn(this, &m_body);
    QWidget *content = column->parentWidget();
    if (m_loading) {
        QProgressBar *progress = widget::busyBar(QString(), content, widget::kNativeBusyBar);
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
            m_codeStep->buildCard(column);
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
    emit rebuilt();
}

void AdminValidate::buildStep1(QVBoxLayout *column)
{
    QWidget *parent = column->parentWidget();
    QVBoxLayout *card = wizardCard(column, parent);
    const auto &account = core::AppContext::instance().currentAccount;
    wizardHeading(card, QStringLiteral("🛡"), Lang::txt(QStringLiteral("admin_dogrulamasi")),
                  account ? account->accountNo : QString());
    const bool email = m_codeStep->isEmail();
    card->addWidget(m_codeStep->addressInput(card->parentWidget()));
    auto *alert = new QLabel(email ? Lang::txt(QStringLiteral("email_bir_hesap_icin_kullanilir"))
                                   : Lang::txt(QStringLiteral("gsm_no_bir_hesap_icin_kullanilir")),
                             card->parentWidget());
    alert->setWordWrap(true);
    alert->setStyleSheet(QStringLiteral("background: #FFF4E5; color: #8A4B00; padding: 8px;"
                                        " border-radius: 6px;"));
    card->addWidget(alert);
    const bool sending = m_codeStep->isRequesting();
    auto *next = wizardButton(sending ? Lang::txt(QStringLiteral("lutfen_bekleyin"))
                                      : Lang::txt(QStringLiteral("devam")) + QStringLiteral("  →"),
                              QStringLiteral("requestButton"), card->parentWidget());
    next->setEnabled(!sending);
    connect(next, &QPushButton::clicked, this,
            [this] { core::fireAndForget(sendValidateRequest(QPointer(this)), "code request"); });
    card->addWidget(next);
    card->addWidget(m_codeStep->channelSwitch(card->parentWidget()), 0, Qt::AlignHCenter);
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
    back->setMinimumHeight(46);
    back->setStyleSheet(back->styleSheet() +
                        QStringLiteral(" QPushButton { border: 1px solid %1; border-radius: 8px; }")
                            .arg(signinPrimary().name()));
    connect(back, &QPushButton::clicked, this, [this] { goStep(2); });
    row->addWidget(back, 1);
    auto *done =
        wizardButton(m_savingInfo ? Lang::txt(QStringLiteral("kaydediliyor"))
                                  : QStringLiteral("✔  ") + Lang::txt(QStringLiteral("tamamla")),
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
    if (!self)
        co_return;
    // Every request forgets the old deadline first, so an expired code can be replaced.
    const QPointer<CodeStep> step = self->m_codeStep;
    const bool sent = co_await CodeStep::request(step, &core::AdminApi::sendValidateRequest,
                                                 CodeStep::Forget::deadline);
    if (self && sent)
        self->goStep(2);
}

QCoro::Task<> AdminValidate::sendValidate(QPointer<AdminValidate> self)
{
    if (!self)
        co_return;
    const QPointer<CodeStep> step = self->m_codeStep;
    const std::optional<QJsonObject> accepted = co_await CodeStep::check(step, &sendCode);
    if (self && accepted)
        self->goStep(3);
}

QCoro::Task<> AdminValidate::sendUserInfoRequest(QPointer<AdminValidate> self)
{
    if (!self || self->m_savingInfo)
        co_return;
    const QString name = self->m_name.trimmed();
    const QString surname = self->m_surname.trimmed();
    if (name.isEmpty() || surname.isEmpty()) {
        core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("ad_soyad_giriniz"))));
        co_return;
    }
    auto call = [name, surname]() -> QCoro::Task<core::RestResult> {
        core::AdminApi api;
        co_return co_await api.updateInfo(name, surname);
    };
    const core::SaveBusy busy{.set =
                                  [self](bool on) {
                                      self->m_savingInfo = on;
                                      self->rebuild();
                                  },
                              .keepOnSuccess = true};
    // Named, not a temporary: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<std::optional<core::RestResult>> save =
        core::awaitedSave(self, busy, std::move(call));
    const bool saved = (co_await std::move(save)).has_value();
    if (!saved || !self)
        co_return;
    if (!self->m_inWebView) {
        restartAtAppStart();
        co_return;
    }
    self->m_step = 4;
    self->m_savingInfo = false;
    self->rebuild();
}

} // namespace shell
