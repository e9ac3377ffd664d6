/*
 * Shows a failed request as one of three views and lets an ended session sign in again on the
 * spot. ApiErrorWidget chooses its view once, in its constructor; for the message "session_error"
 * it places a SessionErrorWidget in its column and stops there. That form goes from onSubmit
 * through checkedLoginFields to the coroutine giris, which calls AccountService::relogin and on
 * success restarts the signed-in program. m_busy blocks a second submit and the way home while a
 * login runs. The account itself lives in AppContext, not in the widgets.
 */
#include "shell/api_error_widget.h"

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "shell/app_start.h"
#include "shell/signin_common.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

Q_LOGGING_CATEGORY(lcErrorView, "stravon.signin.error", QtInfoMsg)

std::function<QWidget *()> &systemTestFactory()
{
    // Built on first use, so the setter works however early it is called. It starts empty, which
    // the connection view answers with a plain text label.
    static std::function<QWidget *()> factory;
    return factory;
}

QLabel *bigIcon(const QString &glyph, int size, QWidget *parent)
{
    auto *icon = new QLabel(glyph, parent);
    icon->setAlignment(Qt::AlignCenter);
    // The glyph is drawn as text at three quarters of the size asked for: 200 gives 150px and 120
    // gives 90px.
    icon->setStyleSheet(QStringLiteral("font-size: %1px; color: #C62828;").arg(size * 3 / 4));
    return icon;
}

QLabel *titleLabel(const QString &text, QWidget *parent, bool bold = true)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 25px; %1")
                             .arg(bold ? QStringLiteral("font-weight: 700;") : QString()));
    return label;
}

QLineEdit *reloginInput(const QString &hint, const QString &name, QWidget *parent)
{
    auto *input = new QLineEdit(parent);
    input->setObjectName(name);
    input->setPlaceholderText(hint);
    input->setMinimumHeight(40);
    return input;
}

} // namespace

void ApiErrorWidget::setSystemTestFactory(std::function<QWidget *()> factory)
{
    systemTestFactory() = std::move(factory);
}

ApiErrorWidget::ApiErrorWidget(std::optional<core::RestResult> result, QWidget *component,
                               QWidget *parent)
    : QWidget(parent)
{
    // Scrollable, so that the system test opened under the message gets the room it needs.
    QVBoxLayout *column = centredScrollColumn(this, 900, false);
    if (result) {
        qCDebug(lcErrorView) << "Error is RestResult" << result->messageOr(QString());
        // Checked before the connection flag, so this message wins over it. m_message stays null
        // on this path, and callers of messageLabel() have to allow for that.
        if (result->message == QLatin1String("session_error")) {
            column->addWidget(new SessionErrorWidget(this));
            if (component) {
                component->setParent(this); // owned, never shown
                component->hide();
            }
            return;
        }
    }
    // Without a result this is false, so a missing result ends in the general view with an empty
    // message.
    const bool connection = result && result->isConnectionError;
    setObjectName(connection ? QStringLiteral("connectionErrorView")
                             : QStringLiteral("generalErrorView"));
    column->addWidget(
        bigIcon(connection ? QStringLiteral("📶") : QStringLiteral("🛡"), 200, this));
    column->addWidget(titleLabel(connection ? Lang::txt(QStringLiteral("baglanti_hatasi"))
                                            : Lang::txt(QStringLiteral("hata")),
                                 this));
    auto *message = new QLabel(result ? result->messageOr(QString()) : QString(), this);
    m_message = message;
    message->setObjectName(QStringLiteral("errorMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    // A wrapped label in a centred column is given its narrowest width otherwise.
    message->setMinimumWidth(320);
    column->addWidget(message);
    if (component)
        column->addWidget(component, 0, Qt::AlignHCenter);
    if (!connection)
        return;
    // The button gives way to the system test, embedded under the message.
    auto *testButton = new widget::SButtonGrandient(
        Lang::txt(QStringLiteral("sistem_testi_yap")),
        [this, column] {
            // Looked up by name, because this handler is created before the button exists and
            // cannot capture it. The button is hidden at once but deleted later, since its own
            // click is still being handled.
            if (QWidget *button = findChild<QWidget *>(QStringLiteral("systemTestButton"))) {
                button->hide();
                button->deleteLater();
            }
            const auto &factory = systemTestFactory();
            QWidget *page = factory ? factory() : nullptr;
            // An unset factory and one that returns null both end in this text label, so page is
            // not null from here on.
            if (!page)
                page = new QLabel(Lang::txt(QStringLiteral("sistem_testi_yok")));
            page->setObjectName(QStringLiteral("embeddedSystemTest"));
            page->setMinimumHeight(420);
            // The layout reparents the page, so the view owns it from here and the factory must
            // not delete it.
            column->addWidget(page);
            // sizeHint() grows with the page, and the layout around this widget has to be told to
            // ask for it again.
            updateGeometry();
        },
        {}, this);
    testButton->setObjectName(QStringLiteral("systemTestButton"));
    column->addWidget(testButton, 0, Qt::AlignHCenter);
}

QSize ApiErrorWidget::sizeHint() const
{
    // Direct children only: an embedded page may hold a scroll area of its own, which would give
    // the wrong size.
    const auto *scroll = findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    if (!scroll || !scroll->widget())
        return QWidget::sizeHint();
    // Takes the larger value on each side: content of 500 by 700 and a base hint of 600 by 400
    // give 600 by 700.
    return scroll->widget()->sizeHint().expandedTo(QWidget::sizeHint());
}

SessionErrorWidget::SessionErrorWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sessionErrorView"));
    auto *column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    column->addWidget(bigIcon(QStringLiteral("🛡"), 120, this));
    column->addWidget(titleLabel(Lang::txt(QStringLiteral("oturumunuz_kapanmis")), this));
    auto *hint = new QLabel(Lang::txt(QStringLiteral("yeniden_giris_yapin")), this);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);

    // Holds two pages whose order setBusy() relies on: 0 is the form, 1 the busy bar.
    m_panel = new QStackedWidget(this);
    m_panel->setMaximumWidth(300);
    m_panel->setMinimumWidth(260);
    auto *form = new QWidget(m_panel);
    auto *formColumn = new QVBoxLayout(form);
    const auto &account = core::AppContext::instance().currentAccount;
    m_facility = reloginInput(Lang::txt(QStringLiteral("tesis_kodu")),
                              QStringLiteral("facilityInput"), form);
    m_facility->setReadOnly(true);
    m_facility->setText(account ? account->accountNo : QString());
    m_username =
        reloginInput(Lang::txt(QStringLiteral("username")), QStringLiteral("usernameInput"), form);
    m_username->setText(core::AccountService::getUsername());
    m_password =
        reloginInput(Lang::txt(QStringLiteral("password")), QStringLiteral("passwordInput"), form);
    m_password->setEchoMode(QLineEdit::Password);
    formColumn->addWidget(m_facility);
    formColumn->addWidget(m_username);
    formColumn->addWidget(m_password);
    widget::SButton::Options options;
    options.width = widget::SButton::fill;
    options.height = 44;
    options.onTab = [this] { onSubmit(); };
    auto *submit = new widget::SButton(Lang::txt(QStringLiteral("giris_yap")), options, form);
    submit->setObjectName(QStringLiteral("reloginButton"));
    formColumn->addWidget(submit);
    auto *divider = new QFrame(form);
    divider->setFrameShape(QFrame::HLine);
    formColumn->addWidget(divider);
    auto *home =
        new QPushButton(QStringLiteral("⌂  ") + Lang::txt(QStringLiteral("anasayfaya_don")), form);
    home->setObjectName(QStringLiteral("homeButton"));
    home->setFlat(true);
    // The theme paints button texts for a coloured button; this one sits on the page.
    home->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px; }")
                            .arg(signinPrimary().name()));
    connect(home, &QPushButton::clicked, this, [this] {
        // A login that succeeds restarts the program by itself, so leaving is refused until the
        // attempt is over.
        if (m_busy)
            return;
        auto &c = core::AppContext::instance();
        // Changed before AppStart is created, whose constructor reads the context and picks a
        // screen at once.
        c.currentAccount.reset();
        c.updateChecked = true;
        core::Navigator *root = nullptr;
        if (c.mainContext)
            root = core::Navigator::rootOf(c.mainContext);
        if (!root)
            root = core::Navigator::rootOf(this);
        // This view may go with the replaced routes, so nothing of it is touched afterwards.
        if (root)
            root->replaceAll(new AppStart);
    });
    formColumn->addWidget(home);
    m_panel->addWidget(form);
    QProgressBar *busy = widget::busyBar(QString(), m_panel, widget::kNativeBusyBar);
    busy->setFixedHeight(4);
    m_panel->addWidget(busy);
    addCentred(column, m_panel);
}

