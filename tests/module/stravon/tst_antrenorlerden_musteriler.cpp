// The coach's customers report: what its query sends (paging, branches, coach, customer type in
// that order; no coach as the empty text), what each cell shows and does (the no-coach text, a
// coach without an identifier that cannot be opened, the number copied or a grey "-"), who may
// see it, its coach choices (and a report that still runs without them), the members' pictures
// fetched only for the rows on screen, and the report over the stand-in with both filters. With
// STRAVON_RENDER_DIR set the layout case writes the page as PNG files.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/stravon/view/page/customer/antrenorlerden_musteriler.h"
#include "module/stravon/view/page/customer/coach_customer_delegate.h"
#include "module/stravon/view/page/customer/coach_customer_row.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "standin/standin_server.h"
#include "support/client_wire_test.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/loopback_file_server.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/standin_client.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/toast.h"
#include "widget/display/network_image.h"
#include "widget/display/visible_avatar_store.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <memory>

using core::Lang;
using core::ServerRecord;
using stravon::AntrenorlerdenMusteriler;
using stravon::CoachCustomerDelegate;
using testsupport::addRouteRightsRows;
using testsupport::HttpResult;
using testsupport::RouteCaller;
using testsupport::RouteRequest;
using testsupport::RouteRight;
using testsupport::Staff;
using testsupport::StandinFixture;
using namespace std::chrono_literals;
using testsupport::laidOut;
using testsupport::TestApp;

Q_DECLARE_METATYPE(QJsonObject)

namespace {

// Milliseconds a wait may take before the case fails. The QTRY macros return as soon as their
// condition holds, so a passing case does not spend this time; the figure just has to be generous
// enough for a slow machine.
constexpr int kLimit = 20000;

// The identifier doubles as the branch name, so a case can name a branch by its id alone and read
// the same text back in the query.
ServerRecord antrenorBranch(const QString &id)
{
    return ServerRecord(QStringLiteral("Sube"), QJsonObject{{"objectId", id}, {"branchName", id}});
}

// The name matters as much as the id: the id goes into the query as coachId, while nameSurname is
// the text the coach filter shows once this coach is chosen.
QJsonObject antrenorCoach(const QString &id, const QString &name)
{
    return {{"__className", "_User"}, {"objectId", id}, {"nameSurname", name}};
}

// One answer for both calls of the page: the coaches under "results", the rows under "result".
QJsonObject antrenorReply(const QJsonArray &items, const QJsonArray &coaches = {})
{
    // The total equals the number of rows handed in, so the reply describes a complete report
    // whatever limit the query carried. It is written as a double because JSON numbers are
    // doubles.
    return {{"success", true},
            {"results", coaches},
            {"result", QJsonObject{{"items", items}, {"totalCount", double(items.size())}}}};
}

//! The page inside a shown window, with its own branch state.
struct AntrenorScreen
{
    // The replies or the server must be in place before this object is built, because the page
    // sends its requests without being told to. The defaults offer b1 and b2 with b1 current,
    // which is why the first query names b1 alone.
    explicit AntrenorScreen(QSize size = QSize(1366, 768),
                            QList<ServerRecord> branches = {antrenorBranch("b1"),
                                                            antrenorBranch("b2")},
                            std::optional<ServerRecord> current = antrenorBranch("b1"))
    {
        // The list and the current branch are set before the page exists, so its first query
        // already carries the branch. Setting them after the page was built would leave that query
        // to chance.
        branchState.setTesisler(std::move(branches));
        branchState.presetTesis(std::move(current));
        window.resize(size);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new AntrenorlerdenMusteriler({.branches = &branchState});
        layout->addWidget(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    report::ReportPageBase *base() const { return page->reportPage(); }
    report::ReportNotifier &engine() const { return base()->engine(); }
    report::ReportTableView *table() const { return base()->table(); }
    // Says that a reply has been taken in, not which one. After a refresh it can still be true
    // from the previous reply, so a case that queries again also waits for the request count or
    // the row count to change.
    bool settled() const { return engine().ready && !engine().loading; }
    QModelIndex cell(int row, int column) const { return table()->model()->index(row, column); }
    // Reads the display role through the table's model, so what is compared is the text the user
    // sees and not the field in the reply.
    QString text(int row, int column) const { return cell(row, column).data().toString(); }
    // Asks the delegate whether a press on the cell would do something, without pressing it. The
    // table cases use this; the real presses go through click().
    bool acts(int row, int column) const { return page->delegate()->acts(cell(row, column)); }
    //! The members' identifiers of the rows, in order.
    QStringList ids() const
    {
        // Taken from the engine's items in the order of the reply, so comparing the list checks
        // the sorting too. A row without an objectId adds an empty text and does not shift the
        // others.
        QStringList shown;
        for (const QJsonObject &row : engine().items)
            shown << row.value("objectId").toString();
        return shown;
    }
    void click(int row, int column)
    {
        // The scroll has to come first: visualRect is relative to the viewport, and the centre of
        // a cell outside it would be a point where the click reaches nothing.
        table()->scrollTo(cell(row, column));
        const QRect box = table()->visualRect(cell(row, column));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, box.center());
    }

    // Declared before the window on purpose. Members are destroyed in reverse order, so the window
    // and the page inside it go first and the page's pointer to this state stays valid for as long
    // as the page lives.
    widget::BranchNotifier branchState;
    QWidget window;
    // Owned by the window, which became its parent when the layout took it in; it must not be
    // deleted separately.
    AntrenorlerdenMusteriler *page = nullptr;
};

// Splits the query into keys, for checks on one value that should not depend on the position of
// the others. The order of the keys is checked on the raw text instead.
QUrlQuery antrenorQuery(const testsupport::RecordedCall &call)
{
    return QUrlQuery(call.query);
}

// A real, decodable picture built in memory, so the avatar loads end with a picture and not with
// an error. The buffer must be open for writing before the image is saved into it.
QByteArray antrenorPng(const QColor &colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TstAntrenorlerdenMusteriler : public testsupport::ClientWireTest
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_server;

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<StandinFixture>();
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
    }
    void cleanupTestCase() { m_server.reset(); }

