/*
 * Checks JSON text byte by byte without building any values, and accepts a narrower set of objects
 * than JSON allows, so that an accepted text can be left for Qt's reader to parse later.
 * `PlainCheck` is a recursive descent over one cursor: a step that returns true has moved past its
 * piece, and a false ends the whole check, wherever the cursor stands. A refusal therefore does
 * not prove the text to be bad JSON.
 */
#include "report/model/plain_object_text.h"

#include <cstring>

namespace report {

namespace {

// A number of at most this many characters with an exponent of at most two digits lies far
// inside a double's range: Qt's reader refuses what over- or underflows.
constexpr qsizetype kMaxNumberLength = 32;
// The largest case, 29 digits followed by "e99", stays below 1e128, while a double reaches about
// 1.8e308. Leading zeros count as digits, so "1e005" is refused.
constexpr int kMaxExponentDigits = 2;

// Code points no text of a row needs and a reader may refuse: the UTF-16 surrogates (never
// characters of their own) and the noncharacters.
bool isDoubtful(char32_t point)
{
    // The last test ignores the plane and the lowest bit, so it catches the final two code points
    // of each plane: 0xfffe and 0xffff, 0x1fffe and 0x1ffff, and so on.
    return (point >= 0xd800 && point <= 0xdfff) || (point >= 0xfdd0 && point <= 0xfdef) ||
           (point & 0xfffe) == 0xfffe;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

class PlainCheck
{
public:
    PlainCheck(const char *from, const char *end)
        : m_p(from)
        , m_end(end)
    {}

    // White space may surround the object, but nothing else may follow it.
    bool whole()
    {
        skipSpace();
        if (!at('{') || !object(1))
            return false;
        skipSpace();
        return m_p == m_end;
    }

    // Measures the object at the very start of the bytes and ignores what follows: {"a":1},{"b":2}
    // gives 7. Leading white space is not skipped and gives -1.
    qsizetype leading()
    {
        const char *start = m_p;
        if (!at('{') || !object(1))
            return -1;
        return m_p - start;
    }

private:
    // False at the end of the text, so callers can test for a character without a bounds check of
    // their own.
    bool at(char c) const { return m_p < m_end && *m_p == c; }

    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    // `depth` is that of the container holding the value; a nested one counts one more. In
    // {"a":[{}]} the outer object is 1, the list 2 and the inner object 3.
    bool value(int depth)
    {
        if (m_p == m_end)
            return false;
        switch (*m_p) {
        case '"':
            return text();
        case '{':
            return object(depth + 1);
        case '[':
            return list(depth + 1);
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            return number();
        }
    }

    // At '{'.
    bool object(int depth)
    {
        // Tested before going deeper, which also bounds the recursion and so the stack a hostile
        // or broken nesting can use.
        if (depth > kPlainTextDepth)
            return false;
        ++m_p;
        skipSpace();
        if (at('}')) {
            ++m_p;
            return true;
        }
        for (;;) {
            // Reached again after each comma, so a trailing comma as in {"a":1,} fails here. Names
            // are not compared with each other, so a repeated key passes.
            if (!at('"') || !text())
                return false;
            skipSpace();
            if (!at(':'))
                return false;
            ++m_p;
            skipSpace();
            if (!value(depth))
                return false;
            skipSpace();
            if (at('}')) {
                ++m_p;
                return true;
            }
            if (!at(','))
                return false;
            ++m_p;
            skipSpace();
        }
    }

    // At '['.
    bool list(int depth)
    {
        if (depth > kPlainTextDepth)
            return false;
        ++m_p;
        skipSpace();
        if (at(']')) {
            ++m_p;
            return true;
        }
        for (;;) {
            // After a comma a value must follow: in [1,] the bracket reaches `number`, which
            // refuses it.
            if (!value(depth))
                return false;
            skipSpace();
            if (at(']')) {
                ++m_p;
                return true;
            }
            if (!at(','))
                return false;
            ++m_p;
            skipSpace();
        }
    }

    bool word(const char *literal)
    {
        const std::size_t length = std::strlen(literal);
        // The length is compared first so that `memcmp` does not read past the end. A longer word
        // such as "trues" passes here and fails in the caller, which expects a comma or a closing
        // bracket next.
        if (std::size_t(m_end - m_p) < length || std::memcmp(m_p, literal, length) != 0)
            return false;
        m_p += length;
        return true;
    }

    bool number()
    {
        const char *start = m_p;
        if (at('-'))
            ++m_p;
        // A leading zero stands alone: in 01 the number ends after the 0, and the caller then
        // refuses the 1.
        if (at('0')) {
            ++m_p;
        } else if (m_p < m_end && *m_p >= '1' && *m_p <= '9') {
            while (m_p < m_end && isDigit(*m_p))
                ++m_p;
        } else {
            return false;
        }
        if (at('.')) {
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                return false;
            while (m_p < m_end && isDigit(*m_p))
                ++m_p;
        }
        if (at('e') || at('E')) {
            ++m_p;
            if (at('+') || at('-'))
                ++m_p;
            int digits = 0;
            while (m_p < m_end && isDigit(*m_p)) {
                ++m_p;
                ++digits;
            }
            if (digits == 0 || digits > kMaxExponentDigits)
                return false;
        }
        // The length covers sign, point and exponent as well.
        return m_p - start <= kMaxNumberLength;
    }

    // At '"'.
    bool text()
    {
        ++m_p;
        while (m_p < m_end) {
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                return true;
            }
            if (c == '\\') {
                if (!escape())
                    return false;
            } else if (c < 0x20) {
                // JSON allows control characters in a text only as escapes.
                return false;
            } else if (c < 0x80) {
                ++m_p;
            } else if (!utf8()) {
                return false;
            }
        }
        // The bytes ended before the closing quote.
        return false;
    }

    // At '\\'.
    bool escape()
    {
        if (m_end - m_p < 2)
            return false;
        switch (m_p[1]) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            m_p += 2;
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        // Backslash, "u" and four hex digits make six bytes.
        if (m_end - m_p < 6)
            return false;
        char32_t point = 0;
        for (int i = 2; i < 6; ++i) {
            const int digit = hexDigit(m_p[i]);
            if (digit < 0)
                return false;
            point = point * 16 + char32_t(digit);
        }
        // Surrogates are refused even as a valid pair, so a character beyond 0xffff passes only
        // when written directly in UTF-8.
        if (isDoubtful(point))
            return false;
        m_p += 6;
        return true;
    }

    // At a byte from 0x80 on: one whole, shortest UTF-8 sequence of a character.
    bool utf8()
    {
        const auto lead = static_cast<unsigned char>(*m_p);
        int more = 0;
        char32_t point = 0;
        char32_t least = 0;
        // 0xc0 and 0xc1 could only begin an overlong form, and bytes above 0xf4 only a point
        // beyond 0x10ffff. For 0xc3 0xa9 the lead gives 3, and 3 * 64 + 0x29 is 0xe9.
        if (lead >= 0xc2 && lead <= 0xdf) {
            more = 1;
            point = lead & 0x1f;
            least = 0x80;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            more = 2;
            point = lead & 0x0f;
            least = 0x800;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            more = 3;
            point = lead & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        // The lead byte and `more` further bytes must all be present.
        if (m_end - m_p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            const auto next = static_cast<unsigned char>(m_p[i]);
            if ((next & 0xc0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3f);
        }
        // `least` catches a character spelled with more bytes than it needs: 0xe0 0x80 0x80 gives
        // 0, below 0x800.
        if (point < least || point > 0x10ffff || isDoubtful(point))
            return false;
        m_p += more + 1;
        return true;
    }

    const char *m_p;
    const char *m_end;
};

} // namespace

// An empty view is refused, since there is no opening brace.
bool isPlainObjectText(QByteArrayView text)
{
    return PlainCheck(text.data(), text.data() + text.size()).whole();
}

qsizetype plainObjectLength(QByteArrayView bytes)
{
    return PlainCheck(bytes.data(), bytes.data() + bytes.size()).leading();
}

} // namespace report