void SessionErrorWidget::setBusy(bool busy)
{
    m_busy = busy;
    m_panel->setCurrentIndex(busy ? 1 : 0);
}

void SessionErrorWidget::onSubmit()
{
    if (m_busy)
        return;
    const std::optional<LoginFields> fields =
        checkedLoginFields(this, m_facility, m_username, m_password);
    // Ends the attempt before the busy page appears, so the form stays in place for another try.
    if (!fields)
        return;
    // Goes first: the coroutine starts running inside the call below, and a failure before its
    // first suspension would already clear the flag again.
    setBusy(true);
    core::fireAndForget(giris(QPointer(this), fields->facility, fields->username, fields->password),
                        "re-login");
}

// Static, with its arguments by value, because the view can be destroyed while the login is
// awaited; self then reads null. The error text is carried out of the handlers so that exceptions
// and a plain refusal share one failure path.
QCoro::Task<> SessionErrorWidget::giris(QPointer<SessionErrorWidget> self, QString facility,
                                        QString username, QString password)
{
    // The new entry carries no lock settings of its own: the login keeps the ones it had.
    const std::optional<core::AccountModel> before = core::AppContext::instance().currentAccount;
    bool signedIn = false;
    QString failure;
    try {
        signedIn = co_await core::AccountService::relogin(QString(), facility, username, password);
    } catch (const core::ApiException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // An exception with an empty text ends here too, since signedIn is still false; it shows the
    // same toast as a refused login.
    if (!failure.isEmpty() || !signedIn) {
        if (!self)
            co_return;
        self->setBusy(false);
        // A catalogue key of our own, or the server's words as they are.
        if (failure.isEmpty())
            widget::Template::showToastAlert(self, QStringLiteral("bilgiler_hatali"));
        else
            widget::Template::showToastAlert(self, failure, {.useTranslate = false});
        co_return;
    }
    // From here on self is not used: a login that succeeded is completed even if its view has
    // gone.
    auto &current = core::AppContext::instance().currentAccount;
    if (current) {
        current->lockPasswordEnable = before ? before->lockPasswordEnable : std::nullopt;
        current->lockPassword = before ? before->lockPassword : std::nullopt;
        // A copy in the coroutine's own frame, since currentAccount can be reset or replaced while
        // the save is awaited.
        const core::AccountModel account = *current;
        co_await account.saveConfig();
    }
    core::AppContext::instance().updateChecked = true;
    restartSignedIn();
}

} // namespace shell
