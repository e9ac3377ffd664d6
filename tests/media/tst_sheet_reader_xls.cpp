// The Excel 97-2003 reader on workbooks written byte by byte (support/xls_builder.h): what each
// kind of cell reads as, where cells land, which sheet is read, and the refusals with their
// messages.

#include "core/i18n/lang.h"
#include "media/sheet/xls_sheet_reader.h"
#include "support/xls_builder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <limits>

using media::SheetCell;
using media::SheetLimits;
using media::SheetReadResult;
using media::XlsSheetReader;
using testsupport::XlsBuilder;
using testsupport::XlsSheet;
using Format = XlsSheet::Format;

namespace {

// Expected values are written as text because a cell's value is compared as text: "12.5" and
// "12.50" would be two different cells.
SheetCell number(const char *value)
{
    return {SheetCell::Type::number, QString::fromLatin1(value)};
}

SheetCell text(const QString &value)
{
    return {SheetCell::Type::text, value};
}

// Looks the text up in the catalogue that initTestCase loads, so a test compares whole user-facing
// messages, arguments filled in, rather than keys.
QString message(const char *key, const core::Lang::Args &args = {})
{
    return core::Lang::txt(QString::fromLatin1(key), args);
}

} // namespace

namespace media {
// Readable failures: "number 12.5" rather than two unprintable structs.
char *toString(const SheetCell &cell)
{
    // Indexed by the integer value of the cell's type, so the order of these names must follow
    // SheetCell::Type, and a new enumerator needs a name here before such a cell is printed.
    // QCOMPARE finds this overload through the namespace of SheetCell and frees the returned
    // buffer.
    static const char *const names[] = {"empty", "text", "number", "boolean", "error"};
    return QTest::toString(QString::fromLatin1(names[int(cell.type)]) + u' ' + cell.value);
}
} // namespace media

