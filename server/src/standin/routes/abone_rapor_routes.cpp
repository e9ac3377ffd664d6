// Module path "stravon-panel/abone": the membership reports over the members' packages
// ("GymUserPackets"), their movement log ("GymUserPacketHareket"), their freezes and the
// package orders ("Siparis" of type "paket").
//
// Member reports: active members (`aktif-aboneler`: one row per member holding a package that
// runs today, with the one that ends last), passive members (`pasife-dusmus-aboneler`: members
// whose packages all ended, by the last end; "dayLimit" keeps those that ended at most that many
// days ago), running low (`paketi-azalanlar`: running packages with fewer days left than "gun",
// or of session packages fewer credits than "seans") and frozen now (`aktif-dondurmalar`). They
// take "sorguTipi" ("hepsi", "abonelik" for time packages, "seans" for session packages) and
// "paketIdList" (the JSON list of the club's catalogue packages the rows are limited to; "[]" or
// none: every package); active members also "gender" ("kadin", "erkek").
//
// Dated reports ("startDate" and "expiryDate" both required, local date-times): new
// registrations (`yeni-kayitlar`: a member's first package, by its start) and renewals
// (`paket-yenilemeleri`: every later one), package sales (`paket-satislari`, the orders by their
// invoice date), and the movement log by kind: `paket-tanimlamalari` ("create"),
// `paket-dondurmalari` ("freeze"), `paket-dondurma-bozmalari` ("unfreeze"), `paket-iptalleri`
// ("cancel"), `sure-guncellemeleri` ("addtime", "removetime", "updateTime"),
// `seans-hakki-guncellemeleri` ("credit", "decredit") and `son-paket-hareketleri` (every kind).
//
// Every report takes "limit" (0: every row) and "skip" and "branch" (one id or a JSON list).
// Anything it cannot read is refused (400, Turkish) before a row is read. Replies are
// {"items", "totalCount"}. Each report has its own "abonelik-" key.
//
// The packages, members and branches are read once into a snapshot kept until one of the three
// classes is written, so a club of 100,000 packages answers from memory; the active members of a
// filter are kept with it until the first of the filter's packages starts or ends.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/abone_rapor_query.h"
#include "standin/routes/abone_shared.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/routes/musteri_list_query.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace standin {
namespace {

const QString kModule = QStringLiteral("abonelik");
const QString kUserPackClass = QStringLiteral("GymUserPackets");
const QString kPackageClass = QStringLiteral("GymPackets");
const QString kBranchClass = QStringLiteral("Sube");
const QString kOrderClass = QStringLiteral("Siparis");
const QString kCurrencyClass = QStringLiteral("ParaBirimi");
// One million records, the explicit limit arAll sets on a list call so that whole classes are read
// in one go.
constexpr int kArAllRecords = 10 * 100000;

// ---- readers of the query (abone_rapor_query.h) ----------------------------------------------

using namespace standin::abone_rapor;

// The catalogue packages the rows are limited to; none: every package.
std::optional<QSet<QString>> arPackages(const RequestContext &context)
{
    // Looks up each named package among the account's own catalogue packages; one unknown id
    // refuses the whole request. Without a list the loop runs over an empty set and the absent
    // optional is passed on, which arInPackages reads as "no limit".
    const std::optional<QSet<QString>> ids = arPackageIds(context.query);
    for (const QString &id : ids.value_or(QSet<QString>())) {
        if (!context.store->get(context.accountNo, kPackageClass, id))
            throw Refusal(400, arPackagesRefusal());
    }
    return ids;
}

// ---- the snapshot ----------------------------------------------------------------------------

QDateTime arDate(const QJsonValue &value)
{
    // Takes a date stored either as an object with an "iso" text or as a plain string. Other JSON
    // types, and an empty text, give an invalid QDateTime, so callers test isValid() before they
    // use the result.
    const QString text = value.isObject() ? value.toObject().value(QStringLiteral("iso")).toString()
                                          : value.toString();
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, Qt::ISODateWithMs);
}

qint64 arInt(const QJsonValue &value)
{
    // Counts may be stored as numbers or as text: " 12 " gives 12. Text that is not a whole
    // number, a fraction such as 2.5 and a missing value all give 0.
    return value.isString() ? value.toString().trimmed().toLongLong() : value.toInteger(0);
}

// One member package, flattened from its JSON record when the snapshot is built, so that the
// reports filter and sort on plain fields instead of looking keys up again.
struct ArPack
{
    QString id;
    QString userId;
    QString branchId;
    QString packageId;
    QString name;
    QDateTime start;
    // May be invalid, in which case expiryMs is 0 and expiryDay is a null date. Check this field
    // before relying on either of them.
    QDateTime expiry;
    // The same moments as milliseconds since the epoch and the local day of the end, read once:
    // comparing local date-times converts them at every comparison, which a club of 100,000
    // packages feels.
    qint64 startMs = 0;
    qint64 expiryMs = 0;
    QDate expiryDay;
    bool creditable = false;
    qint64 credits = 0;
    // Credits at the time of sale ("startCreditCount"), or the present credits when the record has
    // no such field. `credits` is what the member reports show, this is what arBegun shows.
    qint64 soldCredits = 0;
    //! Counted as the dashboard counts (abone::isCountedPack): not removed, cancelled or
    //! transferred.
    bool counted = false;
    // The "dondurma" object as stored, empty when the package has none. Its dates are parsed where
    // they are needed, in arFrozenNow and arFrozen.
    QJsonObject freeze;

    // Both ends are inclusive: a package still runs in the millisecond of its end. The validity
    // checks matter because an invalid date is kept as 0 milliseconds, which would otherwise pass
    // for a moment in 1970.
    bool runs(qint64 nowMs) const
    {
        return counted && start.isValid() && expiry.isValid() && startMs <= nowMs &&
               nowMs <= expiryMs;
    }
    //! Whole calendar days from `today` to the end (negative once it passed).
    qint64 daysLeft(const QDate &today) const { return today.daysTo(expiryDay); }
    bool ofKind(ArKind kind) const
    {
        // For Session the inner comparison is true and must equal `creditable`; for Time it is
        // false, so packages without credits match.
        return kind == ArKind::All || (kind == ArKind::Session) == creditable;
    }
};

// What the rows show of a member. The QJsonValue fields are passed to the replies as they were
// stored, without converting their type.
struct ArMember
{
    QString name;
    QJsonValue avatarUrl;
    QJsonValue isWoman;
    QString gender;
    QString phone;
    QJsonValue nationalId;
    QJsonValue birthday;
};

