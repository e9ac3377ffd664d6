// The routine-class creation rules as tables: the occurrence of a manual day (past midnight
// too), a slot's occurrence from its texts, the order of a day's slots, the choice among them
// (taken ones never enter, a reload keeps only what is still offered and free), the form's
// checks in their order, and the drop-down entries.
#include "module/tavelo/model/rutin_olustur_rules.h"

#include <QTest>

// The form struct travels through the data table as a QVariant, which addColumn and QFETCH can
// only do for a declared metatype. The macro specialises a Qt template, so it has to stand outside
// any namespace.
Q_DECLARE_METATYPE(tavelo::RutinOlusturCheck)

using namespace tavelo;

namespace {

// Hour and minute are taken as JSON values so that a row can pass text, a number or null. The end
// is fixed at 23:00 in text, which the tests rely on when they compare ends.
QJsonObject slot(const char *id, int day, const QJsonValue &hour, const QJsonValue &minute,
                 bool free = true)
{
    return {{"studiotimeid", id},        {"dayNo", day},           {"startTimeHour", hour},
            {"startTimeMinute", minute}, {"expiryTimeHour", "23"}, {"expiryTimeMinute", "00"},
            {"isavailable", free}};
}

// The order of the records is kept, so comparing the result checks the sorting as well as the
// selection.
QStringList ids(const QList<QJsonObject> &records)
{
    QStringList list;
    for (const QJsonObject &s : records)
        list << slotId(s);
    return list;
}

// The baseline that passes the form's checks: a group class with slots, not a manual one.
// manualDays is 0 on purpose for the rows below: switching manual on alone is enough to miss a
// day.
RutinOlusturCheck complete()
{
    return {.title = "Pilates",
            .branch = true,
            .coach = true,
            .category = true,
            .service = true,
            .room = true,
            .isPt = false,
            .capacity = "8",
            .manual = false,
            .manualDays = 0,
            .chosenSlots = 2};
}

} // namespace

