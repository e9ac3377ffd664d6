#pragma once

// The state of a record-list page: the records as the server last answered, and the
// changes, which tell their outcome and reload.

#include "core/async/awaited_call.h"
#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "page/record_list/card_actions.h"
#include "page/record_list/loaded_records.h"
#include "page/record_list/record_list_descriptor.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

namespace recordlist {

//! One page's records. Only the latest of overlapping loads is shown; a failed load is kept as
//! the error the page offers to retry, with no records behind it.
class RecordListNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! A text for the user and whether it reports a failure.
    using MessageCallback = std::function<void(const QString &text, bool isError)>;

    //! Loads and changes over `calls`, keeps and reloads as `rules` say and tells its outcomes
    //! as `notices` do; `topic` heads its log lines.
    RecordListNotifier(Calls calls, SourceRules rules, Notices notices, QString topic = {},
                       QObject *parent = nullptr);
    ~RecordListNotifier() override;

    //! The server calls, as given or replaced (`setCalls`).
    const Calls &calls() const { return m_calls; }
    const SourceRules &rules() const { return m_rules; }
    const Notices &notices() const { return m_notices; }
    //! What heads its log lines: the page's topic.
    const QString &topic() const { return m_topic; }

    //! Sets the busy flag, tells `loadStarted` and loads (first the scopes, on a page that has
    //! them and has none yet).
    QCoro::Task<> load();
    //! Loads without setting the busy flag (it is cleared when the reply arrives). A reply that
    //! arrives after a later load started is dropped.
    QCoro::Task<> reload();
    //! Creates a record, tells the outcome, reloads; gives the call's result. A non-empty
    //! `saveKey` goes with the call's write as its idempotency key (the form's own, the same
    //! for every try of the form: see core::ApiRequest::FormKeyScope).
    QCoro::Task<core::RestResult> create(QJsonObject values, QString saveKey = {});
    //! Changes a record, tells the outcome, reloads; gives the call's result; `saveKey` as for
    //! create.
    QCoro::Task<core::RestResult> update(QString id, QJsonObject values, QString saveKey = {});
    //! Deletes a record, tells the outcome, reloads.
    QCoro::Task<core::RestResult> remove(QString id);
    //! Sends a card action's change `call` for the record `id`, tells its outcome with the
    //! call's texts, then applies (`AcceptedChange::Kind::action`) or reloads.
    QCoro::Task<core::RestResult> act(QString id, ActionCall call);

    //! True when the page shows its records one scope at a time (`Calls::scopes`).
    bool hasScopes() const { return bool(m_calls.scopes); }
    //! The scopes as the server gave them, once loaded; the chosen one (none while there is
    //! none).
    const QList<QJsonObject> &scopes() const { return m_scopes; }
    const std::optional<QJsonObject> &scope() const { return m_scope; }
    bool scopesLoaded() const { return m_scopesLoaded; }
    //! Chooses scope `index` and loads it, also when it is the chosen one already; -1 chooses
    //! none (no records are asked for).
    QCoro::Task<> selectScope(int index);
    //! Asks for the scopes again (a page whose scopes change while it is open), then loads: the
    //! chosen scope stays where the new scopes still hold it, else the first is chosen.
    QCoro::Task<> reloadScopes();

    //! The records as last loaded, in the server's order (the page's `RecordFilterModel` sorts
    //! and sifts them); read from the reply at the first call after a load.
    const QList<QJsonObject> &records() const { return m_records.list(); }
    //! The same records, each read from the reply only when it is asked for: what the page's
    //! cards show of a long list is read, not the whole list.
    const LoadedRecords &loaded() const { return m_records; }
    //! True once a load has succeeded.
    bool isLoaded() const { return m_loaded; }
    //! Why the last finished load failed; none after a successful one.
    const std::optional<QString> &loadError() const { return m_loadError; }
    //! The failed reply of the last finished load (a thrown call as a failure with its text).
    const std::optional<core::RestResult> &loadFailure() const { return m_loadFailure; }
    //! The refusal of the last change, as told; empty after an accepted one.
    const QString &lastFailure() const { return m_lastFailure; }

    //! Where notices go; while unset they are only logged and signalled.
    void setMessageCallback(MessageCallback callback) { m_message = std::move(callback); }
    //! Replaces the server calls (tests that stage late or failing replies); unset calls keep
    //! the ones it has.
    void setCalls(Calls calls);

    //! Tells `text` as a notice of the page (logged, given to the message callback and
    //! signalled), as the source's own notices are: for a page's own part beside the list.
    void tell(const QString &text, bool isError);
    //! Shows `records` in place of the loaded ones, nothing asked of the server: the new order
    //! a drag gave, which `moveRecords` sends (and takes back when the server refuses it).
    void arrange(LoadedRecords records);

signals:
    //! `load` started: a page's own part may load what it needs beside the records.
    void loadStarted();
    //! The scopes arrived.
    void scopesChanged();
    //! A notice was told: its text and whether it reports a failure.
    void messageShown(const QString &text, bool isError);

private:
    enum class Change { create, update, remove, action };
    //! `name` is the record's, for a notice that names it.
    QCoro::Task<core::RestResult>
    change(Change which, std::function<QCoro::Task<core::RestResult>()> call,
           std::function<AfterChange(const core::RestResult &reply)> applyAccepted, QString name,
           std::pair<QString, QString> actionKeys = {});
    //! The name of the loaded record with `id`; "" when none has it.
    QString nameWith(const QString &id) const;
    //! What an accepted change does to the records (`SourceRules::afterChange`); unset: reload.
    std::function<AfterChange(const core::RestResult &reply)>
    afterAccepted(AcceptedChange::Kind kind, QString id, QJsonObject values);
    QCoro::Task<> loadScopes();
    void failLoad(const core::CallOutcome &reply);

    Calls m_calls;
    SourceRules m_rules;
    Notices m_notices;
    QString m_topic;
    LoadedRecords m_records;
    std::optional<QString> m_loadError;
    std::optional<core::RestResult> m_loadFailure;
    QString m_lastFailure;
    MessageCallback m_message;
    core::LatestRequest m_loads;
    QList<QJsonObject> m_scopes;
    std::optional<QJsonObject> m_scope;
    bool m_scopesLoaded = false;
    bool m_loaded = false;
};

} // namespace recordlist
