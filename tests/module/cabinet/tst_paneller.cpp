// The control panels list over the stand-in: the columns and filter buttons of each mode, the
// branch filter as one id or a JSON list, a page opened from a row refreshing the list once it
// closes (saved or not) and handing the mode on to the locks, a declined delete sending nothing,
// a confirmed one removing the panel, a refused one told with the server's reason and the list
// asked again; a failed load shown with its retry; the page-size choice paging the loaded
// panels without asking the server again, and the export of the rows shown or of all.

#include "cabinet_dialogs.h"
#include "core/page/navigator.h"
#include "module/cabinet/api/cabinet_api.h"
#include "module/cabinet/view/list/list_paging.h"
#include "module/cabinet/view/list/list_strip.h"
#include "module/cabinet/view/list/paneller.h"
#include "module/cabinet/view/list/table_row_delegate.h"
#include "page/record_list/record_filter_model.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "report/export/downloads_folder.h"
#include "report/view/report_page_bar.h"
#include "standin/test_control.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

using namespace cabinet;
using cabinettest::answer;
using cabinettest::kWait;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::waitVisible;

namespace {

core::ServerRecord branchRecord(const char *id)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              {{QStringLiteral("objectId"), QLatin1String(id)},
                               {QStringLiteral("branchName"), QLatin1String(id)}});
}

} // namespace

class TestPaneller : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    widget::BranchNotifier m_branches;
    std::unique_ptr<QWidget> m_window;
    core::Navigator *m_navigator = nullptr;
    // What the list opened, as the stand-in pages saw it.
    QStringList m_opened;
    std::optional<bool> m_locksMode;

    PanelPages recordingPages()
    {
        const auto page = [this](QString what) {
            m_opened.append(what);
            auto *label = new QLabel(what);
            label->setObjectName(what);
            return label;
        };
        return {.settings =
                    [page](const QJsonObject &panel) {
                        return page(QStringLiteral("settings:") +
                                    panel.value("objectId").toString());
                    },
                .locks =
                    [this, page](const QJsonObject &panel, bool teknikMod) {
                        m_locksMode = teknikMod;
                        return page(QStringLiteral("locks:") + panel.value("objectId").toString());
                    },
                .edit =
                    [page](const QJsonObject &panel) {
                        return page(QStringLiteral("edit:") + panel.value("objectId").toString());
                    },
                .create = [page] { return page(QStringLiteral("create")); },
                .conversion = [page] { return page(QStringLiteral("conversion")); }};
    }

    Paneller *open(bool teknikMod)
    {
        auto *page = new Paneller(teknikMod, recordingPages(), &m_branches);
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 700);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(page, m_window.get());
        layout->addWidget(m_navigator);
        m_window->show();
        return page;
    }

    static bool settled(Paneller &page)
    {
        const recordlist::RecordListNotifier &notifier = page.list()->notifier();
        return notifier.isLoaded() && !notifier.isLoading();
    }

    static QStringList columnNames(Paneller &page) { return page.rows()->columnNames(); }

    static QStringList shownIds(Paneller &page)
    {
        QStringList ids;
        for (const QJsonObject &row : page.list()->notifier().records())
            ids.append(row.value(QStringLiteral("objectId")).toString());
        return ids;
    }

    static void clickCell(Paneller &page, const QString &id, const QString &column)
    {
        QListView *list = page.list()->listView();
        // The row among those on the page shown.
        int row = -1;
        const QList<QJsonObject> rows = page.list()->model()->records();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).value(QStringLiteral("objectId")).toString() == id)
                row = i;
        }
        QVERIFY(row >= 0 && columnNames(page).contains(column));
        const QRect cell = page.rows()->cellRect(
            column, list->visualRect(page.list()->model()->index(row)), list->layoutDirection());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    int listQueries()
    {
        return m_app->standin().requestCount(QStringLiteral("cabinet/panel/liste"));
    }

