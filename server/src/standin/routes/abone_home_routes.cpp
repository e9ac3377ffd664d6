// Module path "stravon-panel/abone": the membership dashboard ("home-page") and the packages on
// offer ("abonelik-paketleri-listesi", the package checklist of the member reports). Every
// figure is counted from the member packages ("GymUserPackets"), the members ("_User") and the
// catalogue ("GymPackets", "PaketKategori") at the time of the request.
//
// The dashboard of a branch (every branch without "branch", or the JSON list of several):
//   - "yeniKayitSayisi": the packages begun this month that are their member's first package;
//   - "yenilemeSayisi": the packages begun this month that follow an earlier one of the member;
//   - "pasifSayisi": the members whose packages have all ended (none running, none to come);
//   - "paketlerinAktifAboneleri": per catalogue package, the members active under it
//     ("userCount"; each member once, under the running package that ends last, as the active
//     members report lists them: abone::replacesActivePack), of them the women and the men;
//     members whose gender is not recorded count in "userCount" only.
// Only packages that count (abone::isCountedPack) are looked at; a branch filter keeps the
// member packages sold in those branches and the catalogue packages of those branches or of all.
// The member packages are read into an index once per change of the packages or the members, so
// a club of 100,000 packages answers as one of 1,000 does (bench/bench_abone_dashboard).

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/abone_shared.h"
#include "standin/users.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <memory>
#include <vector>

