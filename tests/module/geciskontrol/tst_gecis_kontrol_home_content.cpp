// The entry-control dashboard over the stand-in: the figures of a recorded answer (bars, rings,
// the latest passes with their refused and direction-less rows, the long stays written in hours
// and minutes), the counts that are not whole numbers, the cards each permission shows, the
// grid at three widths, the profile taps, a late answer for the branch left behind, and a failed
// answer shown as a failure with a working "tekrar_dene".

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/geciskontrol/view/page/gecis_kontrol_home_content.h"
#include "page/page_shell.h"
#include "shell/api_error_widget.h"
#include "shell/app_root.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "template/template.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget/chart/column_chart.h"
#include "widget/chart/ring_chart.h"
#include "widget/display/display_components.h"
#include "widget/display/shrink_label.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table.h"

#include <QAbstractButton>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>

using namespace testsupport;
using geciskontrol::ChartData;
using geciskontrol::GecisKontrolHomeContent;
using namespace std::chrono_literals;

namespace {

// These ids work as objectIds in the branch list. kMerkez is what startProgram selects unless told
// otherwise, and its seeded passes fill the table with 15 rows; the late-answer case relies on
// that contrast with a branch whose table would be empty.
const QString kMerkez = QStringLiteral("subeMerkez");
const QString kAtasehir = QStringLiteral("subeAtashr");
//! A branch without passes.
const QString kBostanci = QStringLiteral("subeBostnc");
// One endpoint is spelled twice: requestCount is asked with this short form, while an Injection is
// matched with the full path below, prefix included. If the endpoint changes, both must change
// together, or the counts and the injected answers stop meeting the same request.
const QString kHomePath = QStringLiteral("stravon-gecis-kontrol/home-page");
const QString kHomeFullPath = QStringLiteral("/api/100200/stravon-gecis-kontrol/home-page");
// In milliseconds, as qWaitFor and the QTRY macros take it. It is an upper limit of ten seconds,
// not a delay: a wait ends as soon as its condition holds.
constexpr int kWait = 10000;

// The id doubles as the name. The branch texts expected in the table come from the passes' own
// "branchName", so a cell showing "subeMerkez" would mean the text was taken from this record
// instead.
core::ServerRecord branchRecord(const QString &id)
{
    return core::ServerRecord(QStringLiteral("Sube"), QJsonObject{{QStringLiteral("objectId"), id},
                                                                  {QStringLiteral("name"), id}});
}

// Malformed text raises nothing here: fromJson then yields a null document and object() an empty
// object. A slip in the literal below therefore shows up as missing figures and rows in the tests,
// not as a parse error.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The moment is written in UTC with its "Z", so the reader's time zone does not shift it.
// isoAgo(125) goes back 60 * 125 = 7500 seconds; the cast makes the product 64-bit, as addSecs
// expects.
QString isoAgo(int minutes)
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(-60 * qint64(minutes))
        .toString(Qt::ISODateWithMs);
}

// A fixed UTC time, given to the first pass only. The expected cell texts are derived from it
// through toLocalTime, so the test does not depend on the machine's time zone.
const QString kPassAt = QStringLiteral("2026-03-07T06:05:00.000Z");

// A home-page answer as the server sends it: bars 3, 5, 8; rings 2 and 1 around 4 (not 3: the
// server's own total); five passes (an entry, a refused exit whose package is not among the
// member's, one without direction, a refused one without direction, a plain exit) and one long
// stay of 2 hours 5 minutes.
QJsonObject recordedResult()
{
    // The two times are left out of the literal and filled in below. "packetData" carries the name
    // "yok sayılır" for the same id "up1" as the Fitness entry in "packets", so a table that read
    // the wrong source would show that text. "upX" matches no entry of the second pass's packets.
    QJsonObject result = parse(R"({
        "bugun": {"female_count": 3, "male_count": 5, "total": 8},
        "tesisYogunluk": {"female_count": 2, "male_count": 1, "total_inside": 4},
        "lastPass": [
            {"objectId": "p1", "direction": "in", "onError": false, "personId": "musteri001",
             "person": "musteri001", "userPackId": "up1", "branchName": "Kadıköy Merkez Şube",
             "turnstile": "turnikeAnaGiris",
             "personData": {"__className": "_User", "objectId": "musteri001",
                            "nameSurname": "Zeynep Kaya"},
             "turnsitledata": {"__className": "GymTurnstile", "objectId": "turnikeAnaGiris",
                               "nameSurname": "Ana Giriş"},
             "packetData": {"objectId": "up1", "name": "yok sayılır"},
             "data": {"name": "Zeynep Kaya", "avatar": "",
                      "packets": [{"packId": "up0", "name": "Pilates"},
                                  {"packId": "up1", "name": "Fitness 12 Ay"}]}},
            {"objectId": "p2", "direction": "out", "onError": true, "personId": "musteri006",
             "userPackId": "upX",
             "data": {"name": "Kerem Aydın",
                      "error_message": "Ödenmemiş borç nedeniyle geçiş engeli.",
                      "packets": [{"packId": "up2", "name": "Yüzme"}]}},
            {"objectId": "p3", "onError": false, "personId": "musteri007",
             "data": {"name": "Selin Ak"}},
            {"objectId": "p4", "onError": true, "data": {"error_message": "Kart tanınmadı."}},
            {"objectId": "p5", "direction": "out", "onError": false, "personId": "musteri002",
             "branchName": "Ataşehir Şube", "data": {"name": "Emre Çelik"}}
        ],
        "uzunIceridekinler": [
            {"__className": "_User", "objectId": "musteri001", "nameSurname": "Zeynep Kaya",
             "isWoman": true, "avatarUrl": ""}
        ]})");
    // Qt's JSON types are values: at() and toObject() hand out copies. The changed pass must
    // therefore be put back into the array and the array back into the result; leaving out either
    // step would leave the answer without "createdAt".
    QJsonArray passes = result.value(QStringLiteral("lastPass")).toArray();
    QJsonObject first = passes.at(0).toObject();
    first.insert(QStringLiteral("createdAt"), kPassAt);
    passes.replace(0, first);
    result.insert(QStringLiteral("lastPass"), passes);
    QJsonArray stays = result.value(QStringLiteral("uzunIceridekinler")).toArray();
    QJsonObject stay = stays.at(0).toObject();
    // 125 minutes is 2 * 60 + 5, which the card must write as "2 saat 5 dk". The time is relative
    // to now because the elapsed text is; part minutes are cut off, so the text holds for just
    // under a minute after this call.
    stay.insert(QStringLiteral("lastPass"), isoAgo(125));
    stays.replace(0, stay);
    result.insert(QStringLiteral("uzunIceridekinler"), stays);
    return result;
}

