// Module paths "diyetisyen/beslenme/rapor" and "diyetisyen/olcum/rapor": the dietitian's seven
// reports over nutrition plans ("BeslenmePlan") and body measurements ("VucutOlcum") of the
// club's members.
//
// Plans: given (`verilen-planlar`, by the time the plan was given: its "verilisTarih" when the
// record carries one, else its creation), active (`aktif-planlar`: neither cancelled nor
// completed, today within its start and expiry), ended (`plani-bitenler`: not cancelled, and
// completed or past its expiry) and the members who never received one
// (`hic-plan-almamislar`). Measurements: taken (`alinan-olcumler`, by "olcumTarih"), the
// members never measured (`hic-olcum-almamislar`) and those due (`olcum-zamani-gelenler`: the
// last measurement older than "duration" days). A plan or measurement belongs to its member's
// branch.
//
// Every report takes "limit" (0: every row) and "skip", whole numbers from 0, and "branch" (one
// id or a JSON list of ids); the two dated ones take "startDate" and "expiryDate" as local
// date-times ("2026-12-19T00:00:00.000"), "olcum-zamani-gelenler" takes "duration" (whole,
// 1–365, 30 when absent). Anything else is refused (400) before a row is read. Replies are
// {"items", "totalCount"}. The plan reports need "beslenmePlanRaporlari", the measurement
// reports "olcumRaporlari" ("diyetisyen-full", managers and administrators pass).

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/plan_columns.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/diyetisyen_shared.h"
#include "standin/users.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace standin {
namespace {

using namespace standin::diyetisyen;

constexpr int kDrPageOfRecords = 5000;

struct DrQuery
{
    qint64 limit = 30;
    qint64 skip = 0;
    std::optional<QSet<QString>> branches;
    QDateTime from;
    QDateTime to;
    qint64 duration = 30;
};

QDateTime drLocalMoment(const QUrlQuery &query, const QString &key)
{
    const QString text = query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
    if (text.isEmpty())
        return {};
    static const QRegularExpression local(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,3})?$"));
    const QDateTime moment =
        local.match(text).hasMatch() ? QDateTime::fromString(text, Qt::ISODateWithMs) : QDateTime();
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("Tarih yerel ISO biçiminde olmalı "
                                          "(2026-12-19T00:00:00.000): ") +
                               key);
    return moment;
}

DrQuery drQuery(const RequestContext &context, bool dated, bool duration)
{
    DrQuery query;
    const QueryPage page =
        queryPage(context.query, {.defaultLimit = 30, .refusal = texts::reportPaging()});
    query.limit = page.limit;
    query.skip = page.skip;
    query.branches = Guard::branchFilter(context);
    if (dated) {
        query.from = drLocalMoment(context.query, QStringLiteral("startDate"));
        query.to = drLocalMoment(context.query, QStringLiteral("expiryDate"));
    }
    if (duration)
        query.duration = optionalInt(context.query, QStringLiteral("duration"),
                                     {.min = 1,
                                      .max = 365,
                                      .refusal = QStringLiteral("\"duration\" 1 ile 365 arasında "
                                                                "bir tam sayı olmalı.")})
                             .value_or(30);
    return query;
}

QList<Record> drAll(const RecordStore &store, const QString &tenant, const QString &className,
                    std::optional<ColumnRange> range = std::nullopt)
{
    QList<Record> out;
    ListQuery query;
    query.limit = kDrPageOfRecords;
    query.range = std::move(range);
    for (;;) {
        const QList<Record> page = store.list(tenant, className, query);
        out += page;
        if (page.size() < kDrPageOfRecords)
            return out;
        query.skip += kDrPageOfRecords;
    }
}

// The club's members with their branch as the rows show it, read once per request.
struct DrMember
{
    Record record;
    QJsonObject branch;
    QJsonObject avatar;
    QString name;
};