namespace standin {
namespace {

const QString kHomeModule = QStringLiteral("abonelik");
const QString kHomePackClass = QStringLiteral("GymUserPackets");
const QString kHomeCatalogueClass = QStringLiteral("GymPackets");
const QString kHomeCategoryClass = QStringLiteral("PaketKategori");
const QString kHomeMemberClass = QStringLiteral("_User");

QString homePackageOf(const QJsonObject &pack)
{
    return pack.value(QStringLiteral("gymPacket"))
        .toObject()
        .value(QStringLiteral("objectId"))
        .toString();
}

// A catalogue package of every branch has no branch.
bool homeCatalogueInBranches(const Record &package, const std::optional<QSet<QString>> &branches)
{
    const QString branch = package.fields.value(QStringLiteral("branchId")).toString();
    return !branches || branch.isEmpty() || branches->contains(branch);
}

// The catalogue, not removed, by display order and name.
QList<Record> homeCatalogue(const RequestContext &context)
{
    QList<Record> packages = abone::listAll(context, kHomeCatalogueClass);
    packages.removeIf([](const Record &package) { return abone::isRemoved(package); });
    std::stable_sort(packages.begin(), packages.end(), [](const Record &a, const Record &b) {
        const auto key = [](const Record &package) {
            return std::pair(package.fields.value(QStringLiteral("sira")).toDouble(99),
                             package.fields.value(QStringLiteral("name")).toString());
        };
        return key(a) < key(b);
    });
    return packages;
}

// The member packages of a club as the dashboard counts them, read once per change of the
// packages or the members (the store's write generations), as a database keeps an index: each
// member with their counted packages in the order they began, packages and branches by number,
// and per branch the members with a package there. A request then looks only at the members of
// its branches.
struct HomePack
{
    int package = 0;
    int branch = 0;
    qint64 start = 0;
    //! None: the package has no readable end and never runs.
    std::optional<qint64> end;
};

struct HomeMember
{
    std::optional<bool> woman;
    QList<HomePack> packs;
};

struct HomeClub
{
    quint64 instance = 0;
    quint64 packGeneration = 0;
    quint64 memberGeneration = 0;
    QStringList packages;
    QHash<QString, int> branches;
    std::vector<HomeMember> members;
    //! By branch number: the members with a package there.
    std::vector<std::vector<int>> byBranch;
};

std::shared_ptr<const HomeClub> homeClub(const RequestContext &context)
{
    static QMutex lock;
    static QHash<QString, std::shared_ptr<const HomeClub>> clubs;
    const RecordStore &store = *context.store;
    const quint64 packs = store.writeGeneration(kHomePackClass);
    const quint64 members = store.writeGeneration(kHomeMemberClass);
    {
        const QMutexLocker locked(&lock);
        const std::shared_ptr<const HomeClub> kept = clubs.value(context.accountNo);
        if (kept && kept->instance == store.instanceId() && kept->packGeneration == packs &&
            kept->memberGeneration == members)
            return kept;
    }
    auto club = std::make_shared<HomeClub>();
    club->instance = store.instanceId();
    club->packGeneration = packs;
    club->memberGeneration = members;
    ListQuery every;
    every.limit = -1;
    QHash<QString, std::optional<bool>> genders;
    for (const Record &member : store.list(context.accountNo, kHomeMemberClass, every))
        genders.insert(member.objectId, abone::memberIsWoman(member.fields));
    QHash<QString, int> memberIndex;
    QHash<QString, int> packageIndex;
    const auto numberOf = [](QHash<QString, int> &index, const QString &key, auto onNew) {
        auto found = index.constFind(key);
        if (found == index.constEnd()) {
            found = index.insert(key, int(index.size()));
            onNew(key);
        }
        return *found;
    };
    for (const Record &record : store.list(context.accountNo, kHomePackClass, every)) {
        const QJsonObject pack = abone::presented(record);
        const std::optional<QDateTime> start = abone::packMoment(pack, QStringLiteral("startDate"));
        if (!abone::isCountedPack(pack) || !start)
            continue;
        const QString memberId = pack.value(QStringLiteral("userId")).toString();
        const int member = numberOf(memberIndex, memberId, [&](const QString &id) {
            club->members.push_back(HomeMember{genders.value(id), {}});
        });
        const int package = numberOf(packageIndex, homePackageOf(pack),
                                     [&](const QString &id) { club->packages.append(id); });
        const int branch =
            numberOf(club->branches, pack.value(QStringLiteral("branchId")).toString(),
                     [&](const QString &) { club->byBranch.emplace_back(); });
        const std::optional<QDateTime> end = abone::packMoment(pack, QStringLiteral("expiryDate"));
        club->members[std::size_t(member)].packs.append(
            HomePack{package, branch, start->toMSecsSinceEpoch(),
                     end ? std::optional(end->toMSecsSinceEpoch()) : std::nullopt});
    }
    for (std::size_t i = 0; i < club->members.size(); ++i) {
        QList<HomePack> &memberPacks = club->members[i].packs;
        std::stable_sort(memberPacks.begin(), memberPacks.end(),
                         [](const HomePack &a, const HomePack &b) { return a.start < b.start; });
        std::vector<int> seen;
        for (const HomePack &pack : std::as_const(memberPacks)) {
            if (std::find(seen.begin(), seen.end(), pack.branch) != seen.end())
                continue;
            seen.push_back(pack.branch);
            club->byBranch[std::size_t(pack.branch)].push_back(int(i));
        }
    }
    const QMutexLocker locked(&lock);
    clubs.insert(context.accountNo, club);
    return club;
}

Reply homePage(const RequestContext &context)
{
    const std::optional<QSet<QString>> filter = Guard::branchFilter(context);
    const QDateTime nowTime = QDateTime::currentDateTime();
    const QDate today = nowTime.date();
    const QDateTime monthStartTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
    const qint64 now = nowTime.toMSecsSinceEpoch();
    const qint64 monthStart = monthStartTime.toMSecsSinceEpoch();
    const qint64 monthEnd = monthStartTime.addMonths(1).toMSecsSinceEpoch() - 1;

    const std::shared_ptr<const HomeClub> club = homeClub(context);
    // The branches of the filter by number, and the members with a package in one, each once.
    std::vector<char> inFilter(club->byBranch.size(), filter ? 0 : 1);
    std::vector<int> chosen;
    if (!filter) {
        chosen.resize(club->members.size());
        for (std::size_t i = 0; i < chosen.size(); ++i)
            chosen[i] = int(i);
    } else {
        std::vector<char> seen(club->members.size(), 0);
        for (const QString &branch : *filter) {
            const auto number = club->branches.constFind(branch);
            if (number == club->branches.constEnd())
                continue;
            inFilter[std::size_t(*number)] = 1;
            for (const int member : club->byBranch[std::size_t(*number)]) {
                if (!seen[std::size_t(member)]) {
                    seen[std::size_t(member)] = 1;
                    chosen.push_back(member);
                }
            }
        }
    }

    int newcomers = 0;
    int renewals = 0;
    int passive = 0;
    const std::size_t packageCount = std::size_t(club->packages.size());
    std::vector<int> users(packageCount, 0);
    std::vector<int> women(packageCount, 0);
    std::vector<int> men(packageCount, 0);
    for (const int index : chosen) {
        const HomeMember &member = club->members[std::size_t(index)];
        bool runningOrToCome = false;
        // The running package the member counts under, as the active members report lists
        // them: one package per member, so the packages add up to the members.
        const HomePack *active = nullptr;
        for (qsizetype i = 0; i < member.packs.size(); ++i) {
            const HomePack &pack = member.packs.at(i);
            if (!inFilter[std::size_t(pack.branch)])
                continue;
            if (pack.start >= monthStart && pack.start <= monthEnd)
                ++(i == 0 ? newcomers : renewals);
            if (pack.start > now || (pack.end && *pack.end >= now))
                runningOrToCome = true;
            if (pack.start <= now && pack.end && now <= *pack.end &&
                (!active || abone::replacesActivePack(*active->end, *pack.end)))
                active = &pack;
        }
        if (active) {
            const std::size_t package = std::size_t(active->package);
            ++users[package];
            if (member.woman)
                ++(*member.woman ? women[package] : men[package]);
        }
        if (!runningOrToCome)
            ++passive;
    }
    QHash<QString, int> counted;
    for (std::size_t i = 0; i < packageCount; ++i) {
        if (users[i] > 0)
            counted.insert(club->packages.at(qsizetype(i)), int(i));
    }

    QHash<QString, QString> categories;
    for (const Record &category : abone::listAll(context, kHomeCategoryClass))
        categories.insert(category.objectId,
                          category.fields.value(QStringLiteral("name")).toString());
    QJsonArray packages;
    QSet<QString> listed;
    const auto entry = [&](const QString &id, const QJsonObject &fields) {
        const auto found = counted.constFind(id);
        const std::size_t at = found == counted.constEnd() ? packageCount : std::size_t(*found);
        const auto of = [&](const std::vector<int> &figures) {
            return at < packageCount ? figures[at] : 0;
        };
        const QString categoryId = fields.value(QStringLiteral("categoryId")).toString();
        const bool categorised = categories.contains(categoryId);
        packages.append(QJsonObject{
            {QStringLiteral("objectId"), id},
            {QStringLiteral("name"), fields.value(QStringLiteral("name"))},
            {QStringLiteral("categoryId"), categorised ? QJsonValue(categoryId) : QJsonValue()},
            {QStringLiteral("kategoriAdi"),
             categorised ? QJsonValue(categories.value(categoryId)) : QJsonValue()},
            {QStringLiteral("userCount"), of(users)},
            {QStringLiteral("womanCount"), of(women)},
            {QStringLiteral("manCount"), of(men)},
        });
        listed.insert(id);
    };
    for (const Record &package : homeCatalogue(context)) {
        if (homeCatalogueInBranches(package, filter))
            entry(package.objectId, package.fields);
    }
    // A package taken out of the catalogue still has the members who bought it.
    for (auto it = counted.cbegin(); it != counted.cend(); ++it) {
        if (listed.contains(it.key()))
            continue;
        const std::optional<Record> package =
            context.store->get(context.accountNo, kHomeCatalogueClass, it.key());
        entry(it.key(), package ? package->fields : QJsonObject());
    }
    return ok({
        {QStringLiteral("yeniKayitSayisi"), newcomers},
        {QStringLiteral("yenilemeSayisi"), renewals},
        {QStringLiteral("pasifSayisi"), passive},
        {QStringLiteral("paketlerinAktifAboneleri"), packages},
    });
}

// The packages on offer: the catalogue of the branch filter, each with its branch record
// ("branch": "objectId", "branchName"; none for a package of every branch).
Reply offeredPackages(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    QHash<QString, QString> branchNames;
    for (const Record &branch : abone::listAll(context, users::kBranchClass)) {
        branchNames.insert(branch.objectId,
                           branch.fields.value(QStringLiteral("branchName"))
                               .toString(branch.fields.value(QStringLiteral("name")).toString()));
    }
    QJsonArray results;
    for (const Record &package : homeCatalogue(context)) {
        if (!homeCatalogueInBranches(package, branches))
            continue;
        QJsonObject json = package.toJson();
        const QString branch = package.fields.value(QStringLiteral("branchId")).toString();
        if (branch.isEmpty()) {
            json.remove(QStringLiteral("branch"));
        } else {
            json.insert(QStringLiteral("branch"),
                        QJsonObject{{QStringLiteral("__className"), users::kBranchClass},
                                    {QStringLiteral("objectId"), branch},
                                    {QStringLiteral("branchName"), branchNames.value(branch)}});
        }
        results.append(json);
    }
    return okList(results);
}

void registerAboneHomeRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("stravon-panel/abone/");
    routes.add("GET", base + QStringLiteral("home-page"), homePage,
               Guard::permission(kHomeModule, QStringLiteral("homeContent")));
    // The catalogue's editors, and the member reports whose package checklist it fills.
    routes.add("GET", base + QStringLiteral("abonelik-paketleri-listesi"), offeredPackages,
               Guard::anyPermission(kHomeModule, {QStringLiteral("sistemPaketleriDuzenleme"),
                                                  QStringLiteral("st_aktif_liste"),
                                                  QStringLiteral("st_pasif_liste"),
                                                  QStringLiteral("st_azalan_liste")}));
}

const RouteFile registered{"abone-home", &registerAboneHomeRoutes};

} // namespace
} // namespace standin