// The account's packages, members and branch names at one point of the write counters. Requests
// share it as a const object, so nothing but `chosen` changes once arBuild has returned it. Rows
// and lists refer to packages by their index in `all`, which is why `all` must not be reordered or
// shortened afterwards.
struct ArSnapshot
{
    // The write generations of the three classes, taken before the records were read. arSnapshot
    // compares them with the current ones to tell whether this snapshot still holds.
    quint64 packs = 0;
    quint64 users = 0;
    quint64 branches = 0;
    QList<ArPack> all;
    QHash<QString, ArMember> members;
    QHash<QString, QString> branchNames;
    //! Each member's packages (indices into `all`) by start.
    QHash<QString, QList<qsizetype>> byMember;

    //! The active members' rows of one filter, good until the first package of the filter
    //! starts or ends after they were chosen (writes make a new snapshot).
    struct Chosen
    {
        // Indices into `all`, one per member, already in the order of the report, so that a page
        // is a plain slice of them.
        QList<qsizetype> rows;
        // Milliseconds since the epoch, exclusive: from this moment on the rows must be chosen
        // again.
        qint64 validUntil = 0;
    };
    // Guards `chosen`, the one part written after the build. Both are mutable because requests
    // hold the snapshot as const.
    mutable QMutex chosenMutex;
    mutable QHash<QString, Chosen> chosen;

    // Null for staff, deleted users and unknown ids, since arBuild leaves those out; the reports
    // use this to drop packages without a member. The pointer leads into `members` and is good as
    // long as the snapshot lives.
    const ArMember *member(const QString &id) const
    {
        const auto found = members.constFind(id);
        return found == members.constEnd() ? nullptr : &found.value();
    }
};

QList<Record> arAll(const RequestContext &context, const QString &className)
{
    ListQuery query;
    query.limit = kArAllRecords;
    return context.store->list(context.accountNo, className, query);
}

// Reads the three classes and links them: branch names first, then members, then packages with
// their index by member. The generations come from the caller, who took them before this read, so
// the snapshot cannot claim to be newer than its data.
std::shared_ptr<const ArSnapshot> arBuild(const RequestContext &context, quint64 packs,
                                          quint64 users, quint64 branches)
{
    auto snapshot = std::make_shared<ArSnapshot>();
    snapshot->packs = packs;
    snapshot->users = users;
    snapshot->branches = branches;
    for (const Record &branch : arAll(context, kBranchClass)) {
        QString name = branch.fields.value(QStringLiteral("branchName")).toString();
        if (name.isEmpty())
            name = branch.fields.value(QStringLiteral("name")).toString();
        snapshot->branchNames.insert(branch.objectId, name);
    }
    for (const Record &user : arAll(context, users::kClassName)) {
        // Staff and deleted users get no entry. Their packages still enter `all`, and the reports
        // skip them when member() gives null.
        if (users::isStaff(user) || user.fields.value(QStringLiteral("isDeleted")).toBool(false))
            continue;
        ArMember member;
        member.name = user.fields.value(QStringLiteral("nameSurname")).toString();
        if (member.name.isEmpty())
            member.name = user.fields.value(QStringLiteral("uname")).toString();
        member.avatarUrl = user.fields.value(QStringLiteral("avatarUrl"));
        member.isWoman = user.fields.value(QStringLiteral("isWoman"));
        member.gender = musteri::genderOf(user);
        member.phone = musteri::phoneOf(user);
        member.nationalId = user.fields.value(QStringLiteral("vatandaslikNo"));
        member.birthday = user.fields.value(QStringLiteral("birthday"));
        snapshot->members.insert(user.objectId, member);
    }
    const QList<Record> records = arAll(context, kUserPackClass);
    snapshot->all.reserve(records.size());
    for (const Record &record : records) {
        // Removed packages do not enter the snapshot at all, so a sale or a movement that refers
        // to one finds no package here. Cancelled or transferred ones stay, marked by `counted`.
        if (abone::isRemoved(record))
            continue;
        // The fields below are read from this result and not from record.fields, so that dates
        // filled in by withSeedDates reach the reports.
        const QJsonObject json = abone::withSeedDates(record.fields, record.createdAt);
        ArPack pack;
        pack.id = record.objectId;
        pack.userId = json.value(QStringLiteral("userId")).toString();
        pack.branchId = json.value(QStringLiteral("branchId")).toString();
        const QJsonObject package = json.value(QStringLiteral("gymPacket")).toObject();
        pack.packageId = package.value(QStringLiteral("objectId")).toString();
        pack.name = json.value(QStringLiteral("packName")).toString();
        if (pack.name.isEmpty())
            pack.name = package.value(QStringLiteral("name")).toString();
        pack.start = arDate(json.value(QStringLiteral("startDate")));
        pack.expiry = arDate(json.value(QStringLiteral("expiryDate")));
        // The 0 for an invalid date is a filler and not a moment; code that compares startMs or
        // expiryMs checks the QDateTime or `counted` and validity first.
        pack.startMs = pack.start.isValid() ? pack.start.toMSecsSinceEpoch() : 0;
        pack.expiryMs = pack.expiry.isValid() ? pack.expiry.toMSecsSinceEpoch() : 0;
        // The day is taken in local time because the stored moment may be in UTC: an end at
        // 2024-05-01T22:30Z falls on 2 May where the offset is +03:00. The days left are counted
        // from this date.
        pack.expiryDay = pack.expiry.isValid() ? pack.expiry.toLocalTime().date() : QDate();
        pack.creditable = json.value(QStringLiteral("isCreditable")).toBool(false);
        pack.credits = arInt(json.value(QStringLiteral("creditCount")));
        // contains() rather than a test for 0, so that a package sold with 0 credits keeps that 0.
        pack.soldCredits = json.contains(QStringLiteral("startCreditCount"))
                               ? arInt(json.value(QStringLiteral("startCreditCount")))
                               : pack.credits;
        pack.counted = abone::isCountedPack(json);
        pack.freeze = json.value(QStringLiteral("dondurma")).toObject();
        snapshot->all.append(std::move(pack));
    }
    // Done in a second pass, when `all` is complete and its indices are final.
    for (qsizetype index = 0; index < snapshot->all.size(); ++index)
        snapshot->byMember[snapshot->all.at(index).userId].append(index);
    // arBegun takes the first counted package in this order as the member's registration, so the
    // sort by start is a rule and not a convenience. It is stable, so packages starting at the
    // same moment stay in the order of the store's list. Packages without a valid start sort at 0;
    // the readers of this list skip them.
    for (QList<qsizetype> &list : snapshot->byMember) {
        std::stable_sort(list.begin(), list.end(), [&snapshot](qsizetype a, qsizetype b) {
            return snapshot->all.at(a).startMs < snapshot->all.at(b).startMs;
        });
    }
    return snapshot;
}