class DrMembers
{
public:
    DrMembers(const RequestContext &context, const std::optional<QSet<QString>> &branches)
    {
        QHash<QString, QJsonObject> branchRecords;
        for (const Record &branch :
             drAll(*context.store, context.accountNo, QStringLiteral("Sube")))
            branchRecords.insert(branch.objectId, branch.toJson());
        for (const Record &user : drAll(*context.store, context.accountNo, users::kClassName)) {
            if (users::isStaff(user) || user.fields.value(QStringLiteral("isCompany")).toBool() ||
                user.fields.value(QStringLiteral("isAdmin")).toBool())
                continue;
            const QString branchId = user.fields.value(QStringLiteral("branchId")).toString();
            if (branches && !branches->contains(branchId))
                continue;
            DrMember member;
            member.record = user;
            member.name = user.fields.value(QStringLiteral("uname")).toString();
            if (member.name.isEmpty())
                member.name = user.fields.value(QStringLiteral("nameSurname")).toString();
            member.branch = branchRecords.value(
                branchId, user.fields.value(QStringLiteral("branch")).toObject());
            member.avatar = {
                {QStringLiteral("avatarUrl"), user.fields.value(QStringLiteral("avatarUrl"))},
                {QStringLiteral("uname"), member.name},
                {QStringLiteral("isWoman"), user.fields.value(QStringLiteral("isWoman"))}};
            m_members.insert(user.objectId, member);
            m_order.append(user.objectId);
        }
        std::stable_sort(
            m_order.begin(), m_order.end(), [this](const QString &a, const QString &b) {
                return QString::localeAwareCompare(m_members[a].name, m_members[b].name) < 0;
            });
    }
    const DrMember *find(const QString &id) const
    {
        const auto found = m_members.constFind(id);
        return found == m_members.constEnd() ? nullptr : &found.value();
    }
    //! By name.
    const QStringList &ids() const { return m_order; }

private:
    QHash<QString, DrMember> m_members;
    QStringList m_order;
};

QJsonObject drMemberRow(const DrMember &member)
{
    return {{QStringLiteral("objectId"), member.record.objectId},
            {QStringLiteral("uname"), member.name},
            {QStringLiteral("branch"), member.branch},
            {QStringLiteral("avatar"), member.avatar}};
}

QDateTime drMoment(const QJsonValue &value)
{
    const QString text = value.isObject() ? value.toObject().value(QStringLiteral("iso")).toString()
                                          : value.toString();
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// A page of rows out of the chosen ones; the rows are built only for the page.
template <typename Item, typename Build>
Reply drPage(const DrQuery &query, const QList<Item> &chosen, Build build)
{
    QJsonArray items;
    const qint64 end = query.limit == 0 ? qint64(chosen.size())
                                        : std::min<qint64>(chosen.size(), query.skip + query.limit);
    for (qint64 i = query.skip; i < end; ++i)
        items.append(build(chosen.at(i)));
    return ok(
        {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), qint64(chosen.size())}});
}

// ---- plans

struct DrPlan
{
    const Record *record;
    const DrMember *member;
    QDateTime given;
    QDateTime start;
    QDateTime expiry;
};

bool drFlag(const Record &record, const char *key, bool missing)
{
    return record.fields.value(QLatin1StringView(key)).toBool(missing);
}

QJsonObject drPlanRow(const DrPlan &plan)
{
    const Record &record = *plan.record;
    QJsonObject row = drMemberRow(*plan.member);
    row.insert(QStringLiteral("objectId"), record.objectId);
    row.insert(QStringLiteral("customerId"), plan.member->record.objectId);
    row.insert(QStringLiteral("createdAt"), plan.given.toString(Qt::ISODateWithMs));
    for (const char *key :
         {"name", "startDate", "expiryDate", "remove", "isComplated", "isActive", "status"}) {
        const QJsonValue value = record.fields.value(QLatin1StringView(key));
        if (!value.isUndefined())
            row.insert(QLatin1StringView(key), value);
    }
    return row;
}

enum class DrPlanReport { Given, Active, Ended };

