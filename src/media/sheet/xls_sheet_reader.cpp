#include "media/sheet/xls_sheet_reader.h"

#include "core/app/plugin_library.h"
#include "core/money/decimal_amount.h"
#include "media/sheet/freexl_entry.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <optional>
#include <vector>

namespace media {

namespace {

QString message(const char *key, const QHash<QString, QString> &args = {})
{
    return sheetMessage(QString::fromLatin1(key), args);
}

// Null when the library cannot be loaded (logged then); every call below follows a successful
// one in readFirstSheet.
const FreeXlEntry *freeXl()
{
    static const FreeXlEntry *const entry = core::pluginTable<FreeXlEntry>(kFreeXlLibrary);
    return entry;
}

SheetReadResult failed(const QString &error)
{
    SheetReadResult result;
    result.error = error;
    return result;
}

// FreeXL wants freexl_close even after a failed open.
class FreeXlHandle
{
public:
    FreeXlHandle() = default;
    ~FreeXlHandle()
    {
        if (m_handle)
            freeXl()->freexl_close(m_handle);
    }
    FreeXlHandle(const FreeXlHandle &) = delete;
    FreeXlHandle &operator=(const FreeXlHandle &) = delete;

    const void **out() { return &m_handle; }
    const void *get() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

QString openFailure(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return message("tablo_dosya_acilamadi");
    default:
        return message("tablo_dosya_bozuk");
    }
}

unsigned int info(const void *handle, unsigned short what)
{
    unsigned int value = FREEXL_UNKNOWN;
    if (freeXl()->freexl_get_info(handle, what, &value) != FREEXL_OK)
        return FREEXL_UNKNOWN;
    return value;
}

// The first sheet's declared size, or the reason the workbook cannot be read.
struct FirstSheet
{
    unsigned int rows = 0;
    unsigned short columns = 0;
    int dateMode = FREEXL_BIFF_DATEMODE_1900;
    QString error;
};

FirstSheet selectFirstSheet(const void *handle)
{
    FirstSheet sheet;
    // An encrypted workbook opens, but its cells are cipher text.
    if (info(handle, FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED) {
        sheet.error = message("tablo_dosya_sifreli");
        return sheet;
    }
    if (info(handle, FREEXL_BIFF_SHEET_COUNT) == 0) {
        sheet.error = message("tablo_sayfa_yok");
        return sheet;
    }
    // Index 0 is the first BOUNDSHEET record: the workbook's tab order, whatever the order of
    // the sheets' own substreams in the file.
    if (freeXl()->freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freeXl()->freexl_worksheet_dimensions(handle, &sheet.rows, &sheet.columns) != FREEXL_OK) {
        sheet.error = message("tablo_dosya_bozuk");
        return sheet;
    }
    if (info(handle, FREEXL_BIFF_DATEMODE) == FREEXL_BIFF_DATEMODE_1904)
        sheet.dateMode = FREEXL_BIFF_DATEMODE_1904;
    return sheet;
}

QString checkCaps(const FirstSheet &sheet, const SheetLimits &limits)
{
    if (qint64(sheet.rows) > limits.maxRows)
        return message("tablo_satir_siniri",
                       {{QStringLiteral("count"), QString::number(limits.maxRows)}});
    if (int(sheet.columns) > limits.maxColumns)
        return message("tablo_sutun_siniri",
                       {{QStringLiteral("count"), QString::number(limits.maxColumns)}});
    return {};
}

// Plain decimal notation of the shortest text that reads back to `value`.
std::optional<QString> plainDecimal(double value)
{
    const std::optional<core::DecimalAmount> amount = core::DecimalAmount::fromDouble(value);
    if (!amount)
        return std::nullopt;
    QString text = amount->negative ? QStringLiteral("-") : QString();
    text += amount->integerDigits;
    if (!amount->fractionDigits.isEmpty())
        text += u'.' + amount->fractionDigits;
    return text;
}

bool readNumber(QStringView text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && !text.isEmpty();
}

// The serial day of a "YYYY-MM-DD" date, as the workbook counts days: in the 1900 system day 1
// is 1900-01-01 and day 60 the 1900-02-29 that never was (kept for compatibility with Lotus).
std::optional<qint64> serialDay(QStringView text, int dateMode)
{
    int year = 0, month = 0, day = 0;
    if (text.size() != 10 || text.at(4) != u'-' || text.at(7) != u'-' ||
        !readNumber(text.mid(0, 4), year) || !readNumber(text.mid(5, 2), month) ||
        !readNumber(text.mid(8, 2), day))
        return std::nullopt;
    if (dateMode == FREEXL_BIFF_DATEMODE_1904) {
        const QDate date(year, month, day);
        if (!date.isValid())
            return std::nullopt;
        return date.toJulianDay() - QDate(1904, 1, 1).toJulianDay();
    }
    if (year == 1900 && month == 2 && day == 29)
        return 60;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    const qint64 serial = date.toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    return serial <= 60 ? serial - 1 : serial;
}

// The fraction of a day of "HH:MM:SS".
std::optional<double> dayFraction(QStringView text)
{
    int hours = 0, minutes = 0, seconds = 0;
    if (text.size() != 8 || text.at(2) != u':' || text.at(5) != u':' ||
        !readNumber(text.mid(0, 2), hours) || !readNumber(text.mid(3, 2), minutes) ||
        !readNumber(text.mid(6, 2), seconds) || hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    return (hours * 3600 + minutes * 60 + seconds) / 86400.0;
}

// A date, date-time or time text of FreeXL back as the serial number it was stored as.
std::optional<double> serialNumber(unsigned char type, QStringView text, int dateMode)
{
    if (type == FREEXL_CELL_TIME)
        return dayFraction(text);
    const std::optional<qint64> day = serialDay(text.left(10), dateMode);
    if (!day)
        return std::nullopt;
    if (type == FREEXL_CELL_DATE)
        return text.size() == 10 ? std::optional<double>(double(*day)) : std::nullopt;
    if (text.size() != 19 || text.at(10) != u' ')
        return std::nullopt;
    const std::optional<double> fraction = dayFraction(text.mid(11));
    if (!fraction)
        return std::nullopt;
    return double(*day) + *fraction;
}

SheetCell numberCell(double value)
{
    const std::optional<QString> text = plainDecimal(value);
    if (!text)
        return {SheetCell::Type::error, QStringLiteral("#NUM!")};
    return {SheetCell::Type::number, *text};
}

SheetCell toCell(const FreeXL_CellValue &value, int dateMode)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return {SheetCell::Type::number, QString::number(value.value.int_value)};
    case FREEXL_CELL_DOUBLE:
        return numberCell(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        if (!value.value.text_value)
            return {};
        return {SheetCell::Type::text, QString::fromUtf8(value.value.text_value)};
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
        if (!value.value.text_value)
            return {};
        const QString text = QString::fromUtf8(value.value.text_value);
        if (const std::optional<double> serial = serialNumber(value.type, text, dateMode))
            return numberCell(*serial);
        return {SheetCell::Type::text, text};
    }
    default:
        return {};
    }
}

// --- The lengths inside the file, checked before FreeXL sees it ---
//
// FreeXL trusts the lengths a file states: a directory name longer than its 64 bytes, or a
// shared string that claims more characters than its records hold, make it read far past its
// buffers. So the compound file's chains and directory and the workbook's records are walked
// first, and a file whose lengths do not add up is refused as damaged.

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr qsizetype kDirectoryEntry = 128;
constexpr int kMaxBiffRecord = 8224;

quint16 le16(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 le32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

// The bytes of the chain from `start` in `table`, cut to `size` (all of it when negative).
// Loops, links outside the table and chains shorter than `size` give nothing.
template <typename SectorOf>
std::optional<QByteArray> readChain(const std::vector<quint32> &table, quint32 start, qint64 size,
                                    const SectorOf &sectorOf)
{
    QByteArray out;
    std::vector<bool> visited(table.size(), false);
    for (quint32 sector = start; sector != kEndOfChain; sector = table[sector]) {
        if (sector >= table.size() || visited[sector])
            return std::nullopt;
        visited[sector] = true;
        const std::optional<QByteArrayView> data = sectorOf(sector);
        if (!data)
            return std::nullopt;
        out.append(*data);
        if (size >= 0 && out.size() >= size)
            break;
    }
    if (size >= 0) {
        if (out.size() < size)
            return std::nullopt;
        out.truncate(size);
    }
    return out;
}

std::vector<quint32> table32(QByteArrayView bytes)
{
    std::vector<quint32> table;
    table.reserve(size_t(bytes.size() / 4));
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4)
        table.push_back(le32(bytes, at));
    return table;
}

// The "Workbook" (or BIFF5 "Book") stream of a compound file, when every length on the way to
// it holds.
std::optional<QByteArray> workbookStream(const QByteArray &file)
{
    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (file.size() < 512 || !file.startsWith(QByteArrayView(signature, 8)))
        return std::nullopt;
    const quint16 major = le16(file, 0x1A);
    const quint16 shift = le16(file, 0x1E);
    if (le16(file, 0x1C) != 0xFFFE || !((major == 3 && shift == 9) || (major == 4 && shift == 12)))
        return std::nullopt;
    const qsizetype sectorSize = qsizetype(1) << shift;
    const qsizetype sectorCount = (file.size() - sectorSize + sectorSize - 1) / sectorSize;
    if (sectorCount <= 0)
        return std::nullopt;
    auto sectorOf = [&](quint32 sector) -> std::optional<QByteArrayView> {
        if (qsizetype(sector) >= sectorCount)
            return std::nullopt;
        return QByteArrayView(file)
            .sliced((qsizetype(sector) + 1) * sectorSize)
            .first(qMin(sectorSize, file.size() - (qsizetype(sector) + 1) * sectorSize));
    };

    // The FAT: its first 109 sectors are listed in the header, the rest in a DIFAT chain.
    const quint32 fatSectors = le32(file, 0x2C);
    if (fatSectors == 0 || qsizetype(fatSectors) > sectorCount)
        return std::nullopt;
    std::vector<quint32> fatList;
    for (int i = 0; i < 109 && fatList.size() < fatSectors; ++i)
        fatList.push_back(le32(file, 0x4C + 4 * i));
    quint32 difat = le32(file, 0x44);
    for (qsizetype hops = 0; fatList.size() < fatSectors; ++hops) {
        const std::optional<QByteArrayView> data = sectorOf(difat);
        if (!data || hops > sectorCount || data->size() < sectorSize)
            return std::nullopt;
        for (qsizetype at = 0; at + 4 < sectorSize && fatList.size() < fatSectors; at += 4)
            fatList.push_back(le32(*data, at));
        difat = le32(*data, sectorSize - 4);
    }
    QByteArray fatBytes;
    for (quint32 sector : fatList) {
        const std::optional<QByteArrayView> data = sectorOf(sector);
        if (!data)
            return std::nullopt;
        fatBytes.append(*data);
    }
    const std::vector<quint32> fat = table32(fatBytes);

    const std::optional<QByteArray> directory = readChain(fat, le32(file, 0x30), -1, sectorOf);
    if (!directory || directory->size() < kDirectoryEntry)
        return std::nullopt;
    quint32 rootStart = kEndOfChain, bookStart = kEndOfChain;
    qint64 rootSize = 0, bookSize = -1;
    for (qsizetype at = 0; at + kDirectoryEntry <= directory->size(); at += kDirectoryEntry) {
        const QByteArrayView entry = QByteArrayView(*directory).sliced(at, kDirectoryEntry);
        const quint16 nameBytes = le16(entry, 0x40);
        const auto type = quint8(entry.at(0x42));
        if (nameBytes > 64 || nameBytes % 2 != 0 || (type > 2 && type != 5))
            return std::nullopt;
        const quint32 start = le32(entry, 0x74);
        // Version 3 files keep garbage in the size's high half.
        const qint64 size =
            major == 3 ? qint64(le32(entry, 0x78))
                       : qint64(qFromLittleEndian<quint64>(entry.data() + 0x78) & 0x7FFFFFFFFFFFLL);
        if (at == 0) {
            rootStart = start;
            rootSize = size;
            continue;
        }
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(entry.data()),
                                                qMax(0, nameBytes / 2 - 1));
        if (type == 2 && bookSize < 0 &&
            (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0 ||
             name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0)) {
            bookStart = start;
            bookSize = size;
        }
    }
    if (bookSize < 0 || bookSize > file.size())
        return std::nullopt;
    if (bookSize >= le32(file, 0x38))
        return readChain(fat, bookStart, bookSize, sectorOf);

