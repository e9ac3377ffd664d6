#include "shell/custom_hesaplar_page.h"

#include "core/app/start_login.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/account_provider.h"
#include "core/session/saved_login_list.h"
#include "core/settings/setting_controller.h"
#include "core/websocket/websocket_notifier.h"
#include "shell/custom_login_page.h"
#include "shell/language_switch.h"
#include "shell/sifremi_unuttum_page.h"
#include "shell/signin_common.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/dropdown/flag_combo_box.h"
#include "widget/layout/rebuild.h"

#include <QComboBox>
#include <QCoroSignal>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

Q_LOGGING_CATEGORY(lcSignin, "stravon.signin")

// Run-wide: the automatic sign-in is decided once per program run.
bool g_autoLoginTried = false;

constexpr int kCardWidth = 350;

QString userField(const core::AccountModel &account, const char *key)
{
    return account.get(QString::fromLatin1(key)).toString();
}

QPushButton *cardButton(const QString &text, const QColor &colour, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: 4px; font-weight: 600; }")
                              .arg(colour.name()));
    return button;
}

//! The language menu on the primary colour: a style sheet that colours a combo box also takes
//! away the style's arrow, so the arrow is drawn here.
class LanguageMenu final : public widget::FlagComboBox
{
public:
    using widget::FlagComboBox::FlagComboBox;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        widget::FlagComboBox::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double centre = rtl ? 12.0 : width() - 12.0;
        const double middle = height() / 2.0;
        const QPointF arrow[] = {
            {centre - 5, middle - 2}, {centre + 5, middle - 2}, {centre, middle + 4}};
        painter.drawPolygon(arrow, 3);
    }
};

//! Logins saved before the token was protected carry it in clear under "sessionToken": the
//! saved-login list writes an entry protected whenever it saves it, so each such login is
//! saved once again in its place.
QCoro::Task<> protectClearTokens(QList<core::AccountModel> accounts)
{
    const QStringList texts = core::AppContext::instance()
                                  .preferences()
                                  .value(core::SavedLoginList::preferenceKey())
                                  .toStringList();
    QList<core::AccountModel> toRewrite;
    for (const QString &text : texts) {
        const QJsonObject entry = QJsonDocument::fromJson(text.toUtf8()).object();
        if (!entry.contains(QLatin1String("sessionToken")))
            continue;
        const std::optional<core::AccountModel> parsed = core::AccountModel::fromJson(entry);
        if (!parsed)
            continue;
        for (const core::AccountModel &account : accounts) {
            if (account.isSameLogin(*parsed)) {
                toRewrite.append(account);
                break;
            }
        }
    }
    for (const core::AccountModel &account : toRewrite)
        co_await account.saveConfig();
}

} // namespace

LockCodeDialog::LockCodeDialog(QWidget *window)
    : QDialog(window)
{
    setModal(true);
    setWindowTitle(Lang::txt(QStringLiteral("hesap_guvenlik_kodu")));
    setObjectName(QStringLiteral("lockCodeDialog"));
    auto *column = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(Lang::txt(QStringLiteral("hesap_guvenlik_kodu")), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    titleRow->addWidget(title, 1);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("lockCodeClose"));
    close->setText(QStringLiteral("✕"));
    close->setAutoRaise(true);
    // The theme paints button texts for a coloured button; this one sits on the dialog.
    close->setStyleSheet(QStringLiteral("QToolButton { color: #444; font-size: 16px; }"));
    connect(close, &QToolButton::clicked, this, [this] {
        m_code.reset();
        reject();
    });
    titleRow->addWidget(close);
    column->addLayout(titleRow);

    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("lockCodeInput"));
    m_input->setEchoMode(QLineEdit::Password);
    m_input->setMinimumHeight(40);
    column->addWidget(m_input);
    auto *submitButton = new widget::SButtonGrandient(
        Lang::txt(QStringLiteral("giris_yap")), [this] { submit(); }, {}, this);
    submitButton->setObjectName(QStringLiteral("lockCodeSubmit"));
    column->addWidget(submitButton);

    // Three twelfths of the window from "sm" up, the whole width below 576.
    const int windowWidth = window ? window->width() : 800;
    setFixedWidth(windowWidth < 576 ? windowWidth : std::max(260, windowWidth * 3 / 12));
}

