// A code the desk's QR scanner read from a camera (any text a printed or shown code may carry),
// as the scanner turns it into a turnstile pass or a web-panel page. Properties:
//   - the same text always gives the same action; the empty text and only it gives none;
//   - a turnstile pass is a "p" or "3t" code whose fields hold no "-" and, joined again, give
//     the front of the text; an incomplete code counts its fields right and has fewer than its
//     kind needs;
//   - a web page is one of the four modules with its title; the route is the module's fixed
//     prefix and at most one segment of the code, so it adds no path step, query or fragment;
//   - every parameter is "name=value" with a value of unreserved characters and %XX escapes
//     only, and the address built from them reads back as exactly those names, in order, with
//     values that decode to what the code held (the blank rule's "none" for blank generic
//     fields);
//   - a text that is a vending address passes `isHttpUrl`.
// Input: the whole input as UTF-8 is the scanned text.

#include "fuzz_support.h"
#include "module/stravon/model/qr_code.h"
#include "module/stravon/model/safe.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

using namespace stravon;

const QrServiceHosts kHosts{QStringLiteral("dolap.example"), QStringLiteral("otomat.example")};

bool isEncodedValue(const QString &value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'%') {
            const auto hex = [](QChar h) {
                return (h >= u'0' && h <= u'9') || (h >= u'A' && h <= u'F');
            };
            if (i + 2 >= value.size() || !hex(value.at(i + 1)) || !hex(value.at(i + 2)))
                return false;
            i += 2;
            continue;
        }
        const bool unreserved = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                                (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u'_' ||
                                c == u'~';
        if (!unreserved)
            return false;
    }
    return true;
}

QString decoded(const QString &value)
{
    return QUrl::fromPercentEncoding(value.toLatin1());
}

void checkPass(const QString &text, const QrTurnstilePass &pass)
{
    const QString kind = pass.firstGeneration ? QStringLiteral("p") : QStringLiteral("3t");
    for (const QString &field : {pass.requestId, pass.deviceId, pass.secureCode})
        FUZZ_CHECK(!field.contains(u'-'));
    const QString front =
        kind + u'-' + pass.requestId + u'-' + pass.deviceId + u'-' + pass.secureCode;
    FUZZ_CHECK(text == front || text.startsWith(front + u'-'));
}

void checkPage(const QString &text, const QrWebPage &page)
{
    struct Known
    {
        const char *module;
        const char *titleKey;
        QStringList prefixes; // a route is one of these, or a prefix and one segment
    };
    static const Known known[] = {
        {"norvik-market", "market_onayi", {QStringLiteral("qr-odeme")}},
        {"tavelo", "yoklama", {QStringLiteral("turkine-yoklama")}},
        {"dolap-mobile", "otomatik_dolap", {QStringLiteral("cabinet-control")}},
        {"otomat-mobile",
         "otomat",
         {QStringLiteral("start/v1/"), QStringLiteral("start/v3/"), QStringLiteral("start/")}},
    };
    const Known *kind = nullptr;
    for (const Known &k : known) {
        if (page.module == QLatin1String(k.module))
            kind = &k;
    }
    FUZZ_CHECK(kind);
    FUZZ_CHECK(page.titleKey == QLatin1String(kind->titleKey));
    bool routeKnown = false;
    for (const QString &prefix : kind->prefixes) {
        if (page.route == prefix && !prefix.endsWith(u'/'))
            routeKnown = true;
        if (prefix.endsWith(u'/') && page.route.startsWith(prefix) &&
            isEncodedValue(page.route.mid(prefix.size())))
            routeKnown = true;
    }
    FUZZ_CHECK(routeKnown);

    QStringList names;
    for (const QString &param : page.params) {
        const qsizetype equals = param.indexOf(u'=');
        FUZZ_CHECK(equals > 0);
        names.append(param.left(equals));
        FUZZ_CHECK(isEncodedValue(param.mid(equals + 1)));
    }

    // The address as the browser gets it reads back as exactly these items.
    const QUrl address(QStringLiteral("https://panel.example/123456/") + qrWebPagePath(page) +
                           u'?' + qrWebPageParams(page, false).join(u'&'),
                       QUrl::StrictMode);
    FUZZ_CHECK(address.isValid());
    FUZZ_CHECK(address.host() == QStringLiteral("panel.example"));
    FUZZ_CHECK(!address.hasFragment());
    FUZZ_CHECK(address.path(QUrl::FullyEncoded) ==
               QStringLiteral("/123456/") + page.module + u'/' + page.route);
    const QList<QPair<QString, QString>> items = QUrlQuery(address).queryItems(QUrl::FullyEncoded);
    FUZZ_CHECK(items.size() == names.size() + 1);
    for (qsizetype i = 0; i < names.size(); ++i)
        FUZZ_CHECK(items.at(i).first == names.at(i));
    FUZZ_CHECK(items.last().first == QStringLiteral("dark"));

    // The generic parameters hold fields 1 to 5 through the blank rule.
    const QStringList fields = text.split(u'-');
    for (const QString &param : page.params) {
        if (!param.startsWith(QStringLiteral("params")))
            continue;
        const int field = param.mid(6, 1).toInt();
        FUZZ_CHECK(field >= 1 && field <= 5 && field < fields.size());
        FUZZ_CHECK(decoded(param.mid(8)) == Safe::Null(fields.at(field)));
    }
    if (page.route.startsWith(QStringLiteral("start/")) &&
        !page.route.startsWith(QStringLiteral("start/v")))
        FUZZ_CHECK(isHttpUrl(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QrAction action = qrCodeAction(text, kHosts);
    FUZZ_CHECK(action == qrCodeAction(text, kHosts));
    FUZZ_CHECK(std::holds_alternative<QrNoCode>(action) == text.isEmpty());
    if (const auto *pass = std::get_if<QrTurnstilePass>(&action))
        checkPass(text, *pass);
    if (const auto *incomplete = std::get_if<QrIncompleteCode>(&action)) {
        FUZZ_CHECK(incomplete->fieldsFound == text.split(u'-').size());
        FUZZ_CHECK(incomplete->fieldsFound < incomplete->fieldsNeeded);
        FUZZ_CHECK(text.startsWith(incomplete->kind));
    }
    if (const auto *page = std::get_if<QrWebPage>(&action))
        checkPage(text, *page);
    return 0;
}
