// Module path "crm/sadakat": the loyal and the risky customers, for managers (the reports admit
// nobody else). Figures come from each member's visits ("Ziyaret": user, its moment) and
// packages ("GymUserPackets": userId, packName, startDate/expiryDate as ISO dates, or
// startDaysFromSeed/expiryDaysFromSeed counted from the day the package was stored):
//
//   toplamZiyaretGunu          distinct days with a visit
//   son7GunZiyaret             distinct visit days within the last seven days
//   haftalikZiyaretOrtalamasi  visit days per week since the first visit (one decimal)
//   toplamAbonelikYenileme     packages after the first one
//   toplamAktifGunSayisi       days covered by packages up to today
//   sonPaketAdi, sonAbonelikBitisTarihi, abonelikBiteligiGunSayisi (days since it ended, 0 while
//   it runs)
//
// "haftalik" and "yenileme" are "" (no threshold) or 1 to 7; "whereType" "AND" or "OR" joins
// the thresholds given. Loyal: weekly average at least "haftalik", renewals at least
// "yenileme". Risky: members with a package whose weekly average is at most "haftalik", of
// "abonelikKosul" "hepsi", "aktif" (a package runs today) or "pasif" (none does). Anything else
// is refused (400). Rows by name, paged, narrowed by the member's "branch".

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/routes/musteri_records.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <cmath>

