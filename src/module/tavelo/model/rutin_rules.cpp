/*
 * Reads routine classes from loosely typed JSON and derives the weekly schedule, the members
 * without a package and a searchable member index. Days, times and counts pass through integerOf,
 * which takes numbers and numeric text alike. haftaDersleri files the classes under seven days,
 * and paketiBulunmayanlar, paketsizUyeSayisi and katilimciIndeksi walk that grouping in week
 * order. paketsizUyeler then folds the per-class entries into one record per member. No mutable
 * state is shared; the current time comes in as an argument.
 */
#include "module/tavelo/model/rutin_rules.h"

#include "module/tavelo/model/seans_rules.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace tavelo {

namespace {

// Whole numbers only: 3.0 and " 07 " give 3 and 7, while 3.5, "3.5", a boolean or null give none.
std::optional<int> integerOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Written as a negated "less than" so that NaN, which fails every comparison, is refused
        // too. The bound also keeps the cast to int below in range.
        if (!(std::abs(number) < 1e9) || number != std::trunc(number))
            return std::nullopt;
        return int(number);
    }
    if (value.isString()) {
        bool ok = false;
        const int number = value.toString().trimmed().toInt(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

QString textOf(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

// The classes of one weekday with their start texts, sorted once: a full week sorts thousands.
QList<QJsonObject> dayClasses(const QList<QJsonObject> &dersler, int dayNo, bool activeOnly)
{
    // Outside 1..7 there is no weekday, so the answer is empty without looking at the classes.
    if (dayNo < 1 || dayNo > 7)
        return {};
    QList<std::pair<QString, QJsonObject>> kept;
    for (const QJsonObject &ders : dersler) {
        // An unreadable dayName gives an empty optional, which differs from every dayNo, so the
        // class is left out.
        if (dayNumberOf(ders.value(QStringLiteral("dayName"))) != dayNo ||
            rutinFlag(ders, QStringLiteral("remove")))
            continue;
        if (activeOnly && (rutinFlag(ders, QStringLiteral("ucretsizSeans")) ||
                           rutinFlag(ders, QStringLiteral("onPause"))))
            continue;
        // The start text is built once per class here; building it in the comparison would repeat
        // the JSON lookups for each pair compared.
        kept.append({startClock(ders), ders});
    }
    // Compares the clock text alone, so classes starting together keep the order they came in.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QJsonObject> result;
    result.reserve(kept.size());
    for (auto &[clock, ders] : kept)
        result.append(std::move(ders));
    return result;
}

} // namespace

int rutinInt(const QJsonObject &record, const QString &key, int fallback)
{
    return integerOf(record.value(key)).value_or(fallback);
}

std::optional<int> dayNumberOf(const QJsonValue &dayName)
{
    return integerOf(dayName);
}

int viewDayNumber(const QJsonValue &dayName)
{
    // Differs from the day filter in dayClasses: an unreadable day is shown as day 1, yet the
    // class is filed under no day. A readable number outside 1..7 passes through unchanged.
    return dayNumberOf(dayName).value_or(1);
}

QString rutinGunAdi(int dayNo)
{
    for (const HaftaGunu &day : haftaGunleri()) {
        if (day.dayNo == dayNo)
            return day.name;
    }
    return QStringLiteral("Bilinmeyen Gün");
}

QString clockText(int hour, int minute)
{
    // The padding matters beyond display: dayClasses sorts by this text, which matches time order
    // only with two-digit hours and minutes.
    return pad2(hour) + QLatin1Char(':') + pad2(minute);
}

QString startClock(const QJsonObject &ders)
{
    return clockText(rutinInt(ders, QStringLiteral("startHour")),
                     rutinInt(ders, QStringLiteral("startMinute")));
}

QString rutinTimeBucket(const QJsonObject &ders)
{
    return timeBucket(rutinInt(ders, QStringLiteral("startHour")));
}

int rutinCount(const QJsonObject &ders)
{
    return rutinInt(ders, QStringLiteral("customerCount"));
}

int rutinLimit(const QJsonObject &ders)
{
    return rutinInt(ders, QStringLiteral("customerLimit"));
}

int rutinCapacity(const QJsonObject &ders)
{
    // A class flagged isPt has one place whatever its customerLimit says.
    return rutinFlag(ders, QStringLiteral("isPt")) ? 1 : rutinLimit(ders);
}

bool rutinFull(const QJsonObject &ders)
{
    // At the limit is already full: 12 of 12 is, 11 of 12 is not. A limit of 0 makes even an empty
    // class full.
    return rutinCount(ders) >= rutinCapacity(ders);
}

bool rutinFlag(const QJsonObject &record, const QString &key)
{
    const QJsonValue value = record.value(key);
    // Strict on the type: the text "true" or the number 1 counts as not set, like a missing key.
    return value.isBool() && value.toBool();
}

QList<QJsonObject> gunDersleri(const QList<QJsonObject> &dersler, int dayNo)
{
    return dayClasses(dersler, dayNo, false);
}

QList<QJsonObject> aktifGunDersleri(const QList<QJsonObject> &dersler, int dayNo)
{
    return dayClasses(dersler, dayNo, true);
}

QList<QList<QJsonObject>> haftaDersleri(const QList<QJsonObject> &dersler)
{
    // One pass files every class under its day; each day is then sorted on its own.
    QList<QList<QJsonObject>> byDay(7);
    for (const QJsonObject &ders : dersler) {
        const auto day = dayNumberOf(ders.value(QStringLiteral("dayName")));
        if (day && *day >= 1 && *day <= 7 && !rutinFlag(ders, QStringLiteral("remove")))
            byDay[*day - 1].append(ders);
    }
    for (int day = 1; day <= 7; ++day)
        byDay[day - 1] = gunDersleri(byDay.at(day - 1), day);
    return byDay;
}

QString katilimciAdi(const QJsonObject &participant, const QString &fallback)
{
    for (const char *key : {"customerName", "nameSurname"}) {
        const QString name = textOf(participant, key);
        if (!name.isEmpty())
            return name;
    }
    return fallback;
}

bool startsAfter(const QJsonObject &participant, const QDateTime &now)
{
    const QJsonValue start = participant.value(QStringLiteral("startDate"));
    // No start date means already started, and so does one that cannot be read. A start exactly at
    // `now` is not after it.
    if (start.isUndefined() || start.isNull())
        return false;
    const auto moment = readMoment(start);
    return moment && *moment > now;
}

QJsonArray availablePackages(const QJsonObject &participant)
{
    // A missing key or a value that is not an array gives an empty array, which forEachPackageless
    // takes as having no package.
    return participant.value(QStringLiteral("availablePackages")).toArray();
}

namespace {

// Calls `take` for every participant without a package, over the week's active classes in
// order.
template <typename Take>
void forEachPackageless(const QList<QList<QJsonObject>> &week, const QDateTime &now, Take take)
{
    for (const HaftaGunu &day : haftaGunleri()) {
        // A week with fewer lists than days ends the walk instead of being indexed past its end.
        if (day.dayNo > week.size())
            break;
        for (const QJsonObject &ders : week.at(day.dayNo - 1)) {
            // Removed classes are not tested here; haftaDersleri has already left them out, so
            // `week` should come from it.
            if (rutinFlag(ders, QStringLiteral("ucretsizSeans")) ||
                rutinFlag(ders, QStringLiteral("onPause")))
                continue;
            const QJsonArray customers = ders.value(QStringLiteral("customers")).toArray();
            for (const QJsonValue &value : customers) {
                const QJsonObject participant = value.toObject();
                // Someone whose start lies in the future is not reported as lacking a package yet.
                if (!availablePackages(participant).isEmpty() || startsAfter(participant, now))
                    continue;
                take(day, ders, participant);
            }
        }
    }
}

QString memberKey(const QString &id, const QString &name)
{
    // The prefixes keep an id "5" apart from a name "5". Participants without an id are told apart
    // by name alone, so two with the same name count as one member.
    return id.isEmpty() ? QStringLiteral("name:") + name : QStringLiteral("id:") + id;
}

QString packagelessName(const QJsonObject &participant)
{
    const QString name = textOf(participant, "nameSurname");
    return name.isEmpty() ? QStringLiteral("İsimsiz") : name;
}

} // namespace

// Groups the week and hands it on. A caller that also needs paketsizUyeSayisi can group once and
// pass the same week to both.
QList<PaketsizKayit> paketiBulunmayanlar(const QList<QJsonObject> &dersler, const QDateTime &now)
{
    return paketiBulunmayanlar(haftaDersleri(dersler), now);
}

QList<PaketsizKayit> paketiBulunmayanlar(const QList<QList<QJsonObject>> &week,
                                         const QDateTime &now)
{
    // One entry per participant and class: someone in three classes without a package appears
    // three times, and paketsizUyeler groups them.
    QList<PaketsizKayit> entries;
    forEachPackageless(
        week, now,
        [&entries](const HaftaGunu &day, const QJsonObject &ders, const QJsonObject &participant) {
            const QString dersName = textOf(ders, "hizmetName");
            entries.append({packagelessName(participant),
                            participant.value(QStringLiteral("userId")).toVariant().toString(),
                            dersName.isEmpty() ? QStringLiteral("Ders") : dersName,
                            textOf(ders, "objectId"), day.shortName, startClock(ders), day.dayNo});
        });
    return entries;
}

int paketsizUyeSayisi(const QList<QList<QJsonObject>> &week, const QDateTime &now)
{
    QSet<QString> members;
    forEachPackageless(
        week, now,
        [&members](const HaftaGunu &, const QJsonObject &, const QJsonObject &participant) {
            // Uses the same key as paketsizUyeler, so for one week and `now` this count equals the
            // number of members that function returns.
            members.insert(
                memberKey(participant.value(QStringLiteral("userId")).toVariant().toString(),
                          packagelessName(participant)));
        });
    return int(members.size());
}

QList<PaketsizUye> paketsizUyeler(const QList<PaketsizKayit> &entries)
{
    QList<PaketsizUye> members;
    // Maps a member's key to a position in `members`. Positions stay right when append reallocates
    // the list, where pointers would not.
    QHash<QString, qsizetype> at;
    for (const PaketsizKayit &entry : entries) {
        const QString key = memberKey(entry.customerId, entry.customerName);
        auto found = at.constFind(key);
        if (found == at.constEnd()) {
            found = at.insert(key, members.size());
            members.append({entry.customerId, entry.customerName, {}});
        }
        members[*found].dersler.append(entry);
    }
    return members;
}

QList<RutinUye> katilimciIndeksi(const QList<QJsonObject> &dersler)
{
    QList<RutinUye> members;
    QHash<QString, qsizetype> at;
    const QList<QList<QJsonObject>> week = haftaDersleri(dersler);
    for (const HaftaGunu &day : haftaGunleri()) {
        for (const QJsonObject &ders : week.at(day.dayNo - 1)) {
            const UyeDersi entry{textOf(ders, "objectId"),
                                 textOf(ders, "hizmetName"),
                                 day.shortName,
                                 startClock(ders),
                                 textOf(ders, "branchName"),
                                 textOf(ders, "coachName"),
                                 day.dayNo};
            for (const QJsonValue &value : ders.value(QStringLiteral("customers")).toArray()) {
                const QJsonObject participant = value.toObject();
                const QString id =
                    participant.value(QStringLiteral("userId")).toVariant().toString();
                // Without a userId there is nothing to join a person's classes by, so the
                // participant is left out of the index.
                if (id.isEmpty())
                    continue;
                auto found = at.constFind(id);
                if (found == at.constEnd()) {
                    found = at.insert(id, members.size());
                    // The name comes from the first class in week order that lists the member;
                    // later classes add only their entry.
                    members.append({id, katilimciAdi(participant, QStringLiteral("İsimsiz")), {}});
                }
                members[*found].dersler.append(entry);
            }
        }
    }
    // Has to come last: sorting moves the members, and the positions held in `at` no longer fit.
    // Each member's own classes keep their week order.
    std::stable_sort(members.begin(), members.end(),
                     [](const RutinUye &a, const RutinUye &b) { return a.name < b.name; });
    return members;
}

QList<RutinUye> uyeAra(const QList<RutinUye> &members, const QString &text)
{
    // Empty text means no filter. Other text is matched anywhere in the name, ignoring case, and
    // the hits keep the order of `members`.
    if (text.isEmpty())
        return members;
    const QString wanted = text.toLower();
    QList<RutinUye> found;
    for (const RutinUye &member : members) {
        if (member.name.toLower().contains(wanted))
            found.append(member);
    }
    return found;
}

QString uyeDersleriSatiri(const RutinUye &member, const std::function<QString(int)> &dayName)
{
    QStringList parts;
    parts.reserve(member.dersler.size());
    // `dayName` may be an empty function; the stored short name is used then. If it gives "Mon"
    // for 1 and "Wed" for 3, classes at 09:00 and 18:30 read "Mon 09:00 · Wed 18:30".
    for (const UyeDersi &ders : member.dersler)
        parts.append((dayName ? dayName(ders.dayNo) : ders.gunAdi) + QLatin1Char(' ') + ders.saat);
    return parts.join(QStringLiteral(" · "));
}

QString katilimTarihi(const QString &createdAt)
{
    if (createdAt.trimmed().isEmpty())
        return {};
    const auto moment = readMoment(createdAt);
    // Text that cannot be read as a moment is shown as it came rather than hidden.
    if (!moment)
        return createdAt;
    return moment->toString(QStringLiteral("dd-MM-yyyy HH:mm"));
}

QString onKayitBaslangici(const QDate &day)
{
    // Midnight at the start of `day`, in local time.
    return isoLocal(QDateTime(day, QTime(0, 0)));
}

bool saatAraligiGecerli(int startHour, int startMinute, int endHour, int endMinute)
{
    // Compares minutes since midnight: 09:30 to 10:00 is 570 < 600 and passes. Equal times fail,
    // and so does a range past midnight: 23:30 to 00:30 is 1410 against 30.
    return startHour * 60 + startMinute < endHour * 60 + endMinute;
}

bool tipDegisimiMumkun(bool toPt, int customerCount)
{
    // Matches rutinCapacity, which gives such a class one place: with two customers the change is
    // refused. The other direction has no limit here.
    return !toPt || customerCount <= 1;
}

QString BatchSummary::titleKey() const
{
    switch (tone()) {
    case OzetTonu::success:
        return QStringLiteral("tum_islemler_basarili");
    case OzetTonu::partial:
        return QStringLiteral("bazi_islemler_basarisiz");
    // Leaves the switch for the return below, which also covers a value outside the three cases.
    case OzetTonu::failed:
        break;
    }
    return QStringLiteral("islemler_basarisiz");
}

} // namespace tavelo
