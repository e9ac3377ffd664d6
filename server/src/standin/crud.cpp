#include "standin/crud.h"

#include "standin/idempotency.h"
#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <algorithm>
#include <limits>
#include <memory>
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

namespace crud {

Reply answerObjectId(const RequestContext &, const Record &removed)
{
    return ok(QJsonObject{{kObjectId, removed.objectId}});
}

bool notRemoved(const RequestContext &, const Record &record)
{
    return !record.fields.value(QStringLiteral("remove")).toBool(false);
}

bool oldestFirst(const Record &a, const Record &b)
{
    // Ties keep the store's order (the order of storing): the lists are sorted stably.
    return a.createdAt < b.createdAt;
}

} // namespace crud

namespace {

// One class's routes with the hooks applied, shared by the five handlers.
class CrudClass
{
public:
    CrudClass(const CrudRoutes &crud, CrudPaths paths, QString idParameter)
        : m_className(crud.className)
        , m_fields(crud.fields)
        , m_hooks(crud.hooks)
        , m_paths(std::move(paths))
        , m_idParameter(std::move(idParameter))
    {
        if (m_hooks.notFound.isEmpty())
            m_hooks.notFound = texts::recordNotFound();
    }

    Reply list(const RequestContext &context) const
    {
        ListQuery query;
        if (m_hooks.listAll > 0) {
            query.limit = m_hooks.listAll;
        } else {
            const QueryPage page =
                queryPage(context.query, {.defaultLimit = kDefaultLimit,
                                          .minLimit = 1,
                                          .maxLimit = kMaxLimit,
                                          .maxSkip = std::numeric_limits<int>::max()});
            query.limit = int(page.limit);
            query.skip = int(page.skip);
        }
        QJsonArray results;
        for (const Record &record : records(context, query))
            results.append(answer(context, record));
        return m_hooks.listReply ? m_hooks.listReply(context, results) : okList(results);
    }

    Reply get(const RequestContext &context) const
    {
        const std::optional<Record> record = ofRequest(context);
        if (!record)
            return error(404, m_hooks.notFound);
        return ok(answer(context, *record));
    }

    Reply create(const RequestContext &context) const
    {
        return write(context, "POST " + m_paths.create, [&](bool writing) {
            const QJsonObject values = read(context, nullptr);
            check(context, values, nullptr);
            if (!writing)
                return ok();
            const Record created = context.store->create(context.accountNo, m_className, values);
            if (m_hooks.written)
                m_hooks.written(context, created, nullptr);
            return savedReply(context, created);
        });
    }

    Reply update(const RequestContext &context) const
    {
        return write(context, m_paths.updateMethod + ' ' + m_paths.update, [&](bool writing) {
            QJsonObject changes;
            if (m_hooks.readChanges)
                changes = m_hooks.readChanges(context);
            const std::optional<Record> stored = ofRequest(context);
            if (!stored)
                return error(404, m_hooks.notFound);
            if (!m_hooks.readChanges)
                changes = read(context, &*stored);
            check(context, changes, &*stored);
            if (!writing)
                return ok();
            const std::optional<Record> updated =
                context.store->update(context.accountNo, m_className, stored->objectId, changes);
            if (!updated)
                return error(404, m_hooks.notFound);
            if (m_hooks.written)
                m_hooks.written(context, *updated, &*stored);
            return savedReply(context, *updated);
        });
    }

    Reply remove(const RequestContext &context) const
    {
        return write(context, m_paths.removeMethod + ' ' + m_paths.remove, [&](bool writing) {
            const std::optional<Record> stored = ofRequest(context);
            if (!stored)
                return error(404, m_hooks.notFound);
            for (const CrudReference &reference : m_hooks.inUse) {
                ListQuery users;
                users.equals = {{reference.key, stored->objectId}};
                users.limit = 1;
                if (!context.store->list(context.accountNo, reference.className, users).isEmpty())
                    return error(reference.status, reference.refusal);
            }
            if (m_hooks.beforeRemove)
                m_hooks.beforeRemove(context, *stored);
            if (!writing)
                return ok();
            if (m_hooks.remove)
                m_hooks.remove(context, *stored);
            else if (!context.store->remove(context.accountNo, m_className, stored->objectId))
                return error(404, m_hooks.notFound);
            return m_hooks.removed ? m_hooks.removed(context, *stored) : ok();
        });
    }

private:
    // Runs a write's reads, checks and writes in one transaction, kept only when it succeeds.
    // `change(false)` only reads and checks.
    Reply write(const RequestContext &context, const QString &route,
                const std::function<Reply(bool writing)> &change) const
    {
        if (m_hooks.idempotent) {
            const Reply checked = change(false);
            if (checked.status >= 300)
                return checked;
            return idempotency::runIdempotent(
                context, idempotency::keyOf(context), route,
                [&change](const WriteTransaction &) { return change(true); });
        }
        WriteTransaction transaction(*context.store);
        const Reply reply = change(true);
        if (reply.status < 300)
            transaction.commit();
        return reply;
    }

    bool isVisible(const RequestContext &context, const Record &record) const
    {
        return !m_hooks.visible || m_hooks.visible(context, record);
    }

