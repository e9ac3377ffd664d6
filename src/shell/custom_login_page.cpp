#include "shell/custom_login_page.h"

#include "core/api/api_request.h"
#include "core/app/start_login.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/secure/lock_code.h"
#include "core/session/account_model.h"
#include "shell/signin_common.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

Q_LOGGING_CATEGORY(lcLogin, "stravon.signin.login")

const QRegularExpression &facilityPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9-]*$"));
    return pattern;
}

QLineEdit *formInput(const QString &hint, const QString &name, QWidget *parent)
{
    auto *input = new QLineEdit(parent);
    input->setObjectName(name);
    input->setPlaceholderText(hint);
    input->setMinimumHeight(42);
    input->setMaximumWidth(350);
    return input;
}

} // namespace

bool CustomLoginPage::isValidFacilityCode(const QString &code)
{
    return !code.isEmpty() && facilityPattern().match(code).hasMatch();
}

CustomLoginPage::CustomLoginPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("customLoginPage"));
    QVBoxLayout *outer = flushColumn(this);

    auto *bar = new QWidget(this);
    bar->setAutoFillBackground(true);
    bar->setStyleSheet(QStringLiteral("background: %1;").arg(signinAccent().name()));
    bar->setFixedHeight(56);
    auto *barRow = new QHBoxLayout(bar);
    auto *back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setText(layoutDirection() == Qt::RightToLeft ? QStringLiteral("→") : QStringLiteral("←"));
    back->setAutoRaise(true);
    back->setStyleSheet(QStringLiteral("color: white; font-size: 22px;"));
    connect(back, &QToolButton::clicked, this, [this] {
        if (core::Navigator *navigator = core::Navigator::of(this))
            navigator->pop();
    });
    barRow->addWidget(back);
    auto *title = new QLabel(Lang::txt(QStringLiteral("sifreyle_hesap_ekle")), bar);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: 600;"));
    barRow->addWidget(title, 1);
    outer->addWidget(bar);

    auto *area = new QWidget(this);
    auto *stack = new QStackedLayout(area);
    stack->setStackingMode(QStackedLayout::StackAll);
    auto *front = new QWidget(area);
    front->setAttribute(Qt::WA_TranslucentBackground);
    stack->addWidget(front);
    stack->addWidget(new SigninBackdrop(area));
    stack->setCurrentWidget(front);
    outer->addWidget(area, 1);

    QVBoxLayout *column = centredScrollColumn(front, 450);
    m_panel = new QStackedWidget(front);
    m_panel->setObjectName(QStringLiteral("loginPanel"));
    m_panel->setStyleSheet(QStringLiteral("QStackedWidget#loginPanel { background: white;"
                                          " border-radius: 8px; }"));
    useLightCardPalette(m_panel);
    column->addWidget(m_panel);

    auto *form = new QWidget(m_panel);
    auto *formColumn = new QVBoxLayout(form);
    formColumn->setContentsMargins(40, 30, 40, 30);
    formColumn->setSpacing(12);
    m_facility =
        formInput(Lang::txt(QStringLiteral("tesis_kodu")), QStringLiteral("facilityInput"), form);
    // The facility code becomes one segment of the request address: nothing else can be typed.
    m_facility->setValidator(new QRegularExpressionValidator(facilityPattern(), m_facility));
    m_username =
        formInput(Lang::txt(QStringLiteral("username")), QStringLiteral("usernameInput"), form);
    m_password =
        formInput(Lang::txt(QStringLiteral("password")), QStringLiteral("passwordInput"), form);
    m_password->setEchoMode(QLineEdit::Password);
    connect(m_password, &QLineEdit::returnPressed, this, &CustomLoginPage::onSubmit);
    m_lockOption = new QCheckBox(Lang::txt(QStringLiteral("giris_ekranina_sifre_belirle")), form);
    m_lockOption->setObjectName(QStringLiteral("lockOption"));
    m_lockCode = formInput(Lang::txt(QStringLiteral("giris_ekran_sifresi")),
                           QStringLiteral("lockCodeInput"), form);
    m_lockCode->setEchoMode(QLineEdit::Password);
    m_lockCode->setVisible(false);
    connect(m_lockCode, &QLineEdit::returnPressed, this, &CustomLoginPage::onSubmit);
    connect(m_lockOption, &QCheckBox::toggled, m_lockCode, &QWidget::setVisible);
    auto *submit = new QPushButton(Lang::txt(QStringLiteral("giris_yap")), form);
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setFixedSize(200, 44);
    submit->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: 4px; font-weight: 600; }")
                              .arg(signinPrimary().name()));
    connect(submit, &QPushButton::clicked, this, &CustomLoginPage::onSubmit);
    for (QWidget *field : {static_cast<QWidget *>(m_facility), static_cast<QWidget *>(m_username),
                           static_cast<QWidget *>(m_password), static_cast<QWidget *>(m_lockOption),
                           static_cast<QWidget *>(m_lockCode)})
        formColumn->addWidget(field); // the panel's width: the typed text stays whole
    formColumn->addWidget(submit, 0, Qt::AlignHCenter);
    m_panel->addWidget(form);

    auto *busy = new QWidget(m_panel);
    auto *busyColumn = new QVBoxLayout(busy);
    busyColumn->setContentsMargins(40, 40, 40, 40);
    busyColumn->addStretch(1);
    busyColumn->addWidget(new QLabel(Lang::txt(QStringLiteral("oturum_aciliyor")), busy), 0,
                          Qt::AlignHCenter);
    QProgressBar *progress = widget::busyBar(QString(), busy, widget::kNativeBusyBar);
    progress->setFixedHeight(4);
    busyColumn->addWidget(progress);
    busyColumn->addStretch(1);
    m_panel->addWidget(busy);
}

