// The start query ("mode=webview&page=...&account=<base64url JSON>&args=..."). Properties:
//   - outside web-view mode no web-view switch is set;
//   - a start value that decodes, encoded again (URL-safe Base64 of its JSON, padding
//     stripped as the web page does), decodes to the same value; a refused one names why;
//   - the query written back from what was read reads as the same switches.
// Input: the whole input as UTF-8 is the query, and each "&"-separated value of it is also
// decoded on its own.

#include "core/app/start_query.h"
#include "fuzz_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

QString encodeValue(const QJsonValue &value)
{
    // A JSON document holds an object or an array; a scalar is written inside a list and the
    // brackets taken off again.
    QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    json = json.mid(1, json.size() - 2);
    return QString::fromLatin1(
        json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

void checkValue(const QString &text)
{
    QString kind;
    const std::optional<QJsonValue> value = core::decodeStartValue(text, &kind);
    if (!value) {
        FUZZ_CHECK(!kind.isEmpty());
        return;
    }
    const std::optional<QJsonValue> again = core::decodeStartValue(encodeValue(*value), &kind);
    FUZZ_CHECK(again && *again == *value);
}

QString writeBack(const core::StartQuery &query)
{
    QStringList items;
    if (query.account)
        items << QStringLiteral("account=") + encodeValue(*query.account);
    if (query.webViewMode) {
        items << QStringLiteral("mode=webview");
        if (query.inAppView)
            items << QStringLiteral("inappview=ok");
        items << QStringLiteral("page=") +
                     QString::fromLatin1(QUrl::toPercentEncoding(query.webViewPage));
        if (query.webViewDark)
            items << QStringLiteral("dark=1");
        if (query.webViewArgs)
            items << QStringLiteral("args=") + encodeValue(*query.webViewArgs);
    }
    return items.join(u'&');
}

void checkQuery(const QString &text)
{
    const core::StartQuery query = core::parseStartQuery(text);
    if (!query.webViewMode) {
        FUZZ_CHECK(!query.inAppView && query.webViewPage.isEmpty() && !query.webViewDark &&
                   !query.webViewArgs);
    }
    const core::StartQuery again = core::parseStartQuery(writeBack(query));
    FUZZ_CHECK(again.account == query.account);
    FUZZ_CHECK(again.webViewMode == query.webViewMode);
    FUZZ_CHECK(again.inAppView == query.inAppView);
    FUZZ_CHECK(again.webViewPage == query.webViewPage);
    FUZZ_CHECK(again.webViewDark == query.webViewDark);
    FUZZ_CHECK(again.webViewArgs == query.webViewArgs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    checkQuery(text);
    for (const QString &item : text.split(u'&')) {
        const qsizetype equals = item.indexOf(u'=');
        checkValue(equals < 0 ? item : item.mid(equals + 1));
    }
    return 0;
}
