/*
 * Keeps one calendar's entries in a hash, with their order in a separate list, and runs the loads,
 * saves, deletions and time changes as coroutines. An operation sends its request, waits, checks
 * that the notifier still exists and only then merges the reply into the entries. One counter,
 * `m_generation`, ties loads and changes together: a load takes a number before it is sent, and
 * adds, edits and time changes stamp their entry with a later one, so that an older reply can't
 * undo them. Adding and editing read the form's fields when called, so these have to be filled
 * first.
 */
#include "module/crm/notifier/calendar/crm_calendar_notifier.h"

#include "core/i18n/lang.h"
#include "widget/calendar/prepare_latest.h"
#include "widget/model/text_controller.h"

#include <QPointer>
#include <QSet>

namespace crm {

namespace {

// The days 2024-03-01 and 2024-03-31 give "2024-03-01|2024-03-31". Loads compete only under an
// equal key, so overlapping but different ranges don't overtake each other.
QString ccRangeKey(const QDate &first, const QDate &last)
{
    return first.toString(Qt::ISODate) + u'|' + last.toString(Qt::ISODate);
}

//! A range's entries read from its reply's records, on a pool: a busy month takes a while.
QList<Meeting> ccMeetingsOf(const QList<core::ServerRecord> &records)
{
    // Works on its argument alone and touches no notifier state, which lets it run on another
    // thread. A record that doesn't read as an entry is skipped, so the list can be shorter than
    // what was reserved.
    QList<Meeting> meetings;
    meetings.reserve(records.size());
    for (const core::ServerRecord &record : records) {
        if (std::optional<Meeting> meeting = meetingFromRecord(record.toJson()))
            meetings.append(std::move(*meeting));
    }
    return meetings;
}

core::RestResult ccRefused(const QString &key)
{
    return core::RestResult::failure(core::Lang::txt(key));
}

} // namespace

CrmCalendarNotifier::CrmCalendarNotifier(QObject *parent)
    : BaseNotifier(parent)
    , startDate(QDateTime::currentDateTime())
    , endDate(QDateTime::currentDateTime())
    , messageController(new widget::TextController(QString(), this))
    , startTimeController(new widget::TextController(QString(), this))
    , endTimeController(new widget::TextController(QString(), this))
{}

CrmCalendarNotifier::~CrmCalendarNotifier() = default;

QList<Meeting> CrmCalendarNotifier::meetings() const
{
    // Every identifier in `m_order` has an entry in `m_byId`: `store` adds to both and the
    // removals take from both. The lookup below relies on that and doesn't test for the end.
    QList<Meeting> list;
    list.reserve(m_order.size());
    for (const QString &id : m_order)
        list.append(*m_byId.constFind(id));
    return list;
}

// Gives a copy, so a caller can keep it across a wait while the hash changes.
std::optional<Meeting> CrmCalendarNotifier::meeting(const QString &id) const
{
    const auto found = m_byId.constFind(id);
    if (found == m_byId.constEnd())
        return std::nullopt;
    return *found;
}

bool CrmCalendarNotifier::changedSince(const QString &id, quint64 generation) const
{
    // An entry with no stamp counts as 0, below any load's number, since these start at 1. A load
    // numbered 5 finds an edit stamped 6 newer than itself (6 > 5) and leaves the entry alone; a
    // load numbered 7 may replace it.
    return m_touched.value(id, 0) > generation;
}

void CrmCalendarNotifier::store(Meeting meeting)
{
    // A new entry goes to the end of the order and a changed one keeps its place. An equal one
    // returns early without raising `m_revision`, which spares the page a rebuild.
    const auto held = m_byId.find(meeting.id);
    if (held == m_byId.end()) {
        m_order.append(meeting.id);
        m_byId.insert(meeting.id, std::move(meeting));
    } else if (*held != meeting) {
        *held = std::move(meeting);
    } else {
        return;
    }
    ++m_revision;
}

QCoro::Task<> CrmCalendarNotifier::loadMeetings(QDate first, QDate last)
{
    const QPointer<CrmCalendarNotifier> self(this);
    const QString key = ccRangeKey(first, last);
    // Taken before the request goes out, so any change made while it runs gets a higher number.
    const quint64 generation = ++m_generation;
    // A newer load of the same range answers for it (the map keeps each entry where it is).
    core::LatestRequest &loads = m_rangeLoads[key];
    const quint64 request = loads.next();
    setLoadingStatus(true);
    const auto [from, to] = queryRange(first, last);
    QCoro::Task<core::RestResult> loading = m_api.getCalendar(from, to);
    const core::RestResult reply = co_await std::move(loading);
    // Has to come before `loads` is used again: the reference points into this notifier's own map
    // and ends with it.
    if (!self)
        co_return;
    // An overtaken load leaves the failure as it is. The kept failure stays until a load's entries
    // arrive.
    if (loads.isCurrent(request) && !reply.success)
        m_failure = reply;
    if (loads.isCurrent(request) && reply.success) {
        // The bound copy of the records belongs to the job, so the pool's thread never reads from
        // this coroutine's frame.
        std::function<QList<Meeting>()> reading = std::bind(&ccMeetingsOf, reply.items);
        QCoro::Task<std::optional<QList<Meeting>>> read = widget::prepareLatest(
            this, loads, request, QThreadPool::globalInstance(), std::move(reading));
        std::optional<QList<Meeting>> arrived = co_await std::move(read);
        if (!self)
            co_return;
        if (arrived) {
            m_failure.reset();
            QSet<QString> listed;
            for (const Meeting &meeting : std::as_const(*arrived))
                listed.insert(meeting.id);
            // An entry is removed only if the reply doesn't list it, it lies in the range asked
            // for and it hasn't changed since the request. After a load of March, a held April
            // entry is missing from the reply too, but it is out of range and stays. `erase`
            // already gives the next position, so only the other branch steps on.
            for (auto it = m_order.begin(); it != m_order.end();) {
                const Meeting &held = *m_byId.constFind(*it);
                if (!listed.contains(*it) && meetingInRange(held, from, to) &&
                    !changedSince(*it, generation)) {
                    m_byId.remove(*it);
                    it = m_order.erase(it);
                    ++m_revision;
                } else {
                    ++it;
                }
            }
            // An entry changed here after the request was sent keeps that change; the reply still
            // describes its former state.
            for (Meeting &meeting : *arrived) {
                if (!changedSince(meeting.id, generation))
                    store(std::move(meeting));
            }
        }
    }
    setLoadingStatus(false);
}

std::optional<core::RestResult> CrmCalendarNotifier::formRefusal(SaveSpan &span,
                                                                 bool requireText) const
{
    // `addAppointment` asks for a text and `editAppointment` doesn't.
    if (requireText && messageController->text().trimmed().isEmpty())
        return ccRefused(QStringLiteral("etkinlik_basligi_yazin"));
    // `span` is written even when the times are refused, so callers may use it only when nothing
    // is returned. The refusal is a translation key that `ccRefused` turns into text.
    span = saveSpan(startDate, startTimeController->text(), endDate, endTimeController->text(),
                    allDay);
    if (!span.refusal.isEmpty())
        return ccRefused(span.refusal);
    return std::nullopt;
}

Meeting CrmCalendarNotifier::fromReply(const core::RestResult &reply, const QString &id,
                                       const Meeting &kept) const
{
    // Starts from `kept`, so the customer's fields come from the form and not from the reply. If
    // the record can't be read, the other fields stay as in `kept` too.
    Meeting meeting = kept;
    const QJsonObject record = reply.resultObject ? reply.resultObject->toJson() : QJsonObject();
    if (std::optional<Meeting> read = meetingFromRecord(record)) {
        meeting.type = read->type;
        meeting.message = read->message;
        meeting.start = read->start;
        meeting.end = read->end;
        meeting.color = read->color;
        meeting.allDay = read->allDay;
    }
    // Set last, so the entry carries the caller's identifier whatever the record held.
    meeting.id = id;
    return meeting;
}

QCoro::Task<core::RestResult> CrmCalendarNotifier::addAppointment()
{
    SaveSpan span;
    // Returns before the loading flag is touched, so a refused form causes no flicker.
    if (std::optional<core::RestResult> refused = formRefusal(span, true))
        co_return *refused;
    const QPointer<CrmCalendarNotifier> self(this);
    // Holds the customer as chosen now; the form may change while the request runs.
    Meeting kept;
    if (selectedCustomer) {
        kept.customerId = selectedCustomer->objectId();
        kept.customerName = selectedCustomer->get(QStringLiteral("nameSurname")).toString();
        kept.customerAvatar = selectedCustomer->get(QStringLiteral("avatarUrl")).toString();
    }
    setLoadingStatus(true);
    QCoro::Task<core::RestResult> sending = m_api.addAppointment(
        span.start, span.end, allDay, messageController->text().trimmed(),
        kept.customerId.isEmpty() ? std::nullopt : std::optional(kept.customerId));
    const core::RestResult reply = co_await std::move(sending);
    if (!self)
        co_return reply;
    // Without an identifier there is no key to store the entry under; the caller still gets the
    // reply.
    if (reply.success && reply.resultObject && !reply.resultObject->objectId().isEmpty()) {
        // The stamp keeps the new entry through a load that was sent earlier and can't list it:
        // with load 3 and stamp 4, the removal is skipped.
        m_touched.insert(reply.resultObject->objectId(), ++m_generation);
        store(fromReply(reply, reply.resultObject->objectId(), kept));
    }
    setLoadingStatus(false);
    co_return reply;
}

QCoro::Task<core::RestResult> CrmCalendarNotifier::editAppointment(QString id)
{
    // A copy, because the hash may change during the wait.
    const std::optional<Meeting> held = meeting(id);
    if (!held)
        co_return core::RestResult();
    SaveSpan span;
    if (std::optional<core::RestResult> refused = formRefusal(span, false))
        co_return *refused;
    const QPointer<CrmCalendarNotifier> self(this);
    Meeting kept = *held;
    // Cleared first, so that saving with no customer selected drops the former one from the entry.
    kept.customerId.clear();
    kept.customerName.clear();
    kept.customerAvatar.clear();
    if (selectedCustomer) {
        kept.customerId = selectedCustomer->objectId();
        kept.customerName = selectedCustomer->get(QStringLiteral("nameSurname")).toString();
        kept.customerAvatar = selectedCustomer->get(QStringLiteral("avatarUrl")).toString();
    }
    setLoadingStatus(true);
    QCoro::Task<core::RestResult> sending = m_api.updateAppointment(
        id, span.start, span.end, allDay, messageController->text().trimmed(),
        kept.customerId.isEmpty() ? std::nullopt : std::optional(kept.customerId), held->type);
    const core::RestResult reply = co_await std::move(sending);
    if (!self)
        co_return reply;
    // A load or a deletion may have removed the entry meanwhile; it isn't brought back.
    if (reply.success && m_byId.contains(id)) {
        m_touched.insert(id, ++m_generation);
        store(fromReply(reply, id, kept));
    }
    setLoadingStatus(false);
    co_return reply;
}

QCoro::Task<core::RestResult> CrmCalendarNotifier::deleteAppointment(QString id, QString type)
{
    const QPointer<CrmCalendarNotifier> self(this);
    setLoadingStatus(true);
    QCoro::Task<core::RestResult> sending = m_api.deteleAppointment(id, type);
    const core::RestResult reply = co_await std::move(sending);
    if (!self)
        co_return reply;
    // `remove` tells whether the entry was still held; the order and the revision change only
    // then.
    if (reply.success && m_byId.remove(id)) {
        m_order.removeAll(id);
        ++m_revision;
    }
    setLoadingStatus(false);
    co_return reply;
}

QCoro::Task<std::optional<core::RestResult>>
CrmCalendarNotifier::timeChangeAppointment(QString id, QDateTime start, QDateTime end)
{
    const auto found = m_byId.find(id);
    if (found == m_byId.end())
        co_return std::nullopt;
    const QPointer<CrmCalendarNotifier> self(this);
    // Remembered so that a refusal can put the entry back.
    const QDateTime oldStart = found->start;
    const QDateTime oldEnd = found->end;
    found->start = start;
    found->end = end;
    ++m_revision;
    // Stamped before sending, so that a load already running can't return the entry to its former
    // time.
    m_touched.insert(id, ++m_generation);
    const QString type = found->type;
    setLoadingStatus(true);
    QCoro::Task<core::RestResult> sending = m_api.timeChangeAppointment(id, start, end, type);
    const core::RestResult reply = co_await std::move(sending);
    if (!self)
        co_return reply;
    // Looked up again, since `found` may no longer be valid after the wait and the entry may be
    // gone.
    if (const auto held = m_byId.find(id); held != m_byId.end()) {
        if (reply.success) {
            // A success without a record leaves the entry at the times set above.
            if (reply.resultObject)
                store(fromReply(reply, id, *held));
        } else {
            held->start = oldStart;
            held->end = oldEnd;
            // Putting the times back is a change as well, and the page redraws only when the
            // revision moves.
            ++m_revision;
        }
    }
    setLoadingStatus(false);
    co_return reply;
}

} // namespace crm