// Gives the kept snapshot when the write generations of packages, users and branches all match,
// otherwise builds and keeps a new one. The cache is static and shared by all requests, hence the
// mutex.
std::shared_ptr<const ArSnapshot> arSnapshot(const RequestContext &context)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const ArSnapshot>> kept;
    // The store's instance id is part of the key so that the same account number in two stores
    // does not share a snapshot.
    const QString key = QString::number(context.store->instanceId()) + u'/' + context.accountNo;
    // Read before the build on purpose. If a record is written while arBuild runs, the snapshot
    // carries the older number, and the next request sees the difference and builds again.
    const quint64 packs = context.store->writeGeneration(kUserPackClass);
    const quint64 users = context.store->writeGeneration(users::kClassName);
    const quint64 branches = context.store->writeGeneration(kBranchClass);
    {
        QMutexLocker lock(&mutex);
        const std::shared_ptr<const ArSnapshot> found = kept.value(key);
        if (found && found->packs == packs && found->users == users && found->branches == branches)
            return found;
    }
    // Built without holding the lock, so a slow build for one club does not hold up the others.
    // Two requests may therefore build the same snapshot at once; the later insert replaces the
    // earlier one, and both callers keep a usable result.
    std::shared_ptr<const ArSnapshot> built = arBuild(context, packs, users, branches);
    QMutexLocker lock(&mutex);
    // Bounds the memory: with 9 snapshots kept, the next insert first drops them all. Requests
    // still working on a dropped one hold it through their shared_ptr.
    if (kept.size() > 8)
        kept.clear();
    kept.insert(key, built);
    return built;
}

// ---- rows ------------------------------------------------------------------------------------

QString arIso(const QDateTime &moment)
{
    // An invalid moment becomes an empty text, so the key stays in the row.
    return moment.isValid() ? tahsilat::isoText(moment) : QString();
}

// Whole calendar days from today to `moment` (negative once it passed).
qint64 arDaysLeft(const QDateTime &moment)
{
    // Counts calendar days and not spans of 24 hours: late on one evening, an end early the next
    // morning is 1 day away. An invalid moment gives 0, because daysTo returns 0 for an invalid
    // date.
    return QDate::currentDate().daysTo(moment.toLocalTime().date());
}

// Cuts the page out of the chosen list and calls `build` for the rows of that page alone, so
// costly row work is not spent on the others. "totalCount" is the size of the whole list.
template <typename Item, typename Build>
Reply arPage(const ArPaging &paging, const QList<Item> &chosen, Build build)
{
    QJsonArray items;
    // With 45 rows, limit 30 and skip 30, the end is min(45, 60) = 45 and the page holds rows 30
    // to 44. Limit 0 runs to the end of the list but still honours skip.
    const qint64 end = paging.limit == 0
                           ? qint64(chosen.size())
                           : std::min<qint64>(chosen.size(), paging.skip + paging.limit);
    // A skip at or past the end leaves the loop unentered: an empty page with the true total, not
    // a refusal.
    for (qint64 i = paging.skip; i < end; ++i)
        items.append(build(chosen.at(i)));
    return ok(
        {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), qint64(chosen.size())}});
}

// No set means no limit on branches, while an empty set matches nothing. The two must not be
// confused when a filter is passed on.
bool arInBranch(const std::optional<QSet<QString>> &branches, const QString &branchId)
{
    return !branches || branches->contains(branchId);
}

// Compares the catalogue package's id (`packageId`), not the id of the member's own package.
bool arInPackages(const std::optional<QSet<QString>> &packages, const ArPack &pack)
{
    return !packages || packages->contains(pack.packageId);
}

// ---- member reports --------------------------------------------------------------------------

// A page of active members' rows out of the chosen packages.
Reply arActiveRows(const ArPaging &paging, const ArSnapshot &snapshot,
                   const QList<qsizetype> &chosen, const QDate &today)
{
    // member() is dereferenced without a check, so `chosen` must hold only packages whose member
    // is in the snapshot; arActive makes sure of that. `today` comes from the current request, so
    // rows taken from the kept list still show the right number of days.
    return arPage(paging, chosen, [&snapshot, &today](qsizetype index) {
        const ArPack &pack = snapshot.all.at(index);
        const ArMember &member = *snapshot.member(pack.userId);
        return QJsonObject{{QStringLiteral("sube"), snapshot.branchNames.value(pack.branchId)},
                           {QStringLiteral("nameSurname"), member.name},
                           {QStringLiteral("avatarUrl"), member.avatarUrl},
                           {QStringLiteral("isWoman"), member.isWoman},
                           {QStringLiteral("gsmNo"), member.phone},
                           {QStringLiteral("vatandaslikNo"), member.nationalId},
                           {QStringLiteral("birthday"), member.birthday},
                           {QStringLiteral("lastPacketName"), pack.name},
                           {QStringLiteral("lastExpiryDate"), arIso(pack.expiry)},
                           {QStringLiteral("remainingDays"), pack.daysLeft(today)},
                           {QStringLiteral("isCreditable"), pack.creditable},
                           {QStringLiteral("creditCount"), pack.credits},
                           {QStringLiteral("userId"), pack.userId}};
    });
}

