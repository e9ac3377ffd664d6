#include "shell/update/update_platform_detail.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <QDir>
#include <string>

// clang-format off
#include <windows.h>
#include <wincrypt.h>
#include <wintrust.h>
#include <softpub.h>
// clang-format on

namespace shell::update::detail {

namespace {

//! The subject of a certificate as an X.500 text ("CN=..., O=..., C=..."): the whole name, so
//! that two publishers sharing a common name still differ.
QString subjectOf(PCCERT_CONTEXT certificate)
{
    const DWORD flags = CERT_X500_NAME_STR | CERT_NAME_STR_REVERSE_FLAG;
    CERT_NAME_BLOB *subject = &certificate->pCertInfo->Subject;
    const DWORD needed =
        CertNameToStrW(certificate->dwCertEncodingType, subject, flags, nullptr, 0);
    if (needed <= 1)
        return {};
    std::wstring buffer(needed, L'\0');
    const DWORD written =
        CertNameToStrW(certificate->dwCertEncodingType, subject, flags, buffer.data(), needed);
    if (written <= 1)
        return {};
    return QString::fromWCharArray(buffer.c_str(), int(written - 1));
}

} // namespace

bool hasSignatureVerifier()
{
    return true;
}

CodeSignature readSignature(const QString &filePath)
{
    const std::wstring path = QDir::toNativeSeparators(filePath).toStdWString();

    WINTRUST_FILE_INFO fileInfo{};
    fileInfo.cbStruct = sizeof(fileInfo);
    fileInfo.pcwszFilePath = path.c_str();

    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    WINTRUST_DATA data{};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    data.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT | WTD_DISABLE_MD2_MD4;

    // INVALID_HANDLE_VALUE: no interactive user, never a dialog.
    const HWND noWindow = static_cast<HWND>(INVALID_HANDLE_VALUE);
    const LONG status = WinVerifyTrust(noWindow, &action, &data);

    CodeSignature signature;
    if (status == ERROR_SUCCESS) {
        CRYPT_PROVIDER_DATA *provider = WTHelperProvDataFromStateData(data.hWVTStateData);
        CRYPT_PROVIDER_SGNR *signer =
            provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
        CRYPT_PROVIDER_CERT *leaf = signer ? WTHelperGetProvCertFromChain(signer, 0) : nullptr;
        if (leaf && leaf->pCert) {
            signature.signer = subjectOf(leaf->pCert);
            signature.valid = !signature.signer.isEmpty();
        }
    }

    // The state opened by the verification is released in every case.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(noWindow, &action, &data);
    return signature;
}

} // namespace shell::update::detail

#endif
