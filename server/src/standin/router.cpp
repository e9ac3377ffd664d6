#include "standin/router.h"

namespace standin {

void Router::add(const QByteArray &method, const QString &pattern, RouteHandler handler,
                 Access access)
{
    m_routes.append(Route{method.toUpper(), pattern.split(u'/', Qt::SkipEmptyParts),
                          std::move(handler), access});
}

Router::Match Router::match(const QByteArray &method, const QStringList &segments) const
{
    Match result;
    for (const Route &route : m_routes) {
        if (route.segments.size() != segments.size())
            continue;
        QHash<QString, QString> params;
        bool matches = true;
        for (qsizetype i = 0; i < segments.size() && matches; ++i) {
            const QString &expected = route.segments.at(i);
            if (expected.startsWith(u':'))
                params.insert(expected.mid(1), segments.at(i));
            else
                matches = expected == segments.at(i);
        }
        if (!matches)
            continue;
        if (route.method != method) {
            result.pathKnown = true;
            continue;
        }
        result.handler = &route.handler;
        result.access = route.access;
        result.params = std::move(params);
        result.pathKnown = true;
        return result;
    }
    return result;
}

} // namespace standin