// One row per member, the running package that ends last. The chosen rows are looked up in the
// snapshot by filter first; if they are absent or out of date, one pass over all packages finds
// them and also works out how long they will hold.
Reply arActive(const RequestContext &context)
{
    // The parameters are all read and checked before the snapshot is fetched, so a bad request
    // costs no build.
    const ArPaging paging = arPaging(context.query);
    const auto branches = Guard::branchFilter(context);
    const ArKind kind = arKind(context.query);
    const auto packages = arPackages(context);
    const QString gender = context.query.queryItemValue(QStringLiteral("gender"));
    if (!gender.isEmpty() && gender != QLatin1String("kadin") && gender != QLatin1String("erkek"))
        throw Refusal(400, QStringLiteral("Bilinmeyen cinsiyet: ") + gender);
    const auto snapshot = arSnapshot(context);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QDate today = QDate::currentDate();
    // A QString, not the string builder `+` makes: that keeps references to this call's
    // temporaries, freed before the key is joined.
    const auto sorted = [](const std::optional<QSet<QString>> &ids) -> QString {
        // Sorted because a QSet has no fixed order; without it the same filter could give
        // different keys. {p2, p1} becomes "=p1,p2", an empty set "=", and no filter "*", which
        // keeps the last two apart.
        QStringList list = ids ? QStringList(ids->cbegin(), ids->cend()) : QStringList();
        list.sort();
        return (ids ? QStringLiteral("=") : QStringLiteral("*")) + list.join(u',');
    };
    // All packages with no gender, branch or package filter give "0;;*;*". Limit and skip are left
    // out, so the pages of one report share a single list. Any new filter of this report must be
    // added here, or its rows would be mixed with those of other requests.
    const QString key =
        QStringList{QString::number(int(kind)), gender, sorted(branches), sorted(packages)}.join(
            u';');
    {
        QMutexLocker lock(&snapshot->chosenMutex);
        const auto kept = snapshot->chosen.constFind(key);
        if (kept != snapshot->chosen.constEnd() && now < kept->validUntil) {
            // Copied before the unlock, since another request may clear or replace the entry as
            // soon as the mutex is free. `kept` must not be used after that point.
            const QList<qsizetype> rows = kept->rows;
            lock.unlock();
            return arActiveRows(paging, *snapshot, rows, today);
        }
    }
    // The first moment after `now` at which a package of the filter starts or ends.
    qint64 validUntil = std::numeric_limits<qint64>::max();
    // Each member's running package that ends last.
    QHash<QString, qsizetype> last;
    for (qsizetype index = 0; index < snapshot->all.size(); ++index) {
        const ArPack &pack = snapshot->all.at(index);
        // Packages outside the filter are passed over before validUntil is touched, so their
        // starts and ends do not cut short the life of this list.
        if (!pack.counted || !pack.start.isValid() || !pack.expiry.isValid() ||
            !pack.ofKind(kind) || !arInBranch(branches, pack.branchId) ||
            !arInPackages(packages, pack))
            continue;
        // Not running yet, but its start will change the rows, so it limits how long they hold.
        if (pack.startMs > now) {
            validUntil = std::min(validUntil, pack.startMs);
            continue;
        }
        // Ended already: it can neither be a row nor change the list later.
        if (pack.expiryMs < now)
            continue;
        // The end is inclusive, so the change comes one millisecond after it. With an end at 1000,
        // a request at 1000 still uses the kept rows and one at 1001 chooses again.
        validUntil = std::min(validUntil, pack.expiryMs + 1);
        // Checked after validUntil was lowered. A package whose member is missing or of another
        // gender can thus make the list expire early, which costs a new pass but does not make a
        // row wrong.
        const ArMember *member = snapshot->member(pack.userId);
        if (!member || (!gender.isEmpty() && member->gender != gender))
            continue;
        // Keeps one index per member. abone::replacesActivePack gets the end kept so far and then
        // the candidate's, and decides whether the candidate takes its place.
        auto found = last.find(pack.userId);
        if (found == last.end())
            last.insert(pack.userId, index);
        else if (abone::replacesActivePack(snapshot->all.at(*found).expiryMs, pack.expiryMs))
            *found = index;
    }
    // These are the hash's values, in arbitrary order, so the sort below is what gives the pages a
    // fixed sequence.
    QList<qsizetype> chosen(last.cbegin(), last.cend());
    // Soonest end first. The member id settles equal ends, and as a member occurs once, no two
    // rows tie; a row cannot move between pages while the list is the same.
    std::sort(chosen.begin(), chosen.end(), [&snapshot](qsizetype a, qsizetype b) {
        const ArPack &x = snapshot->all.at(a);
        const ArPack &y = snapshot->all.at(b);
        return x.expiryMs != y.expiryMs ? x.expiryMs < y.expiryMs : x.userId < y.userId;
    });
    {
        QMutexLocker lock(&snapshot->chosenMutex);
        // Filters of finished test cases and old branch lists leave nothing behind for long.
        if (snapshot->chosen.size() > 64)
            snapshot->chosen.clear();
        // If another request stored the same filter in the meantime, its entry is replaced.
        snapshot->chosen.insert(key, {chosen, validUntil});
    }
    return arActiveRows(paging, *snapshot, chosen, today);
}

// Walks the packages member by member, because one open package is enough to rule a member out.
// The filters come first: a member whose time packages have ended counts as passive for "abonelik"
// even while a session package runs.
Reply arPassive(const RequestContext &context)
{
    const ArPaging paging = arPaging(context.query);
    const auto branches = Guard::branchFilter(context);
    const ArKind kind = arKind(context.query);
    const auto packages = arPackages(context);
    // Without "dayLimit" (or with it empty) every passive member counts; 0 stands for that.
    const qint64 dayLimit = context.query.queryItemValue(QStringLiteral("dayLimit")).isEmpty()
                                ? 0
                                : arThreshold(context.query, "dayLimit", 0);
    const auto snapshot = arSnapshot(context);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QDate today = QDate::currentDate();
    struct Passive
    {
        // `last` is the index of the member's package that ended last, `days` the calendar days
        // since that end. It is kept here because the limit tests it and the row shows it.
        qsizetype last;
        qint64 days;
    };
    QList<Passive> chosen;
    for (auto it = snapshot->byMember.cbegin(); it != snapshot->byMember.cend(); ++it) {
        if (!snapshot->member(it.key()))
            continue;
        // As the dashboard counts them: every package of the branches has ended, none runs and
        // none is to come.
        std::optional<qsizetype> last;
        // Set as soon as a package is found that runs, is to come or has no valid end.
        bool open = false;
        for (const qsizetype index : it.value()) {
            const ArPack &pack = snapshot->all.at(index);
            // Packages that are not counted, have no valid start or fall outside the filters have
            // no say: they neither keep the member open nor count as the last one.
            if (!pack.counted || !pack.start.isValid() || !pack.ofKind(kind) ||
                !arInPackages(packages, pack) || !arInBranch(branches, pack.branchId))
                continue;
            // Tests expiry.isValid() before expiryMs, which is 0 for a missing end and would look
            // long past. The end is inclusive as in ArPack::runs, so a package ending exactly now
            // is still open.
            if (pack.startMs > now || !pack.expiry.isValid() || pack.expiryMs >= now) {
                open = true;
                break;
            }
            // Strictly later ends replace the kept one; of two equal ends the package that started
            // earlier stays.
            if (!last || snapshot->all.at(*last).expiryMs < pack.expiryMs)
                last = index;
        }
        // No `last` means that no package passed the filters, so there is no end to report.
        if (open || !last)
            continue;
        const ArPack &pack = snapshot->all.at(*last);
        // An end 3 days ago makes daysLeft -3 and `days` 3. One that ended earlier today gives 0
        // and passes any limit. The limit is inclusive: with 30, a package that ended 30 days ago
        // stays and one of 31 drops out.
        const qint64 days = -pack.daysLeft(today);
        if (dayLimit > 0 && days > dayLimit)
            continue;
        chosen.append({*last, days});
    }
    // The most recent end comes first, the reverse of the active members; equal ends go by member
    // id.
    std::sort(chosen.begin(), chosen.end(), [&snapshot](const Passive &a, const Passive &b) {
        const ArPack &x = snapshot->all.at(a.last);
        const ArPack &y = snapshot->all.at(b.last);
        return x.expiryMs != y.expiryMs ? x.expiryMs > y.expiryMs : x.userId < y.userId;
    });
    return arPage(paging, chosen, [&snapshot](const Passive &passive) {
        const ArPack &pack = snapshot->all.at(passive.last);
        const ArMember &member = *snapshot->member(pack.userId);
        return QJsonObject{{QStringLiteral("sube"), snapshot->branchNames.value(pack.branchId)},
                           {QStringLiteral("nameSurname"), member.name},
                           {QStringLiteral("gsmNo"), member.phone},
                           {QStringLiteral("lastPacketName"), pack.name},
                           {QStringLiteral("lastExpiryDate"), arIso(pack.expiry)},
                           {QStringLiteral("daysSinceLastExpiry"), passive.days},
                           {QStringLiteral("isCreditable"), pack.creditable},
                           {QStringLiteral("creditCount"), pack.credits},
                           {QStringLiteral("objectId"), pack.userId}};
    });
}