void CustomLoginPage::setBusy(bool busy)
{
    m_busy = busy;
    m_panel->setCurrentIndex(busy ? 1 : 0);
}

void CustomLoginPage::onSubmit()
{
    if (m_busy)
        return;
    const std::optional<LoginFields> fields =
        checkedLoginFields(this, m_facility, m_username, m_password);
    if (!fields)
        return;
    const bool lockEnabled = m_lockOption->isChecked();
    const QString lockCode = m_lockCode->text().trimmed();
    if (lockEnabled && lockCode.isEmpty()) {
        widget::Template::showToastAlert(this, QStringLiteral("giris_ekran_sifre_belirleyin"));
        return;
    }
    setBusy(true);
    core::fireAndForget(giris(QPointer(this), fields->facility, fields->username, fields->password,
                              lockEnabled, lockCode),
                        "password login");
}

void CustomLoginPage::submitStartLogin(const core::StartLogin &login)
{
    m_facility->setText(login.accountNo);
    m_username->setText(login.username);
    m_password->setText(login.password);
    m_lockOption->setChecked(false);
    onSubmit();
    if (!m_busy) {
        core::AppContext::instance().firstScreen.reportSignInFailed(
            QStringLiteral("the login handed in at start does not pass the form's checks"));
    }
}

QCoro::Task<> CustomLoginPage::giris(QPointer<CustomLoginPage> self, QString facility,
                                     QString username, QString password, bool lockEnabled,
                                     QString lockCode)
{
    bool signedIn = false;
    QString failure;
    try {
        signedIn = co_await core::AccountService::login(QString(), facility, username, password);
    } catch (const core::ApiException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isEmpty() || !signedIn) {
        if (failure.isEmpty())
            qCInfo(lcLogin) << "[Signin] login refused without a reason";
        else
            qCInfo(lcLogin) << "[Signin] login refused:" << failure;
        core::AppContext::instance().firstScreen.reportSignInFailed(
            failure.isEmpty() ? Lang::txt(QStringLiteral("bilgiler_hatali")) : failure);
        if (!self)
            co_return;
        self->setBusy(false);
        if (!failure.isEmpty()) {
            // The server's own words, already in the user's language: no catalogue look-up.
            widget::Template::showToastAlert(self, failure, {.useTranslate = false});
        } else {
            widget::Template::showToastAlert(self, QStringLiteral("bilgiler_hatali"));
        }
        co_return;
    }
    // Only the slow salted verifier is stored, never the code itself, and only when there is a
    // code to lock with: its rounds take a noticeable time.
    std::optional<QString> verifier;
    if (lockEnabled)
        verifier = core::secure::LockCode::makeVerifier(lockCode);
    auto &current = core::AppContext::instance().currentAccount;
    if (current) {
        current->lockPasswordEnable = lockEnabled;
        current->autoSleepMode = false;
        current->lockPassword = std::move(verifier);
        const core::AccountModel account = *current;
        co_await account.saveConfig();
    }
    restartSignedIn();
}

LoginModeSelectorPage::LoginModeSelectorPage(QWidget *parent)
    : QWidget(parent)
{}

} // namespace shell
