/*
 * Turns calls that add sheets and cells into the bytes of an .xls file. Each cell call encodes one
 * finished record and appends it to its sheet, widening that sheet's used range; shared texts go
 * into a table held by the workbook, so the sheets depend on the workbook that made them. Building
 * then writes the globals, appends each sheet's substream and patches its offset back into the
 * globals. The finished stream is last wrapped in a container whose sector tables are computed
 * from its length. Building changes no state, so it can be repeated, also after more cells were
 * added.
 */
#include "support/xls_builder.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace testsupport {

namespace {

// BIFF8 record types.
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kFilePass = 0x002F;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kBoolErr = 0x0205;

// The most data one record may carry: record() asserts it, and the shared string loop splits by
// it.
constexpr int kMaxRecordData = 8224;

// Compound File Binary constants (version 3).
constexpr int kSector = 512;
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
// The same bits as kFreeSector, but used for the links between directory entries, not for sectors.
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kMiniStreamCutoff = 4096;
// The header's 76 bytes of fields and these 109 four-byte slots fill exactly one 512-byte sector.
constexpr int kHeaderFatSlots = 109;

// The length is passed to append() because the bytes may hold zeros, which would end a C string
// early.
void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put64(QByteArray &out, quint64 value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    out.append(bytes, 8);
}

// Overwrites four bytes already in `out`; `at + 4` must not pass its end, as nothing grows here.
void set32(QByteArray &out, qsizetype at, quint32 value)
{
    qToLittleEndian(value, out.data() + at);
}

// True for an empty text too, which is then written in the compressed form.
bool fitsLatin1(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

// The characters of an XLUnicodeString after its length: the flags byte, then one byte per
// character when every one fits (the compressed form), else UTF-16LE.
QByteArray unicodeCharacters(const QString &text)
{
    // One character above 0xFF widens the whole string: "é" takes one byte alone, but two beside
    // "ş" (U+015F).
    QByteArray out;
    if (fitsLatin1(text)) {
        out.append(char(0x00));
        for (QChar c : text)
            out.append(char(c.unicode()));
    } else {
        out.append(char(0x01));
        for (QChar c : text)
            put16(out, c.unicode());
    }
    return out;
}

// The length counts UTF-16 units, not bytes: "Aş" becomes 02 00, the flags byte 01, then 41 00 5F
// 01. It must fit in 16 bits.
QByteArray unicodeString(const QString &text)
{
    QByteArray out;
    put16(out, quint16(text.size()));
    out.append(unicodeCharacters(text));
    return out;
}

// Like unicodeString() but with a one-byte length, so at most 255 units; BOUNDSHEET stores sheet
// names this way.
QByteArray shortUnicodeString(const QString &text)
{
    QByteArray out;
    out.append(char(quint8(text.size())));
    out.append(unicodeCharacters(text));
    return out;
}

// Opens a substream; `kind` is 0x0005 for the globals and 0x0010 for a sheet. The data is 16
// bytes.
QByteArray bof(quint16 kind)
{
    QByteArray data;
    put16(data, 0x0600); // BIFF8
    put16(data, kind);
    put16(data, 0x0DBB); // build
    put16(data, 0x07CC); // year
    put32(data, 0x00000000);
    put32(data, 0x00000006); // lowest BIFF version that can read the file: BIFF8
    return XlsBuilder::record(kBof, data);
}

// One 20-byte entry of the XF table. Cells refer to entries by position, so the order of the calls
// in workbookStream() matters, not anything written here.
QByteArray xf(quint16 format, bool style)
{
    QByteArray data;
    put16(data, 0);                       // font
    put16(data, format);                  // number format
    put16(data, style ? 0xFFF5 : 0x0001); // locked; a style XF has no parent
    data.append(char(0x20));              // bottom aligned
    data.append(char(0x00));
    data.append(char(0x00));
    data.append(char(style ? 0x00 : 0xF8));
    put32(data, 0);
    put32(data, 0);
    put16(data, 0x20C0);
    return XlsBuilder::record(kXf, data);
}

// The six bytes that begin the single-cell records here. Row and column are cut to 16 bits, so
// both must lie in 0 to 65535.
QByteArray cellHead(int row, int column, quint16 xfIndex)
{
    QByteArray out;
    put16(out, quint16(row));
    put16(out, quint16(column));
    put16(out, xfIndex);
    return out;
}

} // namespace

// --- XlsSheet ---

XlsSheet::XlsSheet(XlsBuilder *book, const QString &name)
    : m_book(book)
    , m_name(name)
{}

// Every typed cell passes through here, so the range for DIMENSIONS follows the records. Records
// stay in call order; nothing sorts them or replaces an earlier cell at the same place.
XlsSheet &XlsSheet::cell(quint16 type, int row, int column, const QByteArray &body)
{
    const auto r = quint32(row);
    const auto c = quint16(column);
    // The first cell sets the range outright. Taking the minimum with the initial zeros would pin
    // the range to A1, even for a sheet whose only cell is at row 5.
    if (!m_anyCell) {
        m_firstRow = m_lastRow = r;
        m_firstColumn = m_lastColumn = c;
        m_anyCell = true;
    } else {
        m_firstRow = qMin(m_firstRow, r);
        m_lastRow = qMax(m_lastRow, r);
        m_firstColumn = qMin(m_firstColumn, c);
        m_lastColumn = qMax(m_lastColumn, c);
    }
    m_records.append(XlsBuilder::record(type, body));
    return *this;
}

// Registers the text in the workbook while the cell is being added, so the order of these calls
// across all sheets decides the string indexes.
XlsSheet &XlsSheet::text(int row, int column, const QString &value)
{
    QByteArray body = cellHead(row, column, quint16(Format::general));
    put32(body, m_book->sharedStringIndex(value));
    return cell(kLabelSst, row, column, body);
}

XlsSheet &XlsSheet::label(int row, int column, const QString &value)
{
    return cell(kLabel, row, column,
                cellHead(row, column, quint16(Format::general)) + unicodeString(value));
}

XlsSheet &XlsSheet::number(int row, int column, double value, Format format)
{
    QByteArray body = cellHead(row, column, quint16(format));
    quint64 bits = 0;
    // Copies the bit pattern unchanged, so -0.0 and NaN keep their exact bits; 1.0 gives
    // 0x3FF0000000000000.
    std::memcpy(&bits, &value, sizeof bits);
    put64(body, bits);
    return cell(kNumber, row, column, body);
}

XlsSheet &XlsSheet::rk(int row, int column, quint32 rkValue, Format format)
{
    QByteArray body = cellHead(row, column, quint16(format));
    put32(body, rkValue);
    return cell(kRk, row, column, body);
}

// Does not use cellHead(), because in this record the format index is repeated before each value
// instead of standing once at the front.
XlsSheet &XlsSheet::mulRk(int row, int firstColumn, const QList<quint32> &rkValues)
{
    QByteArray body;
    put16(body, quint16(row));
    put16(body, quint16(firstColumn));
    for (quint32 value : rkValues) {
        put16(body, quint16(Format::general));
        put32(body, value);
    }
    // The record ends with its last column, inclusive: three values from column 2 on give 4.
    const int lastColumn = firstColumn + int(rkValues.size()) - 1;
    put16(body, quint16(lastColumn));
    // cell() counts only the first column into the range.
    cell(kMulRk, row, firstColumn, body);
    // The span's last column widens the range too.
    m_lastColumn = qMax(m_lastColumn, quint16(lastColumn));
    return *this;
}

XlsSheet &XlsSheet::boolErr(int row, int column, quint8 value, bool error)
{
    QByteArray body = cellHead(row, column, quint16(Format::general));
    body.append(char(value));
    body.append(char(error ? 1 : 0));
    return cell(kBoolErr, row, column, body);
}

// Goes around cell(), so the used range does not grow; call dimensions() when a raw cell record
// must be covered.
XlsSheet &XlsSheet::rawRecord(quint16 type, const QByteArray &data)
{
    m_records.append(XlsBuilder::record(type, data));
    return *this;
}

// Takes effect when the stream is built, so it wins over the cells whether they are added before
// or after.
XlsSheet &XlsSheet::dimensions(quint32 firstRow, quint32 lastRowPlusOne, quint16 firstColumn,
                               quint16 lastColumnPlusOne)
{
    m_dimensionsSet = true;
    m_dimFirstRow = firstRow;
    m_dimLastRow = lastRowPlusOne;
    m_dimFirstColumn = firstColumn;
    m_dimLastColumn = lastColumnPlusOne;
    return *this;
}

// The low two bits of an RK are flags: bit 1 marks an integer, bit 0 a division by 100. So 5
// becomes 5 * 4 + 2 = 22. The shift drops the top two bits, so the value must lie in -2^29 to 2^29
// - 1.
quint32 XlsSheet::rkInteger(qint32 value)
{
    return (quint32(value) << 2) | 0x2;
}

// Both flags are set: 1234 becomes 1234 * 4 + 3 = 4939, which reads back as 12.34. The range is
// that of rkInteger().
quint32 XlsSheet::rkHundredths(qint32 hundredths)
{
    return (quint32(hundredths) << 2) | 0x3;
}

// Keeps the high half of the double and clears the two flag bits, which marks a plain
// floating-point RK. 1.5 gives 0x3FF80000 and loses nothing; 0.1 gives 0x3FB99998 and reads back
// slightly smaller.
quint32 XlsSheet::rkDouble(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return quint32(bits >> 32) & ~quint32(0x3);
}

// --- XlsBuilder ---

XlsBuilder::XlsBuilder() = default;

// The sheets belong to the workbook, so references from addSheet() end with it.
XlsBuilder::~XlsBuilder()
{
    qDeleteAll(m_sheets);
}

XlsSheet &XlsBuilder::addSheet(const QString &name)
{
    // Sheets are held by pointer, so a reference returned earlier stays valid when the list grows.
    m_sheets.append(new XlsSheet(this, name));
    return *m_sheets.last();
}

quint32 XlsBuilder::sharedStringIndex(const QString &text)
{
    // Counts uses, not texts, since SST stores both totals: adding "a", "b", "a" gives indexes 0,
    // 1, 0 with three references and two strings.
    ++m_sharedReferences;
    const auto found = m_sharedIndex.constFind(text);
    if (found != m_sharedIndex.constEnd())
        return *found;
    const auto index = quint32(m_sharedStrings.size());
    m_sharedStrings.append(text);
    m_sharedIndex.insert(text, index);
    return index;
}

// Puts the four-byte head before the data. The size field has 16 bits, and the data must not
// exceed kMaxRecordData; nothing is split here.
QByteArray XlsBuilder::record(quint16 type, const QByteArray &data)
{
    Q_ASSERT(data.size() <= kMaxRecordData);
    QByteArray out;
    put16(out, type);
    put16(out, quint16(data.size()));
    out.append(data);
    return out;
}

QByteArray XlsBuilder::workbookStream() const
{
    QByteArray globals = bof(0x0005);
    // Only this header is added; the records after it are still written as plain bytes.
    if (m_password) {
        QByteArray data;
        put16(data, 0x0001); // RC4
        put16(data, 0x0001); // standard encryption header, version 1.1
        put16(data, 0x0001);
        data.append(QByteArray(48, char(0x5A))); // salt, verifier and its hash
        globals.append(record(kFilePass, data));
    }
    {
        QByteArray data;
        put16(data, 0x04B0); // UTF-16
        globals.append(record(kCodePage, data));
    }
    {
        QByteArray data;
        put16(data, m_dateMode1904 ? 1 : 0);
        globals.append(record(kDateMode, data));
    }
    // Fifteen style entries take indexes 0 to 14, so the four cell entries below land on 15 to 18,
    // the values of XlsSheet::Format. Adding or moving an entry shifts every cell's format.
    for (int i = 0; i < 15; ++i)
        globals.append(xf(0, true));
    globals.append(xf(0, false));  // general
    globals.append(xf(14, false)); // date
    globals.append(xf(22, false)); // date and time
    globals.append(xf(21, false)); // time

    QList<qsizetype> offsetSlots;
    for (const XlsSheet *sheet : m_sheets) {
        QByteArray data;
        put32(data, 0);          // the substream's offset, filled in below
        data.append(char(0x00)); // visible
        data.append(char(0x00)); // worksheet
        data.append(shortUnicodeString(sheet->m_name));
        // Taken before the record is appended: the offset field starts right after the four-byte
        // record head. The position also holds in `stream`, which starts with these globals.
        offsetSlots.append(globals.size() + 4);
        globals.append(record(kBoundSheet, data));
    }

    // The shared strings: a string that does not fit in the current record opens a CONTINUE.
    QList<QByteArray> sstRecords;
    {
        QByteArray current;
        put32(current, m_sharedReferences);
        put32(current, quint32(m_sharedStrings.size()));
        for (const QString &text : m_sharedStrings) {
            const QByteArray encoded = unicodeString(text);
            // Strings are moved whole, never cut, so each encoded string must itself fit in a
            // record. With 8220 bytes filled, a ten-letter text of 13 bytes would reach 8233 and
            // opens the next record.
            if (current.size() + encoded.size() > kMaxRecordData) {
                sstRecords.append(current);
                current.clear();
            }
            current.append(encoded);
        }
        sstRecords.append(current);
    }
    // Runs at least once: with no shared texts, an SST holding just its two zero counts is
    // written.
    for (qsizetype i = 0; i < sstRecords.size(); ++i)
        globals.append(record(i == 0 ? kSst : kContinue, sstRecords.at(i)));
    globals.append(record(kEof, {}));

    QList<int> order;
    for (int i = 0; i < m_sheets.size(); ++i)
        order.append(i);
    // Changes only where the substreams lie; the BOUNDSHEET records are already written in list
    // order.
    if (m_reversed)
        std::reverse(order.begin(), order.end());

    QByteArray stream = globals;
    for (int index : order) {
        const XlsSheet *sheet = m_sheets.at(index);
        // The size before appending is where this sheet's BOF will start. The slot is looked up by
        // the sheet's list index, so a reversed order still patches the right record.
        set32(stream, offsetSlots.at(index), quint32(stream.size()));
        stream.append(bof(0x0010));
        QByteArray dims;
        if (sheet->m_dimensionsSet) {
            put32(dims, sheet->m_dimFirstRow);
            put32(dims, sheet->m_dimLastRow);
            put16(dims, sheet->m_dimFirstColumn);
            put16(dims, sheet->m_dimLastColumn);
        } else if (sheet->m_anyCell) {
            put32(dims, sheet->m_firstRow);
            // DIMENSIONS stores the end exclusive: cells in rows 2 to 5 are written as 2 and 6.
            put32(dims, sheet->m_lastRow + 1);
            put16(dims, sheet->m_firstColumn);
            put16(dims, quint16(sheet->m_lastColumn + 1));
        } else {
            put32(dims, 0);
            put32(dims, 0);
            put16(dims, 0);
            put16(dims, 0);
        }
        put16(dims, 0);
        stream.append(record(kDimensions, dims));
        stream.append(sheet->m_records);
        stream.append(record(kEof, {}));
    }
    return stream;
}

QByteArray XlsBuilder::compoundFile(const QByteArray &workbookStream, bool miniStream)
{
    constexpr int kMiniSector = 64;
    // A request for the mini stream is dropped at 4096 bytes and above, and the stream goes to the
    // FAT.
    const bool mini = miniStream && workbookStream.size() < kMiniStreamCutoff;
    // A stream under the cut-off belongs in the mini stream; padding keeps it in the FAT.
    QByteArray stream = workbookStream;
    quint32 bookSize = quint32(workbookStream.size());
    QByteArray miniFat;
    if (mini) {
        // Rounds up: 100 bytes take two mini sectors, with 28 bytes of padding, and the mini FAT
        // reads 1, end of chain, then free slots. At most 64 of its 128 slots are used, so one
        // sector is enough.
        const int miniSectors = int((stream.size() + kMiniSector - 1) / kMiniSector);
        stream.append(QByteArray(qsizetype(miniSectors) * kMiniSector - stream.size(), '\0'));
        for (int i = 0; i < miniSectors; ++i)
            put32(miniFat, i + 1 < miniSectors ? quint32(i + 1) : kEndOfChain);
        while (miniFat.size() < kSector)
            put32(miniFat, kFreeSector);
    } else if (stream.size() < kMiniStreamCutoff) {
        stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
        // The recorded size must grow with the padding, or the entry would still point a reader to
        // the mini stream.
        bookSize = kMiniStreamCutoff;
    }
    // Read before the padding to whole sectors, which must not count towards the root entry's
    // size.
    const quint32 streamBytes = quint32(stream.size()); // the mini stream's size when mini
    const int streamSectors = int((stream.size() + kSector - 1) / kSector);
    stream.append(QByteArray(qsizetype(streamSectors) * kSector - stream.size(), '\0'));
    const int miniFatSectors = mini ? 1 : 0;

    // Layout: FAT sectors, one directory sector, the mini FAT, the stream's sectors.
    const int slotsPerFatSector = kSector / 4;
    // The FAT also has slots for its own sectors, so its size is found by trial. Eight stream
    // sectors need 10 slots and one FAT sector; 127 need 129, which overflows 128 and takes a
    // second.
    int fatSectors = 1;
    while (fatSectors * slotsPerFatSector < fatSectors + 1 + miniFatSectors + streamSectors)
        ++fatSectors;
    Q_ASSERT(fatSectors <= kHeaderFatSlots);
    // Sector 0 is the one right after the header, so sector n starts at byte (n + 1) * 512.
    const int directorySector = fatSectors;
    const int miniFatSector = directorySector + 1;
    const int firstStreamSector = directorySector + 1 + miniFatSectors;

    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0')); // class id
    put16(header, 0x003E);               // minor version
    put16(header, 0x0003);               // major version 3
    put16(header, 0xFFFE);               // little-endian
    put16(header, 9);                    // 512-byte sectors
    put16(header, 6);                    // 64-byte mini sectors
    header.append(QByteArray(6, '\0'));
    put32(header, 0); // directory sectors (always 0 in version 3)
    put32(header, quint32(fatSectors));
    put32(header, quint32(directorySector));
    put32(header, 0); // transactions
    put32(header, kMiniStreamCutoff);
    put32(header, mini ? quint32(miniFatSector) : kEndOfChain);
    put32(header, quint32(miniFatSectors));
    put32(header, kEndOfChain); // no DIFAT sectors
    put32(header, 0);
    // Slots past the last FAT sector are marked free.
    for (int i = 0; i < kHeaderFatSlots; ++i)
        put32(header, i < fatSectors ? quint32(i) : kFreeSector);
    Q_ASSERT(header.size() == kSector);

    QByteArray fat;
    // Slot i describes sector i, so these runs must be appended in the order of the layout above.
    for (int i = 0; i < fatSectors; ++i)
        put32(fat, kFatSector);
    put32(fat, kEndOfChain); // the directory
    if (mini)
        put32(fat, kEndOfChain); // the mini FAT
    for (int i = 0; i < streamSectors; ++i) {
        const int sector = firstStreamSector + i;
        put32(fat, i + 1 < streamSectors ? quint32(sector + 1) : kEndOfChain);
    }
    while (fat.size() < qsizetype(fatSectors) * kSector)
        put32(fat, kFreeSector);

    // Makes a 128-byte directory entry. The name field has 64 bytes including the terminating
    // zero, so a name has at most 31 units; the stored length counts that zero, 18 bytes for
    // "Workbook".
    auto entry = [](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
        QByteArray out;
        QByteArray utf16;
        for (QChar c : name)
            put16(utf16, c.unicode());
        put16(utf16, 0);
        out.append(utf16);
        out.append(QByteArray(64 - utf16.size(), '\0'));
        put16(out, quint16(utf16.size()));
        out.append(char(type));
        out.append(char(0x01)); // black
        put32(out, kNoStream);
        put32(out, kNoStream);
        put32(out, child);
        out.append(QByteArray(16, '\0')); // class id
        put32(out, 0);                    // state bits
        put64(out, 0);                    // created
        put64(out, 0);                    // modified
        put32(out, start);
        put64(out, size);
        Q_ASSERT(out.size() == 128);
        return out;
    };
    // Fills a free place: zeros, but with the three links set to kNoStream, because a zero there
    // would point to entry 0.
    auto unusedEntry = [] {
        QByteArray out(64 + 2 + 2, '\0');
        put32(out, kNoStream);
        put32(out, kNoStream);
        put32(out, kNoStream);
        out.append(QByteArray(128 - out.size(), '\0'));
        return out;
    };
    // Four entries of 128 bytes fill the one directory sector. The root's child, 1, is the index
    // of "Workbook".
    QByteArray directory;
    // The root entry owns the mini stream when there is one.
    directory.append(entry(QStringLiteral("Root Entry"), 5, 1,
                           mini ? quint32(firstStreamSector) : kEndOfChain,
                           mini ? streamBytes : 0));
    // In the mini stream the start counts mini sectors from the root's stream, hence 0.
    directory.append(entry(QStringLiteral("Workbook"), 2, kNoStream,
                           mini ? 0 : quint32(firstStreamSector), bookSize));
    directory.append(unusedEntry());
    directory.append(unusedEntry());

    // Must follow the sector numbers computed above; `miniFat` is empty when there is no mini
    // stream.
    return header + fat + directory + miniFat + stream;
}

QByteArray XlsBuilder::build() const
{
    return compoundFile(workbookStream(), m_miniStream);
}

// An existing file is emptied on opening. A short write also gives false and may leave a partial
// file.
bool XlsBuilder::save(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = build();
    return file.write(bytes) == bytes.size();
}

} // namespace testsupport
