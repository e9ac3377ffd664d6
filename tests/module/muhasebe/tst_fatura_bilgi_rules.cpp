// The billing party's rules: the form's prefill from a person or a company, its save checks in
// their order, the map it sends, and the check of a party before an e-invoice is sent, whose
// e-mail pattern must be one Qt's engine accepts.

#include "module/muhasebe/model/fatura_bilgi_rules.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

using namespace muhasebe;

namespace {
// Inserts each key with an empty text first, so a missing value and an empty one look the same to
// the rules. The alias is left empty: a person passes the form checks without it, a company
// doesn't.
PartyFields validPerson()
{
    PartyFields f;
    for (const QString &key : faturaBilgiKeys())
        f.insert(key, QString());
    f["name"] = "Ayşe";
    f["receiverPersonSurName"] = "Kaya";
    f["identificationNumber"] = "12345678901";
    f["receiverStreet"] = "Bağdat Cd.";
    f["receiverDistrict"] = "Kadıköy";
    f["receiverCity"] = "İstanbul";
    return f;
}

// The same person as a stored record, with the keys at the top level, as validateCustomerData
// reads them. It has no receiverTaxOffice, which a person may lack when an e-invoice is sent.
QJsonObject validStoredPerson()
{
    return QJsonObject{{"objectId", "fb1"},
                       {"name", "Ayşe"},
                       {"receiverPersonSurName", "Kaya"},
                       {"receiverEmail", "ayse.kaya@ornek.com.tr"},
                       {"alias", "urn:mail:defaultpk@ornek.com"},
                       {"identificationNumber", "12345678901"},
                       {"receiverStreet", "Bağdat Cd."},
                       {"receiverBuildingNumber", "12"},
                       {"receiverDistrict", "Kadıköy"},
                       {"receiverCity", "İstanbul"},
                       {"receiverCountry", "Türkiye"}};
}
} // namespace

// Calls the rule functions directly, with no server and no widgets. The two table-driven cases
// start from a valid party and change one field per row, so a refusal can be traced to that field.
class TestFaturaBilgiRules : public QObject
{
    Q_OBJECT
private slots:
    // The kind decides which source keys are read. For the company, companyName wins over name and
    // vergiNo over vatandaslikNo, whose "x" would show up at once if it were taken.
    void prefill()
    {
        const QJsonObject company{{"isCompany", true},    {"companyName", "Demo Spor A.Ş."},
                                  {"name", "Ali"},        {"vergiNo", "1234567890"},
                                  {"vatandaslikNo", "x"}, {"vergiDaire", "Kozyatağı"}};
        PartyFields f = prefillFromCustomer(company);
        QCOMPARE(f["name"], QStringLiteral("Demo Spor A.Ş."));
        QCOMPARE(f["identificationNumber"], QStringLiteral("1234567890"));
        QCOMPARE(f["receiverTaxOffice"], QStringLiteral("Kozyatağı"));
        QCOMPARE(f["receiverCountry"], QStringLiteral("Türkiye"));
        // The three-digit identity is copied as it stands: the prefill doesn't judge values, that
        // is left to the save checks.
        const QJsonObject person{{"name", "Ali"},
                                 {"surname", "Veli"},
                                 {"vatandaslikNo", "111"},
                                 {"vergiDaire", "Kadıköy"}};
        f = prefillFromCustomer(person);
        QCOMPARE(f["name"], QStringLiteral("Ali"));
        QCOMPARE(f["receiverPersonSurName"], QStringLiteral("Veli"));
        QCOMPARE(f["identificationNumber"], QStringLiteral("111"));
        // The tax office is prefilled for a person as well and sent with the map.
        QCOMPARE(partyMap(false, f).value("receiverTaxOffice").toString(),
                 QStringLiteral("Kadıköy"));
    }

