// The shop's server clients and the cashier routes of the stand-in: what each query and body
// carries, in its order (an update keeps the stored discount limit); the cashier list with the
// names the cards show, deleting a definition (gone from the till's start-up and from the user's
// role record), the one guard "kasiyerDuzenle" over every cashier route, one definition per user
// and branch, and the "Cashier" role that makes a staff user a cashier.

#include "core/api/wire_query.h"
#include "module/market/api/market_api.h"
#include "module/market/api/market_kasiyer_api.h"
#include "support/signed_in_app.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>
#include <memory>

using namespace market;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Returns the keys in the order they are sent, repeats included, so one comparison with a
// QStringList catches a missing, extra, doubled or misplaced key.
QStringList keysOf(const core::WireQuery &query)
{
    QStringList keys;
    for (const core::WireQueryItem &item : query)
        keys.append(item.key);
    return keys;
}

QString valueOf(const core::WireQuery &query, const QString &key)
{
    for (const core::WireQueryItem &item : query) {
        if (item.key == key)
            return item.value.value_or(QStringLiteral("<none>"));
    }
    return QStringLiteral("<absent>");
}

// Builds a stored definition from the given fields alone. The class name and id are inserted last,
// so they replace any the caller passed, and fields left out stay missing from the record.
core::ServerRecord definition(const QJsonObject &fields)
{
    QJsonObject json = fields;
    json.insert(QStringLiteral("__className"), QStringLiteral("MarketKasiyer"));
    json.insert(QStringLiteral("objectId"), QStringLiteral("k1"));
    return core::ServerRecord::fromJson(json);
}

// The order is register, bank account, warehouse. The set belongs with "subeAtashr": the server
// refuses a register or warehouse of another branch, so a create elsewhere needs its own ids.
const KasiyerBindings kBindings{QStringLiteral("kasaGenel01"), QStringLiteral("hesapKuzey01"),
                                QStringLiteral("depoAtsAna")};

// Asks the server anew on each call, as whichever user is signed in at that moment. A reply
// without the list reads as an empty array.
QJsonArray startupKasiyer()
{
    core::ApiRequest api;
    const core::RestResult result = QCoro::waitFor(
        api.get(QStringLiteral("norvik-market-panel"), QStringLiteral("device-startup")));
    return result.result.toObject().value(QStringLiteral("kasiyer")).toArray();
}

// The user id is the endpoint under "user/role". Nothing is kept between calls, so two calls
// around a change show the state before and after it.
QJsonObject roleRecord(const QString &userId)
{
    core::ApiRequest api;
    const core::RestResult result = QCoro::waitFor(api.get(QStringLiteral("user/role"), userId));
    return result.result.toObject();
}

// Keeps the order of the list; an entry without an objectId adds an empty string instead of being
// skipped.
QStringList idsOf(const QJsonArray &list)
{
    QStringList ids;
    for (const QJsonValue &entry : list)
        ids.append(entry.toObject().value(QStringLiteral("objectId")).toString());
    return ids;
}

} // namespace

