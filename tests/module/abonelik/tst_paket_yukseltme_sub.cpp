// The upgrade page over the stand-in: it shows the package and the member's offer grouped by
// category; a tapped package opens the sale page in upgrade mode with the member package; a
// saved upgrade reads the package and the offer again and reports once, a closed sale page does
// nothing; a failed offer says so with a retry (never "no packages") and the retry loads; the
// search is offered for more than 12 packages; without the module's full permission only the
// notice is shown. With STRAVON_RENDER_DIR set the layout case writes the page as PNG files.

#include "module/abonelik/view/profile/profile_packs_page.h"
#include "module/abonelik/view/profile/sub/paket_yukseltme_sub.h"
#include "package_sub_fixture.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/widget_waits.h"
#include "widget/model/text_controller.h"

#include <QCoroTimer>
#include <QLabel>
#include <QTest>
#include <chrono>

using abonelik::CatalogueTileRef;
using abonelik::MemberPackage;
using abonelik::PaketYukseltmeSub;
using abonelik::SaleEntry;
using core::Lang;
using pkgsub::kLimit;
using pkgsub::kPackClass;
using pkgsub::kTenant;
using testsupport::expectNothingFor;
using testsupport::laidOut;
using namespace std::chrono_literals;

namespace {

const QString kUpgTestPack = QStringLiteral("pkDevralinan");
const QString kUpgTestMember = QStringLiteral("musteriBulk01");
const QString kUpgTestCatalogue = QStringLiteral("GymPackets");

QStringList upgTestTileNames(const PaketYukseltmeSub *page)
{
    QStringList names;
    for (const CatalogueTileRef &tile : page->shownTiles())
        names.append(tile.packet().value(QStringLiteral("name")).toString());
    return names;
}

//! Clicks the shown tile of the package `id`; false when none is shown.
bool upgTestClick(const PaketYukseltmeSub *page, const QString &id)
{
    for (const CatalogueTileRef &tile : page->shownTiles()) {
        if (tile.packet().value(QStringLiteral("objectId")).toString() == id) {
            QTest::mouseClick(tile.grid, Qt::LeftButton, {}, tile.rect().center());
            return true;
        }
    }
    return false;
}

} // namespace

class TestPaketYukseltmeSub : public QObject
{
    Q_OBJECT

    // A fixture of its own per case: a second start() on one fixture would let the old theme's
    // teardown clear the new one.
    std::unique_ptr<pkgsub::PackageSubFixture> m_fixture;
    QList<MemberPackage> m_reported;
    QList<SaleEntry> m_opened;

    //! The page with an opener that records what it is given and answers `saved`, running
    //! `sale` first (what the sale page would have booked).
    PaketYukseltmeSub *showPage(bool saved, std::function<void()> sale = {},
                                QSize size = QSize(1000, 720))
    {
        m_reported.clear();
        m_opened.clear();
        auto *page = new PaketYukseltmeSub(
            kUpgTestPack, [this](const MemberPackage &record) { m_reported.append(record); });
        page->setSaleOpener([this, saved, sale](QWidget *, SaleEntry entry) -> QCoro::Task<bool> {
            m_opened.append(entry);
            if (sale)
                sale();
            co_return saved;
        });
        return m_fixture->show(page, size);
    }

    static bool waitReady(PaketYukseltmeSub *page, int loads = 1)
    {
        if (!pkgsub::PackageSubFixture::waitFetched(page, loads))
            return false;
        return QTest::qWaitFor(
            [&] { return page->finishedSaleLoads() >= loads && !page->isLoadingSalePackets(); },
            kLimit);
    }

    int offerRequests(const QString &memberId = kUpgTestMember)
    {
        return m_fixture->app().standin().requestCount(
            QStringLiteral("get-user-packets/") + memberId, "GET");
    }

