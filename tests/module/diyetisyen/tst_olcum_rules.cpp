// The plain rules of body measurements: a stored value read as a number (a decimal comma reads
// like a point), the weight change and its text, the date order of the charts, the muscle
// groups of a record, the comparison rows, and what the form sends for typed numbers.
#include "module/diyetisyen/model/olcum_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace diyetisyen;

namespace {

// The text must be a JSON object. A text that does not parse gives a model without fields, so a
// typo in a test shows up as missing values.
OlcumModel record(const QByteArray &json)
{
    return OlcumModel::fromJson(QJsonDocument::fromJson(json).object());
}

// Keeps the order of the array, which matters to the weight change, where the first record is the
// latest.
QList<OlcumModel> records(const QByteArray &json)
{
    QList<OlcumModel> list;
    for (const QJsonValue value : QJsonDocument::fromJson(json).array())
        list.append(OlcumModel::fromJson(value.toObject()));
    return list;
}

} // namespace

// The rules are plain functions over models, so no server, app or window is needed.
class TestOlcumRules : public QObject
{
    Q_OBJECT

private slots:
    // In the POSIX notation the sign counts westwards, so -3 means three hours east of UTC. It is
    // set before the first date is converted, because the zone may be read once and then kept.
    void initTestCase()
    {
        // Moments in UTC and at offsets are placed by local time: a zone away from UTC shows it.
        qputenv("TZ", "<+03>-3");
    }

