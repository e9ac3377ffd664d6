#pragma once

// The request layer's public interface (Parts 1.111 and 1.112): ProviderController builds
// headers and addresses and calls server functions; ApiRequest adds the REST verbs, the envelope
// parsing and the one retry on the backup server. The failover manager and the internet check
// live in api_failover_manager.h and internet_checker.h.

#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace core {

struct HttpExchange;

//! Request headers in the order they are sent.
using HeaderList = QList<QPair<QByteArray, QByteArray>>;

//! Raised by module API classes with the message a failed result carries.
class ApiException : public std::exception
{
public:
    explicit ApiException(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

//! Time-outs of one request; unset values take the verb's defaults.
struct RequestTimeouts
{
    std::optional<std::chrono::milliseconds> receive;
    std::optional<std::chrono::milliseconds> send;
    std::optional<std::chrono::milliseconds> connect;
};

//! Base of every class that talks to the application server over HTTP.
class ProviderController
{
public:
    ProviderController();
    virtual ~ProviderController();

    //! Session token, tenant, device, language and user agent, read from the signed-in account
    //! at the moment of the call.
    HeaderList getHeaders() const;
    //! Tenant, device and user agent; no session token, no language.
    HeaderList getRemoteHeaders() const;
    static QString getUserAgent();

    QString toUrl(const QString &path, const QString &module, bool useDirectUrl = false) const;
    QString getFunctionUrl(const QString &name) const;
    QString getWsServerUrl() const;
    QString getWebViewUrl(const QString &page, const QStringList &params) const;

    //! Runs a named server function; never retried, never failed over.
    QCoro::Task<RestResult> function(QString name, QJsonObject body);

    //! Throws ApiException when the object carries no "__className".
    static ServerRecord toParseObject(const QJsonObject &json);
    static QList<ServerRecord> toParseItemsList(const QJsonArray &list);

    //! Closes the idle connections of the calling thread's network access manager.
    static void dropIdleConnections();

    static constexpr std::chrono::seconds kConnectTimeout{50};
    static constexpr std::chrono::seconds kFunctionReceiveTimeout{300};
    static constexpr std::chrono::seconds kFunctionSendTimeout{50};

protected:
    //! The one network access manager of the calling thread.
    static QNetworkAccessManager &network();
    //! The request `function` sends for the server function `name` with `body`.
    HttpExchange functionExchange(const QString &name, const QJsonObject &body) const;
};

class EarlyGet;
struct HttpOutcome;

//! The REST verbs over a module path and an endpoint, with envelope parsing and failover.
class ApiRequest : public ProviderController
{
public:
    QCoro::Task<RestResult> get(QString module, QString path, QJsonObject query = {},
                                RequestTimeouts timeouts = {}, bool useDirectUrl = false);
    //! Sends the GET `get` would send now and keeps its answer unread: see EarlyGet.
    static EarlyGet sendEarly(QString module, QString path, QJsonObject query = {});
    QCoro::Task<RestResult> post(QString module, QString path, std::optional<QJsonObject> body = {},
                                 RequestTimeouts timeouts = {});
    QCoro::Task<RestResult> put(QString module, QString path, std::optional<QJsonObject> body = {});
    QCoro::Task<RestResult> patch(QString module, QString path,
                                  std::optional<QJsonObject> body = {});
    QCoro::Task<RestResult> del(QString module, QString path, QJsonObject query = {});
    QCoro::Task<RestResult> customPost(QString name, std::optional<QJsonObject> body = {});
    //! POST and PATCH with a JSON body whose keys go out in the order they were inserted.
    QCoro::Task<RestResult> postOrdered(QString module, QString path, OrderedJsonObject body);
    QCoro::Task<RestResult> patchOrdered(QString module, QString path, OrderedJsonObject body);
    //! DELETE with a JSON body, for a value that must not appear in the address (a phone
    //! number, a card's token): addresses reach access logs, bodies do not.
    QCoro::Task<RestResult> delOrdered(QString module, QString path, OrderedJsonObject body);
    //! POSTs an already encoded body of `contentType` (a multipart form) under the tenant.
    QCoro::Task<RestResult> postEncoded(QString module, QString path, QByteArray body,
                                        QByteArray contentType, RequestTimeouts timeouts = {});

    //! `toUrl` on the backup base address while failover is active, else `toUrl` itself.
    QString getToUrl(const QString &path, const QString &module, bool useDirectUrl = false) const;
    QString getToCustomUrl(const QString &name) const;

    static constexpr std::chrono::seconds kReceiveTimeout{300};
    static constexpr std::chrono::seconds kSendTimeout{15};

    //! The backup REST base address: AppContext::backupApiUrl, else the deployment setting.
    static QString backupApiUrl();

    //! While set, every POST, PUT, PATCH and DELETE of this object carries it as
    //! "x-idempotency-key"; a GET never does.
    //! A money form keeps one key from its first save attempt until a save succeeds, so that a
    //! repeated or retried save (the backup server included) books once: the server answers a
    //! repeat of a key it has seen with the first answer and writes nothing.
    void setIdempotencyKey(std::optional<QString> key) { m_idempotencyKey = std::move(key); }
    //! A fresh key for a money form (a random UUID without braces).
    static QString newIdempotencyKey();
    const std::optional<QString> &idempotencyKey() const { return m_idempotencyKey; }

    //! While one lives, every POST, PUT, PATCH and DELETE this thread starts through an object
    //! without a key of its own carries `key`: a form of the record-list kit keeps one key for
    //! its saves, and the call its page makes for a save (on any API object) takes it. What a
    //! call sends only after its first wait is sent without it.
    class FormKeyScope
    {
    public:
        explicit FormKeyScope(QString key);
        ~FormKeyScope();
        FormKeyScope(const FormKeyScope &) = delete;
        FormKeyScope &operator=(const FormKeyScope &) = delete;

    private:
        std::optional<QString> m_outer;
    };
    //! The key of this thread's innermost FormKeyScope; none outside one.
    static std::optional<QString> formKey();

    //! While set, the results of this object's calls carry their body as it arrived
    //! (RestResult::replyText), for a reader that needs the order of a map's keys.
    void setKeepsReplyText(bool keep) { m_keepsReplyText = keep; }

private:
    struct Call
    {
        QByteArray verb;
        QString module;
        QString path;
        QJsonObject query;
        std::optional<QJsonObject> body;
        RequestTimeouts timeouts;
        bool useDirectUrl = false;
        std::optional<QString> customName; //!< set for customPost
        //! Sent as is in place of `body` when set (with `contentType`).
        std::optional<QByteArray> encodedBody = {};
        QByteArray contentType = {};
        //! Sent after the account's headers (the idempotency key).
        HeaderList extraHeaders = {};
        bool keepsReplyText = false;
    };
    //! `call` with this object's idempotency key among its extra headers, when one is set.
    Call withIdempotencyKey(Call call) const;
    //! Static: a call in flight outlives the object that started it (pages close).
    static QCoro::Task<RestResult> run(Call call, bool mayRetry);
    //! What `call` sends: address, headers, body and time-outs, read from the account now.
    static HttpExchange compose(const Call &call);
    //! The result of `call`'s `outcome`: envelope, failure texts, failover and its one retry.
    static QCoro::Task<RestResult> finish(Call call, HttpOutcome outcome, QString where,
                                          bool mayRetry);

    friend class EarlyGet;

    std::optional<QString> m_idempotencyKey;
    bool m_keepsReplyText = false;
};

//! A GET on its way before anyone needs its answer, so that it travels beside another request
//! instead of after it. Nothing of it is read, logged or counted (failover, time-out texts)
//! until `result` is awaited: an early request whose answer goes unused changes nothing in the
//! client. Copies share the one request.
class EarlyGet
{
public:
    //! True when a GET composed now would go to the same address with the same headers (the
    //! same sign-in, language and server): only then is this answer the one `get` would give.
    bool sentAsNow() const;
    //! The answer as `ApiRequest::get` gives it, handled now as if it had just arrived (its
    //! failure logged and reported to failover, the one retry on the backup server). Once:
    //! later calls of any copy have nothing to await.
    QCoro::Task<RestResult> result() const;

private:
    friend class ApiRequest;
    struct State;
    explicit EarlyGet(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

//! Reads the body of an answer whose status is in 200..299. A 200 whose body is a JSON object
//! with a boolean "success" gives the envelope's fields; a body that is not a JSON object is
//! refused with the message for the user and `statusCode` 0, an object without a boolean
//! "success" with that message and nothing of the envelope applied; other statuses give their
//! status only. `where` names the call in the log. Pure apart from logging.
RestResult readEnvelope(int status, const QByteArray &body, const QString &where);

} // namespace core
