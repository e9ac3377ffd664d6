// The line splitter of streamed replies: lines end at "\n", "\r\n" or "\r" wherever the chunks
// are cut, a letter may be cut between chunks, and malformed UTF-8 is an error, never replaced.

#include "core/text/utf8_lines.h"

#include <QTest>

using core::Utf8LineSplitter;
using Error = Utf8LineSplitter::Error;

// Feeds byte chunks to Utf8LineSplitter and compares the lines it hands out, its error and the
// error's offset. feed() appends finished lines to the caller's list, and finish() must follow the
// last chunk, since it delivers a last line without an end and detects a letter left incomplete.
// Named cases sit in a table, one test tries all cuts of a text into three chunks, and two more
// cover the size limit and the state after an error. The metatype declaration lets Error be a
// column of the table.
Q_DECLARE_METATYPE(Utf8LineSplitter::Error)

class TstUtf8Lines : public QObject
{
    Q_OBJECT

private slots:
    void splits_data();
    void splits();
    void everyCutGivesTheSameLines();
    void holdsOnlyTheUnfinishedLine();
    void nothingAfterAnError();
};

void TstUtf8Lines::splits_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<Error>("error");
    // Counted in bytes from the start of the whole stream, not of the chunk; -1 means no error.
    QTest::addColumn<qint64>("errorOffset");

    using L = QList<QByteArray>;
    QTest::newRow("lf") << L{"a\nb\n"} << L{"a", "b"} << Error::none << qint64(-1);
    QTest::newRow("crlf") << L{"a\r\nb\r\n"} << L{"a", "b"} << Error::none << qint64(-1);
    QTest::newRow("cr alone") << L{"a\rb\r"} << L{"a", "b"} << Error::none << qint64(-1);
    // The "\r" already ends the line, so a "\n" opening the next chunk must not add an empty one.
    QTest::newRow("crlf cut between cr and lf")
        << L{"a\r", "\nb\n"} << L{"a", "b"} << Error::none << qint64(-1);
    // After "a" the ends are "\n", "\r\n" and "\r", each closing an empty line; "b" comes from
    // finish().
    QTest::newRow("empty lines kept")
        << L{"a\n\n\r\n\rb"} << L{"a", "", "", "", "b"} << Error::none << qint64(-1);
    QTest::newRow("last line without end")
        << L{"{\"x\":1}\n{\"y\"", ":2}"} << L{"{\"x\":1}", "{\"y\":2}"} << Error::none
        << qint64(-1);
    QTest::newRow("line cut over three chunks")
        << L{"ab", "cd", "ef\n"} << L{"abcdef"} << Error::none << qint64(-1);
    // "ş" is C5 9F, "€" E2 82 AC, "😀" F0 9F 98 80.
    QTest::newRow("two-byte letter cut")
        << L{"Ku\xC5", "\x9F\n"} << L{"Ku\xC5\x9F"} << Error::none << qint64(-1);
    QTest::newRow("four-byte letter cut twice")
        << L{"\xF0\x9F", "\x98", "\x80\n"} << L{"\xF0\x9F\x98\x80"} << Error::none << qint64(-1);
    // Bytes 0 to 2 are "ok\n" and "b" is byte 3, so the stray byte is at 4. The unfinished "b" is
    // not handed out.
    QTest::newRow("stray continuation")
        << L{"ok\nb\x80\n"} << L{"ok"} << Error::malformed << qint64(4);
    // The offset names the byte that breaks the letter, here the "\n" at 2, not the lead byte at
    // 1.
    QTest::newRow("letter cut by a line end")
        << L{"a\xC5\nb\n"} << L{} << Error::malformed << qint64(2);
    QTest::newRow("overlong two-byte") << L{"\xC0\xAF\n"} << L{} << Error::malformed << qint64(0);
    // E0 is a valid lead byte but needs A0 to BF next, so the error is at 1. C0 in the row before
    // is never valid and fails at 0.
    QTest::newRow("overlong three-byte")
        << L{"\xE0\x80\xAF\n"} << L{} << Error::malformed << qint64(1);
    QTest::newRow("surrogate") << L{"\xED\xA0\x80\n"} << L{} << Error::malformed << qint64(1);
    QTest::newRow("above U+10FFFF")
        << L{"\xF4\x90\x80\x80"} << L{} << Error::malformed << qint64(1);
    QTest::newRow("lead byte F5") << L{"x\n\xF5"} << L{"x"} << Error::malformed << qint64(2);
    // All four bytes are fine so far; only finish() can tell that the third byte of the letter is
    // missing, and it reports the end of the stream.
    QTest::newRow("ends inside a letter")
        << L{"a\n\xE2\x82"} << L{"a"} << Error::truncated << qint64(4);
    QTest::newRow("bad byte in a later chunk")
        << L{"a\n", "b\n", "\xFF"} << L{"a", "b"} << Error::malformed << qint64(4);
}