    void addCatalogue(int count)
    {
        for (int i = 0; i < count; ++i)
            m_fixture->store().create(
                kTenant, kUpgTestCatalogue,
                {{QStringLiteral("name"), QStringLiteral("Ek Paket %1").arg(i)},
                 {QStringLiteral("price"), 100},
                 {QStringLiteral("product"), QJsonObject{{QStringLiteral("productPrice"), 100}}},
                 {QStringLiteral("isCreditable"), false},
                 {QStringLiteral("blockSale"), false},
                 {QStringLiteral("remove"), false}});
    }

private slots:
    void init() { m_fixture = std::make_unique<pkgsub::PackageSubFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // The package and the offer grouped by category (sorted, uncategorised last); a tap opens
    // the sale page in upgrade mode with the member package and no member; closed without a
    // save nothing is fetched or reported.
    void tapOpensSaleInUpgradeMode()
    {
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        m_fixture->store().create(kTenant, kUpgTestCatalogue,
                                  {{QStringLiteral("name"), QStringLiteral("Aaa Kategorisiz")},
                                   {QStringLiteral("price"), 50},
                                   {QStringLiteral("isCreditable"), false},
                                   {QStringLiteral("remove"), false}});
        PaketYukseltmeSub *page = showPage(false);
        QVERIFY(waitReady(page));

        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("paketYukseltmeCurrentName"))->text(),
                 QStringLiteral("10 Ders Kişisel Antrenman"));
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("paketYukseltmeCurrentSessions"))->text(),
                 Lang::txt(QStringLiteral("kalan_seans")) + QStringLiteral(": 4"));
        QCOMPARE(page->shownGroupTitles(),
                 (QStringList{QStringLiteral("Fitness"), QStringLiteral("Kişisel Antrenman"),
                              QStringLiteral("Stüdyo Dersleri"),
                              Lang::txt(QStringLiteral("kategorisiz"))}));
        QCOMPARE(page->shownTiles().size(), 8);
        QVERIFY(!page->searchSection()->isVisibleTo(page));
        QCOMPARE(offerRequests(), 1);

        QVERIFY(upgTestClick(page, QStringLiteral("gymPilates8")));
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, kLimit);
        const SaleEntry &entry = m_opened.first();
        QVERIFY(entry.yukseltme);
        QVERIFY(!entry.customer);
        QCOMPARE(entry.packet.value(QStringLiteral("objectId")).toString(),
                 QStringLiteral("gymPilates8"));
        QVERIFY(entry.eskiPaket);
        QCOMPARE(entry.eskiPaket->value(QStringLiteral("objectId")).toString(), kUpgTestPack);

        QVERIFY(expectNothingFor(200ms, [&] {
            return page->finishedFetches() != 1 || offerRequests() != 1 || !m_reported.isEmpty();
        }));
        QCOMPARE(page->finishedFetches(), 1);
        QCOMPARE(offerRequests(), 1);
        QVERIFY(m_reported.isEmpty());

        // While a sale page is open a second tap opens no other.
        int opened = 0;
        int closed = 0;
        page->setSaleOpener([&opened, &closed](QWidget *, SaleEntry) -> QCoro::Task<bool> {
            ++opened;
            co_await QCoro::sleepFor(std::chrono::milliseconds(300));
            ++closed;
            co_return false;
        });
        QVERIFY(upgTestClick(page, QStringLiteral("gymAylik")));
        QVERIFY(upgTestClick(page, QStringLiteral("gymPt10")));
        QTRY_COMPARE_WITH_TIMEOUT(closed, 1, kLimit);
        QCOMPARE(opened, 1);
        QVERIFY(upgTestClick(page, QStringLiteral("gymPt10")));
        QTRY_COMPARE_WITH_TIMEOUT(opened, 2, kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(closed, 2, kLimit);
    }

    // A saved upgrade: the package and the offer are read again and on-changed is told once,
    // with the record as read back.
    void savedUpgradeRefetchesAndReportsOnce()
    {
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        PaketYukseltmeSub *page = showPage(true, [this] {
            m_fixture->store().update(
                kTenant, kPackClass, kUpgTestPack,
                {{QStringLiteral("status"), QStringLiteral("yukseltildi")},
                 {QStringLiteral("newUserPacket"), QStringLiteral("pkYeni")}});
        });
        QVERIFY(waitReady(page));

        QVERIFY(upgTestClick(page, QStringLiteral("gymAylik")));
        QVERIFY(waitReady(page, 2));
        QTRY_COMPARE_WITH_TIMEOUT(m_reported.size(), 1, kLimit);
        QCOMPARE(m_reported.first().status, QStringLiteral("yukseltildi"));
        QCOMPARE(page->record()->status, QStringLiteral("yukseltildi"));
        QCOMPARE(offerRequests(), 2);
        QVERIFY(expectNothingFor(100ms,
                                 [&] { return m_reported.size() != 1 || m_opened.size() != 1; }));
        QCOMPARE(m_reported.size(), 1);
        QCOMPARE(m_opened.size(), 1);
    }

    // A failed offer is a failure with a retry, not "paket_bulunamadi"; the retry loads it.
    // A package without "userId" asks the offer of its "user" reference.
    void failedOfferShowsErrorAndRetryLoads()
    {
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        m_fixture->store().update(kTenant, kPackClass, kUpgTestPack,
                                  {{QStringLiteral("userId"), QJsonValue()}});
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/") + kTenant +
                       QStringLiteral("/stravon-panel/abone/get-user-packets/*");
        failure.status = 500;
        failure.times = 1;
        m_fixture->app().standin().server().inject(failure);

        PaketYukseltmeSub *page = showPage(false);
        QVERIFY(waitReady(page));
        QVERIFY(page->salePacketsError().has_value());
        QVERIFY(page->shownTiles().isEmpty());
        QVERIFY(page->retryButton());
        QVERIFY(page->noticeText() != Lang::txt(QStringLiteral("paket_bulunamadi")));
        QVERIFY(page->noticeText().contains(QStringLiteral("Test için üretilen hata.")));
        m_fixture->render(QStringLiteral("paket-yukseltme-error-1000x720-tr"));

        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->finishedSaleLoads() == 2 && !page->isLoadingSalePackets(),
                                 kLimit);
        QVERIFY(!page->salePacketsError());
        QVERIFY(!page->retryButton());
        QCOMPARE(page->shownTiles().size(), 7);
        QCOMPARE(offerRequests(), 2);
    }

    // An empty offer reads "paket_bulunamadi" (the package is still shown); more than 12
    // packages bring the search, which narrows the groups and says when nothing matched.
    void emptyOfferAndSearch()
    {
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        for (const auto &packet : m_fixture->store().list(kTenant, kUpgTestCatalogue))
            m_fixture->store().update(kTenant, kUpgTestCatalogue, packet.objectId,
                                      {{QStringLiteral("blockSale"), true}});
        PaketYukseltmeSub *page = showPage(false);
        QVERIFY(waitReady(page));
        QVERIFY(page->shownTiles().isEmpty());
        QVERIFY(!page->retryButton());
        QCOMPARE(page->noticeText(), Lang::txt(QStringLiteral("paket_bulunamadi")));
        QVERIFY(
            page->findChild<QWidget *>(QStringLiteral("paketYukseltmeCurrent"))->isVisibleTo(page));
        m_fixture->closeWindow();

        // 12 offered: no search; 13: the search.
        addCatalogue(12);
        page = showPage(false);
        QVERIFY(waitReady(page));
        QCOMPARE(page->shownTiles().size(), 12);
        QVERIFY(!page->searchSection()->isVisibleTo(page));
        m_fixture->closeWindow();

        m_fixture->store().create(kTenant, kUpgTestCatalogue,
                                  {{QStringLiteral("name"), QStringLiteral("KALIP Dersi")},
                                   {QStringLiteral("price"), 75},
                                   {QStringLiteral("remove"), false}});
        page = showPage(false);
        QVERIFY(waitReady(page));
        QCOMPARE(page->shownTiles().size(), 13);
        QVERIFY(page->searchSection()->isVisibleTo(page));
        page->searchController()->setText(QStringLiteral("kalıp"));
        QCOMPARE(upgTestTileNames(page), QStringList{QStringLiteral("KALIP Dersi")});
        page->searchController()->setText(QStringLiteral("   "));
        QCOMPARE(page->shownTiles().size(), 13);
        page->searchController()->setText(QStringLiteral("yok boyle"));
        QVERIFY(page->shownTiles().isEmpty());
        QCOMPARE(page->noticeText(), Lang::txt(QStringLiteral("arama_sonucu_bulunamadi")));
    }

    // Without "abonelik-full" the offer is still asked, but only the notice is shown.
    void withoutPermissionOnlyTheNotice()
    {
        QVERIFY2(m_fixture->start(
                     testsupport::Staff().grant(QStringLiteral("abonelik-st_user_paket_add"))),
                 qPrintable(m_fixture->error()));
        PaketYukseltmeSub *page = showPage(false);
        QVERIFY(waitReady(page));
        QVERIFY(page->showsNoPermission());
        QVERIFY(
            !page->findChild<QWidget *>(QStringLiteral("paketYukseltmeOffer"))->isVisibleTo(page));
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("paketYukseltmeCurrent"))
                     ->isVisibleTo(page));
        QCOMPARE(offerRequests(), 1);
    }

    // Renders: wide, narrow and Arabic.
    void layout_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::newRow("tr-wide") << QStringLiteral("tr") << QSize(1366, 768);
        QTest::newRow("tr-narrow") << QStringLiteral("tr") << QSize(700, 900);
        QTest::newRow("ar-wide") << QStringLiteral("ar") << QSize(1366, 768);
        QTest::newRow("ar-narrow") << QStringLiteral("ar") << QSize(700, 900);
    }
    void layout()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
        addCatalogue(6);
        const testsupport::LanguageScope scope(language);
        PaketYukseltmeSub *page = showPage(false, {}, size);
        QVERIFY(waitReady(page));
        QCOMPARE(page->shownTiles().size(), 13);
        QVERIFY(laidOut(page));
        for (const CatalogueTileRef &tile : page->shownTiles())
            QVERIFY(tile.rect().width() <= page->width());
        m_fixture->render(QStringLiteral("paket-yukseltme-%1x%2-%3")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(language));
    }
};

QTEST_MAIN(TestPaketYukseltmeSub)
#include "tst_paket_yukseltme_sub.moc"
