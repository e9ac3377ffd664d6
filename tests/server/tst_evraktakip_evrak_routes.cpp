// Member documents over the stand-in ("evraktakip"): the seeded documents of two branches with
// their joins and dates as written, a create with its refusals, the tie of an uploaded file to
// the next document of the same member and user (and none for a document created without one,
// which the missing-file report then lists), the upload's allowed kinds, the delete, and the
// three reports with their paging, branch filter and selection.

#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>
#include <QUrl>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QByteArray kBoundary = "evrakBoundary";
const QByteArray kPdf = QByteArray("%PDF-1.4\n%demo\n") + QByteArray(32, 'x');
const QByteArray kGif = QByteArray("GIF89a") + QByteArray(32, 'g');

QByteArray fileForm(const QByteArray &bytes, const QByteArray &name)
{
    return "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
           name + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n--" +
           kBoundary + "--\r\n";
}

QJsonObject createBody(const QJsonObject &changes = {})
{
    QJsonObject body{{"name", "Sağlık Raporu"},
                     {"description", "Yıllık"},
                     {"ozelKodId", "evrakKod02"},
                     {"status", "waiting"},
                     {"alertStatus", "disable"},
                     {"alertDate", ""},
                     {"alertMessage", ""},
                     {"startDate", ""},
                     {"expiryDate", "2027-03-05T00:00:00.000"},
                     {"storageId", ""}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

QStringList idsOf(const QJsonArray &rows)
{
    QStringList ids;
    for (const QJsonValue &row : rows)
        ids << row.toObject()["objectId"].toString();
    return ids;
}

} // namespace

class TestEvrakTakipEvrakRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
    {
        return m_admin.sendNow(verb, QStringLiteral("evraktakip/") + path, body);
    }
    HttpResult upload(const QString &member, const QByteArray &bytes,
                      const QByteArray &name = "evrak.pdf")
    {
        const QByteArray stamp = QUrl::toPercentEncoding(QStringLiteral("2026-12-29 10:15:30.250"));
        const QUrl url = QUrl::fromEncoded(
            m_standin->tenantUrl(QStringLiteral("evraktakip/evrak/") + member).toEncoded() + '/' +
            stamp);
        return QCoro::waitFor(m_admin.sendBody(
            "POST", url, "multipart/form-data; boundary=" + kBoundary, fileForm(bytes, name)));
    }
    QJsonArray report(const QString &endpoint, const QString &query = QStringLiteral("limit=0"))
    {
        const HttpResult answer = send("GET", endpoint + u'?' + query);
        if (answer.status != 200)
            qWarning("%s", answer.body.constData());
        return answer.json["result"]["items"].toArray();
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    // A member's documents carry the member, the special code and the file; dates go out as
    // local texts without a zone, a seeded one counted from its seeding.
    void profileListsJoinedDocuments()
    {
        const HttpResult answer = send("GET", "profil/musteri001");
        QCOMPARE(answer.status, 200);
        const QJsonArray results = answer.json["results"].toArray();
        QCOMPARE(idsOf(results).size(), 2);
        QJsonObject pdf;
        for (const QJsonValue &row : results) {
            if (row.toObject()["objectId"].toString() == u"evrakBelge01")
                pdf = row.toObject();
        }
        QCOMPARE(pdf["user"].toObject()["nameSurname"].toString(), QStringLiteral("Zeynep Kaya"));
        QCOMPARE(pdf["userName"].toString(), QStringLiteral("Zeynep Kaya"));
        QCOMPARE(pdf["ozelkod"].toObject()["name"].toString(), QStringLiteral("Kimlik Fotokopisi"));
        QCOMPARE(pdf["evrak"].toObject()["type"].toString(), QStringLiteral("pdf"));
        QVERIFY(
            pdf["evrak"].toObject()["fileName"].toString().startsWith(u"private/100200/evrak/"));
        const QString alert = pdf["alertDate"].toString();
        QVERIFY2(!alert.endsWith(u'Z') && !alert.contains(u'+'), qPrintable(alert));
        QVERIFY(QDateTime::fromString(alert, Qt::ISODateWithMs) < QDateTime::currentDateTime());
        QVERIFY(!pdf.contains("evrakFileId"));
        QVERIFY(!pdf.contains("alertDateDaysFromSeed"));

        // The seeded file's bytes are there to be viewed.
        StandinClient media;
        const QUrl file(m_standin->baseUrl().toString() + QStringLiteral("/storage/") +
                        pdf["evrak"].toObject()["fileName"].toString() + QStringLiteral("?token=") +
                        m_standin->createAdminSession());
        const HttpResult bytes = media.getNow(file);
        QCOMPARE(bytes.status, 200);
        QVERIFY(bytes.body.startsWith("%PDF-"));

        QCOMPARE(send("GET", "profil/yokBoyleUye").status, 404);
    }

    // The create's checks, each refused with a Turkish sentence and nothing stored.
    void createRefusals_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<int>("status");
        QTest::newRow("blank name") << QJsonObject{{"name", "   "}} << 400;
        QTest::newRow("no code") << QJsonObject{{"ozelKodId", ""}} << 400;
        QTest::newRow("unknown code") << QJsonObject{{"ozelKodId", "yokKod"}} << 404;
        QTest::newRow("removed code") << QJsonObject{{"ozelKodId", "evrakKod24"}} << 404;
        QTest::newRow("active without date")
            << QJsonObject{{"alertStatus", "active"}, {"alertMessage", "Yenile"}} << 400;
        QTest::newRow("active without message")
            << QJsonObject{{"alertStatus", "active"}, {"alertDate", "2027-01-05T00:00:00.000"}}
            << 400;
        QTest::newRow("garbage date") << QJsonObject{{"expiryDate", "yarın"}} << 400;
        QTest::newRow("unknown status") << QJsonObject{{"status", "done"}} << 400;
        QTest::newRow("unknown alert status") << QJsonObject{{"alertStatus", "on"}} << 400;
    }
    void createRefusals()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(int, status);
        const qint64 before = m_standin->store().count(kDemo, QStringLiteral("Evrak"));
        const HttpResult answer = send("POST", "olustur/musteri002", createBody(changes));
        QCOMPARE(answer.status, status);
        QVERIFY(!answer.json["error"].toString().isEmpty());
        QCOMPARE(m_standin->store().count(kDemo, QStringLiteral("Evrak")), before);
    }

    // An upload of the member by this user goes to the next document created for that member;
    // the document after it, with no new upload, is missing its file.
    void uploadTiesToTheNextDocument()
    {
        const HttpResult stored = upload(QStringLiteral("musteri002"), kPdf);
        QCOMPARE(stored.status, 200);
        QCOMPARE(stored.json["result"]["type"].toString(), QStringLiteral("pdf"));
        QCOMPARE(stored.json["result"]["folderPath"].toString(),
                 QStringLiteral("evrak/musteri002/2026-12-29 10:15:30.250"));

        const HttpResult first = send("POST", "olustur/musteri002",
                                      createBody({{"alertStatus", "active"},
                                                  {"alertDate", "2026-12-28T09:00:00.000"},
                                                  {"alertMessage", "Yenilenmeli"}}));
        QCOMPARE(first.status, 200);
        const QString withFile = first.json["result"]["objectId"].toString();
        QCOMPARE(first.json["result"]["evrak"]["type"].toString(), QStringLiteral("pdf"));
        QCOMPARE(first.json["result"]["alertDate"].toString(),
                 QStringLiteral("2026-12-28T09:00:00.000"));
        QCOMPARE(first.json["result"]["branchId"].toString(), QStringLiteral("subeMerkez"));

        const HttpResult second = send("POST", "olustur/musteri002", createBody());
        QCOMPARE(second.status, 200);
        const QString without = second.json["result"]["objectId"].toString();
        QVERIFY(!second.json["result"].toObject().contains("evrak"));

        const QStringList missing = idsOf(report(QStringLiteral("dosyasi-eksik-evraklar")));
        QVERIFY(missing.contains(without));
        QVERIFY(!missing.contains(withFile));
        QVERIFY(idsOf(report(QStringLiteral("evrak-uyarilari"))).contains(withFile));

        // Deleted, it leaves the member's list and the reports.
        QCOMPARE(send("DELETE", "sil/" + without).status, 200);
        QCOMPARE(send("DELETE", "sil/" + without).status, 404);
        QVERIFY(!idsOf(report(QStringLiteral("dosyasi-eksik-evraklar"))).contains(without));
        QVERIFY(
            !idsOf(send("GET", "profil/musteri002").json["results"].toArray()).contains(without));
    }

    // Only JPG, PNG and PDF pass, told by the bytes.
    void uploadTakesThreeKinds()
    {
        const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'p');
        QCOMPARE(upload(QStringLiteral("musteri001"), png, "a.png").status, 200);
        QCOMPARE(
            upload(QStringLiteral("musteri001"), QByteArray("\xff\xd8\xff", 3) + "jpeg").status,
            200);
        const HttpResult gif = upload(QStringLiteral("musteri001"), kGif, "a.pdf");
        QCOMPARE(gif.status, 415);
        QCOMPARE(gif.json["error"].toString(),
                 QStringLiteral("Yalnızca JPG, PNG ve PDF dosyaları yüklenebilir."));
        QCOMPARE(upload(QStringLiteral("yokUye"), kPdf).status, 404);
    }

    // What each report selects, its order, its paging and its branch filter.
    void reportsSelectPageAndFilter()
    {
        // The newest first: seeded together, in the order they were stored.
        QStringList missing = idsOf(report(QStringLiteral("dosyasi-eksik-evraklar")));
        missing.sort();
        QCOMPARE(missing, (QStringList{"evrakBelge03", "evrakBelge05", "evrakBelge07"}));
        // Every document with an alert date, the earliest first, the disabled one too.
        QCOMPARE(idsOf(report(QStringLiteral("evrak-uyarilari"))),
                 (QStringList{"evrakBelge02", "evrakBelge01", "evrakBelge05", "evrakBelge03",
                              "evrakBelge06"}));
        // Expired before now, the longest expired first.
        QCOMPARE(idsOf(report(QStringLiteral("suresi-dolan-evraklar"))),
                 (QStringList{"evrakBelge06", "evrakBelge05", "evrakBelge04", "evrakBelge03",
                              "evrakBelge02"}));

        const HttpResult page = send("GET", "suresi-dolan-evraklar?limit=2&skip=2");
        QCOMPARE(page.json["result"]["totalCount"].toInt(), 5);
        QCOMPARE(idsOf(page.json["result"]["items"].toArray()),
                 (QStringList{"evrakBelge04", "evrakBelge03"}));
        QCOMPARE(idsOf(report(QStringLiteral("suresi-dolan-evraklar"),
                              QStringLiteral("limit=0&branch=subeAtashr"))),
                 (QStringList{"evrakBelge06", "evrakBelge05"}));
        QCOMPARE(idsOf(report(QStringLiteral("suresi-dolan-evraklar"),
                              QStringLiteral("limit=0&branch=%5B%22subeMerkez%22%5D"))),
                 (QStringList{"evrakBelge04", "evrakBelge03", "evrakBelge02"}));
        // The period bounds the documents' creation: all were seeded today.
        const QString tomorrow =
            QDate::currentDate().addDays(1).toString(Qt::ISODate) + QStringLiteral("T00:00:00.000");
        QCOMPARE(report(QStringLiteral("suresi-dolan-evraklar"),
                        QStringLiteral("limit=0&startDate=") + tomorrow)
                     .size(),
                 0);
        QCOMPARE(send("GET", "evrak-uyarilari?limit=-1").status, 400);
        QCOMPARE(send("GET", "evrak-uyarilari?startDate=yarin").status, 400);
    }
};

QTEST_GUILESS_MAIN(TestEvrakTakipEvrakRoutes)
#include "tst_evraktakip_evrak_routes.moc"