void TstUtf8Lines::splits()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(Error, error);
    QFETCH(qint64, errorOffset);

    Utf8LineSplitter splitter;
    QList<QByteArray> taken;
    for (const QByteArray &chunk : std::as_const(chunks))
        splitter.feed(chunk, taken);
    const bool whole = splitter.finish(taken);
    QCOMPARE(taken, lines);
    QCOMPARE(splitter.error(), error);
    // finish() must also return false when the error came from an earlier feed(), whose result the
    // loop above ignores.
    QCOMPARE(whole, error == Error::none);
    QCOMPARE(splitter.errorOffset(), errorOffset);
}

void TstUtf8Lines::everyCutGivesTheSameLines()
{
    const QByteArray text = "Zeynep \xC5\x9Fube\r\n\xE2\x82\xAC 5\r\r\n\xF0\x9F\x98\x80\nson";
    // In "\r\r\n" the first "\r" ends the line with the euro sign and "\r\n" ends an empty one.
    const QList<QByteArray> expected{"Zeynep \xC5\x9Fube", "\xE2\x82\xAC 5", "", "\xF0\x9F\x98\x80",
                                     "son"};
    // Both cuts run from 0 to the size of 30 bytes, which gives 496 pairs and includes empty
    // chunks at the start, in the middle and at the end.
    for (qsizetype first = 0; first <= text.size(); ++first) {
        for (qsizetype second = first; second <= text.size(); ++second) {
            Utf8LineSplitter splitter;
            QList<QByteArray> lines;
            QVERIFY(splitter.feed(QByteArrayView(text).first(first), lines));
            QVERIFY(splitter.feed(QByteArrayView(text).sliced(first, second - first), lines));
            QVERIFY(splitter.feed(QByteArrayView(text).sliced(second), lines));
            QVERIFY(splitter.finish(lines));
            QCOMPARE(lines, expected);
        }
    }
}

void TstUtf8Lines::holdsOnlyTheUnfinishedLine()
{
    Utf8LineSplitter splitter(16);
    QList<QByteArray> lines;
    // Each chunk leaves "0123" behind, and the next one completes it to a line of 14 bytes, under
    // the limit of 16. About 15,000 bytes pass through, so a buffer that kept finished lines would
    // show.
    for (int i = 0; i < 1000; ++i)
        QVERIFY(splitter.feed("0123456789\n0123", lines));
    QVERIFY(splitter.pendingBytes() <= 16);

    Utf8LineSplitter small(8);
    QList<QByteArray> none;
    QVERIFY(small.feed("12345", none));
    // 5 + 5 bytes without a line end exceed 8, so the error comes before any end is seen.
    QVERIFY(!small.feed("67890", none));
    QCOMPARE(small.error(), Error::lineTooLong);
    // The held bytes are dropped with the error.
    QCOMPARE(small.pendingBytes(), 0);
}

void TstUtf8Lines::nothingAfterAnError()
{
    Utf8LineSplitter splitter;
    QList<QByteArray> lines;
    QVERIFY(!splitter.feed("a\n\xC1\x81\n", lines));
    // Well-formed input doesn't revive the splitter, while the "a" delivered before the error
    // stays in the list.
    QVERIFY(!splitter.feed("b\n", lines));
    QVERIFY(!splitter.finish(lines));
    QCOMPARE(lines, QList<QByteArray>{"a"});
}

QTEST_APPLESS_MAIN(TstUtf8Lines)
#include "tst_utf8_lines.moc"
