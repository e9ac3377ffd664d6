#pragma once

#include "standin/envelope.h"
#include "standin/sessions.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <functional>

namespace standin {

class CodeOutbox;
class RecordStore;

//! Everything a tenant route handler needs to know about its request.
struct RequestContext
{
    QString accountNo;
    //! Empty for public routes.
    Session session;
    QJsonObject body;
    //! The body as received, for multipart/form-data requests only (`body` is then empty).
    QByteArray rawBody;
    QByteArray contentType;
    //! The folder of the server's data; routes that store files keep them below it.
    QString dataDir;
    QUrlQuery query;
    QHash<QString, QString> params;
    QString langCode;
    QString deviceUuid;
    RecordStore *store = nullptr;
    //! Where routes that make one-time codes send them.
    CodeOutbox *codeOutbox = nullptr;

    QString param(const QString &name) const { return params.value(name); }
};

using RouteHandler = std::function<Reply(const RequestContext &)>;

//! Whether a route runs only for a signed-in user of the URL's tenant.
enum class Access { Session, Public };

//! The tenant routes below "/api/<accountNo>/" (and, in a second instance, the "/custom/"
//! routes). Each module path registers its own routes in its own file (see
//! routes/all_routes.cpp), with patterns such as "records/:className".
class Router
{
public:
    void add(const QByteArray &method, const QString &pattern, RouteHandler handler,
             Access access = Access::Session);

    struct Match
    {
        const RouteHandler *handler = nullptr;
        Access access = Access::Session;
        QHash<QString, QString> params;
        //! The path exists but not for this method.
        bool pathKnown = false;
    };
    //! `segments` is the path after the account number, already split and decoded.
    Match match(const QByteArray &method, const QStringList &segments) const;

private:
    struct Route
    {
        QByteArray method;
        QStringList segments;
        RouteHandler handler;
        Access access;
    };
    QList<Route> m_routes;
};

} // namespace standin
