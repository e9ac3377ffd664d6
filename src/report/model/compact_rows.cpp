#include "report/model/compact_rows.h"

#include "report/model/plain_object_text.h"

#include <QJsonDocument>
#include <QVarLengthArray>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <optional>

namespace report {

namespace {

// A value is one 64-bit word: its kind in the low three bits, the rest its payload.
enum Tag : quint64 {
    kNull = 0,
    kFalse = 1,
    kTrue = 2,
    kInteger = 3, // a whole number of 61 bits, in the word itself
    kText = 4,    // UTF-8 bytes in a text block: block, offset and length
    kObject = 5,  // a record in a cell block: the shape, then a value per key
    kArray = 6,   // a record in a cell block: the count, then the values
    kOther = 7,   // anything else (a fractional or huge number, a very long text), kept aside
};

constexpr int kTagBits = 3;
constexpr quint64 kTagMask = (quint64(1) << kTagBits) - 1;

// Cell blocks of 64 Ki words (512 KiB); a larger record gets a block of its own.
constexpr quint64 kCellBlock = quint64(1) << 16;
// Text blocks of 1 MiB; a text address is a block (23 bits), an offset (20) and a length (18).
constexpr int kTextOffsetBits = 20;
constexpr int kTextLengthBits = 18;
constexpr qsizetype kTextBlock = qsizetype(1) << kTextOffsetBits;
constexpr qsizetype kMaxBlockText = (qsizetype(1) << kTextLengthBits) - 1;
constexpr quint64 kMaxTextBlocks = quint64(1) << 23;

// Texts of a key are stored once each while the key has few different ones (a type, a user
// name, a browser); a key that keeps bringing new ones (an identifier, a moment) stops being
// looked up, so unique texts cost no index.
constexpr qsizetype kInternedPerKey = 4096;
constexpr qsizetype kInternedLength = 64;

constexpr qint64 kIntegerLimit = qint64(1) << 60;

// A row's entry is the address of its record, or with this bit the address of its JSON text.
constexpr quint64 kTextRow = quint64(1) << 63;

// Tells the tables apart for the row a thread parsed last, also after one is freed.
std::atomic<quint64> g_nextTable{1};

struct ParsedRow
{
    quint64 table = 0;
    qsizetype row = -1;
    QJsonObject object;
};
thread_local ParsedRow t_lastParsed;

quint64 word(quint64 payload, Tag tag)
{
    return (payload << kTagBits) | tag;
}

} // namespace

struct CompactRows::Store
{
    const quint64 table = g_nextTable.fetch_add(1, std::memory_order_relaxed);

    std::vector<std::unique_ptr<quint64[]>> cellBlocks;
    qint64 cellBytes = 0;
    //! The block new records go to, and the words it has used.
    quint64 openCellBlock = 0;
    quint64 openCellUsed = kCellBlock;

    std::vector<std::unique_ptr<char[]>> textBlocks;
    quint64 openTextBlock = 0;
    qsizetype openTextUsed = kTextBlock;

    QStringList keys;
    QHash<QString, quint32> keyIds;
    std::vector<QList<quint32>> shapes;
    QHash<QList<quint32>, quint32> shapeIds;
    //! The shape used last at each nesting depth: rows of a report nearly always share it.
    std::vector<quint32> lastShape;
    QList<QJsonValue> others;

    struct KeyTexts
    {
        QHash<QByteArray, quint64> words;
        bool open = true;
    };
    //! By key id; an array's items count as texts of the array's key.
    std::vector<KeyTexts> texts;

    quint64 allocCells(quint64 count)
    {
        if (count > kCellBlock) {
            cellBlocks.push_back(std::make_unique<quint64[]>(count));
            cellBytes += qint64(count * sizeof(quint64));
            return quint64(cellBlocks.size() - 1) << 32;
        }
        if (openCellUsed + count > kCellBlock) {
            cellBlocks.push_back(std::make_unique<quint64[]>(kCellBlock));
            cellBytes += qint64(kCellBlock * sizeof(quint64));
            openCellBlock = cellBlocks.size() - 1;
            openCellUsed = 0;
        }
        const quint64 address = (openCellBlock << 32) | openCellUsed;
        openCellUsed += count;
        return address;
    }

    quint64 *cells(quint64 address)
    {
        return cellBlocks[address >> 32].get() + (address & 0xffffffffu);
    }
    const quint64 *cells(quint64 address) const
    {
        return cellBlocks[address >> 32].get() + (address & 0xffffffffu);
    }

    quint32 keyId(const QString &key)
    {
        const auto found = keyIds.constFind(key);
        if (found != keyIds.constEnd())
            return *found;
        const quint32 id = quint32(keys.size());
        keys.append(key);
        keyIds.insert(key, id);
        texts.emplace_back();
        return id;
    }

