#include "media/sheet/xlsx_sheet_reader.h"

#include "core/zip/zip_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QUrl>
#include <QXmlStreamReader>

namespace media {

namespace {

Q_LOGGING_CATEGORY(lcXlsx, "stravon.media.sheet.xlsx")

// Beyond this a number cannot come from a spreadsheet (a double ends near 1E308 and 1E-324);
// it also bounds the zeros that moving the point may write.
constexpr int kMaxExponent = 400;
// The workbook part and the relationship parts are small in any real file; they have a cap of
// their own so that they cannot eat the budget of the sheet.
constexpr qint64 kMaxSmallPartBytes = 16LL * 1024 * 1024;
constexpr qint64 kMiB = 1024 * 1024;
// Excel's last column is XFD; seven letters keep the arithmetic far from overflow.
constexpr int kMaxColumnLetters = 7;

const QString kDefaultWorkbook = QStringLiteral("xl/workbook.xml");

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

//! True when `text` is already what plainDecimalText makes of it, so a typical number cell
//! ("12345", "12.5", "-0.25") costs no second string.
bool isPlainDecimal(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && text[i] == u'-')
        ++i;
    const qsizetype intStart = i;
    while (i < n && isDigit(text[i]))
        ++i;
    const qsizetype intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && text[intStart] == u'0'))
        return false;
    if (i == n)
        return !(text[intStart] == u'0' && intStart == 1); // "-0" becomes "0"
    if (text[i] != u'.')
        return false;
    ++i;
    const qsizetype fracStart = i;
    while (i < n && isDigit(text[i]))
        ++i;
    return i == n && i > fracStart && text[n - 1] != u'0';
}

QString numberText(const QString &stored, bool *ok)
{
    if (isPlainDecimal(stored)) {
        *ok = true;
        return stored;
    }
    std::optional<QString> plain = plainDecimalText(stored);
    *ok = plain.has_value();
    return plain ? *plain : QString();
}

//! Undoes the "_xHHHH_" escapes with which the format stores characters XML cannot carry (and
//! "_x005F_" for a literal underscore before such a sequence).
QString decodeEscapes(QString text)
{
    if (!text.contains(u"_x"))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool hex = false;
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&hex, 16);
            if (hex) {
                out += QChar(char16_t(code));
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

//! Passes an archive entry on to the XML reader, counting what it hands over and failing once
//! the count passes its cap: the declared size of an entry is not to be trusted.
class CappedEntry final : public QIODevice
{
public:
    CappedEntry(QIODevice *inner, qint64 cap)
        : m_inner(inner)
        , m_cap(cap)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    bool overCap() const { return m_overCap; }
    bool readFailed() const { return m_readFailed; }
    qint64 bytesRead() const { return m_read; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_overCap || m_readFailed)
            return -1;
        const qint64 count = m_inner->read(data, maxSize);
        if (count < 0) {
            m_readFailed = true;
            return -1;
        }
        m_read += count;
        if (m_read > m_cap) {
            m_overCap = true;
            return -1;
        }
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_inner;
    qint64 m_cap;
    qint64 m_read = 0;
    bool m_overCap = false;
    bool m_readFailed = false;
};

//! One part of the package open for reading.
struct OpenPart
{
    std::unique_ptr<core::ZipEntryDevice> file;
    std::unique_ptr<CappedEntry> device;
};

//! Appends the text of the element the reader stands on (<v>, <t>) and leaves the reader on
//! its end. Read from the reader's own buffer: no text is copied twice.
void appendElementText(QXmlStreamReader &xml, QString &text)
{
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters || token == QXmlStreamReader::EntityReference)
            text += xml.text();
        else if (token == QXmlStreamReader::EndElement)
            return;
        else if (token == QXmlStreamReader::StartElement)
            xml.skipCurrentElement();
    }
}

