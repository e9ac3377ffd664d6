// The personal calendar's entries, rules and client: a date joined with a typed time, the span a
// save sends and its refusals, the order marks by the field's role, compact tiles and their time
// texts, the visible ranges, kinds' colours and bells by tables; what each request puts on the
// wire; and the page state against the stand-in: the seeded week loaded to the end of its last
// day, one entry per identifier, an entry deleted on the server leaving with the next reply for
// its range, a refused move put back, a moved entry keeping its customer, a failed load kept for
// the page to show, an appointment created, changed and deleted. The page: the tiles' texts by a
// table; on the stand-in, the week of today loaded, an entry dragged and still there when the
// page opens again, a refused move put back with the server's message, a failed load shown with
// its retry, the month view; its week and month screens.

#include "core/i18n/lang.h"
#include "module/crm/api/calendar/calendar_api.h"
#include "module/crm/api/gorusme/gorusme_api.h"
#include "module/crm/model/calendar/meeting.h"
#include "module/crm/notifier/calendar/crm_calendar_notifier.h"
#include "module/crm/view/page/calendar/crm_calendar_dialogs.h"
#include "module/crm/view/page/calendar/crm_calendar_page.h"
#include "module/crm/view/page/calendar/meeting_data_source.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "support/await_within.h"
#include "support/client_wire_test.h"
#include "support/day_boundary.h"
#include "support/language_scope.h"
#include "support/mouse_drag.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/button/s_button.h"
#include "widget/calendar/calendar_view.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_layer.h"
#include "widget/input/s_text_input.h"
#include "widget/input/time_input_field.h"
#include "widget/model/text_controller.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace crm;
using namespace testsupport;

namespace {

constexpr int kLimit = 15000;
// A fixed moment, so the expected wire texts and spans do not change with the day of the run. The
// tests on the seeded entries count from today instead.
const QDateTime kAt(QDate(2027, 3, 10), QTime(9, 0), Qt::LocalTime);

// Encodes a query value as it stands in the URL. The colons change and the digits, hyphens and dot
// do not: 09:00:00.000 becomes 09%3A00%3A00.000.
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// A row holds a name, the call to make, then the method, path, query and body keys it must
// produce. The lambdas copy `end` because they run after this function has returned; a reference
// would dangle. With 5400 seconds added to 09:00 it is 10:30.
QList<WireOperation> operationTable()
{
    const QDateTime end = kAt.addSecs(5400);
    return {
        {"range",
         [end] { return CalendarApi().getCalendar(kAt, end); },
         "GET",
         "crm/calendar/query",
         "startDate=" + encoded("2027-03-10T09:00:00.000") +
             "&expiryDate=" + encoded("2027-03-10T10:30:00.000"),
         {}},
        {"new appointment",
         [end] { return CalendarApi().addAppointment(kAt, end, false, "Toplantı", std::nullopt); },
         "POST", "crm/calendar/add-appointment", "",
         keys({"startDate", "expiryDate", "tumGun", "message", "customerId", "type"})},
        {"change of a meeting entry",
         [end] {
             // The identifier has a slash on purpose. It must reach the path as h%2F1; left as it
             // is, it would split into two path segments and name another address.
             return CalendarApi().updateAppointment("h/1", kAt, end, false, "Not", "m1", "gorusme");
         },
         "PATCH", "crm/calendar/update-appointment/h%2F1", "",
         keys({"startDate", "expiryDate", "tumGun", "message", "customerId", "type"})},
        {"deletion",
         [] { return CalendarApi().deteleAppointment("t1", "arama"); },
         "DELETE",
         "crm/calendar/delete-appointment/arama/t1",
         "",
         {}},
        {"move",
         [end] { return CalendarApi().timeChangeAppointment("t1", kAt, end, "appointment"); },
         "PATCH", "crm/calendar/time-change-appointment/t1", "",
         keys({"startDate", "expiryDate", "type"})},
    };
}

// Describes one refused answer for a method and a path below the demo account. Tests of a failed
// load take the same answer and raise its status from 409 to 500.
standin::Injection refusing(const QByteArray &method, const QString &path)
{
    standin::Injection injection;
    injection.method = method;
    injection.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo + u'/' + path;
    injection.status = 409;
    injection.body = {{QStringLiteral("success"), false},
                      {QStringLiteral("error"), QStringLiteral("Taşınamaz")}};
    injection.times = 1;
    return injection;
}

QStringList toasts()
{
    QStringList shown;
    for (const widget::Toast *toast : everyWidget<widget::Toast>())
        shown.append(toast->text());
    return shown;
}

// Waits for a visible widget with this object name and clicks it; false means that none appeared.
// True says that the widget was found, not that its action ran, since click() on a disabled button
// does nothing.
bool press(const QString &name)
{
    auto *button = waitVisible<QWidget>(name);
    if (!button)
        return false;
    // click() is enough for a real button. Other widgets that act as buttons have no such method,
    // so they get a mouse event at their centre.
    if (auto *plain = qobject_cast<QAbstractButton *>(button))
        plain->click();
    else
        QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

} // namespace

class TestCrmCalendar : public ClientWireTest
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_host;

    // Makes a new shown window and registers it as the main context. A second call in the same
    // test destroys the first window with its children, so a test that needs the same window again
    // keeps the pointer or uses m_host.
    QWidget *host()
    {
        m_host = std::make_unique<QWidget>();
        m_host->resize(1366, 768);
        m_host->show();
        core::Manager::setMainContext(m_host.get());
        return m_host.get();
    }

    bool startServer()
    {
        m_standin = std::make_unique<StandinFixture>();
        if (!m_standin->start())
            return false;
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        return m_app->isReady();
    }

