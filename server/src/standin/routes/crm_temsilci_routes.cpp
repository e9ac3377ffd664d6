// Module path "crm/temsilci": the club's sales representatives, the branches each serves, a
// representative's customers and a member's representative. Refusals write nothing: a
// definition needs a staff user of the club (404) and branches of the club the caller works
// in (400, 403); a member's new representative must serve the member's branch (400) and differ
// from the current one (409).

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/routes/crm_temsilci_shared.h"
#include "standin/routes/musteri_records.h"
#include "standin/users.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace crm {
namespace {

// Page size customers uses when the request names no limit; kMaxPage is the ceiling it hands to
// queryPage along with it.
constexpr int kDefaultPage = 50;
constexpr int kMaxPage = 1000;

// Staff, representatives and members are all records of this one class. What a record counts as is
// decided by the checks in staffUser, representative and member, so an id from a request has to
// pass one of these checks before it is used in a role.
const QString kUserClass = QStringLiteral("_User");

// Passes no branch to crmRepresentatives, so the list holds the representatives of every branch,
// in that function's name order.
Reply representatives(const RequestContext &context)
{
    QJsonArray list;
    for (const Record &user : crmRepresentatives(context))
        list.append(crmRepresentativeJson(user));
    return okList(list);
}

// Without a branch this gives the same list as representatives. A named branch is checked first,
// so an unknown one is answered with a refusal rather than an empty list.
Reply branchRepresentatives(const RequestContext &context)
{
    const QString branch = crmQuery(context, "branch");
    if (!branch.isEmpty())
        crmRequireClubBranch(context, branch);
    QJsonArray list;
    for (const Record &user : crmRepresentatives(context, branch))
        list.append(crmRepresentativeJson(user));
    return okList(list);
}

// A staff user of the club: 404 for anyone else.
Record staffUser(const RequestContext &context, const QString &id)
{
    // An unknown id, a user who is not staff and a deleted user all end in the same 404. The test
    // for a missing record has to stay first, because the other two dereference it.
    const std::optional<Record> user = crmGet(context, kUserClass, id);
    if (!user || !users::isStaff(*user) || musteri::isDeleted(*user))
        throw Refusal(404, QStringLiteral("Personel bulunamadı."));
    return *user;
}

// A representative of the club: 404 for anyone else.
Record representative(const RequestContext &context, const QString &id)
{
    // crmIsRepresentative also turns down records marked as removed, so a removed representative
    // gets the same 404 as an id that does not exist.
    const std::optional<Record> user = crmGet(context, kUserClass, id);
    if (!user || !crmIsRepresentative(*user))
        throw Refusal(404, QStringLiteral("Satış temsilcisi bulunamadı."));
    return *user;
}

// Works in a fixed order: filter all users, sort the matches, then cut the page. totalCount
// therefore counts every match: with 120 matching members and no limit in the query, the first
// page holds 50 items and totalCount is 120.
Reply customers(const RequestContext &context)
{
    const QString representativeId = crmQuery(context, "temsilciId");
    if (representativeId.isEmpty())
        throw Refusal(400, QStringLiteral("Satış temsilcisi seçilmelidir."));
    // An unset filter means no narrowing by branch. When it is set, a member is kept only if the
    // set contains the member's branch, and this also lowers totalCount.
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QueryPage page =
        queryPage(context.query, {.defaultLimit = kDefaultPage, .maxLimit = kMaxPage});

    QList<Record> members;
    for (const Record &user : crmAll(context, kUserClass)) {
        if (!musteri::isListedCustomer(user) ||
            musteri::referenceId(user.fields, QStringLiteral("temsilci")) != representativeId)
            continue;
        if (branches &&
            !branches->contains(user.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        members.append(user);
    }
    // Names are compared by the rules of the locale, and equal names fall back to objectId. The
    // tie-break gives one fixed order; without it two members with the same name could swap places
    // between requests and show up on two pages or on none.
    std::sort(members.begin(), members.end(), [](const Record &a, const Record &b) {
        const int order =
            a.fields.value(QStringLiteral("nameSurname"))
                .toString()
                .localeAwareCompare(b.fields.value(QStringLiteral("nameSurname")).toString());
        return order != 0 ? order < 0 : a.objectId < b.objectId;
    });

    // Read once for the whole club before the loop, so that building a row costs only a hash
    // lookup by objectId.
    const QHash<QString, qint64> debts =
        ledger::memberDebtsKurus(*context.store, context.accountNo);
    QJsonArray items;
    // Both bounds are worked out from the full number of matches. Only the rows of the page are
    // built, so the branch name lookup below does not run for the other members.
    for (qsizetype i = page.begin(members.size()); i < page.end(members.size()); ++i) {
        const Record &user = members.at(i);
        const QJsonObject &f = user.fields;
        const QString branchId = f.value(QStringLiteral("branchId")).toString();
        QJsonObject row{{QStringLiteral("__className"), user.className},
                        {QStringLiteral("objectId"), user.objectId},
                        {QStringLiteral("nameSurname"), f.value(QStringLiteral("nameSurname"))},
                        {QStringLiteral("gsmNo"), crmPhone(f)},
                        {QStringLiteral("email"), f.value(QStringLiteral("email"))},
                        {QStringLiteral("avatarUrl"), f.value(QStringLiteral("avatarUrl"))},
                        {QStringLiteral("vatandaslikNo"), f.value(QStringLiteral("vatandaslikNo"))},
                        {QStringLiteral("isWoman"), f.value(QStringLiteral("isWoman"))},
                        {QStringLiteral("satisTemsilciId"), representativeId},
                        {QStringLiteral("createdAt"),
                         musteri::registeredAt(user).toUTC().toString(Qt::ISODateWithMs)}};
        // For a member without a branch the key is left out altogether instead of being sent with
        // an empty id.
        if (!branchId.isEmpty())
            row.insert(
                QStringLiteral("branch"),
                QJsonObject{{QStringLiteral("objectId"), branchId},
                            {QStringLiteral("branchName"),
                             musteri::branchName(*context.store, context.accountNo, branchId)}});
        // A member without a posting has no balance to show.
        if (debts.contains(user.objectId))
            row.insert(QStringLiteral("balance"),
                       moneyToWire(ledger::clubSideKurus(debts.value(user.objectId))));
        items.append(row);
    }
    return ok(
        {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), qint64(members.size())}});
}

// The branch ids of a definition: a non-empty list of the club's branches the caller works in.
QStringList definedBranches(const RequestContext &context)
{
    // One bad entry refuses the whole list. Repeated ids are accepted but kept once, in the order
    // they first appear: ["b1", "b2", "b1"] gives ["b1", "b2"].
    const QJsonValue value = context.body.value(QStringLiteral("branch"));
    if (!value.isArray() || value.toArray().isEmpty())
        throw Refusal(400, QStringLiteral("Şube seçilmelidir."));
    QStringList branches;
    for (const QJsonValue &id : value.toArray()) {
        if (!id.isString())
            throw Refusal(400, QStringLiteral("Şube seçilmelidir."));
        crmRequireClubBranch(context, id.toString());
        if (!branches.contains(id.toString()))
            branches.append(id.toString());
    }
    return branches;
}

// All checks run before crmChange is entered, so a refusal is thrown while nothing has been
// written. The branches are checked before the user is looked up: a request wrong in both is
// answered for its branches.
Reply define(const RequestContext &context)
{
    const QString userId = requireId(context.body, QStringLiteral("userId"));
    const QStringList branches = definedBranches(context);
    const Record user = staffUser(context, userId);
    if (crmIsRepresentative(user))
        throw Refusal(409, QStringLiteral("Bu personel zaten satış temsilcisi."));
    // The callback captures the locals by reference, so it must run before this function returns.
    return crmChange(context, QStringLiteral("POST temsilci-olarak-tanimla"), [&] {
        // The flag and both branch fields go into a single update, so no step in between leaves a
        // representative without the chosen branches.
        QJsonObject fields = crmRepresentativeBranchFields(branches);
        fields.insert(QStringLiteral("isTemsilci"), true);
        const auto stored = context.store->update(context.accountNo, kUserClass, userId, fields);
        // Built from the record the update returned; the user read above still has the old fields.
        return ok(crmRepresentativeJson(*stored));
    });
}

Reply removeRepresentative(const RequestContext &context)
{
    const QString id = context.params.value(QStringLiteral("id"));
    const Record user = representative(context, id);
    // The caller must be admitted to each branch the representative serves, not just one of them.
    // For a representative of b1 and b2, a caller who works only in b1 is refused. A
    // representative with no branches passes the loop without a check.
    for (const QString &branch : crmRepresentativeBranches(user))
        Guard::requireBranch(context, branch);
    return crmChange(context, QStringLiteral("DELETE temsilci-tanimla-kaldir"), [&] {
        // The empty list clears both stored branch fields along with the flag. Only this user's
        // record is written: members that refer to the representative keep their reference.
        QJsonObject fields = crmRepresentativeBranchFields({});
        fields.insert(QStringLiteral("isTemsilci"), false);
        context.store->update(context.accountNo, kUserClass, id, fields);
        return ok({{QStringLiteral("objectId"), id}});
    });
}

// Shared by addBranch and dropBranch; `serve` is the state wanted afterwards, true for serving the
// branch and false for not serving it.
Reply changeBranch(const RequestContext &context, const QString &branch, bool serve)
{
    const QString id = context.params.value(QStringLiteral("id"));
    crmRequireClubBranch(context, branch);
    const Record user = representative(context, id);
    QStringList branches = crmRepresentativeBranches(user);
    // Equal values mean the wanted state already holds. Adding b1 to a representative who serves
    // it compares true with true and returns the record as it is, with no write; dropping b1
    // compares false with true and goes on. Repeating a request is therefore harmless.
    if (serve == branches.contains(branch))
        return ok(crmRepresentativeJson(user));
    // The check above guarantees that the branch is not in the list yet, so appending cannot
    // create a duplicate. Dropping the last branch leaves an empty list, and the user stays a
    // representative because the flag is not touched.
    if (serve)
        branches.append(branch);
    else
        branches.removeAll(branch);
    // The route of the request serves as the label here because two routes share this code; the
    // other handlers pass a fixed text.
    return crmChange(context, context.route, [&] {
        const auto stored = context.store->update(context.accountNo, kUserClass, id,
                                                  crmRepresentativeBranchFields(branches));
        return ok(crmRepresentativeJson(*stored));
    });
}

Reply addBranch(const RequestContext &context)
{
    // The field is a list, yet exactly one id is accepted: ["b1"] passes, while [] and ["b1",
    // "b2"] are refused with 400.
    const QJsonValue list = context.body.value(QStringLiteral("branchIdList"));
    if (!list.isArray() || list.toArray().size() != 1 || !list.toArray().at(0).isString())
        throw Refusal(400, QStringLiteral("Şube seçilmelidir."));
    return changeBranch(context, list.toArray().at(0).toString(), true);
}

Reply dropBranch(const RequestContext &context)
{
    // An empty branchId needs no check here, since crmRequireClubBranch refuses it with 400 before
    // the representative is looked up.
    return changeBranch(context, crmQuery(context, "branchId"), false);
}

// A listed member of the club: 404 for anyone else.
Record member(const RequestContext &context, const QString &id)
{
    const std::optional<Record> user = crmGet(context, kUserClass, id);
    if (!user || !musteri::isListedCustomer(*user))
        throw Refusal(404, QStringLiteral("Üye bulunamadı."));
    return *user;
}

// Gives the caller what changeRepresentative needs: the representatives who may be chosen and the
// current one.
Reply changePreparation(const RequestContext &context)
{
    const Record user = member(context, context.params.value(QStringLiteral("id")));
    const QString branch = user.fields.value(QStringLiteral("branchId")).toString();
    Guard::requireBranch(context, branch);
    QJsonArray offered;
    // An empty branch switches off the branch filter in crmRepresentatives, so all representatives
    // are offered. changeRepresentative skips its branch test in the same case; the two rules must
    // stay in step, or the list would offer people who are then refused.
    for (const Record &candidate : crmRepresentatives(context, branch))
        offered.append(crmRepresentativeJson(candidate));
    // A member without a representative gets a JSON null as temsilciId, not an empty string.
    const QString current = musteri::referenceId(user.fields, QStringLiteral("temsilci"));
    return ok({{QStringLiteral("temsilciler"), offered},
               {QStringLiteral("temsilciId"), current.isEmpty() ? QJsonValue() : current}});
}

// Gives a member a new representative and, if asked, hands the member's open leads over as well.
Reply changeRepresentative(const RequestContext &context)
{
    const QString memberId = requireId(context.body, QStringLiteral("userId"));
    const QString newId = requireId(context.body, QStringLiteral("temsilciId"));
    const bool moveLeads = requireBool(context.body, QStringLiteral("aktifLeadAktar"));
    const Record user = member(context, memberId);
    const QString branch = user.fields.value(QStringLiteral("branchId")).toString();
    Guard::requireBranch(context, branch);
    // Looked up directly and not through representative(), so that an unsuitable choice is
    // answered with 400 instead of 404. The branch test is skipped for a member who has no branch.
    const std::optional<Record> chosen = crmGet(context, kUserClass, newId);
    if (!chosen || !crmIsRepresentative(*chosen) ||
        (!branch.isEmpty() && !crmRepresentativeBranches(*chosen).contains(branch)))
        throw Refusal(400, QStringLiteral("Seçilen temsilci bu üyeye atanamaz."));
    // Comes after the suitability test, so a current representative who no longer serves the
    // member's branch is answered with 400, not 409.
    if (musteri::referenceId(user.fields, QStringLiteral("temsilci")) == newId)
        throw Refusal(409, QStringLiteral("Üyenin temsilcisi zaten bu kişi."));

    return crmChange(context, QStringLiteral("PATCH profil-temsilci-guncelle"), [&] {
        // The reference stores the name next to the id, copied from the record read above.
        context.store->update(
            context.accountNo, kUserClass, memberId,
            {{QStringLiteral("temsilci"),
              QJsonObject{{QStringLiteral("objectId"), newId},
                          {QStringLiteral("nameSurname"),
                           chosen->fields.value(QStringLiteral("nameSurname"))}}}});
        int moved = 0;
        if (moveLeads) {
            // Skips removed leads, closed leads and those the new representative already owns. The
            // previous owner plays no part, so open leads held by a third person move too. Of four
            // leads, one closed and one already owned by the new representative, two are moved and
            // aktarilanLead is 2.
            for (const Record &lead : crmAll(context, kLeadClass, {{"userId", memberId}})) {
                const QJsonObject &f = lead.fields;
                if (f.value(QStringLiteral("remove")).toBool() ||
                    crmIsClosedStatus(f.value(QStringLiteral("status")).toString()) ||
                    f.value(QStringLiteral("ownerId")).toString() == newId)
                    continue;
                const auto stored = context.store->update(context.accountNo, kLeadClass,
                                                          lead.objectId, {{"ownerId", newId}});
                // One activity is written per moved lead, after its update and from the stored
                // record, so skipped leads get no entry.
                crmWriteActivity(
                    context, *stored, QStringLiteral("owner_change"),
                    {{QStringLiteral("payload"),
                      QJsonObject{{QStringLiteral("newOwner"), crmUserName(context, newId)}}}});
                ++moved;
            }
        }
        return ok({{QStringLiteral("userId"), memberId},
                   {QStringLiteral("temsilciId"), newId},
                   {QStringLiteral("aktarilanLead"), moved}});
    });
}

void registerCrmTemsilciRoutes(RouteSetup &setup)
{
    const QString base = QStringLiteral("crm/temsilci/");
    // Guards the four routes that define representatives and their branches. The permission for
    // changing a member's representative, used by the last two routes, differs from it by only a
    // few letters, so take care not to mix them up. Limits by branch are not set here; the
    // handlers check them.
    const Guard change = Guard::permission(kModule, QStringLiteral("satisTemsilcileriGuncelle"));
    setup.routes.add("GET", base + QStringLiteral("satis-temsilcileri"), representatives,
                     Guard::anyPermission(kModule, {QStringLiteral("satisTemsilcileri"),
                                                    QStringLiteral("temsilcilerdenMusteriler")}));
    setup.routes.add("GET", base + QStringLiteral("subenin-satis-temsilcileri"),
                     branchRepresentatives,
                     Guard::anyPermission(kModule, {QStringLiteral("portfoy"),
                                                    QStringLiteral("satisTemsilcileri")}));
    setup.routes.add("GET", base + QStringLiteral("temsilcilerin-musterileri"), customers,
                     Guard::permission(kModule, QStringLiteral("temsilcilerdenMusteriler")));
    setup.routes.add("POST", base + QStringLiteral("temsilci-olarak-tanimla"), define, change);
    setup.routes.add("DELETE", base + QStringLiteral("temsilci-tanimla-kaldir/:id"),
                     removeRepresentative, change);
    setup.routes.add("PATCH", base + QStringLiteral("temsilci-sube-tanimla/:id"), addBranch,
                     change);
    setup.routes.add("DELETE", base + QStringLiteral("temsilci-sube-sil/:id"), dropBranch, change);
    setup.routes.add("GET", base + QStringLiteral("profil-temsilci-degisim-sorgula/:id"),
                     changePreparation,
                     Guard::permission(kModule, QStringLiteral("satisTemsilciGuncelle")));
    setup.routes.add("PATCH", base + QStringLiteral("profil-temsilci-guncelle"),
                     changeRepresentative,
                     Guard::permission(kModule, QStringLiteral("satisTemsilciGuncelle")));
}

// Nothing else in this file refers to registerCrmTemsilciRoutes; the routes are reached only
// through the pointer held here.
const RouteFile registered{"crm_temsilci", &registerCrmTemsilciRoutes};

} // namespace
} // namespace crm
} // namespace standin
