/*
 * Looks up unit-of-measure records by code and checks both the single lookups and the table behind
 * them. A code is matched whatever its case, and one that is null, empty or unknown yields the C62
 * record instead of an error. getName() and getUnit() are asked the same codes, so the two must
 * agree on that fallback. The last test walks the table itself and sends each row's own code back
 * through getUnit(), which ties the lookup to the rows.
 */
#include "module/stock/public/stock_units.h"

#include <QSet>
#include <QTest>

using stock::UnitEntity;

class TstUnitEntity : public QObject
{
    Q_OBJECT
private slots:
    void getNameFindsTheDescription_data();
    void getNameFindsTheDescription();
    void getUnitFallsBackToTheC62Record();
    void tableHoldsEveryRowOnceInOrder();
};

void TstUnitEntity::getNameFindsTheDescription_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("C62") << QStringLiteral("C62") << QStringLiteral("Adet");
    QTest::newRow("lower case c62") << QStringLiteral("c62") << QStringLiteral("Adet");
    QTest::newRow("null") << QString() << QStringLiteral("Adet");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("Adet");
    QTest::newRow("unknown") << QStringLiteral("XYZ") << QStringLiteral("Adet");
    // The blank makes " KGM" an unknown code, so the answer is the fallback name and not
    // "Kilogram".
    QTest::newRow("blank around a code is not trimmed")
        << QStringLiteral(" KGM") << QStringLiteral("Adet");
    QTest::newRow("lower case kgm") << QStringLiteral("kgm") << QStringLiteral("Kilogram");
    QTest::newRow("digits") << QStringLiteral("26") << QStringLiteral("TON");
    QTest::newRow("trailing blank kept") << QStringLiteral("FTK") << QStringLiteral("Ayak Kare ");
    // Plain upper case, not Turkish: "min" must not become "MİN".
    QTest::newRow("i in a code") << QStringLiteral("min") << QStringLiteral("Dakika");
    QTest::newRow("Turkish letters") << QStringLiteral("bo") << QStringLiteral("ŞİŞE");
    QTest::newRow("last row") << QStringLiteral("BU") << QStringLiteral("Varil");
}

void TstUnitEntity::getNameFindsTheDescription()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(UnitEntity::getName(code), name);
    // The name must also be the "description" of the record found, so the two lookups cannot drift
    // apart.
    QCOMPARE(UnitEntity::getUnit(code).get(QStringLiteral("description")).toString(), name);
}

void TstUnitEntity::getUnitFallsBackToTheC62Record()
{
    const core::ServerRecord unit = UnitEntity::getUnit(QStringLiteral("nope"));
    QCOMPARE(unit.className(), QStringLiteral("Unit"));
    QCOMPARE(unit.objectId(), QStringLiteral("C62"));
    QCOMPARE(unit.get(QStringLiteral("id")).toInt(), 1);
    QCOMPARE(unit.get(QStringLiteral("primary")).toBool(), true);
    QCOMPARE(UnitEntity::getUnit(QString()), unit);

    const core::ServerRecord kgm = UnitEntity::getUnit(QStringLiteral("kgm"));
    // The whole field object is compared, so a field added to or dropped from the row fails here,
    // as does a changed value.
    const QJsonObject expected{
        {QStringLiteral("objectId"), QStringLiteral("KGM")},
        {QStringLiteral("id"), 34},
        {QStringLiteral("code"), QStringLiteral("KGM")},
        {QStringLiteral("description"), QStringLiteral("Kilogram")},
        {QStringLiteral("format"), QStringLiteral("0,0.00")},
        {QStringLiteral("isEnabled"), true},
        {QStringLiteral("createdDate"), QStringLiteral("2016-10-14T16:39:06.257")},
        {QStringLiteral("updatedDate"), QStringLiteral("2016-10-14T16:39:06.257")},
        {QStringLiteral("isSelectedUnitCode"), false},
        {QStringLiteral("unitPrice"), 0.0},
        {QStringLiteral("primary"), false},
    };
    QCOMPARE(kgm.fields(), expected);
}

void TstUnitEntity::tableHoldsEveryRowOnceInOrder()
{
    const QList<core::ServerRecord> &units = UnitEntity::units();
    QCOMPARE(units.size(), 67);
    QCOMPARE(units.first().objectId(), QStringLiteral("C62"));
    // Index 39 is the fortieth row; with the first and last rows it pins the order at three
    // places.
    QCOMPARE(units.at(39).objectId(), QStringLiteral("FTK"));
    QCOMPARE(units.last().objectId(), QStringLiteral("BU"));

    // Sets drop duplicates, so their size reaches 67 only when no code and no id occurs twice; one
    // repeated id would give 66.
    QSet<QString> codes;
    QSet<int> ids;
    int primaries = 0;
    for (const core::ServerRecord &unit : units) {
        const QString code = unit.objectId();
        codes.insert(code);
        ids.insert(unit.get(QStringLiteral("id")).toInt());
        // Counts the rows marked primary; the total must be 1, and the fallback test shows that
        // row to be C62.
        primaries += unit.get(QStringLiteral("primary")).toBool() ? 1 : 0;
        // Every code finds its own row, whatever the case it is asked in.
        QCOMPARE(UnitEntity::getUnit(code.toLower()), unit);
        QCOMPARE(unit.get(QStringLiteral("updatedDate")), unit.get(QStringLiteral("createdDate")));
    }
    QCOMPARE(codes.size(), 67);
    QCOMPARE(ids.size(), 67);
    QCOMPARE(primaries, 1);
}

// Runs without a GUI application, as nothing here draws.
QTEST_GUILESS_MAIN(TstUnitEntity)
#include "tst_unit_entity.moc"