    //! The calendar page in `window`, its first week loaded from the stand-in; null when it did
    //! not load.
    static std::unique_ptr<CrmCalendar> openCalendar(QWidget *window)
    {
        // The page has two possible owners, its parent window and the returned pointer. The
        // pointer must let go first: destroying the page then removes it from the window. Tests
        // hold it in a local, while the window lives on until cleanup().
        auto page = std::make_unique<CrmCalendar>(window);
        page->resize(window->size());
        page->show();
        // Three conditions, because "not loading" may also hold before the first load has begun.
        // The seeded entry shows that the reply arrived, and the equal counts show that the data
        // source behind the tiles has taken it over.
        if (!QTest::qWaitFor(
                [&page] {
                    return !page->notifier()->isLoading() &&
                           page->notifier()->meeting("takvimPzt") &&
                           page->dataSource()->count() == page->notifier()->meetings().size();
                },
                kLimit))
            return nullptr;
        return page;
    }

    //! Where the page's data source holds entry `id`, or -1.
    static int indexOf(const CrmCalendar &page, const QString &id)
    {
        // The calendar's tileRect() works by position while the tests know entries by identifier,
        // so this search joins the two. A position belongs to the present list and may change when
        // the list is loaded again.
        for (int i = 0; i < page.dataSource()->count(); ++i) {
            if (page.dataSource()->meeting(i).id == id)
                return i;
        }
        return -1;
    }

    // Runs a task without a value and tells whether it finished in time. True does not mean that
    // the work succeeded: a load the server answers with 500 also finishes, and the caller looks
    // at loadFailure() for that.
    static bool done(QCoro::Task<> task)
    {
        // The wrapper gives the task a value that awaitWithin can hand back. The task goes in as a
        // parameter, not a capture: parameters move into the coroutine's frame, whereas captures
        // would die with the temporary lambda.
        return awaitWithin([](QCoro::Task<> t) -> QCoro::Task<bool> {
                   co_await std::move(t);
                   co_return true;
               }(std::move(task)))
            .value_or(false);
    }

private slots:
    void cleanup()
    {
        core::Manager::setMainContext(nullptr);
        m_host.reset();
        stopRecording();
        m_app.reset();
        m_standin.reset();
    }

