/*
 * Loads, shows and stores one free warning text about a member. The notifier holds the text, the
 * loading flag and the outcome of the last load; init() starts the first load, save() hands the
 * editor's text to update(), and a successful update loads again. Each change signal runs sync(),
 * which picks the spinner, the error page or the editor from that state. Editor and text
 * controller mirror each other, so loaded text reaches the editor and typed text reaches the
 * controller.
 */
#include "module/musteri/view/profile/member_warning_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/musteri/view/widget/customer_form_parts.h"
#include "shell/api_error_widget.h"
#include "template/theme/theme_access.h"
#include "widget/button/icon_view.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_spinner.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace musteri {

using core::Lang;
using core::RestResult;

namespace {

Q_LOGGING_CATEGORY(lcMemberWarning, "stravon.musteri.warning")

// Logged outside the coroutines: the logging macro's local would live in their frames.
void logMemberWarning(const QString &text)
{
    qCWarning(lcMemberWarning).noquote() << text;
}

constexpr int kWarningToastMs = 1500;
constexpr int kWarningLines = 10;
const QColor kWarningRed(0xE5, 0x39, 0x35);

} // namespace

UserUyariNotifier::UserUyariNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_text(new widget::TextController({}, this))
{}

// Without a callback the message is dropped, which is also the case once the page's destructor has
// run.
void UserUyariNotifier::showMessage(const QString &text, std::optional<QColor> color)
{
    if (m_message)
        m_message(text, color);
}

QCoro::Task<> UserUyariNotifier::init(QString memberId)
{
    // Stored before the load, which reads it; a retry and a save use the same identifier later.
    userId = memberId;
    auto loading = loadData();
    co_await std::move(loading);
}

// Clears the loading flag at the end but does not raise it. The retry and update() raise it
// themselves before they call this.
QCoro::Task<> UserUyariNotifier::loadData()
{
    QPointer<UserUyariNotifier> self = this;
    // Keeps the API object alive during the request, even when the notifier is destroyed before
    // the answer comes.
    const std::shared_ptr<CustomerApi> calls = api;
    RestResult result;
    try {
        auto reading = calls->getUserUyari(userId);
        result = co_await std::move(reading);
    } catch (const std::exception &error) {
        result = RestResult::failure(QString::fromUtf8(error.what()));
    }
    // From here on members are used, so a notifier destroyed during the wait has to end the
    // coroutine.
    if (!self)
        co_return;
    if (result.success) {
        // A missing, null or non-text value counts as an empty warning: {"uyari": null} clears the
        // input.
        const QJsonValue stored = result.result.toObject().value(QStringLiteral("uyari"));
        m_text->setText(stored.isString() ? stored.toString() : QString());
        loadError.clear();
        // Never set back to false. If a later reload fails, `loadError` is what makes canSave()
        // false: loaded with an empty error allows saving, loaded with "x" does not.
        m_loaded = true;
    } else {
        // The input keeps what it had; the page shows the failure with a retry and does not save
        // until a load succeeded.
        loadError = result.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
        logMemberWarning(loadError);
    }
    // Comes last, so that sync() sees the new text and load outcome when the change signal
    // arrives.
    setLoadingStatus(false);
}

QCoro::Task<RestResult> UserUyariNotifier::update(QString text)
{
    // Refused without a server call. The reason is the last load error, or a general text when no
    // load has finished yet.
    if (!canSave())
        co_return RestResult::failure(
            loadError.isEmpty() ? Lang::txt(QStringLiteral("uyari_yuklenemedi")) : loadError);
    QPointer<UserUyariNotifier> self = this;
    const std::shared_ptr<CustomerApi> calls = api;
    setLoadingStatus(true);
    RestResult result;
    try {
        auto saving = calls->updateUserUyari(userId, text);
        result = co_await std::move(saving);
    } catch (const std::exception &error) {
        result = RestResult::failure(QString::fromUtf8(error.what()));
    }
    // The page is gone, but the server's answer still goes to the caller.
    if (!self)
        co_return result;
    if (result.success) {
        // The loading flag stays on after this message; the reload that follows clears it, so the
        // spinner covers both requests.
        showMessage(QStringLiteral("Uyarı Güncellendi"), std::nullopt);
        // The stored text is read back, as every other page will see it.
        auto reload = loadData();
        co_await std::move(reload);
        // The outcome of the save, even if the reload failed. In that case the page shows the load
        // error while the caller still gets success.
        co_return result;
    }
    const QString message = result.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    logMemberWarning(message);
    // The typed text stays in the input so that the user can try again.
    m_text->setText(text);
    showMessage(QStringLiteral("Uyarı Güncellenirken Hata Oluştu: ") + message, kWarningRed);
    // Nothing is reloaded on this path, so the flag has to be cleared here or the spinner would
    // stay.
    setLoadingStatus(false);
    co_return result;
}

// ---------------------------------------------------------------------------------------------

