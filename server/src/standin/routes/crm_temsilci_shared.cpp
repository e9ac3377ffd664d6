/*
 * Decides who counts as a sales representative, which branches that person serves, and what is
 * known of each member's packs and leads. A representative's branches are stored in two fields,
 * which are merged on reading and written together, so changes to them should go through
 * crmRepresentativeBranchFields. The member facts are gathered in one pass over the packs and one
 * over the leads, then joined by member id, with later steps overriding earlier ones.
 */
#include "standin/routes/crm_temsilci_shared.h"

#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/routes/abone_shared.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/routes/musteri_records.h"

#include <algorithm>

namespace standin {
namespace crm {

// The stored role is not enough: a record marked as removed no longer counts.
bool crmIsRepresentative(const Record &user)
{
    return musteri::isRepresentative(user) && !user.fields.value(QStringLiteral("remove")).toBool();
}

// Merges both stored forms without duplicates, branchIds first. With branchIds ["b1", "b2"] and
// temsilciSubeler entries for b2 and b3 the result is b1, b2, b3.
QStringList crmRepresentativeBranches(const Record &user)
{
    QStringList branches;
    for (const QJsonValue &id : user.fields.value(QStringLiteral("branchIds")).toArray()) {
        if (id.isString() && !branches.contains(id.toString()))
            branches.append(id.toString());
    }
    for (const QJsonValue &entry : user.fields.value(QStringLiteral("temsilciSubeler")).toArray()) {
        const QString id = entry.toObject().value(QStringLiteral("branchId")).toString();
        if (!id.isEmpty() && !branches.contains(id))
            branches.append(id);
    }
    return branches;
}

// Writes the same ids in both forms. If only one were updated, a dropped branch would come back
// from the other through the merge in crmRepresentativeBranches.
QJsonObject crmRepresentativeBranchFields(const QStringList &branches)
{
    QJsonArray entries;
    for (const QString &id : branches)
        entries.append(QJsonObject{{QStringLiteral("branchId"), id}});
    return {{QStringLiteral("branchIds"), QJsonArray::fromStringList(branches)},
            {QStringLiteral("temsilciSubeler"), entries}};
}

// An empty branchId means no branch filter. Equal names are ordered by objectId to keep the list
// stable.
QList<Record> crmRepresentatives(const RequestContext &context, const QString &branchId)
{
    QList<Record> list;
    for (const Record &user : crmAll(context, QStringLiteral("_User"))) {
        if (crmIsRepresentative(user) &&
            (branchId.isEmpty() || crmRepresentativeBranches(user).contains(branchId)))
            list.append(user);
    }
    std::sort(list.begin(), list.end(), [](const Record &a, const Record &b) {
        const int order =
            a.fields.value(QStringLiteral("nameSurname"))
                .toString()
                .localeAwareCompare(b.fields.value(QStringLiteral("nameSurname")).toString());
        return order != 0 ? order < 0 : a.objectId < b.objectId;
    });
    return list;
}

QJsonObject crmRepresentativeJson(const Record &user)
{
    QJsonObject json = crmPersonJson(user);
    // Sends the merged list, which can hold more than the stored branchIds field.
    json.insert(QStringLiteral("branchIds"),
                QJsonArray::fromStringList(crmRepresentativeBranches(user)));
    return json;
}

// Existence is tested before the caller's access, so an unknown or removed branch gives 400
// whoever asks.
void crmRequireClubBranch(const RequestContext &context, const QString &id)
{
    if (id.trimmed().isEmpty())
        throw Refusal(400, QStringLiteral("Şube seçilmelidir."));
    const std::optional<Record> branch = crmGet(context, QStringLiteral("Sube"), id);
    if (!branch || branch->fields.value(QStringLiteral("remove")).toBool())
        throw Refusal(400, QStringLiteral("Şube bulunamadı."));
    Guard::requireBranch(context, id);
}

QString crmPhone(const QJsonObject &member)
{
    const QString gsm = member.value(QStringLiteral("gsmNo")).toString();
    return gsm.isEmpty() ? member.value(QStringLiteral("phone")).toString() : gsm;
}

CrmMemberFacts crmNoFacts()
{
    return {QStringLiteral("potansiyel"), std::nullopt, QString(), QString(), QJsonObject()};
}

QHash<QString, CrmMemberFacts> crmMemberFacts(const RequestContext &context, const QDateTime &now)
{
    // The running flag covers all packs of a member, while end and pack describe only the one that
    // ends last.
    struct Latest
    {
        QDateTime end;
        QJsonObject pack;
        bool running = false;
    };
    QHash<QString, Latest> packs;
    for (const Record &record : crmAll(context, QStringLiteral("GymUserPackets"))) {
        const QJsonObject pack = abone::presented(record);
        if (!abone::isCountedPack(pack))
            continue;
        const auto end = abone::packMoment(pack, QStringLiteral("expiryDate"));
        if (!end)
            continue;
        const QString member = pack.value(QStringLiteral("userId")).toString();
        Latest &latest = packs[member];
        // With one pack running until 10 June and another from 1 to 31 July, a member counts as
        // running in early June, but the days left are counted to 31 July.
        latest.running = latest.running || abone::isRunningAt(pack, now);
        if (!latest.end.isValid() || *end > latest.end) {
            latest.end = *end;
            latest.pack = pack;
        }
    }
    QHash<QString, QJsonObject> leads;
    QHash<QString, QDateTime> leadTimes;
    QHash<QString, bool> openLeads;
    for (const Record &lead : crmAll(context, kLeadClass)) {
        const QJsonObject &f = lead.fields;
        if (f.value(QStringLiteral("remove")).toBool())
            continue;
        const QString member = f.value(QStringLiteral("userId")).toString();
        const QString status = f.value(QStringLiteral("status")).toString();
        // Noted before the dates are compared, so an older open lead still counts when the newest
        // one, which is shown, is closed.
        if (!crmIsClosedStatus(status))
            openLeads[member] = true;
        const QDateTime when = crmRecordTime(lead);
        // Only a strictly newer lead replaces the one held; at equal times the first one read
        // stays.
        if (!leadTimes.contains(member) || when > leadTimes.value(member)) {
            leadTimes.insert(member, when);
            const std::optional<Record> category =
                crmGet(context, kCategoryClass, f.value(QStringLiteral("categoryId")).toString());
            QJsonObject row{{QStringLiteral("leadId"), lead.objectId},
                            {QStringLiteral("leadStatus"), f.value(QStringLiteral("status"))}};
            if (category)
                row.insert(QStringLiteral("leadCategory"),
                           category->fields.value(QStringLiteral("name")));
            leads.insert(member, row);
        }
    }

    QHash<QString, CrmMemberFacts> facts;
    const QDate today = now.toLocalTime().date();
    for (auto it = packs.cbegin(); it != packs.cend(); ++it) {
        CrmMemberFacts &f = facts[it.key()];
        const Latest &latest = it.value();
        // Counts calendar days in local time, not spans of 24 hours: at 23:30 a pack ending at
        // 00:30 has one day left.
        f.daysLeft = today.daysTo(latest.end.toLocalTime().date());
        f.packageName = latest.pack.value(QStringLiteral("packName")).toString();
        f.expiryDate = latest.pack.value(QStringLiteral("expiryDate")).toString();
        // A pack that has not started yet does not make a member active, even with days left. The
        // limit is inclusive: exactly kDecliningDays left is already "azalan".
        if (!latest.running)
            f.segment = QStringLiteral("pasif");
        else
            f.segment =
                *f.daysLeft <= kDecliningDays ? QStringLiteral("azalan") : QStringLiteral("aktif");
    }
    for (auto it = leads.cbegin(); it != leads.cend(); ++it) {
        // A member with a lead but no pack starts from crmNoFacts, which sets the segment to
        // "potansiyel".
        if (!facts.contains(it.key()))
            facts.insert(it.key(), crmNoFacts());
        facts[it.key()].lead = it.value();
    }
    // Has to run last, as an open lead overrides the segment set from packs. Each key here also
    // has an entry in leads, so no new member is created. Members with neither pack nor lead are
    // absent from the result.
    for (auto it = openLeads.cbegin(); it != openLeads.cend(); ++it)
        facts[it.key()].segment = QStringLiteral("aktif_lead");
    return facts;
}

} // namespace crm
} // namespace standin
