#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/notifier/change_notifier.h"

#include <QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <memory>
#include <optional>

namespace core {

class CoreUserProvider;

//! The state of one open member profile: the selected sub-page, the one open in the mobile
//! layout, the member record and its load.
class ProfileNavNotifier : public ChangeNotifier
{
    Q_OBJECT
public:
    explicit ProfileNavNotifier(QObject *parent = nullptr);
    ~ProfileNavNotifier() override;

    //! Loads the member; a reply for an identifier asked before the latest one is dropped.
    QCoro::Task<> fetchUserData(QString objectId);
    //! Selects a sub-page (also for the mobile layout) and scrolls the profile back up.
    void changePage(const QString &key);
    //! Closes the sub-page of the mobile layout; the profile navigation shows again.
    void mobilePageClose();

    QString selectedPage() const { return m_selectedPage; }
    QString mobilePage() const { return m_mobilePage; }
    QString userId() const { return m_userId; }
    const std::optional<ServerRecord> &user() const { return m_user; }
    bool isLoading() const { return m_loading; }
    std::optional<QString> errorText() const { return m_error; }

    //! The profile page's scroll view, scrolled up by `changePage`.
    void setScrollArea(QScrollArea *area) { m_scrollArea = area; }
    //! Replaces the member request (tests); the default asks `CoreUserProvider`.
    using UserLoader = std::function<QCoro::Task<RestResult>(QString)>;
    void setUserLoader(UserLoader loader) { m_loader = std::move(loader); }

private:
    QString m_selectedPage = QStringLiteral("home");
    QString m_mobilePage;
    QString m_userId;
    std::optional<ServerRecord> m_user;
    bool m_loading = true;
    std::optional<QString> m_error;
    QPointer<QScrollArea> m_scrollArea;
    std::shared_ptr<CoreUserProvider> m_provider;
    UserLoader m_loader;
    LatestRequest m_requests;
};

} // namespace core
