// Module path "tavelo", "rutin/": the routine classes of the weekly grid, their creation from a
// trainer's weekly hours or chosen days, the class view's changes, cancellation and
// participants.
//
// A routine class is a "TaveloRutinDers" {title, description, coachId, studioId, branch,
// kategoriId, hizmetId, isPt, isFree, onPause, remove, iptal, userLimit, rutinDays,
// katilimcilar}. A class is held on one weekday: a creation writes one record per occurrence it
// is sent, all or none, and a class answers as one row with its "dayName" and times. An older
// record of several days (the seeded daily class) answers one row per day under its one id;
// its days are not moved one by one.
//
// A weekly slot's times read as the calendar reads them (tavelo_shared.cpp, weeklyOn): an end
// before the start is the next day (23:30 - 00:30), an end equal to the start is refused. A
// class may not meet another live class of its trainer, nor one in its room when the room takes
// one session at a time; slots are compared by their minutes in the week, so Sunday's
// 23:30 - 00:30 meets Monday's 00:00. Cancelled classes ("iptal") leave the list and the
// calendar; removed ones ("remove") are listed for the grid to leave out and found by no other
// route. Every refusal is checked before the first write.

#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/guard.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/tavelo_shared.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <algorithm>
#include <array>

namespace standin {

namespace {

using namespace tavelo;

// Both keys are stored field names. "rutinDays" is also the key a creation's body uses for its
// list of days, so renaming it here changes the request as well as the record.
const QString kDays = QStringLiteral("rutinDays");
const QString kParticipants = QStringLiteral("katilimcilar");
// Slots are compared in minutes counted from Monday 00:00: a day is 1440 and a week 10080, so a
// slot's start runs from 0 to 10079.
constexpr int kDayMinutes = 24 * 60;
constexpr int kWeekMinutes = 7 * kDayMinutes;
// Indexed by day number less one, so only days 1 to 7 may reach it. The names hold Turkish letters
// and are read back with fromUtf8.
const std::array<const char *, 7> kDayNames{"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                            "Cuma",      "Cumartesi", "Pazar"};

QString classNotFound()
{
    return QStringLiteral("Rutin ders bulunamadı.");
}

// Shared by the change of type and the adding of a participant, the two places where a
// personal-training class could end up with a second member.
QString onePtParticipant()
{
    return QStringLiteral("Kişisel antrenman dersinin en fazla bir katılımcısı olabilir.");
}

// One weekly occurrence of a class: its day (1 Monday … 7 Sunday) and clock times.
struct Slot
{
    int day = 1;
    int startHour = 0;
    int startMinute = 0;
    int endHour = 0;
    int endMinute = 0;

    // Minutes since Monday 00:00. Tuesday 09:30 gives 1 * 1440 + 540 + 30 = 2010. Clash checks and
    // the sorting of rows both rest on this number.
    int start() const { return (day - 1) * kDayMinutes + startHour * 60 + startMinute; }
    //! Past midnight when the end is before the start.
    int length() const
    {
        const int minutes = endHour * 60 + endMinute - (startHour * 60 + startMinute);
        // For 23:30 - 00:30 the difference is 30 - 1410 = -1380, and adding 1440 gives 60. Equal
        // times would come out as a full day of 1440 minutes; readSlot refuses them in a request,
        // so this matters only for slots read from stored records or a trainer's hours.
        return minutes > 0 ? minutes : minutes + kDayMinutes;
    }
    // Writes the same five keys slotsOf reads, as numbers and not as text. slotsOf uses toInt,
    // which turns a JSON string into 0, so the two must change together.
    QJsonObject toJson() const
    {
        return {{QStringLiteral("dayCode"), day},
                {QStringLiteral("startHour"), startHour},
                {QStringLiteral("startMinute"), startMinute},
                {QStringLiteral("endHour"), endHour},
                {QStringLiteral("endMinute"), endMinute}};
    }
};

// The week's minutes wrap: Sunday's class past midnight meets Monday's first.
bool overlap(const Slot &a, const Slot &b)
{
    // The second slot is tried a week earlier, in place and a week later. Sunday 23:30 - 00:30
    // covers 10050 to 10110; Monday 00:00 - 01:00 covers 0 to 60 and misses it in place, but
    // shifted by 10080 it covers 10080 to 10140 and meets it. The shift backwards finds the same
    // pair when the arguments are swapped.
    for (const int shift : {-kWeekMinutes, 0, kWeekMinutes}) {
        const int otherStart = b.start() + shift;
        // Both comparisons are strict, so slots that only touch do not meet: 10:00 - 11:00 and
        // 11:00 - 12:00 can follow each other with the same trainer and room.
        if (a.start() < otherStart + b.length() && otherStart < a.start() + a.length())
            return true;
    }
    return false;
}

// Pads both parts to two digits, so 9 and 5 read "09:05".
QString clock(int hour, int minute)
{
    return QStringLiteral("%1:%2")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

// Names a slot in a refusal, such as "Pazartesi 09:00 - 10:00". The day must be 1 to 7, since at()
// throws on other indexes; readSlot and slotsOf both keep to that range.
QString slotText(const Slot &slot)
{
    return QStringLiteral("%1 %2 - %3")
        .arg(QString::fromUtf8(kDayNames.at(std::size_t(slot.day - 1))),
             clock(slot.startHour, slot.startMinute), clock(slot.endHour, slot.endMinute));
}

// Reads a record's stored days in their stored order. A record without the list gives no slots,
// and then takes part in no clash and gets no row in the list.
QList<Slot> slotsOf(const Record &weekly)
{
    QList<Slot> planned;
    for (const QJsonValue &value : weekly.fields.value(kDays).toArray()) {
        const QJsonObject entry = value.toObject();
        const Slot slot{entry.value(QStringLiteral("dayCode")).toInt(),
                        entry.value(QStringLiteral("startHour")).toInt(),
                        entry.value(QStringLiteral("startMinute")).toInt(),
                        entry.value(QStringLiteral("endHour")).toInt(),
                        entry.value(QStringLiteral("endMinute")).toInt()};
        // A missing or non-numeric "dayCode" reads as 0 and is dropped here, along with other days
        // outside the week. Later code can therefore index the day names without checking again.
        if (slot.day >= 1 && slot.day <= 7)
            planned.append(slot);
    }
    return planned;
}

// The keys a request names a slot's parts with.
struct SlotKeys
{
    QString day;
    QString startHour;
    QString startMinute;
    QString endHour;
    QString endMinute;
};

const SlotKeys kEntryKeys{QStringLiteral("dayCode"), QStringLiteral("startHour"),
                          QStringLiteral("startMinute"), QStringLiteral("endHour"),
                          QStringLiteral("endMinute")};
const SlotKeys kMoveKeys{QStringLiteral("gunNo"), QStringLiteral("startHour"),
                         QStringLiteral("startMinute"), QStringLiteral("endHour"),
                         QStringLiteral("endMinute")};

// A slot of a request: whole numbers or texts of digits; an end equal to the start is refused.
Slot readSlot(const QJsonObject &body, const SlotKeys &keys)
{
    // Each part carries its own refusal text. The limits passed here keep the value small enough
    // for the cast to int.
    const auto part = [&body](const QString &key, qint64 min, qint64 max, const QString &refusal) {
        return int(requireInt(body, key, {.min = min, .max = max, .refusal = refusal}));
    };
    // A braced list is evaluated from left to right, so the parts are checked in this order and
    // the first bad one decides the refusal: a body with a wrong day and a wrong end hour is told
    // about the day.
    const Slot slot{part(keys.day, 1, 7, texts::dayNotInWeek()),
                    part(keys.startHour, 0, 23, texts::startHourInvalid()),
                    part(keys.startMinute, 0, 59, texts::startMinuteInvalid()),
                    part(keys.endHour, 0, 23, texts::endHourInvalid()),
                    part(keys.endMinute, 0, 59, texts::endMinuteInvalid())};
    // Only equality is refused. An end before the start is accepted and means the next day, so
    // 23:00 - 00:00 is a class of one hour.
    if (slot.startHour == slot.endHour && slot.startMinute == slot.endMinute)
        throw Refusal(400, QStringLiteral("Dersin bitiş saati başlangıç saatiyle aynı olamaz."));
    return slot;
}

// A missing field, or one that is not a JSON boolean, reads as false, so a record that never had
// "remove" or "iptal" written counts as neither removed nor cancelled.
bool flag(const Record &record, const char *key)
{
    return record.fields.value(QLatin1String(key)).toBool();
}

// A missing field reads as an empty string, as does a value that is not text.
QString field(const Record &record, const char *key)
{
    return record.fields.value(QLatin1String(key)).toString();
}

// Decides which classes take up their trainer's and room's time. "onPause" is not looked at, so a
// paused class keeps its slot and still refuses others.
bool live(const Record &weekly)
{
    return !flag(weekly, "remove") && !flag(weekly, "iptal");
}

// Returns cancelled and removed classes too; each caller filters for itself. The high limit is
// there to get the whole account in one call, because a clash check can only find the classes this
// list holds.
QList<Record> allClasses(const RequestContext &context)
{
    ListQuery query;
    query.limit = 100000;
    return context.store->list(context.accountNo, kRutin, query);
}

// An absent parameter and one of blanks both come out empty, which the list takes as "no filter".
QString queryText(const RequestContext &context, const QString &key)
{
    return context.query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

// The class of the address; unknown and removed ones are not found.
Record requireClass(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    // An id of the wrong form never reaches the store and ends in the same 404 as an unknown one.
    const std::optional<Record> weekly =
        isPlainId(id) ? context.store->get(context.accountNo, kRutin, id) : std::nullopt;
    // Cancelled classes pass, so the detail and edit pages can still open them. Routes that change
    // a class go through requireOpenClass, or test "iptal" themselves as the cancellation does.
    if (!weekly || flag(*weekly, "remove"))
        throw Refusal(404, classNotFound());
    return *weekly;
}

// The class a write changes: found, of the caller's branches, not cancelled.
Record requireOpenClass(const RequestContext &context)
{
    // The order decides the answer: first whether the class exists, then the caller's branch, and
    // only then the 409 for a cancelled class.
    Record weekly = requireClass(context);
    Guard::requireBranch(context, field(weekly, "branch"));
    if (flag(weekly, "iptal"))
        throw Refusal(409, texts::sessionCancelled());
    return weekly;
}

void requireTrainerIn(const RequestContext &context, const QString &id, const QString &branch)
{
    // This check has to come first: the branch check below dereferences the fetched user without
    // testing it, and relies on isTrainer having accepted the id.
    if (!isTrainer(context, id))
        throw Refusal(404, texts::trainerNotFound());
    if (!trainerWorksIn(*context.store->get(context.accountNo, users::kClassName, id), branch))
        throw Refusal(400, QStringLiteral("Antrenör bu şubede çalışmıyor."));
}

void requireRoomIn(const RequestContext &context, const QString &id, const QString &branch)
{
    // No room chosen gets its own 400, apart from the 404 for an id that leads to no room.
    if (id.trimmed().isEmpty())
        throw Refusal(400, QStringLiteral("Oda seçilmelidir."));
    if (field(requireRecord(context, kOda, id, texts::roomNotFound()), "branch") != branch)
        throw Refusal(400, QStringLiteral("Oda bu şubenin değil."));
}

// A removed record is refused with the same 404 and text as a missing one. Categories and services
// are looked up through here, so a removed one cannot be given to a class.
Record requireLive(const RequestContext &context, const QString &className, const QString &id,
                   const QString &missing)
{
    const Record record = requireRecord(context, className, id, missing);
    if (flag(record, "remove"))
        throw Refusal(404, missing);
    return record;
}

// The category's stored "type" must be "pt" for personal training and "grup" for a group class. A
// category of the right type is still refused when it does not serve the class's branch.
void requireCategoryFor(const RequestContext &context, const QString &id, bool isPt,
                        const QString &branch)
{
    const Record category = requireLive(context, kKategori, id, texts::categoryNotFound());
    if (field(category, "type") != (isPt ? QLatin1String("pt") : QLatin1String("grup")))
        throw Refusal(400, isPt ? QStringLiteral("Kategori kişisel antrenman kategorisi değil.")
                                : QStringLiteral("Kategori grup dersi kategorisi değil."));
    if (!servesBranch(category, branch))
        throw Refusal(400, QStringLiteral("Kategori bu şubede kullanılmıyor."));
}

// Ties the service to the category by id and does not check the category itself, so callers run
// requireCategoryFor on the same id first.
void requireServiceOf(const RequestContext &context, const QString &id, const QString &categoryId,
                      const QString &branch)
{
    const Record service = requireLive(context, kHizmet, id, texts::serviceNotFound());
    if (field(service, "kategoriId") != categoryId)
        throw Refusal(400, QStringLiteral("Hizmet seçilen kategoriye ait değil."));
    if (!servesBranch(service, branch))
        throw Refusal(400, QStringLiteral("Hizmet bu şubede kullanılmıyor."));
}

QString requireTitle(const QJsonObject &body)
{
    return requireText(
        body, QStringLiteral("title"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Ders başlığı boş olamaz.")});
}

// An absent description is stored as an empty string and an empty one is allowed, unlike the
// title.
QString readDescription(const QJsonObject &body)
{
    return optionalText(body, QStringLiteral("description"),
                        {.minLength = 0, .maxLength = textlimit::kNote})
        .value_or(QString());
}

// A group class's capacity, a whole number of at least 1; a personal-training class has one.
int readCapacity(const QJsonObject &body, bool isPt)
{
    // A "userLimit" sent with a personal-training class is ignored, not refused.
    if (isPt)
        return 1;
    return int(requireInt(body, QStringLiteral("userLimit"),
                          {.min = 1, .max = 100000, .refusal = texts::capacityNotPositive()}));
}

// The keys a body names a class's trainer, room, category and service with.
struct DetailKeys
{
    QString coach;
    QString room;
    QString category;
};

const DetailKeys kCreationKeys{QStringLiteral("coach_id"), QStringLiteral("studio_id"),
                               QStringLiteral("randevuKategoriId")};
const DetailKeys kEditKeys{QStringLiteral("coachId"), QStringLiteral("studioId"),
                           QStringLiteral("kategoriId")};

// What a creation and an edit store alike, each checked against the class's branch and type.
QJsonObject readDetails(const RequestContext &context, const DetailKeys &keys,
                        const QString &branch, bool isPt)
{
    const QJsonObject &b = context.body;
    // An absent id, or one that is not text, becomes empty here and is left for the check that
    // follows it to refuse.
    const auto id = [&b](const QString &key) { return b.value(key).toString().trimmed(); };
    const QString title = requireTitle(b);
    const QString description = readDescription(b);
    const bool isFree = requireBool(b, QStringLiteral("isFree"),
                                    QStringLiteral("Ücretsiz ders evet ya da hayır olmalıdır."));
    const QString coachId = id(keys.coach);
    requireTrainerIn(context, coachId, branch);
    const QString roomId = id(keys.room);
    requireRoomIn(context, roomId, branch);
    const QString kategoriId = id(keys.category);
    // The category is checked before the service because the service is then matched against this
    // category's id.
    requireCategoryFor(context, kategoriId, isPt, branch);
    const QString hizmetId = id(QStringLiteral("hizmetId"));
    requireServiceOf(context, hizmetId, kategoriId, branch);
    // The capacity is read while the result is being built, so its refusal comes after those for
    // title, trainer, room, category and service.
    return {{QStringLiteral("title"), title},
            {QStringLiteral("description"), description},
            {QStringLiteral("coachId"), coachId},
            {QStringLiteral("studioId"), roomId},
            {QStringLiteral("isFree"), isFree},
            {QStringLiteral("hizmetId"), hizmetId},
            {QStringLiteral("userLimit"), readCapacity(b, isPt)},
            {QStringLiteral("kategoriId"), kategoriId}};
}

// Refuses (409) slots that meet each other, another live class of the trainer, or one in the
// room when it takes one session at a time. `exceptId`: the class being changed.
void refuseClashes(const RequestContext &context, const QList<Slot> &planned,
                   const QString &coachId, const QString &roomId, const QString &exceptId)
{
    for (qsizetype i = 0; i < planned.size(); ++i) {
        // Starting at i + 1 looks at each pair once and never at a slot with itself. The same day
        // and time sent twice overlaps and is refused here, before stored classes are read.
        for (qsizetype j = i + 1; j < planned.size(); ++j) {
            if (overlap(planned.at(i), planned.at(j)))
                throw Refusal(409, QStringLiteral("Seçilen saatler birbiriyle çakışıyor: %1 ve %2.")
                                       .arg(slotText(planned.at(i)), slotText(planned.at(j))));
        }
    }
    const std::optional<Record> room = context.store->get(context.accountNo, kOda, roomId);
    // The room counts only when its record carries "ayniAndaTekSeans". Without it, several
    // trainers may hold classes there at the same time, and just the trainer's own classes are
    // compared.
    const bool oneSession = room && flag(*room, "ayniAndaTekSeans");
    for (const Record &other : allClasses(context)) {
        // Leaving out the class being changed is what lets an edit keep its own times; otherwise
        // it would clash with its own stored record. A creation has no record to leave out.
        if (other.objectId == exceptId || !live(other))
            continue;
        // The trainer is matched without regard to branch, so a class in one branch blocks the
        // same hour in another. When both trainer and room match, the refusal speaks of the
        // trainer.
        const bool trainer = field(other, "coachId") == coachId;
        if (!trainer && !(oneSession && field(other, "studioId") == roomId))
            continue;
        for (const Slot &theirs : slotsOf(other)) {
            for (const Slot &mine : planned) {
                if (!overlap(mine, theirs))
                    continue;
                throw Refusal(409, trainer ? QStringLiteral("Antrenörün %1 saatinde başka bir "
                                                            "dersi var.")
                                                 .arg(slotText(theirs))
                                           : QStringLiteral("Seçilen oda %1 saatinde başka bir "
                                                            "derste.")
                                                 .arg(slotText(theirs)));
            }
        }
    }
}

// The first day on or after `from` that falls on the weekday.
QDate nextOn(int day, const QDate &from)
{
    // Adding 7 keeps the remainder from going negative. From a Wednesday (3) to Monday (1): (1 - 3
    // + 7) % 7 = 5 days on. When the day already matches the result is 0, so `from` itself is
    // returned.
    return from.addDays((day - from.dayOfWeek() + 7) % 7);
}

// One participant as the class view shows it. A member whose record is no longer found still gets
// a row, with an empty name and "isWoman" false, so the row count keeps matching the enrolments.
QJsonObject participantRow(const RequestContext &context, const QJsonObject &p, int day, bool free)
{
    const QString userId = p.value(QStringLiteral("userId")).toString();
    const std::optional<Record> member =
        context.store->get(context.accountNo, users::kClassName, userId);
    const QString name = member ? field(*member, "nameSurname") : QString();
    const QString startDate = p.value(QStringLiteral("startDate")).toString();
    // The packages of the next occurrence the member takes part in.
    QDate from = QDate::currentDate();
    // The later of today and the start date counts. For a Monday class seen on a Wednesday, the
    // packages are those of the Monday 5 days on; if the member starts the Tuesday after that,
    // they are those of the Monday 6 days after the start.
    if (const auto begins = readLocal(startDate); begins && begins->date() > from)
        from = begins->date();
    QJsonObject row{{QStringLiteral("userId"), userId},
                    {QStringLiteral("nameSurname"), name},
                    {QStringLiteral("customerName"), name},
                    {QStringLiteral("isWoman"), member && flag(*member, "isWoman")},
                    {QStringLiteral("availablePackages"),
                     creditOutlook(context, userId, nextOn(day, from), free)
                         .value(QStringLiteral("availablePackages"))}};
    if (!startDate.isEmpty())
        row.insert(QStringLiteral("startDate"), startDate);
    // The enrolment moment as the real server writes it: in UTC, with "Z".
    if (const auto joined = readLocal(p.value(QStringLiteral("joinedAt")).toString()))
        row.insert(QStringLiteral("createdAt"), joined->toUTC().toString(Qt::ISODateWithMs));
    return row;
}

// The class as the grid, the view and the edit page read it, on one of its days.
QJsonObject classRow(const RequestContext &context, const Record &weekly,
                     const std::optional<Slot> &slot)
{
    const bool free = flag(weekly, "isFree");
    QJsonArray customers;
    for (const QJsonValue &p : enrolled(weekly))
        customers.append(participantRow(context, p.toObject(), slot ? slot->day : 1, free));
    const QString coachId = field(weekly, "coachId");
    const QString studioId = field(weekly, "studioId");
    const QString branch = field(weekly, "branch");
    const QString kategoriId = field(weekly, "kategoriId");
    const QString hizmetId = field(weekly, "hizmetId");
    QJsonObject row = weekly.toJson();
    // The raw days and enrolments are taken out because the row replaces them: the days by
    // "dayName" and the times of a single slot, the enrolments by "customers".
    row.remove(kDays);
    row.remove(kParticipants);
    // Values are read through flag and field, so a key the record lacks still goes out as false or
    // empty text. Some repeat a stored field under the name the pages use: "ucretsizSeans" is
    // "isFree" and "customerLimit" is "userLimit".
    for (const auto &[key, value] : std::initializer_list<std::pair<QString, QJsonValue>>{
             {QStringLiteral("title"), field(weekly, "title")},
             {QStringLiteral("description"), field(weekly, "description")},
             {QStringLiteral("isPt"), flag(weekly, "isPt")},
             {QStringLiteral("ucretsizSeans"), free},
             {QStringLiteral("onPause"), flag(weekly, "onPause")},
             {QStringLiteral("remove"), flag(weekly, "remove")},
             {QStringLiteral("iptal"), flag(weekly, "iptal")},
             {QStringLiteral("customerLimit"),
              weekly.fields.value(QStringLiteral("userLimit")).toInt()},
             {QStringLiteral("customerCount"), customers.size()},
             {QStringLiteral("coachName"),
              nameOf(context, users::kClassName, coachId, QStringLiteral("nameSurname"))},
             {QStringLiteral("studioName"),
              nameOf(context, kOda, studioId, QStringLiteral("studioName"))},
             {QStringLiteral("branchId"), branch},
             {QStringLiteral("branchName"),
              nameOf(context, users::kBranchClass, branch, QStringLiteral("branchName"))},
             {QStringLiteral("kategoriAdi"),
              nameOf(context, kKategori, kategoriId, QStringLiteral("name"))},
             {QStringLiteral("hizmetName"),
              nameOf(context, kHizmet, hizmetId, QStringLiteral("name"))},
             {QStringLiteral("customers"), customers}})
        row.insert(key, value);
    if (slot) {
        // Despite its key, this is the day's number as text: "1" for Monday, "7" for Sunday.
        row.insert(QStringLiteral("dayName"), QString::number(slot->day));
        row.insert(QStringLiteral("startHour"), slot->startHour);
        row.insert(QStringLiteral("startMinute"), slot->startMinute);
        row.insert(QStringLiteral("endHour"), slot->endHour);
        row.insert(QStringLiteral("endMinute"), slot->endMinute);
    }
    return row;
}

// For a record of several days this is the first stored entry, not the earliest in the week. It is
// empty when no stored day is readable.
std::optional<Slot> firstSlot(const Record &weekly)
{
    const QList<Slot> planned = slotsOf(weekly);
    return planned.isEmpty() ? std::nullopt : std::optional<Slot>(planned.first());
}

// GET rutin/liste ?branch&coachId&odaId: every class not cancelled, one row a day, by day and
// start.
Reply list(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QString coachId = queryText(context, QStringLiteral("coachId"));
    const QString odaId = queryText(context, QStringLiteral("odaId"));
    QList<std::pair<Slot, QJsonObject>> rows;
    for (const Record &weekly : allClasses(context)) {
        // Only cancelled classes are skipped; removed ones stay in, with their "remove" flag in
        // the row. `branches` without a value means no narrowing by branch, and an empty trainer
        // or room filter lets every class through.
        if (flag(weekly, "iptal") || (branches && !branches->contains(field(weekly, "branch"))) ||
            (!coachId.isEmpty() && field(weekly, "coachId") != coachId) ||
            (!odaId.isEmpty() && field(weekly, "studioId") != odaId))
            continue;
        // A class on three days adds three rows that share an id and differ in day and times.
        for (const Slot &slot : slotsOf(weekly))
            rows.append({slot, classRow(context, weekly, slot)});
    }
    // Sorted by minute of the week, which orders by day and then by start. Being stable, the sort
    // leaves classes that start together in the order they were read.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        return a.first.start() < b.first.start();
    });
    QJsonArray results;
    for (const auto &row : rows)
        results.append(row.second);
    return okList(results);
}

// Shows a single day even for a class of several, and also answers for a cancelled class, whose
// row says "iptal" true.
Reply detail(const RequestContext &context)
{
    const Record weekly = requireClass(context);
    return ok(classRow(context, weekly, firstSlot(weekly)));
}

// The live services of a category that serve the branch.
QJsonArray servicesOf(const RequestContext &context, const QString &categoryId,
                      const QString &branch)
{
    ListQuery query;
    query.equals = {{QStringLiteral("kategoriId"), categoryId}};
    query.limit = 100000;
    QJsonArray list;
    for (const Record &service : context.store->list(context.accountNo, kHizmet, query)) {
        if (!flag(service, "remove") && servesBranch(service, branch))
            list.append(service.toJson());
    }
    return list;
}

// GET rutin/duzenle-hazirla/:id: the class and what its edit may choose in its branch.
Reply prepareEdit(const RequestContext &context)
{
    // Read without the cancelled test, so the page opens for a cancelled class, although saving it
    // through update is then refused with 409.
    const Record weekly = requireClass(context);
    const QString branch = field(weekly, "branch");
    return ok(
        {{QStringLiteral("ders"), classRow(context, weekly, firstSlot(weekly))},
         {QStringLiteral("odalar"), recordsOf(context, kOda, {{QStringLiteral("branch"), branch}})},
         {QStringLiteral("antrenorler"), trainersOf(context, branch)},
         {QStringLiteral("kategoriler"),
          categoriesFor(context,
                        flag(weekly, "isPt") ? QStringLiteral("pt") : QStringLiteral("grup"),
                        branch)},
         {QStringLiteral("hizmetler"), servicesOf(context, field(weekly, "kategoriId"), branch)}});
}

// GET rutin/hazirla/:coach/:branch ?isPt: the categories of the type and the trainer's weekly
// hours, each taken ("isavailable" false) when a live class of the trainer meets it.
Reply prepareNew(const RequestContext &context)
{
    const QString branch = context.param(QStringLiteral("branch"));
    requireRecord(context, users::kBranchClass, branch, texts::branchNotFound());
    const QString coachId = context.param(QStringLiteral("coach"));
    requireTrainerIn(context, coachId, branch);
    // Only the exact text "true" asks for personal training; anything else, or no parameter, gives
    // the group categories.
    const bool isPt = queryText(context, QStringLiteral("isPt")) == QLatin1String("true");
    // Gathered once before the hours are walked, from all the trainer's live classes in whatever
    // branch, so that an hour shown as free follows the same trainer rule as refuseClashes.
    QList<Slot> taught;
    for (const Record &weekly : allClasses(context)) {
        if (live(weekly) && field(weekly, "coachId") == coachId)
            taught.append(slotsOf(weekly));
    }
    QList<std::pair<Slot, QJsonObject>> hours;
    for (const QJsonValue &value :
         recordsOf(context, kSaat, {{QStringLiteral("coachId"), coachId}})) {
        const QJsonObject hour = value.toObject();
        // The trainer's hours are a different record with their own key names. Putting them into a
        // Slot lets overlap compare them with classes, including hours that run past midnight.
        const Slot slot{timePart(hour, QStringLiteral("dayNo")),
                        timePart(hour, QStringLiteral("startTimeHour")),
                        timePart(hour, QStringLiteral("startTimeMinute")),
                        timePart(hour, QStringLiteral("expiryTimeHour")),
                        timePart(hour, QStringLiteral("expiryTimeMinute"))};
        if (hour.value(QStringLiteral("remove")).toBool() || slot.day < 1 || slot.day > 7)
            continue;
        // Touching part of an hour is enough to take it: a Monday class at 10:30 - 11:30 (630 to
        // 690) takes the hour 10:00 - 11:00 (600 to 660). The hour stays in the answer, marked as
        // not available. Room clashes are not known yet, as no room is chosen at this point.
        const bool free = std::none_of(taught.cbegin(), taught.cend(),
                                       [&slot](const Slot &other) { return overlap(slot, other); });
        const auto text = [](int part) {
            return QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
        };
        // Times go out as two-digit text, while the day stays a number. "studiotimeid" carries the
        // id of the hour's own record.
        hours.append({slot,
                      {{QStringLiteral("dayNo"), slot.day},
                       {QStringLiteral("startTimeHour"), text(slot.startHour)},
                       {QStringLiteral("startTimeMinute"), text(slot.startMinute)},
                       {QStringLiteral("expiryTimeHour"), text(slot.endHour)},
                       {QStringLiteral("expiryTimeMinute"), text(slot.endMinute)},
                       {QStringLiteral("studiotimeid"), hour.value(QStringLiteral("objectId"))},
                       {QStringLiteral("isavailable"), free}}});
    }
    std::stable_sort(hours.begin(), hours.end(), [](const auto &a, const auto &b) {
        return a.first.start() < b.first.start();
    });
    QJsonArray saatler;
    for (const auto &hour : hours)
        saatler.append(hour.second);
    return ok(
        {{QStringLiteral("kategoriler"),
          categoriesFor(context, isPt ? QStringLiteral("pt") : QStringLiteral("grup"), branch)},
         {QStringLiteral("saatler"), saatler}});
}

// Builds the entry kept in "katilimcilar". Without a start day the "startDate" key is left out
// altogether, which participantRow takes as taking part from today. With one, midnight of that day
// is stored.
QJsonObject newParticipant(const RequestContext &context, const QString &userId,
                           const std::optional<QDate> &startDay)
{
    QJsonObject participant{{QStringLiteral("userId"), userId},
                            {QStringLiteral("joinedAt"), localText(QDateTime::currentDateTime())},
                            {QStringLiteral("createdUser"), field(context.caller, "nameSurname")}};
    if (startDay)
        participant.insert(QStringLiteral("startDate"),
                           localText(QDateTime(*startDay, QTime(0, 0))));
    return participant;
}

// POST rutin/olustur: one class per entry of "rutinDays", in one transaction.
Reply create(const RequestContext &context)
{
    const QJsonObject &b = context.body;
    const QString branch = requireId(b, QStringLiteral("branch"), texts::branchMissing());
    requireRecord(context, users::kBranchClass, branch, texts::branchNotFound());
    Guard::requireBranch(context, branch);
    const bool isPt = requireBool(b, QStringLiteral("isPt"),
                                  QStringLiteral("Ders tipi (isPt) evet ya da hayır olmalıdır."));
    // Runs after the branch and type are known, since trainer, room, category and service are all
    // checked against them.
    QJsonObject fields = readDetails(context, kCreationKeys, branch, isPt);
    QJsonArray participants;
    const QString customer = b.value(QStringLiteral("customerId")).toString().trimmed();
    // The first member is optional. One member always fits: personal training has one place and a
    // group class at least one, so no capacity check is needed here.
    if (!customer.isEmpty()) {
        requireMember(context, customer);
        participants.append(newParticipant(context, customer, std::nullopt));
    }
    // All entries are read before any clash is looked for, so one unreadable day refuses the whole
    // request.
    QList<Slot> planned;
    for (const QJsonValue &entry : requireList(
             b, kDays,
             {.nonEmpty = true, .refusal = QStringLiteral("En az bir gün seçilmelidir.")})) {
        if (!entry.isObject())
            throw Refusal(400, QStringLiteral("Ders günleri okunamadı."));
        planned.append(readSlot(entry.toObject(), kEntryKeys));
    }
    refuseClashes(context, planned, fields.value(QStringLiteral("coachId")).toString(),
                  fields.value(QStringLiteral("studioId")).toString(), QString());

    // Completes the details with what an edit does not take from its body, or, for "onPause", what
    // a new class starts with.
    fields.insert(QStringLiteral("branch"), branch);
    fields.insert(QStringLiteral("isPt"), isPt);
    fields.insert(QStringLiteral("onPause"), false);
    fields.insert(kParticipants, participants);
    WriteTransaction transaction(*context.store);
    QJsonArray ids;
    for (const Slot &slot : planned) {
        // The same fields serve every record; only the days are replaced on each pass. Monday and
        // Thursday give two records with equal details and participants, which are changed and
        // cancelled separately from then on.
        fields.insert(kDays, QJsonArray{slot.toJson()});
        ids.append(context.store->create(context.accountNo, kRutin, fields).objectId);
    }
    // Must stay after the loop: a commit inside it would keep the first records when a later one
    // fails.
    transaction.commit();
    return ok({{QStringLiteral("ids"), ids}});
}

// Writes the fields and answers with a row built from the record the store hands back, so the
// reply shows what was stored. The result is dereferenced without a test: callers pass a class
// they have just read.
QJsonObject changed(const RequestContext &context, const Record &weekly, const QJsonObject &fields)
{
    const std::optional<Record> stored =
        context.store->update(context.accountNo, kRutin, weekly.objectId, fields);
    return classRow(context, *stored, firstSlot(*stored));
}

// PATCH rutin/guncelle/:id: the details; the day, the times and the type stay.
Reply update(const RequestContext &context)
{
    const Record weekly = requireOpenClass(context);
    // Branch and type are taken from the stored class, so the new trainer, room, category and
    // service must suit what the class already is. Values for either in the body are not read.
    QJsonObject fields =
        readDetails(context, kEditKeys, field(weekly, "branch"), flag(weekly, "isPt"));
    fields.insert(QStringLiteral("onPause"),
                  requireBool(context.body, QStringLiteral("onPause"),
                              QStringLiteral("Ders durumu evet ya da hayır olmalıdır.")));
    // The times do not change here, but a new trainer or room may already be busy at them. All the
    // class's days are checked, also for an older record of several.
    refuseClashes(context, slotsOf(weekly), fields.value(QStringLiteral("coachId")).toString(),
                  fields.value(QStringLiteral("studioId")).toString(), weekly.objectId);
    return ok(changed(context, weekly, fields));
}

// PATCH rutin/gun-saat-guncelle/:id: another day and times.
Reply move(const RequestContext &context)
{
    // The times are read before the class is looked up, so a malformed body gets its 400 even when
    // the id is unknown.
    const Slot slot = readSlot(context.body, kMoveKeys);
    const Record weekly = requireOpenClass(context);
    // A move writes a list with one slot. On a class of several days that would wipe out the
    // others, hence the refusal.
    if (slotsOf(weekly).size() > 1)
        throw Refusal(409, QStringLiteral("Bu ders haftanın birden çok gününde; günü ve saati tek "
                                          "tek değiştirilemez."));
    // Trainer and room come from the record, as a move does not change them.
    refuseClashes(context, {slot}, field(weekly, "coachId"), field(weekly, "studioId"),
                  weekly.objectId);
    return ok(changed(context, weekly, {{kDays, QJsonArray{slot.toJson()}}}));
}

// PATCH rutin/tip-guncelle/:id: personal training or a group class, with a category and a
// service of the type.
Reply retype(const RequestContext &context)
{
    // No clash check is needed: trainer, room and times stay as they are. Category and service
    // have to be sent again because a category belongs to one type.
    const Record weekly = requireOpenClass(context);
    const QJsonObject &b = context.body;
    const QString branch = field(weekly, "branch");
    const bool isPt = requireBool(b, QStringLiteral("isPt"),
                                  QStringLiteral("Ders tipi (isPt) evet ya da hayır olmalıdır."));
    const QString kategoriId = b.value(QStringLiteral("categoryId")).toString().trimmed();
    requireCategoryFor(context, kategoriId, isPt, branch);
    const QString hizmetId = b.value(QStringLiteral("hizmetId")).toString().trimmed();
    requireServiceOf(context, hizmetId, kategoriId, branch);
    // Two or more enrolled members refuse the change to personal training, and none of them is
    // dropped. With one or none it goes through.
    if (isPt && weekly.fields.value(kParticipants).toArray().size() > 1)
        throw Refusal(409, onePtParticipant());
    QJsonObject fields{{QStringLiteral("isPt"), isPt},
                       {QStringLiteral("kategoriId"), kategoriId},
                       {QStringLiteral("hizmetId"), hizmetId}};
    // Keeps the one-place rule of personal training; readCapacity does the same when a class is
    // created or edited.
    if (isPt)
        fields.insert(QStringLiteral("userLimit"), 1);
    return ok(changed(context, weekly, fields));
}

// DELETE rutin/iptal/:id
Reply cancel(const RequestContext &context)
{
    // requireOpenClass is not used so that a second cancellation gets its own message. The branch
    // check it would have made is therefore repeated here.
    const Record weekly = requireClass(context);
    Guard::requireBranch(context, field(weekly, "branch"));
    if (flag(weekly, "iptal"))
        throw Refusal(409, QStringLiteral("Ders zaten iptal edilmiş."));
    // Only the flag is written. From then on live() is false for the class, so its trainer and
    // room are free again at its times.
    context.store->update(context.accountNo, kRutin, weekly.objectId,
                          {{QStringLiteral("iptal"), true}});
    return ok({{QStringLiteral("id"), weekly.objectId}});
}

// Gives the position of the first entry with the member's id, or -1. Adding uses it to refuse a
// second enrolment, removing to find the entry to take out.
qsizetype participantIndex(const QJsonArray &participants, const QString &userId)
{
    for (qsizetype i = 0; i < participants.size(); ++i) {
        if (participants.at(i).toObject().value(QStringLiteral("userId")).toString() == userId)
            return i;
    }
    return -1;
}

// POST rutin/katilimci-ekle/:id/:member {startDate}: from the start date's day on when given
// (a pre-registration), else at once.
Reply addParticipant(const RequestContext &context)
{
    std::optional<QDate> startDay;
    const QJsonValue start = context.body.value(QStringLiteral("startDate"));
    // Both null and an absent key mean the member joins at once; any other value must be a
    // readable date text.
    if (!start.isNull() && !start.isUndefined()) {
        const auto moment = readLocal(start.toString());
        if (!start.isString() || !moment)
            throw Refusal(400, QStringLiteral("Başlama tarihi okunamadı."));
        // Compared by day, so a moment earlier today is accepted and only yesterday or before is
        // refused. Just the day is kept: 18:30 is stored as 00:00 of that date.
        if (moment->date() < QDate::currentDate())
            throw Refusal(400, QStringLiteral("Başlama tarihi geçmiş bir gün olamaz."));
        startDay = moment->date();
    }
    const Record weekly = requireOpenClass(context);
    const QString userId = context.param(QStringLiteral("member"));
    requireMember(context, userId);
    QJsonArray participants = weekly.fields.value(kParticipants).toArray();
    if (participantIndex(participants, userId) >= 0)
        throw Refusal(409, QStringLiteral("Üye zaten bu derse kayıtlı."));
    // Tested before the capacity, so a taken personal-training class gets the message about its
    // type and not the one about being full.
    if (flag(weekly, "isPt") && !participants.isEmpty())
        throw Refusal(409, onePtParticipant());
    // With a limit of 10, nine enrolled members let a tenth in and ten refuse the next. Members
    // with a later start date already take a place. A record without a "userLimit" reads as 0 and
    // counts as full.
    if (participants.size() >= weekly.fields.value(QStringLiteral("userLimit")).toInt())
        throw Refusal(409, QStringLiteral("Dersin kontenjanı dolu."));
    participants.append(newParticipant(context, userId, startDay));
    // The enrolments are one field of the class, so the whole list is written back with the new
    // entry at its end.
    context.store->update(context.accountNo, kRutin, weekly.objectId,
                          {{kParticipants, participants}});
    return ok({{QStringLiteral("id"), weekly.objectId}});
}

// DELETE rutin/katilimci-sil/:id/:member
Reply removeParticipant(const RequestContext &context)
{
    const Record weekly = requireOpenClass(context);
    QJsonArray participants = weekly.fields.value(kParticipants).toArray();
    // The id from the address is matched against the stored entries only, without requireMember,
    // so an entry can be taken out even if the member's own record is gone.
    const qsizetype index = participantIndex(participants, context.param(QStringLiteral("member")));
    if (index < 0)
        throw Refusal(404, QStringLiteral("Üye bu derste değil."));
    participants.removeAt(index);
    context.store->update(context.accountNo, kRutin, weekly.objectId,
                          {{kParticipants, participants}});
    return ok({{QStringLiteral("id"), weekly.objectId}});
}

// Ties each path to its handler and the operation it needs. The four reading routes share one
// operation and the three changes of a class another, while creating, cancelling, adding and
// removing participants have one each. The ":id", ":member", ":coach" and ":branch" parts are the
// names the handlers pass to param(), so both sides must match.
void registerTaveloRutinRoutes(RouteSetup &setup)
{
    Router &r = setup.routes;
    const QString base = QStringLiteral("tavelo/rutin/");
    const Guard read = operation("rutinDersler", "Rutin dersleri görme");
    const Guard edit = operation("rutinDersDuzenle", "Rutin ders düzenleme");
    r.add("GET", base + "liste", list, read);
    r.add("GET", base + "detay/:id", detail, read);
    r.add("GET", base + "duzenle-hazirla/:id", prepareEdit, read);
    r.add("GET", base + "hazirla/:coach/:branch", prepareNew, read);
    r.add("POST", base + "olustur", create, operation("rutinDersOlustur", "Rutin ders oluşturma"));
    r.add("PATCH", base + "guncelle/:id", update, edit);
    r.add("PATCH", base + "gun-saat-guncelle/:id", move, edit);
    r.add("PATCH", base + "tip-guncelle/:id", retype, edit);
    r.add("DELETE", base + "iptal/:id", cancel, operation("rutinDersIptal", "Rutin ders iptali"));
    r.add("POST", base + "katilimci-ekle/:id/:member", addParticipant,
          operation("rutinKatilimciEkle", "Rutin derse katılımcı ekleme"));
    r.add("DELETE", base + "katilimci-sil/:id/:member", removeParticipant,
          operation("rutinKatilimciSil", "Rutin dersten katılımcı çıkarma"));
}

// Built during static initialisation, and the only use of the function above in this file. It
// stands last, so the file's own text constants, such as kDays and the key sets, are initialised
// before it.
const RouteFile registered{"tavelo-rutin", &registerTaveloRutinRoutes};

} // namespace
} // namespace standin
