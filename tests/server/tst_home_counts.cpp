// The home pages' tiles against the reports they open, on the seeded demo club, for the whole
// club and branch by branch: each tile counts the rows its report lists (the membership
// dashboard's active total, the finance dashboard's debtors, the customers dashboard's total),
// the debtors' total has the sign of its rows, and the occupancy is counted from the stored
// passes of the last 24 hours as the live tile counts them, so a reload or a restart shows what
// the tile showed.

#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

class TestHomeCounts : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    QJsonObject result(const QString &path)
    {
        const HttpResult reply = m_admin.getNow(m_standin->tenantUrl(path));
        if (reply.status != 200)
            qWarning() << path << reply.status << reply.json;
        return reply.json[QStringLiteral("result")].toObject();
    }
    QString branchQuery(const char *key) const
    {
        const QString branch = QString::fromLatin1(key);
        return branch.isEmpty() ? QString() : QStringLiteral("&branch=") + branch;
    }
    QJsonObject occupancy(const QString &branch = {})
    {
        return result(QStringLiteral("stravon-gecis-kontrol/home-page?branch=") + branch)
            .value(QStringLiteral("tesisYogunluk"))
            .toObject();
    }

private slots:
    void initTestCase() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanupTestCase() { m_standin.reset(); }

    void tilesCountTheirReports_data()
    {
        QTest::addColumn<QByteArray>("branch");
        QTest::newRow("whole club") << QByteArray();
        QTest::newRow("Kadıköy") << QByteArray("subeMerkez");
        QTest::newRow("Ataşehir") << QByteArray("subeAtashr");
        QTest::newRow("Bostancı") << QByteArray("subeBostnc");
    }
    void tilesCountTheirReports()
    {
        QFETCH(QByteArray, branch);
        const QString filter = branchQuery(branch.constData());

        // Membership: the active total is the women plus the men of the packages; each active
        // member counts under one package, so the packages add up to the report's members.
        const QJsonObject home =
            result(QStringLiteral("stravon-panel/abone/home-page?") + filter.mid(1));
        qint64 womenAndMen = 0;
        qint64 members = 0;
        for (const QJsonValue package :
             home[QStringLiteral("paketlerinAktifAboneleri")].toArray()) {
            if (package[QStringLiteral("userCount")].toInteger() <= 0)
                continue;
            members += package[QStringLiteral("userCount")].toInteger();
            womenAndMen += package[QStringLiteral("womanCount")].toInteger() +
                           package[QStringLiteral("manCount")].toInteger();
        }
        const QJsonObject active =
            result(QStringLiteral("stravon-panel/abone/aktif-aboneler?limit=0&skip=0&sorguTipi="
                                  "hepsi&paketIdList=%5B%5D") +
                   filter);
        QCOMPARE(active[QStringLiteral("totalCount")].toInteger(), members);
        QCOMPARE(womenAndMen, members);
        QVERIFY(!branch.isEmpty() || members > 0);

        // Finance: the debtor figure is the debtors report's count; its total is positive like
        // the amounts the page shows (a debt on the club's side is negative, shown turned round).
        const QJsonObject finance = result(QStringLiteral("finans/home-page?") + filter.mid(1));
        const QJsonObject debtors = result(
            QStringLiteral("finans/borclu-hesaplar?amount=0&orderBy=DESC&skip=0&limit=0&gender=") +
            filter);
        const QJsonArray rows = debtors[QStringLiteral("items")].toArray();
        QCOMPARE(finance[QStringLiteral("borclu")][QStringLiteral("borclu")].toInteger(),
                 debtors[QStringLiteral("totalCount")].toInteger());
        QCOMPARE(qsizetype(debtors[QStringLiteral("totalCount")].toInteger()), rows.size());
        double shown = 0;
        for (const QJsonValue row : rows) {
            QVERIFY(-row[QStringLiteral("balance")].toDouble() > 0);
            shown += -row[QStringLiteral("balance")].toDouble();
        }
        QCOMPARE(debtors[QStringLiteral("sum")].toDouble(), shown);
        QVERIFY(rows.isEmpty() || debtors[QStringLiteral("sum")].toDouble() > 0);
        QVERIFY(!branch.isEmpty() || !rows.isEmpty());

        // Customers: the dashboard's total is the all-customers list's count.
        const QJsonObject customers = result(QStringLiteral("musteri/home-page?") + filter.mid(1));
        const QJsonObject list =
            result(QStringLiteral("musteri/tumu?limit=0&skip=0&orderBy=DESC") + filter);
        QCOMPARE(
            customers[QStringLiteral("musteriSayislari")][QStringLiteral("toplam")].toInteger(),
            list[QStringLiteral("totalCount")].toInteger());

        // Occupancy: one figure on the home page and beside the latest passes.
        const QJsonObject latest =
            result(QStringLiteral("stravon-gecis-kontrol/son-gecisler?branch=") +
                   QString::fromLatin1(branch));
        QCOMPARE(latest[QStringLiteral("tesisYogunluk")].toObject(),
                 occupancy(QString::fromLatin1(branch)));
    }

    // The occupancy is the last 24 hours' stored passes counted as the live tile counts each
    // pushed pass:
    // a member already marked inside who passes in again raises it by one on the tile, and a
    // reload or a restart shows the same figure; the way out lowers it again.
    void occupancyFollowsTheStoredPasses()
    {
        const QJsonObject before = occupancy(QStringLiteral("subeMerkez"));
        const auto count = [](const QJsonObject &figures, const char *key) {
            return figures[QLatin1String(key)].toInt();
        };
        const HttpResult in = m_admin.sendNow(
            "POST", m_standin->tenantUrl(QStringLiteral("stravon/turnstile/add-command-user")),
            {{"userId", "musteri001"}, {"deviceId", "tk-ana-giris-01"}});
        QCOMPARE(in.status, 200);
        const QJsonObject after = occupancy(QStringLiteral("subeMerkez"));
        QCOMPARE(count(after, "total_inside"), count(before, "total_inside") + 1);
        QCOMPARE(count(after, "female_count"), count(before, "female_count") + 1);
        QCOMPARE(count(after, "male_count"), count(before, "male_count"));
        QCOMPARE(occupancy(),
                 result(QStringLiteral("stravon-gecis-kontrol/son-gecisler-25?branch="))
                     .value(QStringLiteral("tesisYogunluk"))
                     .toObject());

        QVERIFY2(m_standin->restart(), qPrintable(m_standin->errorString()));
        m_standin->signInAdmin(m_admin);
        QCOMPARE(occupancy(QStringLiteral("subeMerkez")), after);

        const HttpResult out = m_admin.sendNow(
            "POST", m_standin->tenantUrl(QStringLiteral("stravon/turnstile/add-v1-command-user")),
            {{"userId", "musteri001"}, {"deviceId", "turnikeV1Merkez"}, {"direction", "out"}});
        QCOMPARE(out.status, 200);
        QCOMPARE(occupancy(QStringLiteral("subeMerkez")), before);
    }
};

QTEST_MAIN(TestHomeCounts)
#include "tst_home_counts.moc"
