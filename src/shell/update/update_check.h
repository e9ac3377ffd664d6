#pragma once

#include "shell/update/update_download.h"
#include "shell/update/update_rules.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>
#include <QUrl>
#include <chrono>

namespace shell::update {

Q_DECLARE_LOGGING_CATEGORY(lcUpdate)

//! The time-outs of the check and of the run's downloads, and the pause before the hand-over.
struct UpdateTimeouts
{
    //! The manifest: connect 5 s, receive 10 s, at most 1 MiB.
    DownloadLimits manifest{std::chrono::seconds(5), std::chrono::seconds(10), 1024 * 1024};
    DownloadLimits updater{std::chrono::seconds(15), std::chrono::seconds(60)};
    DownloadLimits package{std::chrono::seconds(15), std::chrono::seconds(300)};
    std::chrono::milliseconds beforeInstall{400};
};

//! The manifest's address: `baseUrl` + `panelName` + ".json" (the name percent-encoded); an
//! invalid address when `baseUrl` is no http(s) address or `panelName` is empty.
QUrl manifestUrl(const QString &baseUrl, const QString &panelName);

//! Fetches the manifest and judges it. A failure never reaches the caller: it is logged as one
//! line under `stravon.update` ("[UpdateControl] Bağlantı hatası, atlandı: " for the HTTP
//! client's failures, "[UpdateControl] Hata, atlandı: " for an answer that cannot be read) and
//! comes back as no update.
QCoro::Task<ManifestVerdict> checkForUpdate(QUrl url, DownloadLimits limits, double appVersion);

} // namespace shell::update
