#include "shell/update/update_platform.h"

#include "shell/update/update_platform_detail.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace shell::update {

namespace {

class SystemUpdatePlatform final : public UpdatePlatform
{
public:
    bool canVerifySignatures() const override { return detail::hasSignatureVerifier(); }
    CodeSignature verifySignature(const QString &filePath) const override
    {
        if (!detail::hasSignatureVerifier())
            return {};
        return detail::readSignature(filePath);
    }

    QString runningProgramPath() const override { return QCoreApplication::applicationFilePath(); }
    QString localAppDataFolder() const override { return qEnvironmentVariable("LOCALAPPDATA"); }
    QString temporaryFolder() const override { return QDir::tempPath(); }

    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        // Without a verifier nothing downloaded was checked, so nothing is started either.
        if (!detail::hasSignatureVerifier())
            return false;
        return QProcess::startDetached(program, arguments);
    }
    void exitProgram(int code) override { QCoreApplication::exit(code); }
};

} // namespace

std::unique_ptr<UpdatePlatform> createUpdatePlatform()
{
    return std::make_unique<SystemUpdatePlatform>();
}

} // namespace shell::update
