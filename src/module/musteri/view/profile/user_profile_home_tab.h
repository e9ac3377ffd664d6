#pragma once

// The member profile's home tab: one summary of the member, loaded in a single request and laid
// out as a column of panels (warning, blacklist, summary, leads, buttons, last interview, other
// modules' panels, visits, trainer, details).

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/musteri/model/profile_home_data.h"
#include "page/manager.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace musteri {

class MusteriProvider;

//! `UserProfileHomeTab`: a progress bar while the summary loads, the request's error with a
//! "tekrar_dene" retry when the load or the reply failed, else the panels. Only the reply of the
//! latest load is shown.
class UserProfileHomeTab : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    explicit UserProfileHomeTab(const core::ServerRecord &member, QWidget *parent = nullptr);
    ~UserProfileHomeTab() override;

    const core::ServerRecord &member() const { return m_member; }
    //! Loads the summary again (`_refreshPage`): the tab shows the progress bar, then the new
    //! reply; a reply to an earlier load that is still under way is dropped.
    void refreshPage();

    //! Opens the chat link of `number` with the configured chat service. An empty number does
    //! nothing (true). False, with "WhatsApp açılamadı!" in `error`, when the link cannot be
    //! built or the platform cannot open it.
    static bool openWhatsApp(const QString &number, QString *error = nullptr);

    bool isShowingProgress() const;
    bool isShowingContent() const;
    bool isShowingError() const;
    //! The retry of the error view; null while none is shown.
    QWidget *retryButton() const { return m_retry; }
    //! The panels of the last shown reply; null before one.
    QWidget *content() const { return m_content; }
    //! The summary of the last shown reply.
    const std::optional<ProfileHome> &shown() const { return m_shown; }
    //! How many loads were started.
    int loadCount() const { return m_loads; }

private:
    QCoro::Task<> load();
    void showProgress();
    void showError(const core::RestResult &result);
    void showBody(const QJsonObject &result, const QStringList &customFieldOrder = {});
    QWidget *buildBody(const ProfileHome &home);

    core::ServerRecord m_member;
    std::shared_ptr<MusteriProvider> m_calls;
    core::LatestRequest m_latest;
    QStackedWidget *m_stack;
    QWidget *m_progressPage;
    QWidget *m_errorPage;
    QVBoxLayout *m_errorHost;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
    QScrollArea *m_scroll;
    QPointer<QWidget> m_content;
    std::optional<ProfileHome> m_shown;
    int m_loads = 0;
};

} // namespace musteri