void LockCodeDialog::submit()
{
    m_code = m_input->text().trimmed();
    accept();
}

void LockCodeDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter does nothing and Escape does not close: only the two buttons leave the dialog.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

CustomHesaplarPage::CustomHesaplarPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("customHesaplarPage"));
    core::AppContext::instance().adminValidated = false;
    if (g_autoLoginTried) {
        build();
    } else {
        // No push channel stays open while the login page is shown.
        core::WebSocketNotifier::instance().disconnectExec();
        // The run's first look at the saved logins: a single one without a lock signs in at
        // once, and the page built for it would be shown for a frame before the shell replaced
        // it. It is built once the list keeps it, or when reading the list (the system key
        // store) takes longer than a glance.
        QTimer::singleShot(widget::kBusyViewAfterMs, this, [this] {
            if (!m_built && !m_signingIn)
                build();
        });
    }
    // The list is read after the first frame, which already shows the busy line.
    QTimer::singleShot(
        0, this, [this] { core::fireAndForget(initHesaplar(QPointer(this)), "saved logins"); });
}

bool CustomHesaplarPage::autoLoginTried()
{
    return g_autoLoginTried;
}

void CustomHesaplarPage::resetRunState()
{
    g_autoLoginTried = false;
}

void CustomHesaplarPage::build()
{
    m_built = true;
    // No push channel stays open while the login page is shown.
    core::WebSocketNotifier::instance().disconnectExec();
    const bool rtl = core::LanguageService::isRTLLanguage(core::AppContext::instance().appLangCode);
    setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);

    if (layout())
        widget::clearChildren(this);
    auto *stack = new QStackedLayout(this);
    stack->setStackingMode(QStackedLayout::StackAll);
    auto *front = new QWidget(this);
    front->setAttribute(Qt::WA_TranslucentBackground);
    stack->addWidget(front);
    stack->addWidget(new SigninBackdrop(this));
    stack->setCurrentWidget(front);

    QVBoxLayout *column = centredScrollColumn(front, kCardWidth + 32);
    auto *logo = new QLabel(QStringLiteral("STRAVON"), front);
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(
        QStringLiteral("color: white; font-size: 40px; font-weight: 800; letter-spacing: 6px;"));
    column->addWidget(logo);
    auto *title = new QLabel(Lang::txt(QStringLiteral("tesis_yonetim_sistemi")), front);
    title->setObjectName(QStringLiteral("signinTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: 700;"));
    column->addWidget(title);

    m_empty = new QLabel(Lang::txt(QStringLiteral("hesap_yok_ekleyin")), front);
    m_empty->setObjectName(QStringLiteral("noSavedLogins"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setStyleSheet(QStringLiteral("color: white;"));
    column->addWidget(m_empty);

    m_cards = new QVBoxLayout;
    m_cards->setSpacing(12);
    column->addLayout(m_cards);

    auto *row = new QHBoxLayout;
    const QStringList locales = core::SettingController::getSupportedLocales();
    if (locales.size() > 1) {
        // Its list view, not the combo box's own popup: with that the items took its white text
        // onto a white list.
        auto *languages = new LanguageMenu(front);
        languages->setObjectName(QStringLiteral("languageMenu"));
        // Wide enough for the flag, the code and the arrow; the row gives the rest to the button.
        languages->setFixedSize(96, 52);
        for (const QString &code : locales)
            languages->addItem(
                core::SettingController::getLanguageFlag(code) + u' ' + code.toUpper(), code);
        const QString current = core::AppContext::instance().appLangCode.toLower();
        const int selected = locales.indexOf(current);
        languages->setCurrentIndex(selected < 0 ? 0 : selected);
        languages->setStyleSheet(
            QStringLiteral("QComboBox { background: %1; color: white; border: none;"
                           " border-radius: 4px; padding: 0 8px; }"
                           " QComboBox::drop-down { border: none; width: 18px; }"
                           " QComboBox QAbstractItemView { background: white; color: #222;"
                           " selection-background-color: %1; selection-color: white; }"
                           " QComboBox QAbstractItemView::item { min-height: 28px; }")
                .arg(signinPrimary().name()));
        connect(languages, &QComboBox::activated, this, [this, languages](int index) {
            changeLanguage(languages->itemData(index).toString());
        });
        row->addWidget(languages);
    }
    auto *add = cardButton(QStringLiteral("+  ") + Lang::txt(QStringLiteral("hesap_ekle")),
                           signinPrimary(), front);
    add->setObjectName(QStringLiteral("addLoginButton"));
    add->setFixedHeight(52);
    connect(add, &QPushButton::clicked, this, [this] {
        core::fireAndForget(openPage(QPointer(this), new CustomLoginPage), "password login");
    });
    row->addWidget(add, 1);
    column->addLayout(row);

    auto *forgot = new QPushButton(Lang::txt(QStringLiteral("sifremi_unuttum")), front);
    forgot->setObjectName(QStringLiteral("forgotPasswordButton"));
    forgot->setFlat(true);
    forgot->setCursor(Qt::PointingHandCursor);
    forgot->setStyleSheet(QStringLiteral("color: white; text-decoration: underline;"));
    connect(forgot, &QPushButton::clicked, this, [this] {
        core::fireAndForget(openPage(QPointer(this), new SifremiUnuttumPage), "password recovery");
    });
    column->addWidget(forgot, 0, Qt::AlignHCenter);

    auto *version = new QLabel(Lang::txt(QStringLiteral("versiyon")) + QStringLiteral(": ") +
                                   QString::number(core::AppContext::instance().appVersion),
                               front);
    version->setObjectName(QStringLiteral("versionLine"));
    version->setAlignment(Qt::AlignCenter);
    version->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.8);"));
    column->addWidget(version);

    m_busyBox = new QWidget(front);
    m_busyBox->setObjectName(QStringLiteral("busyBox"));
    auto *busyColumn = new QVBoxLayout(m_busyBox);
    auto *busyText = new QLabel(Lang::txt(QStringLiteral("oturum_aciliyor")), m_busyBox);
    busyText->setAlignment(Qt::AlignCenter);
    busyText->setStyleSheet(QStringLiteral("color: white;"));
    busyColumn->addWidget(busyText);
    QProgressBar *progress = widget::busyBar(QString(), m_busyBox, widget::kNativeBusyBar);
    progress->setFixedHeight(4);
    busyColumn->addWidget(progress);
    column->addWidget(m_busyBox);

    rebuildCards();
    setBusy(m_busy);
}

