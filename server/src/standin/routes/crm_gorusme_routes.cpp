// Meeting notes and the reminders written on a member: "crm/gorusme/kayit-ekle/:member" (a note,
// or with no "hatirlamaEkle" key a reminder), "crm/gorusme/kayitlar/:member" (the member's
// notes) and "crm/gorusme/kayitlar" (every note of the chosen branches and dates).
//
// A note sets the member's last-contact fields ("gorusmetarih", "songorusmekayitusername",
// "songorusmekayitmesaji") in the same write, so the customer lists show it at once.
// "aktifHatirlatmaIptal" closes the member's open reminders before a new one is added. Refusals
// write nothing.

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_gorusme_shared.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/routes/crm_takip_shared.h"
#include "standin/users.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace crm {

namespace {

// Writes meeting notes and reminders on a member and reads the notes back, for one member or
// across branches. The one write handler reads and checks the body first, then does the member
// lookup, the branch check and its writes inside a single crmChange callback. Reads load the
// records, order them by an effective time that honours seeded ages, and shape each note to JSON.
// The functions at the end resolve a reminder's start and end from stored texts or seeded day
// offsets; the reminder routes sort, filter and show by them.
QString gsField(const Record &record, const char *key)
{
    return record.fields.value(QLatin1String(key)).toString();
}

// When a note was written: its stored time less its seeded age (in minutes, or in days as the
// member profile's seed writes it).
QDateTime gsNoteTime(const Record &note)
{
    // isDouble() holds for every JSON number, whole ones included, so a note seeded with 3 is
    // dated three days before its createdAt. Without that key crmRecordTime decides.
    const QJsonValue days = note.fields.value(QStringLiteral("createdDaysBeforeSeed"));
    if (days.isDouble())
        return note.createdAt.addDays(-days.toInteger());
    return crmRecordTime(note);
}

// Builds a seeded reminder's start or end in local time. Seeded on the 10th with startDaysFromSeed
// 3, startTime "14:30" and durationMinutes 90, it starts on the 13th at 14:30 and ends at 16:00. A
// record without a numeric startDaysFromSeed has no seeded time and gives an invalid QDateTime,
// which gsText and the reminder routes test for.
QDateTime gsSeeded(const Record &reminder, bool end)
{
    const QJsonObject &f = reminder.fields;
    const QJsonValue days = f.value(QStringLiteral("startDaysFromSeed"));
    if (!days.isDouble())
        return {};
    const QDate day = reminder.createdAt.toLocalTime().date().addDays(days.toInteger());
    if (f.value(QStringLiteral("tumGun")).toBool(false))
        return QDateTime(day, end ? QTime(23, 59) : QTime(0, 1));
    // A missing or unreadable clock falls back to 10:00 and a missing length to 60 minutes, so a
    // day offset alone is enough for a start and an end.
    QTime clock =
        QTime::fromString(f.value(QStringLiteral("startTime")).toString(), QStringLiteral("HH:mm"));
    const QDateTime start(day, clock.isValid() ? clock : QTime(10, 0));
    // The end is counted on from the start, so it may fall on the next day: 23:30 plus 60 minutes
    // ends at 00:30.
    return end ? start.addSecs(60 * f.value(QStringLiteral("durationMinutes")).toInteger(60))
               : start;
}

// Gives the wire text of one end of a reminder. A stored text wins unchanged; with nothing stored
// and no seeded time the result is the empty stored text.
QString gsText(const Record &reminder, const QDateTime &seeded, const char *key)
{
    const QString stored = gsField(reminder, key);
    if (!stored.isEmpty() || !seeded.isValid())
        return stored;
    if (reminder.fields.value(QStringLiteral("seedUtc")).toBool(false))
        return crmMomentText(seeded);
    // A local QDateTime prints without a Z or an offset here, for example as a text ending in
    // "T14:30:00.000".
    return seeded.toString(Qt::ISODateWithMs);
}

// Loads the member a route names. An unknown id, a staff user and a user marked "remove" all end
// in the same 404, so callers hold a present, non-staff member from here on.
Record gsMember(const RequestContext &context, const QString &id)
{
    std::optional<Record> user = crmGet(context, QStringLiteral("_User"), id);
    if (!user || users::isStaff(*user) ||
        user->fields.value(QStringLiteral("remove")).toBool(false))
        throw Refusal(404, QStringLiteral("Müşteri bulunamadı."));
    return *user;
}

// No set means no branch restriction, while an empty set lets nothing through.
bool gsInBranches(const std::optional<QSet<QString>> &branches, const QString &branchId)
{
    return !branches || branches->contains(branchId);
}

// The reminder date of a body: required, and not before today.
QDateTime gsReminderDate(const RequestContext &context)
{
    const QJsonValue value = context.body.value(QStringLiteral("hatirlatmaTarih"));
    // A value that is not a string counts as not chosen, the same as an absent key.
    const QDateTime at = value.isString() ? crmParseMoment(value.toString()) : QDateTime();
    if (!at.isValid())
        throw Refusal(400, QStringLiteral("Hatırlatma tarihi seçilmedi."));
    // Local days are compared, not moments, so at 15:00 a reminder for 09:00 the same day still
    // passes while yesterday 23:59 is refused.
    if (at.toLocalTime().date() < QDate::currentDate())
        throw Refusal(400, QStringLiteral("Hatırlatma tarihi bugünden önce olamaz."));
    return at;
}

// Closes the reminders on the member whoever owns them, since they are asked for by customerId
// alone. It must run before gsAddReminder in the same change, or it would close the reminder just
// added.
void gsCloseOpenReminders(const RequestContext &context, const QString &memberId)
{
    for (const Record &reminder : crmAll(context, kReminderClass, {{"customerId", memberId}})) {
        if (reminder.fields.value(QStringLiteral("done")).toBool(false))
            continue;
        // The whole field set is copied and handed back with "done" switched, so the reminder's
        // other values go along with the write.
        QJsonObject fields = reminder.fields;
        fields.insert(QStringLiteral("done"), true);
        context.store->update(context.accountNo, kReminderClass, reminder.objectId, fields);
    }
}

// One reminder of `owner` on the member, an hour long from `at`.
void gsAddReminder(const RequestContext &context, const QString &owner, const Record &member,
                   const QString &message, const QDateTime &at, QJsonObject extra)
{
    QJsonObject fields{{QStringLiteral("userId"), owner},
                       {QStringLiteral("customerId"), member.objectId},
                       {QStringLiteral("branchId"), gsField(member, "branchId")},
                       {QStringLiteral("type"), QStringLiteral("gorusme")},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("startDate"), crmMomentText(at)},
                       {QStringLiteral("expiryDate"), crmMomentText(at.addSecs(3600))},
                       {QStringLiteral("tumGun"), false},
                       {QStringLiteral("done"), false}};
    // Values in `extra` go in last and replace a default of the same key.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        fields.insert(it.key(), it.value());
    context.store->create(context.accountNo, kReminderClass, fields);
}

