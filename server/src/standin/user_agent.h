#pragma once

#include <QByteArrayView>
#include <QJsonObject>

namespace standin {

//! Reading the User-Agent header of a request into the device information that the session
//! logs keep ("logData").
namespace useragent {

//! The header is read up to this many bytes; the rest is ignored.
constexpr qsizetype kMaxHeaderBytes = 512;
//! The longest version text kept.
constexpr qsizetype kMaxVersionLength = 32;

//! The device information of a User-Agent header: "browser" (one of "Stravon", "Edge",
//! "Opera", "Firefox", "Chrome", "Safari", or empty), "version" (digits, letters and dots, at
//! most kMaxVersionLength, or empty), "platform" ("Windows", "Android", "iOS", "macOS",
//! "Linux", or empty) and the flags isChrome, isFirefox, isSafari, isEdge, isOpera, isAndroid,
//! isiPhone, isiPad, isWindows, isMac, isLinux, isMobile, isDesktop, isTablet, isSmartTV and
//! isBot, every one present. Nothing of the header is copied except the version's characters.
QJsonObject logData(QByteArrayView header);

} // namespace useragent
} // namespace standin
