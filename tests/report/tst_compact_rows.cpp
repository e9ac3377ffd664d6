// Compact report rows: they read back as the objects they were made of, kept parsed or as their
// texts, a reply read while it arrives gives the rows and envelope Qt gives for the whole body
// wherever it is cut and in either form, the plain check vouches only for texts Qt reads as
// objects, and the row model shows compact rows exactly as it shows the same rows held as
// objects.

#include "report/api/reply_items_reader.h"
#include "report/model/compact_rows.h"
#include "report/model/plain_object_text.h"
#include "report/model/report_row_model.h"

#include <QJsonDocument>
#include <QTest>
#include <optional>
#include <thread>

using report::CompactRows;
using report::ReplyItemsReader;
using report::RowForm;

Q_DECLARE_METATYPE(QJsonArray)

namespace {

// Parses a fixture written as JSON. A typing error in it ends the program, since a silently empty
// array would let the tests pass without checking a single row.
QJsonArray arrayOf(const char *json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad fixture: %s", json);
    return document.array();
}

// A session record as the log sends it; `i` varies the unique and the repeated values.
QJsonObject sessionRow(int i)
{
    static const char *const types[] = {"login", "logout", "removeByLogin", "remove", "expired"};
    // For i = 7 this gives a null userId, the type "removeByLogin", the browser "Chrome", the
    // version "120.7" and both flags false. For i = 0 the userId is null too, the browser is an
    // empty text and both flags are true. Only objectId differs for every i; the other texts come
    // round again after a while.
    return QJsonObject{
        {QStringLiteral("objectId"), QStringLiteral("log%1").arg(i)},
        {QStringLiteral("userId"),
         i % 7 ? QJsonValue(QStringLiteral("user%1").arg(i % 50)) : QJsonValue()},
        {QStringLiteral("username"), QStringLiteral("Personel %1 Yılmaz").arg(i % 50)},
        {QStringLiteral("type"), QLatin1String(types[i % 5])},
        {QStringLiteral("createdAt"), QStringLiteral("2024-03-01T08:%1:00.000Z").arg(i % 60)},
        {QStringLiteral("ipAdress"), QStringLiteral("10.0.%1.%2").arg(i % 250).arg(i % 200)},
        {QStringLiteral("logData"),
         QJsonObject{{QStringLiteral("browser"), i % 3 ? QStringLiteral("Chrome") : QString()},
                     {QStringLiteral("version"), QStringLiteral("120.%1").arg(i % 10)},
                     {QStringLiteral("isWindows"), i % 2 == 0},
                     {QStringLiteral("isBot"), i % 11 == 0}}},
    };
}

// What one run of the reader left behind. The rows and the envelope are filled in even when ok is
// false, so look at ok before taking them as a whole reply.
struct Read
{
    bool ok = false;
    QList<QJsonObject> rows;
    QByteArray envelope;
};

// Feeds `reply` cut every `step` bytes (0: whole).
Read readCut(const QByteArray &reply, qsizetype step, RowForm form)
{
    ReplyItemsReader reader(form);
    bool fed = true;
    if (step == 0) {
        fed = reader.feed(reply);
    } else {
        // The last piece is whatever remains: 17 bytes with a step of 7 are fed as 7, 7 and 3.
        // Feeding stops at the first piece the reader refuses.
        for (qsizetype at = 0; at < reply.size() && fed; at += step)
            fed = reader.feed(QByteArrayView(reply).sliced(at, std::min(step, reply.size() - at)));
    }
    Read read;
    // finish() is called only when every piece was accepted, because the end of the input means
    // nothing after a failure.
    read.ok = fed && reader.finish();
    // Each row is rebuilt as an object, so both row forms can be compared with the same expected
    // list.
    for (qsizetype row = 0; row < reader.rows().size(); ++row)
        read.rows.append(reader.rows().object(row));
    read.envelope = reader.envelope();
    return read;
}

// What Qt reads from the whole reply: the rows of "result"."items" and the envelope with that
// list emptied.
bool qtReads(const QByteArray &reply, QList<QJsonObject> &rows, QJsonObject &envelope)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    // Text that is no JSON and JSON whose top level is no object are refused alike, and both
    // output arguments are then left untouched.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    envelope = document.object();
    QJsonObject result = envelope.value(QLatin1String("result")).toObject();
    const QJsonValue items = result.value(QLatin1String("items"));
    // toObject() turns any other value into an empty object, so "result" itself is tested too.
    // Without a list in "items" the envelope stays as it was read and no row is added.
    if (envelope.value(QLatin1String("result")).isObject() && items.isArray()) {
        // Elements that are no objects become empty rows and are not skipped, so [1,{"a":2}] gives
        // {} and {"a":2}. The rows are appended, so the caller passes an empty list.
        for (const QJsonValue item : items.toArray())
            rows.append(item.toObject());
        // The reader hands the rows over separately and leaves an empty list in their place, so
        // the expected envelope gets the same.
        result.insert(QStringLiteral("items"), QJsonArray());
        envelope.insert(QStringLiteral("result"), result);
    }
    return true;
}