Reply drPlans(const RequestContext &context, DrPlanReport report)
{
    const DrQuery query = drQuery(context, report == DrPlanReport::Given, false);
    const DrMembers members(context, query.branches);
    // The plans given in a period come out of the index of their given time (plan_columns.h),
    // a day wider on each side than the period, as a UTC text (or one at any offset of less
    // than a day from here) is dated at most a day off its local day; each is judged exactly
    // below. A club's years of plans cost nothing when the report asks for a day.
    std::optional<ColumnRange> given;
    if (report == DrPlanReport::Given && (query.from.isValid() || query.to.isValid())) {
        given = ColumnRange{plancolumns::kGiven};
        if (query.from.isValid())
            given->from = query.from.date().addDays(-1).toString(Qt::ISODate);
        if (query.to.isValid())
            given->to = query.to.date().addDays(2).toString(Qt::ISODate);
    }
    const QList<Record> records = drAll(*context.store, context.accountNo, kPlanClass, given);
    const QDateTime now = QDateTime::currentDateTime();
    QList<DrPlan> chosen;
    for (const Record &record : records) {
        const DrMember *member =
            members.find(record.fields.value(QStringLiteral("customerId")).toString());
        if (!member)
            continue;
        DrPlan plan{&record, member, drMoment(record.fields.value(QStringLiteral("verilisTarih"))),
                    drMoment(record.fields.value(QStringLiteral("startDate"))),
                    drMoment(record.fields.value(QStringLiteral("expiryDate")))};
        if (!plan.given.isValid())
            plan.given = record.createdAt.toLocalTime();
        const bool cancelled = drFlag(record, "remove", false);
        const bool completed = drFlag(record, "isComplated", false);
        bool keep = false;
        switch (report) {
        case DrPlanReport::Given:
            keep = (!query.from.isValid() || plan.given >= query.from) &&
                   (!query.to.isValid() || plan.given <= query.to);
            break;
        case DrPlanReport::Active:
            keep = !cancelled && !completed && plan.start.isValid() && plan.expiry.isValid() &&
                   plan.start <= now && now <= plan.expiry;
            break;
        case DrPlanReport::Ended:
            keep = !cancelled && (completed || (plan.expiry.isValid() && plan.expiry < now));
            break;
        }
        if (keep)
            chosen.append(plan);
    }
    std::stable_sort(chosen.begin(), chosen.end(), [report](const DrPlan &a, const DrPlan &b) {
        switch (report) {
        case DrPlanReport::Given:
            return a.given > b.given;
        case DrPlanReport::Active:
            return a.expiry < b.expiry;
        case DrPlanReport::Ended:
            return a.expiry > b.expiry;
        }
        return false;
    });
    return drPage(query, chosen, drPlanRow);
}

// Members of the club (in the chosen branches) that no record of `className` names by
// `memberKey`, by name.
Reply drNever(const RequestContext &context, const QString &className, const QString &memberKey)
{
    const DrQuery query = drQuery(context, false, false);
    const DrMembers members(context, query.branches);
    QSet<QString> named;
    for (const Record &record : drAll(*context.store, context.accountNo, className))
        named.insert(record.fields.value(memberKey).toString());
    QList<const DrMember *> chosen;
    for (const QString &id : members.ids()) {
        if (!named.contains(id))
            chosen.append(members.find(id));
    }
    return drPage(query, chosen, [](const DrMember *member) { return drMemberRow(*member); });
}

// ---- measurements

struct DrOlcum
{
    const Record *record;
    const DrMember *member;
    QDateTime when;
};

// Whole days from `from` to now by the calendar.
qint64 drDaysSince(const QDateTime &from)
{
    return from.date().daysTo(QDate::currentDate());
}

// Each member's measurements, and the latest one's time.
struct DrMeasured
{
    QList<Record> records;
    QList<DrOlcum> taken;
    QHash<QString, QDateTime> latest;
};

void drReadMeasurements(const RequestContext &context, const DrMembers &members, DrMeasured &out)
{
    out.records = drAll(*context.store, context.accountNo, kOlcumClass);
    for (const Record &record : out.records) {
        const DrMember *member =
            members.find(record.fields.value(QStringLiteral("userId")).toString());
        if (!member)
            continue;
        QDateTime when = drMoment(record.fields.value(QStringLiteral("olcumTarih")));
        if (!when.isValid())
            when = record.createdAt.toLocalTime();
        out.taken.append({&record, member, when});
        QDateTime &latest = out.latest[member->record.objectId];
        if (!latest.isValid() || when > latest)
            latest = when;
    }
}

