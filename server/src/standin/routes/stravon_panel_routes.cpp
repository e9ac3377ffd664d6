// Module path "stravon-panel": the figures of the program's home pages for today. Members
// whose birthday is today, member packages whose last day is today, and the club's warning and
// account text ("AnasayfaBilgi": the branch's own record, else the club's one without a branch).
//
// Seeded records are dated relative to the day they were seeded, so the demo keeps its
// "today": a member's "birthdayYearsBeforeSeed" is a birthday that many years before the seeding
// day, a package's "expiryDaysFromSeed" its last day that many days after it.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/texts.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>

namespace standin {
namespace {

// Builds the staff home page's answer for the current day: birthdays, packages that end, and the
// club's texts. The handler checks the query, fixes one date and one map of branch names, and
// hands both to the two list builders, so both lists speak of the same day. The counts in the
// answer are the sizes of those lists. Dates come from the small readers, which give a null date
// when a record holds none that can be read, and such a record is then left out. The store is only
// read here.
constexpr int kMaxRecords = 100000;
const QString kInfoClass = QStringLiteral("AnasayfaBilgi");

// Sets the limit itself, so the result does not depend on the default of ListQuery.
QList<Record> spAll(const RequestContext &context, const QString &className,
                    const QJsonObject &equals = {})
{
    ListQuery query;
    query.equals = equals;
    query.limit = kMaxRecords;
    return context.store->list(context.accountNo, className, query);
}

// A missing key and a value that is not text both give empty text, so callers need a single check
// for "not set".
QString spText(const QJsonObject &fields, const char *key)
{
    return fields.value(QLatin1String(key)).toString();
}

// Only a JSON true counts as set; a missing key, a number or a text reads as false.
bool spFlag(const QJsonObject &fields, const char *key)
{
    return fields.value(QLatin1String(key)).toBool(false);
}

//! The member's birthday as a date: the seed-relative one, else "birthday", else "birthDate".
QDate spBirthday(const Record &member)
{
    const QJsonValue relative = member.fields.value(QStringLiteral("birthdayYearsBeforeSeed"));
    // The test is for a number, not for a value above zero, so 0 is a valid offset: the seeding
    // day itself. With 30, a record created on 10 May gives 10 May thirty years earlier.
    if (relative.isDouble())
        return member.createdAt.toUTC().date().addYears(-relative.toInt());
    // A "birthday" that is empty or cannot be read does not end the search; "birthDate" is tried
    // next.
    for (const char *key : {"birthday", "birthDate"}) {
        const QString text = spText(member.fields, key);
        if (text.isEmpty())
            continue;
        const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (moment.isValid())
            return moment.toUTC().date();
        // Falls back to the first ten characters, the date part, when the text as a whole is no
        // readable moment.
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        if (day.isValid())
            return day;
    }
    return {};
}

//! A package's last day in local time: the seed-relative one, else "expiryDate".
QDate spExpiry(const Record &pack)
{
    const QJsonValue relative = pack.fields.value(QStringLiteral("expiryDaysFromSeed"));
    // The offset is added to the moment of creation and the sum is then turned into a local date,
    // since the caller compares it with the local today. A package created on 1 June with offset 3
    // ends on 4 June.
    if (relative.isDouble())
        return pack.createdAt.addDays(relative.toInteger()).toLocalTime().date();
    const QDateTime moment =
        QDateTime::fromString(spText(pack.fields, "expiryDate"), Qt::ISODateWithMs);
    // A missing or unreadable "expiryDate" gives a null date, which equals no real day, so the
    // package is not listed.
    return moment.isValid() ? moment.toLocalTime().date() : QDate();
}

// The year plays no part: someone born on 10 May of any year matches each 10 May. A birthday on 29
// February matches in leap years only.
bool spSameDay(const QDate &birthday, const QDate &today)
{
    return birthday.isValid() && birthday.month() == today.month() && birthday.day() == today.day();
}

// Read once per request and used by both lists. An id that is not in the map gives an empty branch
// name there.
QHash<QString, QString> spBranchNames(const RequestContext &context)
{
    QHash<QString, QString> names;
    for (const Record &branch : spAll(context, QStringLiteral("Sube")))
        names.insert(branch.objectId, spText(branch.fields, "branchName"));
    return names;
}

// "avatarUrl" wins over "avatar"; both lists use this, so a member shows the same picture in each.
QString spAvatar(const QJsonObject &member)
{
    const QString avatar = spText(member, "avatarUrl");
    return avatar.isEmpty() ? spText(member, "avatar") : avatar;
}

// The store narrows the users to members, and the loop drops staff, removed members, other
// branches and other days. An empty branch means the whole club; with a branch given, a member
// without one is left out.
QJsonArray spBirthdays(const RequestContext &context, const QString &branch, const QDate &today,
                       const QHash<QString, QString> &branchNames)
{
    QJsonArray list;
    for (const Record &member : spAll(context, QStringLiteral("_User"),
                                      {{QStringLiteral("tip"), QStringLiteral("musteri")}})) {
        if (spFlag(member.fields, "isStaff") || spFlag(member.fields, "remove"))
            continue;
        const QString memberBranch = spText(member.fields, "branchId");
        if (!branch.isEmpty() && memberBranch != branch)
            continue;
        const QDate birthday = spBirthday(member);
        if (!spSameDay(birthday, today))
            continue;
        // The birthday goes out as midnight UTC of the date matched above, with the year of birth,
        // whichever form the record holds it in.
        list.append(QJsonObject{
            {QStringLiteral("__className"), QStringLiteral("_User")},
            {QStringLiteral("objectId"), member.objectId},
            {QStringLiteral("uname"), spText(member.fields, "uname").isEmpty()
                                          ? spText(member.fields, "nameSurname")
                                          : spText(member.fields, "uname")},
            {QStringLiteral("branchName"), branchNames.value(memberBranch)},
            {QStringLiteral("birthday"),
             QDateTime(birthday, QTime(0, 0), Qt::UTC).toString(Qt::ISODateWithMs)},
            {QStringLiteral("avatar"), spAvatar(member.fields)},
        });
    }
    return list;
}

// Lists packages, not people: a member with two packages ending today appears twice and counts
// twice. Cancelled, removed and "devredildi" packages are skipped.
QJsonArray spEndings(const RequestContext &context, const QString &branch, const QDate &today,
                     const QHash<QString, QString> &branchNames)
{
    QJsonArray list;
    // Holds failed lookups as well, as an empty optional, so a member who is not found is not
    // asked for again by the next package.
    QHash<QString, std::optional<Record>> members;
    for (const Record &pack : spAll(context, QStringLiteral("GymUserPackets"))) {
        if (spFlag(pack.fields, "cancel") || spFlag(pack.fields, "remove") ||
            spFlag(pack.fields, "devredildi"))
            continue;
        const QString packBranch = spText(pack.fields, "branchId");
        if (!branch.isEmpty() && packBranch != branch)
            continue;
        if (spExpiry(pack) != today)
            continue;
        const QString userId = spText(pack.fields, "userId");
        // An id that is not plain never reaches the store; it is treated like a member who does
        // not exist.
        if (!members.contains(userId))
            members.insert(
                userId, isPlainId(userId)
                            ? context.store->get(context.accountNo, QStringLiteral("_User"), userId)
                            : std::nullopt);
        // value() returns a copy, and the const reference keeps that copy alive to the end of this
        // pass of the loop.
        const std::optional<Record> &member = members.value(userId);
        // Without a member record the package is still listed, with an empty name and avatar.
        const QJsonObject memberFields = member ? member->fields : QJsonObject();
        list.append(QJsonObject{
            {QStringLiteral("__className"), QStringLiteral("GymUserPackets")},
            {QStringLiteral("objectId"), pack.objectId},
            {QStringLiteral("userId"), userId},
            {QStringLiteral("uname"), spText(memberFields, "uname").isEmpty()
                                          ? spText(memberFields, "nameSurname")
                                          : spText(memberFields, "uname")},
            {QStringLiteral("packName"), spText(pack.fields, "packName")},
            {QStringLiteral("branchName"), branchNames.value(packBranch)},
            {QStringLiteral("avatar"), spAvatar(memberFields)},
        });
    }
    return list;
}

//! The branch's own warning and account text, else the club's.
QJsonObject spInfo(const RequestContext &context, const QString &branch)
{
    // The club's record is only remembered while the loop goes on, because the branch's own record
    // may come later in the list. Among several club records the first one stays.
    std::optional<Record> clubWide;
    for (const Record &info : spAll(context, kInfoClass)) {
        const QString infoBranch = spText(info.fields, "branchId");
        // The record is taken whole, with no mixing: a branch record that has only "uyari" hides
        // the club's "hesapBilgileri" too.
        if (!branch.isEmpty() && infoBranch == branch)
            return info.fields;
        if (infoBranch.isEmpty() && !clubWide)
            clubWide = info;
    }
    return clubWide ? clubWide->fields : QJsonObject();
}

Reply homePage(const RequestContext &context)
{
    QJsonObject query;
    // The query becomes a JSON object so that the readers made for request bodies can check it.
    // When a key is sent twice, the later value replaces the earlier one.
    for (const auto &[key, value] : context.query.queryItems(QUrl::FullyDecoded))
        query.insert(key, value);
    const QString branch = optionalText(query, QStringLiteral("branch")).value_or(QString());
    // The value is checked but not used further; the answer is the same for both versions.
    requireOneOf(query, QStringLiteral("versiyon"), {QStringLiteral("v1"), QStringLiteral("v3")});
    if (!branch.isEmpty() && !isPlainId(branch))
        throw Refusal(400, texts::branchNotFound());

    // Taken once, so a request running over midnight cannot give birthdays of one day and packages
    // of the next.
    const QDate today = QDate::currentDate();
    const QHash<QString, QString> branchNames = spBranchNames(context);
    const QJsonArray birthdays = spBirthdays(context, branch, today, branchNames);
    const QJsonArray endings = spEndings(context, branch, today, branchNames);
    QJsonObject result{
        {QStringLiteral("dogumGunuSayisi"), birthdays.size()},
        {QStringLiteral("bugunPaketiBitecekler"), endings.size()},
        {QStringLiteral("bugunDogumGunleri"), birthdays},
        {QStringLiteral("bugunPaketiBitecekKisiler"), endings},
    };
    const QJsonObject info = spInfo(context, branch);
    // A text that is empty or not set leaves its key out of the answer instead of sending it
    // empty.
    for (const char *key : {"uyari", "hesapBilgileri"}) {
        const QString text = spText(info, key);
        if (!text.isEmpty())
            result.insert(QLatin1String(key), text);
    }
    return ok(result);
}

void registerStravonPanelRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("stravon-panel/home-page"), homePage, Guard::staff());
}

const RouteFile registered{"stravon_panel", &registerStravonPanelRoutes};

} // namespace
} // namespace standin