    void combineDateAndTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("an hour alone") << "9" << QTime(9, 0);
        // Hour and minute are limited separately, 25 to 23 and 70 to 59. Nothing carries over into
        // the next hour or day.
        QTest::newRow("beyond both limits") << "25:70" << QTime(23, 59);
        QTest::newRow("letters") << "ab:cd" << QTime(0, 0);
        QTest::newRow("empty") << "" << QTime(0, 0);
        QTest::newRow("plain") << " 14:15 " << QTime(14, 15);
    }

    void combineDateAndTime()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        // The date comes from kAt and its own 09:00 is discarded. " 14:15 " gives 14:15 on 10
        // March, and "9" gives 09:00 because a missing minute counts as zero.
        QCOMPARE(crm::combineDateAndTime(kAt, text), QDateTime(kAt.date(), time));
    }

    // `endDay` is a day of March 2027, and the start is on the 10th throughout. `refusal` is the
    // language key of the message, empty when the span may be saved.
    void saveSpans_data()
    {
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<int>("endDay");
        QTest::addColumn<QString>("endTime");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("refusal");
        const QDate day(2027, 3, 10);
        // The typed times and the later end day are both ignored for an all-day entry: it runs
        // from 00:01 to 23:59 on the start's day, even though the 12th was chosen.
        QTest::newRow("all day over three days")
            << "10:00" << 12 << "11:00" << true << QDateTime(day, QTime(0, 1))
            << QDateTime(day, QTime(23, 59)) << "";
        QTest::newRow("an hour") << "9" << 10 << "10:30" << false << QDateTime(day, QTime(9, 0))
                                 << QDateTime(day, QTime(10, 30)) << "";
        // This case needs its own check of the text. Limited to the day, 25:00 reads as 23:00,
        // which lies before 23:30, so a comparison of the two moments would find nothing wrong.
        QTest::newRow("25:00 is no time")
            << "25:00" << 10 << "23:30" << false << QDateTime(day, QTime(23, 0))
            << QDateTime(day, QTime(23, 30)) << "gecersiz_saat";
        QTest::newRow("letters are no time")
            << "ab:cd" << 10 << "10:00" << false << QDateTime(day, QTime(0, 0))
            << QDateTime(day, QTime(10, 0)) << "gecersiz_saat";
        QTest::newRow("end before the start")
            << "14:00" << 10 << "13:00" << false << QDateTime(day, QTime(14, 0))
            << QDateTime(day, QTime(13, 0)) << "bitis_zamani_baslamadan_once_olamaz";
        // Whole moments are compared, not clock times: 13:00 is earlier than 14:00, but on the
        // 11th it comes after 14:00 on the 10th.
        QTest::newRow("an earlier time on a later day")
            << "14:00" << 11 << "13:00" << false << QDateTime(day, QTime(14, 0))
            << QDateTime(day.addDays(1), QTime(13, 0)) << "";
    }

    void saveSpans()
    {
        QFETCH(QString, startTime);
        QFETCH(int, endDay);
        QFETCH(QString, endTime);
        QFETCH(bool, allDay);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QString, refusal);
        // The end moment passed in carries 08:00, a time that no row expects. The typed end time
        // must replace it, so the day is the part that counts.
        const SaveSpan span = saveSpan(
            kAt, startTime, QDateTime(QDate(2027, 3, endDay), QTime(8, 0)), endTime, allDay);
        // Start and end are compared for refused rows as well, because a refusal travels beside
        // the computed span and does not blank it.
        QCOMPARE(span.start, start);
        QCOMPARE(span.end, end);
        QCOMPARE(span.refusal, refusal);
    }

    // The mark follows the field's role, so it shows whatever language the labels are in.
    void orderMarks()
    {
        for (const char *language : {"tr", "en"}) {
            core::Lang::load(QString::fromLatin1(language));
            // The first text is the field's own time and the second its partner's. The same pair
            // is therefore wrong for both roles: a start of 14:00 against an end of 13:00, and an
            // end of 13:00 against a start of 14:00.
            QVERIFY(widget::timeOrderWrong(widget::TimeFieldRole::start, "14:00", "13:00"));
            QVERIFY(widget::timeOrderWrong(widget::TimeFieldRole::end, "13:00", "14:00"));
            QVERIFY(!widget::timeOrderWrong(widget::TimeFieldRole::start, "13:00", "14:00"));
            // Equal times are not an order mistake. Neither is an end of 25:00 after 14:00; that
            // text is marked for being no time, which timeField() covers.
            QVERIFY(!widget::timeOrderWrong(widget::TimeFieldRole::end, "14:00", "14:00"));
            QVERIFY(!widget::timeOrderWrong(widget::TimeFieldRole::end, "25:00", "14:00"));
        }
        // The language is loaded for the whole process, not for this slot, so Turkish is put back
        // for the slots that run next.
        core::Lang::load(QStringLiteral("tr"));
    }

    // In the week 45 minutes are compact and exactly 60 are not, so an hour-long entry keeps its
    // full tile. The second argument stands for the month, where the same hour becomes compact.
    void tiles()
    {
        Meeting meeting;
        meeting.start = QDateTime(kAt.date(), QTime(9, 0));
        meeting.end = meeting.start.addSecs(45 * 60);
        QVERIFY(isCompact(meeting, false));
        meeting.end = meeting.start.addSecs(60 * 60);
        QVERIFY(!isCompact(meeting, false));
        QVERIFY(isCompact(meeting, true));
        const QDate day = kAt.date();
        // The short form drops ":00" but keeps the leading zero, so 09:00 becomes "09" while 10:30
        // stays whole. The ends are shortened separately, as "14:15 - 15" shows.
        QCOMPARE(formatTimeRangeMinimal(QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(10, 30))),
                 QStringLiteral("09 - 10:30"));
        QCOMPARE(
            formatTimeRangeMinimal(QDateTime(day, QTime(14, 15)), QDateTime(day, QTime(15, 0))),
            QStringLiteral("14:15 - 15"));
        QCOMPARE(formatTimeRange(QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(10, 30))),
                 QStringLiteral("09:00 - 10:30"));
    }

    void ranges()
    {
        // Wednesday 30 December 2026: Sunday the 27th to the end of Saturday 2 January.
        const auto [from, to] = weekRange(QDate(2026, 12, 30));
        QCOMPARE(from, QDateTime(QDate(2026, 12, 27), QTime(0, 0)));
        // The end is the last millisecond of Saturday, not its midnight. With midnight as the end,
        // the entries of the range's last day would fall outside it.
        QCOMPARE(to, QDateTime(QDate(2027, 1, 2), QTime(23, 59, 59, 999)));
        // A Sunday starts its own week.
        QCOMPARE(weekRange(QDate(2026, 12, 27)).first, from);
        // 1 December 2026 is a Tuesday, so the grid opens on Sunday 29 November. Six weeks are 42
        // days, which puts the last one on 9 January, 41 days after the first.
        const auto [first, last] = monthGridRange(QDate(2026, 12, 15));
        QCOMPARE(first.date(), QDate(2026, 11, 29));
        QCOMPARE(last.date(), QDate(2027, 1, 9));
        QCOMPARE(first.date().daysTo(last.date()), 41);
    }

    // An unknown kind and an empty one take the appointment's blue and no bell, so a record of a
    // kind the client does not know can still be drawn.
    void kinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("bell");
        QTest::newRow("appointment") << "appointment" << QColor(0x21, 0x96, 0xF3) << false;
        QTest::newRow("unknown") << "ziyaret" << QColor(0x21, 0x96, 0xF3) << false;
        QTest::newRow("none") << "" << QColor(0x21, 0x96, 0xF3) << false;
        QTest::newRow("meeting") << "gorusme" << QColor(0xE9, 0x1E, 0x63) << true;
        QTest::newRow("call") << "arama" << QColor(0xFF, 0x98, 0x00) << true;
    }

    void kinds()
    {
        QFETCH(QString, type);
        QFETCH(QColor, colour);
        QFETCH(bool, bell);
        // The record has an identifier, a type and two dates, with no text and no customer. That
        // must be enough for a meeting, since the result is optional and the next line requires a
        // value.
        const std::optional<Meeting> meeting =
            meetingFromRecord({{"objectId", "x"},
                               {"type", type},
                               {"startDate", "2027-03-10T09:00:00.000Z"},
                               {"expiryDate", "2027-03-10T10:00:00.000Z"}});
        QVERIFY(meeting);
        QCOMPARE(meeting->color, colour);
        QCOMPARE(isShowBell(*meeting), bell);
        // A UTC text is read as the local moment.
        QCOMPARE(meeting->start, QDateTime(QDate(2027, 3, 10), QTime(9, 0), Qt::UTC).toLocalTime());
    }

    // The time field: a text that is no time and a pair in the wrong order are marked, by the
    // field's role; the list holds the quarter hours with the field's time highlighted; a choice
    // writes it.
    void timeField()
    {
        // Four quarters in 24 hours make 96 entries. The last is 23:45, so the list stops short of
        // midnight.
        QCOMPARE(widget::quarterHourTimes().size(), 96);
        QCOMPARE(widget::quarterHourTimes().last(), QStringLiteral("23:45"));
        QWidget window;
        // The two fields share these controllers crosswise: each has its own text first and its
        // partner's as the one to compare with. That is how a change in one field can make the
        // other wrong.
        widget::TextController start(QStringLiteral("09:15")), end(QStringLiteral("10:00"));
        auto *startField = new widget::TimeInputField(&start, QStringLiteral("Start"), &end,
                                                      widget::TimeFieldRole::start, &window);
        auto *endField = new widget::TimeInputField(&end, QStringLiteral("End"), &start,
                                                    widget::TimeFieldRole::end, &window);
        window.resize(400, 400);
        window.show();
        QVERIFY(!startField->isMarked() && !endField->isMarked());
        startField->openSuggestions();
        QVERIFY(startField->suggestions());
        const QListWidgetItem *current =
            startField->suggestions()->findItems(QStringLiteral("09:15"), Qt::MatchExactly).first();
        QCOMPARE(current->background().color(), QColor(0xE3, 0xF2, 0xFD));
        // Choosing writes the text into the controller, closes the list and renews this field's
        // mark. A start of 14:00 now lies after the end of 10:00, so the start is marked.
        startField->choose(QStringLiteral("14:00"));
        QCOMPARE(start.text(), QStringLiteral("14:00"));
        QVERIFY(!startField->suggestions());
        QVERIFY(startField->isMarked());
        endField->refreshMark();
        QVERIFY(endField->isMarked());
        // The end is now marked for a different reason: 25:00 is no time, though it is not before
        // 14:00. The start loses its mark, since its own text reads well and the order is no
        // longer wrong.
        end.setText(QStringLiteral("25:00"));
        endField->refreshMark();
        QVERIFY(endField->isMarked());
        startField->refreshMark();
        QVERIFY(!startField->isMarked());
    }

    // The new-entry dialog at a tapped moment: an hour from it, a time that does not read said
    // and kept, then saved; the edit dialog of a meeting reminder keeps its text and customer
    // and deletes at once.
    void entryDialogs()
    {
        stayClearOfMidnight(std::chrono::minutes(5));
        QVERIFY(startServer());
        CrmCalendarNotifier notifier;
        const QDate day = QDate::currentDate().addDays(1);
        // The task stays pending while the dialog is open and ends with true once the entry is
        // saved. It is kept here so that the test can work the dialog in between and await the
        // answer afterwards.
        auto saved = openNewEntryDialog(host(), &notifier, QDateTime(day, QTime(10, 0)));
        auto *startTime =
            waitVisible<widget::TimeInputField>(QStringLiteral("takvimBaslangicSaati"));
        QVERIFY(startTime);
        QCOMPARE(startTime->lineEdit()->text(), QStringLiteral("10:00"));
        QCOMPARE(notifier.endTimeController->text(), QStringLiteral("11:00"));
        auto *text = waitVisible<widget::STextInput>(QStringLiteral("takvimMetin"));
        text->textEdit()->setPlainText(QStringLiteral("Tanışma"));
        notifier.messageController->setText(QStringLiteral("Tanışma"));
        // The text is put straight into the controller, past the suggestion list, which offers no
        // such time. Saving has to refuse it with a toast and leave the form open for a
        // correction.
        notifier.startTimeController->setText(QStringLiteral("25:00"));
        QVERIFY(press(QStringLiteral("takvimKaydet")));
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(core::Lang::txt("gecersiz_saat")), kLimit);
        QVERIFY(visible<QWidget>(QStringLiteral("takvimKayitForm")));
        notifier.startTimeController->setText(QStringLiteral("10:00"));
        QVERIFY(press(QStringLiteral("takvimKaydet")));
        QCOMPARE(awaitWithin(std::move(saved)), std::optional<bool>(true));
        // The test does not learn the identifier of the new entry here, so the entry is recognised
        // by its text.
        bool found = false;
        for (const Meeting &meeting : notifier.meetings())
            found = found || meeting.message == u"Tanışma";
        QVERIFY(found);

        const QDateTime at(day, QTime(16, 0));
        // The reminder is created through another API, so the notifier knows nothing of it until
        // the load below. Its entry arrives with the customer's name although the request gave
        // just an identifier.
        QVERIFY(awaitWithin(GorusmeApi().hatirlatmaEkle("musteri001", "Geri ara", at))
                    .value_or(core::RestResult())
                    .success);
        QVERIFY(done(notifier.loadMeetings(day, day)));
        std::optional<Meeting> reminder;
        for (const Meeting &meeting : notifier.meetings())
            if (meeting.type == u"gorusme")
                reminder = meeting;
        QVERIFY(reminder);
        QCOMPARE(reminder->customerName, QStringLiteral("Zeynep Kaya"));
        // The existing window is passed here. Calling host() again would destroy it and put a new
        // one in its place.
        auto removed = openEditEntryDialog(m_host.get(), &notifier, *reminder);
        auto *readOnly = waitVisible<widget::STextInput>(QStringLiteral("takvimMetin"));
        // A reminder's text and customer cannot be changed from the calendar: the text box is
        // read-only and the button that clears the customer is absent, while the one that opens
        // the profile is there.
        QVERIFY(readOnly && readOnly->textEdit()->isReadOnly());
        QVERIFY(!visible<QWidget>(QStringLiteral("takvimMusteriTemizle")));
        QVERIFY(visible<QWidget>(QStringLiteral("takvimProfiliGoster")));
        QVERIFY(press(QStringLiteral("takvimSil")));
        // Deleting ends the dialog with true, just as saving does. Closing it without a change
        // gives false, as dialogScreens() checks.
        QCOMPARE(awaitWithin(std::move(removed)), std::optional<bool>(true));
        QVERIFY(!notifier.meeting(reminder->id));
    }

    // The new-entry dialog at a laptop's and a narrow size, in Turkish and mirrored in Arabic:
    // both time fields keep a usable width.
    void dialogScreens_data() { addScreenRows(); }

    void dialogScreens()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QVERIFY(startServer());
        // The language is set before the window and dialog are built, so that their texts and
        // direction are made in it.
        const LanguageScope scope(language);
        CrmCalendarNotifier notifier;
        QWidget *window = host();
        window->resize(size);
        auto opened =
            openNewEntryDialog(window, &notifier, QDateTime(QDate::currentDate(), QTime(10, 0)));
        auto *start = waitVisible<widget::TimeInputField>(QStringLiteral("takvimBaslangicSaati"));
        auto *end = waitVisible<widget::TimeInputField>(QStringLiteral("takvimBitisSaati"));
        QVERIFY(start && end);
        QVERIFY(start->lineEdit()->width() > 80 && end->lineEdit()->width() > 80);
        auto *dialog = waitVisible<core::FramedDialog>();
        QVERIFY(dialog);
        QVERIFY(saveLaidOut(dialog->window(), QStringLiteral("takvim-etkinlik-%1x%2-%3")
                                                  .arg(size.width())
                                                  .arg(size.height())
                                                  .arg(language)));
        // Closing the dialog lets its task end, with false because nothing was saved. Awaiting it
        // here matters, since the task was given the address of a local notifier that dies with
        // this function.
        dialog->closeWith({});
        QCOMPARE(awaitWithin(std::move(opened)), std::optional<bool>(false));
    }

    void pageTiles_data()
    {
        QTest::addColumn<int>("startHour");
        QTest::addColumn<int>("startMinute");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("month");
        QTest::addColumn<bool>("oneRow");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("secondLine");
        // 150 minutes from 14:00 end at 16:30. With a customer the first line must hold the name
        // as well, so it uses the short range; the row without a customer has room for "14:00 -
        // 16:30".
        QTest::newRow("week, with a customer")
            << 14 << 0 << 150 << "Emre Şahin" << false << false << "14 - 16:30 Emre Şahin"
            << "Sunum";
        QTest::newRow("week, without a customer")
            << 14 << 0 << 150 << "" << false << false << "14:00 - 16:30"
            << "Sunum";
        // 90 minutes would take two lines in the week, so it is the month that forces one row
        // here. The text moves up beside the range and the second line stays empty.
        QTest::newRow("month: compact, the short range before the text")
            << 9 << 0 << 90 << "" << true << true << "09 - 10:30 Sunum"
            << "";
        // One row has space for the range and one text. The customer's name wins, and "Sunum" does
        // not appear on the tile at all.
        QTest::newRow("45 minutes in the week are compact")
            << 14 << 15 << 45 << "Emre Şahin" << false << true << "14:15 - 15 Emre Şahin"
            << "";
    }

    void pageTiles()
    {
        QFETCH(int, startHour);
        QFETCH(int, startMinute);
        QFETCH(int, minutes);
        QFETCH(QString, customer);
        QFETCH(bool, month);
        QFETCH(bool, oneRow);
        QFETCH(QString, firstLine);
        QFETCH(QString, secondLine);
        Meeting meeting;
        meeting.type = QStringLiteral("appointment");
        meeting.message = QStringLiteral("Sunum");
        meeting.start = QDateTime(kAt.date(), QTime(startHour, startMinute));
        meeting.end = meeting.start.addSecs(minutes * 60);
        meeting.color = meetingTypeColor(meeting.type);
        meeting.customerName = customer;
        // Red is the error colour handed in. An ordinary appointment must not pick it up, which
        // the background check below confirms.
        const MeetingTile tile = meetingTile(meeting, month, Qt::red);
        QCOMPARE(tile.oneRow, oneRow);
        QCOMPARE(tile.firstLine, firstLine);
        QCOMPARE(tile.secondLine, secondLine);
        QVERIFY(!tile.bell);
        QCOMPARE(tile.background, meetingTypeColor("appointment"));
    }

    // An all-day meeting reminder: the theme's error colour, not pink, and its bell.
    void pageAllDayReminder()
    {
        Meeting meeting;
        meeting.type = QStringLiteral("gorusme");
        meeting.message = QStringLiteral("Ara");
        meeting.allDay = true;
        // 00:01 to 23:59 is the span that saveSpan() gives an all-day entry.
        meeting.start = QDateTime(kAt.date(), QTime(0, 1));
        meeting.end = QDateTime(kAt.date(), QTime(23, 59));
        meeting.color = meetingTypeColor(meeting.type);
        const MeetingTile tile = meetingTile(meeting, false, Qt::red);
        QCOMPARE(tile.background, QColor(Qt::red));
        // The entry lasts almost 24 hours and still takes one row, so being all-day outweighs the
        // length. Its line is the text alone, with no time range.
        QVERIFY(tile.bell && tile.oneRow);
        QCOMPARE(tile.firstLine, QStringLiteral("Ara"));
    }

    // Opened as a new user would: today's week, Sunday to Saturday; an entry dragged from 09:00
    // to 11:00 moves at once, keeps its length and is still there when the page opens again.
    void pageDragAndReopen()
    {
        stayClearOfMidnight(std::chrono::minutes(5));
        QVERIFY(startServer());
        QWidget *window = host();
        std::unique_ptr<CrmCalendar> page = openCalendar(window);
        QVERIFY(page);
        widget::CalendarView *calendar = page->calendar();
        QVERIFY(!page->loadingLayer()->isBusy());
        const QDate today = QDate::currentDate();
        QCOMPARE(calendar->mode(), widget::CalendarMode::week);
        QCOMPARE(calendar->visibleRange().first, widget::weekStart(today));
        QCOMPARE(calendar->visibleRange().second, widget::weekStart(today).addDays(6));

        // The 90 minutes of today's 09:00 dragged to 11:00: 11:00 to 12:30.
        const Meeting before = *page->notifier()->meeting("takvimPzt");
        const QRect tile = calendar->tileRect(indexOf(*page, "takvimPzt"));
        QVERIFY(!tile.isEmpty());
        // The tile is grabbed 10 pixels below its top. The target adds the same 10, so the tile's
        // top, not the pointer, lands at 11:00; the 2 extra pixels show that a slightly inexact
        // drop still settles on 11:00 sharp.
        const QPoint grab(tile.center().x(), tile.top() + 10);
        const QPoint target =
            calendar->pointOf(before.start.date(), QTime(11, 0)) + QPoint(0, 10 + 2);
        // Requests are counted before the drag and compared afterwards. One more is expected, so
        // the moves of the mouse along the way must not send requests of their own.
        const int sent =
            m_standin->requestCount(QStringLiteral("time-change-appointment/takvimPzt"));
        testsupport::mouseDrag(calendar->canvas(), grab, target);
        // At once, before the server answered.
        const QDateTime moved(before.start.date(), QTime(11, 0));
        QCOMPARE(page->notifier()->meeting("takvimPzt")->start, moved);
        QCOMPARE(page->notifier()->meeting("takvimPzt")->end, moved.addSecs(90 * 60));
        // The position is looked up again because the move may have changed the list. The tile's
        // top must match the 11:00 line exactly, without the 2 pixels of the drop.
        QCOMPARE(calendar->tileRect(indexOf(*page, "takvimPzt")).top(),
                 calendar->pointOf(moved.date(), QTime(11, 0)).y());
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier()->isLoading(), kLimit);
        QCOMPARE(m_standin->requestCount(QStringLiteral("time-change-appointment/takvimPzt")),
                 sent + 1);
        QCOMPARE(page->notifier()->meeting("takvimPzt")->end, moved.addSecs(90 * 60));

        // Closed and opened again, it is where it was dropped.
        page.reset();
        const std::unique_ptr<CrmCalendar> again = openCalendar(window);
        QVERIFY(again);
        QCOMPARE(again->notifier()->meeting("takvimPzt")->start, moved);
        QCOMPARE(again->notifier()->meeting("takvimPzt")->end, moved.addSecs(90 * 60));
    }

    // A move the server refuses: shown at once, put back when the answer comes, with the
    // server's message. A failed load shows with a retry that loads again.
    void pageRefusedMoveAndFailedLoad()
    {
        stayClearOfMidnight(std::chrono::minutes(5));
        QVERIFY(startServer());
        QWidget *window = host();
        const std::unique_ptr<CrmCalendar> opened = openCalendar(window);
        QVERIFY(opened);
        CrmCalendar &page = *opened;
        widget::CalendarView *calendar = page.calendar();
        const Meeting before = *page.notifier()->meeting("takvimPzt");
        const int index = indexOf(page, "takvimPzt");
        const QRect tile = calendar->tileRect(index);
        QVERIFY(!tile.isEmpty());
        // The refusal must be in place before the drag, because dropping the tile sends the
        // request at once.
        m_standin->server().inject(
            refusing("PATCH", "crm/calendar/time-change-appointment/takvimPzt"));
        const QPoint grab(tile.center().x(), tile.top() + 10);
        testsupport::mouseDrag(calendar->canvas(), grab,
                               calendar->pointOf(before.start.date(), QTime(13, 0)) +
                                   QPoint(0, 12));
        // Between the drop and this line no event loop is run to wait for an answer, so the entry
        // is seen at 13:00 although the server is about to refuse it.
        QCOMPARE(page.notifier()->meeting("takvimPzt")->start,
                 QDateTime(before.start.date(), QTime(13, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(!page.notifier()->isLoading(), kLimit);
        QCOMPARE(page.notifier()->meeting("takvimPzt")->start, before.start);
        // The view is given time to follow the notifier. The whole rectangle is compared, so the
        // tile must return to its old place and its old size.
        QTRY_COMPARE_WITH_TIMEOUT(calendar->tileRect(index), tile, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(QStringLiteral("Taşınamaz")), kLimit);

        standin::Injection broken = refusing("GET", "crm/calendar/query");
        broken.status = 500;
        m_standin->server().inject(broken);
        const qsizetype shown = page.notifier()->meetings().size();
        // Stepping to the next week starts a new load, and that request uses up the prepared 500.
        // The entries already held must survive it, so their number is compared with the one taken
        // before.
        calendar->stepForward();
        QTRY_VERIFY_WITH_TIMEOUT(page.loadError() && !page.notifier()->isLoading(), kLimit);
        QCOMPARE(page.notifier()->meetings().size(), shown);
        QVERIFY(press(QStringLiteral("takvimTekrarDene")));
        QTRY_VERIFY_WITH_TIMEOUT(!page.loadError(), kLimit);
    }

    // The month view loads its six weeks; every tile there is compact; back in the week each
    // entry shows once.
    void pageMonth()
    {
        stayClearOfMidnight(std::chrono::minutes(5));
        QVERIFY(startServer());
        QWidget *window = host();
        const std::unique_ptr<CrmCalendar> opened = openCalendar(window);
        QVERIFY(opened);
        CrmCalendar &page = *opened;
        // The spy is made after the first week has loaded. Size 1 therefore means the month's
        // load, and size 2 the load on returning to the week.
        QSignalSpy loaded(&page, &CrmCalendar::rangeLoaded);
        QVERIFY(press(QStringLiteral("calendarMode_takvim_ay")));
        QCOMPARE(page.calendar()->mode(), widget::CalendarMode::month);
        QCOMPARE(page.notifier()->view, widget::CalendarMode::month);
        const auto [first, last] = page.calendar()->visibleRange();
        QCOMPARE(first.daysTo(last), 41);
        // Qt numbers the days from Monday as 1, so 7 is Sunday.
        QCOMPARE(first.dayOfWeek(), 7);
        QTRY_VERIFY_WITH_TIMEOUT(loaded.size() == 1 && !page.notifier()->isLoading(), kLimit);
        const qsizetype count = page.notifier()->meetings().size();
        QVERIFY(press(QStringLiteral("calendarMode_takvim_hafta")));
        QTRY_VERIFY_WITH_TIMEOUT(loaded.size() == 2 && !page.notifier()->isLoading(), kLimit);
        // Today's week lies inside the month's grid, so its entries arrive a second time. An equal
        // count shows that they replaced the ones held and that the rest of the month was kept.
        QCOMPARE(page.notifier()->meetings().size(), count);
    }

    // The week, the month and the schedule at a laptop's and a narrow size, in Turkish and
    // mirrored in Arabic.
    void pageScreens_data() { addScreenRows(); }

    void pageScreens()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        stayClearOfMidnight(std::chrono::minutes(5));
        QVERIFY(startServer());
        const LanguageScope scope(language);
        QWidget *window = host();
        window->resize(size);
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        // This page belongs to the window and sits in its layout, unlike the one from
        // openCalendar(). It is destroyed with the window in cleanup(), so nothing here deletes
        // it.
        auto *page = new CrmCalendar(window);
        layout->addWidget(page);
        QTRY_VERIFY_WITH_TIMEOUT(
            !page->notifier()->isLoading() && page->notifier()->meeting("takvimPzt") &&
                page->dataSource()->count() == page->notifier()->meetings().size(),
            kLimit);
        // A fixed scroll position brings the morning's entries into view, so the pictures show the
        // same hours whatever the time of the run.
        page->calendar()->scrollToTime(QTime(8, 45));
        const QString suffix =
            QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(language);
        QVERIFY(saveLaidOut(window, QStringLiteral("takvim-hafta-") + suffix));
        QSignalSpy loaded(page, &CrmCalendar::rangeLoaded);
        page->calendar()->setMode(widget::CalendarMode::month);
        // The busy layer is waited for as well as the signal, so that the picture is not taken
        // with the layer still over the calendar.
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && !page->loadingLayer()->isBusy(), kLimit);
        QVERIFY(saveLaidOut(window, QStringLiteral("takvim-ay-") + suffix));
        page->calendar()->setMode(widget::CalendarMode::schedule);
        // The spy is still the one from the month, so the schedule's own load is the second
        // signal. Waiting for "not empty" would already hold from the first.
        QTRY_VERIFY_WITH_TIMEOUT(loaded.size() == 2 && !page->loadingLayer()->isBusy(), kLimit);
        QVERIFY(saveLaidOut(window, QStringLiteral("takvim-ajanda-") + suffix));
    }

    void everyOperationOnTheWire()
    {
        QVERIFY(recordCalls());
        checkOnTheWire(operationTable());
    }

    // The seeded week, to the end of its last day; loaded twice it holds one entry each; an
    // entry deleted on the server leaves with the next reply for its range.
    void loadsTheWeek()
    {
        stayClearOfMidnight(std::chrono::minutes(5));
        QVERIFY(startServer());
        CrmCalendarNotifier notifier;
        const QDate today = QDate::currentDate();
        // From today to five days on. The last day counts in full, so the range must be sent up to
        // its end and not to its first moment.
        QVERIFY(done(notifier.loadMeetings(today, today.addDays(5))));
        QVERIFY(!notifier.isLoading());
        QStringList ids;
        for (const Meeting &meeting : notifier.meetings())
            ids.append(meeting.id);
        // The appointment of the range's last day, in its afternoon, came too.
        QVERIFY2(ids.contains("takvimCuma"), qPrintable(ids.join(u',')));
        QVERIFY(ids.contains("takvimKisa") && ids.contains("takvimTumGun"));
        QVERIFY(!ids.contains("takvimPersonel"));
        const qsizetype count = ids.size();
        // The same range again: the reply must replace the entries by identifier. If it were
        // appended, the count would double.
        QVERIFY(done(notifier.loadMeetings(today, today.addDays(5))));
        QCOMPARE(notifier.meetings().size(), count);
        const Meeting shortOne = *notifier.meeting("takvimKisa");
        QCOMPARE(shortOne.customerName, QStringLiteral("Emre Şahin"));
        QVERIFY(isCompact(shortOne, false));
        QVERIFY(notifier.meeting("takvimTumGun")->allDay);

        // The entry is removed behind the notifier's back, straight in the store. The client can
        // notice only because the next reply for this range no longer holds it.
        QVERIFY(
            m_standin->store().remove(StandinFixture::kDemoAccountNo, "CrmTakvim", "takvimCuma"));
        QVERIFY(done(notifier.loadMeetings(today, today.addDays(5))));
        QVERIFY(!notifier.meeting("takvimCuma"));
        QCOMPARE(notifier.meetings().size(), count - 1);

        // A failed load keeps the entries and says so.
        standin::Injection broken = refusing("GET", "crm/calendar/query");
        broken.status = 500;
        m_standin->server().inject(broken);
        // done() is true here although the load fails, because it tells only that the task ended.
        // The failure is kept in the notifier, and the next good load clears it.
        QVERIFY(done(notifier.loadMeetings(today, today.addDays(5))));
        QVERIFY(notifier.loadFailure());
        QCOMPARE(notifier.meetings().size(), count - 1);
        QVERIFY(done(notifier.loadMeetings(today, today.addDays(5))));
        QVERIFY(!notifier.loadFailure());
    }

    // A move shows at once and keeps the customer; a refused one goes back; an unknown entry
    // sends nothing.
    void moves()
    {
        stayClearOfMidnight(std::chrono::minutes(5));
        QVERIFY(startServer());
        CrmCalendarNotifier notifier;
        const QDate today = QDate::currentDate();
        QVERIFY(done(notifier.loadMeetings(today, today.addDays(5))));
        const Meeting before = *notifier.meeting("takvimUzun");
        const QDateTime start = QDateTime(before.start.date(), QTime(11, 0));
        // The end is derived from the old length, so the move shifts the entry without stretching
        // it.
        const QDateTime end = start.addSecs(before.start.secsTo(before.end));
        // The task is held and not awaited yet. The next line has to see the new start before the
        // answer is in; awaiting first would hide whether the change was shown at once.
        auto moving = notifier.timeChangeAppointment("takvimUzun", start, end);
        QCOMPARE(notifier.meeting("takvimUzun")->start, start);
        // Two optionals lie around the result. The outer one is empty when the wait ran out, the
        // inner one when the notifier sent nothing, so both are checked before the reply's success
        // is read.
        const std::optional<std::optional<core::RestResult>> moved = awaitWithin(std::move(moving));
        QVERIFY(moved && *moved && (*moved)->success);
        QCOMPARE(notifier.meeting("takvimUzun")->end, end);
        QCOMPARE(notifier.meeting("takvimUzun")->customerName, before.customerName);
        // It stayed: a reload finds it there.
        QVERIFY(done(notifier.loadMeetings(today, today.addDays(5))));
        QCOMPARE(notifier.meeting("takvimUzun")->start, start);

        m_standin->server().inject(
            refusing("PATCH", "crm/calendar/time-change-appointment/takvimUzun"));
        // The refused move asks for one hour more, 12:00. The entry must go back to 11:00, where
        // the accepted move left it, and not to its seeded time.
        const auto refused = awaitWithin(
            notifier.timeChangeAppointment("takvimUzun", start.addSecs(3600), end.addSecs(3600)));
        QVERIFY(refused && *refused && !(*refused)->success);
        QCOMPARE(notifier.meeting("takvimUzun")->start, start);
        QCOMPARE(notifier.meeting("takvimUzun")->end, end);

        const int sent = m_standin->requestCount(QStringLiteral("time-change-appointment/yok"));
        const auto unknown = awaitWithin(notifier.timeChangeAppointment("yok", start, end));
        // The call finished, so the outer optional is filled, but the inner one is empty: there
        // was no entry to move and no reply. The unchanged request count confirms it.
        QVERIFY(unknown && !*unknown);
        QCOMPARE(m_standin->requestCount(QStringLiteral("time-change-appointment/yok")), sent);
    }

    // Create, change and delete an appointment; a time that does not read and an empty text are
    // refused before anything is sent.
    void appointmentLifecycle()
    {
        stayClearOfMidnight(std::chrono::minutes(5));
        QVERIFY(startServer());
        CrmCalendarNotifier notifier;
        const QDate day = QDate::currentDate().addDays(1);
        // The notifier's dates and controllers are the form that addAppointment() reads. Both
        // dates carry 10:00, and the typed times replace it, so the end on the same day comes from
        // the end field.
        notifier.startDate = QDateTime(day, QTime(10, 0));
        notifier.endDate = notifier.startDate;
        notifier.startTimeController->setText("10:00");
        notifier.endTimeController->setText("25:00");
        notifier.messageController->setText("  Yeni üye karşılama  ");
        notifier.selectedCustomer = core::ServerRecord(
            "_User", {{"objectId", "musteri003"}, {"nameSurname", "Elif Öztürk"}});
        const int before = m_standin->requestCount(QStringLiteral("add-appointment"));
        auto refused = awaitWithin(notifier.addAppointment());
        QVERIFY(refused && !refused->success);
        QCOMPARE(refused->messageOr(QString()), core::Lang::txt("gecersiz_saat"));
        // The time is put right first, so that the blank text is the one thing left to refuse. Two
        // spaces count as empty, because the text is trimmed before it is judged.
        notifier.endTimeController->setText("11:00");
        notifier.messageController->setText("  ");
        refused = awaitWithin(notifier.addAppointment());
        QCOMPARE(refused->messageOr(QString()), core::Lang::txt("etkinlik_basligi_yazin"));
        // One comparison covers both refusals: neither of them may have reached the server.
        QCOMPARE(m_standin->requestCount(QStringLiteral("add-appointment")), before);

        notifier.messageController->setText("  Yeni üye karşılama  ");
        const auto added = awaitWithin(notifier.addAppointment());
        QVERIFY(added && added->success);
        // The server chooses the identifier, so it is taken from the reply. The entry must be in
        // the notifier under it straight away, without another load.
        const QString id = added->resultObject->objectId();
        std::optional<Meeting> created = notifier.meeting(id);
        QVERIFY(created);
        QCOMPARE(created->message, QStringLiteral("Yeni üye karşılama"));
        QCOMPARE(created->customerName, QStringLiteral("Elif Öztürk"));
        QCOMPARE(created->start, QDateTime(day, QTime(10, 0)));

        notifier.messageController->setText("Karşılama ertelendi");
        notifier.startTimeController->setText("15:00");
        notifier.endTimeController->setText("15:30");
        // Without a selected customer, the change has to clear the one stored at creation and not
        // leave it as it was.
        notifier.selectedCustomer.reset();
        const auto changed = awaitWithin(notifier.editAppointment(id));
        QVERIFY(changed && changed->success);
        QCOMPARE(notifier.meeting(id)->message, QStringLiteral("Karşılama ertelendi"));
        QVERIFY(notifier.meeting(id)->customerId.isEmpty());
        // 15:00 to 15:30 is half an hour, so the entry that was a full tile at an hour long is now
        // compact.
        QVERIFY(isCompact(*notifier.meeting(id), false));

        const auto removed = awaitWithin(notifier.deleteAppointment(id, "appointment"));
        QVERIFY(removed && removed->success);
        QVERIFY(!notifier.meeting(id));
        // The entry has already left the notifier, which alone would not prove a deletion on the
        // server. A fresh load of the same day would bring it back if it were still there.
        QVERIFY(done(notifier.loadMeetings(day, day)));
        QVERIFY(!notifier.meeting(id));
    }
};

QTEST_MAIN(TestCrmCalendar)
#include "tst_crm_calendar.moc"
