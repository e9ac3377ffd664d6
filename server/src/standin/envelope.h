#pragma once

#include "standin/body_stream.h"
#include "standin/texts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <exception>
#include <memory>

namespace standin {

//! A route's answer: the HTTP status and the JSON envelope.
struct Reply
{
    int status = 200;
    QJsonObject body;
    //! A document answered as it is (a PDF) in place of the envelope, when a type is set.
    QByteArray rawBody = {};
    QByteArray rawContentType = {};
    //! Sent as "Retry-After" when above 0: how long a throttled caller should wait.
    qint64 retryAfterSeconds = 0;
    //! A body too large to hold whole, made piece by piece as it is sent (in place of `body`,
    //! with `rawContentType` when set); see BodyStream.
    std::shared_ptr<BodyStream> stream = {};
    //! Further header lines, sent as they are (HttpResponse::headers).
    QList<QPair<QByteArray, QByteArray>> headers = {};
};

//! {"success": true, "result": <result>}
Reply ok(const QJsonObject &result = {});
//! {"success": true, "results": [...]}
Reply okList(const QJsonArray &results);
//! {"success": false, "error": <text>} with a 4xx/5xx status. The text is shown to users,
//! so it is Turkish like the real server's.
Reply error(int status, const QString &text);
//! 429 with texts::tooManyAttempts(waitMs) and "Retry-After" in whole seconds, rounded up.
Reply throttled(qint64 waitMs);

//! A refusal thrown from anywhere below a handler (a body reader, a guard, a helper); the
//! dispatcher answers it as error(status, text). For the short way out of deep checks: a
//! handler may as well return error(...) itself.
class Refusal : public std::exception
{
public:
    Refusal(int status, QString text)
        : m_status(status)
        , m_text(std::move(text))
    {}
    //! The refusal of throttled(waitMs), "Retry-After" included.
    static Refusal throttled(qint64 waitMs)
    {
        Refusal refusal(429, texts::tooManyAttempts(waitMs));
        refusal.m_retryAfterSeconds = standin::throttled(waitMs).retryAfterSeconds;
        return refusal;
    }
    int status() const { return m_status; }
    const QString &text() const { return m_text; }
    Reply reply() const
    {
        Reply reply = error(m_status, m_text);
        reply.retryAfterSeconds = m_retryAfterSeconds;
        return reply;
    }
    const char *what() const noexcept override { return "standin::Refusal"; }

private:
    int m_status;
    QString m_text;
    qint64 m_retryAfterSeconds = 0;
};

} // namespace standin
