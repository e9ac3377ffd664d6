// Reminders: "crm/hatirlatma/liste" (the reminders of the chosen branches, every row unless a
// page is asked for, optionally of the days between "startDate" and "expiryDate") and
// "crm/hatirlatma/hatirlatmalarim" (the caller's own reminders that start in the asked range).
// Both newest start first; see crm_gorusme_shared.h for the records.

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_gorusme_shared.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/routes/crm_takip_shared.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace crm {
namespace {

// Answers the two reminder lists, one across branches for reminders made on members and one for
// the caller's own. Both load the records, pair each with its resolved start, sort by it and then
// drop the rows that fail the filters, so the order is settled before paging. The branch list
// filters by local calendar days, the personal one by exact moments. In both, a reminder without a
// start stays in as long as no date bound is given.
QString htField(const Record &record, const char *key)
{
    return record.fields.value(QLatin1String(key)).toString();
}

// A day of the query ("yyyy-MM-dd", or a date-time whose local day counts); invalid when absent.
QDate htDay(const RequestContext &context, const char *key)
{
    const QString text = crmQuery(context, key);
    const QDate day = QDate::fromString(text, Qt::ISODate);
    // An absent parameter comes out as the invalid QDate, which htInDays reads as an open end.
    if (day.isValid() || text.isEmpty())
        return day;
    const QDateTime moment = crmParseMoment(text);
    // A text that cannot be read is refused here, whereas htMine drops a bound that comes out
    // invalid.
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("Tarih okunamadı: %1").arg(QLatin1String(key)));
    return moment.toLocalTime().date();
}

// Resolves each start once and keeps it beside its record, so that sorting and filtering need not
// parse the texts again. Invalid date-times compare as earlier than valid ones in Qt, so undated
// reminders end up last.
QList<std::pair<QDateTime, Record>> htByStart(QList<Record> reminders)
{
    QList<std::pair<QDateTime, Record>> dated;
    dated.reserve(reminders.size());
    // The start must be resolved before the record is moved from; the braces guarantee it, as a
    // braced list is evaluated left to right.
    for (Record &reminder : reminders)
        dated.append({gorusmeReminderStart(reminder), std::move(reminder)});
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    return dated;
}

// Both days are inclusive and counted in local time. Asked for the 10th to the 12th, a reminder on
// the 12th at 23:30 is in and one on the 13th at 00:00 is out.
bool htInDays(const QDateTime &start, const QDate &from, const QDate &to)
{
    if (!from.isValid() && !to.isValid())
        return true;
    // Once either day is given, a reminder without a start cannot match.
    if (!start.isValid())
        return false;
    const QDate day = start.toLocalTime().date();
    return (!from.isValid() || day >= from) && (!to.isValid() || day <= to);
}

Reply htListe(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QDate from = htDay(context, "startDate");
    const QDate to = htDay(context, "expiryDate");
    QHash<QString, std::optional<Record>> members;
    QList<QJsonObject> rows;
    for (const auto &[start, reminder] : htByStart(crmAll(context, kReminderClass))) {
        // A reminder without a member is a private one and stays out of this list. The branch test
        // uses the branch stored on the reminder, with no fallback to the member's own.
        const QString memberId = htField(reminder, "customerId");
        if (memberId.isEmpty() || !htInDays(start, from, to) ||
            (branches && !branches->contains(htField(reminder, "branchId"))))
            continue;
        // Remembers missing members as well as found ones, so each id is looked up once however
        // many reminders it has.
        auto found = members.find(memberId);
        if (found == members.end())
            found = members.insert(memberId, crmGet(context, QStringLiteral("_User"), memberId));
        QJsonObject row{{QStringLiteral("objectId"), reminder.objectId},
                        {QStringLiteral("startDate"), gorusmeReminderStartText(reminder)},
                        {QStringLiteral("expiryDate"), gorusmeReminderEndText(reminder)},
                        {QStringLiteral("type"), htField(reminder, "type")},
                        {QStringLiteral("customerId"), memberId},
                        {QStringLiteral("tumGun"),
                         reminder.fields.value(QStringLiteral("tumGun")).toBool(false)},
                        {QStringLiteral("createdAt"), crmMomentText(crmRecordTime(reminder))}};
        // A reminder whose member record is gone still gets its row, without the name and avatar
        // keys.
        if (*found) {
            const QString name = htField(**found, "nameSurname");
            row.insert(QStringLiteral("csName"), name);
            row.insert(QStringLiteral("nameSurname"), name);
            row.insert(QStringLiteral("csAvatar"), htField(**found, "avatarUrl"));
        }
        const QString message = htField(reminder, "message");
        if (!message.isEmpty())
            row.insert(QStringLiteral("message"), message);
        rows.append(row);
    }
    return crmItemsPage(context, rows, 0);
}

// Lists the caller's reminders, closed ones included with their "done" flag. The range is compared
// to the moment, so an end bound of 12:00 leaves out a reminder at 12:01 the same day.
Reply htMine(const RequestContext &context)
{
    const QDateTime from = crmParseMoment(crmQuery(context, "startDate"));
    const QDateTime to = crmParseMoment(crmQuery(context, "expiryDate"));
    QList<QJsonObject> rows;
    for (const auto &[start, reminder] :
         htByStart(crmAll(context, kReminderClass, {{"userId", context.caller.objectId}}))) {
        // With no bound the test is skipped and undated reminders stay; with either bound they
        // drop out.
        if ((from.isValid() || to.isValid()) &&
            (!start.isValid() || (from.isValid() && start < from) || (to.isValid() && start > to)))
            continue;
        QJsonObject row{
            {QStringLiteral("objectId"), reminder.objectId},
            {QStringLiteral("hatirlatmaMesaj"), htField(reminder, "message")},
            {QStringLiteral("done"), reminder.fields.value(QStringLiteral("done")).toBool(false)}};
        // The key is left out for an undated reminder instead of being sent empty.
        if (start.isValid())
            row.insert(QStringLiteral("startDate"), gorusmeReminderStartText(reminder));
        const QString memberId = htField(reminder, "customerId");
        // Private reminders carry no member, so both member keys depend on this id.
        if (!memberId.isEmpty()) {
            row.insert(QStringLiteral("customerId"), memberId);
            row.insert(QStringLiteral("uname"), crmUserName(context, memberId));
        }
        rows.append(row);
    }
    return crmItemsPage(context, rows, 50);
}

void registerCrmHatirlatmaRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    routes.add("GET", QStringLiteral("crm/hatirlatma/liste"), htListe,
               Guard::permission(kModule, QStringLiteral("hatirlatmalar")));
    // Every staff user sees their own reminders behind the star.
    routes.add("GET", QStringLiteral("crm/hatirlatma/hatirlatmalarim"), htMine, Guard::staff());
}

// This object is the one reference to the registering function, which the unnamed namespace hides
// from other files.
const RouteFile registered{"crm_hatirlatma", &registerCrmHatirlatmaRoutes};

} // namespace
} // namespace crm
} // namespace standin
