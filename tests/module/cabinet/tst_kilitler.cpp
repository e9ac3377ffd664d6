// The locks list over the stand-in: the columns and filter buttons of each mode and how the
// ticks bring the bulk buttons; the rows in the server's order; the cells of a lock without a
// member, a group, a gender or its flags; which closed dialogs query again (and so release the
// ticks); a declined delete sending nothing, a confirmed one removing the lock; the cells acting as
// pressed; a bulk update end to end through the real dialog; the export of every lock, with no
// page-size choice (the list is one page).

#include "cabinet_dialogs.h"
#include "core/page/navigator.h"
#include "module/cabinet/view/list/kilitler.h"
#include "module/cabinet/view/list/list_strip.h"
#include "module/cabinet/view/list/table_row_delegate.h"
#include "module/cabinet/view/setting/lock_forms.h"
#include "page/overlay_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "report/column/auto_report_column.h"
#include "report/export/downloads_folder.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/input/s_date_input.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListView>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace cabinet;
using cabinettest::answer;
using cabinettest::kWait;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::waitVisible;

namespace {

const QString kPanel = QStringLiteral("panelMerkezV3");

} // namespace

class TestKilitler : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;
    // What the fake dialogs were asked to show, and what they answer.
    QStringList m_titles;
    QVariant m_dialogAnswer;
    bool m_realDialogs = false;

    Kilitler *open(bool teknikMod)
    {
        LockDialogOpener opener;
        if (!m_realDialogs) {
            opener = [this](std::function<QWidget *()> build,
                            core::DialogOptions options) -> QCoro::Task<QVariant> {
                m_titles.append(options.title);
                delete build();
                co_return m_dialogAnswer;
            };
        }
        auto *page = new Kilitler({{"objectId", kPanel}}, teknikMod, opener);
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new core::Navigator(page, m_window.get()));
        m_window->show();
        return page;
    }

    static bool settled(Kilitler &page)
    {
        const recordlist::RecordListNotifier &notifier = page.list()->notifier();
        return notifier.isLoaded() && !notifier.isLoading();
    }

    static QStringList columnNames(Kilitler &page) { return page.rows()->columnNames(); }

    //! The cell of `id` in `column` as it is painted: a yes/no mark or a text.
    static report::CellView cell(Kilitler &page, const QString &id, const QString &column)
    {
        for (const QJsonObject &lock : page.list()->notifier().records()) {
            if (lock.value("objectId") != id)
                continue;
            report::CellView view;
            if (const std::optional<bool> flag = page.rows()->cellFlag(lock, column)) {
                view.kind = report::CellKind::Boolean;
                view.flag = *flag;
            } else {
                view.kind = report::CellKind::Text;
                view.text = page.rows()->cellText(lock, column);
            }
            return view;
        }
        return {};
    }

    static QStringList shownButtons(Kilitler &page)
    {
        QStringList names;
        for (const char *name : {"kilit_ekle", "kilit_olusturucu", "tum_kilitleri_sec",
                                 "tum_kilitleri_birak", "toplu_duzenle", "toplu_kilit_sil"}) {
            if (page.findChild<QWidget *>(QLatin1String(name)))
                names.append(QLatin1String(name));
        }
        return names;
    }

    //! Presses the cell of `id` in `column`, `share` of the way across it from its left edge.
    static void pressCell(Kilitler &page, const char *id, const char *column, double share)
    {
        QListView *list = page.list()->listView();
        const QList<QJsonObject> &records = page.list()->model()->records();
        for (int row = 0; row < records.size(); ++row) {
            if (records.at(row).value("objectId") != QLatin1String(id))
                continue;
            const QModelIndex index = page.list()->model()->index(row);
            list->scrollTo(index);
            const QRect cell = page.rows()->cellRect(QLatin1String(column), list->visualRect(index),
                                                     list->layoutDirection());
            const QPoint at(cell.left() + int(cell.width() * share), cell.center().y());
            // The table scrolls sideways to the cell, as a user would.
            auto *scroll = page.findChild<QScrollArea *>(QStringLiteral("tableScroll"));
            const QPoint inTable = list->viewport()->mapTo(scroll->widget(), at);
            scroll->ensureVisible(inTable.x(), inTable.y());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            return;
        }
        QFAIL("no such lock");
    }

    template <typename Form> static Form *openForm()
    {
        return testsupport::everyWidget<Form>().value(0);
    }

    int queries() { return m_app->standin().requestCount(QStringLiteral("kilitler/") + kPanel); }

