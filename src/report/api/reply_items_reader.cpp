/*
 * Scans a JSON reply byte by byte and splits it at the list under "result"."items": elements
 * become rows, everything else goes to the envelope. All state lives in members, so a chunk may
 * end anywhere, even within an escape. The scanner follows only texts, brackets and the keys of
 * the two outer levels, and leaves the rest of the grammar to Qt's parser. The first error stays
 * and stops the reading. finish() has to follow the last chunk, as only it can tell a cut reply
 * from a whole one.
 */
#include "report/api/reply_items_reader.h"

#include "report/model/plain_object_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace report {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A key as read, quotes included; one with an escape is decoded by the parser.
bool keyIs(const QByteArray &raw, QByteArrayView name)
{
    // The raw key has both its quotes, so it is at least two bytes long: "items" with quotes is 7
    // bytes, and the 5 from index 1 are compared.
    if (!raw.contains('\\'))
        return QByteArrayView(raw).sliced(1, raw.size() - 2) == name;
    QJsonParseError error;
    const QJsonDocument decoded = QJsonDocument::fromJson('[' + raw + ']', &error);
    return error.error == QJsonParseError::NoError &&
           decoded.array().at(0).toString() == QLatin1String(name);
}

} // namespace

ReplyItemsReader::ReplyItemsReader(RowForm form)
    : m_form(form)
{
    // Emptying the buffer with truncate(0) keeps its memory, so one allocation serves many
    // elements.
    m_item.reserve(1024);
}

void ReplyItemsReader::fail(Error error)
{
    if (m_error == Error::none)
        m_error = error;
}

// Opens a level, or fails and leaves the levels as they are: with 1024 open, the next bracket is
// refused. An object starts out expecting a key; a list does not, so its texts are not taken for
// keys.
void ReplyItemsReader::push(char bracket)
{
    if (m_levels.size() >= kMaxDepth) {
        fail(Error::tooDeep);
        return;
    }
    // A new envelope, or a new value of the envelope's member: no key read in it yet.
    if (m_levels.isEmpty())
        m_resultKey = false;
    if (m_levels.size() == 1)
        m_itemsKey = false;
    m_levels.append({bracket, bracket == '{'});
}

// Runs at the closing quote of a key on the two outer levels. In {"result":{"items":[]}} the first
// key is read with one level open and sets m_resultKey, the second with two open and sets
// m_itemsKey.
void ReplyItemsReader::keyRead()
{
    m_readingKey = false;
    if (m_levels.size() == 1) {
        m_resultKey = keyIs(m_key, "result");
        // A later "result" replaces the earlier one, rows and all.
        if (m_resultKey)
            m_rows.clear();
    } else if (m_levels.size() == 2 && m_levels[0].bracket == '{' && m_resultKey) {
        // The rows go as soon as the key repeats, whatever its value is, so a later "items":null
        // leaves none.
        m_itemsKey = keyIs(m_key, "items");
        if (m_itemsKey)
            m_rows.clear();
    }
}

void ReplyItemsReader::endItem()
{
    // The element without the "[" it is read in.
    const QByteArrayView element = QByteArrayView(m_item).sliced(1);
    // When either check refuses the text, the element falls through to the parser below.
    if (m_form == RowForm::text && isPlainObjectText(element) && m_rows.appendText(element)) {
        m_itemOpen = false;
        m_item.truncate(0);
        return;
    }
    m_item.append(']');
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(m_item, &error);
    m_itemOpen = false;
    m_item.truncate(0);
    // The parser sees the element alone, so something like 1 2 between two commas is refused here.
    if (error.error != QJsonParseError::NoError || parsed.array().size() != 1) {
        fail(Error::malformed);
        return;
    }
    // An element that is no object, such as 5, is appended as an empty object.
    m_rows.append(parsed.array().at(0).toObject());
}

