/*
 * Builds the customers dashboard by filtering the account's users once and deriving the counts and
 * the newest registrations from that one list. The Turkish labels double as keys: homeAgeRange and
 * homeSeason name the slot a customer is counted in, and homeSlices looks the counts up again
 * through homeAgeRanges and homeSeasons. A label therefore has to be spelled alike in the function
 * that picks it and in the list that orders it, or its count drops out of the chart. Translation
 * by homeLabel comes last, when the slices are written.
 */
#include "standin/routes/musteri_home_reply.h"

#include "standin/routes/musteri_list_query.h"
#include "standin/routes/musteri_records.h"
#include "standin/texts.h"
#include "standin/users.h"

#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <array>

namespace standin::musteri {

namespace {

// The same text stands in kHomeWords; if the two differed, homeLabel would leave this label in
// Turkish for every language.
const QString kHomeUnknownAge = QStringLiteral("Belirtilmemiş");

// The lower bound of each age range, with its label.
struct HomeAgeBand
{
    int from;
    const char16_t *label;
};
// Keep the bounds ascending and the first at 0: homeAgeRange takes the last band whose bound the
// age reaches.
constexpr std::array<HomeAgeBand, 6> kHomeAgeBands{{
    {0, u"0-17"},
    {18, u"18-24"},
    {25, u"25-34"},
    {35, u"35-44"},
    {45, u"45-54"},
    {55, u"55+"},
}};

// Completed years: for a birthday on 15 June 2000, 14 June 2024 gives 24 - 1 = 23 and the next day
// 24. Someone born on 29 February turns a year older on 1 March in a common year.
int homeAge(const QDate &birthday, const QDate &today)
{
    int age = today.year() - birthday.year();
    if (today.month() < birthday.month() ||
        (today.month() == birthday.month() && today.day() < birthday.day()))
        --age;
    return age;
}

// The labels that read differently in another language: Turkish, then Azerbaijani, English and
// Arabic.
struct HomeWords
{
    const char16_t *tr;
    Translations other;
};
// "Yaz" is summer in Turkish but spring in Azerbaijani, so the lookup works from the Turkish label
// only; translating an already translated label could change the season. The ranges written in
// figures need no entry.
constexpr std::array<HomeWords, 5> kHomeWords{{
    {u"Belirtilmemiş", {u"Göstərilməyib", u"Not given", u"غير محدد"}},
    {u"Kış", {u"Qış", u"Winter", u"الشتاء"}},
    {u"İlkbahar", {u"Yaz", u"Spring", u"الربيع"}},
    {u"Yaz", {u"Yay", u"Summer", u"الصيف"}},
    {u"Sonbahar", {u"Payız", u"Autumn", u"الخريف"}},
}};

// The counts of `labels` that occurred, in the labels' order, as {labelKey, user_count} maps
// with the labels in `langCode`.
QJsonArray homeSlices(const QStringList &labels, const QHash<QString, int> &counts,
                      const QString &labelKey, const QString &langCode)
{
    QJsonArray slices;
    for (const QString &label : labels) {
        // value() gives 0 for a label nobody was counted under, which leaves that slice out.
        const int count = counts.value(label);
        if (count > 0)
            slices.append(QJsonObject{{labelKey, homeLabel(label, langCode)},
                                      {QStringLiteral("user_count"), count}});
    }
    return slices;
}

// `branchNames` is a cache shared by the calls for one reply, so customers of the same branch cost
// one name lookup. The empty id of a customer without a branch is cached in the same way.
QJsonObject homeRecord(const RecordStore &store, const QString &accountNo, const Record &user,
                       QHash<QString, QString> &branchNames)
{
    const QJsonObject &fields = user.fields;
    const QString branchId = referenceId(fields, QStringLiteral("branchId"));
    if (!branchNames.contains(branchId))
        branchNames.insert(branchId, branchName(store, accountNo, branchId));
    QString uname = fields.value(QStringLiteral("uname")).toString();
    if (uname.isEmpty())
        uname = fields.value(QStringLiteral("nameSurname")).toString();
    QJsonObject record{
        {QStringLiteral("objectId"), user.objectId},
        {QStringLiteral("uname"), uname},
        {QStringLiteral("avatarUrl"), fields.value(QStringLiteral("avatarUrl")).toString()},
        {QStringLiteral("gsmNo"), phoneOf(user)},
        {QStringLiteral("createdAt"), registeredAt(user).toUTC().toString(Qt::ISODateWithMs)},
    };
    if (!branchId.isEmpty())
        record.insert(QStringLiteral("branch"),
                      QJsonObject{{QStringLiteral("objectId"), branchId},
                                  {QStringLiteral("branchName"), branchNames.value(branchId)}});
    // Without a known gender the key is left out, since false would show the customer as a man.
    const QString gender = genderOf(user);
    if (!gender.isEmpty())
        record.insert(QStringLiteral("isWoman"), gender == QStringLiteral("kadin"));
    return record;
}

} // namespace

QStringList homeAgeRanges()
{
    QStringList labels;
    for (const HomeAgeBand &band : kHomeAgeBands)
        labels.append(QString::fromUtf16(band.label));
    labels.append(kHomeUnknownAge);
    return labels;
}

// The order is also an index: homeSeason picks from this list by number, so winter has to stay
// first.
QStringList homeSeasons()
{
    return {QStringLiteral("Kış"), QStringLiteral("İlkbahar"), QStringLiteral("Yaz"),
            QStringLiteral("Sonbahar")};
}

QString homeAgeRange(const std::optional<QDate> &birthday, const QDate &today)
{
    // The presence test has to come first, as the later ones read the date. A birthday equal to
    // `today` passes and gives age 0.
    if (!birthday || !birthday->isValid() || *birthday > today)
        return kHomeUnknownAge;
    const int age = homeAge(*birthday, today);
    QString label = kHomeUnknownAge;
    // The loop runs on without a break and a later band replaces an earlier one: age 30 reaches 0,
    // 18 and 25 but not 35, so "25-34" remains.
    for (const HomeAgeBand &band : kHomeAgeBands) {
        if (age >= band.from)
            label = QString::fromUtf16(band.label);
    }
    return label;
}

QString homeSeason(const QDate &day)
{
    const QStringList seasons = homeSeasons();
    // December opens the winter: months 12, 1, 2 give 0; 3-5 give 1; and so on.
    return seasons.at((day.month() % 12) / 3);
}

// A label without an entry, such as "25-34", comes back unchanged. For one with an entry, the
// Turkish text is passed along as the fallback.
QString homeLabel(const QString &label, const QString &langCode)
{
    for (const HomeWords &words : kHomeWords) {
        if (label == QString::fromUtf16(words.tr))
            return words.other.in(langCode, label);
    }
    return label;
}

// An unreadable "birthday" does not end the search; "birthDate" is tried next. The cut to ten
// characters lets a full timestamp such as "1990-05-04T00:00:00.000Z" read as its date.
std::optional<QDate> homeBirthday(const Record &user)
{
    for (const QString &key : {QStringLiteral("birthday"), QStringLiteral("birthDate")}) {
        const QDate date =
            QDate::fromString(user.fields.value(key).toString().left(10), Qt::ISODate);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

QJsonObject homePageResult(const RecordStore &store, const QString &accountNo,
                           const std::optional<QSet<QString>> &branches, const QDate &today,
                           const QString &langCode)
{
    QList<Record> customers;
    for (const Record &user : users::all(store, accountNo)) {
        if (!isListedCustomer(user))
            continue;
        // No set means no branch filter, whereas an empty set lets nobody through.
        if (branches && !branches->contains(referenceId(user.fields, QStringLiteral("branchId"))))
            continue;
        customers.append(user);
    }

    int women = 0;
    int men = 0;
    QHash<QString, int> ages;
    QHash<QString, int> seasons;
    for (const Record &user : customers) {
        const QString gender = genderOf(user);
        if (gender == QStringLiteral("kadin"))
            ++women;
        else if (gender == QStringLiteral("erkek"))
            ++men;
        ++ages[homeAgeRange(homeBirthday(user), today)];
        // The season follows the server's local date, not the UTC text that homeRecord writes: at
        // UTC+3, a registration on 30 November at 22:00 UTC falls on 1 December and counts as
        // winter.
        ++seasons[homeSeason(registeredAt(user).toLocalTime().date())];
    }

    // Newest first; the same moment in id order, so that the list does not shuffle.
    std::stable_sort(customers.begin(), customers.end(), [](const Record &a, const Record &b) {
        const QDateTime first = registeredAt(a);
        const QDateTime second = registeredAt(b);
        return first != second ? first > second : a.objectId < b.objectId;
    });
    QJsonArray last;
    QHash<QString, QString> branchNames;
    for (const Record &user : customers) {
        // The cut relies on the sort above to keep the newest. Branch names are looked up for
        // these listed customers only.
        if (last.size() >= kHomeLastCount)
            break;
        last.append(homeRecord(store, accountNo, user, branchNames));
    }

    return {
        {QStringLiteral("son30Musteri"), last},
        {QStringLiteral("yasAraliklari"),
         homeSlices(homeAgeRanges(), ages, QStringLiteral("age_range"), langCode)},
        {QStringLiteral("mevsimlereGoreKayitlar"),
         homeSlices(homeSeasons(), seasons, QStringLiteral("season"), langCode)},
        {QStringLiteral("musteriSayislari"),
         QJsonObject{{QStringLiteral("kadin"), women},
                     {QStringLiteral("erkek"), men},
                     {QStringLiteral("toplam"), qint64(customers.size())}}},
    };
}

} // namespace standin::musteri
