/*
 * Turns the raw text of the report parameters into typed values, or throws a 400 Refusal at the
 * first one it cannot accept. The readers share no state and can be called in any order. An absent
 * optional parameter becomes a default or an empty optional.
 */
#include "standin/routes/abone_rapor_query.h"

#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace standin::abone_rapor {

namespace {

QDateTime arMoment(const QUrlQuery &query, const QString &key)
{
    const QString text = query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
    if (text.isEmpty())
        throw Refusal(400, QStringLiteral("Başlangıç ve bitiş tarihi seçilmeli."));
    // The shape is checked first because Qt's ISO parser also takes other forms, such as a date
    // without a time. The pattern alone would let 2024-02-30T00:00:00 through; the parser then
    // yields an invalid moment, which is refused below.
    static const QRegularExpression shape(QStringLiteral(
        "^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,3})?(Z|[+-]\\d{2}:\\d{2})?$"));
    const QDateTime moment =
        shape.match(text).hasMatch() ? QDateTime::fromString(text, Qt::ISODateWithMs) : QDateTime();
    if (!moment.isValid())
        throw Refusal(400, texts::queryIsoMomentInvalid(key));
    return moment;
}

} // namespace

ArPaging arPaging(const QUrlQuery &query)
{
    const QueryPage page = queryPage(query, {.defaultLimit = 30, .refusal = texts::reportPaging()});
    return {page.limit, page.skip};
}

ArPeriod arPeriod(const QUrlQuery &query)
{
    ArPeriod period{arMoment(query, QStringLiteral("startDate")),
                    arMoment(query, QStringLiteral("expiryDate"))};
    // Compares instants, so the two ends may carry different offsets. Equal ends pass and make a
    // period of one moment.
    if (period.to < period.from)
        throw Refusal(400, texts::endBeforeStart());
    return period;
}

ArKind arKind(const QUrlQuery &query)
{
    const QString text = query.queryItemValue(QStringLiteral("sorguTipi"), QUrl::FullyDecoded);
    if (text.isEmpty() || text == QLatin1String("hepsi"))
        return ArKind::All;
    if (text == QLatin1String("abonelik"))
        return ArKind::Time;
    if (text == QLatin1String("seans"))
        return ArKind::Session;
    throw Refusal(400, QStringLiteral("Bilinmeyen sorgu tipi: ") + text);
}

qint64 arThreshold(const QUrlQuery &query, const char *key, qint64 missing)
{
    // `missing` is returned unchecked, so a caller may pass a value outside 1 to 365 to mark
    // absence, as arPassive does with 0.
    const QString name = QString::fromLatin1(key);
    return optionalInt(
               query, name,
               {.min = 1,
                .max = 365,
                .refusal =
                    QStringLiteral("\"%1\" 1 ile 365 arasında bir tam sayı olmalı.").arg(name)})
        .value_or(missing);
}

QString arPackagesRefusal()
{
    return QStringLiteral("\"paketIdList\" kulübün paketlerinden oluşan bir JSON listesi olmalı.");
}

std::optional<QSet<QString>> arPackageIds(const QUrlQuery &query)
{
    const QString text =
        query.queryItemValue(QStringLiteral("paketIdList"), QUrl::FullyDecoded).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray())
        throw Refusal(400, arPackagesRefusal());
    // Duplicates collapse in the set, and one bad item refuses the whole list.
    QSet<QString> ids;
    for (const QJsonValue item : document.array()) {
        if (!item.isString() || !isPlainId(item.toString()))
            throw Refusal(400, arPackagesRefusal());
        ids.insert(item.toString());
    }
    // "[]" gives no filter rather than an empty set, which would match no package.
    if (ids.isEmpty())
        return std::nullopt;
    return ids;
}

} // namespace standin::abone_rapor