// The rows as their compact texts, each kept as text where the plain check vouches for it.
CompactRows textRowsOf(const QJsonArray &rows)
{
    CompactRows compact;
    for (const QJsonValue row : rows) {
        const QByteArray text = QJsonDocument(row.toObject()).toJson(QJsonDocument::Compact);
        // appendText() is tried only on text that passed the plain check. If either one says no,
        // the row is appended as a parsed object, which keeps one row for each element, in the
        // same order.
        if (!report::isPlainObjectText(text) || !compact.appendText(text))
            compact.append(row.toObject());
    }
    return compact;
}

} // namespace

// The reference is never the compact form itself: the tests compare with the objects a row was
// made from, with what QJsonDocument reads, or with a model holding plain objects.
class TestCompactRows : public QObject
{
    Q_OBJECT

private slots:
    // Every kind of JSON value comes back as it went in, each value found by its key.
    void readsBackWhatWasAppended_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::newRow("session records") << QJsonArray{sessionRow(1), sessionRow(7), sessionRow(0)};
        // 9007199254740993 is 2^53 + 1 and would be rounded if it passed through a double. The
        // values under "g" and "h" are -(2^60 + 1) and 2^60 - 1, and the one under "i" is beyond a
        // signed 64-bit integer, so Qt reads it as a double.
        QTest::newRow("numbers") << arrayOf(
            R"([{"a":0,"b":-1,"c":1.5,"d":-0.25,"e":1e300,"f":9007199254740993,
                 "g":-1152921504606846977,"h":1152921504606846975,"i":12345678901234567890}])");
        // The zero character is written as a JSON escape, since arrayOf() takes a C string and a
        // raw zero byte would end the fixture there. The row also has an empty text, letters of
        // two bytes, a character outside the basic plane, and quotes with a backslash.
        QTest::newRow("texts") << arrayOf(
            "[{\"a\":\"\",\"b\":\"Işıl Çağlar Öğüt\",\"c\":\"\\u0000x\",\"d\":\"😀 emoji\","
            "\"e\":\"\\\"q\\\"\\\\\"}]");
        QTest::newRow("nesting") << arrayOf(
            R"([{"a":{"b":{"c":[1,[2,{"d":null}],[]]}},"e":{},"f":[true,false,null,"x"]}])");
        // QJsonObject keeps its keys sorted, so {"b":"x","a":"y"} has the same keys in the same
        // order as {"a":3,"b":4} but holds texts. The last row returns to the shape of the first,
        // after an empty object in between.
        QTest::newRow("shapes differ")
            << arrayOf(R"([{"a":1},{"b":2},{"a":3,"b":4},{},{"b":"x","a":"y"},{"a":1}])");
        QTest::newRow("no rows") << QJsonArray();
        QJsonArray many;
        // More texts of one key than are kept once each, and a text past a block's length.
        for (int i = 0; i < 6000; ++i)
            many.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("row%1").arg(i)},
                                    {QStringLiteral("kind"), QStringLiteral("k%1").arg(i % 3)}});
        // The letter takes two bytes in UTF-8, so this one text is 600,000 bytes long. Its row
        // also lacks the "kind" key the 6000 rows before it have.
        many.append(QJsonObject{{QStringLiteral("id"), QString(300'000, u'ş')}});
        QTest::newRow("many texts") << many;
    }
    void readsBackWhatWasAppended()
    {
        QFETCH(QJsonArray, rows);
        // Both ways of filling the table must give the same rows: one from parsed values, the
        // other from texts wherever the plain check allows it.
        for (const CompactRows &compact : {CompactRows::fromArray(rows), textRowsOf(rows)}) {
            QCOMPARE(compact.size(), rows.size());
            for (qsizetype row = 0; row < rows.size(); ++row) {
                const QJsonObject original = rows.at(row).toObject();
                QCOMPARE(compact.object(row), original);
                for (auto it = original.begin(); it != original.end(); ++it) {
                    // An integer and a double of the same value compare equal as QJsonValue, so
                    // this check alone would miss a changed number type. The type ids are compared
                    // separately for that reason.
                    QCOMPARE(compact.value(row, it.key()), it.value());
                    // A whole number stays an integer, as the parser gives it.
                    QCOMPARE(compact.value(row, it.key()).toVariant().typeId(),
                             it.value().toVariant().typeId());
                }
                // A missing key has to read as undefined and not as null, because null is a value
                // a row can really hold.
                QVERIFY(compact.value(row, QStringLiteral("absent")).isUndefined());
            }
        }
    }

    // Rows kept as texts mix with parsed ones and read back each as itself, in any order, also
    // from another thread and after the table they came from is gone.
    void textRowsReadBackInAnyOrder()
    {
        QJsonArray rows;
        for (int i = 0; i < 30; ++i)
            rows.append(sessionRow(i));
        CompactRows mixed;
        for (qsizetype row = 0; row < rows.size(); ++row) {
            // toJson() without an argument gives indented text, so appendText() is also tested
            // with line breaks and spaces between the tokens. Rows 0, 3, 6 and so on go in parsed,
            // the others as text.
            const QByteArray text = QJsonDocument(rows.at(row).toObject()).toJson();
            if (row % 3 == 0)
                mixed.append(rows.at(row).toObject());
            else
                QVERIFY(mixed.appendText(text));
        }
        // Row 5 is read twice in a row and once more after others, and row 0 is a parsed one among
        // text rows. A result kept from an earlier read must not be handed out for a different
        // row.
        for (const qsizetype row : {5, 5, 4, 29, 0, 5, 28})
            QCOMPARE(mixed.object(row), rows.at(row).toObject());
        // Row 7 is kept as text (7 % 3 is 1), so this reads a single value out of a text row.
        QCOMPARE(mixed.value(7, QStringLiteral("objectId")).toString(), QStringLiteral("log7"));

        // Three tables are read at the same row numbers, and one is destroyed in between. The new
        // table may land in the freed memory, so neither the row number nor an address is enough
        // to tell whose row was read last. The optional is there to end the table's life at a
        // chosen point.
        std::optional<CompactRows> other = textRowsOf(QJsonArray{sessionRow(100)});
        QCOMPARE(other->object(0), sessionRow(100));
        other.reset();
        const CompactRows again = textRowsOf(QJsonArray{sessionRow(200)});
        QCOMPARE(again.object(0), sessionRow(200));
        QCOMPARE(mixed.object(1), rows.at(1).toObject());

        QJsonObject elsewhere;
        // The main thread has just read this same row. join() comes before the result is used, so
        // the object needs no lock, and the comparison stays on the test's own thread.
        std::thread reader([&] { elsewhere = mixed.object(1); });
        reader.join();
        QCOMPARE(elsewhere, rows.at(1).toObject());
    }

    // The plain check vouches only for objects Qt reads without an error; what it does not
    // vouch for (though it may be JSON) the reader parses as before.
    void plainCheckVouchesForObjectsQtReads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("plain");
        // Names a case and says whether the check must vouch for it. False does not mean the text
        // is bad JSON, only that it is left to the parser.
        const auto row = [](const char *name, const QByteArray &text, bool plain) {
            QTest::newRow(name) << text << plain;
        };
        row("row", R"({"objectId":"u1","uname":"Ayşe Yılmaz","isWoman":true,"avatarUrl":null})",
            true);
        row("spaces around", " \n\t{ \"a\" : [ 1 , -2.5e-3 , {} , [ ] ] }\r\n ", true);
        row("empty", "{}", true);
        row("escapes", "{\"a\":\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u00e7 \\u0000\"}", true);
        row("four bytes", "{\"a\":\"\xF0\x9F\x98\x80\"}", true);
        row("numbers", R"({"a":0,"b":-0,"c":123456789012345678901234567890,"d":1E+99})", true);
        // Fifteen lists inside the object make sixteen levels, the deepest nesting that is vouched
        // for. One more list, as in the next row, is refused although the brackets match.
        row("deep", QByteArray("{\"a\":") + QByteArray(15, '[') + QByteArray(15, ']') + "}", true);
        row("too deep", QByteArray("{\"a\":") + QByteArray(16, '[') + QByteArray(16, ']') + "}",
            false);
        row("lone surrogate escape", "{\"a\":\"\\ud83d\"}", false);
        // This pair is valid JSON for one character, yet it is not vouched for. Escaped surrogates
        // are left to the parser, whether paired or alone.
        row("surrogate pair escape", "{\"a\":\"\\ud83d\\ude00\"}", false);
        row("noncharacter", "{\"a\":\"\xEF\xBF\xBF\"}", false);
        // 1e999 is too large for a double and 1e-999 in the next row too small, although both
        // follow the JSON grammar. The exponent of 99 in the "numbers" row is accepted.
        row("huge exponent", R"({"a":1e999})", false);
        row("tiny exponent", R"({"a":1e-999})", false);
        // This number has 34 digits and is refused, while the one with 30 digits in the "numbers"
        // row passes.
        row("long number", R"({"a":1234567890123456789012345678901234})", false);
        // A list or a text can be a complete JSON document, but a row has to be an object.
        row("list", "[1]", false);
        row("text", R"("a")", false);
        row("two objects", "{}{}", false);
        row("trailing comma", R"({"a":1,})", false);
        row("missing colon", R"({"a" 1})", false);
        row("single quotes", "{'a':1}", false);
        row("leading zero", R"({"a":01})", false);
        row("bare point", R"({"a":1.})", false);
        row("plus sign", R"({"a":+1})", false);
        row("raw tab in text", "{\"a\":\"\t\"}", false);
        row("bad escape", "{\"a\":\"\\x41\"}", false);
        row("short escape", "{\"a\":\"\\u00e\"}", false);
        row("cut", "{\"a\":\"b", false);
        // C0 AF spells a slash in two bytes, which UTF-8 forbids. The next two rows hold the
        // encoded surrogate D800 and a lead byte whose second byte is missing.
        row("overlong UTF-8", "{\"a\":\"\xC0\xAF\"}", false);
        row("UTF-8 surrogate", "{\"a\":\"\xED\xA0\x80\"}", false);
        row("cut UTF-8", "{\"a\":\"\xC3\"}", false);
        row("truncated literal", R"({"a":tru})", false);
    }
    void plainCheckVouchesForObjectsQtReads()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, plain);
        QCOMPARE(report::isPlainObjectText(text), plain);
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(text, &error);
        if (plain) {
            QCOMPARE(error.error, QJsonParseError::NoError);
            QVERIFY(parsed.isObject());
            const QByteArray trimmed = text.trimmed();
            // plainObjectLength() has to stop at the closing brace and ignore what follows, as it
            // would meet it inside a list: "{},x" gives 2. The leading spaces are trimmed so that
            // the text starts at its brace.
            QCOMPARE(report::plainObjectLength(QByteArray(trimmed + ",x")), trimmed.size());
        }
        // In a reply the element kept as text reads as Qt reads it; one not vouched for is read
        // as the parsed form reads it.
        const QByteArray reply = "{\"result\":{\"items\":[" + text + "]}}";
        // The case is placed as the only element of a reply. "[1]" then makes a readable reply
        // with one empty row, whereas "{}{}" breaks the list.
        QList<QJsonObject> rows;
        QJsonObject envelope;
        const Read asParsed = readCut(reply, 0, RowForm::parsed);
        // The parsed form and Qt must agree on whether the reply can be read at all, which makes
        // the parsed form a fit reference for the text form below.
        QCOMPARE(qtReads(reply, rows, envelope), asParsed.ok);
        // A step of 5 bytes cuts through the element itself, so the text form must also put
        // together a row that arrives in several pieces.
        for (const qsizetype step : {qsizetype(0), qsizetype(5)}) {
            const Read read = readCut(reply, step, RowForm::text);
            QCOMPARE(read.ok, asParsed.ok);
            QCOMPARE(read.rows, asParsed.rows);
            // Only vouched texts are compared with Qt's rows directly. The others must match the
            // parsed form, including the rows left after a failure.
            if (plain)
                QCOMPARE(read.rows, rows);
        }
    }

    // A session record costs a small part of what it costs as an object.
    void sessionRowsAreSmall()
    {
        CompactRows compact;
        const int count = 50'000;
        for (int i = 0; i < count; ++i)
            compact.append(sessionRow(i));
        // Reads the last row back first, so that a small size cannot come from rows that were
        // dropped.
        QCOMPARE(compact.object(count - 1), sessionRow(count - 1));
        // The division rounds down, so the limit of 200 holds exactly when all 50,000 rows
        // together stay below 10,000,000 bytes. The measured number is printed if it does not.
        const qint64 perRow = compact.storedBytes() / count;
        QVERIFY2(perRow < 200, qPrintable(QString::number(perRow)));
    }

    // The reply read in pieces gives what Qt reads from it whole, wherever it is cut.
    void streamedReplyReadsAsWhole_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // The first text holds brackets, braces and a comma, and the nested one an escaped quote
        // followed by a bracket. A reader that counted brackets without following the texts would
        // end the row too early.
        QTest::newRow("rows and the rest") << QByteArray(
            R"({"success":true,"result":{"totalCount":2,"items":[)"
            "{\"a\":\"x, ] } [ {\",\"b\":[1,{\"c\":\"\\\"]\"}]},{\"d\":null}],\"sum\":3}}");
        QTest::newRow("no items") << QByteArray(R"({"success":true,"result":{"totalCount":0}})");
        // Begins with a byte order mark and has spaces around every token. Qt skips the mark, so
        // the reader has to accept it as well.
        QTest::newRow("empty items") << QByteArray(
            "\xEF\xBB\xBF \n{ \"success\" : true , \"result\" : { \"items\" : [ ] } } ");
        // An object under "items" is no list of rows: no row is read and the object stays in the
        // envelope.
        QTest::newRow("items no list")
            << QByteArray(R"({"success":true,"result":{"items":{"a":[1]}}})");
        // Five elements give five rows, of which the first four are empty objects. The list in the
        // middle contains {"a":1}, which must not come out as a row of its own.
        QTest::newRow("elements no objects")
            << QByteArray(R"({"success":true,"result":{"items":[1,"x",[{"a":1}],null,{"a":2}]}})");
        // With a repeated key the last value counts, as in Qt, so the row read from the first list
        // has to be dropped and only {"b":2} remains.
        QTest::newRow("later items replace")
            << QByteArray(R"({"success":true,"result":{"items":[{"a":1}],"items":[{"b":2}]}})");
        // The second "items" is a number, so the row already read is dropped and the envelope
        // keeps the 3.
        QTest::newRow("later items no list")
            << QByteArray(R"({"success":true,"result":{"items":[{"a":1}],"items":3}})");
        // Here the whole "result" is replaced by one without a list, which must also take back the
        // rows of the first.
        QTest::newRow("later result replaces")
            << QByteArray(R"({"result":{"items":[{"a":1}]},"success":true,"result":{"x":1}})");
        QTest::newRow("escaped key")
            << QByteArray("{\"success\":true,\"\\u0072esult\":{\"i\\u0074ems\":[{\"a\":1}]}}");
        // A list named "items" counts only directly inside an object named "result". These two sit
        // under "meta" and inside a list, and both stay in the envelope.
        QTest::newRow("items elsewhere")
            << QByteArray(R"({"success":true,"meta":{"items":[{"a":1}]},"result":[{"items":[]}]})");
        QTest::newRow("result no object") << QByteArray(R"({"success":true,"result":"items"})");
    }
    void streamedReplyReadsAsWhole()
    {
        QFETCH(QByteArray, reply);
        QList<QJsonObject> rows;
        QJsonObject envelope;
        // Makes sure the fixture is a reply Qt can read, and fills in the expected rows and
        // envelope.
        QVERIFY(qtReads(reply, rows, envelope));
        for (const RowForm form : {RowForm::parsed, RowForm::text}) {
            // A step of 1 puts a cut between any two bytes, also within an escape, a keyword or
            // the byte order mark. 0 feeds the reply whole.
            for (const qsizetype step : {qsizetype(0), qsizetype(1), qsizetype(3), qsizetype(7)}) {
                const Read read = readCut(reply, step, form);
                QVERIFY(read.ok);
                QCOMPARE(read.rows, rows);
                // The envelopes are compared as parsed objects, so spacing and key order in the
                // reader's bytes do not matter.
                QCOMPARE(QJsonDocument::fromJson(read.envelope).object(), envelope);
            }
        }
    }

    // A reply that is no JSON never passes with part of its rows: the reader fails, or the
    // envelope it leaves is no JSON either.
    void brokenRepliesFail_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("error");
        // The error kinds travel as plain integers, which QTest can hold in a column and print
        // without declaring the enum to it.
        const int malformed = int(ReplyItemsReader::Error::malformed);
        const int truncated = int(ReplyItemsReader::Error::truncated);
        const int none = int(ReplyItemsReader::Error::none);
        QTest::newRow("trailing comma")
            << QByteArray(R"({"result":{"items":[{"a":1},]}})") << malformed;
        QTest::newRow("leading comma")
            << QByteArray(R"({"result":{"items":[,{"a":1}]}})") << malformed;
        QTest::newRow("two values")
            << QByteArray(R"({"result":{"items":[{"a":1} 2]}})") << malformed;
        QTest::newRow("bad element") << QByteArray(R"({"result":{"items":[{"a":}]}})") << malformed;
        QTest::newRow("wrong bracket")
            << QByteArray(R"({"result":{"items":[{"a":1]]}})") << malformed;
        // The byte C3 announces a second byte, but the closing quote follows it.
        QTest::newRow("bad UTF-8")
            << QByteArray("{\"result\":{\"items\":[{\"a\":\"\xC3\"}]}}") << malformed;
        QTest::newRow("cut in a text")
            << QByteArray("{\"result\":{\"items\":[{\"a\":\"x") << truncated;
        // The element is complete and only the list is open. The row read so far must not make the
        // reply pass, so the end of the input counts as an error.
        QTest::newRow("cut in the list")
            << QByteArray(R"({"result":{"items":[{"a":1})") << truncated;
        // The 3000 lists are never closed either, but the depth must be reported and not the
        // missing end.
        QTest::newRow("too deep") << QByteArray(R"({"result":{"items":[)") + QByteArray(3000, '[')
                                  << int(ReplyItemsReader::Error::tooDeep);
        // Read to its end; the envelope is what fails.
        QTest::newRow("broken envelope")
            << QByteArray(R"({"result":{"items":[{"a":1}]},"x":})") << none;
        // Each object is valid alone, but the two in a row are no JSON document. The reader
        // reports no error of its own here.
        QTest::newRow("second document")
            << QByteArray(R"({"success":true}{"result":{"items":[{"a":1}]}})") << none;
    }
    void brokenRepliesFail()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, error);
        for (const auto &[form, step] :
             {std::pair(RowForm::parsed, qsizetype(0)), std::pair(RowForm::parsed, qsizetype(2)),
              std::pair(RowForm::text, qsizetype(0)), std::pair(RowForm::text, qsizetype(2))}) {
            ReplyItemsReader reader(form);
            // The lambda is called on the spot and feeds two bytes at a time, stopping at the
            // first refusal so that later input cannot hide the error.
            const bool fed = step == 0 ? reader.feed(reply) : [&] {
                bool ok = true;
                for (qsizetype at = 0; at < reply.size() && ok; at += step)
                    ok = reader.feed(
                        QByteArrayView(reply).sliced(at, std::min(step, reply.size() - at)));
                return ok;
            }();
            const bool whole = fed && reader.finish();
            // Checked after the feeding and the finish, because an error may show up in either. It
            // has to be the same for both forms and both ways of cutting.
            QCOMPARE(int(reader.error()), error);
            // A reader that got to the end without complaint is acceptable only if its envelope
            // cannot be parsed, so that the caller who parses it still learns of the failure.
            if (whole) {
                QJsonParseError parse;
                QJsonDocument::fromJson(reader.envelope(), &parse);
                QVERIFY(parse.error != QJsonParseError::NoError);
            }
        }
    }

    // The model answers every role of compact rows as it answers for the same rows as
    // objects, looks their ids up, and takes streamed rows after them.
    void modelShowsCompactRowsAsObjects()
    {
        QList<QJsonObject> objects;
        for (int i = 0; i < 40; ++i) {
            QJsonObject row = sessionRow(i);
            // Gives the model fractions as well as whole amounts: row 1 has 2.5 and row 2 has 5.
            row.insert(QStringLiteral("amount"), i * 2.5);
            objects.append(row);
        }
        QList<report::AutoReportColumn> columns;
        // "logData" holds a nested object and "absent" is in none of the rows, so the model also
        // has to agree on cells that are no simple text and on cells without a value.
        for (const char *name : {"username", "type", "amount", "logData", "absent"})
            columns.append(report::AutoReportColumn::named(QLatin1String(name)));
        report::ReportRowModel plain;
        report::ReportRowModel compact;
        plain.setColumns(columns);
        compact.setColumns(columns);
        plain.setRows(objects);
        // An empty table comes first, so the rows set afterwards also test the replacing of one
        // compact table by another.
        compact.setRows(std::make_shared<const CompactRows>());
        QCOMPARE(compact.rowCount(), 0);
        QJsonArray array;
        for (const QJsonObject &row : std::as_const(objects))
            array.append(row);
        compact.setRows(std::make_shared<const CompactRows>(CompactRows::fromArray(array)));
        report::ReportRowModel texts;
        texts.setColumns(columns);
        texts.setRows(std::make_shared<const CompactRows>(textRowsOf(array)));

        QCOMPARE(compact.rowCount(), plain.rowCount());
        QCOMPARE(texts.rowCount(), plain.rowCount());
        QCOMPARE(compact.columnCount(), plain.columnCount());
        using Model = report::ReportRowModel;
        for (int row = 0; row < plain.rowCount(); ++row) {
            for (int column = 0; column < plain.columnCount(); ++column) {
                // Covers what is shown, the cell's text, value and kind, the alignment, and the
                // row with its id. A role missing here could differ between the forms unnoticed.
                for (const int role :
                     {int(Qt::DisplayRole), int(Model::CellTextRole), int(Model::CellValueRole),
                      int(Model::CellKindRole), int(Model::RowRole), int(Model::RowIdRole),
                      int(Qt::TextAlignmentRole)}) {
                    QCOMPARE(compact.index(row, column).data(role),
                             plain.index(row, column).data(role));
                    QCOMPARE(texts.index(row, column).data(role),
                             plain.index(row, column).data(role));
                }
            }
        }
        QCOMPARE(compact.rowOfId(QStringLiteral("log17")), 17);
        QCOMPARE(texts.rowOfId(QStringLiteral("log17")), 17);
        // An id that no row has gives -1.
        QCOMPARE(compact.rowOfId(QStringLiteral("log99")), -1);
        QCOMPARE(compact.rows(), objects);

        // Appending to compact rows makes the model give up the compact table, so compactRows() is
        // null afterwards. The earlier rows keep their numbers and the new one follows at 40,
        // where it can also be found by its id.
        compact.appendRows({sessionRow(500)});
        QCOMPARE(compact.rowCount(), 41);
        QVERIFY(!compact.compactRows());
        QCOMPARE(compact.rowAt(40), sessionRow(500));
        QCOMPARE(compact.rowAt(3), objects.at(3));
        QCOMPARE(compact.rowOfId(QStringLiteral("log500")), 40);
    }
};

QTEST_MAIN(TestCompactRows)
#include "tst_compact_rows.moc"
