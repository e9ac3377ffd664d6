// The food record both ways: a stored food read into the form's values and written back as the
// 25-key body, which the server keeps under the read keys; the round trip gives the same form.
// Portions keep the amount's text as it arrived, vitamin values that are no number read as 0,
// unknown codes stay, empty numbers go as 0 and an unreadable number refuses the body naming its
// field.
#include "module/diyetisyen/model/besin_record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace diyetisyen;

namespace {

// Text that is not a JSON object gives an empty object and no error, so a typing slip in a test's
// JSON shows up as missing fields.
QJsonObject parsed(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// What the server does with a body: the written keys under their read names.
QJsonObject storedAs(const QJsonObject &body)
{
    // Written key first, read key second. Keys that are not listed, such as calori or uyari, have
    // the same name in both directions.
    const QList<QPair<QString, QString>> renamed{
        {"itemName", "name"},
        {"selectedDietTypes", "dietTypes"},
        {"selectedCuisineTypes", "cuisineTypes"},
        {"selectedMealTypes", "mealTypes"},
        {"contraindicatedHealthConditions", "healthConditions"},
    };
    QJsonObject food = body;
    // take() removes the written key while handing over its value, so the stored food does not
    // carry both names.
    for (const auto &names : renamed)
        food.insert(names.second, food.take(names.first));
    QJsonArray portions;
    for (const QJsonValue entry : food.take("porsiyonlar").toArray()) {
        const QJsonObject sent = entry.toObject();
        // The amount changes type on the server: the body sends birim as text, "15.5", and the
        // food holds the number 15.5. All portions can share one id because the form's portions
        // keep only unit, amount and name.
        portions.append(QJsonObject{{"id", "p1"},
                                    {"portionId", sent["porsiyonId"]},
                                    {"name", sent["name"]},
                                    {"amount", sent["birim"].toString().toDouble()}});
    }
    food.insert("portions", portions);
    // Through the wire, as the client reads it.
    return parsed(QJsonDocument(food).toJson());
}

// Holds one example of each case the tests rely on: codes the app does not know (bilinmeyen_diyet,
// b17), whole and fractional numbers, a nutrient that is 0 but present, and a second portion
// without a name. Changing a value here means changing the expectations in several tests.
const QByteArray kFood = R"({
    "objectId": "f1", "name": "Mercimek çorbası", "categoryId": "kat1",
    "description": "Sıcak", "uyari": "Tuzu az", "preparationTime": 12.5,
    "calori": 120, "protein": 7.5, "carbohydrate": 18, "fat": 3.2,
    "seker": 1, "lif": 4.25, "doymusYag": 0.5, "transYag": 0,
    "isDietFood": true, "customFood": true,
    "dietTypes": ["vegan", "bilinmeyen_diyet"], "cuisineTypes": ["turkish"],
    "suitableForGoals": ["kilo_verme"], "mealTypes": ["lunch", "dinner"],
    "healthConditions": ["gout"], "alerjenler": ["celery"],
    "vitamins": {"c": 12, "b17": 2.5}, "minerals": {"iron": 3.3},
    "portions": [{"id": "a", "portionId": "kase", "amount": 250, "name": "Kase"},
                 {"id": "b", "portionId": "kasik", "amount": 15.5}]
})";

} // namespace

// Covers only the conversion functions, so it needs no server, no page and no sign-in.
class TestBesinRecord : public QObject
{
    Q_OBJECT

private slots:
    void readsAStoredFood()
    {
        const BesinFormValues form = besinFormFromRecord(parsed(kFood));
        QCOMPARE(form.ad, QStringLiteral("Mercimek çorbası"));
        QCOMPARE(form.categoryId, QStringLiteral("kat1"));
        // Numbers become input text in their shortest form: 12.5 stays 12.5 and 120 gets no ".0".
        QCOMPARE(form.hazirlanmaSuresi, QStringLiteral("12.5"));
        QCOMPARE(form.kalori, QStringLiteral("120"));
        QCOMPARE(form.lif, QStringLiteral("4.25"));
        // A stored 0 is shown as "0". Only a nutrient that is absent leaves the input empty, as
        // oddTypesStillOpen checks.
        QCOMPARE(form.transYag, QStringLiteral("0"));
        QVERIFY(form.diyetBesini);
        QCOMPARE(form.dietTypes, (QStringList{"vegan", "bilinmeyen_diyet"}));
        QCOMPARE(form.healthConditions, QStringList{"gout"});
        QCOMPARE(form.vitamins.size(), 2);
        QCOMPARE(form.portions.size(), 2);
        // The order is unit, amount, name. The missing name stays empty and is not filled in from
        // the unit.
        QCOMPARE(form.portions[1], (PorsiyonModel{"kasik", "15.5", QString()}));
        QVERIFY(!isSystemFood(parsed(kFood)));
    }

