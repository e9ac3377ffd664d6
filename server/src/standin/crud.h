#pragma once

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/record_store.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <optional>

namespace standin {

class Router;
struct RequestContext;

//! One field of a plain record class, for registerCrud(). Built in one expression:
//!
//!     FieldRule::text(QStringLiteral("name")).required().maxLength(100)
//!     FieldRule::money(QStringLiteral("price")).required()
//!     FieldRule::integer(QStringLiteral("durationDays")).range(1, 3650)
//!     FieldRule::boolean(QStringLiteral("isActive"))
//!     FieldRule::id(QStringLiteral("branchId"))
class FieldRule
{
public:
    enum class Type { Text, Integer, Money, Boolean, Id };

    static FieldRule text(QString key) { return FieldRule(Type::Text, std::move(key)); }
    static FieldRule integer(QString key) { return FieldRule(Type::Integer, std::move(key)); }
    //! Lira on the wire (a JSON number or text), checked to the kuruş and stored as the JSON
    //! number of lira it stands for (12.5), as the client reads it.
    static FieldRule money(QString key) { return FieldRule(Type::Money, std::move(key)); }
    static FieldRule boolean(QString key) { return FieldRule(Type::Boolean, std::move(key)); }
    //! Another record's objectId (requireId()).
    static FieldRule id(QString key) { return FieldRule(Type::Id, std::move(key)); }

    //! Creating needs it; an update may leave it out but not clear it.
    FieldRule required() const;
    FieldRule maxLength(int length) const;
    FieldRule minLength(int length) const;
    //! Integers: the whole numbers allowed. Money: the amounts allowed, in kuruş.
    FieldRule range(qint64 min, qint64 max) const;

    Type type() const { return m_type; }
    const QString &key() const { return m_key; }
    bool isRequired() const { return m_required; }

    //! The value to store for a present, non-null value; throws Refusal when it breaks the rule.
    QJsonValue read(const QJsonObject &body) const;

private:
    FieldRule(Type type, QString key);

    Type m_type;
    QString m_key;
    bool m_required = false;
    TextRule m_text;
    IntRule m_integer;
    MoneyRule m_money;
};

//! Who may use each of the five routes; by default any session reads and staff write.
struct CrudGuards
{
    Guard list = Guard::session();
    Guard get = Guard::session();
    Guard create = Guard::staff();
    Guard update = Guard::staff();
    Guard remove = Guard::staff();

    //! `module`'s permission codes for the writes (read stays with any session), the usual
    //! shape of a module's guards.
    static CrudGuards permissions(const QString &module, const QString &createCode,
                                  const QString &updateCode, const QString &removeCode);
    //! `read` for the reads, `write` for the three writes.
    static CrudGuards readWrite(const Guard &read, const Guard &write);
};

//! Where each route of a class stands, for a class whose addresses are older than `path` and
//! `path/:objectId` ("abonelik-kategori/liste", "abonelik-kategori/guncelle/:id"). Patterns as
//! Router::add takes them, below the club; the record's id is the pattern's parameter. A route
//! left empty is not served.
struct CrudPaths
{
    QString list = {};
    QString get = {};
    QString create = {};
    QString update = {};
    QString remove = {};
    //! Some classes change with PUT, or remove through POST.
    QByteArray updateMethod = "PATCH";
    QByteArray removeMethod = "DELETE";