    // The first query goes out with the report's paging, the current branch, the empty coach and
    // the type "all", in that order; a filter change is only recorded, the next query sends it.
    void queryCarriesTheFilters()
    {
        TestApp app;
        QVERIFY(app.signIn(Staff::admin(), {.language = {}}));
        QVERIFY(recordRoutes());
        // One reply serves both requests: the coach list reads "results" and finds two coaches,
        // the report reads "result" and finds no rows.
        routes().answerSuccess(antrenorReply(
            {}, {antrenorCoach("c1", "Kaan Yıldız"), antrenorCoach("c2", "Derya Işık")}));
        AntrenorScreen screen;
        QTRY_VERIFY_WITH_TIMEOUT(screen.settled(), kLimit);
        // Exactly two requests, and their order counts: the coaches are asked for first, the rows
        // second.
        QCOMPARE(routes().count(), 2);
        QCOMPARE(routes().at(0).path, QStringLiteral("stravon-panel/staff/coach-list"));
        const testsupport::RecordedCall first = routes().at(1);
        QCOMPARE(first.method, QByteArray("GET"));
        QCOMPARE(first.path, QStringLiteral("stravon-panel/customer/antrenorlerden-musteriler"));
        // Compared as raw text, so the order of the keys and the empty coachId are checked as
        // well. The branch value is a JSON array in percent encoding: %5B%22b1%22%5D reads ["b1"].
        QCOMPARE(first.query,
                 QStringLiteral("limit=30&skip=0&branch=%5B%22b1%22%5D&coachId=&customerType=all"));

        // The coaches became the drop-down's choices after the all entry.
        QCOMPARE(screen.page->coachChoices().size(), 2);
        auto *coachFilter = screen.base()->findChild<widget::SParseDropDown *>("coachFilter");
        QVERIFY(coachFilter);
        // The empty value in front is the all entry, the same empty text that goes into the query
        // when no coach is chosen.
        QCOMPARE(coachFilter->offeredValues(), (QStringList{"", "c1", "c2"}));

        screen.page->setCoach(ServerRecord::fromJson(antrenorCoach("c2", "Derya Işık")));
        screen.page->setCustomerType(QStringLiteral("potansiyel"));
        // Two requests have gone out so far. If either setter sent a query by itself the count
        // would pass 2 within this time and the check would fail.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return routes().count() > 2; }));
        screen.page->refresh();
        // Two from the start plus one for the refresh. The coach list is not fetched again,
        // otherwise the last request could not be relied on to be the report.
        QTRY_COMPARE_WITH_TIMEOUT(routes().count(), 3, kLimit);
        QCOMPARE(antrenorQuery(routes().last()).queryItemValue("coachId"), QStringLiteral("c2"));
        QCOMPARE(antrenorQuery(routes().last()).queryItemValue("customerType"),
                 QStringLiteral("potansiyel"));
        // The filter shows the chosen coach.
        coachFilter = screen.base()->findChild<widget::SParseDropDown *>("coachFilter");
        // The filter is looked up again and the earlier pointer is not reused, so the check also
        // holds if the filter bar was rebuilt in the meantime.
        QCOMPARE(coachFilter->shownText(), QStringLiteral("Derya Işık"));

        // Every coach again: the key is still sent, empty.
        screen.page->setCoach(std::nullopt);
        // Clearing the coach must leave the other filter alone: the fragment checked below has the
        // empty coachId directly followed by the type chosen earlier, potansiyel.
        screen.page->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(routes().count(), 4, kLimit);
        QVERIFY(routes().last().query.contains(QLatin1String("&coachId=&customerType=potansiyel")));
    }

