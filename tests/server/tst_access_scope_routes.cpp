// What a signed-in staff user may read of a member's money and in which branches they may work:
// the statement, balances, payments, instalments, packages, profile and the till's balances take
// the rights of the pages that show them; branch-bound writes and reports take the client's
// branch rule ("branch-ac-<id>", else the home branch), refused with 403 and nothing written.

#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTest>
#include <QUuid>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kUserClass = QStringLiteral("_User");
const QString kMember = QStringLiteral("musteri001");
// The id is not the branch's name: Kadıköy is "subeMerkez" in the data, so the right that grants
// it is "branch-ac-subeMerkez".
const QString kKadikoy = QStringLiteral("subeMerkez");
const QString kAtasehir = QStringLiteral("subeAtashr");

// Every class a money write of this file books into: a refusal leaves each count as it was.
const QStringList kWrittenClasses{
    QStringLiteral("FinansHareket"),  QStringLiteral("LedgerPosting"), QStringLiteral("Taksit"),
    QStringLiteral("GymUserPackets"), QStringLiteral("Siparis"),       QStringLiteral("Fatura"),
    QStringLiteral("WalletPosting"),  QStringLiteral("IdempotencyKey")};

// Counted from the current moment in UTC, with milliseconds; a negative number gives a past day.
// The result holds colons, so callers that put it into a query percent-encode it first.
QString iso(int daysFromNow)
{
    return QDateTime::currentDateTimeUtc().addDays(daysFromNow).toString(Qt::ISODateWithMs);
}

} // namespace

class TestAccessScopeRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;

    // Creates the user, or rewrites it if the id exists, from a staff user with no role and no
    // rights. Given fields replace whole top-level values: passing "authorities" sets the complete
    // list of rights and merges nothing. A second call therefore puts the role flags back to false
    // unless they are given again, while a field outside these defaults, such as "branchId", is
    // sent only when passed.
    void putUser(const QString &id, const QJsonObject &fields)
    {
        QJsonObject all{{"isStaff", true},    {"isAdmin", false},
                        {"isManager", false}, {"isCashier", false},
                        {"username", id},     {"email", QString(id + u"@demo.club")},
                        {"nameSurname", id},  {"authorities", QJsonObject()}};
        // The defaults have to be in place before this loop: insert() overwrites the value under
        // an existing key, so the caller's field wins.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            all.insert(it.key(), it.value());
        // One test sets up the same id twice (probeBare), so the second call has to take the
        // update branch instead of creating the id again.
        if (m_standin->store().get(kDemo, kUserClass, id))
            m_standin->store().update(kDemo, kUserClass, id, all);
        else
            m_standin->store().create(kDemo, kUserClass, all, id);
    }
    // Sends one request as the given user and waits for the answer. Client and session are new for
    // each call, so nothing is carried over from an earlier request, and a call made after rights
    // were changed also runs on a session opened after the change.
    HttpResult call(const QString &userId, const QByteArray &verb, const QString &path,
                    const QJsonObject &body = {})
    {
        StandinClient client;
        client.setSessionToken(m_standin->createSession(kDemo, userId));
        client.setTenantHeader(kDemo);
        // A write gets a fresh random key of 32 hex digits and a GET an empty one. The refused and
        // the served request of a row can carry the same body, and with separate keys the second
        // is not a repeat of the first.
        const QByteArray key =
            verb == "GET" ? QByteArray() : QUuid::createUuid().toString(QUuid::Id128).toLatin1();
        // waitFor() keeps an event loop running until the coroutine ends, which lets the tests
        // read as plain sequential steps.
        return QCoro::waitFor(client.send(verb, m_standin->tenantUrl(path), body, key));
    }
    // The numbers stand in the order of kWrittenClasses, so two lists can be compared directly.
    // Counting shows added or removed records but not a record edited in place; the branch test
    // compares "updatedAt" for that.
    QList<qint64> counts() const
    {
        QList<qint64> all;
        for (const QString &className : kWrittenClasses)
            all.append(m_standin->store().count(kDemo, className));
        return all;
    }

