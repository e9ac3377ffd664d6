/*
 * Logs a parsed reply for debugging, passing the JSON text through redactedBody() before any of it
 * is written.
 */
#include "core/model/rest_result.h"

#include "core/api/api_log.h"

#include <QJsonDocument>

namespace core {

void RestResult::dumpResult() const
{
    if (!lcApiPayload().isDebugEnabled())
        return;
    QJsonDocument document;
    if (rawData.isObject())
        document = QJsonDocument(rawData.toObject());
    else if (rawData.isArray())
        document = QJsonDocument(rawData.toArray());
    const QString text = redactedBody(document.toJson(QJsonDocument::Compact));
    constexpr qsizetype kLineLength = 2048;
    // A text of 5000 characters gives lines of 2048, 2048 and 904.
    for (qsizetype start = 0; start < text.size(); start += kLineLength)
        qCDebug(lcApiPayload).noquote() << text.mid(start, kLineLength);
}

} // namespace core
