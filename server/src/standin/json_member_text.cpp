/*
 * Cuts the value of one top-level member out of a JSON object as the exact bytes it was written
 * in, with no parsing and rewriting in between. Scanner moves a single position forward through
 * the text: member() reads the keys and marks where each value starts and ends, and value() steps
 * over a value by recursion. The text is walked to its end even after the member is found, so a
 * fault further on still gives none.
 */
#include "standin/json_member_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace standin {

namespace {

// Bounds the recursion of value(), and with it the stack a deeply nested text can use. A member's
// value starts at depth 1, so 256 nested arrays pass and a 257th fails.
constexpr int kMaxDepth = 256;

class Scanner
{
public:
    explicit Scanner(QByteArrayView text)
        : m_text(text)
    {}

    // Good for one call per Scanner, as it reads on from the current position. With "a" wanted,
    // {"a": [1, 2], "b": 3} gives "[1, 2]", inner blank included. An absent key and a malformed
    // text both give none.
    std::optional<QByteArray> member(const QString &wanted)
    {
        skipBlanks();
        if (!take('{'))
            return std::nullopt;
        skipBlanks();
        if (take('}'))
            return std::nullopt;
        std::optional<QByteArray> found;
        while (true) {
            skipBlanks();
            const std::optional<QString> key = string();
            skipBlanks();
            if (!key || !take(':'))
                return std::nullopt;
            skipBlanks();
            // Marked after the blanks, and value() stops right behind the value, so the cut text
            // has no blanks around it.
            const qsizetype start = m_at;
            if (!value(1))
                return std::nullopt;
            // The first of two equal keys wins: {"a":1,"a":2} gives "1". Keys are compared
            // decoded, so one written with escapes matches too. The bytes are copied and do not
            // depend on the caller's text.
            if (!found && *key == wanted)
                found = m_text.sliced(start, m_at - start).toByteArray();
            skipBlanks();
            // After a comma the loop demands another key, so {"a":1,} is refused.
            if (take(','))
                continue;
            if (take('}'))
                break;
            return std::nullopt;
        }
        skipBlanks();
        // Anything but blanks behind the closing brace makes the whole text count as malformed.
        return m_at == m_text.size() ? found : std::nullopt;
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    // The '\0' at the end matches no token, so value() can switch on it without a check of its
    // own.
    char peek() const { return atEnd() ? '\0' : m_text.at(m_at); }
    bool take(char c)
    {
        if (peek() != c || atEnd())
            return false;
        ++m_at;
        return true;
    }
    void skipBlanks()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\n' || peek() == '\r' || peek() == '\t'))
            ++m_at;
    }

    std::optional<QString> string()
    {
        const qsizetype start = m_at;
        if (!take('"'))
            return std::nullopt;
        while (!atEnd()) {
            const char c = m_text.at(m_at++);
            if (c == '"') {
                // Decoded as a JSON reader decodes it, escapes included.
                const QByteArray quoted = QByteArrayLiteral("[") +
                                          m_text.sliced(start, m_at - start).toByteArray() +
                                          QByteArrayLiteral("]");
                // The brackets are there because QJsonDocument reads only an array or object at
                // the top level.
                return decode(quoted);
            }
            if (c == '\\') {
                if (atEnd())
                    return std::nullopt;
                // Steps over the escaped character, so that \" does not end the string. Whether
                // the escape is valid is left to decode().
                ++m_at;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                // JSON allows no raw control characters in a string. Without the cast, UTF-8 bytes
                // from 0x80 up would be negative where char is signed, and would be refused as
                // well.
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    static std::optional<QString> decode(const QByteArray &array)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(array, &error);
        if (error.error != QJsonParseError::NoError || !document.isArray())
            return std::nullopt;
        return document.array().first().toString();
    }

    bool literal(const char *word)
    {
        const QByteArrayView view(word);
        // The length is compared first, since slicing past the end is not allowed.
        if (m_text.size() - m_at < view.size() || m_text.sliced(m_at, view.size()) != view)
            return false;
        m_at += view.size();
        return true;
    }

    // Takes the longest run of characters that occur in numbers. An empty run fails, which is also
    // how value() refuses a character that starts no value.
    bool number()
    {
        const qsizetype start = m_at;
        take('-');
        while (!atEnd() && ((peek() >= '0' && peek() <= '9') || peek() == '.' || peek() == 'e' ||
                            peek() == 'E' || peek() == '+' || peek() == '-'))
            ++m_at;
        return m_at > start && m_text.at(m_at - 1) != '-';
    }

    // Moves past one value of any kind. After false the position is wherever reading stopped, so
    // callers must give up and not try again.
    bool value(int depth)
    {
        if (depth > kMaxDepth)
            return false;
        switch (peek()) {
        case '"':
            return string().has_value();
        case '{': {
            ++m_at;
            skipBlanks();
            if (take('}'))
                return true;
            while (true) {
                skipBlanks();
                if (!string())
                    return false;
                skipBlanks();
                if (!take(':'))
                    return false;
                skipBlanks();
                if (!value(depth + 1))
                    return false;
                skipBlanks();
                if (take(','))
                    continue;
                // No comma followed, so the object has to close here.
                return take('}');
            }
        }
        case '[': {
            ++m_at;
            skipBlanks();
            if (take(']'))
                return true;
            while (true) {
                skipBlanks();
                if (!value(depth + 1))
                    return false;
                skipBlanks();
                if (take(','))
                    continue;
                return take(']');
            }
        }
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return number();
        }
    }

    // A view only: the text must outlive the Scanner.
    QByteArrayView m_text;
    qsizetype m_at = 0;
};

} // namespace

std::optional<QByteArray> memberText(QByteArrayView json, const QString &key)
{
    return Scanner(json).member(key);
}

} // namespace standin
