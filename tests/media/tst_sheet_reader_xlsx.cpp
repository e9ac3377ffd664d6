// The .xlsx side of the spreadsheet reader: typed cells from shared, inline and formula strings
// and from numbers kept as their stored decimal text; cells placed by their references; the
// first sheet in the workbook's own order; caps and damaged packages refused with a message;
// progress, stopping and the background reading.

#include "core/i18n/lang.h"
#include "media/sheet/sheet_reader.h"
#include "media/sheet/xls_sheet_reader.h"
#include "media/sheet/xlsx_sheet_reader.h"
#include "support/xlsx_builder.h"

#include <QFile>
#include <QFutureWatcher>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using media::SheetCell;
using media::SheetLimits;
using media::SheetReadResult;
using testsupport::XlsxBuilder;
using testsupport::XlsxCell;
using testsupport::XlsxSheetXml;
using Type = SheetCell::Type;

// addColumn and QFETCH carry these structs as metatypes. The macro has to stand outside any
// namespace and ahead of the first use.
Q_DECLARE_METATYPE(media::SheetCell)
Q_DECLARE_METATYPE(media::SheetLimits)

namespace media {
// Failure output of QCOMPARE on cells.
char *toString(const SheetCell &cell)
{
    // The order must follow SheetCell::Type, as the type's integer value is the index. The value
    // is printed in quotes so that blanks at its ends show up in a failure.
    static const char *const names[] = {"empty", "text", "number", "boolean", "error"};
    return QTest::toString(QString::fromLatin1(names[int(cell.type)]) + u" \"" + cell.value + u'"');
}
} // namespace media

namespace {

// The part in which the builder stores the first sheet unless told otherwise. The messages about
// broken XML name it, so it also appears in expected texts.
const QString kSheet1 = QStringLiteral("xl/worksheets/sheet1.xml");

// Gives an empty cell for a place past the end of a row or of the sheet, so an empty result does
// not prove that the row is there; tests that care check the sizes as well. Row and column count
// from 0 and must not be negative.
SheetCell cellAt(const SheetReadResult &result, int row, int column)
{
    if (row >= result.rows.size() || column >= result.rows[row].size())
        return {};
    return result.rows[row][column];
}

SheetCell text(const QString &value)
{
    return {Type::text, value};
}

SheetCell number(const QString &value)
{
    return {Type::number, value};
}

// Looks up the same catalogue text the reader should give, with the arguments filled in. It needs
// the catalogue loaded by initTestCase.
QString message(const QString &key, const QHash<QString, QString> &args = {})
{
    return core::Lang::txt(key, args);
}

//! A sheet of `count` data rows under a header: A an inline id, B a shared name, C an amount.
XlsxBuilder rowsBook(int count)
{
    XlsxSheetXml sheet;
    sheet.row(1, {XlsxCell::inlineText(QStringLiteral("A1"), QStringLiteral("Üye No"))});
    // r is the row number as the sheet counts it, from 1, so the data fills rows 2 to count + 1
    // and the result has count + 1 rows. Each value can be computed from r: row 5501 holds 105501,
    // the name at index 1 and 5501.25.
    for (int r = 2; r <= count + 1; ++r) {
        const QString n = QString::number(r);
        sheet.row(r, {XlsxCell::number(u"A" + n, QByteArray::number(100000 + r)),
                      XlsxCell::shared(u"B" + n, r % 2),
                      XlsxCell::number(u"C" + n, QByteArray::number(r) + ".25")});
    }
    XlsxBuilder book;
    book.setSharedStrings({QStringLiteral("Ayşe"), QStringLiteral("Mehmet")});
    book.addSheet(QStringLiteral("Bakiyeler"), sheet.xml());
    return book;
}

} // namespace

