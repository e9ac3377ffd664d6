#pragma once

#include "shell/update/update_check.h"
#include "shell/update/update_platform.h"

#include <QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

namespace shell {

namespace update {
class UpdateScreen;
}

//! What tests replace in the update check: the platform and the time-outs.
struct UpdateSeams
{
    //! Creates the platform of an update screen; empty uses `update::createUpdatePlatform`.
    std::function<std::shared_ptr<update::UpdatePlatform>()> platform;
    update::UpdateTimeouts timeouts;
};

//! The update check of the first screen. Without a configured update address
//! (`SettingController::configuredUpdateBaseUrl`) or a panel name it checks nothing; otherwise it
//! fetches the manifest while showing the loading view, and shows the update screen when a newer
//! version is published. Every outcome sets `updateChecked`; `passed()` then asks `AppStart`
//! for the main screen (on a later turn of the event loop), as does postponing the update.
class UpdateControl final : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateControl(QWidget *parent = nullptr);
    ~UpdateControl() override;

    //! True, with `updateChecked` set, when there is nothing to check (already checked in
    //! this run, no update address or no panel name): the first screen then goes on at once,
    //! without a frame of this control.
    static bool passesAtOnce();

    //! Replaces the seams of every update check made from now on.
    static void setSeams(UpdateSeams seams);
    //! Restores the program's own seams.
    static void resetSeams();

    //! The update screen, once the check found a newer version; null otherwise.
    update::UpdateScreen *updateScreen() const { return m_updateScreen; }

signals:
    void passed();

private:
    static QCoro::Task<> check(QPointer<UpdateControl> self, QUrl url);
    void pass();
    void showView(QWidget *view);

    QWidget *m_view = nullptr;
    update::UpdateScreen *m_updateScreen = nullptr;
    bool m_passed = false;
};

} // namespace shell