void CustomHesaplarPage::ensureBuilt()
{
    if (!m_built)
        build();
}

void CustomHesaplarPage::rebuildCards()
{
    widget::clearLayout(m_cards);
    m_empty->setVisible(m_accounts.isEmpty());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_accounts.size(); ++i) {
        const core::AccountModel &account = m_accounts.at(i);
        auto *card = new QFrame;
        card->setObjectName(QStringLiteral("savedLogin_%1").arg(i));
        card->setMaximumWidth(kCardWidth);
        // The thick border sits where reading starts.
        card->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 2px solid %2;"
                                           " border-%3: 8px solid %2; border-radius: 6px; }"
                                           " QLabel { color: #222; border: none; }")
                                .arg(card->objectName(), signinAccent().name(),
                                     rtl ? QStringLiteral("right") : QStringLiteral("left")));
        auto *cardColumn = new QVBoxLayout(card);
        auto *top = new QHBoxLayout;
        auto *texts = new QVBoxLayout;
        auto *name = new QLabel(account.accountName.value_or(QString()), card);
        // A club name in Latin letters would otherwise sit at the left of a right-to-left card.
        name->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                           (rtl ? Qt::AlignRight : Qt::AlignLeft));
        QFont bold = name->font();
        bold.setBold(true);
        bold.setPointSize(bold.pointSize() + 2);
        name->setFont(bold);
        texts->addWidget(name);
        texts->addWidget(new QLabel(Lang::txt(QStringLiteral("tesis_kodu")) + QStringLiteral(": ") +
                                        account.accountNo,
                                    card));
        texts->addWidget(new QLabel(Lang::txt(QStringLiteral("ad_soyad")) + QStringLiteral(": ") +
                                        userField(account, "nameSurname"),
                                    card));
        texts->addWidget(new QLabel(Lang::txt(QStringLiteral("kullanici_adi")) +
                                        QStringLiteral(": ") + userField(account, "username"),
                                    card));
        top->addLayout(texts, 1);
        if (account.lockPasswordEnable.value_or(false)) {
            auto *lock = new QLabel(QStringLiteral("🔒"), card);
            lock->setObjectName(QStringLiteral("lockIcon"));
            top->addWidget(lock, 0, Qt::AlignTop);
        }
        cardColumn->addLayout(top);
        auto *buttons = new QHBoxLayout;
        auto *remove =
            cardButton(QStringLiteral("✕  ") + Lang::txt(QStringLiteral("oturumu_kapat")),
                       QColor(0xD3, 0x2F, 0x2F), card);
        remove->setObjectName(QStringLiteral("removeButton_%1").arg(i));
        connect(remove, &QPushButton::clicked, this, [this, i] { removeAt(i); });
        auto *login = cardButton(QStringLiteral("➜  ") + Lang::txt(QStringLiteral("giris_yap")),
                                 signinPrimary(), card);
        login->setObjectName(QStringLiteral("loginButton_%1").arg(i));
        connect(login, &QPushButton::clicked, this, [this, i] { loginAt(i); });
        buttons->addWidget(remove, 1);
        buttons->addWidget(login, 1);
        cardColumn->addLayout(buttons);
        // The card takes the column's width (at most 350), so both buttons keep their texts.
        m_cards->addWidget(card);
    }
}

