#pragma once

#include "standin/body_readers.h"
#include "standin/guard.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace standin {

class Router;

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
};

//! A plain record class served under one path.
struct CrudRoutes
{
    //! Below the club: "paket" serves "/api/<accountNo>/paket".
    QString path;
    //! The store's class; one a client may see (no leading '_').
    QString className;
    QList<FieldRule> fields;
    CrudGuards guards = {};
    //! Literals the ":objectId" parameter leaves to other routes of the path ("paket/summary").
    QStringList reservedIds = {};
};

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
void registerCrud(Router &router, const CrudRoutes &crud);

} // namespace standin