// Tolerates a missing member with empty texts, unlike the row builders that dereference member()
// directly.
QJsonObject arPackRow(const ArSnapshot &snapshot, const ArPack &pack)
{
    const ArMember *member = snapshot.member(pack.userId);
    return {{QStringLiteral("sube"), snapshot.branchNames.value(pack.branchId)},
            {QStringLiteral("nameSurname"), member ? member->name : QString()},
            {QStringLiteral("gsmNo"), member ? member->phone : QString()},
            {QStringLiteral("paketadi"), pack.name},
            {QStringLiteral("startDate"), arIso(pack.start)},
            {QStringLiteral("expiryDate"), arIso(pack.expiry)},
            {QStringLiteral("isCreditable"), pack.creditable},
            {QStringLiteral("creditCount"), pack.credits},
            {QStringLiteral("remainingDays"), arDaysLeft(pack.expiry)},
            {QStringLiteral("userId"), pack.userId}};
}

// Lists packages and not members, so someone with two packages running low gets two rows. Both
// thresholds are read whatever "sorguTipi" says, so a bad one is refused even if it would not
// matter.
Reply arRunningLow(const RequestContext &context)
{
    const ArPaging paging = arPaging(context.query);
    const auto branches = Guard::branchFilter(context);
    const ArKind kind = arKind(context.query);
    const auto packages = arPackages(context);
    const qint64 days = arThreshold(context.query, "gun", 15);
    const qint64 sessions = arThreshold(context.query, "seans", 6);
    const auto snapshot = arSnapshot(context);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QDate today = QDate::currentDate();
    QList<qsizetype> chosen;
    for (qsizetype index = 0; index < snapshot->all.size(); ++index) {
        const ArPack &pack = snapshot->all.at(index);
        if (!pack.runs(now) || !pack.ofKind(kind) || !arInBranch(branches, pack.branchId) ||
            !arInPackages(packages, pack) || !snapshot->member(pack.userId))
            continue;
        // Strictly fewer: the default of 15 takes packages with 0 to 14 days left.
        const bool fewDays = pack.daysLeft(today) < days;
        // Credits count for session packages alone; time packages usually hold 0 and would
        // otherwise all be listed. With the default of 6, 5 credits qualify and 6 do not. A
        // session package with many credits can still qualify by its days.
        const bool fewSessions = pack.creditable && pack.credits < sessions;
        if (fewDays || fewSessions)
            chosen.append(index);
    }
    // Soonest end first; the package's own id settles ties, since a member may have several rows.
    std::sort(chosen.begin(), chosen.end(), [&snapshot](qsizetype a, qsizetype b) {
        const ArPack &x = snapshot->all.at(a);
        const ArPack &y = snapshot->all.at(b);
        return x.expiryMs != y.expiryMs ? x.expiryMs < y.expiryMs : x.id < y.id;
    });
    return arPage(paging, chosen, [&snapshot](qsizetype index) {
        return arPackRow(*snapshot, snapshot->all.at(index));
    });
}

// Frozen now: a freeze that has begun, is not broken off and has not ended; an open-ended one
// lasts until it is broken off.
bool arFrozenNow(const ArPack &pack, const QDateTime &now)
{
    if (!pack.counted || pack.freeze.isEmpty() ||
        pack.freeze.value(QStringLiteral("cancel")).toBool(false))
        return false;
    const QDateTime start = arDate(pack.freeze.value(QStringLiteral("startDate")));
    if (!start.isValid() || start > now)
        return false;
    // Returned before any end is looked at, so an open-ended freeze counts even when the package's
    // own end has passed.
    if (pack.freeze.value(QStringLiteral("unlimited")).toBool(false))
        return true;
    const QDateTime end = arDate(pack.freeze.value(QStringLiteral("expiryDate")));
    // A freeze with an end needs a valid one, inclusive, and stops counting once the package
    // itself has ended. A package without a valid end sets no such bound.
    return end.isValid() && now <= end && (!pack.expiry.isValid() || now <= pack.expiry);
}

Reply arFrozen(const RequestContext &context)
{
    const ArPaging paging = arPaging(context.query);
    const auto branches = Guard::branchFilter(context);
    const auto snapshot = arSnapshot(context);
    // A QDateTime rather than milliseconds, because the freeze dates are parsed from JSON and
    // compared as date-times.
    const QDateTime now = QDateTime::currentDateTime();
    QList<qsizetype> chosen;
    for (qsizetype index = 0; index < snapshot->all.size(); ++index) {
        const ArPack &pack = snapshot->all.at(index);
        if (arFrozenNow(pack, now) && arInBranch(branches, pack.branchId) &&
            snapshot->member(pack.userId))
            chosen.append(index);
    }
    // Latest freeze first. The starts are valid here, since arFrozenNow has refused packages
    // without one.
    std::sort(chosen.begin(), chosen.end(), [&snapshot](qsizetype a, qsizetype b) {
        const ArPack &x = snapshot->all.at(a);
        const ArPack &y = snapshot->all.at(b);
        const QDateTime xs = arDate(x.freeze.value(QStringLiteral("startDate")));
        const QDateTime ys = arDate(y.freeze.value(QStringLiteral("startDate")));
        return xs != ys ? xs > ys : x.id < y.id;
    });
    return arPage(paging, chosen, [&snapshot](qsizetype index) {
        const ArPack &pack = snapshot->all.at(index);
        const ArMember &member = *snapshot->member(pack.userId);
        const bool unlimited = pack.freeze.value(QStringLiteral("unlimited")).toBool(false);
        // The days left are held at 0, because an open-ended freeze can outlast the package and
        // the count would turn negative.
        QJsonObject row{
            {QStringLiteral("subeadi"), snapshot->branchNames.value(pack.branchId)},
            {QStringLiteral("nameSurname"), member.name},
            {QStringLiteral("avatarUrl"), member.avatarUrl},
            {QStringLiteral("isWoman"), member.isWoman},
            {QStringLiteral("userid"), pack.userId},
            {QStringLiteral("gsmNo"), member.phone},
            {QStringLiteral("packname"), pack.name},
            {QStringLiteral("paketKalanGun"), std::max<qint64>(0, arDaysLeft(pack.expiry))},
            {QStringLiteral("unlimited"), unlimited},
            {QStringLiteral("dondurmabaslama"),
             arIso(arDate(pack.freeze.value(QStringLiteral("startDate"))))},
            {QStringLiteral("packStartDate"), arIso(pack.start)},
            {QStringLiteral("packExpiryDate"), arIso(pack.expiry)}};
        // An open-ended freeze gets no "dondurmabitis" key at all, rather than an empty one.
        if (!unlimited)
            row.insert(QStringLiteral("dondurmabitis"),
                       arIso(arDate(pack.freeze.value(QStringLiteral("expiryDate")))));
        return row;
    });
}

