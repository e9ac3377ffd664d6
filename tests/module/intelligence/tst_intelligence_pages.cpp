// The intelligence module as a user meets it: its permission entries and contributions, the
// home's items for each holder, the report view's columns from a width table, and the saved
// datasets page against the stand-in (run in the stored order, unreadable widths said so, the
// server's columns when there are no widths, delete confirmed and cancelled, the refusal of a
// non-manager).
#include "core/page/navigator.h"
#include "dataset_fixture.h"
#include "module/intelligence/intelligence_module.h"
#include "module/intelligence/public/dataset/dataset_report_view.h"
#include "module/intelligence/view/dataset/dataset_page.h"
#include "module/intelligence/view/page/intelligence_home_page.h"
#include "shell/core_page.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/placeholder_box.h"

#include <QDialog>
#include <QToolButton>
#include <QtTest>

using namespace intelligence;
using namespace intelligence::dataset;
using namespace testsupport;

namespace {

// Keeps list order, so comparing the result checks the order of the columns as well as their
// names.
QStringList columnNames(const QList<report::AutoReportColumn> &columns)
{
    QStringList names;
    for (const report::AutoReportColumn &column : columns)
        names.append(column.name);
    return names;
}

// Asks the report page under `page` for column 0, 1, 2 and so on until columnName() returns
// nothing. With no report page below `page` the loop never starts and the list comes back empty,
// so a caller's comparison fails instead of a null pointer being read.
QStringList shownColumns(QWidget *page)
{
    auto *report = page->findChild<report::CoreAutoReportPage *>();
    QStringList names;
    for (int i = 0; report && report->columnName(i); ++i)
        names.append(*report->columnName(i));
    return names;
}

} // namespace

// Each test begins with signIn(); the ones that need the saved datasets then call listed(), which
// puts the page in place of the label signIn() left as home. QtTest runs cleanup() after each test
// function and each data row, so no session, navigator or shell carries over to the next one.
// m_app is declared first and therefore destroyed last, after the widgets.
class TstIntelligencePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    // Shows a view by itself, without a navigator around it; the CRM run and the refusal test use
    // it.
    ReportWindow m_window;
    //! Where the pages a page opens are pushed.
    std::unique_ptr<QWidget> m_shell;

    // Needs signIn() first. It makes a datasets page the navigator's home and spins the event loop
    // for up to 10 seconds until its report has settled. Null means it did not settle in time, so
    // callers check the pointer before they use it.
    DatasetPage *listed()
    {
        auto *page = new DatasetPage;
        showHome(page);
        if (!QTest::qWaitFor([page] { return reportSettled(page); }, 10000))
            return nullptr;
        return page;
    }
    // Looks only at the rows the page's engine holds now, so the page must have settled. An id
    // that is not there gives an empty object, which the delete test uses to show that the row has
    // gone.
    QJsonObject rowOf(QWidget *page, const QString &id)
    {
        for (const QJsonObject &row : engineOf(page).items)
            if (row.value(QStringLiteral("objectId")).toString() == id)
                return row;
        return {};
    }

    //! A window whose navigator starts at `home`; the pages `home` opens are pushed on it.
    void showHome(QWidget *home)
    {
        // The root is cleared before the next line because assigning m_shell destroys the earlier
        // shell together with the navigator inside it; the root would otherwise point at a deleted
        // widget.
        core::Navigator::setRoot(nullptr);
        m_shell = std::make_unique<QWidget>();
        m_shell->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_shell.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *navigator = new core::Navigator(home);
        // Adding the navigator to the layout makes it a child of the shell, so resetting m_shell
        // deletes it too.
        layout->addWidget(navigator);
        core::Navigator::setRoot(navigator);
        core::Manager::setMainContext(m_shell.get());
        m_shell->show();
    }

    //! Signs in (against the stand-in with `server`), then sets up what the shell gives a page:
    //! the frame's builders and a navigator that opened pages are pushed on.
    bool signIn(const QJsonObject &staff, bool server = false)
    {
        m_app = server ? SignedInApp::withServer(staff) : SignedInApp::local(staff);
        // Reported as a bool, not checked here: a QVERIFY in a helper would return from the helper
        // alone and let the test run on. Callers wrap the call in QVERIFY themselves.
        if (!m_app->isReady())
            return false;
        // Comes before the first page is built, since pages take their frame from these builders.
        shell::installPageFactories();
        // A plain label is enough of a home for tests that never look at the navigator; listed()
        // replaces it.
        showHome(new QLabel(QStringLiteral("home")));
        return true;
    }