//! The text of a rich or plain string element (<si>, <is>) the reader stands on: the text of
//! its <t> elements, runs joined, phonetic guides left out.
QString readStringItem(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name == u"t")
                appendElementText(xml, text);
            else if (name == u"r")
                ++depth;
            else
                xml.skipCurrentElement(); // rPr, rPh, phoneticPr, extLst
        } else if (token == QXmlStreamReader::EndElement) {
            if (--depth == 0)
                break;
        }
    }
    return decodeEscapes(std::move(text));
}

//! The value of the attribute `name` (without prefix); empty when there is none. Compared as
//! UTF-16 on purpose: QXmlStreamAttributes' Latin-1 lookup made a sheet cost about three
//! times its bare parse (bench/bench_sheet_reader), this one 1.1 to 1.3 times.
QStringView attributeValue(const QXmlStreamAttributes &attributes, QStringView name)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.qualifiedName() == name)
            return attribute.value();
    }
    return {};
}

//! The attribute `id` of the relationships namespace (r:id), whatever its prefix.
QString relationshipId(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.name() == u"id" && attribute.namespaceUri().contains(u"relationships"))
            return attribute.value().toString();
    }
    return {};
}

//! A relationship's target as a part name of the package, relative to the folder of the part
//! that holds the relationship; empty when it leaves the package.
QString resolveTarget(const QString &sourceFolder, const QString &target)
{
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    const QString joined = decoded.startsWith(u'/')
                               ? decoded.mid(1)
                               : (sourceFolder.isEmpty() ? decoded : sourceFolder + u'/' + decoded);
    const QString clean = QDir::cleanPath(joined);
    if (clean.isEmpty() || clean.startsWith(u"..") || clean.startsWith(u'/'))
        return {};
    return clean;
}

//! The relationships part of `partName` ("xl/workbook.xml" → "xl/_rels/workbook.xml.rels").
QString relationshipsPartOf(const QString &partName)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : partName.left(slash + 1);
    return folder + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
}

QString folderOf(const QString &partName)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    return slash < 0 ? QString() : partName.left(slash);
}

struct Relationship
{
    QString type;
    QString target;
    bool external = false;
};

enum class CellKind { number, shared, inlineText, text, boolean, error };

//! One reading of one file: the package, the caps and what has been read so far.
class XlsxRead
{
public:
    XlsxRead(const QString &path, const SheetLimits &limits, const SheetProgress &progress)
        : m_zip(path)
        , m_limits(limits)
        , m_progress(progress)
    {}

    SheetReadResult run()
    {
        SheetReadResult result;
        if (!readAll())
            result.error = sheetMessage(m_errorKey, m_errorArgs);
        else
            result.rows = std::move(m_rows);
        return result;
    }

private:
    bool readAll()
    {
        if (!m_zip.open()) {
            qCDebug(lcXlsx) << "not a readable zip archive, error" << m_zip.error();
            return fail(QStringLiteral("tablo_dosya_bozuk"));
        }
        QString workbook;
        if (!findWorkbook(&workbook))
            return false;
        QString sheetPart;
        QString sharedStringsPart;
        if (!readWorkbook(workbook, &sheetPart, &sharedStringsPart))
            return false;
        if (!sharedStringsPart.isEmpty() && !readSharedStrings(sharedStringsPart))
            return false;
        return readSheet(sheetPart);
    }

    bool fail(const QString &key, QHash<QString, QString> args = {})
    {
        if (m_errorKey.isEmpty()) {
            m_errorKey = key;
            m_errorArgs = std::move(args);
        }
        return false;
    }

    bool failUnpackedCap()
    {
        return fail(QStringLiteral("tablo_acilmis_boyut_asildi"),
                    {{QStringLiteral("mb"), QString::number(m_limits.maxUnpackedBytes / kMiB)}});
    }