// Adds a note or a reminder, told apart by whether the "hatirlamaEkle" key is present and not by
// its value: a body with it set to false is a note without a reminder. The body is read and
// checked before crmChange starts, and the member and branch checks come before the first write.
Reply kayitEkle(const RequestContext &context)
{
    const QString memberId = context.param(QStringLiteral("member"));
    const bool isNote = context.body.contains(QStringLiteral("hatirlamaEkle"));
    // The route's guard lets either key through; each kind of record needs its own.
    const Guard own = Guard::permission(kModule, isNote ? QStringLiteral("gorusmeEkle")
                                                        : QStringLiteral("hatirlatmaEkle"));
    if (std::optional<Reply> refused = own.refusalFor(context.caller))
        return *refused;
    const QString message = requireText(
        context.body, QStringLiteral("message"),
        {.maxLength = textlimit::kNote, .refusal = QStringLiteral("Mesaj boş olamaz.")});
    const bool cancelActive =
        optionalBool(context.body, QStringLiteral("aktifHatirlatmaIptal")).value_or(false);
    // A note must state as a boolean whether it wants a reminder; for the reminder kind the answer
    // is fixed.
    const bool addReminder =
        isNote ? requireBool(context.body, QStringLiteral("hatirlamaEkle")) : true;
    // The date is read just when a reminder will be made, so a plain note may leave it out; the
    // invalid `at` is then not used.
    const QDateTime at = addReminder ? gsReminderDate(context) : QDateTime();
    const bool wholeTeam =
        optionalBool(context.body, QStringLiteral("tumEkibeHatirlat")).value_or(false);
    const bool remindMember =
        optionalBool(context.body, QStringLiteral("musteriyeHatirlat")).value_or(false);
    const QString memberMessage =
        optionalText(context.body, QStringLiteral("musteriMesaji"), {.maxLength = textlimit::kNote})
            .value_or(QString());
    const QString route = isNote ? QStringLiteral("POST gorusme/kayit-ekle note")
                                 : QStringLiteral("POST gorusme/kayit-ekle reminder");
    return crmChange(context, route, [&] {
        const Record member = gsMember(context, memberId);
        Guard::requireBranch(context, gsField(member, "branchId"));
        // Closing writes reminders and leaves the member record alone, so `member` is still
        // current for the field copy made below.
        if (cancelActive)
            gsCloseOpenReminders(context, member.objectId);
        QJsonObject result;
        if (isNote) {
            const Record note =
                context.store->create(context.accountNo, kGorusmeClass,
                                      {{QStringLiteral("user"), member.objectId},
                                       {QStringLiteral("guser"), context.caller.objectId},
                                       {QStringLiteral("branchId"), gsField(member, "branchId")},
                                       {QStringLiteral("message"), message}});
            // Starts from the member's fields as read, so that the last-contact values are laid
            // over them and the rest is written back unchanged.
            QJsonObject fields = member.fields;
            // Takes the time of the stored note, so that the member's last contact and the note
            // agree.
            fields.insert(QStringLiteral("gorusmetarih"), crmMomentText(note.createdAt));
            fields.insert(QStringLiteral("songorusmekayitusername"),
                          gsField(context.caller, "nameSurname"));
            fields.insert(QStringLiteral("songorusmekayitmesaji"), message);
            context.store->update(context.accountNo, QStringLiteral("_User"), member.objectId,
                                  fields);
            result.insert(QStringLiteral("objectId"), note.objectId);
            // A note's reminder goes to its author alone; the team and member options take effect
            // in the reminder branch below.
            if (addReminder)
                gsAddReminder(context, context.caller.objectId, member, message, at, {});
            return ok(result);
        }
        const QJsonObject extra{{QStringLiteral("musteriyeHatirlat"), remindMember},
                                {QStringLiteral("musteriMesaji"), memberMessage},
                                {QStringLiteral("tumEkibeHatirlat"), wholeTeam}};
        // The caller comes first and gets a reminder in either case; the contains() test below
        // keeps the team loop from adding a second one.
        QStringList owners{context.caller.objectId};
        if (wholeTeam) {
            for (const Record &user : crmAll(context, QStringLiteral("_User"))) {
                if (users::isStaff(user) && !owners.contains(user.objectId) &&
                    !user.fields.value(QStringLiteral("remove")).toBool(false))
                    owners.append(user.objectId);
            }
        }
        for (const QString &owner : owners)
            gsAddReminder(context, owner, member, message, at, extra);
        // Counts the reminders written: with the whole team asked for and four other staff users
        // not removed, it is 5.
        result.insert(QStringLiteral("hatirlatmaSayisi"), int(owners.size()));
        return ok(result);
    });
}