    quint32 shapeId(const QVarLengthArray<quint32, 32> &ids, std::size_t depth)
    {
        if (depth >= lastShape.size())
            lastShape.resize(depth + 1, ~quint32(0));
        const quint32 last = lastShape[depth];
        if (last != ~quint32(0)) {
            const QList<quint32> &shape = shapes[last];
            if (shape.size() == ids.size() && std::equal(ids.begin(), ids.end(), shape.begin()))
                return last;
        }
        const QList<quint32> key(ids.begin(), ids.end());
        auto found = shapeIds.constFind(key);
        quint32 id;
        if (found != shapeIds.constEnd()) {
            id = *found;
        } else {
            id = quint32(shapes.size());
            shapes.push_back(key);
            shapeIds.insert(key, id);
        }
        lastShape[depth] = id;
        return id;
    }

    quint64 other(const QJsonValue &value)
    {
        others.append(value);
        return word(quint64(others.size() - 1), kOther);
    }

    //! `bytes` in the open text block (a new one when it is full), as a text's payload; none
    //! when the bytes are too long for a block or the blocks are used up.
    std::optional<quint64> storeBytes(QByteArrayView bytes)
    {
        if (bytes.size() > kMaxBlockText)
            return std::nullopt;
        if (openTextUsed + bytes.size() > kTextBlock) {
            if (textBlocks.size() >= kMaxTextBlocks)
                return std::nullopt;
            textBlocks.push_back(std::make_unique_for_overwrite<char[]>(kTextBlock));
            openTextBlock = textBlocks.size() - 1;
            openTextUsed = 0;
        }
        std::copy(bytes.begin(), bytes.end(), textBlocks[openTextBlock].get() + openTextUsed);
        const quint64 payload = (openTextBlock << (kTextOffsetBits + kTextLengthBits)) |
                                (quint64(openTextUsed) << kTextLengthBits) | quint64(bytes.size());
        openTextUsed += bytes.size();
        return payload;
    }

    QByteArrayView bytesAt(quint64 payload) const
    {
        const quint64 block = payload >> (kTextOffsetBits + kTextLengthBits);
        const quint64 offset = (payload >> kTextLengthBits) & ((1u << kTextOffsetBits) - 1);
        const qsizetype length = qsizetype(payload & ((1u << kTextLengthBits) - 1));
        // An empty text has no block.
        if (length == 0)
            return {};
        return QByteArrayView(textBlocks[block].get() + offset, length);
    }

    QJsonObject parsedRow(quint64 payload, qsizetype row) const
    {
        ParsedRow &last = t_lastParsed;
        if (last.table != table || last.row != row) {
            const QByteArrayView text = bytesAt(payload);
            // Checked when kept: the parse cannot fail.
            last.object =
                QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), text.size())).object();
            last.table = table;
            last.row = row;
        }
        return last.object;
    }

    quint64 text(const QString &value, quint32 keyText)
    {
        const QByteArray utf8 = value.toUtf8();
        if (utf8.isEmpty())
            return word(0, kText);
        if (utf8.size() > kMaxBlockText)
            return other(value);
        KeyTexts &known = texts[keyText];
        const bool interned = known.open && utf8.size() <= kInternedLength;
        if (interned) {
            const auto found = known.words.constFind(utf8);
            if (found != known.words.constEnd())
                return *found;
        }
        const std::optional<quint64> payload = storeBytes(utf8);
        if (!payload)
            return other(value);
        const quint64 stored = word(*payload, kText);
        if (interned) {
            if (known.words.size() >= kInternedPerKey) {
                known.open = false;
                known.words = {};
            } else {
                known.words.insert(utf8, stored);
            }
        }
        return stored;
    }

    quint64 number(const QJsonValue &value)
    {
        // The parser keeps a whole number as an integer; that form is kept too.
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong) {
            const qint64 integer = variant.toLongLong();
            if (integer >= -kIntegerLimit && integer < kIntegerLimit)
                return word(quint64(integer), kInteger);
        }
        return other(value);
    }

    quint64 encode(const QJsonValue &value, quint32 keyText, std::size_t depth)
    {
        switch (value.type()) {
        case QJsonValue::Null:
            return word(0, kNull);
        case QJsonValue::Bool:
            return word(0, value.toBool() ? kTrue : kFalse);
        case QJsonValue::Double:
            return number(value);
        case QJsonValue::String:
            return text(value.toString(), keyText);
        case QJsonValue::Object:
            return encodeObject(value.toObject(), depth + 1);
        case QJsonValue::Array:
            return encodeArray(value.toArray(), keyText, depth + 1);
        case QJsonValue::Undefined:
            break;
        }
        return other(value);
    }

    quint64 encodeObject(const QJsonObject &object, std::size_t depth)
    {
        QVarLengthArray<quint32, 32> ids;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            ids.append(keyId(it.key()));
        const quint64 address = allocCells(quint64(ids.size()) + 1);
        cells(address)[0] = shapeId(ids, depth);
        qsizetype slot = 1;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it, ++slot) {
            const quint64 stored = encode(it.value(), ids[slot - 1], depth);
            cells(address)[slot] = stored;
        }
        return word(address, kObject);
    }

    quint64 encodeArray(const QJsonArray &array, quint32 keyText, std::size_t depth)
    {
        const quint64 address = allocCells(quint64(array.size()) + 1);
        cells(address)[0] = quint64(array.size());
        qsizetype slot = 1;
        for (const QJsonValue element : array) {
            const quint64 stored = encode(element, keyText, depth);
            cells(address)[slot++] = stored;
        }
        return word(address, kArray);
    }

    QJsonValue decode(quint64 stored) const
    {
        const quint64 payload = stored >> kTagBits;
        switch (Tag(stored & kTagMask)) {
        case kNull:
            return QJsonValue(QJsonValue::Null);
        case kFalse:
            return false;
        case kTrue:
            return true;
        case kInteger:
            return qint64(stored) >> kTagBits;
        case kText: {
            const QByteArrayView bytes = bytesAt(payload);
            if (bytes.isEmpty())
                return QLatin1String("");
            return QString::fromUtf8(bytes);
        }
        case kObject:
            return decodeObject(payload);
        case kArray: {
            const quint64 *record = cells(payload);
            QJsonArray array;
            for (quint64 i = 0; i < record[0]; ++i)
                array.append(decode(record[i + 1]));
            return array;
        }
        case kOther:
            return others.at(qsizetype(payload));
        }
        return {};
    }

    QJsonObject decodeObject(quint64 address) const
    {
        const quint64 *record = cells(address);
        const QList<quint32> &shape = shapes[record[0]];
        QJsonObject object;
        for (qsizetype i = 0; i < shape.size(); ++i)
            object.insert(keys.at(shape.at(i)), decode(record[i + 1]));
        return object;
    }
};