    // A small stream lives in the mini stream, in 64-byte sectors of its own table.
    if (rootSize > file.size())
        return std::nullopt;
    const std::optional<QByteArray> miniStream = readChain(fat, rootStart, rootSize, sectorOf);
    const std::optional<QByteArray> miniFatBytes = readChain(fat, le32(file, 0x3C), -1, sectorOf);
    if (!miniStream || !miniFatBytes)
        return std::nullopt;
    const std::vector<quint32> miniFat = table32(*miniFatBytes);
    auto miniSectorOf = [&](quint32 sector) -> std::optional<QByteArrayView> {
        const qsizetype at = qsizetype(sector) * 64;
        if (at + 64 > miniStream->size())
            return std::nullopt;
        return QByteArrayView(*miniStream).sliced(at, 64);
    };
    return readChain(miniFat, bookStart, bookSize, miniSectorOf);
}

// Reads across an SST record and its CONTINUE records.
class SharedStrings
{
public:
    explicit SharedStrings(QList<QByteArrayView> segments)
        : m_segments(std::move(segments))
    {}

    //! Whether every string the table counts lies inside its records.
    bool sound()
    {
        quint32 count = 0;
        if (!take(4, nullptr) || !take32(count))
            return false;
        m_count = count;
        for (quint32 i = 0; i < count; ++i) {
            quint16 characters = 0;
            quint8 flags = 0;
            QByteArray header;
            if (!take(3, &header))
                return false;
            characters = le16(header, 0);
            flags = quint8(header.at(2));
            quint32 runs = 0, extension = 0;
            if ((flags & 0x08) != 0) {
                header.clear();
                if (!take(2, &header))
                    return false;
                runs = le16(header, 0);
            }
            if ((flags & 0x04) != 0 && !take32(extension))
                return false;
            // Characters: a record that ends inside them is followed by one whose first byte
            // says how wide the rest are.
            qsizetype left = characters;
            while (left > 0) {
                const qsizetype width = (flags & 0x01) != 0 ? 2 : 1;
                const qsizetype fit = qMin(left, (current().size() - m_offset) / width);
                m_offset += fit * width;
                left -= fit;
                if (left == 0)
                    break;
                if (m_offset != current().size() || !next() || current().isEmpty())
                    return false;
                flags = quint8(current().at(0));
                m_offset = 1;
            }
            if (!take(qint64(runs) * 4 + extension, nullptr))
                return false;
        }
        return true;
    }

private:
    QByteArrayView current() const { return m_segments.at(m_segment); }

