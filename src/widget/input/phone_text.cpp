#include "widget/input/phone_text.h"

#include "core/app/plugin_library.h"
#include "widget/input/phone_numbers_entry.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace widget {

namespace {

//! libphonenumber, loaded on first use. Without it (the library could not be loaded, which is
//! logged once) no region is known: stored texts keep their digits, and nothing is checked.
const PhoneNumbersEntry *numbers()
{
    static const PhoneNumbersEntry *const entry =
        core::pluginTable<PhoneNumbersEntry>(kPhoneNumbersLibrary);
    return entry;
}

const QSet<QString> &supportedRegions()
{
    static const QSet<QString> regions = [] {
        QSet<QString> result;
        if (const PhoneNumbersEntry *entry = numbers()) {
            for (const QString &code : entry->supportedRegions())
                result.insert(code);
        }
        return result;
    }();
    return regions;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The country that owns a calling code, or an empty text when no country does (unassigned, or
// one of the non-geographic codes such as +800, whose "region" is "001").
QString mainRegionFor(int callingCode)
{
    if (supportedRegions().isEmpty())
        return {};
    const QString code = numbers()->regionForCallingCode(callingCode);
    return supportedRegions().contains(code) ? code : QString();
}

// The country of a code that several countries share (+1, +7, +44, ...): the one in which the
// number is valid, else the default region when it shares the code, else the code's main one.
QString regionSharingCode(int callingCode, const QString &national, const QString &defaultRegion,
                          const QString &mainRegion)
{
    const QStringList sharing = numbers()->regionsSharingCallingCode(callingCode);
    if (sharing.size() < 2)
        return mainRegion;
    const auto shares = [&sharing](const QString &region) { return sharing.contains(region); };
    QString digits;
    for (const QChar c : national) {
        if (c.isDigit())
            digits.append(QChar(u'0' + c.digitValue()));
    }
    // libphonenumber reads at most 17 national digits; anything longer cannot be valid anyway.
    if (!digits.isEmpty() && digits.size() <= 17) {
        int parsedCode = 0;
        QString region;
        if (numbers()->parseInternational(u'+' + QString::number(callingCode) + digits, &parsedCode,
                                          &region) &&
            parsedCode == callingCode && supportedRegions().contains(region) && shares(region))
            return region;
    }
    const QString preferred = defaultRegion.toUpper();
    if (shares(preferred))
        return preferred;
    return mainRegion;
}

bool isSeparatorAfterCode(QChar c)
{
    return c.isSpace() || c == u'-' || c == u'.';
}

} // namespace

StoredPhone splitStoredPhone(const QString &stored, const QString &defaultRegion)
{
    // No calling code starts with 0: "+093" must not read as Afghanistan's 93.
    if (!stored.startsWith(u'+') || stored.startsWith(QStringLiteral("+0")))
        return {defaultRegion, stored};
    // Calling codes are one to three digits and none is the start of another, so the first
    // length that names a country is the code.
    for (int length = 1; length <= 3 && length < stored.size(); ++length) {
        if (!isAsciiDigit(stored.at(length)))
            break;
        const int callingCode = QStringView(stored).mid(1, length).toInt();
        const QString mainRegion = mainRegionFor(callingCode);
        if (mainRegion.isEmpty())
            continue;
        qsizetype rest = 1 + length;
        while (rest < stored.size() && isSeparatorAfterCode(stored.at(rest)))
            ++rest;
        const QString national = stored.mid(rest);
        return {regionSharingCode(callingCode, national, defaultRegion, mainRegion), national};
    }
    return {defaultRegion, stored};
}

bool isSupportedPhoneRegion(const QString &region)
{
    return supportedRegions().contains(region.toUpper());
}

QString dialCodeFor(const QString &region)
{
    const QString code = region.toUpper();
    if (!supportedRegions().contains(code))
        return {};
    return u'+' + QString::number(numbers()->callingCodeForRegion(code));
}

QString composeStoredPhone(const QString &region, const QString &national)
{
    if (national.trimmed().isEmpty())
        return {};
    return dialCodeFor(region) + national;
}

bool isPossibleNumberFor(const QString &region, const QString &national)
{
    const QString dialCode = dialCodeFor(region);
    if (dialCode.isEmpty() || national.trimmed().isEmpty())
        return false;
    // Only digits and the usual separators: libphonenumber would read letters as a vanity
    // number, and a "+" would make the stored text dial another country.
    for (const QChar c : national) {
        if (!c.isDigit() && !c.isSpace() && !QStringView(u"-().").contains(c))
            return false;
    }
    // What is tested is the text that gets stored, read as an international number.
    const QString stored = dialCode + national;
    int callingCode = 0;
    QString ownRegion;
    if (!numbers()->parseInternational(stored, &callingCode, &ownRegion))
        return false;
    if (u'+' + QString::number(callingCode) != dialCode)
        return false;
    // Fixed-line and mobile lengths only: the general lengths of some countries also cover
    // service numbers, which would let a dial code typed twice ("90532...") pass for Turkey.
    return numbers()->isPossibleFixedOrMobile(stored);
}

QString flagEmoji(const QString &region)
{
    if (region.size() != 2)
        return {};
    char32_t symbols[2];
    for (int i = 0; i < 2; ++i) {
        const QChar letter = region.at(i).toUpper();
        if (letter < u'A' || letter > u'Z')
            return {};
        symbols[i] = U'\U0001F1E6' + char32_t(letter.unicode() - u'A');
    }
    return QString::fromUcs4(symbols, 2);
}

const QList<PhoneCountry> &phoneCountries()
{
    static const QList<PhoneCountry> countries = [] {
        QList<PhoneCountry> list;
        for (const QString &region : supportedRegions()) {
            const QLocale::Territory territory = QLocale::codeToTerritory(region);
            const QString name =
                territory == QLocale::AnyTerritory ? region : QLocale::territoryToString(territory);
            list.append({region, name, dialCodeFor(region), flagEmoji(region)});
        }
        QCollator collator{QLocale(QLocale::English)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(list.begin(), list.end(), [&collator](const auto &a, const auto &b) {
            const int order = collator.compare(a.name, b.name);
            return order != 0 ? order < 0 : a.region < b.region;
        });
        return list;
    }();
    return countries;
}

} // namespace widget
