/*
 * Prepares, checks and writes out the texts of a billing party. A new or a stored party becomes a
 * PartyFields with an entry for each key of faturaBilgiKeys; partyFormRefusal stops at its first
 * fault, and partyMap writes the same keys in list order. validateCustomerData is a separate check
 * on JSON that gathers its failures in one list and has requirements of its own, such as an e-mail
 * and a building number.
 */
#include "module/muhasebe/model/fatura_bilgi_rules.h"

#include <QRegularExpression>

namespace muhasebe {

namespace {
// Numbers are accepted beside strings, and the 'f' format with no decimals keeps a long one in
// full digits: 12345678901 stays "12345678901" instead of turning into exponent form. Null,
// booleans, objects and missing keys give an empty text.
QString text(const QJsonObject &record, const QString &key)
{
    const QJsonValue value = record.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 0);
    return {};
}
} // namespace

// This list drives the prefill, the reading of a stored party and the map that is sent, so a key
// added here reaches all three, and its position is its position in the sent map.
const QStringList &faturaBilgiKeys()
{
    static const QStringList keys{
        QStringLiteral("name"),
        QStringLiteral("receiverPersonSurName"),
        QStringLiteral("identificationNumber"),
        QStringLiteral("alias"),
        QStringLiteral("registerNumber"),
        QStringLiteral("receiverStreet"),
        QStringLiteral("receiverBuildingName"),
        QStringLiteral("receiverBuildingNumber"),
        QStringLiteral("receiverDoorNumber"),
        QStringLiteral("receiverSmallTown"),
        QStringLiteral("receiverDistrict"),
        QStringLiteral("receiverZipCode"),
        QStringLiteral("receiverCity"),
        QStringLiteral("receiverCountry"),
        QStringLiteral("receiverPhoneNumber"),
        QStringLiteral("receiverFaxNumber"),
        QStringLiteral("receiverEmail"),
        QStringLiteral("receiverWebSite"),
        QStringLiteral("receiverTaxOffice"),
    };
    return keys;
}

PartyFields prefillFromCustomer(const QJsonObject &customer)
{
    // A missing or non-boolean flag counts as a person. The flag picks both the name and the
    // identity source: companyName with vergiNo, or name with vatandaslikNo.
    const bool company = customer.value(QStringLiteral("isCompany")).toBool(false);
    PartyFields fields;
    // Each key gets an entry first, and the lines below overwrite those the customer can supply.
    // District and city stay empty, so an untouched prefill does not pass partyFormRefusal.
    for (const QString &key : faturaBilgiKeys())
        fields.insert(key, QString());
    fields[QStringLiteral("name")] =
        text(customer, company ? QStringLiteral("companyName") : QStringLiteral("name"));
    fields[QStringLiteral("receiverPersonSurName")] = text(customer, QStringLiteral("surname"));
    fields[QStringLiteral("identificationNumber")] =
        text(customer, company ? QStringLiteral("vergiNo") : QStringLiteral("vatandaslikNo"));
    fields[QStringLiteral("receiverStreet")] = text(customer, QStringLiteral("faturaAdres"));
    fields[QStringLiteral("receiverCountry")] = QStringLiteral("Türkiye");
    fields[QStringLiteral("receiverPhoneNumber")] = text(customer, QStringLiteral("gsmNo"));
    fields[QStringLiteral("receiverTaxOffice")] = text(customer, QStringLiteral("vergiDaire"));
    return fields;
}

PartyFields fieldsOfStoredParty(const QJsonObject &party)
{
    const QJsonObject stored = party.value(QStringLiteral("bilgiler")).toObject();
    PartyFields fields;
    for (const QString &key : faturaBilgiKeys())
        fields.insert(key, text(stored, key));
    return fields;
}

bool storedPartyIsCompany(const QJsonObject &party)
{
    const QJsonValue tip = party.value(QStringLiteral("tip"));
    // An empty "tip" string therefore counts as a legal person, while a null or numeric one counts
    // as a person.
    return tip.isString() && tip.toString() != QLatin1String("gercek");
}