// Shapes a note for both note lists. "staffname" is left out when no name is found, and the two
// customer keys when there is no member record.
QJsonObject gsNoteJson(const RequestContext &context, const Record &note,
                       const std::optional<Record> &member)
{
    // Both date keys carry the effective time, so a seeded note shows its aged date and not the
    // moment of seeding.
    const QString when = crmMomentText(gsNoteTime(note));
    QJsonObject json{{QStringLiteral("__className"), kGorusmeClass},
                     {QStringLiteral("objectId"), note.objectId},
                     {QStringLiteral("message"), gsField(note, "message")},
                     {QStringLiteral("gorusmeTarihi"), when},
                     {QStringLiteral("createdAt"), when},
                     {QStringLiteral("userId"), gsField(note, "user")}};
    const QString staff = crmUserName(context, gsField(note, "guser"));
    if (!staff.isEmpty())
        json.insert(QStringLiteral("staffname"), staff);
    if (member) {
        const QString name = gsField(*member, "nameSurname");
        json.insert(QStringLiteral("customername"), name);
        json.insert(QStringLiteral("nameSurname"), name);
    }
    return json;
}

QList<Record> gsNewestFirst(QList<Record> notes)
{
    // The comparison is strict, as std::stable_sort requires; notes of equal time keep the order
    // in which they came.
    std::stable_sort(notes.begin(), notes.end(), [](const Record &a, const Record &b) {
        return gsNoteTime(a) > gsNoteTime(b);
    });
    return notes;
}

