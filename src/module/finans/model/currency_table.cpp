/*
 * Builds one shared table of currencies from a constant array of UTF-16 literals and answers
 * symbol lookups from it. The first call that needs the table builds it; later calls read the same
 * object and nothing changes it. A lookup runs from the upper-cased code through a hash to a row
 * position, and from there to the record's icon. The money text takes its symbol from that same
 * lookup, so both treat empty and unknown codes alike.
 */
#include "module/finans/model/currency_table.h"

#include <QHash>
#include <iterator>

namespace finans {

namespace {

// Holds pointers to string literals and nothing that allocates, so the whole array can be
// constexpr; the QString copies are made when the table is built.
struct CurrencyTableRow
{
    // Must be upper case: getIcon upper-cases what it is given and then looks for an exact match,
    // so a lower-case code here would never be found.
    const char16_t *code;
    const char16_t *name;
    // May be several characters long and may mix letters of a right-to-left script with full
    // stops, which is why withIcon inspects the text before joining it to an amount.
    const char16_t *icon;
};

// In code order. Symbols are in logical (stored) order; those of right-to-left scripts are
// written as code points so that no editor shows them reordered.
constexpr CurrencyTableRow kCurrencyTableRows[] = {
    {u"AED", u"Birleşik Arap Emirlikleri dirhemi", u"\u062F.\u0625"},
    {u"AFN", u"Afgan afganisi", u"\u060B"},
    {u"ALL", u"Arnavut leki", u"L"},
    {u"AMD", u"Ermeni dramı", u"\u058F"},
    {u"ANG", u"Hollanda Antilleri guldeni", u"\u0192"},
    {u"AOA", u"Angola kvanzası", u"Kz"},
    {u"ARS", u"Arjantin pesosu", u"$"},
    {u"AUD", u"Avustralya doları", u"$"},
    {u"AWG", u"Aruba florini", u"\u0192"},
    {u"AZN", u"Azerbaycan manatı", u"\u20BC"},
    {u"BAM", u"Bosna-Hersek değiştirilebilir markı", u"KM"},
    {u"BBD", u"Barbados doları", u"$"},
    {u"BDT", u"Bangladeş takası", u"\u09F3"},
    {u"BGN", u"Bulgar levası", u"\u043B\u0432"},
    {u"BHD", u"Bahreyn dinarı", u".\u062F.\u0628"},
    {u"BIF", u"Burundi frangı", u"Fr"},
    {u"BMD", u"Bermuda doları", u"$"},
    {u"BND", u"Brunei doları", u"$"},
    {u"BOB", u"Bolivya bolivyanosu", u"Bs."},
    {u"BRL", u"Brezilya reali", u"R$"},
    {u"BSD", u"Bahama doları", u"$"},
    {u"BTN", u"Butan ngultrumu", u"Nu."},
    {u"BWP", u"Botsvana pulası", u"P"},
    {u"BYN", u"Belarus rublesi", u"Br"},
    {u"BZD", u"Belize doları", u"$"},
    {u"CAD", u"Kanada doları", u"$"},
    {u"CDF", u"Kongo frangı", u"Fr"},
    {u"CHF", u"İsviçre frangı", u"Fr"},
    {u"CLP", u"Şili pesosu", u"$"},
    {u"CNY", u"Çin yuanı", u"\u00A5"},
    {u"COP", u"Kolombiya pesosu", u"$"},
    {u"CRC", u"Kosta Rika kolonu", u"\u20A1"},
    {u"CUP", u"Küba pesosu", u"$"},
    {u"CVE", u"Yeşil Burun Adaları eskudosu", u"$"},
    {u"CZK", u"Çek korunası", u"K\u010D"},
    {u"DJF", u"Cibuti frangı", u"Fr"},
    {u"DKK", u"Danimarka kronu", u"kr"},
    {u"DOP", u"Dominik pesosu", u"$"},
    {u"DZD", u"Cezayir dinarı", u"\u062F.\u062C"},
    {u"EGP", u"Mısır lirası", u"\u00A3"},
    {u"ERN", u"Eritre nakfası", u"Nfk"},
    {u"ETB", u"Etiyopya birri", u"Br"},
    {u"EUR", u"Euro", u"\u20AC"},
    {u"FJD", u"Fiji doları", u"$"},
    {u"FKP", u"Falkland Adaları poundu", u"\u00A3"},
    {u"GBP", u"İngiliz sterlini", u"\u00A3"},
    {u"GEL", u"Gürcü larisi", u"\u20BE"},
    {u"GHS", u"Gana sedisi", u"\u20B5"},
    {u"GIP", u"Cebelitarık poundu", u"\u00A3"},
    {u"GMD", u"Gambiya dalasisi", u"D"},
    {u"GNF", u"Gine frangı", u"Fr"},
    {u"GTQ", u"Guatemala ketzali", u"Q"},
    {u"GYD", u"Guyana doları", u"$"},
    {u"HKD", u"Hong Kong doları", u"$"},
    {u"HNL", u"Honduras lempirası", u"L"},
    {u"HRK", u"Hırvatistan kunası", u"kn"},
    {u"HTG", u"Haiti gurdu", u"G"},
    {u"HUF", u"Macar forinti", u"Ft"},
    {u"IDR", u"Endonezya rupisi", u"Rp"},
    {u"ILS", u"İsrail yeni şekeli", u"\u20AA"},
    {u"INR", u"Hindistan rupisi", u"\u20B9"},
    {u"IQD", u"Irak dinarı", u"\u0639.\u062F"},
    {u"IRR", u"İran riyali", u"\uFDFC"},
    {u"ISK", u"İzlanda kronu", u"kr"},
    {u"JMD", u"Jamaika doları", u"$"},
    {u"JOD", u"Ürdün dinarı", u"\u062F.\u0627"},
    {u"JPY", u"Japon yeni", u"\u00A5"},
    {u"KES", u"Kenya şilini", u"Sh"},
    {u"KGS", u"Kırgızistan somu", u"\u0441\u043E\u043C"},
    {u"KHR", u"Kamboçya rieli", u"\u17DB"},
    {u"KMF", u"Komor frangı", u"Fr"},
    {u"KPW", u"Kuzey Kore wonu", u"\u20A9"},
    {u"KRW", u"Güney Kore wonu", u"\u20A9"},
    {u"KWD", u"Kuveyt dinarı", u"\u062F.\u0643"},
    {u"KYD", u"Cayman Adaları doları", u"$"},
    {u"KZT", u"Kazakistan tengesi", u"\u20B8"},
    {u"LAK", u"Laos kipi", u"\u20AD"},
    {u"LBP", u"Lübnan lirası", u"\u0644.\u0644"},
    {u"LKR", u"Sri Lanka rupisi", u"Rs"},
    {u"LRD", u"Liberya doları", u"$"},
    {u"LSL", u"Lesotho lotisi", u"L"},
    {u"LYD", u"Libya dinarı", u"\u0644.\u062F"},
    {u"MAD", u"Fas dirhemi", u"\u062F.\u0645."},
    {u"MDL", u"Moldova leyi", u"L"},
    {u"MGA", u"Madagaskar ariarisi", u"Ar"},
    {u"MKD", u"Makedon dinarı", u"\u0434\u0435\u043D"},
    {u"MMK", u"Myanmar kyatı", u"Ks"},
    {u"MNT", u"Moğol tugriki", u"\u20AE"},
    {u"MOP", u"Makao patakası", u"P"},
    {u"MRU", u"Moritanya ugiyası", u"UM"},
    {u"MUR", u"Mauritius rupisi", u"\u20A8"},
    {u"MVR", u"Maldiv rufiyası", u"\u0783"},
    {u"MWK", u"Malavi kvaçası", u"MK"},
    {u"MXN", u"Meksika pesosu", u"$"},
    {u"MYR", u"Malezya ringgiti", u"RM"},
    {u"MZN", u"Mozambik metikali", u"MTn"},
    {u"NAD", u"Namibya doları", u"$"},
    {u"NGN", u"Nijerya nairası", u"\u20A6"},
    {u"NIO", u"Nikaragua kordobası", u"C$"},
    {u"NOK", u"Norveç kronu", u"kr"},
    {u"NPR", u"Nepal rupisi", u"\u20A8"},
    {u"NZD", u"Yeni Zelanda doları", u"$"},
    {u"OMR", u"Umman riyali", u"\u0631.\u0639."},
    {u"PAB", u"Panama balboası", u"B/."},
    {u"PEN", u"Peru solu", u"S/."},
    {u"PGK", u"Papua Yeni Gine kinası", u"K"},
    {u"PHP", u"Filipin pesosu", u"\u20B1"},
    {u"PKR", u"Pakistan rupisi", u"\u20A8"},
    {u"PLN", u"Polonya zlotisi", u"z\u0142"},
    {u"PYG", u"Paraguay guaranisi", u"\u20B2"},
    {u"QAR", u"Katar riyali", u"\u0631.\u0642"},
    {u"RON", u"Rumen leyi", u"lei"},
    {u"RSD", u"Sırp dinarı", u"\u0434\u0438\u043D."},
    {u"RUB", u"Rus rublesi", u"\u20BD"},
    {u"RWF", u"Ruanda frangı", u"Fr"},
    {u"SAR", u"Suudi Arabistan riyali", u"\uFDFC"},
    {u"SBD", u"Solomon Adaları doları", u"$"},
    {u"SCR", u"Seyşeller rupisi", u"\u20A8"},
    {u"SDG", u"Sudan poundu", u"\u00A3"},
    {u"SEK", u"İsveç kronu", u"kr"},
    {u"SGD", u"Singapur doları", u"$"},
    {u"SHP", u"Saint Helena poundu", u"\u00A3"},
    {u"SLL", u"Sierra Leone leonesi", u"Le"},
    {u"SOS", u"Somali şilini", u"Sh"},
    {u"SRD", u"Surinam doları", u"$"},
    {u"SSP", u"Güney Sudan poundu", u"\u00A3"},
    {u"STN", u"São Tomé ve Príncipe dobrası", u"Db"},
    {u"SVC", u"El Salvador kolonu", u"$"},
    {u"SYP", u"Suriye lirası", u"\u00A3"},
    {u"SZL", u"Esvatini lilangenisi", u"L"},
    {u"THB", u"Tayland bahtı", u"\u0E3F"},
    {u"TJS", u"Tacikistan somonisi", u"\u0405\u041C"},
    {u"TMT", u"Türkmenistan manatı", u"m"},
    {u"TND", u"Tunus dinarı", u"\u062F.\u062A"},
    {u"TOP", u"Tonga paʻangası", u"T$"},
    {u"TRY", u"Türk lirası", u"\u20BA"},
    {u"TTD", u"Trinidad ve Tobago doları", u"$"},
    {u"TWD", u"Yeni Tayvan doları", u"NT$"},
    {u"TZS", u"Tanzanya şilini", u"Sh"},
    {u"UAH", u"Ukrayna grivnası", u"\u20B4"},
    {u"UGX", u"Uganda şilini", u"Sh"},
    {u"USD", u"Amerikan doları", u"$"},
    {u"UYU", u"Uruguay pesosu", u"$"},
    {u"UZS", u"Özbekistan somu", u"\u0441\u045E\u043C"},
    {u"VES", u"Venezuela bolívarı", u"Bs.S"},
    {u"VND", u"Vietnam dongu", u"\u20AB"},
    {u"VUV", u"Vanuatu vatusu", u"Vt"},
    {u"WST", u"Samoa talası", u"T$"},
    {u"XAF", u"CFA frangı BEAC", u"Fr"},
    {u"XCD", u"Doğu Karayip doları", u"$"},
    {u"XOF", u"CFA frangı BCEAO", u"Fr"},
    {u"XPF", u"CFP frangı", u"Fr"},
    {u"YER", u"Yemen riyali", u"\uFDFC"},
    {u"ZAR", u"Güney Afrika randı", u"R"},
    {u"ZMW", u"Zambiya kvaçası", u"ZK"},
    {u"ZWL", u"Zimbabve doları", u"$"},
};

// The records and the index into them, filled together. The index stores positions, so sorting,
// inserting or removing rows without rebuilding it would hand out another currency's symbol.
struct CurrencyTable
{
    QList<core::ServerRecord> rows;
    // Position in `rows` by upper-case code. Codes must be unique: a repeated one would overwrite
    // the earlier position, while both records stayed in the list.
    QHash<QString, qsizetype> rowOfCode;
};

// The table lives in a function-local static, so it is built once, even when several threads make
// the first call together. The returned reference stays valid until static objects are destroyed
// at exit.
const CurrencyTable &currencyTable()
{
    // The lambda is run at once; it lets the table be filled step by step and still be const
    // afterwards.
    static const CurrencyTable table = [] {
        CurrencyTable built;
        // The size comes from the array itself, so adding a currency means adding its line and no
        // count to adjust.
        built.rows.reserve(std::size(kCurrencyTableRows));
        for (const CurrencyTableRow &row : kCurrencyTableRows) {
            // Without a length, fromUtf16 reads up to the terminating null, which a string literal
            // has.
            const QString code = QString::fromUtf16(row.code);
            // The size before the append is the position this row is about to take: 0 for "AED", 1
            // for "AFN". With the two statements swapped, each code would point one row too far
            // and the last one past the end.
            built.rowOfCode.insert(code, built.rows.size());
            built.rows.append(core::ServerRecord(
                CurrencyEntity::kClassName,
                QJsonObject{{QStringLiteral("code"), code},
                            {QStringLiteral("name"), QString::fromUtf16(row.name)},
                            {QStringLiteral("icon"), QString::fromUtf16(row.icon)}}));
        }
        return built;
    }();
    return table;
}

// The field name must stay the same as the key written when the table is built; currencies() also
// gives these records to callers, who read the field by that name.
QString currencyTableIcon(const core::ServerRecord &row)
{
    return row.get(QStringLiteral("icon")).toString();
}

// One strongly right-to-left character is enough. The whole text is searched because a symbol can
// begin with a neutral character: the one for "BHD" starts with a full stop, so a test of the
// first character alone would miss it. Signs such as "$" or "₪" are not strongly directional and
// give false.
bool currencyTableIsRightToLeft(const QString &text)
{
    for (const QChar c : text) {
        const QChar::Direction direction = c.direction();
        // DirR covers scripts such as Hebrew, DirAL the Arabic letters; the symbols in Arabic
        // script are found only through the second.
        if (direction == QChar::DirR || direction == QChar::DirAL)
            return true;
    }
    return false;
}

} // namespace

// Gives one of three results: "" leads to the row of the fallback code, "usd" becomes "USD" and
// finds "$", and "xyz" is not in the table and comes back as "XYZ". Blanks are kept, so " usd" is
// not found either and returns as " USD".
QString CurrencyEntity::getIcon(const QString &code)
{
    const CurrencyTable &table = currencyTable();
    // The fallback code must keep its row in the table: value() yields 0 for a missing key, which
    // would silently pick the first row's symbol.
    if (code.isEmpty())
        return currencyTableIcon(table.rows.at(table.rowOfCode.value(kFallbackCode)));
    // QString::toUpper follows Unicode's own mapping, never the locale's (no Turkish "İ").
    const QString key = code.toUpper();
    // constFind answers both whether the code exists and where its row is in one lookup, so
    // position 0 is not confused with a missing code.
    const auto found = table.rowOfCode.constFind(key);
    if (found == table.rowOfCode.constEnd())
        return key;
    return currencyTableIcon(table.rows.at(*found));
}

// The amount comes first, with no space between: "12,50" with "TRY" gives "12,50₺", and with the
// unknown "xyz" gives "12,50XYZ". The amount text is taken as it is, neither parsed nor formatted.
QString CurrencyEntity::withIcon(const QString &amountText, const QString &code)
{
    const QString icon = getIcon(code);
    // The test looks at the symbol and not at the code, so it also covers a code returned in place
    // of a symbol; Latin letters pass without isolate characters. The isolate encloses the symbol
    // alone and must be closed, or it would reach into text appended later.
    if (!currencyTableIsRightToLeft(icon))
        return amountText + icon;
    // U+2067 RIGHT-TO-LEFT ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE
    return amountText + QChar(0x2067) + icon + QChar(0x2069);
}

// Hands out the list that the index points into, by const reference and without a copy.
const QList<core::ServerRecord> &CurrencyEntity::currencies()
{
    return currencyTable().rows;
}

} // namespace finans