    // Only the stored tip makes a party a company; a record without one counts as a person.
    void storedParty()
    {
        QVERIFY(!storedPartyIsCompany(QJsonObject{}));
        QVERIFY(!storedPartyIsCompany(QJsonObject{{"tip", "gercek"}}));
        QVERIFY(storedPartyIsCompany(QJsonObject{{"tip", "tuzel"}}));
        // A stored party with no texts still gives the full set of 19 keys, all lookups by key
        // therefore working. Unlike the prefill from a customer, it leaves the country empty and
        // does not put in the default.
        const PartyFields empty = fieldsOfStoredParty(QJsonObject{{"tip", "tuzel"}});
        QCOMPARE(empty.size(), 19);
        QVERIFY(empty.value("receiverCountry").isEmpty());
        // Here the texts sit in a nested "bilgiler" object. Reading them and building the map
        // again must bring back the door number and a country other than the default, or editing a
        // party would lose or change them.
        const PartyFields hidden = fieldsOfStoredParty(
            QJsonObject{{"bilgiler", QJsonObject{{"receiverDoorNumber", "4"},
                                                 {"receiverCountry", "Almanya"}}}});
        const core::OrderedJsonObject map = partyMap(false, hidden);
        QCOMPARE(map.value("receiverDoorNumber").toString(), QStringLiteral("4"));
        QCOMPARE(map.value("receiverCountry").toString(), QStringLiteral("Almanya"));
    }

    // The order of the keys is part of the contract: tip first, then the keys in the order of
    // faturaBilgiKeys(). That is why the map is an OrderedJsonObject, as a QJsonObject sorts its
    // keys.
    void mapOrder()
    {
        const core::OrderedJsonObject map = partyMap(true, validPerson());
        QStringList keys{"tip"};
        keys << faturaBilgiKeys();
        QCOMPARE(map.keys(), keys);
        QCOMPARE(map.value("tip").toString(), QStringLiteral("tuzel"));
    }

    // Each row names the one field to change and the text key expected as refusal. An empty field
    // changes nothing, an empty refusal means the party is accepted.
    void formChecks_data()
    {
        QTest::addColumn<bool>("company");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("valid person") << false << ""
                                      << ""
                                      << "";
        // A single blank, not an empty text, so the name must be trimmed before it is tested.
        QTest::newRow("person name") << false << "name"
                                     << " "
                                     << "ad_bos_olamaz";
        QTest::newRow("company name") << true << "name"
                                      << ""
                                      << "sirket_adi_bos_olamaz";
        QTest::newRow("person surname") << false << "receiverPersonSurName"
                                        << ""
                                        << "soyad_bos_olamaz";
        // The surname is empty here, yet the refusal names the alias. This shows that the surname
        // check was passed over for a company and that a company needs an alias.
        QTest::newRow("company has no surname rule") << true << "receiverPersonSurName"
                                                     << ""
                                                     << "alias_bos_olamaz";
        QTest::newRow("identity empty") << false << "identificationNumber"
                                        << ""
                                        << "tc_no_bos_olamaz";
        // Blanks at the ends are dropped, and the ten digits left are accepted for a person by the
        // form. The sending check further down is stricter and refuses the same number for a
        // person.
        QTest::newRow("ten digits with blanks pass") << false << "identificationNumber"
                                                     << " 1234567890 "
                                                     << "";
        // Five digits, a blank and five digits make eleven characters, so a check of the length
        // alone would let this through. Blanks inside the number are not removed.
        QTest::newRow("blank inside") << false << "identificationNumber"
                                      << "12345 78901"
                                      << "sadece_rakam_girebilirsiniz";
        // The same twelve digits are used for the company in the next row, so the two differ only
        // in the message the kind selects.
        QTest::newRow("twelve digits") << false << "identificationNumber"
                                       << "123456789012"
                                       << "tc_no_11_karakter_olmali";
        QTest::newRow("company twelve") << true << "identificationNumber"
                                        << "123456789012"
                                        << "vkn_10_karakter_olmali";
        // This row and the two after it empty one address part each, and each part has its own
        // message.
        QTest::newRow("address") << false << "receiverStreet"
                                 << ""
                                 << "adres_bos_olamaz";
        QTest::newRow("district") << false << "receiverDistrict"
                                  << ""
                                  << "ilce_bos_olamaz";
        QTest::newRow("city") << false << "receiverCity"
                              << ""
                              << "il_bos_olamaz";
    }