    // Only the JSON value true marks a food as the user's own. A missing key, false and even the
    // text "true" all make it a system food, which the form opens read-only.
    void systemFoods_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("system");
        QTest::newRow("missing") << QByteArray("{}") << true;
        QTest::newRow("false") << QByteArray(R"({"customFood": false})") << true;
        QTest::newRow("text") << QByteArray(R"({"customFood": "true"})") << true;
        QTest::newRow("own") << QByteArray(R"({"customFood": true})") << false;
    }
    void systemFoods()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, system);
        QCOMPARE(isSystemFood(parsed(json)), system);
    }

    void bodyHoldsAll25KeysInOrder()
    {
        const auto body = besinBody(besinFormFromRecord(parsed(kFood)));
        // besinBody returns either the body or the field it could not read. The kind is checked
        // first because std::get throws on the wrong one.
        QVERIFY(std::holds_alternative<core::OrderedJsonObject>(body));
        const core::OrderedJsonObject &sent = std::get<core::OrderedJsonObject>(body);
        const QStringList keys{"seker",
                               "lif",
                               "doymusYag",
                               "transYag",
                               "vitamins",
                               "minerals",
                               "itemName",
                               "isDietFood",
                               "showMobileBanner",
                               "description",
                               "portionAmount",
                               "preparationTime",
                               "carbohydrate",
                               "protein",
                               "calori",
                               "fat",
                               "categoryId",
                               "porsiyonlar",
                               "selectedDietTypes",
                               "selectedCuisineTypes",
                               "suitableForGoals",
                               "selectedMealTypes",
                               "contraindicatedHealthConditions",
                               "uyari",
                               "alerjenler"};
        // Compares the order as well as the names. QJsonObject sorts its keys, which is why the
        // body is an OrderedJsonObject.
        QCOMPARE(sent.keys(), keys);
        // The stored food has neither this key nor portionAmount; the body still carries both, as
        // false and 0.
        QCOMPARE(sent.value("showMobileBanner"), QJsonValue(false));
        QCOMPARE(sent.value("portionAmount").toDouble(), 0.0);
        QCOMPARE(sent.value("preparationTime").toDouble(), 12.5);
        // The form holds the calories as the text "120", but the body has to send a number.
        QVERIFY(sent.value("calori").isDouble());
        // Unknown codes go back as they came.
        QCOMPARE(sent.value("selectedDietTypes").toArray().last().toString(),
                 QStringLiteral("bilinmeyen_diyet"));
        QCOMPARE(sent.value("vitamins").toObject().value("b17").toDouble(), 2.5);
        const QJsonObject portion = sent.value("porsiyonlar").toArray().first().toObject();
        QCOMPARE(portion.value("porsiyonId").toString(), QStringLiteral("kase"));
        // Portion amounts are the exception among the numbers: they are sent as text.
        QCOMPARE(portion.value("birim").toString(), QStringLiteral("250"));
        QCOMPARE(portion.value("name").toString(), QStringLiteral("Kase"));
    }

    // Reading, writing, storing and reading again has to end in the same form, so opening a food
    // and saving it unchanged alters nothing the form holds.
    void roundTripIsAFixedPoint()
    {
        const BesinFormValues first = besinFormFromRecord(parsed(kFood));
        const auto body = besinBody(first);
        // toObject() gives up the key order, which does not matter here because storedAs works by
        // name.
        const QJsonObject stored = storedAs(std::get<core::OrderedJsonObject>(body).toObject());
        BesinFormValues second = besinFormFromRecord(stored);
        // The server names the units of portions the body left unnamed.
        QCOMPARE(second.portions.size(), first.portions.size());
        second.portions[1].name = first.portions[1].name;
        QCOMPARE(second, first);
    }

    void portionAmountsKeepTheirText_data()
    {
        QTest::addColumn<QByteArray>("amount");
        QTest::addColumn<QString>("birim");
        QTest::newRow("integer") << QByteArray("150") << "150";
        // The JSON reader keeps no trace of the ".0" of a whole real: the same number.
        QTest::newRow("whole real") << QByteArray("150.0") << "150";
        QTest::newRow("fraction") << QByteArray("150.5") << "150.5";
        // An amount that arrives as text is passed on untouched, comma included; it is not turned
        // into 150.5.
        QTest::newRow("text") << QByteArray("\"150,5\"") << "150,5";
        // Null gives an empty text, not "0".
        QTest::newRow("null") << QByteArray("null") << "";
    }
    void portionAmountsKeepTheirText()
    {
        QFETCH(QByteArray, amount);
        QFETCH(QString, birim);
        // The JSON is put together as text so that the amount stands in it exactly as the row
        // writes it, with its quotes or as a bare null.
        const QJsonObject food =
            parsed(R"({"portions": [{"portionId": "u", "amount": )" + amount + "}]}");
        QCOMPARE(besinFormFromRecord(food).portions.first().birim, birim);
    }

    void amountValuesThatAreNoNumberReadAsZero()
    {
        const QJsonObject food =
            parsed(R"({"vitamins": {"a": "12", "c": null, "d": 4}, "minerals": [1, 2]})");
        const BesinFormValues form = besinFormFromRecord(food);
        // The text "12" is not converted: it reads as 0, and so does null, but both keys stay in
        // the map. Portion amounts differ, since they keep their text. Minerals sent as a list
        // instead of an object give an empty map.
        QCOMPARE(form.vitamins, (AmountMap{{"a", 0.0}, {"c", 0.0}, {"d", 4.0}}));
        QVERIFY(form.minerals.isEmpty());
    }

    // A value of the wrong type is dropped on its own and the rest of the food still opens. In the
    // lists only the entries that do not fit go: the 3 among the cuisines and the 7 among the
    // portions.
    void oddTypesStillOpen()
    {
        const QJsonObject food = parsed(
            R"({"name": 5, "dietTypes": "vegan", "cuisineTypes": ["turkish", 3],
                "portions": [7, {"portionId": "u", "amount": 1}], "calori": "12"})");
        const BesinFormValues form = besinFormFromRecord(food);
        QCOMPARE(form.ad, QString());
        QVERIFY(form.dietTypes.isEmpty());
        QCOMPARE(form.cuisineTypes, QStringList{"turkish"});
        QCOMPARE(form.portions.size(), 1);
        // Calories that arrive as the text "12" are not read as a number, so the input stays
        // empty.
        QCOMPARE(form.kalori, QString());
        // An absent nutrient is an empty input (and goes back as 0).
        QCOMPARE(form.transYag, QString());
    }

    void numbersOnWriting_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("sent");
        QTest::newRow("point") << "12.5" << 12.5;
        QTest::newRow("blanks") << " 7 " << 7.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("comma") << "12,5" << 12.5;
    }
    void numbersOnWriting()
    {
        QFETCH(QString, typed);
        QFETCH(double, sent);
        // Everything but the protein is left empty, and the body is still built because empty
        // numbers are no refusal.
        BesinFormValues form;
        form.protein = typed;
        const auto body = besinBody(form);
        QCOMPARE(std::get<core::OrderedJsonObject>(body).value("protein").toDouble(), sent);
    }

    void unreadableNumbersRefuseTheBody()
    {
        BesinFormValues form;
        form.kalori = QStringLiteral("12");
        form.yag = QStringLiteral("abc");
        // Two fields are unreadable, and in the body lif is written long before fat. That yag is
        // the one reported shows that the form's order decides, not the body's.
        form.lif = QStringLiteral("x");
        const auto body = besinBody(form);
        QVERIFY(std::holds_alternative<UnreadableField>(body));
        // The first in the form's order.
        QCOMPARE(std::get<UnreadableField>(body).labelKey, QStringLiteral("yag"));
    }
};

// The guiless main creates a QCoreApplication only, which is enough because nothing here touches a
// widget or a font.
QTEST_GUILESS_MAIN(TestBesinRecord)
#include "tst_besin_record.moc"
