// The weekly time limits of a package group: the default object, the day names, the time texts
// of the picker, the notifier's operations on the form's object (and that they change nothing
// without one), and the settings dialog writing every change into the form.

#include "core/i18n/lang.h"
#include "module/abonelik/model/group_time_limits.h"
#include "module/abonelik/notifier/packet_group_notifier.h"
#include "module/abonelik/view/widget/group_time_limit_dialog.h"
#include "module/abonelik/view/widget/on_off_switch.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/widget_waits.h"
#include "widget/input/s_date_input.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <functional>
#include <memory>

using abonelik::GroupTimeLimitDialog;
using abonelik::PacketGroupNotifier;
using abonelik::TimePickerDialog;
using core::Lang;
using testsupport::laidOut;

namespace {

// Key of the time-limit object inside the notifier's form data. The test for a group without an
// object spells the same key as a literal, so the two must change together.
const QString kPasslimit = QStringLiteral("passlimit");

// Builds a complete day object with all four keys, so expected days can be compared as whole
// objects: a missing or extra key in the stored day fails the comparison. With the defaults,
// day(false) is an untouched day and day(true) is a day that was switched on and nothing else.
QJsonObject day(bool status, const QString &start = {}, const QString &expiry = {},
                bool block = false)
{
    return {{"block", block}, {"start", start}, {"expiry", expiry}, {"status", status}};
}

//! A time-limit object: the default one with the given days replaced.
QJsonObject passlimitWith(std::initializer_list<std::pair<QString, QJsonObject>> days,
                          bool allStatus = false)
{
    // QJsonObject hands out nested objects as copies. The "all" window is therefore taken out,
    // edited and inserted again; without the second insert the new status would be lost.
    QJsonObject passlimit = abonelik::createDefaultPasslimit();
    QJsonObject all = passlimit.value("all").toObject();
    all.insert("status", allStatus);
    passlimit.insert("all", all);
    // A given day replaces the default one completely, it is not merged with it. A day object with
    // only "status" therefore really has no time keys, which the picker test relies on for its
    // absent-key rows.
    for (const auto &[key, values] : days)
        passlimit.insert(key, values);
    return passlimit;
}

// Returns a copy of the object as it is now, so it has to be called again after each change, while
// a copy taken earlier serves as the "before" state. A null or absent entry reads as an empty
// object.
QJsonObject passlimitOf(const PacketGroupNotifier &notifier)
{
    return notifier.formData.value(kPasslimit).toObject();
}

// Comparing the compact text makes a failing QCOMPARE print the contents. QJsonObject keeps its
// keys sorted, so equal objects give equal text whatever the order of insertion.
QString dump(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

using Operation = std::function<void(PacketGroupNotifier &)>;

} // namespace

// Qt Test carries data columns as QVariant, so both types need a metatype before QFETCH and
// addColumn can use them. The macro specializes a Qt template and must stay outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(std::optional<QTime>)

class TestGroupTimeLimits : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The Turkish catalogue has to be loaded because later tests
    // compare box texts with Lang::txt and require that the day names are translated.
    void initTestCase() { Lang::load(QStringLiteral("tr")); }

    void defaultObjectHasEveryWindowOffAndEmpty()
    {
        const QJsonObject passlimit = abonelik::createDefaultPasslimit();
        // The expected keys are built from groupDayKeys() plus the two that are not days. Both
        // lists are sorted because QStringList compares in order; the equality then catches extra
        // keys as well as missing ones.
        QStringList keys{"enable", "all"};
        keys += abonelik::groupDayKeys();
        keys.sort();
        QStringList present = passlimit.keys();
        present.sort();
        QCOMPARE(present, keys);
        QCOMPARE(passlimit.value("enable"), QJsonValue(true));
        // Unlike a day, the every-day window has no "block" key, so the day() helper cannot be
        // used for it.
        QCOMPARE(passlimit.value("all").toObject(),
                 (QJsonObject{{"start", ""}, {"expiry", ""}, {"status", false}}));
        for (const QString &key : abonelik::groupDayKeys())
            QCOMPARE(passlimit.value(key).toObject(), day(false));
        // The order is part of the contract: the dialog tests reach a day by index, where index 0
        // is "d_1" and index 6 is "d_7".
        QCOMPARE(abonelik::groupDayKeys(),
                 (QStringList{"d_1", "d_2", "d_3", "d_4", "d_5", "d_6", "d_7"}));
    }

