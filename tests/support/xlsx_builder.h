#pragma once

// Writes .xlsx files part by part (zipped by support/zip_writer.h), so tests, fuzz seeds and
// benchmarks need no spreadsheet program: the sheets as XML that the test spells out (or builds
// with XlsxSheetXml), and around them the parts a workbook needs ([Content_Types].xml,
// _rels/.rels, workbook.xml, its relationships and, when given, sharedStrings.xml). Any part can
// be replaced or left out to make a broken package.
//
//     testsupport::XlsxBuilder book;
//     book.setSharedStrings({QStringLiteral("Ad")});
//     book.addSheet(QStringLiteral("Liste"),
//                   testsupport::XlsxSheetXml()
//                       .row(1, {testsupport::XlsxCell::shared(QStringLiteral("A1"), 0)})
//                       .row(2, {testsupport::XlsxCell::number(QStringLiteral("C2"), "12.5")})
//                       .xml());
//     QVERIFY(book.write(path));

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace testsupport {

//! One <c> element of a sheet.
struct XlsxCell
{
    QString reference; //!< "C7"; empty writes a cell without reference
    QString type;      //!< the t attribute; empty writes none (a number)
    QByteArray inner;  //!< the XML inside <c>

    //! A number cell holding `stored` as its text ("12.5", "1.2345E4").
    static XlsxCell number(const QString &reference, const QByteArray &stored);
    //! A cell referring to shared string `index`.
    static XlsxCell shared(const QString &reference, int index);
    //! An inline string (t="inlineStr") with one <t>.
    static XlsxCell inlineText(const QString &reference, const QString &text);
    //! A formula with its text result (t="str").
    static XlsxCell formulaText(const QString &reference, const QString &formula,
                                const QString &result);
    static XlsxCell boolean(const QString &reference, bool value);
    //! A formula error such as "#DIV/0!" (t="e").
    static XlsxCell error(const QString &reference, const QString &code);
    //! Any cell: the t attribute and the inner XML as given.
    static XlsxCell raw(const QString &reference, const QString &type, const QByteArray &inner);
};

//! The XML of one worksheet part, row by row.
class XlsxSheetXml
{
public:
    //! Adds <row r="number"> with `cells`; a number below 1 writes the row without r.
    XlsxSheetXml &row(int number, const QList<XlsxCell> &cells);
    //! Adds XML inside <sheetData> as given.
    XlsxSheetXml &rawRows(const QByteArray &xml);
    //! The whole worksheet part.
    QByteArray xml() const;

private:
    QByteArray m_rows;
};

//! A workbook put together part by part.
class XlsxBuilder
{
public:
    //! Adds a sheet after the ones added before: the workbook lists its sheets in this order.
    //! `partNumber` names its part "xl/worksheets/sheet<partNumber>.xml" and its relationship
    //! "rId<partNumber + 10>"; by default the sheets are numbered 1, 2, ... in the order added.
    //! Relationships are written in part-number order, so giving the first sheet a higher
    //! number than the second makes workbook order, part names and relationship order differ.
    XlsxBuilder &addSheet(const QString &name, const QByteArray &sheetXml, int partNumber = 0);
    //! Writes xl/sharedStrings.xml with one plain <si><t> per text.
    XlsxBuilder &setSharedStrings(const QStringList &texts);
    //! Writes xl/sharedStrings.xml with these <si> items as given (rich runs, phonetics).
    XlsxBuilder &setSharedStringItems(const QList<QByteArray> &items);
    //! Replaces (or adds) the part `name` with `bytes`, after the generated parts are made.
    XlsxBuilder &setPart(const QString &name, const QByteArray &bytes);
    //! Leaves the part `name` out of the package.
    XlsxBuilder &dropPart(const QString &name);

    //! All parts by name, as they would be written.
    QMap<QString, QByteArray> parts() const;
    //! The package as bytes; empty when zipping fails.
    QByteArray bytes() const;
    //! Writes the package to `path`.
    bool write(const QString &path) const;

    //! A one-sheet workbook holding `rows` from A1 on: each text is an inline string, except
    //! texts that start with "=" that are written as numbers from the text after it ("=12.5").
    static XlsxBuilder table(const QList<QStringList> &rows);

    //! "A" for 0, "AB" for 27.
    static QString columnName(int column);
    //! Escapes text for XML content and attributes.
    static QByteArray escaped(const QString &text);

private:
    struct Sheet
    {
        QString name;
        QByteArray xml;
        int partNumber = 0;
    };
    QList<Sheet> m_sheets;
    QByteArray m_sharedStrings; // the whole part; empty when there is none
    QMap<QString, QByteArray> m_replaced;
    QStringList m_dropped;
};

} // namespace testsupport
