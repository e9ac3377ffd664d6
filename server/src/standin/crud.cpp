#include "standin/crud.h"

#include "standin/idempotency.h"
#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/users.h"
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

} // namespace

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
    CrudClass(const CrudRoutes &crud, QString idParameter, QString parentParameter)
        : m_className(crud.className)
        , m_hooks(crud.hooks)
        , m_paths(crud.paths)
        , m_parent(crud.parent)
        , m_idParameter(std::move(idParameter))
        , m_parentParameter(std::move(parentParameter))
    {
        if (m_hooks.notFound.isEmpty())
            m_hooks.notFound = texts::recordNotFound();
        if (m_parent && m_parent->notFound.isEmpty())
            m_parent->notFound = texts::recordNotFound();
    }

    Reply list(const RequestContext &context) const
    {
        ListQuery query;
        if (m_hooks.listAll > 0) {
            query.limit = m_hooks.listAll;
        } else {
            const QueryPage page =
                queryPage(context.query, {.defaultLimit = kDefaultLimit,
                                          .minLimit = m_hooks.zeroLimitListsAll ? 0 : 1,
                                          .maxLimit = kMaxLimit,
                                          .maxSkip = std::numeric_limits<int>::max()});
            query.limit = page.limit == 0 ? std::numeric_limits<int>::max() : int(page.limit);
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
            const QString parentId = parentOf(context);
            QJsonObject values = m_hooks.read(context, nullptr);
            if (m_parent)
                values.insert(m_parent->key, parentId);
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
                changes = m_hooks.read(context, &*stored);
            keepSecrets(changes);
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
            checkBranch(context, {}, &*stored);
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
            return m_hooks.removed ? m_hooks.removed(context, withoutSecrets(*stored)) : ok();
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

    // The objectId of the record a create adds under, refused when it is no such record; empty
    // for a class created without one.
    QString parentOf(const RequestContext &context) const
    {
        if (!m_parent)
            return QString();
        const QString id = context.param(m_parentParameter);
        if (!isPlainId(id) || !context.store->get(context.accountNo, m_parent->className, id))
            throw Refusal(404, m_parent->notFound);
        return id;
    }

    // An update that sends a secret empty, or null, leaves it as stored.
    void keepSecrets(QJsonObject &changes) const
    {
        for (const QString &key : m_hooks.secrets) {
            const QJsonValue value = changes.value(key);
            if (value.isNull() || (value.isString() && value.toString().isEmpty()))
                changes.remove(key);
        }
    }

    // The record as it may leave the server.
    Record withoutSecrets(Record record) const
    {
        for (const QString &key : m_hooks.secrets)
            record.fields.remove(key);
        return record;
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
                const auto comparable = [&unique](const QJsonValue &value) {
                    const QString text = value.toString().trimmed();
                    return unique.folded ? users::fold(text) : text;
                };
                const QString value = comparable(values.value(unique.key));
                for (const Record &other : others) {
                    if ((!stored || other.objectId != stored->objectId) &&
                        comparable(other.fields.value(unique.key))
                                .compare(value, Qt::CaseInsensitive) == 0)
                        throw Refusal(unique.status, unique.refusal);
                }
            }
        }
        checkBranch(context, values, stored);
        if (m_hooks.check)
            m_hooks.check(context, values, stored);
    }

    // The branch rule on the branch a write leaves (`stored`'s) and the one it goes to (`values`'s,
    // when they name one), for a class that declares its branch key.
    void checkBranch(const RequestContext &context, const QJsonObject &values,
                     const Record *stored) const
    {
        if (m_hooks.branchKey.isEmpty())
            return;
        const auto branchOf = [this](const QJsonValue &value) {
            const QString id = value.toString();
            return m_hooks.everyBranch.contains(id) ? QString() : id;
        };
        if (stored)
            Guard::requireRecordBranch(context, branchOf(stored->fields.value(m_hooks.branchKey)));
        if (!values.contains(m_hooks.branchKey))
            return;
        const QJsonValue value = values.value(m_hooks.branchKey);
        if (!value.isString() && !value.isNull())
            throw Refusal(400, texts::branchNotFound());
        const QString branch = branchOf(value);
        if (!branch.isEmpty() &&
            !context.store->get(context.accountNo, users::kBranchClass, branch))
            throw Refusal(400, texts::branchNotFound());
        Guard::requireRecordBranch(context, branch);
    }

    Reply savedReply(const RequestContext &context, const Record &record) const
    {
        return m_hooks.saved ? m_hooks.saved(context, withoutSecrets(record))
                             : ok(answer(context, record));
    }

    QJsonObject answer(const RequestContext &context, const Record &record) const
    {
        const Record answered = withoutSecrets(record);
        return m_hooks.answer ? m_hooks.answer(context, answered) : answered.toJson();
    }

    QString m_className;
    CrudHooks m_hooks;
    CrudPaths m_paths;
    std::optional<CrudParent> m_parent;
    QString m_idParameter;
    QString m_parentParameter;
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
    const auto refuse = [&crud](const std::string &why) {
        throw std::logic_error("registerCrud: \"" + crud.className.toStdString() + "\" " + why);
    };
    if (!RecordStore::isValidName(crud.className) || crud.className.startsWith(u'_'))
        refuse("is not a class a client may see");
    const CrudPaths &paths = crud.paths;
    if (!crud.hooks.read &&
        (!paths.create.isEmpty() || (!paths.update.isEmpty() && !crud.hooks.readChanges)))
        refuse("writes without a reader");
    QString idParameter;
    for (const QString &pattern : {paths.get, paths.update, paths.remove}) {
        const QString parameter = parameterOf(pattern);
        if (pattern.isEmpty())
            continue;
        if (parameter.isEmpty() || (!idParameter.isEmpty() && parameter != idParameter))
            refuse("at \"" + pattern.toStdString() +
                   "\" does not name the record as the other routes do");
        idParameter = parameter;
    }
    const QString parentParameter = parameterOf(paths.create);
    if (crud.parent && parentParameter.isEmpty())
        refuse("at \"" + paths.create.toStdString() + "\" names no parent");
    const auto kind = std::make_shared<const CrudClass>(crud, idParameter, parentParameter);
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
