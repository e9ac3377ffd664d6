#include "shell/update/update_run.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "shell/update/update_download.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>
#include <stdexcept>

namespace shell::update {

using core::Lang;
using core::TransportErrorKind;

namespace {

//! An expected failure of a step: its texts are shown as they are.
struct StepFailure
{
    UpdateFailure failure;
};

[[noreturn]] void fail(QString title, QString detail)
{
    throw StepFailure{{std::move(title), std::move(detail)}};
}

//! A manifest text the run needs; another JSON type is an unexpected error.
QString requiredText(const QJsonObject &manifest, const QString &key)
{
    const std::optional<QString> value = manifestText(manifest, key);
    if (!value)
        throw std::runtime_error(QStringLiteral("\"%1\" is not a text").arg(key).toStdString());
    return value->trimmed();
}

//! The downloaded programs the updater could start: every ".exe" below `folder`.
QStringList programsBelow(const QString &folder)
{
    QStringList programs;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            programs.append(path);
    }
    programs.sort();
    return programs;
}

//! The first of `programs` whose signature is not valid or not from `signer`; empty when all
//! pass.
QString firstUntrusted(const std::shared_ptr<UpdatePlatform> &platform, const QStringList &programs,
                       const QString &signer)
{
    for (const QString &program : programs) {
        const CodeSignature signature = platform->verifySignature(program);
        if (!signature.valid || signature.signer != signer)
            return program;
    }
    return {};
}

QString stamp()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

UpdateFailure httpClientFailure(const DownloadFailure &failure, const QString &what)
{
    switch (failure.kind) {
    case TransportErrorKind::connectionTimeout:
    case TransportErrorKind::sendTimeout:
    case TransportErrorKind::receiveTimeout:
        return {fillOnce(Lang::txt(QStringLiteral("uc_err_timeout")), what),
                Lang::txt(QStringLiteral("uc_det_internet"))};
    case TransportErrorKind::badResponse:
        return {fillOnce(Lang::txt(QStringLiteral("uc_err_alinamadi")), what),
                fillOnce(Lang::txt(QStringLiteral("uc_det_sunucu_kod")),
                         failure.status > 0 ? QString::number(failure.status) : QString())};
    case TransportErrorKind::connectionError:
        return {Lang::txt(QStringLiteral("uc_err_baglanti")),
                Lang::txt(QStringLiteral("uc_det_internet"))};
    case TransportErrorKind::badCertificate:
    case TransportErrorKind::cancel:
    case TransportErrorKind::unknown:
        break;
    }
    return {fillOnce(Lang::txt(QStringLiteral("uc_err_sorun")), what),
            Lang::txt(QStringLiteral("uc_det_sonra"))};
}

UpdateRun::UpdateRun(UpdateManifest manifest, QString panelName,
                     std::shared_ptr<UpdatePlatform> platform, UpdateTimeouts timeouts,
                     QObject *parent)
    : QObject(parent)
    , m_manifest(std::move(manifest))
    , m_panelName(std::move(panelName))
    , m_platform(std::move(platform))
    , m_timeouts(timeouts)
{}

UpdateRun::~UpdateRun()
{
    if (m_stop)
        m_stop->store(true);
    // Aborted on the next turn: its end resumes the run's steps, which must find the run gone.
    if (m_download)
        QMetaObject::invokeMethod(m_download.data(), &Download::abort, Qt::QueuedConnection);
}

void UpdateRun::start()
{
    if (m_state == State::running)
        return;
    m_state = State::running;
    m_progress = 0;
    m_status.clear();
    m_errorTitle.clear();
    m_errorDetail.clear();
    emit changed();
    core::fireAndForget(execute(QPointer(this)), "update run");
}

void UpdateRun::setStatus(const QString &statusKey, double progress)
{
    m_status = Lang::txt(statusKey);
    m_progress = progress;
    emit changed();
}

void UpdateRun::setProgress(double progress)
{
    if (qFuzzyCompare(m_progress, progress))
        return;
    m_progress = progress;
    emit changed();
}

void UpdateRun::setError(const UpdateFailure &failure)
{
    m_state = State::error;
    m_errorTitle = failure.title;
    m_errorDetail = failure.detail;
    emit changed();
}

QCoro::Task<> UpdateRun::execute(QPointer<UpdateRun> self)
{
    try {
        auto steps = runSteps(self);
        co_await std::move(steps);
    } catch (const StepFailure &stepFailure) {
        if (self)
            self->setError(stepFailure.failure);
    } catch (const std::exception &error) {
        qCWarning(lcUpdate).noquote()
            << "[UpdateControl] Beklenmedik hata:" << QString::fromUtf8(error.what());
        if (self)
            self->setError({Lang::txt(QStringLiteral("uc_err_genel")),
                            Lang::txt(QStringLiteral("uc_det_sonra"))});
    }
}

QCoro::Task<> UpdateRun::runSteps(QPointer<UpdateRun> self)
{
    self->setStatus(QStringLiteral("uc_arac_kontrol"), 0);

    // Nothing downloaded may start unless its signer can be compared with our own.
    const std::shared_ptr<UpdatePlatform> platform = self->m_platform;
    if (!platform->canVerifySignatures())
        fail(Lang::txt(QStringLiteral("uc_err_imza_dogrulanamiyor")),
             Lang::txt(QStringLiteral("uc_det_imza_platform")));
    // A verification may look up revocation lists on the network: never on this thread.
    const QFuture<CodeSignature> ownCheck = QtConcurrent::run(
        [](const std::shared_ptr<UpdatePlatform> &checker) {
            return checker->verifySignature(checker->runningProgramPath());
        },
        platform);
    const CodeSignature own = co_await ownCheck;
    if (!self)
        co_return;
    if (!own.valid || own.signer.isEmpty())
        fail(Lang::txt(QStringLiteral("uc_err_imza_dogrulanamiyor")),
             Lang::txt(QStringLiteral("uc_det_imza_calisan")));
    self->m_trustedSigner = own.signer;

    auto preparing = prepareUpdater(self);
    const QString updaterPath = co_await std::move(preparing);
    if (!self)
        co_return;

    const QString packageLink = requiredText(self->m_manifest.raw, QStringLiteral("windows_link"));
    if (packageLink.isEmpty() || !isWebAddress(packageLink))
        fail(Lang::txt(QStringLiteral("uc_err_dosya_yok")),
             Lang::txt(QStringLiteral("uc_det_link_yok")));
    const QString appName = requiredText(self->m_manifest.raw, QStringLiteral("appName"));

    self->setStatus(QStringLiteral("uc_indiriliyor"), 0.05);
    const QString temporary = platform->temporaryFolder();
    const QString panelName = self->m_panelName;
    const QString packagePath = QDir(temporary).filePath(panelName + QStringLiteral("_update_") +
                                                         stamp() + QStringLiteral(".zip"));
    {
        QFile package(packagePath);
        if (!package.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(QStringLiteral("cannot create %1: %2")
                                         .arg(packagePath, package.errorString())
                                         .toStdString());
        const auto download = std::make_unique<Download>(QUrl(packageLink, QUrl::StrictMode),
                                                         self->m_timeouts.package, &package);
        self->m_download = download.get();
        const QPointer<UpdateRun> guard = self;
        auto onProgress = [guard](qint64 received, qint64 total) {
            if (guard)
                guard->setProgress(downloadProgress(received, total));
        };
        auto downloading = runDownload(download.get(), onProgress);
        const DownloadOutcome outcome = co_await std::move(downloading);
        package.close();
        if (!self)
            co_return;
        if (outcome.failure) {
            QFile::remove(packagePath);
            if (outcome.failure->local)
                throw std::runtime_error(outcome.failure->message.toStdString());
            throw StepFailure{httpClientFailure(
                *outcome.failure, withoutFirstDot(Lang::txt(QStringLiteral("uc_err_dosya_yok"))))};
        }
    }

    self->setStatus(QStringLiteral("uc_dosyalar_hazirlaniyor"), 0.75);
    const QString extractionFolder =
        QDir(temporary).filePath(panelName + QStringLiteral("_ext_") + stamp());
    self->m_stop = std::make_shared<std::atomic_bool>(false);
    {
        const QFuture<UnpackResult> unpacking =
            unpackArchiveAsync(packagePath, extractionFolder, self->m_stop);
        auto *watcher = new QFutureWatcher<UnpackResult>(self);
        const QPointer<UpdateRun> guard = self;
        QObject::connect(watcher, &QFutureWatcherBase::progressValueChanged, self.data(),
                         [guard, watcher](int written) {
                             if (guard)
                                 guard->setProgress(
                                     unpackProgress(written, watcher->progressMaximum()));
                         });
        watcher->setFuture(unpacking);
        const UnpackResult unpacked = co_await unpacking;
        if (!self)
            co_return;
        watcher->deleteLater();
        if (!unpacked.ok || !QFile::remove(packagePath)) {
            qCWarning(lcUpdate).noquote()
                << "[UpdateControl] Paket açılamadı:"
                << (unpacked.ok ? QStringLiteral("the archive could not be deleted")
                                : unpacked.error);
            fail(Lang::txt(QStringLiteral("uc_err_dosya_acilamadi")),
                 Lang::txt(QStringLiteral("uc_det_disk")));
        }
    }

    self->setStatus(QStringLiteral("uc_kurulum_baslatiliyor"), 1.0);
    const std::chrono::milliseconds pause = self->m_timeouts.beforeInstall;
    auto pausing = QCoro::sleepFor(pause);
    co_await std::move(pausing);
    if (!self)
        co_return;

    // Every downloaded program must carry our own signer's valid signature before any starts.
    QStringList programs{updaterPath};
    programs += programsBelow(extractionFolder);
    const QString signer = self->m_trustedSigner;
    const QFuture<QString> verifying =
        QtConcurrent::run(&firstUntrusted, platform, programs, signer);
    const QString untrusted = co_await verifying;
    if (!self)
        co_return;
    if (!untrusted.isEmpty()) {
        qCWarning(lcUpdate).noquote()
            << "[UpdateControl] İmza doğrulanamadı:" << QFileInfo(untrusted).fileName();
        fail(fillOnce(Lang::txt(QStringLiteral("uc_err_imza_gecersiz")),
                      QFileInfo(untrusted).fileName()),
             Lang::txt(QStringLiteral("uc_det_imza_gecersiz")));
    }

    const QString installFolder = QFileInfo(platform->runningProgramPath()).absolutePath();
    const QStringList arguments = powerShellArguments(
        QDir::toNativeSeparators(updaterPath), updaterAppName(appName, panelName),
        QDir::toNativeSeparators(extractionFolder), QDir::toNativeSeparators(installFolder));
    if (!platform->startDetached(QStringLiteral("powershell"), arguments)) {
        qCWarning(lcUpdate).noquote() << "[UpdateControl] PowerShell başlatılamadı";
        fail(Lang::txt(QStringLiteral("uc_err_kurulum")),
             Lang::txt(QStringLiteral("uc_det_antivirus")));
    }
    platform->exitProgram(0);
}

QCoro::Task<QString> UpdateRun::prepareUpdater(QPointer<UpdateRun> self)
{
    const std::shared_ptr<UpdatePlatform> platform = self->m_platform;
    const QString appData = platform->localAppDataFolder();
    if (appData.trimmed().isEmpty())
        fail(Lang::txt(QStringLiteral("uc_err_klasor")),
             Lang::txt(QStringLiteral("uc_det_klasor_izin")));
    const QString folder = QDir(appData).filePath(self->m_panelName + QStringLiteral("/updater"));

    const QString link = requiredText(self->m_manifest.raw, QStringLiteral("updater_link"));
    if (link.isEmpty() || !isWebAddress(link))
        fail(Lang::txt(QStringLiteral("uc_err_arac_yok")),
             Lang::txt(QStringLiteral("uc_det_sunucu_eksik")));

    self->setStatus(QStringLiteral("uc_arac_indiriliyor"), self->m_progress);
    const auto cannotPrepare = [] {
        fail(Lang::txt(QStringLiteral("uc_err_arac_hazirlanamadi")),
             Lang::txt(QStringLiteral("uc_det_dosya_yazma")));
    };
    if (!QDir().mkpath(folder))
        cannotPrepare();
    const QString program = QDir(folder).filePath(QStringLiteral("updater.exe"));
    const QString archive = QDir(folder).filePath(QStringLiteral("updater.zip"));
    QFile::remove(program);
    QFile::remove(archive);

    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            cannotPrepare();
        const auto download = std::make_unique<Download>(QUrl(link, QUrl::StrictMode),
                                                         self->m_timeouts.updater, &file);
        self->m_download = download.get();
        auto downloading = runDownload(download.get(), {});
        const DownloadOutcome outcome = co_await std::move(downloading);
        file.close();
        if (!self)
            co_return QString();
        if (outcome.failure) {
            if (outcome.failure->local)
                cannotPrepare();
            throw StepFailure{httpClientFailure(
                *outcome.failure, withoutFirstDot(Lang::txt(QStringLiteral("uc_err_arac_yok"))))};
        }
    }

    self->m_stop = std::make_shared<std::atomic_bool>(false);
    const QFuture<UnpackResult> extracting = extractUpdaterAsync(archive, program, self->m_stop);
    const UnpackResult extracted = co_await extracting;
    if (!self)
        co_return QString();
    if (!extracted.ok) {
        qCWarning(lcUpdate).noquote()
            << "[UpdateControl] Güncelleme aracı açılamadı:" << extracted.error;
        cannotPrepare();
    }
    QFile::remove(archive);
    if (!QFileInfo(program).isFile())
        fail(Lang::txt(QStringLiteral("uc_err_arac_yuklenemedi")),
             Lang::txt(QStringLiteral("uc_det_dosya_olusturulamadi")));
    co_return program;
}

} // namespace shell::update