    bool next()
    {
        if (m_segment + 1 >= m_segments.size())
            return false;
        ++m_segment;
        m_offset = 0;
        return true;
    }

    // Skips `count` bytes, across records.
    bool take(qint64 count, QByteArray *out)
    {
        while (count > 0) {
            const qsizetype here = qMin<qint64>(count, current().size() - m_offset);
            if (out)
                out->append(current().sliced(m_offset, here));
            m_offset += here;
            count -= here;
            if (count > 0 && !next())
                return false;
        }
        return true;
    }

    bool take32(quint32 &value)
    {
        QByteArray bytes;
        if (!take(4, &bytes))
            return false;
        value = le32(bytes, 0);
        return true;
    }

public:
    //! The number of strings, once sound() has read it.
    quint32 count() const { return m_count; }

private:
    QList<QByteArrayView> m_segments;
    quint32 m_count = 0;
    qsizetype m_segment = 0;
    qsizetype m_offset = 0;
};

// A string of `characters` characters whose flags byte is at `flagsAt` must end inside the
// record.
bool textFits(QByteArrayView body, qsizetype flagsAt, quint32 characters)
{
    if (flagsAt >= body.size())
        return false;
    const qsizetype width = (quint8(body.at(flagsAt)) & 0x01) != 0 ? 2 : 1;
    return flagsAt + 1 + qsizetype(characters) * width <= body.size();
}

enum class Verdict { sound, damaged, encrypted };

// What the walk over the records found: whether FreeXL may open them, and the sheet areas it
// would allocate (it keeps a cell for every place of every sheet's DIMENSIONS range).
struct Records
{
    Verdict verdict = Verdict::sound;
    qint64 declaredCells = 0;
    quint32 widestRows = 0;
    quint32 widestColumns = 0;
};

Records checkRecords(const QByteArray &stream)
{
    Records records;
    auto refused = [&records](Verdict verdict) {
        records.verdict = verdict;
        return records;
    };
    bool biff8 = false;
    quint32 sharedStrings = 0;
    qsizetype at = 0;
    bool first = true;
    while (at + 4 <= stream.size()) {
        const quint16 type = le16(stream, at);
        const quint16 length = le16(stream, at + 2);
        if (length > kMaxBiffRecord || at + 4 + length > stream.size())
            return refused(Verdict::damaged);
        const QByteArrayView body = QByteArrayView(stream).sliced(at + 4, length);
        at += 4 + length;
        if (first) {
            biff8 = type == 0x0809 && length >= 2 && le16(body, 0) == 0x0600;
            first = false;
        }
        if (type == 0x0200 && length >= (biff8 ? 12 : 8)) { // DIMENSIONS
            const quint32 rows = biff8 ? le32(body, 4) : le16(body, 2);
            const quint32 columns = le16(body, biff8 ? 10 : 6);
            records.declaredCells += qint64(rows) * columns;
            if (qint64(rows) * columns > qint64(records.widestRows) * records.widestColumns) {
                records.widestRows = rows;
                records.widestColumns = columns;
            }
        }
        if (!biff8)
            continue;
        switch (type) {
        case 0x002F: // FILEPASS: what follows is cipher text
            return refused(Verdict::encrypted);
        case 0x00FC: { // SST and the CONTINUE records after it
            QList<QByteArrayView> segments{body};
            while (at + 4 <= stream.size() && le16(stream, at) == 0x003C) {
                const quint16 more = le16(stream, at + 2);
                if (more > kMaxBiffRecord || at + 4 + more > stream.size())
                    return refused(Verdict::damaged);
                segments.append(QByteArrayView(stream).sliced(at + 4, more));
                at += 4 + more;
            }
            SharedStrings strings(segments);
            if (!strings.sound())
                return refused(Verdict::damaged);
            sharedStrings = strings.count();
            break;
        }
        case 0x0085: // BOUNDSHEET
            if (length < 8 || !textFits(body, 7, quint8(body.at(6))))
                return refused(Verdict::damaged);
            break;
        case 0x0031: // FONT
            if (length < 16 || !textFits(body, 15, quint8(body.at(14))))
                return refused(Verdict::damaged);
            break;
        case 0x041E: // FORMAT
            if (length < 5 || !textFits(body, 4, le16(body, 2)))
                return refused(Verdict::damaged);
            break;
        case 0x0204: // LABEL
            if (length < 9 || !textFits(body, 8, le16(body, 6)))
                return refused(Verdict::damaged);
            break;
        case 0x0203: // NUMBER
            if (length < 14)
                return refused(Verdict::damaged);
            break;
        case 0x027E: // RK
            if (length < 10)
                return refused(Verdict::damaged);
            break;
        case 0x00FD: // LABELSST: its string must be in the table
            if (length < 10 || le32(body, 6) >= sharedStrings)
                return refused(Verdict::damaged);
            break;
        case 0x0205: // BOOLERR
            if (length < 8)
                return refused(Verdict::damaged);
            break;
        case 0x00BD: // MULRK
            if (length < 6 || (length - 6) % 6 != 0)
                return refused(Verdict::damaged);
            break;
        case 0x0200: // DIMENSIONS
            if (length < 14)
                return refused(Verdict::damaged);
            break;
        default:
            break;
        }
    }
    return records;
}

// What the walk found in the file at `path`.
Records checkFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Verdict::damaged};
    const std::optional<QByteArray> stream = workbookStream(file.readAll());
    return stream ? checkRecords(*stream) : Records{Verdict::damaged};
}

} // namespace

