/*
 * Decides whether a member may pass a gate device, records the pass and shapes the stored records
 * into reply JSON. gkMakePass takes the member's active packs and blocks, settles on accept or
 * refuse, stores a pass either way, and for an accepted member goes on to gkSetInside. gkPassJson
 * then joins a stored pass with its person, device, pack and branch, and gkPush sends such JSON
 * over the server's socket. Records may carry moments relative to their seeding or absolute ones,
 * and gkTime and gkSeedDay settle which applies. Store access uses the account number of the
 * request context, and gkChange wraps a route's writes so they run under an idempotency key.
 */
#include "standin/routes/gecis_kontrol_shared.h"

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/record_store.h"
#include "standin/standin_server.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QLoggingCategory>

namespace standin {
namespace geciskontrol {
namespace {

// Upper bound for each gkAll query. gkActivePacks and gkBlocks filter in memory afterwards, so a
// small limit could leave out records before those filters see them.
constexpr int kMaxRecords = 100000;

// Resolves a day held either as an offset from seeding or as an ISO date. The relative key wins
// whenever it is present: seeded on 10 March with an offset of -5 gives 5 March, whatever the
// absolute key holds. With neither key usable the result is an invalid QDateTime, which callers
// must test.
QDateTime gkSeedDay(const QJsonObject &fields, const QString &relative, const QString &key,
                    const QDateTime &seeded)
{
    if (fields.contains(relative))
        return seeded.addDays(fields.value(relative).toInteger());
    return QDateTime::fromString(fields.value(key).toString(), Qt::ISODateWithMs);
}

// Picks out a few user fields, so the rest of the user record stays out of pass replies. Flags
// that are absent come out as false, not as missing keys.
QJsonObject gkPersonData(const Record &user)
{
    const QJsonObject fields = user.fields;
    return {{QStringLiteral("__className"), kUserClass},
            {QStringLiteral("objectId"), user.objectId},
            {QStringLiteral("nameSurname"), fields.value(QStringLiteral("nameSurname"))},
            {QStringLiteral("avatar"), gkAvatarOf(user)},
            {QStringLiteral("isWoman"), fields.value(QStringLiteral("isWoman")).toBool(false)},
            {QStringLiteral("isStaff"), fields.value(QStringLiteral("isStaff")).toBool(false)}};
}

QJsonObject gkDeviceData(const Record &device)
{
    // The two device classes keep their name under different keys; both leave here as nameSurname,
    // so readers need not know the class.
    const bool v1 = device.className == kV1Class;
    const QString name =
        device.fields.value(v1 ? QStringLiteral("nameSurname") : QStringLiteral("name")).toString();
    return {{QStringLiteral("__className"), device.className},
            {QStringLiteral("objectId"), device.objectId},
            {QStringLiteral("nameSurname"), name},
            {QStringLiteral("version"), v1 ? QStringLiteral("v1") : QStringLiteral("v3")}};
}

// The pack's own name comes first, then the name inside its nested gymPacket object; with neither,
// the result is empty.
QString gkPackName(const Record &pack)
{
    const QString own = pack.fields.value(QStringLiteral("packName")).toString();
    return own.isEmpty() ? pack.fields.value(QStringLiteral("gymPacket"))
                               .toObject()
                               .value(QStringLiteral("name"))
                               .toString()
                         : own;
}

} // namespace

QList<Record> gkAll(const RequestContext &context, const QString &className,
                    const QJsonObject &equals)
{
    ListQuery query;
    query.equals = equals;
    query.limit = kMaxRecords;
    return context.store->list(context.accountNo, className, query);
}

// An id that isPlainId rejects gives the same empty result as an unknown one and does not reach
// the store, so callers have one case to handle.
std::optional<Record> gkGet(const RequestContext &context, const QString &className,
                            const QString &id)
{
    if (!isPlainId(id))
        return std::nullopt;
    return context.store->get(context.accountNo, className, id);
}

// A non-empty avatarUrl takes precedence; the plain avatar field is the fallback.
QString gkAvatarOf(const Record &user)
{
    const QString avatarUrl = user.fields.value(QStringLiteral("avatarUrl")).toString();
    return avatarUrl.isEmpty() ? user.fields.value(QStringLiteral("avatar")).toString() : avatarUrl;
}

// Works out when the record's event happened. Created at 10:00 with minutesFromSeed -30, it reads
// as 09:30. Without a numeric offset the "at" text counts, and if that doesn't parse, createdAt
// does.
QDateTime gkTime(const Record &record)
{
    const QJsonObject &fields = record.fields;
    // A seeded record's moment; a later write sets the key to null and its "at".
    if (fields.value(QStringLiteral("minutesFromSeed")).isDouble())
        return record.createdAt.addSecs(
            fields.value(QStringLiteral("minutesFromSeed")).toInteger() * 60);
    const QDateTime at =
        QDateTime::fromString(fields.value(QStringLiteral("at")).toString(), Qt::ISODateWithMs);
    return at.isValid() ? at : record.createdAt;
}

// Swaps createdAt for the resolved moment in UTC and drops the two keys it was worked out from, so
// clients see a single time.
QJsonObject gkPresented(const Record &record)
{
    QJsonObject json = record.toJson();
    json.remove(QStringLiteral("minutesFromSeed"));
    json.remove(QStringLiteral("at"));
    json.insert(QStringLiteral("createdAt"), gkTime(record).toUTC().toString(Qt::ISODateWithMs));
    return json;
}

// Related records that can't be found leave their key out of the JSON, while "branch" is present
// in every reply and null when the pass has none. The cache may be null; when given, it spares
// repeated lookups across a list of passes.
QJsonObject gkPassJson(const RequestContext &context, const Record &pass, GkRelatedCache *cache)
{
    QJsonObject json = gkPresented(pass);
    const auto related = [&](const QString &className, const QString &id) {
        if (!cache)
            return gkGet(context, className, id);
        // The class is part of the key because ids are looked up per class. The account is not, so
        // one cache must serve a single account only.
        const QString key = className + u'/' + id;
        auto found = cache->constFind(key);
        // The optional itself is cached, so a missing record is also looked up just once.
        if (found == cache->constEnd())
            found = cache->insert(key, gkGet(context, className, id));
        return *found;
    };
    const auto attach = [&](const QString &field, const QString &dataKey, bool device) {
        const QString id = pass.fields.value(field).toString();
        if (id.isEmpty())
            return;
        if (device) {
            // The pass's version picks the class for both turnstile and device; anything but "v1"
            // is looked up as kV3Class.
            const QString version = pass.fields.value(QStringLiteral("version")).toString();
            if (const auto record = related(version == u"v1" ? kV1Class : kV3Class, id))
                json.insert(dataKey, gkDeviceData(*record));
        } else if (const auto record = related(kUserClass, id)) {
            json.insert(dataKey, gkPersonData(*record));
        }
    };
    attach(QStringLiteral("person"), QStringLiteral("personData"), false);
    attach(QStringLiteral("turnstile"), QStringLiteral("turnsitledata"), true);
    attach(QStringLiteral("device"), QStringLiteral("deviceData"), true);
    attach(QStringLiteral("createdUser"), QStringLiteral("createdUserData"), false);
    const QString packId = pass.fields.value(QStringLiteral("userPackId")).toString();
    if (!packId.isEmpty()) {
        if (const auto pack = related(QStringLiteral("GymUserPackets"), packId)) {
            json.insert(QStringLiteral("packetData"),
                        QJsonObject{{QStringLiteral("objectId"), pack->objectId},
                                    {QStringLiteral("name"), gkPackName(*pack)}});
        }
    }
    // The branch name comes from the copy stored in the pass, not from a lookup, so renaming a
    // branch leaves older passes as they were.
    const QString branchId = pass.fields.value(QStringLiteral("branchId")).toString();
    json.insert(QStringLiteral("branch"),
                branchId.isEmpty()
                    ? QJsonValue(QJsonValue::Null)
                    : QJsonValue(QJsonObject{{QStringLiteral("objectId"), branchId},
                                             {QStringLiteral("branchName"),
                                              pass.fields.value(QStringLiteral("branchName"))}}));
    return json;
}

QString gkBranchName(const RequestContext &context, const QString &branchId)
{
    const auto branch = gkGet(context, kBranchClass, branchId);
    return branch ? branch->fields.value(QStringLiteral("name")).toString() : QString();
}

// A pack counts when no ending flag is set, the present moment lies between start and expiry, both
// ends included, and credit remains if it is creditable. The result keeps the store's order, which
// matters because gkMakePass charges the pass to the first entry.
QList<Record> gkActivePacks(const RequestContext &context, const QString &memberId)
{
    const QDateTime now = QDateTime::currentDateTime();
    QList<Record> active;
    for (const Record &pack :
         gkAll(context, QStringLiteral("GymUserPackets"), {{QStringLiteral("userId"), memberId}})) {
        const QJsonObject &f = pack.fields;
        const auto flag = [&f](const char *key) {
            return f.value(QLatin1String(key)).toBool(false);
        };
        // For newUserPacket mere presence rules the pack out, even with a null value; the other
        // four must be true.
        if (flag("cancel") || flag("remove") || flag("devredildi") || flag("dondurulmus") ||
            f.contains(QStringLiteral("newUserPacket")))
            continue;
        const QDateTime start = gkSeedDay(f, QStringLiteral("startDaysFromSeed"),
                                          QStringLiteral("startDate"), pack.createdAt);
        const QDateTime end = gkSeedDay(f, QStringLiteral("expiryDaysFromSeed"),
                                        QStringLiteral("expiryDate"), pack.createdAt);
        // A missing or unreadable start or expiry makes the pack inactive, not unlimited.
        if (!start.isValid() || !end.isValid() || now < start || now > end)
            continue;
        // An absent creditCount reads as 0, so a creditable pack without one is left out.
        if (flag("isCreditable") && f.value(QStringLiteral("creditCount")).toInteger() <= 0)
            continue;
        active.append(pack);
    }
    return active;
}

// A branchId that is a string wins even when empty; only a missing or non-string one falls back to
// the "branch" field.
QString gkBlockBranch(const Record &block)
{
    const QJsonValue id = block.fields.value(QStringLiteral("branchId"));
    return id.isString() ? id.toString() : block.fields.value(QStringLiteral("branch")).toString();
}

// Without atBranch every block of the member that isn't removed is returned. With it, blocks of
// other branches drop out, but a block naming no branch applies everywhere: at branch A, blocks
// for A, B and none yield A and none.
QList<Record> gkBlocks(const RequestContext &context, const QString &memberId,
                       const std::optional<QString> &atBranch)
{
    QList<Record> blocks;
    for (const Record &block :
         gkAll(context, kBlockClass, {{QStringLiteral("userId"), memberId}})) {
        if (block.fields.value(QStringLiteral("remove")).toBool(false))
            continue;
        const QString branch = gkBlockBranch(block);
        if (atBranch && !branch.isEmpty() && branch != *atBranch)
            continue;
        blocks.append(block);
    }
    return blocks;
}

// Keeps one inside record per member by using the member's id as its id, and mirrors the flag onto
// the user record. Both must change together, or the two would disagree about who is inside.
void gkSetInside(const RequestContext &context, const Record &member, bool inside,
                 const QString &branchId)
{
    // The null minutesFromSeed matters: a number left from seeding would take precedence over the
    // new "at" in gkTime.
    const QJsonObject fields{
        {QStringLiteral("isInside"), inside},
        {QStringLiteral("branchId"), branchId},
        {QStringLiteral("at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("minutesFromSeed"), QJsonValue::Null}};
    if (context.store->get(context.accountNo, kInsideClass, member.objectId))
        context.store->update(context.accountNo, kInsideClass, member.objectId, fields);
    else
        context.store->create(context.accountNo, kInsideClass,
                              {{QStringLiteral("isInside"), inside},
                               {QStringLiteral("branchId"), branchId},
                               {QStringLiteral("at"), fields.value(QStringLiteral("at"))}},
                              member.objectId);
    context.store->update(context.accountNo, kUserClass, member.objectId,
                          {{QStringLiteral("isInside"), inside}});
}

// Builds and stores one pass. A refused attempt is stored too, with onError set, but leaves the
// inside state alone. Without a member no checks run, and the pass is stored with a null person.
PassOutcome gkMakePass(const RequestContext &context, const Record &device,
                       const std::optional<Record> &member, const QString &direction)
{
    const bool v1 = device.className == kV1Class;
    const QString branchId = device.fields.value(QStringLiteral("branchId")).toString();
    const QString deviceName = gkDeviceData(device).value(QStringLiteral("nameSurname")).toString();

    PassOutcome outcome;
    QString packId;
    QJsonArray packets;
    QJsonObject data{{QStringLiteral("direction"), direction},
                     {QStringLiteral("deviceName"), deviceName}};
    if (member) {
        const QJsonObject &f = member->fields;
        data.insert(QStringLiteral("name"), f.value(QStringLiteral("nameSurname")));
        data.insert(QStringLiteral("avatar"), gkAvatarOf(*member));
        data.insert(QStringLiteral("gender"), f.value(QStringLiteral("isWoman")).toBool(false)
                                                  ? QStringLiteral("f")
                                                  : QStringLiteral("m"));
        data.insert(
            QStringLiteral("person"),
            QJsonObject{{QStringLiteral("objectId"), member->objectId},
                        {QStringLiteral("nameSurname"), f.value(QStringLiteral("nameSurname"))}});
        const bool staff = f.value(QStringLiteral("isStaff")).toBool(false);
        const QList<Record> active = gkActivePacks(context, member->objectId);
        for (const Record &pack : active)
            packets.append(QJsonObject{{QStringLiteral("packId"), pack.objectId},
                                       {QStringLiteral("name"), gkPackName(pack)}});
        // Blocks are tested first, so they stop staff and members alike, in both directions. The
        // pack rule comes second and touches only non-staff going "in": a member whose pack ran
        // out while inside can still leave.
        const QList<Record> blocks = gkBlocks(context, member->objectId, branchId);
        if (!blocks.isEmpty()) {
            outcome.refused = true;
            outcome.reason = blocks.first().fields.value(QStringLiteral("message")).toString();
            if (outcome.reason.isEmpty())
                outcome.reason = QStringLiteral("Üyenin geçiş engeli var.");
        } else if (!staff && direction == u"in" && active.isEmpty()) {
            outcome.refused = true;
            outcome.reason = texts::noActivePackage();
        } else if (!active.isEmpty()) {
            // Only an accepted pass gets a pack id; on refusal it stays empty, and gkPassJson then
            // adds no packetData.
            packId = active.first().objectId;
        }
        if (outcome.refused)
            data.insert(QStringLiteral("error_message"), outcome.reason);
    }
    data.insert(QStringLiteral("packets"), packets);

    QJsonObject fields{
        {QStringLiteral("direction"), direction},
        {QStringLiteral("onError"), outcome.refused},
        {QStringLiteral("userPackId"), packId},
        {QStringLiteral("branchId"), branchId},
        {QStringLiteral("branchName"), gkBranchName(context, branchId)},
        {QStringLiteral("person"), member ? QJsonValue(member->objectId) : QJsonValue::Null},
        {QStringLiteral("personId"), member ? QJsonValue(member->objectId) : QJsonValue::Null},
        {QStringLiteral("isStaffPass"),
         member && member->fields.value(QStringLiteral("isStaff")).toBool(false)},
        {QStringLiteral("turnstile"), device.objectId},
        {QStringLiteral("device"), device.objectId},
        {QStringLiteral("version"), v1 ? QStringLiteral("v1") : QStringLiteral("v3")},
        {QStringLiteral("createdUser"), context.caller.objectId},
        {QStringLiteral("data"), data}};
    // The printed pass log reads the reason from the record itself.
    if (outcome.refused)
        fields.insert(QStringLiteral("error_message"), outcome.reason);
    outcome.pass = context.store->create(context.accountNo, kPassClass, fields);
    // Any direction other than "in" marks the member as outside.
    if (member && !outcome.refused)
        gkSetInside(context, *member, direction == u"in", branchId);
    return outcome;
}

// Does nothing when the context's server is not a StandinServer, so the write that led here still
// stands without a push.
void gkPush(const RequestContext &context, const QJsonObject &passJson)
{
    auto *server = qobject_cast<StandinServer *>(context.server);
    if (!server)
        return;
    QJsonObject value = passJson;
    value.insert(QStringLiteral("__className"), kPassClass);
    server->wsPush(context.accountNo, kPushModule, value);
}

// The write callback is borrowed by reference, so it has to be run before this call returns; it
// takes no transaction argument, and the one offered is dropped.
Reply gkChange(const RequestContext &context, const QString &route,
               const std::function<Reply()> &write)
{
    const QString key = idempotency::keyOf(context);
    return idempotency::runIdempotent(context, key, route,
                                      [&write](const WriteTransaction &) { return write(); });
}

// Returns the trimmed text: " ab " gives "ab". A missing key, a non-string such as 5, and blanks
// alone all throw the 400 refusal with the caller's message.
QString gkRequireText(const QJsonObject &body, const QString &key, const QString &refusal)
{
    const QString text =
        body.value(key).isString() ? body.value(key).toString().trimmed() : QString();
    if (text.isEmpty())
        throw Refusal(400, refusal);
    return text;
}

// Throws instead of returning empty, so callers can use the member directly: 400 for a blank id,
// 404 for one that is unknown or not a plain id.
Record gkMember(const RequestContext &context, const QString &id)
{
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty())
        throw Refusal(400, texts::memberMissing());
    const auto member = gkGet(context, kUserClass, trimmed);
    if (!member)
        throw Refusal(404, texts::memberNotFound());
    return *member;
}

} // namespace geciskontrol
} // namespace standin
