// The order of an object's keys read from JSON text: plain and nested objects, escaped keys, a
// key written twice, texts that are not JSON, and the keys of a parsed map put in that order.

#include "core/model/json_key_order.h"

#include <QTest>

// JSON text goes to core::jsonKeyOrder or core::jsonKeyOrderAt with a path, and the keys of the
// object at its end must come back in written order, which a QJsonObject does not keep. The first
// takes a path of keys only, the second also array indexes. A text that cannot be read or a path
// that leads nowhere gives an empty list, the same as an empty object. core::inKeyOrder then
// applies such an order to a list of keys.
class TstJsonKeyOrder : public QObject
{
    Q_OBJECT

private slots:
    void keyOrder_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QStringList>("keys");
        // The array and the object under "x" have to be skipped to reach "customFields". Its keys
        // are not in alphabetical order: sorted, Alfa would come before Zeta.
        const QByteArray reply =
            "{\"success\": true, \"result\": {\"bilgiler\": {\"x\": [1, {\"y\": 2}], "
            "\"customFields\": {\"Zeta\": \"1\", \"Alfa\": null, \"Boy (cm)\": 168.5, "
            "\"Liste\": [1, 2]}}}}";
        QTest::newRow("top level") << QByteArray("{\"b\":1,\"a\":2,\"c\":3}") << QStringList()
                                   << QStringList{"b", "a", "c"};
        QTest::newRow("nested, past arrays and objects")
            << reply << QStringList{"result", "bilgiler", "customFields"}
            << QStringList{"Zeta", "Alfa", "Boy (cm)", "Liste"};
        QTest::newRow("escaped keys")
            << QByteArray("{\"\\u00e7ay\":1,\"a\\\"b\":2,\"\\\\\":3,\"d\\/e\":4}") << QStringList()
            << QStringList{QStringLiteral("çay"), "a\"b", "\\", "d/e"};
        QTest::newRow("a key twice keeps its first place")
            << QByteArray("{\"b\":1,\"a\":2,\"b\":3}") << QStringList() << QStringList{"b", "a"};
        QTest::newRow("empty object") << QByteArray("{ }") << QStringList() << QStringList();
        QTest::newRow("missing path key") << reply << QStringList{"result", "yok"} << QStringList();
        QTest::newRow("path to a non-object") << reply << QStringList{"success"} << QStringList();
        QTest::newRow("not JSON") << QByteArray("<html>") << QStringList() << QStringList();
        // "a" has been read in full by the point where the text breaks off, yet no partial list is
        // returned.
        QTest::newRow("cut short")
            << QByteArray("{\"a\":1,\"b\"") << QStringList() << QStringList();
        QTest::newRow("bad escape") << QByteArray("{\"a\\q\":1}") << QStringList() << QStringList();
        // The C++ escape puts a real line feed in the key, which JSON allows only in escaped form.
        QTest::newRow("control character in a key")
            << QByteArray("{\"a\nb\":1}") << QStringList() << QStringList();
        QTest::newRow("bad number") << QByteArray("{\"a\":1x}") << QStringList() << QStringList();
        // The 300 brackets are balanced, so the nesting depth is the only ground for the empty
        // list.
        QTest::newRow("too deep") << (QByteArray("{\"a\":") + QByteArray(300, '[') +
                                      QByteArray(300, ']') + "}")
                                  << QStringList() << QStringList();
    }
    void keyOrder()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, path);
        QFETCH(QStringList, keys);
        QCOMPARE(core::jsonKeyOrder(json, path), keys);
    }

    // A list row's document: the path steps into the array's element by its index.
    void keysOfAnArraysElement()
    {
        const QByteArray reply =
            R"({"result":{"items":[{"payload":{"b":1,"a":2}},{"objectId":"x","payload":{"z":{},"m":[1,{"q":0}],"a":null}}]}})";
        using Steps = QList<core::JsonStep>;
        // The step is written as qsizetype to be an index and not a key. Element 0 is skipped
        // together with its own "payload", and "objectId" is passed over. The expected list stands
        // in parentheses because the macro would otherwise split it at its commas.
        QCOMPARE(core::jsonKeyOrderAt(reply, Steps{"result", "items", qsizetype(1), "payload"}),
                 (QStringList{"z", "m", "a"}));
        QCOMPARE(core::jsonKeyOrderAt(reply, Steps{"result", "items", qsizetype(0), "payload"}),
                 (QStringList{"b", "a"}));
        // Index 1 of "m" steps over the number 1 and lands on {"q":0}.
        QCOMPARE(core::jsonKeyOrderAt(
                     reply, Steps{"result", "items", qsizetype(1), "payload", "m", qsizetype(1)}),
                 QStringList{"q"});
        // Past the end, a negative index, an index into an object, a key into an array.
        QVERIFY(core::jsonKeyOrderAt(reply, Steps{"result", "items", qsizetype(2)}).isEmpty());
        QVERIFY(core::jsonKeyOrderAt(reply, Steps{"result", "items", qsizetype(-1)}).isEmpty());
        QVERIFY(core::jsonKeyOrderAt(reply, Steps{"result", qsizetype(0)}).isEmpty());
        QVERIFY(core::jsonKeyOrderAt(reply, Steps{"result", "items", "payload"}).isEmpty());
        QVERIFY(core::jsonKeyOrderAt(R"({"a":[]})", Steps{"a", qsizetype(0)}).isEmpty());
    }

    void keysPutInOrder()
    {
        // "Yeni" is missing from the order used first, so it follows the keys that are named.
        const QStringList sorted{"Alfa", "Boy", "Zeta", "Yeni"};
        QCOMPARE(core::inKeyOrder(sorted, {"Zeta", "Alfa", "Boy"}),
                 (QStringList{"Zeta", "Alfa", "Boy", "Yeni"}));
        // An order naming keys that are not there, or naming none: the map's own order.
        QCOMPARE(core::inKeyOrder(sorted, {"Yok", "Boy"}),
                 (QStringList{"Boy", "Alfa", "Zeta", "Yeni"}));
        QCOMPARE(core::inKeyOrder(sorted, {}), sorted);
    }
};

QTEST_MAIN(TstJsonKeyOrder)
#include "tst_json_key_order.moc"
