#include "core/api/wire_query.h"

#include <QUrl>

namespace core {

QString encodeQuery(const WireQuery &query, EmptyValue empty)
{
    QByteArray encoded;
    for (const WireQueryItem &item : query) {
        if (!encoded.isEmpty())
            encoded += '&';
        encoded += QUrl::toPercentEncoding(item.key);
        if (item.value && !(empty == EmptyValue::bare && item.value->isEmpty()))
            encoded += '=' + QUrl::toPercentEncoding(*item.value);
    }
    return QString::fromLatin1(encoded);
}

QString withQuery(QString endpoint, const WireQuery &query)
{
    const QString encoded = encodeQuery(query);
    if (encoded.isEmpty())
        return endpoint;
    endpoint += endpoint.contains(u'?') ? u'&' : u'?';
    return endpoint + encoded;
}

QString withId(const QString &endpoint, const QString &id)
{
    return endpoint + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

bool idMissing(const QString &id)
{
    return id.trimmed().isEmpty();
}

} // namespace core
