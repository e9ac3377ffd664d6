#pragma once

// Idempotency keys of saves. A client that may send a save twice (a second click, a retry
// after a lost answer, the retry on the backup server) sends the header "x-idempotency-key"
// with one key per intended save. Every route that may write honours it: the dispatcher looks
// the key up before the route runs (storedAnswer()) and keeps the key, a digest of the request
// and a successful answer (2xx) in the route's own write transaction (remember()), so either
// both are kept or neither. A repeat of the key by the same user of the same club with the
// same request gets the stored answer and writes nothing, whatever has changed since and
// whatever a test switch says; the key with another request is refused (422), on another route
// (409), as it can only be a fault of the client. A refusal (4xx) is not stored, so a corrected
// save may use the key again. A route whose checks and writes must run together with its key
// (a booking) runs them through runIdempotent(). Keys are kept as records of class
// "IdempotencyKey" whose objectId is derived from the user and the key (so two users' keys
// never meet, and a lookup is one read). A stored answer never holds a secret: what a route
// shows once (a sign-in code) is answered to the first request only.

#include "standin/envelope.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace standin {

class RecordStore;
class WriteTransaction;
struct RequestContext;

namespace idempotency {

inline const QString kKeyClass = QStringLiteral("IdempotencyKey");
//! The request header a client sends the key in.
inline constexpr char kHeader[] = "x-idempotency-key";
//! Keys longer than this are refused: a key is an identifier, not a payload.
constexpr int kMaxKeyLength = 200;

//! Runs `write` inside one WriteTransaction on `store` and commits it with the answer it
//! returns. With a non-empty `key`: a key already stored for (`tenant`, `userId`) returns the
//! stored answer without calling `write` when `requestDigest` is the stored one (or either is
//! empty), and refuses (422) a different request; otherwise the key, the digest and a successful
//! answer (2xx) are stored in the same transaction. A Refusal thrown by `write` rolls everything
//! back and propagates. `route` ("POST abone-paket-ekle") is kept beside the key: the same key
//! on another route is refused (409).
Reply runIdempotent(RecordStore &store, const QString &tenant, const QString &userId,
                    const QString &key, const QString &route, const QByteArray &requestDigest,
                    const std::function<Reply(const WriteTransaction &)> &write);
//! The same without a request digest: a repeat of the key is never compared with the first.
Reply runIdempotent(RecordStore &store, const QString &tenant, const QString &userId,
                    const QString &key, const QString &route,
                    const std::function<Reply(const WriteTransaction &)> &write);
//! The same for a route's request: its store, club, caller and request digest.
Reply runIdempotent(const RequestContext &context, const QString &key, const QString &route,
                    const std::function<Reply(const WriteTransaction &)> &write);
//! The same for an answer that carries a secret shown once: the keys of its result named in
//! `secrets` go to this request only and are never stored; a repeat answers without them.
Reply runIdempotent(const RequestContext &context, const QString &key, const QString &route,
                    const QStringList &secrets,
                    const std::function<Reply(const WriteTransaction &)> &write);

//! The key of the request, "" when it carries none. Refuses (400) a key that is too long.
QString keyOf(const RequestContext &context);

//! The digest of a request (method, path, query and body). A field that is a date and time
//! counts by its day only: a save sent again is stamped again ("tarih" of the moment of
//! sending), and is still the same request. Only a whole value in the wire's date-time form is
//! such a field; a text that merely begins with one (a message "10:00'da ...") counts whole.
QByteArray digestOf(const QByteArray &method, const QString &path, const QString &query,
                    const QJsonObject &body);
//! The same for a multipart/form-data body: its parts, whatever boundary separates them (a
//! client sending the form again draws a new one). Empty for a body that is no such form.
QByteArray digestOfForm(const QByteArray &method, const QString &path, const QString &query,
                        const QByteArray &contentType, const QByteArray &body);

//! Before a route that may write runs: for a key seen before, the stored answer of a repeat of
//! its request, else the refusal of the key on another route (409) or with another request
//! (422); none when the request carries no key or a new one. Refuses (400) a key that is too
//! long.
std::optional<Reply> storedAnswer(const RequestContext &context);

//! After a route that may write answered, inside its write transaction: keeps a successful
//! answer under the request's key, unless the route kept it itself (runIdempotent) or the
//! answer is a document or a stream.
void remember(const RequestContext &context, const Reply &reply);

} // namespace idempotency
} // namespace standin