SheetReadResult XlsSheetReader::readFirstSheet(const QString &path, const SheetLimits &limits,
                                               const SheetProgress &progress) const
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return failed(message("tablo_dosya_acilamadi"));
    if (file.size() > limits.maxFileBytes) {
        return failed(message(
            "tablo_dosya_cok_buyuk",
            {{QStringLiteral("mb"), QString::number(limits.maxFileBytes / (1024 * 1024))}}));
    }
    const Records records = checkFile(path);
    switch (records.verdict) {
    case Verdict::damaged:
        return failed(message("tablo_dosya_bozuk"));
    case Verdict::encrypted:
        return failed(message("tablo_dosya_sifreli"));
    case Verdict::sound:
        break;
    }
    // FreeXL allocates every sheet's declared area when it opens the file; more than the first
    // sheet may ever be read is refused before that.
    const qint64 cellCap =
        qMin(maxDeclaredCells, qint64(limits.maxRows) * qMax(0, limits.maxColumns));
    if (records.declaredCells > cellCap) {
        return failed(
            message("tablo_xls_alan_cok_genis",
                    {{QStringLiteral("rows"), QString::number(records.widestRows)},
                     {QStringLiteral("columns"), QString::number(records.widestColumns)}}));
    }

    if (!freeXl())
        return failed(message("tablo_dosya_acilamadi"));
    FreeXlHandle workbook;
    const int opened = freeXl()->freexl_open(QFile::encodeName(path).constData(), workbook.out());
    if (opened != FREEXL_OK)
        return failed(openFailure(opened));
    const FirstSheet sheet = selectFirstSheet(workbook.get());
    if (!sheet.error.isEmpty())
        return failed(sheet.error);
    if (const QString capped = checkCaps(sheet, limits); !capped.isEmpty())
        return failed(capped);

    SheetReadResult result;
    result.rows.reserve(qsizetype(sheet.rows));
    qsizetype lastFilledRow = -1;
    for (unsigned int r = 0; r < sheet.rows; ++r) {
        SheetRow row;
        qsizetype lastFilledColumn = -1;
        for (unsigned short c = 0; c < sheet.columns; ++c) {
            FreeXL_CellValue value;
            if (freeXl()->freexl_get_cell_value(workbook.get(), r, c, &value) != FREEXL_OK)
                return failed(message("tablo_dosya_bozuk"));
            row.append(toCell(value, sheet.dateMode));
            if (!row.last().isEmpty())
                lastFilledColumn = c;
        }
        // Cells after the last stored one are absent, not empty.
        row.resize(lastFilledColumn + 1);
        if (!row.isEmpty())
            lastFilledRow = result.rows.size();
        result.rows.append(std::move(row));
        if (progress && (r + 1) % kSheetProgressEveryRows == 0 && !progress(int(r + 1)))
            return failed(message("tablo_okuma_durduruldu"));
    }
    if (progress && sheet.rows % kSheetProgressEveryRows != 0 && !progress(int(sheet.rows)))
        return failed(message("tablo_okuma_durduruldu"));
    // The declared area may end in rows that hold nothing (formatted but empty).
    result.rows.resize(lastFilledRow + 1);
    return result;
}

} // namespace media
