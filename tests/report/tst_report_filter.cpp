// The report filter panel: the date actions on a fixed clock (calendar arithmetic across month,
// year and daylight-saving boundaries), every filter change returning to the first page without
// a query, and the branch list taken from the app-wide branch state only when the page has none.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/filter/report_date_range.h"
#include "report/notifier/report_notifier.h"
#include "report_test_support.h"
#include "support/language_scope.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>
#include <cstdlib>
#include <ctime>

using report::CoreReportFiltersWidget;
using report::CoreReportModel;
using report::ReportNotifier;

namespace {

// Builds a local time, so it depends on the zone that main sets. The defaults give midnight, the
// form in which the tests expect a range to start.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), Qt::LocalTime);
}

// The last millisecond of the day. Ranges are inclusive at both ends and compared exactly, so an
// end at the next midnight or at 23:59:59.000 would fail.
QDateTime endOf(int y, int m, int d)
{
    return at(y, m, d, 23, 59, 59, 999);
}

// Carries just the id and the name. The branch tests tell records apart by objectId, so each
// record in a test needs an id of its own.
core::ServerRecord branch(const QString &id, const QString &name)
{
    return core::ServerRecord(QStringLiteral("Branch"), {{QStringLiteral("objectId"), id},
                                                         {QStringLiteral("branchName"), name}});
}

// A panel over an engine that has run its first query, so that the whole bar shows.
struct PanelFixture
{
    // Shared with the engine through setModel, so a test can change a field here and the panel
    // works on the same object.
    std::shared_ptr<CoreReportModel> model = std::make_shared<CoreReportModel>();
    // Declared before the panel because members are destroyed in reverse order: the panel, built
    // on a reference to this engine, goes first.
    ReportNotifier engine;
    FixedQuery query;
    std::unique_ptr<CoreReportFiltersWidget> panel;
    QDateTime now;

    // The default clock stands at 10:30 on the day after a leap day. Tests that don't depend on
    // the date can leave it out.
    explicit PanelFixture(QDateTime fixedNow = at(2024, 3, 1, 10, 30))
        : now(std::move(fixedNow))
    {
        // An empty page with a total of zero is the answer to each query, enough for a load to
        // finish without any rows.
        query.resultMap = {{QStringLiteral("items"), QJsonArray()},
                           {QStringLiteral("totalCount"), 0}};
        engine.setModel(model);
        engine.init([] { return QStringList{QStringLiteral("free")}; }, {}, {}, {}, {}, {},
                    query.callback(), {}, {});
        panel = std::make_unique<CoreReportFiltersWidget>(engine);
        // The clock reads the member through this at each call, so the fixture has to stay at its
        // address once it is built.
        panel->setClock([this] { return now; });
    }

    // Runs the first query and shows the bar wide enough for everything it holds.
    bool showAfterFirstLoad()
    {
        // Handed back as a bool because QVERIFY contains a plain return and can't be used in a
        // function with a result. Callers wrap this call in their own QVERIFY.
        if (!runCycle(engine))
            return false;
        panel->resize(1400, 60);
        panel->show();
        return true;
    }
};

// The fixture's panel shown as a window of its own, with everything the bar can hold: check
// items, a chart, export, and the dates of a range.
struct Panel
{
    // Borrowed from the fixture, which has to outlive this object.
    CoreReportFiltersWidget &widget;

    // Sets everything on the model and engine first and rebuilds last, so that one build sees all
    // of it. No query runs here: the ready flag is set by hand, and query.calls is still 0
    // afterwards.
    explicit Panel(PanelFixture &fixture)
        : widget(*fixture.panel)
    {
        fixture.model->checkItems = {{QStringLiteral("a"), QStringLiteral("A"), true}};
        fixture.model->printActive = true;
        fixture.model->showGenderFilter = true;
        fixture.model->dateFilter = QStringLiteral("twodate");
        // Makes a new widget without a parent for each call and keeps no pointer to it, so the
        // caller of the builder has to take it over.
        fixture.engine.chartBuilder = [](ReportNotifier &) { return new QWidget; };
        fixture.engine.ready = true;
        widget.rebuild();
        widget.show();
    }