void CustomHesaplarPage::setBusy(bool busy)
{
    m_busy = busy;
    if (m_busyBox)
        m_busyBox->setVisible(busy);
}

QCoro::Task<> CustomHesaplarPage::initHesaplar(QPointer<CustomHesaplarPage> self)
{
    QList<core::AccountModel> accounts;
    try {
        accounts = co_await core::SavedLoginList::accounts();
        co_await protectClearTokens(accounts);
    } catch (const std::exception &error) {
        qCWarning(lcSignin) << "[Signin] saved logins could not be read:" << error.what();
    }
    if (!self)
        co_return;
    self->m_accounts = accounts;
    self->m_loaded = true;
    // The login handed in for this start counts once, at the run's first decision, and only
    // while nothing is saved; it is dropped either way.
    std::optional<core::StartLogin> startLogin;
    if (!g_autoLoginTried)
        startLogin = std::exchange(core::AppContext::instance().startLogin, std::nullopt);
    if (accounts.isEmpty() && startLogin) {
        g_autoLoginTried = true;
        self->ensureBuilt();
        self->rebuildCards();
        self->setBusy(false);
        emit self->accountsLoaded();
        // The password login, filled in and sent: it saves the login and starts the shell, or
        // shows the refusal on its form, where the user can correct it.
        QPointer<CustomLoginPage> form = new CustomLoginPage;
        core::fireAndForget(openPage(self, form.data()), "password login");
        if (form)
            form->submitStartLogin(*startLogin);
        co_return;
    }
    if (accounts.size() == 1 && !g_autoLoginTried &&
        !accounts.first().lockPasswordEnable.value_or(false)) {
        g_autoLoginTried = true;
        // The busy line stays until the start screen replaces the page (and a page not built
        // yet is not built for it).
        self->m_signingIn = true;
        self->loginAccount(accounts.first());
        co_return;
    }
    g_autoLoginTried = true;
    self->ensureBuilt();
    self->rebuildCards();
    self->setBusy(false);
    emit self->accountsLoaded();
}

