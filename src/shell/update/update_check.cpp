#include "shell/update/update_check.h"

#include <memory>

namespace shell::update {

Q_LOGGING_CATEGORY(lcUpdate, "stravon.update")

QUrl manifestUrl(const QString &baseUrl, const QString &panelName)
{
    if (panelName.isEmpty() || !isWebAddress(baseUrl))
        return {};
    const QString base = baseUrl.endsWith(u'/') ? baseUrl : baseUrl + u'/';
    return QUrl(base + QString::fromUtf8(QUrl::toPercentEncoding(panelName)) +
                    QStringLiteral(".json"),
                QUrl::StrictMode);
}

QCoro::Task<ManifestVerdict> checkForUpdate(QUrl url, DownloadLimits limits, double appVersion)
{
    const auto download = std::make_unique<Download>(url, limits, nullptr);
    auto downloading = runDownload(download.get(), {});
    const DownloadOutcome outcome = co_await std::move(downloading);
    if (outcome.failure) {
        const DownloadFailure &failure = *outcome.failure;
        if (failure.local)
            qCWarning(lcUpdate).noquote() << "[UpdateControl] Hata, atlandı:" << failure.message;
        else
            qCWarning(lcUpdate).noquote()
                << "[UpdateControl] Bağlantı hatası, atlandı:" << failure.message;
        co_return ManifestVerdict{};
    }
    ManifestVerdict verdict = judgeManifest(outcome.status, outcome.body, appVersion);
    if (verdict.kind == ManifestVerdict::Kind::failed) {
        qCWarning(lcUpdate).noquote() << "[UpdateControl] Hata, atlandı:" << verdict.error;
        verdict.kind = ManifestVerdict::Kind::noUpdate;
    }
    co_return verdict;
}

} // namespace shell::update
