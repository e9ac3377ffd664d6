#pragma once

// The address of a turnstile's web panel: the screen that the club's public web site serves for
// one turnstile. Pure apart from `webPanelBaseUrl`, which reads the deployment value.

#include <QLatin1StringView>
#include <QString>
#include <QUrl>
#include <optional>

namespace geciskontrol {

//! The preference that holds the web site's base address (scheme and host, a path allowed).
inline constexpr QLatin1StringView kWebPanelBaseUrlKey{"deployment/webPanelBaseUrl"};
//! The environment variable read when the preference is not set.
inline constexpr const char *kWebPanelBaseUrlEnvironment = "STRAVON_WEB_PANEL_BASE_URL";

//! The deployment's web-panel base address: the preference, else the environment, else empty
//! (no web panel: nothing is opened).
QString webPanelBaseUrl();

//! The web panel of the turnstile with `publicToken` for the club `accountNo`:
//! "<base>/ekran/?web=1&tenant=<accountNo>&token=<publicToken>", both values percent-encoded
//! (only letters, digits and "-._~" stay as they are, so "&", "#", "+" and blanks cannot end or
//! change the query). None when `baseUrl` is not an absolute http or https address with a host,
//! or carries user information, a query or a fragment. An empty account number stays empty.
std::optional<QUrl> webPanelUrl(const QString &baseUrl, const QString &accountNo,
                                const QString &publicToken);

} // namespace geciskontrol
