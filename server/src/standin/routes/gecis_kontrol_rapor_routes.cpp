// Module path "geciskontrol/report": the entry-control reports the pass service does not serve.
//
// GET "devamsizliklar": the members who have stayed away, from each member's last accepted pass
// ("GymTurnstilePass" with "onError" false; refused attempts are no visit). A member counts when
// the whole days since that pass are at least "dayCount" (1–365) and, unless "maxDay" is absent,
// empty or "null", at most "maxDay" (not below "dayCount"). A member who never passed is
// listed too, away since registering: "daysSinceLastVisit" counts from the registration and
// the row has no "lastVisitDate" (an empty cell). Members are the customers that are neither
// prospects nor deleted (nor companies or administrators). "status" is "hepsi", "aktif" (a package
// that allows a pass now) or "pasif" (none). "branch" is one id or a JSON list of them (the
// member's branch), "limit" (0: every row) and "skip" whole numbers from 0. The reply is {"items",
// "totalCount"}, longest absence first; each row: "userId", "avatar" {"avatarUrl", "uname",
// "isWoman"}, "uname", "gsmNo", "email", "daysSinceLastVisit", "lastVisitDate" (UTC ISO-8601; none
// for a member who never came). Needs "geciskontrol-turnikeGecisleri".

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/gecis_kontrol_shared.h"
#include "standin/routes/musteri_records.h"
#include "standin/texts.h"
#include "standin/users.h"

#include <QHash>
#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace {

using namespace standin::geciskontrol;

struct GkrAbsent
{
    Record member;
    QDateTime lastVisit;
    qint64 days = 0;
};

std::optional<qint64> gkrMaxDay(const QUrlQuery &query)
{
    const QString text =
        query.queryItemValue(QStringLiteral("maxDay"), QUrl::FullyDecoded).trimmed();
    if (text.isEmpty() || text == u"null")
        return std::nullopt;
    return optionalInt(
        query, QStringLiteral("maxDay"),
        {.min = 1,
         .max = 3650,
         .refusal = QStringLiteral("En fazla gün (maxDay) bir tam sayı olmalıdır.")});
}

Reply absences(const RequestContext &context)
{
    const QUrlQuery &query = context.query;
    const QString dayRefusal =
        QStringLiteral("Gün sayısı (dayCount) 1 ile 365 arasında bir tam sayı olmalıdır.");
    if (query.queryItemValue(QStringLiteral("dayCount")).trimmed().isEmpty())
        throw Refusal(400, dayRefusal);
    const qint64 dayCount = *optionalInt(query, QStringLiteral("dayCount"),
                                         {.min = 1, .max = 365, .refusal = dayRefusal});
    const std::optional<qint64> maxDay = gkrMaxDay(query);
    if (maxDay && *maxDay < dayCount)
        throw Refusal(400, QStringLiteral("En fazla gün (maxDay) gün sayısından (dayCount) küçük "
                                          "olamaz."));
    QString status = query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded).trimmed();
    if (status.isEmpty())
        status = QStringLiteral("hepsi");
    if (status != u"hepsi" && status != u"aktif" && status != u"pasif")
        throw Refusal(400, QStringLiteral("Abonelik durumu (status) \"hepsi\", \"aktif\" ya da "
                                          "\"pasif\" olmalıdır."));
    const auto [limit, skip] =
        queryPage(query, {.defaultLimit = 30, .refusal = texts::limitSkipInvalid()});
    const std::optional<QSet<QString>> branches = optionalBranchFilter(query);

    // The last accepted pass of each person, read once.
    QHash<QString, QDateTime> lastVisit;
    for (const Record &pass : gkAll(context, kPassClass)) {
        if (pass.fields.value(QStringLiteral("onError")).toBool(false))
            continue;
        const QString person = pass.fields.value(QStringLiteral("person")).toString();
        if (person.isEmpty())
            continue;
        const QDateTime at = gkTime(pass);
        QDateTime &last = lastVisit[person];
        if (!last.isValid() || at > last)
            last = at;
    }

    const QDate today = QDate::currentDate();
    QList<GkrAbsent> rows;
    for (const Record &member : gkAll(context, kUserClass)) {
        if (!musteri::isMember(member) || musteri::isProspect(member) ||
            musteri::isDeleted(member) || users::isStaff(member) ||
            member.fields.value(QStringLiteral("isCompany")).toBool(false) ||
            member.fields.value(QStringLiteral("isAdmin")).toBool(false))
            continue;
        if (branches &&
            !branches->contains(member.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        const QDateTime last = lastVisit.value(member.objectId);
        // Never came: away since the day of registering.
        const QDateTime since = last.isValid() ? last : musteri::registeredAt(member);
        const qint64 days = since.toLocalTime().date().daysTo(today);
        if (days < dayCount || (maxDay && days > *maxDay))
            continue;
        if (status != u"hepsi" &&
            gkActivePacks(context, member.objectId).isEmpty() == (status == u"aktif"))
            continue;
        rows.append({member, last, days});
    }
    std::sort(rows.begin(), rows.end(), [](const GkrAbsent &a, const GkrAbsent &b) {
        return a.days != b.days ? a.days > b.days : a.member.objectId < b.member.objectId;
    });

    QJsonArray items;
    for (qint64 index = skip; index < rows.size() && (limit == 0 || items.size() < limit);
         ++index) {
        const GkrAbsent &row = rows.at(index);
        const QJsonObject &f = row.member.fields;
        const QString avatar = gkAvatarOf(row.member);
        const QString name = f.value(QStringLiteral("nameSurname")).toString();
        QJsonObject item{
            {QStringLiteral("userId"), row.member.objectId},
            {QStringLiteral("avatar"),
             QJsonObject{{QStringLiteral("avatarUrl"), avatar},
                         {QStringLiteral("uname"), name},
                         {QStringLiteral("isWoman"), f.value(QStringLiteral("isWoman")).toBool()}}},
            {QStringLiteral("uname"), name},
            {QStringLiteral("gsmNo"), f.value(QStringLiteral("gsmNo")).toString()},
            {QStringLiteral("email"), f.value(QStringLiteral("email")).toString()},
            {QStringLiteral("daysSinceLastVisit"), row.days}};
        if (row.lastVisit.isValid())
            item.insert(QStringLiteral("lastVisitDate"),
                        row.lastVisit.toUTC().toString(Qt::ISODateWithMs));
        items.append(item);
    }
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), rows.size()}});
}

void registerGecisKontrolRaporRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("geciskontrol/report/devamsizliklar"), absences,
                     Guard::permission(kModule, QStringLiteral("turnikeGecisleri")));
}

const RouteFile registered{"geciskontrol-rapor", &registerGecisKontrolRaporRoutes};

} // namespace
} // namespace standin