private slots:
    // Runs even when a check ended the test early. The root and the main context are cleared while
    // the shell still exists, so neither is left pointing at a deleted widget, and the app goes
    // last because the pages ran in its session.
    void cleanup()
    {
        m_window.close();
        core::Navigator::setRoot(nullptr);
        core::Manager::setMainContext(nullptr);
        m_shell.reset();
        m_app.reset();
    }

    // `sizes` goes into the table, `shown` is the width expected for each column, and
    // `firstMinimum` is the smallest size expected on the first one.
    void reportColumnsFollowTheWidthTable_data()
    {
        QTest::addColumn<QList<double>>("sizes");
        QTest::addColumn<QList<double>>("shown");
        QTest::addColumn<double>("firstMinimum"); // -1: none
        // No width is 0 here, so the first column is expected to give up its fixed 80: its width
        // becomes 0, the 80 moves to its minimum size, and the second stays at 120.
        QTest::newRow("only fixed: the first becomes flexible")
            << QList<double>{80, 120} << QList<double>{0, 120} << 80.0;
        // The 0 in second place already gives a flexible column, so the first keeps its 80 and
        // gets no new minimum to check.
        QTest::newRow("one flexible anywhere: kept")
            << QList<double>{80, 0} << QList<double>{80, 0} << -1.0;
        // The minimum has to be -1 in this row: the test would otherwise call first() on an empty
        // list.
        QTest::newRow("none") << QList<double>{} << QList<double>{} << -1.0;
    }
    void reportColumnsFollowTheWidthTable()
    {
        QFETCH(QList<double>, sizes);
        QFETCH(QList<double>, shown);
        QFETCH(double, firstMinimum);
        WidthTable table;
        // Deliberately out of alphabetical order: a table that sorted its keys would give a, z for
        // two sizes where z, a is expected. A data row can hold three sizes at most, one for each
        // key.
        const QStringList keys{"z", "a", "m"};
        for (qsizetype i = 0; i < sizes.size(); ++i)
            table.set(keys.at(i), report::TableSize(sizes.at(i)));
        const QList<report::AutoReportColumn> columns = reportColumns(table);
        // Fixes the number of columns too, which keeps the at(i) calls further down in range.
        QCOMPARE(columnNames(columns), keys.mid(0, sizes.size()));
        // Headed by the key the user named, not by a catalogue entry "h_<key>" nobody defines.
        for (const report::AutoReportColumn &column : columns)
            QCOMPARE(column.headerText(), column.name);
        for (qsizetype i = 0; i < shown.size(); ++i)
            QCOMPARE(columns.at(i).width->width, shown.at(i));
        if (firstMinimum >= 0)
            QCOMPARE(columns.first().width->minSize, firstMinimum);
    }

    void moduleContributions()
    {
        QVERIFY(signIn(Staff::admin()));
        const IntelligenceModule module;
        QStringList codes;
        QStringList labels;
        for (const core::CoreAuthModel &entry : module.authorizations()) {
            codes.append(entry.code);
            labels.append(entry.name);
        }
        // List equality covers order and count, so adding, dropping or moving a permission entry
        // means changing this list and the labels below it together.
        QCOMPARE(codes, QStringList({"home", "homeContent", "workflowView", "workflowEdit",
                                     "datasetView", "datasetEdit"}));
        QCOMPARE(labels, QStringList({"rl_home", "rl_home_content", "rl_workflow_view",
                                      "rl_workflow_edit", "rl_dataset_view", "rl_dataset_edit"}));
        // Only the first group and the first router are looked at; further ones would pass
        // unnoticed.
        QCOMPARE(module.tumIslemButtonGrubu().first().key, QStringLiteral("ayar_intelligence"));
        QCOMPARE(module.webViewRouters().first().page, QStringLiteral("workflowView"));
    }

    // Who sees what: the navigation entry, the all-operations buttons, the home's items and the
    // web view's workflow list.
    void eachHolderSeesTheirs_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("navigation");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("webView");
        // Written in the order in which the home lists its items, since the test compares the
        // lists as they stand.
        const QStringList all{"dataset",  "workflow",       "events",
                              "insights", "automationLogs", "apiLogs"};
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true
                                 << QStringList{"dataset", "workflow"} << all << true;
        QTest::newRow("module's full right")
            << QJsonObject(Staff().grant("intelligence-full")) << true
            << QStringList{"dataset", "workflow"} << all << true;
        // Shows that the navigation entry hangs on the home right alone: without it the entry is
        // hidden, while the workflow button, item and web view stay.
        QTest::newRow("workflows only: no navigation entry")
            << QJsonObject(Staff().grant("intelligence-workflowView")) << false
            << QStringList{"workflow"} << QStringList{"workflow"} << true;
        QTest::newRow("home and workflows")
            << QJsonObject(Staff().grant("intelligence-home").grant("intelligence-workflowView"))
            << true << QStringList{"workflow"} << QStringList{"workflow"} << true;
        // The reverse of the row above for the web view: with the home right but no workflow right
        // the entry is there and the workflow router is hidden.
        QTest::newRow("datasets")
            << QJsonObject(Staff().grant("intelligence-home").grant("intelligence-datasetView"))
            << true << QStringList{"dataset"} << QStringList{"dataset"} << false;
        QTest::newRow("no right") << QJsonObject(Staff()) << false << QStringList{} << QStringList{}
                                  << false;
    }
    void eachHolderSeesTheirs()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, navigation);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, items);
        QFETCH(bool, webView);
        QVERIFY(signIn(staff));
        const IntelligenceModule module;
        // Compared with the negated isHide(), as the data rows say what is shown, not what is
        // hidden.
        QCOMPARE(!module.mainNavButonlari().first().isHide(), navigation);
        QStringList shownButtons;
        for (const core::AppModuleTumIslemButonModel &button : module.tumIslemButtonlari())
            if (!button.isHide())
                shownButtons.append(button.title);
        QCOMPARE(shownButtons, buttons);
        QCOMPARE(!module.webViewRouters().first().isHide(), webView);
        // The callback that opens an item does nothing, because this test reads the items and
        // never clicks one.
        IntelligenceHomePage home([](const QString &, core::Context) {});
        auto *frame = home.findChild<shell::CorePage *>();
        QVERIFY(frame);
        QStringList shownItems;
        for (QWidget *widget : frame->navigationItems()) {
            // Widgets in the list that are not navigation items give null here and are skipped.
            // The item's own predicate is asked instead of isVisible(), which would be false for
            // all of them since `home` is never shown.
            auto *item = qobject_cast<shell::CorePageNavItem *>(widget);
            if (item && !item->hiddenByPredicate())
                shownItems.append(item->objectName());
        }
        // The body is the same for everyone.
        QVERIFY(home.findChild<shell::NoAuthContent *>());
        QCOMPARE(shownItems, items);
    }

    void placeholderPagesShowTheBox()
    {
        QVERIFY(signIn(Staff::admin()));
        for (const char *key : {"events", "insights", "automationLogs", "apiLogs"}) {
            // The page has no parent, so the unique_ptr deletes it at the end of each turn.
            std::unique_ptr<QWidget> page(createIntelligencePage(QString::fromLatin1(key)));
            QVERIFY(page);
            QVERIFY(page->findChild<widget::PlaceholderBox *>());
        }
        // An unknown key gives null and no fallback page, so whoever calls
        // createIntelligencePage() has to check the result.
        QVERIFY(!createIntelligencePage(QStringLiteral("nope")));
    }

    void savedDatasetRunsInItsStoredOrder()
    {
        QVERIFY(signIn(Staff::admin(), true));
        DatasetPage *page = listed();
        QVERIFY(page);
        QVERIFY(!engineOf(page).error);
        // The row is passed on as the list holds it. run() leaves the view it opened in
        // lastReport(), which the test reads straight afterwards.
        page->run(rowOf(page, QStringLiteral("datasetSiraliGenislik")));
        // A QPointer turns null when the view is deleted, so the polling below fails cleanly
        // instead of touching a dead widget.
        QPointer<DatasetBuilderReportView> report = page->lastReport();
        QTRY_VERIFY(report && report->isVisible());
        QTRY_VERIFY(reportSettled(report));
        // The stored order z, a, m is not alphabetical, so a report that sorted its columns would
        // fail. mid(0, 3) leaves room for further columns after these three.
        QCOMPARE(shownColumns(report).mid(0, 3), QStringList({"z_ad", "a_eposta", "m_cinsiyet"}));
        QVERIFY(!engineOf(report).items.isEmpty());
        QVERIFY(engineOf(report).items.first().contains(QStringLiteral("a_eposta")));
    }

    void joinedGroupedDatasetAndOneWithoutWidths()
    {
        QVERIFY(signIn(Staff::admin(), true));
        DatasetPage *page = listed();
        QVERIFY(page);
        page->run(rowOf(page, QStringLiteral("datasetPaketSube")));
        QPointer<DatasetBuilderReportView> grouped = page->lastReport();
        QTRY_VERIFY(grouped && reportSettled(grouped));
        QVERIFY(!engineOf(grouped).error);
        QCOMPARE(shownColumns(grouped).mid(0, 3),
                 QStringList({"branchId_name", "packName", "price"}));
        // Without widths the report shows the columns the server lists.
        page->run(rowOf(page, QStringLiteral("datasetUyeListesi")));
        QPointer<DatasetBuilderReportView> plain = page->lastReport();
        // Without `plain != grouped` the first report, already settled, could meet this condition
        // and the second run would go unchecked.
        QTRY_VERIFY(plain && plain != grouped && reportSettled(plain));
        // The whole list is compared this time, so a column beyond the server's three would fail
        // the test.
        QCOMPARE(shownColumns(plain), QStringList({"nameSurname", "email", "gender"}));
    }

    // Opened as a page from the saved datasets, the report has a back button that returns to the
    // list; run from a builder in a dialog it has none, and the dialog stays until it is closed.
    void backButtonAsAPageAndNoneInADialog()
    {
        QVERIFY(signIn(Staff::admin(), true));
        DatasetPage *page = listed();
        QVERIFY(page);
        auto *navigator = core::Navigator::root();
        // Depth 1 is the list alone; run() brings it to 2 and the back button to 1 again.
        QCOMPARE(navigator->depth(), 1);
        page->run(rowOf(page, QStringLiteral("datasetUyeListesi")));
        QPointer<DatasetBuilderReportView> report = page->lastReport();
        QTRY_VERIFY(report && reportSettled(report));
        QCOMPARE(navigator->depth(), 2);
        // findChild() searches descendants only, so the view sits inside the pushed page and is
        // not itself the top page.
        QCOMPARE(navigator->topPage()->findChild<DatasetBuilderReportView *>(), report.data());
        // The pushed page shows once the navigator's turn of the event loop has run.
        QPointer<QToolButton> back;
        // The search is part of the condition so that each poll looks again; a button fetched once
        // beforehand could still be null.
        QTRY_VERIFY((back = report->findChild<QToolButton *>(QStringLiteral("back"))) &&
                    back->isVisible());
        back->click();
        QTRY_COMPARE(navigator->depth(), 1);
        QCOMPARE(navigator->topPage(), page);
        // Going back must also delete the report, not just hide it: the QPointer is null only once
        // the view has been destroyed.
        QTRY_VERIFY(!report);

        WidthTable widths;
        widths.set(QStringLiteral("nameSurname"), report::TableSize(200));
        const QJsonObject document{
            {"table", "members"},
            {"columns", QJsonArray{QJsonObject{{"name", "nameSurname"},
                                               {"table", "members"},
                                               {"tableAlias", "main_members"},
                                               {"alias", "nameSurname"}}}}};
        // The dialog has a parent but lives on the stack. It is destroyed when the test function
        // ends, before cleanup() resets the shell, so the shell never tries to delete it.
        QDialog dialog(m_shell.get());
        auto *layout = new QVBoxLayout(&dialog);
        auto *inDialog = new DatasetBuilderReportView(document, widths, intelligenceFlavour());
        layout->addWidget(inDialog);
        dialog.resize(1000, 600);
        dialog.show();
        QTRY_VERIFY(reportSettled(inDialog));
        QVERIFY(!engineOf(inDialog).error);
        // Checked in the model and, on the next line, among the widgets, so neither a configured
        // button nor a stray one gets by.
        QVERIFY(!inDialog->reportModel()->leadingButton);
        QVERIFY(!inDialog->findChild<QToolButton *>(QStringLiteral("back")));
        QVERIFY(dialog.isVisible());
        // Still 1, so running inside the dialog pushed nothing on the navigator behind it.
        QCOMPARE(navigator->depth(), 1);
    }

    // The CRM builder's run: its own module path, no back button, the same columns rule.
    void crmRunReadsTheCrmSchema()
    {
        QVERIFY(signIn(Staff::admin(), true));
        WidthTable widths;
        // The width's key is the column's alias "ad", not its field "name"; the rows are expected
        // to use the alias as well.
        widths.set(QStringLiteral("ad"), report::TableSize(150));
        const QJsonObject document{{"table", "leads"},
                                   {"columns", QJsonArray{QJsonObject{{"name", "name"},
                                                                      {"table", "leads"},
                                                                      {"tableAlias", "main_leads"},
                                                                      {"alias", "ad"}}}}};
        auto *view =
            m_window.show(new DatasetBuilderReportView(document, widths, crmFlavour(), true));
        QTRY_VERIFY(reportSettled(view));
        // Prints the engine's error when the check fails. value_or() is needed because the message
        // expression must also hold when there is no error.
        QVERIFY2(!engineOf(view).error, qPrintable(engineOf(view).error.value_or(QString())));
        QVERIFY(!view->reportModel()->leadingButton);
        QVERIFY(!engineOf(view).items.isEmpty());
        QVERIFY(engineOf(view).items.first().contains(QStringLiteral("ad")));
        // Exactly one request under the crm path: none would mean another module's path was used,
        // two that the report ran twice.
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("crm/dataset/exec-report")), 1);
    }

    void unreadableWidthsRunNothingAndSaySo()
    {
        QVERIFY(signIn(Staff::admin(), true));
        DatasetPage *page = listed();
        QVERIFY(page);
        page->run(rowOf(page, QStringLiteral("datasetBozukGenislik")));
        // Checked right after run(), before the event loop turns, so no report may have been
        // created even for a moment.
        QVERIFY(!page->lastReport());
        // Looks for the field name inside the toast's text, which leaves the rest of the wording
        // free to change.
        const auto said = [] {
            for (widget::Toast *toast : everyWidget<widget::Toast>())
                if (toast->text().contains(QStringLiteral("columnSizes")))
                    return true;
            return false;
        };
        QTRY_VERIFY(said());
    }

    // Cancelled, the dataset stays and the list is asked again; confirmed, it goes.
    void deleteConfirmedAndCancelled()
    {
        QVERIFY(signIn(Staff::admin(), true));
        DatasetPage *page = listed();
        QVERIFY(page);
        const QString id = QStringLiteral("datasetUyeListesi");
        // Taken after the page has settled, so the first load is already counted and only later
        // requests come on top. The name hides the listed() helper for the rest of this function.
        const int listed =
            m_app->standin().requestCount(QStringLiteral("intelligence/dataset/list"));
        // Cancel has to come first, since the dataset must still exist for the second turn to
        // delete it.
        for (const bool confirm : {false, true}) {
            // Held in a variable so that the test can answer the dialog while the coroutine waits
            // and then see it finish.
            QCoro::Task<> removing = page->remove(id);
            // Waits for exactly one dialog, so in the second turn the cancelled one must have gone
            // before first() is taken.
            QTRY_COMPARE(visibleWidgets<widget::ConfirmDialog>().size(), 1);
            widget::ConfirmDialog *dialog = visibleWidgets<widget::ConfirmDialog>().first();
            QTest::mouseClick(confirm ? dialog->confirmButton() : dialog->cancelButton(),
                              Qt::LeftButton);
            QTRY_VERIFY(removing.isReady());
            QTRY_VERIFY(reportSettled(page));
            QCOMPARE(m_app->standin()
                         .store()
                         .get(StandinFixture::kDemoAccountNo, QStringLiteral("DatesetReport"), id)
                         .has_value(),
                     !confirm);
        }
        // One reload for each turn makes at least two more than the count taken at the start; `>=`
        // lets further reloads pass.
        QTRY_VERIFY(m_app->standin().requestCount(QStringLiteral("intelligence/dataset/list")) >=
                    listed + 2);
        QVERIFY(rowOf(page, id).isEmpty());
    }

    void nonManagerSeesTheRefusal()
    {
        // The full right opens everything on the client, as the holder rows above show, so the
        // refusal checked here has to come from the server's answer.
        QVERIFY(signIn(Staff().grant("intelligence-full"), true));
        // Shown directly and not through listed(), because the expected end is a refusal and not a
        // list.
        auto *page = m_window.show(new DatasetPage);
        QTRY_VERIFY(engineOf(page).refusal.has_value());
        QVERIFY(engineOf(page).items.isEmpty());
        // Running a report is refused separately from listing, so the view gets its own check with
        // the smallest document that names a table.
        auto *view = m_window.show(new DatasetBuilderReportView(
            QJsonObject{{"table", "members"}}, WidthTable(), intelligenceFlavour()));
        QTRY_VERIFY(engineOf(view).refusal.has_value());
    }
};

// Supplies main() with the application object that widgets need. The .moc include has to follow
// the class, because a Q_OBJECT class defined in a .cpp gets its meta-object code that way.
QTEST_MAIN(TstIntelligencePages)
#include "tst_intelligence_pages.moc"