// Lists one member's notes. Access goes by the member's present branch; the branch stored on a
// note plays no part here.
Reply profilKayitlari(const RequestContext &context)
{
    const Record member = gsMember(context, context.param(QStringLiteral("member")));
    Guard::requireBranch(context, gsField(member, "branchId"));
    QJsonArray results;
    for (const Record &note :
         gsNewestFirst(crmAll(context, kGorusmeClass, {{"user", member.objectId}})))
        results.append(gsNoteJson(context, note, member));
    return okList(results);
}

// Lists notes across members. The date and creator filters run first because they need the note
// alone; the branch test waits for the member lookup, since it may need the member's branch.
Reply tumKayitlar(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QString creator = crmQuery(context, "createdUserId");
    const QDateTime from = crmParseMoment(crmQuery(context, "startDate"));
    const QDateTime to = crmParseMoment(crmQuery(context, "expiryDate"));
    QHash<QString, std::optional<Record>> members;
    QList<QJsonObject> rows;
    for (const Record &note : gsNewestFirst(crmAll(context, kGorusmeClass))) {
        const QDateTime at = gsNoteTime(note);
        // Both ends are inclusive, and a bound that comes out invalid is not applied.
        if ((from.isValid() && at < from) || (to.isValid() && at > to) ||
            (!creator.isEmpty() && gsField(note, "guser") != creator))
            continue;
        const QString memberId = gsField(note, "user");
        // Each member is looked up once. A missing member is kept too, as an empty optional, so
        // 200 notes on three members cost at most three lookups.
        auto found = members.find(memberId);
        if (found == members.end())
            found = members.insert(memberId, crmGet(context, QStringLiteral("_User"), memberId));
        // The branch kept on the note decides; the member's own branch stands in for a note stored
        // without one.
        QString branchId = gsField(note, "branchId");
        if (branchId.isEmpty() && *found)
            branchId = gsField(**found, "branchId");
        if (!gsInBranches(branches, branchId))
            continue;
        rows.append(gsNoteJson(context, note, *found));
    }
    return crmItemsPage(context, rows, 50);
}

void registerCrmGorusmeRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    // A note and a reminder share the one address; each passes with its own key.
    routes.add("POST", QStringLiteral("crm/gorusme/kayit-ekle/:member"), kayitEkle,
               Guard::anyPermission(
                   kModule, {QStringLiteral("gorusmeEkle"), QStringLiteral("hatirlatmaEkle")}));
    routes.add("GET", QStringLiteral("crm/gorusme/kayitlar/:member"), profilKayitlari,
               Guard::permission(kModule, QStringLiteral("profilGorusmeKayitlari")));
    routes.add("GET", QStringLiteral("crm/gorusme/kayitlar"), tumKayitlar,
               Guard::permission(kModule, QStringLiteral("tumGorusmeKayitlari")));
}

// Nothing else here refers to registerCrmGorusmeRoutes, so without this object the routes above
// would not be added.
const RouteFile registered{"crm_gorusme", &registerCrmGorusmeRoutes};

} // namespace

// Falls back to the seeded time also when a stored text is present but does not parse. It stands
// outside the unnamed namespace because the reminder routes call it.
QDateTime gorusmeReminderStart(const Record &reminder)
{
    const QDateTime stored = crmParseMoment(gsField(reminder, "startDate"));
    return stored.isValid() ? stored : gsSeeded(reminder, false);
}

QDateTime gorusmeReminderEnd(const Record &reminder)
{
    const QDateTime stored = crmParseMoment(gsField(reminder, "expiryDate"));
    return stored.isValid() ? stored : gsSeeded(reminder, true);
}

// Unlike gorusmeReminderStart, this hands out a non-empty stored text as it is, without parsing
// it.
QString gorusmeReminderStartText(const Record &reminder)
{
    return gsText(reminder, gsSeeded(reminder, false), "startDate");
}

// Passing true picks the seeded end, so an all-day seeded reminder without a stored text gives
// 23:59 local time of its day.
QString gorusmeReminderEndText(const Record &reminder)
{
    return gsText(reminder, gsSeeded(reminder, true), "expiryDate");
}

} // namespace crm
} // namespace standin