    // Searches all descendants afresh on each call and gives null when the name is not there. Look
    // a control up again after a rebuild instead of keeping the earlier pointer, which may then
    // dangle.
    template <typename T> T *find(const char *name) const
    {
        return widget.findChild<T *>(QString::fromLatin1(name));
    }

    // Gives the bar `width` and the height it asks for at that width, as the report page's
    // column does, and lets the rebuild that a change of width class posts run.
    void layOut(int width)
    {
        widget.resize(width, 60);
        // One pass is not enough. The resize can post a rebuild, which runs only when events are
        // next delivered, and the rebuilt bar may ask for another height. Later turns deliver that
        // work and then take the height from the bar as it now stands.
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            widget.resize(width, widget.heightForWidth(width));
        }
    }

    // No further rebuild is under way once the posted work is done.
    bool stable()
    {
        // The address is only compared and never dereferenced, since a rebuild during the turns
        // below may have deleted this bar.
        const QWidget *bar = find<QWidget>("reportFilterBar");
        for (int turn = 0; turn < 10; ++turn) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        return bar == find<QWidget>("reportFilterBar");
    }
};

} // namespace

// Qt Test runs init and cleanup around every data row, not just around every test function, so
// each row starts with a newly signed-in app. A slot ending in _data fills the table for the slot
// of the same name without that ending.
class TestReportFilter : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_app = testsupport::SignedInApp::local(testsupport::Staff::admin()); }
    // Runs after the test function has returned, so the fixture and panel on its stack are
    // destroyed while the app still exists.
    void cleanup() { m_app.reset(); }

    // The action column picks the panel method and the argument is what it receives: a range name,
    // a date kind, a month number or an ISO date. The remaining columns are the model's state
    // afterwards, including the fields the action must leave alone.
    void dateActions_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("dateFilter");
        QTest::addColumn<QDateTime>("start"); // invalid: none
        QTest::addColumn<QDateTime>("end");   // invalid: none
        QTest::addColumn<QString>("selectedMount");

        // The model starts on "onedate", 5 to 6 January 2024, month "1".
        const QDateTime before = at(2024, 1, 5);
        // These two must equal the dates that dateActions puts into the model. Rows expect them
        // back for an end that the action doesn't touch.
        const QDateTime beforeEnd = endOf(2024, 1, 6);
        // A quick range switches the kind from "onedate" to "twodate" even for a single day, and
        // leaves selectedMount at "1" although the range lies in February.
        QTest::newRow("dun on 1 March of a leap year is 29 February")
            << at(2024, 3, 1, 10) << "quick"
            << "dun"
            << "twodate" << at(2024, 2, 29) << endOf(2024, 2, 29) << "1";
        // The clock says 22:00, but the time of day must not reach the result: the range still
        // runs from midnight to the last millisecond.
        QTest::newRow("yarin on 31 December is 1 January of the next year")
            << at(2024, 12, 31, 22) << "quick"
            << "yarin"
            << "twodate" << at(2025, 1, 1) << endOf(2025, 1, 1) << "1";
        // Today less seven days up to and including today: 25 to 29 February are five days and 1
        // to 3 March three more, so eight in all.
        QTest::newRow("gecmis_7_gun covers eight calendar days")
            << at(2024, 3, 3, 8) << "quick"
            << "gecmis_7_gun"
            << "twodate" << at(2024, 2, 25) << endOf(2024, 3, 3) << "1";
        // Counting seven days on from 28 February passes the 29th first, which puts the end on 6
        // March; in a year without a leap day it would be 7 March.
        QTest::newRow("gelecek_7_gun crosses the month end")
            << at(2024, 2, 28, 8) << "quick"
            << "gelecek_7_gun"
            << "twodate" << at(2024, 2, 28) << endOf(2024, 3, 6) << "1";
        QTest::newRow("bugun") << at(2024, 3, 1, 10) << "quick"
                               << "bugun"
                               << "twodate" << at(2024, 3, 1) << endOf(2024, 3, 1) << "1";
        // In Berlin 31 March 2024 has 23 hours. Going back 24 hours from 00:30 on 1 April would
        // give 23:30 on 30 March, the wrong day, so the step has to be made in calendar days.
        QTest::newRow("dun just after the spring clock change is the day before")
            << at(2024, 4, 1, 0, 30) << "quick"
            << "dun"
            << "twodate" << at(2024, 3, 31) << endOf(2024, 3, 31) << "1";
        // Choosing this kind presets yesterday to today, so on the 1st the two ends lie in
        // different months.
        QTest::newRow("kind twodate on the 1st starts on the last day of the month before")
            << at(2024, 3, 1, 10) << "kind"
            << "twodate"
            << "twodate" << at(2024, 2, 29) << endOf(2024, 3, 1) << "1";
        QTest::newRow("kind onedate") << at(2024, 3, 1, 10) << "kind"
                                      << "onedate"
                                      << "onedate" << at(2024, 3, 1) << endOf(2024, 3, 1) << "1";
        // Unlike the other kinds, this one also moves selectedMount, here from "1" to "2", to
        // agree with the dates it sets.
        QTest::newRow("kind mounth takes the current month")
            << at(2023, 2, 14, 10) << "kind"
            << "mounth"
            << "mounth" << at(2023, 2, 1) << endOf(2023, 2, 28) << "2";
        // An invalid date in the table stands for an empty optional in the model; dateActions maps
        // the one to the other before it compares.
        QTest::newRow("kind all clears both dates") << at(2024, 3, 1, 10) << "kind"
                                                    << "all"
                                                    << "all" << QDateTime() << QDateTime() << "1";
        // The year comes from the clock. December is the edge case because the month after it
        // belongs to the next year, while the end has to stay in 2024. The date kind is not
        // changed by choosing a month.
        QTest::newRow("month 12 ends on 31 December")
            << at(2024, 3, 1, 10) << "month"
            << "12"
            << "onedate" << at(2024, 12, 1) << endOf(2024, 12, 31) << "12";
        QTest::newRow("month 2 of a leap year ends on the 29th")
            << at(2024, 7, 1, 10) << "month"
            << "2"
            << "onedate" << at(2024, 2, 1) << endOf(2024, 2, 29) << "2";
        // The start lies in winter time and the end in summer time, so the month is an hour
        // shorter than 31 full days. An end reached by adding hours would miss 23:59:59.999.
        QTest::newRow("month 3 ends on the 31st across the clock change")
            << at(2024, 7, 1, 10) << "month"
            << "3"
            << "onedate" << at(2024, 3, 1) << endOf(2024, 3, 31) << "3";
        // A number outside the year must change nothing at all: dates, selected month and field
        // texts keep their earlier values.
        QTest::newRow("month 13 is ignored") << at(2024, 7, 1, 10) << "month"
                                             << "13"
                                             << "onedate" << before << beforeEnd << "1";
        QTest::newRow("single date picked is the whole day")
            << at(2024, 7, 1, 10) << "single"
            << "2024-05-17"
            << "onedate" << at(2024, 5, 17) << endOf(2024, 5, 17) << "1";
        QTest::newRow("start date picked leaves the end")
            << at(2024, 7, 1, 10) << "start"
            << "2024-01-02"
            << "onedate" << at(2024, 1, 2) << beforeEnd << "1";
        // The picker passes midnight of the chosen day. Stored as it is, that would leave the
        // whole of 20 January out of the range.
        QTest::newRow("end date picked by hand ends at the end of that day")
            << at(2024, 7, 1, 10) << "end"
            << "2024-01-20"
            << "onedate" << before << endOf(2024, 1, 20) << "1";
    }
    void dateActions()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, action);
        QFETCH(QString, argument);
        PanelFixture fixture(now);
        CoreReportModel &model = *fixture.model;
        model.startDate = at(2024, 1, 5);
        model.endDate = endOf(2024, 1, 6);
        // Marker texts that no formatted date can equal, so a field that was left alone can be
        // told from one that was written again.
        model.startDateText->setText(QStringLiteral("start before"));
        model.endDateText->setText(QStringLiteral("end before"));
        // For quick, kind and month the argument is not an ISO date, and this is then an invalid
        // value that their branches don't use.
        const QDateTime picked(QDate::fromString(argument, Qt::ISODate), QTime(0, 0));

        // The last branch takes whatever is left, which is "end". A new action in the table needs
        // a branch of its own before it.
        if (action == QLatin1String("quick"))
            fixture.panel->pressQuickRange(argument);
        else if (action == QLatin1String("kind"))
            fixture.panel->chooseDateKind(argument);
        else if (action == QLatin1String("month"))
            fixture.panel->chooseMonth(argument);
        else if (action == QLatin1String("single"))
            fixture.panel->pickSingleDate(picked);
        else if (action == QLatin1String("start"))
            fixture.panel->pickStartDate(picked);
        else
            fixture.panel->pickEndDate(picked);

        QTEST(model.dateFilter, "dateFilter");
        QTEST(model.selectedMount, "selectedMount");
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        // value_or turns an empty optional into an invalid QDateTime, which equals the invalid
        // date the table uses for no date.
        QCOMPARE(model.startDate.value_or(QDateTime()), start);
        QCOMPARE(model.endDate.value_or(QDateTime()), end);
        // The fields show what the model holds, or the earlier text where nothing changed.
        const auto expectedText = [](const std::optional<QDateTime> &value, const QString &old,
                                     bool changed) {
            if (!changed)
                return old;
            // A date that was cleared must also empty its field, as the row for kind "all" checks.
            return value ? report::dateFieldText(*value) : QString();
        };
        // Change is judged by comparing the model with its starting dates. An action that set the
        // very same date again would count as no change and expect the marker text, so rows should
        // choose dates other than 5 and 6 January.
        const bool startChanged = model.startDate != std::optional(at(2024, 1, 5));
        const bool endChanged = model.endDate != std::optional(endOf(2024, 1, 6));
        QCOMPARE(model.startDateText->text(),
                 expectedText(model.startDate, QStringLiteral("start before"), startChanged));
        QCOMPARE(model.endDateText->text(),
                 expectedText(model.endDate, QStringLiteral("end before"), endChanged));
        // No date action queries.
        QCOMPARE(fixture.query.calls, 0);
    }

    // The quick-range buttons on screen do what the table above says.
    void quickRangeButtonOnScreen()
    {
        PanelFixture fixture(at(2024, 3, 1, 10));
        fixture.model->dateFilter = QStringLiteral("twodate");
        QVERIFY(fixture.showAfterFirstLoad());
        QPushButton *dun = nullptr;
        // The lookup is part of the condition so that each poll repeats it while the bar is being
        // built. The button must also be visible before it is clicked.
        QTRY_VERIFY_WITH_TIMEOUT(
            (dun = fixture.panel->findChild<QPushButton *>(QStringLiteral("dun"))) != nullptr &&
                dun->isVisible(),
            5000);
        QTest::mouseClick(dun, Qt::LeftButton);
        // The same result as the first row of the table, now reached through a real click instead
        // of a call to pressQuickRange.
        QCOMPARE(fixture.model->startDate.value_or(QDateTime()), at(2024, 2, 29));
        QCOMPARE(fixture.model->endDate.value_or(QDateTime()), endOf(2024, 2, 29));
        QCOMPARE(fixture.query.calls, 1); // only the first load
    }

    // The date fields stopped at 31 December 2030: near then, "the next 7 days" would already
    // run past what the fields can show or pick.
    void dateFieldsReachBeyondTheNextYears()
    {
        PanelFixture fixture(at(2030, 12, 28, 10));
        fixture.model->dateFilter = QStringLiteral("twodate");
        QVERIFY(fixture.showAfterFirstLoad());
        QList<widget::SDateInput *> fields;
        // With "twodate" the bar holds exactly two date inputs, start and end. Waiting for that
        // count keeps the loop below from passing on an empty list.
        QTRY_VERIFY_WITH_TIMEOUT(
            (fields = fixture.panel->findChildren<widget::SDateInput *>()).size() == 2, 5000);
        // 4 January 2031 is seven days after the fixed 28 December 2030, the furthest day that
        // "the next 7 days" needs here.
        for (const widget::SDateInput *field : std::as_const(fields))
            QVERIFY(field->lastDate().date() >= QDate(2031, 1, 4));
    }

    // Pressing the left-filter toggle hides the filter and the rebuilt toggle turns its icon in
    // over 200 ms; the first build shows it still.
    void leftFilterToggleTurnsItsIconOnChange()
    {
        PanelFixture fixture;
        QWidget content;
        fixture.model->setLeftFilterContent(&content);
        QVERIFY(fixture.showAfterFirstLoad());
        QToolButton *toggle = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((toggle = fixture.panel->findChild<QToolButton *>(
                                      QStringLiteral("leftFilterToggle"))) != nullptr,
                                 5000);
        QVERIFY(!toggle->findChild<QVariantAnimation *>(QStringLiteral("leftFilterIconTurn")));
        QTest::mouseClick(toggle, Qt::LeftButton);
        // Checked straight after the click, without running events: the model changes within the
        // press, while the new toggle may come later.
        QVERIFY(!fixture.model->leftFilterOpen);
        const QVariantAnimation *turn = nullptr;
        // The press replaces the toggle, so the earlier pointer is not used again. Each poll looks
        // up the current button and then the animation inside it, until both are there.
        QTRY_VERIFY_WITH_TIMEOUT((toggle = fixture.panel->findChild<QToolButton *>(
                                      QStringLiteral("leftFilterToggle"))) &&
                                     (turn = toggle->findChild<QVariantAnimation *>(
                                          QStringLiteral("leftFilterIconTurn"))) != nullptr,
                                 5000);
        QCOMPARE(turn->duration(), 200);
        // With the filter now hidden, the tip offers to show it. The expected text is taken from
        // the same language table, so the test holds in whatever language is active.
        QCOMPARE(toggle->toolTip(), core::Lang::txt(QStringLiteral("goster")));
    }

    void filterChangeReturnsToFirstPage_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("quick range") << "quick";
        QTest::newRow("date kind") << "kind";
        QTest::newRow("month") << "month";
        QTest::newRow("single date") << "single";
        QTest::newRow("start date") << "start";
        QTest::newRow("end date") << "end";
        QTest::newRow("page size") << "limit";
        QTest::newRow("gender") << "gender";
        QTest::newRow("branch") << "branch";
        QTest::newRow("branches ticked") << "branches";
        QTest::newRow("columns ticked") << "columns";
    }
    // The panel is never shown or loaded here; its methods are called directly, so the expected
    // number of queries is zero and not one.
    void filterChangeReturnsToFirstPage()
    {
        QFETCH(QString, control);
        PanelFixture fixture;
        bool branchCallback = false;
        fixture.model->onBranchChange = [&branchCallback] { branchCallback = true; };
        // Pages count from zero. Starting on a page other than 0 is what makes the final check
        // prove a reset.
        fixture.engine.page = 2;
        const QDateTime day = at(2024, 2, 10);
        CoreReportFiltersWidget &panel = *fixture.panel;
        if (control == QLatin1String("quick"))
            panel.pressQuickRange(QStringLiteral("bugun"));
        else if (control == QLatin1String("kind"))
            panel.chooseDateKind(QStringLiteral("twodate"));
        else if (control == QLatin1String("month"))
            panel.chooseMonth(QStringLiteral("5"));
        else if (control == QLatin1String("single"))
            panel.pickSingleDate(day);
        else if (control == QLatin1String("start"))
            panel.pickStartDate(day);
        else if (control == QLatin1String("end"))
            panel.pickEndDate(day);
        else if (control == QLatin1String("limit"))
            panel.chooseListLimit(QStringLiteral("50"));
        else if (control == QLatin1String("gender"))
            panel.chooseGender(QStringLiteral("kadin"));
        else if (control == QLatin1String("branch"))
            panel.chooseBranch(branch(QStringLiteral("b1"), QStringLiteral("Merkez")));
        else if (control == QLatin1String("branches"))
            panel.applyBranches({branch(QStringLiteral("b1"), QStringLiteral("Merkez"))});
        else
            panel.applyColumns({QStringLiteral("name")});
        QCOMPARE(fixture.engine.page, 0);
        QCOMPARE(fixture.query.calls, 0);
        // Only the choice of a single branch tells the page through onBranchChange. Ticking
        // several with applyBranches goes back to the first page but must not call it.
        QCOMPARE(branchCallback, control == QLatin1String("branch"));
    }

    void pageSizesAndDateKinds()
    {
        // With true the list has no "all" entry; with false "all" comes last.
        QCOMPARE(CoreReportFiltersWidget::pageSizes(true),
                 QStringList({"1", "10", "20", "30", "50", "75", "100"}));
        QCOMPARE(CoreReportFiltersWidget::pageSizes(false).last(), QStringLiteral("all"));
        QCOMPARE(CoreReportFiltersWidget::dateKinds(false),
                 QStringList({"all", "twodate", "onedate", "mounth"}));
        // The flag takes away only the unlimited kind; the others keep their order.
        QCOMPARE(CoreReportFiltersWidget::dateKinds(true),
                 QStringList({"twodate", "onedate", "mounth"}));
    }

    void branchListFromAppWideBranches_data()
    {
        QTest::addColumn<bool>("hostHasBranches");
        QTest::addColumn<bool>("multi");
        QTest::newRow("empty host list is filled") << false << false;
        QTest::newRow("host list is kept") << true << false;
        QTest::newRow("multiple choice starts with the current branch") << false << true;
    }
    void branchListFromAppWideBranches()
    {
        QFETCH(bool, hostHasBranches);
        QFETCH(bool, multi);
        // Declared before the fixture, so it is still there when the panel that was given its
        // address is destroyed.
        widget::BranchNotifier branches;
        const core::ServerRecord merkez = branch(QStringLiteral("b1"), QStringLiteral("Merkez"));
        const core::ServerRecord sahil = branch(QStringLiteral("b2"), QStringLiteral("Sahil"));
        branches.setTesisler({merkez, sahil});
        // The current branch is deliberately the second in the list. A panel that simply took the
        // first entry would select b1 and fail.
        branches.setTesis(sahil);
        PanelFixture fixture;
        const core::ServerRecord own = branch(QStringLiteral("h1"), QStringLiteral("Host"));
        if (hostHasBranches)
            fixture.model->brachList = {own};
        fixture.model->showMultiBranch = multi;
        // The source has to be in place before the rebuild, because that build is the one that
        // takes the branches over.
        fixture.panel->setBranchSource(&branches);
        fixture.panel->rebuild();

        const QList<core::ServerRecord> expected = hostHasBranches
                                                       ? QList<core::ServerRecord>{own}
                                                       : QList<core::ServerRecord>{merkez, sahil};
        QCOMPARE(fixture.model->brachList.size(), expected.size());
        QCOMPARE(fixture.model->brachList.first().objectId(), expected.first().objectId());
        // Holds for each row, even where the host's own list is kept and has no b2 in it: keeping
        // the list doesn't stop the current branch from being selected.
        QCOMPARE(fixture.model->selectedBranch->objectId(), QStringLiteral("b2"));
        QCOMPARE(fixture.model->selectedBranches.size(), multi ? 1 : 0);

        // Only the first build takes them: the user's later choice stays.
        fixture.panel->chooseBranch(std::nullopt);
        fixture.panel->rebuild();
        // No branch is a choice too. The rebuild must not take an empty selection for one that was
        // never filled and put b2 back.
        QVERIFY(!fixture.model->selectedBranch.has_value());
    }

    // The row of filters was one line that scrolled sideways in a strip too low for its
    // labelled fields: the date field showed cut in half and the export button sat past the
    // strip's end. Where the width is short the filters wrap into more lines and the strip grows
    // with them; every control is whole, inside the strip and clear of the others, and the
    // toggles and the export and list buttons stay at the strip's ends. Below 992 pixels the
    // list button shrinks to its icon.
    void filtersWrapSoEveryControlIsWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wraps");
        QTest::addColumn<bool>("listText");
        QTest::addColumn<QString>("language");
        // Each width is tried in both directions, with Arabic as the language written from right
        // to left.
        for (const char *language : {"tr", "ar"}) {
            QTest::addRow("phone %s", language)
                << 420 << true << false << QString::fromLatin1(language);
            QTest::addRow("narrow window %s", language)
                << 650 << true << false << QString::fromLatin1(language);
            // At 1319 pixels the filters still wrap although the list button has its text, so the
            // two columns vary independently: one limit is 992, the other depends on what the row
            // has to hold.
            QTest::addRow("laptop %s", language)
                << 1319 << true << true << QString::fromLatin1(language);
            QTest::addRow("wide window %s", language)
                << 3000 << false << true << QString::fromLatin1(language);
        }
    }
    void filtersWrapSoEveryControlIsWhole()
    {
        QFETCH(int, width);
        QFETCH(bool, wraps);
        QFETCH(bool, listText);
        QFETCH(QString, language);
        // Comes before the fixture so that the language is already in force when the panel creates
        // its texts, whose widths decide the wrapping.
        const testsupport::LanguageScope scope(language);
        PanelFixture fixture;
        Panel panel(fixture);
        fixture.panel->setLayoutDirection(scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        panel.layOut(width);
        // 60 is the height of the strip with a single line of filters, so anything above it means
        // that the row has wrapped.
        QCOMPARE(fixture.panel->height() > 60, wraps);

        QWidget *row = panel.find<QWidget>("filterRow");
        QVERIFY(row);
        const QRect strip = fixture.panel->rect();
        QList<QRect> taken;
        // Checks one control for being visible, inside the strip and clear of every control
        // checked before it, then adds its box to the list. A failing QVERIFY2 returns from the
        // lambda only: the failure is recorded and the loops below go on to the next control.
        const auto whole = [&](const QWidget *control, const char *what) {
            QVERIFY2(control && control->isVisible(), what);
            // Controls sit at different depths, so their boxes are mapped to the panel's
            // coordinates before they can be compared.
            const QRect box(control->mapTo(fixture.panel.get(), QPoint(0, 0)), control->size());
            QVERIFY2(strip.contains(box), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                         .arg(QString::fromLatin1(what))
                                                         .arg(box.x())
                                                         .arg(box.y())
                                                         .arg(box.width())
                                                         .arg(box.height())));
            for (const QRect &other : std::as_const(taken))
                QVERIFY2(!other.intersects(box), what);
            taken << box;
        };
        // Direct children only, because the parts inside a field overlap that field by nature and
        // would fail the check against earlier boxes.
        for (const QWidget *field : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (field->isVisible())
                whole(field, qPrintable(field->objectName()));
        }
        // These share the list of boxes with the fields above, so a button lying over a filter is
        // caught as well. They must also be outside the row, or they would wrap along with it.
        for (const char *name : {"checkItemsToggle", "chartToggle", "export", "listele"}) {
            QWidget *control = panel.find<QWidget>(name);
            whole(control, name);
            QVERIFY2(!row->isAncestorOf(control), name);
        }
        // The range's two date fields are among the whole ones.
        QVERIFY(panel.find<QWidget>("baslama_tarih") &&
                panel.find<QWidget>("baslama_tarih")->isVisible());
        // Asked for by name because the loop over the row passes over hidden fields and so would
        // not notice a date that is missing.
        QVERIFY(panel.find<QWidget>("bitis_tarih") &&
                panel.find<QWidget>("bitis_tarih")->isVisible());
        auto *list = panel.find<QPushButton>("listele");
        QCOMPARE(list->text(), listText ? core::Lang::txt(QStringLiteral("listele")) : QString());
        // The icon has to be there at every width, since below 992 pixels it is all the button
        // shows.
        QVERIFY(!list->icon().isNull());
    }

    // Narrowing and widening again gives the one-line strip back, and the bar then stays put.
    void wrappingFollowsTheWidthBothWays()
    {
        PanelFixture fixture;
        Panel panel(fixture);
        panel.layOut(3000);
        QCOMPARE(fixture.panel->height(), 60);
        panel.layOut(600);
        QVERIFY(fixture.panel->height() > 60);
        // Back at the first width the height must be 60 again; a strip that only ever grew would
        // fail here.
        panel.layOut(3000);
        QCOMPARE(fixture.panel->height(), 60);
        // Guards against a loop in which a rebuild changes the layout and the new layout posts yet
        // another rebuild.
        QVERIFY(panel.stable());
    }

    // A query and a notification that change nothing of the bar's shape keep its controls: the
    // values follow in place. A change of shape (the page's own filters here) builds it anew.
    void controlsOutliveQueriesAndNotifications()
    {
        PanelFixture fixture;
        Panel panel(fixture);
        panel.layOut(1400);
        // A QPointer becomes null when its object is deleted. It therefore shows a rebuild even
        // though the new control carries the same object name.
        const QPointer<QPushButton> list = panel.find<QPushButton>("listele");
        const QPointer<QWidget> startDate = panel.find<QWidget>("baslama_tarih");
        // The name belongs to the labelled field, and the drop-down is looked up inside it.
        const QPointer<widget::SDropDown> pageSize =
            panel.find<QWidget>("sayfada_goster")->findChild<widget::SDropDown *>();
        QVERIFY(list && startDate && pageSize);
        // stable comes first so that any posted rebuild has run before the pointers are examined;
        // tested earlier, they could still be alive and about to go.
        const auto kept = [&] {
            return panel.stable() && list && panel.find<QPushButton>("listele") == list &&
                   startDate && panel.find<QWidget>("baslama_tarih") == startDate && pageSize;
        };

        QVERIFY(runCycle(fixture.engine));
        // The first query of this test, since Panel marks the engine ready without running one.
        QCOMPARE(fixture.query.calls, 1);
        QVERIFY(kept());
        fixture.engine.notifyListeners();
        QVERIFY(kept());
        fixture.panel->chooseListLimit(QStringLiteral("50"));
        QVERIFY(kept());
        // Read through the pointer taken at the start: the same drop-down shows the new value,
        // with no new one built for it.
        QCOMPARE(pageSize->currentEntry()->objectId, QStringLiteral("50"));

        // Created without a parent and handed to the panel. The test doesn't delete it, and
        // finding it below by name proves that it now sits in the bar.
        auto *own = new QLineEdit;
        own->setObjectName(QStringLiteral("ownFilter"));
        fixture.panel->setExtraFilters({own});
        // Here the old list button has to disappear, the opposite of the checks above. Its pointer
        // turning null shows that the bar was built anew.
        QTRY_VERIFY_WITH_TIMEOUT(!list, 5000);
        QVERIFY(panel.stable());
        QVERIFY(panel.find<QPushButton>("listele"));
        QCOMPARE(panel.find<QLineEdit>("ownFilter"), own);
        QVERIFY(own->isVisible());
    }

    // The back button leaves the page, except in web-view mode where the host has none to leave.
    void backButtonOnlyOutsideWebView_data()
    {
        QTest::addColumn<bool>("webView");
        QTest::newRow("window") << false;
        QTest::newRow("web view") << true;
    }
    void backButtonOnlyOutsideWebView()
    {
        QFETCH(bool, webView);
        // Set before the fixture creates the panel, so that every build of the bar in this test
        // sees the same mode.
        core::AppContext::instance().webViewMode = webView;
        PanelFixture fixture;
        QSignalSpy back(fixture.panel.get(), &CoreReportFiltersWidget::backRequested);
        fixture.panel->rebuild();
        auto *button = fixture.panel->findChild<QToolButton *>(QStringLiteral("back"));
        // In web-view mode the button must not exist at all; being hidden would not be enough.
        QCOMPARE(button != nullptr, !webView);
        if (button) {
            // click emits its signal before it returns, so the count can be read at once, without
            // an event loop or a visible panel.
            button->click();
            QCOMPARE(back.count(), 1);
        }
    }

private:
    // Held from init to cleanup, that is for one data row at a time.
    std::unique_ptr<testsupport::SignedInApp> m_app;
};

// Written out in place of QTEST_MAIN because the time zone has to be set before the application
// object and the first local date exist.
int main(int argc, char *argv[])
{
    // A zone with daylight saving, so that a day of 23 hours shows up in the date arithmetic.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read TZ again, so the change also holds if the zone has been looked up
    // already.
    tzset();
    QApplication app(argc, argv);
    TestReportFilter test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_report_filter.moc"
