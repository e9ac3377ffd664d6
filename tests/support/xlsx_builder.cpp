/*
 * Assembles .xlsx packages from XML fragments. Cells become rows, rows a worksheet's XML, and that
 * XML is handed to the builder as finished bytes, so later changes to the sheet object do not
 * reach it. The package is put together only on request: parts() generates the standard parts and
 * applies replacements and removals, bytes() zips the result and write() saves it. Cell markup and
 * raw parts are not checked, which lets callers describe unusual or broken files too.
 */
#include "support/xlsx_builder.h"

#include "support/zip_writer.h"

#include <QFile>
#include <algorithm>

namespace testsupport {

namespace {

const QByteArray kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const QByteArray kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves both as the namespace of the `r:` prefix and as the stem of relationship types, such as
// this plus "/worksheet".
const QByteArray kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray kPackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// Everything goes in as given, so text must be escaped before it gets here. An empty reference or
// type leaves its attribute out, which describes a cell without a stated position or with the
// default type.
QByteArray cellXml(const XlsxCell &cell)
{
    QByteArray xml = "<c";
    if (!cell.reference.isEmpty())
        xml += " r=\"" + cell.reference.toUtf8() + '"';
    if (!cell.type.isEmpty())
        xml += " t=\"" + cell.type.toUtf8() + '"';
    return xml + '>' + cell.inner + "</c>";
}

} // namespace

// The number is given as text and kept digit for digit, so a form such as "1E-3" reaches the file
// unchanged.
XlsxCell XlsxCell::number(const QString &reference, const QByteArray &stored)
{
    return {reference, {}, "<v>" + stored + "</v>"};
}

// The index counts from 0 in the list given to setSharedStrings() or setSharedStringItems(); it is
// not checked against that list.
XlsxCell XlsxCell::shared(const QString &reference, int index)
{
    return {reference, QStringLiteral("s"), "<v>" + QByteArray::number(index) + "</v>"};
}

XlsxCell XlsxCell::inlineText(const QString &reference, const QString &text)
{
    // `xml:space` keeps spaces at the ends of the text, which a reader may otherwise drop.
    return {reference, QStringLiteral("inlineStr"),
            "<is><t xml:space=\"preserve\">" + XlsxBuilder::escaped(text) + "</t></is>"};
}

// Nothing is calculated: the formula and its stored result are independent, and a leading "="
// would be written as part of the formula.
XlsxCell XlsxCell::formulaText(const QString &reference, const QString &formula,
                               const QString &result)
{
    return {reference, QStringLiteral("str"),
            "<f>" + XlsxBuilder::escaped(formula) + "</f><v>" + XlsxBuilder::escaped(result) +
                "</v>"};
}

XlsxCell XlsxCell::boolean(const QString &reference, bool value)
{
    return {reference, QStringLiteral("b"), value ? "<v>1</v>" : "<v>0</v>"};
}

XlsxCell XlsxCell::error(const QString &reference, const QString &code)
{
    return {reference, QStringLiteral("e"), "<v>" + XlsxBuilder::escaped(code) + "</v>"};
}

XlsxCell XlsxCell::raw(const QString &reference, const QString &type, const QByteArray &inner)
{
    return {reference, type, inner};
}

// A number below 1 writes a row without `r`, leaving its position to the reader. Rows appear in
// call order, and a repeated number gives a second row element.
XlsxSheetXml &XlsxSheetXml::row(int number, const QList<XlsxCell> &cells)
{
    if (number >= 1)
        m_rows += "<row r=\"" + QByteArray::number(number) + "\">";
    else
        m_rows += "<row>";
    for (const XlsxCell &cell : cells)
        m_rows += cellXml(cell);
    m_rows += "</row>";
    return *this;
}

XlsxSheetXml &XlsxSheetXml::rawRows(const QByteArray &xml)
{
    m_rows += xml;
    return *this;
}

// The elements around the rows stand in the order the worksheet schema demands, so a new one must
// go in its proper place.
QByteArray XlsxSheetXml::xml() const
{
    return kXmlHead + "<worksheet xmlns=\"" + kMainNs + "\" xmlns:r=\"" + kRelNs +
           "\"><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
           "<sheetFormatPr defaultRowHeight=\"15\"/><sheetData>" +
           m_rows +
           "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
           "header=\"0.3\" footer=\"0.3\"/></worksheet>";
}

// Without a number the sheet takes its place in the list, so the third gets 3. Numbers must differ
// between sheets, since each names a part and a relationship.
XlsxBuilder &XlsxBuilder::addSheet(const QString &name, const QByteArray &sheetXml, int partNumber)
{
    m_sheets.append({name, sheetXml, partNumber > 0 ? partNumber : int(m_sheets.size()) + 1});
    return *this;
}

XlsxBuilder &XlsxBuilder::setSharedStrings(const QStringList &texts)
{
    QList<QByteArray> items;
    for (const QString &text : texts)
        items.append("<t xml:space=\"preserve\">" + escaped(text) + "</t>");
    return setSharedStringItems(items);
}

// Items are the markup inside `<si>`, so rich text can be given. Both counts are the number of
// items, however many cells use them. Each call replaces the previous table.
XlsxBuilder &XlsxBuilder::setSharedStringItems(const QList<QByteArray> &items)
{
    QByteArray xml = kXmlHead + "<sst xmlns=\"" + kMainNs + "\" count=\"" +
                     QByteArray::number(items.size()) + "\" uniqueCount=\"" +
                     QByteArray::number(items.size()) + "\">";
    for (const QByteArray &item : items)
        xml += "<si>" + item + "</si>";
    m_sharedStrings = xml + "</sst>";
    return *this;
}

XlsxBuilder &XlsxBuilder::setPart(const QString &name, const QByteArray &bytes)
{
    m_replaced.insert(name, bytes);
    // Takes back an earlier dropPart() of this name; a dropPart() made after this call still wins.
    m_dropped.removeAll(name);
    return *this;
}

XlsxBuilder &XlsxBuilder::dropPart(const QString &name)
{
    m_dropped.append(name);
    return *this;
}

// Builds everything anew on each call, in a fixed order: sheets, shared strings, the closing of
// the collected lists, then the caller's changes.
QMap<QString, QByteArray> XlsxBuilder::parts() const
{
    QMap<QString, QByteArray> parts;
    QByteArray types = kXmlHead +
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                       "content-types\"><Default Extension=\"rels\" "
                       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/xl/workbook.xml\" "
                       "ContentType=\"application/vnd.openxmlformats-officedocument."
                       "spreadsheetml.sheet.main+xml\"/>";
    QByteArray sheets;
    // The workbook lists sheets as they were added, while the relationships follow part numbers.
    // With part 2 added before part 1, the workbook names rId12 then rId11, but the relationships
    // give rId11 first, so only a reader that follows the ids finds the right sheet.
    QList<Sheet> byPart = m_sheets;
    std::sort(byPart.begin(), byPart.end(),
              [](const Sheet &a, const Sheet &b) { return a.partNumber < b.partNumber; });
    QByteArray relationships;
    int sheetId = 1;
    for (const Sheet &sheet : m_sheets) {
        // Adding 10 keeps the sheets' ids at rId11 and above, clear of rId1, which the shared
        // strings use.
        sheets += "<sheet name=\"" + escaped(sheet.name) + "\" sheetId=\"" +
                  QByteArray::number(sheetId++) + "\" r:id=\"rId" +
                  QByteArray::number(sheet.partNumber + 10) + "\"/>";
    }
    for (const Sheet &sheet : byPart) {
        const QByteArray part = "worksheets/sheet" + QByteArray::number(sheet.partNumber) + ".xml";
        parts.insert(QStringLiteral("xl/") + QString::fromUtf8(part), sheet.xml);
        relationships += "<Relationship Id=\"rId" + QByteArray::number(sheet.partNumber + 10) +
                         "\" Type=\"" + kRelNs + "/worksheet\" Target=\"" + part + "\"/>";
        types += "<Override PartName=\"/xl/" + part +
                 "\" ContentType=\"application/vnd.openxmlformats-officedocument."
                 "spreadsheetml.worksheet+xml\"/>";
    }
    // An empty list of texts still makes a part, since its XML is not empty; only a builder never
    // given strings has none.
    if (!m_sharedStrings.isEmpty()) {
        parts.insert(QStringLiteral("xl/sharedStrings.xml"), m_sharedStrings);
        relationships += "<Relationship Id=\"rId1\" Type=\"" + kRelNs +
                         "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        types += "<Override PartName=\"/xl/sharedStrings.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml."
                 "sharedStrings+xml\"/>";
    }
    // Closed only here, because the sheets and the shared strings add to the list first.
    parts.insert(QStringLiteral("[Content_Types].xml"), types + "</Types>");
    parts.insert(QStringLiteral("_rels/.rels"),
                 kXmlHead + "<Relationships xmlns=\"" + kPackageRelNs +
                     "\"><Relationship Id=\"rId1\" Type=\"" + kRelNs +
                     "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    parts.insert(QStringLiteral("xl/workbook.xml"),
                 kXmlHead + "<workbook xmlns=\"" + kMainNs + "\" xmlns:r=\"" + kRelNs +
                     "\"><bookViews><workbookView/></bookViews><sheets>" + sheets +
                     "</sheets></workbook>");
    parts.insert(QStringLiteral("xl/_rels/workbook.xml.rels"),
                 kXmlHead + "<Relationships xmlns=\"" + kPackageRelNs + "\">" + relationships +
                     "</Relationships>");
    // Comes after the generated parts, so a replacement wins over them; removals follow and win
    // over both. Neither updates the content types or relationships, so a dropped sheet is still
    // referred to.
    for (auto it = m_replaced.constBegin(); it != m_replaced.constEnd(); ++it)
        parts.insert(it.key(), it.value());
    for (const QString &name : m_dropped)
        parts.remove(name);
    return parts;
}

QByteArray XlsxBuilder::bytes() const
{
    const QMap<QString, QByteArray> all = parts();
    // [Content_Types].xml first, as spreadsheet programs write it.
    QStringList names = all.keys();
    names.removeAll(QStringLiteral("[Content_Types].xml"));
    // Without this check a dropped content types part would come back as an empty entry.
    if (all.contains(QStringLiteral("[Content_Types].xml")))
        names.prepend(QStringLiteral("[Content_Types].xml"));
    QList<ZipFileEntry> entries;
    for (const QString &name : std::as_const(names))
        entries.append({name, all.value(name)});
    return zipArchive(entries);
}

bool XlsxBuilder::write(const QString &path) const
{
    const QByteArray package = bytes();
    // An empty archive counts as failure, and testing it before opening leaves an existing file
    // untouched.
    if (package.isEmpty())
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(package) == package.size();
}

// A text starting with "=" becomes a number, not a formula. The row {"Ad", "", "=5"} gives an
// inline text in A1, nothing in B1 and the number 5 in C1: empty texts are skipped, but the
// reference comes from the list position, so later cells do not move.
XlsxBuilder XlsxBuilder::table(const QList<QStringList> &rows)
{
    XlsxSheetXml sheet;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QList<XlsxCell> cells;
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const QString &text = rows[r][c];
            const QString reference = columnName(int(c)) + QString::number(r + 1);
            if (text.startsWith(u'='))
                cells.append(XlsxCell::number(reference, text.mid(1).toUtf8()));
            else if (!text.isEmpty())
                cells.append(XlsxCell::inlineText(reference, text));
        }
        sheet.row(int(r) + 1, cells);
    }
    XlsxBuilder builder;
    builder.addSheet(QStringLiteral("Sayfa1"), sheet.xml());
    return builder;
}

// Letters count from 1 to 26 with no zero, hence the `n - 1` in both places. Column 25 is "Z"; for
// column 27, n is 28, which gives "B", then n is 1, which gives "A" in front: "AB". A negative
// column gives an empty name.
QString XlsxBuilder::columnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// Replaces `<`, `>`, `&` and the double quote, but not the single quote, so attributes filled with
// it must be written in double quotes, as they are here.
QByteArray XlsxBuilder::escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace testsupport