void CustomHesaplarPage::loginAt(int index)
{
    if (index < 0 || index >= m_accounts.size())
        return;
    const core::AccountModel account = m_accounts.at(index);
    if (!account.lockPasswordEnable.value_or(false)) {
        loginAccount(account);
        return;
    }
    core::fireAndForget(unlockAndLogin(QPointer(this), account), "lock code");
}

QCoro::Task<> CustomHesaplarPage::unlockAndLogin(QPointer<CustomHesaplarPage> self,
                                                 core::AccountModel account)
{
    QPointer<LockCodeDialog> dialog = new LockCodeDialog(self->window());
    dialog->input()->clear();
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    if (!dialog)
        co_return;
    const std::optional<QString> code = dialog->code();
    dialog->deleteLater();
    if (!self || !code)
        co_return;
    // An empty code is checked like any other; a login without a stored code never opens.
    const bool unlocked = co_await core::AccountService::unlockSavedLogin(account, *code);
    if (!self || !unlocked)
        co_return;
    // A legacy verifier was just replaced in the list: sign in with the entry as saved, so
    // that saving the session later does not write the old verifier back.
    const QList<core::AccountModel> saved = co_await core::SavedLoginList::accounts();
    if (!self)
        co_return;
    for (const core::AccountModel &entry : saved) {
        if (entry.isSameLogin(account)) {
            account.lockPassword = entry.lockPassword;
            break;
        }
    }
    self->loginAccount(account);
}

void CustomHesaplarPage::loginAccount(const core::AccountModel &account)
{
    auto &c = core::AppContext::instance();
    c.wsTenantId = account.accountNo;
    g_autoLoginTried = true;
    c.currentAccount = account;
    restartSignedIn();
}

void CustomHesaplarPage::removeAt(int index)
{
    if (index < 0 || index >= m_accounts.size())
        return;
    core::fireAndForget(removeAccount(QPointer(this), m_accounts.at(index)), "remove saved login");
}

QCoro::Task<> CustomHesaplarPage::removeAccount(QPointer<CustomHesaplarPage> self,
                                                core::AccountModel account)
{
    // Named, not temporaries: GCC 12 destroys temporaries of a co_await expression twice.
    widget::ConfirmOptions question;
    question.title = Lang::txt(QStringLiteral("dikkat"));
    question.description = Lang::txt(QStringLiteral("hesap_kapatilacak"));
    question.destructive = true;
    std::function<void()> noAction;
    const bool confirmed =
        co_await widget::Template::confirmDialog(self, std::move(noAction), std::move(question));
    if (!self || !confirmed)
        co_return;
    self->setBusy(true);
    try {
        core::AccountProvider provider;
        co_await provider.logout(account);
    } catch (const std::exception &) {
        // The server's answer is not examined: the login goes from this computer regardless.
    }
    try {
        co_await core::AccountService::clearAccount(account);
    } catch (const std::exception &error) {
        qCWarning(lcSignin) << "[Signin] saved login could not be removed:" << error.what();
    }
    if (!self)
        co_return;
    // Reading the list again clears the busy line, whatever happened above.
    co_await initHesaplar(self);
    if (self)
        self->setBusy(false);
}

QCoro::Task<> CustomHesaplarPage::openPage(QPointer<CustomHesaplarPage> self, QWidget *page)
{
    core::Navigator *navigator = self ? core::Navigator::of(self) : nullptr;
    if (!navigator) {
        delete page;
        co_return;
    }
    co_await navigator->push(page);
}

void CustomHesaplarPage::changeLanguage(const QString &code)
{
    if (switchLanguage(code))
        build();
}

} // namespace shell
