#include "standin/crud.h"

#include "standin/record_store.h"
#include "standin/router.h"

#include <QJsonArray>
#include <limits>
#include <stdexcept>

namespace standin {

namespace {

const QString kObjectId = QStringLiteral("objectId");
constexpr int kDefaultLimit = 100;
constexpr int kMaxLimit = 1000;

bool isBookkeeping(const QString &key)
{
    return key == kObjectId || key == QLatin1String("createdAt") ||
           key == QLatin1String("updatedAt") || key == QLatin1String("__className");
}

const FieldRule *ruleFor(const QList<FieldRule> &rules, const QString &key)
{
    for (const FieldRule &rule : rules) {
        if (rule.key() == key)
            return &rule;
    }
    return nullptr;
}

// The fields to store from a body. Creating needs every required field; an update takes the
// fields given and clears an optional one sent as null.
QJsonObject readFields(const QList<FieldRule> &rules, const QJsonObject &body, bool creating)
{
    // Unknown keys first: a misspelt key must not read as a missing field.
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (!isBookkeeping(it.key()) && !ruleFor(rules, it.key()))
            throw Refusal(400, texts::fieldUnknown(it.key()));
    }
    QJsonObject fields;
    for (const FieldRule &rule : rules) {
        const QJsonValue value = body.value(rule.key());
        if (value.isUndefined() || value.isNull()) {
            if (rule.isRequired() && (creating || value.isNull()))
                throw Refusal(400, texts::fieldMissing(rule.key()));
            if (!creating && value.isNull())
                fields.insert(rule.key(), QJsonValue::Null); // the store removes it
            continue;
        }
        fields.insert(rule.key(), rule.read(body));
    }
    return fields;
}

} // namespace

FieldRule::FieldRule(Type type, QString key)
    : m_type(type)
    , m_key(std::move(key))
{}

FieldRule FieldRule::required() const
{
    FieldRule copy = *this;
    copy.m_required = true;
    return copy;
}

FieldRule FieldRule::maxLength(int length) const
{
    FieldRule copy = *this;
    copy.m_text.maxLength = length;
    return copy;
}

FieldRule FieldRule::minLength(int length) const
{
    FieldRule copy = *this;
    copy.m_text.minLength = length;
    return copy;
}

FieldRule FieldRule::range(qint64 min, qint64 max) const
{
    FieldRule copy = *this;
    copy.m_integer.min = min;
    copy.m_integer.max = max;
    copy.m_money.minKurus = min;
    copy.m_money.maxKurus = max;
    return copy;
}

QJsonValue FieldRule::read(const QJsonObject &body) const
{
    switch (m_type) {
    case Type::Text:
        // A required text may not be emptied; an optional one may.
        if (m_required)
            return requireText(body, m_key, m_text);
        return *optionalText(body, m_key, m_text);
    case Type::Integer:
        return double(requireInt(body, m_key, m_integer));
    case Type::Money:
        return moneyToWire(requireMoney(body, m_key, m_money));
    case Type::Boolean:
        return requireBool(body, m_key);
    case Type::Id:
        return requireId(body, m_key);
    }
    return QJsonValue();
}

CrudGuards CrudGuards::permissions(const QString &module, const QString &createCode,
                                   const QString &updateCode, const QString &removeCode)
{
    CrudGuards guards;
    guards.create = Guard::permission(module, createCode);
    guards.update = Guard::permission(module, updateCode);
    guards.remove = Guard::permission(module, removeCode);
    return guards;
}

void registerCrud(Router &router, const CrudRoutes &crud)
{
    if (!RecordStore::isValidName(crud.className) || crud.className.startsWith(u'_'))
        throw std::logic_error("registerCrud: \"" + crud.className.toStdString() +
                               "\" is not a class a client may see");
    QString idParameter = QStringLiteral(":objectId");
    for (const QString &reserved : crud.reservedIds)
        idParameter += u'!' + reserved;
    const QString one = crud.path + u'/' + idParameter;
    const QString className = crud.className;
    const QList<FieldRule> fields = crud.fields;

    router.add(
        "GET", crud.path,
        [className](const RequestContext &context) {
            ListQuery query;
            query.limit =
                int(optionalInt(context.query, QStringLiteral("limit"),
                                {.min = 1, .max = kMaxLimit, .refusal = texts::badPaging()})
                        .value_or(kDefaultLimit));
            query.skip = int(optionalInt(context.query, QStringLiteral("skip"),
                                         {.min = 0,
                                          .max = std::numeric_limits<int>::max(),
                                          .refusal = texts::badPaging()})
                                 .value_or(0));
            QJsonArray results;
            const QList<Record> records = context.store->list(context.accountNo, className, query);
            for (const Record &record : records)
                results.append(record.toJson());
            return okList(results);
        },
        crud.guards.list);

    router.add(
        "GET", one,
        [className](const RequestContext &context) {
            const std::optional<Record> record =
                context.store->get(context.accountNo, className, context.param(kObjectId));
            if (!record)
                return error(404, texts::recordNotFound());
            return ok(record->toJson());
        },
        crud.guards.get);

    router.add(
        "POST", crud.path,
        [className, fields](const RequestContext &context) {
            const QJsonObject values = readFields(fields, context.body, true);
            return ok(context.store->create(context.accountNo, className, values).toJson());
        },
        crud.guards.create);

    router.add(
        "PATCH", one,
        [className, fields](const RequestContext &context) {
            const QString objectId = context.param(kObjectId);
            if (!context.store->get(context.accountNo, className, objectId))
                return error(404, texts::recordNotFound());
            const QJsonObject changes = readFields(fields, context.body, false);
            const std::optional<Record> updated =
                context.store->update(context.accountNo, className, objectId, changes);
            if (!updated)
                return error(404, texts::recordNotFound());
            return ok(updated->toJson());
        },
        crud.guards.update);

    router.add(
        "DELETE", one,
        [className](const RequestContext &context) {
            if (!context.store->remove(context.accountNo, className, context.param(kObjectId)))
                return error(404, texts::recordNotFound());
            return ok();
        },
        crud.guards.remove);
}

} // namespace standin
