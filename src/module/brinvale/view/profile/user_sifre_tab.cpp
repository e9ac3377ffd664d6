#include "module/brinvale/view/profile/user_sifre_tab.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "core/session/core_user_provider.h"
#include "page/awaited_save.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace brinvale {

Q_LOGGING_CATEGORY(lcSifre, "stravon.brinvale.sifre")

namespace {

constexpr int kMinSifreLength = 4;

// Outside the coroutine: a logging category's guard must not live in a coroutine frame.
void sifreLogSaveError(const QString &error)
{
    qCWarning(lcSifre).noquote() << QStringLiteral("Şifre güncelleme hatası: ") + error;
}

bool sifreIsAdminTarget(const core::ServerRecord &user)
{
    return user.get(QStringLiteral("isAdmin")).toBool(false);
}

QWidget *sifreField(widget::TextController *controller, const char *labelKey, bool obscure,
                    const char *name)
{
    auto *input = new widget::STextInput(controller, {.obscureText = obscure});
    input->setObjectName(QString::fromLatin1(name));
    return new widget::SInputDecoration(input, core::Lang::txt(QString::fromLatin1(labelKey)));
}

} // namespace

SifreRefusal checkCredentials(const core::ServerRecord &target, const QString &username,
                              const QString &password, const QString &repetition)
{
    if (sifreIsAdminTarget(target) && !core::AccountService::isAdmin())
        return SifreRefusal::AdminTarget;
    if (username.trimmed().isEmpty())
        return SifreRefusal::EmptyUsername;
    const QString trimmed = password.trimmed();
    if (trimmed.size() < kMinSifreLength)
        return SifreRefusal::TooShort;
    if (trimmed != repetition.trimmed())
        return SifreRefusal::Mismatch;
    return SifreRefusal::None;
}

QString refusalKey(SifreRefusal refusal)
{
    switch (refusal) {
    case SifreRefusal::None:
        return {};
    case SifreRefusal::EmptyUsername:
        return QStringLiteral("kullanici_adi_bos_olamaz");
    case SifreRefusal::TooShort:
        return QStringLiteral("sifre_en_az_4_karakter_olmali");
    case SifreRefusal::Mismatch:
        return QStringLiteral("iki_sifre_ayni_olmali");
    case SifreRefusal::AdminTarget:
        return QStringLiteral("yonetici_girisini_yalnizca_yonetici_degistirir");
    }
    return {};
}

UserSifreTab::UserSifreTab(const core::ServerRecord &user, QWidget *parent)
    : QWidget(parent)
    , m_user(user)
    , m_username(new widget::TextController(user.get(QStringLiteral("username")).toString(), this))
    , m_password(new widget::TextController(QString(), this))
    , m_repetition(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("userSifreTab"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto *page = new QWidget;
    m_stack = new QStackedLayout(page);

    auto *progressPage = new QWidget;
    auto *progressColumn = new QVBoxLayout(progressPage);
    auto *progress =
        widget::busyBar(QStringLiteral("sifreLoading"), nullptr, widget::kNativeBusyBar);
    progress->setMaximumWidth(200);
    progressPage->setFixedHeight(250);
    progressColumn->addWidget(progress, 0, Qt::AlignCenter);
    m_stack->addWidget(progressPage);

    auto *formPage = new QWidget;
    auto *formColumn = new QVBoxLayout(formPage);
    formColumn->setContentsMargins(16, 30, 16, 16);
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("sifreForm"));
    form->setMaximumWidth(400);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // An administrator's login is changed by administrators only; the server says the same.
    m_locked = sifreIsAdminTarget(user) && !core::AccountService::isAdmin();
    if (m_locked) {
        auto *notice = new QLabel(core::Lang::txt(refusalKey(SifreRefusal::AdminTarget)));
        notice->setObjectName(QStringLiteral("sifreLocked"));
        notice->setWordWrap(true);
        notice->setAlignment(Qt::AlignCenter);
        column->addWidget(notice);
    } else {
        column->addWidget(sifreField(m_username, "kullanici_adi", false, "kullaniciAdi"));
        column->addWidget(sifreField(m_password, "yeni_sifre", true, "yeniSifre"));
        column->addWidget(sifreField(m_repetition, "yeni_sifre_tekrar", true, "yeniSifreTekrar"));
        QPointer<UserSifreTab> self(this);
        auto *update = new widget::SButton(core::Lang::txt(QStringLiteral("guncelle")),
                                           {.onTab =
                                                [self] {
                                                    if (self)
                                                        self->save();
                                                },
                                            .width = widget::SButton::fill});
        update->setObjectName(QStringLiteral("guncelle"));
        column->addWidget(update);
    }
    formColumn->addWidget(form, 0, Qt::AlignHCenter | Qt::AlignTop);
    formColumn->addStretch();
    m_stack->addWidget(formPage);
    m_stack->setCurrentIndex(1);
    scroll->setWidget(page);
}

void UserSifreTab::setLoading(bool loading)
{
    m_loading = loading;
    m_stack->setCurrentIndex(loading ? 0 : 1);
}

void UserSifreTab::save()
{
    if (m_loading)
        return;
    const SifreRefusal refusal =
        checkCredentials(m_user, m_username->text(), m_password->text(), m_repetition->text());
    if (refusal != SifreRefusal::None) {
        widget::Template::showToastAlert(this, refusalKey(refusal));
        return;
    }
    core::fireAndForget(run(m_username->text().trimmed(), m_password->text().trimmed()),
                        "password update");
}

QCoro::Task<> UserSifreTab::run(QString username, QString password)
{
    QPointer<UserSifreTab> self(this);
    widget::ConfirmOptions options;
    options.title = core::Lang::txt(QStringLiteral("kullanici_adi_ve_sifre_guncellenecek"));
    const std::function<void()> onConfirm;
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, onConfirm, options);
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed)
        co_return;
    const QString userId = m_user.objectId();
    auto provider = std::make_shared<core::CoreUserProvider>();
    const core::SaveFailure failure{.show =
                                        [self](const QString &text) {
                                            widget::Template::showToastAlert(
                                                self, text, {.useTranslate = false});
                                        },
                                    .seen =
                                        [](const QString &text, bool thrown) {
                                            if (thrown)
                                                sifreLogSaveError(text);
                                        }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, {.set = [self](bool on) { self->setLoading(on); }},
        [provider, userId, username, password] {
            return provider->updateUsernamePassword(userId, username, password);
        },
        failure);
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!self || !saved)
        co_return;
    widget::Template::showToastAlert(this, QStringLiteral("bilgiler_guncellendi"),
                                     {.type = QStringLiteral("success")});
    m_password->clear();
    m_repetition->clear();
}

QWidget *createUserSifreTab(QWidget *parent, const core::ServerRecord &user)
{
    return new UserSifreTab(user, parent);
}

} // namespace brinvale
