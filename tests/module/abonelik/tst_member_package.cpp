// The member package record and the rules of the member's packages page, as tables: reading the
// wire (integers, flags, dates, the freeze), the frozen test, the remaining-days and status
// rules at their edges, the cell texts, the only-active filter, and the catalogue's search form,
// search and grouping.

#include "core/i18n/lang.h"
#include "module/abonelik/model/member_package.h"
#include "module/abonelik/model/member_package_catalogue.h"
#include "template/template.h"

#include <QJsonArray>
#include <QTest>

using namespace abonelik;
using core::Lang;

namespace {

// "Now" of every case: 10 March 2025, 12:00 local time.
const QDateTime kNow(QDate(2025, 3, 10), QTime(12, 0));

// Cases are built in local time but sent in UTC. At three hours ahead of UTC, 1 March 00:00 is
// sent as 2025-02-28T21:00:00.000Z, so code that shows a date has to convert back to local time
// first.
QString iso(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

QString inDays(double days)
{
    // A day is a fixed 86,400,000 milliseconds here and may be a fraction: inDays(0.5) is 12 hours
    // after kNow, inDays(-0.1) is 2 hours 24 minutes before it.
    return iso(kNow.addMSecs(qint64(days * 86400000.0)));
}

// A running time-based package: started 20 days ago, ends in 30 days.
QJsonObject running()
{
    // The base record of nearly all cases: active, not cancelled, not frozen and not counted in
    // sessions. Changing a value here shifts the meaning of the rows that state only their
    // difference from it.
    return QJsonObject{{"__className", "GymUserPackets"},
                       {"objectId", "up1"},
                       {"gymPacket", QJsonObject{{"__className", "GymPackets"}, {"name", "Gold"}}},
                       {"status", "aktif"},
                       {"startDate", inDays(-20)},
                       {"expiryDate", inDays(30)},
                       {"isCreditable", false}};
}

// The record comes in by value, so the caller's object stays as it was and a base such as limited
// or session can be reused from row to row.
QJsonObject with(QJsonObject record, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // A null among the changes means "take this key out". That is how the rows make a missing
        // field, and it also means that this helper cannot put an explicit null into a record.
        if (it.value().isNull())
            record.remove(it.key());
        else
            record.insert(it.key(), it.value());
    }
    return record;
}

// No dates are filled in, so a freeze has exactly the keys a case names, and a missing end or
// start is a deliberate part of that case.
QJsonObject freeze(const QJsonObject &keys)
{
    QJsonObject object{{"__className", "Dondurma"}};
    for (auto it = keys.begin(); it != keys.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// Builds three shapes: no category when both arguments are left out, a category with an id but no
// name, and one with a name but no id. The grouping test needs all three.
QJsonObject packet(const QString &name, const QString &categoryId = QString(),
                   const QString &categoryName = QString())
{
    QJsonObject object{{"__className", "GymPackets"}, {"name", name}};
    // isNull tells an argument that was left out from an empty text: packet("x", "") would still
    // get a category object, only without an id.
    if (!categoryId.isNull() || !categoryName.isNull()) {
        QJsonObject category{{"__className", "PaketKategori"}};
        if (!categoryId.isEmpty())
            category.insert("objectId", categoryId);
        if (!categoryName.isEmpty())
            category.insert("name", categoryName);
        object.insert("category", category);
    }
    return object;
}

// Keeps the order of the list, so comparing the names also checks the order of the packages.
QStringList names(const QList<QJsonObject> &packets)
{
    QStringList list;
    for (const QJsonObject &p : packets)
        list.append(p.value("name").toString());
    return list;
}

} // namespace

// The rules under test take the moment as an argument and get kNow, so the results do not depend
// on the day the tests run.
class TestMemberPackage : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts, such as "10 gün" and "Aktif", are Turkish, so the language has to be
    // loaded before the first case runs.
    void initTestCase() { Lang::load(QStringLiteral("tr")); }

    // Integers are read from their text form; anything that is not a whole number is 0.
    void readsTheWire_data()
    {
        // Each value is read in two ways, as an integer and as plain text. A value that fails as
        // an integer still keeps its text.
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << QJsonValue(12) << qint64(12) << "12";
        QTest::newRow("whole double") << QJsonValue(12.0) << qint64(12) << "12";
        QTest::newRow("numeric text") << QJsonValue("7") << qint64(7) << "7";
        // 2.5 is not shortened to 2: the integer is 0, while the text still shows what was stored.
        QTest::newRow("fraction") << QJsonValue(2.5) << qint64(0) << "2.5";
        QTest::newRow("letters") << QJsonValue("abc") << qint64(0) << "abc";
        // Undefined is what a QJsonObject returns for a key it does not have, so this row stands
        // for a field missing from the record.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << qint64(0) << "";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(0) << "";
    }
    void readsTheWire()
    {
        QFETCH(QJsonValue, value);
        QFETCH(qint64, integer);
        QFETCH(QString, text);
        QCOMPARE(memberPackageInteger(value), integer);
        QCOMPARE(plainValueText(value), text);
    }

    void readsTheRecord()
    {
        // The changes mix well-formed and badly typed fields in one record, to show that an
        // unreadable field falls back by itself and does not spoil the others.
        const MemberPackage pack = readMemberPackage(
            with(running(), {{"startDate", QJsonObject{{"__type", "Date"}, {"iso", inDays(-20)}}},
                             {"creditCount", "x"},
                             {"aileKullaniciSayisi", "4"},
                             {"aileKatilanKullaniciSayisi", 1.5},
                             {"cancel", "true"}, // a text is no flag
                             {"sozlesmeOnayId", "s1"},
                             {"newUserPacket", QJsonObject{{"objectId", "up9"}}},
                             {"price", 1500},
                             {"dondurma", freeze({{"startDate", QJsonObject{{"iso", inDays(-1)}}},
                                                  {"expiryDate", inDays(3)}})}}));
        QCOMPARE(pack.gymPacketName, QStringLiteral("Gold"));
        QVERIFY(pack.startDate);
        // Compared as milliseconds since the epoch, so it is the moment that counts and not the
        // time zone it is expressed in.
        QCOMPARE(pack.startDate->toMSecsSinceEpoch(), kNow.addDays(-20).toMSecsSinceEpoch());
        QCOMPARE(pack.creditCount, 0);
        QCOMPARE(pack.aileKullaniciSayisi, 4);
        // 1.5 is no whole number and gives 0, while the text "4" on the line before is accepted as
        // 4.
        QCOMPARE(pack.aileKatilanKullaniciSayisi, 0);
        QVERIFY(!pack.cancel);
        // It is enough that an approval id is present; no separate flag is read for it in this
        // record.
        QVERIFY(pack.contractApproved);
        QVERIFY(pack.hasNewUserPacket);
        QCOMPARE(pack.priceText.value_or(QString()), QStringLiteral("1500"));
        // The freeze's dates are read only as texts.
        QVERIFY(pack.dondurma);
        // The same map form with "iso" that was accepted for the package's own start date is
        // ignored here, while the plain text of the freeze's end is read.
        QVERIFY(!pack.dondurma->startDate);
        QVERIFY(pack.dondurma->expiryDate);
        // An unreadable date counts as missing.
        QVERIFY(!readMemberPackage(with(running(), {{"expiryDate", "gelecek hafta"}})).expiryDate);
    }

    // The frozen test and the cells that follow from it.
    void frozenTest_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("frozen");
        // Running from 8 to 15 March, so kNow lies inside it. The rows that reuse it change one
        // thing around it, and that one thing decides the result.
        const QJsonObject limited = freeze({{"startDate", inDays(-2)}, {"expiryDate", inDays(5)}});
        QTest::newRow("no freeze") << running() << false;
        QTest::newRow("running freeze") << with(running(), {{"dondurma", limited}}) << true;
        // Frozen although it begins only on 17 March: the start date takes no part in the test.
        QTest::newRow("freeze starting next week")
            << with(running(),
                    {{"dondurma", freeze({{"startDate", inDays(7)}, {"expiryDate", inDays(14)}})}})
            << true;
        QTest::newRow("cancelled freeze, whatever its dates")
            << with(running(), {{"dondurma", with(limited, {{"cancel", true}})}}) << false;
        QTest::newRow("cancelled package")
            << with(running(), {{"dondurma", limited}, {"cancel", true}}) << false;
        QTest::newRow("transferred package")
            << with(running(), {{"dondurma", limited}, {"devredildi", true}}) << false;
        // The object is empty, so the mere presence of "newUserPacket" marks the package as
        // replaced.
        QTest::newRow("replaced package")
            << with(running(), {{"dondurma", limited}, {"newUserPacket", QJsonObject{}}}) << false;
        QTest::newRow("freeze ended")
            << with(running(),
                    {{"dondurma", freeze({{"startDate", inDays(-9)}, {"expiryDate", inDays(-1)}})}})
            << false;
        // An open-ended freeze holds even though the package ended three days ago. With a limited
        // freeze, as in the next row, the package's end wins.
        QTest::newRow("open-ended freeze after the package's end")
            << with(running(),
                    {{"expiryDate", inDays(-3)},
                     {"dondurma", freeze({{"unlimited", true}, {"startDate", inDays(-9)}})}})
            << true;
        QTest::newRow("limited freeze ahead, package ended")
            << with(running(), {{"expiryDate", inDays(-1)}, {"dondurma", limited}}) << false;
        // The end moment itself still counts as frozen, so the comparison with now has to include
        // equality.
        QTest::newRow("at the freeze's end moment")
            << with(running(),
                    {{"dondurma", freeze({{"startDate", inDays(-2)}, {"expiryDate", iso(kNow)}})}})
            << true;
        // A freeze that is not open-ended needs an end date; without one it has no effect.
        QTest::newRow("freeze without its end")
            << with(running(), {{"dondurma", freeze({{"startDate", inDays(-2)}})}}) << false;
    }
    void frozenTest()
    {
        QFETCH(QJsonObject, record);
        QFETCH(bool, frozen);
        const MemberPackage pack = readMemberPackage(record);
        QCOMPARE(paketDonukmu(pack, kNow), frozen);
        // The status has to agree with the frozen test in both directions: no other state while
        // frozen, and never Frozen otherwise.
        QCOMPARE(packageState(pack, kNow) == PackageState::Frozen, frozen);
        // A frozen package hides its dates and its remaining days.
        QCOMPARE(packageDateText(pack.startDate, paketDonukmu(pack, kNow)) == u" - ", frozen);
        // Empty is kept for frozen packages. A cancelled or transferred one shows a dash instead,
        // which is a different kind.
        QCOMPARE(remainingDays(pack, kNow).kind == RemainingKind::Empty, frozen);
    }