// New registrations (a member's first package) or renewals (every later one), by their start in
// the period; the packages counted are those the dashboard counts.
Reply arBegun(const RequestContext &context, bool renewals)
{
    const ArPaging paging = arPaging(context.query);
    const auto branches = Guard::branchFilter(context);
    const ArPeriod period = arPeriod(context.query);
    // Converted once, so that the loop compares integers with startMs instead of date-times.
    const qint64 from = period.from.toMSecsSinceEpoch();
    const qint64 to = period.to.toMSecsSinceEpoch();
    const auto snapshot = arSnapshot(context);
    QList<qsizetype> chosen;
    for (auto it = snapshot->byMember.cbegin(); it != snapshot->byMember.cend(); ++it) {
        if (!snapshot->member(it.key()))
            continue;
        // True until the member's first counted package with a valid start has been passed. It
        // relies on byMember being sorted by start.
        bool first = true;
        for (const qsizetype index : it.value()) {
            const ArPack &pack = snapshot->all.at(index);
            if (!pack.counted || !pack.start.isValid())
                continue;
            // For new registrations `!renewals` is true and the first package matches; for
            // renewals it is false and the later ones match. Branch and period limit the rows but
            // not what counts as first: a member who began in another branch appears here as a
            // renewal.
            if (first == !renewals && from <= pack.startMs && pack.startMs <= to &&
                arInBranch(branches, pack.branchId))
                chosen.append(index);
            // Cleared even when the package was not chosen. With starts in January and March and a
            // period of March, the March package is a renewal and the member is no new
            // registration.
            first = false;
        }
    }
    std::sort(chosen.begin(), chosen.end(), [&snapshot](qsizetype a, qsizetype b) {
        const ArPack &x = snapshot->all.at(a);
        const ArPack &y = snapshot->all.at(b);
        return x.startMs != y.startMs ? x.startMs > y.startMs : x.id < y.id;
    });
    return arPage(paging, chosen, [&snapshot](qsizetype index) {
        const ArPack &pack = snapshot->all.at(index);
        const ArMember &member = *snapshot->member(pack.userId);
        // The duration is in calendar days between the local dates, and null when there is no
        // valid end. "creditCount" shows the credits sold, not those left, and 0 for time
        // packages.
        return QJsonObject{
            {QStringLiteral("branchname"), snapshot->branchNames.value(pack.branchId)},
            {QStringLiteral("nameSurname"), member.name},
            {QStringLiteral("avatarUrl"), member.avatarUrl},
            {QStringLiteral("gsmNo"), member.phone},
            {QStringLiteral("packName"), pack.name},
            {QStringLiteral("startDate"), arIso(pack.start)},
            {QStringLiteral("expiryDate"), arIso(pack.expiry)},
            {QStringLiteral("packExpiryDuration"),
             pack.expiry.isValid() ? QJsonValue(pack.start.toLocalTime().date().daysTo(
                                         pack.expiry.toLocalTime().date()))
                                   : QJsonValue()},
            {QStringLiteral("creditCount"), pack.creditable ? pack.soldCredits : 0},
            {QStringLiteral("userId"), pack.userId}};
    });
}

// ---- sales -----------------------------------------------------------------------------------

Reply arSales(const RequestContext &context)
{
    const ArPaging paging = arPaging(context.query);
    const auto branches = Guard::branchFilter(context);
    const ArPeriod period = arPeriod(context.query);
    const QString order = context.query.queryItemValue(QStringLiteral("orderBy"));
    if (!order.isEmpty() && order != QLatin1String("ASC") && order != QLatin1String("DESC"))
        throw Refusal(400, QStringLiteral("\"orderBy\" ASC veya DESC olmalı."));
    // Newest first unless ASC is asked for, so an absent "orderBy" behaves like DESC.
    const bool ascending = order == QLatin1String("ASC");
    const QString staffId =
        context.query.queryItemValue(QStringLiteral("staffId"), QUrl::FullyDecoded).trimmed();
    // Hides orders with an empty "staffId". Any value other than "ok" leaves them in.
    const bool hideSystem =
        context.query.queryItemValue(QStringLiteral("sistemKayitlariGizle")) == QLatin1String("ok");
    const auto snapshot = arSnapshot(context);
    // Covers all packages of the snapshot, counted or not, so the sale of a package cancelled
    // later still shows its name.
    QHash<QString, QString> packNames;
    for (const ArPack &pack : snapshot->all)
        packNames.insert(pack.id, pack.name);
    QHash<QString, QString> currencies;
    for (const Record &currency : arAll(context, kCurrencyClass))
        currencies.insert(currency.objectId,
                          currency.fields.value(QStringLiteral("code")).toString());
    // Filled while the rows are built, so a seller is looked up once and only if on the page. The
    // snapshot cannot supply these names, because arBuild leaves staff out.
    QHash<QString, QString> staffNames;
    struct Sale
    {
        Record order;
        QDateTime when;
    };
    QList<Sale> chosen;
    for (const Record &record : abone::listAll(
             context, kOrderClass, {{QStringLiteral("type"), QStringLiteral("paket")}})) {
        const QJsonObject &fields = record.fields;
        if (fields.value(QStringLiteral("cancel")).toBool(false))
            continue;
        const QString seller = fields.value(QStringLiteral("staffId")).toString();
        // Sales by the system have no seller, so they drop out either when hidden or when a
        // certain "staffId" is asked for.
        if ((hideSystem && seller.isEmpty()) || (!staffId.isEmpty() && seller != staffId) ||
            !arInBranch(branches, fields.value(QStringLiteral("branchId")).toString()))
            continue;
        // Orders without a readable invoice date count by the moment they were written. `when` is
        // kept with the order so that filter, sort and row agree on one date.
        QDateTime when = arDate(fields.value(QStringLiteral("invoiceDate")));
        if (!when.isValid())
            when = record.createdAt;
        if (period.contains(when))
            chosen.append({record, when});
    }
    std::sort(chosen.begin(), chosen.end(), [ascending](const Sale &a, const Sale &b) {
        return ascending ? a.when < b.when : a.when > b.when;
    });
    // Captures by reference because it adds to staffNames as it goes; this is sound since arPage
    // calls it before returning.
    return arPage(paging, chosen, [&](const Sale &sale) {
        const QJsonObject &fields = sale.order.fields;
        const QString memberId = fields.value(QStringLiteral("userId")).toString();
        const ArMember *member = snapshot->member(memberId);
        const QString seller = fields.value(QStringLiteral("staffId")).toString();
        // contains() and not a test for an empty name, so a seller who was not found is remembered
        // too and not looked up again.
        if (!staffNames.contains(seller)) {
            const auto staff = context.store->get(context.accountNo, users::kClassName, seller);
            staffNames.insert(seller,
                              staff ? staff->fields.value(QStringLiteral("nameSurname")).toString()
                                    : QString());
        }
        const QString currency =
            currencies.value(fields.value(QStringLiteral("currencyId")).toString());
        // The package's name in the snapshot comes first; the order's own title stands in when the
        // package was removed or has no name.
        QString item = packNames.value(fields.value(QStringLiteral("userPackId")).toString());
        if (item.isEmpty())
            item = fields.value(QStringLiteral("title")).toString();
        QJsonObject row{
            {QStringLiteral("base_date"), arIso(sale.when)},
            {QStringLiteral("branchname"),
             snapshot->branchNames.value(fields.value(QStringLiteral("branchId")).toString())},
            {QStringLiteral("itemName"), item},
            {QStringLiteral("createdusername"), staffNames.value(seller)},
            {QStringLiteral("total"), fields.value(QStringLiteral("tutar"))},
            {QStringLiteral("currencyName"), currency.isEmpty() ? QStringLiteral("TRY") : currency},
            {QStringLiteral("orderId"), sale.order.objectId}};
        // A sale to a member no longer on the books keeps no member link.
        if (member) {
            row.insert(QStringLiteral("nameSurname"), member->name);
            row.insert(QStringLiteral("userId"), memberId);
        }
        return row;
    });
}

