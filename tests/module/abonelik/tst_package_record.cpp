// The package record: numbers as texts and back, a stored package read into the form's values
// (each kind of key, what a failure leaves), and the create and update bodies written from them
// (key order, what is left out, null, [] and "", the package kind and the stored sale limits).

#include "module/abonelik/model/package_numbers.h"
#include "module/abonelik/model/package_record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace abonelik;

namespace {

// Builds one list item with the two fields the fixtures use: an objectId and a display name made
// from it, so entry("katA") holds "katA" and "katA adı". The name's key is a parameter because the
// lists do not agree on it; the default "name" fits the lists that pass nothing else.
QJsonObject entry(const QString &id, const QString &nameKey = QStringLiteral("name"))
{
    return {{QStringLiteral("objectId"), id}, {nameKey, QString(id + QStringLiteral(" adı"))}};
}

// One of each list; the ids say which list they are in.
PackageLists fixtureLists()
{
    PackageLists lists;
    lists.kategoriler = {entry(QStringLiteral("katA")), entry(QStringLiteral("katB"))};
    // Branches carry their name under "branchName", and the first turnstile list below uses
    // "nameSurname". The fixture keeps those keys so that the items have the shape of their own
    // list.
    lists.subeler = {entry(QStringLiteral("subeA"), QStringLiteral("branchName"))};
    lists.sozlesmeler = {entry(QStringLiteral("sozA"))};
    lists.allPackets = {entry(QStringLiteral("p1")), entry(QStringLiteral("p2"))};
    lists.hizmetler = {entry(QStringLiteral("h1")), entry(QStringLiteral("h2"))};
    // The two turnstile lists hold one id each, t1 here and t2 in the next. A device id found in
    // either one counts as listed, which the device test relies on.
    lists.v1Turnikeler = {entry(QStringLiteral("t1"), QStringLiteral("nameSurname"))};
    lists.v2Turnikeler = {entry(QStringLiteral("t2"))};
    return lists;
}

// Parses fixture text into an object. A syntax error ends the whole run through qFatal, because
// QVERIFY and QCOMPARE leave a function with a bare return and so cannot be used in a helper that
// returns a value. Valid JSON whose top level is an array passes the check and gives an empty
// object, so fixtures must be written as objects.
QJsonObject json(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad fixture JSON: %s", qPrintable(error.errorString()));
    return document.object();
}

// Turns a form's texts into the numbers the body writers take. A text that does not read is a
// mistake in the fixture here and ends the run with the key's name; the refusals themselves are
// tested in unreadableNumbersAreNamed. withPrice is true for a create body and false for an update
// body, where the price is neither read nor sent.
PackageNumbers numbersOf(const PackageTexts &texts, bool withPrice)
{
    const NumberReading reading = readPackageNumbers(texts, withPrice);
    if (reading.unreadableKey)
        qFatal("fixture input does not read: %s", qPrintable(*reading.unreadableKey));
    return reading.numbers;
}

// A form that holds a value in every input, switch, choice and list.
PackageForm fullForm()
{
    // The values are picked so that the bodies show a conversion: the name has spaces to trim,
    // "1500,50" has a decimal comma, "1200.0" must come out as 1200, and the cancellation limit of
    // "1.5" hours must become 90 minutes.
    PackageForm form;
    form.type = kTypeSeans;
    PackageTexts &t = form.texts;
    t.name = QStringLiteral("  PT 10  ");
    t.price = QStringLiteral("1500,50");
    t.oldPrice = QStringLiteral("1750");
    t.expiryDateLimit = QStringLiteral("60");
    t.seansCredit = QStringLiteral("10");
    t.seansDuration = QStringLiteral("45");
    t.dondurmaHakki = QStringLiteral("2");
    t.dondurmaHakkiGunSayisi = QStringLiteral("15");
    t.aileKullaniciSayisi = QStringLiteral("3");
    t.sira = QStringLiteral("4");
    t.antrenorCommission = QStringLiteral("12.5");
    t.antrenorSeansHakedis = QStringLiteral("150");
    t.maxSeansIptalHakki = QStringLiteral("2");
    t.seansIptalSureLimiti = QStringLiteral("1.5");
    t.sinirliGecisSuresi = QStringLiteral("30");
    t.dipFiyat = QStringLiteral("1200.0");
    form.switches.isCreditable = true;
    form.switches.decreaseCredit = true;
    // Filled by position: category, branch, contract, first gift, second gift. The gifts are two
    // different packages so that a swap of the two would show in the bodies.
    form.choices = {QStringLiteral("katA"), QStringLiteral("subeA"), QStringLiteral("sozA"),
                    QStringLiteral("p1"), QStringLiteral("p2")};
    form.deviceIdList = {QStringLiteral("t1"), QStringLiteral("t2")};
    form.hizmetIdList = {QStringLiteral("h2")};
    return form;
}

// The keys a create body holds even for a form with nothing but a name, in the order they are
// written. Optional keys follow this block when they have a value, and "data" closes the body,
// which is why it is missing here and appended by the tests. The comparison is by position, so
// moving a key in the writer means moving it here.
const QStringList kCreateFixedKeys = {"name",
                                      "price",
                                      "code",
                                      "aySonuSinirla",
                                      "onlineSale",
                                      "blockSale",
                                      "seansliAktifkenSerbestGecir",
                                      "randevuSaatiDisindaEngelle",
                                      "randevuGunleriKredisizGec",
                                      "sinirliSureliGecisPaketi",
                                      "dondurmaBozHakIade",
                                      "ailePaketi",
                                      "mobilDondurmaBoz",
                                      "aboneDondurabilir",
                                      "deviceSelectActive",
                                      "sira",
                                      "dipFiyat",
                                      "mazeretsizMazeretHakkiKullan",
                                      "multiCategory",
                                      "forcedPacketGroup",
                                      "isPt",
                                      "isStudio",
                                      "isGym",
                                      "isSchool",
                                      "seanslariIptalEdilebilir",
                                      "gunTekKullanim",
                                      "kullanimdanSonraSerbest",
                                      "singleCoach",
                                      "multiCoach",
                                      "isCreditable",
                                      "type",
                                      "decreaseCredit",
                                      "kredisizPaketSuresinceGecir",
                                      "dondurulabilir",
                                      "transferable",
                                      "iptaledilebilir",
                                      "subeKisitlama"};

// The keys an update body holds whatever the form contains, in written order. It differs from the
// create list in more than order: there is no "price", "data" sits in the middle after "sira", the
// branch appears as both "branch" and "branchId", and counts such as "seansCredit" are here
// because a blank one is sent as null. The tests append the five trailing keys themselves, from
// "aileKullaniciSayisi" to "oldPrice".
const QStringList kUpdateFixedKeys = {"branch",
                                      "name",
                                      "onlineSale",
                                      "blockSale",
                                      "seansliAktifkenSerbestGecir",
                                      "randevuSaatiDisindaEngelle",
                                      "randevuGunleriKredisizGec",
                                      "sinirliSureliGecisPaketi",
                                      "dondurmaBozHakIade",
                                      "ailePaketi",
                                      "mobilDondurmaBoz",
                                      "aboneDondurabilir",
                                      "deviceSelectActive",
                                      "sira",
                                      "data",
                                      "mazeretsizMazeretHakkiKullan",
                                      "forcedPacketGroup",
                                      "aySonuSinirla",
                                      "antrenorCommission",
                                      "seanslariIptalEdilebilir",
                                      "gunTekKullanim",
                                      "kullanimdanSonraSerbest",
                                      "antrenorSeansHakedis",
                                      "seansIptalSureLimiti",
                                      "maxSeansIptalHakki",
                                      "sozlesmeId",
                                      "seansCredit",
                                      "type",
                                      "decreaseCredit",
                                      "kredisizPaketSuresinceGecir",
                                      "dondurmaHakki",
                                      "dondurulabilir",
                                      "transferable",
                                      "iptaledilebilir",
                                      "dondurmaHakkiGunSayisi",
                                      "expiryDateLimit",
                                      "seansDuration",
                                      "deviceIdList",
                                      "hizmetIdList",
                                      "branchId",
                                      "categoryId",
                                      "dipFiyat"};

// Returns a copy of keys with the inserted ones placed directly behind after, in their given
// order. The list is taken by value, so the shared constant stays as it is.
QStringList withInserted(QStringList keys, const QString &after, const QStringList &inserted)
{
    // With after at index 30, at is 31 and the new keys land at 31, 32 and so on. A key that is
    // not found gives -1 + 1 = 0, which puts the new keys in front, and the order comparison in
    // the calling test then fails.
    const qsizetype at = keys.indexOf(after) + 1;
    for (qsizetype i = 0; i < inserted.size(); ++i)
        keys.insert(at + i, inserted.at(i));
    return keys;
}

} // namespace

