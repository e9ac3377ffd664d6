/*
 * Walks the raw bytes once with a cursor that moves only forward. Each path step leaves the cursor
 * right before the value that the next step has to open, and the object reached at the end is read
 * to its closing brace for its keys. After a failed step the cursor may stand anywhere, so the
 * walk ends there with an empty list. Text behind the last object is not read.
 */
#include "core/model/json_key_order.h"

#include <QSet>
#include <cctype>
#include <optional>

namespace core {

namespace {

// Objects and arrays are skipped by recursion, so this limit also bounds the stack that deeply
// nested input can use.
constexpr int kMaxDepth = 256;

// A forward reader over JSON text that checks what it skips.
class KeyScanner
{
public:
    // The reader keeps pointers into `text` and copies nothing, so the bytes must outlive it.
    explicit KeyScanner(QByteArrayView text)
        : m_at(text.data())
        , m_end(text.data() + text.size())
    {}

    void skipSpace()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
    }
    // White space is skipped even when `c` is not there, so after a failure the cursor stands on
    // the next token and the caller can try another character.
    bool take(char c)
    {
        skipSpace();
        if (m_at < m_end && *m_at == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool peek(char c)
    {
        skipSpace();
        return m_at < m_end && *m_at == c;
    }

    //! A string at the reader, its escapes decoded.
    std::optional<QString> string()
    {
        if (!take('"'))
            return std::nullopt;
        QString out;
        // `run` marks the first byte not yet copied. Plain bytes are decoded a whole run at a
        // time, and since a quote or backslash byte never occurs inside a multi-byte UTF-8
        // sequence, no character is cut in two.
        const char *run = m_at;
        const auto flush = [&] { out += QString::fromUtf8(run, qsizetype(m_at - run)); };
        while (m_at < m_end) {
            const char c = *m_at;
            if (c == '"') {
                flush();
                ++m_at;
                return out;
            }
            // JSON allows no raw control characters in a string. Without the cast, bytes from 0x80
            // up would be negative where char is signed, and non-ASCII text would be refused.
            if (static_cast<unsigned char>(c) < 0x20)
                return std::nullopt;
            if (c != '\\') {
                ++m_at;
                continue;
            }
            // Copies what stands before the backslash; `run` starts again behind the escape. For
            // a\nb this appends "a", then the line break, then "b" at the closing quote.
            flush();
            if (++m_at >= m_end)
                return std::nullopt;
            const char escape = *m_at++;
            switch (escape) {
            case '"':
                out += u'"';
                break;
            case '\\':
                out += u'\\';
                break;
            case '/':
                out += u'/';
                break;
            case 'b':
                out += u'\b';
                break;
            case 'f':
                out += u'\f';
                break;
            case 'n':
                out += u'\n';
                break;
            case 'r':
                out += u'\r';
                break;
            case 't':
                out += u'\t';
                break;
            case 'u': {
                if (m_end - m_at < 4)
                    return std::nullopt;
                bool ok = false;
                const ushort unit = QByteArrayView(m_at, 4).toByteArray().toUShort(&ok, 16);
                if (!ok)
                    return std::nullopt;
                m_at += 4;
                out += QChar(unit);
                break;
            }
            default:
                return std::nullopt;
            }
            run = m_at;
        }
        return std::nullopt;
    }

    //! Skips one value of any kind.
    bool skipValue(int depth)
    {
        if (depth > kMaxDepth)
            return false;
        skipSpace();
        if (m_at >= m_end)
            return false;
        switch (*m_at) {
        case '"':
            return string().has_value();
        case '{':
            // The depth is passed on unchanged because objectKeys adds one for its members itself.
            return objectKeys(depth, nullptr, {});
        case '[': {
            ++m_at;
            if (take(']'))
                return true;
            do {
                if (!skipValue(depth + 1))
                    return false;
            } while (take(','));
            return take(']');
        }
        default:
            return scalar();
        }
    }

    //! Reads the object at the reader. With `keys`, collects its keys; with a `wanted` key,
    //! stops right before that key's value instead (and returns true when it was found).
    bool objectKeys(int depth, QStringList *keys, const std::optional<QString> &wanted)
    {
        if (depth > kMaxDepth || !take('{'))
            return false;
        // An empty object is well-formed, but it cannot hold a wanted key.
        if (take('}'))
            return !wanted;
        QSet<QString> seen;
        do {
            const std::optional<QString> key = string();
            if (!key || !take(':'))
                return false;
            // The colon is already taken, so the cursor stands before the value, ready for the
            // next path step. Of a key written twice, the first is entered.
            if (wanted && *key == *wanted)
                return true;
            if (keys && !seen.contains(*key)) {
                seen.insert(*key);
                keys->append(*key);
            }
            // The value is skipped even when only keys are collected, because skipping is what
            // finds the next comma and checks the syntax. After a trailing comma, string() finds
            // no quote and the object is refused.
            if (!skipValue(depth + 1))
                return false;
        } while (take(','));
        // Reaching the closing brace with a key still wanted means that the object lacks it.
        return take('}') && !wanted;
    }

    //! Reads the array at the reader up to its element `index` and stops right before it.
    bool arrayElement(int depth, qsizetype index)
    {
        if (depth > kMaxDepth || index < 0 || !take('['))
            return false;
        // For index 0 the loop below never runs, so without this test an empty array would count
        // as having a first element.
        if (peek(']'))
            return false;
        // For index 2 in [10,20,30] two rounds skip 10 and 20 with their commas and stop before
        // 30. In [10] index 1 fails, as no comma follows.
        for (qsizetype at = 0; at < index; ++at) {
            if (!skipValue(depth + 1) || !take(','))
                return false;
        }
        return true;
    }

private:
    bool scalar()
    {
        const char *start = m_at;
        while (m_at < m_end && (std::isalnum(static_cast<unsigned char>(*m_at)) || *m_at == '-' ||
                                *m_at == '+' || *m_at == '.'))
            ++m_at;
        // The word may be empty when the cursor stands on a character such as ']' or '}'. It then
        // fails the number conversion, which refuses a missing value like the one in [1,].
        const QByteArrayView word(start, m_at - start);
        if (word == "true" || word == "false" || word == "null")
            return true;
        bool ok = false;
        word.toByteArray().toDouble(&ok);
        return ok;
    }

    const char *m_at;
    const char *m_end;
};

} // namespace

QStringList jsonKeyOrder(QByteArrayView json, const QStringList &path)
{
    QList<JsonStep> steps;
    steps.reserve(path.size());
    for (const QString &key : path)
        steps.append(key);
    return jsonKeyOrderAt(json, steps);
}

QStringList jsonKeyOrderAt(QByteArrayView json, const QList<JsonStep> &path)
{
    KeyScanner scanner(json);
    int depth = 0;
    for (const JsonStep &step : path) {
        // Each step goes one level down, so `depth` ends as the level of the object whose keys are
        // read. A step of the wrong kind fails on the opening bracket.
        const bool reached = std::holds_alternative<QString>(step)
                                 ? scanner.objectKeys(depth++, nullptr, std::get<QString>(step))
                                 : scanner.arrayElement(depth++, std::get<qsizetype>(step));
        if (!reached)
            return {};
    }
    if (!scanner.peek('{'))
        return {};
    QStringList keys;
    // Keys collected before a syntax error are dropped, so the caller gets the full order or
    // nothing.
    if (!scanner.objectKeys(depth, &keys, std::nullopt))
        return {};
    return keys;
}

QStringList inKeyOrder(const QStringList &keys, const QStringList &order)
{
    // Names in `order` that `keys` lacks are passed over: keys a, b, c with order c, x, a give c,
    // a, b.
    const QSet<QString> present(keys.cbegin(), keys.cend());
    QStringList ordered;
    ordered.reserve(keys.size());
    QSet<QString> placed;
    for (const QString &key : order) {
        if (present.contains(key) && !placed.contains(key)) {
            ordered.append(key);
            placed.insert(key);
        }
    }
    for (const QString &key : keys) {
        if (!placed.contains(key))
            ordered.append(key);
    }
    return ordered;
}

} // namespace core
