// Module path "stravon-panel/abone": the membership dashboard ("home-page") and the packages on
// offer ("abonelik-paketleri-listesi", the package checklist of the member reports). Every
// figure is counted from the member packages ("GymUserPackets"), the members ("_User") and the
// catalogue ("GymPackets", "PaketKategori") at the time of the request.
//
// The dashboard of a branch (every branch without "branch", or the JSON list of several):
//   - "yeniKayitSayisi": the packages begun this month that are their member's first package;
//   - "yenilemeSayisi": the packages begun this month that follow an earlier one of the member;
//   - "pasifSayisi": the members whose packages have all ended (none running, none to come);
//   - "paketlerinAktifAboneleri": per catalogue package, the members with a package of it
//     running now ("userCount"), of them the women and the men; members whose gender is not
//     recorded count in "userCount" only.
// Only packages that count (abone::isCountedPack) are looked at; a branch filter keeps the
// member packages sold in those branches and the catalogue packages of those branches or of all.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/abone_shared.h"
#include "standin/users.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <algorithm>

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

struct HomePackageCount
{
    QSet<QString> members;
    int women = 0;
    int men = 0;
};

Reply homePage(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = optionalBranchFilter(context.query);
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    const QDateTime monthStart(QDate(today.year(), today.month(), 1), QTime(0, 0));
    const QDateTime monthEnd = monthStart.addMonths(1).addMSecs(-1);

    QHash<QString, std::optional<bool>> genders;
    for (const Record &member : abone::listAll(context, kHomeMemberClass))
        genders.insert(member.objectId, abone::memberIsWoman(member.fields));

    // Every counted package of each member, in the order they began.
    QHash<QString, QList<QJsonObject>> byMember;
    for (const Record &record : abone::listAll(context, kHomePackClass)) {
        QJsonObject pack = abone::presented(record);
        if (!abone::isCountedPack(pack) || !abone::packMoment(pack, QStringLiteral("startDate")))
            continue;
        byMember[pack.value(QStringLiteral("userId")).toString()].append(std::move(pack));
    }

    int newcomers = 0;
    int renewals = 0;
    int passive = 0;
    QHash<QString, HomePackageCount> active;
    for (auto it = byMember.begin(); it != byMember.end(); ++it) {
        QList<QJsonObject> &packs = it.value();
        std::stable_sort(packs.begin(), packs.end(),
                         [](const QJsonObject &a, const QJsonObject &b) {
                             return *abone::packMoment(a, QStringLiteral("startDate")) <
                                    *abone::packMoment(b, QStringLiteral("startDate"));
                         });
        bool anyInBranch = false;
        bool runningOrToCome = false;
        for (qsizetype i = 0; i < packs.size(); ++i) {
            const QJsonObject &pack = packs.at(i);
            if (!abone::inBranches(pack, branches))
                continue;
            anyInBranch = true;
            const QDateTime start = *abone::packMoment(pack, QStringLiteral("startDate"));
            const std::optional<QDateTime> end =
                abone::packMoment(pack, QStringLiteral("expiryDate"));
            if (start >= monthStart && start <= monthEnd)
                ++(i == 0 ? newcomers : renewals);
            if (start > now || (end && *end >= now))
                runningOrToCome = true;
            if (abone::isRunningAt(pack, now)) {
                HomePackageCount &count = active[homePackageOf(pack)];
                if (count.members.contains(it.key()))
                    continue;
                count.members.insert(it.key());
                const std::optional<bool> woman = genders.value(it.key());
                if (woman)
                    ++(*woman ? count.women : count.men);
            }
        }
        if (anyInBranch && !runningOrToCome)
            ++passive;
    }

    QHash<QString, QString> categories;
    for (const Record &category : abone::listAll(context, kHomeCategoryClass))
        categories.insert(category.objectId,
                          category.fields.value(QStringLiteral("name")).toString());
    QJsonArray packages;
    QSet<QString> listed;
    const auto entry = [&](const QString &id, const QJsonObject &fields) {
        const HomePackageCount count = active.value(id);
        const QString categoryId = fields.value(QStringLiteral("categoryId")).toString();
        const bool categorised = categories.contains(categoryId);
        packages.append(QJsonObject{
            {QStringLiteral("objectId"), id},
            {QStringLiteral("name"), fields.value(QStringLiteral("name"))},
            {QStringLiteral("categoryId"), categorised ? QJsonValue(categoryId) : QJsonValue()},
            {QStringLiteral("kategoriAdi"),
             categorised ? QJsonValue(categories.value(categoryId)) : QJsonValue()},
            {QStringLiteral("userCount"), int(count.members.size())},
            {QStringLiteral("womanCount"), count.women},
            {QStringLiteral("manCount"), count.men},
        });
        listed.insert(id);
    };
    for (const Record &package : homeCatalogue(context)) {
        if (homeCatalogueInBranches(package, branches))
            entry(package.objectId, package.fields);
    }
    // A package taken out of the catalogue still has the members who bought it.
    for (auto it = active.cbegin(); it != active.cend(); ++it) {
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
    const std::optional<QSet<QString>> branches = optionalBranchFilter(context.query);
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
