// The date field, the checkbox, the colour picker and the phone view, driven through their
// real controls.
#include "../support/language_scope.h"
#include "../support/render.h"
#include "../widget/theme_fixture.h"
#include "core/i18n/lang.h"
#include "core/settings/setting_controller.h"
#include "widget/color/s_color_picker.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/input/input.h"
#include "widget/input/s_date_input.h"
#include "widget/model/s_phone.h"
#include "widget/model/text_controller.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using namespace widget;

// Drives real widgets inside the themed window that m_ui holds: a test clicks or types, then
// compares the shown text, the owner's TextController and the values the callbacks collected. A
// new window is built for each test and for each data row, so nothing a picker leaves open reaches
// the next one. State that outlives the window, such as the URL handler, the picker clock, the
// language and the default locale, has to be put back by cleanup or by a guard inside the test.
class TestInputPickers : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_ui.emplace(); }
    // Runs after a failed test too. A failing QVERIFY returns from the middle of a test, so
    // anything that must be undone for the next test belongs here or in a scope guard, not in the
    // test's last lines.
    void cleanup()
    {
        m_ui.reset();
        // The handler set in phoneCopyAndWhatsApp holds a reference to a list local to that test;
        // left in place, a later launch would write to a list that is gone.
        UrlLauncher::reset();
        // Takes away the fixed clock of the language test, which would otherwise go on answering
        // 15 July 2031 in the tests after it.
        setDatePickerClock({});
    }

    // The pickers spoke Turkish (SDateInput, DateTimeField) or the system's English (the
    // calendar of a QDateEdit: "December", "Mon") whatever the user's language, and opened on
    // another day than today: the QDateEdit on the stand-in date that means "none yet". Each
    // speaks the language of the loaded catalogue and starts on the app clock's today.
    void pickersSpeakTheUsersLanguageAndStartOnToday_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("language");
        QTest::newRow("Turkish") << "tr" << int(QLocale::Turkish);
        QTest::newRow("English") << "en" << int(QLocale::English);
        QTest::newRow("Arabic") << "ar" << int(QLocale::Arabic);
        QTest::newRow("Azerbaijani") << "az" << int(QLocale::Azerbaijani);
    }
    // Runs the same check on three kinds of picker: the SDateInput popup, the DateTimeField and
    // the calendar of a plain QDateEdit.
    void pickersSpeakTheUsersLanguageAndStartOnToday()
    {
        QFETCH(QString, code);
        QFETCH(int, language);
        const testsupport::LanguageScope scope(code);
        // A fixed day that is not the real one: a picker that read the system clock would miss
        // both the selected date and month 7 below.
        const QDate today(2031, 7, 15);
        setDatePickerClock([today] { return QDateTime(today, QTime(9, 0)); });
        // Installed without a parent, so the unique_ptr is the owner and the behaviour ends with
        // this test.
        std::unique_ptr<DatePickerBehaviour> behaviour(DatePickerBehaviour::install(nullptr));
        const QLocale expected(code);

        // What the user reads: the month over the grid and the direction it runs in.
        const auto check = [&](QCalendarWidget *calendar, const char *which) {
            // A failing check returns from the lambda only. The test is marked as failed, but it
            // goes on to the next picker, and the name in "which" tells which calendar was
            // missing.
            QVERIFY2(calendar, which);
            QCOMPARE(int(calendar->locale().language()), language);
            QCOMPARE(calendar->layoutDirection(), expected.textDirection());
            QCOMPARE(calendar->selectedDate(), today);
            QCOMPARE(calendar->monthShown(), 7);
            // The month button has no public accessor; it is found by the object name that
            // QCalendarWidget gives it.
            auto *month =
                calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
            QVERIFY2(month, which);
            // The standalone form is the one for a month name with no day beside it. Some
            // languages inflect the name inside a full date, so monthName could differ here.
            QCOMPARE(month->text(), expected.standaloneMonthName(7));
        };

        // A field on the stack with the window as its parent is destroyed at the end of the test,
        // before cleanup drops the window. It leaves its parent's child list as it goes, so it is
        // not deleted twice.
        SDateInput input({}, {.type = QStringLiteral("date")}, m_ui->window());
        input.show();
        QTest::mouseClick(input.lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(input.popup()->isVisible());
        check(input.calendar(), "SDateInput");
        input.popup()->hide();

        // This field comes back as a bare pointer, and setParent makes the window its owner.
        DateTimeField *field = getDateTimeWidget(QStringLiteral("Tarih"), {});
        field->setParent(m_ui->window());
        field->show();
        check(field->openPicker(), "DateTimeField");

        // A date edit whose least date stands for "none yet", as forms use it.
        auto *edit = new QDateEdit(m_ui->window());
        edit->setCalendarPopup(true);
        // Qt shows the special value text only while the date equals the minimum. The minimum is
        // therefore 14 July 2031, the day before "today", and an edit set to it reads "-". Without
        // the behaviour's help its calendar would open on the 14th, while check expects the 15th.
        edit->setDateRange(today.addDays(-1), today.addDays(365));
        edit->setSpecialValueText(QStringLiteral("-"));
        edit->setDate(today.addDays(-1));
        edit->show();
        // Null unless setCalendarPopup(true) came first; Qt builds the calendar on this call.
        QCalendarWidget *calendar = edit->calendarWidget();
        QVERIFY(calendar);
        // The calendar's parent is the popup that holds it. Showing that popup stands in for a
        // click on the edit's arrow.
        calendar->parentWidget()->show();
        QTRY_VERIFY(calendar->isVisible());
        check(calendar, "QDateEdit");
        // Only shown: opening the calendar picks nothing.
        QCOMPARE(edit->date(), today.addDays(-1));
        // The text still reads "-" as long as the date is the minimum, so marking today in the
        // calendar has not leaked into the edit.
        QCOMPARE(edit->text(), QStringLiteral("-"));
        calendar->parentWidget()->hide();
    }

    // Regression: the picker used to stop at 1 January 2030, so contract ends and birthdays
    // of the far future could not be picked.
    void lastDateDefaultsToACenturyAhead()
    {
        SDateInput field({}, {.type = QStringLiteral("date")}, m_ui->window());
        QVERIFY(field.lastDate().date() >= QDate::currentDate().addYears(100));
        QCOMPARE(field.firstDate(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        // The calendar is read only after the picker has been opened, here and in the other tests.
        field.openPicker();
        QVERIFY(field.calendar()->maximumDate() >= QDate::currentDate().addYears(100));
        QCOMPARE(field.calendar()->minimumDate(), QDate(1900, 1, 1));

        const QDateTime own(QDate(2026, 6, 30), QTime(0, 0));
        // A limit from the caller replaces the default one, even when it is far nearer: the
        // calendar must end on 30 June 2026 itself, that day included.
        SDateInput limited({}, {.type = QStringLiteral("date"), .lastDate = own}, m_ui->window());
        limited.openPicker();
        QCOMPARE(limited.calendar()->maximumDate(), QDate(2026, 6, 30));
    }

    // Follows one pick through all its outputs: the field's text, the controller's text and the
    // callback, which must be called exactly once with the day at midnight.
    void datePickedOnTheCalendar()
    {
        QList<QDateTime> values;
        TextController controller;
        SDateInput field([&](QDateTime v) { values << v; },
                         {.type = QStringLiteral("date"), .controller = &controller},
                         m_ui->window());
        field.show();
        QVERIFY(field.text().isEmpty());
        QTest::mouseClick(field.lineEdit(), Qt::LeftButton);
        QVERIFY(field.popup()->isVisible());
        QCOMPARE(field.calendar()->locale().language(), QLocale::Turkish);
        // Moving the selection alone is not a pick. Return on the calendar's table is what makes
        // QCalendarWidget report the day as activated, so both steps are needed.
        field.calendar()->setSelectedDate(QDate(2031, 5, 17));
        QTest::keyClick(field.calendar()->findChild<QTableView *>(), Qt::Key_Return);
        QCOMPARE(field.text(), QStringLiteral("17/05/2031"));
        QCOMPARE(controller.text(), QStringLiteral("17/05/2031"));
        QCOMPARE(values, QList<QDateTime>{QDateTime(QDate(2031, 5, 17), QTime(0, 0))});
        // QDateTime compares instants, so the list comparison above could also pass for a UTC
        // value on a machine at offset zero. The time spec is therefore checked by itself.
        QCOMPARE(values.first().timeSpec(), Qt::LocalTime);
        // The caller empties the field through its controller.
        controller.clear();
        QCOMPARE(field.text(), QString());
    }

    // With default options the field takes a day and a time. Return on the day only moves on to
    // the time step; the text and the single callback are checked after the confirm button.
    void dateTimePickedInTwoSteps()
    {
        QList<QDateTime> values;
        SDateInput field([&](QDateTime v) { values << v; }, {}, m_ui->window());
        field.show();
        QCOMPARE(field.maximumWidth(), 165);
        QTest::mouseClick(field.lineEdit(), Qt::LeftButton);
        field.calendar()->setSelectedDate(QDate(2024, 3, 3));
        QTest::keyClick(field.calendar()->findChild<QTableView *>(), Qt::Key_Return);
        QVERIFY(field.timeEdit()->isVisible());
        field.timeEdit()->setFocus();
        // Starts from a known 00:00. Typing then begins in the hours: "14" fills that section and
        // moves on to the minutes, which take "05", giving 14:05.
        field.timeEdit()->setTime(QTime(0, 0));
        QTest::keyClicks(field.timeEdit(), QStringLiteral("1405"));
        QTest::mouseClick(field.timeConfirmButton(), Qt::LeftButton);
        QCOMPARE(field.text(), QStringLiteral("03/03/2024 14:05"));
        QCOMPARE(values, QList<QDateTime>{QDateTime(QDate(2024, 3, 3), QTime(14, 5))});
    }

    // A time field has no day to offer, so its value carries 1 January 1970 as the date part.
    // Callers may use only the time of it.
    void timeFieldGivesTheFirstOfJanuary1970()
    {
        QList<QDateTime> values;
        TextController controller;
        SDateInput *field = Input::DateTimeInput(&controller, [&](QDateTime v) { values << v; });
        field->setParent(m_ui->window());
        field->show();
        QCOMPARE(field->maximumWidth(), 70);
        field->openPicker();
        // A time field goes straight to the time step and has no calendar, so code that handles
        // all types must expect null here.
        QVERIFY(!field->calendar());
        field->timeEdit()->setTime(QTime(9, 30));
        QTest::mouseClick(field->timeConfirmButton(), Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("09:30"));
        QCOMPARE(values, QList<QDateTime>{QDateTime(QDate(1970, 1, 1), QTime(9, 30))});
    }

    // In Arabic the picker's hours read in the field's Western digits, as the field itself.
    void timePickerWritesTheFieldsDigitsInArabic()
    {
        const testsupport::LanguageScope scope(QStringLiteral("ar"));
        QLocale::setDefault(QLocale(QStringLiteral("ar")));
        // The guard runs on each way out of the test, a failed QVERIFY included. Without it an
        // Arabic default locale would reach the tests that expect Turkish.
        const auto back = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::Turkish)); });
        SDateInput field({}, {.type = QStringLiteral("time")}, m_ui->window());
        field.show();
        field.openPicker();
        QVERIFY(field.timeEdit());
        field.timeEdit()->setTime(QTime(9, 30));
        // Both sections in Western digits (a right-to-left edit orders its sections its own way).
        const QString shown = field.timeEdit()->text();
        QVERIFY2(shown.contains(QStringLiteral("09")) && shown.contains(QStringLiteral("30")),
                 qPrintable(shown));
        QTest::mouseClick(field.timeConfirmButton(), Qt::LeftButton);
        QCOMPARE(field.text(), QStringLiteral("09:30"));
    }

    // One digit style per screen: as the program applies a language, Qt's own editors and
    // calendars write the Western digits of the cards and fields beside them, in Arabic too, and
    // in a right-to-left window a time still reads hours, then minutes ("09:30", not "30:09").
    void qtEditorsWriteTheFieldsDigits_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("Turkish") << "tr";
        QTest::newRow("Arabic") << "ar";
    }
    void qtEditorsWriteTheFieldsDigits()
    {
        QFETCH(QString, code);
        // Goes through the same call as the program does, so locale, layout direction and texts
        // change together for the whole process; the guard on the next line brings Turkish back.
        QVERIFY(core::LanguageService::apply(code));
        const auto back = qScopeGuard([] { core::LanguageService::apply(QStringLiteral("tr")); });
        std::unique_ptr<DatePickerBehaviour> behaviour(DatePickerBehaviour::install(nullptr));
        QCOMPARE(QGuiApplication::layoutDirection() == Qt::RightToLeft, code == u"ar");
        // True when the text holds no Arabic-Indic digit (U+0660 to U+0669) and no extended one
        // (U+06F0 to U+06F9). Letters of any script pass, so Arabic day names in the grid do not
        // make it fail: U+0663 for 3 is refused, "3" is not.
        const auto western = [](const QString &text) {
            return std::none_of(text.begin(), text.end(), [](QChar c) {
                return (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) ||
                       (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9);
            });
        };

        QWidget *window = m_ui->window();
        auto *time = new QTimeEdit(window);
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        time->setTime(QTime(9, 30));
        auto *date = new QDateEdit(window);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        date->setDate(QDate(2026, 3, 5));
        auto *both = new QDateTimeEdit(window);
        both->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
        both->setDateTime(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
        auto *count = new QSpinBox(window);
        // A QSpinBox stops at 99 by default and would cut 1234 down to that. Four digits also show
        // that no group separator is written.
        count->setMaximum(100000);
        count->setValue(1234);
        auto *calendar = new QCalendarWidget(window);
        calendar->setSelectedDate(QDate(2026, 3, 5));
        auto *column = new QVBoxLayout;
        for (QWidget *editor : std::initializer_list<QWidget *>{time, date, both, count, calendar})
            column->addWidget(editor);
        // A widget takes one layout only, and setLayout is refused while another is in place.
        // Deleting the old layout leaves its widgets alive, as they belong to the window.
        delete window->layout();
        window->setLayout(column);
        window->resize(420, 520);
        for (QWidget *editor : std::initializer_list<QWidget *>{time, date, both, count, calendar})
            editor->show();
        QCOMPARE(time->text(), QStringLiteral("09:30"));
        QCOMPARE(date->text(), QStringLiteral("05.03.2026"));
        QCOMPARE(both->text(), QStringLiteral("05.03.2026 09:30"));
        QCOMPARE(count->text(), QStringLiteral("1234"));
        // Every day of the month grid, and the year over it, in the same digits.
        auto *grid = calendar->findChild<QTableView *>();
        QVERIFY(grid);
        QStringList days;
        // Reads the model rather than the painted cells, so all rows and columns are covered,
        // headings included.
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                days << grid->model()->index(row, column).data().toString();
        }
        QVERIFY2(western(days.join(u' ')), qPrintable(days.join(u' ')));
        // March 2026 has a 31st. Finding it as "31" shows that the grid was filled, since an empty
        // list would pass the digit check above.
        QVERIFY2(days.contains(QStringLiteral("31")), qPrintable(days.join(u' ')));
        auto *year = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
        QVERIFY(year);
        QCOMPARE(year->text(), QStringLiteral("2026"));
        // The month over the grid in the user's language, its days in the language's direction.
        auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), QLocale(code).standaloneMonthName(3));
        QCOMPARE(calendar->layoutDirection(), QLocale(code).textDirection());
        // The code in the name keeps the Turkish and the Arabic picture apart.
        testsupport::saveRender(window, QStringLiteral("qt-editors-") + code);
        // A date edit's own calendar keeps the language's direction beside its left-to-right text.
        date->setCalendarPopup(true);
        // As above, the calendar exists only once the popup is switched on, hence the order.
        QVERIFY(date->calendarWidget());
        date->calendarWidget()->parentWidget()->show();
        QTRY_VERIFY(date->calendarWidget()->isVisible());
        QCOMPARE(date->calendarWidget()->layoutDirection(), QLocale(code).textDirection());
        date->calendarWidget()->parentWidget()->hide();
    }

    // One start value, 2 January 2024 08:09:10, read by two types. The date field shows the day
    // alone, but its picker text keeps the time down to the milliseconds; the time field's picker
    // text is just "08:09".
    void initialValueAndBorders()
    {
        const QDateTime start(QDate(2024, 1, 2), QTime(8, 9, 10));
        SDateInput field(
            {}, {.type = QStringLiteral("date"), .initalizedValue = start, .noBorder = true},
            m_ui->window());
        QCOMPARE(field.text(), QStringLiteral("02/01/2024"));
        QCOMPARE(field.initialPickerText(), QStringLiteral("2024-01-02 08:09:10.000"));
        QVERIFY(!field.hasBorder());
        SDateInput timed(
            {}, {.type = QStringLiteral("time"), .initalizedValue = start, .noBorder = true},
            m_ui->window());
        QCOMPARE(timed.initialPickerText(), QStringLiteral("08:09"));
        // noBorder has no effect on a time field, though the same option takes the border off the
        // date field above.
        QVERIFY(timed.hasBorder());
    }

    // Regression: the field showed the controller's stored "yyyy-MM-dd HH:mm:ss.zzz" text,
    // which did not fit its 140-pixel box; it shows the day first in the type's pattern while the
    // controller keeps the stored text for its owner.
    void storedTextIsShownInTheDisplayPattern_data()
    {
        // The rows use 5 March, where day and month are both below 13. A swap would still be a
        // valid date and show as 03/05/2024, so it is caught by the text and not hidden by a
        // failed parse.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date from the standard text") << "date"
                                                     << "2024-03-05 00:00:00.000"
                                                     << "05/03/2024";
        QTest::newRow("date from the end of a day") << "date"
                                                    << "2024-03-05 23:59:59.999"
                                                    << "05/03/2024";
        QTest::newRow("date from a day") << "date"
                                         << "2024-03-05"
                                         << "05/03/2024";
        QTest::newRow("date already shown form") << "date"
                                                 << "05/03/2024"
                                                 << "05/03/2024";
        QTest::newRow("datetime from the standard text") << "datetime"
                                                         << "2024-03-05 14:07:09.120"
                                                         << "05/03/2024 14:07";
        QTest::newRow("datetime from the picker's result") << "datetime"
                                                           << "2024-03-05 14:07"
                                                           << "05/03/2024 14:07";
        // A stored day without a time counts as midnight in a field that shows both.
        QTest::newRow("datetime from a day") << "datetime"
                                             << "2024-03-05"
                                             << "05/03/2024 00:00";
        QTest::newRow("time from the standard text") << "time"
                                                     << "2024-03-05 09:30:00.000"
                                                     << "09:30";
        QTest::newRow("time from a time") << "time"
                                          << "09:30"
                                          << "09:30";
        QTest::newRow("empty stays empty") << "date"
                                           << ""
                                           << "";
        QTest::newRow("text that is no date is shown as it is") << "date"
                                                                << "yarın"
                                                                << "yarın";
        QTest::newRow("a time is no date") << "date"
                                           << "09:30"
                                           << "09:30";
    }
    // The text is set before the field is built, so the field has to read it on construction.
    // Later changes must reach it through the controller. After each step the controller is
    // compared with the stored text, because the field must not write its own day-first form back.
    void storedTextIsShownInTheDisplayPattern()
    {
        QFETCH(QString, type);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        TextController controller;
        controller.setText(stored);
        SDateInput field({}, {.type = type, .controller = &controller}, m_ui->window());
        field.show();
        QCOMPARE(field.lineEdit()->text(), shown);
        QCOMPARE(controller.text(), stored);

        // A later text from the owner is shown the same way.
        controller.clear();
        QCOMPARE(field.lineEdit()->text(), QString());
        controller.setText(stored);
        QCOMPARE(field.lineEdit()->text(), shown);
        QCOMPARE(controller.text(), stored);
    }

    // A server text with an offset is the same instant, shown in local time.
    void offsetTextIsShownInLocalTime()
    {
        const QDateTime instant(QDate(2024, 3, 5), QTime(22, 30), Qt::UTC);
        TextController controller;
        // Gives a text ending in "Z". On a machine three hours ahead of UTC, 22:30 on 5 March must
        // show as 06/03/2024 01:30, so even the day changes. The expected text is worked out with
        // toLocalTime, which lets the test run in any time zone.
        controller.setText(instant.toString(Qt::ISODateWithMs));
        SDateInput field({}, {.controller = &controller}, m_ui->window());
        QCOMPARE(field.text(), instant.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }

    // The date the owner stored is where the calendar opens, and a pick still hands the day.
    void pickerOpensOnTheStoredDay()
    {
        // Collects picks only: the stored day that the field starts with must not be reported, so
        // the list ends with the 9th alone.
        QList<QDateTime> values;
        TextController controller;
        controller.setText(QStringLiteral("2024-03-05 00:00:00.000"));
        SDateInput field([&](QDateTime v) { values << v; },
                         {.type = QStringLiteral("date"), .controller = &controller},
                         m_ui->window());
        field.show();
        QTest::mouseClick(field.lineEdit(), Qt::LeftButton);
        QCOMPARE(field.calendar()->selectedDate(), QDate(2024, 3, 5));
        field.calendar()->setSelectedDate(QDate(2024, 3, 9));
        QTest::keyClick(field.calendar()->findChild<QTableView *>(), Qt::Key_Return);
        QCOMPARE(field.text(), QStringLiteral("09/03/2024"));
        QCOMPARE(values, QList<QDateTime>{QDateTime(QDate(2024, 3, 9), QTime(0, 0))});
    }

    // A type the field does not know makes no line edit. Opening the picker and choosing a value
    // must then do nothing, without a crash and without calling the owner.
    void unknownTypeIsAnEmptyBox()
    {
        int calls = 0;
        SDateInput field([&](QDateTime) { ++calls; }, {.type = QStringLiteral("month")},
                         m_ui->window());
        QVERIFY(!field.lineEdit());
        field.openPicker();
        field.choose(QStringLiteral("2024-01-01"));
        QCOMPARE(calls, 0);
    }

    // The checkbox reports the value it is asked for and waits for its owner to set it. While the
    // owner leaves it at true, a click on the label and a click on the box both ask for false,
    // which is why the list holds false twice.
    void checkboxWithoutLabelNamesItsState()
    {
        QList<bool> changes;
        SCheckbox box([&](bool v) { changes << v; }, true, {}, m_ui->window());
        box.show();
        QCOMPARE(box.labelButton()->text(), core::Lang::txt(QStringLiteral("aktif")));
        QTest::mouseClick(box.labelButton(), Qt::LeftButton);
        QCOMPARE(changes, QList<bool>{false});
        // The box shows the caller's value until the caller sets a new one.
        QTest::mouseClick(box.box(), Qt::LeftButton);
        QCOMPARE(changes, (QList<bool>{false, false}));
        QVERIFY(box.box()->isChecked());
        // Only now does the shown state change: the label names the new state, and the next key
        // press asks for true.
        box.setValue(false);
        QCOMPARE(box.labelButton()->text(), core::Lang::txt(QStringLiteral("pasif")));
        QVERIFY(!box.box()->isChecked());
        box.box()->setFocus();
        QTest::keyClick(box.box(), Qt::Key_Space);
        QCOMPARE(changes.last(), true);
    }

    void checkboxLabelOptions()
    {
        QList<bool> changes;
        SCheckbox labelled([&](bool v) { changes << v; }, false,
                           {.label = QStringLiteral("Sözleşmeyi okudum"), .expandLabel = false},
                           m_ui->window());
        labelled.show();
        QCOMPARE(labelled.labelButton()->text(), QStringLiteral("Sözleşmeyi okudum"));
        // With expandLabel off the label keeps to its own width and takes no spare room in the
        // row.
        QCOMPARE(labelled.labelButton()->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QTest::mouseClick(labelled.labelButton(), Qt::LeftButton);
        QCOMPARE(changes, QList<bool>{true});

        SCheckbox hidden({}, false, {.label = QStringLiteral("x"), .hiddenLabel = true},
                         m_ui->window());
        // hiddenLabel wins over a given text: no label button is made, and labelButton() is null.
        QVERIFY(!hidden.labelButton());
    }

    void parseHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        QTest::addColumn<quint32>("argb");
        // Six digits carry no alpha and count as opaque, so FF is put in front: 3c50d9 becomes
        // FF3C50D9.
        QTest::newRow("lower with hash") << "#3c50d9" << true << 0xFF3C50D9u;
        QTest::newRow("upper without hash") << "3C50D9" << true << 0xFF3C50D9u;
        QTest::newRow("eight digits keep alpha") << "#803c50d9" << true << 0x803C50D9u;
        // Three digits are not widened to AABBCC as in a style sheet. The text is read as the
        // number 0xABC, which leaves alpha and red at 0, green at 0A and blue at BC.
        QTest::newRow("short taken as written") << "#abc" << true << 0x00000ABCu;
        QTest::newRow("not hexadecimal") << "zz" << false << 0u;
        QTest::newRow("empty") << "" << false << 0u;
        QTest::newRow("only hash") << "#" << false << 0u;
    }
    void parseHex()
    {
        QFETCH(QString, text);
        QFETCH(bool, present);
        QFETCH(quint32, argb);
        const auto color = SColorPicker::parseHex(text);
        QCOMPARE(color.has_value(), present);
        // The colour may be read only when there is one; the rows without a colour stop at the
        // check above.
        if (present)
            QCOMPARE(color->rgba(), argb);
    }

    void colourRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("blue") << "#3c50d9";
        QTest::newRow("orange") << "#ff9800";
        QTest::newRow("dark green") << "#1b5e20";
        QTest::newRow("white") << "#ffffff";
        QTest::newRow("black") << "#000000";
    }
    // The dialog is opened and saved with nothing touched. It offers hue, saturation and
    // brightness, so the colour has to come back from those to the very same hex digits, or a mere
    // look at a colour would alter it.
    void colourRoundTrip()
    {
        QFETCH(QString, value);
        QStringList saved;
        SColorPicker picker(
            QStringLiteral("Mesaj rengi"), value, [&](QString hex) { saved << hex; }, [] {},
            m_ui->window());
        picker.show();
        QCOMPARE(picker.shownText(), QStringLiteral("Mesaj rengi"));
        QTest::mouseClick(&picker, Qt::LeftButton);
        auto *dialog = m_ui->window()->findChild<detail::SColorPickerDialog *>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(saved, QStringList{value});
        QVERIFY(!dialog->isVisible());
    }

    // White and black are fixed choices beside the hues. While one is active both sliders are
    // disabled and no swatch is marked.
    void whiteAndBlackChips()
    {
        QStringList saved;
        SColorPicker white(
            QStringLiteral("Renk"), QStringLiteral("#FFFFFF"), [&](QString hex) { saved << hex; },
            [] {}, m_ui->window());
        auto *dialog = white.openDialog();
        QCOMPARE(dialog->fixed(), detail::SColorPickerDialog::Fixed::White);
        QVERIFY(!dialog->saturationSlider()->isEnabled());
        QVERIFY(!dialog->brightnessSlider()->isEnabled());
        // Tests for "no swatch", not for hue 0: markedSwatch is an optional, and 0 is a swatch of
        // its own.
        QVERIFY(!dialog->markedSwatch());
        dialog->close();

        SColorPicker black(
            QStringLiteral("Renk"), QStringLiteral("#000000"), [&](QString hex) { saved << hex; },
            [] {}, m_ui->window());
        dialog = black.openDialog();
        QCOMPARE(dialog->fixed(), detail::SColorPickerDialog::Fixed::Black);
        // A click on the chip that is already active switches it off. The dialog then falls back
        // to its starting colour, hue 200 at saturation 0.7 and brightness 0.8, and the sliders
        // work again.
        QTest::mouseClick(dialog->blackChip(), Qt::LeftButton);
        QCOMPARE(dialog->fixed(), detail::SColorPickerDialog::Fixed::None);
        QVERIFY(dialog->saturationSlider()->isEnabled());
        QCOMPARE(dialog->currentColor(), QColor::fromHsvF(200 / 360.0f, 0.7f, 0.8f));
        QTest::mouseClick(dialog->whiteChip(), Qt::LeftButton);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // Both pickers write to this list, so a single entry also shows that closing the first
        // dialog saved nothing.
        QCOMPARE(saved, QStringList{QStringLiteral("#ffffff")});
    }

    // An empty value and one that is not hexadecimal are treated alike: no colour, and a text that
    // says so. Saving at once still gives a colour, the one the dialog starts on, so both passes
    // hand over the same hex.
    void noColourSavesTheStartingHsv()
    {
        QStringList saved;
        for (const QString &value : {QString(), QStringLiteral("zz")}) {
            SColorPicker picker(
                QStringLiteral("Panel"), value, [&](QString hex) { saved << hex; }, [] {},
                m_ui->window());
            QCOMPARE(picker.shownText(), QStringLiteral("Renk seçilmedi"));
            QVERIFY(!picker.color());
            auto *dialog = picker.openDialog();
            QCOMPARE(dialog->markedSwatch(), 200);
            QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        }
        const QString expected = SColorPicker::toHex(QColor::fromHsvF(200 / 360.0f, 0.7f, 0.8f));
        QCOMPARE(saved, (QStringList{expected, expected}));
    }

    // A swatch is marked when the hue lies close to it on either side: 205 is 5 past 200 and 326
    // is 4 short of 330, but 209 is already 9 away from 200 and marks nothing.
    void swatchMarking_data()
    {
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("marked");
        QTest::newRow("205 marks 200") << 205 << 200;
        QTest::newRow("209 marks none") << 209 << -1;
        QTest::newRow("0 marks 0") << 0 << 0;
        QTest::newRow("326 marks 330") << 326 << 330;
    }
    void swatchMarking()
    {
        QFETCH(int, hue);
        QFETCH(int, marked);
        // The hue reaches the picker only through the hex text. At saturation and value 200 the
        // channels spread over about 157 steps for 60 degrees, so rounding moves the hue by less
        // than a degree and the rows keep their meaning.
        const QString value = SColorPicker::toHex(QColor::fromHsv(hue, 200, 200));
        SColorPicker picker(QStringLiteral("Renk"), value, {}, {}, m_ui->window());
        auto *dialog = picker.openDialog();
        // The column holds plain numbers, so -1 stands for "none"; 0 could not, as it is the first
        // swatch.
        QCOMPARE(dialog->markedSwatch().value_or(-1), marked);
        dialog->close();
    }

    void swatchAndSlidersSetTheColour()
    {
        QStringList saved;
        SColorPicker picker(
            QStringLiteral("Renk"), QStringLiteral("#ffffff"), [&](QString hex) { saved << hex; },
            [] {}, m_ui->window());
        auto *dialog = picker.openDialog();
        // The swatch has to come first. The picker starts on white, where the sliders are disabled
        // and would take no key.
        QTest::mouseClick(dialog->swatch(120), Qt::LeftButton);
        QCOMPARE(dialog->fixed(), detail::SColorPickerDialog::Fixed::None);
        QCOMPARE(dialog->hue(), 120);
        dialog->saturationSlider()->setFocus();
        // End moves a slider to its maximum. Hue 120 with full saturation and full brightness is
        // pure green, hence #00ff00 below.
        QTest::keyClick(dialog->saturationSlider(), Qt::Key_End);
        QCOMPARE(dialog->saturation(), 1.0);
        dialog->brightnessSlider()->setFocus();
        QTest::keyClick(dialog->brightnessSlider(), Qt::Key_End);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(saved, QStringList{QStringLiteral("#00ff00")});
    }

    // The default button calls the clearing callback and saves nothing. Escape calls neither, so
    // the count stays at 1 after the second dialog.
    void defaultButtonClearsOnly()
    {
        int cleared = 0;
        QStringList saved;
        SColorPicker picker(
            QStringLiteral("Renk"), QStringLiteral("#3c50d9"), [&](QString hex) { saved << hex; },
            [&] { ++cleared; }, m_ui->window());
        auto *dialog = picker.openDialog();
        QTest::mouseClick(dialog->defaultButton(), Qt::LeftButton);
        QCOMPARE(cleared, 1);
        QVERIFY(saved.isEmpty());

        dialog = picker.openDialog();
        QTest::keyClick(dialog, Qt::Key_Escape);
        QCOMPARE(cleared, 1);
        QVERIFY(saved.isEmpty());
    }

    void foregroundByLuminance()
    {
        // DD is an alpha of 221 out of 255: on a light colour the text is black at about 87
        // percent, not solid black. On a dark colour it is solid white.
        QCOMPARE(SColorPicker::foregroundFor(Qt::white).rgba(), 0xDD000000u);
        QCOMPARE(SColorPicker::foregroundFor(QColor(0x3c50d9)), QColor(Qt::white));
        QCOMPARE(SColorPicker::foregroundFor(QColor(0xffeb3b)).rgba(), 0xDD000000u);
    }

    void phoneCopyAndWhatsApp()
    {
        QList<QUrl> opened;
        // Takes the place of the real launcher, so no browser opens during the test; returning
        // true reports the link as opened.
        UrlLauncher::setHandler([&](const QUrl &url) {
            opened << url;
            return true;
        });
        SPhone phone(QStringLiteral("5321234567"), {}, m_ui->window());
        phone.show();
        // Ten digits without a country code are shown with +90 in front and grouped 3-3-2-2. The
        // copy button puts this spaced form on the clipboard, while the WhatsApp link below has
        // the same digits without spaces.
        QCOMPARE(phone.shownText(), QStringLiteral("+90 532 123 45 67"));
        QTest::mouseClick(&phone, Qt::LeftButton);
        QVERIFY(phone.optionsDialog());
        QTest::mouseClick(phone.copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+90 532 123 45 67"));
        // The copy closes the dialog, though not necessarily at once, so the test waits up to five
        // seconds. The toast is looked up in the layer of the phone view and stays after the
        // dialog has gone.
        QTRY_VERIFY_WITH_TIMEOUT(!phone.optionsDialog(), 5000);
        const QList<Toast *> toasts = ToastLayer::of(&phone)->toasts();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first()->text(), QStringLiteral("Numara kopyalandı"));
        QCOMPARE(toasts.first()->durationMs(), 4000);

        phone.openOptions();
        QTest::mouseClick(phone.whatsAppButton(), Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://wa.me/+905321234567"))});

        // A number of blanks counts as no number: nothing is shown, and asking for the options
        // opens no dialog.
        SPhone empty(QStringLiteral("  "), {}, m_ui->window());
        QCOMPARE(empty.shownText(), QString());
        empty.openOptions();
        QVERIFY(!empty.optionsDialog());
    }

private:
    // Optional so that init can build a window and cleanup can destroy it around each test, while
    // the test object itself lives for the whole run.
    std::optional<ThemedWindow> m_ui;
};

// Makes the application object before the test object, which widgets need. The moc file is
// included after the class because the class is declared in this source and not in a header.
QTEST_MAIN(TestInputPickers)
#include "tst_input_pickers.moc"