qsizetype ReplyItemsReader::takePlainItem(const char *bytes, qsizetype size)
{
    if (m_form != RowForm::text || bytes[0] != '{')
        return 0;
    // For {"a":1} followed by a blank and a comma, a length of 7 moves next to 8, the comma's
    // index; the row's text is the first 7 bytes, without the blank.
    const qsizetype length = plainObjectLength(QByteArrayView(bytes, size));
    if (length < 0)
        return 0;
    qsizetype next = length;
    while (next < size && isSpace(bytes[next]))
        ++next;
    // Read byte-wise unless its end is here and it is as short as one read so.
    if (next == size || (bytes[next] != ',' && bytes[next] != ']') || next + 1 > kMaxItemBytes)
        return 0;
    // Returning 0 consumes nothing: feed() goes over the same bytes again one by one.
    if (!m_rows.appendText(QByteArrayView(bytes, length)))
        return 0;
    return next;
}

// Moves through the open element without copying; feed() appends the run it reports. Text and
// escape state carry over from the previous chunk.
qsizetype ReplyItemsReader::scanItem(const char *bytes, qsizetype from, qsizetype size)
{
    // The list's own level: the element has closed what it opened.
    constexpr qsizetype kListLevel = 3;
    // Stops before the byte that would make the element too long, which the byte-wise reading
    // then refuses.
    const qsizetype end = std::min(size, from + (kMaxItemBytes - m_item.size()));
    qsizetype i = from;
    for (; i < end; ++i) {
        if (m_inString) {
            if (m_escape) {
                m_escape = false;
                continue;
            }
            while (i < end && bytes[i] != '"' && bytes[i] != '\\')
                ++i;
            if (i == end)
                break;
            if (bytes[i] == '\\')
                m_escape = true;
            else
                m_inString = false;
            continue;
        }
        switch (bytes[i]) {
        case '"':
            m_inString = true;
            break;
        case '{':
        case '[':
            push(bytes[i]);
            if (failed())
                return i;
            break;
        case '}':
        case ']':
            // A closing brace also stops here: feed() then finds that it does not match the list's
            // own bracket and refuses it.
            if (m_levels.size() == kListLevel)
                return i;
            if (m_levels.last().bracket != (bytes[i] == '}' ? '{' : '[')) {
                fail(Error::malformed);
                return i;
            }
            m_levels.removeLast();
            break;
        // A comma on a deeper level belongs to the element and is passed over.
        case ',':
            if (m_levels.size() == kListLevel)
                return i;
            break;
        default:
            break;
        }
    }
    return i;
}