// ---- the movement log ------------------------------------------------------------------------

Reply arMovements(const RequestContext &context, const QStringList &types)
{
    const ArPaging paging = arPaging(context.query);
    const auto branches = Guard::branchFilter(context);
    const ArPeriod period = arPeriod(context.query);
    const auto snapshot = arSnapshot(context);
    // Package id to index in `all`, so that joining an entry does not need a search through the
    // packages.
    QHash<QString, qsizetype> packs;
    for (qsizetype index = 0; index < snapshot->all.size(); ++index)
        packs.insert(snapshot->all.at(index).id, index);
    // `pack` is an index into the snapshot's `all`, or -1 when the entry's package is not there.
    // `at` is the date used for the filter, the order and the row.
    struct Entry
    {
        QJsonObject fields;
        QString id;
        QDateTime at;
        qsizetype pack;
    };
    QList<Entry> chosen;
    const QList<Record> records = arAll(context, abone::kMovementClass);
    for (const Record &record : records) {
        const QJsonObject fields = abone::withSeedDates(record.fields, record.createdAt);
        if (!types.isEmpty() && !types.contains(fields.value(QStringLiteral("type")).toString()))
            continue;
        QDateTime at = arDate(fields.value(QStringLiteral("at")));
        if (!at.isValid())
            at = record.createdAt;
        if (!period.contains(at))
            continue;
        // -1 serves as "not found", because 0 is a valid index.
        const qsizetype pack =
            packs.value(fields.value(QStringLiteral("userPackId")).toString(), -1);
        // The branch of an entry is known only through its package. With a branch filter, entries
        // without a known package are therefore dropped; without one they stay, shown without
        // package details.
        if (branches && (pack < 0 || !branches->contains(snapshot->all.at(pack).branchId)))
            continue;
        chosen.append({fields, record.objectId, at, pack});
    }
    // Newest first; movements of one moment newest written first.
    std::reverse(chosen.begin(), chosen.end());
    // Must be stable to keep the reversed order among equal moments: entries a, b of one moment,
    // listed in that order, become b, a and stay so.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Entry &a, const Entry &b) { return a.at > b.at; });
    return arPage(paging, chosen, [&snapshot](const Entry &entry) {
        QJsonObject row{
            {QStringLiteral("objectId"), entry.id},
            {QStringLiteral("type"), entry.fields.value(QStringLiteral("type"))},
            {QStringLiteral("direction"), entry.fields.value(QStringLiteral("direction"))},
            {QStringLiteral("creditCount"), entry.fields.value(QStringLiteral("creditCount"))},
            {QStringLiteral("message"), entry.fields.value(QStringLiteral("message"))},
            {QStringLiteral("createdusername"),
             entry.fields.value(QStringLiteral("createdusername"))},
            {QStringLiteral("createdAt"), arIso(entry.at)}};
        // Without a package the row has no package, branch or member keys. Index 0 is valid, hence
        // >= 0.
        if (entry.pack >= 0) {
            const ArPack &pack = snapshot->all.at(entry.pack);
            row.insert(QStringLiteral("packname"), pack.name);
            row.insert(QStringLiteral("branch"),
                       QJsonObject{{QStringLiteral("objectId"), pack.branchId},
                                   {QStringLiteral("branchName"),
                                    snapshot->branchNames.value(pack.branchId)}});
            // The package may belong to someone who is no longer a member in the snapshot; the row
            // then keeps package and branch but no member keys.
            if (const ArMember *member = snapshot->member(pack.userId)) {
                row.insert(QStringLiteral("userId"), pack.userId);
                row.insert(QStringLiteral("customername"), member->name);
                row.insert(QStringLiteral("avatarUrl"), member->avatarUrl);
            }
        }
        return row;
    });
}

// ---- test control: a club of many packages ---------------------------------------------------

