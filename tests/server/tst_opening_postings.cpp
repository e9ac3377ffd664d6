// Balances carried over from before the ledger: a seeded member's "balance" and a row of the
// spreadsheet balance import become opening postings ("acilis"), and every route reads a
// member's balance back as the sum of the postings, never from the record. The member record's
// "balance" is the member's side (a debt positive); the import's amount is the club's side (a
// debt negative).

#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/seeder.h"
#include "standin/write_transaction.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;
using namespace standin;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

QList<ledger::Posting> openings(RecordStore &store, const QString &memberId)
{
    QList<ledger::Posting> found = ledger::list(store, kDemo, memberId);
    found.removeIf([](const ledger::Posting &p) { return p.kind != ledger::kOpeningKind; });
    return found;
}

bool writeFile(const QString &path, const QJsonObject &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(content).toJson()) > 0;
}

} // namespace

class TestOpeningPostings : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;
    int m_members = 0;

    QUrl url(const QString &path) const { return m_standin->tenantUrl(path); }

    // The balance as each route answers it for `memberId`: the member record, the member
    // search entry (searched by `searchText`) and the profile's finance figures.
    QList<double> balancesRead(const QString &memberId, const QString &searchText)
    {
        QList<double> read;
        const HttpResult record = m_admin.getNow(url(QStringLiteral("user/") + memberId));
        read.append(record.status == 200 ? record.json["result"]["balance"].toDouble(-1e9) : -1e9);
        QUrl search = url(QStringLiteral("user/search"));
        search.setQuery(QStringLiteral("str=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(searchText)));
        const HttpResult found = m_admin.getNow(search);
        double entry = -1e9;
        for (const QJsonValue &value : found.json["results"].toArray()) {
            if (value["objectId"].toString() == memberId)
                entry = value["balance"].toDouble(-1e9);
        }
        read.append(entry);
        // The profile carries the account's side, as the statement does: a debt negative.
        const HttpResult profile = m_admin.getNow(url(QStringLiteral("musteri/user/") + memberId));
        read.append(profile.status == 200
                        ? -profile.json["result"]["finans"]["balance"].toDouble(1e9)
                        : -1e9);
        return read;
    }

    QString newMember()
    {
        const QString id = QStringLiteral("acilisTest%1").arg(++m_members);
        m_standin->store().create(kDemo, QStringLiteral("_User"),
                                  {{"tip", "musteri"},
                                   {"isStaff", false},
                                   {"nameSurname", id},
                                   {"branchId", "subeAtashr"}},
                                  id);
        return id;
    }

    HttpResult importBalance(const QString &memberId, const QJsonValue &amount,
                             const QString &islemId)
    {
        return m_admin.postNow(url(QStringLiteral("finans/excel-bakiye-ekle")),
                               {{"userId", memberId}, {"amount", amount}, {"islemId", islemId}});
    }

private slots:
    void initTestCase() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }

    // Each seeded balance is one opening posting of the member's branch, the record keeps no
    // balance, and the routes read back exactly the seeded figure (lira with kuruş).
    void seededBalancesAreOpeningPostings_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<double>("seeded");
        QTest::addColumn<QString>("branch");
        QTest::newRow("debt") << "musteri005"
                              << "Deniz Aydın" << 150.0 << "subeMerkez";
        QTest::newRow("money in hand, with kuruş") << "musteri006"
                                                   << "Kerem Arslan" << -250.5 << "subeAtashr";
        QTest::newRow("company debt") << "musteri007"
                                      << "MODA YAZILIM" << 1200.0 << "subeMerkez";
        QTest::newRow("profile member") << "profilDolu"
                                        << "Selin Aksoy" << 350.0 << "subeMerkez";
    }
    void seededBalancesAreOpeningPostings()
    {
        QFETCH(QString, member);
        QFETCH(QString, searchText);
        QFETCH(double, seeded);
        QFETCH(QString, branch);
        RecordStore &store = m_standin->store();
        const std::optional<Record> record = store.get(kDemo, QStringLiteral("_User"), member);
        QVERIFY(record);
        QVERIFY(!record->fields.contains(QStringLiteral("balance")));

        const QList<ledger::Posting> opened = openings(store, member);
        QCOMPARE(opened.size(), 1);
        const ledger::Posting &opening = opened.first();
        const qint64 kurus = qRound64(seeded * 100);
        QCOMPARE(opening.direction,
                 kurus > 0 ? ledger::Direction::Debit : ledger::Direction::Credit);
        QCOMPARE(opening.signedKurus(), kurus);
        QCOMPARE(opening.branchId, branch);
        QCOMPARE(opening.source, ledger::sourceOf(QStringLiteral("_User"), member));
        QCOMPARE(ledger::memberDebtKurus(store, kDemo, member), kurus);

        const QList<double> read = balancesRead(member, searchText);
        QCOMPARE(read, (QList<double>{seeded, seeded, seeded}));
    }

    // The balance is a sum, not a copy: the seeded package sale of musteri002 (6500 less 5000
    // paid) shows without any opening, and a posting written later moves every route's figure.
    void balanceFollowsThePostings()
    {
        RecordStore &store = m_standin->store();
        QVERIFY(openings(store, QStringLiteral("musteri002")).isEmpty());
        QCOMPARE(balancesRead(QStringLiteral("musteri002"), QStringLiteral("Emre Şahin")),
                 (QList<double>{1500.0, 1500.0, 1500.0}));

        const QString member = newMember();
        QCOMPARE(balancesRead(member, member), (QList<double>{0.0, 0.0, 0.0}));
        {
            WriteTransaction transaction(store);
            ledger::Posting paid = ledger::openingPosting(member, QStringLiteral("subeAtashr"),
                                                          -1999, QStringLiteral("test/1"));
            paid.kind = QStringLiteral("tahsilat");
            ledger::append(store, transaction, kDemo, paid);
            transaction.commit();
        }
        QCOMPARE(balancesRead(member, member), (QList<double>{-19.99, -19.99, -19.99}));
        // Staff have no ledger: their records carry no balance.
        const HttpResult staff = m_admin.getNow(url(QStringLiteral("user/userAdmin1")));
        QCOMPARE(staff.status, 200);
        QVERIFY(!staff.json["result"].toObject().contains(QStringLiteral("balance")));
    }

    // An imported balance is the club's side: -500 is a debt of 500. The row and its posting
    // are written together; the same operation id again is refused and posts nothing; another
    // operation adds to the balance; a wallet credit is no ledger posting.
    void importPostsOnceAsOpening()
    {
        RecordStore &store = m_standin->store();
        const QString member = newMember();

        const HttpResult first = importBalance(member, -500, QStringLiteral("ACILIS-T1"));
        QVERIFY2(first.status == 200, first.body.constData());
        QList<ledger::Posting> opened = openings(store, member);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().direction, ledger::Direction::Debit);
        QCOMPARE(opened.first().amountKurus, 50000);
        QCOMPARE(opened.first().branchId, QStringLiteral("subeAtashr"));
        QCOMPARE(opened.first().source,
                 ledger::sourceOf(QStringLiteral("ExcelBakiye"),
                                  first.json["result"]["objectId"].toString()));
        QCOMPARE(balancesRead(member, member), (QList<double>{500.0, 500.0, 500.0}));

        const HttpResult again = importBalance(member, -500, QStringLiteral("ACILIS-T1"));
        QCOMPARE(again.status, 409);
        QCOMPARE(openings(store, member).size(), 1);
        QCOMPARE(ledger::memberDebtKurus(store, kDemo, member), 50000);

        // Money the club owes the member (a positive row), in kuruş exactly.
        QCOMPARE(
            importBalance(member, QStringLiteral("200.05"), QStringLiteral("ACILIS-T2")).status,
            200);
        QCOMPARE(openings(store, member).size(), 2);
        QCOMPARE(balancesRead(member, member), (QList<double>{299.95, 299.95, 299.95}));

        // A refused row (no amount) posts nothing.
        QCOMPARE(importBalance(member, 0, QStringLiteral("ACILIS-T3")).status, 400);
        QCOMPARE(openings(store, member).size(), 2);

        const HttpResult credit =
            m_admin.postNow(url(QStringLiteral("finans/excel-sanal-kredi-ekle")),
                            {{"userId", member}, {"amount", 75}, {"islemId", "KREDI-T1"}});
        QCOMPARE(credit.status, 200);
        QCOMPARE(ledger::list(store, kDemo, member).size(), 2);
    }

    // Seeding twice posts each opening once; a seeded balance that is no amount stops the
    // seeding instead of opening a wrong balance.
    void seedingOpensOnce()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QJsonObject club{
            {"tenant", QJsonObject{{"accountNo", "900900"}, {"name", "Deneme"}}},
            {"classes",
             QJsonArray{QJsonObject{{"className", "_User"},
                                    {"records", QJsonArray{QJsonObject{{"objectId", "u1"},
                                                                       {"tip", "musteri"},
                                                                       {"branchId", "s1"},
                                                                       {"balance", "12.34"}},
                                                           QJsonObject{{"objectId", "u2"},
                                                                       {"tip", "musteri"},
                                                                       {"balance", 0}}}}}}}};
        QVERIFY(writeFile(dir.filePath(QStringLiteral("club.json")), club));
        RecordStore store;
        QVERIFY(store.open(dir.filePath(QStringLiteral("db.sqlite"))));
        QString problem;
        QVERIFY2(seeder::seedDirectory(store, dir.path(), &problem), qPrintable(problem));
        QVERIFY2(seeder::seedDirectory(store, dir.path(), &problem), qPrintable(problem));
        const QList<ledger::Posting> postings =
            ledger::list(store, QStringLiteral("900900"), QStringLiteral("u1"));
        QCOMPARE(postings.size(), 1);
        QCOMPARE(postings.first().signedKurus(), 1234);
        QCOMPARE(postings.first().branchId, QStringLiteral("s1"));
        QCOMPARE(postings.first().kind, ledger::kOpeningKind);
        // A balance of nothing opens nothing.
        QVERIFY(ledger::list(store, QStringLiteral("900900"), QStringLiteral("u2")).isEmpty());

        QTemporaryDir broken;
        QJsonObject bad = club;
        bad["tenant"] = QJsonObject{{"accountNo", "900901"}};
        bad["classes"] = QJsonArray{QJsonObject{
            {"className", "_User"},
            {"records", QJsonArray{QJsonObject{{"objectId", "u1"}, {"balance", "on iki"}}}}}};
        QVERIFY(writeFile(broken.filePath(QStringLiteral("club.json")), bad));
        RecordStore other;
        QVERIFY(other.open(broken.filePath(QStringLiteral("db.sqlite"))));
        QVERIFY(!seeder::seedDirectory(other, broken.path(), &problem));
        QVERIFY2(problem.contains(QStringLiteral("u1")), qPrintable(problem));
        QVERIFY(
            !other.get(QStringLiteral("900901"), QStringLiteral("_User"), QStringLiteral("u1")));
    }
};

QTEST_GUILESS_MAIN(TestOpeningPostings)
#include "tst_opening_postings.moc"
