/*
 * Turns the stored values of call and customer rows into what the pages show, and answers their
 * search and button questions. A stored code first passes through tcCode, which reduces anything
 * but a string to an empty code; the text functions then show "-", and the colour functions fall
 * back to a default. The outcome tables feed the catalogue keys, the colours and icons, and the
 * positive and negative tests together, so a row added there reaches them all. The key tables are
 * built on first use and then shared by reference.
 */
#include "module/crm/model/takip/takip_rules.h"

#include "core/text/turkish_text.h"
#include "report/model/value_text.h"

namespace crm {

namespace {

const QString kMissing = QStringLiteral("-");

struct CodeColour
{
    // Read as Latin-1 wherever it is compared or converted, so a code must stay within that
    // character set.
    const char *code;
    QRgb color;
    // An empty string stands for no icon; only the look of a positive outcome reads this field.
    const char *icon;
};

// The positive outcomes, with their icons.
constexpr CodeColour kPositive[] = {
    {"tesise_gelecek", 0xFF4CAF50, "location_on"},
    {"randevulasildi", 0xFF009688, "event"},
    {"ilgilendi", 0xFF8BC34A, "thumb_up"},
    {"olumlu", 0xFF00C853, "check_circle"},
};
// The negative outcomes.
constexpr CodeColour kNegative[] = {
    {"acmadi", 0xFFFF9800, ""},        {"ulasilamiyor", 0xFFF44336, ""},
    {"baskasi_acti", 0xFFFFC107, ""},  {"numara_kullanilmiyor", 0xFF9E9E9E, ""},
    {"yanlis_numara", 0xFF795548, ""}, {"ters_konustu", 0xFFFF5252, ""},
};
constexpr CodeColour kTypes[] = {
    {"pazarlama", 0xFF2196F3, ""},
    {"bilgilendirme", 0xFFFF9800, ""},
    {"bilgi_alma", 0xFF9C27B0, ""},
};
constexpr QRgb kGrey = 0xFF9E9E9E;
constexpr QRgb kGreen = 0xFF4CAF50;

// Matches the whole code, case included. The result points into a table that lives as long as the
// program, so callers may keep it; an empty code finds nothing, since no row has one.
template <size_t N> const CodeColour *tcFind(const CodeColour (&table)[N], const QString &code)
{
    for (const CodeColour &row : table) {
        if (code == QLatin1String(row.code))
            return &row;
    }
    return nullptr;
}

QString tcCode(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

} // namespace

// The two lines are formatted separately from the same value, and each falls back to "-" by
// itself.
DateCell takipDateCell(const QJsonValue &value)
{
    const QString date = report::dateOrEmpty(value, QStringLiteral("dd.MM.yyyy"));
    const QString time = report::dateOrEmpty(value, QStringLiteral("HH:mm"));
    return {date.isEmpty() ? kMissing : date, time.isEmpty() ? kMissing : time};
}

// The first text of a pair is the stored code, the second its catalogue key. They differ for
// "yeni", whose text is under "segment_yeni"; changing the first would stop the stored code from
// being found.
const core::ValueKeys &segmentKeys()
{
    static const core::ValueKeys keys{QStringLiteral("crm: customer pool segment"),
                                      {{QStringLiteral("azalan"), QStringLiteral("azalan")},
                                       {QStringLiteral("potansiyel"), QStringLiteral("potansiyel")},
                                       {QStringLiteral("yeni"), QStringLiteral("segment_yeni")},
                                       {QStringLiteral("pasif"), QStringLiteral("pasif")}}};
    return keys;
}

// The missing case is settled before the lookup, so an empty code never reaches the catalogue.
QString segmentText(const QJsonValue &type)
{
    const QString code = tcCode(type);
    if (code.isEmpty())
        return kMissing;
    return core::TurkishText::toUpper(segmentKeys().text(code));
}

QColor segmentColor(const QJsonValue &type)
{
    // Lowercased before comparing, so the badge colour does not depend on the case of the stored
    // code. "pasif", unknown codes and missing ones share the grey at the end.
    const QString code = core::TurkishText::toLower(tcCode(type));
    if (code == u"azalan")
        return QColor(0xFFFF9800);
    if (code == u"potansiyel")
        return QColor(0xFF2196F3);
    if (code == u"yeni")
        return QColor(kGreen);
    return QColor(kGrey);
}

const core::ValueKeys &aramaTuruKeys()
{
    static const core::ValueKeys keys{
        QStringLiteral("crm: call type"),
        {{QStringLiteral("pazarlama"), QStringLiteral("pazarlama")},
         {QStringLiteral("bilgilendirme"), QStringLiteral("bilgilendirme")},
         {QStringLiteral("bilgi_alma"), QStringLiteral("bilgi_alma")}}};
    return keys;
}

const core::ValueKeys &aramaDurumuKeys()
{
    // Filled from the two outcome tables, positive ones first, with the code serving as its own
    // catalogue key. The lambda runs once, at the first call.
    static const core::ValueKeys keys = [] {
        core::ValueKeys table{QStringLiteral("crm: call outcome"), {}};
        for (const CodeColour &row : kPositive)
            table.keys.append({QString::fromLatin1(row.code), QString::fromLatin1(row.code)});
        for (const CodeColour &row : kNegative)
            table.keys.append({QString::fromLatin1(row.code), QString::fromLatin1(row.code)});
        return table;
    }();
    return keys;
}

QString aramaCodeText(const core::ValueKeys &table, const QJsonValue &code)
{
    const QString stored = tcCode(code);
    return stored.isEmpty() ? kMissing : table.text(stored);
}

// Compares the code exactly as stored, unlike segmentColor: "pazarlama" is blue, while "Pazarlama"
// falls to grey.
QColor aramaTuruColor(const QJsonValue &type)
{
    const CodeColour *row = tcFind(kTypes, tcCode(type));
    return QColor(row ? row->color : kGrey);
}

bool isPositiveOutcome(const QString &code)
{
    return tcFind(kPositive, code) != nullptr;
}

bool isNegativeOutcome(const QString &code)
{
    return tcFind(kNegative, code) != nullptr;
}

// The report matters only when neither table knows the code: "acmadi" stays orange without an icon
// even in the positive report, whereas a missing outcome there gets green with "check".
OutcomeLook aramaDurumuLook(AramaReport report, const QJsonValue &outcome)
{
    const QString code = tcCode(outcome);
    if (const CodeColour *row = tcFind(kPositive, code))
        return {QColor(row->color), QString::fromLatin1(row->icon)};
    if (const CodeColour *row = tcFind(kNegative, code))
        return {QColor(row->color), QString()};
    if (report == AramaReport::olumlu)
        return {QColor(kGreen), QStringLiteral("check")};
    return {QColor(kGrey), QString()};
}

QString aramaDetailText(const QJsonObject &row)
{
    const QString answer = report::valueText(row.value(QStringLiteral("customerResult")));
    const QString note = report::valueText(row.value(QStringLiteral("message")));
    QString text = answer;
    // The separator goes in only between two non-empty parts: "Evet" and "yarın" give "Evet |
    // yarın", a note alone gives just "yarın".
    if (!note.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral(" | ");
        text += note;
    }
    return text.isEmpty() ? kMissing : text;
}

// Tests the same two fields as aramaDetailText rather than its result, which is never empty
// because of the "-". A field added to one must be added to the other, or the cell and its dialog
// disagree.
bool aramaHasDetails(const QJsonObject &row)
{
    return !report::valueText(row.value(QStringLiteral("customerResult"))).isEmpty() ||
           !report::valueText(row.value(QStringLiteral("message"))).isEmpty();
}

// An empty search matches every text. Spaces are not trimmed, so a search for " " matches only
// texts that contain a space.
bool containsIgnoringCase(const QString &text, const QString &search)
{
    if (search.isEmpty())
        return true;
    return core::TurkishText::toLower(text).contains(core::TurkishText::toLower(search));
}

bool containsFolded(const QString &text, const QString &search)
{
    // Trimmed after folding, so a search of nothing but spaces counts as empty and matches every
    // text, and stray spaces around a word do not hide its matches.
    const QString wanted = core::TurkishText::fold(search).trimmed();
    if (wanted.isEmpty())
        return true;
    return core::TurkishText::fold(text).trimmed().contains(wanted);
}

bool takipButtonVisible(bool followed, bool mayFollow, bool mayRelease)
{
    // The rights do not stand in for each other: a followed customer with only mayFollow shows no
    // button.
    return followed ? mayRelease : mayFollow;
}

QString rowText(const QJsonObject &row, const char *key, const QString &missing)
{
    const QJsonValue value = row.value(QLatin1String(key));
    // Numbers and booleans count as missing and are not converted. A text of spaces is returned as
    // it is.
    if (!value.isString() || value.toString().isEmpty())
        return missing;
    return value.toString();
}

} // namespace crm