    void storedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "72.5" << true << 72.5;
        QTest::newRow("comma") << "72,5" << true << 72.5;
        QTest::newRow("whole") << "72" << true << 72.0;
        // Blanks around the number are dropped before it is read.
        QTest::newRow("blanks") << " 81 " << true << 81.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // The word "null" stored as text is no number and must not turn into 0.
        QTest::newRow("null text") << "null" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        // Separators for thousands are refused and not guessed at: with the comma turned into a
        // point, 1.234,5 would have two points.
        QTest::newRow("grouped") << "1.234,5" << false << 0.0;
    }
    void storedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const std::optional<double> read = olcumNumber(text);
        QCOMPARE(read.has_value(), readable);
        // The value column is just a filler for unreadable texts and is not compared.
        if (readable)
            QCOMPARE(*read, value);
    }

    // The first record is the latest and the second the one before it; the change is the first
    // minus the second. A dash stands for a change that cannot be told.
    void weightChange_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gain");
        QTest::newRow("one record") << QByteArray(R"([{"kilo": 72}])") << "-" << false;
        QTest::newRow("none") << QByteArray("[]") << "-" << false;
        // No change is written without a sign and is not the same as an unknown change.
        QTest::newRow("no change")
            << QByteArray(R"([{"kilo": 70}, {"kilo": 70}])") << "0.0 kg" << false;
        // 71.25 less 70 is 1.25. The half is rounded upwards, to +1.3.
        QTest::newRow("gain of a quarter")
            << QByteArray(R"([{"kilo": 71.25}, {"kilo": 70}])") << "+1.3 kg" << true;
        // -1.25 is rounded upwards too, towards zero, and gives -1.2. Rounding halves away from
        // zero would give -1.3 here.
        QTest::newRow("loss of a quarter")
            << QByteArray(R"([{"kilo": 70}, {"kilo": 71.25}])") << "-1.2 kg" << false;
        // Neither 72.35 nor 71.1 is exact in binary, yet their difference of about 1.25 must round
        // like the exact one above.
        QTest::newRow("binary half")
            << QByteArray(R"([{"kilo": 72.35}, {"kilo": 71.1}])") << "+1.3 kg" << true;
        QTest::newRow("stored with a comma")
            << QByteArray(R"([{"kilo": "72,5"}, {"kilo": "71"}])") << "+1.5 kg" << true;
        // An unreadable weight in the latest record gives no change at all; it does not count as
        // 0.
        QTest::newRow("unreadable latest")
            << QByteArray(R"([{"kilo": ""}, {"kilo": 71}])") << "-" << false;
        QTest::newRow("missing before")
            << QByteArray(R"([{"kilo": 70}, {"boy": 170}])") << "-" << false;
        // -0.04 rounds to zero, and the text must then lose its minus sign as well.
        QTest::newRow("tiny loss")
            << QByteArray(R"([{"kilo": 70}, {"kilo": 70.04}])") << "0.0 kg" << false;
    }
    void weightChange()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, text);
        QFETCH(bool, gain);
        const std::optional<double> change = olcumWeightChange(records(list));
        QCOMPARE(olcumWeightChangeText(change), text);
        // An unknown change counts as no gain.
        QCOMPARE(change.value_or(0) > 0, gain);
    }

    void dateOrder()
    {
        // The present moment is handed in, so the place of the undated record does not depend on
        // the day the test runs.
        const QDateTime now = QDateTime::fromString("2026-06-01T12:00:00", Qt::ISODate);
        // Local texts, and moments in UTC or at an offset, placed by their local time (the
        // machine's zone here is three hours east of UTC).
        const QByteArray list = R"([{"objectId": "c", "olcumTarih": "2026-03-01T10:00:00"},
                        {"objectId": "undated"},
                        {"objectId": "a", "createdAt": "2025-01-05T10:00:00"},
                        {"objectId": "b", "olcumTarih": "2026-03-01T10:00:00",
                         "createdAt": "2020-01-01T00:00:00"},
                        {"objectId": "utc", "olcumTarih": "2026-03-01T06:30:00.000Z"},
                        {"objectId": "offset", "olcumTarih": "2026-03-01T10:45:00+03:00"},
                        {"objectId": "object",
                         "olcumTarih": {"__type": "Date", "iso": "2026-03-01T07:50:00.000Z"}}])";
        // In local time the moments on 1 March 2026 are 09:30 for "utc", 10:00 for "c" and "b",
        // 10:45 for "offset" and 10:50 for "object". Reading the UTC hours as they stand would put
        // "object" at 07:50, before "c".
        const QList<OlcumModel> sorted = olcumSortedByDate(records(list), now);
        QStringList ids;
        for (const OlcumModel &olcum : sorted)
            ids.append(olcum.objectId());
        // The measurement date wins over the creation; an undated record counts as now; equal
        // moments keep the server's order.
        QCOMPARE(ids, QStringList({"a", "utc", "c", "b", "offset", "object", "undated"}));
        // The clock the order and the trends read is the local time of the date-time.
        for (const OlcumModel &olcum : records(list)) {
            const std::optional<QDateTime> moment = olcum.olcumTarih();
            // A record without a measurement date must give an invalid day, not a made-up one.
            QCOMPARE(olcum.olcumGunu().isValid(), moment.has_value());
            if (!moment)
                continue;
            // Moments given in UTC or with an offset must already be converted here, or their day
            // and time would be those of another zone.
            QCOMPARE(moment->timeSpec(), Qt::LocalTime);
            QCOMPARE(olcum.olcumGunu(), moment->date());
            QCOMPARE(olcum.olcumSaati(), moment->time());
        }
    }

    // One field of a group is enough: left or right arm gives "biceps", either thigh gives
    // "quads".
    void muscleGroups_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("left arm only") << QByteArray(R"({"solKol": 30})") << QStringList{"biceps"};
        QTest::newRow("right thigh only")
            << QByteArray(R"({"sagUstBacak": "55"})") << QStringList{"quads"};
        // What counts is that the field is there and not null; it need not be a readable number.
        QTest::newRow("empty text counts")
            << QByteArray(R"({"gogus": ""})") << QStringList{"chest"};
        QTest::newRow("null does not")
            << QByteArray(R"({"gogus": null, "kilo": 70})") << QStringList{};
        // The fields are listed out of order on purpose: the groups come back in a fixed order
        // from chest to calves, not in that of the record.
        QTest::newRow("every girth")
            << QByteArray(R"({"solBaldir": 1, "sagKol": 1, "kalca": 1, "bel": 1, "omuz": 1,
                             "gogus": 1, "solUstBacak": 1})")
            << QStringList{"chest", "shoulders", "abs", "glutes", "biceps", "quads", "calves"};
    }
    void muscleGroups()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, groups);
        QCOMPARE(olcumMuscleGroups(record(json)), groups);
    }

    void comparison()
    {
        // The arm is missing in the previous record and the hip in the latest, so chest, waist and
        // leg remain, in that order.
        const QList<OlcumComparisonRow> rows =
            olcumComparisonRows(record(R"({"gogus": 100, "bel": "80,5", "sagKol": 31,
                                           "sagUstBacak": 55})"),
                                record(R"({"gogus": 102, "bel": 82, "kalca": 99,
                                           "sagUstBacak": ""})"));
        // Hip and arm are missing on one side and drop out; an empty text is a value.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].label, QStringLiteral("Göğüs"));
        QCOMPARE(rows[0].latest, QStringLiteral("100"));
        QCOMPARE(rows[0].previous, QStringLiteral("102"));
        // The stored text is shown as it is; its comma is not turned into a point.
        QCOMPARE(rows[1].latest, QStringLiteral("80,5"));
        QCOMPARE(rows[2].label, QStringLiteral("Bacak"));
        // The empty text keeps the leg row in the list, with an empty previous value.
        QCOMPARE(rows[2].previous, QString());
        // Records with no field in common give no rows.
        QVERIFY(olcumComparisonRows(record(R"({"gogus": 1})"), record(R"({"bel": 1})")).isEmpty());
    }

    // Three outcomes are kept apart: a number to send, an empty text for a field left blank, and
    // no value for something that is not a number.
    void sentNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("sent");
        // Whatever the user types as the decimal sign, a point is sent.
        QTest::newRow("comma") << "72,5" << true << "72.5";
        QTest::newRow("point") << "72.5" << true << "72.5";
        QTest::newRow("blanks around") << " 180 " << true << "180";
        QTest::newRow("blank") << "" << true << "";
        // Trimmed to nothing, so it is accepted as a blank field and not refused.
        QTest::newRow("spaces only") << "   " << true << "";
        QTest::newRow("letters") << "abc" << false << "";
        // Turning each comma into a point gives 7.2.5, which is no number.
        QTest::newRow("two commas") << "7,2,5" << false << "";
    }
    void sentNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, sent);
        const std::optional<QString> result = olcumSentNumber(typed);
        // The outcome is checked before the value, since a refused input has no value to read.
        QCOMPARE(result.has_value(), accepted);
        if (accepted)
            QCOMPARE(*result, sent);
    }
};

QTEST_MAIN(TestOlcumRules)
#include "tst_olcum_rules.moc"