class TstMarketApi : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Works against the server in m_standin, so it has to go first; cleanup() and the reverse
    // order of member destruction both see to that.
    std::unique_ptr<SignedInApp> m_app;

    // `staff` is the rights record the program gets, while `userId` names the user it signs in as.
    // Calling it again within a case switches the user.
    void signIn(const QJsonObject &staff, const QString &userId = StandinFixture::kAdminUserId)
    {
        m_app = SignedInApp::withServer(*m_standin, staff, {.userId = userId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // Runs after every case and every data row, also after those that never signed in, where the
    // pointer is already null.
    void cleanup() { m_app.reset(); }
    void cleanupTestCase() { m_standin.reset(); }

    // Every report query goes out in its fixed key order with the documented values.
    void reportQueriesKeepTheirOrder()
    {
        const QDateTime start(QDate(2026, 12, 1), QTime(0, 0));
        const QDateTime end(QDate(2026, 12, 31), QTime(23, 59, 59));
        NakitAkisiQuery nakit;
        nakit.start = start;
        nakit.end = end;
        nakit.ascending = false;
        nakit.yon = QStringLiteral("in");
        const core::WireQuery nq = MarketApi::nakitAkisiQuery(nakit);
        // Only the dates, the direction and `yon` were set above, yet all fourteen keys are
        // expected: a filter left unset still goes out in its place.
        QCOMPARE(keysOf(nq), (QStringList{"startDate", "expiryDate", "kasaId", "bankaId",
                                          "bankaHesapId", "staffId", "yon", "source", "orderBy",
                                          "skip", "limit", "type", "branch", "extraKaynak"}));
        QCOMPARE(valueOf(nq, "type"), QStringLiteral("market_purchase"));
        QCOMPARE(valueOf(nq, "orderBy"), QStringLiteral("DESC"));
        QCOMPARE(valueOf(nq, "yon"), QStringLiteral("in"));
        QCOMPARE(valueOf(nq, "kasaId"), QString());
        // Only the text up to the milliseconds is fixed; whatever follows them is left open.
        QVERIFY(valueOf(nq, "startDate").startsWith(QStringLiteral("2026-12-01T00:00:00.000")));

        SatisQuery satis;
        satis.start = start;
        satis.end = end;
        satis.urunIdList = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        const core::WireQuery sq = MarketApi::satisQuery(satis);
        QCOMPARE(keysOf(sq), (QStringList{"startDate", "expiryDate", "staffId", "orderBy", "skip",
                                          "limit", "urunIdList", "branch"}));
        // The list travels as one JSON text under a single key, not as a repeated key: a, b and c
        // become ["a","b","c"], and an empty list becomes [] further down.
        QCOMPARE(valueOf(sq, "urunIdList"), QStringLiteral(R"(["a","b","c"])"));
        QCOMPARE(valueOf(sq, "orderBy"), QStringLiteral("ASC"));
        QCOMPARE(valueOf(MarketApi::satisQuery({}), "urunIdList"), QStringLiteral("[]"));

        const core::WireQuery stok = MarketApi::stokOzetQuery(start, end, {}, QStringLiteral("b1"));
        QCOMPARE(keysOf(stok), (QStringList{"startDate", "expiryDate", "urunIdList", "branch"}));
        QCOMPARE(valueOf(stok, "branch"), QStringLiteral("b1"));

        // This query differs from the others: the days are passed as plain text and arrive
        // unchanged, and the paging keys stand before the dates.
        const core::WireQuery profil = MarketApi::profilHareketQuery(
            QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), 0, 30);
        QCOMPARE(keysOf(profil), (QStringList{"limit", "skip", "startDate", "expiryDate"}));
        QCOMPARE(valueOf(profil, "expiryDate"), QStringLiteral("2026-12-31"));

        // No branch: the bare key, which the server reads as no value.
        QCOMPARE(valueOf(MarketApi::branchQuery(std::nullopt), "branch"), QStringLiteral("<none>"));
        QCOMPARE(valueOf(MarketApi::branchQuery(QStringLiteral("b1")), "branch"),
                 QStringLiteral("b1"));
        // In a body a missing branch is an explicit JSON null with its key still present, where a
        // query sends the bare key.
        const core::OrderedJsonObject grup = MarketApi::grupBody(std::nullopt, QStringLiteral("X"));
        QCOMPARE(grup.keys(), (QStringList{"branch", "grupAdi"}));
        QVERIFY(grup.value("branch").isNull());
    }

    // An update sends the limit the definition holds: 15 stays 15, none stays null; a create
    // always sends null, and a stored stock flag goes back as it was.
    void updatesKeepTheStoredLimit_data()
    {
        QTest::addColumn<QJsonObject>("stored");
        QTest::addColumn<QJsonValue>("sentLimit");
        QTest::newRow("limit 15") << QJsonObject{{"indirimLimit", 15}} << QJsonValue(15.0);
        QTest::newRow("limit 12.5") << QJsonObject{{"indirimLimit", 12.5}} << QJsonValue(12.5);
        // Zero is a limit like any other and must go out as 0. Only a missing or null field
        // becomes null, so a test for "not zero" in the code would fail on this row.
        QTest::newRow("limit 0") << QJsonObject{{"indirimLimit", 0}} << QJsonValue(0.0);
        QTest::newRow("no limit") << QJsonObject{} << QJsonValue(QJsonValue::Null);
        QTest::newRow("null limit")
            << QJsonObject{{"indirimLimit", QJsonValue::Null}} << QJsonValue(QJsonValue::Null);
    }
    void updatesKeepTheStoredLimit()
    {
        QFETCH(QJsonObject, stored);
        QFETCH(QJsonValue, sentLimit);
        stored.insert(QStringLiteral("stokDisiSatis"), true);
        // The flags come from a record and not from hand-set fields, so each row covers both
        // halves of the trip: 12.5 is read into the flags and written from them into the body.
        const KasiyerFlags flags = KasiyerFlags::ofRecord(definition(stored));
        QCOMPARE(MarketKasiyerApi::guncelleBody(kBindings, flags).value("indirimLimit"), sentLimit);
        QCOMPARE(MarketKasiyerApi::guncelleBody(kBindings, flags).value("stokDisiSatis"),
                 QJsonValue(true));
        // A stored record without flags reads every flag as false.
        QCOMPARE(flags.nakitTahsilat, false);
        QCOMPARE(flags.aboneArama, false);
        // These are the same flags, with the stock flag true and in some rows a limit, so the null
        // and the false below are put there by ekleBody itself.
        const core::OrderedJsonObject create =
            MarketKasiyerApi::ekleBody(QStringLiteral("u"), QStringLiteral("b"), kBindings, flags);
        QVERIFY(create.value("indirimLimit").isNull());
        QCOMPARE(create.value("stokDisiSatis"), QJsonValue(false));
    }

    // Over the stand-in: the list carries the names; an update of the flags keeps the limit the
    // server holds; a deleted definition leaves the list, the till and the user's role record.
    void listUpdateAndDeleteOverTheServer()
    {
        signIn(Staff::admin());
        MarketKasiyerApi api;
        // The staff user already has "kasiyerPersonel1" in the other branch. This definition goes
        // to "subeMerkez", with a register and a warehouse of that branch, or it would be refused
        // as a second one.
        const core::RestResult created = QCoro::waitFor(
            api.kasiyerEkle(StandinFixture::kStaffUserId, QStringLiteral("subeMerkez"),
                            {QStringLiteral("kasaMerkez1"), QStringLiteral("hesapDemo01"),
                             QStringLiteral("depoKdkAna")},
                            {}));
        QVERIFY2(created.success, qPrintable(created.messageOr({})));
        const QString id = created.result.toObject().value(QStringLiteral("objectId")).toString();
        QVERIFY(!id.isEmpty());

        core::RestResult list = QCoro::waitFor(api.kasiyerListesi());
        QVERIFY(list.success);
        // Stays empty when no record has the new id, so the check after the loop must come before
        // the first use of `mine`.
        std::optional<core::ServerRecord> mine;
        for (const core::ServerRecord &record : list.items) {
            if (record.objectId() == id)
                mine = record;
        }
        QVERIFY(mine);
        // The create sent only ids, so the names checked here were added by the server.
        QCOMPARE(mine->get("uname").toString(), QStringLiteral("Mehmet Demir"));
        QCOMPARE(mine->get("subeAdi").toString(), QStringLiteral("Kadıköy Merkez Şube"));
        QCOMPARE(mine->get("bankAccountId").toString(), QStringLiteral("hesapDemo01"));
        QVERIFY(!mine->get("kasaAdi").toString().isEmpty());
        QVERIFY(!mine->get("depoAdi").toString().isEmpty());

        // The role record lists the user's definitions in both branches.
        QCOMPARE(idsOf(roleRecord(StandinFixture::kStaffUserId)
                           .value(QStringLiteral("kasiyerSubeleri"))
                           .toArray()),
                 (QStringList{QStringLiteral("kasiyerPersonel1"), id}));

        // An update that carries a limit of 15 stores it; editing the flags afterwards keeps it.
        KasiyerFlags withLimit;
        withLimit.indirimLimit = 15;
        QVERIFY(QCoro::waitFor(api.kasiyerGuncelle(id,
                                                   {QStringLiteral("kasaMerkez1"),
                                                    QStringLiteral("hesapDemo01"),
                                                    QStringLiteral("depoKdkAna")},
                                                   withLimit))
                    .success);
        // `mine` still holds the record as it was before the update; the list has to be read again
        // for the limit of 15 to be in it.
        list = QCoro::waitFor(api.kasiyerListesi());
        for (const core::ServerRecord &record : list.items) {
            if (record.objectId() == id)
                mine = record;
        }
        // The update body carries the limit along with the flags, so the edit starts from the
        // stored record. Flags built from nothing would not bring the 15 back.
        KasiyerFlags edited = KasiyerFlags::ofRecord(*mine);
        edited.kkTahsilat = false;
        QVERIFY(QCoro::waitFor(api.kasiyerGuncelle(id,
                                                   {QStringLiteral("kasaMerkez1"),
                                                    QStringLiteral("hesapDemo01"),
                                                    QStringLiteral("depoKdkAna")},
                                                   edited))
                    .success);
        list = QCoro::waitFor(api.kasiyerListesi());
        for (const core::ServerRecord &record : list.items) {
            if (record.objectId() == id)
                mine = record;
        }
        QCOMPARE(mine->get("indirimLimit").toDouble(), 15.0);
        // The default of true makes a missing field fail the check instead of passing as false.
        QCOMPARE(mine->get("kkTahsilat").toBool(true), false);

        QVERIFY(QCoro::waitFor(api.kasiyerSil(id)).success);
        list = QCoro::waitFor(api.kasiyerListesi());
        // Turns the records into plain objects holding just their ids, so that idsOf can read this
        // list like the two JSON lists below.
        QVERIFY(!idsOf(QJsonArray::fromVariantList([&] {
                     QVariantList ids;
                     for (const core::ServerRecord &record : list.items)
                         ids.append(QVariantMap{{"objectId", record.objectId()}});
                     return ids;
                 }()))
                     .contains(id));
        QVERIFY(!idsOf(startupKasiyer()).contains(id));
        QVERIFY(!idsOf(roleRecord(StandinFixture::kStaffUserId)
                           .value(QStringLiteral("kasiyerSubeleri"))
                           .toArray())
                     .contains(id));
        // Deleting the same id a second time must fail, and so must an empty id.
        const core::RestResult again = QCoro::waitFor(api.kasiyerSil(id));
        QVERIFY(!again.success);
        QCOMPARE(QCoro::waitFor(api.kasiyerSil(QString())).success, false);
    }

    // Every cashier route answers to "market-kasiyerDuzenle" alone; without it, and without
    // "market-full", a staff user is refused (the till's own cashier included).
    void oneGuardOverTheCashierRoutes()
    {
        // The administrator grants the branch user the one permission.
        signIn(Staff::admin());
        core::ApiRequest admin;
        // Must happen before the next sign-in, which replaces the administrator's session.
        QVERIFY(
            QCoro::waitFor(
                admin.patch(QStringLiteral("sistem"), QStringLiteral("yetki-guncelle/userSube01"),
                            QJsonObject{{"role", "market-kasiyerDuzenle"}, {"type", "add"}}))
                .success);
        // The right is now held on both sides: the server stored it for this user, and the
        // program's own staff record names it too.
        signIn(Staff().grant(QStringLiteral("market-kasiyerDuzenle")),
               QStringLiteral("userSube01"));
        MarketKasiyerApi api;
        QVERIFY(QCoro::waitFor(api.kasiyerListesi()).success);
        QVERIFY(QCoro::waitFor(api.kasiyerEkleHazirlik(QStringLiteral("subeAtashr"))).success);
        const core::RestResult created = QCoro::waitFor(api.kasiyerEkle(
            QStringLiteral("userSube01"), QStringLiteral("subeAtashr"), kBindings, {}));
        QVERIFY2(created.success, qPrintable(created.messageOr({})));
        // One definition per user and branch.
        const core::RestResult twice = QCoro::waitFor(api.kasiyerEkle(
            QStringLiteral("userSube01"), QStringLiteral("subeAtashr"), kBindings, {}));
        QVERIFY(!twice.success);
        // The word in the message shows that the refusal is about the existing definition and not
        // about a missing permission.
        QVERIFY(twice.messageOr({}).contains(QStringLiteral("zaten")));
        const QString id = created.result.toObject().value("objectId").toString();
        QVERIFY(QCoro::waitFor(api.kasiyerSil(id)).success);

        // The till's cashier holds no such right.
        signIn(Staff().flag(QStringLiteral("isCashier")), StandinFixture::kStaffUserId);
        QVERIFY(!QCoro::waitFor(api.kasiyerListesi()).success);
        QVERIFY(!QCoro::waitFor(api.kasiyerSil(QStringLiteral("kasiyerPersonel1"))).success);
        QVERIFY(!QCoro::waitFor(api.kasiyerGuncelleHazirla(QStringLiteral("kasiyerPersonel1")))
                     .success);
        // The refused delete changed nothing: the definition is still there, and the cashier can
        // still read it through the till's start-up data.
        QVERIFY(idsOf(startupKasiyer()).contains(QStringLiteral("kasiyerPersonel1")));
    }

    // Each shop route answers to its own permission: the receptionist holds the home and its
    // content, nothing else of the shop.
    void shopRoutesHaveTheirPermissions_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("home-page") << QStringLiteral("home-page") << true;
        QTest::newRow("nakit-akisi") << QStringLiteral("nakit-akisi") << false;
        QTest::newRow("satislar") << QStringLiteral("satislar") << false;
        QTest::newRow("alimlar") << QStringLiteral("alimlar") << false;
        QTest::newRow("stok-ozet") << QStringLiteral("stok-ozet") << false;
        QTest::newRow("urun-listesi") << QStringLiteral("urun-listesi") << false;
        QTest::newRow("urun-kategori-listesi") << QStringLiteral("urun-kategori-listesi") << false;
        // The endpoint may carry a query, as here, or a further path part, as in the next row;
        // both are passed on as they stand.
        QTest::newRow("urun-ara") << QStringLiteral("urun-ara?str=su") << false;
        QTest::newRow("profil-market-hareketleri")
            << QStringLiteral("profil-market-hareketleri/musteri001") << false;
    }
    void shopRoutesHaveTheirPermissions()
    {
        QFETCH(QString, endpoint);
        QFETCH(bool, allowed);
        signIn(Staff().grant(QStringLiteral("market-home")), StandinFixture::kStaffUserId);
        core::ApiRequest api;
        const core::RestResult result = QCoro::waitFor(api.get(QStringLiteral("market"), endpoint));
        QCOMPARE(result.success, allowed);
        // The same request as an administrator must succeed in every row. That ties a false above
        // to the user's rights and rules out a route that does not exist or a malformed request.
        signIn(Staff::admin());
        QVERIFY(QCoro::waitFor(core::ApiRequest().get(QStringLiteral("market"), endpoint)).success);
    }

    // Granting the staff role "Cashier" makes the user a cashier; withdrawing it undoes that.
    void theCashierRoleSetsTheFlag()
    {
        signIn(Staff::admin());
        core::ApiRequest admin;
        // The two calls differ only in `type`, "add" or "remove", and both address the same user
        // and role.
        const auto grant = [&admin](const char *type) {
            return QCoro::waitFor(admin.patch(
                QStringLiteral("sistem"), QStringLiteral("yetki-guncelle/userSube01"),
                QJsonObject{{"role", "market-Cashier"}, {"type", QLatin1String(type)}}));
        };
        // Fixes the starting point: without it, a flag that was already set would make the check
        // after the grant pass for the wrong reason.
        QCOMPARE(roleRecord(QStringLiteral("userSube01")).value("isCashier").toBool(), false);
        QVERIFY(grant("add").success);
        QCOMPARE(roleRecord(QStringLiteral("userSube01")).value("isCashier").toBool(), true);
        QVERIFY(grant("remove").success);
        QCOMPARE(roleRecord(QStringLiteral("userSube01")).value("isCashier").toBool(), false);
    }
};

// Supplies the application object and its event loop, which the blocking waits on requests need.
// The class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TstMarketApi)
#include "tst_market_api.moc"
