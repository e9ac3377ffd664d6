// The weekly entry and exit windows of the package form: which parts of the section show for
// the form state's switches, that its check boxes and time inputs write into the state, that
// hiding a part keeps its values, a stored package's windows shown, and the every-day window
// reaching all seven days of the saved package.

#include "core/i18n/lang.h"
#include "module/abonelik/notifier/package_form_state.h"
#include "module/abonelik/view/page/package_time_windows.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/widget_waits.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using abonelik::PackageTimeWindowsSection;
using abonelik::PaketOlusturNotifier;
using abonelik::WindowSwitches;
using core::Lang;
using core::RestResult;
using testsupport::laidOut;

namespace {

// Taking the reply by value puts a copy in the coroutine's own frame, so a temporary such as
// RestResult::ok() may go away in the caller while the task is still awaited.
QCoro::Task<RestResult> answer(RestResult reply)
{
    co_return reply;
}

//! A new package's form whose saves are recorded instead of sent.
struct LocalForm
{
    // The notifier under test. Its create and update calls append to `sent`, so a case can read
    // the saved bodies after the save has finished.
    PaketOlusturNotifier state;
    QList<core::OrderedJsonObject> sent;

    LocalForm()
    {
        // All four calls are replaced before init runs, so whatever init asks through them is
        // already answered here and does not leave the process.
        PaketOlusturNotifier::Calls calls;
        calls.prepare = [] { return answer(RestResult::ok()); };
        calls.prepareUpdate = [](QString) { return answer(RestResult::ok()); };
        // The lambda holds `this`, so a LocalForm has to stay where it was built. Use it as a
        // plain local and do not copy or move it, or the bodies would go to the old object's list.
        calls.create = [this](core::OrderedJsonObject body) {
            sent.append(body);
            return answer(RestResult::ok());
        };
        // The id is dropped and the body goes into the same list as a created one. A case that has
        // to tell an update from a create cannot do so from `sent`.
        calls.update = [this](QString, core::OrderedJsonObject body) {
            sent.append(body);
            return answer(RestResult::ok());
        };
        state.setCalls(std::move(calls));
        state.init({}, false);
    }
};

//! Ticks or clears a check box as the user does.
void click(widget::SCheckbox *box)
{
    // Goes through the inner check box, so its signals fire as for a mouse press.
    // QAbstractButton::click also works on a hidden button, so a passing click says nothing about
    // visibility; the cases check that on their own.
    box->box()->click();
}

// Builds the switches for a case. Days are counted from 0 for Monday to 6 for Sunday, so {1, 6}
// turns on Tuesday and Sunday. The index is used unchecked, so keep it in that range. The times
// are left as WindowSwitches does not hold them here: cases set them through the notifier's
// inputs.
WindowSwitches switches(bool enable, bool allStatus, std::initializer_list<int> daysOn = {})
{
    WindowSwitches windows;
    windows.enable = enable;
    windows.allStatus = allStatus;
    for (int day : daysOn)
        windows.days[day].status = true;
    return windows;
}

// QJsonValue::toObject gives an empty object when the key is missing or is no object, so a lost
// "passlimit" shows as a failed comparison in the caller and not as a crash.
QJsonObject passlimitOf(const core::OrderedJsonObject &data)
{
    return data.toObject().value("passlimit").toObject();
}

} // namespace

// QTest::addColumn and QFETCH carry the switches through QVariant, which needs the type declared.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(abonelik::WindowSwitches)

class TestPackageTimeWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

