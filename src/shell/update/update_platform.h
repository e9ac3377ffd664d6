#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace shell::update {

//! The code signature of one program file as the platform reads it.
struct CodeSignature
{
    //! The signature is present, intact and chains to a trusted root.
    bool valid = false;
    //! Who signed it, in a form the platform can compare (on Windows the signing
    //! certificate's subject); empty when not valid.
    QString signer;
};

//! What the self-update needs of the operating system: code-signature checks, the places it
//! writes to, the elevated start of the updater and the end of the program. Production uses
//! `createUpdatePlatform()`; tests hand in a fake.
class UpdatePlatform
{
public:
    virtual ~UpdatePlatform() = default;

    //! False where the platform has no way to check code signatures: then nothing downloaded
    //! may be started.
    virtual bool canVerifySignatures() const = 0;
    //! Reads the signature of `filePath`. Only called when `canVerifySignatures()`.
    virtual CodeSignature verifySignature(const QString &filePath) const = 0;

    //! The running program's executable.
    virtual QString runningProgramPath() const = 0;
    //! The per-user local application-data folder ("LOCALAPPDATA"); empty when unknown.
    virtual QString localAppDataFolder() const = 0;
    //! The system's temporary folder.
    virtual QString temporaryFolder() const = 0;

    //! Starts `program` detached, without waiting for it; false when it could not be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
    //! Ends the program with `code`.
    virtual void exitProgram(int code) = 0;
};

//! The platform's own implementation. Where no signature verifier exists (everything but
//! Windows) it refuses to verify and starts nothing.
std::unique_ptr<UpdatePlatform> createUpdatePlatform();

} // namespace shell::update
