/*
 * Matches a request's method and path segments against registered patterns and hands back the
 * handler, guard and parameters of the route that answers. Both add functions parse the pattern
 * and go through insert(), which refuses a route that overlaps one already held for the same
 * method. match() relies on that: it scans the list and returns at the first route that fits,
 * whatever the order of registration.
 */
#include "standin/router.h"

namespace standin {

// A literal must equal the whole segment, case included; a parameter takes whatever its excluded
// set does not name.
bool Router::Segment::takes(const QString &value) const
{
    return parameter.isEmpty() ? literal == value : !excluded.contains(value);
}

// Empty parts are skipped, so "/user//:id/" parses like "user/:id". For ":id!search!new" the
// pieces are id, search and new: the first names the parameter, the rest become its excluded
// literals.
QList<Router::Segment> Router::parse(const QString &pattern)
{
    QList<Segment> segments;
    QSet<QString> names;
    const QStringList parts = pattern.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        Segment segment;
        if (!part.startsWith(u':')) {
            if (part.contains(u'!'))
                throw RouteConflict("route pattern \"" + pattern.toStdString() +
                                    "\": only a parameter can exclude literals");
            segment.literal = part;
            segments.append(segment);
            continue;
        }
        const QStringList pieces = part.mid(1).split(u'!');
        segment.parameter = pieces.first();
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            if (pieces.at(i).isEmpty())
                throw RouteConflict("route pattern \"" + pattern.toStdString() +
                                    "\": an empty excluded literal");
            segment.excluded.insert(pieces.at(i));
        }
        // match() stores values by parameter name, so a repeated name would let one segment
        // overwrite another.
        if (segment.parameter.isEmpty() || names.contains(segment.parameter))
            throw RouteConflict("route pattern \"" + pattern.toStdString() +
                                "\": parameter names must be present and distinct");
        names.insert(segment.parameter);
        segments.append(segment);
    }
    return segments;
}

// Patterns overlap only if every position has a value both accept; one disjoint position keeps
// them apart. "user/:id!search" and "user/search" share "user", but the parameter refuses
// "search", so the result is false. Two empty patterns overlap.
bool Router::overlap(const QList<Segment> &a, const QList<Segment> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const Segment &x = a.at(i);
        const Segment &y = b.at(i);
        // Two parameters share all but finitely many values.
        const bool shared = x.parameter.isEmpty() ? y.takes(x.literal)
                                                  : !y.parameter.isEmpty() || x.takes(y.literal);
        if (!shared)
            return false;
    }
    return true;
}

void Router::add(const QByteArray &method, const QString &pattern, RouteHandler handler,
                 Guard guard)
{
    insert(
        Route{method.toUpper(), pattern, parse(pattern), std::move(handler), {}, std::move(guard)});
}

void Router::addDeferred(const QByteArray &method, const QString &pattern,
                         DeferredRouteHandler handler, Guard guard)
{
    insert(
        Route{method.toUpper(), pattern, parse(pattern), {}, std::move(handler), std::move(guard)});
}

void Router::insert(Route route)
{
    for (const Route &existing : std::as_const(m_routes)) {
        // Every server start adds some 700 routes past every one before: the cheapest test
        // first.
        if (existing.segments.size() == route.segments.size() && existing.method == route.method &&
            overlap(existing.segments, route.segments)) {
            throw RouteConflict(
                (QStringLiteral("routes \"%1 %2\" and \"%1 %3\" can match the same path; "
                                "make one parameter exclude the other's literal (\":id!word\")")
                     .arg(QString::fromLatin1(route.method), existing.pattern, route.pattern))
                    .toStdString());
        }
    }
    // Reached only when no held route conflicts, so a refused route leaves the table as it was.
    m_routes.append(std::move(route));
}

Router::Match Router::match(const QByteArray &requestMethod, const QStringList &segments) const
{
    // add() stores methods in upper case, but the request's method is compared as given: a
    // lower-case "get" finds no handler.
    const QByteArray method = requestMethod == "HEAD" ? QByteArrayLiteral("GET") : requestMethod;
    Match result;
    for (const Route &route : m_routes) {
        if (route.segments.size() != segments.size())
            continue;
        bool matches = true;
        for (qsizetype i = 0; i < segments.size() && matches; ++i)
            matches = route.segments.at(i).takes(segments.at(i));
        if (!matches)
            continue;
        // Set before the method is compared, and the scan goes on: a path held only for POST ends,
        // on a GET, with pathKnown true and found() false.
        result.pathKnown = true;
        if (route.method != method)
            continue;
        // add() keeps the patterns of one method disjoint, so this is the only match.
        for (qsizetype i = 0; i < segments.size(); ++i) {
            if (!route.segments.at(i).parameter.isEmpty())
                result.params.insert(route.segments.at(i).parameter, segments.at(i));
        }
        // The pointers aim into m_routes, so a Match must not outlive the router or be used after
        // a later add().
        if (route.deferred)
            result.deferred = &route.deferred;
        else
            result.handler = &route.handler;
        result.guard = &route.guard;
        result.route = QString::fromLatin1(route.method) + u' ' + route.pattern;
        return result;
    }
    return result;
}

QStringList Router::routes() const
{
    QStringList list;
    for (const Route &route : m_routes)
        list.append(QString::fromLatin1(route.method) + u' ' + route.pattern);
    return list;
}

QList<Router::Entry> Router::entries() const
{
    QList<Entry> list;
    for (const Route &route : m_routes) {
        QStringList parameters;
        for (const Segment &segment : route.segments) {
            if (!segment.parameter.isEmpty())
                parameters.append(segment.parameter);
        }
        list.append(Entry{route.method, route.pattern, parameters, route.guard.kind()});
    }
    return list;
}

} // namespace standin
