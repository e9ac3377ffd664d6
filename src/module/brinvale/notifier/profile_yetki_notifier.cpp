/*
 * Keeps the edited staff user in step with the server: a role change goes out through the saver
 * and is then read back through the reader, so the record shows what the reply states. Reads from
 * fetch() and updateRole() share one generation counter, and the newest wins. The notifier may be
 * destroyed during a co_await, so the coroutines hold a QPointer to it and test that before
 * touching members again.
 */
#include "module/brinvale/notifier/profile_yetki_notifier.h"

#include "core/async/coroutine_log.h"
#include "core/session/core_user_provider.h"
#include "page/awaited_save.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>
#include <exception>

namespace brinvale {

Q_LOGGING_CATEGORY(lcYetki, "stravon.brinvale.yetki")

namespace {

QCoro::Task<core::RestResult> readRoles(QString userId)
{
    // The provider is a local of the coroutine frame, so it lives until the awaited call has
    // finished.
    core::CoreUserProvider provider;
    co_return co_await provider.getUserRolesWithId(std::move(userId));
}

QCoro::Task<core::RestResult> saveRole(QString role, QString type, QString userId)
{
    core::CoreUserProvider provider;
    co_return co_await provider.userRole(std::move(role), std::move(type), std::move(userId));
}

} // namespace

ProfileYetkiNotifier::ProfileYetkiNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_reader(readRoles)
    , m_saver(saveRole)
{
    setObjectName(QStringLiteral("profileYetkiNotifier"));
}

void ProfileYetkiNotifier::init(core::ServerRecord user, bool v1Mode)
{
    m_user = std::move(user);
    m_v1Mode = v1Mode;
    // False leaves the page as it is, which is "panel" on a new notifier.
    if (v1Mode)
        m_page = QStringLiteral("v1");
}

core::ServerRecord ProfileYetkiNotifier::userFromReply(const QJsonObject &result)
{
    core::ServerRecord user(QStringLiteral("_User"), result);
    const QJsonValue branch = result.value(QStringLiteral("branch"));
    // A branch that is missing or not an object is left as the reply gave it.
    if (branch.isObject())
        user.set(QStringLiteral("branch"),
                 core::ServerRecord(QStringLiteral("Branch"), branch.toObject()).toJson());
    return user;
}

QCoro::Task<bool> ProfileYetkiNotifier::reread()
{
    QPointer<ProfileYetkiNotifier> self(this);
    const quint64 generation = m_reads.next();
    // Copied into the frame, because setReader() could replace the member, or the notifier could
    // go, while the read is suspended.
    Reader reader = m_reader;
    QString userId = m_user.objectId();
    core::RestResult result;
    try {
        result = co_await reader(std::move(userId));
    } catch (const std::exception &error) {
        core::logInfo(lcYetki).noquote() << "Yetki okuma hatası: " << error.what();
        co_return false;
    }
    // A read started later (another toggle's, or a fetch) owns the record now: this reply
    // may predate a change that one already shows.
    if (!self || !m_reads.isCurrent(generation))
        co_return false;
    // A success whose body is not an object counts as a failure, so the old record stays.
    if (!result.success || !result.result.isObject()) {
        core::logInfo(lcYetki).noquote() << "Yetki okuma hatası: " << result.messageOr(QString());
        co_return false;
    }
    m_user = userFromReply(result.result.toObject());
    co_return true;
}

QCoro::Task<> ProfileYetkiNotifier::fetch()
{
    QPointer<ProfileYetkiNotifier> self(this);
    ++m_fetching;
    setLoadingStatus(true);
    co_await reread();
    if (!self)
        co_return;
    // Two fetches overlap: the spinner stays until the last one is back.
    if (--m_fetching == 0)
        setLoadingStatus(false);
}

QCoro::Task<> ProfileYetkiNotifier::updateRole(QString role, QString type)
{
    QPointer<ProfileYetkiNotifier> self(this);
    core::logInfo(lcYetki).noquote() << "updateRole > ";
    core::logInfo(lcYetki).noquote() << role;
    const Saver saver = m_saver;
    const QString userId = m_user.objectId();
    // The role shows as pending until the answer; the reread below shows what the server holds.
    const core::SaveBusy pending{.set = [self, role](bool on) {
        // Switching off is silent, since the notification after the reread shows the cleared key
        // and the new record together. With two changes of one key in flight the list holds it
        // twice, and removeOne() leaves one entry when the first returns.
        if (on)
            self->m_pendingRoles.append(role);
        else
            self->m_pendingRoles.removeOne(role);
        if (on)
            self->notifyListeners();
    }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, pending, [saver, role, type, userId] { return saver(role, type, userId); });
    co_await std::move(saving);
    if (!self)
        co_return;
    // The save's result is not looked at, so a reread follows a refusal too.
    co_await reread();
    if (!self)
        co_return;
    notifyListeners();
}

void ProfileYetkiNotifier::setPage(const QString &page)
{
    m_page = page;
    notifyListeners();
}

ProfileYetkiNotifier *ProfileYetkiNotifier::of(const QWidget *widget)
{
    // Starts at the widget itself and looks at direct children on each level, so the nearest
    // enclosing notifier is found; a null widget skips the loop and gives null.
    for (const QObject *object = widget; object; object = object->parent()) {
        if (auto *notifier =
                object->findChild<ProfileYetkiNotifier *>(QString(), Qt::FindDirectChildrenOnly))
            return notifier;
    }
    return nullptr;
}

} // namespace brinvale
