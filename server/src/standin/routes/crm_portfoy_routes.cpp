// Module path "crm/portfoy": the representatives' portfolios (members with a representative),
// the members nobody holds, and the transfer of one representative's portfolio to another in
// one branch. Segments and remaining days follow crm_temsilci_shared.h. The transfer moves the
// members and the chosen leads in one write transaction, once per idempotency key.

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/routes/crm_temsilci_shared.h"
#include "standin/routes/musteri_records.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace crm {
namespace {

// Serves two member lists and one transfer. A list request becomes a PortfolioFilter, and rows()
// then scans the users, filters and sorts them, and builds JSON just for the requested page; the
// held and unheld lists differ only in the filter they pass. The transfer checks its whole input
// first and writes inside the callback given to crmChange. Members hold their representative as an
// object with id and name, while leads hold a bare owner id, so the two are moved by separate
// loops.
constexpr int kDefaultPage = 50;
constexpr int kMaxPage = 100'000;

const QString kUserClass = QStringLiteral("_User");

// Empty strings and disengaged optionals mean "do not narrow by this"; held is tested in every
// case.
struct PortfolioFilter
{
    // Disengaged means no branch limit. An engaged set limits the list even when it is empty, and
    // then no member passes.
    std::optional<QSet<QString>> branches;
    bool held = true;
    QString ownerId;
    QString segment;
    std::optional<qint64> days;
};

PortfolioFilter readFilter(const RequestContext &context, bool held)
{
    PortfolioFilter filter;
    filter.branches = Guard::branchFilter(context);
    filter.held = held;
    // The unheld list stops here, so ownerId, segment and gun are neither applied nor checked for
    // it: gun=999 is ignored there but refused for the held list.
    if (!held)
        return filter;
    filter.ownerId = crmQuery(context, "ownerId");
    filter.segment = crmQuery(context, "segment");
    // An unknown code is refused, so a mistyped segment gives a 400 and not an empty list that
    // looks like a real result.
    if (!filter.segment.isEmpty() && !crmSegmentCodes().contains(filter.segment))
        throw Refusal(400, QStringLiteral("Geçersiz segment."));
    const QString days = crmQuery(context, "gun");
    if (!days.isEmpty()) {
        bool number = false;
        const qint64 value = days.toLongLong(&number);
        // The conversion flag is false for text that is no number and for one too large for 64
        // bits, so both end here. 1 and 365 are accepted, 0 and 366 are not.
        if (!number || value < 1 || value > 365)
            throw Refusal(400, QStringLiteral("Gün sayısı 1 ile 365 arasında olmalıdır."));
        filter.days = value;
    }
    return filter;
}

Reply rows(const RequestContext &context, const PortfolioFilter &filter)
{
    const QueryPage page =
        queryPage(context.query, {.defaultLimit = kDefaultPage, .maxLimit = kMaxPage});
    // Worked out once with a single "now", so the remaining days of all members are measured from
    // the same moment.
    const QHash<QString, CrmMemberFacts> facts =
        crmMemberFacts(context, QDateTime::currentDateTimeUtc());

    // The user pointer refers into the users list below, which has to stay alive and unchanged
    // until the reply is built. ownerId is empty for an unheld member.
    struct Row
    {
        const Record *user;
        QString ownerId;
        CrmMemberFacts facts;
    };
    const QList<Record> users = crmAll(context, kUserClass);
    QHash<QString, QString> names;
    QList<Row> selected;
    for (const Record &user : users) {
        // Names are collected before any filter, because an owner need not be a listed customer.
        // Moved below the next check, such an owner would sort and show under an empty name.
        names.insert(user.objectId, user.fields.value(QStringLiteral("nameSurname")).toString());
        if (!musteri::isListedCustomer(user))
            continue;
        const QString owner = musteri::referenceId(user.fields, QStringLiteral("temsilci"));
        // True on a mismatch: the held list drops members without an owner, the unheld list drops
        // those with one.
        if (filter.held == owner.isEmpty())
            continue;
        if (filter.branches &&
            !filter.branches->contains(user.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        if (!filter.ownerId.isEmpty() && owner != filter.ownerId)
            continue;
        // A member without an entry gets the values of crmNoFacts(), so the segment and day tests
        // below still have something to compare.
        const CrmMemberFacts memberFacts = facts.value(user.objectId, crmNoFacts());
        if (!filter.segment.isEmpty() && memberFacts.segment != filter.segment)
            continue;
        // Keeps 0 <= daysLeft < days. With gun=7, members with 0 to 6 days left pass; 7, -1 and an
        // unknown number do not.
        if (filter.days && (!memberFacts.daysLeft || *memberFacts.daysLeft < 0 ||
                            *memberFacts.daysLeft >= *filter.days))
            continue;
        selected.append({&user, owner, memberFacts});
    }
    // Order is owner name, member name, then objectId. std::sort does not keep the order of equal
    // elements, so the id is what keeps namesakes in place from one page request to the next.
    // Unheld members all have the same empty owner, so they are ordered by their own name.
    std::sort(selected.begin(), selected.end(), [&names](const Row &a, const Row &b) {
        const int byOwner = names.value(a.ownerId).localeAwareCompare(names.value(b.ownerId));
        if (byOwner != 0)
            return byOwner < 0;
        const int byName =
            a.user->fields.value(QStringLiteral("nameSurname"))
                .toString()
                .localeAwareCompare(b.user->fields.value(QStringLiteral("nameSurname")).toString());
        return byName != 0 ? byName < 0 : a.user->objectId < b.user->objectId;
    });

    // Caches names by branch id, so each branch on the page is looked up once however many members
    // share it.
    QHash<QString, QString> branchNames;
    QJsonArray items;
    for (qsizetype i = page.begin(selected.size()); i < page.end(selected.size()); ++i) {
        const Row &row = selected.at(i);
        const QJsonObject &f = row.user->fields;
        const QString branchId = f.value(QStringLiteral("branchId")).toString();
        if (!branchNames.contains(branchId))
            branchNames.insert(branchId,
                               musteri::branchName(*context.store, context.accountNo, branchId));
        QJsonObject item{{QStringLiteral("userId"), row.user->objectId},
                         {QStringLiteral("nameSurname"), f.value(QStringLiteral("nameSurname"))},
                         {QStringLiteral("gsmNo"), crmPhone(f)},
                         {QStringLiteral("branchName"), branchNames.value(branchId)},
                         {QStringLiteral("segmentTipi"), row.facts.segment}};
        // Skipped for the unheld list, whose rows therefore carry no temsilciId or temsilciAdi at
        // all.
        if (!row.ownerId.isEmpty()) {
            item.insert(QStringLiteral("temsilciId"), row.ownerId);
            item.insert(QStringLiteral("temsilciAdi"), names.value(row.ownerId));
        }
        // insert() replaces an existing key, so a lead value wins over a same-named one set above,
        // and the optional values set below win over the lead's.
        for (auto it = row.facts.lead.begin(); it != row.facts.lead.end(); ++it)
            item.insert(it.key(), it.value());
        if (!row.facts.packageName.isEmpty())
            item.insert(QStringLiteral("paketAdi"), row.facts.packageName);
        if (!row.facts.expiryDate.isEmpty())
            item.insert(QStringLiteral("expiryDate"), row.facts.expiryDate);
        // Tests whether a number is present, not its value, so a package ending today is still
        // sent as kalanGun 0.
        if (row.facts.daysLeft)
            item.insert(QStringLiteral("kalanGun"), *row.facts.daysLeft);
        items.append(item);
    }
    // totalCount is the number of matches before paging: 120 matches with a limit of 50 give 50
    // items and a total of 120.
    return ok({{QStringLiteral("items"), items},
               {QStringLiteral("totalCount"), qint64(selected.size())}});
}

Reply portfolio(const RequestContext &context)
{
    return rows(context, readFilter(context, true));
}

Reply unheld(const RequestContext &context)
{
    return rows(context, readFilter(context, false));
}

Reply transferPreparation(const RequestContext &context)
{
    const QString branch = crmQuery(context, "branchId");
    crmRequireClubBranch(context, branch);
    QJsonArray list;
    for (const Record &user : crmRepresentatives(context, branch))
        list.append(crmRepresentativeJson(user));
    return okList(list);
}

// The branch, both ids, the three flags and both representatives are checked before crmChange is
// entered, so a refusal here comes before the first write. With all three flags false the reply is
// simply two zero counts.
Reply transfer(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const QString branch = body.value(QStringLiteral("branchId")).toString();
    crmRequireClubBranch(context, branch);
    const QString from = requireId(body, QStringLiteral("eskiTemsilciId"),
                                   QStringLiteral("Kaynak ve hedef temsilci seçilmelidir."));
    const QString to = requireId(body, QStringLiteral("yeniTemsilciId"),
                                 QStringLiteral("Kaynak ve hedef temsilci seçilmelidir."));
    // This flag includes the next one: when it is true, closed leads move as well, whatever
    // aktifLeadAktar says.
    const bool allLeads = requireBool(body, QStringLiteral("tumLeadAktar"));
    const bool openLeads = requireBool(body, QStringLiteral("aktifLeadAktar"));
    const bool members = requireBool(body, QStringLiteral("temsilcilikleriAktar"));
    if (from == to)
        throw Refusal(400, QStringLiteral("Kaynak ve hedef temsilci aynı olamaz."));
    // The source is held to the same test as the target, so a source who does not serve this
    // branch is refused too.
    for (const QString &id : {from, to}) {
        const std::optional<Record> user = crmGet(context, kUserClass, id);
        if (!user || !crmIsRepresentative(*user) ||
            !crmRepresentativeBranches(*user).contains(branch))
            throw Refusal(400, QStringLiteral("Seçilen temsilci bu şubede hizmet vermiyor."));
    }

    return crmChange(context, QStringLiteral("POST portfoy-aktar"), [&] {
        // The name is stored beside the id in each moved member, as a copy taken at the time of
        // the transfer.
        const QJsonObject reference{{QStringLiteral("objectId"), to},
                                    {QStringLiteral("nameSurname"), crmUserName(context, to)}};
        int movedMembers = 0;
        if (members) {
            // The query narrows by branch; the representative sits inside an object, so it is
            // compared in the loop through referenceId.
            for (const Record &user : crmAll(context, kUserClass, {{"branchId", branch}})) {
                if (!musteri::isListedCustomer(user) ||
                    musteri::referenceId(user.fields, QStringLiteral("temsilci")) != from)
                    continue;
                context.store->update(context.accountNo, kUserClass, user.objectId,
                                      {{QStringLiteral("temsilci"), reference}});
                ++movedMembers;
            }
        }
        int movedLeads = 0;
        if (allLeads || openLeads) {
            const QJsonObject payload{{QStringLiteral("newOwner"), crmUserName(context, to)}};
            for (const Record &lead :
                 crmAll(context, kLeadClass, {{"ownerId", from}, {"branchId", branch}})) {
                const QJsonObject &f = lead.fields;
                // Removed leads stay with the old owner and are not counted.
                if (f.value(QStringLiteral("remove")).toBool())
                    continue;
                const bool open = !crmIsClosedStatus(f.value(QStringLiteral("status")).toString());
                if (!allLeads && !open)
                    continue;
                const auto stored = context.store->update(context.accountNo, kLeadClass,
                                                          lead.objectId, {{"ownerId", to}});
                // Written from the record the update returned, since lead still carries the old
                // ownerId.
                crmWriteActivity(context, *stored, QStringLiteral("owner_change"),
                                 {{QStringLiteral("payload"), payload}});
                ++movedLeads;
            }
        }
        return ok({{QStringLiteral("aktarilanUye"), movedMembers},
                   {QStringLiteral("aktarilanLead"), movedLeads}});
    });
}

void registerCrmPortfoyRoutes(RouteSetup &setup)
{
    const QString base = QStringLiteral("crm/portfoy/");
    setup.routes.add("GET", base + QStringLiteral("list"), portfolio,
                     Guard::permission(kModule, QStringLiteral("portfoy")));
    setup.routes.add("GET", base + QStringLiteral("temsilcisiz-uyeler"), unheld,
                     Guard::permission(kModule, QStringLiteral("temsilcisizUyeler")));
    // The preparation list and the transfer itself ask for the same permission, so whoever may
    // load the choices may also submit them.
    setup.routes.add("GET", base + QStringLiteral("portfoy-aktarim-hazirlik"), transferPreparation,
                     Guard::permission(kModule, QStringLiteral("portfoyAktar")));
    setup.routes.add("POST", base + QStringLiteral("portfoy-aktar"), transfer,
                     Guard::permission(kModule, QStringLiteral("portfoyAktar")));
}

const RouteFile registered{"crm_portfoy", &registerCrmPortfoyRoutes};

} // namespace
} // namespace crm
} // namespace standin
