/*
 * Holds the contract pages' decisions as functions of their arguments, with no widget and no state
 * beyond constant tables. A type is looked up by its stored value for its label, badge and
 * placeholders, and values outside the five known types still get something to show. For
 * approvals, onayMetni picks the text and pdfSecimi decides between a stored document address and
 * that text.
 */
#include "module/sozlesme/model/sozlesme_rules.h"

#include "core/i18n/lang.h"

#include <QRegularExpression>
#include <QUrl>

namespace sozlesme {

namespace {

// The stored value; labels and badges show "paket" instead, so comparisons must use this one.
const QString kPack = QStringLiteral("pack");

} // namespace

QStringList sozlesmeTipleri()
{
    return {QStringLiteral("kvkk"), kPack, QStringLiteral("genel"), QStringLiteral("gizlilik"),
            QStringLiteral("mesafeli_satis")};
}

QString tipEtiketi(const QString &type)
{
    if (type == u"kvkk")
        return QStringLiteral("kvkk");
    if (type == kPack)
        return QStringLiteral("paket");
    return core::Lang::txt(type);
}

// The membership test keeps unknown values away from tipEtiketi, which would look them up as
// translation keys.
QString tipMetni(const QString &type)
{
    return sozlesmeTipleri().contains(type) ? tipEtiketi(type) : type;
}

const core::ValueKeys &tipRozetAnahtarlari()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const core::ValueKeys keys{
        QStringLiteral("sozlesme: type"),
        {{QStringLiteral("kvkk"), QStringLiteral("kvkk")},
         {kPack, QStringLiteral("paket")},
         {QStringLiteral("genel"), QStringLiteral("genel")},
         {QStringLiteral("gizlilik"), QStringLiteral("gizlilik")},
         {QStringLiteral("mesafeli_satis"), QStringLiteral("mesafeli_satis")}}};
    return keys;
}

TipRozeti tipRozeti(const QString &type)
{
    // A new type needs a row here as well as in sozlesmeTipleri and tipRozetAnahtarlari; without
    // one it shows as "bilinmiyor".
    static const QHash<QString, std::pair<const char *, QColor>> looks{
        {QStringLiteral("kvkk"), {"security", QColor(0xff, 0x98, 0x00)}},
        {kPack, {"card_giftcard", QColor(0x4c, 0xaf, 0x50)}},
        {QStringLiteral("genel"), {"description", QColor(0x60, 0x7d, 0x8b)}},
        {QStringLiteral("gizlilik"), {"privacy_tip", QColor(0x9c, 0x27, 0xb0)}},
        {QStringLiteral("mesafeli_satis"), {"shopping_cart", QColor(0x00, 0x96, 0x88)}},
    };
    const auto look = looks.constFind(type);
    if (look == looks.constEnd())
        return {QStringLiteral("bilinmiyor"), QStringLiteral("info"), QColor(0x9e, 0x9e, 0x9e)};
    return {tipRozetAnahtarlari().keyOf(type), QString::fromLatin1(look->first), look->second};
}

QStringList parametreler(const QString &type)
{
    static const QStringList paket{
        QStringLiteral("{{sozlesmeadi}}"), QStringLiteral("{{paketadi}}"),
        QStringLiteral("{{paketfiyat}}"),  QStringLiteral("{{seans}}"),
        QStringLiteral("{{baslama}}"),     QStringLiteral("{{bitis}}")};
    static const QStringList ortak{
        QStringLiteral("{{bugun}}"),       QStringLiteral("{{eposta}}"),
        QStringLiteral("{{nameSurname}}"), QStringLiteral("{{vatandaslik}}"),
        QStringLiteral("{{gsm}}"),         QStringLiteral("{{adres}}"),
        QStringLiteral("{{birthday}}")};
    return type == kPack ? paket + ortak : ortak;
}

QString kopyalanacak(const QString &tag)
{
    return u' ' + tag + u' ';
}

// The first failure wins: a name with blank content and no type reports only
// "sozlesme_icerigi_gerekli".
std::optional<QString> eksikAlan(const QString &name, const QString &content, const QString &type)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("sozlesme_adi_gerekli");
    if (content.trimmed().isEmpty())
        return QStringLiteral("sozlesme_icerigi_gerekli");
    if (type.trimmed().isEmpty())
        return QStringLiteral("sozlesme_tipi_gerekli");
    return std::nullopt;
}

QString onayMetni(const QJsonObject &approval, bool contentEvenEmpty)
{
    const QJsonValue content = approval.value(QStringLiteral("content"));
    // A missing or null `content` goes to the template whatever the flag says; the flag only
    // decides whether an empty string counts as the text.
    if (content.isString() && (contentEvenEmpty || !content.toString().isEmpty()))
        return content.toString();
    // The template is the text before it was filled: its tags stand for the member's data, which
    // this approval does not carry, so they read as left blank rather than as "{{nameSurname}}".
    static const QRegularExpression tag(QStringLiteral("\\{\\{\\s*\\w+\\s*\\}\\}"));
    // "Sayın {{ nameSurname }}, merhaba" becomes "Sayın , merhaba". A tag with a space inside its
    // name does not match and stays. Without a template or its html the result is empty.
    return approval.value(QStringLiteral("sozlesme"))
        .toObject()
        .value(QStringLiteral("html"))
        .toString()
        .remove(tag);
}

namespace {

bool webAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == u"https" || url.scheme() == u"http");
}

} // namespace

PdfSecimi pdfSecimi(const QJsonObject &approval)
{
    // The order is the preference. A first address that is missing, not a string or not a web
    // address does not end the search; the second is still tried.
    for (const char *key : {"pdfUrl", "contentPdfUrl"}) {
        const QString url = approval.value(QLatin1StringView(key)).toString().trimmed();
        if (webAddress(url))
            return {PdfSecimi::Kind::address, url};
    }
    // The default value has kind `text` and an empty url.
    return {};
}

} // namespace sozlesme
