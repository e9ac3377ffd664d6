#pragma once

// The state both status pages share: the register statuses and the bank account statuses are
// one list each of records with a name and three figures, loaded in one request.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace finans {

//! A status list: every record of the last successful load, the records matching the search,
//! and why the last load failed. Only the latest load is shown; a failed load keeps the records
//! it had and leaves its error for the page to show with a retry.
class StatusListNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    using Load = std::function<QCoro::Task<core::RestResult>()>;

    //! `nameKey` is the record's name field, the one the search looks at.
    StatusListNotifier(QString nameKey, QObject *parent = nullptr);

    //! Loads the list. A reply that arrives after a later load started is dropped.
    QCoro::Task<> init();
    //! Shows the records whose name contains `text` ignoring case; all for an empty text.
    void search(const QString &text);

    //! Every record of the last successful load, in the server's order.
    const QList<QJsonObject> &allRecords() const { return m_all; }
    //! The records the page shows: those matching the search.
    const QList<QJsonObject> &shownRecords() const { return m_shown; }
    //! The last search, lower-cased.
    const QString &searchText() const { return m_search; }
    //! Why the last finished load failed; none after a successful one.
    const std::optional<QString> &loadError() const { return m_loadError; }
    //! True once a load has ended, successful or not.
    bool hasLoaded() const { return m_loaded; }
    const QString &nameKey() const { return m_nameKey; }

    //! Replaces the server call (tests that stage late or failing replies).
    void setLoad(Load load) { m_load = std::move(load); }

protected:
    Load m_load;

private:
    QString m_nameKey;
    QList<QJsonObject> m_all;
    QList<QJsonObject> m_shown;
    QString m_search;
    std::optional<QString> m_loadError;
    bool m_loaded = false;
    core::LatestRequest m_loads;
    int m_running = 0;
};

} // namespace finans
