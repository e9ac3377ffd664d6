// A member's CRM views against the stand-in: the history wall's three card kinds (a call wins
// over a meeting), an empty history, and a failed load that offers a retry instead of spinning;
// the profile's leads (removed ones left out, a lead without a status as "new", an unknown status
// as itself in grey, a lead without owner), an empty list, and the reload when a lead page
// closes.

#include "core/i18n/lang.h"
#include "module/crm/view/profile/profile_leads_page.h"
#include "module/crm/view/widget/crm_history_widget.h"
#include "support/signed_in_app.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace testsupport;

namespace {

// Milliseconds that one wait on a load may take. QTRY_VERIFY_WITH_TIMEOUT polls and goes on as
// soon as its condition holds, so a passing test does not spend this time.
constexpr int kLimit = 15000;
const QString kDemo = StandinFixture::kDemoAccountNo;

// The record holds nothing but its objectId, so the profile page under test has to find the leads
// from the id alone.
core::ServerRecord member(const char *id)
{
    return core::ServerRecord(QStringLiteral("_User"),
                              QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)}});
}

} // namespace

class TestCrmMemberViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void init()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    // The lead opener is static and would outlive the test that set it, along with the test object
    // it captures. Qt Test runs cleanup() after a failed test too, so the opener is cleared in
    // either case.
    void cleanup()
    {
        crm::ProfileLeadsPage::setLeadOpener({});
        m_app.reset();
    }

    void wallCardKinds()
    {
        crm::CrmHistoryWidget wall(QStringLiteral("musteri001"));
        wall.resize(600, 500);
        wall.show();
        QTRY_VERIFY_WITH_TIMEOUT(!wall.isLoading(), kLimit);
        QCOMPARE(wall.entries().size(), 3);
        QVERIFY(wall.findChild<QWidget *>("crmHistoryCard_arama"));
        QVERIFY(wall.findChild<QWidget *>("crmHistoryCard_gorusme"));
        QVERIFY(wall.findChild<QWidget *>("crmHistoryCard_plain"));

        // This wall is never shown, so its load has to run without show(). The wait must come
        // before first(), which needs a list that is not empty.
        crm::CrmHistoryWidget both(QStringLiteral("musteri003"));
        QTRY_VERIFY_WITH_TIMEOUT(!both.isLoading(), kLimit);
        QCOMPARE(crm::CrmHistoryWidget::cardKind(both.entries().first()), QStringLiteral("arama"));

        crm::CrmHistoryWidget empty(QStringLiteral("profilBos"));
        QTRY_VERIFY_WITH_TIMEOUT(!empty.isLoading(), kLimit);
        QVERIFY(empty.entries().isEmpty());
        QVERIFY(!empty.findChild<QWidget *>("crmHistoryCard_plain"));
    }

    void failedWallOffersRetry()
    {
        // A user without the history keys is refused; the wall says so instead of spinning.
        m_app =
            SignedInApp::withServer(*m_standin, Staff(), {.userId = QStringLiteral("userStaff1")});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        crm::CrmHistoryWidget wall(QStringLiteral("musteri001"));
        wall.show();
        QTRY_VERIFY_WITH_TIMEOUT(!wall.isLoading(), kLimit);
        QVERIFY(wall.failure().has_value());
        QVERIFY(wall.findChild<QWidget *>("crmHistoryError"));
        QVERIFY(wall.findChild<QWidget *>("crmHistoryRetry"));
        QVERIFY(!wall.findChild<QWidget *>("crmHistoryLoading"));
        // The same wall stays alive while the account behind it changes. Calling load() again must
        // both fill the three entries and clear the stored failure.
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        QCoro::waitFor(wall.load());
        QCOMPARE(wall.entries().size(), 3);
        QVERIFY(!wall.failure());
    }

    void profileLeads()
    {
        crm::ProfileLeadsPage page(member("musteri006"));
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), kLimit);
        // The removed lead is not listed.
        QCOMPARE(page.leads().size(), 1);
        QCOMPARE(page.leads().first().objectId(), QStringLiteral("crmLeadTeklif"));

        // The pair is the chip's text and colour. A status outside the known ones keeps its raw
        // text.
        QCOMPARE(crm::ProfileLeadsPage::statusLook("archived").first, QStringLiteral("archived"));
        QCOMPARE(crm::ProfileLeadsPage::statusLook("archived").second, QColor(0x9E9E9E));

        crm::ProfileLeadsPage withoutStatus(member("anasayfaDogum01"));
        QTRY_VERIFY_WITH_TIMEOUT(!withoutStatus.isLoading(), kLimit);
        QCOMPARE(withoutStatus.findChild<QWidget *>("profileLeadStatus")
                     ->findChild<QLabel *>("leadChipText")
                     ->text(),
                 core::Lang::txt("lead_durum_yeni"));
        QVERIFY(withoutStatus.findChild<QWidget *>("profileLeadNoOwner"));

        crm::ProfileLeadsPage none(member("profilBos"));
        QTRY_VERIFY_WITH_TIMEOUT(!none.isLoading(), kLimit);
        QVERIFY(none.findChild<QWidget *>("profileLeadsEmpty"));
    }

    void reloadsWhenTheLeadPageCloses()
    {
        crm::ProfileLeadsPage page(member("musteri006"));
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), kLimit);
        // Plays the part of the lead page: it marks the lead as removed and ends at once, which
        // the profile page sees as the lead page closing.
        crm::ProfileLeadsPage::setLeadOpener([this](QWidget *,
                                                    QString leadId) -> QCoro::Task<QVariant> {
            m_standin->store().update(kDemo, QStringLiteral("CrmLead"), leadId, {{"remove", true}});
            co_return QVariant();
        });
        // Made after the first load has ended and before the lead opens, so what it counts is the
        // reload.
        QSignalSpy loaded(&page, &crm::ProfileLeadsPage::loadFinished);
        page.openLead(QStringLiteral("crmLeadTeklif"));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kLimit);
        QVERIFY(page.leads().isEmpty());
        // The store is shared by the class, and profileLeads() expects this member to have one
        // lead.
        m_standin->store().update(kDemo, QStringLiteral("CrmLead"), QStringLiteral("crmLeadTeklif"),
                                  {{"remove", false}});
    }
};

QTEST_MAIN(TestCrmMemberViews)
#include "tst_crm_member_views.moc"
