/*
 * Serves a fixed table of units as server records, looked up by code. The constant rows are turned
 * once into a record list plus a hash from code to list position, and the `UnitEntity` methods all
 * read that one shared table. Lookups go through `srFindUnit`, which answers an unknown code with
 * the default unit's row instead of an error. Adding a unit means adding a row; the records and
 * the hash follow from it.
 */
#include "module/stock/model/unit_entity.h"

#include <QHash>
#include <QJsonObject>
#include <iterator>

namespace stock {

namespace {

// Plain pointers to string literals let the whole table be a compile-time constant; the texts
// become `QString` only when the records are built.
struct SrUnitRow
{
    const char *code;
    int id;
    const char *description; // UTF-8, stored exactly as written (trailing blanks included)
    // Copied as text into both "createdDate" and "updatedDate". The number of fraction digits
    // varies between rows (".253", ".28", none), so code that parses these dates must accept each
    // form.
    const char *created;
};

// The table in its fixed order; "id" numbers are the unit rows' own and are not consecutive.
constexpr SrUnitRow kSrUnitRows[] = {
    {"C62", 1, "Adet", "2016-10-14T16:39:06.253"},
    {"PR", 2, "Çift", "2016-10-14T16:39:06.253"},
    {"DAY", 4, "Gün", "2016-10-14T16:39:06.253"},
    {"WEE", 5, "Hafta", "2016-10-14T16:39:06.253"},
    {"MON", 6, "Ay", "2016-10-14T16:39:06.253"},
    {"ANN", 7, "Yıl", "2016-10-14T16:39:06.253"},
    {"MIN", 8, "Dakika", "2016-10-14T16:39:06.253"},
    {"SEC", 9, "Saniye", "2016-10-14T16:39:06.253"},
    {"HUR", 10, "Saat", "2016-10-14T16:39:06.253"},
    {"CMQ", 11, "cm3(CMQ)", "2016-10-14T16:39:06.253"},
    {"MMQ", 12, "mm3", "2016-10-14T16:39:06.253"},
    {"CMT", 13, "cm", "2016-10-14T16:39:06.253"},
    {"CMK", 14, "cm2", "2016-10-14T16:39:06.253"},
    {"KTM", 15, "km", "2016-10-14T16:39:06.253"},
    {"MLT", 16, "ml", "2016-10-14T16:39:06.253"},
    {"MMT", 17, "mm", "2016-10-14T16:39:06.253"},
    {"B32", 21, "Kg.m2", "2016-10-14T16:39:06.257"},
    {"CCT", 23, "Ton başına taşıma kapasitesi", "2016-10-14T16:39:06.257"},
    {"D30", 24, "Brüt kalori değeri", "2016-10-14T16:39:06.257"},
    {"D40", 25, "1000 litre", "2016-10-14T16:39:06.257"},
    {"GRM", 28, "Gram", "2016-10-14T16:39:06.257"},
    {"GT", 29, "Gros ton", "2016-10-14T16:39:06.257"},
    {"KGM", 34, "Kilogram", "2016-10-14T16:39:06.257"},
    {"KWH", 45, "Kilowatt saat", "2016-10-14T16:39:06.257"},
    {"LPA", 47, "Saf alkol litresi", "2016-10-14T16:39:06.257"},
    {"LTR", 48, "Litre", "2016-10-14T16:39:06.257"},
    {"MTK", 49, "m2", "2016-10-14T16:39:06.257"},
    {"MTQ", 50, "m3", "2016-10-14T16:39:06.257"},
    {"MTR", 51, "Metre", "2016-10-14T16:39:06.257"},
    {"NCL", 52, "Hücre", "2016-10-14T16:39:06.257"},
    {"R9", 57, "1000 m3", "2016-10-14T16:39:06.257"},
    {"SET", 58, "Set", "2016-10-14T16:39:06.257"},
    {"T3", 59, "1000 adet", "2016-10-14T16:39:06.257"},
    {"MGM", 61, "mg", "2016-10-14T16:39:06.257"},
    {"TNE", 62, "Metric Ton", "2016-10-14T16:39:06.257"},
    {"KJO", 63, "kj", "2016-10-14T16:39:06.257"},
    {"CLT", 64, "cl", "2016-10-14T16:39:06.257"},
    {"BX", 66, "Kutu", "2016-10-14T16:39:06.257"},
    {"PA", 67, "Paket(PA)", "2016-10-14T16:39:06.257"},
    {"FTK", 68, "Ayak Kare ", "2019-05-17T16:37:49.203"},
    {"DMK", 69, "Desimetre Kare", "2019-05-17T16:37:49.203"},
    {"RO", 71, "Rulo", "2021-07-09T00:00:00"},
    {"SA", 72, "Çuval", "2021-10-07T00:00:00"},
    {"BJ", 73, "Kova", "2021-10-21T00:00:00"},
    {"PK", 74, "Paket(PK)", "2021-10-21T00:00:00"},
    {"LK", 75, "BAĞ", "2021-11-10T00:00:00"},
    {"DR", 76, "BİDON", "2021-11-10T00:00:00"},
    {"CG", 77, "KARTON", "2021-11-10T00:00:00"},
    {"CS", 78, "KASA", "2021-11-10T00:00:00"},
    {"JR", 79, "KAVANOZ", "2021-11-10T00:00:00"},
    {"NPL", 80, "KOLİ", "2021-11-10T00:00:00"},
    {"M43", 81, "MIL", "2021-11-10T00:00:00"},
    {"PF", 82, "PALET", "2021-11-10T00:00:00"},
    {"BG", 83, "POŞET", "2021-11-10T00:00:00"},
    {"BK", 84, "SEPET", "2021-11-10T00:00:00"},
    {"BO", 85, "ŞİŞE", "2021-11-10T00:00:00"},
    {"H87", 86, "TANE", "2021-11-10T00:00:00"},
    {"TN", 87, "TENEKE", "2021-11-10T00:00:00"},
    {"26", 88, "TON", "2021-11-10T00:00:00"},
    {"TU", 89, "TÜP", "2021-11-10T00:00:00"},
    {"G52", 90, "cm3(G52)", "2021-11-24T00:00:00"},
    {"K51", 91, "MKCAL", "2021-11-24T00:00:00"},
    {"J39", 92, "MMBTU", "2021-11-24T00:00:00"},
    {"SM3", 93, "SM3", "2021-11-24T00:00:00"},
    {"CT", 94, "Karton", "2022-02-08T00:00:00"},
    {"HA", 97, "Hektar", "2024-10-18T14:50:31.28"},
    {"BU", 99, "Varil", "2025-03-12T16:07:00"},
};

// `byCode` and `defaultRow` hold positions in `records`, so the list must keep the order it was
// built in: sorting it or removing a row would make codes point at other units.
struct SrUnitTable
{
    QList<core::ServerRecord> records;
    QHash<QString, qsizetype> byCode;
    qsizetype defaultRow = 0;
};

SrUnitTable srBuildUnitTable()
{
    SrUnitTable table;
    table.records.reserve(std::size(kSrUnitRows));
    table.byCode.reserve(std::size(kSrUnitRows));
    for (const SrUnitRow &row : kSrUnitRows) {
        const QString code = QString::fromLatin1(row.code);
        const QString created = QString::fromLatin1(row.created);
        // "objectId" is the unit code while "id" is the row's number, so the two are not
        // interchangeable: kilogram has "KGM" and 34. "primary" is true just for the row that
        // carries the default code.
        const QJsonObject fields{
            {QStringLiteral("objectId"), code},
            {QStringLiteral("id"), row.id},
            {QStringLiteral("code"), code},
            {QStringLiteral("description"), QString::fromUtf8(row.description)},
            {QStringLiteral("format"), QStringLiteral("0,0.00")},
            {QStringLiteral("isEnabled"), true},
            {QStringLiteral("createdDate"), created},
            {QStringLiteral("updatedDate"), created},
            {QStringLiteral("isSelectedUnitCode"), false},
            {QStringLiteral("unitPrice"), 0.0},
            {QStringLiteral("primary"), code == UnitEntity::kDefaultCode},
        };
        // The size before the append is the position the record is about to get: "C62" is stored
        // with 0, "PR" with 1. Appending first would shift each code to the following row and put
        // the last one past the end. Codes must stay unique: a repeated one would remain twice in
        // `records`, but the hash would find only the later row.
        table.byCode.insert(code, table.records.size());
        table.records.append(core::ServerRecord(QStringLiteral("Unit"), fields));
    }
    // Has to follow the loop, when the hash is complete. If no row had the default code, `value`
    // would return 0 and the first row would serve as the default.
    table.defaultRow = table.byCode.value(UnitEntity::kDefaultCode);
    return table;
}

// Built on first use (thread-safe static initialisation) and never changed afterwards.
const SrUnitTable &srUnitTable()
{
    static const SrUnitTable table = srBuildUnitTable();
    return table;
}

// Always yields a record, whose reference stays valid because the table is static. "kgm" becomes
// "KGM" and finds position 22, which is not its "id" 34. An empty code, an unlisted one, or one
// with blanks around it, which are not trimmed, gets the default row.
const core::ServerRecord &srFindUnit(const QString &code)
{
    const SrUnitTable &table = srUnitTable();
    // The codes are ASCII, so the plain (locale-free) upper case is the right one: a Turkish
    // upper case would turn "min" into "MİN" and miss "MIN".
    const qsizetype row = table.byCode.value(code.toUpper(), table.defaultRow);
    // `at` needs a position inside the list; both possible values, a hash entry and `defaultRow`,
    // were taken from this same list while it was built.
    return table.records.at(row);
}

} // namespace

// The description is returned untrimmed, so "FTK" gives "Ayak Kare " with its trailing blank. For
// an unknown code this is the default unit's name, not an empty text.
QString UnitEntity::getName(const QString &code)
{
    return srFindUnit(code).get(QStringLiteral("description")).toString();
}

// A miss looks like a hit on the default unit. A caller that must tell them apart has to compare
// the record's "code" with the upper-cased code it asked for.
core::ServerRecord UnitEntity::getUnit(const QString &code)
{
    return srFindUnit(code);
}

// Hands out the shared list itself, in the order of the rows above, without copying it. The first
// call to any of these three methods builds the table.
const QList<core::ServerRecord> &UnitEntity::units()
{
    return srUnitTable().records;
}

} // namespace stock
