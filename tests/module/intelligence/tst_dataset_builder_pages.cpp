// The two dataset builders as a user meets them against the stand-in: a query built by dragging
// (a pointer join, a nested OR group, grouping, ordering, an alias, a width), run, saved then
// updated, reopened from the saved datasets page with everything restored, exported and
// imported into the CRM builder and run there; the zones' acceptance and highlight; the alias
// field under the caret; and the faults the pages mend: a failed schema load or an unreadable
// stored query said with a retry and blocking the save, a refused save said and starting no
// report.
#include "core/page/navigator.h"
#include "module/crm/public/crm_pages.h"
#include "module/intelligence/public/dataset/dataset_report_view.h"
#include "module/intelligence/view/builder/builder_pages.h"
#include "module/intelligence/view/builder/crm_dataset_builder_page.h"
#include "module/intelligence/view/builder/dataset_builder_page.h"
#include "module/intelligence/view/dataset/dataset_page.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "shell/core_page.h"
#include "support/language_scope.h"
#include "support/mouse_drag.h"
#include "support/render.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/button/page_nav_button.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_text_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace intelligence;
using namespace intelligence::builder;
using namespace testsupport;

namespace {

// Milliseconds, for waits that depend on an answer from the server. The plain QTRY macros keep Qt
// Test's own five seconds.
constexpr int kLimit = 15000;

//! A drag of `column` entering `zone`, then (when it was taken) dropped there.
bool dragOnto(QWidget *zone, const DraggedColumn &column, bool dropIt = true)
{
    // The events hold only a bare pointer to the data, so it is owned here until both have been
    // handled. sendEvent returns after the zone has dealt with the event, so no drag loop is
    // needed.
    std::unique_ptr<QMimeData> mime(columnMime(column));
    const QPoint at = zone->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zone, &enter);
    // As in a real drag, a zone that refuses the entering column never gets the drop.
    if (!enter.isAccepted())
        return false;
    // Without the drop the zone stays as the entering drag left it, which lets a test look at the
    // highlight.
    if (dropIt) {
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(zone, &drop);
    }
    // True says that the zone took the drag, not that the query changed: a column already grouped
    // or selected is let in and turned down with a toast on the drop.
    return true;
}

// Finds a dialog by the object name of its content, not of its window. Callers check the result
// before using it.
QWidget *dialogContent(const QString &name)
{
    return waitVisible<QWidget>(name, kLimit);
}

// Looks through the toasts that exist at this moment, not just the newest, so a text said earlier
// still counts while its toast is there. Callers wait on it with QTRY_VERIFY.
bool toastSays(const QString &part)
{
    for (widget::Toast *toast : everyWidget<widget::Toast>())
        if (toast->text().contains(part))
            return true;
    return false;
}

// Two searches, because findChild looks at descendants only: the box may sit inside a window or be
// a window itself. Hidden boxes are passed over, so null means that no prompt is open.
QDialog *valueBox()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *dialog = top->findChild<QDialog *>(QStringLiteral("changeValueBox")))
            if (dialog->isVisible())
                return dialog;
        if (top->objectName() == u"changeValueBox" && top->isVisible())
            return qobject_cast<QDialog *>(top);
    }
    return nullptr;
}

void closeDialogShowing(QWidget *content)
{
    // Climbs from the content through its parents to the nearest overlay dialog and closes it with
    // an empty result. If there is none, nothing happens.
    for (QObject *o = content; o; o = o->parent())
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(o)) {
            dialog->closeWith({});
            return;
        }
}

//! A row of ORDER BY, dragged by its handle from `from` and let go at `at` in the rows' list.
void dropSortRow(QWidget *rows, int from, QPoint at)
{
    // The payload is the row's present index as decimal text, so "0" stands for the first row. The
    // data lives on the stack, which is enough as both events are handled before the function
    // returns.
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-stravon-sort-row"), QByteArray::number(from));
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rows, &enter);
    QDropEvent drop(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rows, &drop);
}

//! The ORDER BY rows on screen: each one's position badge and label.
QStringList shownSortRows(QWidget *zone)
{
    // Only lists that are visible count, and in them only direct children, so a hidden "sortRows"
    // adds no rows. An entry reads like "1 " followed by the row's label.
    QStringList shown;
    for (QWidget *rows : zone->findChildren<QWidget *>(QStringLiteral("sortRows")))
        if (rows->isVisible())
            for (QWidget *row : rows->findChildren<QWidget *>(QStringLiteral("sortRow"),
                                                              Qt::FindDirectChildrenOnly))
                shown.append(row->findChild<QLabel *>(QStringLiteral("sortPosition"))->text() +
                             u' ' + row->findChild<QLabel *>(QStringLiteral("sortLabel"))->text());
    return shown;
}

// The placeholder for a missing alias cannot be mistaken for a real one: the builder refuses
// characters other than letters, digits and the underscore.
QStringList aliases(const DatasetBuilderState &state)
{
    QStringList names;
    for (const SelectedColumn &entry : state.query().selectedColumns)
        names.append(entry.alias.value_or(QStringLiteral("<none>")));
    return names;
}

} // namespace