    // Applies one row to a fresh valid person. Only the first refusal is returned, so the rest of
    // the party has to be valid for the row to reach the check it is about.
    void formChecks()
    {
        QFETCH(bool, company);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        PartyFields f = validPerson();
        if (!field.isEmpty())
            f[field] = value;
        // validPerson() has no alias, which would get a company refused for that reason. The
        // company rows are therefore given one, except the surname row, which relies on the alias
        // being empty.
        if (company && field != "alias")
            f["alias"] = field == "receiverPersonSurName" ? QString() : QStringLiteral("urn:x");
        // value_or turns "no refusal" into an empty text, so accepted and refused rows share one
        // comparison.
        QCOMPARE(partyFormRefusal(company, f).value_or(QString()), refusal);
    }

    // A QRegularExpression with an invalid pattern matches nothing, so the two accepted addresses
    // are what proves that the pattern compiles; the refused ones would pass with a broken pattern
    // too.
    void emailPatternCompiles()
    {
        QVERIFY(isValidEmail("ayse.kaya@ornek.com.tr"));
        QVERIFY(isValidEmail("a-b_c@x-y.io"));
        QVERIFY(!isValidEmail("ayse@ornek"));
        QVERIFY(!isValidEmail("ayse kaya@ornek.com"));
        QVERIFY(!isValidEmail("Ayse@ornek.comtr1"));
    }

    // The last column lists the expected failures as "key=message", in the order the check returns
    // them.
    void sendingCheck_data()
    {
        QTest::addColumn<QString>("documentType");
        QTest::addColumn<bool>("company");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("failed");
        QTest::newRow("valid person") << "eInvoice" << false << ""
                                      << "" << QStringList{};
        // The empty e-mail that fails two rows below for an e-invoice is accepted here, because
        // the document type is a different one.
        QTest::newRow("e-archive is not checked") << "eArchive" << false << "receiverEmail"
                                                  << "" << QStringList{};
        // A malformed e-mail and an empty one have separate messages, so this row and the next
        // can't share an expectation.
        QTest::newRow("bad e-mail") << "eInvoice" << false << "receiverEmail"
                                    << "ayse@" << QStringList{"email=gecersiz_email"};
        QTest::newRow("no e-mail") << "eInvoice" << false << "receiverEmail"
                                   << "" << QStringList{"email=email_zorunlu"};
        QTest::newRow("person ten digits")
            << "eInvoice" << false << "identificationNumber"
            << "1234567890" << QStringList{"identification=tc_11_haneli_olmali"};
        // Two failures from one change: the emptied tax office, and the stored person's
        // eleven-digit identity, which breaks the ten-digit rule once the party is treated as a
        // company. Unlike the form's checks, this one goes on after the first failure.
        QTest::newRow("company rules") << "eInvoice" << true << "receiverTaxOffice"
                                       << ""
                                       << QStringList{"identification=vkn_10_haneli_olmali",
                                                      "taxOffice=vergi_dairesi_zorunlu"};
        QTest::newRow("country") << "eInvoice" << false << "receiverCountry"
                                 << "" << QStringList{"country=ulke_zorunlu"};
    }

    // Runs a row against a fresh stored person. The kind is passed as an argument of its own and
    // is not read from the record, so the same record serves for both kinds.
    void sendingCheck()
    {
        QFETCH(QString, documentType);
        QFETCH(bool, company);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, failed);
        QJsonObject party = validStoredPerson();
        if (!field.isEmpty())
            party[field] = value;
        QStringList got;
        for (const auto &[key, message] : validateCustomerData(documentType, party, company))
            got << key + "=" + message;
        // Compares whole lists, so an extra failure or a changed order fails the row as well as a
        // missing one.
        QCOMPARE(got, failed);
    }

    // Without a party there is one failure under "general" asking for a choice, and not a list of
    // failures for fields that don't exist.
    void sendingCheckWithoutParty()
    {
        const auto failed = validateCustomerData("eInvoice", std::nullopt, false);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first, QStringLiteral("general"));
        QCOMPARE(failed.first().second, QStringLiteral("lutfen_fatura_bilgisi_secin"));
    }
};

// The generated main() pairs each case with the slot of the same name ending in _data and runs it
// once per row.
QTEST_MAIN(TestFaturaBilgiRules)
#include "tst_fatura_bilgi_rules.moc"