// The same figures without passes and long stays.
QJsonObject quietResult(bool withLongStayList)
{
    // The bars and rings stay as in the recorded answer, so a case using this can still wait for
    // the body and compare the table's width with the two chart cards above it.
    QJsonObject result = recordedResult();
    result.insert(QStringLiteral("lastPass"), QJsonArray());
    // Two forms of "nobody stayed long": an empty array, or no key at all. Both must leave the
    // long-stay card out, which quietDayKeepsHeaderAndFullRow checks with one row type for each.
    if (withLongStayList)
        result.insert(QStringLiteral("uzunIceridekinler"), QJsonArray());
    else
        result.remove(QStringLiteral("uzunIceridekinler"));
    return result;
}

// A content whose later queries can be held back (the first one, made while it is being built,
// is the base class's).
class HeldContent : public GecisKontrolHomeContent
{
public:
    using GecisKontrolHomeContent::GecisKontrolHomeContent;
    // Public so that a test can arm it between two branch changes. Since the constructor's query
    // does not come through the override, holdNext() called right after construction catches the
    // first branch change, not the initial load.
    AnswerHold hold;
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override
    {
        // The base query is evaluated first, as the argument, and a QCoro task starts running when
        // it is called. So the hold delays the answer on its way back to the content, not the
        // start of the request, which is what a late server answer looks like.
        return hold.pass(GecisKontrolHomeContent::query(std::move(branch)));
    }
};

// Null when the content was built without the frame, as happens for staff refused "homeContent";
// cardsPerPermission checks for exactly that.
widget::BranchSelectorWidget *frameOf(QWidget &content)
{
    return content.findChild<widget::BranchSelectorWidget *>();
}

// Without a frame this fails at once instead of waiting the full time. Otherwise qWaitFor keeps
// the event loop running, which the network reply and the coroutines need to make progress. The
// frame is looked up once, so it must stay alive during the wait.
bool waitForState(QWidget &content, widget::BranchSelectorWidget::State state)
{
    widget::BranchSelectorWidget *frame = frameOf(content);
    return frame && QTest::qWaitFor([frame, state] { return frame->state() == state; }, kWait);
}

// Body tells that an answer was accepted, not that a card exists: a user with none of the card
// keys and no long stays reaches this state with an empty page.
bool waitForBody(QWidget &content)
{
    return waitForState(content, widget::BranchSelectorWidget::State::Body);
}

// Cards are found by object name, whether or not the window is shown, and listed in the fixed
// order below instead of their order on screen. Expected lists in the tests must follow that
// order.
QStringList shownCards(QWidget &content)
{
    QStringList cards;
    for (const char *name :
         {"gecisBugunCard", "gecisTesisteCard", "gecisSonGecislerCard", "gecisUzunKalanlarCard"}) {
        if (content.findChild<QWidget *>(QString::fromLatin1(name)))
            cards.append(QString::fromLatin1(name));
    }
    return cards;
}

// Null when the card is not there, be it for a missing permission or a failed answer; the failure
// case uses this to prove that no table was built.
widget::ResponsiveTable *tableOf(QWidget &content)
{
    return content.findChild<widget::ResponsiveTable *>(QStringLiteral("gecisSonGecislerTable"));
}

// Builds the widget of a table cell (row counted without the header row) for inspection.
std::unique_ptr<QWidget> cellWidget(widget::ResponsiveTable *table, int item, int column)
{
    // When the header is itself a model row, it takes row 0 and the passes move down by one: item
    // 0 is then row 1 and item 4 row 5. Otherwise item and row are the same number.
    const widget::TableCell *cell =
        table->model()->cell(table->model()->headerInRows() ? item + 1 : item, column);
    // A cell may be out of range or carry plain text without a widget builder. The empty pointer
    // lets the caller's check fail instead of the call crashing.
    if (!cell || !cell->widget)
        return {};
    // The cell holds a function that makes a widget, so this is a fresh one owned by the caller,
    // not the one on screen. It is good for reading texts and colours; clicks that must reach the
    // navigator go to the view's own button.
    return std::unique_ptr<QWidget>(cell->widget());
}

QString labelText(QWidget *root, const QString &name)
{
    auto *label = root ? root->findChild<QLabel *>(name) : nullptr;
    // findChild looks at descendants only, so a cell that consists of nothing but the label needs
    // this second look at the root itself.
    if (!label && root && root->objectName() == name)
        label = qobject_cast<QLabel *>(root);
    return label ? label->text() : QStringLiteral("<none>");
}

// Widgets from cellWidget are never shown, and Qt polishes a widget only before its first showing.
// Until then colours set by the style may not have reached the palette, so polishing is forced
// before the reading.
QColor labelColor(QLabel *label)
{
    label->ensurePolished();
    return label->palette().color(QPalette::WindowText);
}

} // namespace

