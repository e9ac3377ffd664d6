/*
 * Sends report calls and hands their answers back as a result, with compact rows where the call
 * streams. A streaming call wraps the connection in a `ReplyItemsStream`, waits for its end, and
 * then chooses by that end: a request that never opened goes to the shared failure handling, a
 * broken answer gives a failed result, and a complete one has its envelope judged. Rows leave the
 * reader only after that judgement succeeds, so a failed call carries the empty default rows.
 */
#include "report/api/report_api.h"

#include "core/api/api_failover_manager.h"
#include "core/api/http_transport.h"
#include "core/api/request_failure.h"
#include "report/api/reply_items_stream.h"
#include "report/report_log.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QtConcurrent/QtConcurrentRun>

namespace report {

namespace {

const QString kConnectionFailedText = QStringLiteral("Bağlantı Başarısız Oldu!");

// A filter without a value is no filter: it is not sent at all.
QJsonObject sentFilters(QJsonObject query)
{
    // `erase` gives the iterator after the removed entry, so the loop steps on only when it kept
    // one. Only null goes: {"a": null, "b": 0, "c": ""} is sent with b and c.
    for (auto it = query.begin(); it != query.end();) {
        if (it.value().isNull() || it.value().isUndefined())
            it = query.erase(it);
        else
            ++it;
    }
    return query;
}

// The rows of a reply read whole (a stream asked again) as compact rows; its list is emptied
// in the result, as a streamed reply's is.
std::shared_ptr<CompactReply> compactOf(core::RestResult result)
{
    // Made on the heap so that the future that carries it from the worker thread passes on a
    // pointer, not the rows.
    auto reply = std::make_shared<CompactReply>();
    QJsonObject map = result.result.toObject();
    const QJsonValue items = map.value(QLatin1String("items"));
    // A failed result, or one whose "items" is no array, passes through unchanged with the empty
    // default rows.
    if (result.success && items.isArray()) {
        reply->rows = std::make_shared<const CompactRows>(CompactRows::fromArray(items.toArray()));
        map.insert(QLatin1String("items"), QJsonArray());
        result.result = map;
        // `rawData` holds its own copy of the map under "result", so the list has to be emptied
        // there too, or the parsed rows would stay in memory beside the compact ones.
        QJsonObject raw = result.rawData.toObject();
        raw.insert(QLatin1String("result"), map);
        result.rawData = raw;
    }
    reply->result = std::move(result);
    return reply;
}

} // namespace

QCoro::Task<core::RestResult> ReportApi::getReport(QString module, QString path, QJsonObject query)
{
    return get(std::move(module), std::move(path), sentFilters(std::move(query)));
}

QCoro::Task<CompactReply> ReportApi::streamReport(QString module, QString path, QJsonObject query,
                                                  RowForm form)
{
    core::HttpExchange exchange;
    exchange.verb = "GET";
    exchange.url = core::requestUrl(getToUrl(path, module), sentFilters(query));
    exchange.headers = getHeaders();
    exchange.receiveTimeout = kReceiveTimeout;
    // Method and path only: the query may carry member data.
    const QString where = QStringLiteral("GET ") + exchange.url.path();
    const auto items =
        std::make_unique<ReplyItemsStream>(new core::HttpStream(&network(), exchange), form);
    // A signal emitted before the await starts would not be seen, and the call would wait for
    // ever; hence the flag is asked first.
    if (!items->hasEnded())
        co_await qCoro(items.get(), &ReplyItemsStream::ended);

    const ReplyItemsStream::End end = items->end();
    // An end of `notOpened` without an error skips this branch and is answered as a broken reply
    // below.
    if (end == ReplyItemsStream::End::notOpened && items->error()) {
        // As every verb fails: the failover told, the message for the failure, a refusal's
        // status; asked again (whole) only on the backup server failover has just switched to.
        std::function<QCoro::Task<core::RestResult>()> retry = [module, path, query] {
            return ReportApi().getReport(module, path, query);
        };
        // `module`, `path` and `query` were copied, not moved, when the URL was built, so the
        // retry still has them whole.
        core::RestResult failed = co_await core::failedRequest(*items->error(), where, retry);
        // A reply asked again comes as one parsed tree; turning it into rows can take long, so it
        // is done on a pool thread and the coroutine resumes with the result.
        QFuture<std::shared_ptr<CompactReply>> pending =
            QtConcurrent::run(&compactOf, std::move(failed));
        const std::shared_ptr<CompactReply> shared = co_await pending;
        co_return std::exchange(*shared, {});
    }
    CompactReply reply;
    if (end != ReplyItemsStream::End::complete) {
        qCWarning(lcReport).noquote() << "The report answer of" << path << "broke off after"
                                      << items->reader().bytesRead() << "bytes";
        reply.result.message = kConnectionFailedText;
        reply.result.httpStatus = items->status();
        co_return reply;
    }
    ReplyItemsReader &reader = items->reader();
    reply.result = core::readEnvelope(items->status(), reader.envelope(), where);
    reply.result.httpStatus = items->status();
    // A status code of 0 returns before the failover manager hears of a success.
    if (reply.result.statusCode == 0)
        co_return reply;
    core::ApiFailoverManager::instance().reportSuccess();
    // The server having answered is not enough for rows: a status code of 403 is still reported to
    // the failover manager as a success, but the reply keeps its empty rows.
    if (reply.result.statusCode == 200 && reply.result.success)
        reply.rows = std::make_shared<const CompactRows>(std::move(reader.rows()));
    co_return reply;
}

QCoro::Task<CompactReply> ReportApi::streamFunction(QString name, QJsonObject body)
{
    const core::HttpExchange exchange = functionExchange(name, body);
    const QString where = QStringLiteral("POST ") + exchange.url.path();
    const auto items =
        std::make_unique<ReplyItemsStream>(new core::HttpStream(&network(), exchange));
    if (!items->hasEnded())
        co_await qCoro(items.get(), &ReplyItemsStream::ended);

    CompactReply reply;
    const ReplyItemsStream::End end = items->end();
    if (end != ReplyItemsStream::End::complete) {
        // With a transport error the result is built from it, and no retry is passed along, so the
        // function is not sent twice from here. Without one the result stays as constructed, with
        // no message.
        if (items->error()) {
            reply.result = core::failedFunction(*items->error(), where);
        } else {
            qCWarning(lcReport).noquote() << "The function answer of" << where << "broke off after"
                                          << items->reader().bytesRead() << "bytes";
        }
        reply.result.httpStatus = items->status();
        co_return reply;
    }
    ReplyItemsReader &reader = items->reader();
    reply.result = core::readFunctionReply(items->status(), reader.envelope(), where);
    reply.result.httpStatus = items->status();
    // The success flag alone decides here; the status code is not compared with 200 as in
    // `streamReport`.
    if (reply.result.success)
        reply.rows = std::make_shared<const CompactRows>(std::move(reader.rows()));
    co_return reply;
}

} // namespace report
