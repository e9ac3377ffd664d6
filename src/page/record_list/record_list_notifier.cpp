/*
 * Loads the records of a list page, sends changes to them, and holds the helpers that name
 * records, sort them and turn form text into values. A load goes through `reload`, which first
 * fetches the scopes where the page has them and they are not loaded yet. `create`, `update`,
 * `act` and `remove` each wrap their call and hand it to `change`, which awaits it, tells the
 * outcome, then applies it to the loaded records or reloads. Scope loads and record loads draw
 * their generation from the same `m_loads`, so a reply that a later load has overtaken is dropped.
 */
#include "page/record_list/record_list_notifier.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/text/turkish_text.h"

#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcRecordList, "stravon.page.recordlist")

namespace recordlist {

using core::Lang;
using core::RestResult;

namespace {

// Outside the coroutines: the logging macro's holder must not live in a coroutine frame.
void logNotice(const QString &topic, const QString &text, bool isError)
{
    if (isError)
        qCWarning(lcRecordList).noquote() << topic << text;
    else
        qCInfo(lcRecordList).noquote() << topic << text;
}

} // namespace

// ---- descriptor rules -------------------------------------------------------------------------

QString Descriptor::recordNameKey() const
{
    // The first that exists wins: the explicit key, the first field's key, then "name". With no
    // `nameKey` and a first field keyed "title", records are named by "title".
    return !nameKey.isEmpty() ? nameKey
           : fields.isEmpty() ? QStringLiteral("name")
                              : fields.first().key;
}

QString Descriptor::nameOf(const QJsonObject &record) const
{
    return record.value(recordNameKey()).toString();
}

FormSpec Descriptor::formSpec() const
{
    return {.fields = fields, .nameKey = recordNameKey(), .addKey = addKey, .look = form};
}

QString idOf(const QJsonObject &record)
{
    const QJsonValue id = record.value(QLatin1String("objectId"));
    // A numeric id goes through qint64 because QString::number of a double keeps six significant
    // digits: 1234567 would become "1.23457e+06" and match no other form of the id. A missing id
    // ends as "".
    if (id.isDouble())
        return QString::number(qint64(id.toDouble()));
    return id.toString();
}

QString sortKey(const QString &name)
{
    return core::TurkishText::fold(name);
}

void sortByName(QList<QJsonObject> &records, const QString &nameKey)
{
    // Each key is folded once here instead of at every comparison. The sort is stable, so records
    // whose names fold to the same key keep the order they came in.
    QList<std::pair<QString, QJsonObject>> keyed;
    keyed.reserve(records.size());
    for (const QJsonObject &record : std::as_const(records))
        keyed.append({sortKey(record.value(nameKey).toString()), record});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Safe to empty now: `keyed` holds its own copies, which are moved back in sorted order.
    records.clear();
    for (auto &entry : keyed)
        records.append(std::move(entry.second));
}

// Blank text counts as 0, so an empty optional number is accepted. " 12 " gives 12; "12a", and
// "3000000000", which does not fit an int, give none.
std::optional<int> readWholeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// The text a form field starts with. Without a record it is the field's initial text; with one,
// the field's own `read` goes before the conversions by type below.
QString fieldText(const Field &field, const std::optional<QJsonObject> &record)
{
    if (!record)
        return field.initial;
    if (field.read)
        return field.read(*record);
    const QJsonValue value = record->value(field.key);
    // "1" or empty is the checkbox's text form, which `valuesFor` turns back by testing for
    // non-empty. A value that is no JSON boolean reads as unticked.
    if (field.type == Field::Type::checkbox)
        return value.toBool() ? QStringLiteral("1") : QString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    if (value.isString())
        return value.toString();
    return QString();
}

// Stops at the first field that fails. A field without a `refusalKey` still refuses, with an empty
// text, so the caller must test the optional and not the string.
std::optional<QString> FormSpec::refusalFor(const QJsonObject &typed) const
{
    for (const Field &field : fields) {
        const QString text = typed.value(field.key).toString();
        // Spaces alone do not fill a required field. A blank number that is not required passes,
        // since `readWholeNumber` takes it as 0.
        const bool blank = field.required && text.trimmed().isEmpty();
        if (blank || (field.type == Field::Type::wholeNumber && !readWholeNumber(text)))
            return field.refusalKey ? Lang::txt(*field.refusalKey) : QString();
    }
    return std::nullopt;
}

// Unlike `refusalFor`, goes through all the fields and collects each refusal with the field's
// index in `fields`. The check gets the text as typed, not trimmed.
QList<std::pair<int, QString>> FormSpec::fieldRefusalsFor(const QJsonObject &typed) const
{
    QList<std::pair<int, QString>> refusals;
    for (int i = 0; i < fields.size(); ++i) {
        const Field &field = fields.at(i);
        if (!field.check)
            continue;
        if (std::optional<QString> reason = field.check(typed.value(field.key).toString()))
            refusals.append({i, *reason});
    }
    return refusals;
}

// Converts without refusing: a number that cannot be read becomes 0 here, and it is `refusalFor`
// that turns such text down. A choice keeps its text untouched, while other text is trimmed where
// the field says so.
QJsonObject FormSpec::valuesFor(const QJsonObject &typed) const
{
    QJsonObject values;
    for (const Field &field : fields) {
        const QString text = typed.value(field.key).toString();
        if (field.type == Field::Type::wholeNumber)
            values.insert(field.key, readWholeNumber(text).value_or(0));
        else if (field.type == Field::Type::choice)
            values.insert(field.key, text);
        else if (field.type == Field::Type::checkbox)
            values.insert(field.key, !text.isEmpty());
        else
            values.insert(field.key, field.trimmed ? text.trimmed() : text);
    }
    return values;
}

// ---- notifier ---------------------------------------------------------------------------------

RecordListNotifier::RecordListNotifier(Calls calls, SourceRules rules, Notices notices,
                                       QString topic, QObject *parent)
    : core::BaseNotifier(parent)
    , m_calls(std::move(calls))
    , m_rules(std::move(rules))
    , m_notices(std::move(notices))
    , m_topic(std::move(topic))
{}

RecordListNotifier::~RecordListNotifier() = default;

// Replaces the calls that are given and leaves the rest, so an empty function cannot remove one. A
// change already running keeps the call it copied at its start.
void RecordListNotifier::setCalls(Calls calls)
{
    if (calls.list)
        m_calls.list = std::move(calls.list);
    if (calls.create)
        m_calls.create = std::move(calls.create);
    if (calls.update)
        m_calls.update = std::move(calls.update);
    if (calls.remove)
        m_calls.remove = std::move(calls.remove);
    if (calls.scopes)
        m_calls.scopes = std::move(calls.scopes);
    if (calls.listIn)
        m_calls.listIn = std::move(calls.listIn);
    if (calls.reorder)
        m_calls.reorder = std::move(calls.reorder);
}

// The busy flag is raised here because `reload` itself does not raise it; that lets `change`
// reload quietly after a change.
QCoro::Task<> RecordListNotifier::load()
{
    setLoadingStatus(true);
    emit loadStarted();
    QCoro::Task<> loading = reload();
    co_await std::move(loading);
}

QCoro::Task<> RecordListNotifier::selectScope(int index)
{
    // With three scopes, -1 to 2 are accepted; anything else leaves the list as it is.
    if (index < -1 || index >= m_scopes.size())
        co_return;
    // -1 drops the choice. Once the scopes are loaded, `reload` then empties the list without
    // asking the server.
    m_scope = index < 0 ? std::nullopt : std::optional<QJsonObject>(m_scopes.at(index));
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

QCoro::Task<> RecordListNotifier::reloadScopes()
{
    // Sends the next `reload` through `loadScopes`. `m_scope` is left alone so that the choice can
    // be found again among the new scopes.
    m_scopesLoaded = false;
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

QCoro::Task<> RecordListNotifier::loadScopes()
{
    const quint64 generation = m_loads.next();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, generation, m_calls.scopes);
    const core::CallOutcome reply = co_await std::move(waiting);
    // The busy flag stays up here: the later load that overtook this one lowers it when it ends.
    if (!reply.latest)
        co_return;
    if (!reply.ok()) {
        failLoad(reply);
        setLoadingStatus(false);
        co_return;
    }
    m_scopes = core::resultObjects(reply.result.results);
    m_scopesLoaded = true;
    // The chosen scope stays while the scopes hold it; else the first is chosen.
    const QString chosen = m_scope ? idOf(*m_scope) : QString();
    // The first scope is set as the fallback, then replaced on a match. With 7 chosen and scopes
    // 3, 7, 9 arriving, 7 stays, as the newly loaded record; with 3, 9 arriving, 3 is chosen.
    m_scope = m_scopes.isEmpty() ? std::nullopt : std::optional<QJsonObject>(m_scopes.first());
    for (const QJsonObject &scope : std::as_const(m_scopes)) {
        if (!chosen.isEmpty() && idOf(scope) == chosen)
            m_scope = scope;
    }
    emit scopesChanged();
    // `m_scopesLoaded` is set by now, so this call goes on to the records instead of coming back
    // here.
    QCoro::Task<> loading = reload();
    co_await std::move(loading);
}

QCoro::Task<> RecordListNotifier::reload()
{
    if (hasScopes() && !m_scopesLoaded) {
        QCoro::Task<> loading = loadScopes();
        co_await std::move(loading);
        co_return;
    }
    if (hasScopes() && !m_scope) {
        // No scope at all: nothing to ask for.
        m_loads.invalidate();
        m_records.clear();
        m_loadError.reset();
        m_loadFailure.reset();
        setLoadingStatus(false);
        co_return;
    }
    std::function<QCoro::Task<RestResult>()> call = m_calls.list;
    // The scope's id is captured by value, so choosing another scope during the wait does not
    // alter this request.
    if (hasScopes())
        call = [listIn = m_calls.listIn, id = idOf(*m_scope)] { return listIn(id); };
    const quint64 generation = m_loads.next();
    // Listeners are told before the wait, so the old records leave the screen while the request
    // runs. An already empty list needs no telling.
    if (m_rules.clearWhileLoading && !m_records.isEmpty()) {
        m_records.clear();
        notifyListeners();
    }
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, generation, std::move(call));
    const core::CallOutcome reply = co_await std::move(waiting);
    // Gone, or a later load started meanwhile: its reply decides what is shown.
    if (!reply.latest)
        co_return;
    if (reply.ok()) {
        if (m_rules.readRecord) {
            QList<QJsonObject> records;
            records.reserve(reply.result.results.size());
            for (const QJsonValue &element : std::as_const(reply.result.results))
                records.append(m_rules.readRecord(element));
            m_records = LoadedRecords(std::move(records));
        } else {
            // Read as the cards and the page ask for them.
            m_records = LoadedRecords::served(reply.result.results);
        }
        // A later failed load does not take this back; `failLoad` sets the error beside it.
        m_loaded = true;
        m_loadError.reset();
        m_loadFailure.reset();
    } else {
        failLoad(reply);
    }
    setLoadingStatus(false);
}

// Leaves the busy flag to its callers, which lower it once the records and the error are in place.
void RecordListNotifier::failLoad(const core::CallOutcome &reply)
{
    const QString message = reply.failureNotice();
    logNotice(m_topic, QStringLiteral("list: ") + message, true);
    if (!m_rules.keepRecordsOnFailedLoad) {
        m_records.clear();
    }
    m_loadError = message;
    m_loadFailure = reply.reply();
    const Notices &texts = m_notices;
    // The notice is optional: with neither a `loadFailed` text nor a `loadFailure` format, the
    // failure is logged and kept in `m_loadError` but not told.
    if (!texts.loadFailed.isEmpty())
        tell(texts.joined(Notices::Join::loadFailure, Lang::txt(texts.loadFailed),
                          reply.failureText()),
             true);
    else if (texts.formats.contains(Notices::Join::loadFailure))
        tell(texts.joined(Notices::Join::loadFailure, QString(), message), true);
}

QCoro::Task<RestResult> RecordListNotifier::create(QJsonObject values, QString saveKey)
{
    const auto call = m_calls.create;
    QCoro::Task<RestResult> running = change(
        Change::create,
        [call, values, saveKey] {
            // Lives until the lambda returns, so the save key covers the start of the request and
            // not the wait for its reply.
            const core::ApiRequest::FormKeyScope keyed(saveKey);
            return call(values);
        },
        afterAccepted(AcceptedChange::Kind::create, QString(), values),
        values.value(m_rules.nameKey).toString());
    co_return co_await std::move(running);
}

QCoro::Task<RestResult> RecordListNotifier::update(QString id, QJsonObject values, QString saveKey)
{
    const auto call = m_calls.update;
    QCoro::Task<RestResult> running = change(
        Change::update,
        [call, id, values, saveKey] {
            const core::ApiRequest::FormKeyScope keyed(saveKey);
            return call(id, values);
        },
        afterAccepted(AcceptedChange::Kind::update, id, values), nameWith(id));
    co_return co_await std::move(running);
}

// Without an `afterChange` rule the empty function makes `change` reload. The function uses
// `this`, so it may run only after `change` has seen that the notifier is still alive.
std::function<AfterChange(const RestResult &)>
RecordListNotifier::afterAccepted(AcceptedChange::Kind kind, QString id, QJsonObject values)
{
    if (!m_rules.afterChange)
        return {};
    return [this, kind, id = std::move(id), values = std::move(values)](const RestResult &reply) {
        // Looked up when the reply arrives, because rows may have shifted during the wait. A
        // create has no id and gets -1.
        const qsizetype row = id.isEmpty() ? -1 : m_records.rowOf(id);
        return m_rules.afterChange(m_records.edit(), {kind, id, values, reply, row});
    };
}

QCoro::Task<RestResult> RecordListNotifier::act(QString id, ActionCall action)
{
    if (!action.call)
        co_return RestResult::failure(QString());
    const auto call = std::move(action.call);
    QCoro::Task<RestResult> running = change(Change::action, [call] { return call(); },
                                             afterAccepted(AcceptedChange::Kind::action, id, {}),
                                             nameWith(id), {action.doneKey, action.failedKey});
    co_return co_await std::move(running);
}

QCoro::Task<RestResult> RecordListNotifier::remove(QString id)
{
    const auto call = m_calls.remove;
    // `nameWith` runs before the request starts, while the record is still in the list; afterwards
    // its name could not be found for the notice.
    QCoro::Task<RestResult> running = change(
        Change::remove, [call, id] { return call(id); },
        afterAccepted(AcceptedChange::Kind::remove, id, {}), nameWith(id));
    co_return co_await std::move(running);
}

QString RecordListNotifier::nameWith(const QString &id) const
{
    const qsizetype row = m_records.rowOf(id);
    return row < 0 ? QString() : m_records.at(row).value(m_rules.nameKey).toString();
}

QCoro::Task<RestResult>
RecordListNotifier::change(Change which, std::function<QCoro::Task<RestResult>()> call,
                           std::function<AfterChange(const RestResult &)> applyAccepted,
                           QString name, std::pair<QString, QString> actionKeys)
{
    // Needed after the final reload: the notifier may be destroyed during that wait, and a plain
    // `this` would not show it.
    QPointer<RecordListNotifier> self = this;
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, std::move(call));
    const core::CallOutcome reply = co_await std::move(waiting);
    RestResult result = reply.result;
    // An exception becomes an ordinary failed result, so callers handle one kind of outcome.
    if (reply.thrown)
        result = RestResult::failure(*reply.thrown);
    // Must come before any member is touched. The result lives in the coroutine, so it can still
    // be returned.
    if (!reply.ownerAlive)
        co_return result;
    const Notices &texts = m_notices;
    // A page's own words that are no key of the catalogue are told as written.
    const auto text = [](const QString &key) { return Lang::has(key) ? Lang::txt(key) : key; };
    AfterChange after = AfterChange::reload;
    if (reply.ok()) {
        m_lastFailure.clear();
        QString done = text(which == Change::create   ? texts.added
                            : which == Change::update ? texts.updated
                            : which == Change::action ? actionKeys.first
                                                      : texts.removed);
        if (texts.formats.contains(Notices::Join::named))
            done = texts.joined(Notices::Join::named, done, name);
        tell(done, false);
        after = applyAccepted ? applyAccepted(result) : AfterChange::reload;
        if (after == AfterChange::applied) {
            // The change is shown on the records already loaded: nothing is reloaded.
            setLoadingStatus(false);
            co_return result;
        }
    } else {
        const QString &failedKey = which == Change::create   ? texts.addFailed
                                   : which == Change::update ? texts.updateFailed
                                   : which == Change::action ? actionKeys.second
                                                             : texts.removeFailed;
        using Join = Notices::Join;
        // An exception takes the `thrown` format where the page has one. Otherwise an update uses
        // `updateFailure`, and the other changes join without a particular format.
        const std::optional<Join> join =
            reply.thrown && texts.formats.contains(Join::thrown) ? std::optional(Join::thrown)
            : which == Change::update ? std::optional(Join::updateFailure)
                                      : std::nullopt;
        m_lastFailure = failedKey.isEmpty()
                            ? reply.failureNotice()
                            : texts.joined(join, text(failedKey), reply.failureNotice());
        // A refusal the form shows under its fields needs no notice besides.
        if (which == Change::remove || which == Change::action || !texts.refusalInFormOnly)
            tell(m_lastFailure, true);
    }
    if ((reply.thrown && !m_rules.reloadAfterThrow) ||
        (!reply.thrown && !reply.ok() && !m_rules.reloadAfterRefusal)) {
        // Nothing reached the server: the list on screen is still what it holds.
        setLoadingStatus(false);
        co_return result;
    }
    // The list on screen always comes from the server.
    const bool reloadWithoutBusy = after == AfterChange::quietReload;
    // A quiet reload lowers the flag before asking, so the page is usable while the list
    // refreshes.
    if (reloadWithoutBusy)
        setLoadingStatus(false);
    // The caller gets its result without waiting for the list, so a form awaiting the save can
    // finish first.
    if (m_rules.closeBeforeReload) {
        // The reload clears the busy flag when its reply arrives.
        core::fireAndForget(reload(), "record list reload");
        co_return result;
    }
    QCoro::Task<> reloading = reload();
    co_await std::move(reloading);
    if (self && !reloadWithoutBusy)
        setLoadingStatus(false);
    co_return result;
}

// Shows the given records without asking the server. A load still running is not cancelled, and
// its reply replaces them.
void RecordListNotifier::arrange(LoadedRecords records)
{
    m_records = std::move(records);
    notifyListeners();
}

void RecordListNotifier::tell(const QString &text, bool isError)
{
    logNotice(m_topic, text, isError);
    if (m_message)
        m_message(text, isError);
    emit messageShown(text, isError);
}

} // namespace recordlist