class TestRutinOlusturRules : public QObject
{
    Q_OBJECT

private slots:
    // Ends wrap at 24 hours: 23:30 is minute 1410, plus 60 gives 1470, less 1440 leaves 30, so
    // 00:30. Exactly 1440 must read 00:00, not 24:00.
    void manualOccurrences_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("end");
        QTest::newRow("23:30 + 60 ends the next day") << 23 << 30 << 60 << "00:30";
        QTest::newRow("22:15 + 180") << 22 << 15 << 180 << "01:15";
        QTest::newRow("09:00 + 15") << 9 << 0 << 15 << "09:15";
        QTest::newRow("23:45 + 15 at midnight") << 23 << 45 << 15 << "00:00";
    }
    void manualOccurrences()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, minutes);
        QFETCH(QString, end);
        const RutinGunu day = manualOccurrence(5, {hour, minute}, minutes);
        // The day code stays that of the start, even in the rows whose end falls on the next day.
        QCOMPARE(day.dayCode, 5);
        QCOMPARE(fmtTime(day.start), fmtTime(hour, minute));
        QCOMPARE(fmtTime(day.end), end);
        const QJsonObject sent = day.toJson();
        // The hour is read back from the expected text: "00:30" gives 0, so a sent endHour of 24
        // would fail here.
        QCOMPARE(sent.value("endHour").toInt(), end.left(2).toInt());
        // QJsonObject returns its keys sorted, so the list is alphabetical, and an extra or a
        // missing field fails the comparison.
        QCOMPARE(sent.keys(),
                 (QStringList{"dayCode", "endHour", "endMinute", "startHour", "startMinute"}));
    }

    void slotTimesRead_data()
    {
        QTest::addColumn<QJsonObject>("slot");
        QTest::addColumn<bool>("reads");
        // The readable rows all spell the same time, 9:05, because the test compares them with one
        // fixed start. A new readable row must do so too.
        QTest::newRow("padded texts") << slot("a", 1, "09", "05") << true;
        QTest::newRow("unpadded texts") << slot("a", 1, "9", "5") << true;
        QTest::newRow("numbers") << slot("a", 1, 9, 5) << true;
        QTest::newRow("a word") << slot("a", 1, "dokuz", "05") << false;
        QTest::newRow("hour 24") << slot("a", 1, "24", "00") << false;
        // A fraction is refused as a whole, not cut down to 9.
        QTest::newRow("a fraction") << slot("a", 1, 9.5, "00") << false;
        // The default QJsonValue is null, so the key is present here but holds nothing that reads
        // as an hour.
        QTest::newRow("missing") << slot("a", 1, QJsonValue(), "00") << false;
    }
    void slotTimesRead()
    {
        QFETCH(QJsonObject, slot);
        QFETCH(bool, reads);
        // The slots carry dayNo 1 while 3 is passed in, so the day code in the result can only
        // come from the argument.
        const std::optional<RutinGunu> day = slotOccurrence(3, slot);
        QCOMPARE(day.has_value(), reads);
        if (day) {
            QCOMPARE(day->start, (Saat{9, 5}));
            QCOMPARE(day->end, (Saat{23, 0}));
            QCOMPARE(day->dayCode, 3);
        }
    }

    // A day's slots by their start, "9" and "09" alike; other days left out.
    void daySlotsInStartOrder()
    {
        // Sorting the hour texts would put "10" before "9". By time the order is 7:00, 9:30, 9:45,
        // 10:00, which also mixes a numeric hour with texts.
        const QList<QJsonObject> all{slot("c", 2, "10", "00"), slot("a", 2, "9", "30"),
                                     slot("x", 3, "08", "00"), slot("b", 2, "09", "45"),
                                     slot("d", 2, 7, 0)};
        QCOMPARE(ids(slotsOfDay(all, 2)), (QStringList{"d", "a", "b", "c"}));
        QVERIFY(slotsOfDay(all, 5).isEmpty());
        // The label shows the texts as they were sent, without padding: "9" and "0" give 9:0,
        // while the end was sent as "00".
        QCOMPARE(slotText(slot("a", 2, "9", "0")), QStringLiteral("9:0 - 23:00"));
    }

    // Taken slots never enter: neither by a tap nor by "tumunu_sec". Days keep the order they
    // were first chosen in, and a day goes with its last slot.
    void choosingSlots()
    {
        const QJsonObject mon10 = slot("m10", 1, "10", "00", false);
        const QJsonObject mon11 = slot("m11", 1, "11", "00");
        const QJsonObject mon12 = slot("m12", 1, "12", "00");
        const QJsonObject wed = slot("w9", 3, "09", "30");
        SlotChoice choice;
        // The tap on a taken slot must leave no empty entry for the day either; otherwise the size
        // and the order checked below would be off.
        toggleSlot(choice, 1, mon10);
        QCOMPARE(chosenCount(choice), 0);
        toggleSlot(choice, 3, wed);
        // Of the three Monday slots only the two free ones enter. Monday comes second because
        // Wednesday already had its entry.
        chooseAllFree(choice, 1, {mon10, mon11, mon12});
        QCOMPARE(choice.size(), 2);
        QCOMPARE(choice.first().dayNo, 3); // Wednesday first, as chosen
        QCOMPARE(chosenCount(choice, 1), 2);
        QVERIFY(!isSlotChosen(choice, "m10", 1));
        QVERIFY(isSlotChosen(choice, "m11", 1));
        // A slot counts as chosen only under its own day: the same id asked for on day 2 is not
        // found.
        QVERIFY(!isSlotChosen(choice, "m11", 2));
        // A second tap on a chosen slot takes it out again. It was Wednesday's only one, so the
        // day goes and Monday moves to the front.
        toggleSlot(choice, 3, wed);
        QCOMPARE(choice.size(), 1);
        QCOMPARE(choice.first().dayNo, 1);
        // Choosing all replaces the day's earlier picks. With only a taken slot offered nothing
        // remains, so m11 and m12 go and the day with them.
        chooseAllFree(choice, 1, {mon10});
        QVERIFY(choice.isEmpty());

        choice.clear();
        toggleSlot(choice, 1, mon12);
        toggleSlot(choice, 1, mon11);
        const std::optional<QList<RutinGunu>> sent = slotOccurrences(choice);
        // The result is optional, so it is checked before it is dereferenced.
        QVERIFY(sent);
        QCOMPARE(sent->size(), 2);
        QCOMPARE(sent->first().start, (Saat{12, 0})); // in the order chosen
        clearDay(choice, 1);
        QCOMPARE(chosenCount(choice), 0);
    }

    // After a reload only what is still listed on its day and free stays, as the reload sends
    // it; a day left without a slot goes.
    void reloadKeepsOnlyOfferedFreeSlots()
    {
        // Each slot meets a different fate: m11 is still free but moved to 11:15, m12 has been
        // taken, and w9 is now listed on day 4 instead of 3.
        SlotChoice choice{{1, {slot("m11", 1, "11", "00"), slot("m12", 1, "12", "00")}},
                          {3, {slot("w9", 3, "09", "30")}}};
        QJsonObject moved = slot("m11", 1, "11", "15");
        const QList<QJsonObject> reloaded{moved, slot("m12", 1, "12", "00", false),
                                          slot("w9", 4, "09", "30")};
        const SlotChoice kept = keptChoice(choice, reloaded);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(ids(kept.first().picked), QStringList{"m11"});
        // The kept pick is the reloaded record, not the old one: its minute reads 15 where the
        // chosen one had 00.
        QCOMPARE(kept.first().picked.first().value("startTimeMinute").toString(),
                 QStringLiteral("15"));
    }

    void formChecks_data()
    {
        QTest::addColumn<RutinOlusturCheck>("form");
        QTest::addColumn<QString>("refusal");
        const RutinOlusturCheck ok = complete();
        // Every row changes its own copy of the complete form, so no change leaks into the next
        // row.
        const auto with = [ok](auto change) {
            RutinOlusturCheck f = ok;
            change(f);
            return f;
        };
        // An empty text in the refusal column means that the form is accepted; the test turns a
        // missing refusal into the same empty text.
        QTest::newRow("complete") << ok << QString();
        QTest::newRow("capacity \" 12 \"")
            << with([](auto &f) { f.capacity = " 12 "; }) << QString();
        QTest::newRow("capacity 0")
            << with([](auto &f) { f.capacity = "0"; }) << "gecerli_katilimci_limiti_giriniz";
        QTest::newRow("capacity -3")
            << with([](auto &f) { f.capacity = "-3"; }) << "gecerli_katilimci_limiti_giriniz";
        QTest::newRow("capacity abc")
            << with([](auto &f) { f.capacity = "abc"; }) << "gecerli_katilimci_limiti_giriniz";
        // Blanks alone count as an empty limit and get a different message from a limit that is
        // present but not a positive number.
        QTest::newRow("capacity blank")
            << with([](auto &f) { f.capacity = "   "; }) << "katilimci_limiti_bos_olamaz";
        QTest::newRow("capacity empty")
            << with([](auto &f) { f.capacity = ""; }) << "katilimci_limiti_bos_olamaz";
        QTest::newRow("personal training takes no capacity") << with([](auto &f) {
            f.isPt = true;
            f.capacity = "";
        }) << QString();
        QTest::newRow("title of blanks")
            << with([](auto &f) { f.title = "  "; }) << "ders_basligi_bos_olamaz";
        // Title, branch and capacity all fail here, and the title must be the one reported, which
        // fixes its place before the other two.
        QTest::newRow("a blank title before anything else") << with([](auto &f) {
            f.title = "";
            f.branch = false;
            f.capacity = "abc";
        }) << "ders_basligi_bos_olamaz";
        QTest::newRow("no branch") << with([](auto &f) { f.branch = false; }) << "sube_secilmeli";
        QTest::newRow("no trainer")
            << with([](auto &f) { f.coach = false; }) << "antrenor_secilmeli";
        QTest::newRow("no category before no room") << with([](auto &f) {
            f.category = false;
            f.room = false;
        }) << "kategori_secilmeli";
        QTest::newRow("no service")
            << with([](auto &f) { f.service = false; }) << "hizmet_secilmeli";
        QTest::newRow("no room") << with([](auto &f) { f.room = false; }) << "oda_secilmeli";
        QTest::newRow("no slot") << with([](auto &f) { f.chosenSlots = 0; })
                                 << "en_az_bir_saat_secilmeli";
        // The two slots of the baseline do not help a manual class; it is judged by its days, and
        // there are none.
        QTest::newRow("manual without a day")
            << with([](auto &f) { f.manual = true; }) << "en_az_bir_gun_secilmeli";
        QTest::newRow("manual with a day, no slot") << with([](auto &f) {
            f.manual = true;
            f.manualDays = 1;
            f.chosenSlots = 0;
        }) << QString();
    }
    void formChecks()
    {
        QFETCH(RutinOlusturCheck, form);
        QFETCH(QString, refusal);
        // A refusal carries the text key of its message, so the rows compare keys and not
        // translated texts.
        QCOMPARE(rutinOlusturRefusal(form).value_or(QString()), refusal);
    }

    void dropdownEntriesSkipWhatCannotBeChosen()
    {
        // Five records: one good, one with an empty id, one without an id, one repeating "a", and
        // one without a name, which takes the fallback label.
        const QList<QJsonObject> branches{{{"objectId", "a"}, {"branchName", "Kadıköy"}},
                                          {{"objectId", ""}, {"branchName", "Boş"}},
                                          {{"branchName", "Kimliksiz"}},
                                          {{"objectId", "a"}, {"branchName", "Kadıköy 2"}},
                                          {{"objectId", "b"}}};
        const QList<widget::SDropDownModel> once =
            dropdownEntries(branches, "branchName", "Unknown Branch", true);
        QCOMPARE(once.size(), 2);
        QCOMPARE(once.at(0).label, QStringLiteral("Kadıköy"));
        QCOMPARE(once.at(1).label, QStringLiteral("Unknown Branch"));
        // Without the last argument the repeated "a" stays, giving a, a and b. The records without
        // a usable id are left out either way.
        QCOMPARE(dropdownEntries(branches, "branchName", "?").size(), 3);
        QCOMPARE(manualDurations().first(), 15);
        QCOMPARE(manualDurations().last(), 180);
        // Twelve entries from 15 to 180 fit steps of a quarter of an hour: 12 times 15 is 180.
        QCOMPARE(manualDurations().size(), 12);
    }
};

// The tests run without an application object; a rule that came to need an event loop or widgets
// would need another main here.
QTEST_APPLESS_MAIN(TestRutinOlusturRules)
#include "tst_rutin_olustur_rules.moc"
