/*
 * Computes what measurement screens show and send from the texts and dates of `OlcumModel`. Stored
 * and typed texts both go through `PlanHelper::readNumber`, with blank input sorted out first. The
 * weight change is made in two steps, `olcumWeightChange` for the number and
 * `olcumWeightChangeText` for its rounding and sign. Nothing here keeps state between calls except
 * constant tables.
 */
#include "module/diyetisyen/model/olcum_rules.h"

#include "module/diyetisyen/model/plan_helper.h"

#include <algorithm>
#include <cmath>

namespace diyetisyen {

std::optional<double> olcumNumber(const QString &text)
{
    if (text.trimmed().isEmpty() || text.trimmed() == QLatin1StringView("null"))
        return std::nullopt;
    return PlanHelper::readNumber(text);
}

std::optional<double> olcumWeightChange(const QList<OlcumModel> &records)
{
    if (records.size() < 2)
        return std::nullopt;
    // The list must come newest first: 71 before 72.5 gives -1.5. The result of
    // `olcumSortedByDate` runs the other way and would flip the sign.
    const std::optional<double> latest = olcumNumber(records[0].plainText(QStringLiteral("kilo")));
    const std::optional<double> before = olcumNumber(records[1].plainText(QStringLiteral("kilo")));
    if (!latest || !before)
        return std::nullopt;
    return *latest - *before;
}

QString olcumWeightChangeText(std::optional<double> change)
{
    if (!change || !std::isfinite(*change))
        return QStringLiteral("-");
    // Rounding works on tenths: 1.25 becomes 12.5, plus 0.5 floors to 13 and reads "+1.3"; -1.25
    // becomes -12.5, plus 0.5 floors to -12 and reads "-1.2".
    const double scaled = *change * 10.0;
    // Differences of decimal texts land a hair off their half (72.35 - 71.1): a half within the
    // binary noise still goes up.
    double rounded = std::floor(scaled + 0.5 + 1e-9 * std::max(1.0, std::abs(scaled)));
    if (rounded == 0.0)
        rounded = 0.0; // no "-0.0"
    const QString number = QString::number(rounded / 10.0, 'f', 1);
    // Only the plus is added by hand; a minus comes with the number's own text, and a change of 0
    // reads "0.0 kg".
    return (*change > 0 ? QStringLiteral("+") : QString()) + number + QStringLiteral(" kg");
}

QList<OlcumModel> olcumSortedByDate(const QList<OlcumModel> &records, const QDateTime &now)
{
    // By the clock of local time, which years of records know without making a date-time each;
    // only the hour a clock turned back twice could order otherwise than the instants.
    const auto earlier = [today = now.date(), time = now.time()](const OlcumModel &a,
                                                                 const OlcumModel &b) {
        // Undated records take the one `now` captured above, so they compare equal to each other
        // and the order stays consistent throughout the sort.
        const bool aDated = a.olcumGunu().isValid();
        const bool bDated = b.olcumGunu().isValid();
        const QDate aDay = aDated ? a.olcumGunu() : today;
        const QDate bDay = bDated ? b.olcumGunu() : today;
        if (aDay != bDay)
            return aDay < bDay;
        return (aDated ? a.olcumSaati() : time) < (bDated ? b.olcumSaati() : time);
    };
    QList<OlcumModel> sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(), earlier);
    return sorted;
}

QStringList olcumMuscleGroups(const OlcumModel &record)
{
    static const QList<QPair<const char *, QList<const char *>>> groups{
        {"chest", {"gogus"}},
        {"shoulders", {"omuz"}},
        {"abs", {"bel"}},
        {"glutes", {"kalca"}},
        {"biceps", {"sagKol", "solKol"}},
        {"quads", {"sagUstBacak", "solUstBacak"}},
        {"calves", {"sagBaldir", "solBaldir"}},
    };
    QStringList names;
    for (const auto &group : groups) {
        // One side is enough for a paired group: a record with only "solKol" still gives "biceps".
        if (std::any_of(group.second.begin(), group.second.end(), [&record](const char *key) {
                return record.has(QString::fromLatin1(key));
            }))
            names.append(QString::fromLatin1(group.first));
    }
    return names;
}

QList<OlcumComparisonRow> olcumComparisonRows(const OlcumModel &latest, const OlcumModel &previous)
{
    // The arm and leg rows read the right side only, so a record with just the left girth gives no
    // such row.
    static const QList<QPair<QString, QString>> fields{
        {QStringLiteral("Göğüs"), QStringLiteral("gogus")},
        {QStringLiteral("Bel"), QStringLiteral("bel")},
        {QStringLiteral("Kalça"), QStringLiteral("kalca")},
        {QStringLiteral("Kol"), QStringLiteral("sagKol")},
        {QStringLiteral("Bacak"), QStringLiteral("sagUstBacak")},
    };
    QList<OlcumComparisonRow> rows;
    for (const auto &field : fields) {
        if (latest.has(field.second) && previous.has(field.second))
            rows.append(
                {field.first, latest.plainText(field.second), previous.plainText(field.second)});
    }
    return rows;
}

std::optional<QString> olcumSentNumber(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QString();
    // None marks a refusal, as distinct from the empty text returned above for a blank field.
    if (!PlanHelper::readNumber(text))
        return std::nullopt;
    // The typed digits are sent, not the parsed number, so "72,50" becomes "72.50" and keeps its
    // last zero.
    QString sent = text;
    sent.replace(u',', u'.');
    return sent;
}

} // namespace diyetisyen
