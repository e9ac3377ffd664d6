/*
 * Keeps the state of a profile and loads its member in a coroutine. A fetch takes a request
 * number, announces the loading state, waits, and writes its outcome only if this object still
 * exists and no later fetch has started. Page changes are synchronous and leave the load alone.
 */
#include "core/notifier/profile_nav_notifier.h"

#include "core/session/core_user_provider.h"

#include <QScrollBar>
#include <exception>

namespace core {

ProfileNavNotifier::ProfileNavNotifier(QObject *parent)
    : ChangeNotifier(parent)
    , m_provider(std::make_shared<CoreUserProvider>())
{}

ProfileNavNotifier::~ProfileNavNotifier() = default;

QCoro::Task<> ProfileNavNotifier::fetchUserData(QString objectId)
{
    // The object can be destroyed while the coroutine is suspended, so after the wait members are
    // reached through this guarded pointer, not through `this`.
    QPointer<ProfileNavNotifier> self = this;
    const quint64 request = m_requests.next();
    m_userId = objectId;
    m_loading = true;
    m_error.reset();
    notifyListeners();

    // The request keeps its client alive even if the profile closes while it runs.
    const auto provider = m_provider;
    // The copy lives in the coroutine frame, so the callable outlasts its own suspended task even
    // if the member is replaced.
    const auto loader = m_loader;
    std::optional<QString> error;
    std::optional<ServerRecord> user;
    try {
        RestResult result;
        if (loader)
            result = co_await loader(objectId);
        else
            result = co_await provider->getUserWithId(objectId);
        // A reply that reports failure joins thrown errors in one handler; without a message the
        // error text is empty.
        if (!result.success)
            throw std::runtime_error(result.message.value_or(QString()).toStdString());
        user = result.resultObject;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    // A profile opened for another member meanwhile owns the state now.
    if (!self || !self->m_requests.isCurrent(request))
        co_return;
    if (error)
        self->m_error = QStringLiteral("Bir hata oluştu: ") + *error;
    else if (user)
        self->m_user = user;
    self->m_loading = false;
    self->notifyListeners();
}

void ProfileNavNotifier::changePage(const QString &key)
{
    m_selectedPage = key;
    m_mobilePage = key;
    if (m_scrollArea)
        m_scrollArea->verticalScrollBar()->setValue(0);
    notifyListeners();
}

void ProfileNavNotifier::mobilePageClose()
{
    m_mobilePage.clear();
    notifyListeners();
}

} // namespace core
