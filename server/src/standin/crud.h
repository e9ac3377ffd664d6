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

//! Where each route of a class stands ("abonelik-kategori/liste",
//! "abonelik-kategori/guncelle/:id"). Patterns as Router::add takes them, below the club; the
//! record's id is the parameter of the get, update and remove patterns. A create pattern's
//! parameter names the record it adds under (CrudParent), or a value the class's reader takes.
//! A route left empty is not served.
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

//! A text field no two records of the class may share: compared trimmed and without case, and
//! with `folded` also with Turkish letters folded (users::fold: "Şube A" and "sube a" are one
//! name). Only the records the list shows (CrudHooks::visible, scope) count.
struct CrudUnique
{
    QString key;
    QString refusal;
    int status = 409;
    bool folded = false;
};

//! The record a create adds under ("kalem/ekle/:id"): the create pattern's parameter names it, it
//! must be a record of `className` (else 404 `notFound`, before the body is read), and its
//! objectId is stored in the new record under `key`.
struct CrudParent
{
    QString className;
    QString key;
    QString notFound = {};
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

//! What a class adds to the plain routes. Every hook but `read` is optional; a write runs its
//! reads, checks and the write in one WriteTransaction, so two requests never both pass a
//! uniqueness check.
struct CrudHooks
{
    //! The refusal (404) for an id that names no record the routes see.
    QString notFound = {};
    //! Reads the fields to store from the request, with the class's own rules and refusal texts
    //! (the body readers). `stored` is null when creating, else the record being changed.
    //! Throws Refusal. Keys outside the returned object are left as stored. Needed by a class
    //! that creates, and by one that updates without `readChanges`.
    std::function<QJsonObject(const RequestContext &, const Record *stored)> read = {};
    //! An update's reader for a class that reads the body before it looks the record up (a bad
    //! body is refused with 400 before an unknown id with 404); `read` then serves creating only.
    std::function<QJsonObject(const RequestContext &)> readChanges = {};
    QList<CrudUnique> unique = {};
    //! Fields that never leave the server (a device's password): left out of every record the
    //! routes answer, and kept as stored when an update sends them empty, null or not at all.
    QStringList secrets = {};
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
    //! The field that holds the record's branch (an id; empty, or one of `everyBranch`, for a
    //! record of every branch). Each create, update and remove then takes the branch rule
    //! (Guard::requireRecordBranch) on the branch the record leaves and the one it goes to, and
    //! refuses a branch that is no branch of the club with 400, before the class's `check`.
    QString branchKey = {};
    QStringList everyBranch = {};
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
    //! With a paged list: "limit" 0 asks for every record from "skip" on, as a report's print of
    //! all records sends it.
    bool zeroLimitListsAll = false;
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
    //! "<METHOD> <pattern>": the route's checks, and again inside the key's transaction with
    //! the write. (The dispatcher looks every write's key up before the route runs.)
    bool idempotent = false;
};

//! A plain record class and its routes.
struct CrudRoutes
{
    //! The store's class; one a client may see (no leading '_').
    QString className;
    CrudGuards guards = {};
    CrudPaths paths = {};
    //! For a create pattern with a parameter: the record it adds under.
    std::optional<CrudParent> parent = {};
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

//! Registers the routes of a plain record class where `paths` puts them, each behind its guard:
//!
//! - list   → results: the records `visible` and `scope` leave, in `order`, paged by
//!            ?limit= (1..1000, default 100; 0 too with `zeroLimitListsAll`) and ?skip= (or
//!            whole with `listAll`)
//! - get    → result, or 404 `notFound`
//! - create → reads the body (`read`), checks (`unique`, `check`) and stores it; under a
//!            `parent` when the pattern names one; result: the record
//! - update → the fields read are changed, the others kept; result: the record
//! - remove → refused while `inUse` or `beforeRemove` says so; deletes it (or `remove`)
//!
//! A write's reads, checks and write run in one transaction. Every route sees only the club of
//! its address; `secrets` are never answered; the writes of a class with a `branchKey` keep to
//! the caller's branches.
void registerCrud(Router &router, const CrudRoutes &crud);

} // namespace standin
