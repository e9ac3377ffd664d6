#pragma once

// The rules of the update check and of the self-update as plain functions: reading the
// manifest, comparing versions, building the updater's command line, guarding archive entries
// and mapping the run's steps to a progress fraction. Nothing here touches the network, the
// disk or a widget.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace shell::update {

//! A version written as whole numbers separated by dots ("11.8", "11.10", "12").
using VersionParts = QList<quint32>;

//! Reads a version text: one or more groups of decimal digits separated by single dots,
//! surrounding blanks allowed. Anything else ("x", "", "11.", "-1", "1e3", "11,9", a group
//! above 4294967295) gives none.
std::optional<VersionParts> parseVersion(const QString &text);

//! Compares two versions group by group as numbers, a missing group counting as 0:
//! "11.8" < "11.9" < "11.10" < "12" and "11.8" == "11.8.0". Negative, zero or positive.
int compareVersions(const VersionParts &a, const VersionParts &b);

//! The running version as the manifest writes it: 11.8 gives "11.8".
QString versionText(double appVersion);

//! The manifest's texts as the update screen and the update run read them.
struct UpdateManifest
{
    QJsonObject raw;
    //! "windows_versiyon"; empty when missing.
    QString version;
    //! "windows_description"; empty when missing or not a text.
    QString description;
};

//! What one manifest answer means.
struct ManifestVerdict
{
    enum class Kind {
        noUpdate, //!< nothing newer (or no manifest to read: a status other than 200, no body)
        update,   //!< a newer published version
        failed,   //!< an answer that cannot be read: the check is skipped with a console line
    };
    Kind kind = Kind::noUpdate;
    UpdateManifest manifest;
    //! Why the answer could not be read (`failed` only); never holds the answer's bytes.
    QString error;
};

//! Judges the manifest answer of status `status` (in 200..299) with `body` against the running
//! version. Only status 200 with a body is read; it must be a JSON object whose
//! "windows_versiyon", when present, is a text. A version text that does not read as a version
//! counts as no update.
ManifestVerdict judgeManifest(int status, const QByteArray &body, double appVersion);

//! A text field of the manifest for the update run: the empty text when missing, none when the
//! value has another JSON type (the run then ends with the general error).
std::optional<QString> manifestText(const QJsonObject &manifest, const QString &key);

//! Doubles every single quote, which makes `value` the body of a PowerShell single-quoted
//! string.
QString psEscape(QString value);

//! True for a non-empty name of letters, digits, ".", "_" and "-" only (ASCII).
bool isPlainName(const QString &name);

//! The application name handed to the updater: the manifest's "appName" when it is a plain
//! name, otherwise `panelName`.
QString updaterAppName(const QString &manifestAppName, const QString &panelName);

//! The arguments of "powershell" that start the updater elevated with three arguments: the
//! application name, the extraction folder and the installation folder (both folders enclosed
//! in double quotes for the updater).
QStringList powerShellArguments(const QString &updaterPath, const QString &appName,
                                const QString &extractionFolder, const QString &installFolder);

//! The command text of `powerShellArguments` ("-Command"'s value).
QString powerShellCommand(const QString &updaterPath, const QString &appName,
                          const QString &extractionFolder, const QString &installFolder);

//! The relative path an archive entry may be written to, with "/" separators and without a
//! trailing "/"; none for an entry that could leave the extraction folder or name something
//! other than a plain file or folder: an empty name, an absolute path ("/x", "\x", "//host"),
//! a drive letter or any other ":" (also alternate data streams), a ".." segment, a NUL.
//! Backslashes count as separators, "." segments and repeated separators are dropped.
std::optional<QString> safeEntryPath(const QString &entryName);

//! True when `entryName` names a folder (ends in "/" or "\").
bool isFolderEntry(const QString &entryName);

//! Progress of the package download: 0.05 + 0.7 × received ÷ total while the total is known,
//! else 0.05.
double downloadProgress(qint64 received, qint64 total);

//! Progress of the unpacking: 0.75 + 0.2 × written ÷ counted; 0.75 without files.
double unpackProgress(int written, int counted);

//! `text` with its first "%s" replaced by `value`.
QString fillOnce(QString text, const QString &value);

//! `text` without its first ".".
QString withoutFirstDot(QString text);

//! True for an http or https address with a host.
bool isWebAddress(const QString &address);

} // namespace shell::update
