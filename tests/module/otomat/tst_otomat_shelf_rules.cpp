// The shelf pages' rules as plain functions: the shelf dialog's inputs by connection, its start
// values and trimmed definition, the state the switches send, the texts of the shelf settings'
// cells, and which button of a cell a press lands on in either reading direction.

#include "module/otomat/view/otomat_raf_ayarlari.h"
#include "module/otomat/view/otomat_raf_rules.h"
#include "widget/theme_fixture.h"

#include <QFont>
#include <QFontMetrics>
#include <QTest>

using namespace otomat;

namespace {

// The objectId matters as much as the price: a product object without one counts as no product in
// the shelf cells, as the "product without id" row shows.
QJsonObject product(double price)
{
    return {{"objectId", "urunSu05lt"}, {"productName", "Su 0,5 L"}, {"productPrice", price}};
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, which fills its table. QFETCH finds a column by its name and type at run time, so
// renaming a column or changing its type means editing both slots.
class TestOtomatShelfRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

private slots:
    // Runs once before the first test, so all tests and rows share one fixture.
    void initTestCase() { m_theme = std::make_unique<ThemeFixture>(); }
    void cleanupTestCase() { m_theme.reset(); }

    // An MDB machine picks its shelves by code: no shelf number, motor number or sugar choice.
    void dialogFields_data()
    {
        QTest::addColumn<QJsonObject>("machine");
        QTest::addColumn<QStringList>("fields");
        // QStringList equality compares element by element, so these lists fix the order of the
        // inputs as well as which ones appear.
        const QStringList all{"raf_adi", "raf_kodu",     "raf",
                              "motor",   "seker_secimi", "guvenlik_kodu"};
        QTest::newRow("mdb") << QJsonObject{{"connectionType", "mdb"}}
                             << QStringList{"raf_adi", "raf_kodu", "guvenlik_kodu"};
        QTest::newRow("serial") << QJsonObject{{"connectionType", "serial"}} << all;
        // A machine record without a connection type gets the full list, the same as a serial one;
        // the short list needs an explicit "mdb".
        QTest::newRow("no connection type") << QJsonObject{} << all;
    }
    void dialogFields()
    {
        QFETCH(QJsonObject, machine);
        QFETCH(QStringList, fields);
        QCOMPARE(rafDialogFields(machine), fields);
    }

    // An existing shelf fills the dialog from its record, numbers as text and absent values
    // empty; a new one starts empty. What goes out is trimmed.
    void formStartAndDefinition()
    {
        const RafForm fresh = rafFormFrom(std::nullopt);
        QVERIFY(fresh.motorAdi.isEmpty() && fresh.raf.isEmpty() && !fresh.needExtra);
        // raf and motor are JSON numbers here while the form holds text. QJsonValue::toString()
        // gives an empty string for a number, so the conversion has to handle numbers itself for 1
        // to arrive as "1".
        const RafForm kept = rafFormFrom(QJsonObject{{"motorAdi", "Sıcak İçecek 1"},
                                                     {"motorKod", "K1"},
                                                     {"raf", 1},
                                                     {"motor", 2},
                                                     {"needExtra", true}});
        QCOMPARE(kept.raf, QStringLiteral("1"));
        QCOMPARE(kept.motor, QStringLiteral("2"));
        QVERIFY(kept.needExtra);
        // A missing number must stay empty and not turn into "0", which would look like a shelf or
        // motor number someone had entered.
        const RafForm bare = rafFormFrom(QJsonObject{{"motorAdi", "Su"}});
        QVERIFY(bare.raf.isEmpty() && bare.motor.isEmpty() && bare.motorKod.isEmpty());

        // The braced values are positional: name, code, shelf, motor, then the extra flag. The
        // first four are all text, so swapping two of them would still compile; the distinct
        // values 11, 3 and 4 make such a swap show up below. The machine id and the update code
        // come in as separate arguments.
        const RafTanim sent =
            rafTanim({" Su ", " 11 ", " 3 ", " 4 ", true}, QStringLiteral("m1"), " 2580 ");
        QCOMPARE(sent.motorAdi, QStringLiteral("Su"));
        QCOMPARE(sent.motorKod, QStringLiteral("11"));
        QCOMPARE(sent.raf, QStringLiteral("3"));
        QCOMPARE(sent.motor, QStringLiteral("4"));
        QCOMPARE(sent.updateKod, QStringLiteral("2580"));
        QCOMPARE(sent.otomatId, QStringLiteral("m1"));
        // With std::nullopt as the second argument the parameters carry no "id" key at all, not
        // even an empty one. The flag travels as the text "1".
        const QMap<QString, QString> params = OtomatProvider::rafParams(sent, std::nullopt);
        QCOMPARE(params.value("needExtra"), QStringLiteral("1"));
        QVERIFY(!params.contains("id"));
    }

    // Both switches send the state the shelf goes to; an absent flag counts as off. (Sending
    // the present state never switched a shelf.)
    void stateSwitch_data()
    {
        // The bool columns hold the state expected after the switch, not the one stored in the
        // shelf.
        QTest::addColumn<QJsonObject>("shelf");
        QTest::addColumn<bool>("disable");
        QTest::addColumn<bool>("stokKontrolu");
        // The stored disable of false becomes true. stokKontrolu is absent, reads as off, and so
        // becomes true as well.
        QTest::newRow("on, stock control off") << QJsonObject{{"disable", false}} << true << true;
        QTest::newRow("off, stock control on")
            << QJsonObject{{"disable", true}, {"stokKontrolu", true}} << false << false;
        QTest::newRow("flags absent") << QJsonObject{} << true << true;
    }
    void stateSwitch()
    {
        QFETCH(QJsonObject, shelf);
        QFETCH(bool, disable);
        QFETCH(bool, stokKontrolu);
        QCOMPARE(rafSwitchedDisable(shelf), disable);
        QCOMPARE(rafSwitchedStokKontrolu(shelf), stokKontrolu);
    }

    void shelfCells_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("urunSayisi");
        QTest::addColumn<QString>("kritikStok");
        QTest::addColumn<QString>("fiyat");
        QTest::addColumn<bool>("fiyatEditable");
        QTest::addColumn<QString>("kapasite");
        // The count cell joins capacity and count as "12 / 5". With useRafPrice absent the price
        // is the product's own, 7.5 written as "7,50", and it can't be edited in the cell.
        QTest::newRow("12 / 5") << QJsonObject{{"kapasite", 12},
                                               {"urunSayisi", 5},
                                               {"kritikStokSayisi", 2},
                                               {"product", product(7.5)}}
                                << "12 / 5"
                                << "2"
                                << "7,50" << false << "12";
        // A missing capacity shows as "-" both in its own cell and in front of the slash.
        QTest::newRow("- / 5") << QJsonObject{{"urunSayisi", 5}, {"product", product(7.5)}}
                               << "- / 5"
                               << "-"
                               << "7,50" << false << "-";
        // A missing count reads as 0, unlike a missing capacity or critical limit, which show "-".
        QTest::newRow("no count yet")
            << QJsonObject{{"kapasite", 12}, {"product", product(7.5)}} << "12 / 0"
            << "-"
            << "7,50" << false << "12";
        // With useRafPrice on, the shelf's 12.5 replaces the product's 7.5 and the price becomes
        // editable.
        QTest::newRow("shelf price on") << QJsonObject{{"kapasite", 20},
                                                       {"urunSayisi", 10},
                                                       {"useRafPrice", true},
                                                       {"rafFiyati", 12.5},
                                                       {"product", product(7.5)}}
                                        << "20 / 10"
                                        << "-"
                                        << "12,50" << true << "20";
        // The switch alone decides the source: with no shelf price set, the cell shows "0" and
        // doesn't fall back to the product's 7.5.
        QTest::newRow("shelf price on, none set")
            << QJsonObject{{"useRafPrice", true}, {"product", product(7.5)}} << "- / 0"
            << "-"
            << "0" << true << "-";
        // Without a product the count and limit are blank, even though a count of 0 is stored. The
        // capacity still shows, as it doesn't depend on the product.
        QTest::newRow("no product") << QJsonObject{{"kapasite", 12}, {"urunSayisi", 0}} << ""
                                    << ""
                                    << "0" << false << "12";
        QTest::newRow("product without id")
            << QJsonObject{{"kapasite", 12}, {"product", QJsonObject{{"productName", "x"}}}} << ""
            << ""
            << "0" << false << "12";
    }
    void shelfCells()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, urunSayisi);
        QFETCH(QString, kritikStok);
        QFETCH(QString, fiyat);
        QFETCH(bool, fiyatEditable);
        QFETCH(QString, kapasite);
        const RafCells cells = rafCells(row);
        QCOMPARE(cells.urunSayisi, urunSayisi);
        QCOMPARE(cells.kritikStok, kritikStok);
        QCOMPARE(cells.fiyat, fiyat);
        QCOMPARE(cells.fiyatEditable, fiyatEditable);
        QCOMPARE(cells.kapasite, kapasite);
        // Without a product the stock buttons and the limit's edit are not offered.
        const bool stock = !rafCellParts(QStringLiteral("stok"), row).isEmpty();
        // hasProduct is not a table column; each row checks that rafCells and rafCellParts agree
        // on whether there is a product.
        QCOMPARE(stock, cells.hasProduct);
        QCOMPARE(rafCellParts(QStringLiteral("kritikStokSayisi"), row).isEmpty(),
                 !cells.hasProduct);
    }

    // The typed shelf price as sent: an amount in the server's decimal form; a text that reads
    // as none (the empty one included) unchanged, for the server to refuse.
    void shelfPriceSent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        // Points group the thousands and the comma marks the decimals; the trailing zero is
        // dropped, so "1.250,50" goes out as "1250.5".
        QTest::newRow("grouped money text") << "1.250,50"
                                            << "1250.5";
        QTest::newRow("decimal comma") << "13,75"
                                       << "13.75";
        // A lone point followed by two digits is read as the decimal mark, not as grouping, so
        // this is 1250.5 and not 125050.
        QTest::newRow("decimal point, trailing zero") << "1250.50"
                                                      << "1250.5";
        QTest::newRow("whole") << "1000"
                               << "1000";
        QTest::newRow("whole with zero decimals") << "1.000,00"
                                                  << "1000";
        // A negative amount is still an amount and passes through with its sign.
        QTest::newRow("negative") << "-5"
                                  << "-5";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("a word") << "bedava"
                                << "bedava";
        // Three decimals don't read as an amount, so the text goes out as typed, comma included,
        // and is not rounded to 12.5 or 12.51.
        QTest::newRow("a fraction of a kuruş") << "12,505"
                                               << "12,505";
    }
    void shelfPriceSent()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(rafFiyatGonderimi(typed), sent);
    }

    // The price field opens on the price's own text, which it reads back as sent.
    void shelfPriceField_data()
    {
        // The column is a QJsonValue because the stored price may be a number, a text or null.
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        // The field uses a decimal point and no padding, "85.5", where the table cell would write
        // a comma and two decimals.
        QTest::newRow("decimal") << QJsonValue(85.5) << "85.5"
                                 << "85.5";
        QTest::newRow("thousands") << QJsonValue(1234.5) << "1234.5"
                                   << "1234.5";
        QTest::newRow("whole") << QJsonValue(12) << "12"
                               << "12";
        // A price stored as text is shown exactly as stored; only sending normalises it, from
        // "12.50" to "12.5".
        QTest::newRow("numeric text") << QJsonValue("12.50") << "12.50"
                                      << "12.5";
        QTest::newRow("a word") << QJsonValue("bedava") << "bedava"
                                << "bedava";
        QTest::newRow("none") << QJsonValue() << "0"
                              << "0";
    }
    void shelfPriceField()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        const QJsonObject row{{QStringLiteral("rafFiyati"), stored}};
        QCOMPARE(rafFiyatGirdisi(row), shown);
        // Feeds the field's opening text straight into the sending rule, as if the user had
        // confirmed without typing.
        QCOMPARE(rafFiyatGonderimi(rafFiyatGirdisi(row)), sent);
    }

    // The product cell's clear and change buttons: a press finds the one drawn under it, in
    // either reading direction; the name beside them is no button.
    void pressLandsOnItsButton_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void pressLandsOnItsButton()
    {
        QFETCH(Qt::LayoutDirection, direction);
        const QJsonObject row{{"product", product(7.5)}};
        const QList<RafCellPart> parts = rafCellParts(QStringLiteral("product"), row);
        // The order is clear button, change button, name, and the indexes below rely on it.
        // QCOMPARE leaves the test on a mismatch, so at(2) is not reached with a shorter list.
        QCOMPARE(parts.size(), 3);
        // The cell starts at x = 100, so rectangles computed or mirrored around 0 instead of
        // within the cell would fall outside it.
        const QRect cell(100, 0, 300, 40);
        const QFontMetrics metrics{QFont()};
        // The rectangles keep the order of the parts in both directions; only their positions
        // change, so index 0 is the clear button either way.
        const QList<QRect> rects = rafPartRects(parts, cell, metrics, direction);
        QCOMPARE(rafActionAt(parts, cell, metrics, direction, rects.at(0).center()),
                 QStringLiteral("urunTemizle"));
        QCOMPARE(rafActionAt(parts, cell, metrics, direction, rects.at(1).center()),
                 QStringLiteral("urunDegistir"));
        QVERIFY(rafActionAt(parts, cell, metrics, direction, rects.at(2).center()).isEmpty());
        // Comparing the two conditions covers both rows: clear lies left of change when reading
        // left to right, and right of it otherwise.
        QCOMPARE(rects.at(0).center().x() < rects.at(1).center().x(), direction == Qt::LeftToRight);
        for (const QRect &rect : rects)
            QVERIFY(cell.contains(rect));
    }
};

QTEST_MAIN(TestOtomatShelfRules)
#include "tst_otomat_shelf_rules.moc"
