// Module path "stravon-panel/customer" of the main module: the coach's customers report, the
// club's members with the coach each one is assigned to.
//
// A member's coach is the customer form's trainer: the nested {objectId, nameSurname}
// "antrenor" of the member record (a plain id there is read too, its name from the coach's own
// record).

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/musteri_list_query.h"
#include "standin/routes/musteri_records.h"
#include "standin/users.h"

#include <QHash>
#include <QJsonArray>
#include <algorithm>

namespace standin {

namespace {

// Answers one report: the club's members sorted by name, each with the assigned coach, one page at
// a time. The handler reads and checks the query first, then filters the users by membership,
// branch, customer type and coach, sorts what is left and turns just the requested page into JSON
// rows. Coach and branch names are remembered in two maps that the handler owns and passes to its
// helpers, so they live for a single request.
const QString kCoachCustomersModule = QStringLiteral("stravon");
const QString kCoachCustomersCode = QStringLiteral("antrenorlerdenMusteriler");

// A key that was not sent and one holding only spaces both come back as empty text, which the
// callers read as "no filter".
QString coachQueryText(const RequestContext &context, const QString &key)
{
    return context.query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

// "all" (also when not sent), "musteri" (members) or "potansiyel" (prospects).
QString coachCustomerTypeOf(const RequestContext &context)
{
    const QString type = coachQueryText(context, QStringLiteral("customerType"));
    if (type.isEmpty())
        return QStringLiteral("all");
    // An unknown type is refused rather than read as "all", so a mistyped filter cannot pass for
    // the full list.
    if (type != QLatin1String("all") && type != QLatin1String("musteri") &&
        type != QLatin1String("potansiyel"))
        throw Refusal(400, QStringLiteral("Müşteri tipi tanınmıyor."));
    return type;
}

// An empty id means the member has no coach. An id with an empty name means a coach whose name was
// found neither in the member record nor in the coach's own.
struct CoachOfMember
{
    QString id;
    QString name;
};

// Takes the name nested in the member record when there is one, and asks the store otherwise. Pass
// the same map for every member of a request, or the same coach is read again and again.
CoachOfMember coachOfCustomer(const RequestContext &context, const Record &member,
                              QHash<QString, QString> &coachNames)
{
    CoachOfMember coach;
    const QJsonValue reference = member.fields.value(QStringLiteral("antrenor"));
    coach.id = musteri::referenceId(member.fields, QStringLiteral("antrenor"));
    if (coach.id.isEmpty())
        return coach;
    // A plain id is no object, so toObject() gives an empty one and the name stays empty, which
    // leads on to the lookup below.
    coach.name = reference.toObject().value(QStringLiteral("nameSurname")).toString();
    if (!coach.name.isEmpty())
        return coach;
    if (!coachNames.contains(coach.id)) {
        const std::optional<Record> record =
            context.store->get(context.accountNo, users::kClassName, coach.id);
        // A coach without a record is remembered with an empty name, so that id too costs one read
        // per request.
        coachNames.insert(coach.id,
                          record ? record->fields.value(QStringLiteral("nameSurname")).toString()
                                 : QString());
    }
    coach.name = coachNames.value(coach.id);
    return coach;
}

// The name shown and the name sorted by both come from here, so the order of the list matches what
// the reader sees.
QString coachCustomerName(const Record &member)
{
    const QString name = member.fields.value(QStringLiteral("nameSurname")).toString();
    return name.isEmpty() ? member.fields.value(QStringLiteral("uname")).toString() : name;
}

QJsonObject coachCustomerRow(const RequestContext &context, const Record &member,
                             const CoachOfMember &coach, QHash<QString, QString> &branchNames)
{
    const QString branchId = musteri::referenceId(member.fields, QStringLiteral("branchId"));
    // Members without a branch share the entry of the empty id.
    if (!branchNames.contains(branchId))
        branchNames.insert(branchId,
                           musteri::branchName(*context.store, context.accountNo, branchId));
    QJsonObject row{
        {QStringLiteral("objectId"), member.objectId},
        {QStringLiteral("nameSurname"), coachCustomerName(member)},
        {QStringLiteral("isWoman"), musteri::genderOf(member) == QLatin1String("kadin")},
        {QStringLiteral("avatarUrl"), member.fields.value(QStringLiteral("avatarUrl")).toString()},
        {QStringLiteral("branchname"), branchNames.value(branchId)},
        {QStringLiteral("isCustomer"), !musteri::isProspect(member)},
        {QStringLiteral("gsmNo"), musteri::phoneOf(member)},
    };
    // A member without a coach carries neither key.
    if (!coach.id.isEmpty()) {
        row.insert(QStringLiteral("coachId"), coach.id);
        // The name is left out when unknown, so a row may carry "coachId" alone.
        if (!coach.name.isEmpty())
            row.insert(QStringLiteral("antrenoradi"), coach.name);
    }
    return row;
}

// GET antrenorlerden-musteriler ?limit&skip&branch&coachId&customerType: the members of the
// branches (none: every branch), of one coach when "coachId" is not empty, by name; one page of
// them with the count of all.
Reply coachCustomers(const RequestContext &context)
{
    const musteri::ListPaging paging = musteri::ListPaging::read(context.query);
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QString coachId = coachQueryText(context, QStringLiteral("coachId"));
    // Read before the scan, so a bad type is refused before any user is loaded.
    const QString type = coachCustomerTypeOf(context);

    // Holds the folded name beside the record, so that sorting does not fold it again for each
    // comparison.
    struct Listed
    {
        QString sortKey;
        Record member;
        CoachOfMember coach;
    };
    QList<Listed> listed;
    QHash<QString, QString> coachNames;
    for (const Record &user : users::all(*context.store, context.accountNo)) {
        if (!musteri::isMember(user) || musteri::isDeleted(user))
            continue;
        // No filter at all lets every branch through, while a filter with an empty set lets no
        // member through.
        if (branches &&
            !branches->contains(musteri::referenceId(user.fields, QStringLiteral("branchId"))))
            continue;
        const bool prospect = musteri::isProspect(user);
        if ((type == QLatin1String("musteri") && prospect) ||
            (type == QLatin1String("potansiyel") && !prospect))
            continue;
        // The coach is resolved before the coach filter because the filter compares its id; the
        // result is then kept for the row.
        CoachOfMember coach = coachOfCustomer(context, user, coachNames);
        if (!coachId.isEmpty() && coach.id != coachId)
            continue;
        listed.append({users::fold(coachCustomerName(user)), user, std::move(coach)});
    }
    // The objectId decides between equal names. Without it their order would hang on the order of
    // the store's answer, and a member could show up on two pages or on none.
    std::stable_sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) {
        return a.sortKey != b.sortKey ? a.sortKey < b.sortKey
                                      : a.member.objectId < b.member.objectId;
    });

    QJsonArray items;
    QHash<QString, QString> branchNames;
    // A limit of 0 means up to the end. With 45 members, skip 40 and limit 20, the end is min(45,
    // 60) = 45 and five rows follow; with skip 60 the loop does not run and the page is empty.
    const qint64 end = paging.limit == 0
                           ? listed.size()
                           : std::min<qint64>(listed.size(), paging.skip + paging.limit);
    for (qint64 index = paging.skip; index < end; ++index) {
        const Listed &entry = listed.at(index);
        items.append(coachCustomerRow(context, entry.member, entry.coach, branchNames));
    }
    // The count is taken after the filters but before paging, so it stays the same from page to
    // page.
    return ok(
        {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), qint64(listed.size())}});
}

void registerStravonPanelCustomerRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("stravon-panel/customer/antrenorlerden-musteriler"),
                     coachCustomers,
                     Guard::permission(kCoachCustomersModule, kCoachCustomersCode,
                                       QStringLiteral("Antrenörlerden müşteriler raporunu görme "
                                                      "yetkiniz yok.")));
}

const RouteFile registered{"stravon-panel-customer", &registerStravonPanelCustomerRoutes};

} // namespace
} // namespace standin
