#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace standin {

//! A route's answer: the HTTP status and the JSON envelope.
struct Reply
{
    int status = 200;
    QJsonObject body;
};

//! {"success": true, "result": <result>}
Reply ok(const QJsonObject &result = {});
//! {"success": true, "results": [...]}
Reply okList(const QJsonArray &results);
//! {"success": false, "error": <text>} with a 4xx/5xx status. The text is shown to users,
//! so it is Turkish like the real server's.
Reply error(int status, const QString &text);

//! Texts of the refusals that many routes share.
namespace texts {
QString invalidSession();
QString forbiddenTenant();
QString unknownTenant();
QString unknownRoute();
QString methodNotAllowed();
QString badBody();
QString recordNotFound();
QString serverError();
} // namespace texts

} // namespace standin
