// Module path "tavelo", "antrenor-saatleri/": each trainer's weekly available hours.
//
// An hour is a "TaveloAntrenorSaat" {coachId, dayNo (1 Monday … 7 Sunday), startTimeHour,
// startTimeMinute, expiryTimeHour, expiryTimeMinute, remove}. The times are written as
// two-digit texts ("09", "05"); older records hold numbers or unpadded texts as well, and every
// rule here reads both. A deleted hour stays with "remove": true; the list answers it as stored
// (the page leaves it out), the other routes no longer find it.
//
// One hour of a trainer may not overlap another of the same trainer and day: the intervals are
// half-open, so 09:00 - 10:00 and 10:00 - 11:00 stand side by side.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/envelope.h"
#include "standin/guard.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/tavelo_shared.h"
#include "standin/texts.h"
#include "standin/users.h"

#include <QJsonArray>
#include <algorithm>
#include <limits>

namespace standin {

namespace {

using namespace tavelo;

const QString kCoachId = QStringLiteral("coachId");
const QString kDayNo = QStringLiteral("dayNo");
const QString kStartHour = QStringLiteral("startTimeHour");
const QString kStartMinute = QStringLiteral("startTimeMinute");
const QString kEndHour = QStringLiteral("expiryTimeHour");
const QString kEndMinute = QStringLiteral("expiryTimeMinute");
const QString kRemove = QStringLiteral("remove");

QString trainerNotFound()
{
    return QStringLiteral("Antrenör bulunamadı.");
}

QString hourNotFound()
{
    return QStringLiteral("Antrenör saati bulunamadı.");
}

// A trainer of the club (a user with "isCoach"), or 404.
QString requireTrainer(const RequestContext &context, const QString &id)
{
    if (!isTrainer(context, id))
        throw Refusal(404, trainerNotFound());
    return id;
}

// The branch rule on a trainer's hours: the caller works in one of the trainer's branches
// ("branchIds", else the home branch "branchId"); a trainer of no branch is any branch's.
void requireTrainerBranch(const RequestContext &context, const QString &coachId)
{
    const std::optional<QSet<QString>> own = Guard::callerBranches(context);
    const auto trainer = context.store->get(context.accountNo, users::kClassName, coachId);
    if (!own || !trainer)
        return;
    QStringList branches;
    for (const QJsonValue &branch : trainer->fields.value(QStringLiteral("branchIds")).toArray())
        branches.append(branch.toString());
    if (branches.isEmpty())
        branches.append(trainer->fields.value(QStringLiteral("branchId")).toString());
    if (std::none_of(branches.cbegin(), branches.cend(),
                     [&own](const QString &branch) { return own->contains(branch); }))
        Guard::requireBranch(context, branches.first());
}

bool removed(const Record &hour)
{
    return hour.fields.value(kRemove).toBool();
}

int startMinutes(const QJsonObject &fields)
{
    return timePart(fields, kStartHour) * 60 + timePart(fields, kStartMinute);
}

int endMinutes(const QJsonObject &fields)
{
    return timePart(fields, kEndHour) * 60 + timePart(fields, kEndMinute);
}

QString clock(int minutes)
{
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// One time part of the body, 0 to `max`, a whole number or a text of digits; kept as the
// two-digit text the page writes.
QString readPart(const QJsonObject &body, const QString &key, int max, const QString &refusal)
{
    const qint64 value = requireInt(body, key, {.min = 0, .max = max, .refusal = refusal});
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The body of an add or an update: the day and the four time parts, the end after the start.
// An add takes its trainer from the address; an update may name the hour's trainer in
// "coachId", and an hour is never moved to another trainer.
QJsonObject readHour(const RequestContext &context, const Record *stored)
{
    const QJsonObject &body = context.body;
    QJsonObject fields;
    if (!stored) {
        fields.insert(kCoachId, requireTrainer(context, context.param(QStringLiteral("coach"))));
    } else if (body.contains(kCoachId) && !body.value(kCoachId).isNull()) {
        const QString coachId = requireTrainer(context, body.value(kCoachId).toString());
        if (coachId != stored->fields.value(kCoachId).toString())
            throw Refusal(409, QStringLiteral("Bu saat başka bir antrenöre ait."));
    }
    fields.insert(kDayNo,
                  requireInt(body, kDayNo, {.min = 1, .max = 7, .refusal = texts::dayNotInWeek()}));
    fields.insert(kStartHour, readPart(body, kStartHour, 23, texts::startHourInvalid()));
    fields.insert(kStartMinute, readPart(body, kStartMinute, 59, texts::startMinuteInvalid()));
    fields.insert(kEndHour, readPart(body, kEndHour, 23, texts::endHourInvalid()));
    fields.insert(kEndMinute, readPart(body, kEndMinute, 59, texts::endMinuteInvalid()));
    if (endMinutes(fields) <= startMinutes(fields))
        throw Refusal(400, QStringLiteral("Bitiş saati başlangıç saatinden sonra olmalıdır."));
    return fields;
}

// Refuses an hour of a trainer outside the caller's branches (403) and one that overlaps another
// live hour of its trainer on its day (409).
void refuseOverlap(const RequestContext &context, const QJsonObject &values, const Record *stored)
{
    const QString coachId =
        stored ? stored->fields.value(kCoachId).toString() : values.value(kCoachId).toString();
    requireTrainerBranch(context, coachId);
    const int day = int(values.value(kDayNo).toInteger());
    const int start = startMinutes(values);
    const int end = endMinutes(values);
    ListQuery query;
    query.equals = {{kCoachId, coachId}};
    query.limit = std::numeric_limits<int>::max();
    for (const Record &other : context.store->list(context.accountNo, kSaat, query)) {
        if (removed(other) || (stored && other.objectId == stored->objectId) ||
            timePart(other.fields, kDayNo) != day)
            continue;
        const int otherStart = startMinutes(other.fields);
        const int otherEnd = endMinutes(other.fields);
        if (start < otherEnd && otherStart < end)
            throw Refusal(409, QStringLiteral("Bu saat, antrenörün aynı gündeki %1 - %2 saatiyle "
                                              "çakışıyor.")
                                   .arg(clock(otherStart), clock(otherEnd)));
    }
}

// The hour an update or a delete names; a deleted one is not found.
Record findHour(const RequestContext &context, const QString &id)
{
    if (!isPlainId(id))
        throw Refusal(404, hourNotFound());
    const auto hour = context.store->get(context.accountNo, kSaat, id);
    if (!hour || removed(*hour))
        throw Refusal(404, hourNotFound());
    return *hour;
}

void markRemoved(const RequestContext &context, const Record &hour)
{
    context.store->update(context.accountNo, kSaat, hour.objectId, {{kRemove, true}});
}

// GET antrenor-saatleri/liste/:coach, POST antrenor-saatleri/ekle/:coach,
// PATCH antrenor-saatleri/guncelle/:id, DELETE antrenor-saatleri/sil/:id
void registerTaveloSaatRoutes(RouteSetup &setup)
{
    registerCrud(
        setup.routes,
        {.className = kSaat,
         .guards =
             CrudGuards::readWrite(Guard::staff(), operation("antrenorSaatleriGuncelle",
                                                             "Antrenör saatlerini güncelleme")),
         .paths = {.list = QStringLiteral("tavelo/antrenor-saatleri/liste/:coach"),
                   .create = QStringLiteral("tavelo/antrenor-saatleri/ekle/:coach"),
                   .update = QStringLiteral("tavelo/antrenor-saatleri/guncelle/:id"),
                   .remove = QStringLiteral("tavelo/antrenor-saatleri/sil/:id")},
         .hooks = {.notFound = hourNotFound(),
                   .read = readHour,
                   .check = refuseOverlap,
                   .beforeRemove =
                       [](const RequestContext &context, const Record &hour) {
                           requireTrainerBranch(context, hour.fields.value(kCoachId).toString());
                       },
                   .find = findHour,
                   .scope =
                       [](const RequestContext &context) {
                           return QJsonObject{
                               {kCoachId,
                                requireTrainer(context, context.param(QStringLiteral("coach")))}};
                       },
                   .listAll = crud::kEveryRecord,
                   .remove = markRemoved}});
}

const RouteFile registered{"tavelo-saat", &registerTaveloSaatRoutes};

} // namespace
} // namespace standin