namespace standin {
namespace {

// Reduces all visits and packages to one set of figures per user id, then filters, sorts and pages
// the members by them. Both reports read and check their options first, so a bad option is refused
// before any record is read. They then pass sadakatRows a callback that either rejects a member or
// returns the figures special to that report, and sadakatRows adds the common ones. The figures
// are worked out anew for each request, and nothing is kept between requests.
struct SadakatFacts
{
    // A set, so several visits on one day count once.
    QSet<QDate> visitDays;
    QDate firstVisit;
    int packages = 0;
    qint64 activeDays = 0;
    QString lastPackage;
    // Invalid as long as no package with a readable end date was met; lastPackage is then empty
    // too.
    QDate lastEnd;
    bool running = false;
};

// A readable ISO date wins; otherwise the day offset is counted from the local day the package was
// stored, so 20 on a package stored on 10 March gives 30 March. The result is an invalid date when
// neither can be used, and callers have to test for that.
QDate sadakatPackageDay(const Record &package, const char *dateKey, const char *daysKey)
{
    const QJsonValue date = package.fields.value(QLatin1String(dateKey));
    if (date.isString()) {
        // The first ten characters are the date part, so "2024-03-05T10:00:00" is read as
        // 2024-03-05. Text that does not parse falls through to the day offset.
        const QDate parsed = QDate::fromString(date.toString().left(10), Qt::ISODate);
        if (parsed.isValid())
            return parsed;
    }
    const QJsonValue days = package.fields.value(QLatin1String(daysKey));
    if (days.isDouble())
        return package.createdAt.toLocalTime().date().addDays(days.toInteger());
    return {};
}

// Indexing the hash creates the entry, so a user has one if there is at least one visit or one
// counted package. sadakatRows relies on this to leave out members without any history.
QHash<QString, SadakatFacts> sadakatFacts(const RequestContext &context)
{
    const QDate today = QDate::currentDate();
    QHash<QString, SadakatFacts> facts;
    for (const Record &visit : crm::crmAll(context, QStringLiteral("Ziyaret"))) {
        const QString userId = musteri::referenceId(visit.fields, QStringLiteral("user"));
        // Converted to local time before the date is taken, so a visit shortly after local
        // midnight belongs to the new day.
        const QDate day = musteri::registeredAt(visit).toLocalTime().date();
        SadakatFacts &f = facts[userId];
        f.visitDays.insert(day);
        // The validity test is needed because an invalid date sorts before every real one, so the
        // comparison alone would never set the first visit.
        if (!f.firstVisit.isValid() || day < f.firstVisit)
            f.firstVisit = day;
    }
    for (const Record &package : crm::crmAll(context, QStringLiteral("GymUserPackets"))) {
        // Skipped before the entry is touched, so a removed or cancelled package neither counts as
        // a renewal nor creates an entry.
        if (package.fields.value(QStringLiteral("remove")).toBool(false) ||
            package.fields.value(QStringLiteral("cancel")).toBool(false))
            continue;
        const QString userId = package.fields.value(QStringLiteral("userId")).toString();
        const QDate start = sadakatPackageDay(package, "startDate", "startDaysFromSeed");
        const QDate end = sadakatPackageDay(package, "expiryDate", "expiryDaysFromSeed");
        SadakatFacts &f = facts[userId];
        ++f.packages;
        // Both ends count and the future is cut off: from 1 June to 30 June, read on 10 June,
        // gives 9 + 1 = 10 days. A package that starts after today adds nothing.
        if (start.isValid() && end.isValid() && start <= today)
            f.activeDays += start.daysTo(std::min(end, today)) + 1;
        // The package with the latest end gives the name and date, whatever order the records come
        // in; on equal ends the first one read stays.
        if (end.isValid() && (!f.lastEnd.isValid() || end > f.lastEnd)) {
            f.lastEnd = end;
            f.lastPackage = package.fields.value(QStringLiteral("packName")).toString();
        }
        // The last day still counts as running. The flag is only ever set, so one running package
        // is enough.
        if (start.isValid() && end.isValid() && start <= today && today <= end)
            f.running = true;
    }
    return facts;
}

// The average is rounded before the reports compare it with a threshold: 59 visit days in 20 weeks
// is 2.95, becomes 3.0 and meets "at least 3".
double sadakatWeekly(const SadakatFacts &f)
{
    // Without visits there is no first visit to count from. The 0 also means that a member with
    // packages but no visits falls under every "at most" threshold of the risky report.
    if (f.visitDays.isEmpty())
        return 0;
    // Weeks are rounded up with today included: a first visit 9 days ago gives (9 + 1 + 6) / 7 = 2
    // weeks, so 5 visit days average 2.5. The minimum of 1 keeps the divisor positive even if the
    // first visit lies in the future.
    const double weeks =
        std::max<qint64>(1, (f.firstVisit.daysTo(QDate::currentDate()) + 1 + 6) / 7);
    return std::round(10.0 * double(f.visitDays.size()) / weeks) / 10.0;
}

int sadakatRecentDays(const SadakatFacts &f)
{
    // Six days back plus today makes seven: on the 10th the window opens on the 4th.
    const QDate from = QDate::currentDate().addDays(-6);
    int count = 0;
    for (const QDate &day : f.visitDays)
        count += day >= from ? 1 : 0;
    return count;
}

// A threshold option: none for "" (or absent), else 1 to 7.
std::optional<int> sadakatThreshold(const RequestContext &context, const char *key)
{
    const QString text = crm::crmQuery(context, key);
    if (text.isEmpty())
        return std::nullopt;
    bool number = false;
    const int value = text.toInt(&number);
    // The last comparison admits only the plain spelling of the number, so "03" is refused
    // although it converts to 3.
    if (!number || value < 1 || value > 7 || text != QString::number(value))
        throw Refusal(400, QStringLiteral("Geçersiz eşik: ") + QLatin1String(key));
    return value;
}

// The match is exact and case-sensitive. An absent option reads as an empty string, which none of
// the callers' lists contain, so these options are mandatory.
QString sadakatOption(const RequestContext &context, const char *key, const QStringList &allowed)
{
    const QString text = context.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    if (!allowed.contains(text))
        throw Refusal(400, QStringLiteral("Geçersiz seçim: ") + QLatin1String(key));
    return text;
}

bool sadakatJoin(bool all, const QList<bool> &tests)
{
    // With no threshold given everybody passes. Without this return, "OR" would find no true test
    // and reject every member.
    if (tests.isEmpty())
        return true;
    return all ? !tests.contains(false) : tests.contains(true);
}

QJsonObject sadakatMemberRow(const RequestContext &context, const Record &member)
{
    const QJsonObject &m = member.fields;
    return {{QStringLiteral("userId"), member.objectId},
            {QStringLiteral("uname"), m.value(QStringLiteral("nameSurname"))},
            {QStringLiteral("avatarUrl"), m.value(QStringLiteral("avatarUrl")).toString()},
            {QStringLiteral("gsmNo"), m.value(QStringLiteral("gsmNo")).toString()},
            {QStringLiteral("sube"),
             musteri::branchName(*context.store, context.accountNo,
                                 m.value(QStringLiteral("branchId")).toString())}};
}

// The club's members that `keep` accepts with their figures, by name, paged.
Reply sadakatRows(const RequestContext &context,
                  const std::function<std::optional<QJsonObject>(const SadakatFacts &)> &keep)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QueryPage page = queryPage(context.query, {.defaultLimit = 50, .maxLimit = 1000});
    const QHash<QString, SadakatFacts> facts = sadakatFacts(context);
    QList<Record> members;
    for (const Record &user :
         musteri::listAll(*context.store, context.accountNo, QStringLiteral("_User"))) {
        // A member with neither a visit nor a counted package has no entry and appears in neither
        // report.
        if (!musteri::isListedCustomer(user) || !facts.contains(user.objectId))
            continue;
        if (branches &&
            !branches->contains(user.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        members.append(user);
    }
    // Sorted before the filter runs, and the rows are appended in this order, so they need no sort
    // of their own. Members with equal names keep the order they were listed in.
    std::stable_sort(members.begin(), members.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("nameSurname"))
                   .toString()
                   .localeAwareCompare(b.fields.value(QStringLiteral("nameSurname")).toString()) <
               0;
    });
    QList<QJsonObject> rows;
    for (const Record &member : members) {
        const SadakatFacts &f = facts[member.objectId];
        // Called for every member and not just for the page, because totalCount needs the number
        // of all accepted rows.
        std::optional<QJsonObject> figures = keep(f);
        if (!figures)
            continue;
        QJsonObject row = sadakatMemberRow(context, member);
        for (auto it = figures->begin(); it != figures->end(); ++it)
            row.insert(it.key(), it.value());
        row.insert(QStringLiteral("toplamZiyaretGunu"), int(f.visitDays.size()));
        row.insert(QStringLiteral("toplamAktifGunSayisi"), f.activeDays);
        row.insert(QStringLiteral("haftalikZiyaretOrtalamasi"), sadakatWeekly(f));
        rows.append(row);
    }
    QJsonArray items;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i)
        items.append(rows.at(i));
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), int(rows.size())}});
}

