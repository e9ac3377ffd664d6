#include "module/crm/notifier/lead/lead_pano_notifier.h"

#include "core/async/awaited_call.h"

#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace crm {

namespace {

//! Boards up to this many leads are grouped before they show; longer ones show their first
//! `kFirstLook` leads while the rest are grouped on a worker.
constexpr qsizetype kWholeAtOnce = 4000;
constexpr qsizetype kFirstLook = 1000;

LeadPanoNotifier::Seam &lpSeam()
{
    static LeadPanoNotifier::Seam seam;
    return seam;
}

std::optional<QString> lpId(const std::optional<core::ServerRecord> &record)
{
    if (!record)
        return std::nullopt;
    return record->objectId();
}

//! The record of `list` with the same id, or none.
std::optional<core::ServerRecord> lpKept(const std::optional<core::ServerRecord> &chosen,
                                         const QList<core::ServerRecord> &list)
{
    return keptRepresentative(chosen, list);
}

} // namespace

void LeadPanoNotifier::setSeam(Seam seam)
{
    lpSeam() = std::move(seam);
}

LeadPanoNotifier::LeadPanoNotifier(QList<core::ServerRecord> branches,
                                   std::optional<core::ServerRecord> currentBranch, QObject *parent)
    : core::BaseNotifier(parent)
    , m_branches(std::move(branches))
{
    if (m_branches.size() == 1)
        m_branch = currentBranch ? currentBranch : m_branches.first();
}

void LeadPanoNotifier::setBranch(std::optional<core::ServerRecord> branch)
{
    m_branch = std::move(branch);
    // The category drop-down is hidden without a branch; a choice hidden with it must not
    // narrow the board.
    if (!m_branch)
        m_category.reset();
    notifyListeners();
}

void LeadPanoNotifier::setCategory(std::optional<core::ServerRecord> category)
{
    m_category = std::move(category);
    notifyListeners();
}

void LeadPanoNotifier::setOwner(std::optional<core::ServerRecord> owner)
{
    m_owner = std::move(owner);
    notifyListeners();
}

void LeadPanoNotifier::setSource(std::optional<core::ServerRecord> source)
{
    m_source = std::move(source);
    notifyListeners();
}

void LeadPanoNotifier::setBusy(int delta)
{
    m_busy += delta;
    setLoadingStatus(m_busy > 0);
}

QCoro::Task<core::RestResult>
LeadPanoNotifier::call(std::function<QCoro::Task<core::RestResult>()> request, bool boardLoad)
{
    if (lpSeam())
        return lpSeam()(std::move(request), boardLoad);
    return request();
}

QCoro::Task<> LeadPanoNotifier::init()
{
    const QPointer<LeadPanoNotifier> self(this);
    const quint64 request = m_initRequests.next();
    setBusy(1);
    const std::shared_ptr<LeadApi> api = m_api;
    const std::optional<QString> branch = lpId(m_branch);
    auto task = core::awaitLatestCall(this, m_initRequests, request, [self, api, branch] {
        return self->call([api, branch] { return api->initLeadPano(branch); }, false);
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return;
    if (outcome.latest) {
        if (outcome.ok()) {
            const QJsonObject result = outcome.result.result.toObject();
            m_staffList = recordsOf(result.value(QStringLiteral("staffList")));
            m_categories = recordsOf(result.value(QStringLiteral("categories")));
            m_category = lpKept(m_category, m_categories);
            m_owner = lpKept(m_owner, m_staffList);
            if (m_sources.isEmpty())
                m_sources = recordsOf(result.value(QStringLiteral("sources")));
            m_failure.clear();
        } else {
            m_failure = outcome.failureNotice();
        }
    }
    setBusy(-1);
}

QCoro::Task<> LeadPanoNotifier::load()
{
    const QPointer<LeadPanoNotifier> self(this);
    const quint64 request = m_loadRequests.next();
    setBusy(1);
    const std::shared_ptr<LeadApi> api = m_api;
    const std::optional<QString> branch = lpId(m_branch);
    const std::optional<QString> category = lpId(m_category);
    const std::optional<QString> owner = lpId(m_owner);
    const std::optional<QString> source = lpId(m_source);
    auto task = core::awaitLatestCall(
        this, m_loadRequests, request, [self, api, branch, category, owner, source] {
            return self->call(
                [api, branch, category, owner, source] {
                    return api->getLeadPano(branch, category, owner, source);
                },
                true);
        });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return;
    bool onWorker = false;
    if (outcome.latest) {
        if (outcome.ok()) {
            m_failure.clear();
            onWorker = applyBoard(outcome.result.result.toObject(), request);
        } else {
            m_failure = outcome.failureNotice();
        }
    }
    // A long board is still being grouped: its worker ends the load.
    if (!onWorker)
        setBusy(-1);
    if (outcome.latest)
        emit loadFinished();
}

bool LeadPanoNotifier::applyBoard(const QJsonObject &result, quint64 request)
{
    QStringList columns;
    for (const QJsonValue &status : result.value(QStringLiteral("statusList")).toArray())
        columns.append(status.toVariant().toString());
    const QJsonArray items = result.value(QStringLiteral("items")).toArray();
    if (items.size() < kWholeAtOnce) {
        m_groups = groupBoard(columns, items);
        return false;
    }
    // A long board shows its first cards at once, still loading, and its columns and counts
    // whole once a worker has grouped every lead. The first look reads a copy of its own: the
    // worker has the reply to itself until it is done.
    QJsonArray first;
    for (qsizetype i = 0; i < kFirstLook; ++i)
        first.append(items.at(i));
    m_groups = groupBoard(
        columns,
        QJsonDocument::fromJson(QJsonDocument(first).toJson(QJsonDocument::Compact)).array());
    m_groups.complete = false;
    // The groups travel behind a pointer, and the watcher hands them over: no coroutine here
    // returns them by value.
    using Grouped = std::shared_ptr<const BoardGroups>;
    auto *watcher = new QFutureWatcher<Grouped>(this);
    connect(watcher, &QFutureWatcher<Grouped>::finished, this, [this, watcher, request] {
        watcher->deleteLater();
        setBusy(-1);
        // A later load shows its own reply.
        if (!m_loadRequests.isCurrent(request))
            return;
        m_groups = *watcher->result();
        emit loadFinished();
    });
    watcher->setFuture(QtConcurrent::run([columns, items] {
        return std::make_shared<const BoardGroups>(groupBoard(columns, items));
    }));
    return true;
}

} // namespace crm
