// Projects against the stand-in: times held in local time and sent back unshifted, pages of 20
// over the 45 seeded projects (a failed page is asked for again, a refresh drops a load-more
// answer, a failed first load is kept for the retry), create, edit, re-status and delete, the
// form's checks, and the detail sums in kuruş.

#include "core/i18n/lang.h"
#include "module/muhasebe/notifier/proje_notifier.h"
#include "module/muhasebe/view/page/proje_pages.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/input/s_date_input.h"
#include "widget/table/responsive_table.h"

#include <QDir>
#include <QJsonArray>
#include <QTest>
#include <ctime>

using namespace muhasebe;
using testsupport::SignedInApp;
using testsupport::Staff;

// Qt Test calls init() before each test slot and cleanup() after it, so a project created in one
// test never alters the count of 45 that another relies on.
class TestProjeler : public QObject
{
    Q_OBJECT
    std::unique_ptr<SignedInApp> m_app;

    // Searches the pages already loaded into the list, not the server. An id that isn't there
    // gives an empty object, which the delete test takes as proof that the row is gone.
    QJsonObject entryOf(ProjePageNotifier &list, const QString &id)
    {
        for (const QJsonObject &entry : list.items)
            if (entry.value("objectId").toString() == id)
                return entry;
        return {};
    }

private slots:
    void initTestCase()
    {
        // Istanbul is UTC+3 all year, which the expected hours below depend on. The zone has to be
        // set before the first time is converted, and tzset() makes the C library read it again.
        qputenv("TZ", "Europe/Istanbul");
        tzset();
    }
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup() { m_app.reset(); }

    void timesAreLocal()
    {
        const std::optional<QDateTime> local = projeLocalTime("2026-01-05T06:00:00.000Z");
        QVERIFY(local);
        // 06:00 UTC becomes 09:00 local, and the text sent back carries that local hour with no
        // zone mark.
        QCOMPARE(projeWireTime(*local), QStringLiteral("2026-01-05 09:00"));
        // Seconds are cut off, not rounded: 09:07:59 goes out as 09:07.
        QCOMPARE(projeWireTime(QDateTime(QDate(2026, 3, 1), QTime(9, 7, 59))),
                 QStringLiteral("2026-03-01 09:07"));
        QVERIFY(!projeLocalTime("yok"));
        QCOMPARE(projeStatusLabel("Active"), core::Lang::txt("aktif"));
        QCOMPARE(projeStatusLabel(""), core::Lang::txt("belirtilmemis"));
        // The amounts arrive as doubles; 0.1 and 0.2 have to add up as 10 + 20 = 30 kuruş and read
        // "0,30".
        const QJsonObject detail{{"teklifler", QJsonArray{QJsonObject{{"teklifTutari", 0.1}},
                                                          QJsonObject{{"teklifTutari", 0.2}}}},
                                 {"faturalar", QJsonArray{QJsonObject{{"orderTotal", 1234.5}}}}};
        QCOMPARE(projeToplamlari(detail).teklifler.toString(), QStringLiteral("0,30"));
        QCOMPARE(ProjeListesi::toplamMetni(detail).contains("1.234,50 ₺"), true);
    }

    void pagesOverFortyFive()
    {
        ProjePageNotifier list;
        QCoro::waitFor(list.init());
        QCOMPARE(list.items.size(), 20);
        QCOMPARE(list.totalCount, 45);
        // A failed next page leaves the index, so the same page is asked for again.
        list.selectedStatus = QStringLiteral("bogus");
        // The unknown status makes the request fail. Page 0 stays current, so once the filter is
        // cleared the next call asks for page 1 and the rows go 20, 40, 45.
        QCoro::waitFor(list.loadMore());
        QVERIFY(list.loadError);
        QCOMPARE(list.currentPage, 0);
        list.selectedStatus.clear();
        QCoro::waitFor(list.loadMore());
        QCOMPARE(list.currentPage, 1);
        QCOMPARE(list.items.size(), 40);
        QCoro::waitFor(list.loadMore());
        QCOMPARE(list.items.size(), 45);
        QVERIFY(!list.hasMore);
        // The set folds duplicates: a page fetched twice or overlapping another would still fill
        // the list but leave fewer than 45 ids.
        QSet<QString> ids;
        for (const QJsonObject &entry : list.items)
            ids.insert(entry.value("objectId").toString());
        QCOMPARE(ids.size(), 45);
        // A load-more answer that arrives after a refresh started is dropped.
        QCoro::Task<> more = list.init(false);
        // A QCoro task starts running when it is called, so both loads are under way before the
        // first waitFor. Had the older answer been kept, the list would not be back at 20 rows on
        // page 0.
        QCoro::Task<> refresh = list.refreshList();
        QCoro::waitFor(std::move(more));
        QCoro::waitFor(std::move(refresh));
        QCOMPARE(list.items.size(), 20);
        QCOMPARE(list.currentPage, 0);
        list.searchProje(QStringLiteral("YÜZME"));
        // Without this check the loop below would pass on an empty result.
        QVERIFY(!list.filteredItems.isEmpty());
        for (const QJsonObject &entry : list.filteredItems)
            QVERIFY(entry.value("projeAdi").toString().startsWith("Yüzme"));
    }

