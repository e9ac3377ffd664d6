// The door board's plain rules by tables: the tile state, the dialog buttons per state and
// permission, which pushes a board takes and what they change (a push during a reload applied
// again to the new list), the rental body (price 0, not collected, card without account,
// "12,5" as 12.5, only the source's register or account), and the request bodies of the lock
// and panel calls (an empty security code left out, "isBroken" sent, a group left as stored).

#include "core/i18n/lang.h"
#include "core/payment/kasa_banka_model.h"
#include "module/cabinet/api/cabinet_api.h"
#include "module/cabinet/model/door_rules.h"
#include "module/cabinet/model/kapak_list_model.h"
#include "module/cabinet/model/panel_settings.h"
#include "support/signed_in_app.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace cabinet;
using core::Lang;

// Feeds JSON as the server would send it to the board's rules and compares what comes out: a
// state, a list of buttons, tile lines, a changed model row or a request body. Doors go through
// Kapak::read() first, and the state from tileState() is then handed to tileText(), so the tile's
// lines depend on both steps. KapakListModel is the one piece with a life of its own: doors are
// loaded, a reload may be opened, pushes are applied and the next list closes the reload. The
// metatype declarations let the enum and the action list travel as table columns.
Q_DECLARE_METATYPE(TileState)
Q_DECLARE_METATYPE(QList<DoorAction>)

namespace {

// A fixed clock keeps the expiry rows independent of the day the tests run: an expiry of
// 2026-12-18 23:00 is eleven hours past, one of 2027-01-01 is still ahead.
const QDateTime kNow(QDate(2026, 12, 19), QTime(10, 0));

//! A date as the board shows it: embedded left to right.
QString ltr(const char *shown)
{
    // U+202A opens the left-to-right embedding and U+202C closes it. Both are part of the expected
    // text, so a tile that shows the bare date fails the comparison.
    return QChar(0x202A) + QString::fromUtf8(shown) + QChar(0x202C);
}

// A door with the id "k1" and the name "A-01", laid under the given fields: insert() replaces an
// existing key, so a row may also give its own id or name.
QJsonObject door(const QJsonObject &fields)
{
    QJsonObject result{{"objectId", "k1"}, {"name", "A-01"}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

core::ServerRecord record(const char *className, const char *id, QJsonObject fields = {})
{
    // Written after the caller's fields, so the id argument wins over an "objectId" among them.
    fields.insert("objectId", QString::fromLatin1(id));
    return core::ServerRecord(QString::fromLatin1(className), fields);
}

// One bank with one account under it, and one cash register. The ids "hesap1" and "kasa1" are the
// ones the rental bodies are expected to carry.
core::KasaBankaModel payment()
{
    core::KasaBankaModel model;
    model.init(
        {record("Banka", "banka1", {{"pos", true}, {"eft", true}})},
        {record("BankaHesap", "hesap1", {{"bankId", "banka1"}, {"pos", true}, {"eft", true}})},
        {record("Kasa", "kasa1")});
    return model;
}

} // namespace

class TestCabinetRules : public QObject
{
    Q_OBJECT

private slots:
    void tileStates_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<TileState>("state");
        // The expiry is looked at before the other flags: a rented door past its end is expired
        // even when it is also full, as the next row shows.
        QTest::newRow("rented, past expiry")
            << QJsonObject{{"isRented", true}, {"rentExpiryDate", "2026-12-01T00:00:00"}}
            << TileState::expired;
        // The date comes wrapped in an object with "iso" here and as plain text in the row above;
        // both forms have to be read.
        QTest::newRow("rented, past expiry, full")
            << QJsonObject{{"isRented", true},
                           {"isFull", true},
                           {"rentExpiryDate", QJsonObject{{"iso", "2026-12-18T23:00:00"}}}}
            << TileState::expired;
        QTest::newRow("rented, future expiry")
            << QJsonObject{{"isRented", true}, {"rentExpiryDate", "2027-01-01T00:00:00"}}
            << TileState::rented;
        // Without an end date a rental cannot run out, so the door stays rented.
        QTest::newRow("rented without expiry")
            << QJsonObject{{"isRented", true}} << TileState::rented;
        QTest::newRow("full") << QJsonObject{{"isFull", true}} << TileState::full;
        QTest::newRow("free rentable") << QJsonObject{{"isRentable", true}} << TileState::free;
        // Free is what remains when no flag is set; "isRentable" does not change the state, it
        // matters to the dialog's buttons.
        QTest::newRow("nothing known") << QJsonObject{} << TileState::free;
    }
    void tileStates()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(TileState, state);
        QCOMPARE(tileState(Kapak::read(door(fields)), kNow), state);
    }