    // What a cell shows and whether pressing it does anything.
    void cells_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("acts");
        // The base row has neither a coach nor a number, so each case adds just the fields it is
        // about and the missing ones are cases of their own.
        const QJsonObject base{{"objectId", "m1"},
                               {"nameSurname", "Ece Polat"},
                               {"branchname", "Kadıköy"},
                               {"isCustomer", true}};
        // Works on a copy, so one case cannot change the base for the next. A key in extra
        // replaces the same key of the base.
        const auto with = [&base](QJsonObject extra) {
            QJsonObject row = base;
            for (auto it = extra.begin(); it != extra.end(); ++it)
                row.insert(it.key(), it.value());
            return row;
        };
        // Resolved while the data rows are built, before cells() makes its own application. The
        // comparison therefore depends on both running in the same language.
        const QString noCoach = Lang::txt("antrenor_yok");
        QTest::newRow("name opens the member")
            << base << int(CoachCustomerDelegate::Name) << QStringLiteral("Ece Polat") << true;
        // The name is still shown, but without an objectId there is no profile to open, so the
        // cell must not react.
        QTest::newRow("name without a member id")
            << QJsonObject{{"nameSurname", "Ece Polat"}} << int(CoachCustomerDelegate::Name)
            << QStringLiteral("Ece Polat") << false;
        QTest::newRow("branch") << base << int(CoachCustomerDelegate::Branch)
                                << QStringLiteral("Kadıköy") << false;
        QTest::newRow("no coach: the no-coach text")
            << base << int(CoachCustomerDelegate::Coach) << noCoach << false;
        QTest::newRow("coach with an id")
            << with({{"antrenoradi", "Kaan Yıldız"}, {"coachId", "c1"}})
            << int(CoachCustomerDelegate::Coach) << QStringLiteral("Kaan Yıldız") << true;
        QTest::newRow("coach name without an id is not pressed")
            << with({{"antrenoradi", "Kaan Yıldız"}}) << int(CoachCustomerDelegate::Coach)
            << QStringLiteral("Kaan Yıldız") << false;
        // The id is not empty here, yet it is no identifier: it repeats the text for a missing
        // coach. Testing for an empty id alone would make this cell open a profile that cannot
        // exist.
        QTest::newRow("coach id that is the no-coach text")
            << with({{"antrenoradi", noCoach}, {"coachId", noCoach}})
            << int(CoachCustomerDelegate::Coach) << noCoach << false;
        QTest::newRow("number is copied")
            << with({{"gsmNo", "+90 532 610 21 01"}}) << int(CoachCustomerDelegate::Phone)
            << QStringLiteral("+90 532 610 21 01") << true;
        QTest::newRow("empty number: a dash, no copy")
            << with({{"gsmNo", ""}}) << int(CoachCustomerDelegate::Phone) << QStringLiteral("-")
            << false;
        // Three spaces count as no number. A plain test for an empty text would show a blank cell
        // and let the spaces be copied.
        QTest::newRow("blank number: a dash, no copy")
            << with({{"gsmNo", "   "}}) << int(CoachCustomerDelegate::Phone) << QStringLiteral("-")
            << false;
        QTest::newRow("no number")
            << base << int(CoachCustomerDelegate::Phone) << QStringLiteral("-") << false;
    }
    void cells()
    {
        QFETCH(QJsonObject, row);
        QFETCH(int, column);
        QFETCH(QString, shown);
        QFETCH(bool, acts);
        TestApp app;
        QVERIFY(app.signIn(Staff::admin(), {.language = {}}));
        QVERIFY(recordRoutes());
        // The row under test is the whole reply, so it stands at row 0 and the column from the
        // data picks the cell.
        routes().answerSuccess(antrenorReply({row}));
        AntrenorScreen screen;
        QTRY_VERIFY_WITH_TIMEOUT(screen.settled() && screen.engine().items.size() == 1, kLimit);
        QCOMPARE(screen.text(0, column), shown);
        QCOMPARE(screen.acts(0, column), acts);
    }

    // The badge under the name stands only for a row that says it is a customer.
    void customerBadge_data()
    {
        QTest::addColumn<QJsonValue>("isCustomer");
        QTest::addColumn<bool>("badge");
        QTest::newRow("customer") << QJsonValue(true) << true;
        QTest::newRow("not a customer") << QJsonValue(false) << false;
        // Undefined stands for a row without the key at all, which JSON itself cannot express as a
        // value.
        QTest::newRow("not said") << QJsonValue(QJsonValue::Undefined) << false;
        // The text "true" must not give a badge. This fits QJsonValue::toBool, which returns its
        // default for anything that is not a boolean.
        QTest::newRow("a text is not a flag") << QJsonValue("true") << false;
    }
    void customerBadge()
    {
        QFETCH(QJsonValue, isCustomer);
        QFETCH(bool, badge);
        QJsonObject row{{"objectId", "m1"}, {"nameSurname", "Ece Polat"}};
        if (!isCustomer.isUndefined())
            row.insert("isCustomer", isCustomer);
        // Reads the row directly, with no page, sign-in or server, since the badge depends on this
        // flag alone.
        QCOMPARE(stravon::CoachCustomerRow::read(row).isCustomer, badge);
    }