private slots:
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        m_titles.clear();
        m_dialogAnswer = QVariant();
        m_realDialogs = false;
    }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
        m_theme.reset();
    }

    void columnsAndButtons_data()
    {
        QTest::addColumn<bool>("teknikMod");
        QTest::addColumn<QStringList>("lastColumns");
        QTest::addColumn<int>("columnCount");
        QTest::addColumn<QStringList>("untouched");
        QTest::addColumn<QStringList>("ticked");
        QTest::newRow("plain") << false << QStringList{"groupName", "duzenle"} << 11
                               << QStringList{"tum_kilitleri_sec"}
                               << QStringList{"tum_kilitleri_sec", "tum_kilitleri_birak",
                                              "toplu_duzenle"};
        QTest::newRow("technical")
            << true << QStringList{"sira", "code", "cardCode", "sil"} << 14
            << QStringList{"kilit_ekle", "kilit_olusturucu", "tum_kilitleri_sec"}
            << QStringList{"kilit_ekle",          "kilit_olusturucu", "tum_kilitleri_sec",
                           "tum_kilitleri_birak", "toplu_duzenle",    "toplu_kilit_sil"};
    }
    void columnsAndButtons()
    {
        QFETCH(bool, teknikMod);
        QFETCH(QStringList, lastColumns);
        QFETCH(int, columnCount);
        QFETCH(QStringList, untouched);
        QFETCH(QStringList, ticked);
        Kilitler *page = open(teknikMod);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        const QStringList columns = columnNames(*page);
        QCOMPARE(columns.size(), columnCount);
        QCOMPARE(columns.first(), QStringLiteral("secim"));
        QCOMPARE(columns.mid(columns.size() - lastColumns.size()), lastColumns);
        QCOMPARE(page->allLockIds().size(), 8);
        QTRY_COMPARE(shownButtons(*page), untouched);

        page->toggle(QStringLiteral("kilitM02"));
        QTRY_COMPARE(shownButtons(*page), ticked);
        QVERIFY(cell(*page, "kilitM02", "secim").flag);
        QVERIFY(!cell(*page, "kilitM01", "secim").flag);
        page->releaseAll();
        QTRY_COMPARE(shownButtons(*page), untouched);
        QVERIFY(!cell(*page, "kilitM02", "secim").flag);

        // Ticking all after unticking one ticks every lock again.
        page->selectAll();
        page->toggle(QStringLiteral("kilitM03"));
        QCOMPARE(page->selectedLockIds().size(), 7);
        page->selectAll();
        QCOMPARE(page->selectedLockIds(), page->allLockIds());
    }

    // The rows' defaults: no member, no group, no gender, missing flags.
    void cellsOfMissingValues()
    {
        const QString club = StandinFixture::kDemoAccountNo;
        m_app->standin().store().update(
            club, "CabinetKilit", "kilitM01",
            {{"isRentable", QJsonValue()}, {"showDirect", QJsonValue()}, {"gender", "man"}});
        Kilitler *page = open(false);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QCOMPARE(cell(*page, "kilitM01", "uname").text, QString());
        QCOMPARE(cell(*page, "kilitM01", "groupName").text, QStringLiteral(" - "));
        QCOMPARE(cell(*page, "kilitM02", "gender").text, QString());
        QVERIFY(!cell(*page, "kilitM01", "gender").text.isEmpty());
        for (const char *flag : {"isRented", "showDirect", "isRentable"}) {
            const report::CellView view = cell(*page, "kilitM01", QLatin1String(flag));
            QCOMPARE(int(view.kind), int(report::CellKind::Boolean));
            QVERIFY(!view.flag);
        }
    }

    // The rows stand in the server's order (by "sira"), not by name: "A-10" after "A-02".
    void rowsInTheServersOrder()
    {
        const QString club = StandinFixture::kDemoAccountNo;
        m_app->standin().store().update(club, "CabinetKilit", "kilitM01", {{"name", "Z-01"}});
        m_app->standin().store().update(club, "CabinetKilit", "kilitM03", {{"name", "A-10"}});
        Kilitler *page = open(false);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QCOMPARE(page->allLockIds().mid(0, 3), (QStringList{"kilitM01", "kilitM02", "kilitM03"}));
    }

    // Which closed dialog queries again: the edit and the generator always, the others only
    // once they saved; a query releases the ticks.
    void dialogsQueryAgain_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariant>("closedWith");
        QTest::addColumn<bool>("queried");
        QTest::newRow("edit dismissed") << "edit" << QVariant() << true;
        QTest::newRow("generator dismissed") << "generator" << QVariant() << true;
        QTest::newRow("create dismissed") << "create" << QVariant() << false;
        QTest::newRow("create saved") << "create" << QVariant(true) << true;
        QTest::newRow("system dismissed") << "system" << QVariant() << false;
        QTest::newRow("system saved") << "system" << QVariant(true) << true;
        QTest::newRow("bulk dismissed") << "bulk" << QVariant() << false;
        QTest::newRow("bulk saved") << "bulk" << QVariant(true) << true;
    }
    void dialogsQueryAgain()
    {
        QFETCH(QString, action);
        QFETCH(QVariant, closedWith);
        QFETCH(bool, queried);
        m_dialogAnswer = closedWith;
        Kilitler *page = open(true);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        page->toggle(QStringLiteral("kilitM01"));
        const int before = queries();
        const QJsonObject lock{{"objectId", "kilitM01"}, {"name", "A-01"}};
        QCoro::Task<> done = action == "edit"        ? page->openEdit(lock)
                             : action == "generator" ? page->openGenerator()
                             : action == "create"    ? page->openCreate()
                             : action == "system"    ? page->openSystem(lock)
                                                     : page->openBulk();
        QCOMPARE(m_titles.size(), 1);
        if (queried) {
            QTRY_COMPARE_WITH_TIMEOUT(queries(), before + 1, kWait);
            QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
            QVERIFY(page->selectedLockIds().isEmpty());
        } else {
            QVERIFY(!QTest::qWaitFor([&] { return queries() != before; }, 200));
            QCOMPARE(page->selectedLockIds(), QStringList{"kilitM01"});
        }
    }

    // A declined delete sends nothing and keeps the ticks; a confirmed one removes the lock, and
    // a confirmed bulk delete the ticked ones, each followed by a query.
    void deletions()
    {
        Kilitler *page = open(true);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        page->toggle(QStringLiteral("kilitM01"));
        int before = queries();
        QCoro::Task<> declined = page->deleteLock({{"objectId", "kilitM02"}});
        QVERIFY(answer(false));
        QVERIFY(!QTest::qWaitFor([&] { return queries() != before; }, 200));
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("kilit-sil/kilitM02")), 0);
        QCOMPARE(page->selectedLockIds(), QStringList{"kilitM01"});

        QCoro::Task<> removed = page->deleteLock({{"objectId", "kilitM02"}});
        QVERIFY(answer(true));
        QTRY_COMPARE_WITH_TIMEOUT(queries(), before + 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QVERIFY(!page->allLockIds().contains(QStringLiteral("kilitM02")));

        page->toggle(QStringLiteral("kilitM03"));
        page->toggle(QStringLiteral("kilitM04"));
        before = queries();
        QCoro::Task<> bulk = page->deleteSelected();
        QVERIFY(answer(true));
        QTRY_COMPARE_WITH_TIMEOUT(queries(), before + 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QCOMPARE(page->allLockIds().size(), 5);
        QVERIFY(page->selectedLockIds().isEmpty());
    }

    // The cells act as pressed: the tick box ticks, the wrench edits, and the technical action
    // cell opens the system settings on its reading side's first half and deletes on the other.
    void cellPresses()
    {
        Kilitler *plain = open(false);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*plain), kWait);
        pressCell(*plain, "kilitM03", "secim", 0.5);
        QCOMPARE(plain->selectedLockIds(), QStringList{"kilitM03"});
        pressCell(*plain, "kilitM03", "duzenle", 0.5);
        QTRY_COMPARE(m_titles, QStringList{core::Lang::txt("kilit_duzenle")});

        m_titles.clear();
        Kilitler *technical = open(true);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*technical), kWait);
        pressCell(*technical, "kilitM03", "sil", 0.25);
        QTRY_COMPARE(m_titles, QStringList{core::Lang::txt("kilit_parametreler")});
        pressCell(*technical, "kilitM03", "sil", 0.75);
        QVERIFY(answer(false));
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("kilit-sil/kilitM03")), 0);
    }

    // Plain mode opens no technical dialog, whatever is asked.
    void plainModeHasNoTechnicalActions()
    {
        Kilitler *page = open(false);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        page->toggle(QStringLiteral("kilitM01"));
        QCoro::Task<> a = page->openCreate();
        QCoro::Task<> b = page->openGenerator();
        QCoro::Task<> c = page->openSystem({{"objectId", "kilitM01"}});
        QCoro::Task<> d = page->deleteSelected();
        QVERIFY(!waitVisible<widget::ConfirmDialog>({}, 50));
        QVERIFY(m_titles.isEmpty());
    }

    // Tried as a user would: two locks ticked, the bulk form in its dialog marks them VIP, the
    // dialog closes, the list comes back without ticks and the server holds the change.
    void bulkUpdateEndToEnd()
    {
        m_realDialogs = true;
        Kilitler *page = open(false);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        page->toggle(QStringLiteral("kilitM01"));
        page->toggle(QStringLiteral("kilitM02"));
        const int before = queries();
        QWidget *bulkButton = nullptr;
        QTRY_VERIFY(bulkButton = page->findChild<QWidget *>("toplu_duzenle"));
        QTest::mouseClick(bulkButton, Qt::LeftButton, {}, bulkButton->rect().center());
        KilitTopluGuncelle *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(form = openForm<KilitTopluGuncelle>(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), kWait);
        QVERIFY(QTest::qWaitForWindowExposed(form->window()));
        // Fields built after the dialog is on screen are shown and laid out on a later turn of
        // the event loop; clicked sooner, the box still stood at its first size and the click
        // fell beside its indicator.
        widget::SCheckbox *vip = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((vip = form->findChild<widget::SCheckbox *>("vip_dolap")) &&
                                     vip->box()->isVisible(),
                                 kWait);
        QTest::mouseClick(vip->box(), Qt::LeftButton, {}, vip->box()->rect().center());
        QCoro::Task<> saving = form->save();
        QTRY_COMPARE_WITH_TIMEOUT(queries(), before + 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QVERIFY(page->selectedLockIds().isEmpty());
        const QString club = StandinFixture::kDemoAccountNo;
        for (const char *id : {"kilitM01", "kilitM02"})
            QVERIFY(m_app->standin()
                        .store()
                        .get(club, "CabinetKilit", id)
                        ->fields.value("isVip")
                        .toBool());
        QVERIFY(!m_app->standin()
                     .store()
                     .get(club, "CabinetKilit", "kilitM03")
                     ->fields.value("isVip")
                     .toBool());
    }

    // The export writes every lock as the cells read (a yes/no mark as nothing, the action
    // cells empty) after the Excel and rows questions, without asking the server again; the
    // list has no page size.
    void exportsEveryLock()
    {
        QTemporaryDir downloads;
        report::ReportOutputSeams::setDownloads(
            std::make_shared<report::FixedDownloadsFolder>(downloads.path()));
        const auto reset = qScopeGuard([] { report::ReportOutputSeams::reset(); });
        Kilitler *page = open(true);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("sayfada_goster")));
        const report::ReportOutput output =
            page->rows()->output(page->list()->notifier().records());
        QStringList titles;
        for (const RowColumn &column : page->rows()->columns())
            titles << column.title;
        QCOMPARE(output.header, titles);
        QCOMPARE(output.header.first(), QStringLiteral("Seçim"));
        QCOMPARE(output.rows.size(), 8);
        const QStringList first = output.rows.at(0);
        const QStringList names = columnNames(*page);
        QCOMPARE(first.at(names.indexOf("name")), QStringLiteral("A-01"));
        QCOMPARE(first.at(names.indexOf("groupName")), QStringLiteral(" - "));
        QCOMPARE(first.at(names.indexOf("sira")), QStringLiteral("1"));
        QCOMPARE(first.at(names.indexOf("isRented")), QString());
        QCOMPARE(first.last(), QString());
        const int asked = queries();
        auto *button = page->strip()->findChild<QWidget *>(QStringLiteral("export"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(cabinettest::chooseOutput(QStringLiteral("excel")));
        QVERIFY(cabinettest::chooseOutput(QStringLiteral("gosterilen")));
        QTRY_COMPARE_WITH_TIMEOUT(
            QDir(downloads.path()).entryList({QStringLiteral("*.xlsx")}).size(), 1, kWait);
        QCOMPARE(queries(), asked);
    }

    void screens()
    {
        const QString dir = testsupport::renderDir();
        if (dir.isEmpty())
            QSKIP("STRAVON_RENDER_DIR not set");
        const auto shoot = [&](QSize size, const QString &name) {
            Kilitler *page = open(true);
            m_window->resize(size);
            QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
            page->toggle(QStringLiteral("kilitM02"));
            QTRY_VERIFY(page->findChild<QWidget *>("toplu_kilit_sil") &&
                        page->findChild<QWidget *>("toplu_kilit_sil")->isVisible());
            m_window->grab().save(dir + u'/' + name + QStringLiteral(".png"));
        };
        // In light mode, then dark.
        for (const QString &mode : {QString(), QStringLiteral("-dark")}) {
            if (!mode.isEmpty())
                m_theme->notifier().toggleTheme();
            shoot({1366, 768}, QStringLiteral("cabinet-locks-1366x768") + mode);
            shoot({700, 900}, QStringLiteral("cabinet-locks-700x900") + mode);
            testsupport::LanguageScope arabic(QStringLiteral("ar"));
            QApplication::setLayoutDirection(Qt::RightToLeft);
            shoot({1366, 768}, QStringLiteral("cabinet-locks-ar") + mode);
            QApplication::setLayoutDirection(Qt::LeftToRight);
        }
    }
};

QTEST_MAIN(TestKilitler)
#include "tst_kilitler.moc"