// Most tests build a package with XlsxBuilder, write it to the temporary directory and read it
// through media::readFirstSheet, the entry point that also picks the reader. plainDecimalText and
// sheetReaderFor are tested directly as well, and the last tests cover progress, stopping and the
// background reading.
class TestSheetReaderXlsx : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by write and writeBytes, so their file names never repeat within a run.
    int m_files = 0;

    // For whole packages from the builder. It ends the run on failure, because QVERIFY cannot be
    // used in a function that returns a value.
    QString write(const XlsxBuilder &book)
    {
        const QString path = m_dir.filePath(QStringLiteral("book%1.xlsx").arg(++m_files));
        if (!book.write(path))
            qFatal("could not write the workbook");
        return path;
    }

    // For files that the builder would not write as they are: cut, patched or not packages at all.
    // A short write is a failure too, or a half-written fixture could look like a correct refusal.
    QString writeBytes(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("file%1.xlsx").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("could not write the file");
        return path;
    }

    // Goes through the free function and not through XlsxSheetReader, so the choice by content is
    // part of every such test.
    SheetReadResult read(const XlsxBuilder &book, const SheetLimits &limits = {})
    {
        return media::readFirstSheet(write(book), limits);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The expected messages come from this catalogue; a failure here keeps the test functions
        // from running.
        QVERIFY(core::Lang::load(QStringLiteral("tr")));
    }

    // Every kind of cell, as cell C2 under a header row, with a shared strings table that has
    // plain, spaced, rich and escaped items.
    void cellValues_data()
    {
        // The first column is the cell's type, the second the raw XML inside the cell. For the
        // shared strings the number in <v> is an index into the five items that cellValues sets
        // up, in that order.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<SheetCell>("expected");

        QTest::newRow("shared string") << "s" << QByteArray("<v>0</v>") << text("Üye No");
        QTest::newRow("shared string keeps its blanks")
            << "s" << QByteArray("<v>1</v>") << text(" 42 ");
        QTest::newRow("shared Turkish money text stays text")
            << "s" << QByteArray("<v>2</v>") << text("1.234,56");
        // Item 3 has two runs, "Ayşe " and "Yılmaz", and a phonetic guide with a text of its own.
        // Collecting every <t> of the item would add the guide to the name.
        QTest::newRow("shared rich runs joined, phonetic guide left out")
            << "s" << QByteArray("<v>3</v>") << text("Ayşe Yılmaz");
        // _x000A_ stands for a line feed and must be decoded, while the "_x" at the end is no
        // complete escape and has to stay as it is.
        QTest::newRow("shared escaped line break")
            << "s" << QByteArray("<v>4</v>") << text("Satır\niki_x");
        // Digits stored as a string remain text; the reader must not guess a number from how they
        // look.
        QTest::newRow("inline string")
            << "inlineStr" << QByteArray("<is><t>12345</t></is>") << text("12345");
        QTest::newRow("inline rich runs")
            << "inlineStr"
            << QByteArray("<is><r><t>Ali </t></r><r><rPr><b/></rPr><t>Can</t></r></is>")
            << text("Ali Can");
        // A formula cell holds both the formula and its last result. What counts is <v>, and the
        // formula text must not leak into the value.
        QTest::newRow("formula text result")
            << "str" << QByteArray("<f>A1&amp;\"x\"</f><v>abc</v>") << text("abc");
        QTest::newRow("ISO date text")
            << "d" << QByteArray("<v>2024-01-31T00:00:00</v>") << text("2024-01-31T00:00:00");
        // Booleans keep their own type here, with "1" or "0" as text; the .xls reader is expected
        // to give a number for them.
        QTest::newRow("boolean true")
            << "b" << QByteArray("<v>1</v>") << SheetCell{Type::boolean, "1"};
        QTest::newRow("boolean false")
            << "b" << QByteArray("<v>0</v>") << SheetCell{Type::boolean, "0"};
        QTest::newRow("formula error")
            << "e" << QByteArray("<f>1/0</f><v>#DIV/0!</v>") << SheetCell{Type::error, "#DIV/0!"};
        // With Turkish separators a point groups thousands, so reading this text by the rules of
        // that locale could make 125 of it. The stored form has nothing to do with the locale.
        QTest::newRow("amount with a fraction stays 12.5, never 125")
            << "" << QByteArray("<v>12.5</v>") << number("12.5");
        QTest::newRow("whole id without a point")
            << "" << QByteArray("<v>12345</v>") << number("12345");
        QTest::newRow("exponent moved: 1.2345E4")
            << "" << QByteArray("<v>1.2345E4</v>") << number("12345");
        QTest::newRow("negative exponent: 1.5E-3")
            << "" << QByteArray("<v>1.5E-3</v>") << number("0.0015");
        QTest::newRow("negative fraction") << "n" << QByteArray("<v>-0.25</v>") << number("-0.25");
        QTest::newRow("trailing zero dropped")
            << "n" << QByteArray("<v>12.50</v>") << number("12.5");
        // The point is moved in the text itself, three places to the left. A detour through a
        // double would lose the last digit and give 0.004.
        QTest::newRow("binary noise kept digit for digit")
            << "" << QByteArray("<v>4.0000000000000001E-3</v>") << number("0.0040000000000000001");
        QTest::newRow("formula with a number result")
            << "" << QByteArray("<f>SUM(A1:A2)</f><v>3</v>") << number("3");
        // No date is made of it: 45291.5 is noon on 31 December 2023 and stays a number, as in the
        // .xls reader.
        QTest::newRow("date as its serial number")
            << "" << QByteArray("<v>45291.5</v>") << number("45291.5");
        QTest::newRow("styled cell without a value") << "" << QByteArray() << SheetCell{};
        // An empty string counts as no value: the cell is expected to be empty and not a text cell
        // of length 0.
        QTest::newRow("empty inline string")
            << "inlineStr" << QByteArray("<is><t></t></is>") << SheetCell{};
    }

    void cellValues()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, inner);
        QFETCH(SheetCell, expected);

        XlsxBuilder book;
        // The order matters, as the data rows address these items by index from 0 to 4.
        book.setSharedStringItems(
            {"<t>Üye No</t>", "<t xml:space=\"preserve\"> 42 </t>", "<t>1.234,56</t>",
             "<r><rPr><b/></rPr><t xml:space=\"preserve\">Ayşe </t></r><r><t>Yılmaz</t></r>"
             "<rPh sb=\"0\" eb=\"4\"><t>アイセ</t></rPh><phoneticPr fontId=\"1\"/>",
             "<t>Satır_x000A_iki_x</t>"});
        book.addSheet(QStringLiteral("Liste"),
                      XlsxSheetXml()
                          .row(1, {XlsxCell::shared(QStringLiteral("A1"), 0)})
                          .row(2, {XlsxCell::raw(QStringLiteral("C2"), type, inner)})
                          .xml());
        const SheetReadResult result = read(book);
        QVERIFY2(result.ok(), qPrintable(result.error));
        // C2 is row 1, column 2 when counted from 0. For the cases without a value, cellAt also
        // accepts a row that is missing or too short.
        QCOMPARE(cellAt(result, 1, 2), expected);
        // A2 is not stored at all, so the gap before C2 must read as an empty cell.
        QCOMPARE(cellAt(result, 1, 0), SheetCell{});
    }

    // The cells an import reads, as a spreadsheet program stores them.
    void importShapedSheet()
    {
        // In this helper a leading "=" asks for a number cell, any other text gives a string cell
        // and {} leaves the place empty. So "=1.2345E4" must come back as the number 12345, but
        // "12,345" as text.
        const SheetReadResult result = read(XlsxBuilder::table({
            {QStringLiteral("Üye No"), QStringLiteral("Ad"), QStringLiteral("Tutar")},
            {QStringLiteral("=12345"), QStringLiteral("Ayşe"), QStringLiteral("=12.5")},
            {QStringLiteral(" a-7 "), {}, QStringLiteral("1.234,56")},
            {QStringLiteral("=1.2345E4"), {}, QStringLiteral("12,345")},
        }));
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.rows.size(), 4);
        QCOMPARE(cellAt(result, 1, 0), number("12345"));
        QCOMPARE(cellAt(result, 1, 2), number("12.5"));
        QCOMPARE(cellAt(result, 2, 0), text(" a-7 "));
        QCOMPARE(cellAt(result, 2, 1), SheetCell{});
        QCOMPARE(cellAt(result, 2, 2), text("1.234,56"));
        QCOMPARE(cellAt(result, 3, 0), number("12345"));
        QCOMPARE(cellAt(result, 3, 2), text("12,345"));
    }

    void headerOnlyAndEmptySheets()
    {
        const SheetReadResult header = read(XlsxBuilder::table(
            {{QStringLiteral("Üye No"), QStringLiteral("Ad"), QStringLiteral("Tutar")}}));
        QVERIFY2(header.ok(), qPrintable(header.error));
        QCOMPARE(header.rows.size(), 1);
        QCOMPARE(header.rows[0].size(), 3);

        XlsxBuilder empty;
        empty.addSheet(QStringLiteral("Boş"), XlsxSheetXml().xml());
        // A sheet without rows is read successfully and gives no rows; an error is kept for a
        // workbook that has no sheet.
        const SheetReadResult none = read(empty);
        QVERIFY2(none.ok(), qPrintable(none.error));
        QVERIFY(none.rows.isEmpty());
    }

    // References put cells in their rows and columns; gaps are empty; rows and cells without a
    // reference follow the one before; rows may come out of order; cells without a value add
    // nothing.
    void cellsPlacedByReference()
    {
        // Row number 0 asks the builder for a row without a reference. It follows row 3 and so
        // becomes row 4, and its cells, also without references, go to columns A and B.
        XlsxBuilder book;
        book.addSheet(
            QStringLiteral("Sayfa"),
            XlsxSheetXml()
                .row(1, {XlsxCell::number("A1", "1"), XlsxCell::number("C1", "3")})
                .row(3, {XlsxCell::number("B3", "32")})
                .row(0, {XlsxCell::number({}, "41"), XlsxCell::number({}, "42")})
                .row(6, {XlsxCell::number("AA6", "627"), XlsxCell::number({}, "628")})
                .row(2, {XlsxCell::number("b2", "22")})
                .rawRows("<row r=\"7\" s=\"2\" customFormat=\"1\"><c r=\"A7\" s=\"1\"/></row>")
                .xml());
        const SheetReadResult result = read(book);
        QVERIFY2(result.ok(), qPrintable(result.error));
        // Row 7 has just a styled cell without a value, so the result ends at row 6.
        QCOMPARE(result.rows.size(), 6);
        QCOMPARE(result.rows[0], (media::SheetRow{number("1"), {}, number("3")}));
        // Row 2 is stored after row 6 and its reference is in lower case, yet it lands in second
        // place.
        QCOMPARE(result.rows[1], (media::SheetRow{{}, number("22")}));
        QCOMPARE(result.rows[2], (media::SheetRow{{}, number("32")}));
        QCOMPARE(result.rows[3], (media::SheetRow{number("41"), number("42")}));
        // Row 5 is not in the file, but has to appear as an empty row so that row 6 keeps its
        // index.
        QVERIFY(result.rows[4].isEmpty());
        // AA is the 27th column, index 26, and the cell without a reference after it goes to 27,
        // which makes the row 28 cells wide.
        QCOMPARE(result.rows[5].size(), 28);
        QCOMPARE(result.rows[5][26], number("627"));
        QCOMPARE(result.rows[5][27], number("628"));
    }

    // The first sheet is the first <sheet> of the workbook, reached through its relationship,
    // whatever the parts are called or where the workbook lives.
    void firstSheetInWorkbookOrder()
    {
        // A sheet whose one cell says which sheet it is, so the loop below can tell by A1 which
        // one was read.
        const auto sheetSaying = [](const QString &word) {
            return XlsxSheetXml().row(1, {XlsxCell::inlineText("A1", word)}).xml();
        };
        const QByteArray first = sheetSaying(QStringLiteral("birinci"));
        const QByteArray second = sheetSaying(QStringLiteral("ikinci"));
        const QByteArray rels = "<Relationships "
                                "xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                "relationships\">";
        const QByteArray worksheetType =
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";

        struct Case
        {
            const char *name;
            XlsxBuilder book;
        };
        QList<Case> cases;
        {
            XlsxBuilder book;
            // The last argument is the number in the part's name: the first tab is stored as
            // sheet2.xml. A reader that simply opened sheet1.xml would find "ikinci".
            book.addSheet(QStringLiteral("Birinci"), first, 2)
                .addSheet(QStringLiteral("İkinci"), second, 1);
            cases.append(
                {"first sheet stored as sheet2.xml, listed second in the relationships", book});
        }
        {
            XlsxBuilder book;
            // A target with a leading slash counts from the root of the package and not from the
            // folder of the workbook. The relationships name the second sheet first, so their
            // order is no guide either. This case keeps the builder's workbook.xml, so rId11 and
            // rId12 have to be the ids used in there.
            book.addSheet(QStringLiteral("Birinci"), first, 1)
                .addSheet(QStringLiteral("İkinci"), second, 2)
                .setPart(QStringLiteral("xl/_rels/workbook.xml.rels"),
                         rels + "<Relationship Id=\"rId12\" Type=\"" + worksheetType +
                             "\" Target=\"/xl/worksheets/sheet2.xml\"/><Relationship "
                             "Id=\"rId11\" Type=\"" +
                             worksheetType +
                             "\" Target=\"/xl/worksheets/sheet1.xml\"/></Relationships>");
            cases.append({"absolute relationship targets", book});
        }
        {
            XlsxBuilder book;
            // The workbook part is now found only through _rels/.rels, at kitap/ana.xml. It lists
            // x2 first, which leads to sheet2.xml and "birinci". The name sheet1.xml and the lower
            // sheetId both point to the wrong sheet, and "../xl" must be resolved from the folder
            // kitap.
            book.addSheet(QStringLiteral("İkinci"), second, 1)
                .addSheet(QStringLiteral("Birinci"), first, 2)
                .dropPart(QStringLiteral("xl/workbook.xml"))
                .dropPart(QStringLiteral("xl/_rels/workbook.xml.rels"))
                .setPart(QStringLiteral("_rels/.rels"),
                         rels + "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats."
                                "org/officeDocument/2006/relationships/officeDocument\" "
                                "Target=\"kitap/ana.xml\"/></Relationships>")
                .setPart(QStringLiteral("kitap/ana.xml"),
                         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                         "main\" xmlns:rel=\"http://schemas.openxmlformats.org/officeDocument/"
                         "2006/relationships\"><sheets><sheet name=\"B\" sheetId=\"2\" "
                         "rel:id=\"x2\"/><sheet name=\"A\" sheetId=\"1\" "
                         "rel:id=\"x1\"/></sheets></workbook>")
                .setPart(QStringLiteral("kitap/_rels/ana.xml.rels"),
                         rels + "<Relationship Id=\"x1\" Type=\"" + worksheetType +
                             "\" Target=\"../xl/worksheets/sheet1.xml\"/><Relationship "
                             "Id=\"x2\" Type=\"" +
                             worksheetType +
                             "\" Target=\"../xl/worksheets/sheet2.xml\"/></Relationships>");
            cases.append(
                {"workbook part named by the package, other prefix, relative target", book});
        }
        for (const Case &c : std::as_const(cases)) {
            const SheetReadResult result = read(c.book);
            // The cases share one test function, so the failure text has to carry the name of the
            // case.
            QVERIFY2(result.ok(), qPrintable(QString::fromUtf8(c.name) + u": " + result.error));
            QVERIFY2(cellAt(result, 0, 0) == text("birinci"), c.name);
        }
    }

    // Damaged packages and caps: a message for the user, no rows, no crash.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<SheetLimits>("limits");
        QTest::addColumn<QString>("error");

        const SheetLimits defaults;
        const QString damaged = message("tablo_dosya_bozuk");
        // 21 rows in an intact package; the truncated case cuts it in half.
        const QByteArray valid = rowsBook(20).bytes();
        // The shared strings table gets a single item, so 0 is its only valid index.
        const auto withSheet = [](const QByteArray &sheetXml) {
            XlsxBuilder book;
            book.setSharedStrings({QStringLiteral("tek")});
            book.addSheet(QStringLiteral("S"), sheetXml);
            return book.bytes();
        };
        const QByteArray head = "<?xml version=\"1.0\"?><worksheet "
                                "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                                "main\"><sheetData>";

        // Without a known signature no reader is chosen, so the message speaks of an unknown
        // format and not of a damaged file.
        QTest::newRow("plain text file")
            << QByteArray("Üye No;Tutar\n1;12,5\n") << defaults << message("tablo_bicim_tanimsiz");
        QTest::newRow("empty file") << QByteArray() << defaults << message("tablo_bicim_tanimsiz");
        // The first half still begins with the ZIP signature, so the .xlsx reader is chosen. The
        // directory at the end of the archive is gone, however, and the package counts as damaged.
        QTest::newRow("truncated package") << valid.left(valid.size() / 2) << defaults << damaged;
        QTest::newRow("zip signature over noise")
            << QByteArray("PK\x03\x04").append(QByteArray(600, '\x5A')) << defaults << damaged;
        // The row is closed while its cell is still open. The message must name the part and the
        // line.
        QTest::newRow("sheet XML not well formed")
            << withSheet(head + "<row r=\"1\"><c r=\"A1\"><v>1</v></row></sheetData>") << defaults
            << message("tablo_icerik_bozuk",
                       {{QStringLiteral("part"), kSheet1}, {QStringLiteral("line"), "1"}});
        // Even this small entity is refused and not expanded: a document type has no place in a
        // sheet, and nested entities could grow a short text without bound.
        QTest::newRow("document type with entities")
            << withSheet("<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaa\">]>"
                         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&a;"
                         "</t></is></c></row></sheetData></worksheet>")
            << defaults
            << message("tablo_icerik_bozuk",
                       {{QStringLiteral("part"), kSheet1}, {QStringLiteral("line"), "1"}});
        // The workbook and its relationships still name the sheet, but the part is not in the
        // package.
        QTest::newRow("sheet part missing")
            << XlsxBuilder(rowsBook(2)).dropPart(kSheet1).bytes() << defaults << damaged;
        QTest::newRow("workbook without sheets")
            << XlsxBuilder(rowsBook(2))
                   .setPart(QStringLiteral("xl/workbook.xml"),
                            "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                            "2006/main\"><sheets/></workbook>")
                   .bytes()
            << defaults << message("tablo_sayfa_yok");
        // Index 1 is the first one past a table with a single item.
        QTest::newRow("shared string beyond the table")
            << withSheet(head + "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>"
                                "</sheetData></worksheet>")
            << defaults << damaged;
        // Numbers in the file are written with a point, whatever the language; a comma makes the
        // cell unreadable instead of turning it into text or 125.
        QTest::newRow("number cell holding a comma")
            << withSheet(head + "<row r=\"1\"><c r=\"C1\"><v>12,5</v></c></row>"
                                "</sheetData></worksheet>")
            << defaults << damaged;
        QTest::newRow("cell reference without a column")
            << withSheet(head + "<row r=\"1\"><c r=\"17\"><v>1</v></c></row>"
                                "</sheetData></worksheet>")
            << defaults << damaged;

        // Six rows with the header, so the fourth one breaks the cap.
        SheetLimits rows = defaults;
        rows.maxRows = 3;
        QTest::newRow("rows over the cap")
            << rowsBook(5).bytes() << rows
            << message("tablo_satir_siniri", {{QStringLiteral("count"), "3"}});
        // A data row reaches column C, the third.
        SheetLimits columns = defaults;
        columns.maxColumns = 2;
        QTest::newRow("columns over the cap")
            << rowsBook(1).bytes() << columns
            << message("tablo_sutun_siniri", {{QStringLiteral("count"), "2"}});
        SheetLimits fileBytes = defaults;
        fileBytes.maxFileBytes = 1024 * 1024;
        // Random bytes hardly compress, so the finished package is sure to stay above the cap of 1
        // MB. Zeros would shrink to a few kilobytes and the file would pass.
        QByteArray noise(1024 * 1024 + 4096, Qt::Uninitialized);
        for (char &b : noise)
            b = char(QRandomGenerator::global()->generate());
        QTest::newRow("file over the size cap")
            << XlsxBuilder(rowsBook(2)).setPart(QStringLiteral("xl/media/noise.bin"), noise).bytes()
            << fileBytes << message("tablo_dosya_cok_buyuk", {{QStringLiteral("mb"), "1"}});
        // The opposite of the case before: blanks pack down to a small file that passes the size
        // check, and only while unpacking do the 2 MB run into the cap of 1 MB.
        SheetLimits unpacked = defaults;
        unpacked.maxUnpackedBytes = 1024 * 1024;
        QTest::newRow("sheet unpacking past the cap")
            << withSheet(head + QByteArray(2 * 1024 * 1024, ' ') + "</sheetData></worksheet>")
            << unpacked << message("tablo_acilmis_boyut_asildi", {{QStringLiteral("mb"), "1"}});
        // The sheet itself is tiny here, so the cap has to hold for the shared strings part as
        // well.
        QTest::newRow("shared strings unpacking past the cap")
            << XlsxBuilder(rowsBook(2))
                   .setSharedStringItems({"<t>" + QByteArray(2 * 1024 * 1024, 'x') + "</t>"})
                   .bytes()
            << unpacked << message("tablo_acilmis_boyut_asildi", {{QStringLiteral("mb"), "1"}});
    }

    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(SheetLimits, limits);
        QFETCH(QString, error);

        const SheetReadResult result = media::readFirstSheet(writeBytes(bytes), limits);
        QCOMPARE(result.error, error);
        // A refusal must not leave behind rows that were read before the trouble was found.
        QVERIFY(result.rows.isEmpty());
    }

    void missingFileRefused()
    {
        const SheetReadResult result =
            media::readFirstSheet(m_dir.filePath(QStringLiteral("yok.xlsx")));
        QCOMPARE(result.error, message("tablo_dosya_acilamadi"));
    }

    // The reader is chosen by the first bytes, not by the name.
    void readerChosenByContent()
    {
        const QString xlsxNamedXls = writeBytes(rowsBook(1).bytes());
        // The new name ends in .xlsx.xls, so a choice by extension would take the wrong reader.
        QVERIFY(QFile::rename(xlsxNamedXls, xlsxNamedXls + u".xls"));
        const auto zip = media::sheetReaderFor(xlsxNamedXls + u".xls");
        QVERIFY(dynamic_cast<media::XlsxSheetReader *>(zip.get()));
        QVERIFY(media::readFirstSheet(xlsxNamedXls + u".xls").ok());

        // The 8 bytes of the signature and 504 zeros make 512, the size of a compound file's
        // header. There is no workbook behind it, so the reader is chosen here but not used.
        const auto compound = media::sheetReaderFor(
            writeBytes(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0')));
        QVERIFY(dynamic_cast<media::XlsSheetReader *>(compound.get()));

        // Two letters are not the whole ZIP signature. No reader is chosen for such a short file,
        // nor for one that does not exist.
        QVERIFY(!media::sheetReaderFor(writeBytes("PK")));
        QVERIFY(!media::sheetReaderFor(m_dir.filePath(QStringLiteral("yok.xlsx"))));
    }

    void plainDecimalText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("plain"); // null: not a number

        // A null string, which the test tells apart from an empty one, marks the texts that must
        // be refused.
        const QString none;
        // Trace of 123.456E-1: the point moves one place to the left and gives 12.3456. Leading
        // and trailing zeros go, so 007.50 becomes 7.5, and a zero loses its sign. Exponents are
        // accepted up to 400, which allows "1" with 400 zeros, while 401 in either direction is
        // refused, so that a few characters cannot ask for an endless text.
        const QList<std::pair<const char *, QString>> rows = {
            {"12.5", "12.5"},
            {"12345", "12345"},
            {"1.2345E4", "12345"},
            {"1.5E-3", "0.0015"},
            {"1e-2", "0.01"},
            {"1E+2", "100"},
            {"-0.25", "-0.25"},
            {"+5", "5"},
            {"007.50", "7.5"},
            {".5", "0.5"},
            {"5.", "5"},
            {" 7 ", "7"},
            {"0.000", "0"},
            {"-0.0", "0"},
            {"0E-5", "0"},
            {"-1.5E1", "-15"},
            {"123.456E-1", "12.3456"},
            {"1E400", "1" + QString(400, u'0')},
            {"", none},
            {"-", none},
            {".", none},
            {"1,5", none},
            {"1.2.3", none},
            {"1e", none},
            {"1e+", none},
            {"--1", none},
            {"0x10", none},
            {"INF", none},
            {"NaN", none},
            {"1E401", none},
            {"1E-401", none},
            {"1 000", none},
            {"١٢", none},
        };
        // A data row needs a visible name, so the empty text gets one. The texts are read as UTF-8
        // because the last one has digits outside ASCII, which must not pass as a number.
        for (const auto &[stored, plain] : rows)
            QTest::newRow(stored[0] ? stored : "empty") << QString::fromUtf8(stored) << plain;
        // The 16 digits after the point use up 16 of the 308 places, which leaves 292 zeros to
        // append.
        QTest::newRow("largest double") << QStringLiteral("1.7976931348623157E308")
                                        << QString(u"17976931348623157" + QString(292, u'0'));
    }

    void plainDecimalText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, plain);
        const std::optional<QString> made = media::plainDecimalText(stored);
        if (plain.isNull()) {
            // On a wrong acceptance this prints what the text was turned into.
            QVERIFY2(!made, qPrintable(made.value_or(QString())));
            return;
        }
        // Has to come before the value is taken out of the optional.
        QVERIFY(made);
        QCOMPARE(*made, plain);
    }

    // Moving the point never changes the value: any double's shortest round-trip text and its
    // 17-digit form both read back, in plain notation, as the same double.
    void plainDecimalTextKeepsTheValue()
    {
        // The fixed seed gives the same 5000 values on every run, so a failure can be repeated.
        QRandomGenerator random(24);
        for (int i = 0; i < 5000; ++i) {
            // A factor between -0.5 and 0.5 times a power of ten from -20 to 19: both signs, long
            // fractions and numbers without any.
            const double value =
                (random.generateDouble() - 0.5) * std::pow(10.0, int(random.bounded(40)) - 20);
            // The first form may come with or without an exponent. The second always has one, with
            // one digit before the point and 16 after it.
            for (const QString &stored :
                 {QString::number(value, 'g', QLocale::FloatingPointShortest),
                  QString::number(value, 'E', 16)}) {
                const std::optional<QString> plain = media::plainDecimalText(stored);
                QVERIFY2(plain, qPrintable(stored));
                QVERIFY2(!plain->contains(u'e') && !plain->contains(u'E'), qPrintable(*plain));
                bool ok = false;
                QCOMPARE(plain->toDouble(&ok), stored.toDouble());
                QVERIFY(ok);
            }
        }
    }

    void progressAndStopping()
    {
        // 5500 data rows and the header make 5501 rows.
        const QString path = write(rowsBook(5500));
        QList<int> told;
        const SheetReadResult whole = media::readFirstSheet(path, {}, [&told](int rowsRead) {
            told.append(rowsRead);
            return true;
        });
        QVERIFY2(whole.ok(), qPrintable(whole.error));
        QCOMPARE(whole.rows.size(), 5501);
        // The last cell shows that nothing was lost or moved over the whole length: row 5501 holds
        // 5501.25.
        QCOMPARE(cellAt(whole, 5500, 2), number("5501.25"));
        QVERIFY2(told.size() >= 5, qPrintable(QString::number(told.size())));
        QVERIFY(std::is_sorted(told.cbegin(), told.cend()));
        // The 501 rows after the last full thousand are not told to the callback, so a caller must
        // not wait for the total here.
        QCOMPARE(told.last(), 5000);

        int calls = 0;
        const SheetReadResult stopped =
            media::readFirstSheet(path, {}, [&calls](int) { return ++calls < 2; });
        QCOMPARE(stopped.error, message("tablo_okuma_durduruldu"));
        QVERIFY(stopped.rows.isEmpty());
        QCOMPARE(calls, 2);
    }

    void readsInTheBackground()
    {
        QFuture<SheetReadResult> future = media::readFirstSheetInBackground(write(rowsBook(3000)));
        QFutureWatcher<SheetReadResult> watcher;
        // The spy is connected before the future is set, so the signal cannot be missed even when
        // the reading is already over. The watcher delivers it through the event loop, which
        // wait() keeps running.
        QSignalSpy finished(&watcher, &QFutureWatcherBase::finished);
        watcher.setFuture(future);
        QVERIFY(finished.wait(20000));
        QCOMPARE(future.resultCount(), 1);
        QVERIFY2(future.result().ok(), qPrintable(future.result().error));
        QCOMPARE(future.result().rows.size(), 3001);
        // Unlike the callback, the future's progress ends at the full number of rows, header
        // included.
        QCOMPARE(future.progressValue(), 3001);

        // Messages made on the worker are the catalogue's texts.
        QFuture<SheetReadResult> refused =
            media::readFirstSheetInBackground(writeBytes("bir tablo değil"));
        // Blocks until the worker is done; no event loop is needed, since the result is taken from
        // the future itself.
        refused.waitForFinished();
        QCOMPARE(refused.result().error, message("tablo_bicim_tanimsiz"));
    }

    void backgroundReadingStopsWhenCancelled()
    {
        // Large enough that the reading should still be under way, or not yet begun, when cancel()
        // is called right after the start.
        constexpr int kRows = 60000;
        QFuture<SheetReadResult> future = media::readFirstSheetInBackground(write(rowsBook(kRows)));
        // Cancelling just marks the future; the worker has to notice the mark and stop by itself.
        future.cancel();
        QFutureWatcher<SheetReadResult> watcher;
        QSignalSpy finished(&watcher, &QFutureWatcherBase::finished);
        watcher.setFuture(future);
        // Either the worker has already ended, or the signal tells when it does. Checking the
        // progress before that could look at a reading still in motion.
        QVERIFY(future.isFinished() || finished.wait(20000));
        QVERIFY(future.isCanceled());
        // A cancelled reading delivers no result at all, not even an error, so callers must check
        // for cancellation before they ask for result().
        QCOMPARE(future.resultCount(), 0);
        // Progress short of the full count shows that the work really stopped and was not merely
        // finished and discarded.
        QVERIFY2(future.progressValue() < kRows,
                 qPrintable(QString::number(future.progressValue())));
    }
};

// The application object made here provides the event loop on which the watchers in the background
// tests depend.
QTEST_MAIN(TestSheetReaderXlsx)
#include "tst_sheet_reader_xlsx.moc"
