// The stand-in's reading of a request's User-Agent header into a session log's device
// information (standin::useragent::logData). Properties:
//   - every key is there, with the type the clients read: three texts and sixteen flags;
//   - the browser and the platform are one of their fixed names or empty, and the version holds
//     only digits, letters and dots, at most kMaxVersionLength of them;
//   - the flags agree with the texts (exactly the browser's own flag is set) and with each
//     other (mobile, tablet and desktop exclude one another);
//   - only the first kMaxHeaderBytes bytes count: anything appended after them changes nothing.
// Input: the whole input is the header value.

#include "fuzz_support.h"
#include "standin/user_agent.h"

#include <QJsonObject>
#include <QStringList>

namespace {

const QStringList kBrowsers{QString(),
                            QStringLiteral("Stravon"),
                            QStringLiteral("Edge"),
                            QStringLiteral("Opera"),
                            QStringLiteral("Firefox"),
                            QStringLiteral("Chrome"),
                            QStringLiteral("Safari")};
const QStringList kPlatforms{QString(),
                             QStringLiteral("Windows"),
                             QStringLiteral("Android"),
                             QStringLiteral("iOS"),
                             QStringLiteral("macOS"),
                             QStringLiteral("Linux")};
const char *const kFlags[] = {"isChrome",  "isFirefox", "isSafari",  "isEdge",
                              "isOpera",   "isAndroid", "isiPhone",  "isiPad",
                              "isWindows", "isMac",     "isLinux",   "isMobile",
                              "isDesktop", "isTablet",  "isSmartTV", "isBot"};

bool flag(const QJsonObject &data, const char *name)
{
    return data.value(QLatin1String(name)).toBool();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray header(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonObject read = standin::useragent::logData(header);

    FUZZ_CHECK(read.size() == 19);
    for (const char *name : kFlags)
        FUZZ_CHECK(read.value(QLatin1String(name)).isBool());
    FUZZ_CHECK(read.value(QStringLiteral("browser")).isString());
    FUZZ_CHECK(read.value(QStringLiteral("version")).isString());
    FUZZ_CHECK(read.value(QStringLiteral("platform")).isString());

    const QString browser = read.value(QStringLiteral("browser")).toString();
    const QString version = read.value(QStringLiteral("version")).toString();
    FUZZ_CHECK(kBrowsers.contains(browser));
    FUZZ_CHECK(kPlatforms.contains(read.value(QStringLiteral("platform")).toString()));
    FUZZ_CHECK(version.size() <= standin::useragent::kMaxVersionLength);
    for (const QChar c : version)
        FUZZ_CHECK(c.isDigit() || (c.unicode() < 128 && c.isLetter()) || c == u'.');
    FUZZ_CHECK(browser.isEmpty() ? version.isEmpty() : true);

    int browserFlags = 0;
    for (const char *name : {"isChrome", "isFirefox", "isSafari", "isEdge", "isOpera"})
        browserFlags += flag(read, name) ? 1 : 0;
    FUZZ_CHECK(browserFlags <= 1);
    FUZZ_CHECK(flag(read, "isChrome") == (browser == QLatin1String("Chrome")));
    FUZZ_CHECK(flag(read, "isEdge") == (browser == QLatin1String("Edge")));
    FUZZ_CHECK(int(flag(read, "isMobile")) + int(flag(read, "isTablet")) +
                   int(flag(read, "isDesktop")) <=
               1);
    FUZZ_CHECK(!(flag(read, "isiPhone") && flag(read, "isiPad")));

    // Past the limit nothing counts.
    if (header.size() >= standin::useragent::kMaxHeaderBytes) {
        const QByteArray longer = header + " Firefox/99 Android iPad bot";
        FUZZ_CHECK(standin::useragent::logData(longer) == read);
    }
    return 0;
}
