// The three document reports over the stand-in's seeded documents: the query in its wire order,
// each report's rows and the cells its delegate paints (a past active alert flagged, the expired
// days in their urgency colour, the file's icon), the details dialog with its banner and rows,
// the alert confirmed with nothing sent, the member's name opening nothing without "userId",
// and holders of one report's key refused by the others. Screens at 1366 x 768, 700 x 900 and in
// Arabic.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/evraktakip/view/pages/rapor/evrak_raporlari.h"
#include "page/framed_dialog.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/display/visible_avatar_store.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

using namespace evraktakip;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

constexpr int kWait = 10000;

bool settled(EvrakRaporPage &page)
{
    report::ReportNotifier &engine = page.reportPage()->engine();
    return engine.ready && !engine.loading;
}

//! The rows shown, by their "objectId".
QStringList shownIds(EvrakRaporPage &page)
{
    QStringList ids;
    QAbstractItemModel *model = page.reportPage()->cellsModel();
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->index(row, 0)
                   .data(report::ReportRowModel::RowRole)
                   .toJsonObject()
                   .value("objectId")
                   .toString();
    return ids;
}

report::CellView cell(EvrakRaporPage &page, const QString &id, int column)
{
    QAbstractItemModel *model = page.reportPage()->cellsModel();
    const int row = int(shownIds(page).indexOf(id));
    return model->index(row, column)
        .data(report::ReportRowModel::CellViewRole)
        .value<report::CellView>();
}

QJsonObject rowOf(EvrakRaporPage &page, const QString &id)
{
    QAbstractItemModel *model = page.reportPage()->cellsModel();
    const int row = int(shownIds(page).indexOf(id));
    return model->index(row, 0).data(report::ReportRowModel::RowRole).toJsonObject();
}

template <typename T> T *shown(const QString &name)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            if (auto *typed = qobject_cast<T *>(widget))
                return typed;
    }
    return nullptr;
}

} // namespace

class TestEvrakRaporlari : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;

    EvrakRaporPage *show(EvrakReport kind, QSize size = {1366, 768})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *page = new EvrakRaporPage(kind);
        layout->addWidget(page);
        m_window->show();
        return page;
    }

