/*
 * Answers phone number questions through libphonenumber and hands the answers out as one constant
 * table of function pointers. Each lambda converts between Qt's and the standard library's types,
 * so no libphonenumber type crosses the table. An exported C function gives out the table's
 * address.
 */
#include "widget/input/phone_numbers_entry.h"

#include <list>
#include <phonenumbers/phonenumberutil.h>
#include <set>
#include <string>

namespace widget {

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

const PhoneNumberUtil &util()
{
    return *PhoneNumberUtil::GetInstance();
}

// "ZZ" names no default country, so the text must carry its own "+" and calling code:
// "+905321234567" parses, "05321234567" does not.
bool parse(const QString &number, PhoneNumber *parsed)
{
    return util().Parse(number.toStdString(), "ZZ", parsed) == PhoneNumberUtil::NO_PARSING_ERROR;
}

// Filled by position: the lambdas must keep the field order of PhoneNumbersEntry.
const PhoneNumbersEntry kEntry{
    [] {
        std::set<std::string> codes;
        util().GetSupportedRegions(&codes);
        QStringList regions;
        for (const std::string &code : codes)
            regions.append(QString::fromStdString(code));
        return regions;
    },
    [](int callingCode) {
        std::string region;
        util().GetRegionCodeForCountryCode(callingCode, &region);
        return QString::fromStdString(region);
    },
    [](int callingCode) {
        std::list<std::string> sharing;
        // An unassigned code leaves the list empty.
        util().GetRegionCodesForCountryCallingCode(callingCode, &sharing);
        QStringList regions;
        for (const std::string &code : sharing)
            regions.append(QString::fromStdString(code));
        return regions;
    },
    [](const QString &region) { return util().GetCountryCodeForRegion(region.toStdString()); },
    [](const QString &number, int *callingCode, QString *region) {
        PhoneNumber parsed;
        if (!parse(number, &parsed))
            return false;
        *callingCode = parsed.country_code();
        std::string own;
        // A parsed number that fits no region yields "ZZ" here and the lambda still returns true,
        // so callers must check the region.
        util().GetRegionCodeForNumber(parsed, &own);
        *region = QString::fromStdString(own);
        return true;
    },
    [](const QString &number) {
        PhoneNumber parsed;
        return parse(number, &parsed) &&
               util().IsPossibleNumberForType(parsed, PhoneNumberUtil::FIXED_LINE_OR_MOBILE);
    },
};

} // namespace

} // namespace widget

// The unmangled name allows lookup by plain string; the untyped pointer refers to static data that
// callers must not free.
extern "C" Q_DECL_EXPORT const void *stravon_phone_numbers_entry()
{
    return &widget::kEntry;
}
