#pragma once

#include "shell/update/update_check.h"
#include "shell/update/update_platform.h"
#include "shell/update/update_rules.h"
#include "shell/update/update_unpack.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace shell::update {

class Download;

//! A failure of the update run the screen shows: title and detail, both translated.
struct UpdateFailure
{
    QString title;
    QString detail;
};

//! Turns a failure of the HTTP client into the texts shown, `what` naming the file.
UpdateFailure httpClientFailure(const DownloadFailure &failure, const QString &what);

//! The self-update: downloads the updater and the package, unpacks the package on a worker
//! thread, checks the code signatures of every downloaded program against the running
//! program's signer, starts the updater elevated through PowerShell and ends the program.
//! It lives as long as its screen: once it is gone, the steps under way stop and report
//! nothing.
class UpdateRun final : public QObject
{
    Q_OBJECT
public:
    enum class State { idle, running, error };

    UpdateRun(UpdateManifest manifest, QString panelName, std::shared_ptr<UpdatePlatform> platform,
              UpdateTimeouts timeouts, QObject *parent = nullptr);
    ~UpdateRun() override;

    State state() const { return m_state; }
    //! 0 to 1.
    double progress() const { return m_progress; }
    QString status() const { return m_status; }
    QString errorTitle() const { return m_errorTitle; }
    QString errorDetail() const { return m_errorDetail; }

    //! Runs from the first step; ignored while running.
    void start();

signals:
    //! The state, the progress, the status or the error changed.
    void changed();

private:
    static QCoro::Task<> execute(QPointer<UpdateRun> self);
    static QCoro::Task<> runSteps(QPointer<UpdateRun> self);
    static QCoro::Task<QString> prepareUpdater(QPointer<UpdateRun> self);

    void setStatus(const QString &statusKey, double progress);
    void setProgress(double progress);
    void setError(const UpdateFailure &failure);

    UpdateManifest m_manifest;
    QString m_panelName;
    std::shared_ptr<UpdatePlatform> m_platform;
    UpdateTimeouts m_timeouts;
    QString m_trustedSigner;
    State m_state = State::idle;
    double m_progress = 0;
    QString m_status;
    QString m_errorTitle;
    QString m_errorDetail;
    //! Stops the worker of the unpacking under way.
    StopFlag m_stop;
    //! The download under way, aborted when the run goes.
    QPointer<Download> m_download;
};

} // namespace shell::update