private slots:
    void init() { m_theme = std::make_unique<ThemeFixture>(); }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
        m_theme.reset();
    }

    // The first page asks "limit" 30 and "skip" 0, then the period, never a name; the seeded
    // alerts all show, a past active one flagged in red, the disabled one grey.
    void alertsReport()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        EvrakRaporPage *page = show(EvrakReport::alerts);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QVERIFY(!page->reportPage()->engine().error);
        const core::WireQuery first = page->lastQuery();
        QStringList keys;
        for (const core::WireQueryItem &item : first)
            keys << item.key;
        QCOMPARE(keys.mid(0, 2), (QStringList{"limit", "skip"}));
        QCOMPARE(first.at(0).value, QStringLiteral("30"));
        QCOMPARE(first.at(1).value, QStringLiteral("0"));
        QVERIFY(!keys.contains("name"));
        QCOMPARE(shownIds(*page), (QStringList{"evrakBelge02", "evrakBelge01", "evrakBelge05",
                                               "evrakBelge03", "evrakBelge06"}));

        const report::CellView past = cell(*page, "evrakBelge01", 5);
        QVERIFY(past.flag);
        QCOMPARE(past.colour, std::optional(QColor(0xF4, 0x43, 0x36)));
        QVERIFY(cell(*page, "evrakBelge01", 4).flag);
        QCOMPARE(cell(*page, "evrakBelge01", 2).icon, QStringLiteral("picture_as_pdf"));
        const report::CellView disabled = cell(*page, "evrakBelge02", 5);
        QVERIFY(!disabled.flag);
        QCOMPARE(disabled.colour, std::optional(QColor(0x9E, 0x9E, 0x9E)));
        // The date rule does not look at the status.
        QVERIFY(cell(*page, "evrakBelge02", 4).flag);
        const report::CellView due = cell(*page, "evrakBelge03", 5);
        QCOMPARE(due.colour, std::optional(QColor(0x4C, 0xAF, 0x50)));
        QVERIFY(cell(*page, "evrakBelge02", 6).flag); // no message: italic placeholder
        QCOMPARE(cell(*page, "evrakBelge02", 6).text,
                 core::Lang::txt(QStringLiteral("uyari_mesaji_yok")));
        QCOMPARE(cell(*page, "evrakBelge03", 7).text, QStringLiteral("Sağlık Raporu"));
        // The pictures of the members on screen who have one load, and only theirs.
        QCOMPARE(cell(*page, "evrakBelge03", 0).avatar.url,
                 QStringLiteral("private/100200/avatar/demo-musteri002.png"));
        QTRY_VERIFY_WITH_TIMEOUT(page->avatars()->startedLoads() >= 2, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(page->avatars()->runningLoads(), 0, kWait);
        QVERIFY(page->avatars()->startedLoads() <= 2);
    }

    // The past active alert's details: the banner and the confirmation, which closes the
    // details, asks, and tells "uyari_onaylandi" with nothing sent.
    void alertConfirmedLocally()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        EvrakRaporPage *page = show(EvrakReport::alerts);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        const int before = int(m_app->standin().requestLog().size());
        core::fireAndForget(page->showDetails(rowOf(*page, "evrakBelge01")), "test details");
        QTRY_VERIFY_WITH_TIMEOUT(shown<QWidget>("evrakDetaylari"), kWait);
        QVERIFY(shown<QWidget>("pastAlertBanner"));
        QCOMPARE(shown<QLabel>("evrakId")->text(), QStringLiteral("ID: evrakBelge01"));
        QVERIFY(shown<QWidget>("evrakGoruntule"));
        testsupport::saveRender(shown<QWidget>("evrakDetaylari")->window(),
                                QStringLiteral("evrak-uyari-detay"));
        QPushButton *confirm = shown<QPushButton>("uyariyiOnayla");
        QVERIFY(confirm);
        confirm->click();
        QTRY_VERIFY_WITH_TIMEOUT(shown<QLabel>("uyariOnayMetni"), kWait);
        QVERIFY(!shown<QWidget>("evrakDetaylari"));
        QVERIFY(shown<QLabel>("uyariOnayMetni")->text().contains("Kimlik Fotokopisi"));
        shown<QPushButton>("onayla")->click();
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::toastTexts(m_window.get())
                                     .contains(core::Lang::txt(QStringLiteral("uyari_onaylandi"))),
                                 kWait);
        QCOMPARE(int(m_app->standin().requestLog().size()), before);

        // An alert not yet due offers no confirmation.
        core::fireAndForget(page->showDetails(rowOf(*page, "evrakBelge03")), "test details");
        QTRY_VERIFY_WITH_TIMEOUT(shown<QWidget>("evrakDetaylari"), kWait);
        QVERIFY(!shown<QWidget>("pastAlertBanner"));
        QVERIFY(!shown<QPushButton>("uyariyiOnayla"));
        shown<QPushButton>("detayKapat")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!shown<QWidget>("evrakDetaylari"), kWait);
    }

    // Every expired document with its days and urgency; the details' banner in that colour.
    void expiredReport()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        EvrakRaporPage *page = show(EvrakReport::expired);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QCOMPARE(shownIds(*page).size(), 5);
        const report::CellView days = cell(*page, "evrakBelge06", 5);
        QCOMPARE(days.text, QStringLiteral("30"));
        QCOMPARE(days.colour, std::optional(QColor(0xC6, 0x28, 0x28)));
        QCOMPARE(cell(*page, "evrakBelge04", 5).colour, std::optional(QColor(0xEF, 0x6C, 0x00)));
        QCOMPARE(cell(*page, "evrakBelge02", 5).colour, std::optional(QColor(0xEF, 0x53, 0x50)));
        // The avatar shows the initials only.
        QVERIFY(cell(*page, "evrakBelge06", 0).avatar.url.isEmpty());
        core::fireAndForget(page->showDetails(rowOf(*page, "evrakBelge06")), "test details");
        QTRY_VERIFY_WITH_TIMEOUT(shown<QWidget>("expiredBanner"), kWait);
        QVERIFY(!shown<QPushButton>("uyariyiOnayla"));
        shown<QPushButton>("detayKapat")->click();
    }

    // The documents without a file; a row without "userId" opens nothing.
    void missingFileReport()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        EvrakRaporPage *page = show(EvrakReport::missingFile);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QStringList ids = shownIds(*page);
        ids.sort();
        QCOMPARE(ids, (QStringList{"evrakBelge03", "evrakBelge05", "evrakBelge07"}));
        QCOMPARE(cell(*page, "evrakBelge07", 3).text,
                 core::Lang::txt(QStringLiteral("arsivlenmis")));
        QVERIFY(cell(*page, "evrakBelge05", 1).colour != std::optional(QColor(0x9E, 0x9E, 0x9E)));
        // The pictures of the rows on screen have loaded before the requests are counted.
        QSet<QString> pictures;
        for (const QString &id : std::as_const(ids)) {
            if (const QString url = cell(*page, id, 0).avatar.url; !url.isEmpty())
                pictures.insert(url);
        }
        QTRY_VERIFY_WITH_TIMEOUT(page->avatars()->startedLoads() >= pictures.size(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(page->avatars()->runningLoads(), 0, kWait);
        const int before = int(m_app->standin().requestLog().size());
        page->openMember(QJsonObject{{"name", "Sahipsiz"}});
        QVERIFY(testsupport::expectNothingFor(
            50ms, [&] { return int(m_app->standin().requestLog().size()) != before; }));
        QCOMPARE(int(m_app->standin().requestLog().size()), before);
    }

    // A holder of the alerts key alone sees that report; the other two refuse without asking.
    void singleKeyHolders()
    {
        m_app = SignedInApp::withServer(Staff().grant("evraktakip-evrakUyarilari"));
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        EvrakRaporPage *alerts = show(EvrakReport::alerts);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*alerts), kWait);
        QVERIFY(!alerts->reportPage()->engine().error);
        QVERIFY(!shownIds(*alerts).isEmpty());
        EvrakRaporPage *expired = show(EvrakReport::expired);
        QTRY_VERIFY_WITH_TIMEOUT(expired->reportPage()->engine().error.has_value(), kWait);
        QCOMPARE(m_app->standin().requestCount("suresi-dolan-evraklar"), 0);
    }

    void screens()
    {
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR not set");
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        const auto shoot = [&](EvrakReport kind, QSize size, const QString &name) {
            EvrakRaporPage *page = show(kind, size);
            QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
            QVERIFY(testsupport::saveLaidOut(m_window.get(), name));
        };
        shoot(EvrakReport::alerts, {1366, 768}, QStringLiteral("evrak-uyarilari-1366x768"));
        shoot(EvrakReport::alerts, {700, 900}, QStringLiteral("evrak-uyarilari-700x900"));
        shoot(EvrakReport::expired, {1366, 768}, QStringLiteral("suresi-dolan-1366x768"));
        shoot(EvrakReport::missingFile, {1366, 768}, QStringLiteral("dosyasi-eksik-1366x768"));
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        shoot(EvrakReport::alerts, {1366, 768}, QStringLiteral("evrak-uyarilari-ar"));
        shoot(EvrakReport::expired, {700, 900}, QStringLiteral("suresi-dolan-ar-700x900"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

QTEST_MAIN(TestEvrakRaporlari)
#include "tst_evrak_raporlari.moc"