// {"accountNo", "count"}: `count` member packages over count / 4 new members, four each: one
// ended, one running, one ending within the week and one frozen now or a session package.
Reply arControlSynthetic(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    // A missing or non-numeric count becomes -1 and is refused by the range check.
    const qint64 count = body.value(QStringLiteral("count")).toInteger(-1);
    if (count < 4 || count > 200000)
        throw Refusal(400, QStringLiteral("count 4 ile 200000 arasında olmalıdır."));
    RecordStore &store = server.store();
    // Spans all the records created below and is committed once after the loop, so a club of many
    // packages does not need a commit per record.
    WriteTransaction transaction(store);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QJsonObject package{{QStringLiteral("__className"), kPackageClass},
                              {QStringLiteral("objectId"), QStringLiteral("gymAylik")},
                              {QStringLiteral("name"), QStringLiteral("Aylık Fitness")}};
    // Whole groups of four: a count of 10 makes 2 members with 8 packages. What varies is derived
    // from `m`, so the same count gives the same mix each time.
    for (qint64 m = 0; m < count / 4; ++m) {
        const bool woman = m % 2 == 0;
        const QString branch =
            m % 3 == 0 ? QStringLiteral("subeAtashr") : QStringLiteral("subeMerkez");
        // Padded to six digits, so member 42 is "Üye 000042" and names sort by number.
        const QString name = QStringLiteral("Üye %1").arg(m, 6, 10, QLatin1Char('0'));
        const Record user = store.create(accountNo, users::kClassName,
                                         {{QStringLiteral("nameSurname"), name},
                                          {QStringLiteral("uname"), name},
                                          {QStringLiteral("tip"), QStringLiteral("musteri")},
                                          {QStringLiteral("isStaff"), false},
                                          {QStringLiteral("gender"), woman ? "K" : "E"},
                                          {QStringLiteral("isWoman"), woman},
                                          {QStringLiteral("branchId"), branch}});
        for (int p = 0; p < 4; ++p) {
            // Offsets in days from now. Package 0 ran from 90 to 60 days ago. Package 1 began 10
            // to 29 days ago and ends in 20 to 219. Package 2 ends in 0 to 6 days, package 3 in
            // 25. For member 23, package 1 runs from -13 to +43 and package 2 ends in 2 days.
            const qint64 startDays = p == 0 ? -90 : p == 1 ? -10 - m % 20 : p == 2 ? -25 : -5;
            const qint64 endDays = p == 0 ? -60 : p == 1 ? 20 + m % 200 : p == 2 ? m % 7 : 25;
            // The fourth package is a session package for even members and a frozen time package
            // for odd ones. The even `m` leave 0, 2, 4, 6 or 8 of 10 credits, so some fall below
            // the default threshold of arRunningLow and some do not.
            const bool session = p == 3 && m % 2 == 0;
            QJsonObject pack{
                {QStringLiteral("userId"), user.objectId},
                {QStringLiteral("branchId"), branch},
                {QStringLiteral("gymPacket"), package},
                {QStringLiteral("packName"), session ? QStringLiteral("10 Ders Kişisel Antrenman")
                                                     : QStringLiteral("Aylık Fitness")},
                {QStringLiteral("startDate"), tahsilat::isoText(now.addDays(startDays))},
                {QStringLiteral("expiryDate"), tahsilat::isoText(now.addDays(endDays))},
                {QStringLiteral("isCreditable"), session},
                {QStringLiteral("creditCount"), session ? qint64(m % 10) : 0},
                {QStringLiteral("startCreditCount"), session ? 10 : 0},
                {QStringLiteral("cancel"), false},
                {QStringLiteral("remove"), false}};
            // Began 2 days ago and ends in 5, inside the package's own span, so arFrozenNow finds
            // it running.
            if (p == 3 && !session)
                pack.insert(
                    QStringLiteral("dondurma"),
                    QJsonObject{{QStringLiteral("unlimited"), false},
                                {QStringLiteral("startDate"), tahsilat::isoText(now.addDays(-2))},
                                {QStringLiteral("expiryDate"), tahsilat::isoText(now.addDays(5))},
                                {QStringLiteral("cancel"), false}});
            store.create(accountNo, kUserPackClass, pack);
        }
    }
    transaction.commit();
    // The number really created, rounded down to a multiple of four: 8 for a count of 10.
    return ok({{QStringLiteral("created"), (count / 4) * 4}});
}

void registerAboneRaporRoutes(RouteSetup &setup)
{
    setup.registerTestControlAction(QStringLiteral("abone-rapor-synthetic"), "POST",
                                    arControlSynthetic);
    Router &routes = setup.routes;
    const QString base = QStringLiteral("stravon-panel/abone/");
    // Builds the permission check for one report from its own code within the module, so access
    // can be given report by report.
    const auto guard = [](const char *code) {
        return Guard::permission(kModule, QString::fromLatin1(code));
    };
    routes.add("GET", base + QStringLiteral("aktif-aboneler"), arActive, guard("st_aktif_liste"));
    routes.add("GET", base + QStringLiteral("pasife-dusmus-aboneler"), arPassive,
               guard("st_pasif_liste"));
    routes.add("GET", base + QStringLiteral("paketi-azalanlar"), arRunningLow,
               guard("st_azalan_liste"));
    routes.add("GET", base + QStringLiteral("aktif-dondurmalar"), arFrozen,
               guard("st_dondurma_liste"));
    // New registrations and renewals share arBegun and differ by the flag alone; the lambdas fit
    // it to the handler's single argument.
    routes.add(
        "GET", base + QStringLiteral("yeni-kayitlar"),
        [](const RequestContext &context) { return arBegun(context, false); },
        guard("paketYeniKayitlar"));
    routes.add(
        "GET", base + QStringLiteral("paket-yenilemeleri"),
        [](const RequestContext &context) { return arBegun(context, true); },
        guard("paketYenilemeleri"));
    routes.add("GET", base + QStringLiteral("paket-satislari"), arSales, guard("paketSatislari"));
    // One movement report: the last part of its path, its permission code and the log types it
    // shows. To add a report by type, add an entry to `logs`.
    struct Log
    {
        const char *endpoint;
        const char *code;
        QStringList types;
    };
    const QList<Log> logs{
        {"paket-tanimlamalari", "paketTanimlamalari", {QStringLiteral("create")}},
        {"paket-dondurmalari", "dondurmaGecmisi", {QStringLiteral("freeze")}},
        {"paket-dondurma-bozmalari", "dondurmaBozmaGecmisi", {QStringLiteral("unfreeze")}},
        {"paket-iptalleri", "paketIptalleri", {QStringLiteral("cancel")}},
        {"sure-guncellemeleri",
         "paketSureGuncellemeleri",
         {QStringLiteral("addtime"), QStringLiteral("removetime"), QStringLiteral("updateTime")}},
        {"seans-hakki-guncellemeleri",
         "paketSeansGuncellemeleri",
         {QStringLiteral("credit"), QStringLiteral("decredit")}},
        {"son-paket-hareketleri", "tumPaketHareketleri", {}},
    };
    // The handler copies `types`, because `logs` is local and gone when this function returns,
    // while the handlers run on later requests.
    for (const Log &log : logs) {
        routes.add(
            "GET", base + QString::fromLatin1(log.endpoint),
            [types = log.types](const RequestContext &context) {
                return arMovements(context, types);
            },
            guard(log.code));
    }
}

// Ties the name to the function that adds the routes. It is set up with the program's static
// objects, and nothing else here refers to registerAboneRaporRoutes.
const RouteFile registered{"abone-rapor", &registerAboneRaporRoutes};

} // namespace
} // namespace standin