// Each test starts its own app and server and shows one page at a time as the home of `m_shell`.
// Pages are reached by object names and through their state; the drags are sent as events, except
// in the test that needs a windowing system.
class TstDatasetBuilderPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_shell;

    void showHome(QWidget *home, QSize size = {1366, 768})
    {
        // The root is cleared before the old shell is destroyed in the next line, so it never
        // points to a navigator that is gone.
        core::Navigator::setRoot(nullptr);
        // Replaces the former shell and destroys the widgets in it. Pointers to an earlier page,
        // and references into its state, must not be used after this.
        m_shell = std::make_unique<QWidget>();
        m_shell->resize(size);
        auto *layout = new QVBoxLayout(m_shell.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *navigator = new core::Navigator(home);
        // The layout hands the navigator to the shell, which owns it from here on.
        layout->addWidget(navigator);
        core::Navigator::setRoot(navigator);
        core::Manager::setMainContext(m_shell.get());
        m_shell->show();
    }
    // To be called first in a test, and its result checked: false means the app did not get ready
    // and no page factories were installed.
    bool signIn(const QJsonObject &staff = Staff::admin())
    {
        m_app = SignedInApp::withServer(staff);
        if (!m_app->isReady())
            return false;
        shell::installPageFactories();
        installBuilderPages();
        return true;
    }
    // Returns at once, before the schemas have come; a test waits with schemasIn() before it
    // chooses a table. The page lives in the shell and is not for the test to delete.
    DatasetBuilderPage *openBuilder(std::optional<QJsonObject> dataset = std::nullopt,
                                    QSize size = {1366, 768})
    {
        auto *page = new DatasetBuilderPage(std::move(dataset));
        showHome(page, size);
        return page;
    }
    static bool schemasIn(DatasetBuilderPage *page) { return !page->state().schemas().isEmpty(); }
    // Null when the page has no such zone yet, which is why the tests wait for the zone itself as
    // well as for its visibility.
    static DropZone *zone(QWidget *page, const char *name)
    {
        return page->findChild<DropZone *>(QString::fromLatin1(name));
    }
    //! Names the dataset through the prompt.
    static void answerName(const QString &name)
    {
        QDialog *box = nullptr;
        // The prompt opens some time after the click on save. If this fails, the macro leaves only
        // this function and the calling test goes on, marked as failed.
        QTRY_VERIFY_WITH_TIMEOUT((box = valueBox()), kLimit);
        auto *input = box->findChild<widget::STextInput *>(QStringLiteral("changeValueInput"));
        // Emptied first, so the typed name replaces whatever the prompt offers.
        input->lineEdit()->clear();
        QTest::keyClicks(input->lineEdit(), name);
        QTest::mouseClick(box->findChild<QWidget *>(QStringLiteral("changeValueConfirm")),
                          Qt::LeftButton);
    }

    //! Members with the branch through the pointer, an OR group, grouping by gender, ordering
    //! by the name, the e-mail renamed and given a width.
    void buildByDragging(DatasetBuilderPage *page)
    {
        // The checks in here return to the caller when they fail, so the caller has to ask
        // currentTestFailed() before it goes on.
        QTRY_VERIFY_WITH_TIMEOUT(schemasIn(page), kLimit);
        auto *choice = page->findChild<QComboBox *>(QStringLiteral("mainTableChoice"));
        const int members = choice->findData(QStringLiteral("members"));
        // findData gives -1 for an unknown table; 0 is ruled out too, so the table must come after
        // the first entry of the list.
        QVERIFY(members > 0);
        // Setting the index from code does not emit `activated`, which Qt sends for a user's
        // choice only. It is emitted by hand on the next line so that the page reacts as it would
        // to a user.
        choice->setCurrentIndex(members);
        emit choice->activated(members);
        QTRY_VERIFY(zone(page, "selectZone") && zone(page, "selectZone")->isVisible());
        DropZone *select = zone(page, "selectZone");
        QVERIFY(dragOnto(select, {QStringLiteral("nameSurname"), std::nullopt}));
        QVERIFY(dragOnto(select, {QStringLiteral("gender"), std::nullopt}));
        // The pointer column joins its target and asks for its columns.
        QVERIFY(dragOnto(select, {QStringLiteral("branchId"), std::nullopt}));
        QTRY_VERIFY(toastSays(QStringLiteral("Şube için JOIN eklendi: Şubeler")));
        QWidget *pointer = dialogContent(QStringLiteral("pointerDialog"));
        QVERIFY(pointer);
        // The tick boxes are named after the target's columns: this one is the branch's own
        // "name".
        pointer->findChild<QCheckBox *>(QStringLiteral("tick_name"))->click();
        QTest::mouseClick(pointer->findChild<QPushButton *>(QStringLiteral("confirmButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(toastSays(QStringLiteral("1 eklendi")));
        // The pointer column stays selected in its own right, and the ticked column follows it
        // under the pointer's name plus its own. The e-mail dropped next is therefore fifth, index
        // 4, which the alias and width steps below rely on.
        QCOMPARE(aliases(page->state()),
                 (QStringList{"nameSurname", "gender", "branchId", "branchId_name"}));
        QVERIFY(dragOnto(select, {QStringLiteral("email"), std::nullopt}));
        // A rule on the premium flag, a nested group turned to OR.
        DropZone *where = zone(page, "whereZone");
        QVERIFY(dragOnto(where, {QStringLiteral("isPremium"), std::nullopt}));
        // The button comes with the first rule's group, so the rule has to be dropped before a
        // nested group can be added.
        QTRY_VERIFY(where->findChild<QToolButton *>(QStringLiteral("addSubGroup")));
        where->findChild<QToolButton *>(QStringLiteral("addSubGroup"))->click();
        // The name holds the path: subgroup 0 of group 0. The state is asked for the same group
        // below with {0, 0}.
        QTRY_VERIFY(where->findChild<QFrame *>(QStringLiteral("filterGroup_0_0")));
        auto *nested = where->findChild<QFrame *>(QStringLiteral("filterGroup_0_0"))
                           ->findChild<QComboBox *>(QStringLiteral("groupOperator"));
        // Entry 1 of the list is OR. As with the table choice, the signal for a user's choice has
        // to be sent by hand.
        nested->setCurrentIndex(1);
        emit nested->activated(1);
        QTRY_COMPARE(page->state().group({0, 0})->op, dataset::GroupOperator::Or);
        // Only the rule on isPremium is counted; the nested group is still empty and adds nothing.
        QCOMPARE(where->subtitleLabel()->text(), QStringLiteral("1 filtre aktif"));
        // Grouping takes only a selected column.
        DropZone *group = zone(page, "groupByZone");
        // `phone` was never selected, so the zone refuses it on entering, and a refused drag must
        // not light it up.
        QVERIFY(!dragOnto(group, {QStringLiteral("phone"), std::nullopt}));
        QVERIFY(!group->isHighlighted());
        QVERIFY(dragOnto(group, {QStringLiteral("gender"), std::nullopt}));
        QTRY_COMPARE(group->subtitleLabel()->text(), QStringLiteral("1 kolon ile gruplanıyor"));
        // The same column again is let in, being selected, and is turned down on the drop with a
        // message.
        QVERIFY(dragOnto(group, {QStringLiteral("gender"), std::nullopt}));
        QTRY_VERIFY(toastSays(QStringLiteral("Bu kolon zaten gruplanıyor")));
        DropZone *order = zone(page, "orderByZone");
        QVERIFY(dragOnto(order, {QStringLiteral("nameSurname"), std::nullopt}));
        QTRY_VERIFY(order->findChild<QPushButton *>(QStringLiteral("sortDesc")));
        order->findChild<QPushButton *>(QStringLiteral("sortDesc"))->click();
        QTRY_VERIFY(page->state().query().sortRules.at(0).descending);
        // The e-mail's alias, typed into its card.
        SelectedColumnsView *cards = page->selectView();
        // Index 4 is the e-mail: nameSurname, gender, branchId and branchId_name come before it.
        QLineEdit *field = cards->openAlias(4);
        QVERIFY(field);
        // With the old text selected, the first key replaces it. The state is compared without
        // waiting, so each keystroke has to reach the query at once.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("eposta"));
        QCOMPARE(aliases(page->state()).at(4), QStringLiteral("eposta"));
        // Its width, fixed at 150, in the settings dialog.
        page->findChild<QToolButton *>(QStringLiteral("columnSettingsButton"))->click();
        QWidget *settings = dialogContent(QStringLiteral("columnSettings"));
        QVERIFY(settings);
        // The settings cards use the same indexes as the selection, so this is the e-mail's card
        // again.
        auto *card = settings->findChild<QFrame *>(QStringLiteral("settingsCard_4"));
        auto *width = card->findChild<QLineEdit *>(QStringLiteral("widthField"));
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("150"));
        QTest::mouseClick(settings->findChild<QPushButton *>(QStringLiteral("saveButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(!settings->isVisible());
        // Widths are kept under the alias, so the e-mail's is found as "eposta" and not under its
        // column name.
        QCOMPARE(page->state().widthOf(QStringLiteral("eposta")).width, 150.0);
        // The renamed key keeps its place in the order of selection, and no entry remains under
        // "email".
        QCOMPARE(page->state().query().columnSizes.keys(),
                 (QStringList{"nameSurname", "gender", "branchId", "branchId_name", "eposta"}));
    }

private slots:
    // A style sheet Qt cannot parse is dropped whole: the widget loses its look without a sign.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("Could not parse"))); }
    // Runs after a failed test too, when dialogs may still be open; they are rejected first. The
    // shell goes before the app, so the widgets are gone by the time the server and the sign-in
    // end.
    void cleanup()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(top))
                dialog->reject();
        core::Navigator::setRoot(nullptr);
        core::Manager::setMainContext(nullptr);
        m_shell.reset();
        m_app.reset();
    }

    // One long path on purpose: each stage works on what the one before it left, from the saved
    // record's id to the exported text. The server's request counts at the end of the stages cover
    // the whole path.
    void builtRunSavedReopenedExportedAndRunInTheCrmBuilder()
    {
        QVERIFY(signIn());
        DatasetBuilderPage *page = openBuilder();
        buildByDragging(page);
        // A failed check in the helper ends only the helper; without this the test would go on
        // with a half-built query.
        if (QTest::currentTestFailed())
            return;
        renderAt(*m_shell, QStringLiteral("builder-full"), QSize(1366, 768));
        renderAt(*m_shell, QStringLiteral("builder-full"), QSize(700, 900));
        // Back to the wide window after the narrow picture, for the steps that follow.
        m_shell->resize(1366, 768);

        // Run.
        page->findChild<QToolButton *>(QStringLiteral("runButton"))->click();
        auto *report =
            waitVisible<DatasetBuilderReportView>(QStringLiteral("builderReport"), kLimit);
        QVERIFY(report);
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(report), kLimit);
        // The report's own error, if there is one, becomes the failure message.
        QVERIFY2(!engineOf(report).error, qPrintable(engineOf(report).error.value_or(QString())));
        closeDialogShowing(report);
        // Waits until the report is gone. The saves below look for a widget of the same name and
        // could otherwise find this one.
        QTRY_VERIFY(!visible<DatasetBuilderReportView>(QStringLiteral("builderReport")));

        // Saved, then updated: the second save names the record the first one made.
        for (int round = 0; round < 2; ++round) {
            // In round 0 the page has no dataset and creates one; in round 1 it has the record and
            // updates it. Both rounds ask for a name and open the report.
            page->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
            answerName(QStringLiteral("Subelere gore uyeler"));
            auto *saved =
                waitVisible<DatasetBuilderReportView>(QStringLiteral("builderReport"), kLimit);
            QVERIFY(saved);
            QTRY_VERIFY_WITH_TIMEOUT(reportSettled(saved), kLimit);
            closeDialogShowing(saved);
            QTRY_VERIFY(!visible<DatasetBuilderReportView>(QStringLiteral("builderReport")));
        }
        // Two saves, one creating request: the second went to the update address with the id that
        // the first one brought.
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("intelligence/dataset/save")), 1);
        QVERIFY(page->dataset().has_value());
        const QString id = page->dataset()->value(QStringLiteral("objectId")).toString();
        QVERIFY(!id.isEmpty());
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("intelligence/dataset/update/") + id),
                 1);
        // Copied here because the page is destroyed when the list becomes the home below. The
        // later stages compare against these copies.
        const DatasetQuery built = page->state().query();
        const QByteArray builtDocument = page->state().savedDocument().toJson();
        const QStringList builtAliases = aliases(page->state());

        // Reopened from the saved datasets page: everything back, widths in their order.
        auto *list = new DatasetPage;
        showHome(list);
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(list), kLimit);
        QJsonObject row;
        // The list may hold other datasets, so the row is found by its id. If it is not among the
        // loaded rows, `row` stays empty and the next check fails.
        for (const QJsonObject &item : engineOf(list).items)
            if (item.value(QStringLiteral("objectId")).toString() == id)
                row = item;
        QVERIFY(!row.isEmpty());
        // Held in a variable and not awaited: the editing goes on while the waits below run the
        // event loop.
        QCoro::Task<> editing = list->edit(row);
        DatasetBuilderPage *reopened = nullptr;
        // Three things in turn: the page is on screen, its schemas have come, and the stored query
        // has been applied. Schemas alone are not enough, for a page without a main table is still
        // empty.
        QTRY_VERIFY_WITH_TIMEOUT((reopened = visible<DatasetBuilderPage>()) &&
                                     schemasIn(reopened) && reopened->state().query().mainTable,
                                 kLimit);
        // Comparing the whole document covers parts not checked one by one, such as the nested OR
        // group and the descending order.
        QCOMPARE(reopened->state().savedDocument().toJson(), builtDocument);
        QCOMPARE(reopened->state().query().columnSizes.keys(), built.columnSizes.keys());
        QCOMPARE(aliases(reopened->state()), builtAliases);
        QCOMPARE(reopened->state().query().joins.size(), 1);
        QVERIFY(!reopened->state().storedQueryUnread());

        // Exported, imported into the CRM builder, run there.
        reopened->findChild<QToolButton *>(QStringLiteral("exportJson"))->click();
        QWidget *exported = dialogContent(QStringLiteral("jsonExport"));
        QVERIFY(exported);
        // The text is kept as a copy: the dialog closes and the page it came from is replaced
        // before the text is pasted into the other builder.
        const QString text =
            exported->findChild<QPlainTextEdit *>(QStringLiteral("codePanel"))->toPlainText();
        // A line break and two blanks before the key: the text is laid out for reading, with
        // "columns" at the top level.
        QVERIFY(text.contains(QStringLiteral("\n  \"columns\"")));
        closeDialogShowing(exported);

        // The CRM builder, as the CRM home's entry opens it.
        QWidget *crmWidget = crm::crmPage(QStringLiteral("DatasetBuilder"),
                                          QStringLiteral("rapor_olusturucu"), false);
        // Null if the CRM entry opens another kind of page, so this also checks that the entry
        // leads to the builder.
        auto *crm = qobject_cast<CrmDatasetBuilderPage *>(crmWidget);
        QVERIFY(crm);
        showHome(crm);
        QTRY_VERIFY_WITH_TIMEOUT(!crm->state().schemas().isEmpty(), kLimit);
        // "[]" is refused and changes nothing.
        crm->findChild<QToolButton *>(QStringLiteral("importJson"))->click();
        QWidget *import = dialogContent(QStringLiteral("jsonImport"));
        QVERIFY(import);
        auto *input = import->findChild<QPlainTextEdit *>(QStringLiteral("importInput"));
        // Valid JSON, but a list where a query document is needed, so the refusal concerns the
        // content and not the syntax.
        input->setPlainText(QStringLiteral("[]"));
        QTest::mouseClick(import->findChild<QPushButton *>(QStringLiteral("importButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(toastSays(QStringLiteral("Hata: ")));
        // The dialog stays open after the refusal, and the second attempt uses the same input
        // field.
        QVERIFY(import->isVisible());
        QVERIFY(!crm->state().query().mainTable);
        input->setPlainText(text);
        QTest::mouseClick(import->findChild<QPushButton *>(QStringLiteral("importButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(toastSays(QStringLiteral("JSON başarıyla içe aktarıldı!")));
        QTRY_VERIFY(!import->isVisible());
        // The query built in one builder arrives whole in the other: the same aliases, and below
        // the same widths in the same order.
        QCOMPARE(aliases(crm->state()), builtAliases);
        QCOMPARE(crm->state().query().columnSizes.keys(), built.columnSizes.keys());
        renderAt(*m_shell, QStringLiteral("crm-builder"), QSize(1366, 768));
        renderAt(*m_shell, QStringLiteral("crm-builder"), QSize(700, 900));
        m_shell->resize(1366, 768);
        crm->findChild<QToolButton *>(QStringLiteral("runButton"))->click();
        auto *crmReport =
            waitVisible<DatasetBuilderReportView>(QStringLiteral("builderReport"), kLimit);
        QVERIFY(crmReport);
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(crmReport), kLimit);
        QVERIFY2(!engineOf(crmReport).error,
                 qPrintable(engineOf(crmReport).error.value_or(QString())));
        // The CRM builder runs the report at its own address, and exactly once: neither the import
        // nor the refused one before it started a run.
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("crm/dataset/exec-report")), 1);
    }

    // ORDER BY rows move by their handles: let go below the next row, a row goes after it (its
    // old place counted out); let go above the first, it goes first; the rows on screen follow.
    // GROUP BY's quick choices group a selected column and ungroup it again.
    void orderByRowsMoveAndQuickChoicesGroup()
    {
        QVERIFY(signIn());
        DatasetBuilderPage *page = openBuilder();
        QTRY_VERIFY_WITH_TIMEOUT(schemasIn(page), kLimit);
        // Sets the table directly; the choice through the list is covered by the test that builds
        // by dragging.
        page->chooseMainTable(QStringLiteral("members"));
        QTRY_VERIFY(zone(page, "selectZone") && zone(page, "selectZone")->isVisible());
        const QStringList columns{"nameSurname", "gender", "email"};
        DropZone *order = zone(page, "orderByZone");
        // Each column is selected and then put into the order, so both lists begin in the same
        // order.
        for (const QString &column : columns) {
            QVERIFY(dragOnto(zone(page, "selectZone"), {column, std::nullopt}));
            QVERIFY(dragOnto(order, {column, std::nullopt}));
        }
        const auto sorted = [page] {
            QStringList names;
            for (const SortRule &rule : page->state().query().sortRules)
                names.append(rule.column.name);
            return names;
        };
        // Writes from the state what the screen should show: position from 1, column label, table
        // label. Comparing the two tells a row list that was not redrawn from an order that did
        // not change.
        const auto expectedRows = [page] {
            QStringList shown;
            const QList<SortRule> &rules = page->state().query().sortRules;
            for (int i = 0; i < rules.size(); ++i)
                shown.append(QString::number(i + 1) + u' ' + rules.at(i).column.label() +
                             QStringLiteral("  •  ") + rules.at(i).table.label());
            return shown;
        };
        QCOMPARE(sorted(), columns);
        // Rows need a height before positions in them mean anything, so a list not yet laid out is
        // passed over. It is looked up again after a move instead of keeping the old pointer.
        const auto rowsOnScreen = [order]() -> QWidget * {
            for (QWidget *rows : order->findChildren<QWidget *>(QStringLiteral("sortRows")))
                if (rows->isVisible() && rows->height() > 0)
                    return rows;
            return nullptr;
        };
        // The geometry of a direct child is in the coordinates of `rows`, the same as the drop
        // position, so no mapping is needed.
        const auto rowAt = [](QWidget *rows, int index) {
            return rows
                ->findChildren<QWidget *>(QStringLiteral("sortRow"), Qt::FindDirectChildrenOnly)
                .at(index)
                ->geometry();
        };
        QTRY_VERIFY(rowsOnScreen() && shownSortRows(order) == expectedRows());
        // The first row let go just below the second one's middle.
        QWidget *rows = rowsOnScreen();
        // Two pixels under the middle of row 1 means after it, place 2. Row 0 is taken out first,
        // which makes that place 1: gender, nameSurname, email.
        dropSortRow(rows, 0, rowAt(rows, 1).center() + QPoint(0, 2));
        QTRY_COMPARE(sorted(), (QStringList{"gender", "nameSurname", "email"}));
        QTRY_COMPARE(shownSortRows(order), expectedRows());
        // The last row let go above the first one's middle.
        QTRY_VERIFY((rows = rowsOnScreen()));
        // Two pixels above the middle of row 0 means before it, place 0. The row taken from index
        // 2 lies behind that place, so nothing is counted out: email, gender, nameSurname.
        dropSortRow(rows, 2, rowAt(rows, 0).center() - QPoint(0, 2));
        QTRY_COMPARE(sorted(), (QStringList{"email", "gender", "nameSurname"}));
        QTRY_COMPARE(shownSortRows(order), expectedRows());

        // GROUP BY's quick choices: one chip per selected column.
        DropZone *group = zone(page, "groupByZone");
        auto *quick = group->findChild<QListView *>(QStringLiteral("quickChoice"));
        QVERIFY(quick);
        QTRY_COMPARE(quick->model()->rowCount(), 3);
        // The chips follow the selection, where gender is second; the moves in the order did not
        // touch that.
        const QModelIndex gender = quick->model()->index(1, 0);
        QCOMPARE(gender.data().toString(), QStringLiteral("gender"));
        // An item view takes mouse events on its viewport, and visualRect gives the place in the
        // same coordinates.
        QTest::mouseClick(quick->viewport(), Qt::LeftButton, {},
                          quick->visualRect(gender).center());
        QTRY_VERIFY(page->state().isGrouped(QStringLiteral("gender"), std::nullopt));
        // The chip stays at its index and gains a tick, so the same place is clicked again below
        // to ungroup.
        QTRY_COMPARE(quick->model()->index(1, 0).data().toString(), QStringLiteral("✓ gender"));
        QCOMPARE(group->subtitleLabel()->text(), QStringLiteral("1 kolon ile gruplanıyor"));
        QTRY_VERIFY(visible<QPushButton>(QStringLiteral("groupedChip")));
        QCOMPARE(page->state().query().groupByColumns.size(), 1);
        // The same chip again: ungrouped.
        QTest::mouseClick(quick->viewport(), Qt::LeftButton, {},
                          quick->visualRect(quick->model()->index(1, 0)).center());
        QTRY_VERIFY(!page->state().isGrouped(QStringLiteral("gender"), std::nullopt));
        QTRY_COMPARE(quick->model()->index(1, 0).data().toString(), QStringLiteral("gender"));
        QVERIFY(page->state().query().groupByColumns.isEmpty());
    }

    // A real drag, as the mouse makes it: pressed on a sidebar column, carried over SELECT and
    // let go there. Only a windowing system runs `QDrag::exec`'s loop (xvfb-run with the xcb
    // platform); offscreen the drag ends at once, so the zones' own events are tested above.
    void aRealDragFromTheSidebarLandsInSelect()
    {
        // Skipped before signing in, so on other platforms no server is started for nothing.
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("a real drag needs a windowing system: run under xvfb-run with "
                  "QT_QPA_PLATFORM=xcb");
        QVERIFY(signIn());
        DatasetBuilderPage *page = openBuilder();
        QTRY_VERIFY_WITH_TIMEOUT(schemasIn(page), kLimit);
        page->chooseMainTable(QStringLiteral("members"));
        // The mouse events below go through the window's handle, which has to be on screen to
        // receive them.
        QVERIFY(QTest::qWaitForWindowExposed(m_shell.get()));
        ColumnChip *chip = nullptr;
        QTRY_VERIFY((chip = page->findChild<ColumnChip *>(QStringLiteral("columnChip__email"))) &&
                    chip->isVisible());
        DropZone *select = zone(page, "selectZone");
        QTRY_VERIFY(select->isVisible());
        QWindow *window = m_shell->windowHandle();
        // Both ends are mapped to the shell, whose window gets the moves; `press` further down
        // stays in the chip's own coordinates.
        const QPoint from = chip->mapTo(m_shell.get(), chip->rect().center());
        const QPoint to = select->mapTo(m_shell.get(), select->rect().center());
        bool carried = false;
        bool dragging = false;
        // Runs inside the drag's own loop, which the press and move below start: the mouse
        // goes through the windowing system, as a user's does.
        QTimer::singleShot(100, chip, [chip, window, from, to, &carried, &dragging] {
            // Looked up while the drag is running: the QDrag is a child of the chip for that time,
            // so finding it shows that a drag really began.
            dragging = chip->findChild<QDrag *>() != nullptr;
            // Six equal steps, the third halfway and the sixth exactly at `to`. The short waits
            // let the windowing system deliver each move before the next.
            for (int step = 1; step <= 6; ++step) {
                QTest::mouseMove(window, from + (to - from) * step / 6);
                QTest::qWait(20);
            }
            QTest::mouseRelease(window, Qt::LeftButton, {}, to);
            carried = true;
        });
        const QPoint press = chip->rect().center();
        mousePress(chip, press);
        // Four pixels beyond Qt's threshold, so the move counts as a drag and not as a shaky
        // click. The call may not return until the drag is over, so the timer has to be set before
        // it.
        mouseMoveHeld(chip, press + QPoint(QApplication::startDragDistance() + 4, 0));
        QTRY_VERIFY(carried);
        // Without this a landing could not be told from one reached some other way than a drag.
        QVERIFY2(dragging, "the press and move started no drag");
        QTRY_COMPARE(aliases(page->state()), QStringList{"email"});
        QTRY_COMPARE(page->selectView()->model()->rowCount(), 1);
    }

    // The field under the caret is never rebuilt: a keystroke, a refusal and a drop elsewhere
    // leave the same editor, focused, with what was typed.
    void theAliasFieldKeepsTheCaret()
    {
        QVERIFY(signIn());
        DatasetBuilderPage *page = openBuilder();
        QTRY_VERIFY_WITH_TIMEOUT(schemasIn(page), kLimit);
        page->chooseMainTable(QStringLiteral("members"));
        DropZone *select = zone(page, "selectZone");
        QVERIFY(dragOnto(select, {QStringLiteral("nameSurname"), std::nullopt}));
        QVERIFY(dragOnto(select, {QStringLiteral("email"), std::nullopt}));
        QLineEdit *field = page->selectView()->openAlias(1);
        QVERIFY(field);
        // The focus comes through the event loop, so it is waited for once here; the later checks
        // of it do not wait.
        QTRY_VERIFY(field->hasFocus());
        // Moves the caret to the end, so the keys that follow add to "email" instead of replacing
        // it.
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, QStringLiteral("-x"));
        QTRY_VERIFY(toastSays(QStringLiteral("Alias sadece harf, rakam ve _ içerebilir")));
        QCOMPARE(field->text(), QStringLiteral("email-x"));
        // The field and the query differ on purpose: the hyphen is refused, so the query keeps the
        // last valid alias while the user still sees what was typed.
        QCOMPARE(aliases(page->state()).at(1), QStringLiteral("email"));
        // Two steps back remove "-x" and leave "email"; typing "_2" then gives "email_2", which is
        // valid and reaches the query at once.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QStringLiteral("_2"));
        QCOMPARE(aliases(page->state()).at(1), QStringLiteral("email_2"));
        QVERIFY(dragOnto(select, {QStringLiteral("gender"), std::nullopt}));
        // Compares pointers: the very same editor must still be there after the third column
        // arrived, not a new one with equal text.
        QCOMPARE(page->selectView()->aliasEditor(1), field);
        QVERIFY(field->hasFocus());
        // "email_2" has seven characters, so the caret is still at its end.
        QCOMPARE(field->cursorPosition(), 7);
        // The alias is "email_2" by now and the column is still recognised as selected: repeats
        // are judged by the column, not by the alias.
        QVERIFY(dragOnto(select, {QStringLiteral("email"), std::nullopt}));
        QTRY_VERIFY(toastSays(QStringLiteral("Bu kolon zaten seçili")));
        QCOMPARE(page->state().query().selectedColumns.size(), 3);
        QCOMPARE(select->subtitleLabel()->text(), QStringLiteral("3 kolon seçildi"));
        QVERIFY(
            page->findChild<QToolButton *>(QStringLiteral("columnSettingsButton"))->isVisible());
        // A drag that leaves clears the highlight.
        DropZone *where = zone(page, "whereZone");
        // Entered but not dropped, so the highlight stays until the leave event below.
        QVERIFY(dragOnto(where, {QStringLiteral("gender"), std::nullopt}, false));
        QVERIFY(where->isHighlighted());
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(where, &leave);
        QVERIFY(!where->isHighlighted());
    }

    void emptyStateAndDialogsLookedAt_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("tr") << QStringLiteral("tr");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void emptyStateAndDialogsLookedAt()
    {
        QFETCH(QString, language);
        QVERIFY(signIn());
        // Set before the page is built, so its texts are made in this language, and kept until the
        // test ends.
        const LanguageScope scope(language);
        DatasetBuilderPage *page = openBuilder();
        QTRY_VERIFY_WITH_TIMEOUT(schemasIn(page), kLimit);
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("builderEmptyState"))->isVisible());
        renderAt(*m_shell, QStringLiteral("builder-empty-") + language, QSize(1366, 768));
        renderAt(*m_shell, QStringLiteral("builder-empty-") + language, QSize(700, 900));
        m_shell->resize(1366, 768);
        // Export works on the empty state too.
        page->findChild<QToolButton *>(QStringLiteral("exportJson"))->click();
        QWidget *exported = dialogContent(QStringLiteral("jsonExport"));
        QVERIFY(exported);
        const QString text =
            exported->findChild<QPlainTextEdit *>(QStringLiteral("codePanel"))->toPlainText();
        // With no table chosen the export still has its full shape: the table is null and the
        // metadata an empty object, instead of the keys being left out.
        QVERIFY(text.contains(QStringLiteral("\"table\": null")));
        QVERIFY(text.contains(QStringLiteral("\"columnMetadata\": {}")));
        closeDialogShowing(exported);
        page->chooseMainTable(QStringLiteral("measurements"));
        DropZone *select = zone(page, "selectZone");
        QVERIFY(dragOnto(select, {QStringLiteral("m010"), std::nullopt}));
        QVERIFY(dragOnto(select, {QStringLiteral("roomId"), std::nullopt}));
        // For this column the page answers with a message that names objectId; the column dropped
        // next opens the dialog of target columns.
        QTRY_VERIFY(toastSays(QStringLiteral("objectId")));
        QVERIFY(dragOnto(select, {QStringLiteral("previousId"), std::nullopt}));
        QWidget *pointer = dialogContent(QStringLiteral("pointerDialog"));
        QVERIFY(pointer);
        saveRender(pointer->window(), QStringLiteral("builder-pointer-") + language);
        closeDialogShowing(pointer);
        renderAt(*m_shell, QStringLiteral("builder-wide-") + language, QSize(1366, 768));
        // Pairs of a button's object name and the object name of the content it opens; the loop
        // treats them alike.
        const std::pair<const char *, const char *> dialogs[] = {
            {"sqlPreviewButton", "sqlPreview"},
            {"exportJson", "jsonExport"},
            {"importJson", "jsonImport"},
            {"columnSettingsButton", "columnSettings"},
            {"addJoinButton", "addJoinDialog"}};
        for (const auto &[button, content] : dialogs) {
            // Looked up by the common base class, so the list may hold tool buttons and push
            // buttons alike.
            page->findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
            QWidget *shown = dialogContent(QString::fromLatin1(content));
            // The button's name is the failure message, as the loop alone would not tell which
            // dialog stayed away.
            QVERIFY2(shown, button);
            saveRender(shown->window(),
                       QStringLiteral("builder-") + QString::fromLatin1(content) + u'-' + language);
            closeDialogShowing(shown);
            // The next dialog is opened only after this one has gone, so each picture shows one
            // dialog.
            QTRY_VERIFY(!shown->isVisible());
        }
    }

    // A failed schema load is said with a retry, not an empty silent page.
    void aFailedSchemaLoadIsSaidWithARetry()
    {
        QVERIFY(signIn());
        standin::Injection fault;
        fault.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo +
                     QStringLiteral("/intelligence/dataset/schema");
        fault.status = 500;
        fault.times = 1;
        // Set before the page opens, because the page loads its schemas on its own. The fault
        // holds for one request, so the first load fails and the retry gets through.
        m_app->standin().server().inject(fault);
        DatasetBuilderPage *page = openBuilder();
        auto *error = waitVisible<shell::ApiErrorWidget>(QStringLiteral("builderError"), kLimit);
        QVERIFY(error);
        // Nothing else is done between the failure and this click: the retry alone has to bring
        // the schemas and the normal empty page.
        QTest::mouseClick(page->findChild<QWidget *>(QStringLiteral("builderRetry")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(schemasIn(page), kLimit);
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("builderEmptyState"))->isVisible());
    }

    // A stored query that cannot be read is said, and no save may overwrite the dataset.
    void anUnreadableStoredQueryBlocksSaving()
    {
        QVERIFY(signIn());
        // A record with an id, so saving would be an update of it, and a payload that is not JSON.
        DatasetBuilderPage *page = openBuilder(QJsonObject{
            {"objectId", "datasetUyeListesi"}, {"name", "Üyeler"}, {"payload", "{not a document"}});
        QVERIFY(waitVisible<shell::ApiErrorWidget>(QStringLiteral("builderError"), kLimit));
        QVERIFY(page->state().storedQueryUnread());
        page->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        QTRY_VERIFY(toastSays(QStringLiteral("Kayıtlı sorgu okunamadı")));
        // That something does not appear can only be checked after giving it time. No prompt for a
        // name may open, and no update may reach the server.
        QTest::qWait(200);
        QVERIFY(!valueBox());
        QCOMPARE(m_app->standin().requestCount(
                     QStringLiteral("intelligence/dataset/update/datasetUyeListesi")),
                 0);
    }

    // A refused save shows the server's message, starts no report and keeps the page new.
    void aRefusedSaveStartsNoReport()
    {
        QVERIFY(signIn());
        DatasetBuilderPage *page = openBuilder();
        QTRY_VERIFY_WITH_TIMEOUT(schemasIn(page), kLimit);
        page->chooseMainTable(QStringLiteral("members"));
        QVERIFY(dragOnto(zone(page, "selectZone"), {QStringLiteral("email"), std::nullopt}));
        page->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        // Blanks only: the prompt lets them through, and the refusal comes back as a message.
        answerName(QStringLiteral("   "));
        QTRY_VERIFY_WITH_TIMEOUT(toastSays(QStringLiteral("Rapor adı boş olamaz.")), kLimit);
        // Time for a report that should not come; the request count below shows that none was
        // started out of sight either.
        QTest::qWait(300);
        QVERIFY(!visible<DatasetBuilderReportView>(QStringLiteral("builderReport")));
        // The page holds no dataset after the refusal, so the next attempt creates a record
        // instead of updating one.
        QVERIFY(!page->dataset());
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("intelligence/dataset/exec-report")),
                 0);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstDatasetBuilderPages)
#include "tst_dataset_builder_pages.moc"