// Lets PackageChoices travel in a QVariant, which is how QTest stores the cells of a data table
// and hands them to QFETCH. The macro has to stand at global scope, hence its place between the
// anonymous namespace and the class.
Q_DECLARE_METATYPE(abonelik::PackageChoices)

class TestPackageRecord : public QObject
{
    Q_OBJECT

private slots:
    // ----- numbers ------------------------------------------------------------------------

    void storedValuesShowAsTheServerHoldsThem_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QByteArray("12") << "12";
        QTest::newRow("real") << QByteArray("12.5") << "12.5";
        // JSON in Qt keeps no difference between 150.0 and 150: both show as a whole number.
        QTest::newRow("whole real") << QByteArray("150.0") << "150";
        QTest::newRow("text") << QByteArray("\"7\"") << "7";
        // A stored null shows as an empty text, the same as a blank input, and not as "null" or
        // "0".
        QTest::newRow("null is no value") << QByteArray("null") << "";
        // This is 2^53 - 1, the top of the range in which a double holds every whole number
        // exactly. It must come out digit for digit, without an exponent or a rounded end.
        QTest::newRow("big integer") << QByteArray("9007199254740991") << "9007199254740991";
    }
    void storedValuesShowAsTheServerHoldsThem()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        // The value is wrapped in an object because a JSON document in Qt has an object or an
        // array at its top, so a bare 12 or null cannot be parsed by itself.
        const QJsonValue value = json("{\"v\":" + stored + "}").value(QStringLiteral("v"));
        QCOMPARE(storedValueText(value), text);
    }

    void typedNumbersReadStrictly_data()
    {
        // One typed text goes through three readers, and the columns give what each makes of it.
        // The rows matter most where the readers disagree: the same text can be a good real number
        // but no count and no amount.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("whole"); // invalid: refused
        QTest::addColumn<QVariant>("real");
        QTest::addColumn<QVariant>("kurus");
        // A default QVariant is invalid, and isValid() is what the test compares with has_value().
        // A refusal is thus kept apart from a zero, which would be a valid QVariant(0).
        const QVariant none;
        QTest::newRow("plain") << " 12 " << QVariant(12) << QVariant(12.0) << QVariant(1200);
        QTest::newRow("zero fraction")
            << "12.0" << QVariant(12) << QVariant(12.0) << QVariant(1200);
        // A count refuses 2.5 instead of rounding it, while as an amount it is 2.5 × 100 = 250
        // kurus.
        QTest::newRow("fraction") << "2.5" << none << QVariant(2.5) << QVariant(250);
        QTest::newRow("comma") << "250,5" << none << QVariant(250.5) << QVariant(25050);
        // A single point is read as a decimal point even with three digits behind it: "1.500" is
        // one and a half, so 150 kurus, and not fifteen hundred.
        QTest::newRow("point is decimal in the form")
            << "1.500" << none << QVariant(1.5) << QVariant(150);
        // With a comma present as well, the amount reader takes the point as a thousands
        // separator: 1234.56 lira is 123456 kurus. The whole and real readers know no grouping and
        // refuse the text.
        QTest::newRow("grouped amount") << "1.234,56" << none << none << QVariant(123456);
        // 1.005 lira would be 100.5 kurus. An amount is a whole number of kurus, so it is refused
        // and not rounded, although the same text is a fine real number.
        QTest::newRow("fraction of a kurus") << "1.005" << none << QVariant(1.005) << none;
        QTest::newRow("blank") << "   " << none << none << none;
        QTest::newRow("letters") << "12a" << none << none << none;
        QTest::newRow("exponent") << "1e3" << none << none << none;
        // This is 2^53 + 1, which a double cannot hold; the nearest one is 9007199254740992. The
        // real reader may return that neighbour, but a count or an amount must be exact, so those
        // two refuse the text.
        QTest::newRow("beyond exact range")
            << "9007199254740993" << none << QVariant(9007199254740992.0) << none;
    }
    void typedNumbersReadStrictly()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, whole);
        QFETCH(QVariant, real);
        QFETCH(QVariant, kurus);
        const std::optional<qint64> readWhole = readWholeNumber(text);
        // Presence is compared before the value. Once this passes, a reader that refused matches
        // an invalid cell, and the guarded comparison below is rightly skipped; without this line
        // a wrong refusal would go unnoticed.
        QCOMPARE(readWhole.has_value(), whole.isValid());
        if (readWhole)
            QCOMPARE(*readWhole, whole.toLongLong());
        const std::optional<double> readReal = readRealNumber(text);
        QCOMPARE(readReal.has_value(), real.isValid());
        if (readReal)
            QCOMPARE(*readReal, real.toDouble());
        const std::optional<core::Money> money = readMoneyText(text);
        QCOMPARE(money.has_value(), kurus.isValid());
        if (money)
            QCOMPARE(money->kurus(), kurus.toLongLong());
    }

    void amountsAreJsonNumbersOfLira()
    {
        // Kurus are divided by 100 on the way out: 150000 becomes 1500, 25050 becomes 250.5 and a
        // single kurus 0.01.
        QCOMPARE(moneyNumber(core::Money::fromKurus(150000)), QJsonValue(1500));
        QCOMPARE(moneyNumber(core::Money::fromKurus(25050)), QJsonValue(250.5));
        QCOMPARE(moneyNumber(core::Money::fromKurus(1)), QJsonValue(0.01));
        // Compares the written bytes as well, since they are what gets sent: a whole amount has to
        // appear as 1500, without ".0" or an exponent.
        QCOMPARE(QJsonDocument(QJsonObject{{"p", moneyNumber(core::Money::fromKurus(150000))}})
                     .toJson(QJsonDocument::Compact),
                 QByteArray("{\"p\":1500}"));
    }

    void cancellationLimitIsMinutesShownInHours_data()
    {
        // The limit is stored in minutes but edited in hours, so 90 / 60 shows as "1.5". The
        // expected texts fix the form too: whole hours keep one decimal, as in "2.0", while zero
        // is a plain "0".
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("hours");
        QTest::newRow("ninety") << qint64(90) << "1.5";
        QTest::newRow("two hours") << qint64(120) << "2.0";
        QTest::newRow("zero") << qint64(0) << "0";
        // Shown as its own text, a negative limit would be read back as hours: -5 became -300.
        QTest::newRow("negative in hours too") << qint64(-5) << "-0.08333333333333333";
        // 100 / 60 has no finite decimal form, so the text needs all these digits. Cut to "1.67"
        // it would read back as 100.2 minutes and no longer match the stored 100.
        QTest::newRow("not a whole fraction") << qint64(100) << "1.6666666666666667";
        QTest::newRow("one minute") << qint64(1) << "0.016666666666666666";
    }
    void cancellationLimitIsMinutesShownInHours()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, hours);
        QCOMPARE(minutesToHoursText(minutes), hours);
        // Saved untouched, the stored minutes come back unchanged.
        QCOMPARE(hoursTextToMinutes(hours), std::optional<qint64>(minutes));
    }

    // ----- reading a stored package -------------------------------------------------------

    void prepareListsReplaceOnlyTheListsTheReplyCarries()
    {
        // The lists start out filled so that "replaced", "emptied" and "left alone" can be told
        // apart. The expectations take a fresh fixtureLists(), because this copy is changed by the
        // call.
        PackageLists lists = fixtureLists();
        readPrepareLists(json(R"({"kategoriler": [{"objectId": "k9"}, 5, "x"],
                                  "subeler": null, "hizmetler": {"objectId": "h9"},
                                  "v2Turnikeler": []})"),
                         lists);
        QCOMPARE(lists.kategoriler.size(), 1); // entries that are no object are skipped
        QCOMPARE(lists.kategoriler.first().value("objectId").toString(), QStringLiteral("k9"));
        QCOMPARE(lists.subeler, fixtureLists().subeler);     // null: as it was
        QCOMPARE(lists.hizmetler, fixtureLists().hizmetler); // not an array: as it was
        // An empty array is a real answer and empties the list, unlike null, a value of another
        // type or an absent key, which leave it alone.
        QVERIFY(lists.v2Turnikeler.isEmpty());
        QCOMPARE(lists.allPackets, fixtureLists().allPackets); // absent: as it was
    }

    void textKeysTakeTheStoredTextOrKeepTheirs()
    {
        // Three inputs are filled beforehand because an absent key is not treated alike
        // everywhere: the name is cleared, while the old price keeps what was there. On an empty
        // form both would look the same.
        PackageForm form;
        form.texts.oldPrice = QStringLiteral("typed");
        form.texts.expiryDateLimit = QStringLiteral("typed");
        form.texts.name = QStringLiteral("typed");
        // readStoredPackage returns an optional error, so the negated check means the reading went
        // through to the end.
        QVERIFY(!readStoredPackage(json(R"({"seansCredit": 12, "antrenorCommission": 12.5,
                                            "dipFiyat": 150.0, "expiryDateLimit": null})"),
                                   fixtureLists(), form));
        QCOMPARE(form.texts.name, QString());                   // "" when absent
        QCOMPARE(form.texts.oldPrice, QStringLiteral("typed")); // absent: kept
        QCOMPARE(form.texts.expiryDateLimit, QString());        // null: no value
        QCOMPARE(form.texts.seansCredit, QStringLiteral("12"));
        QCOMPARE(form.texts.antrenorCommission, QStringLiteral("12.5"));
        QCOMPARE(form.texts.dipFiyat, QStringLiteral("150"));
        QCOMPARE(form.texts.sira, QStringLiteral("99")); // no display order: 99
    }

    void flagsAreBooleansOrStopTheReading()
    {
        PackageForm form;
        // Both switches start as true, against what the JSON says or implies. isGym must drop to
        // false through its null, and transferable must stay true even though false is stored,
        // which shows that the reading stopped before it.
        form.switches.isGym = true;
        form.switches.transferable = true;
        // The order that counts is the one in which the reader asks for keys, not the order in
        // this text: QJsonObject keeps its keys sorted. "categoryId" sorts before
        // "iptaledilebilir" and is still left unread. Moving a key within the reader therefore
        // changes what a failed reading leaves in the form.
        const std::optional<PackageReadError> failure = readStoredPackage(
            json(R"({"name": "Gold", "isPt": true, "isGym": null, "dondurulabilir": true,
                     "iptaledilebilir": "evet", "transferable": false,
                     "categoryId": "katA", "seansCredit": 5})"),
            fixtureLists(), form);
        QVERIFY(failure);
        // The error names the key at which the reading stopped. A text such as "evet" is not taken
        // as true; only null is let through among the values that are no boolean.
        QCOMPARE(failure->key, QStringLiteral("iptaledilebilir"));
        QVERIFY(failure->message.contains(QStringLiteral("iptaledilebilir")));
        // Everything before the failing key is read, nothing after it.
        QCOMPARE(form.texts.name, QStringLiteral("Gold"));
        QVERIFY(form.switches.isPt);
        QVERIFY(!form.switches.isGym); // null counts as false
        QVERIFY(form.switches.dondurulabilir);
        QVERIFY(form.switches.transferable);
        QVERIFY(!form.choices.categoryId);
        QVERIFY(form.texts.seansCredit.isEmpty());
    }

    void choicesAreKeptOnlyWhenTheirListNamesThem_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<PackageChoices>("expected");
        // The expected choices are given by position: category, branch, contract, first gift,
        // second gift. The stored key of the second gift is spelled "hediyaPaket2Id", and the
        // reader has to use exactly that spelling.
        QTest::newRow("all listed")
            << QByteArray(R"({"categoryId": "katB", "branchId": "subeA", "sozlesmeId": "sozA",
                              "hediyePaketId": "p2", "hediyaPaket2Id": "p1"})")
            << PackageChoices{"katB", "subeA", "sozA", "p2", "p1"};
        // Each id is checked against its own list. "katA" exists, but among the categories and not
        // the packages, so as a gift it is cleared just like the unknown "katGone", the empty
        // branch and the number 5. The second gift is absent and ends up without a value too.
        QTest::newRow("unlisted, empty and non-text ids are cleared")
            << QByteArray(R"({"categoryId": "katGone", "branchId": "", "sozlesmeId": 5,
                              "hediyePaketId": "katA"})")
            << PackageChoices{};
        // The bodies' keys are not where a stored package keeps its gifts and branch.
        QTest::newRow("gifts and branch under the body keys are not read")
            << QByteArray(R"({"hediyePaket": "p1", "hediyePaket2": "p2", "branch": "subeA"})")
            << PackageChoices{};
    }
    void choicesAreKeptOnlyWhenTheirListNamesThem()
    {
        QFETCH(QByteArray, stored);
        QFETCH(PackageChoices, expected);
        PackageForm form;
        // The form begins with every choice set to a listed id. A choice that is expected empty
        // must therefore have been cleared by the reading, and one that is expected set differs
        // from its start or was confirmed by its list.
        form.choices = {QStringLiteral("katA"), QStringLiteral("subeA"), QStringLiteral("sozA"),
                        QStringLiteral("p1"), QStringLiteral("p1")};
        QVERIFY(!readStoredPackage(json(stored), fixtureLists(), form));
        QCOMPARE(form.choices, expected);
    }

    void unlistedDevicesAndServicesAreDropped()
    {
        PackageForm form;
        // The device selected beforehand is not merged with the stored ones: the result below has
        // the stored order, t2 before t1.
        form.deviceIdList = {QStringLiteral("t1")};
        QVERIFY(!readStoredPackage(json(R"({"deviceIdList": ["t2", null, "gone", "t1", "t2"],
                                            "hizmetIdList": ["h2", "t1", "h1"]})"),
                                   fixtureLists(), form));
        // From five entries two remain: null is no id, "gone" is in neither turnstile list, and
        // the second "t2" is a duplicate. The order of first appearance is kept.
        QCOMPARE(form.deviceIdList, QStringList({"t2", "t1"}));
        // "t1" is a listed id, but a device and not a service, so it is dropped here.
        QCOMPARE(form.hizmetIdList, QStringList({"h2", "h1"}));

        // Uses the same form on purpose: it still holds t2 and t1 from the reading above, so an
        // empty list afterwards shows that the absent key cleared it.
        QVERIFY(!readStoredPackage(json("{}"), fixtureLists(), form));
        QVERIFY(form.deviceIdList.isEmpty()); // absent: the selection is emptied
    }

    void cancellationLimitMustBeWholeMinutes_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("text"); // "!" : the reading fails at the key
        QTest::newRow("ninety") << QByteArray("90") << "1.5";
        // JSON in Qt does not tell 120.0 from 120, so this counts as whole minutes and shows as
        // "2.0" hours.
        QTest::newRow("whole real") << QByteArray("120.0") << "2.0";
        QTest::newRow("zero") << QByteArray("0") << "0";
        QTest::newRow("null") << QByteArray("null") << "";
        // Half a minute cannot be kept as whole minutes, so the reading stops with an error
        // instead of rounding to 90 or 91. A number stored as text, as in the next row, is refused
        // as well.
        QTest::newRow("fraction of a minute") << QByteArray("90.5") << "!";
        QTest::newRow("text") << QByteArray("\"90\"") << "!";
    }
    void cancellationLimitMustBeWholeMinutes()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        PackageForm form;
        // The second key is there to show where the reading stops: it is asked for after the
        // limit, so its 4 reaches the form only if the limit was accepted.
        const std::optional<PackageReadError> failure = readStoredPackage(
            json("{\"seansIptalSureLimiti\": " + stored + ", \"aileKullaniciSayisi\": 4}"),
            fixtureLists(), form);
        if (text == QLatin1String("!")) {
            QVERIFY(failure);
            QCOMPARE(failure->key, QStringLiteral("seansIptalSureLimiti"));
            QVERIFY(form.texts.aileKullaniciSayisi.isEmpty()); // after the failing key
        } else {
            QVERIFY(!failure);
            QCOMPARE(form.texts.seansIptalSureLimiti, text);
        }
    }

    void packageKindIsReadBack_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("type");
        // A stored kind is taken as it stands, including one the form would not produce, such as
        // "standard" in the next row. Only when it is absent or empty is it worked out from
        // isCreditable: true gives "seans", otherwise "abonelik".
        QTest::newRow("session package") << QByteArray(R"({"type": "seans"})") << "seans";
        QTest::newRow("other stored kind") << QByteArray(R"({"type": "standard"})") << "standard";
        QTest::newRow("no kind, credit package")
            << QByteArray(R"({"isCreditable": true})") << "seans";
        QTest::newRow("no kind, time package") << QByteArray(R"({"type": ""})") << "abonelik";
    }
    void packageKindIsReadBack()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, type);
        PackageForm form;
        // A start value that no row expects proves that the reading sets the kind in every case,
        // also when nothing usable is stored.
        form.type = QStringLiteral("before");
        QVERIFY(!readStoredPackage(json(stored), fixtureLists(), form));
        QCOMPARE(form.type, type);
    }

    void weeklyHoursAreReadOnlyWhenEnabled()
    {
        PackageForm form;
        // Set beforehand for d_2, whose status is off in the data. It has to survive, while the
        // 09:00 stored for that day is passed over.
        form.texts.windowStart[2] = QStringLiteral("06:00");
        // readPassLimit takes the object that holds "passlimit", which is what a package stores
        // under its "data" key. The days cover three cases: d_1 on and complete, d_2 off but with
        // times, d_3 on with everything else absent.
        readPassLimit(json(R"({"passlimit": {"enable": true,
            "all": {"status": true, "start": "08:00", "expiry": "22:00", "cikisEngel": true},
            "d_1": {"block": false, "status": true, "start": "07:00", "expiry": "12:00",
                    "cikisEngel": true},
            "d_2": {"block": true, "status": false, "start": "09:00", "expiry": "10:00",
                    "cikisEngel": true},
            "d_3": {"status": true}}})"),
                      form);
        QVERIFY(form.windows.enable);
        QVERIFY(form.windows.allStatus);
        // The text arrays and the day switches are indexed differently. In windowStart and
        // windowExpiry, 0 is "all" and 1 to 7 are d_1 to d_7; in windows.days, 0 is already d_1.
        // The times of d_2 are thus at [2] and its switches at days[1].
        QCOMPARE(form.texts.windowStart[0], QStringLiteral("08:00"));
        QCOMPARE(form.texts.windowExpiry[0], QStringLiteral("22:00"));
        // The switches stand in the order block, status, exit block, as the values stored for d_1
        // (false, true, true) and for d_2 below show. The parentheses keep the commas in the
        // braces from splitting the macro's arguments.
        QCOMPARE(form.windows.days[0], (DayWindowSwitches{false, true, true}));
        QCOMPARE(form.texts.windowStart[1], QStringLiteral("07:00"));
        // A day without its status keeps its times and exit switch; its block is read.
        QCOMPARE(form.windows.days[1], (DayWindowSwitches{true, false, false}));
        QCOMPARE(form.texts.windowStart[2], QStringLiteral("06:00"));
        // d_3 stores nothing but its status, so the missing block and exit switch read as false
        // and its missing times as empty.
        QCOMPARE(form.windows.days[2], (DayWindowSwitches{false, true, false}));
        QCOMPARE(form.texts.windowExpiry[3], QString());

        // With enable false, nothing beneath it is read, not even "all" with its status on.
        // Comparing with a default form covers all the fields at once.
        PackageForm untouched;
        readPassLimit(json(R"({"passlimit": {"enable": false,
            "all": {"status": true, "start": "08:00"}}})"),
                      untouched);
        QCOMPARE(untouched, PackageForm());
    }

    // ----- writing the bodies -------------------------------------------------------------

    void createBodyKeyOrderAndValues()
    {
        const PackageForm form = fullForm();
        const core::OrderedJsonObject body = packageCreateBody(form, numbersOf(form.texts, true));
        // keys() returns the keys in written order, so this pins the sequence as well as the set.
        // Every optional key appears because fullForm() has a value for each of them.
        QCOMPARE(body.keys(), (kCreateFixedKeys + QStringList{"oldPrice",
                                                              "branch",
                                                              "categoryId",
                                                              "sozlesmeId",
                                                              "hediyePaket",
                                                              "hediyePaket2",
                                                              "sinirliGecisSuresi",
                                                              "aileKullaniciSayisi",
                                                              "antrenorCommission",
                                                              "antrenorSeansHakedis",
                                                              "seansIptalSureLimiti",
                                                              "maxSeansIptalHakki",
                                                              "seansCredit",
                                                              "dondurmaHakki",
                                                              "dondurmaHakkiGunSayisi",
                                                              "expiryDateLimit",
                                                              "seansDuration",
                                                              "deviceIdList",
                                                              "hizmetIdList",
                                                              "data"}));
        QCOMPARE(body.value("name"), QJsonValue("PT 10"));
        QCOMPARE(body.value("price"), QJsonValue(1500.5));
        QCOMPARE(body.value("code"), QJsonValue(""));
        QCOMPARE(body.value("multiCategory"), QJsonValue(false));
        QCOMPARE(body.value("subeKisitlama"), QJsonValue(QJsonObject()));
        QCOMPARE(body.value("type"), QJsonValue("seans"));
        QCOMPARE(body.value("dipFiyat"), QJsonValue(1200));
        QCOMPARE(body.value("sira"), QJsonValue(4));
        // The typed "1.5" hours go out as minutes: 1.5 × 60 = 90.
        QCOMPARE(body.value("seansIptalSureLimiti"), QJsonValue(90));
        QCOMPARE(body.value("antrenorCommission"), QJsonValue(12.5));
        QCOMPARE(body.value("hediyePaket2"), QJsonValue("p2"));
        QCOMPARE(body.value("deviceIdList"), QJsonValue(QJsonArray{"t1", "t2"}));
        // toVariant() gives LongLong for a number held as an integer and Double otherwise, so this
        // checks that a count stays a 64-bit integer on its way through the numbers into the body.
        QVERIFY(body.value("seansCredit").toVariant().typeId() == QMetaType::LongLong);
    }

    void createBodyLeavesOutWhatHasNoValue()
    {
        PackageForm form; // nothing typed, chosen or selected
        form.texts.name = QStringLiteral("Boş");
        const core::OrderedJsonObject body = packageCreateBody(form, numbersOf(form.texts, true));
        // Blank counts, empty choices and empty selections leave no key at all in a create body,
        // where an update body would send null, "" or []. "data" is written even though no weekly
        // hours are set.
        QCOMPARE(body.keys(), (kCreateFixedKeys + QStringList{"data"}));
        // Price, floor price and display order belong to the fixed keys and so need a value when
        // blank: 0 for the two amounts and 99 for the order, the same 99 a package stored without
        // an order is read with.
        QCOMPARE(body.value("price"), QJsonValue(0));
        QCOMPARE(body.value("dipFiyat"), QJsonValue(0));
        QCOMPARE(body.value("sira"), QJsonValue(99));
        QCOMPARE(body.value("type"), QJsonValue("abonelik"));
    }

    void updateBodyKeyOrderAndValues()
    {
        PackageForm form = fullForm();
        // Read without the price, although the form has one typed: an update does not carry it,
        // and the check below makes sure that no "price" key slips in.
        const core::OrderedJsonObject body = packageUpdateBody(form, numbersOf(form.texts, false));
        QCOMPARE(body.keys(),
                 (kUpdateFixedKeys + QStringList{"aileKullaniciSayisi", "sinirliGecisSuresi",
                                                 "hediyePaket", "hediyePaket2", "oldPrice"}));
        QVERIFY(!body.contains("price"));
        // One choice fills two keys, "branch" at the front of the body and "branchId" near its
        // end. Both have to follow the form together.
        QCOMPARE(body.value("branch"), QJsonValue("subeA"));
        QCOMPARE(body.value("branchId"), QJsonValue("subeA"));
        QCOMPARE(body.value("seansIptalSureLimiti"), QJsonValue(90));
        QCOMPARE(body.value("oldPrice"), QJsonValue(1750));
        QCOMPARE(body.value("type"), QJsonValue("seans"));
    }

    void updateBodySendsNoValueExplicitly()
    {
        PackageForm form;
        form.texts.name = QStringLiteral("Boş");
        const core::OrderedJsonObject body = packageUpdateBody(form, numbersOf(form.texts, false));
        // A blank input, no choice and a cleared gift are sent, so the server clears them too.
        QCOMPARE(body.keys(),
                 (kUpdateFixedKeys + QStringList{"aileKullaniciSayisi", "sinirliGecisSuresi",
                                                 "hediyePaket", "hediyePaket2", "oldPrice"}));
        // The key comparison above has already shown that these keys are present, so a match with
        // null here means a null that is really sent and not a key that is missing.
        const QJsonValue null(QJsonValue::Null);
        for (const char *key :
             {"antrenorCommission", "antrenorSeansHakedis", "seansIptalSureLimiti",
              "maxSeansIptalHakki", "seansCredit", "dondurmaHakki", "dondurmaHakkiGunSayisi",
              "expiryDateLimit", "seansDuration", "branch", "branchId", "aileKullaniciSayisi",
              "sinirliGecisSuresi", "hediyePaket", "hediyePaket2", "oldPrice"})
            QVERIFY2(body.value(QLatin1String(key)) == null, key);
        // "No value" is not written alike everywhere: contract and category go out as an empty
        // text, the branch and the gifts as null, and the two id lists as an empty array.
        QCOMPARE(body.value("sozlesmeId"), QJsonValue(""));
        QCOMPARE(body.value("categoryId"), QJsonValue(""));
        QCOMPARE(body.value("deviceIdList"), QJsonValue(QJsonArray()));
        QCOMPARE(body.value("hizmetIdList"), QJsonValue(QJsonArray()));
        QCOMPARE(body.value("sira"), QJsonValue(99));
        QCOMPARE(body.value("dipFiyat"), QJsonValue(0));
    }

    void updateEchoesTheStoredSaleLimits()
    {
        PackageForm form;
        // The form has no inputs for these three values; it only carries them from the reading to
        // the update body. They cover a number, a text and a null, and the null counts as stored:
        // it has to be sent back as null, not dropped.
        QVERIFY(!readStoredPackage(json(R"({"name": "Gold", "saleLimit": 40,
                                            "salesStartDate": "2026-02-01T00:00:00.000Z",
                                            "salesExpiryDate": null})"),
                                   fixtureLists(), form));
        const core::OrderedJsonObject body = packageUpdateBody(form, numbersOf(form.texts, false));
        // The limits are not appended but sit inside the fixed block: "saleLimit" right behind
        // "dondurmaHakkiGunSayisi", and the two dates behind "seansDuration". The nested calls put
        // them there without a second copy of the long list.
        QCOMPARE(
            body.keys(),
            (withInserted(withInserted(kUpdateFixedKeys, "dondurmaHakkiGunSayisi", {"saleLimit"}),
                          "seansDuration", {"salesStartDate", "salesExpiryDate"}) +
             QStringList{"aileKullaniciSayisi", "sinirliGecisSuresi", "hediyePaket", "hediyePaket2",
                         "oldPrice"}));
        QCOMPARE(body.value("saleLimit"), QJsonValue(40));
        QCOMPARE(body.value("salesStartDate"), QJsonValue("2026-02-01T00:00:00.000Z"));
        QCOMPARE(body.value("salesExpiryDate"), QJsonValue(QJsonValue::Null));

        // A package stored without them is updated without them; a create never has them.
        PackageForm plain;
        QVERIFY(!readStoredPackage(json(R"({"name": "Gold"})"), fixtureLists(), plain));
        // The create body is made from the form that does carry the limits, so their absence comes
        // from the create writer and not from an empty form.
        for (const core::OrderedJsonObject &other :
             {packageUpdateBody(plain, numbersOf(plain.texts, false)),
              packageCreateBody(form, numbersOf(form.texts, true))}) {
            QVERIFY(!other.contains("saleLimit"));
            QVERIFY(!other.contains("salesStartDate"));
            QVERIFY(!other.contains("salesExpiryDate"));
        }
    }

    void weeklyHoursAreWrittenWhole()
    {
        PackageForm form;
        form.windows.enable = true;
        // days[4] is d_5, and so are the times at index 5 in the next two lines, since the text
        // arrays keep index 0 for "all".
        form.windows.days[4] = {true, true, true};
        form.texts.windowStart[5] = QStringLiteral(" 07:00 ");
        form.texts.windowExpiry[5] = QStringLiteral("09:30");
        form.texts.windowStart[0] = QStringLiteral("10:00"); // typed, switch off: still sent
        // passLimitData gives the value for the body's "data" key: an object whose single key
        // "passlimit" holds the hours, the same shape readPassLimit takes.
        const QJsonObject passlimit = passLimitData(form).toObject().value("passlimit").toObject();
        QCOMPARE(passLimitData(form).keys(), QStringList{"passlimit"});
        // Nine entries: "enable", "all" and the seven days d_1 to d_7. Days that were not touched
        // are written too, as the d_7 check below shows with its false switches and empty times.
        QCOMPARE(passlimit.size(), 9);
        QCOMPARE(passlimit.value("all").toObject(),
                 json(R"({"status": false, "start": "10:00", "expiry": "",
                          "cikisEngel": false})"));
        // The spaces typed around " 07:00 " are gone in the body, so times are trimmed when
        // written.
        QCOMPARE(passlimit.value("d_5").toObject(),
                 json(R"({"block": true, "status": true, "start": "07:00", "expiry": "09:30",
                          "cikisEngel": true})"));
        QCOMPARE(passlimit.value("d_7").toObject(),
                 json(R"({"block": false, "status": false, "start": "", "expiry": "",
                          "cikisEngel": false})"));
    }

    void storedPackageSurvivesReadAndUpdateUnchanged()
    {
        // The values have to survive the detours through texts: 100 minutes become
        // "1.6666666666666667" hours and must return as 100, and 99.9 and 1250.5 pass through
        // kurus. The days that are off hold empty times and false switches, because the reading
        // leaves the times and the exit switch of such a day at the form's defaults.
        const QJsonObject stored = json(R"({
            "name": "Sabah Paketi", "sira": 3, "dipFiyat": 99.9, "oldPrice": 1250.5,
            "type": "seans", "aySonuSinirla": true, "blockSale": true,
            "categoryId": "katB", "branchId": "subeA", "sozlesmeId": "sozA",
            "hediyePaketId": "p1", "hediyaPaket2Id": "p2",
            "seansCredit": 8, "seansDuration": 45, "seansIptalSureLimiti": 100,
            "maxSeansIptalHakki": 1, "antrenorCommission": 10, "antrenorSeansHakedis": 12.5,
            "dondurmaHakki": 1, "dondurmaHakkiGunSayisi": 7, "expiryDateLimit": 30,
            "aileKullaniciSayisi": 2, "sinirliGecisSuresi": 20,
            "deviceIdList": ["t2"], "hizmetIdList": ["h1", "h2"],
            "saleLimit": 10,
            "data": {"passlimit": {"enable": true,
                "all": {"status": true, "start": "06:00", "expiry": "23:00", "cikisEngel": false},
                "d_1": {"block": false, "status": true, "start": "07:00", "expiry": "12:00",
                        "cikisEngel": true},
                "d_2": {"block": true, "status": true, "start": "08:00", "expiry": "09:00",
                        "cikisEngel": false},
                "d_3": {"block": false, "status": false, "start": "", "expiry": "",
                        "cikisEngel": false},
                "d_4": {"block": false, "status": false, "start": "", "expiry": "",
                        "cikisEngel": false},
                "d_5": {"block": false, "status": false, "start": "", "expiry": "",
                        "cikisEngel": false},
                "d_6": {"block": false, "status": false, "start": "", "expiry": "",
                        "cikisEngel": false},
                "d_7": {"block": false, "status": false, "start": "", "expiry": "",
                        "cikisEngel": false}}}})");
        PackageForm form;
        QVERIFY(!readStoredPackage(stored, fixtureLists(), form));
        // toObject() gives up the written order, which is fine here: only the values are compared,
        // and the order has its own tests.
        const QJsonObject body = packageUpdateBody(form, numbersOf(form.texts, false)).toObject();
        // Every stored key comes back with its value, under the body's key.
        const QHash<QString, QString> bodyKey = {{"hediyePaketId", "hediyePaket"},
                                                 {"hediyaPaket2Id", "hediyePaket2"}};
        // Walks over the stored keys, not those of the body, so keys the update adds, such as
        // "branch", are left out of the comparison. "data" is compared as one object with all the
        // weekly hours in it.
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            const QString key = bodyKey.value(it.key(), it.key());
            QVERIFY2(body.value(key) == it.value(), qPrintable(key));
        }
    }

    void unreadableNumbersAreNamed_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withPrice");
        QTest::addColumn<QString>("named"); // empty: reads
        // A row puts one text into one field and names the key that the reading should report. An
        // empty last column means that all the numbers read.
        QTest::newRow("fraction in a count") << "seansCredit"
                                             << "2.5" << true << "seansCredit";
        QTest::newRow("unreadable price") << "price"
                                          << "12abc" << true << "price";
        // The same unreadable price as in the row above, but with withPrice false: an update does
        // not send the price, so it must not be held up by it.
        QTest::newRow("price of an update is not read") << "price"
                                                        << "12abc" << false << "";
        // 10.001 lira would be 1000.1 kurus, which is no whole number of kurus. The floor price is
        // read in both modes, so it is refused here without the price.
        QTest::newRow("fraction of a kurus") << "dipFiyat"
                                             << "10.001" << false << "dipFiyat";
        QTest::newRow("hours") << "seansIptalSureLimiti"
                               << "bir" << false << "seansIptalSureLimiti";
        QTest::newRow("display order") << "sira"
                                       << "1.5" << false << "sira";
        // Spaces alone count as a blank input, which is no value and not an error, so nothing is
        // reported.
        QTest::newRow("blank is no value") << "seansCredit"
                                           << "  " << true << "";
        QTest::newRow("real commission") << "antrenorCommission"
                                         << "7,5" << true << "";
    }
    void unreadableNumbersAreNamed()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, withPrice);
        QFETCH(QString, named);
        PackageTexts texts;
        // A readable price to begin with, so that in the rows with withPrice true the tested field
        // is the only one that can be reported.
        texts.price = QStringLiteral("100");
        // Maps a column's text to the member it stands for, so that a row can name its field. A
        // row with a new field needs an entry here: value() returns a null member pointer for an
        // unknown name, and writing through that is undefined behaviour.
        const QHash<QString, QString PackageTexts::*> fields = {
            {"seansCredit", &PackageTexts::seansCredit},
            {"price", &PackageTexts::price},
            {"dipFiyat", &PackageTexts::dipFiyat},
            {"seansIptalSureLimiti", &PackageTexts::seansIptalSureLimiti},
            {"sira", &PackageTexts::sira},
            {"antrenorCommission", &PackageTexts::antrenorCommission}};
        texts.*fields.value(field) = text;
        const NumberReading reading = readPackageNumbers(texts, withPrice);
        QCOMPARE(reading.unreadableKey.value_or(QString()), named);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The include below it brings in
// the code moc generates for a Q_OBJECT class defined in a .cpp file; without it the class does
// not link.
QTEST_GUILESS_MAIN(TestPackageRecord)
#include "tst_package_record.moc"
