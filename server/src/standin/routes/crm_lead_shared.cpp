/*
 * Turns stored CRM records into the JSON the lead pages read, and holds the lookups, guards and
 * write helpers around that. Reads go through crmAll and crmGet, which ask the store within the
 * request's account; the JSON builders then add related records, drop the seed-only fields and
 * send every moment through crmMomentText. Requests that cannot be met leave as a thrown Refusal,
 * so a caller gets either a usable value or no return at all. A change passes its work to
 * crmChange, inside which crmLead, crmRequireOpen and crmWriteActivity can find the lead, check it
 * and journal the change. No state is kept between calls.
 */
#include "standin/routes/crm_lead_shared.h"

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/record_store.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QJsonDocument>
#include <QUrl>
#include <algorithm>

namespace standin {
namespace crm {
namespace {

// The limit crmAll puts on one listing. crmOwnerCandidates filters and sorts in memory, so it sees
// no user beyond this limit.
constexpr int kMaxRecords = 100000;

// The field keeps its own name in the result, so a branch goes out with "branchName" and a
// category with "name". A record without that field gives an empty string, not a missing key.
QJsonObject crmNamed(const std::optional<Record> &record, const QString &nameKey)
{
    if (!record)
        return {};
    return {{QStringLiteral("__className"), record->className},
            {QStringLiteral("objectId"), record->objectId},
            {nameKey, record->fields.value(nameKey).toString()}};
}

} // namespace

// Seeded records carry their age in minutes; a record written by a route has its own time.
QDateTime crmRecordTime(const Record &record)
{
    const QJsonValue age = record.fields.value(QStringLiteral("minutesBeforeSeed"));
    // An age of 90 on a record created at 12:00 gives 10:30. The cast drops a fraction of a minute
    // before the multiplication. A missing age is not a double and falls through to createdAt.
    if (age.isDouble())
        return record.createdAt.addSecs(-qint64(age.toDouble()) * 60);
    return record.createdAt;
}

// A stored "dueDate" wins over the seeded day, even when its text cannot be parsed: the result is
// then invalid and the seed fields are not tried.
QDateTime crmActionDue(const Record &action)
{
    const QJsonObject &f = action.fields;
    if (f.contains(QStringLiteral("dueDate")))
        return crmParseMoment(f.value(QStringLiteral("dueDate")).toString());
    const QJsonValue days = f.value(QStringLiteral("dueDaysFromSeed"));
    if (!days.isDouble())
        return {};
    const QTime clock =
        QTime::fromString(f.value(QStringLiteral("dueTime")).toString(), QStringLiteral("HH:mm"));
    // The day is counted from the local date, not the UTC one: at UTC+3 a task created at 22:30
    // UTC on 9 March counts from 10 March. With "dueDaysFromSeed" 1 and "dueTime" "09:30" it is
    // due on 11 March at 09:30 local time; -1 gives 9 March.
    const QDate day = action.createdAt.toLocalTime().date().addDays(days.toInteger());
    // A missing or malformed clock time means noon, so the task still has a valid due moment.
    return QDateTime(day, clock.isValid() ? clock : QTime(12, 0));
}

QJsonObject crmActionJson(const Record &action)
{
    QJsonObject json = action.toJson();
    json.remove(QStringLiteral("dueDaysFromSeed"));
    json.remove(QStringLiteral("dueTime"));
    const QDateTime due = crmActionDue(action);
    if (due.isValid())
        json.insert(QStringLiteral("dueDate"), crmMomentText(due));
    return json;
}

QString crmQuery(const RequestContext &context, const char *key)
{
    const QString value =
        context.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded).trimmed();
    return value == u"null" ? QString() : value;
}

QStringList crmBranchFilter(const RequestContext &context, const char *key)
{
    // A leading bracket decides how the text is read: b1 gives one id, ["b1","b2"] gives two, and
    // [] gives the same empty list as an absent parameter. Broken JSON yields a document that is
    // not an array and is refused.
    const QString text = crmQuery(context, key);
    if (text.isEmpty())
        return {};
    if (!text.startsWith(u'['))
        return {text};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray())
        throw Refusal(400, texts::branchListInvalid());
    QStringList ids;
    for (const QJsonValue &id : document.array()) {
        if (!id.isString())
            throw Refusal(400, texts::branchListInvalid());
        ids.append(id.toString());
    }
    return ids;
}

// Both bounds are inclusive. With days 7 an "azalan" entry with "kalanGun" 7 stays and 8 goes;
// with passiveDays 30 a "pasif" entry with "pasifGun" 30 stays and 29 goes. A missing number reads
// as 0. Entries of other segments always stay.
bool crmPoolKeeps(const QJsonObject &entry, std::optional<int> days, std::optional<int> passiveDays)
{
    const QString segment = entry.value(QStringLiteral("segmentTipi")).toString();
    if (segment == u"azalan" && days && entry.value(QStringLiteral("kalanGun")).toInt() > *days)
        return false;
    if (segment == u"pasif" && passiveDays &&
        entry.value(QStringLiteral("pasifGun")).toInt() < *passiveDays)
        return false;
    return true;
}

