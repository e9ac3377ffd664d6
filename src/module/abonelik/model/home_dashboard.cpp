/*
 * Reads the home page reply into figures, then prepares the package view from its entries:
 * grouping, the surviving selection and the bar weights. Two number readers run through it. The
 * strict one accepts whole numbers only and drives the monthly counts, grouping and sorting, while
 * the lenient one accepts fractions and drives the member totals. The same "userCount" can
 * therefore read differently: the text "2.5" is 2.5 in the totals and 0 in a group's sum.
 */
#include "module/abonelik/model/home_dashboard.h"

#include "core/i18n/lang.h"
#include "report/model/value_text.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace abonelik::home {

namespace {

// The largest whole number a JSON number holds exactly.
constexpr double kHdMaxExact = 9007199254740991.0;

// Read by both the figures and the grouping, which must look at the same key.
const QString kHdUserCount = QStringLiteral("userCount");

} // namespace

std::optional<qint64> readWhole(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // A JSON 12.0 passes, as it has no fraction, while the text "12.0" is refused further
        // down. The size limit also keeps the cast to qint64 in range.
        if (!std::isfinite(number) || std::trunc(number) != number ||
            std::fabs(number) > kHdMaxExact)
            return std::nullopt;
        return qint64(number);
    }
    if (!value.isString())
        return std::nullopt;
    // Fifteen digits at most, so the conversion below cannot overflow and the result stays under
    // the exact limit used for JSON numbers.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]{1,15}$"));
    const QString text = value.toString().trimmed();
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

qint64 wholeCount(const QJsonValue &value)
{
    return readWhole(value).value_or(0);
}

double memberCount(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        return std::isfinite(number) ? number : 0;
    }
    if (!value.isString())
        return 0;
    static const QRegularExpression plain(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString text = value.toString().trimmed();
    if (!plain.match(text).hasMatch())
        return 0;
    const double number = text.toDouble();
    return std::isfinite(number) ? number : 0;
}

QString countText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(qint64(std::trunc(value)));
}

QString receivedText(const QJsonValue &value)
{
    return report::valueText(value, QStringLiteral("-"));
}

Figures readHomePage(const QJsonObject &result)
{
    Figures figures;
    figures.yeniKayitSayisi = wholeCount(result.value(QStringLiteral("yeniKayitSayisi")));
    figures.yenilemeSayisi = wholeCount(result.value(QStringLiteral("yenilemeSayisi")));
    figures.pasifSayisi = wholeCount(result.value(QStringLiteral("pasifSayisi")));
    const QJsonArray entries = result.value(QStringLiteral("paketlerinAktifAboneleri")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        // Appended before the member test, so packages without members are still handed on in the
        // list.
        figures.paketler.append(entry);
        const double users = memberCount(entry.value(kHdUserCount));
        // An entry without a positive "userCount" adds nothing to the totals, even if it carries
        // gender counts.
        if (!(users > 0))
            continue;
        // The active total is the women and the men: a member whose gender is not recorded
        // counts in the package's own count only.
        const double women = memberCount(entry.value(QStringLiteral("womanCount")));
        // With userCount 10, womanCount 4 and manCount 5, the active total grows by 9, not 10.
        const double men = memberCount(entry.value(QStringLiteral("manCount")));
        figures.aktifSayisi += women + men;
        figures.kadin += women;
        figures.erkek += men;
    }
    return figures;
}

QList<CategoryGroup> groupPackages(const QList<QJsonObject> &entries)
{
    QList<CategoryGroup> groups;
    for (const QJsonObject &entry : entries) {
        const QJsonValue count = entry.value(kHdUserCount);
        // Only a count that reads as 0 leaves the view; a missing or unreadable one stays.
        if (readWhole(count) == qint64(0))
            continue;
        const QJsonValue id = entry.value(QStringLiteral("categoryId"));
        // An absent or null id falls under "yok", while an empty text id forms a group of its own.
        const QString key = id.isNull() || id.isUndefined() ? QStringLiteral("yok")
                            : id.isString()                 ? id.toString()
                                                            : receivedText(id);
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&key](const CategoryGroup &group) { return group.key == key; });
        if (found == groups.end()) {
            const QJsonValue name = entry.value(QStringLiteral("kategoriAdi"));
            // The name comes from the first entry of the category; names on later entries are not
            // looked at.
            const QString adi = name.isNull() || name.isUndefined()
                                    ? core::Lang::txt(QStringLiteral("kategorisiz"))
                                    : receivedText(name);
            groups.append(CategoryGroup{key, adi, {}, 0});
            // Appending may move the list's storage, so the iterator is taken again before it is
            // used.
            found = groups.end() - 1;
        }
        found->paketler.append(entry);
        // An entry kept despite an unreadable count adds 0 to the total.
        found->total += wholeCount(count);
    }
    for (CategoryGroup &group : groups) {
        // Entries with unreadable counts compare as 0 and so come after those with members; equal
        // counts keep the order received.
        std::stable_sort(group.paketler.begin(), group.paketler.end(),
                         [](const QJsonObject &a, const QJsonObject &b) {
                             return wholeCount(a.value(kHdUserCount)) >
                                    wholeCount(b.value(kHdUserCount));
                         });
    }
    // Has to follow the loop that completes the totals. Entries A 5, B 8, A 4 give A 9 and B 8, so
    // A comes first.
    std::stable_sort(
        groups.begin(), groups.end(),
        [](const CategoryGroup &a, const CategoryGroup &b) { return a.total > b.total; });
    return groups;
}

std::optional<QString> keptCategory(const std::optional<QString> &selected,
                                    const QList<CategoryGroup> &groups)
{
    if (!selected)
        return std::nullopt;
    // A category also disappears when all its packages have dropped to 0 members, since
    // groupPackages then makes no group for it.
    const bool present =
        std::any_of(groups.begin(), groups.end(),
                    [&selected](const CategoryGroup &group) { return group.key == *selected; });
    return present ? selected : std::nullopt;
}

BarWeights barWeights(double users, double women, double men)
{
    // Guards the division below; a NaN or infinite user count also ends here with both weights 0.
    if (!(users != 0) || !std::isfinite(users))
        return {};
    const auto weight = [users](double part) {
        // Each part is rounded alone, so the two need not add up to 100: with 8 users, 1 woman
        // gives 12.5 and so 13, 7 men give 87.5 and so 88.
        const double share = std::round(100.0 * part / users);
        if (!std::isfinite(share))
            return 0;
        // Parts may exceed the user count: 12 women of 10 users would be 120 and is held at 100.
        return int(std::clamp(share, 0.0, 100.0));
    };
    return {weight(women), weight(men)};
}

} // namespace abonelik::home
