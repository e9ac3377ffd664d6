#include "standin/routes/bulk_recipients.h"

#include "standin/body_readers.h"
#include "standin/router.h"
#include "standin/users.h"

#include <algorithm>

namespace standin {
namespace bulk {

namespace {

std::optional<QString> optionalChoice(const QJsonObject &body, const QString &key,
                                      const QStringList &allowed)
{
    if (!body.contains(key) || body.value(key).isNull())
        return std::nullopt;
    return requireOneOf(body, key, allowed);
}

std::optional<QString> optionalId(const QJsonObject &body, const QString &key)
{
    if (!body.contains(key) || body.value(key).isNull())
        return std::nullopt;
    return requireId(body, key);
}

QSet<QString> idSet(const QJsonObject &body, const QString &key)
{
    QSet<QString> ids;
    for (const QJsonValue &entry : optionalList(body, key)) {
        if (!entry.isString() || !isPlainId(entry.toString()))
            throw Refusal(400, texts::fieldNotId(key));
        ids.insert(entry.toString());
    }
    return ids;
}

// The day count of a limit that is on: a whole number of days, sent as the field's text.
qint64 limitDays(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    const QString text = value.isString() ? value.toString().trimmed() : QString();
    bool ok = false;
    const qint64 days = text.toLongLong(&ok);
    if (value.isDouble())
        return requireInt(body, key, {.min = 0, .max = kMaxLimitDays});
    if (!ok || days < 0 || days > kMaxLimitDays)
        throw Refusal(400, QStringLiteral("Gün sayısı 0 ile %1 arasında bir tam sayı olmalıdır.")
                               .arg(kMaxLimitDays));
    return days;
}

} // namespace

BulkFilter BulkFilter::read(const QJsonObject &body)
{
    BulkFilter filter;
    filter.gender = optionalChoice(body, QStringLiteral("gender"),
                                   {QStringLiteral("kadin"), QStringLiteral("erkek")});
    filter.prospectsOnly = optionalBool(body, QStringLiteral("sadecePotansiyel")).value_or(false);
    if (optionalBool(body, QStringLiteral("subeFiltre")).value_or(false))
        filter.branches = idSet(body, QStringLiteral("branchList"));
    filter.profession = optionalId(body, QStringLiteral("meslek"));
    filter.customerGroup = optionalId(body, QStringLiteral("musteriGrubu"));
    filter.status = optionalChoice(body, QStringLiteral("paketDurum"),
                                   {QStringLiteral("aktif"), QStringLiteral("pasif")});
    if (filter.status && optionalBool(body, QStringLiteral("paketFiltre")).value_or(false))
        filter.packages = idSet(body, QStringLiteral("paketIdList"));
    if (filter.status == QStringLiteral("aktif") &&
        optionalBool(body, QStringLiteral("azalanFiltre")).value_or(false))
        filter.endingWithinDays = limitDays(body, QStringLiteral("azalanGunSure"));
    if (filter.status == QStringLiteral("pasif") &&
        optionalBool(body, QStringLiteral("bitenGunFiltre")).value_or(false))
        filter.endedWithinDays = limitDays(body, QStringLiteral("bitenGunSure"));
    return filter;
}

Memberships membershipsOf(const RequestContext &context)
{
    ListQuery query;
    query.limit = 1000000;
    Memberships memberships;
    for (const Record &record : context.store->list(context.accountNo, kMembershipClass, query)) {
        const QDate last = QDate::fromString(
            record.fields.value(QStringLiteral("bitisTarihi")).toString().left(10), Qt::ISODate);
        if (last.isValid())
            memberships[referenceId(record.fields, QStringLiteral("user"))].append(
                {last, referenceId(record.fields, QStringLiteral("paket"))});
    }
    return memberships;
}

bool matchesStatus(const BulkFilter &filter, const QList<std::pair<QDate, QString>> &owned,
                   const QDate &today)
{
    if (!filter.status)
        return true;
    const auto inPackages = [&filter](const QString &package) {
        return !filter.packages || filter.packages->contains(package);
    };
    bool active = false;
    for (const auto &[last, package] : owned)
        active = active || last >= today;
    if (*filter.status == QStringLiteral("aktif")) {
        return std::any_of(owned.cbegin(), owned.cend(), [&](const auto &membership) {
            const auto &[last, package] = membership;
            return last >= today && inPackages(package) &&
                   (!filter.endingWithinDays || today.daysTo(last) <= *filter.endingWithinDays);
        });
    }
    // Passive: was a member and is none now.
    if (active || owned.isEmpty())
        return false;
    QDate lastEnd;
    for (const auto &[last, package] : owned)
        lastEnd = std::max(lastEnd, last);
    if (filter.endedWithinDays && lastEnd.daysTo(today) > *filter.endedWithinDays)
        return false;
    return std::any_of(owned.cbegin(), owned.cend(),
                       [&](const auto &membership) { return inPackages(membership.second); });
}

bool isMember(const Record &user)
{
    return !users::isStaff(user) &&
           user.fields.value(QStringLiteral("tip")).toString() == QStringLiteral("musteri");
}

QString referenceId(const QJsonObject &fields, const QString &key)
{
    const QJsonValue value = fields.value(key);
    if (value.isObject())
        return value.toObject().value(QStringLiteral("objectId")).toString();
    return value.toString();
}

QString genderOf(const QJsonObject &fields)
{
    const QString gender = fields.value(QStringLiteral("gender")).toString();
    if (gender == QStringLiteral("K"))
        return QStringLiteral("kadin");
    if (gender == QStringLiteral("E"))
        return QStringLiteral("erkek");
    const QJsonValue woman = fields.value(QStringLiteral("isWoman"));
    if (woman.isBool() && !fields.value(QStringLiteral("isCompany")).toBool())
        return woman.toBool() ? QStringLiteral("kadin") : QStringLiteral("erkek");
    return {};
}

QString memberName(const QJsonObject &fields)
{
    const QString uname = fields.value(QStringLiteral("uname")).toString();
    return uname.isEmpty() ? fields.value(QStringLiteral("nameSurname")).toString() : uname;
}

QList<Record> matchingMembers(const RequestContext &context, const BulkFilter &filter)
{
    // The branch rule: the branches chosen must be the caller's (403), and no choice is the
    // caller's own branches.
    std::optional<QSet<QString>> branches = filter.branches;
    if (const std::optional<QSet<QString>> own = Guard::callerBranches(context)) {
        if (!branches)
            branches = own;
        for (const QString &id : std::as_const(*branches)) {
            if (!own->contains(id))
                throw Refusal(403, texts::branchNotPermitted());
        }
    }
    const Memberships memberships = filter.status ? membershipsOf(context) : Memberships();
    const QDate today = QDate::currentDate();
    QList<Record> matched;
    for (const Record &user : users::all(*context.store, context.accountNo)) {
        if (!isMember(user) || user.fields.value(QStringLiteral("isDeleted")).toBool(false))
            continue;
        const QJsonObject &fields = user.fields;
        if (filter.prospectsOnly && !fields.value(QStringLiteral("potansiyel")).toBool())
            continue;
        if (filter.gender && genderOf(fields) != *filter.gender)
            continue;
        if (branches && !branches->contains(referenceId(fields, QStringLiteral("branchId"))))
            continue;
        if (filter.profession &&
            referenceId(fields, QStringLiteral("meslek")) != *filter.profession)
            continue;
        if (filter.customerGroup &&
            referenceId(fields, QStringLiteral("musteriGrubu")) != *filter.customerGroup)
            continue;
        if (!matchesStatus(filter, memberships.value(user.objectId), today))
            continue;
        matched.append(user);
    }
    return matched;
}

QJsonArray recordsJson(const RequestContext &context, const QString &className)
{
    ListQuery query;
    query.limit = 10000;
    QJsonArray records;
    for (const Record &record : context.store->list(context.accountNo, className, query))
        records.append(record.toJson());
    return records;
}

} // namespace bulk
} // namespace standin
