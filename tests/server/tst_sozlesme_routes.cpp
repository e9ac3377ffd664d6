// Contracts over the stand-in ("sozlesme"): the template checks as a table, the branch record
// answered beside each template, an approval by test control with its placeholders filled and
// escaped, the approved lists and the approved text as a PDF, who still owes a general or a
// package contract, and the keys each read asks for.

#include "standin/text_pdf.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

QJsonObject templateBody(const QJsonObject &changes = {})
{
    QJsonObject body{{"smsOnay", false},  {"mobilOnayZorunlu", true},
                     {"type", "pack"},    {"name", "Paket"},
                     {"description", ""}, {"content", "<p>{{paketadi}}</p>"},
                     {"branch", ""}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

const QJsonObject byId(const QJsonArray &rows, const QString &key, const QString &value)
{
    for (const QJsonValue row : rows) {
        if (row[key].toString() == value)
            return row.toObject();
    }
    return {};
}

QJsonArray items(const HttpResult &reply)
{
    return reply.json.value("result").toObject().value("items").toArray();
}

} // namespace

class TestSozlesmeRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
    {
        return m_admin.sendNow(verb, QStringLiteral("sozlesme/") + path, body);
    }
    HttpResult approve(QJsonObject body)
    {
        body.insert("accountNo", kDemo);
        StandinClient client;
        return client.postNow(m_standin->controlUrl("sozlesme-onayla"), body);
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    void templateChecks_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<int>("status");
        QTest::newRow("sound") << QJsonObject{} << 200;
        QTest::newRow("blank name") << QJsonObject{{"name", "   "}} << 400;
        QTest::newRow("blank content") << QJsonObject{{"content", "  \n "}} << 400;
        QTest::newRow("no type") << QJsonObject{{"type", ""}} << 400;
        QTest::newRow("unknown type") << QJsonObject{{"type", "ozel"}} << 400;
        QTest::newRow("club branch") << QJsonObject{{"branch", "subeAtashr"}} << 200;
        QTest::newRow("foreign branch") << QJsonObject{{"branch", "yokSube"}} << 400;
    }
    void templateChecks()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(int, status);
        const HttpResult created = send("POST", "ekle", templateBody(changes));
        QVERIFY2(created.status == status, created.body.constData());
        if (status != 200) {
            QVERIFY(!created.json["error"].toString().isEmpty());
            return;
        }
        const QJsonObject saved = created.json["result"].toObject();
        QCOMPARE(saved["needSms"].toBool(), false);
        QCOMPARE(saved["mobilOnayZorunlu"].toBool(), true);
        QCOMPARE(saved["branchId"].toString(), templateBody(changes)["branch"].toString());
    }

    // The list answers each template's branch record; an edit keeps its description when the
    // body leaves it out and reads the SMS flag from "smsOnay".
    void listAndEdit()
    {
        const HttpResult list = send("GET", "liste");
        QCOMPARE(list.status, 200);
        const QJsonArray rows = list.json["results"].toArray();
        QCOMPARE(byId(rows, "objectId", "sozGizlilik")["branch"]["branchName"].toString(),
                 QStringLiteral("Ataşehir Şube"));
        QVERIFY(byId(rows, "objectId", "sozKvkk")["branch"].isNull());

        QJsonObject body = templateBody({{"type", "kvkk"}, {"smsOnay", true}});
        body.remove("description");
        const HttpResult edited = send("PATCH", "guncelle/sozKvkk", body);
        QVERIFY2(edited.status == 200, edited.body.constData());
        QCOMPARE(edited.json["result"]["description"].toString(),
                 QStringLiteral("Tüm üyeler için aydınlatma metni"));
        QCOMPARE(edited.json["result"]["needSms"].toBool(), true);
        QCOMPARE(send("DELETE", "sil/sozMesafeli").status, 200);
        QCOMPARE(send("DELETE", "sil/sozMesafeli").status, 404);
    }

    // A package contract approved by the member: the tags filled (a name with markup escaped),
    // the template kept, the SMS code only when the template asks; the member no longer owes
    // it, and its text reads back as a PDF.
    void approvalFillsAndClears()
    {
        const HttpResult owing = send("GET", "onaylamamis-aktifler-paket-sozlesmeler");
        QCOMPARE(owing.status, 200);
        const QJsonObject member = byId(items(owing), "userId", "musteri001");
        const QJsonArray missing = member["missingPackContracts"].toArray();
        const QJsonObject paket = byId(missing, "objectId", "sozPaket");
        QCOMPARE(paket["packetName"].toString(), QStringLiteral("Aylık Fitness"));
        QVERIFY(!byId(missing, "objectId", "sozStandart").isEmpty());

        m_standin->store().update(kDemo, "_User", "musteri001",
                                  {{"nameSurname", "Zeynep <b>Kaya</b>"}});
        const HttpResult approved = approve({{"sozlesmeId", "sozPaket"},
                                             {"userId", "musteri001"},
                                             {"userPacketId", paket["userPacketId"].toString()}});
        QVERIFY2(approved.status == 200, approved.body.constData());
        const QJsonObject result = approved.json["result"].toObject();
        QVERIFY(result["content"].toString().contains("Aylık Fitness"));
        QVERIFY(result["content"].toString().contains("Zeynep &lt;b&gt;Kaya&lt;/b&gt;"));
        QVERIFY(!result["content"].toString().contains("{{"));
        QVERIFY(result["sozlesme"]["html"].toString().contains("{{paketadi}}"));
        QVERIFY(!result.contains("smsCode"));

        const QJsonArray after = items(send("GET", "onaylamamis-aktifler-paket-sozlesmeler"));
        QVERIFY(byId(byId(after, "userId", "musteri001")["missingPackContracts"].toArray(),
                     "objectId", "sozPaket")
                    .isEmpty());

        const HttpResult sms = approve({{"sozlesmeId", "sozGenel"}, {"userId", "musteri002"}});
        QCOMPARE(sms.json["result"]["smsCode"].toString().size(), 6);

        const HttpResult pdf = send("GET", "sozlesme-goruntule/" + result["objectId"].toString());
        QCOMPARE(pdf.status, 200);
        QVERIFY(pdf.body.startsWith("%PDF-"));
        QCOMPARE(send("GET", "sozlesme-goruntule/yok").status, 404);
        QCOMPARE(approve({{"sozlesmeId", "yok"}, {"userId", "musteri001"}}).status, 404);
    }

    // The contract's PDF carries its letters in an embedded font and the moment as the client
    // writes it: read back as text, Turkish letters and Arabic words are whole.
    void pdfKeepsEveryLetter()
    {
        m_standin->store().update(kDemo, "SozlesmeOnay", "onay003",
                                  {{"content", "<p>Emre Şahin onaylandı: ığüşöç İĞÜŞÖÇ</p>"
                                               "<p>تمت الموافقة على العقد</p>"}});
        const HttpResult pdf = send("GET", "sozlesme-goruntule/onay003");
        QCOMPARE(pdf.status, 200);
        QVERIFY(pdf.body.contains("/FontFile2"));
        QTemporaryDir dir;
        QFile file(dir.filePath("onay003.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pdf.body);
        file.close();
        // Kept for a look where renders are asked for.
        if (const QString renders = qEnvironmentVariable("STRAVON_RENDER_DIR"); !renders.isEmpty())
            QFile::copy(file.fileName(), renders + QStringLiteral("/sozlesme-goruntule.pdf"));
        QProcess reader;
        reader.start("pdftotext", {"-enc", "UTF-8", file.fileName(), "-"});
        QVERIFY(reader.waitForFinished(20000));
        QCOMPARE(reader.exitCode(), 0);
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        QVERIFY2(text.contains("Emre Şahin onaylandı: ığüşöç İĞÜŞÖÇ"), qPrintable(text));
        const QString moment = QDateTime(QDate(2026, 10, 21), QTime(8, 5), QTimeZone::utc())
                                   .toLocalTime()
                                   .toString("dd-MM-yyyy HH:mm");
        QVERIFY2(text.contains(moment), qPrintable(text));
        QVERIFY(!text.contains("2026-10-21T"));
        // The Arabic line is drawn in its joined forms; read back it holds each word.
        const QString arabic = text.normalized(QString::NormalizationForm_KC);
        for (const QString &word : {QStringLiteral("الموافقة"), QStringLiteral("العقد")})
            QVERIFY2(arabic.contains(word), qPrintable(text));
    }

    // Arabic letters take their joined forms (lam with alef as one) and run right to left;
    // Latin text and digits keep their order inside such a line.
    void visualOrder()
    {
        QCOMPARE(standin::visualLine(QStringLiteral("سلام")), QStringLiteral("\uFEE1\uFEFC\uFEB3"));
        QCOMPARE(standin::visualLine(QStringLiteral("Şahin 12")), QStringLiteral("Şahin 12"));
        QCOMPARE(standin::visualLine(QStringLiteral("سلام ABC")),
                 QStringLiteral("ABC ") + QStringLiteral("\uFEE1\uFEFC\uFEB3"));
    }

    void approvedAndOwingLists()
    {
        const HttpResult list = send("GET", "onaylanan-sozlesmeler?limit=2&skip=0");
        QCOMPARE(list.status, 200);
        const QJsonArray page = items(list);
        QCOMPARE(page.size(), 2);
        QCOMPARE(list.json.value("result").toObject().value("totalCount").toInt(), 3);
        QCOMPARE(page[0]["objectId"].toString(), QStringLiteral("onay002"));
        QCOMPARE(page[1]["objectId"].toString(), QStringLiteral("onay001"));
        // The order and the page are read in the store; the page after, and every row at once.
        const QJsonArray second = items(send("GET", "onaylanan-sozlesmeler?limit=2&skip=2"));
        QCOMPARE(second.size(), 1);
        QCOMPARE(second[0]["objectId"].toString(), QStringLiteral("onay003"));
        QCOMPARE(second[0]["createdAt"].toString(), QStringLiteral("2026-10-21T08:05:00.000Z"));
        QCOMPARE(items(send("GET", "onaylanan-sozlesmeler")).size(), 3);

        const QJsonArray mine =
            send("GET", "profil-onaylanan-sozlesmeler/musteri001").json["results"].toArray();
        QCOMPARE(mine.size(), 2);

        const QJsonArray general = items(send("GET", "onaylamamis-aktifler-sozlesmeler"));
        const QJsonArray missing =
            byId(general, "userId", "musteri001")["missingContracts"].toArray();
        // Approved KVKK and general contract are not owed; the other branch's privacy contract
        // is not the member's.
        QVERIFY(byId(missing, "objectId", "sozKvkk").isEmpty());
        QVERIFY(byId(missing, "objectId", "sozGenel").isEmpty());
        QVERIFY(byId(missing, "objectId", "sozGizlilik").isEmpty());
        QVERIFY(!byId(missing, "objectId", "sozMesafeli").isEmpty());
    }

    void keys_data()
    {
        const auto holding = [](const char *key) { return RouteCaller::holdingKey(key, key); };
        const auto route = [](const char *name, const char *path) {
            return RouteRequest{QLatin1String(name), "GET", "sozlesme/" + QLatin1String(path)};
        };
        const RouteRequest list = route("list", "liste");
        const RouteRequest approved = route("approved", "onaylanan-sozlesmeler");
        const RouteRequest pdf = route("pdf", "sozlesme-goruntule/onay001");
        const RouteRequest unapprovedPacks =
            route("unapproved packs", "onaylamamis-aktifler-paket-sozlesmeler");
        addRouteRightsRows({
            {holding("sozlesme-sozlesmeler"), list, 200},
            {holding("sozlesme-sozlesmeDuzenle"), list, 200},
            {holding("sozlesme-onaylananSozlesmeler"), list, 403},
            {holding("sozlesme-onaylananSozlesmeler"), approved, 200},
            {holding("sozlesme-sozlesmeler"), approved, 403},
            {holding("sozlesme-profilOnaylananSozlesmeler"), pdf, 200},
            {holding("sozlesme-onaylananSozlesmeler"), pdf, 200},
            {holding("sozlesme-sozlesmeler"), pdf, 403},
            {holding("sozlesme-profilOnaylananSozlesmeler"),
             route("profile", "profil-onaylanan-sozlesmeler/musteri001"), 200},
            {holding("sozlesme-onaylanmamisSozlesmeler"),
             route("unapproved", "onaylamamis-aktifler-sozlesmeler"), 200},
            {holding("sozlesme-full"), unapprovedPacks, 200},
            {holding("sozlesme-onaylananSozlesmeler"), unapprovedPacks, 403},
        });
    }
    void keys() { m_standin->checkRouteRight(); }
};

QTEST_MAIN(TestSozlesmeRoutes)
#include "tst_sozlesme_routes.moc"
