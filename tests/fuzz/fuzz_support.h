#pragma once

// Shared by the fuzz harnesses (tests/fuzz/<parser>/fuzz_<parser>.cpp): the check that stops on
// a broken property, a reader that takes values off the input, and the one-time set-up.
// A harness defines LLVMFuzzerTestOneInput; libFuzzer calls it under Clang (scripts/fuzz), the
// replay driver (replay_main.cpp) in every other build.

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

//! Reports a broken property and aborts, which libFuzzer and the replay driver both record as
//! a crash together with the input.
[[noreturn]] inline void fail(const char *property, const char *file, int line)
{
    std::fprintf(stderr, "\nfuzz check failed: %s\n    at %s:%d\n", property, file, line);
    std::fflush(stderr);
    std::abort();
}

//! Silences the logs (a harness meets malformed input by design, and logging costs more than
//! the parsing) and creates the application object once. Call at the top of every run.
inline void setUp()
{
    static const bool done = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv); // lives for the process, as libFuzzer's runs do
        return true;
    }();
    (void)done;
}

//! The input read as a server reply's result map: the "result" of an envelope when the input
//! has one, else the object itself (empty when the input is no JSON object).
inline QJsonObject resultMap(const uint8_t *data, size_t size)
{
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)))
            .object();
    const QJsonValue result = object.value(QLatin1String("result"));
    return result.isObject() ? result.toObject() : object;
}

//! Takes typed values off the front of the input; past its end every value is zero or empty.
class Input
{
public:
    Input(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {}

    bool atEnd() const { return m_offset >= m_size; }
    size_t remaining() const { return m_size - m_offset; }

    uint8_t byte() { return atEnd() ? 0 : m_data[m_offset++]; }
    bool flag() { return (byte() & 1) != 0; }
    uint64_t uint64()
    {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = (value << 8) | byte();
        return value;
    }
    //! Up to `count` bytes.
    QByteArray bytes(size_t count)
    {
        count = count < remaining() ? count : remaining();
        const QByteArray taken(reinterpret_cast<const char *>(m_data + m_offset), qsizetype(count));
        m_offset += count;
        return taken;
    }
    //! Everything not taken yet.
    QByteArray rest() { return bytes(remaining()); }

    //! What is left as a body, after up to seven places at which a streamed reader gets it cut
    //! into pieces (each place within the body, in the order the input gives them).
    QByteArray restWithCuts(QList<qsizetype> &cuts)
    {
        const int cutCount = byte() % 8;
        QList<uint8_t> places;
        for (int i = 0; i < cutCount; ++i)
            places.append(byte());
        const QByteArray body = rest();
        cuts.clear();
        for (const uint8_t place : std::as_const(places))
            cuts.append(body.isEmpty() ? 0 : qsizetype(place) % (body.size() + 1));
        return body;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_offset = 0;
};

} // namespace fuzz

//! Checks a property of the parser under test; a broken one is a finding.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::fuzz::fail(#condition, __FILE__, __LINE__);                                          \
    } while (false)