// One server runs for the whole class, while the signed-in program is built anew by startProgram
// in each case that shows the content and taken down in cleanup. The order inside a case matters:
// sign in, inject the answer, then construct the content, because the constructor already asks for
// the figures. An answer injected later would miss that first request and the seeded data would be
// shown.
class TestGecisKontrolHomeContent : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Declared after the server, so it is destroyed before it: signIn is given a raw pointer to
    // the shared server, which therefore has to outlive this member.
    TestApp m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;

    // A themed program with the branch frame and the error panel installed, `staff` signed in
    // (the stand-in sees the demo administrator's session), both branches listed and `selected`
    // chosen.
    void startProgram(const QJsonObject &staff, const QString &selected = kMerkez)
    {
        // A failing QVERIFY returns from this helper only, not from the test that called it.
        // Callers therefore ask QTest::currentTestFailed() right afterwards and leave; without
        // that a case would go on with no session or no branch.
        QVERIFY(m_app.signIn({.staff = staff, .sharedServer = m_standin.get()}, {.language = {}}));
        auto &c = core::AppContext::instance();
        // AppContext is one instance for the whole process and lives on between cases. Without the
        // clear, each call would add another branch module to those left by earlier cases.
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        widget::BranchNotifier *branches = branch::branchNotifier();
        // The notifier is asked for only after the branch module, the shell and AppNotifiers are
        // in place. A null here ends the setup before the list below is written through it.
        QVERIFY(branches);
        branches->setTesisler(
            {branchRecord(kMerkez), branchRecord(kAtasehir), branchRecord(kBostanci)});
        // The branch is chosen before a content exists, so the query made during construction
        // already has one. Later changes within a test go through setTesis, which makes the living
        // content ask again.
        branches->presetTesis(branchRecord(selected));
    }

    // The next home-page answer is `result` as the server's success envelope.
    void answerNextWith(const QJsonObject &result)
    {
        // The method and the full path decide which request is met. With times at 1, only the
        // first such request gets this answer and the next is served from the seeded data, so a
        // content that asked twice would end up showing other figures.
        standin::Injection answer;
        answer.method = "GET";
        answer.path = kHomeFullPath;
        answer.status = 200;
        // The content is handed the inner "result" object, so the figures must sit one level down
        // inside the envelope.
        answer.body =
            QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("result"), result}};
        answer.times = 1;
        m_standin->server().inject(answer);
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        // A failure here makes QtTest skip the test functions altogether, with the fixture's error
        // text as the reason, instead of letting each one run into its timeout.
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        // The server outlives the case, and an injected answer can be left over: in the "no
        // homeContent" row it is set but never asked for. It must not be waiting for the next
        // case's first request.
        m_standin->server().resetTestControl();
        // The reverse of the setup: startProgram creates the notifiers on top of the signed-in
        // program, so they go first.
        m_notifiers.reset();
        m_app.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // A count is the whole number its text form reads; a fraction or other text is 0. The
    // outer ring is the server's total, not the sum of the inner ring.
    void readsCounts_data()
    {
        // The column holds raw JSON text, quotes included, so one table can cover numbers,
        // strings, null and booleans as the server would send them.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("count");
        QTest::newRow("number") << QByteArray("3") << 3;
        QTest::newRow("decimal text of an integer") << QByteArray(R"("7")") << 7;
        // Written as 25.0 the value is still a JSON number equal to 25, so it counts. 2.5 is not
        // whole and gives 0; it is neither cut to 2 nor rounded to 3.
        QTest::newRow("whole number as 25.0") << QByteArray("25.0") << 25;
        QTest::newRow("fraction") << QByteArray("2.5") << 0;
        QTest::newRow("fraction as text") << QByteArray(R"("2.5")") << 0;
        QTest::newRow("other text") << QByteArray(R"("abc")") << 0;
        QTest::newRow("null") << QByteArray("null") << 0;
        QTest::newRow("boolean") << QByteArray("true") << 0;
    }
    void readsCounts()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, count);
        // The value goes into two places, so each row checks both readers. For 3 the reply is
        // {"bugun": {"female_count": 3, "male_count": 5}, "tesisYogunluk": {"total_inside": 3}}.
        const QByteArray reply = R"({"bugun": {"female_count": )" + value +
                                 R"(, "male_count": 5}, "tesisYogunluk": {"total_inside": )" +
                                 value + "}}";
        const QJsonObject result = QJsonDocument::fromJson(reply).object();
        // A value that broke the JSON would leave an empty object, where the counts are simply
        // absent. This check reports that cause before the comparisons fail for a reason harder to
        // read.
        QVERIFY(!result.isEmpty());
        const QList<ChartData> today = geciskontrol::todayPassPoints(result);
        // "total" is not in the reply, and the expected bar is 0, not count + 5: the total bar is
        // read, never added up. An absent field counts as 0, just like an unreadable one.
        QCOMPARE(today, (QList<ChartData>{{QStringLiteral("Kadın"), count},
                                          {QStringLiteral("Erkek"), 5},
                                          {QStringLiteral("Toplam"), 0}}));
        const QList<ChartData> inside = geciskontrol::insideNowPoints(result);
        QCOMPARE(inside, (QList<ChartData>{{QStringLiteral("Kadın"), 0},
                                           {QStringLiteral("Erkek"), 0},
                                           {QStringLiteral("Toplam"), count}}));
    }

    // The recorded answer through the stand-in: the bars, the rings, every pass row and the
    // long stay as the user sees them.
    void showsRecordedAnswer()
    {
        startProgram(Staff::admin());
        if (QTest::currentTestFailed())
            return;
        // This has to come before the content on the next line, whose constructor sends the
        // request this answer is meant for.
        answerNextWith(recordedResult());
        GecisKontrolHomeContent content;
        content.resize(1366, 900);
        // Shown so that the layout gives the charts real sizes; the bar rectangles and tooltips
        // further down are taken from the drawn positions.
        content.show();
        QVERIFY(waitForBody(content));
        QCOMPARE(shownCards(content),
                 (QStringList{"gecisBugunCard", "gecisTesisteCard", "gecisSonGecislerCard",
                              "gecisUzunKalanlarCard"}));

        // Today's passes: one horizontal series of three bars, labelled inside, no legend.
        auto *bars = content.findChild<widget::ColumnChart *>(QStringLiteral("gecisBugunChart"));
        QVERIFY(bars);
        QCOMPARE(bars->orientation(), Qt::Horizontal);
        QVERIFY(bars->valueLabelsInside());
        QCOMPARE(bars->height(), 200);
        QCOMPARE(bars->categories(), (QStringList{"Kadın", "Erkek", "Toplam"}));
        QCOMPARE(bars->series().size(), 1);
        QCOMPARE(bars->series().at(0).values, (QList<double>{3, 5, 8}));
        // The colours are read with value(), which gives an invalid QColor when the list is too
        // short. A missing colour then fails its comparison, where at() would stop the program.
        const QList<QColor> pointColors = bars->series().at(0).pointColors;
        QCOMPARE(pointColors.value(0), widget::SAvatar::accentColor(true));
        QCOMPARE(pointColors.value(1), widget::SAvatar::accentColor(false));
        QCOMPARE(pointColors.value(2), widget::style::scheme().primary);
        // The arguments are series and category, so (0, 0) is the first bar and (0, 2) the total.
        // The rectangle must not be empty, or its centre would be no point on the bar and the
        // tooltip check would prove nothing.
        const QRectF kadinBar = bars->columnRect(0, 0);
        QVERIFY(!kadinBar.isEmpty());
        QCOMPARE(bars->tooltipAt(kadinBar.center().toPoint()), QStringLiteral("Kadın: 3"));
        QCOMPARE(bars->tooltipAt(bars->columnRect(0, 2).center().toPoint()),
                 QStringLiteral("Toplam: 8"));

        // Inside now: 2 and 1 on the inner ring, the server's 4 alone on the outer one.
        auto *rings = content.findChild<widget::RingChart *>(QStringLiteral("gecisTesisteChart"));
        QVERIFY(rings);
        QCOMPARE(rings->height(), 200);
        // Index 0 is the inner ring, from half the radius to 0.8 of it, and index 1 the outer one
        // from 0.8 to the edge. They meet at 0.8 without a gap, so changing one bound means
        // changing the other.
        const QList<widget::RingChartRing> shown = rings->rings();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).innerRatio, 0.5);
        QCOMPARE(shown.at(0).outerRatio, 0.8);
        QCOMPARE(shown.at(1).innerRatio, 0.8);
        QCOMPARE(shown.at(1).outerRatio, 1.0);
        QCOMPARE(shown.at(0).slices.size(), 2);
        QCOMPARE(shown.at(1).slices.size(), 1);
        QCOMPARE(rings->dataLabel(0, 0), QStringLiteral("2"));
        QCOMPARE(rings->dataLabel(0, 1), QStringLiteral("1"));
        QCOMPARE(rings->dataLabel(1, 0), QStringLiteral("4"));
        QCOMPARE(shown.at(0).slices.at(0).color, widget::SAvatar::accentColor(true));
        QCOMPARE(shown.at(0).slices.at(1).color, widget::SAvatar::accentColor(false));
        // The legend runs through both rings in order: two entries from the inner ring's slices,
        // then the outer ring's single one.
        QCOMPARE(rings->legendEntries(), (QStringList{"Kadın", "Erkek", "Toplam"}));

        // The latest passes, in the order received.
        widget::ResponsiveTable *table = tableOf(content);
        QVERIFY(table);
        // Five rows for five passes: the refused ones stay in, and so does the one that names no
        // person at all.
        QCOMPARE(table->model()->items().size(), 5);
        QStringList headers;
        for (const widget::TableCell &header : table->model()->headers())
            headers.append(header.text);
        QCOMPARE(headers, (QStringList{core::Lang::txt(QStringLiteral("zaman")),
                                       core::Lang::txt(QStringLiteral("yon")),
                                       core::Lang::txt(QStringLiteral("musteri")),
                                       core::Lang::txt(QStringLiteral("islem")),
                                       core::Lang::txt(QStringLiteral("sube"))}));

        const QDateTime at = QDateTime::fromString(kPassAt, Qt::ISODateWithMs).toLocalTime();
        auto time = cellWidget(table, 0, 0);
        QVERIFY(time);
        const QList<QLabel *> timeLines = time->findChildren<QLabel *>();
        QCOMPARE(timeLines.size(), 2);
        QCOMPARE(timeLines.at(0)->text(), at.toString(QStringLiteral("HH:mm")));
        QCOMPARE(timeLines.at(1)->text(), at.toString(QStringLiteral("dd-MM-yyyy")));
        // A pass without a time shows the moment it was read.
        auto undated = cellWidget(table, 1, 0);
        // Only the date line is compared. The line above it shows the minute of reading, which may
        // have passed by the time this check runs.
        QCOMPARE(undated->findChildren<QLabel *>().at(1)->text(),
                 QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));

        // Colour and strike-through tell two different things. The colour follows the direction,
        // green for "in" and red for anything else, while the strike-through follows "onError".
        struct DirectionRow
        {
            QString text;
            QColor color;
            bool struck;
        };
        const QColor green = tmpl::Template::colorGreen();
        const QColor red = tmpl::Template::colorRed();
        // Row by row: p1 enters, green; p2 is a refused exit, red and struck; p3 has no direction,
        // so a red "X"; p4 is the same but refused, hence struck; p5 is a plain exit, red without
        // the line.
        const QList<DirectionRow> directions{
            {core::Lang::txt(QStringLiteral("in")), green, false},
            {core::Lang::txt(QStringLiteral("out")), red, true},
            {QStringLiteral("X"), red, false},
            {QStringLiteral("X"), red, true},
            {core::Lang::txt(QStringLiteral("out")), red, false},
        };
        for (int row = 0; row < directions.size(); ++row) {
            auto cell = cellWidget(table, row, 1);
            // Here the label is the cell's root widget, so it is cast directly and not searched
            // for. The message carries the row number, since the loop would otherwise not tell
            // which pass failed.
            auto *label = qobject_cast<QLabel *>(cell.get());
            QVERIFY2(label, qPrintable(QString::number(row)));
            QCOMPARE(label->text(), directions.at(row).text);
            QCOMPARE(labelColor(label), directions.at(row).color);
            QCOMPARE(label->font().strikeOut(), directions.at(row).struck);
        }

        // Member, package (the one used, the last of its id), the refusal's reason, branch.
        auto member = cellWidget(table, 0, 2);
        auto *name = member->findChild<QPushButton *>(QStringLiteral("gecisMusteriAd"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Zeynep Kaya"));
        QVERIFY(member->findChild<widget::SAvatar *>());
        // "userPackId" is "up1", so the entry with that "packId" is taken: "Fitness 12 Ay", not
        // "Pilates", which merely comes first in the list.
        auto entry = cellWidget(table, 0, 3);
        QCOMPARE(labelText(entry.get(), QStringLiteral("gecisPaket")),
                 QStringLiteral("Fitness 12 Ay"));
        QVERIFY(!entry->findChild<QLabel *>(QStringLiteral("gecisHata")));
        auto refused = cellWidget(table, 1, 3);
        // No packet has the id "upX", so the package stays empty instead of falling back to
        // "Yüzme", the only packet the member has. The label itself must still be there.
        QCOMPARE(labelText(refused.get(), QStringLiteral("gecisPaket")), QString());
        auto *reason = refused->findChild<QLabel *>(QStringLiteral("gecisHata"));
        QVERIFY(reason);
        QCOMPARE(reason->text(), QStringLiteral("Ödenmemiş borç nedeniyle geçiş engeli."));
        QCOMPARE(labelColor(reason), red);
        // The pass without a person has no name or package to show, but the reason for its refusal
        // must still reach the row.
        auto anonymous = cellWidget(table, 3, 3);
        QCOMPARE(labelText(anonymous.get(), QStringLiteral("gecisHata")),
                 QStringLiteral("Kart tanınmadı."));
        auto branch = cellWidget(table, 0, 4);
        const QList<widget::ShrinkLabel *> branchLines =
            branch->findChildren<widget::ShrinkLabel *>();
        // The upper line is the pass's "branchName", the lower one the turnstile's "nameSurname"
        // from "turnsitledata".
        QCOMPARE(branchLines.size(), 2);
        QCOMPARE(branchLines.at(0)->text(), QStringLiteral("Kadıköy Merkez Şube"));
        QCOMPARE(branchLines.at(1)->text(), QStringLiteral("Ana Giriş"));
        auto bare = cellWidget(table, 2, 4);
        // The third pass brings no branch name. Its line is expected to be present and empty;
        // at(0) relies on the label existing.
        QCOMPARE(bare->findChildren<widget::ShrinkLabel *>().at(0)->text(), QString());

        // The long stay: 2 hours 5 minutes, never "2,5".
        auto *stay = content.findChild<QWidget *>(QStringLiteral("gecisUzunKalan"));
        QVERIFY(stay);
        QCOMPARE(labelText(stay, QStringLiteral("gecisUzunKalanSure")),
                 QStringLiteral("2 saat 5 dk"));
        auto *elapsed = stay->findChild<QLabel *>(QStringLiteral("gecisUzunKalanSure"));
        QCOMPARE(labelColor(elapsed), red);
        QCOMPARE(stay->findChild<QPushButton *>(QStringLiteral("gecisUzunKalanAd"))->text(),
                 QStringLiteral("Zeynep Kaya"));
    }

    // The seeded club as the stand-in answers it: every pass of the branch (at most 15) in a
    // row, the members inside for three hours or more as long stays.
    void showsSeededAnswer()
    {
        startProgram(Staff::admin());
        if (QTest::currentTestFailed())
            return;
        // Nothing is injected here, so the request is served from the seeded data. The content is
        // never shown either: reaching the body state takes the event loop, not a visible window.
        GecisKontrolHomeContent content;
        QVERIFY(waitForBody(content));
        widget::ResponsiveTable *table = tableOf(content);
        QVERIFY(table);
        // The branch's latest passes, capped: a month of them is seeded.
        QCOMPARE(table->model()->items().size(), 15);
        QStringList stays;
        // The rows share one object name, so the member is told by the "objectId" property each
        // row carries. The ids are sorted because this case checks who is listed, not in which
        // order.
        for (QWidget *row : content.findChildren<QWidget *>(QStringLiteral("gecisUzunKalan")))
            stays.append(row->property("objectId").toString());
        stays.sort();
        QCOMPARE(stays, (QStringList{"musteri001", "musteri002"}));
        const QString fiveHours =
            labelText(content.findChildren<QWidget *>(QStringLiteral("gecisUzunKalan")).value(0),
                      QStringLiteral("gecisUzunKalanSure"));
        // The seeded stay grows with the clock, so only the shape is checked: "5 saat" on the full
        // hour, "5 saat 12 dk" after it.
        QVERIFY2(fiveHours.endsWith(QStringLiteral(" saat")) ||
                     fiveHours.endsWith(QStringLiteral(" dk")),
                 qPrintable(fiveHours));
        // Needed besides the ending: a decimal hour such as "5,2 saat" would pass the check above.
        QVERIFY2(!fiveHours.contains(u','), qPrintable(fiveHours));
    }

    // Each of the first three cards needs its key; the long stays need none and show only when
    // there are some. Without "homeContent" nothing is asked.
    void cardsPerPermission_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("longStays");
        QTest::addColumn<QStringList>("cards");
        const QStringList all{"gecisBugunCard", "gecisTesisteCard", "gecisSonGecislerCard",
                              "gecisUzunKalanlarCard"};
        // "homeContent" is granted to each user made here, so these rows differ only in the card
        // keys. The refused row at the end builds its user without this helper for that reason.
        const auto staff = [](std::initializer_list<const char *> keys) {
            Staff user;
            user.grant(QStringLiteral("geciskontrol-homeContent"));
            for (const char *key : keys)
                user.grant(QStringLiteral("geciskontrol-") + QString::fromLatin1(key));
            return QJsonObject(user);
        };
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << true << all;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << all;
        QTest::newRow("whole module")
            << QJsonObject(Staff().grant(QStringLiteral("geciskontrol-full"))) << true << all;
        QTest::newRow("none of the three keys")
            << staff({}) << true << QStringList{"gecisUzunKalanlarCard"};
        QTest::newRow("none of the three keys, no long stays")
            << staff({}) << false << QStringList();
        QTest::newRow("today's passes only")
            << staff({"guneGoreGecisler"}) << true
            << QStringList{"gecisBugunCard", "gecisUzunKalanlarCard"};
        QTest::newRow("inside now and latest passes")
            << staff({"saateGoreGecisler", "turnikeGecisleri"}) << false
            << QStringList{"gecisTesisteCard", "gecisSonGecislerCard"};
        // A card's own key is not enough without "homeContent". The test takes the refused branch
        // for this row and returns before the cards are compared.
        QTest::newRow("no homeContent")
            << QJsonObject(Staff().grant(QStringLiteral("geciskontrol-turnikeGecisleri"))) << true
            << QStringList();
    }
    void cardsPerPermission()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, longStays);
        QFETCH(QStringList, cards);
        startProgram(staff);
        if (QTest::currentTestFailed())
            return;
        // Asked after the sign-in, because the answer depends on who is signed in. True means the
        // permission is denied.
        const bool refused = core::AccountService::yetkiHatasi(QStringLiteral("geciskontrol"),
                                                               QStringLiteral("homeContent"));
        answerNextWith(longStays ? recordedResult() : quietResult(true));
        // Earlier cases have used the same server, so the count is compared with its value just
        // before the content is built instead of with zero.
        const int before = m_standin->requestCount(kHomePath, "GET");
        GecisKontrolHomeContent content;
        if (refused) {
            QVERIFY(!frameOf(content));
            QVERIFY(content.findChild<QWidget *>(QStringLiteral("noAuthContent")));
            // Reloading must not get round the permission: the constructor sent nothing, and an
            // explicit reload may not send anything either.
            content.reload();
            // True only if the count stays put for the whole 50 ms. A single look right after
            // reload() could come before a request had reached the server.
            QVERIFY(expectNothingFor(
                50ms, [&] { return m_standin->requestCount(kHomePath, "GET") != before; }));
            QCOMPARE(m_standin->requestCount(kHomePath, "GET"), before);
            return;
        }
        QVERIFY(waitForBody(content));
        QCOMPARE(shownCards(content), cards);
    }

    // An empty pass list keeps the card with its header row; without long stays (an empty or a
    // missing list) the table takes the whole row at every width.
    void quietDayKeepsHeaderAndFullRow_data()
    {
        QTest::addColumn<bool>("emptyList");
        QTest::addColumn<int>("width");
        QTest::newRow("empty list, 800") << true << 800;
        QTest::newRow("empty list, 1000") << true << 1000;
        QTest::newRow("missing list, 1366") << false << 1366;
    }
    void quietDayKeepsHeaderAndFullRow()
    {
        QFETCH(bool, emptyList);
        QFETCH(int, width);
        startProgram(Staff::admin());
        if (QTest::currentTestFailed())
            return;
        answerNextWith(quietResult(emptyList));
        GecisKontrolHomeContent content;
        content.resize(width, 900);
        content.show();
        QVERIFY(waitForBody(content));
        QVERIFY(!content.findChild<QWidget *>(QStringLiteral("gecisUzunKalanlarCard")));
        widget::ResponsiveTable *table = tableOf(content);
        QVERIFY(table);
        // No items, yet one model row: the header is a row of the model itself. It is the same
        // offset cellWidget allows for.
        QVERIFY(table->model()->items().isEmpty());
        QCOMPARE(table->model()->rowCount(), 1);
        QVERIFY(table->model()->isHeaderRow(0));
        QVERIFY(laidOut(&content));
        auto *card = content.findChild<QWidget *>(QStringLiteral("gecisSonGecislerCard"));
        auto *bugun = content.findChild<QWidget *>(QStringLiteral("gecisBugunCard"));
        auto *tesiste = content.findChild<QWidget *>(QStringLiteral("gecisTesisteCard"));
        // The two chart cards together span the full row, gap included, which gives the width to
        // expect without writing pixel numbers into the test. geometry() is relative to the
        // parent, so the comparison assumes the three cards sit in the same one.
        const QRect row = bugun->geometry().united(tesiste->geometry());
        QVERIFY(qAbs(card->x() - row.x()) <= 1);
        QVERIFY(qAbs(card->width() - row.width()) <= 1);
    }

    // 700: the charts side by side, the table over the long stays, both full width and narrow
    // widths; 800: the table and the long stays share a row 9 to 3; 1000: the same with the
    // wide column widths.
    void gridFollowsWindowWidth_data()
    {
        // The two changes happen at different widths. Between 700 and 800 the long stays move
        // beside the table; between 800 and 1000 the columns get wider. The row at 800 is the one
        // that tells them apart.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tableBesideStays");
        QTest::addColumn<bool>("narrowColumns");
        QTest::newRow("700") << 700 << false << true;
        QTest::newRow("800") << 800 << true << true;
        QTest::newRow("1000") << 1000 << true << false;
    }
    void gridFollowsWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, tableBesideStays);
        QFETCH(bool, narrowColumns);
        startProgram(Staff::admin());
        if (QTest::currentTestFailed())
            return;
        answerNextWith(recordedResult());
        GecisKontrolHomeContent content;
        content.resize(width, 1200);
        content.show();
        QVERIFY(waitForBody(content));
        // Layouts are applied while events are processed, so the geometry below is read only once
        // the content has been laid out.
        QVERIFY(laidOut(&content));
        const auto box = [&content](const char *name) {
            auto *card = content.findChild<QWidget *>(QString::fromLatin1(name));
            // A missing card becomes an empty QRect, which is invalid; the check after the four
            // boxes catches it before positions are compared.
            return card ? card->geometry() : QRect();
        };
        const QRect bugun = box("gecisBugunCard");
        const QRect tesiste = box("gecisTesisteCard");
        const QRect passes = box("gecisSonGecislerCard");
        const QRect stays = box("gecisUzunKalanlarCard");
        QVERIFY(bugun.isValid() && tesiste.isValid() && passes.isValid() && stays.isValid());
        QCOMPARE(tesiste.top(), bugun.top());
        QVERIFY(bugun.right() < tesiste.left());
        QVERIFY(passes.top() > bugun.bottom());
        const QRect row = bugun.united(tesiste);
        if (tableBesideStays) {
            QCOMPARE(stays.top(), passes.top());
            QVERIFY(passes.right() < stays.left());
            // Two half rows may come a pixel short of a whole one.
            QVERIFY(qAbs(passes.left() - row.left()) <= 1);
            QVERIFY(qAbs(stays.right() - row.right()) <= 1);
            // Cast to double because whole-number division would turn 740 / 250 into 2. A 9 to 3
            // split is a ratio of 3, as with 750 beside 250; the range around it leaves room for
            // the gap between the cards, and equal halves, at 1, fall well outside.
            const double ratio = double(passes.width()) / stays.width();
            QVERIFY2(ratio > 2.8 && ratio < 3.4, qPrintable(QString::number(ratio)));
        } else {
            QVERIFY(qAbs(passes.left() - row.left()) <= 1);
            QVERIFY(qAbs(passes.width() - row.width()) <= 1);
            QCOMPARE(stays.width(), passes.width());
            QVERIFY(stays.top() > passes.bottom());
        }

        widget::ResponsiveTable *table = tableOf(content);
        QCOMPARE(table->usesMobileWidths(), narrowColumns);
        const QList<int> widths = table->columnLayout().widths;
        QCOMPARE(widths.size(), 5);
        if (narrowColumns) {
            QCOMPARE(widths, (QList<int>{100, 70, 200, 250, 100}));
        } else {
            // The other four columns are fixed and add up to 100 + 70 + 250 + 100 = 520. For the
            // package column only a lower bound is checked, so it may be wider.
            QCOMPARE(widths.at(0), 100);
            QCOMPARE(widths.at(1), 70);
            QCOMPARE(widths.at(2), 250);
            QVERIFY(widths.at(3) >= 200);
            QCOMPARE(widths.at(4), 100);
        }
    }

    // A member's name in the table opens the profile of its "personId" without a title; a long
    // stay's name opens it titled with the name, or "profil_sayfasi" on a narrow window.
    void namesOpenTheProfile_data()
    {
        // One width on each side of 768, the limit used for the expected title below.
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1000;
        QTest::newRow("narrow") << 700;
    }
    void namesOpenTheProfile()
    {
        QFETCH(int, width);
        startProgram(Staff::admin());
        if (QTest::currentTestFailed())
            return;
        QStringList opened;
        // Stands for the real profile page and notes the id it was asked for, so the test needs no
        // profile module. It keeps a reference to the local list, so it may run only while this
        // case does.
        core::AppContext::instance().getUserPage = [&opened](const QString &objectId) {
            opened << objectId;
            return new QLabel(objectId);
        };
        answerNextWith(recordedResult());
        auto *host = new QWidget;
        auto *content = new GecisKontrolHomeContent(host);
        auto *hostLayout = new QVBoxLayout(host);
        hostLayout->addWidget(content);
        // The content sits inside a page that the navigator owns as its first, so depth 1 means
        // the dashboard and depth 2 a profile opened over it.
        core::Navigator navigator(host);
        navigator.resize(width, 900);
        navigator.show();
        QVERIFY(waitForBody(*content));
        QVERIFY(laidOut(&navigator));

        const auto topTitle = [&navigator]() -> QString {
            // The text for a missing bar differs from an empty title on purpose of the last check:
            // a profile opened from the table must have a bar with no title, and "<no bar>" would
            // not pass as empty.
            auto *shell = qobject_cast<core::PageShell *>(navigator.topPage());
            if (!shell || !shell->appBar())
                return QStringLiteral("<no bar>");
            // The framework's bar carries the title on its back button.
            return shell->appBar()->backButton() ? shell->appBar()->backButton()->text()
                                                 : QString();
        };

        auto *stayName = content->findChild<QPushButton *>(QStringLiteral("gecisUzunKalanAd"));
        QVERIFY(stayName);
        stayName->click();
        QTRY_COMPARE_WITH_TIMEOUT(navigator.depth(), 2, kWait);
        QCOMPARE(opened, QStringList{QStringLiteral("musteri001")});
        // The narrow window gets the general heading, the wide one the member's own name.
        QCOMPARE(topTitle(), width < 768 ? core::Lang::txt(QStringLiteral("profil_sayfasi"))
                                         : QStringLiteral("Zeynep Kaya"));
        // The way back must be finished before the next click. Were the depth still 2, the later
        // wait for 2 would be met by the old page.
        navigator.pop();
        QTRY_COMPARE(navigator.depth(), 1);

        widget::ResponsiveTable *table = tableOf(*content);
        // The view makes its own cell widgets, which may come a little after the body does, hence
        // the wait. These are the buttons inside the navigator, unlike the copies cellWidget
        // builds.
        QTRY_VERIFY(!table->view()
                         ->findChildren<QPushButton *>(QStringLiteral("gecisMusteriAd"))
                         .isEmpty());
        QPushButton *kerem = nullptr;
        // Kerem's pass was refused and carries neither "person" nor "personData", only "personId".
        // A click opening "musteri006" shows that refused rows lead to the profile too and that
        // this field supplies the id.
        for (QPushButton *button :
             table->view()->findChildren<QPushButton *>(QStringLiteral("gecisMusteriAd")))
            if (button->text() == QStringLiteral("Kerem Aydın"))
                kerem = button;
        QVERIFY(kerem);
        kerem->click();
        QTRY_COMPARE_WITH_TIMEOUT(navigator.depth(), 2, kWait);
        QCOMPARE(opened.last(), QStringLiteral("musteri006"));
        QVERIFY(topTitle().isEmpty());
    }

    // The answer for a branch left behind comes after the new branch's: it is dropped, and the
    // new branch's body stays.
    void lateAnswerForPreviousBranchIsDropped()
    {
        startProgram(Staff::admin(), kMerkez);
        if (QTest::currentTestFailed())
            return;
        HeldContent content;
        QVERIFY(waitForBody(content));
        widget::BranchSelectorWidget *frame = frameOf(content);
        QCOMPARE(tableOf(content)->model()->items().size(), 15);

        // Armed before the branch changes, since the query may start within setTesis itself.
        content.hold.holdNext();
        branch::branchNotifier()->setTesis(branchRecord(kBostanci));
        // The first answer must really be held before the branch changes back; otherwise the two
        // could arrive in their natural order and the test would prove nothing. The hold takes one
        // query, so the next one passes freely.
        QTRY_VERIFY_WITH_TIMEOUT(content.hold.isHolding(), kWait);
        branch::branchNotifier()->setTesis(branchRecord(kMerkez));
        QVERIFY(waitForBody(content));
        // A QPointer turns null when its widget is deleted. A body replaced by a new one is
        // noticed this way even if the new one happened to get the same address.
        const QPointer<QWidget> merkezBody = frame->content();
        QCOMPARE(tableOf(content)->model()->items().size(), 15);

        // Bostancı has no passes: had its answer been shown, the table would be empty.
        content.hold.release();
        // Two queries went through the override, one for each setTesis. The one made during
        // construction is not among them.
        QCOMPARE(content.hold.passed(), 2);
        // The late answer gets 50 ms to do harm. Both a deleted body and one swapped for another
        // count as a change.
        QVERIFY(expectNothingFor(
            50ms, [&] { return !merkezBody || frame->content() != merkezBody.data(); }));
        QVERIFY(merkezBody);
        QCOMPARE(frame->content(), merkezBody.data());
        QCOMPARE(frame->state(), widget::BranchSelectorWidget::State::Body);
        QCOMPARE(tableOf(content)->model()->items().size(), 15);
        QCOMPARE(frame->branch()->objectId(), kMerkez);
    }

    // A failed answer shows the error panel and no figure; "tekrar_dene" asks again and the
    // figures come.
    void failureShowsErrorAndRetries()
    {
        startProgram(Staff::admin());
        if (QTest::currentTestFailed())
            return;
        // The failure is served once, so the retry further down reaches the seeded data without
        // anything being undone.
        standin::Injection failure;
        failure.method = "GET";
        failure.path = kHomeFullPath;
        failure.status = 500;
        failure.times = 1;
        m_standin->server().inject(failure);
        const int before = m_standin->requestCount(kHomePath, "GET");
        GecisKontrolHomeContent content;
        content.resize(1000, 800);
        content.show();
        QVERIFY(waitForState(content, widget::BranchSelectorWidget::State::Error));
        widget::BranchSelectorWidget *frame = frameOf(content);
        // This panel is the one startProgram installs with the shell, which is why even a failure
        // case needs the full setup.
        QVERIFY(content.findChild<shell::ApiErrorWidget *>());
        QVERIFY(!content.findChild<widget::ColumnChart *>());
        QVERIFY(!content.findChild<widget::RingChart *>());
        QVERIFY(!tableOf(content));
        QAbstractButton *retry = frame->retryButton();
        QVERIFY(retry);
        QCOMPARE(retry->text(), core::Lang::txt(QStringLiteral("tekrar_dene")));
        // Exactly one request: a failure is not repeated on its own, only when the user presses
        // the button. After the click the count must rise by one again, not more.
        QCOMPARE(m_standin->requestCount(kHomePath, "GET"), before + 1);

        retry->click();
        QVERIFY(waitForBody(content));
        QCOMPARE(m_standin->requestCount(kHomePath, "GET"), before + 2);
        QVERIFY(content.findChild<widget::ColumnChart *>(QStringLiteral("gecisBugunChart")));
        QVERIFY(!content.findChild<shell::ApiErrorWidget *>());
    }

    // The screens: a laptop and a narrow window, Turkish and Arabic (mirrored: the first card
    // on the right). STRAVON_RENDER_DIR, when set, receives the renders.
    void facesAtWindowSizes_data() { testsupport::addScreenRows(); }
    void facesAtWindowSizes()
    {
        // The names must match the columns that addScreenRows declares; QFETCH looks them up by
        // name while the test runs.
        QFETCH(QSize, size);
        QFETCH(QString, language);
        startProgram(Staff::admin());
        if (QTest::currentTestFailed())
            return;
        // Set before the content is built, so that its texts and direction are made in this
        // language. Being declared ahead of the window, it is also destroyed after it.
        const LanguageScope scope(language);
        answerNextWith(recordedResult());
        QScrollArea window;
        // The content follows the width of the viewport and scrolls only downwards, so the grid
        // sees the window's real width. setWidget also hands the content over to the scroll area,
        // which deletes it.
        window.setWidgetResizable(true);
        window.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *content = new GecisKontrolHomeContent;
        window.setWidget(content);
        window.resize(size);
        window.show();
        QVERIFY(waitForBody(*content));
        QVERIFY(laidOut(content));

        auto *bugun = content->findChild<QWidget *>(QStringLiteral("gecisBugunCard"));
        auto *tesiste = content->findChild<QWidget *>(QStringLiteral("gecisTesisteCard"));
        QCOMPARE(bugun->y(), tesiste->y());
        QVERIFY(scope.rightToLeft() ? bugun->x() > tesiste->x() : bugun->x() < tesiste->x());
        auto *title = content->findChild<QLabel *>(QStringLiteral("gecisBugunCardTitle"));
        QCOMPARE(title->text(), core::Lang::txt(QStringLiteral("bugun_gecisler")));

        const QString renders = testsupport::renderDir();
        if (!renders.isEmpty()) {
            // The markers are filled in turn with folder, width, height and language, giving for
            // example "gecis-dashboard-1366x768-tr.png". Size and language in the name keep the
            // rows from overwriting one another.
            content->grab().save(QStringLiteral("%1/gecis-dashboard-%2x%3-%4.png")
                                     .arg(renders)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(language));
        }
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGecisKontrolHomeContent)
#include "tst_gecis_kontrol_home_content.moc"
