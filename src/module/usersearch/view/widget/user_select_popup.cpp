/*
 * Wraps an element so that a click or tap on it opens the member search dialog, and hands the
 * chosen record to the callback. showUserSelectionDialog gives the dialog functions for keeping
 * the text, searching and forgetting, then waits for it to finish. Each search takes a new id from
 * m_searches, and searchUnder drops a result whose id is no longer current. The dialog belongs to
 * the window and can outlive the trigger, so these functions hold a QPointer to it.
 */
#include "module/usersearch/public/user_select_popup.h"

#include "core/async/fire_and_forget.h"
#include "core/session/core_user_provider.h"
#include "module/usersearch/view/widget/user_search_dialog.h"
#include "widget/dialog/dialog_finished.h"

#include <QAbstractButton>
#include <QCoroSignal>
#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <exception>

namespace usersearch {

namespace {

QCoro::Task<core::RestResult> serverSearch(QString text)
{
    // Lives in the coroutine's frame, so it lasts until the awaited request is done.
    core::CoreUserProvider provider;
    co_return co_await provider.searchUser(std::move(text));
}

// Free of the trigger's lifetime: the trigger may go while the request is on its way.
QCoro::Task<std::optional<core::RestResult>>
searchUnder(QPointer<UserSelectPopup> popup, SearchSource source, quint64 id, QString text)
{
    core::RestResult result;
    try {
        result = co_await source(std::move(text));
    } catch (const std::exception &failure) {
        // A malformed reply, say: reported like a refusal, with the failure's text.
        result = core::RestResult::failure(QString::fromUtf8(failure.what()));
    }
    // Tested after the wait, so a late failure is dropped just like a late result. The popup must
    // be tested first, as the id is asked of it.
    if (!popup || !popup->isCurrentSearch(id))
        co_return std::nullopt;
    co_return result;
}

// Gives the search function in showUserSelectionDialog a task of the same type to return once the
// trigger is gone.
QCoro::Task<std::optional<core::RestResult>> noSearch()
{
    co_return std::nullopt;
}

} // namespace

UserSelectPopup::UserSelectPopup(QWidget *child, OnSelect onSelect, std::optional<QString> title,
                                 QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_onSelect(std::move(onSelect))
    , m_title(std::move(title))
    , m_source(serverSearch)
{
    setObjectName(QStringLiteral("userSelectPopup"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!m_child)
        return;
    layout->addWidget(m_child);
    // The trigger takes the room its element would take on its own.
    setSizePolicy(m_child->sizePolicy());
    // A button opens on its click (mouse or keyboard); any other element on a tap.
    if (auto *button = qobject_cast<QAbstractButton *>(m_child))
        connect(button, &QAbstractButton::clicked, this, &UserSelectPopup::openFromTap);
    else
        m_child->installEventFilter(this);
    m_child->setCursor(Qt::PointingHandCursor);
}

UserSelectPopup::~UserSelectPopup()
{
    // The open dialog closes with the trigger, without a choice: nothing is handed over.
    m_searches.invalidate();
    // Rejecting leaves chosen() empty, so the waiting coroutine finds no record to pass on.
    if (m_dialog)
        m_dialog->reject();
}

UserSearchDialog *UserSelectPopup::dialog() const
{
    return m_dialog.data();
}

bool UserSelectPopup::isCurrentSearch(quint64 id) const
{
    return m_searches.isCurrent(id);
}

bool UserSelectPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_child && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A press that is dragged off the element does not open the dialog: on a child 100 wide, a
        // release at x = 120 is ignored. The event is still passed on, so the element can react to
        // it as well.
        if (mouse->button() == Qt::LeftButton &&
            m_child->rect().contains(mouse->position().toPoint()))
            openFromTap();
    }
    return QWidget::eventFilter(watched, event);
}

void UserSelectPopup::openFromTap()
{
    // The pointer is a parameter, not a capture: parameters are moved into the coroutine's frame,
    // while captures would vanish with the temporary lambda at the first suspension.
    core::fireAndForget(
        [](QPointer<UserSelectPopup> self) -> QCoro::Task<> {
            if (self)
                co_await self->showUserSelectionDialog();
        }(QPointer<UserSelectPopup>(this)),
        "member search dialog");
}

QCoro::Task<std::optional<core::RestResult>> UserSelectPopup::performSearch(QString text)
{
    // Taking the next id is what makes an earlier search stale, so it happens as soon as the
    // search is asked for.
    return searchUnder(QPointer<UserSelectPopup>(this), m_source, m_searches.next(),
                       std::move(text));
}

QCoro::Task<std::optional<core::ServerRecord>> UserSelectPopup::showUserSelectionDialog()
{
    // One dialog at a time: a further tap gets no record and leaves the open dialog as it is.
    if (m_dialog)
        co_return std::nullopt;
    QPointer<UserSelectPopup> self(this);
    UserSearchDialog::Setup setup;
    // No title becomes an empty one, for which the dialog uses its own translated text.
    setup.title = m_title.value_or(QString());
    setup.text = m_text;
    setup.keepText = [self](const QString &text) {
        if (self)
            self->m_text = text;
    };
    setup.search = [self](QString text) {
        if (!self)
            return noSearch();
        return self->performSearch(std::move(text));
    };
    setup.forget = [self] {
        if (self)
            self->m_searches.invalidate();
    };
    setup.delay = m_delayFactory;

    QPointer<UserSearchDialog> dialog = new UserSearchDialog(window(), std::move(setup));
    m_dialog = dialog;
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    std::optional<core::ServerRecord> chosen;
    // The window may have destroyed the dialog during the wait; then there is no choice. Otherwise
    // the record is copied out before the dialog is deleted.
    if (dialog) {
        chosen = dialog->chosen();
        dialog->deleteLater();
    }
    // Without the trigger its callback is gone too, but a caller awaiting this task still gets the
    // record.
    if (!self)
        co_return chosen;
    if (chosen && m_onSelect)
        m_onSelect(*chosen);
    co_return chosen;
}

} // namespace usersearch