// Most kinds of cell are checked on one shared workbook: initTestCase builds and reads it once,
// and cellValues then looks at one column per data row. Qt Test runs initTestCase before the _data
// functions, so cellValues_data can already list m_cases. The other tests build workbooks of their
// own and share only the temporary directory and the file counter.
class TestSheetReaderXls : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Numbers the unnamed fixtures, book1.xls, book2.xls and so on, so that no test overwrites a
    // file of another. A write with its own name leaves it alone.
    int m_files = 0;

    // Stores the bytes in the temporary directory and returns the path. Failure ends the whole run
    // through qFatal, since QVERIFY returns without a value and cannot be used in a function that
    // returns a string.
    QString write(const QByteArray &bytes, const QString &name = {})
    {
        const QString path =
            m_dir.filePath(name.isEmpty() ? QStringLiteral("book%1.xls").arg(++m_files) : name);
        QFile file(path);
        // A short write counts as failure too; otherwise a cut fixture could pass for a reader's
        // refusal.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture %s", qPrintable(path));
        return path;
    }

    // Each call writes a new file first, because the reader takes a path and not bytes. Without
    // arguments the limits are the defaults of SheetLimits and no progress callback is given.
    SheetReadResult read(const QByteArray &bytes, const SheetLimits &limits = {},
                         const media::SheetProgress &progress = {})
    {
        return XlsSheetReader().readFirstSheet(write(bytes), limits, progress);
    }

    // One workbook holding a cell of every kind on row 2 (index 1), column by column; the
    // header row names each column's case.
    struct Case
    {
        // Holds a string literal, so the bare pointer stays valid for as long as m_cases keeps it.
        const char *name;
        SheetCell expected;
    };
    // The index in this list is also the column in the workbook; cellValues relies on the two
    // staying equal.
    QList<Case> m_cases;
    // The result of the single read in initTestCase; the cell tests only look at it.
    SheetReadResult m_cells;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Must come before the first use of message(), and a failure here makes Qt Test skip all
        // the test functions.
        QVERIFY(core::Lang::load(QStringLiteral("tr")));

        XlsBuilder book;
        XlsSheet &sheet = book.addSheet(QStringLiteral("Bakiyeler"));
        int column = 0;
        // Writes the case name on row 0, lets store put the cell on row 1 of the same column, then
        // records the expectation and moves on. Doing all of it in one place keeps header, cell
        // and m_cases index in step: the third call uses column 2 and becomes m_cases.at(2).
        auto add = [&](const char *name, SheetCell expected, auto store) {
            sheet.text(0, column, QString::fromLatin1(name));
            store(column);
            m_cases.append({name, std::move(expected)});
            ++column;
        };
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        add("shared text", text(QStringLiteral("ABC-12")),
            [&](int c) { sheet.text(1, c, QStringLiteral("ABC-12")); });
        add("shared text, Turkish letters", text(QStringLiteral("Şükrü Işık")),
            [&](int c) { sheet.text(1, c, QStringLiteral("Şükrü Işık")); });
        add("in-cell text", text(QStringLiteral("Çağrı")),
            [&](int c) { sheet.label(1, c, QStringLiteral("Çağrı")); });
        add("text keeps its blanks", text(QStringLiteral(" 42 ")),
            [&](int c) { sheet.text(1, c, QStringLiteral(" 42 ")); });
        // The comma and the points must not tempt the reader into making a number of it: what is
        // stored as a string comes back as a string, unread.
        add("Turkish money text stays text", text(QStringLiteral("1.234,56")),
            [&](int c) { sheet.text(1, c, QStringLiteral("1.234,56")); });
        add("grouped text stays text", text(QStringLiteral("12,345")),
            [&](int c) { sheet.text(1, c, QStringLiteral("12,345")); });
        add("12.5 as a double", number("12.5"), [&](int c) { sheet.number(1, c, 12.5); });
        // An RK value can carry a flag that says "divide by 100", so 1250 has to come out as 12.5.
        // A reader that missed the flag would give 1250.
        add("12.5 as RK hundredths", number("12.5"),
            [&](int c) { sheet.rk(1, c, XlsSheet::rkHundredths(1250)); });
        add("0.01 as RK hundredths", number("0.01"),
            [&](int c) { sheet.rk(1, c, XlsSheet::rkHundredths(1)); });
        add("id as RK integer, no point", number("12345"),
            [&](int c) { sheet.rk(1, c, XlsSheet::rkInteger(12345)); });
        add("negative RK integer", number("-7"),
            [&](int c) { sheet.rk(1, c, XlsSheet::rkInteger(-7)); });
        add("whole double, no point", number("12345"),
            [&](int c) { sheet.number(1, c, 1.2345E4); });
        // RK keeps just the upper 30 bits of a double; 1.5 has nothing but zeros below them and so
        // survives unchanged.
        add("RK double", number("1.5"), [&](int c) { sheet.rk(1, c, XlsSheet::rkDouble(1.5)); });
        add("negative fraction", number("-0.25"), [&](int c) { sheet.number(1, c, -0.25); });
        // The sign of a negative zero is dropped; a plain conversion to text could give "-0".
        add("negative zero", number("0"), [&](int c) { sheet.number(1, c, -0.0); });
        // The sum of 0.1 and 0.2 is not the double nearest to 0.3, and 17 significant digits are
        // needed to tell the two apart. Rounding to 15 digits would show 0.3.
        add("shortest round trip", number("0.30000000000000004"),
            [&](int c) { sheet.number(1, c, 0.1 + 0.2); });
        add("small, no exponent", number("0.0000001"), [&](int c) { sheet.number(1, c, 1e-7); });
        // 1e20 lies beyond the range of a 64-bit integer, so whole numbers cannot all be written
        // by way of an integer conversion.
        add("large, no exponent", number("100000000000000000000"),
            [&](int c) { sheet.number(1, c, 1e20); });
        add("2^53, no exponent", number("9007199254740992"),
            [&](int c) { sheet.number(1, c, 9007199254740992.0); });
        // Neither value has a decimal text, so the reader has to turn both into error cells
        // instead of numbers reading "nan" or "inf".
        add("NaN is an error", {SheetCell::Type::error, QStringLiteral("#NUM!")},
            [&](int c) { sheet.number(1, c, nan); });
        add("infinity is an error", {SheetCell::Type::error, QStringLiteral("#NUM!")},
            [&](int c) { sheet.number(1, c, inf); });
        // The last argument says that the byte is a boolean and not an error code. This reader
        // gives a number here, while the .xlsx tests expect the boolean type for the same kind of
        // cell.
        add("boolean true reads as 1", number("1"), [&](int c) { sheet.boolErr(1, c, 1, false); });
        // The cell format has no effect on the result: dates and times stay numbers holding the
        // stored serial. Here 45000 stands for 15 March 2023, and the .75 in the next case for
        // 18:00.
        add("date as its serial", number("45000"),
            [&](int c) { sheet.number(1, c, 45000, Format::date); });
        add("date and time as its serial", number("45000.75"),
            [&](int c) { sheet.number(1, c, 45000.75, Format::dateTime); });
        add("time as a fraction of a day", number("0.5"),
            [&](int c) { sheet.number(1, c, 0.5, Format::time); });
        add("day 1 is 1900-01-01", number("1"),
            [&](int c) { sheet.number(1, c, 1, Format::date); });
        add("day 59 is 1900-02-28", number("59"),
            [&](int c) { sheet.number(1, c, 59, Format::date); });
        // Excel counts a 29 February 1900 that the calendar lacks. Serials 59, 60 and 61 therefore
        // show that the number passes through untouched; a detour through real dates has no day
        // for 60.
        add("day 60 is the leap day that never was", number("60"),
            [&](int c) { sheet.number(1, c, 60, Format::date); });
        add("day 61 is 1900-03-01", number("61"),
            [&](int c) { sheet.number(1, c, 61, Format::date); });
        add("date as an RK integer", number("44927"),
            [&](int c) { sheet.rk(1, c, XlsSheet::rkInteger(44927), Format::date); });
        // One MULRK record holds several neighbouring cells of a row, so these two columns cannot
        // go through add, which stores one cell at a time.
        const int last = column;
        sheet.mulRk(1, last, {XlsSheet::rkInteger(3), XlsSheet::rkHundredths(-150)});
        sheet.text(0, last, QStringLiteral("MULRK first"))
            .text(0, last + 1, QStringLiteral("MULRK second"));
        // Appended by hand in column order, last and then last + 1, to keep the index equal to the
        // column. The value -150 in hundredths reads as -1.5.
        m_cases.append({"MULRK first", number("3")});
        m_cases.append({"MULRK second", number("-1.5")});

        m_cells = read(book.build());
        QVERIFY2(m_cells.ok(), qPrintable(m_cells.error));
    }

    // Passes the index as the column, so each case is reported under its own name although the
    // file was read just once.
    void cellValues_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<SheetCell>("expected");
        for (int i = 0; i < m_cases.size(); ++i)
            QTest::newRow(m_cases.at(i).name) << i << m_cases.at(i).expected;
    }

    void cellValues()
    {
        QFETCH(int, column);
        QFETCH(SheetCell, expected);
        // The sizes are checked before any indexing: exactly the header and the value row, both as
        // wide as the list of cases.
        QCOMPARE(m_cells.rows.size(), 2);
        QCOMPARE(m_cells.rows.at(0).size(), m_cases.size());
        QCOMPARE(m_cells.rows.at(1).size(), m_cases.size());
        // Proves that the column still belongs to this case before its value is judged; a shifted
        // row would otherwise look like many wrong values.
        QCOMPARE(m_cells.rows.at(0).at(column), text(QString::fromLatin1(m_cases.at(column).name)));
        const SheetCell actual = m_cells.rows.at(1).at(column);
        // Type and text are compared apart, so a failure names the half that differs; a number and
        // a boolean can both hold "1".
        QCOMPARE(int(actual.type), int(expected.type));
        QCOMPARE(actual.value, expected.value);
    }

    // The 1904 date system starts 1462 days later than the 1900 one. The reader must not correct
    // for that: serial 1 stays "1" and does not become 1463.
    void dateSystem1904()
    {
        XlsBuilder book;
        book.setDateMode1904(true);
        book.addSheet(QStringLiteral("Tarih"))
            .number(0, 0, 1, Format::date)
            .number(0, 1, 45000.25, Format::dateTime);
        const SheetReadResult result = read(book.build());
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.rows, QList<media::SheetRow>({{number("1"), number("45000.25")}}));
    }

    // Rows and columns keep their places: a skipped row is an empty row, a gap inside a row an
    // empty cell; nothing follows a row's last cell, and declared rows without cells at the end
    // of the sheet are not rows.
    void cellsKeepTheirPlaces()
    {
        XlsBuilder book;
        book.addSheet(QStringLiteral("Sayfa1"))
            .text(1, 0, QStringLiteral("id"))
            .text(1, 2, QStringLiteral("tutar"))
            .rk(3, 1, XlsSheet::rkInteger(5))
            .text(4, 0, QStringLiteral("son"))
            .dimensions(0, 40, 0, 12);
        const SheetReadResult result = read(book.build());
        QVERIFY2(result.ok(), qPrintable(result.error));
        const SheetCell empty;
        // The last cell is on row 4, so five rows are expected although 40 are declared. Row 2 has
        // to be there as an empty row, or the 5 stored on row 3 would move up to index 2.
        QCOMPARE(result.rows, QList<media::SheetRow>({{},
                                                      {text(QStringLiteral("id")), empty,
                                                       text(QStringLiteral("tutar"))},
                                                      {},
                                                      {empty, number("5")},
                                                      {text(QStringLiteral("son"))}}));
    }

    void shortSheets_data()
    {
        QTest::addColumn<bool>("headerOnly");
        QTest::newRow("header only") << true;
        QTest::newRow("no cells at all") << false;
    }

    void shortSheets()
    {
        QFETCH(bool, headerOnly);
        XlsBuilder book;
        XlsSheet &sheet = book.addSheet(QStringLiteral("Sayfa1"));
        if (headerOnly)
            sheet.text(0, 0, QStringLiteral("id")).text(0, 2, QStringLiteral("tutar"));
        // The second sheet has a cell on row 5. If the reader passed over an empty first sheet and
        // took the next one, six rows would come back instead of none.
        book.addSheet(QStringLiteral("Sayfa2")).text(5, 0, QStringLiteral("not read"));
        const SheetReadResult result = read(book.build());
        QVERIFY2(result.ok(), qPrintable(result.error));
        // A sheet without cells is a successful read with no rows, not an error.
        QCOMPARE(result.rows.size(), headerOnly ? 1 : 0);
    }

    // Small workbooks may sit in the container's mini stream instead of being padded.
    void containerForms_data()
    {
        QTest::addColumn<bool>("miniStream");
        QTest::newRow("stream chained in the FAT") << false;
        QTest::newRow("stream in the mini stream") << true;
    }

    void containerForms()
    {
        QFETCH(bool, miniStream);
        XlsBuilder book;
        book.setMiniStream(miniStream);
        book.addSheet(QStringLiteral("Sayfa1"))
            .text(0, 0, QStringLiteral("id"))
            .rk(1, 0, XlsSheet::rkInteger(7))
            .number(1, 2, 12.5);
        const QByteArray bytes = book.build();
        // Confirms that the builder really produced the form under test. In the padded form the
        // stream starts at byte 1536, after the header, the FAT and the directory, and fills at
        // least 4096 bytes, so such a file cannot be shorter than 5632 bytes.
        QCOMPARE(bytes.size() < 4096 + 1536, miniStream);
        const SheetReadResult result = read(bytes);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.rows, QList<media::SheetRow>({{text(QStringLiteral("id"))},
                                                      {number("7"), SheetCell(), number("12.5")}}));
    }

    // The first tab is read, also when its substream is stored after the second's.
    void firstSheetInWorkbookOrder_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::newRow("substreams in tab order") << false;
        QTest::newRow("substreams in reverse order") << true;
    }

    void firstSheetInWorkbookOrder()
    {
        QFETCH(bool, reversed);
        XlsBuilder book;
        book.setSubstreamsReversed(reversed);
        book.addSheet(QStringLiteral("Liste"))
            .text(0, 0, QStringLiteral("first tab"))
            .number(1, 0, 1);
        book.addSheet(QStringLiteral("Notlar")).text(0, 0, QStringLiteral("second tab"));
        const SheetReadResult result = read(book.build());
        QVERIFY2(result.ok(), qPrintable(result.error));
        // Both the text and the number of rows tell the sheets apart, since the second tab has a
        // single row.
        QCOMPARE(result.rows,
                 QList<media::SheetRow>({{text(QStringLiteral("first tab"))}, {number("1")}}));
    }

    // Thousands of rows with distinct texts: the shared strings run over several CONTINUE
    // records, and progress is told in order as the rows are read.
    void manyRowsWithProgress()
    {
        constexpr int rowCount = 3000;
        XlsBuilder book;
        XlsSheet &sheet = book.addSheet(QStringLiteral("Üyeler"));
        // Nine characters with their length and flags take at least 12 bytes, so 3000 different
        // texts need about 36,000 bytes, far more than the 8224 that one record can hold. The
        // amounts vary as well: row 1234 gets 8639 hundredths.
        for (int r = 0; r < rowCount; ++r)
            sheet.text(r, 0, QStringLiteral("Üye %1").arg(r, 5, 10, QLatin1Char('0')))
                .rk(r, 2, XlsSheet::rkHundredths(r * 7 + 1));
        QList<int> told;
        const SheetReadResult result = read(book.build(), {}, [&](int rows) {
            told.append(rows);
            return true;
        });
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.rows.size(), rowCount);
        // Samples both ends and a row in the middle, whose string index lies well past the first
        // record.
        for (int r : {0, 1, 1234, rowCount - 1}) {
            QCOMPARE(result.rows.at(r).at(0),
                     text(QStringLiteral("Üye %1").arg(r, 5, 10, QLatin1Char('0'))));
            const int hundredths = r * 7 + 1;
            // Row 1234 is expected as "86.39". A whole amount, such as the 400 hundredths of row
            // 57, would have to read "4" without a point.
            const QString expected =
                hundredths % 100 == 0
                    ? QString::number(hundredths / 100)
                    : QString::number(hundredths / 100.0, 'f', QLocale::FloatingPointShortest);
            QCOMPARE(result.rows.at(r).at(2).value, expected);
        }
        // Exactly three calls, one per thousand rows; the end of the sheet falls on the third and
        // must not be told twice.
        QCOMPARE(told, QList<int>({1000, 2000, rowCount}));
    }

    void progressStopsTheReading()
    {
        XlsBuilder book;
        XlsSheet &sheet = book.addSheet(QStringLiteral("Sayfa1"));
        for (int r = 0; r < 2000; ++r)
            sheet.rk(r, 0, XlsSheet::rkInteger(r));
        int calls = 0;
        const SheetReadResult result = read(book.build(), {}, [&](int) {
            ++calls;
            return false;
        });
        // Refusing to go on is reported as an error with its own message, and the rows read so far
        // are thrown away.
        QCOMPARE(result.error, message("tablo_okuma_durduruldu"));
        QVERIFY(result.rows.isEmpty());
        // With 2000 rows a second call would be due at the end, so a count of 1 shows that the
        // callback is not asked again after it returned false.
        QCOMPARE(calls, 1);
    }

    // FreeXL takes a path: one with letters outside ASCII must still open.
    void pathWithTurkishLetters()
    {
        XlsBuilder book;
        book.addSheet(QStringLiteral("Sayfa1")).text(0, 0, QStringLiteral("ok"));
        // The letters ı, ğ and ş are not in Latin-1 either, so a path narrowed to that character
        // set would not find the file.
        const QString path = write(book.build(), QStringLiteral("Üye bakiyeleri ığş.xls"));
        const SheetReadResult result = XlsSheetReader().readFirstSheet(path, {}, {});
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.rows, QList<media::SheetRow>({{text(QStringLiteral("ok"))}}));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<SheetLimits>("limits");
        QTest::addColumn<QString>("expected");

        // Two rows and three columns, with column 1 left out; the cap cases at the end depend on
        // this shape.
        auto small = [] {
            XlsBuilder book;
            book.addSheet(QStringLiteral("Sayfa1"))
                .text(0, 0, QStringLiteral("id"))
                .rk(1, 0, XlsSheet::rkInteger(1))
                .rk(1, 2, XlsSheet::rkHundredths(1250));
            return book.build();
        };
        const QByteArray good = small();
        const QString damaged = message("tablo_dosya_bozuk");

        QByteArray badSignature = good;
        badSignature[0] = 'X';
        QTest::newRow("wrong container signature") << badSignature << SheetLimits() << damaged;
        // 600 bytes leave the 512-byte header whole and 88 bytes of the sector behind it.
        QTest::newRow("cut after the header") << good.left(600) << SheetLimits() << damaged;
        QTest::newRow("cut in the stream")
            << good.left(good.size() - 2048) << SheetLimits() << damaged;
        QTest::newRow("empty file") << QByteArray() << SheetLimits() << damaged;
        {
            // The FAT sends the stream's first sector back to itself: a loop, not a hang.
            QByteArray looped = good;
            // The FAT is the first sector after the 512-byte header and has 4 bytes per entry, so
            // entry 2 is at byte 520. Writing 2 there makes sector 2 its own successor.
            qToLittleEndian<quint32>(2, looped.data() + 512 + 2 * 4);
            QTest::newRow("FAT chain loops") << looped << SheetLimits() << damaged;
        }
        {
            XlsBuilder book;
            book.addSheet(QStringLiteral("Sayfa1")).text(0, 0, QStringLiteral("a"));
            QByteArray stream = book.workbookStream();
            // The LABELSST cell names string 0 of a table of one; make it string 9.
            const QByteArray cell = QByteArray::fromHex("fd000a00000000000f00");
            const qsizetype at = stream.indexOf(cell);
            // Stops when the builder's layout no longer matches the pattern, since indexOf would
            // give -1 and the patch would land on some other byte.
            QVERIFY(at > 0);
            // The pattern ends just before the string index, so this is the low byte of that
            // index.
            stream[at + cell.size()] = 9;
            QTest::newRow("shared string out of the table")
                << XlsBuilder::compoundFile(stream) << SheetLimits() << damaged;
        }
        {
            // Lengths FreeXL would trust and read past its buffers with.
            QByteArray longName = good;
            // The directory sector starts at byte 1024, its second entry 128 bytes further, and
            // the name length sits at 0x40 in the entry, after the 64 bytes of the name itself.
            qToLittleEndian<quint16>(1024, longName.data() + 1024 + 128 + 0x40);
            QTest::newRow("directory name longer than its 64 bytes")
                << longName << SheetLimits() << damaged;

            XlsBuilder book;
            book.addSheet(QStringLiteral("Sayfa1")).text(0, 0, QStringLiteral("a"));
            QByteArray stream = book.workbookStream();
            const qsizetype sst = stream.indexOf(QByteArray::fromHex("fc000c00"));
            QVERIFY(sst > 0);
            // Skips the 4-byte record header and the two 4-byte counts, which leads to the
            // character count of the first string. It then claims 16,384 characters where one is
            // stored.
            qToLittleEndian<quint16>(0x4000, stream.data() + sst + 4 + 8);
            QTest::newRow("shared string longer than its records")
                << XlsBuilder::compoundFile(stream) << SheetLimits() << damaged;

            QByteArray pastEnd = book.workbookStream();
            // The stream ends with a record that has no body, so its last two bytes are that
            // record's length. It now promises 8192 bytes that do not follow.
            qToLittleEndian<quint16>(0x2000, pastEnd.data() + pastEnd.size() - 2);
            QTest::newRow("record longer than the stream")
                << XlsBuilder::compoundFile(pastEnd) << SheetLimits() << damaged;
        }
        {
            XlsBuilder book;
            book.setPasswordProtected(true);
            book.addSheet(QStringLiteral("Sayfa1")).text(0, 0, QStringLiteral("id"));
            QTest::newRow("password protected")
                << book.build() << SheetLimits() << message("tablo_dosya_sifreli");
        }
        {
            // A few kilobytes that declare the format's whole sheet, 65,536 × 256 cells.
            XlsBuilder book;
            book.addSheet(QStringLiteral("Sayfa1"))
                .text(0, 0, QStringLiteral("id"))
                .dimensions(0, 65536, 0, 256);
            QTest::newRow("declared area past the cap")
                << book.build() << SheetLimits()
                << message("tablo_xls_alan_cok_genis",
                           {{QStringLiteral("rows"), QStringLiteral("65536")},
                            {QStringLiteral("columns"), QStringLiteral("256")}});
        }
        {
            // Every sheet's area is allocated when the file opens, not only the first one's.
            XlsBuilder book;
            book.addSheet(QStringLiteral("Sayfa1")).text(0, 0, QStringLiteral("id"));
            // The message must name 200 columns, those of the second sheet, even though only the
            // small first sheet would be read.
            book.addSheet(QStringLiteral("Sayfa2")).dimensions(0, 65536, 0, 200);
            QTest::newRow("second sheet's area past the cap")
                << book.build() << SheetLimits()
                << message("tablo_xls_alan_cok_genis",
                           {{QStringLiteral("rows"), QStringLiteral("65536")},
                            {QStringLiteral("columns"), QStringLiteral("200")}});
        }
        SheetLimits tinyFile;
        tinyFile.maxFileBytes = 2 * 1024 * 1024;
        // The message gives the cap in megabytes and not the size of the file, hence "2" for a
        // file of more than 3 MB.
        QTest::newRow("file over the size cap")
            << good + QByteArray(3 * 1024 * 1024, '\0') << tinyFile
            << message("tablo_dosya_cok_buyuk", {{QStringLiteral("mb"), QStringLiteral("2")}});
        // The header counts as a row, so the second row of the small workbook already breaks this
        // cap.
        SheetLimits oneRow;
        oneRow.maxRows = 1;
        QTest::newRow("rows over the cap")
            << good << oneRow
            << message("tablo_satir_siniri", {{QStringLiteral("count"), QStringLiteral("1")}});
        // Row 1 has just two cells, but one of them is in the third column: the cap goes by
        // position, not by the number of stored cells.
        SheetLimits twoColumns;
        twoColumns.maxColumns = 2;
        QTest::newRow("columns over the cap")
            << good << twoColumns
            << message("tablo_sutun_siniri", {{QStringLiteral("count"), QStringLiteral("2")}});
    }

    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(SheetLimits, limits);
        QFETCH(QString, expected);
        // If the lookup handed back the bare key, the reader's message and the expected one would
        // be equal without any text having been found.
        QVERIFY(!expected.startsWith(QLatin1String("tablo_"))); // the text is translated
        const SheetReadResult result = read(bytes, limits);
        QCOMPARE(result.error, expected);
        QVERIFY(result.rows.isEmpty());
    }

    void missingFileCannotBeOpened()
    {
        // The second path is the directory itself: it exists but cannot be opened as a file, and
        // it gets the same message as an absent one.
        for (const QString &path : {m_dir.filePath(QStringLiteral("absent.xls")), m_dir.path()}) {
            const SheetReadResult result = XlsSheetReader().readFirstSheet(path, {}, {});
            QCOMPARE(result.error, message("tablo_dosya_acilamadi"));
        }
    }
};

// Runs with a core application and no GUI. The class is defined in a .cpp file, so the moc output
// has to be included below it.
QTEST_GUILESS_MAIN(TestSheetReaderXls)
#include "tst_sheet_reader_xls.moc"
