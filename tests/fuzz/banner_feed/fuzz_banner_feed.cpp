// The banner feed's answer as the banner view reads it (parseBannerFeed, BannerRecord::fromJson)
// and the two decisions made from a record: which web page a "webview" banner opens
// (bannerWebTarget) and the feed request built from a configured address (bannerFeedAddress).
// Properties:
//   - an answer is taken exactly when it is a well-formed JSON array, and then unchanged;
//   - every record field is the entry's text, else its default ("link" for the type, "no" for
//     "selfServer", empty for the rest);
//   - the signed-in page is chosen only for "selfServer" "ok" and an http(s) address whose
//     scheme, host and port are the server's; never for another value or host;
//   - a feed request is either refused (invalid) or an http(s) address whose "account" and
//     "code" read back as given (when they have a UTF-8 form: a lone surrogate has none).
// Input: the whole input is the feed body; each record's "image" doubles as the server address
// and its "title" and "type" as the account and code of a feed request to its "url".

#include "fuzz_support.h"
#include "shell/banner/banner_feed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

using shell::BannerRecord;
using shell::BannerWebTarget;

namespace {

QString textOr(const QJsonObject &object, const char *key, const QString &fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : fallback;
}

bool isWeb(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void checkWebTarget(const BannerRecord &record, const QUrl &server)
{
    if (shell::bannerWebTarget(record, server) != BannerWebTarget::signedIn)
        return;
    const QUrl page(record.url.trimmed());
    FUZZ_CHECK(record.selfServer == QLatin1String("ok"));
    FUZZ_CHECK(isWeb(page) && isWeb(server));
    FUZZ_CHECK(!page.host().isEmpty());
    FUZZ_CHECK(page.scheme().toLower() == server.scheme().toLower());
    FUZZ_CHECK(page.host().compare(server.host(), Qt::CaseInsensitive) == 0);
    const int fallback = page.scheme().toLower() == QLatin1String("https") ? 443 : 80;
    FUZZ_CHECK(page.port(fallback) == server.port(fallback));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const QByteArray body = input.rest();

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    const bool isArray = error.error == QJsonParseError::NoError && document.isArray();
    const std::optional<QJsonArray> banners = shell::parseBannerFeed(body);
    FUZZ_CHECK(banners.has_value() == isArray);
    if (!banners)
        return 0;
    FUZZ_CHECK(*banners == document.array());

    const QUrl fixedServer(QStringLiteral("https://panel.stravon.example"));
    for (const QJsonValue &entry : *banners) {
        const BannerRecord record = BannerRecord::fromJson(entry);
        const QJsonObject object = entry.toObject();
        FUZZ_CHECK(record.type == textOr(object, "type", QStringLiteral("link")));
        FUZZ_CHECK(record.selfServer == textOr(object, "selfServer", QStringLiteral("no")));
        FUZZ_CHECK(record.image == textOr(object, "image", {}));
        FUZZ_CHECK(record.title == textOr(object, "title", {}));
        FUZZ_CHECK(record.videourl == textOr(object, "videourl", {}));
        FUZZ_CHECK(record.buttonText == textOr(object, "buttonText", {}));
        FUZZ_CHECK(record.html == textOr(object, "html", {}));
        FUZZ_CHECK(record.url == textOr(object, "url", {}));

        checkWebTarget(record, fixedServer);
        checkWebTarget(record, QUrl(record.image));
        if (record.selfServer != QLatin1String("ok"))
            FUZZ_CHECK(shell::bannerWebTarget(record, QUrl(record.url)) == BannerWebTarget::remote);

        const QUrl feed = shell::bannerFeedAddress(record.url, record.title, record.type);
        if (feed.isValid()) {
            FUZZ_CHECK(isWeb(feed));
            const QUrlQuery query(feed);
            const auto lastValue = [&query](const QString &key) {
                const QStringList values = query.allQueryItemValues(key, QUrl::FullyDecoded);
                return values.isEmpty() ? QStringLiteral("<none>") : values.last();
            };
            // A lone surrogate has no UTF-8 form, so only texts that have one can read back.
            const auto encodable = [](const QString &text) {
                return QString::fromUtf8(text.toUtf8()) == text;
            };
            if (encodable(record.title))
                FUZZ_CHECK(lastValue(QStringLiteral("account")) == record.title);
            if (encodable(record.type))
                FUZZ_CHECK(lastValue(QStringLiteral("code")) == record.type);
        }
    }
    return 0;
}
