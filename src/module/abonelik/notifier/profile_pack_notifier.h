#pragma once

// The state of the member's packages page: the member's packages and the club's sale catalogue
// from one load, the only-active switch and the catalogue search text.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "module/abonelik/model/member_package.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class TextController;
}

namespace abonelik {

class AbonelikApi;

//! `ProfilePackNotifier`: loads "get-user-packets/<member>" on its own client. Only the latest
//! load counts; a failed one keeps its reply in `loadFailure` so the page shows the error with a
//! retry instead of an empty list, and the rows of the last good load stay until then.
class ProfilePackNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The preference that keeps the switch: false opens the page with the active packages only.
    static constexpr const char *kPackHepsiKey = "packHepsi";

    //! The server call; the notifier's own client unless a test replaces it.
    using LoadCall = std::function<QCoro::Task<core::RestResult>(QString userId)>;

    explicit ProfilePackNotifier(QString userId, QObject *parent = nullptr);
    ~ProfilePackNotifier() override;

    //! Reads "packHepsi": a stored false turns the only-active mode on. No notification.
    void init();
    //! Stores the switch (and "packHepsi" as its negation) and notifies.
    void setActiveStatus(bool active);
    bool activeStatus() const { return m_activeStatus; }

    //! The catalogue search field's text; every change notifies.
    widget::TextController *searchController() const { return m_search; }

    //! Loads the member's packages and the catalogue again.
    QCoro::Task<> load();

    const QString &userId() const { return m_userId; }
    const QList<MemberPackage> &packages() const { return m_packages; }
    const QList<QJsonObject> &catalogue() const { return m_catalogue; }
    //! The failed reply of the last finished load; none after a successful one.
    const std::optional<core::RestResult> &loadFailure() const { return m_loadFailure; }
    //! True once a load succeeded.
    bool hasLoaded() const { return m_loaded; }
    //! How many loads have finished (successful or not).
    int finishedLoads() const { return m_finishedLoads; }
    //! Changes with every load that brought new lists.
    int dataVersion() const { return m_dataVersion; }

    void setLoadCall(LoadCall call) { m_call = std::move(call); }

private:
    QString m_userId;
    std::unique_ptr<AbonelikApi> m_client;
    LoadCall m_call;
    widget::TextController *m_search = nullptr;
    bool m_activeStatus = false;
    QList<MemberPackage> m_packages;
    QList<QJsonObject> m_catalogue;
    std::optional<core::RestResult> m_loadFailure;
    bool m_loaded = false;
    int m_finishedLoads = 0;
    int m_dataVersion = 0;
    core::LatestRequest m_loads;
};

} // namespace abonelik
