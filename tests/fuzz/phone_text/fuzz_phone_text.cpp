// The stored phone text of the phone input (widget/input/phone_text.h). Properties on any text:
//   - splitStoredPhone never fails; a text it finds no dial code in is all national, with the
//     default region as the country;
//   - otherwise the country is one libphonenumber knows, the text starts with that country's
//     dial code, and the national part is the rest with only the blanks, "-" and "." right after
//     the code dropped: composeStoredPhone gives the text back (without those separators);
//   - taking the composed text apart again gives the same country and national part;
//   - isPossibleNumberFor holds for no empty number, no number holding a "+", and no region
//     without a dial code.
// Input: the first byte picks the default region (its low 3 bits) and the reading: with bit 3
// set, the second byte picks a country whose dial code goes in front of the rest, so that most
// inputs start with a known code; otherwise the rest is the stored text. The rest is read as
// UTF-8.

#include "fuzz_support.h"
#include "widget/input/phone_text.h"

using namespace widget;

namespace {

const QString kDefaults[] = {
    QStringLiteral("TR"), QStringLiteral("US"), QStringLiteral("CA"), QStringLiteral("DE"),
    QStringLiteral("GB"), QStringLiteral("JE"), QStringLiteral("xx"), QString(),
};

bool isSeparatorAfterCode(QChar c)
{
    return c.isSpace() || c == u'-' || c == u'.';
}

void checkStored(const QString &stored, const QString &defaultRegion)
{
    const StoredPhone phone = splitStoredPhone(stored, defaultRegion);
    if (phone.national == stored) {
        FUZZ_CHECK(phone.region == defaultRegion);
    } else {
        FUZZ_CHECK(isSupportedPhoneRegion(phone.region));
        const QString dialCode = dialCodeFor(phone.region);
        FUZZ_CHECK(!dialCode.isEmpty() && stored.startsWith(dialCode));
        qsizetype rest = dialCode.size();
        while (rest < stored.size() && isSeparatorAfterCode(stored.at(rest)))
            ++rest;
        FUZZ_CHECK(phone.national == stored.mid(rest));

        const QString composed = composeStoredPhone(phone.region, phone.national);
        if (phone.national.trimmed().isEmpty()) {
            FUZZ_CHECK(composed.isEmpty());
        } else {
            FUZZ_CHECK(composed == dialCode + phone.national);
            if (rest == dialCode.size())
                FUZZ_CHECK(composed == stored);
            FUZZ_CHECK(splitStoredPhone(composed, defaultRegion) == phone);
        }
    }
    if (phone.region.isEmpty() || phone.national.trimmed().isEmpty() ||
        phone.national.contains(u'+') || !isSupportedPhoneRegion(phone.region)) {
        FUZZ_CHECK(!isPossibleNumberFor(phone.region, phone.national));
    } else {
        (void)isPossibleNumberFor(phone.region, phone.national);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const uint8_t mode = input.byte();
    const QString &defaultRegion = kDefaults[mode & 7];
    QString text;
    if (mode & 8) {
        const QList<PhoneCountry> &countries = phoneCountries();
        const PhoneCountry &country = countries.at(input.byte() % countries.size());
        FUZZ_CHECK(dialCodeFor(country.region) == country.dialCode);
        text = country.dialCode;
    }
    text += QString::fromUtf8(input.rest());
    checkStored(text, defaultRegion);
    return 0;
}