private slots:
    // Loaded once for the whole class, since the cases compare against Turkish texts. The layout
    // case changes the language through a scope object of its own.
    void initTestCase() { Lang::load(QStringLiteral("tr")); }
    // QTest calls init and cleanup around every data row, so each row gets a new theme. The
    // widgets are locals of the test function and are gone before cleanup drops the theme.
    void init() { m_theme = std::make_unique<ThemeFixture>(); }
    void cleanup() { m_theme.reset(); }

    // The first and third rows turn days on although the days panel must stay hidden: a day's own
    // switch may not bring it into view. The open days of those two rows are not compared, because
    // the test returns before its loop over the days.
    void partsShowForTheSwitches_data()
    {
        QTest::addColumn<WindowSwitches>("windows");
        QTest::addColumn<bool>("windowsShown");
        QTest::addColumn<bool>("weekTimesShown");
        QTest::addColumn<bool>("daysShown");
        QTest::addColumn<QList<int>>("daysOpen");
        QTest::newRow("restriction off: only the switch and its warning")
            << switches(false, false, {0, 3}) << false << false << false << QList<int>{0, 3};
        QTest::newRow("restriction on: the week row and the seven days closed")
            << switches(true, false) << true << false << true << QList<int>{};
        QTest::newRow("whole week on: its times, no days, no notes")
            << switches(true, true, {2}) << true << true << false << QList<int>{2};
        QTest::newRow("Tuesday and Sunday on")
            << switches(true, false, {1, 6}) << true << false << true << QList<int>{1, 6};
    }
    // The state is filled before the section is built, so this checks what the section shows from
    // its construction, without a change signal. The checks go from the outside in and stop at the
    // first hidden part.
    void partsShowForTheSwitches()
    {
        QFETCH(WindowSwitches, windows);
        QFETCH(bool, windowsShown);
        QFETCH(bool, weekTimesShown);
        QFETCH(bool, daysShown);
        QFETCH(QList<int>, daysOpen);
        PaketOlusturNotifier state;
        state.windows = windows;
        PackageTimeWindowsSection section(&state);
        // isVisible is false for any child of a window that has not been shown, so without this
        // call the checks for visible parts would fail.
        section.show();
        QVERIFY(section.enableBox()->isVisible());
        QVERIFY(section.enableWarning()->isVisible());
        QCOMPARE(section.enableWarning()->text(),
                 Lang::txt("bu_ayar_daha_once_satilan_paketlerede_etki_eder"));
        QCOMPARE(section.windowsPanel()->isVisible(), windowsShown);
        if (!windowsShown)
            return;
        QVERIFY(section.weekBox()->isVisible());
        QCOMPARE(section.weekStart()->isVisible(), weekTimesShown);
        QCOMPARE(section.weekExpiry()->isVisible(), weekTimesShown);
        // The days and both notes share one expected value: they show while the restriction is on
        // and the whole week is off. With the week on, the week's own times take their place.
        QCOMPARE(section.daysPanel()->isVisible(), daysShown);
        QCOMPARE(section.unselectedDaysNote()->isVisible(), daysShown);
        QCOMPARE(section.lateExitNote()->isVisible(), daysShown);
        if (!daysShown)
            return;
        // The check box of a day shows whether the day is on or off; its times and late-exit row
        // follow the day's switch. For {1, 6} the rows 1 and 6 must be open and the other five
        // closed.
        for (int index = 0; index < 7; ++index) {
            const bool open = daysOpen.contains(index);
            const PackageTimeWindowsSection::DayRow &day = section.day(index);
            QVERIFY(day.status->isVisible());
            QCOMPARE(day.status->value(), open);
            QCOMPARE(day.start->isVisible(), open);
            QCOMPARE(day.expiry->isVisible(), open);
            QCOMPARE(day.lateExitRow->isVisible(), open);
        }
    }

    void captionsNameTheirDays()
    {
        PaketOlusturNotifier state;
        PackageTimeWindowsSection section(&state);
        const QStringList prefixes{"pazartesi", "sali",      "carsamba", "persembe",
                                   "cuma",      "cumartesi", "pazar"};
        for (int index = 0; index < 7; ++index) {
            // The key is the prefix plus a fixed ending, so index 2 asks for
            // "carsamba_saat_limiti". The order of the prefixes is therefore the expected order of
            // the rows.
            const QString caption = Lang::txt(prefixes.at(index) + "_saat_limiti");
            // Without this check a missing translation could pass unseen, with the raw key
            // standing on both sides of the comparison below.
            QVERIFY(caption != prefixes.at(index) + "_saat_limiti");
            QCOMPARE(section.day(index).status->labelButton()->text(), caption);
            QCOMPARE(section.day(index).cikisEngel->labelButton()->text(),
                     Lang::txt(prefixes.at(index) + "_gec_cikis_engelle"));
        }
        // The whole-week row has no late-exit box of its own.
        QCOMPARE(section.weekBox()->parentWidget()->findChildren<widget::SCheckbox *>().size(), 1);
    }

    // One long run on a single section: each step starts from what the one before left behind, so
    // the order of the clicks matters. Values are read in turn from the state and from the
    // widgets, to show that neither side loses them.
    void hidingKeepsEveryValue()
    {
        PaketOlusturNotifier state;
        PackageTimeWindowsSection section(&state);
        section.show();
        QSignalSpy changes(&state, &PaketOlusturNotifier::changed);

        click(section.enableBox());
        QVERIFY(state.windows.enable);
        QVERIFY(section.windowsPanel()->isVisible());
        // At least one signal is asked for, not an exact number, so a click that notifies more
        // than once still passes.
        QVERIFY(changes.count() >= 1);

        // Wednesday with its times and late exit.
        click(section.day(2).status);
        QVERIFY(state.windows.days[2].status);
        QVERIFY(section.day(2).start->isVisible());
        section.day(2).start->choose("06:15");
        section.day(2).expiry->choose("21:45");
        click(section.day(2).cikisEngel);
        QVERIFY(state.windows.days[2].cikisEngel);
        // The two sides count days differently. The section's rows and windows.days start at 0,
        // while the notifier's inputs and the saved "d_" keys start at 1. Wednesday is day(2) and
        // days[2], but windowStartInput(3) and "d_3".
        QCOMPARE(state.windowStartInput(3)->text(), QStringLiteral("06:15"));
        QCOMPARE(state.windowExpiryInput(3)->text(), QStringLiteral("21:45"));

        // The day off: its times and late exit stay.
        click(section.day(2).status);
        QVERIFY(!section.day(2).lateExitRow->isVisible());
        QVERIFY(state.windows.days[2].cikisEngel);
        QCOMPARE(state.windowStartInput(3)->text(), QStringLiteral("06:15"));
        click(section.day(2).status);
        // Read from the widgets after the day is back on, so a row that came back empty would fail
        // even if the state had kept its values.
        QVERIFY(section.day(2).cikisEngel->value());
        QCOMPARE(section.day(2).start->text(), QStringLiteral("06:15"));

        // The whole week on hides the days; off shows them again as they were.
        click(section.weekBox());
        QVERIFY(state.windows.allStatus);
        QVERIFY(!section.daysPanel()->isVisible());
        click(section.weekBox());
        QVERIFY(section.daysPanel()->isVisible());
        QVERIFY(section.day(2).status->value());
        QCOMPARE(section.day(2).expiry->text(), QStringLiteral("21:45"));

        // The restriction off keeps everything, and the saved data carries it.
        click(section.enableBox());
        QVERIFY(!section.windowsPanel()->isVisible());
        const QJsonObject passlimit = passlimitOf(state.getTimeLimitData());
        QCOMPARE(passlimit.value("enable"), QJsonValue(false));
        // Comparing whole objects ignores the order of the keys but not their number, so a key
        // added to a day's saved data has to be added here too. "block" is false because nothing
        // in this case set it.
        QCOMPARE(passlimit.value("d_3").toObject(), (QJsonObject{{"block", false},
                                                                 {"status", true},
                                                                 {"start", "06:15"},
                                                                 {"expiry", "21:45"},
                                                                 {"cikisEngel", true}}));
    }

    void timeInputsShowAndWriteHoursAndMinutes()
    {
        PaketOlusturNotifier state;
        // Monday is switched on beforehand, so its time inputs are in view from the start.
        state.windows = switches(true, false, {0});
        PackageTimeWindowsSection section(&state);
        section.show();
        // Empty: no time shown until one is picked.
        QCOMPARE(section.day(0).start->text(), QString());
        QCOMPARE(section.day(0).start->type(), QStringLiteral("time"));
        // 24-hour, whatever the locale.
        section.day(0).start->choose("21:05");
        QCOMPARE(state.windowStartInput(1)->text(), QStringLiteral("21:05"));
        QCOMPARE(section.day(0).start->text(), QStringLiteral("21:05"));
        // A text set by the state (a loaded package) shows at once.
        state.windowExpiryInput(1)->setText("07:30");
        // The test sends no change signal after setText, so the input has to follow the text
        // itself.
        QCOMPARE(section.day(0).expiry->text(), QStringLiteral("07:30"));
    }

    void storedPackageShowsItsWindows()
    {
        PaketOlusturNotifier state;
        // The section is built before the package is loaded, so it first shows an empty form and
        // must take over the stored values on the change signal.
        PackageTimeWindowsSection section(&state);
        section.show();
        QJsonObject passlimit{
            {"enable", true},
            {"all", QJsonObject{{"status", false}, {"start", ""}, {"expiry", ""}}},
            {"d_5", QJsonObject{{"block", true},
                                {"status", true},
                                {"start", "09:00"},
                                {"expiry", "17:00"},
                                {"cikisEngel", true}}},
        };
        state.loadTimeLimitDataFromApi(QJsonObject{{"passlimit", passlimit}});
        // Sent by hand after the load, so the section updates with the loaded data already in
        // place. In the other order it would be told of a change that had not happened yet.
        state.notifyListeners();
        QVERIFY(section.enableBox()->value());
        QVERIFY(section.daysPanel()->isVisible());
        // The stored "d_5" counts from 1, so it lands in row 4, Friday. The remaining days are
        // absent from the stored data, and Monday is checked below as one that stays closed.
        QVERIFY(section.day(4).status->value());
        QCOMPARE(section.day(4).start->text(), QStringLiteral("09:00"));
        QCOMPARE(section.day(4).expiry->text(), QStringLiteral("17:00"));
        QVERIFY(section.day(4).cikisEngel->value());
        QVERIFY(!section.day(0).start->isVisible());
        // The day's block flag is not on the page, and goes back as it came.
        QCOMPARE(passlimitOf(state.getTimeLimitData()).value("d_5").toObject().value("block"),
                 QJsonValue(true));
    }

    // The whole-week window picked in the section goes out as "all" with its status on; the
    // days are sent as they stand (a hidden day keeps its own times and switches), since the
    // turnstile reads the week window first.
    void weekWindowIsSavedBesideTheDays()
    {
        LocalForm local;
        // Wednesday gets its times while its switch stays off, so the save can show that a day
        // which is both off and hidden still sends them.
        local.state.windowStartInput(3)->setText("09:00");
        local.state.windowExpiryInput(3)->setText("12:00");
        PackageTimeWindowsSection section(&local.state);
        section.show();
        click(section.enableBox());
        click(section.weekBox());
        section.weekStart()->choose("07:00");
        section.weekExpiry()->choose("23:30");

        local.state.textInput(&abonelik::PackageTexts::name)->setText("Sabah");
        local.state.textInput(&abonelik::PackageTexts::price)->setText("100");
        local.state.choices.categoryId = QStringLiteral("katA");
        // waitFor runs an event loop until the save is finished, so the recorded body can be read
        // on the next line.
        QCOMPARE(QCoro::waitFor(local.state.savePacket()), true);
        QCOMPARE(local.sent.size(), 1);
        // In the sent body the limits lie one level deeper than in getTimeLimitData, under "data",
        // which is why passlimitOf is not used here.
        const QJsonObject passlimit =
            local.sent.first().toObject().value("data").toObject().value("passlimit").toObject();
        QCOMPARE(passlimit.value("enable"), QJsonValue(true));
        QCOMPARE(
            passlimit.value("all").toObject(),
            (QJsonObject{
                {"status", true}, {"start", "07:00"}, {"expiry", "23:30"}, {"cikisEngel", false}}));
        const QJsonObject wednesday = passlimit.value(QStringLiteral("d_3")).toObject();
        QCOMPARE(wednesday.value("status"), QJsonValue(false));
        QCOMPARE(wednesday.value("start"), QJsonValue("09:00"));
        QCOMPARE(wednesday.value("expiry"), QJsonValue("12:00"));
    }

    // The widths cover a wide and a narrow window, and the narrow one is repeated in Arabic for
    // the right-to-left layout.
    void layoutAtWindowSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366 tr") << 1366 << QStringLiteral("tr");
        QTest::newRow("700 tr") << 700 << QStringLiteral("tr");
        QTest::newRow("700 ar") << 700 << QStringLiteral("ar");
    }
    void layoutAtWindowSizes()
    {
        QFETCH(int, width);
        QFETCH(QString, language);
        // Made before any widget, so that texts and direction are in force when the section is
        // built, and kept until the end of the function.
        const testsupport::LanguageScope languageScope(language);
        const bool rightToLeft = languageScope.rightToLeft();
        PaketOlusturNotifier state;
        state.windows = switches(true, false, {1});
        state.windows.days[1].cikisEngel = true;
        // Input 2 belongs to days[1], Tuesday, whose row is measured below.
        state.windowStartInput(2)->setText("06:00");
        state.windowExpiryInput(2)->setText("22:30");
        QWidget window;
        window.setLayoutDirection(QGuiApplication::layoutDirection());
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(16, 16, 16, 16);
        auto *section = new PackageTimeWindowsSection(&state, &window);
        column->addWidget(section);
        // Takes the spare height, so the section keeps its own height and is not pulled out to
        // fill the window.
        column->addStretch(1);
        // For 700 the window is 668 wide, and the 16 pixel margin on both sides leaves the section
        // 636.
        window.resize(width - 32, 900);
        window.show();
        QVERIFY(laidOut(&window));

        // The time inputs follow their caption on its reading side, and nothing runs out.
        const PackageTimeWindowsSection::DayRow &tuesday = section->day(1);
        const QRect caption = tuesday.status->geometry();
        const QRect start = tuesday.start->geometry();
        // QRect::right is left plus width minus 1. A caption from 0 to 99 and an input starting at
        // 100 touch without overlapping and pass, while a shared pixel column fails.
        QVERIFY(rightToLeft ? start.right() < caption.left() : caption.right() < start.left());
        QVERIFY(tuesday.start->lineEdit()->width() >= 60);
        QVERIFY(section->lateExitNote()->geometry().right() <= section->width());
        QVERIFY(section->height() <= 900);

        // Without a render directory no picture is written and the checks above are the whole
        // test. With one, the last row gives package-time-windows-700-ar.png.
        const QString renders = testsupport::renderDir();
        if (!renders.isEmpty()) {
            window.grab().save(QStringLiteral("%1/package-time-windows-%2-%3.png")
                                   .arg(renders)
                                   .arg(width)
                                   .arg(language));
        }
    }
};

QTEST_MAIN(TestPackageTimeWindows)
#include "tst_package_time_windows.moc"