CompactRows::CompactRows()
    : m_store(std::make_unique<Store>())
{}

CompactRows::~CompactRows() = default;
CompactRows::CompactRows(CompactRows &&) noexcept = default;
CompactRows &CompactRows::operator=(CompactRows &&) noexcept = default;

CompactRows CompactRows::fromArray(const QJsonArray &items)
{
    CompactRows rows;
    rows.m_rows.reserve(std::size_t(items.size()));
    for (const QJsonValue item : items)
        rows.append(item.toObject());
    return rows;
}

void CompactRows::append(const QJsonObject &row)
{
    m_rows.push_back(m_store->encodeObject(row, 0) >> kTagBits);
}

bool CompactRows::appendText(QByteArrayView text)
{
    Q_ASSERT(isPlainObjectText(text));
    const std::optional<quint64> stored = m_store->storeBytes(text);
    if (!stored)
        return false;
    m_rows.push_back(*stored | kTextRow);
    return true;
}

void CompactRows::clear()
{
    *this = CompactRows();
}

QJsonObject CompactRows::object(qsizetype row) const
{
    const quint64 entry = m_rows[std::size_t(row)];
    if (entry & kTextRow)
        return m_store->parsedRow(entry & ~kTextRow, row);
    return m_store->decodeObject(entry);
}

QJsonValue CompactRows::value(qsizetype row, const QString &key) const
{
    if (m_rows[std::size_t(row)] & kTextRow)
        return object(row).value(key);
    const auto id = m_store->keyIds.constFind(key);
    if (id == m_store->keyIds.constEnd())
        return QJsonValue(QJsonValue::Undefined);
    const quint64 *record = m_store->cells(m_rows[std::size_t(row)]);
    const QList<quint32> &shape = m_store->shapes[record[0]];
    // A shape's keys are in the object's (sorted) order, not by id: a short scan.
    const qsizetype slot = shape.indexOf(*id);
    if (slot < 0)
        return QJsonValue(QJsonValue::Undefined);
    return m_store->decode(record[slot + 1]);
}

qint64 CompactRows::storedBytes() const
{
    const Store &store = *m_store;
    qint64 bytes = store.cellBytes + qint64(store.textBlocks.size()) * kTextBlock +
                   qint64(m_rows.capacity() * sizeof(quint64));
    for (const QString &key : store.keys)
        bytes += 2 * key.size() + 64;
    for (const QList<quint32> &shape : store.shapes)
        bytes += 2 * qint64(shape.size()) * qint64(sizeof(quint32)) + 64;
    for (const Store::KeyTexts &texts : store.texts)
        bytes += texts.words.size() * (kInternedLength / 2 + 48);
    bytes += store.others.size() * 64;
    return bytes;
}

} // namespace report