    // Printing and the spreadsheet take the member's id, name, coach and number, "-" for what
    // is missing, and no translation.
    void printRow()
    {
        // The coach is missing and the number is empty, and both come out as "-". On screen the
        // same missing coach reads as the translated no-coach text, so the two must not share one
        // conversion.
        QCOMPARE(stravon::CoachCustomerRow::printRow(
                     {{"objectId", "m1"}, {"nameSurname", "Ece Polat"}, {"gsmNo", ""}}),
                 (QStringList{"m1", "Ece Polat", "-", "-"}));
        // This coach has no coachId, yet the name is printed: the id decides whether a cell can be
        // pressed, not what it says.
        QCOMPARE(stravon::CoachCustomerRow::printRow({{"objectId", "m2"},
                                                      {"nameSurname", "Can Aydemir"},
                                                      {"antrenoradi", "Burak Çelik"},
                                                      {"gsmNo", "+90 532 000 00 00"}}),
                 (QStringList{"m2", "Can Aydemir", "Burak Çelik", "+90 532 000 00 00"}));
    }

    // Pressing a name opens the member's profile, pressing a coach the coach's; a coach without
    // an identifier opens nothing; tapping a number puts it on the clipboard with the
    // "kopyalandi" notice, an empty one does neither.
    void pressesOpenAndCopy()
    {
        TestApp app;
        QVERIFY(app.signIn(Staff::admin(), {.language = {}}));
        QStringList opened;
        // Stands in for the program's profile pages and notes which id was asked for. It holds a
        // reference to the local list, so it must be taken out of the shared context before that
        // list goes away, which the last statement of this case does.
        core::AppContext::instance().getUserPage = [&opened](const QString &id) {
            opened << id;
            return new QWidget;
        };
        QVERIFY(recordRoutes());
        // The first row has everything, the second has a coach without an id and an empty number.
        // Pressing the same columns in both rows gives the two opposite outcomes.
        routes().answerSuccess(antrenorReply({QJsonObject{{"objectId", "m1"},
                                                          {"nameSurname", "Ece Polat"},
                                                          {"antrenoradi", "Kaan Yıldız"},
                                                          {"coachId", "c1"},
                                                          {"gsmNo", "+90 532 610 21 01"}},
                                              QJsonObject{{"objectId", "m2"},
                                                          {"nameSurname", "Can Aydemir"},
                                                          {"antrenoradi", "Burak Çelik"},
                                                          {"gsmNo", ""}}}));
        AntrenorScreen screen;
        QTRY_VERIFY_WITH_TIMEOUT(screen.settled() && screen.engine().items.size() == 2, kLimit);
        // A known text goes in first, otherwise an unchanged clipboard could not be told from one
        // that was overwritten.
        QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));

        // Each press that opens something is waited for before the next, so the order of the
        // recorded ids is certain: m1 for the member, then c1 for the coach.
        screen.click(0, CoachCustomerDelegate::Name);
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringList{"m1"}, kLimit);
        screen.click(0, CoachCustomerDelegate::Coach);
        QTRY_COMPARE_WITH_TIMEOUT(opened, (QStringList{"m1", "c1"}), kLimit);
        // The presses that must do nothing come before the one that copies. That way the clipboard
        // still holds the earlier text and the list of notices is still empty when they are
        // checked.
        screen.click(1, CoachCustomerDelegate::Coach);
        screen.click(1, CoachCustomerDelegate::Phone);
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return opened.size() > 2; }));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("önceki"));
        QVERIFY(widget::ToastLayer::of(screen.page)->toasts().isEmpty());

        screen.click(0, CoachCustomerDelegate::Phone);
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(),
                                  QStringLiteral("+90 532 610 21 01"), kLimit);
        const QList<widget::Toast *> toasts = widget::ToastLayer::of(screen.page)->toasts();
        // Exactly one notice: the press on the empty number before this one has left none behind.
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first()->text(), Lang::txt("kopyalandi"));
        // Removes the function that refers to this case's local list, so a later case cannot call
        // it after the list is gone.
        core::AppContext::instance().getUserPage = {};
    }

    // Administrators, managers and the two keys pass; anyone else sees the framework's refusal
    // naming both keys, and nothing is asked of the server, not even the coaches.
    void permission_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("administrator") << Staff::admin().fields() << true;
        QTest::newRow("manager") << Staff::manager().fields() << true;
        QTest::newRow("stravon-full") << Staff().grant("stravon-full").fields() << true;
        QTest::newRow("the report's key")
            << Staff().grant("stravon-antrenorlerdenMusteriler").fields() << true;
        QTest::newRow("another key of the module")
            << Staff().grant("stravon-profileAktifOturumlar").fields() << false;
        QTest::newRow("the customers module") << Staff().grant("musteri-full").fields() << false;
        // A key that is present but set to false counts as not held, so looking for the mere
        // presence of the key would let this person in.
        QTest::newRow("key granted false")
            << Staff().grant("stravon-antrenorlerdenMusteriler", false).fields() << false;
    }
    void permission()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, allowed);
        TestApp app;
        QVERIFY(app.signIn(staff, {.language = {}}));
        QVERIFY(recordRoutes());
        // The reply has a row for everyone, so an empty report can come only from the refusal and
        // not from an empty answer.
        routes().answerSuccess(antrenorReply({QJsonObject{{"objectId", "m1"}}}));
        AntrenorScreen screen;
        // Waits for loading alone, because the same line serves the people who are refused. Those
        // who are allowed in wait again below until their row has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.engine().loading, kLimit);
        if (allowed) {
            QTRY_COMPARE_WITH_TIMEOUT(screen.engine().items.size(), 1, kLimit);
            QVERIFY(!screen.engine().error);
            return;
        }
        // The refusal is the translated text, a space and the two keys joined by a comma. A
        // missing error becomes an empty text here, so the comparison fails with a readable
        // message instead of reading an empty optional.
        QCOMPARE(screen.engine().error.value_or(QString()),
                 Lang::txt("yetkisiz_islem") +
                     QStringLiteral(" stravon-full,stravon-antrenorlerdenMusteriler"));
        // The limit is zero and not one: neither the rows nor the coach list may be requested for
        // someone without the right.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return routes().count() > 0; }));
    }

    // Over the stand-in, as the administrator: the seeded coaches' customers by branch, coach
    // and customer type. Bostancı's seeded members include two with coaches (Emre Kılıç of Kaan
    // Yıldız, Can Aydemir of Burak Çelik, without a number) and one without (Selin Tahsildar);
    // Kadıköy's Selin Aksoy is Kaan Yıldız's too; the club's prospects Gizem Ak and Ozan Tekin
    // have no coach. A coach's list is exact; a list of every coach holds at least the members
    // named, and only members of the chosen branches and type (other modules seed members too).
    void overTheStandin_data()
    {
        QTest::addColumn<QStringList>("branches");
        QTest::addColumn<QString>("coachId");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("exact");
        const QStringList bostanci{"subeBostnc"};
        // The expected order is the order of the names in the reply: Can, Emre, Selin. Although
        // the list is not exact, the members named must still come in this order.
        QTest::newRow("Bostancı, every coach")
            << bostanci << QString() << "all"
            << QStringList{"musteriAntrenor02", "musteriAntrenor01", "tahsilatOrnek"} << false;
        QTest::newRow("Bostancı, Kaan Yıldız") << bostanci << "profilAntrenor"
                                               << "all" << QStringList{"musteriAntrenor01"} << true;
        // The two branches hold one member of this coach each, so the case fails if the query
        // sends just the first branch.
        QTest::newRow("two branches, Kaan Yıldız, members")
            << QStringList{"subeBostnc", "subeMerkez"} << "profilAntrenor"
            << "musteri" << QStringList{"musteriAntrenor01", "profilDolu"} << true;
        // An empty branch list means every branch. The expected list is empty and exact, which
        // shows that coach and type narrow the result together: the seeded prospects have no
        // coach.
        QTest::newRow("every branch, Kaan Yıldız, prospects")
            << QStringList{} << "profilAntrenor"
            << "potansiyel" << QStringList{} << true;
        QTest::newRow("every branch, every coach, prospects")
            << QStringList{} << QString() << "potansiyel"
            << QStringList{"musteriBulk02", "musteriBulk03"} << false;
        QTest::newRow("every branch, Burak Çelik")
            << QStringList{} << "userCoach1"
            << "all" << QStringList{"musteriAntrenor02"} << true;
    }
    void overTheStandin()
    {
        QFETCH(QStringList, branches);
        QFETCH(QString, coachId);
        QFETCH(QString, type);
        QFETCH(QStringList, expected);
        QFETCH(bool, exact);
        TestApp app;
        QVERIFY(app.signIn({.staff = Staff::admin(),
                            .as = {.userId = StandinFixture::kAdminUserId},
                            .sharedServer = m_server.get()},
                           {.language = {}}));
        // Starts on one branch and then has its branches replaced below, so a report that ignored
        // the filter and kept the current branch would be noticed.
        AntrenorScreen screen(QSize(1366, 768),
                              {antrenorBranch("subeMerkez"), antrenorBranch("subeAtashr"),
                               antrenorBranch("subeBostnc")},
                              antrenorBranch("subeMerkez"));
        QTRY_VERIFY_WITH_TIMEOUT(screen.settled(), kLimit);
        QVERIFY(!screen.engine().error);
        // The seeded coaches, by name.
        QStringList coaches;
        for (const ServerRecord &coach : screen.page->coachChoices())
            coaches << coach.objectId();
        // The whole list is compared in order, so a coach added to the seeded data has to be added
        // here as well.
        QCOMPARE(coaches, (QStringList{"userCoach1", "antrenorKdk1", "antrenorAts1",
                                       "profilAntrenor", "antrenorAts2"}));

        QList<ServerRecord> chosen;
        for (const QString &id : branches)
            chosen << antrenorBranch(id);
        // Branches, coach and type are all set before the single refresh further down. Setting
        // them is only recorded, so that one request carries all three.
        screen.base()->filters()->applyBranches(chosen);
        if (!coachId.isEmpty()) {
            // The coach is picked from the choices the server delivered and not built by hand. If
            // the id is not among them the optional stays empty and the case stops before
            // querying.
            std::optional<ServerRecord> coach;
            for (const ServerRecord &record : screen.page->coachChoices()) {
                if (record.objectId() == coachId)
                    coach = record;
            }
            QVERIFY(coach);
            screen.page->setCoach(coach);
        }
        screen.page->setCustomerType(type);
        // The server is shared, so its counter also holds the requests of earlier cases and of
        // this page's first load. Waiting for settled() alone could pass on the first load's rows,
        // before the refresh has even reached the server.
        const int before = m_server->requestCount("antrenorlerden-musteriler");
        screen.page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestCount("antrenorlerden-musteriler") > before &&
                                     screen.settled(),
                                 kLimit);
        QVERIFY(!screen.engine().error);
        const QStringList ids = screen.ids();
        // The total has to match the rows received, so these results must fit on the first page.
        // Seeding more members than one page holds would break this line although the filter still
        // works.
        QCOMPARE(screen.engine().totalCount, qint64(ids.size()));
        if (exact) {
            QCOMPARE(ids, expected);
        } else {
            // Drops members seeded for other modules but keeps the order of the reply. A list of
            // Can, a stranger, Emre and Selin becomes Can, Emre, Selin and matches.
            QStringList named;
            for (const QString &id : ids) {
                if (expected.contains(id))
                    named << id;
            }
            QCOMPARE(named, expected);
            for (const QJsonObject &row : screen.engine().items) {
                // The default of true makes a row without the flag fail: a prospect has to be
                // marked as not a customer, not merely lack the mark.
                if (type == QLatin1String("potansiyel"))
                    QCOMPARE(row.value("isCustomer").toBool(true), false);
                // The branch name can be checked when a single branch was chosen; with several or
                // none the rows may carry different names.
                if (branches == QStringList{"subeBostnc"})
                    QCOMPARE(row.value("branchname").toString(), QStringLiteral("Bostancı Şube"));
            }
        }

        // Gives -1 when the filters leave this member out. The cell checks then simply do not
        // apply; whether the member should be there was settled by the comparison above.
        const int emre = int(screen.ids().indexOf("musteriAntrenor01"));
        if (emre >= 0) {
            QCOMPARE(screen.text(emre, CoachCustomerDelegate::Coach),
                     QStringLiteral("Kaan Yıldız"));
            QCOMPARE(screen.text(emre, CoachCustomerDelegate::Branch),
                     QStringLiteral("Bostancı Şube"));
            QVERIFY(screen.acts(emre, CoachCustomerDelegate::Coach));
            QVERIFY(screen.acts(emre, CoachCustomerDelegate::Phone));
        }
        // Can Aydemir has a coach but no number, so both the name and the dash are checked on real
        // seeded data.
        const int can = int(screen.ids().indexOf("musteriAntrenor02"));
        if (can >= 0) {
            QCOMPARE(screen.text(can, CoachCustomerDelegate::Coach), QStringLiteral("Burak Çelik"));
            QCOMPARE(screen.text(can, CoachCustomerDelegate::Phone), QStringLiteral("-"));
        }
        // Selin Tahsildar has no coach: the cell shows the no-coach text and must not react to a
        // press.
        const int without = int(screen.ids().indexOf("tahsilatOrnek"));
        if (without >= 0) {
            QCOMPARE(screen.text(without, CoachCustomerDelegate::Coach), Lang::txt("antrenor_yok"));
            QVERIFY(!screen.acts(without, CoachCustomerDelegate::Coach));
        }
    }

    // A coach list that fails leaves the drop-down with its all entry alone; the report still
    // runs for every coach.
    void failedCoachListStillReports()
    {
        TestApp app;
        QVERIFY(app.signIn({.staff = Staff::admin(),
                            .as = {.userId = StandinFixture::kAdminUserId},
                            .sharedServer = m_server.get()},
                           {.language = {}}));
        standin::Injection injection;
        injection.method = "GET";
        injection.path = QStringLiteral("/api/100200/stravon-panel/staff/coach-list");
        injection.status = 500;
        injection.body = QJsonObject{{"success", false}, {"error", "Sunucu hatası"}};
        // Fails one request and is then used up, so the other cases on the shared server get the
        // normal coach list.
        injection.times = 1;
        // Must happen before the page is built, because the coach list is the first thing the page
        // asks for.
        m_server->server().inject(injection);
        AntrenorScreen screen(QSize(1366, 768), {antrenorBranch("subeBostnc")},
                              antrenorBranch("subeBostnc"));
        QTRY_VERIFY_WITH_TIMEOUT(screen.settled(), kLimit);
        // The failed coach list must not show up as an error of the report, which has its own
        // request and gets an answer.
        QVERIFY(!screen.engine().error);
        QVERIFY(screen.page->coachChoices().isEmpty());
        auto *coachFilter = screen.base()->findChild<widget::SParseDropDown *>("coachFilter");
        QCOMPARE(coachFilter->offeredValues(), QStringList{""});
        // Checks that these three are present and not the exact list, since other modules seed
        // members in this branch too.
        for (const char *id : {"musteriAntrenor01", "musteriAntrenor02", "tahsilatOrnek"})
            QVERIFY2(screen.ids().contains(QLatin1String(id)), id);
    }

    // The stand-in's own checks: the client's permission rule, the coach list for staff, an
    // unknown customer type refused.
    void routeGuards_data()
    {
        // The same valid request goes out for every caller it is paired with, so a difference in
        // status can come only from the caller's rights.
        const RouteRequest report{"the report", "GET",
                                  "stravon-panel/customer/antrenorlerden-musteriler?limit=0&skip="
                                  "0&coachId=&customerType=all"};
        const RouteCaller manager{"manager", Staff::manager()};
        // The unknown customer type is sent by a manager, who has the right, so its 400 cannot be
        // confused with a refusal. The caller without keys is refused the report with 403 but gets
        // the coach list with 200.
        addRouteRightsRows({
            {RouteCaller::holding("no key", {}), report, 403},
            {{"another key of the module", Staff().grant("stravon-profileAktifOturumlar")},
             report,
             403},
            {{"the report's key", Staff().grant("stravon-antrenorlerdenMusteriler")}, report, 200},
            {{"stravon-full", Staff().grant("stravon-full")}, report, 200},
            {manager, report, 200},
            {manager,
             {"an unknown customer type", "GET",
              "stravon-panel/customer/antrenorlerden-musteriler?customerType=x"},
             400},
            {RouteCaller::holding("no key", {}),
             {"the coaches", "GET", "stravon-panel/staff/coach-list"},
             200},
        });
    }
    // A refusal says in the user's words what is missing.
    void routeGuards()
    {
        HttpResult answer;
        // Sends the request of the current data row, checks its status and hands back the answer.
        // What remains here is the wording of a refusal; rows that end in 200 or 400 need nothing
        // more.
        m_server->checkRouteRight(&answer);
        if (answer.status == 403)
            QCOMPARE(answer.json.value("error").toString(),
                     QStringLiteral("Antrenörlerden müşteriler raporunu görme yetkiniz yok."));
    }

    // The members' pictures are fetched for the rows on screen only: a table of 3,000 members
    // with a picture each asks for the first screen's, then, scrolled to the end, the last
    // screen's, and never for the rows in between.
    void picturesOnlyForRowsOnScreen()
    {
        TestApp app;
        QVERIFY(app.signIn(Staff::admin(), {.language = {}}));
        testsupport::LoopbackFileServer media;
        QVERIFY(media.listen());
        // The rows carry relative paths such as avatar/u0.png, which resolve against this address.
        // The server must be listening before its address can be asked for.
        core::AppContext::instance().mediaServerUrl = media.url(QString()).toString();
        auto *network = new QNetworkAccessManager(qApp);
        widget::NetworkImage::setNetworkAccess(network);
        // A picture left in memory by an earlier case would be shown without a request and make
        // the counts below come out too low.
        widget::NetworkImage::clearMemoryCache();
        const int count = 3000;
        QJsonArray items;
        for (int i = 0; i < count; ++i) {
            const QString path = QStringLiteral("avatar/u%1.png").arg(i);
            // The picture is the same for all members; the number in the path is what ties a
            // request back to its row.
            media.setRoute(u'/' + path, {.contentType = "image/png", .body = antrenorPng(Qt::red)});
            items.append(QJsonObject{{"objectId", QStringLiteral("m%1").arg(i)},
                                     {"nameSurname", QStringLiteral("Üye %1").arg(i)},
                                     {"avatarUrl", path}});
        }
        QVERIFY(recordRoutes());
        routes().answerSuccess(antrenorReply(items));
        AntrenorScreen screen;
        // Asks for all members in one list, so scrolling to the end passes over thousands of rows
        // without another page being requested in between.
        screen.base()->filters()->chooseListLimit(QStringLiteral("all"));
        screen.page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(screen.settled() && screen.engine().items.size() == count, kLimit);
        report::ReportTableView *table = screen.table();
        // First and last row touching the viewport, partly visible ones included. rowAt gives -1
        // when the last pixel lies below the final row, and then the last row of the model is
        // meant.
        const auto rowsOnScreen = [table] {
            const int first = table->rowAt(0);
            int last = table->rowAt(table->viewport()->height() - 1);
            if (last < 0)
                last = table->model()->rowCount() - 1;
            return std::pair{first, last};
        };
        // The table lays out the rows of a reply on a later turn of the event loop: until then
        // no row stands at the top of its viewport.
        QTRY_VERIFY_WITH_TIMEOUT(
            table->rowAt(0) == 0 && table->rowAt(table->viewport()->height() - 1) > 0, kLimit);
        QVERIFY(laidOut(&screen.window));
        const auto [top, topEnd] = rowsOnScreen();
        const int shown = topEnd - top + 1;
        // Guards the meaning of the case: a table with almost no rows on screen, or one so tall
        // that it shows a large part of the list, would prove nothing about loading on demand.
        QVERIFY(shown > 3 && shown < 40);
        widget::VisibleAvatarStore *avatars = screen.page->avatars();
        // The count has to be exact. Rows 0 to 9 on screen would mean 10 loads: fewer leaves a
        // visible member without a picture, more means rows outside the view were fetched.
        QTRY_COMPARE_WITH_TIMEOUT(avatars->startedLoads(), shown, kLimit);
        // The first loads must be finished before scrolling, so that none of them is still under
        // way when its row leaves the screen.
        QTRY_VERIFY_WITH_TIMEOUT(avatars->runningLoads() == 0, kLimit);
        QVERIFY(avatars->picture(QStringLiteral("avatar/u%1.png").arg(top)));

        table->scrollToBottom();
        const auto [bottom, bottomEnd] = rowsOnScreen();
        QCOMPARE(bottomEnd, count - 1);
        // The counter runs on from the first screen, so the two screens are added up: 10 rows at
        // the top and 10 at the end give 20. The sum is right because fewer than 40 of 3,000 rows
        // show at once and the two ranges cannot overlap.
        QTRY_COMPARE_WITH_TIMEOUT(avatars->startedLoads(), shown + (bottomEnd - bottom + 1),
                                  kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(avatars->runningLoads() == 0, kLimit);
        QVERIFY(testsupport::expectNothingFor(
            50ms, [&] { return avatars->startedLoads() > shown + (bottomEnd - bottom + 1); }));
        // The counters come from the client, these requests from the server, so a download that
        // went past the avatar store would be caught here.
        for (const testsupport::RawRequest &request : media.requests()) {
            // Takes the row number out of the path: /avatar/u2999.png is cut after its first u,
            // leaving 2999.png, then before the dot, leaving 2999.
            const int index =
                QString::fromUtf8(request.target).section(u'u', 1).section(u'.', 0, 0).toInt();
            QVERIFY2((index >= top && index <= topEnd) || (index >= bottom && index <= bottomEnd),
                     request.target.constData());
        }
        // The network access is shared by all images, so it is withdrawn before the manager is
        // deleted. The cache is emptied as well, to keep these pictures out of later cases.
        widget::NetworkImage::setNetworkAccess(nullptr);
        widget::NetworkImage::clearMemoryCache();
        network->deleteLater();
    }

    // The page on a laptop and on a narrow window, in Turkish and in Arabic: the two filters of
    // the page stand in the filter bar, the table keeps its columns (the narrow one scrolls
    // sideways).
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        TestApp app;
        QVERIFY(app.signIn(Staff::admin(), {.language = {}}));
        // After the fresh context, which starts in Turkish.
        const testsupport::LanguageScope scope(language);
        QVERIFY(recordRoutes());
        // Three different rows: one complete, one with a coach that cannot be opened and an empty
        // number, and one prospect without a coach. Together they bring most of the cell variants
        // onto one picture.
        routes().answerSuccess(antrenorReply({QJsonObject{{"objectId", "m1"},
                                                          {"nameSurname", "Ece Polat"},
                                                          {"isWoman", true},
                                                          {"branchname", "Kadıköy Merkez Şube"},
                                                          {"isCustomer", true},
                                                          {"antrenoradi", "Kaan Yıldız"},
                                                          {"coachId", "c1"},
                                                          {"gsmNo", "+90 532 610 21 01"}},
                                              QJsonObject{{"objectId", "m2"},
                                                          {"nameSurname", "Can Aydemir"},
                                                          {"branchname", "Bostancı Şube"},
                                                          {"isCustomer", true},
                                                          {"antrenoradi", "Burak Çelik"},
                                                          {"gsmNo", ""}},
                                              QJsonObject{{"objectId", "m3"},
                                                          {"nameSurname", "İrem Sarı"},
                                                          {"isWoman", true},
                                                          {"branchname", "Ataşehir Şube"},
                                                          {"isCustomer", false},
                                                          {"gsmNo", "+90 533 000 11 22"}}},
                                             {antrenorCoach("c1", "Kaan Yıldız")}));
        AntrenorScreen screen(size);
        QTRY_VERIFY_WITH_TIMEOUT(screen.settled() && screen.engine().items.size() == 3, kLimit);
        // Both filters are found by object name, so renaming them in the page would make these
        // lines fail although the filters are still shown.
        QVERIFY(screen.base()->findChild<QWidget *>("antrenorler"));
        QVERIFY(screen.base()->findChild<QWidget *>("musteri_tipi"));
        QCOMPARE(screen.table()->model()->columnCount(), 5);
        // A lower bound for every column, on the narrow window too: the table has to scroll
        // sideways there and may not squeeze a column until it is unreadable.
        for (int column = 0; column < 5; ++column)
            QVERIFY(screen.table()->columnWidth(column) >= 50);
        QCOMPARE(screen.table()->model()->headerData(3, Qt::Horizontal).toString(),
                 Lang::txt("antrenor_adi"));
        // Without the directory the case ends after its checks. With it, the layout is waited for
        // before the window is captured, and size and language go into the file name so the data
        // rows do not overwrite each other's pictures.
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            QVERIFY(laidOut(&screen.window));
            screen.window.grab().save(renders +
                                      QStringLiteral("/antrenorlerden-musteriler-%1x%2-%3.png")
                                          .arg(size.width())
                                          .arg(size.height())
                                          .arg(language));
        }
    }
};

// Creates the QApplication that the widgets need before any case runs, then runs the private slots
// above in the order they are declared.
QTEST_MAIN(TstAntrenorlerdenMusteriler)
#include "tst_antrenorlerden_musteriler.moc"
