#pragma once

#include "standin/envelope.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/sessions.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <functional>
#include <stdexcept>

namespace standin {

class CodeOutbox;
class LoginThrottle;
class PasswordWorker;

//! Everything a tenant route handler needs to know about its request.
struct RequestContext
{
    QString accountNo;
    //! Empty for public routes.
    Session session;
    //! The session's user record, loaded once by the dispatcher before the guard ran. Empty
    //! (no objectId) for public routes.
    Record caller;
    QJsonObject body;
    //! The body as received, for multipart/form-data requests only (`body` is then empty).
    QByteArray rawBody;
    //! The body as received, for JSON requests: a value kept exactly as written is read from it.
    QByteArray bodyText;
    QByteArray contentType;
    //! The folder of the server's data; routes that store files keep them below it.
    QString dataDir;
    QUrlQuery query;
    QHash<QString, QString> params;
    QString langCode;
    QString deviceUuid;
    //! The User-Agent header as received (the session logs read the device from it).
    QByteArray userAgent;
    //! The "x-idempotency-key" header as received; empty when absent.
    QByteArray idempotencyKey;
    //! The route that answers, "METHOD pattern" ("POST sms/gonder/:userId"): a key used on one
    //! route is refused on another.
    QString route;
    //! The method, path, query and body of the request, hashed: what a repeat under the same
    //! idempotency key must match.
    QByteArray requestDigest;
    //! The address the request came from.
    QHostAddress peer;
    RecordStore *store = nullptr;
    //! Where routes that make one-time codes send them.
    CodeOutbox *codeOutbox = nullptr;
    //! Hashes and checks passwords off the event loop (deferred routes).
    PasswordWorker *passwords = nullptr;
    //! Failed sign-ins per account and per address.
    LoginThrottle *loginThrottle = nullptr;
    //! Wrong security codes per user and per club (security_code.h).
    LoginThrottle *codeThrottle = nullptr;
    //! The server: the context of a deferred route's continuations, which then run on its
    //! thread and are dropped when it is gone.
    QObject *server = nullptr;

    QString param(const QString &name) const { return params.value(name); }
};

//! Returns the answer; may also throw Refusal (the body readers do), which the dispatcher
//! answers as the error it carries.
using RouteHandler = std::function<Reply(const RequestContext &)>;
//! A route whose answer comes later, after work off the event loop (password hashing): it
//! returns a future whose continuations run on `context.server`'s thread, where the store may
//! be used. A Refusal thrown in a continuation is answered like one thrown by a handler.
using DeferredRouteHandler = std::function<QFuture<Reply>(const RequestContext &)>;

//! Two routes of one method whose patterns can match the same path. Thrown by Router::add;
//! the message names both.
class RouteConflict : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

//! The tenant routes below "/api/<accountNo>/" (and, in a second instance, the "/custom/"
//! routes). Each route file registers its own routes (route_registry.h).
//!
//! A pattern is segments separated by '/': a literal ("branch"), or a parameter (":id") that
//! takes any one segment. A parameter may name literals it never takes: ":id!search" takes
//! every segment except "search".
//!
//! No path may match two routes of the same method, so that which handler answers never depends
//! on the order of registration: add() refuses a pattern that overlaps one already there.
//! A literal and a parameter in the same place overlap unless the parameter excludes that
//! literal, so "user/search" beside "user/:id" is refused and "user/search" beside
//! "user/:id!search" is fine. Two parameters in the same place always overlap.
class Router
{
public:
    //! Throws RouteConflict for a pattern that can match a path another route of the method
    //! matches, or for a malformed pattern (an empty parameter name, a name used twice).
    void add(const QByteArray &method, const QString &pattern, RouteHandler handler,
             Guard guard = Guard::session());
    //! The same for a route that answers later (DeferredRouteHandler).
    void addDeferred(const QByteArray &method, const QString &pattern, DeferredRouteHandler handler,
                     Guard guard = Guard::session());

    //! HEAD matches the GET routes: the listener leaves the answer's body out.
    struct Match
    {
        //! One of `handler` and `deferred` is set when a route matched.
        const RouteHandler *handler = nullptr;
        const DeferredRouteHandler *deferred = nullptr;
        const Guard *guard = nullptr;
        QHash<QString, QString> params;
        //! "METHOD pattern" of the route.
        QString route;
        //! The path exists but not for this method.
        bool pathKnown = false;

        bool found() const { return handler || deferred; }
    };
    //! `segments` is the path after the account number, already split and decoded.
    Match match(const QByteArray &method, const QStringList &segments) const;

    //! "METHOD pattern" of every route, in registration order (for diagnostics and tests).
    QStringList routes() const;

    //! One registered route: what it answers and which guard stands before it.
    struct Entry
    {
        QByteArray method;
        QString pattern;
        //! The parameter names of the pattern, in order (":id" → "id").
        QStringList parameters;
        Guard::Kind guard;
    };
    //! Every route, in registration order (for tests that probe each route).
    QList<Entry> entries() const;

private:
    struct Segment
    {
        QString literal;   //!< empty for a parameter
        QString parameter; //!< empty for a literal
        QSet<QString> excluded;

        bool takes(const QString &value) const;
    };
    struct Route
    {
        QByteArray method;
        QString pattern;
        QList<Segment> segments;
        RouteHandler handler;
        DeferredRouteHandler deferred;
        Guard guard;
    };
    void insert(Route route);
    static QList<Segment> parse(const QString &pattern);
    static bool overlap(const QList<Segment> &a, const QList<Segment> &b);

    QList<Route> m_routes;
};

} // namespace standin
