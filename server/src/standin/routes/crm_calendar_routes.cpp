// The personal CRM calendar, "crm/calendar/*": the caller's own entries only. An "appointment"
// is a "CrmTakvim" record ("userId" the owner, "message", "startDate", "expiryDate" as wire
// texts, "tumGun", "customerId" of a member or empty); "gorusme" and "arama" entries are the
// caller's reminders (crm_gorusme_shared.h): a move or a deletion changes the reminder, a change
// of its text or customer is refused (409). Another user's entry is unknown (404). Dates that do
// not read, an end before the start, a blank appointment text and an unknown kind are refused
// (400); a customer must be a member. Refusals write nothing.

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_gorusme_shared.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/users.h"

#include <QJsonArray>

namespace standin {
namespace crm {
namespace {

// Lets a caller query, add, edit, move and delete calendar entries that live in two record
// classes, one for appointments and one for reminders. The type sent with a request picks the
// class, and ctOwn then loads the entry and checks its owner and type before a handler changes it.
// Kind and dates are read first and refused by a throw; the lookups and writes of a change follow
// inside crmChange. Entries go back to the client through ctJson, which gives both classes one
// shape.
const QString kTakvimClass = QStringLiteral("CrmTakvim");
const QString kAppointment = QStringLiteral("appointment");

// An absent field reads as empty text, so a record without "customerId" and one with an empty
// "customerId" look alike to the callers.
QString ctField(const Record &record, const char *key)
{
    return record.fields.value(QLatin1String(key)).toString();
}

// Shared by ctKind, which accepts these two beside the appointment, and by ctQuery, which leaves
// out reminders of other types.
bool ctIsReminderKind(const QString &type)
{
    return type == u"gorusme" || type == u"arama";
}

// Gives its argument back unchanged or throws. The handlers pass the type through it first, so
// later code may treat whatever is not an appointment as a reminder. A missing type reads as ""
// and is refused.
QString ctKind(const QString &type)
{
    if (type == kAppointment || ctIsReminderKind(type))
        return type;
    throw Refusal(400, QStringLiteral("Bilinmeyen takvim kaydı türü."));
}

// A value that is not a string becomes an invalid QDateTime and gets the same refusal as a text
// that does not parse. The key serves only to name the failing date in the message.
QDateTime ctMoment(const QJsonValue &value, const char *key)
{
    const QDateTime moment = value.isString() ? crmParseMoment(value.toString()) : QDateTime();
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("Tarih okunamadı: %1").arg(QLatin1String(key)));
    return moment;
}

// Reads the start first, so when both dates are bad the message names "startDate". Callers get two
// valid moments in order.
std::pair<QDateTime, QDateTime> ctSpan(const QJsonValue &start, const QJsonValue &end)
{
    const QDateTime from = ctMoment(start, "startDate");
    const QDateTime to = ctMoment(end, "expiryDate");
    // Equal moments pass: 10:00 to 10:00 is a span of no length, while 10:00 to 09:59 is refused.
    if (to < from)
        throw Refusal(400, QStringLiteral("Bitiş başlangıçtan önce olamaz."));
    return {from, to};
}

//! The caller's entry of `type` under `id`; 404 for an unknown one or another user's.
Record ctOwn(const RequestContext &context, const QString &type, const QString &id)
{
    // Relies on ctKind having checked the type; another text would be looked up among the
    // reminders.
    const QString className = type == kAppointment ? kTakvimClass : kReminderClass;
    std::optional<Record> record = crmGet(context, className, id);
    // The stored type must match too, so asking for a "gorusme" under the id of an "arama" is a
    // 404. Appointments skip that test because ctAdd stores no type on them.
    if (!record || ctField(*record, "userId") != context.caller.objectId ||
        (type != kAppointment && ctField(*record, "type") != type))
        throw Refusal(404, QStringLiteral("Takvim kaydı bulunamadı."));
    return *record;
}

// Gives the id of the chosen member, or empty text when the entry has no customer. A staff user or
// a user marked "remove" is refused even though the record exists.
QString ctCustomer(const RequestContext &context)
{
    const QJsonValue value = context.body.value(QStringLiteral("customerId"));
    if (value.isNull() || value.isUndefined() || value.toString().isEmpty())
        return {};
    const std::optional<Record> member = crmGet(context, QStringLiteral("_User"), value.toString());
    if (!member || users::isStaff(*member) ||
        member->fields.value(QStringLiteral("remove")).toBool(false))
        throw Refusal(400, QStringLiteral("Müşteri bir üye değil."));
    return member->objectId;
}

// The type is passed in because an appointment record does not hold one. Both classes have their
// dates read through the same reminder helpers.
QJsonObject ctJson(const RequestContext &context, const Record &record, const QString &type)
{
    QJsonObject json{
        {QStringLiteral("__className"), type == kAppointment ? kTakvimClass : kReminderClass},
        {QStringLiteral("objectId"), record.objectId},
        {QStringLiteral("type"), type},
        {QStringLiteral("message"), ctField(record, "message")},
        {QStringLiteral("startDate"), gorusmeReminderStartText(record)},
        {QStringLiteral("expiryDate"), gorusmeReminderEndText(record)},
        {QStringLiteral("tumGun"), record.fields.value(QStringLiteral("tumGun")).toBool(false)}};
    const QString customerId = ctField(record, "customerId");
    // No customer goes out as null, not as an empty text.
    json.insert(QStringLiteral("customerId"), customerId.isEmpty() ? QJsonValue() : customerId);
    // Name and avatar are added only when the member is found; the "customerId" above is sent
    // either way.
    if (const std::optional<Record> member =
            customerId.isEmpty() ? std::nullopt
                                 : crmGet(context, QStringLiteral("_User"), customerId)) {
        json.insert(QStringLiteral("csName"), ctField(*member, "nameSurname"));
        json.insert(QStringLiteral("csAvatar"), ctField(*member, "avatarUrl"));
    }
    return json;
}

// Appointments come first and reminders after them. The list is not sorted by date.
Reply ctQuery(const RequestContext &context)
{
    const auto [from, to] = ctSpan(crmQuery(context, "startDate"), crmQuery(context, "expiryDate"));
    QJsonArray results;
    const auto add = [&](const Record &record, const QString &type) {
        const QDateTime start = gorusmeReminderStart(record);
        const QDateTime end = gorusmeReminderEnd(record);
        // An entry counts when it touches the window, both edges included. For a window of 10:00
        // to 12:00, 09:00 to 10:00 and 12:00 to 13:00 are listed and 08:00 to 09:59 is not. A
        // record whose dates do not read is left out and does not fail the query.
        if (start.isValid() && end.isValid() && start <= to && end >= from)
            results.append(ctJson(context, record, type));
    };
    // The same owner filter serves both classes, so the loops need no check of their own.
    const QJsonObject mine{{QStringLiteral("userId"), context.caller.objectId}};
    for (const Record &record : crmAll(context, kTakvimClass, mine))
        add(record, kAppointment);
    for (const Record &reminder : crmAll(context, kReminderClass, mine)) {
        const QString type = ctField(reminder, "type");
        // Reminders marked "done" leave the calendar; a missing flag counts as still open.
        if (ctIsReminderKind(type) && !reminder.fields.value(QStringLiteral("done")).toBool(false))
            add(reminder, type);
    }
    return okList(results);
}

// Adding and editing share this, so the same length limit holds for both. It throws on a blank
// text, which is why ctUpdate calls it for appointments only.
QString ctMessage(const RequestContext &context)
{
    return requireText(
        context.body, QStringLiteral("message"),
        {.maxLength = textlimit::kNote, .refusal = QStringLiteral("Etkinlik başlığı boş olamaz.")});
}

Reply ctAdd(const RequestContext &context)
{
    // Only an unknown type is refused inside ctKind; a reminder type passes it and is refused here
    // with a message of its own.
    if (ctKind(context.body.value(QStringLiteral("type")).toString()) != kAppointment)
        throw Refusal(400, QStringLiteral("Takvimden yalnızca randevu eklenir."));
    const auto [from, to] = ctSpan(context.body.value(QStringLiteral("startDate")),
                                   context.body.value(QStringLiteral("expiryDate")));
    const QString message = ctMessage(context);
    const bool allDay = optionalBool(context.body, QStringLiteral("tumGun")).value_or(false);
    return crmChange(context, QStringLiteral("POST calendar/add-appointment"), [&] {
        const QString customerId = ctCustomer(context);
        // The owner is the caller and is not read from the body. The dates are written from the
        // parsed moments, so the stored texts have one form whatever form was sent.
        const Record record =
            context.store->create(context.accountNo, kTakvimClass,
                                  {{QStringLiteral("userId"), context.caller.objectId},
                                   {QStringLiteral("message"), message},
                                   {QStringLiteral("startDate"), crmMomentText(from)},
                                   {QStringLiteral("expiryDate"), crmMomentText(to)},
                                   {QStringLiteral("tumGun"), allDay},
                                   {QStringLiteral("customerId"), customerId}});
        return ok(ctJson(context, record, kAppointment));
    });
}

// Changes everything on an appointment but only the dates and "tumGun" on a reminder. The body has
// the same form for both, so a reminder's message and customer must be sent back as they are
// stored.
Reply ctUpdate(const RequestContext &context)
{
    const QString type = ctKind(context.body.value(QStringLiteral("type")).toString());
    const auto [from, to] = ctSpan(context.body.value(QStringLiteral("startDate")),
                                   context.body.value(QStringLiteral("expiryDate")));
    // A body without "tumGun" sets it to false, also on an entry where it was true.
    const bool allDay = optionalBool(context.body, QStringLiteral("tumGun")).value_or(false);
    const QString id = context.param(QStringLiteral("id"));
    return crmChange(context, QStringLiteral("PATCH calendar/update-appointment"), [&] {
        const Record record = ctOwn(context, type, id);
        // Needed for reminders as well, for the comparison below. A customer who is not a member
        // is therefore refused with 400 before the 409 can arise.
        const QString customerId = ctCustomer(context);
        QJsonObject fields = record.fields;
        if (type == kAppointment) {
            fields.insert(QStringLiteral("message"), ctMessage(context));
            fields.insert(QStringLiteral("customerId"), customerId);
        } else if (context.body.value(QStringLiteral("message")).toString() !=
                       ctField(record, "message") ||
                   customerId != ctField(record, "customerId")) {
            // Leaving a field out counts as a change: a reminder stored with customer "c1" and
            // sent without "customerId" compares "" with "c1" and ends here. The message is
            // compared exactly, spaces included.
            throw Refusal(409, QStringLiteral("Hatırlatmanın metni ve müşterisi takvimden "
                                              "değiştirilemez."));
        }
        fields.insert(QStringLiteral("startDate"), crmMomentText(from));
        fields.insert(QStringLiteral("expiryDate"), crmMomentText(to));
        fields.insert(QStringLiteral("tumGun"), allDay);
        const QString className = type == kAppointment ? kTakvimClass : kReminderClass;
        // When update gives no record back, the answer is built from the record as it was read
        // before the change.
        const std::optional<Record> saved =
            context.store->update(context.accountNo, className, id, fields);
        return ok(ctJson(context, saved.value_or(record), type));
    });
}

// Moves an entry with nothing but its type and two dates. The body's message, customer and
// "tumGun" are not looked at, so a reminder can be moved without sending its text.
Reply ctTimeChange(const RequestContext &context)
{
    const QString type = ctKind(context.body.value(QStringLiteral("type")).toString());
    const auto [from, to] = ctSpan(context.body.value(QStringLiteral("startDate")),
                                   context.body.value(QStringLiteral("expiryDate")));
    const QString id = context.param(QStringLiteral("id"));
    return crmChange(context, QStringLiteral("PATCH calendar/time-change-appointment"), [&] {
        const Record record = ctOwn(context, type, id);
        // The copy keeps the other fields, "tumGun" among them, in the object given to update.
        QJsonObject fields = record.fields;
        fields.insert(QStringLiteral("startDate"), crmMomentText(from));
        fields.insert(QStringLiteral("expiryDate"), crmMomentText(to));
        const QString className = type == kAppointment ? kTakvimClass : kReminderClass;
        const std::optional<Record> saved =
            context.store->update(context.accountNo, className, id, fields);
        return ok(ctJson(context, saved.value_or(record), type));
    });
}

// Takes the type from the path, where the other changes take it from the body; it goes through the
// same check.
Reply ctDelete(const RequestContext &context)
{
    const QString type = ctKind(context.param(QStringLiteral("type")));
    const QString id = context.param(QStringLiteral("id"));
    return crmChange(context, QStringLiteral("DELETE calendar/delete-appointment"), [&] {
        // Called for its refusal alone, and the record it returns is dropped. The remove below
        // goes by class and id, so this line is what ties the deletion to the caller and the type.
        ctOwn(context, type, id);
        context.store->remove(context.accountNo,
                              type == kAppointment ? kTakvimClass : kReminderClass, id);
        return ok();
    });
}

void registerCrmCalendarRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    // One right opens all five routes. It does not say whose entries are meant; that is settled by
    // ctOwn and by the owner filter in ctQuery.
    const Guard key = Guard::permission(kModule, QStringLiteral("kisiselTakvim"));
    const QString base = QStringLiteral("crm/calendar/");
    routes.add("GET", base + QStringLiteral("query"), ctQuery, key);
    routes.add("POST", base + QStringLiteral("add-appointment"), ctAdd, key);
    routes.add("PATCH", base + QStringLiteral("update-appointment/:id"), ctUpdate, key);
    routes.add("PATCH", base + QStringLiteral("time-change-appointment/:id"), ctTimeChange, key);
    routes.add("DELETE", base + QStringLiteral("delete-appointment/:type/:id"), ctDelete, key);
}

// Stands last so that the constants above, which are initialised in order of definition, exist
// before it is constructed.
const RouteFile registered{"crm_calendar", &registerCrmCalendarRoutes};

} // namespace
} // namespace crm
} // namespace standin