    void remainingDaysRule_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        const QColor red = tmpl::Template::colorRed();
        const QColor green = tmpl::Template::colorGreen();
        // 10.5 days are cut to 10 whole days. Ten is the last red value and eleven the first green
        // one, so these two rows pin the limit from both sides.
        QTest::newRow("10 whole days left")
            << with(running(), {{"expiryDate", inDays(10.5)}}) << "10 gün" << red;
        QTest::newRow("11 whole days left")
            << with(running(), {{"expiryDate", inDays(11.5)}}) << "11 gün" << green;
        // Less than a day left is shown as 0 days and not as ended; the ended text comes only once
        // the end has passed.
        QTest::newRow("12 hours left")
            << with(running(), {{"expiryDate", inDays(0.5)}}) << "0 gün" << red;
        // The package still has 30 days before its end, but a start in the future is checked ahead
        // of the remaining days.
        QTest::newRow("not started")
            << with(running(), {{"startDate", inDays(1)}}) << "Başlamadı" << notStartedColor();
        QTest::newRow("ended") << with(running(), {{"expiryDate", inDays(-0.1)}}) << "Süresi bitti"
                               << red;
        // A default QColor is invalid and stands for no colour of its own. The cancelled,
        // transferred and startless rows share it together with the dash.
        QTest::newRow("cancelled") << with(running(), {{"cancel", true}}) << "—" << QColor();
        QTest::newRow("transferred") << with(running(), {{"devredildi", true}}) << "—" << QColor();
        QTest::newRow("no start") << with(running(), {{"startDate", QJsonValue()}}) << "—"
                                  << QColor();
        // A frozen package gives an empty text, not the dash. The freeze has no dates here, since
        // being open-ended is enough.
        QTest::newRow("frozen") << with(running(), {{"dondurma", freeze({{"unlimited", true}})}})
                                << "" << QColor();
    }
    void remainingDaysRule()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        const CellText cell = remainingDaysCell(readMemberPackage(record), kNow);
        QCOMPARE(cell.text, text);
        QCOMPARE(cell.color, color);
    }

    void statusRule_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<int>("state");
        // A package counted in sessions. With sessions left it is active; the three rows after
        // that take the count away in different ways.
        const QJsonObject session = with(running(), {{"isCreditable", true}, {"creditCount", 4}});
        QTest::newRow("time-based, running") << running() << int(PackageState::Active);
        QTest::newRow("sessions left") << session << int(PackageState::Active);
        QTest::newRow("no session left")
            << with(session, {{"creditCount", 0}}) << int(PackageState::Passive);
        QTest::newRow("session count missing")
            << with(session, {{"creditCount", QJsonValue()}}) << int(PackageState::Passive);
        // The text cannot be read as a number and becomes 0, so the package counts as having no
        // session left, just as when the field is missing.
        QTest::newRow("unreadable session count")
            << with(session, {{"creditCount", "dört"}}) << int(PackageState::Passive);
        // Passive although the end has not passed: the remaining time is 0 whole days, and a
        // time-based package needs at least one. The remaining-days cell still shows "0 gün" for
        // the same record.
        QTest::newRow("12 hours left")
            << with(running(), {{"expiryDate", inDays(0.5)}}) << int(PackageState::Passive);
        QTest::newRow("ended") << with(running(), {{"expiryDate", inDays(-2)}})
                               << int(PackageState::Passive);
        QTest::newRow("cancelled")
            << with(running(), {{"cancel", true}}) << int(PackageState::Cancelled);
        // A transfer empties the remaining-days cell but does not change the status, unlike a
        // cancellation.
        QTest::newRow("transferred, still running")
            << with(running(), {{"devredildi", true}}) << int(PackageState::Active);
        // A cancelled freeze is passed over, and the package is judged as if it had none.
        QTest::newRow("frozen and cancelled freeze")
            << with(running(), {{"dondurma", freeze({{"unlimited", true}, {"cancel", true}})}})
            << int(PackageState::Active);
        // Without an end date no days can be counted, and the package falls to passive, not to
        // active without limit.
        QTest::newRow("no end date")
            << with(running(), {{"expiryDate", QJsonValue()}}) << int(PackageState::Passive);
    }
    void statusRule()
    {
        QFETCH(QJsonObject, record);
        QFETCH(int, state);
        QCOMPARE(int(packageState(readMemberPackage(record), kNow)), state);
    }

    void statusTexts()
    {
        const auto cell = [](const QJsonObject &record) {
            return statusCell(readMemberPackage(record), kNow);
        };
        // Text and colour are compared together. The colours here are the material pair, not the
        // template's red and green used for the remaining days.
        QCOMPARE(cell(running()), (CellText{"Aktif", materialGreen()}));
        QCOMPARE(cell(with(running(), {{"cancel", true}})), (CellText{"İptal", materialRed()}));
        QCOMPARE(cell(with(running(), {{"expiryDate", inDays(-1)}})),
                 (CellText{"Pasif", materialRed()}));
        QCOMPARE(cell(with(running(), {{"dondurma", freeze({{"unlimited", true}})}})),
                 (CellText{"Paket donuk", QColor()}));
    }

    void formatters()
    {
        const QDateTime start(QDate(2025, 3, 1), QTime(0, 0));
        const QDateTime end(QDate(2025, 3, 31), QTime(23, 59, 59));
        MemberPackage pack = readMemberPackage(
            with(running(), {{"startDate", iso(start)}, {"expiryDate", iso(end)}}));
        // From 1 March 00:00 to 31 March 23:59:59 is one second short of 31 days, and the text
        // gives 30.
        QCOMPARE(definedDaysText(pack), QStringLiteral("30 gün"));
        QCOMPARE(packageDateText(pack.startDate, false), QStringLiteral("01-03-2025"));
        QCOMPARE(packageDateText(pack.expiryDate, false), QStringLiteral("31-03-2025"));
        QCOMPARE(definedDaysText(readMemberPackage(with(running(), {{"startDate", QJsonValue()}}))),
                 QStringLiteral("—"));

        // The price as stored, the currency word right after it; nothing without a price.
        QCOMPARE(priceText(readMemberPackage(with(running(), {{"price", 1250.5}}))),
                 QStringLiteral("1250.5") + Lang::txt("para"));
        // pack was read from a record without "price", so not even the currency word is shown.
        QCOMPARE(priceText(pack), QString());

        // A package not counted in sessions shows a hyphen between blanks, which differs from the
        // long dash used for missing days.
        QCOMPARE(sessionsText(pack), QStringLiteral(" - "));
        QCOMPARE(sessionsText(readMemberPackage(
                     with(running(), {{"isCreditable", true}, {"creditCount", 8}}))),
                 QStringLiteral("8"));
        // The allowed number comes first and the number who joined second. The second is sent as
        // text here and is read like a number.
        QCOMPARE(
            familyNumbersText(readMemberPackage(with(
                running(), {{"aileKullaniciSayisi", 4}, {"aileKatilanKullaniciSayisi", "2"}}))),
            QStringLiteral("4/2"));

        // The freeze message: the dates or the open-ended text.
        const MemberPackage frozen = readMemberPackage(with(
            running(),
            {{"dondurma",
              freeze({{"startDate", iso(QDateTime(QDate(2025, 3, 1), QTime(0, 0)))},
                      {"expiryDate", iso(QDateTime(QDate(2025, 3, 15), QTime(23, 59, 59)))}})}}));
        // The dates have the same day-month-year form as the package's own, and the blank after
        // the second one separates it from the translated words.
        QCOMPARE(paketDondurmaMesaj(frozen),
                 QStringLiteral("01-03-2025 / 15-03-2025 ") + Lang::txt("tarihlerinde_donduruldu"));
        QCOMPARE(paketDondurmaMesaj(readMemberPackage(
                     with(running(), {{"dondurma", freeze({{"unlimited", true}})}}))),
                 Lang::txt("paket_suresiz_dondurldu"));
    }

    // Only-active mode reads "status" alone.
    void onlyActiveFilter()
    {
        // a is stored as active but has no session left, b is stored as passive but still running,
        // and c has no status at all.
        const QList<MemberPackage> packages{
            readMemberPackage(
                with(running(), {{"objectId", "a"}, {"isCreditable", true}, {"creditCount", 0}})),
            readMemberPackage(with(running(), {{"objectId", "b"}, {"status", "pasif"}})),
            readMemberPackage(with(running(), {{"objectId", "c"}, {"status", QJsonValue()}})),
        };
        QCOMPARE(listedPackages(packages, false).size(), 3);
        const QList<MemberPackage> active = listedPackages(packages, true);
        // A missing status is not taken for active, so c is left out along with b.
        QCOMPARE(active.size(), 1);
        QCOMPARE(active.first().objectId, QStringLiteral("a"));
        // Listed as active although its status cell says passive.
        QCOMPARE(packageState(active.first(), kNow), PackageState::Passive);
        // The opposite mismatch: b is hidden by its stored status although the rules call it
        // active. The filter and the status cell are separate answers and may disagree.
        QCOMPARE(packageState(packages.at(1), kNow), PackageState::Active);
    }

    void searchForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("found");
        QTest::newRow("KIRMIZI by kırmızı") << "KIRMIZI"
                                            << "kırmızı" << true;
        QTest::newRow("KIRMIZI by KIRMIZI") << "KIRMIZI"
                                            << "KIRMIZI" << true;
        // The name becomes "kırmızı" with dotless letters, which does not contain "kirmizi".
        // Dotted and dotless i stay different letters.
        QTest::newRow("KIRMIZI not by kirmizi") << "KIRMIZI"
                                                << "kirmizi" << false;
        QTest::newRow("İSTANBUL by istanbul") << "İSTANBUL"
                                              << "istanbul" << true;
        QTest::newRow("IŞIK by ışık") << "IŞIK"
                                      << "ışık" << true;
        QTest::newRow("IŞIK not by isik") << "IŞIK"
                                          << "isik" << false;
        // The search text is trimmed to "üye" and then looked for anywhere in the name, so it is
        // found inside "gold üyelik".
        QTest::newRow("part of the name, blanks trimmed") << "Gold Üyelik"
                                                          << "  üye " << true;
        QTest::newRow("blank search finds all") << "Gold"
                                                << "   " << true;
        QTest::newRow("missing name, some text") << ""
                                                 << "a" << false;
    }
    void searchForm()
    {
        QFETCH(QString, name);
        QFETCH(QString, search);
        QFETCH(bool, found);
        QJsonObject record{{"objectId", "p"}};
        // An empty name in the table leaves the key out, so that row tests a package without a
        // name and not one with an empty text.
        if (!name.isEmpty())
            record.insert("name", name);
        // The catalogue holds a single record, so the size of the result is simply 1 for found and
        // 0 for not found.
        QCOMPARE(searchPackets({record}, search).size(), found ? 1 : 0);
    }

    void normalizeRule()
    {
        QCOMPARE(normalizeText(QStringLiteral("IİÇĞÖŞÜ Abc")), QStringLiteral("ıiçğöşü abc"));
    }

    void searchThreshold()
    {
        // Twelve packages are still shown without a search field; it appears from the thirteenth.
        QVERIFY(!showsCatalogueSearch(12));
        QVERIFY(showsCatalogueSearch(13));
        QVERIFY(!showsCatalogueSearch(0));
    }

    // Groups in plain character-code order (upper case before lower, no collation), the group
    // without category last, packages in catalogue order.
    void grouping()
    {
        // Eight packages make six groups: the two yoga packages share one, and the package with no
        // category shares the last with the one whose category has no id.
        const QList<QJsonObject> catalogue{
            packet("Yoga 8", "c2", "yoga"),
            packet("Serbest"),
            packet("Pilates 8", "c1", "Pilates"),
            packet("Çocuk", "c3", "Çocuk"),
            packet("Yoga 12", "c2", "yoga"),
            packet("Adsız kategori", "c4", QString()),
            packet("Kimliksiz kategori", QString(), "Gizli"),
            packet("Zumba", "c5", "Zumba"),
        };
        const QList<CatalogueGroup> groups = groupCatalogue(catalogue);
        QStringList titles;
        for (const CatalogueGroup &group : groups)
            titles.append(group.title);
        // "Kategorisiz" of the nameless category sorts among the others; the group without
        // category (no category or one without an id) is last.
        QCOMPARE(titles,
                 (QStringList{"Kategorisiz", "Pilates", "Zumba", "yoga", "Çocuk", "Kategorisiz"}));
        // The packages are not sorted by name: by character code "Yoga 12" would come before "Yoga
        // 8".
        QCOMPARE(names(groups.at(3).packets), (QStringList{"Yoga 8", "Yoga 12"}));
        QCOMPARE(groups.last().key, QString());
        // The second package has a category named "Gizli", but without an id that name is not used
        // and no group carries it.
        QCOMPARE(names(groups.last().packets), (QStringList{"Serbest", "Kimliksiz kategori"}));
        // The group without category is made only when a package needs it, so an empty catalogue
        // gives no groups.
        QVERIFY(groupCatalogue({}).isEmpty());
    }

    void cataloguePrice()
    {
        // The catalogue price is formatted with a dot for thousands, a comma and two decimals,
        // unlike a member's price, which is shown as stored.
        QCOMPARE(cataloguePriceText(QJsonObject{{"product", QJsonObject{{"productPrice", 1500}}}}),
                 QStringLiteral("1.500,00"));
        // A package without a product shows a price of zero, whereas a member's package without a
        // price shows nothing.
        QCOMPARE(cataloguePriceText(QJsonObject{}), QStringLiteral("0,00"));
    }
};

// The cells under test carry QColor values from the GUI module, and this macro starts the fuller
// application type where the other test program uses the one without a GUI.
QTEST_MAIN(TestMemberPackage)
#include "tst_member_package.moc"
