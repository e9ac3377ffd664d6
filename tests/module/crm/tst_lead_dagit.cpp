// The lead distribution against the stand-in: the pools of a branch, the equal split with its
// remainder, the checks that refuse a run (a negative quota included), a run of ten customers to
// three representatives with one create refused by the server and one customer met twice (a
// duplicate, not a second lead), and a run stopped after its first customer. With
// STRAVON_RENDER_DIR set it writes the page's screens.

#include "core/i18n/lang.h"
#include "module/crm/view/page/lead/lead_dagit.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace testsupport;

namespace {

constexpr int kLimit = 20000;
const QString kDemo = StandinFixture::kDemoAccountNo;

// The id goes in as Latin-1 because ids here are plain ASCII, while the name is decoded as UTF-8
// since branch names carry Turkish letters such as ı and Ş.
core::ServerRecord branchRecord(const char *id, const char *name)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                                          {QStringLiteral("branchName"), QString::fromUtf8(name)}});
}

core::ServerRecord category(const char *id, const char *name)
{
    return core::ServerRecord(QStringLiteral("LeadKategori"),
                              QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                                          {QStringLiteral("name"), QString::fromUtf8(name)}});
}

} // namespace

class TestLeadDagit : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

    standin::RecordStore &store() { return m_standin->store(); }

    // Three representatives of the passive Bostancı branch and a pool of its own there.
    void seedBostanci()
    {
        // The last character of the id numbers the name: dagitTemsilci2 becomes "Temsilci 2".
        for (const char *id : {"dagitTemsilci1", "dagitTemsilci2", "dagitTemsilci3"})
            store().create(
                kDemo, "_User",
                {{"isTemsilci", true},
                 {"nameSurname", QStringLiteral("Temsilci %1").arg(QLatin1String(id).back())},
                 {"branchIds", QJsonArray{"subeBostnc"}}},
                QLatin1String(id));
        // These nine and the member added after the loop make a potansiyel pool of ten; pasif gets
        // one. The quotas and expected counts in the cases are built on those two numbers.
        for (int i = 1; i <= 9; ++i) {
            const QString id = QStringLiteral("dagitUye%1").arg(i);
            store().create(kDemo, "_User",
                           {{"tip", "musteri"},
                            {"isStaff", false},
                            {"nameSurname", QStringLiteral("Dağıt Üye %1").arg(i)},
                            {"branchId", "subeBostnc"}},
                           id);
            pool(id, "potansiyel");
        }
        // Already holds an open lead of that category: the server refuses a second one.
        pool("anasayfaBitis01", "potansiyel");
        // Met twice in one run.
        pool("dagitUye1", "pasif");
    }
    void pool(const QString &member, const char *segment)
    {
        // One record per member and segment, so dagitUye1 can stand in both pools.
        store().create(kDemo, "CrmLeadHavuz",
                       {{"branchId", "subeBostnc"},
                        {"userId", member},
                        {"segmentTipi", QLatin1String(segment)}});
    }
    qint64 leadsOf(const QString &member)
    {
        // The count is the size of the listed result, so the limit has to stay above the number of
        // leads a member can have here.
        standin::ListQuery query;
        query.equals = {{"userId", member}};
        query.limit = 1000;
        return store().list(kDemo, "CrmLead", query).size();
    }
    std::unique_ptr<crm::LeadDagit> open(QSize size = {1366, 768})
    {
        // The page gets a single branch and nobody picks it; poolsAndEqualSplit checks that it
        // comes up selected.
        auto page = std::make_unique<crm::LeadDagit>(
            QList<core::ServerRecord>{branchRecord("subeBostnc", "Bostancı Şube")});
        page->resize(size);
        page->show();
        return page;
    }
    void setQuota(crm::LeadDagit &page, const QString &user, const QString &segment,
                  const QString &text)
    {
        QLineEdit *input = page.quotaInput(user, segment);
        // A missing input fails the case, but QVERIFY2 returns only from this helper, so the
        // caller still runs its next line.
        QVERIFY2(input, qPrintable(user + u' ' + segment));
        input->setText(text);
        // setText does not emit textEdited, which Qt keeps for edits by the user, so the signal is
        // sent by hand to make the change count as typing.
        emit input->textEdited(text);
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        seedBostanci();
        // A fixed seed keeps the shuffle the same from run to run. It is static state, not part of
        // a page, hence the reset in cleanupTestCase.
        crm::LeadDagit::setShuffleSeed(7);
    }
    void init()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    // The case's page is a local variable, so it is already gone when the app is torn down here.
    void cleanup() { m_app.reset(); }
    void cleanupTestCase() { crm::LeadDagit::setShuffleSeed(std::nullopt); }

    void poolsAndEqualSplit()
    {
        auto page = open();
        QVERIFY(page->selectedBranch());
        QCOMPARE(page->poolTotal(), 0); // nothing asked before "sorgula"
        // waitFor spins an event loop until the task has finished, so the counts below are read
        // after the answers are in.
        QCoro::waitFor(page->query());
        QCOMPARE(page->representatives().size(), 3);
        QCOMPARE(page->poolCount("potansiyel"), 10);
        QCOMPARE(page->poolCount("pasif"), 1);
        QCOMPARE(page->poolCount("azalan"), 0);
        // No azalan section, so no azalan inputs.
        QVERIFY(!page->quotaInput("dagitTemsilci1", "azalan"));
        // Ten potansiyel over three representatives gives 3 each and 1 left; one pasif gives 0
        // each and 1 left. The remainder is reported in the label and not handed to a
        // representative.
        page->equalSplit();
        QCOMPARE(page->quotaInput("dagitTemsilci1", "potansiyel")->text(), QStringLiteral("3"));
        QCOMPARE(page->quotaInput("dagitTemsilci3", "pasif")->text(), QStringLiteral("0"));
        QVERIFY(page->findChild<QLabel *>("leadDagitRest")->text().contains(u'1'));
        // An empty day count empties the pools and asks nothing.
        page->daysInput()->clear();
        QCoro::waitFor(page->query());
        QCOMPARE(page->poolTotal(), 0);
        QVERIFY(page->representatives().isEmpty());
    }

    void refusedRunsSendNothing()
    {
        auto page = open();
        QCoro::waitFor(page->query());
        const qint64 before = store().count(kDemo, "CrmLead");
        QCoro::waitFor(page->distribute()); // all quotas 0
        // Four is well within the pool of ten, which leaves the missing category as the reason to
        // refuse.
        setQuota(*page, "dagitTemsilci1", "potansiyel", "4");
        QCoro::waitFor(page->distribute()); // no category
        page->setSegmentCategory("potansiyel", category("leadSicak", "Sıcak"));
        // A negative quota must not hide an excess: 12 - 3 would pass a pool of 10.
        setQuota(*page, "dagitTemsilci1", "potansiyel", "12");
        setQuota(*page, "dagitTemsilci2", "potansiyel", "-3");
        QCoro::waitFor(page->distribute());
        // With the negative quota gone, 12 + 0 + 0 against a pool of 10 is refused for the excess
        // alone.
        setQuota(*page, "dagitTemsilci2", "potansiyel", "0");
        QCoro::waitFor(page->distribute()); // 12 of 10
        // One comparison covers all four attempts: a lead created by any of them would show in the
        // count.
        QCOMPARE(store().count(kDemo, "CrmLead"), before);
        QVERIFY(page->lastSummary().isEmpty());
    }

    void tenCustomersToThreeRepresentatives()
    {
        auto page = open();
        QCoro::waitFor(page->query());
        const qint64 before = store().count(kDemo, "CrmLead");
        // 4 + 3 + 3 uses up the pool of ten and pasif adds one, so eleven assignments are tried:
        // nine creates, one duplicate and one refusal by the server.
        setQuota(*page, "dagitTemsilci1", "potansiyel", "4");
        setQuota(*page, "dagitTemsilci2", "potansiyel", "3");
        setQuota(*page, "dagitTemsilci3", "potansiyel", "3");
        setQuota(*page, "dagitTemsilci1", "pasif", "1");
        page->setSegmentCategory("potansiyel", category("leadSicak", "Sıcak"));
        // A different category from the other pool, so the repeated member is not simply a second
        // lead of the same category; the page has to notice the repeat itself.
        page->setSegmentCategory("pasif", category("leadIlik", "Ilık"));
        QCoro::waitFor(page->distribute());
        QVERIFY(!page->isRunning());
        const QString summary = page->lastSummary();
        // Only the head is compared as a block. The error lines are looked for one by one, so
        // their order does not matter.
        QVERIFY2(
            summary.startsWith(QStringLiteral("✅ Başarılı: 9 lead oluşturuldu\n❌ Hatalı: 2 lead"
                                              "\n\nHatalar:\n")),
            qPrintable(summary));
        QVERIFY(summary.contains(QStringLiteral("Dağıt Üye 1: Duplicate - daha önce eklendi")));
        QVERIFY(summary.contains(
            QStringLiteral("Gül Ertan: Bu üyenin bu kategoride açık bir lead'i var.")));
        QCOMPARE(store().count(kDemo, "CrmLead"), before + 9);
        for (int i = 1; i <= 9; ++i)
            QCOMPARE(leadsOf(QStringLiteral("dagitUye%1").arg(i)), 1);
        // The pools were asked again: fresh inputs at 0.
        QCOMPARE(page->quotaInput("dagitTemsilci1", "potansiyel")->text(), QStringLiteral("0"));
    }

    void stopAfterTheFirstCustomer()
    {
        auto page = open();
        QCoro::waitFor(page->query());
        const qint64 before = store().count(kDemo, "CrmLead");
        setQuota(*page, "dagitTemsilci1", "potansiyel", "5");
        setQuota(*page, "dagitTemsilci2", "potansiyel", "5");
        page->setSegmentCategory("potansiyel", category("leadSoguk", "Soğuk"));
        bool stopped = false;
        // The slot runs inside the event loop of waitFor below. The flag makes it call stop()
        // once, even if stopping changes the state again.
        QObject::connect(page.get(), &crm::LeadDagit::stateChanged, page.get(), [&] {
            if (!stopped && page->isRunning() &&
                page->progressText().startsWith(QStringLiteral("📊"))) {
                stopped = true;
                page->stop();
            }
        });
        QCoro::waitFor(page->distribute());
        // Without this check a run that never showed its progress would fail only on the count,
        // with no hint that stop() was not reached.
        QVERIFY(stopped);
        QVERIFY2(page->lastSummary().startsWith(QStringLiteral("✅ Başarılı: 1 lead oluşturuldu")),
                 qPrintable(page->lastSummary()));
        // Ten leads were planned, 5 + 5; the one being worked on when stop() came is finished and
        // the other nine are not started.
        QCOMPARE(store().count(kDemo, "CrmLead"), before + 1);
    }

    void screens()
    {
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            QSKIP("STRAVON_RENDER_DIR is not set");
        for (const QString &language : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            LanguageScope scope(language);
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
                auto page = open(size);
                QCoro::waitFor(page->query());
                page->equalSplit();
                // Two against a pasif pool of one, so the picture also shows a quota above its
                // pool.
                setQuota(*page, "dagitTemsilci1", "pasif", "2");
                QApplication::processEvents();
                page->grab().save(renders + QStringLiteral("/lead-dagit-%1x%2-%3.png")
                                                .arg(size.width())
                                                .arg(size.height())
                                                .arg(language));
            }
        }
    }
};

// QTEST_MAIN supplies main() with a QApplication. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLeadDagit)
#include "tst_lead_dagit.moc"
