/*
 * Loads a member's packages and the sale catalogue with one request and keeps them beside the
 * only-active switch and the search text. load() numbers its request, awaits the call and lets
 * just the newest one change the state: a success replaces both lists, a failure is stored and
 * leaves them alone. The switch is kept in the preferences as its negation, which init() reads;
 * the constructor does not.
 */
#include "module/abonelik/notifier/profile_pack_notifier.h"

#include "core/app_context.h"
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_api.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QSettings>

Q_LOGGING_CATEGORY(lcProfilePacks, "stravon.abonelik.profilepacks")

namespace abonelik {

namespace {

// Outside the coroutine: a logging statement inside one puts a type of this file into its frame.
void profilePacksWarning(const QString &reason)
{
    qCWarning(lcProfilePacks).noquote() << "member packages not read:" << reason;
}

// Entries that are not objects are skipped, and a value that is not an array gives an empty list.
QList<QJsonObject> objectsOf(const QJsonValue &list)
{
    QList<QJsonObject> objects;
    for (const QJsonValue &value : list.toArray()) {
        if (value.isObject())
            objects.append(value.toObject());
    }
    return objects;
}

} // namespace

ProfilePackNotifier::ProfilePackNotifier(QString userId, QObject *parent)
    : core::BaseNotifier(parent)
    , m_userId(std::move(userId))
    , m_client(std::make_unique<AbonelikApi>())
    , m_search(new widget::TextController(QString(), this))
{
    // The default call holds the raw client pointer, which m_client owns.
    AbonelikApi *api = m_client.get();
    m_call = [api](QString userId) { return api->getUserPackets(std::move(userId)); };
    connect(m_search, &widget::TextController::textChanged, this, [this] { notifyListeners(); });
}

ProfilePackNotifier::~ProfilePackNotifier() = default;

void ProfilePackNotifier::init()
{
    const QVariant stored =
        core::AppContext::instance().preferences().value(QString::fromLatin1(kPackHepsiKey));
    // An unset preference has to be told apart from a stored false, because toBool() gives false
    // for an invalid QVariant and would turn the mode on.
    m_activeStatus = stored.isValid() && !stored.toBool();
}

void ProfilePackNotifier::setActiveStatus(bool active)
{
    m_activeStatus = active;
    core::AppContext::instance().preferences().setValue(QString::fromLatin1(kPackHepsiKey),
                                                        !active);
    notifyListeners();
}

QCoro::Task<> ProfilePackNotifier::load()
{
    const quint64 request = m_loads.next();
    setLoadingStatus(true);
    const LoadCall call = m_call;
    const QString userId = m_userId;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(this, m_loads, request, [call, userId] { return call(userId); });
    const core::CallOutcome outcome = co_await std::move(pending);
    // A superseded load leaves the loading status alone too, because the newer load has set it.
    if (!outcome.latest)
        co_return;
    if (outcome.ok()) {
        const QJsonObject result = outcome.result.result.toObject();
        QList<MemberPackage> packages;
        for (const QJsonObject &record : objectsOf(result.value(QLatin1String("userPackets"))))
            packages.append(readMemberPackage(record));
        m_packages = packages;
        m_catalogue = objectsOf(result.value(QLatin1String("salePackets")));
        m_loadFailure.reset();
        m_loaded = true;
        ++m_dataVersion;
    } else {
        // The reply is kept with its message replaced by the notice text; the lists and m_loaded
        // stay as the last good load left them.
        core::RestResult failure = outcome.result;
        failure.message = outcome.failureNotice();
        m_loadFailure = failure;
        profilePacksWarning(outcome.failureText());
    }
    ++m_finishedLoads;
    setLoadingStatus(false);
}

} // namespace abonelik