std::optional<QString> partyFormRefusal(bool company, const PartyFields &fields)
{
    // Trimmed just as partyMap trims, so a text of blanks is refused here and the checked value is
    // the one sent. A key absent from the hash reads as empty and is refused in the same way.
    const auto field = [&](const char *key) {
        return fields.value(QString::fromLatin1(key)).trimmed();
    };
    // The order of the checks decides which single message the user sees when several fields are
    // wrong.
    if (field("name").isEmpty())
        return company ? QStringLiteral("sirket_adi_bos_olamaz") : QStringLiteral("ad_bos_olamaz");
    if (!company && field("receiverPersonSurName").isEmpty())
        return QStringLiteral("soyad_bos_olamaz");
    const QString identity = field("identificationNumber");
    if (identity.isEmpty())
        return company ? QStringLiteral("vkn_bos_olamaz") : QStringLiteral("tc_no_bos_olamaz");
    if (identity.size() != 10 && identity.size() != 11)
        return company ? QStringLiteral("vkn_10_karakter_olmali")
                       : QStringLiteral("tc_no_11_karakter_olmali");
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(identity).hasMatch())
        return QStringLiteral("sadece_rakam_girebilirsiniz");
    if (company && field("alias").isEmpty())
        return QStringLiteral("alias_bos_olamaz");
    if (field("receiverStreet").isEmpty())
        return QStringLiteral("adres_bos_olamaz");
    if (field("receiverDistrict").isEmpty())
        return QStringLiteral("ilce_bos_olamaz");
    if (field("receiverCity").isEmpty())
        return QStringLiteral("il_bos_olamaz");
    return std::nullopt;
}

core::OrderedJsonObject partyMap(bool company, const PartyFields &fields)
{
    core::OrderedJsonObject map;
    // These two words are what storedPartyIsCompany tells apart when the party is read again.
    map.insert(QStringLiteral("tip"), company ? QStringLiteral("tuzel") : QStringLiteral("gercek"));
    // A key absent from `fields` is still written, as an empty text.
    for (const QString &key : faturaBilgiKeys())
        map.insert(key, fields.value(key).trimmed());
    return map;
}

bool isValidEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral("^[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,4}$"));
    return pattern.match(email).hasMatch();
}

QList<QPair<QString, QString>> validateCustomerData(const QString &documentType,
                                                    const std::optional<QJsonObject> &party,
                                                    bool company)
{
    QList<QPair<QString, QString>> failed;
    if (documentType != QLatin1String("eInvoice"))
        return failed;
    // Returning here is required, since the rules below dereference the party.
    if (!party) {
        failed.append({QStringLiteral("general"), QStringLiteral("lutfen_fatura_bilgisi_secin")});
        return failed;
    }
    // Keys are read from the top level of the party. A record that wraps them in "bilgiler" would
    // look empty and fail the required fields.
    const auto value = [&](const char *key) { return text(*party, QString::fromLatin1(key)); };
    // The empty and the malformed case of one field exclude each other in the calls below, so a
    // result key appears at most once in the list.
    const auto rule = [&](bool fails, const char *resultKey, const char *messageKey) {
        if (fails)
            failed.append({QString::fromLatin1(resultKey), QString::fromLatin1(messageKey)});
    };
    rule(value("name").isEmpty(), "name", company ? "sirket_adi_zorunlu" : "ad_zorunlu");
    const QString email = value("receiverEmail");
    rule(email.isEmpty(), "email", "email_zorunlu");
    rule(!email.isEmpty() && !isValidEmail(email), "email", "gecersiz_email");
    rule(value("alias").isEmpty(), "alias", "alias_zorunlu");
    const QString identity = value("identificationNumber");
    // The kind comes from the argument and not from the party's own "tip". A nine-digit identity
    // fails either way, but with a different message: ten digits are asked of a company, eleven of
    // a person.
    if (company) {
        rule(identity.isEmpty(), "identification", "vkn_zorunlu");
        rule(!identity.isEmpty() && identity.size() != 10, "identification",
             "vkn_10_haneli_olmali");
        rule(value("receiverTaxOffice").isEmpty(), "taxOffice", "vergi_dairesi_zorunlu");
    } else {
        rule(identity.isEmpty(), "identification", "tc_zorunlu");
        rule(!identity.isEmpty() && identity.size() != 11, "identification", "tc_11_haneli_olmali");
        rule(value("receiverPersonSurName").isEmpty(), "surname", "soyad_zorunlu");
    }
    rule(value("receiverStreet").isEmpty(), "street", "cadde_sokak_zorunlu");
    rule(value("receiverBuildingNumber").isEmpty(), "buildingNumber", "bina_no_zorunlu");
    rule(value("receiverDistrict").isEmpty(), "district", "ilce_zorunlu");
    rule(value("receiverCity").isEmpty(), "city", "il_zorunlu");
    rule(value("receiverCountry").isEmpty(), "country", "ulke_zorunlu");
    return failed;
}

} // namespace muhasebe