    QList<Record> records(const RequestContext &context, ListQuery query) const
    {
        if (m_hooks.scope)
            query.equals = m_hooks.scope(context);
        // A filter or an order needs the whole class before a page of it is cut.
        const bool whole = m_hooks.visible || m_hooks.order;
        ListQuery read = query;
        if (whole && m_hooks.listAll == 0) {
            read.skip = 0;
            read.limit = std::numeric_limits<int>::max();
        }
        QList<Record> found = context.store->list(context.accountNo, m_className, read);
        if (m_hooks.visible)
            found.removeIf([&](const Record &record) { return !isVisible(context, record); });
        if (m_hooks.order)
            std::stable_sort(found.begin(), found.end(), m_hooks.order);
        if (whole && m_hooks.listAll == 0)
            found = found.mid(query.skip, query.limit);
        return found;
    }

    std::optional<Record> ofRequest(const RequestContext &context) const
    {
        const QString id = context.param(m_idParameter);
        if (m_hooks.find)
            return m_hooks.find(context, id);
        if (!isPlainId(id))
            return std::nullopt;
        std::optional<Record> record = context.store->get(context.accountNo, m_className, id);
        if (!record || !isVisible(context, *record))
            return std::nullopt;
        return record;
    }

    QJsonObject read(const RequestContext &context, const Record *stored) const
    {
        if (m_hooks.read)
            return m_hooks.read(context, stored);
        return readFields(m_fields, context.body, stored == nullptr);
    }

    void check(const RequestContext &context, const QJsonObject &values, const Record *stored) const
    {
        if (!m_hooks.unique.isEmpty()) {
            ListQuery all;
            all.limit = std::numeric_limits<int>::max();
            const QList<Record> others = records(context, all);
            for (const CrudUnique &unique : m_hooks.unique) {
                if (!values.contains(unique.key))
                    continue;
                const QString value = values.value(unique.key).toString().trimmed();
                for (const Record &other : others) {
                    if ((!stored || other.objectId != stored->objectId) &&
                        other.fields.value(unique.key)
                                .toString()
                                .trimmed()
                                .compare(value, unique.caseSensitivity) == 0)
                        throw Refusal(unique.status, unique.refusal);
                }
            }
        }
        if (m_hooks.check)
            m_hooks.check(context, values, stored);
    }

    Reply savedReply(const RequestContext &context, const Record &record) const
    {
        return m_hooks.saved ? m_hooks.saved(context, record) : ok(answer(context, record));
    }

    QJsonObject answer(const RequestContext &context, const Record &record) const
    {
        return m_hooks.answer ? m_hooks.answer(context, record) : record.toJson();
    }

    QString m_className;
    QList<FieldRule> m_fields;
    CrudHooks m_hooks;
    CrudPaths m_paths;
    QString m_idParameter;
};

// The name of a pattern's parameter (":id!search" → "id"); empty when it has none.
QString parameterOf(const QString &pattern)
{
    for (const QString &segment : pattern.split(u'/')) {
        if (segment.startsWith(u':'))
            return segment.mid(1).section(u'!', 0, 0);
    }
    return QString();
}

} // namespace

CrudGuards CrudGuards::readWrite(const Guard &read, const Guard &write)
{
    return {.list = read, .get = read, .create = write, .update = write, .remove = write};
}

CrudPaths CrudPaths::settingsList(const QString &base, const QString &list)
{
    return {.list = base + list,
            .create = base + QStringLiteral("ekle"),
            .update = base + QStringLiteral("guncelle/:id"),
            .remove = base + QStringLiteral("sil/:id")};
}

void registerCrud(Router &router, const CrudRoutes &crud)
{
    if (!RecordStore::isValidName(crud.className) || crud.className.startsWith(u'_'))
        throw std::logic_error("registerCrud: \"" + crud.className.toStdString() +
                               "\" is not a class a client may see");
    CrudPaths paths;
    if (crud.paths) {
        paths = *crud.paths;
    } else {
        QString idParameter = QStringLiteral(":objectId");
        for (const QString &reserved : crud.reservedIds)
            idParameter += u'!' + reserved;
        const QString one = crud.path + u'/' + idParameter;
        paths = {.list = crud.path, .get = one, .create = crud.path, .update = one, .remove = one};
    }
    QString idParameter;
    for (const QString &pattern : {paths.get, paths.update, paths.remove}) {
        const QString parameter = parameterOf(pattern);
        if (pattern.isEmpty())
            continue;
        if (parameter.isEmpty() || (!idParameter.isEmpty() && parameter != idParameter))
            throw std::logic_error("registerCrud: \"" + pattern.toStdString() +
                                   "\" does not name the record as the other routes do");
        idParameter = parameter;
    }
    const auto kind = std::make_shared<const CrudClass>(crud, paths, idParameter);
    const auto add = [&](const QByteArray &method, const QString &pattern,
                         Reply (CrudClass::*handler)(const RequestContext &) const,
                         const Guard &guard) {
        if (pattern.isEmpty())
            return;
        router.add(
            method, pattern,
            [kind, handler](const RequestContext &context) { return (*kind.*handler)(context); },
            guard);
    };
    add("GET", paths.list, &CrudClass::list, crud.guards.list);
    add("GET", paths.get, &CrudClass::get, crud.guards.get);
    add("POST", paths.create, &CrudClass::create, crud.guards.create);
    add(paths.updateMethod, paths.update, &CrudClass::update, crud.guards.update);
    add(paths.removeMethod, paths.remove, &CrudClass::remove, crud.guards.remove);
}

} // namespace standin
