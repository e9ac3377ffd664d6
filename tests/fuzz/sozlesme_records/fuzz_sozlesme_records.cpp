// The contract pages' readers of server records (model/sozlesme_rules.h): an approval's text and
// the document it opens, and a template's type, badge, placeholders and missing field.
// Properties:
//   - an approval shows its own "content" when that is a text (an empty one only when asked),
//     else its template's "sozlesme.html", else nothing;
//   - an approval opens an address only for an http or https address with a host, the stored
//     "pdfUrl" first, trimmed; anything else (a file, a script, a relative path) shows the text;
//   - a type's badge has a key, an icon and a valid colour, "bilinmiyor" exactly for a type not
//     offered; the placeholders are the common ones, after the package's six for "pack";
//   - the missing field is the first blank of name, content and type, none when all are there.
// Input: the whole input is the approval or template record (or the envelope whose "result" it
// is).

#include "fuzz_support.h"
#include "module/sozlesme/model/sozlesme_rules.h"

#include <QUrl>

using namespace sozlesme;

namespace {

QString textOf(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

void checkApprovalText(const QJsonObject &approval)
{
    const QJsonValue content = approval.value(QStringLiteral("content"));
    const QString html = approval.value(QStringLiteral("sozlesme"))
                             .toObject()
                             .value(QStringLiteral("html"))
                             .toString();
    for (const bool evenEmpty : {false, true}) {
        const QString shown = onayMetni(approval, evenEmpty);
        if (content.isString() && (evenEmpty || !content.toString().isEmpty()))
            FUZZ_CHECK(shown == content.toString());
        else
            FUZZ_CHECK(shown == html);
    }
}

void checkDocument(const QJsonObject &approval)
{
    const PdfSecimi choice = pdfSecimi(approval);
    if (choice.kind == PdfSecimi::Kind::text) {
        FUZZ_CHECK(choice.url.isEmpty());
        return;
    }
    const QUrl url(choice.url, QUrl::StrictMode);
    FUZZ_CHECK(url.isValid() && !url.host().isEmpty());
    FUZZ_CHECK(url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    FUZZ_CHECK(choice.url == choice.url.trimmed());
    const QString stored = textOf(approval, "pdfUrl").trimmed();
    const QString fallback = textOf(approval, "contentPdfUrl").trimmed();
    FUZZ_CHECK(choice.url == stored || choice.url == fallback);
    if (choice.url != stored) {
        // The stored address was passed over: it is no web address.
        const QUrl passed(stored, QUrl::StrictMode);
        FUZZ_CHECK(!passed.isValid() || passed.host().isEmpty() ||
                   (passed.scheme() != QLatin1String("https") &&
                    passed.scheme() != QLatin1String("http")));
    }
}

void checkTemplate(const QJsonObject &record)
{
    const QString type = textOf(record, "type");
    const TipRozeti badge = tipRozeti(type);
    FUZZ_CHECK(!badge.key.isEmpty() && !badge.icon.isEmpty() && badge.color.isValid());
    FUZZ_CHECK((badge.key == QLatin1String("bilinmiyor")) == !sozlesmeTipleri().contains(type));
    (void)tipEtiketi(type);
    const QStringList tags = parametreler(type);
    FUZZ_CHECK(tags.size() == (type == QLatin1String("pack") ? 13 : 7));
    for (const QString &tag : tags) {
        FUZZ_CHECK(tag.startsWith(QLatin1String("{{")) && tag.endsWith(QLatin1String("}}")));
        FUZZ_CHECK(kopyalanacak(tag) == u' ' + tag + u' ');
    }
    const QString name = textOf(record, "name");
    const QString content = textOf(record, "content");
    const std::optional<QString> missing = eksikAlan(name, content, type);
    if (name.trimmed().isEmpty())
        FUZZ_CHECK(missing == QStringLiteral("sozlesme_adi_gerekli"));
    else if (content.trimmed().isEmpty())
        FUZZ_CHECK(missing == QStringLiteral("sozlesme_icerigi_gerekli"));
    else if (type.trimmed().isEmpty())
        FUZZ_CHECK(missing == QStringLiteral("sozlesme_tipi_gerekli"));
    else
        FUZZ_CHECK(!missing);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject record = fuzz::resultMap(data, size);
    checkApprovalText(record);
    checkDocument(record);
    checkTemplate(record);
    return 0;
}