Reply sadikMusteriler(const RequestContext &context)
{
    // Read even when no threshold is given, so a request without whereType is refused in any case.
    const bool all = sadakatOption(context, "whereType",
                                   {QStringLiteral("AND"), QStringLiteral("OR")}) == u"AND";
    const std::optional<int> weekly = sadakatThreshold(context, "haftalik");
    const std::optional<int> renewals = sadakatThreshold(context, "yenileme");
    return sadakatRows(context, [&](const SadakatFacts &f) -> std::optional<QJsonObject> {
        // Three packages are two renewals. The floor of 0 is for members who have visits but no
        // package.
        const int renewed = std::max(0, f.packages - 1);
        QList<bool> tests;
        // An absent threshold adds no test at all, so it cannot sway the join. With haftalik=3 and
        // yenileme=2, a member averaging 3.5 with one renewal is dropped by "AND" and kept by
        // "OR".
        if (weekly)
            tests.append(sadakatWeekly(f) >= *weekly);
        if (renewals)
            tests.append(renewed >= *renewals);
        if (!sadakatJoin(all, tests))
            return std::nullopt;
        return QJsonObject{{QStringLiteral("toplamAbonelikYenileme"), renewed},
                           {QStringLiteral("son7GunZiyaret"), sadakatRecentDays(f)}};
    });
}

Reply riskliMusteriler(const RequestContext &context)
{
    const bool all = sadakatOption(context, "whereType",
                                   {QStringLiteral("AND"), QStringLiteral("OR")}) == u"AND";
    const QString status =
        sadakatOption(context, "abonelikKosul",
                      {QStringLiteral("hepsi"), QStringLiteral("aktif"), QStringLiteral("pasif")});
    const std::optional<int> weekly = sadakatThreshold(context, "haftalik");
    return sadakatRows(context, [&](const SadakatFacts &f) -> std::optional<QJsonObject> {
        // Stands outside the joined tests, so "OR" cannot bring in a member who has no package.
        if (f.packages == 0)
            return std::nullopt;
        QList<bool> tests;
        if (weekly)
            tests.append(sadakatWeekly(f) <= *weekly);
        // "hepsi" adds no test; "aktif" wants running to be true and "pasif" wants it false. This
        // joins with the weekly test: under "OR" with haftalik=1 and "aktif", a member with a
        // running package is kept even at an average of 5.
        if (status != u"hepsi")
            tests.append(f.running == (status == u"aktif"));
        if (!sadakatJoin(all, tests))
            return std::nullopt;
        // The count of days is held at 0 when the last end lies ahead although nothing runs today,
        // as with a package that starts next week.
        QJsonObject figures{{QStringLiteral("sonPaketAdi"), f.lastPackage},
                            {QStringLiteral("abonelikBiteligiGunSayisi"),
                             f.lastEnd.isValid() && !f.running
                                 ? std::max<qint64>(0, f.lastEnd.daysTo(QDate::currentDate()))
                                 : 0}};
        // The key is left out when no end date is known. Noon keeps the date steady across a time
        // zone change: three hours ahead of UTC it is 09:00 on the same day, where midnight would
        // fall on the day before.
        if (f.lastEnd.isValid())
            figures.insert(QStringLiteral("sonAbonelikBitisTarihi"),
                           crm::crmMomentText(QDateTime(f.lastEnd, QTime(12, 0))));
        return figures;
    });
}

void registerCrmSadakatRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("crm/sadakat/sadik-musteriler"), sadikMusteriler,
                     Guard::manager());
    setup.routes.add("GET", QStringLiteral("crm/sadakat/riskli-musteriler"), riskliMusteriler,
                     Guard::manager());
}

const RouteFile registered{"crm_sadakat", &registerCrmSadakatRoutes};

} // namespace
} // namespace standin