    //! The failure of a part whose XML reading stopped: past a cap, a damaged archive entry or
    //! XML that is not well formed.
    bool failPart(const QXmlStreamReader &xml, const CappedEntry &device, const QString &part,
                  bool sharedBudget)
    {
        if (device.overCap()) {
            if (sharedBudget)
                return failUnpackedCap();
            return fail(QStringLiteral("tablo_dosya_bozuk"));
        }
        if (device.readFailed()) {
            qCDebug(lcXlsx) << "archive entry cannot be inflated:" << part;
            return fail(QStringLiteral("tablo_dosya_bozuk"));
        }
        qCDebug(lcXlsx) << "malformed XML in" << part << "line" << xml.lineNumber() << "-"
                        << xml.errorString();
        return fail(QStringLiteral("tablo_icerik_bozuk"),
                    {{QStringLiteral("part"), part},
                     {QStringLiteral("line"), QString::number(xml.lineNumber())}});
    }

    //! Opens `part` for reading with at most `cap` unpacked bytes; false (with the reason set)
    //! when the package has no such part or it cannot be read.
    bool open(const QString &part, qint64 cap, OpenPart *opened, bool *missing = nullptr)
    {
        if (!m_zip.goToEntry(part, Qt::CaseInsensitive)) {
            if (missing) {
                *missing = true;
                return false;
            }
            qCDebug(lcXlsx) << "the package lacks the part" << part;
            return fail(QStringLiteral("tablo_dosya_bozuk"));
        }
        opened->file = m_zip.openCurrentEntry();
        if (!opened->file) {
            qCDebug(lcXlsx) << "cannot open the part" << part << "error" << m_zip.error();
            return fail(QStringLiteral("tablo_dosya_bozuk"));
        }
        opened->device = std::make_unique<CappedEntry>(opened->file.get(), cap);
        return true;
    }