UserUyariGuncelle::UserUyariGuncelle(const core::ServerRecord &member, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new UserUyariNotifier(this))
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("memberWarningPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    m_spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(m_spinnerPage);
    spinnerLayout->addWidget(new widget::BusySpinner(48), 0, Qt::AlignCenter);
    m_stack->addWidget(m_spinnerPage);

    m_errorPage = new QWidget;
    auto *errorHost = new QVBoxLayout(m_errorPage);
    errorHost->setContentsMargins(0, 0, 0, 0);
    m_error = std::make_unique<LoadErrorSlot>(errorHost, [this] {
        // Raised before the load starts, so the spinner replaces the error page during the retry.
        m_notifier->setLoadingStatus(true);
        core::fireAndForget(m_notifier->loadData(), "warning reload");
    });
    m_stack->addWidget(m_errorPage);

    // The content: a header, the ten-line editor and the save button.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new widget::IconView(widget::Icons::warningAmberRounded, 28, kWarningRed));
    auto *title = new QLabel(Lang::txt(QStringLiteral("uyari")));
    QFont titleFont = title->font();
    titleFont.setPixelSize(22);
    titleFont.setBold(true);
    title->setFont(titleFont);
    header->addWidget(title, 1);
    column->addLayout(header);

    m_editor = new QPlainTextEdit;
    m_editor->setObjectName(QStringLiteral("warningEditor"));
    m_editor->setPlaceholderText(Lang::txt(QStringLiteral("abone_hakkinda_uyari_yazabilirsiniz")));
    m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const QMargins margins = m_editor->contentsMargins();
    // The space around the text, added to the height of ten lines. With a frame width of 1, top
    // and bottom margins of 1 and a document margin of 4 this is 2 + 2 + 8 = 12, so a line spacing
    // of 16 gives a height of 172. Longer texts scroll.
    const int frame = 2 * m_editor->frameWidth() + margins.top() + margins.bottom() +
                      2 * int(m_editor->document()->documentMargin());
    m_editor->setFixedHeight(m_editor->fontMetrics().lineSpacing() * kWarningLines + frame);
    column->addWidget(m_editor);

    m_save = new widget::SButton(Lang::txt(QStringLiteral("kaydet_guncelle")),
                                 {.onTab = [this] { core::fireAndForget(save(), "warning save"); },
                                  .bgColor = kWarningRed,
                                  .width = widget::SButton::fill});
    m_save->setObjectName(QStringLiteral("saveWarningButton"));
    column->addWidget(m_save);
    auto *panel = new widget::SContentPrimaryContainer(content);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_contentPage = new QWidget;
    auto *holderLayout = new QVBoxLayout(m_contentPage);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(panel);
    holderLayout->addStretch(1);
    m_stack->addWidget(m_contentPage);

    // The editor and the notifier's text follow each other.
    connect(m_notifier->textController(), &widget::TextController::textChanged, this,
            [this](const QString &text) {
                // Stops the echo between the two. Without the comparison each typed character
                // would come back through setPlainText(), which resets the cursor and the undo
                // history.
                if (m_editor->toPlainText() != text)
                    m_editor->setPlainText(text);
            });
    connect(m_editor, &QPlainTextEdit::textChanged, this,
            [this] { m_notifier->textController()->setText(m_editor->toPlainText()); });

    QPointer<UserUyariGuncelle> self = this;
    m_notifier->setMessageCallback([self](const QString &text, std::optional<QColor> color) {
        if (self)
            widget::ToastLayer::of(self)->show(text, color.value_or(tmpl::getColors().primary),
                                               kWarningToastMs);
    });
    connect(m_notifier, &core::ChangeNotifier::changed, this, &UserUyariGuncelle::sync);
    sync();
    // Started last, when the connections, the message callback and all the pages are in place to
    // receive the outcome.
    core::fireAndForget(m_notifier->init(member.get(QStringLiteral("objectId")).toString()),
                        "warning load");
}

UserUyariGuncelle::~UserUyariGuncelle()
{
    // The notifier is a child object and is destroyed only after this body, in the base class.
    // Clearing the callback keeps it from reaching a page that is already being torn down.
    m_notifier->setMessageCallback({});
}

bool UserUyariGuncelle::isShowingSpinner() const
{
    return m_stack->currentWidget() == m_spinnerPage;
}

bool UserUyariGuncelle::isShowingContent() const
{
    return m_stack->currentWidget() == m_contentPage;
}

QCoro::Task<> UserUyariGuncelle::save()
{
    // The busy test is made here and not in update(), which repeats only the canSave() test. Other
    // callers of update() have to check the loading flag themselves.
    if (m_notifier->isLoading() || !m_notifier->canSave())
        co_return;
    auto saving = m_notifier->update(m_editor->toPlainText());
    co_await std::move(saving);
}

void UserUyariGuncelle::sync()
{
    // Tested first because `loadError` keeps the previous failure during a retry; otherwise the
    // error page would stay up until the answer came.
    if (m_notifier->isLoading()) {
        m_stack->setCurrentWidget(m_spinnerPage);
        return;
    }
    m_error->show(m_notifier->loadError, 1);
    // Without a successful load the stored warning is unknown: the page offers the retry only.
    m_stack->setCurrentWidget(m_notifier->canSave() ? m_contentPage : m_errorPage);
}

} // namespace musteri
