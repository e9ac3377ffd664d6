// The pass reports: the pass record built from a streamed line and from the paged log, the
// package and printed cells, and over the stand-in the streamed log ("all") in the chosen
// direction and branches, a new query that stops a stream with no late rows, a broken or
// damaged stream that keeps its rows with a notice, a failed request told with its message,
// the occupation page's message and passes, the staff page over several branches, and a
// member's own history; a failed option list told beside the filters with a retry that fills it.

#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "module/geciskontrol/model/pass_row.h"
#include "module/geciskontrol/view/report/pass_reports.h"
#include "report/model/report_row_model.h"
#include "report/notifier/report_notifier.h"
#include "report/page/core_report_page.h"
#include "report/view/report_table_view.h"
#include "shell/api_error_widget.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "support/event_waits.h"
#include "support/render.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/test_app.h"
#include "widget/button/s_button.h"
#include "widget/display/visible_avatar_store.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/theme_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

using namespace geciskontrol;
using namespace testsupport;
using namespace std::chrono_literals;

namespace {

// Milliseconds for the QTRY waits. Each wait returns as soon as its condition holds, so the full
// twenty seconds pass only when a test is about to fail.
constexpr int kLimit = 20000;

// Text that doesn't parse, or whose root is an array, gives an empty object and no error, so a
// mistyped literal shows up only later, as missing keys in the test that uses it.
QJsonObject jsonOf(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Handed to passPrintRow() in place of the real translator. The angle brackets mark which cells
// went through it: "out" comes back as "<out>", while a member's name stays bare.
QString translated(const QString &key)
{
    return QStringLiteral("<") + key + u'>';
}

// Carries nothing but the objectId, which is enough for a branch picked in the report model's
// selectedBranches.
core::ServerRecord branchRecord(const QString &id)
{
    return core::ServerRecord(QStringLiteral("Sube"), QJsonObject{{"objectId", id}});
}

} // namespace

// QTest carries a data column's value as a metatype, and streamedRecord() has a column of this
// optional. The macro specialises a Qt template, so it stands outside the anonymous namespace.
Q_DECLARE_METATYPE(std::optional<QJsonObject>)

class TestPassReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Declared between the server and the window on purpose of lifetime: members are destroyed in
    // reverse order, so the window goes first, then the app, then the server the app is signed in
    // to.
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;

    // The common start of the tests that run over the server in Turkish. It must run before
    // open(), since the page sends its first requests as soon as it is there.
    void startOnStandin()
    {
        // The server is lent as a plain pointer; m_standin keeps ownership, and one server answers
        // the sign-ins of all the tests here.
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()},
                             {.language = {}}));
        app::installShell();
        // The tests compare shown texts with core::Lang::txt(), so the page and the expectation
        // have to read the same loaded language.
        core::Lang::load(QStringLiteral("tr"));
    }

    // The returned page belongs to m_window. The pointer is good until cleanup() or another open()
    // replaces the window, so a test must not keep it beyond that. Only the member history passes
    // a member.
    PassReportPage *open(PassReportKind kind, core::ServerRecord member = {})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 700);
        auto *layout = new QVBoxLayout(m_window.get());
        // Created without a parent; addWidget() on the window's layout gives it one, and with it
        // an owner.
        auto *page = new PassReportPage(kind, std::move(member));
        layout->addWidget(page);
        m_window->show();
        return page;
    }

    // A reference into the page's own engine, not a copy: a change to its model() acts on the page
    // at its next refresh().
    static report::ReportNotifier &engine(PassReportPage *page)
    {
        return page->reportPage()->engine();
    }

    // All three flags are needed, because while a stream runs its rows are still arriving even if
    // the engine is otherwise ready. A failed query settles too, so tests look at `error`
    // separately. The waits check at once, so they count on refresh() having left the settled
    // state before it returns.
    static bool settled(PassReportPage *page)
    {
        const report::ReportNotifier &e = engine(page);
        return e.ready && !e.loading && !e.streamRunning;
    }

    //! Runs the query again with the page size and a period of `days` before today.
    static void query(PassReportPage *page, const QString &listLimit, int days = 0)
    {
        // The model is changed in place and nothing is sent until refresh(). Direction, branches
        // and choices therefore have to be set before query() is called.
        const report::ReportModelPtr &model = engine(page).model();
        model->listLimit = listLimit;
        // Runs from midnight of the first day to the last second of today, so days = 0 means the
        // whole of today and days = 40 spans 41 calendar dates.
        model->startDate = QDateTime(QDate::currentDate().addDays(-days), QTime(0, 0));
        model->endDate = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
        model->useStandartDate = false;
        page->refresh();
    }

    // Sends an action to the server's control address and waits for the answer, so its effect is
    // in place when the next request goes out. The body is taken by value because the account
    // number is added to it.
    void control(const QString &action, QJsonObject body)
    {
        body.insert("accountNo", StandinFixture::kDemoAccountNo);
        StandinClient client;
        // cleanup() does not restart the server, so what an action plants can outlast the test
        // that asked for it.
        QCOMPARE(client.postNow(m_standin->controlUrl(action), body).status, 200);
    }

    //! The rows the engine holds.
    static QList<QJsonObject> rows(PassReportPage *page) { return engine(page).items; }