private slots:
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        m_branches.setTesisler({branchRecord("subeMerkez"), branchRecord("subeAtashr")});
        m_branches.presetTesis(std::nullopt);
        m_opened.clear();
        m_locksMode.reset();
    }
    void cleanup()
    {
        m_window.reset();
        m_navigator = nullptr;
        m_app.reset();
        m_theme.reset();
    }

    // Plain mode: three columns and nothing in the filter area; technical mode adds the edit
    // and delete cells and the two buttons, in order. The server's extra keys are not shown.
    void columnsByMode_data()
    {
        QTest::addColumn<bool>("teknikMod");
        QTest::addColumn<QStringList>("shownColumns");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("plain") << false << QStringList{"name", "ayarlar", "kilitler"} << false;
        QTest::newRow("technical")
            << true << QStringList{"name", "ayarlar", "kilitler", "duzenle", "sil"} << true;
    }
    void columnsByMode()
    {
        QFETCH(bool, teknikMod);
        QFETCH(QStringList, shownColumns);
        QFETCH(bool, buttons);
        Paneller *page = open(teknikMod);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QVERIFY(!shownIds(*page).isEmpty());
        QCOMPARE(columnNames(*page), shownColumns);
        QCOMPARE(page->findChild<QWidget *>("panel_ekle") != nullptr, buttons);
        QCOMPARE(page->findChild<QWidget *>("v1_panel_guncelle") != nullptr, buttons);
        if (buttons) {
            QWidget *add = page->findChild<QWidget *>("panel_ekle");
            QWidget *convert = page->findChild<QWidget *>("v1_panel_guncelle");
            QCOMPARE(add->parentWidget(), convert->parentWidget());
            QVERIFY(add->mapTo(m_window.get(), QPoint()).x() <
                        convert->mapTo(m_window.get(), QPoint()).x() ||
                    add->layoutDirection() == Qt::RightToLeft);
        }
        // The device token never reaches a cell.
        for (const QJsonObject &record : page->list()->notifier().records())
            for (const QString &column : columnNames(*page))
                QVERIFY(!page->rows()->cellText(record, column).contains("token"));
    }

    // Several branches go as a JSON list of the chosen ones, a single branch as its bare id.
    void branchFilter()
    {
        Paneller *page = open(false);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QCOMPARE(shownIds(*page).size(), 1); // the v3 panels of both branches: one in the seed
        const QString sent = page->lastBranch().value_or(QString());
        QVERIFY2(sent.startsWith(u'['), qPrintable(sent));

        m_window.reset();
        m_branches.setTesisler({branchRecord("subeAtashr")});
        m_branches.presetTesis(branchRecord("subeAtashr"));
        page = open(false);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QCOMPARE(page->lastBranch(), std::optional<QString>(QStringLiteral("subeAtashr")));
        QVERIFY(shownIds(*page).isEmpty());
    }

    // Every page a row or a button opens refreshes the list once when it closes, and the locks
    // page takes the list's mode.
    void openedPagesRefresh_data()
    {
        QTest::addColumn<bool>("teknikMod");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("opened");
        QTest::newRow("settings") << false << "ayarlar"
                                  << "settings:panelMerkezV3";
        QTest::newRow("plain locks") << false << "kilitler"
                                     << "locks:panelMerkezV3";
        QTest::newRow("technical locks") << true << "kilitler"
                                         << "locks:panelMerkezV3";
        QTest::newRow("edit") << true << "duzenle"
                              << "edit:panelMerkezV3";
        QTest::newRow("create") << true << "panel_ekle"
                                << "create";
        QTest::newRow("conversion") << true << "v1_panel_guncelle"
                                    << "conversion";
    }
    void openedPagesRefresh()
    {
        QFETCH(bool, teknikMod);
        QFETCH(QString, column);
        QFETCH(QString, opened);
        Paneller *page = open(teknikMod);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        const int queries = listQueries();
        if (QWidget *button = page->findChild<QWidget *>(column))
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        else
            clickCell(*page, QStringLiteral("panelMerkezV3"), column);
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 2, kWait);
        QCOMPARE(m_opened, QStringList{opened});
        if (column == QLatin1String("kilitler"))
            QCOMPARE(m_locksMode, std::optional<bool>(teknikMod));
        QCOMPARE(listQueries(), queries);
        QVERIFY(m_navigator->pop());
        QTRY_COMPARE_WITH_TIMEOUT(listQueries(), queries + 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QCOMPARE(listQueries(), queries + 1);
    }

    // Plain mode has no edit or delete, whatever is pressed.
    void plainModeEditsNothing()
    {
        Paneller *page = open(false);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        page->openEdit({{"objectId", "panelMerkezV3"}});
        page->openCreate();
        QCoro::Task<> removed = page->deletePanel({{"objectId", "panelMerkezV3"}});
        QVERIFY(!waitVisible<widget::ConfirmDialog>({}, 50));
        QCOMPARE(m_navigator->depth(), 1);
        QVERIFY(m_opened.isEmpty());
    }

    // The server sends every panel: the page size shows one page of them at a time, in the
    // server's order, with a button per page; neither a size nor a page asks the server again,
    // and a new load keeps the size.
    void pageSizePagesTheLoadedPanels()
    {
        for (const char *name : {"Ek Panel 1", "Ek Panel 2"}) {
            CabinetPanelApi api;
            const auto added = testsupport::awaitWithin(
                api.panelEkle(QStringLiteral("subeMerkez"), QLatin1String(name),
                              QLatin1String(name) + QStringLiteral("-token"),
                              QStringLiteral("1234"), {}),
                std::chrono::milliseconds(kWait));
            QVERIFY(added && added->success);
        }
        Paneller *page = open(false);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        const QStringList all = shownIds(*page);
        QCOMPARE(all.size(), 3);
        // The report pages' choice, at their 30 a page: all three on one page, no buttons.
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("sayfada_goster")));
        QCOMPARE(page->paging()->size(), QStringLiteral("30"));
        QCOMPARE(page->list()->model()->rowCount(), 3);
        QVERIFY(!page->paging()->bar()->isVisible());
        const int queries = listQueries();
        const auto onPage = [page] {
            QStringList ids;
            for (const QJsonObject &row : page->list()->model()->records())
                ids.append(row.value(QStringLiteral("objectId")).toString());
            return ids;
        };
        page->paging()->chooseSize(QStringLiteral("1"));
        QCOMPARE(onPage(), all.mid(0, 1));
        QCOMPARE(page->paging()->pageCount(), 3);
        QTRY_VERIFY(page->paging()->bar()->isVisible());
        page->paging()->choosePage(2);
        QCOMPARE(onPage(), all.mid(2, 1));
        // A press on the shown row reaches that panel.
        clickCell(*page, all.at(2), QStringLiteral("ayarlar"));
        QTRY_COMPARE_WITH_TIMEOUT(m_opened, QStringList{QStringLiteral("settings:") + all.at(2)},
                                  kWait);
        QVERIFY(m_navigator->pop());
        // The load after the page closed keeps the size and the page.
        QTRY_COMPARE_WITH_TIMEOUT(listQueries(), queries + 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QCOMPARE(onPage(), all.mid(2, 1));
        page->paging()->chooseSize(QStringLiteral("all"));
        QCOMPARE(onPage(), all);
        QVERIFY(!page->paging()->bar()->isVisible());
        QCOMPARE(listQueries(), queries + 1);
        // The count tells every loaded panel, whatever the page.
        page->paging()->chooseSize(QStringLiteral("1"));
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("totalCount"))->text(),
                 QStringLiteral("Toplam 3 kayıt bulundu"));
    }

    // The export button asks Excel or print and which rows, and writes the rows shown (the
    // page) or all; the names as shown, nothing of the button cells.
    void exportsTheRows()
    {
        QTemporaryDir downloads;
        report::ReportOutputSeams::setDownloads(
            std::make_shared<report::FixedDownloadsFolder>(downloads.path()));
        const auto reset = qScopeGuard([] { report::ReportOutputSeams::reset(); });
        Paneller *page = open(true);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        const report::ReportOutput output =
            page->rows()->output(page->list()->notifier().records());
        QCOMPARE(output.header.size(), 5);
        QCOMPARE(output.header.first(), QStringLiteral("Ad"));
        QCOMPARE(output.rows.size(), 1);
        QCOMPARE(output.rows.at(0),
                 (QStringList{QStringLiteral("Merkez Soyunma Odası"), {}, {}, {}, {}}));
        QCOMPARE(output.columnSizes, (QList<qreal>{0, 125, 120, 90, 60}));
        const int queries = listQueries();
        auto *button = page->strip()->findChild<QWidget *>(QStringLiteral("export"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(cabinettest::chooseOutput(QStringLiteral("excel")));
        QVERIFY(cabinettest::chooseOutput(QStringLiteral("tum_kayitlar")));
        QTRY_COMPARE_WITH_TIMEOUT(
            QDir(downloads.path()).entryList({QStringLiteral("*.xlsx")}).size(), 1, kWait);
        // The rows are the loaded ones: nothing is asked again.
        QCOMPARE(listQueries(), queries);
    }

    // On a mobile width the strip's back and "listele" shrink to their icons, as a report's
    // strip does; wide again, "listele" reads again.
    void stripShrinksOnMobileWidths()
    {
        Paneller *page = open(true);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        auto *list = page->strip()->findChild<QPushButton *>(QStringLiteral("listele"));
        QVERIFY(list);
        QCOMPARE(list->text(), QStringLiteral("Listele"));
        m_window->resize(700, 900);
        QTRY_VERIFY(list->text().isEmpty());
        QCOMPARE(list->toolTip(), QStringLiteral("Listele"));
        m_window->resize(1366, 768);
        QTRY_COMPARE(list->text(), QStringLiteral("Listele"));
    }

    // The technical list at a wide and a narrow size and in Arabic, written as PNG files when
    // STRAVON_RENDER_DIR is set.
    void screens()
    {
        const QString dir = testsupport::renderDir();
        if (dir.isEmpty())
            QSKIP("STRAVON_RENDER_DIR not set");
        const auto shoot = [&](QSize size, const QString &name) {
            Paneller *page = open(true);
            m_window->resize(size);
            QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
            m_window->grab().save(dir + u'/' + name + QStringLiteral(".png"));
        };
        // In light mode, then dark.
        for (const QString &mode : {QString(), QStringLiteral("-dark")}) {
            if (!mode.isEmpty())
                m_theme->notifier().toggleTheme();
            shoot({1366, 768}, QStringLiteral("cabinet-panels-1366x768") + mode);
            shoot({700, 900}, QStringLiteral("cabinet-panels-700x900") + mode);
            testsupport::LanguageScope arabic(QStringLiteral("ar"));
            QApplication::setLayoutDirection(Qt::RightToLeft);
            shoot({1366, 768}, QStringLiteral("cabinet-panels-ar") + mode);
            QApplication::setLayoutDirection(Qt::LeftToRight);
        }
    }

    // A failed load is the kit's: its error view with the server's reason in place of the rows,
    // no count, and its retry loading the panels.
    void failedLoadRetries()
    {
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo +
                       QStringLiteral("/cabinet/panel/liste");
        failure.status = 500;
        failure.body = {{"success", false}, {"error", "Paneller okunamadi"}};
        failure.times = 1;
        m_app->standin().server().inject(failure);
        Paneller *page = open(true);
        QTRY_VERIFY_WITH_TIMEOUT(page->list()->errorView(), kWait);
        QCOMPARE(page->list()->shownPanel(), page->list()->errorView());
        QVERIFY(page->list()->errorLabel());
        QVERIFY(page->list()->errorLabel()->text().contains(QStringLiteral("Paneller okunamadi")));
        QVERIFY(!page->findChild<QLabel *>(QStringLiteral("totalCount"))->isVisible());
        QTest::mouseClick(page->list()->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QCOMPARE(page->list()->shownPanel(), page->list()->listView());
        QCOMPARE(shownIds(*page), QStringList{"panelMerkezV3"});
        QVERIFY(page->findChild<QLabel *>(QStringLiteral("totalCount"))->isVisible());
    }

    // A list closed while its panels are on their way: the late reply touches nothing of it.
    void closedBeforeTheReply()
    {
        standin::Injection slow;
        slow.method = "GET";
        slow.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo +
                    QStringLiteral("/cabinet/panel/liste");
        slow.delayMs = 200;
        slow.times = 1;
        m_app->standin().server().inject(slow);
        const int queries = listQueries();
        QPointer<Paneller> page = open(false);
        // Asked as the page is built, closed at once.
        QTRY_VERIFY_WITH_TIMEOUT(page->list() && page->list()->notifier().isLoading(), kWait);
        m_window.reset();
        m_navigator = nullptr;
        QVERIFY(!page);
        // The stand-in answers late (counted once it has answered); the reply is dropped.
        QTRY_COMPARE_WITH_TIMEOUT(listQueries(), queries + 1, kWait);
        QVERIFY(
            testsupport::expectNothingFor(std::chrono::milliseconds(200), [] { return false; }));
    }

    // Declined: nothing sent, no refresh. Refused: the server's message told as a failure and the
    // list asked again. Confirmed: the panel goes.
    void deletePanel()
    {
        Paneller *page = open(true);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        const QString removePath = QStringLiteral("cabinet/panel/remove/panelMerkezV3");
        int queries = listQueries();

        clickCell(*page, QStringLiteral("panelMerkezV3"), QStringLiteral("sil"));
        QVERIFY(answer(false));
        // A removal that must not be sent.
        QVERIFY(testsupport::expectNothingFor(
            50ms, [&] { return m_app->standin().requestCount(removePath) != 0; }));
        QCOMPARE(m_app->standin().requestCount(removePath), 0);
        QCOMPARE(listQueries(), queries);

        standin::Injection refusal;
        refusal.method = "DELETE";
        refusal.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo + u'/' + removePath;
        refusal.status = 400;
        refusal.body = {{"success", false}, {"error", "Panel silinemedi"}};
        refusal.times = 1;
        m_app->standin().server().inject(refusal);
        QStringList failures;
        connect(&page->list()->notifier(), &recordlist::RecordListNotifier::messageShown, this,
                [&failures](const QString &text, bool isError) {
                    if (isError)
                        failures.append(text);
                });
        clickCell(*page, QStringLiteral("panelMerkezV3"), QStringLiteral("sil"));
        QVERIFY(answer(true));
        QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 1, kWait);
        QVERIFY2(failures.first().contains(QStringLiteral("Panel silinemedi")),
                 qPrintable(failures.first()));
        QTRY_COMPARE_WITH_TIMEOUT(listQueries(), queries + 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QVERIFY(shownIds(*page).contains(QStringLiteral("panelMerkezV3")));

        queries = listQueries();
        clickCell(*page, QStringLiteral("panelMerkezV3"), QStringLiteral("sil"));
        QVERIFY(answer(true));
        QTRY_COMPARE_WITH_TIMEOUT(listQueries(), queries + 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QVERIFY(!shownIds(*page).contains(QStringLiteral("panelMerkezV3")));
    }
};

QTEST_MAIN(TestPaneller)
#include "tst_paneller.moc"