    // A door without a name gets a visible placeholder instead of an empty title.
    void missingName() { QCOMPARE(Kapak::read({}).name, QStringLiteral("No Name")); }

    void dialogButtons_data()
    {
        using A = DoorAction;
        // The actions are compared as a list, so their order, which is the order of the dialog's
        // buttons, is fixed too.
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QList<DoorAction>>("actions");
        const QStringList both{"dolapIslemleri", "dolapKiralama"};
        QTest::newRow("full, not rented") << QJsonObject{{"isFull", true}} << both
                                          << QList<A>{A::kapakAc, A::dolapBosalt, A::profiliGoster};
        QTest::newRow("free rentable") << QJsonObject{{"isRentable", true}} << both
                                       << QList<A>{A::kapakAc, A::musteriyeTanimla, A::dolapKirala};
        // A rented door is not rented out a second time.
        QTest::newRow("rented, not full, rentable")
            << QJsonObject{{"isRented", true}, {"isRentable", true}} << both
            << QList<A>{A::kapakAc, A::kiralamaBitir, A::kiralamaBilgisi, A::musteriyeTanimla};
        // The past expiry changes the tile's state but not the buttons: the list is the same as
        // for a running rental, and the rental still has to be ended by hand.
        QTest::newRow("rental over, not full, rentable")
            << QJsonObject{{"isRented", true},
                           {"isRentable", true},
                           {"rentExpiryDate", "2026-01-01T00:00:00"}}
            << both
            << QList<A>{A::kapakAc, A::kiralamaBitir, A::kiralamaBilgisi, A::musteriyeTanimla};
        // Occupancy swaps the last button: assigning a member gives way to showing the occupant's
        // profile. Emptying the door, offered for a full door that is not rented, is left out
        // while a rental stands.
        QTest::newRow("rented and full")
            << QJsonObject{{"isRented", true}, {"isFull", true}} << both
            << QList<A>{A::kapakAc, A::kiralamaBitir, A::kiralamaBilgisi, A::profiliGoster};
        // Ending a rental needs "dolapKiralama"; without it the rental's information stays
        // reachable, and so do the door commands.
        QTest::newRow("door commands only, rented")
            << QJsonObject{{"isRented", true}, {"isRentable", true}}
            << QStringList{"dolapIslemleri"}
            << QList<A>{A::kapakAc, A::kiralamaBilgisi, A::musteriyeTanimla};
        // The reverse case: opening the door and assigning a member need "dolapIslemleri", renting
        // out does not.
        QTest::newRow("renting only, free rentable")
            << QJsonObject{{"isRentable", true}} << QStringList{"dolapKiralama"}
            << QList<A>{A::dolapKirala};
        // Showing the occupant's profile asks for neither of the two permissions.
        QTest::newRow("no rights, full")
            << QJsonObject{{"isFull", true}} << QStringList{} << QList<A>{A::profiliGoster};
    }
    void dialogButtons()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QStringList, granted);
        QFETCH(QList<DoorAction>, actions);
        // The rules ask for a permission by its code through this callback, so the table can grant
        // rights without a signed-in session.
        const auto holds = [&granted](QLatin1StringView code) {
            return granted.contains(QString(code));
        };
        QCOMPARE(doorActions(Kapak::read(door(fields)), holds), actions);
    }

    // What a tile says under the door's name, by the door's state; dates kept left to right.
    void tileLines_data()
    {
        // The list holds the tile's second, third and fourth line in that order; an empty text
        // marks a line that stays blank.
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<bool>("expiredMark");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("free: its group") << QJsonObject{{"groupName", "Öğrenciler"}} << false
                                         << QStringList{"Öğrenciler", "", ""};
        QTest::newRow("rented: the group, the renter and the end")
            << QJsonObject{{"isRented", true},
                           {"groupName", "G"},
                           {"rentUserName", "Zeynep Kaya"},
                           {"rentExpiryDate", "2030-01-01T00:00:00"}}
            << false
            << QStringList{"G", "Zeynep Kaya",
                           Lang::txt("kiralama_bitis_gunu", {{"tarih", ltr("01-01-2030")}})};
        // A missing renter leaves the third line blank; the end date keeps its place on the fourth
        // and does not move up.
        QTest::newRow("rented, the server names nobody")
            << QJsonObject{{"isRented", true}, {"rentExpiryDate", "2030-01-01T00:00:00"}} << false
            << QStringList{"", "",
                           Lang::txt("kiralama_bitis_gunu", {{"tarih", ltr("01-01-2030")}})};
        // Once the rental is over, the notice takes the second line and the fourth, which held the
        // end date, is blank.
        QTest::newRow("rental over: says so, with the renter")
            << QJsonObject{{"isRented", true},
                           {"rentUserName", "Zeynep Kaya"},
                           {"rentExpiryDate", "2026-10-01T00:00:00"}}
            << true << QStringList{Lang::txt("kiralama_bitti"), "Zeynep Kaya", ""};
        // An occupied door leaves its group out although it has one, and shows the time of day as
        // well, where a rental's end shows the date alone.
        QTest::newRow("occupied: the occupant and when")
            << QJsonObject{{"isFull", true},
                           {"customerName", "Emre Şahin"},
                           {"groupName", "G"},
                           {"provisionDate", "2026-12-19T08:15:00"}}
            << false << QStringList{"", "Emre Şahin", ltr("19-12-2026 08:15")};
    }
    void tileLines()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(bool, expiredMark);
        QFETCH(QStringList, lines);
        const Kapak kapak = Kapak::read(door(fields));
        const TileText text =
            tileText(kapak, tileState(kapak, QDateTime(QDate(2026, 12, 19), QTime(12, 0))));
        QCOMPARE(text.expiredMark, expiredMark);
        QCOMPARE((QStringList{text.second, text.third, text.fourth}), lines);
    }

    void pushAcceptance_data()
    {
        QTest::addColumn<QJsonValue>("payload");
        // The row applyPush() reports as changed, or -1 when the push was not taken.
        QTest::addColumn<int>("row");
        QTest::newRow("panelId") << QJsonValue(QJsonObject{{"panelId", "p1"}, {"objectId", "k2"}})
                                 << 1;
        // Either id may name the panel: "panelId" is another one, but "deviceId" matches the
        // board's "p1", so the push is taken.
        QTest::newRow("other panelId, own deviceId")
            << QJsonValue(QJsonObject{{"panelId", "p9"}, {"deviceId", "p1"}, {"objectId", "k1"}})
            << 0;
        QTest::newRow("other panel")
            << QJsonValue(QJsonObject{{"panelId", "p9"}, {"objectId", "k1"}}) << -1;
        QTest::newRow("no panel") << QJsonValue(QJsonObject{{"objectId", "k1"}}) << -1;
        QTest::newRow("unknown door")
            << QJsonValue(QJsonObject{{"panelId", "p1"}, {"objectId", "k9"}}) << -1;
        QTest::newRow("null") << QJsonValue() << -1;
    }
    void pushAcceptance()
    {
        QFETCH(QJsonValue, payload);
        QFETCH(int, row);
        KapakListModel model(QStringLiteral("p1"));
        model.replaceDoors({door({}), QJsonObject{{"objectId", "k2"}, {"name", "A-02"}}});
        // Attached after the doors are loaded, so it counts signals of the push and not of the
        // load.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QCOMPARE(model.applyPush(payload), row);
        // A push that is taken announces one change; a refused one must stay silent, or views
        // would repaint for nothing.
        QCOMPARE(changed.size(), row >= 0 ? 1 : 0);
        // The row count holds in the "unknown door" case too: a push changes doors already listed
        // and does not add one.
        QCOMPARE(model.rowCount(), 2);
    }

    // A push copies the eight state fields (null where it lacks them) and leaves the others.
    void pushFields()
    {
        KapakListModel model(QStringLiteral("p1"));
        model.replaceDoors(
            {door({{"isVip", true}, {"groupName", "G"}, {"isRented", true}, {"rentId", "r1"}})});
        model.applyPush(QJsonObject{{"panelId", "p1"},
                                    {"objectId", "k1"},
                                    {"isFull", true},
                                    {"customerName", "Ayşe"},
                                    {"customerId", "m1"},
                                    {"rentUserName", "Zeynep"}});
        const QJsonObject &changed = model.door(0);
        QCOMPARE(changed["rentUserName"].toString(), QStringLiteral("Zeynep"));
        QCOMPARE(changed["isFull"].toBool(), true);
        QCOMPARE(changed["customerName"].toString(), QStringLiteral("Ayşe"));
        // isNull() is false for a missing key, so this also proves that the field was set to null
        // and not removed. The door was rented before; a push without "isRented" ends that, as a
        // kept old value would leave the tile rented.
        QVERIFY(changed["isRented"].isNull());
        QVERIFY(changed["rentId"].isNull());
        QCOMPARE(changed["isVip"].toBool(), true);
        QCOMPARE(changed["groupName"].toString(), QStringLiteral("G"));
    }

    // A push that arrives while a reload is out survives the reload's older list.
    void pushDuringReload()
    {
        KapakListModel model(QStringLiteral("p1"));
        // Checks the model's indexes and signals on each change made below, so a wrong row
        // insertion or reset fails here and not in a view.
        QAbstractItemModelTester tester(&model);
        model.replaceDoors({door({})});
        // Has to come before the push: pushes applied from here until the next replaceDoors() are
        // the ones laid over the new list.
        model.beginReload();
        model.applyPush(QJsonObject{
            {"panelId", "p1"}, {"objectId", "k1"}, {"isFull", true}, {"customerId", "m1"}});
        // The reload was answered before the push: its copy still shows the door free.
        model.replaceDoors({door({{"isFull", false}}), QJsonObject{{"objectId", "k2"}}});
        // The reload's copy says false, the remembered push says true, and the push wins.
        QCOMPARE(model.door(0)["isFull"].toBool(), true);
        QCOMPARE(model.door(0)["customerId"].toString(), QStringLiteral("m1"));
        QVERIFY(!model.isReloading());
        // Later reloads start clean.
        model.beginReload();
        // The push was used up by the first reload. Were it still remembered, this list would show
        // the door full again.
        model.replaceDoors({door({})});
        QCOMPARE(model.door(0)["isFull"].toBool(false), false);
    }

    void daysLeftCounts()
    {
        // Three days and one minute count as 3: a begun day is not rounded up. A date already past
        // gives 0 and not a negative number.
        QCOMPARE(daysLeft(kNow.addDays(3).addSecs(60), kNow), 3);
        QCOMPARE(daysLeft(kNow.addDays(-1), kNow), 0);
    }

    void prices_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        // The text sent to the server: a point as decimal mark and at least one decimal, so "150"
        // becomes "150.0" while "12,05" keeps its zero as "12.05".
        QTest::addColumn<QString>("wire");
        QTest::newRow("empty is 0") << "" << true << "0.0";
        QTest::newRow("0") << "0" << true << "0.0";
        QTest::newRow("12,5") << "12,5" << true << "12.5";
        // A point groups thousands and a comma starts the decimals: "1.250,00" is 125000 kuruş and
        // goes out as "1250.0".
        QTest::newRow("display format") << "1.250,00" << true << "1250.0";
        QTest::newRow("two decimals") << "12,05" << true << "12.05";
        QTest::newRow("integral") << "150" << true << "150.0";
        QTest::newRow("negative") << "-5" << false << "";
        QTest::newRow("unreadable") << "12a" << false << "";
        // Refused instead of rounded to 1,23 or taken for 1234, since a price has at most two
        // decimals.
        QTest::newRow("three decimals") << "1,234" << false << "";
    }
    void prices()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, wire);
        auto app = testsupport::SignedInApp::local();
        const RentalPrice price = readRentalPrice(typed);
        QCOMPARE(price.ok(), ok);
        if (ok)
            QCOMPARE(rentalPriceText(price.kurus), wire);
        else
            QVERIFY(!price.error.isEmpty());
    }

    void rentalBodies_data()
    {
        QTest::addColumn<QString>("source");
        // The amount is in kuruş, so 1250 stands for 12,50.
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<bool>("collected");
        QTest::addColumn<QJsonValue>("kasa");
        QTest::addColumn<QJsonValue>("hesap");
        QTest::addColumn<bool>("tahsil");
        QTest::newRow("cash collected")
            << "nakit" << qint64(1250) << true << QJsonValue("kasa1") << QJsonValue() << true;
        QTest::newRow("card collected")
            << "kk" << qint64(1250) << true << QJsonValue() << QJsonValue("hesap1") << true;
        // A card payment without a chosen account is still collected; both ids go out as null.
        QTest::newRow("card without account")
            << "kk-none" << qint64(1250) << true << QJsonValue() << QJsonValue() << true;
        QTest::newRow("not collected")
            << "nakit" << qint64(1250) << false << QJsonValue() << QJsonValue() << false;
        // With nothing to pay there is nothing to collect: the collected flag passed in is
        // overruled, and no register is named.
        QTest::newRow("price 0") << "nakit" << qint64(0) << true << QJsonValue() << QJsonValue()
                                 << false;
    }
    void rentalBodies()
    {
        QFETCH(QString, source);
        QFETCH(qint64, kurus);
        QFETCH(bool, collected);
        QFETCH(QJsonValue, kasa);
        QFETCH(QJsonValue, hesap);
        QFETCH(bool, tahsil);
        core::KasaBankaModel model = payment();
        // The cash rows leave the model as it was set up, so cash is its starting source and
        // "kasa1" its register without a choice.
        if (source.startsWith("kk")) {
            model.kaynakDegistir(core::KasaBankaModel::kk);
            if (source == "kk")
                model.bankaSec(model.bankalar().first());
        }
        const QJsonObject body = rentalBody("k1", "m1", kurus, collected, model,
                                            QDateTime(QDate(2027, 1, 31), QTime(23, 59, 59)))
                                     .toObject();
        // The body keeps its eight keys in every row. What does not apply is sent as null, and a
        // missing key would not equal the null expected below.
        QCOMPARE(body.keys().size(), 8);
        QCOMPARE(body["kasaId"], kasa);
        QCOMPARE(body["hesapId"], hesap);
        QCOMPARE(body["tahsilEdildi"].toBool(), tahsil);
        QCOMPARE(body["expiryDate"].toString(), QStringLiteral("2027-01-31T23:59:59"));
        QCOMPARE(body["price"].toString(), rentalPriceText(kurus));
    }

    // A panel's settings: the defaults of what is missing, all nine keys back in their order.
    void settingsDefaults_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QJsonObject>("sent");
        // The two blocking rules are on unless a panel says otherwise, the other switches are off,
        // and the minutes are empty text instead of 0.
        const QJsonObject defaults{{"girmedenDolapAlmaEngel", true},
                                   {"teslimEtmedenCikisEngel", true},
                                   {"dolapAlmaSureLimit", false},
                                   {"dolapAlmaSureLimitDk", ""},
                                   {"otomatikBosalt", false},
                                   {"otomatikBosaltDk", ""},
                                   {"bgImage", ""},
                                   {"messageColor", ""},
                                   {"message", ""}};
        QTest::newRow("no map") << QJsonValue() << defaults;
        QTest::newRow("empty map") << QJsonValue(QJsonObject{}) << defaults;
        QJsonObject kept = defaults;
        // A stored number 240 comes back as the text "240", and it is kept although
        // "otomatikBosalt" is off, so saving does not lose a value whose switch is off.
        kept["otomatikBosaltDk"] = "240";
        kept["messageColor"] = "1E88E5";
        kept["teslimEtmedenCikisEngel"] = false;
        QTest::newRow("hidden values kept")
            << QJsonValue(QJsonObject{{"otomatikBosaltDk", 240},
                                      {"messageColor", "1E88E5"},
                                      {"teslimEtmedenCikisEngel", false}})
            << kept;
    }
    void settingsDefaults()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QJsonObject, sent);
        const core::OrderedJsonObject written = PanelAyarlari::read(stored).toJson();
        // The order is checked on the ordered object, because QJsonObject sorts its keys and would
        // hide a change.
        QCOMPARE(written.keys(),
                 (QStringList{"girmedenDolapAlmaEngel", "teslimEtmedenCikisEngel",
                              "dolapAlmaSureLimit", "dolapAlmaSureLimitDk", "otomatikBosalt",
                              "otomatikBosaltDk", "bgImage", "messageColor", "message"}));
        QCOMPARE(written.toObject(), sent);
    }

    void messageColours()
    {
        // The leading "#" is optional and surrounding spaces are ignored; an empty or unreadable
        // text gives no colour instead of black.
        QCOMPARE(messageColorOf("1E88E5"), std::optional<QColor>(QColor(0x1e, 0x88, 0xe5)));
        QCOMPARE(messageColorOf(" #1E88E5 "), std::optional<QColor>(QColor(0x1e, 0x88, 0xe5)));
        QVERIFY(!messageColorOf(""));
        QVERIFY(!messageColorOf("zz"));
    }

    // What the lock and panel calls send.
    void requestBodies()
    {
        KilitAlanlari fields;
        // The surrounding spaces check the trimming: " 4821 " has to go out as "4821".
        fields.secureCode = " 4821 ";
        fields.name = " A-09 ";
        fields.number = "7";
        const QJsonObject created =
            CabinetPanelApi::kilitBody(QStringLiteral("panelId"), QStringLiteral("p1"), fields)
                .toObject();
        QCOMPARE(created["secureCode"].toString(), QStringLiteral("4821"));
        QCOMPARE(created["name"].toString(), QStringLiteral("A-09"));
        // A new lock sends its unset group and gender as explicit nulls, while the status body
        // below leaves an unset group out.
        QVERIFY(created["userGroupId"].isNull());
        QVERIFY(created["gender"].isNull());
        QCOMPARE(created.size(), 12);

        // The group has three cases: untouched, the key is left out and the stored group stays;
        // set to null, the key is sent as null; otherwise the value itself is sent.
        KilitDurum keep;
        QVERIFY(!CabinetPanelApi::durumBody(keep).contains(QStringLiteral("userGroupId")));
        keep.isBroken = true;
        QCOMPARE(CabinetPanelApi::durumBody(keep).value(QStringLiteral("isBroken")).toBool(), true);
        KilitDurum none;
        none.userGroupId = QJsonValue();
        QVERIFY(CabinetPanelApi::durumBody(none).contains(QStringLiteral("userGroupId")));
        QVERIFY(CabinetPanelApi::durumBody(none).value(QStringLiteral("userGroupId")).isNull());
        // The id is percent-encoded before it joins the path. A bare "/" in it would split the
        // path into another segment, so "a/b c" becomes "a%2Fb%20c".
        QCOMPARE(withId(QLatin1StringView("kapak-ac/"), QStringLiteral("a/b c")),
                 QStringLiteral("kapak-ac/a%2Fb%20c"));
    }
};

QTEST_MAIN(TestCabinetRules)
#include "tst_cabinet_rules.moc"