Reply drAlinanOlcumler(const RequestContext &context)
{
    const DrQuery query = drQuery(context, true, false);
    const DrMembers members(context, query.branches);
    DrMeasured measured;
    drReadMeasurements(context, members, measured);
    QList<DrOlcum> chosen;
    for (const DrOlcum &olcum : measured.taken) {
        if ((!query.from.isValid() || olcum.when >= query.from) &&
            (!query.to.isValid() || olcum.when <= query.to))
            chosen.append(olcum);
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const DrOlcum &a, const DrOlcum &b) { return a.when > b.when; });
    return drPage(query, chosen, [&measured](const DrOlcum &olcum) {
        QJsonObject row = drMemberRow(*olcum.member);
        row.insert(QStringLiteral("objectId"), olcum.record->objectId);
        row.insert(QStringLiteral("userId"), olcum.member->record.objectId);
        row.insert(QStringLiteral("createdAt"),
                   olcum.record->createdAt.toUTC().toString(Qt::ISODateWithMs));
        row.insert(QStringLiteral("olcumTarih"), olcum.when.toString(Qt::ISODateWithMs));
        row.insert(QStringLiteral("sonOlcumdenGecenGun"),
                   drDaysSince(measured.latest.value(olcum.member->record.objectId)));
        return row;
    });
}

Reply drOlcumZamaniGelenler(const RequestContext &context)
{
    const DrQuery query = drQuery(context, false, true);
    const DrMembers members(context, query.branches);
    DrMeasured measured;
    drReadMeasurements(context, members, measured);
    struct Due
    {
        const DrMember *member;
        qint64 days;
    };
    QList<Due> chosen;
    for (const QString &id : members.ids()) {
        const QDateTime latest = measured.latest.value(id);
        if (!latest.isValid())
            continue;
        const qint64 days = drDaysSince(latest);
        if (days > query.duration)
            chosen.append({members.find(id), days});
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Due &a, const Due &b) { return a.days > b.days; });
    return drPage(query, chosen, [](const Due &due) {
        QJsonObject row = drMemberRow(*due.member);
        row.insert(QStringLiteral("gecenGun"), due.days);
        return row;
    });
}

void registerDiyetisyenRaporRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const Guard plans = Guard::permission(kModule, QStringLiteral("beslenmePlanRaporlari"));
    const Guard olcum = Guard::permission(kModule, QStringLiteral("olcumRaporlari"));
    const QString planBase = QStringLiteral("diyetisyen/beslenme/rapor/");
    const QString olcumBase = QStringLiteral("diyetisyen/olcum/rapor/");
    routes.add(
        "GET", planBase + QStringLiteral("verilen-planlar"),
        [](const RequestContext &context) { return drPlans(context, DrPlanReport::Given); }, plans);
    routes.add(
        "GET", planBase + QStringLiteral("aktif-planlar"),
        [](const RequestContext &context) { return drPlans(context, DrPlanReport::Active); },
        plans);
    routes.add(
        "GET", planBase + QStringLiteral("plani-bitenler"),
        [](const RequestContext &context) { return drPlans(context, DrPlanReport::Ended); }, plans);
    routes.add(
        "GET", planBase + QStringLiteral("hic-plan-almamislar"),
        [](const RequestContext &context) {
            return drNever(context, kPlanClass, QStringLiteral("customerId"));
        },
        plans);
    routes.add("GET", olcumBase + QStringLiteral("alinan-olcumler"), drAlinanOlcumler, olcum);
    routes.add(
        "GET", olcumBase + QStringLiteral("hic-olcum-almamislar"),
        [](const RequestContext &context) {
            return drNever(context, kOlcumClass, QStringLiteral("userId"));
        },
        olcum);
    routes.add("GET", olcumBase + QStringLiteral("olcum-zamani-gelenler"), drOlcumZamaniGelenler,
               olcum);
}

const RouteFile registered{"diyetisyen-rapor", &registerDiyetisyenRaporRoutes};

} // namespace
} // namespace standin