    //! The relationships of `partName`, by id; an absent relationships part is no relationship.
    bool readRelationships(const QString &partName, QHash<QString, Relationship> *relationships)
    {
        const QString relsPart = relationshipsPartOf(partName);
        OpenPart part;
        bool missing = false;
        if (!open(relsPart, std::min(kMaxSmallPartBytes, m_limits.maxUnpackedBytes), &part,
                  &missing))
            return missing && m_errorKey.isEmpty();
        QXmlStreamReader xml(part.device.get());
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::DTD)
                return failPart(xml, *part.device, relsPart, false);
            if (token != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            Relationship relationship;
            relationship.type = attributeValue(attributes, u"Type").toString();
            relationship.target = attributeValue(attributes, u"Target").toString();
            relationship.external = attributeValue(attributes, u"TargetMode")
                                        .compare(u"External", Qt::CaseInsensitive) == 0;
            relationships->insert(attributeValue(attributes, u"Id").toString(), relationship);
        }
        if (xml.hasError())
            return failPart(xml, *part.device, relsPart, false);
        return true;
    }

    //! The workbook part, named by the package's office-document relationship.
    bool findWorkbook(QString *workbook)
    {
        QHash<QString, Relationship> relationships;
        if (!readRelationships(QString(), &relationships))
            return false;
        for (const Relationship &relationship : std::as_const(relationships)) {
            if (relationship.type.endsWith(u"/officeDocument") && !relationship.external) {
                *workbook = resolveTarget(QString(), relationship.target);
                if (workbook->isEmpty())
                    return fail(QStringLiteral("tablo_dosya_bozuk"));
                return true;
            }
        }
        *workbook = kDefaultWorkbook;
        return true;
    }

    //! The part of the first sheet in the workbook's own order, and the shared strings part.
    bool readWorkbook(const QString &workbook, QString *sheetPart, QString *sharedStringsPart)
    {
        QString firstSheetId;
        bool sheetFound = false;
        {
            OpenPart part;
            if (!open(workbook, std::min(kMaxSmallPartBytes, m_limits.maxUnpackedBytes), &part))
                return false;
            QXmlStreamReader xml(part.device.get());
            bool inSheets = false;
            while (!xml.atEnd() && !sheetFound) {
                const QXmlStreamReader::TokenType token = xml.readNext();
                if (token == QXmlStreamReader::DTD)
                    return failPart(xml, *part.device, workbook, false);
                if (token != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == u"sheets") {
                    inSheets = true;
                } else if (inSheets && xml.name() == u"sheet") {
                    firstSheetId = relationshipId(xml.attributes());
                    sheetFound = true;
                }
            }
            if (!sheetFound && xml.hasError())
                return failPart(xml, *part.device, workbook, false);
        }
        if (!sheetFound)
            return fail(QStringLiteral("tablo_sayfa_yok"));

        QHash<QString, Relationship> relationships;
        if (!readRelationships(workbook, &relationships))
            return false;
        const auto sheet = relationships.constFind(firstSheetId);
        if (firstSheetId.isEmpty() || sheet == relationships.constEnd() || sheet->external) {
            qCDebug(lcXlsx) << "the first sheet has no relationship in the package";
            return fail(QStringLiteral("tablo_dosya_bozuk"));
        }
        const QString folder = folderOf(workbook);
        *sheetPart = resolveTarget(folder, sheet->target);
        if (sheetPart->isEmpty())
            return fail(QStringLiteral("tablo_dosya_bozuk"));
        for (const Relationship &relationship : std::as_const(relationships)) {
            if (relationship.type.endsWith(u"/sharedStrings") && !relationship.external) {
                *sharedStringsPart = resolveTarget(folder, relationship.target);
                break;
            }
        }
        return true;
    }

    bool keepGoing(int rowsRead)
    {
        if (m_progress && !m_progress(rowsRead))
            return fail(QStringLiteral("tablo_okuma_durduruldu"));
        return true;
    }

    bool readSharedStrings(const QString &partName)
    {
        OpenPart part;
        bool missing = false;
        // A table the package lacks is an empty one: a cell that refers to it is then the fault.
        if (!open(partName, m_limits.maxUnpackedBytes, &part, &missing))
            return missing && m_errorKey.isEmpty();
        QXmlStreamReader xml(part.device.get());
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::DTD)
                return failPart(xml, *part.device, partName, true);
            if (token == QXmlStreamReader::StartElement && xml.name() == u"si") {
                m_sharedStrings.append(readStringItem(xml));
                if (m_sharedStrings.size() % kSheetProgressEveryRows == 0 && !keepGoing(0))
                    return false;
            }
        }
        if (xml.hasError())
            return failPart(xml, *part.device, partName, true);
        m_unpackedUsed = part.device->bytesRead();
        return true;
    }

    bool readSheet(const QString &partName)
    {
        OpenPart part;
        if (!open(partName, m_limits.maxUnpackedBytes - m_unpackedUsed, &part))
            return false;
        QXmlStreamReader xml(part.device.get());
        bool inData = false;
        int rowElements = 0;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (!inData) {
                    inData = xml.name() == u"sheetData";
                    continue;
                }
                const QStringView name = xml.name();
                if (name == u"c") {
                    if (!readCell(xml))
                        return m_errorKey.isEmpty() ? failPart(xml, *part.device, partName, true)
                                                    : false;
                } else if (name == u"row") {
                    if (!startRow(xml))
                        return false;
                } else {
                    xml.skipCurrentElement();
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (!inData)
                    continue;
                const QStringView name = xml.name();
                if (name == u"row" && ++rowElements % kSheetProgressEveryRows == 0 &&
                    !keepGoing(int(m_rows.size())))
                    return false;
                // Nothing after the cells matters (merged ranges, print settings, ...).
                if (name == u"sheetData")
                    return true;
            } else if (token == QXmlStreamReader::DTD) {
                return failPart(xml, *part.device, partName, true);
            }
        }
        if (xml.hasError())
            return failPart(xml, *part.device, partName, true);
        return true;
    }

    bool startRow(const QXmlStreamReader &xml)
    {
        const QXmlStreamAttributes attributes = xml.attributes();
        const QStringView number = attributeValue(attributes, u"r");
        m_nextColumn = 0;
        if (number.isEmpty()) {
            ++m_row;
            return true;
        }
        bool ok = false;
        const qint64 row = number.toLongLong(&ok);
        if (!ok || row < 1)
            return fail(QStringLiteral("tablo_dosya_bozuk"));
        m_row = row;
        return true;
    }

    //! The column of a cell reference ("C7" → 2); -1 when it names none.
    static qint64 columnOf(QStringView reference)
    {
        qint64 column = 0;
        int letters = 0;
        for (const QChar c : reference) {
            const char16_t u = c.toUpper().unicode();
            if (u < u'A' || u > u'Z')
                break;
            if (++letters > kMaxColumnLetters)
                return -1;
            column = column * 26 + (u - u'A' + 1);
        }
        return letters == 0 ? -1 : column - 1;
    }

    //! Reads the cell the reader stands on and places it in its row and column. False with the
    //! reason set when a cap or a wrong value stops the reading, false without one on bad XML.
    bool readCell(QXmlStreamReader &xml)
    {
        if (m_row < 1)
            return fail(QStringLiteral("tablo_dosya_bozuk")); // a cell outside any row
        qint64 column = m_nextColumn;
        CellKind kind = CellKind::number;
        {
            // The attributes are let go before reading on: holding them would make the XML
            // reader copy its buffer.
            const QXmlStreamAttributes attributes = xml.attributes();
            const QStringView reference = attributeValue(attributes, u"r");
            if (!reference.isEmpty()) {
                column = columnOf(reference);
                if (column < 0)
                    return fail(QStringLiteral("tablo_dosya_bozuk"));
            }
            const QStringView type = attributeValue(attributes, u"t");
            if (type.isEmpty() || type == u"n")
                kind = CellKind::number;
            else if (type == u"s")
                kind = CellKind::shared;
            else if (type == u"inlineStr")
                kind = CellKind::inlineText;
            else if (type == u"b")
                kind = CellKind::boolean;
            else if (type == u"e")
                kind = CellKind::error;
            else
                kind = CellKind::text; // "str" (a formula's text), "d" (an ISO date)
        }
        m_nextColumn = column + 1;

        QString value;
        bool hasValue = false;
        QString inlineText;
        bool hasInline = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                const QStringView name = xml.name();
                if (name == u"v") {
                    appendElementText(xml, value);
                    hasValue = true;
                } else if (name == u"is") {
                    inlineText = readStringItem(xml);
                    hasInline = true;
                } else {
                    xml.skipCurrentElement(); // the formula, extensions
                }
            } else if (token == QXmlStreamReader::EndElement) {
                break;
            }
        }
        if (xml.hasError())
            return false;

        SheetCell cell;
        switch (kind) {
        case CellKind::inlineText:
            if (hasInline && !inlineText.isEmpty())
                cell = {SheetCell::Type::text, std::move(inlineText)};
            break;
        case CellKind::shared:
            if (hasValue && !value.trimmed().isEmpty()) {
                bool ok = false;
                const qint64 index = value.trimmed().toLongLong(&ok);
                if (!ok || index < 0 || index >= m_sharedStrings.size()) {
                    qCDebug(lcXlsx) << "a cell refers to a shared string that does not exist";
                    return fail(QStringLiteral("tablo_dosya_bozuk"));
                }
                if (!m_sharedStrings.at(index).isEmpty())
                    cell = {SheetCell::Type::text, m_sharedStrings.at(index)};
            }
            break;
        case CellKind::text:
            if (hasValue && !value.isEmpty())
                cell = {SheetCell::Type::text, decodeEscapes(std::move(value))};
            break;
        case CellKind::boolean:
            if (hasValue && !value.trimmed().isEmpty()) {
                const QString flag = value.trimmed();
                const bool on = flag == u"1" || flag.compare(u"true", Qt::CaseInsensitive) == 0;
                cell = {SheetCell::Type::boolean, on ? QStringLiteral("1") : QStringLiteral("0")};
            }
            break;
        case CellKind::error:
            if (hasValue && !value.isEmpty())
                cell = {SheetCell::Type::error, std::move(value)};
            break;
        case CellKind::number:
            if (hasValue && !value.trimmed().isEmpty()) {
                bool ok = false;
                QString text = numberText(value, &ok);
                if (!ok) {
                    qCDebug(lcXlsx) << "a number cell holds no number";
                    return fail(QStringLiteral("tablo_dosya_bozuk"));
                }
                cell = {SheetCell::Type::number, std::move(text)};
            }
            break;
        }
        if (cell.isEmpty())
            return true;
        return place(std::move(cell), column);
    }

    bool place(SheetCell cell, qint64 column)
    {
        if (m_row > m_limits.maxRows)
            return fail(QStringLiteral("tablo_satir_siniri"),
                        {{QStringLiteral("count"), QString::number(m_limits.maxRows)}});
        if (column >= m_limits.maxColumns)
            return fail(QStringLiteral("tablo_sutun_siniri"),
                        {{QStringLiteral("count"), QString::number(m_limits.maxColumns)}});
        if (m_rows.size() < m_row)
            m_rows.resize(m_row);
        SheetRow &row = m_rows[m_row - 1];
        if (row.size() <= column) {
            // Rows of a sheet tend to have as many cells as the one before: room for that many
            // at once rather than a new allocation per cell.
            if (row.capacity() <= column)
                row.reserve(std::max<qsizetype>(m_widthHint, column + 1));
            row.resize(column + 1);
            m_widthHint = std::max<qsizetype>(m_widthHint, row.size());
        }
        row[column] = std::move(cell);
        return true;
    }

    core::ZipReader m_zip;
    const SheetLimits &m_limits;
    const SheetProgress &m_progress;
    QStringList m_sharedStrings;
    qint64 m_unpackedUsed = 0;
    QList<SheetRow> m_rows;
    qint64 m_row = 0;          // the sheet row being read, from 1; 0 before the first
    qint64 m_nextColumn = 0;   // where a cell without a reference goes
    qsizetype m_widthHint = 1; // the widest row so far
    QString m_errorKey;
    QHash<QString, QString> m_errorArgs;
};

} // namespace