    //! The addresses most settings lists have: `base` + `list`, "ekle", "guncelle/:id" and
    //! "sil/:id".
    static CrudPaths settingsList(const QString &base, const QString &list);
};

//! A text field no two records of the class may share: compared trimmed, and by default without
//! case. Only the records the list shows (CrudHooks::visible, scope) count.
struct CrudUnique
{
    QString key;
    QString refusal;
    int status = 409;
    Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive;
};

//! A record of another class that names this one, which keeps it from being removed.
struct CrudReference
{
    QString className;
    //! The field of `className` that holds this record's objectId.
    QString key;
    QString refusal;
    int status = 409;
};

//! What a class adds to the plain routes. Every hook is optional; a write runs its reads,
//! checks and the write in one WriteTransaction, so two requests never both pass a uniqueness
//! check.
struct CrudHooks
{
    //! The refusal (404) for an id that names no record the routes see.
    QString notFound = {};
    //! Reads the fields to store from the request, in place of CrudRoutes::fields: for a class
    //! whose rules and refusal texts are its own. `stored` is null when creating, else the
    //! record being changed. Throws Refusal. Keys outside the returned object are left as
    //! stored.
    std::function<QJsonObject(const RequestContext &, const Record *stored)> read = {};
    //! An update's reader for a class that reads the body before it looks the record up (a bad
    //! body is refused with 400 before an unknown id with 404); `read` then serves creating only.
    std::function<QJsonObject(const RequestContext &)> readChanges = {};
    QList<CrudUnique> unique = {};
    //! Checks against other records after the fields are read and before they are written.
    //! Throws Refusal.
    std::function<void(const RequestContext &, const QJsonObject &values, const Record *stored)>
        check = {};
    //! What a create or an update changes in other records, after its write and inside its
    //! transaction; `stored` is null when creating, else the record as it was.
    std::function<void(const RequestContext &, const Record &saved, const Record *stored)> written =
        {};
    QList<CrudReference> inUse = {};
    //! Checks a remove after `inUse`. Throws Refusal.
    std::function<void(const RequestContext &, const Record &)> beforeRemove = {};
    //! Looks up the record a route's id names, refusing as the class does (an id that is no
    //! record, a passive one); by default 404 `notFound` for one that is not there or not
    //! `visible`.
    std::function<Record(const RequestContext &, const QString &id)> find = {};
    //! The records the routes see: others (a passive record, another branch's) are left out of
    //! the list and not found by the other routes.
    std::function<bool(const RequestContext &, const Record &)> visible = {};
    //! Narrows the list to the records whose fields equal these (a branch's, a member's); may
    //! refuse (an unknown member). The other routes keep to `visible`.
    std::function<QJsonObject(const RequestContext &)> scope = {};
    //! The list's order, stable over the store's (creation moment, then the order of storing).
    std::function<bool(const Record &, const Record &)> order = {};
    //! 0: the list is paged by ?limit=&skip= as above. N > 0: the list answers every record
    //! up to N, and the query is not read.
    int listAll = 0;
    //! A record as the routes answer it (default Record::toJson()).
    std::function<QJsonObject(const RequestContext &, const Record &)> answer = {};
    //! The answer of a create or an update (default the record as `answer` gives it).
    std::function<Reply(const RequestContext &, const Record &)> saved = {};
    //! The list's answer from the answered records (default okList()).
    std::function<Reply(const RequestContext &, const QJsonArray &)> listReply = {};
    //! Removes the record (default: deletes it); a class that keeps passive records marks it.
    std::function<void(const RequestContext &, const Record &)> remove = {};
    //! The remove's answer (default ok()). crud::answerObjectId answers {"objectId"}, for
    //! `saved` too.
    std::function<Reply(const RequestContext &, const Record &)> removed = {};
    //! The writes run behind the request's idempotency key (idempotency::runIdempotent), as
    //! "<METHOD> <pattern>". The route's checks run first, as a route that is refused never
    //! reaches its key, and again inside the key's transaction with the write.
    bool idempotent = false;
};

//! A plain record class served under one path.
struct CrudRoutes
{
    //! Below the club: "paket" serves "/api/<accountNo>/paket".
    QString path = {};
    //! The store's class; one a client may see (no leading '_').
    QString className;
    QList<FieldRule> fields = {};
    CrudGuards guards = {};
    //! Literals the ":objectId" parameter leaves to other routes of the path ("paket/summary").
    QStringList reservedIds = {};
    //! When given, the routes stand there in place of `path` (which is then not read).
    std::optional<CrudPaths> paths = {};
    CrudHooks hooks = {};
};

namespace crud {
//! CrudHooks::listAll for a class listed whole, however many records it has.
constexpr int kEveryRecord = std::numeric_limits<int>::max();
//! The remove's answer of classes whose client reads the removed id back: {"objectId"}.
Reply answerObjectId(const RequestContext &context, const Record &removed);
//! CrudHooks::visible for classes that keep removed records with "remove": true.
bool notRemoved(const RequestContext &context, const Record &record);
//! CrudHooks::order: oldest first, records of the same moment in the order they were stored.
bool oldestFirst(const Record &a, const Record &b);
} // namespace crud

//! Registers the five routes of a plain record class:
//!
//! - GET    <path>?limit=&skip=   → results (limit 1..1000, default 100; skip ≥ 0)
//! - GET    <path>/:objectId      → result, or 404 "Kayıt bulunamadı."
//! - POST   <path>                → creates from the body; result: the record
//! - PATCH  <path>/:objectId      → changes the fields given (null clears an optional one)
//! - DELETE <path>/:objectId      → removes it; 404 when it is not there
//!
//! Bodies are checked against `fields`: a missing required field, a value of the wrong type or
//! size, and a key no rule names are refused with 400 and a text from texts::. The bookkeeping
//! keys (objectId, createdAt, updatedAt, "__className") are ignored, so a client may send back a
//! record it received. Every route sees only the club of its address.
//!
//! A class whose routes are older than these keeps them through `paths` and `hooks`: its own
//! addresses, its reader and texts, its uniqueness and "in use" checks, its passive records, its
//! order and answers. Each route stands behind its guard in `guards`.
void registerCrud(Router &router, const CrudRoutes &crud);

} // namespace standin
