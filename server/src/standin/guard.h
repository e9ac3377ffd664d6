#pragma once

#include "standin/envelope.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace standin {

struct Record;
struct RequestContext;

//! Who may call a route. The dispatcher checks it after the session and before the handler, so
//! a handler never sees a caller its guard refuses:
//!
//! - publicAccess(): no session (sign-in, password recovery); the request has no caller.
//! - session(): any signed-in user of the club whose user record still exists.
//! - staff(): a staff user ("isStaff").
//! - manager(): a staff administrator or manager.
//! - administrator(): a staff administrator.
//! - permission(module, code): a staff user the client's own rule lets use `code` of `module`
//!   (core::modulePermissionGranted: administrators and managers, "<module>-<code>" or
//!   "<module>-full").
//! - anyPermission(module, codes): the same, for a route two pages share under their own codes.
//! - anyOf({permission(a, x), permission(b, y)}): any of the rights of several modules, for a
//!   route that pages of two modules share.
//! - authority(key): a staff user holding `key` itself, a key of no module ("st_sales_page");
//!   administrators and managers pass. Combined with permission() guards through anyOf().
//! - anyRight(): a staff user holding any right at all (administrators, managers, or any key of
//!   "authorities" granted): for the records that pages of every module open, such as a
//!   member's profile.
//! - cashier(): the till's rule, a staff administrator or a cashier ("isCashier").
//!
//! Every guard but publicAccess() answers 401 "session_error" when the session's user no longer
//! exists. The others refuse with 403 and their default text from texts::, or `refusal` when
//! given (a route whose refusal has long read differently keeps its text).
class Guard
{
public:
    enum class Kind {
        Public,
        Session,
        Staff,
        Manager,
        Administrator,
        Permission,
        AnyRight,
        Cashier
    };

    static Guard publicAccess() { return Guard(Kind::Public); }
    static Guard session() { return Guard(Kind::Session); }
    static Guard staff(QString refusal = {}) { return Guard(Kind::Staff, {}, refusal); }
    static Guard manager(QString refusal = {}) { return Guard(Kind::Manager, {}, refusal); }
    static Guard administrator(QString refusal = {})
    {
        return Guard(Kind::Administrator, {}, refusal);
    }
    static Guard permission(QString module, QString code, QString refusal = {})
    {
        return Guard(Kind::Permission, {{std::move(module), std::move(code)}}, std::move(refusal));
    }
    static Guard anyPermission(QString module, QStringList codes, QString refusal = {})
    {
        QList<Right> rights;
        for (QString &code : codes)
            rights.append({module, std::move(code)});
        return Guard(Kind::Permission, std::move(rights), std::move(refusal));
    }
    static Guard authority(QString key, QString refusal = {})
    {
        return Guard(Kind::Permission, {{QString(), std::move(key)}}, std::move(refusal));
    }
    //! Lets through a caller any of `permissions` (permission() and anyPermission() guards)
    //! lets through; refuses with `refusal`, else the first text one of them has. Throws
    //! std::logic_error for a guard of another kind.
    static Guard anyOf(std::initializer_list<Guard> permissions, QString refusal = {});

    static Guard anyRight(QString refusal = {})
    {
        return Guard(Kind::AnyRight, {}, std::move(refusal));
    }
    static Guard cashier(QString refusal = {})
    {
        return Guard(Kind::Cashier, {}, std::move(refusal));
    }

    //! The branch rule, the client's own: an administrator works in every branch; any other
    //! user in the listed branches (not passive) granted by "branch-ac-" + objectId, else
    //! in the home branch ("branchId") when it is listed, else in every branch. Managers are
    //! not exempt. A route that writes into a branch or reports on one calls it with that
    //! branch (from the body, the query or the record it acts on) before anything is written.
    //! Throws Refusal 403 "Bu şubede işlem yapma yetkiniz yok." for a branch outside the
    //! caller's; an empty id (no branch) passes.
    static void requireBranch(const RequestContext &context, const QString &branchId);
    //! requireBranch for a record kept per branch, whose empty branch means every branch (an
    //! announcement, a contract template, a catalogue package): such a record of every branch
    //! is written only by a caller of every branch, since it reaches every branch's members.
    static void requireRecordBranch(const RequestContext &context, const QString &branchId);
    //! A report's branch filter (optionalBranchFilter of `key`) under the branch rule: every
    //! branch named must be the caller's (403 otherwise); no filter (every branch) stays none
    //! for a caller of every branch and becomes the caller's own branches for anyone else.
    static std::optional<QSet<QString>> branchFilter(const RequestContext &context,
                                                     const QString &key = QStringLiteral("branch"));
    //! The branches of requireBranch's rule for the caller; none for every branch.
    static std::optional<QSet<QString>> callerBranches(const RequestContext &context);

    Kind kind() const { return m_kind; }
    bool needsSession() const { return m_kind != Kind::Public; }
    //! The refusal for this caller (the session's user record), none when the guard lets it
    //! through. Not for publicAccess(), which has no caller to judge.
    std::optional<Reply> refusalFor(const Record &caller) const;

private:
    //! A permission code of a module.
    struct Right
    {
        QString module;
        QString code;
    };

    explicit Guard(Kind kind, QList<Right> rights = {}, QString refusal = {})
        : m_kind(kind)
        , m_rights(std::move(rights))
        , m_refusal(std::move(refusal))
    {}

    Kind m_kind;
    QList<Right> m_rights;
    QString m_refusal;
};

} // namespace standin
