// The new, won, lost and removed lead reports and the representatives' statistics over the
// stand-in: what each report selects, its close date (stored, else the last change into the
// status, else none), the won report's range, the branch rule (no branch: every branch the
// caller may see), and the statistics' counts for one branch and for all.

#include "standin/record_store.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

QStringList idsOf(const QJsonArray &rows, const char *key = "objectId")
{
    QStringList ids;
    for (const QJsonValue &row : rows)
        ids.append(row.toObject().value(QLatin1String(key)).toString());
    return ids;
}

} // namespace

class TestCrmLeadListRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    HttpResult send(const QString &path) { return m_admin.sendNow("GET", path); }
    QJsonArray items(const QString &path)
    {
        const HttpResult reply = send(path);
        if (reply.status != 200)
            qWarning() << path << reply.body;
        return reply.json.value("result").toObject().value("items").toArray();
    }
    QJsonObject rowOf(const QJsonArray &rows, const QString &id)
    {
        for (const QJsonValue &row : rows)
            if (row.toObject()["objectId"].toString() == id)
                return row.toObject();
        return {};
    }

private slots:
    void initTestCase() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }

    void stagesSelectTheirLeads_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("new") << "get-new-leads"
                             << QStringList{"crmLeadYeni", "crmLeadSahipsiz", "crmLeadDurumsuz"}
                             << QStringList{"crmLeadIletisim", "crmLeadKazanildi",
                                            "crmLeadSilinmis"};
        QTest::newRow("won") << "get-won-leads"
                             << QStringList{"crmLeadKazanildi", "crmLeadKazanilanBst1",
                                            "crmLeadKazanilanBst3"}
                             << QStringList{"crmLeadKaybedildi", "crmLeadSilinenBst1"};
        QTest::newRow("lost") << "get-lost-leads"
                              << QStringList{"crmLeadKaybedildi", "crmLeadKaybedilenBst2"}
                              << QStringList{"crmLeadKazanildi", "crmLeadSilinenBst2"};
        QTest::newRow("removed") << "get-removed-leads"
                                 << QStringList{"crmLeadSilinmis", "crmLeadSilinenBst1"}
                                 << QStringList{"crmLeadYeni", "crmLeadKazanildi"};
    }
    void stagesSelectTheirLeads()
    {
        QFETCH(QString, endpoint);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const QStringList ids = idsOf(
            items(QStringLiteral("crm/lead/report/") + endpoint + QStringLiteral("?limit=100")));
        for (const QString &id : present)
            QVERIFY2(ids.contains(id), qPrintable(endpoint + u' ' + id));
        for (const QString &id : absent)
            QVERIFY2(!ids.contains(id), qPrintable(endpoint + u' ' + id));
    }

    void closeDatesAndRange()
    {
        const QJsonArray won = items(QStringLiteral("crm/lead/report/get-won-leads?limit=100"));
        // The close of a lead without a stored date is its last change into "won"; a lead
        // with neither has none, and is left out of any range.
        const QJsonObject dated = rowOf(won, QStringLiteral("crmLeadKazanilanBst1"));
        QVERIFY(dated["wonDate"].toString() > dated["createdAt"].toString());
        QVERIFY(!rowOf(won, QStringLiteral("crmLeadKazanilanBst3")).contains("wonDate"));
        QCOMPARE(rowOf(won, QStringLiteral("crmLeadKazanilanBst2"))["ciro"].toString(),
                 QStringLiteral("750.25"));
        QCOMPARE(rowOf(won, QStringLiteral("crmLeadKazanilanBst1"))["ciro"].toDouble(), 1250.5);

        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString range = QStringLiteral("&startDate=") +
                              now.addDays(-3).toString(Qt::ISODateWithMs) +
                              QStringLiteral("&expiryDate=") + now.toString(Qt::ISODateWithMs);
        const QStringList recent =
            idsOf(items(QStringLiteral("crm/lead/report/get-won-leads?limit=100") + range));
        QVERIFY2(recent.contains("crmLeadKazanilanBst1"), qPrintable(recent.join(u' ')));
        QVERIFY(!recent.contains("crmLeadKazanilanBst2")); // ten days back
        QVERIFY(!recent.contains("crmLeadKazanilanBst3"));
        QCOMPARE(send(QStringLiteral("crm/lead/report/get-won-leads?startDate=dün")).status, 400);

        const QJsonArray lost = items(QStringLiteral("crm/lead/report/get-lost-leads?limit=100&"
                                                     "startDate&expiryDate"));
        QVERIFY(rowOf(lost, QStringLiteral("crmLeadKaybedilenBst1")).contains("lostDate"));
        QVERIFY(!rowOf(lost, QStringLiteral("crmLeadKaybedilenBst2")).contains("lostDate"));
    }

    // No branch is every branch the caller may see; a branch of another is refused.
    void branchRule()
    {
        const auto atasehir = m_standin->newStaffClient(
            {{"branchId", "subeAtashr"}, {"authorities", QJsonObject{{"crm-removedLeads", true}}}});
        const HttpResult all =
            atasehir->sendNow("GET", QStringLiteral("crm/lead/report/get-removed-leads"));
        QCOMPARE(all.status, 200);
        const QStringList ids = idsOf(all.json["result"].toObject()["items"].toArray());
        QVERIFY(ids.contains("crmLeadSilinmis"));
        QVERIFY(!ids.contains("crmLeadSilinenBst1"));
        QCOMPARE(atasehir
                     ->sendNow("GET", QStringLiteral(
                                          "crm/lead/report/get-removed-leads?branch=subeBostnc"))
                     .status,
                 403);
        QCOMPARE(atasehir->sendNow("GET", QStringLiteral("crm/lead/report/get-won-leads")).status,
                 403);
        const QStringList bostanci =
            idsOf(items(QStringLiteral("crm/lead/report/get-removed-leads?branch=subeBostnc")));
        QCOMPARE(bostanci, (QStringList{"crmLeadSilinenBst1", "crmLeadSilinenBst2"}));
    }

    void statistics()
    {
        const HttpResult one =
            send(QStringLiteral("crm/lead/lead-temsilci-istatistik?branchId=subeBostnc"));
        QCOMPARE(one.status, 200);
        QHash<QString, QJsonObject> rows;
        for (const QJsonValue &row : one.json["results"].toArray())
            rows.insert(row.toObject()["objectId"].toString(), row.toObject());
        QVERIFY(rows.contains("userStaff1"));
        const QJsonObject staff = rows.value("userStaff1");
        QCOMPARE(staff["__className"].toString(), QStringLiteral("LeadTemsilciIstatistik"));
        // Two leads held, two won and two lost: the removed closed leads still count.
        QCOMPARE(staff["total"].toInt(), 2);
        QCOMPARE(staff["won"].toInt(), 2);
        QCOMPARE(staff["lost"].toInt(), 2);
        QVERIFY(rows.contains("userSube01"));
        QCOMPARE(rows.value("userSube01")["total"].toInt(), 0);

        const HttpResult all = send(QStringLiteral("crm/lead/lead-temsilci-istatistik"));
        QCOMPARE(all.status, 200);
        int admin = 0;
        for (const QJsonValue &row : all.json["results"].toArray())
            if (row.toObject()["objectId"].toString() == u"userAdmin1")
                admin = row.toObject()["total"].toInt();
        int expected = 0;
        for (const standin::Record &lead :
             m_standin->store().list(StandinFixture::kDemoAccountNo, "CrmLead", {.limit = 100000}))
            expected += lead.fields["ownerId"].toString() == u"userAdmin1" &&
                                !lead.fields["remove"].toBool()
                            ? 1
                            : 0;
        QCOMPARE(admin, expected);
    }
};

QTEST_MAIN(TestCrmLeadListRoutes)
#include "tst_crm_lead_list_routes.moc"
