#pragma once

#include "shell/update/update_run.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace shell::update {

//! What the screen shows while the manifest is fetched: a spinner in a rounded tile and
//! "uc_kontrol_ediliyor".
class UpdateLoadingView final : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateLoadingView(QWidget *parent = nullptr);
};

//! The update screen: the new version beside the running one, the changes, the progress or the
//! error of the run, and its buttons ("uc_guncelle", "uc_tekrar_dene", "uc_daha_sonra").
class UpdateScreen final : public QWidget
{
    Q_OBJECT
public:
    UpdateScreen(UpdateManifest manifest, QString panelName, double appVersion,
                 std::shared_ptr<UpdatePlatform> platform, UpdateTimeouts timeouts,
                 QWidget *parent = nullptr);

    UpdateRun &run() const { return *m_run; }

signals:
    //! "uc_daha_sonra": the user goes on without the update for this run.
    void postponed();

private:
    QWidget *headerCard(const QString &panelName, double appVersion);
    QWidget *changelogCard();
    QWidget *progressCard();
    QWidget *platformCard();
    QWidget *actions();
    void showRun();

    UpdateManifest m_manifest;
    UpdateRun *m_run;
    QWidget *m_progressCard = nullptr;
    QWidget *m_runningRow = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_percent = nullptr;
    QProgressBar *m_bar = nullptr;
    QWidget *m_errorRow = nullptr;
    QLabel *m_errorTitle = nullptr;
    QLabel *m_errorDetail = nullptr;
    QPushButton *m_updateButton = nullptr;
    QPushButton *m_retryButton = nullptr;
    QPushButton *m_laterButton = nullptr;
    QWidget *m_runningNote = nullptr;
};

} // namespace shell::update
