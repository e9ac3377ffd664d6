#include "shell/update/update_platform_detail.h"

#include <QtGlobal>

#ifndef Q_OS_WIN

namespace shell::update::detail {

// The update packages carry Authenticode signatures, which only Windows checks; elsewhere no
// downloaded program can be trusted, so the self-update refuses.
bool hasSignatureVerifier()
{
    return false;
}

CodeSignature readSignature(const QString &)
{
    return {};
}

} // namespace shell::update::detail

#endif
