// The trainers' weekly hours rules as tables: reading a time field, durations and clock texts,
// the hours of one day, the column widths, the slots of a bulk creation, minutes to a time of
// day, the bulk-edit arithmetic and its order, the day copy's plan, the summary's tone and the
// day chips' answers.
#include "module/tavelo/model/saat_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tavelo;

namespace {

QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QList<QJsonObject> objs(const char *json)
{
    QList<QJsonObject> list;
    for (const QJsonValue &value : QJsonDocument::fromJson(QByteArray(json)).array())
        list.append(value.toObject());
    return list;
}

QJsonObject hour(const char *id, int day, int sh, int sm, int eh, int em)
{
    return {{QStringLiteral("objectId"), QLatin1String(id)},
            {QStringLiteral("dayNo"), day},
            {QStringLiteral("startTimeHour"), pad2(sh)},
            {QStringLiteral("startTimeMinute"), pad2(sm)},
            {QStringLiteral("expiryTimeHour"), pad2(eh)},
            {QStringLiteral("expiryTimeMinute"), pad2(em)}};
}

QString texts(const QList<Saat> &times)
{
    QStringList list;
    for (Saat time : times)
        list.append(fmtTime(time));
    return list.join(u',');
}

QString describe(const QList<SaatIstegi> &plan)
{
    QStringList list;
    for (const SaatIstegi &r : plan) {
        if (!r.deleteId.isEmpty())
            list.append(QStringLiteral("sil ") + r.deleteId);
        else
            list.append((r.id.isEmpty() ? QString() : r.id + u' ') + QString::number(r.dayNo) +
                        u' ' + fmtTime(r.start) + u'-' + fmtTime(r.end));
    }
    return list.join(QStringLiteral("; "));
}

} // namespace

