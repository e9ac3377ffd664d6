/*
 * Reads bonus rules from package records, formats them for display, checks typed amounts and
 * prepares exception entries and report rows. Typed input passes through readPrimValue, which
 * yields a number or a refusal key, then readIstisna, which wraps the number in a JSON entry, and
 * withIstisna, which places that entry in the list. Stored records are read leniently, with
 * fallback texts, whereas typed values that do not fit are refused.
 */
#include "module/tavelo/model/prim_rules.h"

#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "report/model/value_text.h"
#include "template/template.h"

#include <QLocale>
#include <QRegularExpression>

namespace tavelo {

namespace {

const QString kRefusedValue = QStringLiteral("gecerli_bir_deger_girin");
const QString kRateTooHigh = QStringLiteral("oran_100_den_buyuk_olamaz");

// JSON null counts as absent, just like a missing key; 0, false and an empty string count as
// present.
bool present(const QJsonObject &paket, const char *key)
{
    const QJsonValue value = paket.value(QLatin1String(key));
    return !value.isNull() && !value.isUndefined();
}

} // namespace

bool hasPrimRule(const QJsonObject &paket)
{
    return present(paket, "primType") && present(paket, "primValue");
}

bool primFilterMatches(const QJsonObject &paket, const QString &value)
{
    if (value == kPrimFilterWith)
        return hasPrimRule(paket);
    if (value == kPrimFilterWithout)
        return !hasPrimRule(paket);
    // An unrecognised filter value lets each package through.
    return true;
}

PrimCounts primCounts(const QList<QJsonObject> &paketler)
{
    PrimCounts counts;
    counts.toplam = int(paketler.size());
    for (const QJsonObject &paket : paketler) {
        counts.primli += hasPrimRule(paket) ? 1 : 0;
        // The type is counted without looking at primValue, so a package with a type but a null
        // value adds to sabit or oran and not to primli; the two need not sum to primli.
        const QJsonValue type = paket.value(QLatin1String("primType"));
        counts.sabit += type.isString() && type.toString() == kPrimSabit ? 1 : 0;
        counts.oran += type.isString() && type.toString() == kPrimOran ? 1 : 0;
    }
    return counts;
}

// Stricter than hasPrimRule: a value whose text comes out as "0" is a rule there but shows no
// bonus here.
bool showsPrim(const QJsonObject &paket)
{
    return present(paket, "primType") &&
           report::valueText(paket.value(QLatin1String("primValue")), QStringLiteral("0")) !=
               QLatin1String("0");
}

QString primTypeKey(const QJsonValue &type)
{
    // Matching ignores case, and a type that is not a string becomes empty text and so ends at the
    // "belirlenmemis" key.
    const QString lower = type.isString() ? type.toString().toLower() : QString();
    if (lower == kPrimSabit)
        return kPrimSabit;
    if (lower == kPrimOran)
        return kPrimOran;
    return QStringLiteral("belirlenmemis");
}

QString primValueText(const QJsonValue &type, const QJsonValue &value)
{
    // Text that does not parse as a number, and any other JSON type, becomes 0 here.
    const double number = value.isDouble()   ? value.toDouble()
                          : value.isString() ? value.toString().toDouble()
                                             : 0.0;
    if (type.isString() && type.toString() == kPrimOran)
        return tmpl::Template::toRate(number);
    const auto money = core::Money::fromDouble(number);
    return (money ? money->toString() : QStringLiteral("0,00")) + QStringLiteral(" ₺");
}

QString primLabel(const QJsonObject &paket)
{
    if (!showsPrim(paket))
        return core::Lang::txt(QStringLiteral("prim_yok"));
    const QJsonValue type = paket.value(QLatin1String("primType"));
    return core::Lang::txt(primTypeKey(type)) + QStringLiteral(": ") +
           primValueText(type, paket.value(QLatin1String("primValue")));
}

PrimValue readPrimValue(const QString &type, const QString &text)
{
    if (type == kPrimOran) {
        // Any decimal with a point; the server keeps four decimals and names a fifth.
        static const QRegularExpression rate(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
        const QString trimmed = text.trimmed();
        if (!rate.match(trimmed).hasMatch())
            return {std::nullopt, kRefusedValue};
        const double value = trimmed.toDouble();
        // The limit is inclusive: "100" is accepted and "100.01" is refused with its own key.
        if (value > 100.0)
            return {std::nullopt, kRateTooHigh};
        return {value, {}};
    }
    const core::MoneyParse parsed = core::Money::parse(text.trimmed());
    // A parse can succeed without holding a value, so that is tested separately before the sign is
    // read; zero is accepted.
    if (!parsed.ok() || !parsed.value || parsed.value->isNegative())
        return {std::nullopt, kRefusedValue};
    return {parsed.value->toDouble(), {}};
}

// The 'f' format keeps exponents out: 0.00001 becomes "0.00001", not "1e-05".
QString primNumberText(double value)
{
    // The shortest text that reads back as the same number: no decimal is rounded away.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

IstisnaEntry readIstisna(const QString &coachId, const QString &type, const QString &text)
{
    // The type must match exactly here, without the case folding of primTypeKey.
    if (coachId.isEmpty() || (type != kPrimSabit && type != kPrimOran))
        return {std::nullopt, kRefusedValue};
    const PrimValue value = readPrimValue(type, text);
    if (!value.value)
        return {std::nullopt, value.refusalKey};
    // "deger" is stored as text, so a typed rate of "12.50" is kept as "12.5".
    return {QJsonObject{{QStringLiteral("type"), type},
                        {QStringLiteral("deger"), primNumberText(*value.value)},
                        {QStringLiteral("coachId"), coachId}},
            {}};
}

QJsonArray withIstisna(QJsonArray list, const QJsonObject &entry)
{
    const QString coachId = entry.value(QLatin1String("coachId")).toString();
    // Replaces in place, so a trainer's entry keeps its position and a second call for the same
    // trainer adds no duplicate. The list is a by-value copy: callers must use the returned one.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject().value(QLatin1String("coachId")).toString() == coachId) {
            list.replace(i, entry);
            return list;
        }
    }
    list.append(entry);
    return list;
}

QString antrenorName(const QList<QJsonObject> &trainers, const QString &coachId)
{
    if (!coachId.isEmpty()) {
        for (const QJsonObject &trainer : trainers) {
            if (trainer.value(QLatin1String("objectId")).toString() != coachId)
                continue;
            const QString name = trainer.value(QLatin1String("nameSurname")).toString();
            if (!name.isEmpty())
                return name;
            // The first record with the id decides; if its name is empty, later records are not
            // tried.
            break;
        }
    }
    return core::Lang::txt(QStringLiteral("bilinmeyen_antrenor"));
}

QList<QJsonObject> primReportRows(QList<QJsonObject> rows, bool sadecePrimli, bool katilimSarti)
{
    QList<QJsonObject> kept;
    kept.reserve(rows.size());
    for (QJsonObject &row : rows) {
        if (sadecePrimli && !(row.value(QLatin1String("primtutar")).toDouble() > 0))
            continue;
        // Only a JSON true passes; a missing value, a 1 or the text "true" drops the row. With
        // both switches on, a row must meet both conditions.
        if (katilimSarti && !(row.value(QLatin1String("katildi")).isBool() &&
                              row.value(QLatin1String("katildi")).toBool()))
            continue;
        kept.append(std::move(row));
    }
    return kept;
}

} // namespace tavelo