private slots:
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // Runs after a failed row too. Dropping the fixture here also means the old one is gone before
    // init() builds the next; an assignment alone would construct the new one while the old still
    // existed.
    void cleanup() { m_standin.reset(); }

    // Each route answered any staff user, one without rights too, with the member's money or
    // record. It now takes a right of the pages that call it: refused without one and after
    // every right was withdrawn, answered with it, to administrators and to managers.
    void memberMoneyTakesItsRights_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QJsonObject>("holder"); // the fields of a user the route answers
        // What a user with only "isManager" set gets. It is a column of its own because the rows
        // differ: the till row expects 403, the others 200.
        QTest::addColumn<int>("managerStatus");

        // Turns keys into the fields putUser() takes: rights({"finans-full"}) becomes
        // {"authorities": {"finans-full": true}}.
        const auto rights = [](std::initializer_list<const char *> keys) {
            QJsonObject authorities;
            for (const char *key : keys)
                authorities.insert(QString::fromLatin1(key), true);
            return QJsonObject{{"authorities", authorities}};
        };
        const QString statement = QStringLiteral("finans/hesap-extresi/") + kMember;
        const QString balance = QStringLiteral("finans/guncel-bakiye-sorgula/") + kMember;
        const QString payment = QStringLiteral("finans/payment/info/hrkKdk01");
        const QString instalment = QStringLiteral("finans/taksit/info/taksitKdk01");
        // A route opened by several pages has a row for each right, and the holder has just that
        // one, so each right must be enough by itself.
        QTest::newRow("statement, statement right")
            << statement << rights({"finans-st_profile_report_page"}) << 200;
        QTest::newRow("statement, finance summary right")
            << statement << rights({"finans-profilFinansOzet"}) << 200;
        QTest::newRow("balance, finance summary right")
            << balance << rights({"finans-profilFinansOzet"}) << 200;
        // The module's "-full" key has to open a route that the row before opens with a single
        // page right.
        QTest::newRow("balance, whole module") << balance << rights({"finans-full"}) << 200;
        QTest::newRow("payment, payment page right")
            << payment << rights({"finans-showPaymentInfo"}) << 200;
        QTest::newRow("payment, register movements right")
            << payment << rights({"finans-kasaHareketleri"}) << 200;
        QTest::newRow("instalment, statement right")
            << instalment << rights({"finans-st_profile_report_page"}) << 200;
        QTest::newRow("instalment, receivables right")
            << instalment << rights({"finans-st_vadeli_alacaklar"}) << 200;
        QTest::newRow("packages, profile packages right")
            << QStringLiteral("stravon-panel/abone/get-user-packets/") + kMember
            << rights({"abonelik-st_paket_goruntuleme"}) << 200;
        // The right held here has nothing to do with the member's record, and still the route
        // answers. For this row and the next, the refusal of probeBare thus tests having no right
        // at all, not lacking a particular one.
        QTest::newRow("profile home, a right of another module")
            << QStringLiteral("musteri/user/") + kMember
            << rights({"geciskontrol-turnikeGecisleri"}) << 200;
        QTest::newRow("user record, a right of another module")
            << QStringLiteral("user/") + kMember << rights({"cabinet-home"}) << 200;
        // The till opens for administrators and cashiers only; a cashier may hold the flag
        // without the role's key, as the seeded one does.
        QTest::newRow("till balances, cashier")
            << QStringLiteral("norvik-market-panel/musteri-bakiye-al/") + kMember
            << QJsonObject{{"isCashier", true}} << 403;
    }
    // The order carries the proof: the user without rights is refused, the holder is answered, the
    // holder's rights are withdrawn, and the same request is refused. Without the answer in the
    // middle, the last 403 could come from a holder who never had access.
    void memberMoneyTakesItsRights()
    {
        QFETCH(QString, route);
        QFETCH(QJsonObject, holder);
        QFETCH(int, managerStatus);

        putUser(QStringLiteral("probeBare"), {});
        putUser(QStringLiteral("probeManager"), {{"isManager", true}});
        putUser(QStringLiteral("probeHolder"), holder);
        QCOMPARE(call(QStringLiteral("probeBare"), "GET", route).status, 403);
        // A right that opens none of its pages does not do either.
        putUser(QStringLiteral("probeBare"),
                {{"authorities", QJsonObject{{"musteri-st_user_add", false}}}});
        // The key is present but its value is false. A check that looked only at whether the user
        // has keys would answer 200 here on the rows where a right of another module is enough.
        QCOMPARE(call(QStringLiteral("probeBare"), "GET", route).status, 403);

        const HttpResult answered = call(QStringLiteral("probeHolder"), "GET", route);
        QVERIFY2(answered.status == 200, answered.body.constData());
        QCOMPARE(call(StandinFixture::kAdminUserId, "GET", route).status, 200);
        // The manager has the flag and no keys, so a 200 here comes from the role alone.
        QCOMPARE(call(QStringLiteral("probeManager"), "GET", route).status, managerStatus);

        // Every right withdrawn the way the permission page does it.
        const HttpResult withdrawn =
            call(StandinFixture::kAdminUserId, "DELETE",
                 QStringLiteral("sistem/tum-yetkileri-kaldir/probeHolder"));
        // Checked before the next request, so that a failed withdrawal is reported as such and not
        // as a route that still answers.
        QCOMPARE(withdrawn.status, 200);
        // In the till row the holder has no keys, only "isCashier". A 403 there needs the
        // withdrawal to end what the flag gives as well, not just to empty "authorities".
        const HttpResult refused = call(QStringLiteral("probeHolder"), "GET", route);
        QCOMPARE(refused.status, 403);
        // The status alone would not show a refusal that still carries the record, so the body
        // must not mention "musteri001" either.
        QVERIFY(!refused.body.contains(kMember.toUtf8()));
    }

    // The seeded staff user reaches what the client shows them: the statement, balances,
    // payments, instalments, the profile and the till, but not the packages button, which
    // the client hides from them (no "abonelik" right).
    void demoStaffUserKeepsWhatTheClientShows()
    {
        const QString staff = StandinFixture::kStaffUserId;
        const QStringList routes{QStringLiteral("finans/hesap-extresi/") + kMember,
                                 QStringLiteral("finans/guncel-bakiye-sorgula/") + kMember,
                                 QStringLiteral("finans/payment/info/hrkKdk01"),
                                 QStringLiteral("finans/taksit/info/taksitKdk01"),
                                 QStringLiteral("user/") + kMember,
                                 QStringLiteral("musteri/user/") + kMember,
                                 QStringLiteral("norvik-market-panel/musteri-bakiye-al/") +
                                     kMember};
        // The route is the failure message, since the loop would otherwise not tell which of them
        // was refused; the first failure ends the test.
        for (const QString &route : routes)
            QVERIFY2(call(staff, "GET", route).status == 200, qPrintable(route));
        QCOMPARE(
            call(staff, "GET", QStringLiteral("stravon-panel/abone/get-user-packets/") + kMember)
                .status,
            403);
    }

    // A staff user of Ataşehir (home branch, no branch granted) books into Kadıköy and reads
    // Kadıköy's figures: refused with 403 and nothing written. A staff user granted Kadıköy
    // ("branch-ac-subeMerkez") with the same rights sends the very same request and is served.
    void branchBoundRoutesTakeTheBranchRule_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QJsonObject>("body");
        // The status for the user who was granted the branch. It is 200 where the request is
        // complete and 400 where it passes the branch rule and then fails on its content.
        QTest::addColumn<int>("grantedStatus");

        // Base body for the three register entries. The two below are changed copies, and changing
        // a copy of a QJsonObject leaves this one as it is.
        const QJsonObject collection{{"direction", "in"},
                                     {"tahsilatDagit", false},
                                     {"orderId", QJsonValue::Null},
                                     {"aciklama", "Şube denemesi"},
                                     {"cariId", kMember},
                                     {"sourceType", "nakit"},
                                     {"branch", kKadikoy},
                                     {"meblag", "25.00"},
                                     {"kasaId", "kasaMerkez1"},
                                     {"hesapId", QJsonValue::Null},
                                     {"currencyId", "dovizTRY"},
                                     {"kurDeger", "1.0"},
                                     {"kurAlisSatis", "alis"},
                                     {"taksitler", QJsonArray()},
                                     {"tahakkukTurId", QJsonValue::Null}};
        QJsonObject paymentOut = collection;
        paymentOut.insert("direction", "out");
        // Without "cariId" the entry belongs to no member, so the branch and the register are all
        // that tie it to Kadıköy.
        QJsonObject income = collection;
        income.remove("cariId");
        QTest::newRow("collection into the branch's register")
            << QByteArray("POST") << QStringLiteral("finans/tahsilat-kaydet") << collection << 200;
        QTest::newRow("payment out of the branch's register")
            << QByteArray("POST") << QStringLiteral("finans/odeme-kaydet") << paymentOut << 200;
        QTest::newRow("income entry")
            << QByteArray("POST") << QStringLiteral("finans/payment/kaydet") << income << 200;
        // This body names the branch as "branchId", not "branch" as the collection does, so the
        // rule has to be applied to that field too.
        QTest::newRow("debit of a member")
            << QByteArray("POST") << QStringLiteral("finans/borclandir-alacaklandir")
            << QJsonObject{{"direction", "out"},
                           {"userId", kMember},
                           {"branchId", kKadikoy},
                           {"tutar", "40.00"},
                           {"vadeUygula", false},
                           {"vadeTarih", QJsonValue::Null},
                           {"description", "Şube denemesi"}}
            << 200;
        // "tarih" is local time without a zone mark, unlike the UTC text of iso(). The single cash
        // payment of 100 covers the whole price.
        QTest::newRow("wallet load")
            << QByteArray("POST") << QStringLiteral("finans/sanal-cuzdan/cuzdan-kredi-yukle")
            << QJsonObject{{"cariId", kMember},
                           {"branch", kKadikoy},
                           {"tarih", QDateTime::currentDateTime().toString(
                                         QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))},
                           {"payments",
                            QJsonArray{QJsonObject{
                                {"price", 100}, {"source", "nakit"}, {"kasaId", "kasaMerkez1"}}}},
                           {"kredi", 100},
                           {"price", 100},
                           {"currencyId", "dovizTRY"},
                           {"kurDeger", "1.0"},
                           {"kurAlisSatis", "alis"},
                           {"aciklama", ""}}
            << 200;
        // The one payment equals the price (1500.00), so no instalments are needed and the list
        // stays empty. The discounts are written with a decimal comma, the amounts with a point.
        QTest::newRow("package sale")
            << QByteArray("POST")
            << QStringLiteral("stravon-panel/abone/abone-paket-ekle/") + kMember
            << QJsonObject{{"aktifLeadId", QJsonValue::Null},
                           {"yeniLeadKategoriId", QJsonValue::Null},
                           {"branch", kKadikoy},
                           {"packId", "gymAylik"},
                           {"invoiceType", "manuel"},
                           {"invoiceDate", iso(0)},
                           {"invoiceNo", ""},
                           {"currencyId", "dovizTRY"},
                           {"price", "1500.00"},
                           {"startDate", iso(0)},
                           {"expiryDate", iso(30)},
                           {"creditCount", ""},
                           {"description", "Şube denemesi"},
                           {"payments", QJsonArray{QJsonObject{{"source", "cash"},
                                                               {"price", "1500.00"},
                                                               {"kasaId", "kasaMerkez1"}}}},
                           {"installments", QJsonArray()},
                           {"freezeRight", 0},
                           {"freezeDurationPerRight", 0},
                           {"salesRepresentativeId", QJsonValue::Null},
                           {"offerId", QJsonValue::Null},
                           {"packGroupId", QJsonValue::Null},
                           {"discountPrice", "0,00"},
                           {"discountPercent", "0,00"},
                           {"sanalPosData", QJsonValue::Null},
                           {"aylikAbonelik", false}}
            << 200;
        // The order and the invoice without lines: past the branch the handler's own check
        // refuses them (400), so the branch is what answers 403.
        const QJsonObject document{{"branch", kKadikoy},       {"cariId", "musteri003"},
                                   {"departman", "muhasebe"},  {"documentType", "order"},
                                   {"doviz", "dovizTRY"},      {"kur", "1.0000"},
                                   {"kurAlisSatis", "alis"},   {"tarih", "2026-12-10 10:00:00.000"},
                                   {"payments", QJsonArray()}, {"kalemler", QJsonArray()}};
        QTest::newRow("sales order")
            << QByteArray("POST") << QStringLiteral("muhasebe/siparis/satis-kaydet") << document
            << 400;
        // Same content as the order, including the empty "kalemler"; only the document type
        // differs.
        QJsonObject invoice = document;
        invoice.insert("documentType", "paper");
        QTest::newRow("sales invoice")
            << QByteArray("POST") << QStringLiteral("muhasebe/fatura/satis-kaydet") << invoice
            << 400;
        // Writes into the branch of the record they change.
        QTest::newRow("edit of the branch's payment")
            << QByteArray("PATCH") << QStringLiteral("finans/payment/edit/hrkKdk01")
            << QJsonObject{{"title", "Aylık fitness paketi"},
                           {"tutar", "2500.00"},
                           {"sourceType", "nakit"},
                           {"kasaId", "kasaMerkez1"},
                           {"evrakNo", ""}}
            << 200;
        // Neither the path nor the body names a branch, here or in the payment edit above: the
        // server can learn it only from the stored record.
        QTest::newRow("edit of the branch's instalment")
            << QByteArray("PATCH") << QStringLiteral("finans/taksit/edit/taksitKdk01")
            << QJsonObject{{"tutar", "150.00"},
                           {"aciklama", "Pilates paketi 2. taksit"},
                           {"tarih", iso(10)}}
            << 200;
        // The refused user must leave the draft in place, otherwise the granted user's deletion
        // that follows in the same row would find nothing to delete.
        QTest::newRow("deletion of the branch's draft invoice")
            << QByteArray("DELETE") << QStringLiteral("muhasebe/fatura/fatura-sil/faturaTaslakEF1")
            << QJsonObject() << 200;
        // The till sells in its cashier account's branch ("@kasiyer": the caller's own account
        // in Kadıköy).
        QTest::newRow("member search at the branch's till")
            << QByteArray("GET")
            << QStringLiteral("norvik-market-panel/musteri-ara?kasiyerId=@kasiyer&str=Zeynep")
            << QJsonObject() << 200;
        // The three values must go into one arg() call. An encoded time holds "%3A" for each
        // colon, and with chained calls the "%3" in it would be taken as the branch's place
        // marker. The single call replaces all markers in one pass and does not look into inserted
        // text. The end date is given under two names so that one string serves all the reports
        // below.
        const QString range = QStringLiteral("startDate=%1&expiryDate=%2&endDate=%2&branch=%3")
                                  .arg(QString(QUrl::toPercentEncoding(iso(-30))),
                                       QString(QUrl::toPercentEncoding(iso(1))), kKadikoy);
        QTest::newRow("cash flow")
            << QByteArray("GET") << QStringLiteral("finans/gelir-gider-rapor?") + range
            << QJsonObject() << 200;
        QTest::newRow("register movements")
            << QByteArray("GET")
            << QStringLiteral("finans/kasa-hareketleri?kasaId=kasaMerkez1&") + range
            << QJsonObject() << 200;
        QTest::newRow("finance home")
            << QByteArray("GET") << QStringLiteral("finans/home-page?branch=") + kKadikoy
            << QJsonObject() << 200;
        QTest::newRow("debtors") << QByteArray("GET")
                                 << QStringLiteral("finans/borclu-hesaplar?branch=") + kKadikoy
                                 << QJsonObject() << 200;
        QTest::newRow("shop cash flow")
            << QByteArray("GET") << QStringLiteral("market/nakit-akisi?") + range << QJsonObject()
            << 200;
        QTest::newRow("customer list")
            << QByteArray("GET") << QStringLiteral("musteri/tumu?branch=") + kKadikoy
            << QJsonObject() << 200;
        QTest::newRow("collection form of the branch")
            << QByteArray("GET")
            << QStringLiteral("finans/tahsilat-hazirla/%1?branch=%2").arg(kMember, kKadikoy)
            << QJsonObject() << 200;
    }
    // Two users with the same home branch and module rights send the same request; one
    // "branch-ac-" key is the difference under test. The refused user goes first, because a served
    // edit or deletion would already have changed the records whose untouched state is checked.
    void branchBoundRoutesTakeTheBranchRule()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, route);
        QFETCH(QJsonObject, body);
        QFETCH(int, grantedStatus);

        // Whole-module rights for each area the rows touch, so that a 403 is not caused by a
        // missing page right.
        const QJsonObject rights{{"PanelShow", true},     {"finans-full", true},
                                 {"abonelik-full", true}, {"muhasebe-full", true},
                                 {"market-full", true},   {"musteri-full", true}};
        putUser(QStringLiteral("probeAtasehir"),
                {{"branchId", kAtasehir}, {"authorities", rights}});
        QJsonObject granted = rights;
        // Gives "branch-ac-subeMerkez". The home branch stays Ataşehir, so access to Kadıköy rests
        // on this key and not on where the user belongs.
        granted.insert(QStringLiteral("branch-ac-") + kKadikoy, true);
        putUser(QStringLiteral("probeKadikoy"),
                {{"branchId", kAtasehir}, {"authorities", granted}});

        // Both users get a cashier account in Kadıköy, so the till search is not refused for lack
        // of one. The accounts are made in every row, though only the till row uses them, and
        // their class is not among those counted.
        for (const QString &user :
             {QStringLiteral("probeAtasehir"), QStringLiteral("probeKadikoy")})
            m_standin->store().create(kDemo, QStringLiteral("MarketKasiyer"),
                                      {{"userId", user},
                                       {"branchId", kKadikoy},
                                       {"kasaId", "kasaMerkez1"},
                                       {"bankaHesapId", "hesapDemo01"},
                                       {"depoId", "depoKdkAna"},
                                       {"nakitTahsilat", true},
                                       {"aboneArama", true}},
                                      user + QStringLiteral("Kasiyer"));
        // Puts the caller's own account into the route: "kasiyerId=@kasiyer" becomes
        // "kasiyerId=probeKadikoyKasiyer". It works on a copy because replace() changes the string
        // in place and the route is needed again for the second user. Routes without the marker
        // come back unchanged.
        const auto as = [&route](const char *user) {
            return QString(route).replace(QStringLiteral("@kasiyer"),
                                          QString::fromLatin1(user) + QStringLiteral("Kasiyer"));
        };

        // Change times of the three seeded records that the edit and deletion rows aim at. They
        // are read through get() directly, so these ids must stay in the seed data for every row
        // to run.
        QHash<QString, QDateTime> seeded;
        for (const auto &[className, id] :
             {std::pair{QStringLiteral("FinansHareket"), QStringLiteral("hrkKdk01")},
              std::pair{QStringLiteral("Taksit"), QStringLiteral("taksitKdk01")},
              std::pair{QStringLiteral("Fatura"), QStringLiteral("faturaTaslakEF1")}})
            seeded.insert(id, m_standin->store().get(kDemo, className, id)->updatedAt);
        // Taken after the users and accounts are set up, right before the request, so that only
        // what the request does can alter it.
        const QList<qint64> before = counts();
        const HttpResult refused =
            call(QStringLiteral("probeAtasehir"), verb, as("probeAtasehir"), body);
        QVERIFY2(refused.status == 403, refused.body.constData());
        // A 403 can have other reasons, such as a missing right; the text ties this one to the
        // branch rule.
        QCOMPARE(refused.json.value("error").toString(),
                 QStringLiteral("Bu şubede işlem yapma yetkiniz yok."));
        // Comes before the loop on purpose: had one of the three records been deleted, the lower
        // count would end the test here, before the loop reads through a record that is gone.
        QCOMPARE(counts(), before);
        // An edit in place leaves the counts equal, so the change times must also be those noted
        // before the request.
        for (const auto &[className, id] :
             {std::pair{QStringLiteral("FinansHareket"), QStringLiteral("hrkKdk01")},
              std::pair{QStringLiteral("Taksit"), QStringLiteral("taksitKdk01")},
              std::pair{QStringLiteral("Fatura"), QStringLiteral("faturaTaslakEF1")}})
            QCOMPARE(m_standin->store().get(kDemo, className, id)->updatedAt, seeded.value(id));

        // Proves that the request itself was good: the same verb and body pass once the branch is
        // granted, so the earlier refusal was not due to a malformed request.
        const HttpResult served =
            call(QStringLiteral("probeKadikoy"), verb, as("probeKadikoy"), body);
        QVERIFY2(served.status == grantedStatus, served.body.constData());
    }

    // The issue's own path with the seeded staff user of Ataşehir: a collection into Kadıköy's
    // register and Kadıköy's cash flow are refused; the branch's own (the register of every
    // branch included) work, and the cash flow asked without a branch is the user's branch.
    void demoStaffUserWorksInTheirBranchOnly()
    {
        const QString staff = StandinFixture::kStaffUserId;
        QJsonObject body{{"direction", "in"},       {"aciklama", "Şube denemesi"},
                         {"cariId", kMember},       {"sourceType", "nakit"},
                         {"branch", kKadikoy},      {"meblag", "25.00"},
                         {"kasaId", "kasaMerkez1"}, {"currencyId", "dovizTRY"},
                         {"kurDeger", "1.0"},       {"taksitler", QJsonArray()}};
        const QList<qint64> before = counts();
        QCOMPARE(call(staff, "POST", QStringLiteral("finans/tahsilat-kaydet"), body).status, 403);
        QCOMPARE(counts(), before);
        // Both fields have to change together: "kasaMerkez1" is Kadıköy's register, while
        // "kasaGenel01" serves every branch. The rest of the refused body is sent again as it was.
        body.insert("branch", kAtasehir);
        body.insert("kasaId", "kasaGenel01");
        const HttpResult own = call(staff, "POST", QStringLiteral("finans/tahsilat-kaydet"), body);
        QVERIFY2(own.status == 200, own.body.constData());

        // No branch in the base string, so the same period can be asked with one branch, with two
        // or with none. The period reaches 400 days back, and the last check needs other branches
        // to have figures within it.
        const QString range = QStringLiteral("finans/gelir-gider-rapor?startDate=%1&expiryDate=%2")
                                  .arg(QString(QUrl::toPercentEncoding(iso(-400))),
                                       QString(QUrl::toPercentEncoding(iso(1))));
        QCOMPARE(call(staff, "GET", range + QStringLiteral("&branch=") + kKadikoy).status, 403);
        // The branch parameter may also be a JSON list, here ["subeAtashr","subeMerkez"]. One
        // permitted branch must not carry the other: the whole request is refused, not narrowed to
        // the permitted part.
        QCOMPARE(call(staff, "GET",
                      range + QStringLiteral("&branch=") +
                          QString(QUrl::toPercentEncoding(
                              QStringLiteral("[\"%1\",\"%2\"]").arg(kAtasehir, kKadikoy))))
                     .status,
                 403);
        const HttpResult mine = call(staff, "GET", range);
        QVERIFY2(mine.status == 200, mine.body.constData());
        // The administrator's answers are the yardstick: one over all branches, and below it one
        // for Ataşehir alone.
        const HttpResult all = call(StandinFixture::kAdminUserId, "GET", range);
        QCOMPARE(all.status, 200);
        const HttpResult atasehir = call(StandinFixture::kAdminUserId, "GET",
                                         range + QStringLiteral("&branch=") + kAtasehir);
        // Asking without a branch must give the staff user exactly what the administrator gets
        // when naming Ataşehir.
        QCOMPARE(mine.json.value("result"), atasehir.json.value("result"));
        // Gives the equality above its meaning. If the branch were ignored everywhere, or "result"
        // were missing from the answers, the values above would still be equal, but then they
        // would equal the total too.
        QVERIFY(mine.json.value("result") != all.json.value("result"));
    }
};

// Runs on a QCoreApplication, which provides the event handling the requests need without a
// display. The .moc include after it is required because the Q_OBJECT class is defined in this
// .cpp and not in a header.
QTEST_GUILESS_MAIN(TestAccessScopeRoutes)
#include "tst_access_scope_routes.moc"