bool ReplyItemsReader::feed(QByteArrayView chunk)
{
    const char *bytes = chunk.data();
    const qsizetype size = chunk.size();
    for (qsizetype i = 0; i < size && !failed(); ++i, ++m_offset) {
        if (m_itemOpen) {
            // The element's bytes go over in one run, up to what ends it.
            const qsizetype end = scanItem(bytes, i, size);
            m_item.append(bytes + i, end - i);
            m_offset += end - i;
            i = end;
            if (i == size || failed())
                break;
        }
        const char c = bytes[i];
        // Three levels are the envelope, the result object and the list. The depth alone is not
        // enough, as other members can nest as deep.
        const bool listLevel = m_inItems && m_levels.size() == 3;

        if (m_inString) {
            // The plain run of a text goes over in one piece.
            qsizetype end = i;
            // After a backslash the next byte is taken alone, so an escaped quote does not end the
            // text.
            if (!m_escape) {
                while (end < size && bytes[end] != '"' && bytes[end] != '\\')
                    ++end;
            }
            if (end > i) {
                const QByteArrayView run(bytes + i, end - i);
                if (m_itemOpen)
                    m_item.append(run);
                else
                    m_envelope.append(run);
                if (m_readingKey)
                    m_key.append(run);
                m_offset += end - i;
                i = end;
                if (i == size)
                    break;
            }
            const char d = bytes[i];
            if (m_itemOpen)
                m_item.append(d);
            else
                m_envelope.append(d);
            if (m_readingKey)
                m_key.append(d);
            if (m_escape) {
                m_escape = false;
            } else if (d == '\\') {
                m_escape = true;
            } else if (d == '"') {
                // The closing quote is already in m_key here, which keyIs() relies on.
                m_inString = false;
                if (m_readingKey)
                    keyRead();
            }
            if (m_itemOpen && m_item.size() > kMaxItemBytes)
                fail(Error::itemTooLong);
            continue;
        }

        if (listLevel && !m_itemOpen) {
            // Between two elements of the rows' list.
            if (isSpace(c))
                continue;
            if (c == ',' || c == ']') {
                // Refuses [,1] and [1,] here, because the envelope keeps only an empty list and
                // its parser could not notice them. An empty list owes nothing and closes
                // normally.
                if (c == ',' || m_itemOwed) {
                    fail(Error::malformed);
                    break;
                }
                m_inItems = false;
                m_levels.removeLast();
                m_envelope.append(']');
                continue;
            }
            const qsizetype taken = takePlainItem(bytes + i, size - i);
            if (taken > 0) {
                // At the comma or bracket after it.
                i += taken;
                m_offset += taken;
                // The separator is used up here, and the loop steps past it: a comma means another
                // element must follow, a bracket closes the list.
                m_itemOwed = bytes[i] == ',';
                if (!m_itemOwed) {
                    m_inItems = false;
                    m_levels.removeLast();
                    m_envelope.append(']');
                }
                continue;
            }
            // The same byte goes on to the code below, so an opening bracket is still pushed and a
            // quote still starts a text.
            m_itemOpen = true;
            m_itemOwed = false;
            m_item.append('[');
        } else if (listLevel && (c == ',' || c == ']')) {
            endItem();
            if (failed())
                break;
            if (c == ',') {
                m_itemOwed = true;
            } else {
                m_inItems = false;
                m_levels.removeLast();
                m_envelope.append(']');
            }
            continue;
        }

        if (m_itemOpen) {
            m_item.append(c);
            if (m_item.size() > kMaxItemBytes) {
                fail(Error::itemTooLong);
                break;
            }
        } else {
            m_envelope.append(c);
        }

        switch (c) {
        case '"':
            m_inString = true;
            // The flag is cleared at any depth, so the member's value is not taken for a key, but
            // the key itself is collected only on the two outer levels.
            if (!m_levels.isEmpty() && m_levels.last().expectKey) {
                m_levels.last().expectKey = false;
                if (m_levels.size() <= 2) {
                    m_readingKey = true;
                    m_key = "\"";
                }
            }
            break;
        case '{':
        case '[':
            // Tested before the push, while only the envelope and the result object are open. The
            // list's opening bracket is already in the envelope; its closing one is added when the
            // list ends.
            if (c == '[' && !m_inItems && m_levels.size() == 2 && m_levels[0].bracket == '{' &&
                m_levels[1].bracket == '{' && m_resultKey && m_itemsKey) {
                // Into "result"."items": its elements become rows from here on.
                m_inItems = true;
                m_itemOwed = false;
                m_rows.clear();
            }
            push(c);
            break;
        case '}':
        case ']':
            if (m_levels.isEmpty() || m_levels.last().bracket != (c == '}' ? '{' : '[')) {
                fail(Error::malformed);
                break;
            }
            m_levels.removeLast();
            break;
        case ',':
            if (!m_levels.isEmpty() && m_levels.last().bracket == '{')
                m_levels.last().expectKey = true;
            break;
        default:
            break;
        }
    }
    return !failed();
}

bool ReplyItemsReader::finish()
{
    // An element still open has its levels open too, so it counts as truncated. An empty reply
    // passes and is left to whoever parses the envelope.
    if (!failed() && (m_inString || !m_levels.isEmpty()))
        fail(Error::truncated);
    return !failed();
}

} // namespace report