private slots:
    // Runs once before all tests. If the server can't start, QTest runs none of the tests, so they
    // may take m_standin as present.
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }

    // Runs after each test and each data row, also when one failed half way. The window goes
    // first, so no page is left alive while the app it works on is reset.
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    // ---- pure --------------------------------------------------------------------------------

    void streamedRecord_data()
    {
        // An unset `person` means two things: with `readable` true the record must have a null
        // person, with `readable` false there is no record to look at.
        QTest::addColumn<QJsonObject>("line");
        QTest::addColumn<std::optional<QJsonObject>>("person");
        QTest::addColumn<bool>("readable");
        // The line holds a bare id in `person` and the details in `personData`. The record gets
        // the details as its person, with a class name added.
        QTest::newRow("member")
            << jsonOf(R"({"person":"m1","personData":{"objectId":"m1","nameSurname":"Ada"}})")
            << std::optional<QJsonObject>(
                   jsonOf(R"({"objectId":"m1","nameSurname":"Ada","__className":"_User"})"))
            << true;
        // An id whose details are missing makes the whole line unreadable, rather than giving a
        // pass without a member.
        QTest::newRow("person without personData")
            << jsonOf(R"({"person":"m1"})") << std::optional<QJsonObject>() << false;
        // Details that lack an objectId lose the member but not the pass: the line still gives a
        // record.
        QTest::newRow("personData without objectId")
            << jsonOf(R"({"person":"m1","personData":{"nameSurname":"Ada"}})")
            << std::optional<QJsonObject>() << true;
        // `person` decides: when it is null, the details beside it are ignored.
        QTest::newRow("no person") << jsonOf(R"({"person":null,"personData":{"objectId":"m1"}})")
                                   << std::optional<QJsonObject>() << true;
        // The value beside the turnstile is a bare id, not an object, and that is enough to refuse
        // the line.
        QTest::newRow("turnstile without its record")
            << jsonOf(R"({"turnstile":"t1","turnsitledata":"t1"})") << std::optional<QJsonObject>()
            << false;
    }

    void streamedRecord()
    {
        QFETCH(QJsonObject, line);
        QFETCH(std::optional<QJsonObject>, person);
        QFETCH(bool, readable);
        // An empty optional stands for an unreadable line; parsePassLines() reports such lines as
        // a count.
        const std::optional<QJsonObject> record = streamPassRecord(line);
        QCOMPARE(record.has_value(), readable);
        if (!record)
            return;
        // The streamed line has no class name of its own, so the record must have been given one.
        QCOMPARE(record->value("__className").toString(), QStringLiteral("GymTurnstilePass"));
        if (person)
            QCOMPARE(record->value("person").toObject(), *person);
        else
            QVERIFY(record->value("person").isNull());
        // An empty member shows an empty member cell.
        QCOMPARE(readPassRow(*record).hasMember, person.has_value());
    }

    void linesInABatch()
    {
        // Seven lines go in. The two with only a direction become records, the empty one and the
        // blank one are passed over without being counted, and three are unreadable: broken JSON,
        // an array instead of an object, and a person without details.
        const PassLineBatch batch =
            parsePassLines({R"({"direction":"in"})", "", "  ", "{not json", "[1,2]",
                            R"({"person":"x"})", R"({"direction":"out"})"});
        QCOMPARE(batch.records.size(), 2);
        QCOMPARE(batch.unreadable, 3);
        // Records keep the order of their lines, and an unreadable line does not end the batch:
        // "out" is the last line and comes second.
        QCOMPARE(batch.records.at(1).value("direction").toString(), QStringLiteral("out"));
    }

    void packageCell_data()
    {
        // The name is looked up in the record's own data.packets, by matching userPackId with
        // packId.
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("name");
        // p1 is there twice, first as "Eski" and then as "Yeni". The later one wins, so a search
        // that stops at the first match would fail here.
        QTest::newRow("the last match")
            << jsonOf(R"({"userPackId":"p1","data":{"packets":[)"
                      R"({"packId":"p1","name":"Eski"},{"packId":"p2","name":"Başka"},)"
                      R"({"packId":"p1","name":"Yeni"}]}})")
            << "Yeni";
        // An unknown package gives an empty name; the name of another package in the list must not
        // be shown instead.
        QTest::newRow("no match")
            << jsonOf(R"({"userPackId":"p9","data":{"packets":[{"packId":"p1","name":"A"}]}})")
            << "";
        QTest::newRow("no data") << jsonOf(R"({"userPackId":"p1"})") << "";
    }

    void packageCell()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, name);
        QCOMPARE(passPackageName(record), name);
    }

    void rowAndPrint()
    {
        // The branch name and the error message are each present twice with different values,
        // "Kadıköy" against "Merkez" and "Paket yok" against "Paket yok, üst", so each check below
        // shows which of the two was read.
        const QJsonObject refused =
            jsonOf(R"({"direction":"out","onError":true,"branchName":"Kadıköy",)"
                   R"("branch":{"objectId":"b1","branchName":"Merkez"},)"
                   R"("turnstile":{"nameSurname":"Ana Giriş"},)"
                   R"("person":{"objectId":"m1","nameSurname":"Ada"},)"
                   R"("data":{"error_message":"Paket yok"},"error_message":"Paket yok, üst",)"
                   R"("createdAt":"2026-03-01T09:30:00.000Z"})");
        const PassRowView view = readPassRow(refused);
        QVERIFY(view.refused && !view.entry && view.hasDirection);
        // The row on screen takes the message inside `data`; the printed row below takes the one
        // at the top level of the record.
        QCOMPARE(view.errorText, QStringLiteral("Paket yok"));
        // The expected text goes through local time as well, so the test holds in any time zone:
        // 09:30 UTC is 12:30 on a machine at UTC+3.
        const QString date = QDateTime::fromString("2026-03-01T09:30:00.000Z", Qt::ISODateWithMs)
                                 .toLocalTime()
                                 .toString("dd-MM-yyyy HH:mm");
        // The cells in order: direction, turnstile, branch, member, date, error. Only the
        // direction goes through the translator.
        QCOMPARE(passPrintRow(refused, PassPrintBranch::OwnName, translated),
                 (QStringList{"<out>", "Ana Giriş", "Kadıköy", "Ada", date, "Paket yok, üst"}));
        // The branch choice changes the cell at index 2: OwnName prints the record's branchName,
        // BranchObject the name inside `branch`.
        QCOMPARE(passPrintRow(refused, PassPrintBranch::BranchObject, translated).at(2),
                 QStringLiteral("Merkez"));

        // No time: an empty date, never the present one; no branch: no branch printed.
        const QJsonObject bare =
            jsonOf(R"({"direction":"in","onError":false,"branchName":"Kadıköy","branch":"",)"
                   R"("data":{"error_message":"x"}})");
        QVERIFY(!readPassRow(bare).createdAt.isValid());
        // The message in `data` is ignored because onError is false: an accepted pass shows no
        // error text.
        QVERIFY(readPassRow(bare).errorText.isEmpty());
        // `branch` is an empty string here, so OwnName prints nothing either, although branchName
        // still says "Kadıköy".
        QCOMPARE(passPrintRow(bare, PassPrintBranch::OwnName, translated),
                 (QStringList{"<in>", "", "", "", "", ""}));
        QCOMPARE(passPrintRow(bare, PassPrintBranch::BranchObject, translated).at(2), QString());
        // An empty record reports that it has no direction, so it can be told apart from a pass
        // with direction "out".
        QVERIFY(!readPassRow(QJsonObject()).hasDirection);
    }

    // Compared byte for byte, so the order of the keys and the form of each unset value count, not
    // just the meaning of the JSON.
    void streamBody()
    {
        PassStreamQuery query;
        query.personelHaric = false;
        query.startDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        query.direction = QStringLiteral("in");
        query.branch = QStringLiteral(R"(["b1","b2"])");
        // Unset values differ by key: createdUserId and expiryDate are empty strings, turnstileId
        // is null. The flag false goes out as the text "0", the date has milliseconds and no zone,
        // and the branch list is a string holding JSON, which is why its quotes are escaped.
        const QByteArray expected =
            "{\"createdUserId\":\"\",\"personelHaric\":\"0\",\"turnstileId\":null,"
            "\"startDate\":\"2026-03-01T00:00:00.000\",\"expiryDate\":\"\","
            "\"direction\":\"in\",\"branch\":\"[\\\"b1\\\",\\\"b2\\\"]\"}";
        QCOMPARE(GecisKontrolProvider::passLogStreamBody(query), expected);
    }

    // ---- over the stand-in -------------------------------------------------------------------

    // The member cell shows the member's photo, fetched for the rows on screen; the initials
    // stand in while it loads and for a member without one. Every pass page paints the cell
    // the same way; the log and the refused attempts are looked at here.
    void photosOfTheRowsOnScreen_data()
    {
        QTest::addColumn<int>("kindNumber"); // a PassReportKind
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::newRow("pass log") << int(PassReportKind::Gecisler) << "tr" << false;
        QTest::newRow("pass log, Arabic, dark") << int(PassReportKind::Gecisler) << "ar" << true;
        QTest::newRow("refused attempts") << int(PassReportKind::Basarisiz) << "tr" << true;
    }
    void photosOfTheRowsOnScreen()
    {
        QFETCH(int, kindNumber);
        const auto kind = PassReportKind(kindNumber);
        QFETCH(QString, language);
        QFETCH(bool, dark);
        // Signs in here and not through startOnStandin(), because the theme and the language
        // change with the data row.
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()},
                             {.dark = dark, .language = {}}));
        app::installShell();
        core::Lang::load(language);
        QGuiApplication::setLayoutDirection(language == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // Layout direction and language belong to the whole process. The guard puts them back even
        // when a failed check leaves the test early, so an Arabic row can't turn the following
        // tests right to left.
        const auto restore = qScopeGuard([] {
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
            core::Lang::load(QStringLiteral("tr"));
        });
        PassReportPage *page = open(kind);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        // The first load used the page's own period. This one asks for 30 rows from a period long
        // enough to hold a member with a photo and one without.
        query(page, QStringLiteral("30"), 40);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);

        report::ReportTableView *table = page->reportPage()->table();
        // The member column is found by its translated heading, so the test doesn't depend on its
        // position, which may differ between the two kinds of page.
        int column = -1;
        for (int i = 0; i < page->sTableHeader().size(); ++i) {
            if (page->sTableHeader().at(i).text == core::Lang::txt(QStringLiteral("musteri")))
                column = i;
        }
        QVERIFY(column >= 0);
        // A row with a photo (a seeded member's) and one of a member without, both on screen.
        int withPhoto = -1;
        // Both searches keep the first row they find, the `< 0` checks seeing to that, so the two
        // rows lie as near the top as the data allows.
        int withoutPhoto = -1;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const PassRowView pass = readPassRow(
                table->model()->index(row, 0).data(report::ReportRowModel::RowRole).toJsonObject());
            // A pass without a member has no photo either, but its cell is empty and shows no
            // initials, so it can't serve as the row without a photo.
            if (!pass.hasMember)
                continue;
            if (pass.avatar.isEmpty() && withoutPhoto < 0)
                withoutPhoto = row;
            if (!pass.avatar.isEmpty() && withPhoto < 0)
                withPhoto = row;
        }
        QVERIFY2(withPhoto >= 0 && withoutPhoto >= 0, "the seeded passes of the last 40 days");
        // The upper of the two rows goes to the top, which leaves the most room for the lower one
        // to be on screen too. Photos are fetched for shown rows, so the row with the photo has to
        // be visible.
        table->scrollTo(table->model()->index(std::min(withPhoto, withoutPhoto), 0),
                        QAbstractItemView::PositionAtTop);
        // rowAt() gives -1 when the rows end above the bottom of the viewport, and then the lower
        // row is in view anyway. Otherwise its number must not pass the last one shown: rows 2 and
        // 7 with 9 as the last shown are fine.
        const int lastShown = table->rowAt(table->viewport()->height() - 1);
        QVERIFY(lastShown < 0 || std::max(withPhoto, withoutPhoto) <= lastShown);
        const QString photo = readPassRow(table->model()
                                              ->index(withPhoto, 0)
                                              .data(report::ReportRowModel::RowRole)
                                              .toJsonObject())
                                  .avatar;
        QVERIFY(photo.startsWith(QStringLiteral("private/100200/avatar/")));
        // picture() gives null until the photo has arrived, so this waits for the fetch and the
        // check further down waits for the painting.
        QTRY_VERIFY_WITH_TIMEOUT(page->avatars()->picture(photo) != nullptr, kLimit);

        // Painted: the photo's pale background where the initials' grey would be.
        const QColor initialsGrey(0x90, 0xa4, 0xae);
        // Paints the table afresh and reads one pixel slightly inside the avatar's corner. The
        // position in the widget is used directly as a position in the image, which presumes a
        // device pixel ratio of 1.
        const auto cornerOf = [&](int row) {
            table->viewport()->repaint();
            const QImage shot = table->viewport()->grab().toImage();
            // The delegate's own geometry is asked, with the layout direction, so the same code
            // finds the avatar at either end of the cell.
            const QRect avatar = PassCellDelegate::avatarRect(
                table->visualRect(table->model()->index(row, column)), table->layoutDirection());
            return QColor(shot.pixel(avatar.topLeft() + QPoint(5, 5)));
        };
        QTRY_VERIFY_WITH_TIMEOUT(cornerOf(withPhoto) != initialsGrey, kLimit);
        // No wait is needed here: a member without a photo has the initials from the first
        // painting on.
        QCOMPARE(cornerOf(withoutPhoto), initialsGrey);
        // The member's name, a link, reads on its row in light and dark alike.
        {
            const QImage shot = table->viewport()->grab().toImage();
            const QRect cell = table->visualRect(table->model()->index(withoutPhoto, column));
            const QRect avatar = PassCellDelegate::avatarRect(cell, table->layoutDirection());
            // The strip the name is written in: the cell without 4 pixels above and below,
            // starting 2 pixels beyond the avatar. Right to left, it lies to the left of the
            // avatar, so the other edge is moved.
            QRect name = cell.adjusted(0, 4, 0, -4);
            if (table->layoutDirection() == Qt::RightToLeft)
                name.setRight(avatar.left() - 2);
            else
                name.setLeft(avatar.right() + 2);
            // The background is read from the picture itself, at the strip's corner, so the
            // contrast is measured against the real colour of the row in light and in dark.
            const QColor ground = shot.pixelColor(name.topLeft() + QPoint(1, 1));
            const qreal contrast = strongestContrast(shot, name, ground);
            QVERIFY2(contrast >= tmpl::kTextContrast, qPrintable(QString::number(contrast)));
        }
        // Each photo is fetched once, however many of its member's passes are shown: three
        // seeded members have one.
        QVERIFY(page->avatars()->startedLoads() <= 3);

        // Without a render folder no pictures are written and the test ends with the checks above.
        const QString folder = testsupport::renderDir();
        if (!folder.isEmpty()) {
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
                m_window->resize(size);
                QVERIFY(testsupport::laidOut(m_window.get()));
                // The resize lays the table out again, so the photo has to be seen painted once
                // more before the window is saved.
                QTRY_VERIFY_WITH_TIMEOUT(cornerOf(withPhoto) != initialsGrey, kLimit);
                m_window->grab().save(
                    folder + QStringLiteral("/gecis-%1-%2-%3-%4x%5.png")
                                 .arg(kind == PassReportKind::Gecisler ? u"log" : u"refused")
                                 .arg(language)
                                 .arg(dark ? u"dark" : u"light")
                                 .arg(size.width())
                                 .arg(size.height()));
            }
            testsupport::saveSelectedRow(
                *m_window.get(), QStringLiteral("gecis-%1-%2-%3-selected")
                                     .arg(kind == PassReportKind::Gecisler ? u"log" : u"refused")
                                     .arg(language)
                                     .arg(dark ? u"dark" : u"light"));
        }
    }

    // "all" streams every pass of the chosen direction and branches; the rows are the
    // server's, in their direction and branch, and the progress ends.
    void allStreamsTheChosenPasses()
    {
        // Planted before the page opens. The query below covers today alone, and of the 10000
        // passes 2500 are entries at the chosen branch.
        control(QStringLiteral("geciskontrol-generate-passes"), {{"count", 10000}});
        startOnStandin();
        PassReportPage *page = open(PassReportKind::Gecisler);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        page->setDirection(QStringLiteral("in"));
        engine(page).model()->selectedBranches = {branchRecord(QStringLiteral("subeAtashr"))};
        query(page, QStringLiteral("all"));
        // The running stream must be seen before its end is awaited; this proves that the rows
        // came by the stream and not as a page.
        QTRY_VERIFY_WITH_TIMEOUT(engine(page).streamMode && engine(page).streamRunning, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        QVERIFY(page->stream() && page->stream()->hasEnded());
        const QList<QJsonObject> shown = rows(page);
        // The rows held, the total and the table's row count are compared separately, since the
        // table could lag behind the engine.
        QCOMPARE(shown.size(), 2500);
        QCOMPARE(engine(page).totalCount, 2500);
        QCOMPARE(page->reportPage()->cellsModel()->rowCount(), 2500);
        for (const QJsonObject &row : shown) {
            QCOMPARE(row.value("direction").toString(), QStringLiteral("in"));
            QCOMPARE(row.value("branchId").toString(), QStringLiteral("subeAtashr"));
        }
        QVERIFY(page->notice()->isHidden());

        // A new query while a stream runs stops it: no row of it comes later.
        page->setDirection(std::nullopt);
        // With the direction and the branches cleared the stream has 10000 passes or more to
        // bring, so it is still under way when the next query comes.
        engine(page).model()->selectedBranches.clear();
        query(page, QStringLiteral("all"));
        // Waits for the first rows, so the stream is stopped in the middle and not before it has
        // begun.
        QTRY_VERIFY_WITH_TIMEOUT(engine(page).totalCount > 0, kLimit);
        QVERIFY(engine(page).streamRunning);
        // A QPointer turns null when its object is deleted, which lets the last check see that the
        // stopped stream was let go.
        QPointer<PassStream> old = page->stream();
        query(page, QStringLiteral("30"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        QVERIFY(!engine(page).streamMode);
        QCOMPARE(rows(page).size(), 30);
        // In a paged report the total is the server's count, not the number of rows held: 30 rows
        // against at least 10000.
        QVERIFY(engine(page).totalCount >= 10000);
        // A late row of the old stream would change the count from 30, so the count is watched for
        // a while instead of being read once.
        QVERIFY(expectNothingFor(300ms, [&] { return rows(page).size() != 30; }));
        QTRY_VERIFY_WITH_TIMEOUT(!old, 5000);
    }

    // A stream cut after 40 lines keeps them with the notice; a planted unreadable line is
    // counted; malformed UTF-8 breaks the stream off where it stands.
    void damagedStreamsKeepTheirRows_data()
    {
        // `rows` is the number of rows that must remain; -1 stands for all passes of the period, a
        // number known only at run time.
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("noticeKey");
        QTest::addColumn<int>("unreadable");
        QTest::newRow("cut") << QJsonObject{{"breakAfter", 40}} << 40
                             << QStringLiteral("gecis_akisi_kesildi") << 0;
        // The unreadable line comes on top of the real ones, so no pass is lost and the notice
        // counts one line.
        QTest::newRow("bad line") << QJsonObject{{"badLineAt", 3}} << -1
                                  << QStringLiteral("gecis_akisi_eksik") << 1;
        // Unlike an unreadable line, this ends the stream: the seven rows before it stay, and the
        // notice is the one of a cut stream.
        QTest::newRow("bad UTF-8")
            << QJsonObject{{"badUtf8At", 7}} << 7 << QStringLiteral("gecis_akisi_kesildi") << 0;
    }

    void damagedStreamsKeepTheirRows()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, rows);
        QFETCH(QString, noticeKey);
        QFETCH(int, unreadable);
        startOnStandin();
        PassReportPage *page = open(PassReportKind::Gecisler);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        // A paged query over the same period comes first, to learn from its total how many passes
        // an undamaged stream would bring.
        query(page, QStringLiteral("30"), 60);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        const qint64 whole = engine(page).totalCount;
        // The "cut" row stops after 40 lines, so with 40 passes or fewer nothing would be missing.
        QVERIFY(whole > 40);

        // Planted only now, right before the query that streams, so the loads above are done
        // before it is in place.
        control(QStringLiteral("geciskontrol-pass-stream-fault"), fault);
        query(page, QStringLiteral("all"), 60);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page) && page->stream() && page->stream()->hasEnded(),
                                 kLimit);
        // `this->` is needed because the fetched column `rows` hides the method of the same name.
        QCOMPARE(this->rows(page).size(), rows < 0 ? whole : rows);
        QVERIFY(page->notice()->isVisible());
        QCOMPARE(page->notice()->text(), core::Lang::txt(noticeKey).arg(unreadable));
        // A damaged stream is told in the notice alone. An engine error would mean a failed
        // report, while here the rows are kept.
        QVERIFY(!engine(page).error);
    }

    // A reply without a body ends the progress and says that no pass came.
    void replyWithoutABody()
    {
        startOnStandin();
        PassReportPage *page = open(PassReportKind::Gecisler);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        // Answers the next matching request once, with success and the stream's content type but
        // no bytes. It is planted after the first load has settled, so it meets the query below.
        standin::Injection empty;
        empty.method = "POST";
        empty.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo +
                     QStringLiteral("/stravon-gecis-kontrol/get-turnstile-pass-log-with-stream");
        empty.status = 200;
        empty.rawBody = QByteArray();
        empty.rawContentType = "application/x-ndjson";
        empty.times = 1;
        m_standin->server().inject(empty);
        query(page, QStringLiteral("all"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(page) && page->stream() && page->stream()->hasEnded(),
                                 kLimit);
        QVERIFY(rows(page).isEmpty());
        // An empty reply with status 200 is not a failure: the engine stays free of errors and the
        // notice does the telling.
        QVERIFY(!engine(page).error);
        QVERIFY(page->notice()->isVisible());
        QCOMPARE(page->notice()->text(), core::Lang::txt(QStringLiteral("gecis_akisi_bos")));
    }

    // A refused request is the framework's failure with the server's message, streamed or
    // paged, never an empty report.
    void failedRequestsShowTheirMessage()
    {
        startOnStandin();
        PassReportPage *page = open(PassReportKind::Gecisler);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        // "all" goes out as a stream and "30" as a page, so both ways of asking have to pass on
        // the server's message.
        for (const QString &size : {QStringLiteral("all"), QStringLiteral("30")}) {
            const report::ReportModelPtr &model = engine(page).model();
            model->listLimit = size;
            // The period ends a day before it starts, which the server refuses. query() can't be
            // used here, because it sets a valid period.
            model->startDate = QDateTime::currentDateTime();
            model->endDate = QDateTime::currentDateTime().addDays(-1);
            page->refresh();
            QTRY_VERIFY_WITH_TIMEOUT(settled(page) && engine(page).error, kLimit);
            QVERIFY2(engine(page).error->contains(QStringLiteral("sonra olamaz")),
                     qPrintable(*engine(page).error));
            QVERIFY(rows(page).isEmpty());
        }
    }

    // A failed option list (the turnstiles, the occupations, the groups) is told beside the
    // filters with its message and a retry; the retry loads the list and the view goes.
    void failedOptionListOffersARetry_data()
    {
        QTest::addColumn<PassReportKind>("kind");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("turnstiles")
            << PassReportKind::Gecisler << "stravon-gecis-kontrol/turnikeler";
        QTest::newRow("occupations") << PassReportKind::Meslekler << "musteri/meslekler";
        QTest::newRow("groups") << PassReportKind::Gruplar << "musteri/gruplar";
    }
    // The turnstiles are read from turnstiles(), the occupations and groups from choices(), so one
    // test serves all three lists by asking the right one.
    void failedOptionListOffersARetry()
    {
        QFETCH(PassReportKind, kind);
        QFETCH(QString, endpoint);
        startOnStandin();
        standin::Injection failure;
        failure.method = "GET";
        failure.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo + u'/' + endpoint;
        failure.status = 500;
        failure.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Seçenekler alınamadı")}};
        // Fails one request only, so the retry gets the real list. It is planted before open(),
        // because the page asks for its options on opening.
        failure.times = 1;
        m_standin->server().inject(failure);
        PassReportPage *page = open(kind);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        // Looked up anew at each call, because the error view appears after the failed request and
        // is gone after the retry; a kept pointer would dangle.
        const auto view = [page] {
            return page->findChild<shell::ApiErrorWidget *>(
                QStringLiteral("passReportOptionsError"));
        };
        QTRY_VERIFY_WITH_TIMEOUT(view() && view()->isVisible(), kLimit);
        QVERIFY2(view()->messageLabel()->text().contains(QStringLiteral("Seçenekler alınamadı")),
                 qPrintable(view()->messageLabel()->text()));
        const bool turnstiles = kind == PassReportKind::Gecisler;
        QVERIFY(turnstiles ? page->turnstiles().isEmpty() : page->choices().isEmpty());
        auto *retry = view()->findChild<widget::SButton *>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(
            turnstiles ? !page->turnstiles().isEmpty() : !page->choices().isEmpty(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!view(), kLimit);
        // The choices reach the filters' drop-down.
        if (turnstiles) {
            auto *box = page->findChild<QComboBox *>(QStringLiteral("passReportTurnstile"));
            // The drop-down is searched for again at each try, since it may be built anew when the
            // list arrives. The extra entry is the one for all turnstiles.
            QTRY_VERIFY_WITH_TIMEOUT(
                (box = page->findChild<QComboBox *>(QStringLiteral("passReportTurnstile"))) &&
                    box->count() == page->turnstiles().size() + 1,
                kLimit);
        } else {
            widget::SParseDropDown *choice = nullptr;
            // With a button, the drop-down offers the choices plus one more value. Without one it
            // shows a search field, and then the presence of that field is all that is checked.
            QTRY_VERIFY_WITH_TIMEOUT(
                (choice = page->findChild<widget::SParseDropDown *>(
                     QStringLiteral("passReportChoice"))) &&
                    (choice->button() ? choice->offeredValues().size() == page->choices().size() + 1
                                      : choice->searchField() != nullptr),
                kLimit);
        }
    }

    // The occupation page asks for an occupation first, then lists its members' passes.
    void occupationMessageThenPasses()
    {
        startOnStandin();
        PassReportPage *page = open(PassReportKind::Meslekler);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        // The request to choose comes through the engine's `error`, so the page counts as settled
        // although no passes were asked for.
        QCOMPARE(engine(page).error.value_or(QString()),
                 core::Lang::txt(QStringLiteral("meslek_secimi_yapin")));
        QTRY_VERIFY_WITH_TIMEOUT(!page->choices().isEmpty(), kLimit);
        const auto doctor = std::find_if(
            page->choices().begin(), page->choices().end(),
            [](const core::ServerRecord &r) { return r.objectId() == "meslekDoktor"; });
        QVERIFY(doctor != page->choices().end());
        // The occupation has to be set before query(), whose refresh() uses it.
        page->choose(*doctor);
        query(page, QStringLiteral("all"), 40);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        QVERIFY(!engine(page).error);
        // "all" does not stream on this page, so the rows come with the ordinary reply.
        QVERIFY(!engine(page).streamMode);
        QVERIFY(!rows(page).isEmpty());
        for (const QJsonObject &row : rows(page))
            QCOMPARE(row.value("person").toObject().value("objectId").toString(),
                     QStringLiteral("listeOzge"));
        // Taking the choice back and refreshing must bring the message again, not leave the
        // doctor's passes standing.
        page->choose(std::nullopt);
        page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page) && engine(page).error, kLimit);
    }

    // A choice in a filter's drop-down keeps the filters' controls, and the focus in the one
    // chosen in; the choices reach the query. A choice made elsewhere shows in the same control.
    void filterChoiceKeepsTheControls()
    {
        startOnStandin();
        PassReportPage *page = open(PassReportKind::Meslekler);
        m_window->activateWindow();
        // The focus checks below depend on it: a widget has the keyboard focus only in an active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(settled(page) && !page->choices().isEmpty(), kLimit);
        const auto find = [page](const char *name) {
            return page->findChild<QWidget *>(QLatin1String(name));
        };
        QTRY_VERIFY_WITH_TIMEOUT(find("passReportChoice") && find("passReportTurnstile"), kLimit);
        // Deletions put off with deleteLater() are carried out here by name, because
        // processEvents() alone may leave them pending. A control that was replaced is then really
        // gone, and its QPointer is null.
        const auto settle = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        };
        settle();
        // Taken after settle(), so these are the controls that stay. If a later choice rebuilt
        // one, its pointer would turn null and the comparisons below would fail.
        const QPointer<QWidget> choiceWidget = find("passReportChoice");
        const QPointer<QWidget> directionWidget = find("passReportDirection");
        const QPointer<QWidget> turnstileWidget = find("passReportTurnstile");
        // Acts as a user would. Qt sends activated() only for a choice made by the user and not
        // for setCurrentIndex(), so it is emitted by hand.
        const auto pick = [&settle](const QPointer<QComboBox> &box, int index) {
            QVERIFY(box);
            box->setFocus();
            box->setCurrentIndex(index);
            emit box->activated(index);
            settle();
            // A failed check in this lambda leaves the lambda only, which is why each call is
            // followed by a look at currentTestFailed().
            QVERIFY2(box, "the drop-down chosen in was built anew");
            QVERIFY(box->hasFocus());
        };

        const QPointer<widget::SParseDropDown> choice =
            qobject_cast<widget::SParseDropDown *>(choiceWidget.data());
        QVERIFY(choice && choice->button());
        // The values offered and the entries of the box share their order, so the place in one
        // list serves as the index in the other; -1 would mean the occupation is not offered.
        const int doctor = int(choice->offeredValues().indexOf(QStringLiteral("meslekDoktor")));
        QVERIFY(doctor >= 0);
        const QPointer<QComboBox> choiceBox = choice->button();
        pick(choiceBox, doctor);
        if (QTest::currentTestFailed())
            return;
        const QPointer<widget::SDropDown> direction =
            qobject_cast<widget::SDropDown *>(directionWidget.data());
        QVERIFY(direction);
        const QPointer<QComboBox> directionBox = direction->button();
        // The distance from the first entry to the one found gives its index in the box.
        const int in =
            int(std::find_if(direction->shownEntries().begin(), direction->shownEntries().end(),
                             [](const widget::SDropDownModel &entry) {
                                 return entry.objectId == QStringLiteral("in");
                             }) -
                direction->shownEntries().begin());
        pick(directionBox, in);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(page->direction().value_or(QString()), QStringLiteral("in"));
        const QPointer<QComboBox> turnstileBox = qobject_cast<QComboBox *>(turnstileWidget.data());
        // More than one entry means that at least one turnstile is listed beside the entry for
        // all.
        QVERIFY(turnstileBox && turnstileBox->count() > 1);
        pick(turnstileBox, 1);
        if (QTest::currentTestFailed())
            return;
        for (const QPointer<QWidget> &kept : {choiceWidget, directionWidget, turnstileWidget})
            QVERIFY(kept);
        // Still being alive is not enough: the page must also find the same widget under the name,
        // not a second one beside it.
        QCOMPARE(find("passReportChoice"), choiceWidget.data());
        QCOMPARE(find("passReportDirection"), directionWidget.data());
        QCOMPARE(find("passReportTurnstile"), turnstileWidget.data());
        QVERIFY(choiceBox && directionBox);
        QCOMPARE(choice->button(), choiceBox.data());
        QCOMPARE(direction->button(), directionBox.data());
        // The earlier choices must have survived the later ones, not just the controls that hold
        // them.
        QCOMPARE(directionBox->currentIndex(), in);
        QCOMPARE(choiceBox->currentIndex(), doctor);

        // The turnstile back to all; the occupation and the direction reach the query.
        pick(turnstileBox, 0);
        if (QTest::currentTestFailed())
            return;
        query(page, QStringLiteral("all"), 40);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        QVERIFY(!engine(page).error);
        QVERIFY(!rows(page).isEmpty());
        for (const QJsonObject &row : rows(page)) {
            QCOMPARE(row.value("person").toObject().value("objectId").toString(),
                     QStringLiteral("listeOzge"));
            QCOMPARE(row.value("direction").toString(), QStringLiteral("in"));
        }

        // Choices made elsewhere show in the same controls.
        page->setDirection(QStringLiteral("out"));
        // These calls go to the page and not through the boxes, so the boxes have to follow the
        // page's state.
        page->choose(std::nullopt);
        page->selectTurnstile(page->turnstiles().first());
        settle();
        QCOMPARE(find("passReportDirection"), directionWidget.data());
        QCOMPARE(direction->currentEntry().value_or(widget::SDropDownModel{}).objectId,
                 QStringLiteral("out"));
        QCOMPARE(choice->button(), choiceBox.data());
        // A cleared choice may show as no selection at all or as the entry with the empty value;
        // both count as nothing chosen.
        QVERIFY(choiceBox->currentIndex() < 0 ||
                choice->offeredValues().value(choiceBox->currentIndex()).isEmpty());
        // The turnstile box keeps each turnstile's objectId as its item data, which tells more
        // surely than the name which one is shown.
        QCOMPARE(turnstileBox->currentData().toString(), page->turnstiles().first().objectId());
    }

    // The staff page over two branches sends both: the staff's passes of both come back.
    void staffPassesOfSeveralBranches()
    {
        startOnStandin();
        PassReportPage *page = open(PassReportKind::Personel);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        engine(page).model()->selectedBranches = {branchRecord(QStringLiteral("subeMerkez")),
                                                  branchRecord(QStringLiteral("subeAtashr"))};
        query(page, QStringLiteral("all"), 40);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        // The branches seen are gathered in a set and compared as a whole, so a missing branch
        // fails the test and so does a foreign one.
        QSet<QString> branches;
        for (const QJsonObject &row : rows(page)) {
            QVERIFY(row.value("isStaffPass").toBool());
            branches.insert(row.value("branchId").toString());
        }
        QCOMPARE(branches, (QSet<QString>{"subeMerkez", "subeAtashr"}));
        // Its printout names the branch object.
        QCOMPARE(page->printRow(rows(page).first()).at(2),
                 rows(page).first().value("branch").toObject().value("branchName").toString());
    }

    // A member's own history: six columns, only the member's passes, never a stream.
    void memberHistory()
    {
        startOnStandin();
        PassReportPage *page = open(
            PassReportKind::UyeGecisler,
            core::ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", "musteri005"}}));
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        QCOMPARE(page->sTableHeader().size(), 6);
        query(page, QStringLiteral("all"), 40);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kLimit);
        QVERIFY(!engine(page).streamMode);
        // A minimum is asked for, because the loop below would pass on an empty list without
        // checking anything.
        QVERIFY(rows(page).size() >= 3);
        for (const QJsonObject &row : rows(page))
            QCOMPARE(row.value("person").toObject().value("objectId").toString(),
                     QStringLiteral("musteri005"));
    }
};

// Makes a QApplication, which the widgets here need, and runs the private slots as tests. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestPassReports)
#include "tst_pass_reports.moc"