    // One row per day key, followed by two keys that are not days and must come back unchanged
    // from both name functions.
    void dayNames_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::newRow("Monday") << "d_1"
                                << "pazartesi"
                                << "pzt";
        QTest::newRow("Tuesday") << "d_2"
                                 << "sali"
                                 << "sal";
        QTest::newRow("Wednesday") << "d_3"
                                   << "carsamba"
                                   << "car";
        QTest::newRow("Thursday") << "d_4"
                                  << "persembe"
                                  << "per";
        QTest::newRow("Friday") << "d_5"
                                << "cuma"
                                << "cum";
        QTest::newRow("Saturday") << "d_6"
                                  << "cumartesi"
                                  << "cmt";
        QTest::newRow("Sunday") << "d_7"
                                << "pazar"
                                << "paz";
        QTest::newRow("every day: unchanged") << "all"
                                              << "all"
                                              << "all";
        QTest::newRow("no such day: unchanged") << "d_8"
                                                << "d_8"
                                                << "d_8";
    }
    void dayNames()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, shortName);
        QCOMPARE(abonelik::getDayName(key), name);
        QCOMPARE(abonelik::getDayShort(key), shortName);
        // Every name is a key the catalogues translate.
        if (name != key) {
            // Lang::txt has to return something other than the key itself, which shows that the
            // loaded catalogue has an entry. The rows "all" and "d_8" skip this, since their name
            // equals the key.
            QVERIFY(Lang::txt(name) != name);
            QVERIFY(Lang::txt(shortName) != shortName);
        }
    }

    // Readable texts are two whole numbers around a single colon, with one or two digits each and
    // within the range of a clock. An empty optional stands for a text that does not read.
    void pickerTimes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::optional<QTime>>("read");
        QTest::newRow("one digit each") << "7:5" << std::optional(QTime(7, 5));
        QTest::newRow("two digits") << "07:05" << std::optional(QTime(7, 5));
        QTest::newRow("last minute") << "23:59" << std::optional(QTime(23, 59));
        // Midnight is a real time: it must come back as a filled optional holding 00:00, not be
        // mistaken for "nothing read".
        QTest::newRow("midnight") << "0:0" << std::optional(QTime(0, 0));
        QTest::newRow("empty") << "" << std::optional<QTime>();
        QTest::newRow("letters") << "x:y" << std::optional<QTime>();
        QTest::newRow("no colon") << "7" << std::optional<QTime>();
        QTest::newRow("three parts") << "7:5:0" << std::optional<QTime>();
        QTest::newRow("missing minute") << "7:" << std::optional<QTime>();
        QTest::newRow("decimal") << "7.5:30" << std::optional<QTime>();
        // Both parts are plain numbers in this row and the next, so it is the range that refuses
        // them: 23 is the highest hour and 59 the highest minute.
        QTest::newRow("no such hour") << "25:00" << std::optional<QTime>();
        QTest::newRow("no such minute") << "10:60" << std::optional<QTime>();
        QTest::newRow("negative") << "-1:30" << std::optional<QTime>();
    }
    void pickerTimes()
    {
        QFETCH(QString, stored);
        QFETCH(std::optional<QTime>, read);
        QCOMPARE(abonelik::parsePickerTime(stored), read);
        // Whatever does not read opens the picker at the fallback (the current time of day).
        const QTime fallback(13, 37);
        // The same row drives both functions: "7:5" starts the picker at 07:05, while "7" does not
        // read and starts it at 13:37. Passing the fallback in keeps the check independent of the
        // clock.
        QCOMPARE(abonelik::pickerStartTime(stored, fallback), read.value_or(fallback));
        // A picked time is stored with two digits each.
        if (read)
            QCOMPARE(abonelik::formatPickerTime(*read), read->toString(QStringLiteral("HH:mm")));
    }

    // Fixed texts for the stored form, including the zero padding on either side: 7 and 5 become
    // "07:05", 23 and 9 become "23:09".
    void pickedTimesAreTwoDigitsEach()
    {
        QCOMPARE(abonelik::formatPickerTime(QTime(7, 5)), QStringLiteral("07:05"));
        QCOMPARE(abonelik::formatPickerTime(QTime(0, 0)), QStringLiteral("00:00"));
        QCOMPARE(abonelik::formatPickerTime(QTime(23, 9)), QStringLiteral("23:09"));
    }

    // Starts with the every-day window on and two days set, one of them blocked, so that the
    // switch-off has times and a block flag it could damage.
    void turningEveryDayOffTurnsTheDaysOff()
    {
        PacketGroupNotifier notifier;
        notifier.formData.insert(kPasslimit,
                                 passlimitWith({{"d_1", day(true, "06:00", "10:00", true)},
                                                {"d_5", day(true, "07:00", "09:00")}},
                                               true));
        // The spy is attached after the form was filled, so it counts only the signals of the two
        // setAllDaysActive calls below.
        QSignalSpy changes(&notifier, &PacketGroupNotifier::changed);
        QVERIFY(notifier.isAllDaysActive());

        // On again leaves the days as they are.
        notifier.setAllDaysActive(true);
        QCOMPARE(passlimitOf(notifier).value("d_1").toObject(), day(true, "06:00", "10:00", true));

        notifier.setAllDaysActive(false);
        QVERIFY(!notifier.isAllDaysActive());
        // One copy taken after the switch-off serves all the checks that follow, for the seven
        // days as well as for the two prepared ones.
        const QJsonObject passlimit = passlimitOf(notifier);
        for (const QString &key : abonelik::groupDayKeys())
            QCOMPARE(passlimit.value(key).toObject().value("status"), QJsonValue(false));
        // Only the switches go: the times and the refusal stay.
        QCOMPARE(passlimit.value("d_1").toObject(), day(false, "06:00", "10:00", true));
        QCOMPARE(passlimit.value("d_5").toObject(), day(false, "07:00", "09:00"));
        // One signal per call, not per day. The first call counts too, although the window was
        // already on.
        QCOMPARE(changes.count(), 2);
    }

    void everyDayTimesFillAllDays_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expiry");
        QTest::newRow("both times") << "06:30"
                                    << "23:00";
        // An empty end is written like any other value: the 12:00 that "d_7" holds beforehand must
        // become empty rather than survive.
        QTest::newRow("only the start") << "08:00"
                                        << "";
    }
    void everyDayTimesFillAllDays()
    {
        QFETCH(QString, start);
        QFETCH(QString, expiry);
        PacketGroupNotifier notifier;
        // Both prepared days are blocked and have their own times, one switched off and one on.
        // The fill must overwrite all of it, so the expected days below are on, unblocked and
        // carry only the new times.
        notifier.formData.insert(kPasslimit,
                                 passlimitWith({{"d_2", day(false, "05:00", "06:00", true)},
                                                {"d_7", day(true, "10:00", "12:00", true)}}));
        QSignalSpy changes(&notifier, &PacketGroupNotifier::changed);
        notifier.applyTimeToAllDays(start, expiry);
        const QJsonObject passlimit = passlimitOf(notifier);
        // The call also switches the every-day window on, which starts with status false here, and
        // stores the times there as well as in the days.
        QCOMPARE(passlimit.value("all").toObject(),
                 (QJsonObject{{"start", start}, {"expiry", expiry}, {"status", true}}));
        for (const QString &key : abonelik::groupDayKeys())
            QCOMPARE(passlimit.value(key).toObject(), day(true, start, expiry, false));
        QCOMPARE(passlimit.value("enable"), QJsonValue(true));
        // Eight windows are rewritten, yet listeners hear of it once.
        QCOMPARE(changes.count(), 1);
    }

    void dayChangeTouchesOnlyThatDay()
    {
        // The expected object is the copy from before with a single entry replaced. Comparing
        // whole objects means that a change to another day, to "all" or to "enable" would fail the
        // test.
        PacketGroupNotifier notifier;
        notifier.formData.insert(kPasslimit, abonelik::createDefaultPasslimit());
        const QJsonObject before = passlimitOf(notifier);
        notifier.updateDayTimeLimit("d_3", "09:00", "07:00", true, true);
        QJsonObject expected = before;
        // An end before the start is the user's choice; nothing compares them.
        expected.insert("d_3", day(true, "09:00", "07:00", true));
        QCOMPARE(passlimitOf(notifier), expected);

        // The master switch only marks the windows as not in force.
        notifier.setPasslimitEnable(false);
        // The expectation still holds the new "d_3", so this also shows that switching the limits
        // off discards no times.
        expected.insert("enable", false);
        QCOMPARE(passlimitOf(notifier), expected);
    }

    // Crosses each operation with a null object and with a missing key, which gives ten rows, then
    // adds three rows where the object exists but lacks the part that the operation works on.
    void withoutAnObjectNothingChanges_data()
    {
        QTest::addColumn<QJsonValue>("passlimit"); // undefined: the key is absent
        QTest::addColumn<Operation>("operation");
        // The order matters: the rows below the loop pick "every day on" by index 1 and "a day" by
        // index 4. Inserting or moving an entry changes which operation those rows run.
        const QList<std::pair<const char *, Operation>> operations{
            {"enable", [](PacketGroupNotifier &n) { n.setPasslimitEnable(false); }},
            {"every day on", [](PacketGroupNotifier &n) { n.setAllDaysActive(true); }},
            {"every day off", [](PacketGroupNotifier &n) { n.setAllDaysActive(false); }},
            {"every-day times",
             [](PacketGroupNotifier &n) { n.applyTimeToAllDays("08:00", "09:00"); }},
            {"a day",
             [](PacketGroupNotifier &n) {
                 n.updateDayTimeLimit("d_1", "08:00", "09:00", true, false);
             }},
        };
        for (const auto &[name, operation] : operations) {
            QTest::addRow("null object, %s", name) << QJsonValue(QJsonValue::Null) << operation;
            // Undefined only marks the row. The test leaves the key out for it, so the null case
            // and the absent case stay distinct.
            QTest::addRow("no key, %s", name) << QJsonValue(QJsonValue::Undefined) << operation;
        }
        // An object without the part the operation needs.
        QJsonObject withoutParts{{"enable", true}};
        // The object holds nothing but "enable": it has neither an "all" window to switch nor a
        // "d_1" to update, and the operations must not create them.
        QTest::newRow("no every-day window") << QJsonValue(withoutParts) << operations.at(1).second;
        QTest::newRow("no such day") << QJsonValue(withoutParts) << operations.at(4).second;
        // "all" does exist in the default object but is not a day key. Accepting it would
        // overwrite the every-day window with a day's values.
        QTest::newRow("unknown day key")
            << QJsonValue(abonelik::createDefaultPasslimit())
            << Operation([](PacketGroupNotifier &n) {
                   n.updateDayTimeLimit("all", "08:00", "09:00", true, true);
               });
    }
    void withoutAnObjectNothingChanges()
    {
        QFETCH(QJsonValue, passlimit);
        QFETCH(Operation, operation);
        PacketGroupNotifier notifier;
        // The form carries other values too, because the comparison covers the whole form data and
        // not just the time limits.
        notifier.formData = QJsonObject{{"name", "Kadınlar"}, {"useTimeLimit", true}};
        if (!passlimit.isUndefined())
            notifier.formData.insert(kPasslimit, passlimit);
        const QJsonObject before = notifier.formData;
        QSignalSpy changes(&notifier, &PacketGroupNotifier::changed);
        operation(notifier);
        QCOMPARE(dump(notifier.formData), dump(before));
        // An operation that writes nothing must stay silent as well, so listeners are not told of
        // a change that did not happen.
        QCOMPARE(changes.count(), 0);
        // Holds for each row: without an object or an "all" window the answer is false, and in the
        // unknown-key row the default window is off.
        QVERIFY(!notifier.isAllDaysActive());
    }

    // ---- the settings dialog ------------------------------------------------------------------

    void dialogShowsTheFormAndWritesEachChange()
    {
        // The declaration order matters here and in the other dialog tests. Locals are destroyed
        // in reverse, so the dialog goes first, while the notifier and the window it was built
        // with still exist.
        ThemedWindow themed;
        PacketGroupNotifier notifier;
        notifier.formData.insert(kPasslimit,
                                 passlimitWith({{"d_2", day(true, "7:5", "22:00", true)}}));
        GroupTimeLimitDialog dialog(themed.window(), &notifier);
        dialog.show();

        QVERIFY(dialog.masterSwitch()->isOn());
        QVERIFY(!dialog.allDaysSwitch()->isOn());
        // isHidden() reports whether the widget itself was hidden, whatever the state of its
        // parents. That makes it the right question for a folded section, also when the dialog is
        // not on screen yet.
        QVERIFY(dialog.allDaysDetails()->isHidden());
        QVERIFY(dialog.day(1).status->isOn());
        QVERIFY(!dialog.day(1).details->isHidden());
        // The box shows the stored text as it stands; "7:5" is not padded for display.
        QCOMPARE(dialog.day(1).start->text(), QStringLiteral("7:5"));
        QVERIFY(dialog.day(1).block->value());
        QVERIFY(dialog.day(0).details->isHidden());

        // A day switched on shows its boxes with the placeholders, and keeps its times.
        QTest::mouseClick(dialog.day(0).status, Qt::LeftButton);
        // The notifier holds the change right after the click; no confirming step is needed. Only
        // the status differs from the default day.
        QCOMPARE(passlimitOf(notifier).value("d_1").toObject(), day(true));
        QVERIFY(dialog.day(0).status->isOn());
        QVERIFY(!dialog.day(0).details->isHidden());
        QCOMPARE(dialog.day(0).start->text(), Lang::txt("baslangic"));
        QCOMPARE(dialog.day(0).expiry->text(), Lang::txt("bitis"));

        // The block box keeps the day's times and status.
        dialog.day(1).block->box()->click();
        // Writing one value of a day keeps the others literally: the start stays "7:5" and is not
        // turned into "07:05".
        QCOMPARE(passlimitOf(notifier).value("d_2").toObject(), day(true, "7:5", "22:00", false));
        QVERIFY(!dialog.day(1).block->value());

        // The master switch.
        QTest::mouseClick(dialog.masterSwitch(), Qt::LeftButton);
        QCOMPARE(passlimitOf(notifier).value("enable"), QJsonValue(false));
        QVERIFY(!dialog.masterSwitch()->isOn());
        QCOMPARE(passlimitOf(notifier).value("d_2").toObject().value("start"), QJsonValue("7:5"));
    }

    // Separates two cases that look alike. A time key that is present but empty or unreadable
    // opens the picker at the current time, while an absent key has a fixed default, 08:00 for the
    // start and 22:00 for the end.
    void pickerOpensAtTheStoredTime_data()
    {
        QTest::addColumn<QJsonObject>("storedDay"); // d_4
        QTest::addColumn<bool>("startBox");
        QTest::addColumn<QTime>("opensAt"); // invalid: the current time of day
        QTest::newRow("stored 7:5") << day(true, "7:5", "") << true << QTime(7, 5);
        // A default QTime is invalid and so differs from midnight; the test uses that to choose
        // between an exact comparison and a check against the clock.
        QTest::newRow("empty start: now") << day(true, "", "") << true << QTime();
        QTest::newRow("unreadable end: now") << day(true, "", "x:y") << false << QTime();
        QTest::newRow("start key absent: 08:00")
            << QJsonObject{{"status", true}} << true << QTime(8, 0);
        QTest::newRow("end key absent: 22:00")
            << QJsonObject{{"status", true}} << false << QTime(22, 0);
    }
    void pickerOpensAtTheStoredTime()
    {
        QFETCH(QJsonObject, storedDay);
        QFETCH(bool, startBox);
        QFETCH(QTime, opensAt);
        ThemedWindow themed;
        PacketGroupNotifier notifier;
        notifier.formData.insert(kPasslimit, passlimitWith({{"d_4", storedDay}}));
        GroupTimeLimitDialog dialog(themed.window(), &notifier);
        dialog.show();
        // Read before the click so that it bounds the picker's time from below; a second reading
        // afterwards bounds it from above.
        const QTime before = QTime::currentTime();
        QTest::mouseClick(startBox ? dialog.day(3).start : dialog.day(3).expiry, Qt::LeftButton);
        // The click returns while the picker is still open, so the test can operate it directly. A
        // picker that blocked until it was closed would hang here.
        TimePickerDialog *picker = dialog.openPicker();
        QVERIFY(picker);
        const QTime shown = picker->timeEdit()->time();
        if (opensAt.isValid()) {
            QCOMPARE(shown, opensAt);
        } else {
            const QTime after = QTime::currentTime();
            // The lower bound drops the seconds because the picker may do so too. If the click
            // comes at 14:20:37 and the picker shows 14:20:00, comparing with the full reading
            // would fail.
            QVERIFY2(shown >= QTime(before.hour(), before.minute()) && shown <= after,
                     qPrintable(shown.toString()));
        }

        // A chosen time is stored with two digits each, the day's other values as they were.
        picker->timeEdit()->setTime(QTime(9, 5));
        QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        const QJsonObject stored = passlimitOf(notifier).value("d_4").toObject();
        QCOMPARE(stored.value(startBox ? "start" : "expiry"), QJsonValue("09:05"));
        // toString() turns an absent key into an empty text. A day that had only "status"
        // therefore ends up with the other time stored as "", and with "block" as false in the
        // check further down.
        QCOMPARE(stored.value(startBox ? "expiry" : "start"),
                 QJsonValue(storedDay.value(startBox ? "expiry" : "start").toString()));
        QCOMPARE(stored.value("status"), QJsonValue(true));
        QCOMPARE(stored.value("block"), QJsonValue(false));
        QCOMPARE((startBox ? dialog.day(3).start : dialog.day(3).expiry)->text(),
                 QStringLiteral("09:05"));
    }

    void everyDayStartFromTheDialogFillsAllDays()
    {
        ThemedWindow themed;
        PacketGroupNotifier notifier;
        // One day gets its own times and a block, so the test can show first that switching on
        // spares it and later that choosing a time replaces it.
        notifier.formData.insert(kPasslimit,
                                 passlimitWith({{"d_6", day(true, "10:00", "11:00", true)}}));
        GroupTimeLimitDialog dialog(themed.window(), &notifier);
        dialog.show();
        QTest::mouseClick(dialog.allDaysSwitch(), Qt::LeftButton);
        QVERIFY(notifier.isAllDaysActive());
        QVERIFY(!dialog.allDaysDetails()->isHidden());
        // Switching it on leaves the days alone.
        QCOMPARE(passlimitOf(notifier).value("d_6").toObject(), day(true, "10:00", "11:00", true));

        // A cancelled picker changes nothing.
        QTest::mouseClick(dialog.allStartBox(), Qt::LeftButton);
        QVERIFY(dialog.openPicker());
        // Taken while the picker is open, so opening it is not part of the comparison, only
        // cancelling.
        const QJsonObject before = passlimitOf(notifier);
        QTest::mouseClick(dialog.openPicker()->cancelButton(), Qt::LeftButton);
        QCOMPARE(passlimitOf(notifier), before);
        // The closed picker may go away only once events are processed, so this waits for it.
        // Otherwise openPicker() further down could still return the cancelled one.
        QTRY_VERIFY(!dialog.openPicker());

        // Only the start chosen: that start and an empty end in every day, all on, none blocked.
        QTest::mouseClick(dialog.allStartBox(), Qt::LeftButton);
        dialog.openPicker()->timeEdit()->setTime(QTime(6, 0));
        QTest::mouseClick(dialog.openPicker()->confirmButton(), Qt::LeftButton);
        // "d_6" is the telling case: its 10:00 to 11:00 and its block are gone, because the fill
        // writes the empty end and the cleared flag as well.
        for (const QString &key : abonelik::groupDayKeys())
            QCOMPARE(passlimitOf(notifier).value(key).toObject(), day(true, "06:00", "", false));
        QCOMPARE(dialog.allStartBox()->text(), QStringLiteral("06:00"));
        // The end is empty in the form, so its box falls back to the placeholder text.
        QCOMPARE(dialog.allExpiryBox()->text(), Lang::txt("bitis"));
        for (int index = 0; index < 7; ++index)
            QVERIFY(dialog.day(index).status->isOn());

        // Off again turns every day off.
        QTest::mouseClick(dialog.allDaysSwitch(), Qt::LeftButton);
        // The day switches follow the form: the single click on the every-day switch has to reach
        // all seven of them.
        for (int index = 0; index < 7; ++index)
            QVERIFY(!dialog.day(index).status->isOn());
    }

    void groupWithoutAnObjectShowsMasterOnAndRestOff()
    {
        ThemedWindow themed;
        PacketGroupNotifier notifier;
        // A default QJsonValue is null, so the key is present without an object behind it.
        notifier.formData = QJsonObject{{"useTimeLimit", true}, {"passlimit", QJsonValue()}};
        GroupTimeLimitDialog dialog(themed.window(), &notifier);
        dialog.show();
        // With nothing stored the master switch shows on, the same as "enable" in the default
        // object.
        QVERIFY(dialog.masterSwitch()->isOn());
        QVERIFY(!dialog.allDaysSwitch()->isOn());
        for (int index = 0; index < 7; ++index)
            QVERIFY(!dialog.day(index).status->isOn());
        QTest::mouseClick(dialog.day(0).status, Qt::LeftButton);
        QTest::mouseClick(dialog.masterSwitch(), Qt::LeftButton);
        // Neither click may create an object in place of the null. The day switch must also show
        // off again, since it displays what the form holds and not what was clicked.
        QCOMPARE(notifier.formData.value(kPasslimit), QJsonValue());
        QVERIFY(!dialog.day(0).status->isOn());
    }

    void closingKeepsTheChanges()
    {
        ThemedWindow themed;
        PacketGroupNotifier notifier;
        notifier.formData.insert(kPasslimit, abonelik::createDefaultPasslimit());
        // Returns while the dialog is open and hands back no pointer, so the test looks the dialog
        // up among the window's children.
        abonelik::showTimeLimitSettingsDialog(&notifier, themed.window());
        auto *dialog = themed.window()->findChild<GroupTimeLimitDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        // Waits, as the dialog need not be visible at once. The card size checked next follows
        // from the fixture window of 800 by 600: 90 % of 800 is 720 and 80 % of 600 is 480.
        QTRY_VERIFY(dialog->isVisible());
        // 90 % of the window's width and 80 % of its height.
        QCOMPARE(dialog->card()->size(), QSize(720, 480));
        QTest::mouseClick(dialog->day(6).status, Qt::LeftButton);
        QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
        // The dialog is deleted after closing, not just hidden, so the dialog pointer must not be
        // used from here on. The form outlives it and keeps the day that was switched on.
        QTRY_VERIFY(!themed.window()->findChild<GroupTimeLimitDialog *>());
        QCOMPARE(passlimitOf(notifier).value("d_7").toObject(), day(true));
    }

    // Two wide rows, one of them right-to-left, and a narrow one. Only the wide ones reach the
    // 1200 pixels from which two day cards are expected side by side.
    void layoutAtWindowSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr");
        QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr");
        QTest::newRow("1366x768 ar") << QSize(1366, 768) << QStringLiteral("ar");
    }
    void layoutAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        ThemedWindow themed;
        // Has to come before the window takes over the application's layout direction and before
        // the dialog is built, since both depend on the language in force.
        const testsupport::LanguageScope languageScope(language);
        const bool rightToLeft = languageScope.rightToLeft();
        themed.window()->setLayoutDirection(QGuiApplication::layoutDirection());
        themed.window()->resize(size);
        PacketGroupNotifier notifier;
        // Covers three kinds of unfolded day: with times, with times and a block, and with empty
        // times. The other days stay folded, so cards of different heights share the layout.
        notifier.formData.insert(kPasslimit,
                                 passlimitWith({{"d_1", day(true, "06:00", "22:00")},
                                                {"d_3", day(true, "08:00", "12:00", true)},
                                                {"d_6", day(true, "", "")}}));
        GroupTimeLimitDialog dialog(themed.window(), &notifier);
        dialog.show();
        QVERIFY(laidOut(&dialog));
        auto *scroll = dialog.findChild<QScrollArea *>(QStringLiteral("timeLimitScroll"));
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        // Integer arithmetic rounds down: 1366 by 768 gives a card of 1229 by 614, and 700 by 900
        // gives 630 by 720.
        QCOMPARE(dialog.card()->size(), QSize(size.width() * 9 / 10, size.height() * 8 / 10));
        // Every day card fits the width, and Monday starts the line on its reading side.
        for (int index = 0; index < 7; ++index)
            QVERIFY(dialog.day(index).card->geometry().right() <= scroll->viewport()->width());
        // The two geometries can be compared because both are relative to the cards' parent.
        // Left-to-right, Monday must end before Tuesday begins; right-to-left the roles are
        // swapped.
        const QRect monday = dialog.day(0).card->geometry();
        const QRect tuesday = dialog.day(1).card->geometry();
        if (size.width() >= 1200)
            QVERIFY(rightToLeft ? tuesday.right() < monday.left()
                                : monday.right() < tuesday.left());
        // The time box must have room for its text; one pixel is allowed for rounding in the
        // layout.
        QVERIFY(dialog.day(0).start->width() >= dialog.day(0).start->sizeHint().width() - 1);

        // Pictures are written only when a render directory is given. The picker is opened and its
        // layout checked only in that case too.
        const QString renders = testsupport::renderDir();
        if (!renders.isEmpty()) {
            dialog.grab().save(QStringLiteral("%1/group-time-limits-%2x%3-%4.png")
                                   .arg(renders)
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(language));
            // Opened after the dialog's own picture has been taken, so the picker does not appear
            // in it.
            QTest::mouseClick(dialog.day(0).start, Qt::LeftButton);
            QVERIFY(dialog.openPicker());
            QVERIFY(laidOut(dialog.openPicker()));
            dialog.openPicker()->grab().save(QStringLiteral("%1/group-time-picker-%2x%3-%4.png")
                                                 .arg(renders)
                                                 .arg(size.width())
                                                 .arg(size.height())
                                                 .arg(language));
            // Closes the picker without storing a time, before the dialog goes out of scope.
            dialog.openPicker()->reject();
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. As the Q_OBJECT class lives in this
// .cpp, its generated moc code is included below, after the class definition.
QTEST_MAIN(TestGroupTimeLimits)
#include "tst_group_time_limits.moc"