// 12345 becomes 123.45. The result is a binary fraction, so add amounts up in whole kuruş and
// convert the total.
double crmLira(qint64 kurus)
{
    return double(kurus) / 100.0;
}

const QStringList &crmStatusKeys()
{
    static const QStringList keys{QStringLiteral("new"),         QStringLiteral("contacted"),
                                  QStringLiteral("qualified"),   QStringLiteral("proposal"),
                                  QStringLiteral("negotiation"), QStringLiteral("won"),
                                  QStringLiteral("lost")};
    return keys;
}

bool crmIsClosedStatus(const QString &status)
{
    return status == u"won" || status == u"lost";
}

QList<Record> crmAll(const RequestContext &context, const QString &className,
                     const QJsonObject &equals)
{
    ListQuery query;
    query.equals = equals;
    query.limit = kMaxRecords;
    return context.store->list(context.accountNo, className, query);
}

std::optional<Record> crmGet(const RequestContext &context, const QString &className,
                             const QString &id)
{
    // Callers pass field values straight in, and a missing field reads as an empty string, so "no
    // reference" ends here without a store call. An id of the wrong form counts as not found,
    // which crmLead turns into its 404.
    if (id.isEmpty() || !isPlainId(id))
        return std::nullopt;
    return context.store->get(context.accountNo, className, id);
}

Record crmLead(const RequestContext &context, const QString &id)
{
    const std::optional<Record> lead = crmGet(context, kLeadClass, id);
    if (!lead)
        throw Refusal(404, QStringLiteral("Lead bulunamadı."));
    return *lead;
}

void crmRequireOpen(const Record &lead)
{
    // Removal is tested first, so a lead that is both removed and won is reported as removed. A
    // lead with neither field passes as open.
    if (lead.fields.value(QStringLiteral("remove")).toBool(false))
        throw Refusal(409, texts::leadRemoved());
    if (crmIsClosedStatus(lead.fields.value(QStringLiteral("status")).toString()))
        throw Refusal(409, QStringLiteral("Bu lead kapatılmış; değiştirilemez."));
}

QString crmUserName(const RequestContext &context, const QString &userId)
{
    const std::optional<Record> user = crmGet(context, QStringLiteral("_User"), userId);
    return user ? user->fields.value(QStringLiteral("nameSurname")).toString() : QString();
}

QJsonObject crmLeadJson(const RequestContext &context, const Record &lead)
{
    QJsonObject json = lead.toJson();
    const QJsonObject &f = lead.fields;
    json.insert(QStringLiteral("createdAt"), crmMomentText(crmRecordTime(lead)));
    json.remove(QStringLiteral("minutesBeforeSeed"));
    // The key goes out only when the lead's own fields hold a status.
    if (!f.contains(QStringLiteral("status")))
        json.remove(QStringLiteral("status"));
    const std::optional<Record> member =
        crmGet(context, QStringLiteral("_User"), f.value(QStringLiteral("userId")).toString());
    if (member) {
        const QJsonObject &m = member->fields;
        // Inserting an undefined value into a QJsonObject removes the key, so a member without
        // "nameSurname" leaves no "customername". The avatar object below omits its missing fields
        // in the same way.
        json.insert(QStringLiteral("customername"), m.value(QStringLiteral("nameSurname")));
        // "phone" stands in when "gsmNo" is absent or not a string.
        const QString phone =
            m.value(QStringLiteral("gsmNo")).toString(m.value(QStringLiteral("phone")).toString());
        if (!phone.isEmpty())
            json.insert(QStringLiteral("gsmNo"), phone);
        if (!m.value(QStringLiteral("email")).toString().isEmpty())
            json.insert(QStringLiteral("email"), m.value(QStringLiteral("email")));
        json.insert(QStringLiteral("customeravatar"),
                    QJsonObject{{QStringLiteral("avatarUrl"), m.value(QStringLiteral("avatarUrl"))},
                                {QStringLiteral("uname"), m.value(QStringLiteral("nameSurname"))},
                                {QStringLiteral("isWoman"), m.value(QStringLiteral("isWoman"))}});
    }
    const QString ownerId = f.value(QStringLiteral("ownerId")).toString();
    // An owner id that matches no user still writes "ownername", as an empty string.
    if (!ownerId.isEmpty())
        json.insert(QStringLiteral("ownername"), crmUserName(context, ownerId));
    const auto category =
        crmGet(context, kCategoryClass, f.value(QStringLiteral("categoryId")).toString());
    if (category)
        json.insert(QStringLiteral("category"), crmNamed(category, QStringLiteral("name")));
    const auto source =
        crmGet(context, kSourceClass, f.value(QStringLiteral("sourceId")).toString());
    if (source)
        json.insert(QStringLiteral("source"), crmNamed(source, QStringLiteral("name")));
    const auto branch =
        crmGet(context, QStringLiteral("Sube"), f.value(QStringLiteral("branchId")).toString());
    if (branch)
        json.insert(QStringLiteral("branch"), crmNamed(branch, QStringLiteral("branchName")));
    return json;
}