class TestSaatRules : public QObject
{
    Q_OBJECT

private slots:
    // A time field by its text: numbers and texts alike, anything unreadable 0.
    void readsTimeFields_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("read");
        QTest::newRow("number 9") << QJsonValue(9) << 9;
        QTest::newRow("text 09") << QJsonValue(QStringLiteral("09")) << 9;
        QTest::newRow("text 9") << QJsonValue(QStringLiteral("9")) << 9;
        QTest::newRow("text x") << QJsonValue(QStringLiteral("x")) << 0;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 0;
        QTest::newRow("fraction") << QJsonValue(9.5) << 0;
        QTest::newRow("bool") << QJsonValue(true) << 0;
        QTest::newRow("beyond any integer") << QJsonValue(1e300) << 0;
        QTest::newRow("below any integer") << QJsonValue(-1e19) << 0;
    }
    void readsTimeFields()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, read);
        QCOMPARE(readTimePart(value), read);
    }

    void writesDurations_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("45") << 45 << "45dk";
        QTest::newRow("60") << 60 << "1sa";
        QTest::newRow("90") << 90 << "1sa 30dk";
        QTest::newRow("1110") << 1110 << "18sa 30dk";
        QTest::newRow("0") << 0 << "0dk";
    }
    void writesDurations()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(durationText(minutes), text);
    }

    void writesClocksAndDays()
    {
        QCOMPARE(fmtTime(7, 5), QStringLiteral("07:05"));
        QCOMPARE(pad2(123), QStringLiteral("123"));
        QCOMPARE(saatStr(obj(R"({"startTimeHour":9,"startTimeMinute":"0","expiryTimeHour":"10",
                                 "expiryTimeMinute":30})")),
                 QStringLiteral("09:00 - 10:30"));
        QCOMPARE(gunAdi(1), QStringLiteral("Pazartesi"));
        QCOMPARE(gunAdi(8), QStringLiteral("Bilinmeyen"));
        QCOMPARE(haftaGunleri().size(), 7);
        QCOMPARE(haftaGunleri().last().shortName, QStringLiteral("Paz"));
        QCOMPARE(dayOrMonday(obj(R"({"objectId":"a"})")), 1);
        // A part outside its clock reads 0, so a record always gives times of one day.
        const QJsonObject wild = obj(R"({"startTimeHour":99,"startTimeMinute":"-5",
                                         "expiryTimeHour":"2147483647","expiryTimeMinute":60})");
        QCOMPARE(hourStart(wild), (Saat{0, 0}));
        QCOMPARE(hourEnd(wild), (Saat{0, 0}));
        QCOMPARE(saatStr(obj(R"({"startTimeHour":23,"startTimeMinute":59,"expiryTimeHour":24})")),
                 QStringLiteral("23:59 - 00:00"));
    }

    // The hours of a day leave out removed records and other days, earliest first; the week's
    // figures count what the columns show, and the hours of an unreadable day (8, the text "1")
    // are listed apart for repair.
    void groupsDaysAndSumsTheWeek()
    {
        const QList<QJsonObject> hours = objs(R"([
            {"objectId":"a","dayNo":1,"startTimeHour":"08","startTimeMinute":"00",
             "expiryTimeHour":"09","expiryTimeMinute":"00"},
            {"objectId":"b","dayNo":1,"startTimeHour":7,"startTimeMinute":30,
             "expiryTimeHour":8,"expiryTimeMinute":0},
            {"objectId":"c","dayNo":1,"startTimeHour":"06","startTimeMinute":"00",
             "expiryTimeHour":"07","expiryTimeMinute":"00","remove":true},
            {"objectId":"d","dayNo":"1","startTimeHour":"12","startTimeMinute":"00",
             "expiryTimeHour":"13","expiryTimeMinute":"00"},
            {"objectId":"e","dayNo":8,"startTimeHour":"12","startTimeMinute":"00",
             "expiryTimeHour":"13","expiryTimeMinute":"00"}
        ])");
        const QList<QJsonObject> monday = dayHours(hours, 1);
        QCOMPARE(monday.size(), 2);
        QCOMPARE(monday.at(0).value("objectId").toString(), QStringLiteral("b"));
        QCOMPARE(monday.at(1).value("objectId").toString(), QStringLiteral("a"));
        const HaftaOzeti week = weekSummary(hours);
        QCOMPARE(week.count, 2);
        QCOMPARE(week.minutes, 60 + 30);
        QStringList unreadable;
        for (const QJsonObject &hour : unreadableDayHours(hours))
            unreadable.append(hour.value("objectId").toString());
        QCOMPARE(unreadable, (QStringList{QStringLiteral("d"), QStringLiteral("e")}));
        QCOMPARE(weekSummary({}).count, 0);
        QCOMPARE(durationText(weekSummary({}).minutes), QStringLiteral("0dk"));
    }

    void sizesColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("row");
        QTest::addColumn<double>("column");
        QTest::newRow("500") << 500.0 << 1211.0 << 165.0;
        QTest::newRow("700: as narrow as 500") << 700.0 << 1211.0 << 165.0;
        QTest::newRow("1000") << 1000.0 << 980.0 << 130.0;
        QTest::newRow("1400") << 1400.0 << 1386.0 << 1400 * 0.99 / 7 - 12;
    }
    void sizesColumns()
    {
        QFETCH(double, width);
        QFETCH(double, row);
        QFETCH(double, column);
        const ColumnWidths widths = columnWidths(width);
        QCOMPARE(widths.row, row);
        QCOMPARE(widths.column, column);
    }

    void plansSlots_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QString>("starts");
        QTest::newRow("09-18/60/0: nine")
            << 540 << 1080 << 60 << 0 << "09:00,10:00,11:00,12:00,13:00,14:00,15:00,16:00,17:00";
        QTest::newRow("09:00-10:40/30/5: three, the last ending at the end")
            << 540 << 640 << 30 << 5 << "09:00,09:35,10:10";
        QTest::newRow("09-12/45/15") << 540 << 720 << 45 << 15 << "09:00,10:00,11:00";
        QTest::newRow("09-11/120: one") << 540 << 660 << 120 << 0 << "09:00";
        QTest::newRow("09-10/90: none") << 540 << 600 << 90 << 0 << "";
        QTest::newRow("18:00-09:00: none") << 1080 << 540 << 60 << 0 << "";
        QTest::newRow("10:00-10:00: none") << 600 << 600 << 30 << 0 << "";
        QTest::newRow("no length: none, no endless loop") << 540 << 600 << 0 << 0 << "";
    }
    void plansSlots()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, length);
        QFETCH(int, gap);
        QFETCH(QString, starts);
        QCOMPARE(texts(previewStarts(fromMinutes(from), fromMinutes(to), length, gap)), starts);
    }

    void reducesMinutes_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("time");
        QTest::newRow("-30") << -30 << "23:30";
        QTest::newRow("1500") << 1500 << "01:00";
        QTest::newRow("1440") << 1440 << "00:00";
        QTest::newRow("-1470") << -1470 << "23:30";
        QTest::newRow("605") << 605 << "10:05";
    }
    void reducesMinutes()
    {
        QFETCH(int, minutes);
        QFETCH(QString, time);
        QCOMPARE(fmtTime(fromMinutes(minutes)), time);
    }

    // Day by day in the order chosen ("Tümü": Monday first), each day's slots earliest first.
    void plansBulkAdds()
    {
        const QList<Saat> starts{{10, 0}, {9, 0}};
        QCOMPARE(describe(bulkAddPlan({1, 3}, 60, starts)),
                 QStringLiteral("1 09:00-10:00; 1 10:00-11:00; 3 09:00-10:00; 3 10:00-11:00"));
        const QList<Saat> nine = previewStarts({9, 0}, {18, 0}, 60, 0);
        const QList<SaatIstegi> all = bulkAddPlan(tappedAll({1}, {1, 2, 3, 4, 5, 6, 7}), 60, nine);
        QCOMPARE(all.size(), 63);
        QCOMPARE(all.first().dayNo, 1);
        QCOMPARE(all.at(8).dayNo, 1);
        QCOMPARE(all.at(9).dayNo, 2);
        QCOMPARE(all.last().dayNo, 7);
    }

    // The examples of the bulk edit: a shift moves both ends, an extension the end; the start
    // stops at 00:00, the end at 23:59; an empty or inverted result is refused.
    void editsRanges_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("extension");
        QTest::addColumn<QString>("result");
        QTest::newRow("09:00-10:00 +30") << 540 << 600 << 30 << 0 << "09:30-10:30";
        QTest::newRow("09:00-10:00 ext -15") << 540 << 600 << 0 << -15 << "09:00-09:45";
        QTest::newRow("00:30-01:30 -60") << 30 << 90 << -60 << 0 << "00:00-00:30";
        QTest::newRow("23:30-23:45 ext +60") << 1410 << 1425 << 0 << 60 << "23:30-23:59";
        QTest::newRow("23:00-23:45 +60 refused") << 1380 << 1425 << 60 << 0 << "";
        QTest::newRow("09:00-09:30 ext -30 refused") << 540 << 570 << 0 << -30 << "";
        QTest::newRow("09:00-10:00 +15 ext +15") << 540 << 600 << 15 << 15 << "09:15-10:30";
    }
    void editsRanges()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, shift);
        QFETCH(int, extension);
        QFETCH(QString, result);
        const auto range = editedRange(start, end, shift, extension);
        QCOMPARE(range ? fmtTime(fromMinutes(range->first)) + u'-' +
                             fmtTime(fromMinutes(range->second))
                       : QString(),
                 result);
    }

    // The plan of a bulk edit: ids not loaded left out, refusals counted, the target day sent,
    // and an order in which no update runs into another hour of the same run.
    void plansBulkEdits()
    {
        const QList<QJsonObject> hours{hour("a", 1, 9, 0, 10, 0), hour("b", 1, 10, 0, 11, 0),
                                       hour("c", 2, 23, 0, 23, 45)};
        // Back to back, +60: the later one first, so the earlier one moves into its old place.
        TopluDuzenlemePlani later = bulkEditPlan(hours, {"a", "b"}, std::nullopt, 60, 0);
        QCOMPARE(describe(later.updates), QStringLiteral("b 1 11:00-12:00; a 1 10:00-11:00"));
        QCOMPARE(later.refused, 0);
        // Earlier: the earliest first.
        TopluDuzenlemePlani earlier = bulkEditPlan(hours, {"b", "a"}, std::nullopt, -30, 0);
        QCOMPARE(describe(earlier.updates), QStringLiteral("a 1 08:30-09:30; b 1 09:30-10:30"));
        // One moves, the other cannot; an id that is not loaded counts nowhere.
        TopluDuzenlemePlani mixed = bulkEditPlan(hours, {"a", "c", "gone"}, std::nullopt, 60, 0);
        QCOMPARE(describe(mixed.updates), QStringLiteral("a 1 10:00-11:00"));
        QCOMPARE(mixed.refused, 1);
        // Only a target day: the times stay, the day changes.
        TopluDuzenlemePlani moved = bulkEditPlan(hours, {"a", "c"}, 3, 0, 0);
        QCOMPARE(describe(moved.updates), QStringLiteral("a 3 09:00-10:00; c 3 23:00-23:45"));
    }

    // A copied day: per target day its own hours deleted first (with the clear flag), then the
    // source day's hours, earliest first; removed hours are neither deleted nor copied.
    void plansDayCopies()
    {
        QList<QJsonObject> hours{hour("m2", 1, 11, 0, 12, 0), hour("m1", 1, 9, 0, 10, 0),
                                 hour("t1", 2, 8, 0, 9, 0), hour("t2", 2, 18, 0, 19, 0)};
        QJsonObject gone = hour("m0", 1, 6, 0, 7, 0);
        gone.insert(QStringLiteral("remove"), true);
        hours.append(gone);
        QCOMPARE(describe(copyPlan(hours, 1, {2, 4}, true)),
                 QStringLiteral("sil t1; sil t2; 2 09:00-10:00; 2 11:00-12:00; "
                                "4 09:00-10:00; 4 11:00-12:00"));
        QCOMPARE(describe(copyPlan(hours, 1, {2}, false)),
                 QStringLiteral("2 09:00-10:00; 2 11:00-12:00"));
    }

    void tonesSummaries()
    {
        QCOMPARE(summaryTone(9, 0), OzetTonu::success);
        QCOMPARE(summaryTone(0, 0), OzetTonu::success);
        QCOMPARE(summaryTone(7, 2), OzetTonu::partial);
        QCOMPARE(summaryTone(0, 3), OzetTonu::failed);
    }

    // The chips hand a new choice: "Tümü" all or none, the shortcuts only add, a day toggles
    // with multiple choice and stands alone without.
    void answersChipTaps()
    {
        const QList<int> week{1, 2, 3, 4, 5, 6, 7};
        QCOMPARE(tappedAll(week, week), QList<int>());
        QCOMPARE(tappedAll({1, 2, 3, 4, 5, 6}, week), week);
        QCOMPARE(tappedWeekdays({6}), (QList<int>{6, 1, 2, 3, 4, 5}));
        QCOMPARE(tappedWeekend({6, 7}), (QList<int>{6, 7}));
        QCOMPARE(tappedDay({1, 3}, 3, true), QList<int>{1});
        QCOMPARE(tappedDay({1}, 3, true), (QList<int>{1, 3}));
        QCOMPARE(tappedDay({3}, 3, false), QList<int>{3});
        QCOMPARE(tappedDay({3}, 5, false), QList<int>{5});
    }
};

QTEST_APPLESS_MAIN(TestSaatRules)
#include "tst_saat_rules.moc"
