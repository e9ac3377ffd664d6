/*
 * Reduces loosely shaped server values of training plans to fixed results a report can show: a
 * status, a row list, a chip or a date text. The functions keep no state between calls apart from
 * two key tables, which are built on first use and then shared by reference. Dates are read
 * through one helper that turns a throw into an empty optional, so the status and the date text
 * each pick their own fallback for bad input. The chips match on a lower-cased copy of the value
 * but take their label from the value as it came.
 */
#include "module/antreman/model/plan_rules.h"

#include "core/i18n/lang.h"
#include "template/template.h"

#include <QJsonObject>

namespace antreman {

namespace {

const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kOrange(0xFF, 0x98, 0x00);
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kBlue(0x21, 0x96, 0xF3);
const QColor kGrey(0x9E, 0x9E, 0x9E);

// A throw from the template's date conversion ends here as an empty optional. A date that is
// returned can still be invalid, which is why both callers test isValid() as well.
std::optional<QDateTime> readDate(const QJsonValue &value)
{
    try {
        return tmpl::Template::toDate(value);
    } catch (...) {
        return std::nullopt;
    }
}

QString chipLabel(const core::ValueKeys &keys, const QString &value)
{
    return value.isEmpty() ? core::Lang::txt(QStringLiteral("belirtilmemis")) : keys.text(value);
}

} // namespace

PlanDurumu planDurumu(const QJsonValue &expiry, const QDateTime &now)
{
    const std::optional<QDateTime> end = readDate(expiry);
    if (!end || !end->isValid())
        return PlanDurumu::aktif;
    const qint64 remainingMs = now.msecsTo(*end);
    // This test has to come before the division below. Integer division truncates towards zero, so
    // an end one millisecond ago would give 0 days and pass as ending soon.
    if (remainingMs < 0)
        return PlanDurumu::suresiDolmus;
    constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
    // The division drops the part day: 3 days 23 hours left gives 3 and counts as ending soon,
    // while exactly 4 days gives 4 and is active.
    return remainingMs / kDayMs <= 3 ? PlanDurumu::yakindaSona : PlanDurumu::aktif;
}

QString planDurumuKey(PlanDurumu status)
{
    // There is no default branch, so a compiler can warn when a new status is not handled here.
    switch (status) {
    case PlanDurumu::suresiDolmus:
        return QStringLiteral("suresi_dolmus");
    case PlanDurumu::yakindaSona:
        return QStringLiteral("yakinda_sona");
    case PlanDurumu::aktif:
        break;
    }
    return QStringLiteral("aktif");
}

QJsonArray unwrapHicPlan(const QJsonArray &rows)
{
    if (rows.isEmpty() || !rows.first().isObject())
        return rows;
    const QJsonObject first = rows.first().toObject();
    // The nested list is tried first and wins when the record also has its own "items". A
    // "results" without "items" falls through to the next test. An "items" that is not a list
    // becomes an empty array through toArray(), not the rows as sent.
    const QJsonValue results = first.value(QStringLiteral("results"));
    if (results.isObject() && results.toObject().contains(QStringLiteral("items")))
        return results.toObject().value(QStringLiteral("items")).toArray();
    if (first.contains(QStringLiteral("items")))
        return first.value(QStringLiteral("items")).toArray();
    return rows;
}

QJsonArray unwrapPlaniBiten(const QJsonArray &rows)
{
    if (rows.isEmpty() || !rows.first().isObject())
        return rows;
    const QJsonObject first = rows.first().toObject();
    if (first.contains(QStringLiteral("items")))
        return first.value(QStringLiteral("items")).toArray();
    return rows;
}

std::optional<QJsonArray> unwrapSonVerilen(const QJsonArray &rows)
{
    if (rows.isEmpty() || !rows.first().isObject())
        return rows;
    const QJsonObject first = rows.first().toObject();
    if (!first.contains(QStringLiteral("items")))
        return rows;
    const QJsonValue items = first.value(QStringLiteral("items"));
    // The other two unwrappings turn a non-list into an empty array; here the caller can tell that
    // case from a list that is really empty.
    if (!items.isArray())
        return std::nullopt;
    return items.toArray();
}

const core::ValueKeys &planLevelKeys()
{
    static const core::ValueKeys keys{QStringLiteral("antreman: plan level"),
                                      {{QStringLiteral("kolay"), QStringLiteral("kolay")},
                                       {QStringLiteral("orta"), QStringLiteral("orta")},
                                       {QStringLiteral("zor"), QStringLiteral("zor")}}};
    return keys;
}

const core::ValueKeys &planGoalKeys()
{
    // Spellings with a blank share the key of the underscore form: "kas yapma" and "kas_yapma"
    // both lead to "kas_yapma". A new spelling needs its own entry here.
    static const core::ValueKeys keys{QStringLiteral("antreman: plan goal"),
                                      {{QStringLiteral("adaptasyon"), QStringLiteral("adaptasyon")},
                                       {QStringLiteral("kilo_verme"), QStringLiteral("kilo_verme")},
                                       {QStringLiteral("kilo verme"), QStringLiteral("kilo_verme")},
                                       {QStringLiteral("kilo_alma"), QStringLiteral("kilo_alma")},
                                       {QStringLiteral("kilo alma"), QStringLiteral("kilo_alma")},
                                       {QStringLiteral("kas_yapma"), QStringLiteral("kas_yapma")},
                                       {QStringLiteral("kas yapma"), QStringLiteral("kas_yapma")},
                                       {QStringLiteral("sikilasma"), QStringLiteral("sikilasma")},
                                       {QStringLiteral("esneklik"), QStringLiteral("esneklik")},
                                       {QStringLiteral("kondisyon"), QStringLiteral("kondisyon")}}};
    return keys;
}

PlanChip seviyeChip(const QString &value)
{
    const QString lower = value.toLower();
    // Starts as the chip for an unknown or empty value; a match below replaces icon and colour and
    // carries the label over.
    PlanChip chip{QStringLiteral("help_outline"), kGrey, chipLabel(planLevelKeys(), value)};
    if (lower == u"kolay")
        chip = {QStringLiteral("sentiment_satisfied"), kGreen, chip.label};
    else if (lower == u"orta")
        chip = {QStringLiteral("sentiment_neutral"), kOrange, chip.label};
    else if (lower == u"zor")
        chip = {QStringLiteral("sentiment_very_dissatisfied"), kRed, chip.label};
    return chip;
}

PlanChip hedefChip(const QString &value, bool withBlankSpellings)
{
    const QString lower = value.toLower();
    // The label does not depend on withBlankSpellings. With the flag off, "kilo verme" is still
    // looked up in the goal table but gets the grey question mark.
    const QString label = chipLabel(planGoalKeys(), value);
    if (lower == u"adaptasyon")
        return {QStringLiteral("trending_up"), kBlue, label};
    if (lower == u"kilo_verme" || (withBlankSpellings && lower == u"kilo verme"))
        return {QStringLiteral("trending_down"), kOrange, label};
    if (lower == u"kas_yapma" || (withBlankSpellings && lower == u"kas yapma"))
        return {QStringLiteral("fitness_center"), kRed, label};
    if (lower == u"kondisyon")
        return {QStringLiteral("directions_run"), kGreen, label};
    return {QStringLiteral("help_outline"), kGrey, label};
}

std::optional<QString> planDateText(const QJsonValue &value, const QString &pattern)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const std::optional<QDateTime> date = readDate(value);
    if (!date || !date->isValid())
        return QStringLiteral("-");
    return date->toString(pattern);
}

} // namespace antreman
