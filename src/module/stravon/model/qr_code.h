#pragma once

// What the desk's QR scanner does with a scanned text: the member-app turnstile pass it asks the
// server for, or the web-panel page it opens (shop payment, session attendance, locker panel,
// vending machine). Pure apart from `configuredQrServiceHosts`, which reads the deployment
// values.
//
// A code is its fields joined by "-"; field 0 is the kind, compared exactly ("P" is no kind).
// Every value taken from the code is percent-encoded where it goes into the address, so a code
// can never add a parameter, a path step or a fragment of its own.

#include "core/model/rest_result.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <variant>

namespace stravon {

//! The deployment value with the locker service's host name, handed to the locker pages.
inline constexpr QLatin1StringView kLockerServiceHostKey{"deployment/lockerServiceHost"};
inline constexpr const char *kLockerServiceHostEnvironment = "STRAVON_LOCKER_SERVICE_HOST";
//! The deployment value with the vending service's host name, handed to the vending pages.
inline constexpr QLatin1StringView kVendingServiceHostKey{"deployment/vendingServiceHost"};
inline constexpr const char *kVendingServiceHostEnvironment = "STRAVON_VENDING_SERVICE_HOST";

//! The host names of the services that the locker and vending pages talk to.
struct QrServiceHosts
{
    QString lockerServiceHost;
    QString vendingServiceHost;
};

//! The preference, else the environment, else empty, for each host.
QrServiceHosts configuredQrServiceHosts();

//! A member-app turnstile pass through one device.
struct QrTurnstilePass
{
    //! First-generation devices ("p") have an endpoint of their own.
    bool firstGeneration = false;
    QString deviceId;
    QString requestId;
    QString secureCode;

    bool operator==(const QrTurnstilePass &) const = default;
};

//! A page of the server's web panel, opened in the embedded browser.
struct QrWebPage
{
    QString module;
    //! Below the module; values from the code in it are percent-encoded path segments.
    QString route;
    //! Translation key of the page's title.
    QString titleKey;
    //! "name=value" items in order, each value percent-encoded; "dark=" is added on opening.
    QStringList params;

    bool operator==(const QrWebPage &) const = default;
};

//! The text is no code of any kind: "gecersiz_qr_kod".
struct QrInvalidCode
{
    bool operator==(const QrInvalidCode &) const = default;
};

//! A known kind with fewer fields than it needs (a code read in part, or a damaged one).
struct QrIncompleteCode
{
    QString kind;
    int fieldsNeeded = 0;
    int fieldsFound = 0;

    bool operator==(const QrIncompleteCode &) const = default;
};

//! The empty text: nothing to do.
struct QrNoCode
{
    bool operator==(const QrNoCode &) const = default;
};

using QrAction =
    std::variant<QrNoCode, QrTurnstilePass, QrWebPage, QrInvalidCode, QrIncompleteCode>;

//! What a scanned text asks for.
QrAction qrCodeAction(const QString &text, const QrServiceHosts &hosts);

//! An absolute http or https address with a host (and no fragment).
bool isHttpUrl(const QString &text);

//! The path of `page` below the tenant: "<module>/<route>".
QString qrWebPagePath(const QrWebPage &page);
//! The parameters sent with `page`: its own, then "dark=true" or "dark=false".
QStringList qrWebPageParams(const QrWebPage &page, bool dark);

//! How a turnstile-pass reply reads.
struct QrPassOutcome
{
    bool passed = false;
    //! The server's text (a pass's message or the refusal); may be empty for a pass.
    QString message;
};

//! A successful reply is a pass unless its result says otherwise: a third-generation device
//! that refuses the member answers success with "status" 2 and the reason in "error", and that
//! must not read as an opened turnstile.
QrPassOutcome readTurnstilePassReply(const core::RestResult &reply);

} // namespace stravon