    void failedFirstLoadOffersRetry()
    {
        ProjePageNotifier list;
        list.selectedStatus = QStringLiteral("bogus");
        QCoro::waitFor(list.init());
        // A failed load must still end the loading state. isInitialized stays false until
        // refreshList(), which serves as the retry, succeeds.
        QVERIFY(!list.isLoading());
        QVERIFY(!list.isInitialized);
        QVERIFY(list.loadError);
        list.selectedStatus.clear();
        QCoro::waitFor(list.refreshList());
        QVERIFY(list.isInitialized);
        QVERIFY(!list.loadError);
    }

    void createEditRestatusDelete()
    {
        ProjeFormNotifier form;
        form.init(std::nullopt);
        // The default end is 365 days of 86,400 seconds after the start; with no clock change in
        // this zone the difference is exact.
        QCOMPARE(form.startDate->secsTo(*form.expiryDate), qint64(365 * 24 * 3600));
        form.name = QStringLiteral("  Kurumsal antrenman  ");
        // The name is filled in by now, so the missing user is the next thing reported; the dates
        // are complained about once a user is set.
        QCOMPARE(form.validationError(), core::Lang::txt("kullanici_secilmelidir"));
        form.userId = QStringLiteral("musteri002");
        form.expiryDate = form.startDate->addSecs(-60);
        QCOMPARE(form.validationError(),
                 core::Lang::txt("bitis_tarihi_baslangic_tarihinden_sonra_olmali"));
        form.startDate = QDateTime(QDate(2027, 2, 1), QTime(9, 30));
        form.expiryDate = QDateTime(QDate(2027, 3, 1), QTime(18, 0));
        QVERIFY(QCoro::waitFor(form.saveProje()));

        ProjePageNotifier list;
        QCoro::waitFor(list.init());
        QCOMPARE(list.totalCount, 46);
        // Looks through the first page only, so the new project has to be among its 20 rows. The
        // exact match also shows that the spaces around the typed name were trimmed.
        QJsonObject created;
        for (const QJsonObject &entry : list.items)
            if (entry.value("projeAdi").toString() == QLatin1String("Kurumsal antrenman"))
                created = entry;
        QVERIFY(!created.isEmpty());
        QCOMPARE(created.value("status").toString(), QStringLiteral("active"));

        // Opened and saved unchanged: the times stay where they were.
        ProjeFormNotifier edit;
        edit.init(created);
        // The record's time is turned back to local for the form. A conversion missed in one
        // direction would move 09:30 by three hours on a save that changed nothing.
        QCOMPARE(*edit.startDate, QDateTime(QDate(2027, 2, 1), QTime(9, 30)));
        QVERIFY(QCoro::waitFor(edit.updateProje()));
        QCoro::waitFor(list.refreshList());
        const QJsonObject again = entryOf(list, created.value("objectId").toString());
        QCOMPARE(again.value("startDate").toString(), created.value("startDate").toString());
        QCOMPARE(again.value("expiryDate").toString(), created.value("expiryDate").toString());

        QVERIFY(QCoro::waitFor(
            list.projeDurumDegistir(created.value("objectId").toString(), "paused")));
        // No refresh in between: the list's own entry has the new status once the call has
        // finished, and the delete below likewise lowers totalCount by itself.
        QCOMPARE(entryOf(list, created.value("objectId").toString()).value("status").toString(),
                 QStringLiteral("paused"));
        QVERIFY(QCoro::waitFor(list.projeSil(created.value("objectId").toString())));
        QCOMPARE(list.totalCount, 45);
        QVERIFY(entryOf(list, created.value("objectId").toString()).isEmpty());
    }

    void listPageShowsRows()
    {
        ProjeListesi page;
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY(page.table());
        QCOMPARE(page.notifier().filteredItems.size(), 20);
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            // The cell widgets can come later than the table, so a picture taken at once could
            // show empty cells.
            QTRY_VERIFY(page.table()->cellWidgetCount() > 0);
            page.grab().save(renders + QStringLiteral("/projeler-tr-1366.png"));
        }
        // The form's dates run as far as the toolkit's range, well past 2030.
        ProjeFormu form;
        auto *end = form.findChild<widget::SDateInput *>("bitis");
        QVERIFY(end);
        QVERIFY(end->lastDate().date().year() > 2100);
    }
};

QTEST_MAIN(TestProjeler)
#include "tst_projeler.moc"