std::optional<QString> plainDecimalText(QStringView stored)
{
    const QStringView text = stored.trimmed();
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    QString digits;
    digits.reserve(n);
    qsizetype integerDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            digits += c;
            if (!point)
                ++integerDigits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.isEmpty())
        return std::nullopt;
    qint64 exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        const qsizetype start = i;
        for (; i < n && isDigit(text[i]); ++i) {
            exponent = exponent * 10 + (text[i].unicode() - u'0');
            if (exponent > kMaxExponent)
                return std::nullopt;
        }
        if (i == start)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    // The significant digits are digits[first, last); the point stands before digits[pointAt].
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    if (first == digits.size())
        return QStringLiteral("0");
    qsizetype last = digits.size();
    while (digits[last - 1] == u'0')
        --last;
    const qint64 pointAt = integerDigits + exponent;
    const QStringView all(digits);

    QString out;
    out.reserve(digits.size() + 3);
    if (negative)
        out += u'-';
    if (pointAt <= first) {
        out += QStringLiteral("0.");
        out += QString(qsizetype(first - pointAt), u'0');
        out += all.sliced(first, last - first);
    } else if (pointAt >= last) {
        out += all.sliced(first, last - first);
        out += QString(qsizetype(pointAt - last), u'0');
    } else {
        out += all.sliced(first, qsizetype(pointAt) - first);
        out += u'.';
        out += all.sliced(qsizetype(pointAt), last - qsizetype(pointAt));
    }
    return out;
}

SheetReadResult XlsxSheetReader::readFirstSheet(const QString &path, const SheetLimits &limits,
                                                const SheetProgress &progress) const
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {{}, sheetMessage(QStringLiteral("tablo_dosya_acilamadi"))};
    if (info.size() > limits.maxFileBytes)
        return {
            {},
            sheetMessage(QStringLiteral("tablo_dosya_cok_buyuk"),
                         {{QStringLiteral("mb"), QString::number(limits.maxFileBytes / kMiB)}})};
    return XlsxRead(path, limits, progress).run();
}

} // namespace media
