#pragma once

// Idempotency keys of money-moving requests. A client that may send a save twice (a second click,
// a retry after a lost answer, the retry on the backup server) sends the header
// "x-idempotency-key" with one key per intended save. The route runs its writes through
// runIdempotent(): the key, a digest of the request and the first answer are stored in the same
// WriteTransaction as the writes, so either both are kept or neither. A repeat of the key by the
// same user of the same club with the same request gets the stored answer and writes nothing,
// whatever has changed since (the dispatcher answers it before the route's checks run: see
// storedAnswer()); the key with another request is refused (422), as it can only be a fault of
// the client. A refusal (4xx) is not stored, so a corrected save may use the key again. Keys are
// kept as records of class "IdempotencyKey" whose objectId is derived from the user and the key
// (so two users' keys never meet, and a lookup is one read).

#include "standin/envelope.h"

#include <QString>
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

//! The key of the request, "" when it carries none. Refuses (400) a key that is too long.
QString keyOf(const RequestContext &context);

//! The digest of a request (method, path, query and body). A date and time in the body counts
//! by its day only: a save sent again is stamped again ("tarih" of the moment of sending), and
//! is still the same request.
QByteArray digestOf(const QByteArray &method, const QString &path, const QString &query,
                    const QJsonObject &body);

//! Before the route runs: the stored answer of a repeat of the request's key with the same
//! request; none when the request carries no key, the key is new or was stored with another
//! request (the route's runIdempotent() refuses that one). Read outside any transaction: the
//! answer stored with a key never changes.
std::optional<Reply> storedAnswer(const RequestContext &context);

} // namespace idempotency
} // namespace standin
