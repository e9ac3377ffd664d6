#include "report/api/reply_items_reader.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace report {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A key as read, quotes included; one with an escape is decoded by the parser.
bool keyIs(const QByteArray &raw, QByteArrayView name)
{
    if (!raw.contains('\\'))
        return QByteArrayView(raw).sliced(1, raw.size() - 2) == name;
    QJsonParseError error;
    const QJsonDocument decoded = QJsonDocument::fromJson('[' + raw + ']', &error);
    return error.error == QJsonParseError::NoError &&
           decoded.array().at(0).toString() == QLatin1String(name);
}

} // namespace

ReplyItemsReader::ReplyItemsReader()
{
    m_item.reserve(1024);
}

void ReplyItemsReader::fail(Error error)
{
    if (m_error == Error::none)
        m_error = error;
}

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

void ReplyItemsReader::keyRead()
{
    m_readingKey = false;
    if (m_levels.size() == 1) {
        m_resultKey = keyIs(m_key, "result");
        // A later "result" replaces the earlier one, rows and all.
        if (m_resultKey)
            m_rows.clear();
    } else if (m_levels.size() == 2 && m_levels[0].bracket == '{' && m_resultKey) {
        m_itemsKey = keyIs(m_key, "items");
        if (m_itemsKey)
            m_rows.clear();
    }
}

void ReplyItemsReader::endItem()
{
    m_item.append(']');
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(m_item, &error);
    m_itemOpen = false;
    m_item.truncate(0);
    if (error.error != QJsonParseError::NoError || parsed.array().size() != 1) {
        fail(Error::malformed);
        return;
    }
    m_rows.append(parsed.array().at(0).toObject());
}

bool ReplyItemsReader::feed(QByteArrayView chunk)
{
    const char *bytes = chunk.data();
    const qsizetype size = chunk.size();
    for (qsizetype i = 0; i < size && !failed(); ++i, ++m_offset) {
        const char c = bytes[i];
        const bool listLevel = m_inItems && m_levels.size() == 3;

        if (m_inString) {
            // The plain run of a text goes over in one piece.
            qsizetype end = i;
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
                if (c == ',' || m_itemOwed) {
                    fail(Error::malformed);
                    break;
                }
                m_inItems = false;
                m_levels.removeLast();
                m_envelope.append(']');
                continue;
            }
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
    if (!failed() && (m_inString || !m_levels.isEmpty()))
        fail(Error::truncated);
    return !failed();
}

} // namespace report