QList<Record> crmOwnerCandidates(const RequestContext &context, const QString &branchId)
{
    QList<Record> candidates;
    for (const Record &user : crmAll(context, QStringLiteral("_User"))) {
        const QJsonObject &f = user.fields;
        if (f.value(QStringLiteral("remove")).toBool(false))
            continue;
        // Staff qualify for every branch. A representative needs the branch in the "branchIds"
        // list or as the single "branchId"; an empty branchId argument admits every
        // representative.
        bool serves = users::isStaff(user);
        if (!serves && f.value(QStringLiteral("isTemsilci")).toBool(false)) {
            const QJsonArray branches = f.value(QStringLiteral("branchIds")).toArray();
            serves = branchId.isEmpty() || branches.contains(QJsonValue(branchId)) ||
                     f.value(QStringLiteral("branchId")).toString() == branchId;
        }
        if (serves)
            candidates.append(user);
    }
    // Names are compared by the rules of the current locale, so accented letters sort where
    // readers expect them. Users with equal names have no fixed order among themselves.
    std::sort(candidates.begin(), candidates.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("nameSurname"))
                   .toString()
                   .localeAwareCompare(b.fields.value(QStringLiteral("nameSurname")).toString()) <
               0;
    });
    return candidates;
}

QJsonObject crmPersonJson(const Record &user)
{
    return {{QStringLiteral("__className"), user.className},
            {QStringLiteral("objectId"), user.objectId},
            {QStringLiteral("nameSurname"), user.fields.value(QStringLiteral("nameSurname"))}};
}

Record crmWriteActivity(const RequestContext &context, const Record &lead, const QString &type,
                        QJsonObject extra)
{
    // These inserts come after the caller's extra fields and overwrite the same keys there. The
    // activity's "ownerId" is the user making the request, not the owner of the lead.
    extra.insert(QStringLiteral("leadId"), lead.objectId);
    extra.insert(QStringLiteral("userId"), lead.fields.value(QStringLiteral("userId")));
    extra.insert(QStringLiteral("activityType"), type);
    extra.insert(QStringLiteral("ownerId"), context.caller.objectId);
    extra.insert(QStringLiteral("ownername"),
                 context.caller.fields.value(QStringLiteral("nameSurname")));
    return context.store->create(context.accountNo, kActivityClass, extra);
}

QJsonObject crmActivityJson(const RequestContext &context, const Record &activity)
{
    QJsonObject json = activity.toJson();
    json.insert(QStringLiteral("createdAt"), crmMomentText(crmRecordTime(activity)));
    json.remove(QStringLiteral("minutesBeforeSeed"));
    const auto owner = crmGet(context, QStringLiteral("_User"),
                              activity.fields.value(QStringLiteral("ownerId")).toString());
    // The avatar is looked up at read time from the user the activity names; when that user is not
    // found, the key is not added.
    if (owner) {
        json.insert(QStringLiteral("owneravatar"),
                    QJsonObject{{QStringLiteral("__className"), owner->className},
                                {QStringLiteral("objectId"), owner->objectId},
                                {QStringLiteral("avatarUrl"),
                                 owner->fields.value(QStringLiteral("avatarUrl"))}});
    }
    return json;
}

QDateTime crmParseMoment(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // Formats are tried in turn, and the first valid one wins. Text without a zone is taken in
    // this process's local time. The last format puts the day first: "05/03/2025 14:30" is 5
    // March.
    QDateTime moment = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!moment.isValid())
        moment = QDateTime::fromString(trimmed, QStringLiteral("dd/MM/yyyy HH:mm"));
    return moment;
}

QString crmMomentText(const QDateTime &moment)
{
    // At UTC+3, 14:30 local on 5 March 2025 becomes "2025-03-05T11:30:00.000Z". An invalid moment
    // gives an empty string, so crmActionJson checks validity before it calls this.
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

Reply crmChange(const RequestContext &context, const QString &route,
                const std::function<Reply()> &write)
{
    const QString key = idempotency::keyOf(context);
    // The callback holds `write` by reference, so it must run before this function returns. It
    // drops the transaction argument, as `write` takes none.
    return idempotency::runIdempotent(context, key, route,
                                      [&write](const WriteTransaction &) { return write(); });
}

} // namespace crm
} // namespace standin
