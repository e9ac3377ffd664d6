#include "shell/update/update_rules.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QUrl>
#include <algorithm>

namespace shell::update {

namespace {

const QString kVersionKey = QStringLiteral("windows_versiyon");
const QString kDescriptionKey = QStringLiteral("windows_description");

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<VersionParts> parseVersion(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    VersionParts parts;
    for (const QStringView group : QStringView(trimmed).split(u'.')) {
        if (group.isEmpty() || group.size() > 10)
            return std::nullopt;
        for (const QChar c : group) {
            if (!isAsciiDigit(c))
                return std::nullopt;
        }
        bool ok = false;
        const qulonglong value = group.toULongLong(&ok);
        if (!ok || value > 0xFFFFFFFFULL)
            return std::nullopt;
        parts.append(quint32(value));
    }
    return parts;
}

int compareVersions(const VersionParts &a, const VersionParts &b)
{
    const qsizetype count = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < count; ++i) {
        const quint32 left = i < a.size() ? a.at(i) : 0;
        const quint32 right = i < b.size() ? b.at(i) : 0;
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

QString versionText(double appVersion)
{
    return QString::number(appVersion, 'g', 15);
}

ManifestVerdict judgeManifest(int status, const QByteArray &body, double appVersion)
{
    ManifestVerdict verdict;
    if (status != 200 || body.isEmpty())
        return verdict;

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        verdict.kind = ManifestVerdict::Kind::failed;
        verdict.error = parseError.error != QJsonParseError::NoError
                            ? QStringLiteral("the manifest is no JSON: %1 at offset %2")
                                  .arg(parseError.errorString())
                                  .arg(parseError.offset)
                            : QStringLiteral("the manifest is no JSON object");
        return verdict;
    }
    const QJsonObject object = document.object();
    const QJsonValue version = object.value(kVersionKey);
    if (!version.isUndefined() && !version.isString()) {
        verdict.kind = ManifestVerdict::Kind::failed;
        verdict.error = QStringLiteral("\"%1\" is not a text").arg(kVersionKey);
        return verdict;
    }

    verdict.manifest.raw = object;
    verdict.manifest.version = version.toString();
    const QJsonValue description = object.value(kDescriptionKey);
    verdict.manifest.description = description.isString() ? description.toString() : QString();

    const std::optional<VersionParts> published = parseVersion(verdict.manifest.version);
    const std::optional<VersionParts> running = parseVersion(versionText(appVersion));
    if (published && running && compareVersions(*published, *running) > 0)
        verdict.kind = ManifestVerdict::Kind::update;
    return verdict;
}

std::optional<QString> manifestText(const QJsonObject &manifest, const QString &key)
{
    const QJsonValue value = manifest.value(key);
    if (value.isUndefined())
        return QString();
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QString psEscape(QString value)
{
    return value.replace(u'\'', QStringLiteral("''"));
}

bool isPlainName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter && !isAsciiDigit(c) && c != u'.' && c != u'_' && c != u'-')
            return false;
    }
    return true;
}

QString updaterAppName(const QString &manifestAppName, const QString &panelName)
{
    return isPlainName(manifestAppName) ? manifestAppName : panelName;
}

QString powerShellCommand(const QString &updaterPath, const QString &appName,
                          const QString &extractionFolder, const QString &installFolder)
{
    return QStringLiteral("Start-Process -FilePath '\"") + psEscape(updaterPath) +
           QStringLiteral("\"' -ArgumentList @('") + psEscape(appName) + QStringLiteral("','\"") +
           psEscape(extractionFolder) + QStringLiteral("\"','\"") + psEscape(installFolder) +
           QStringLiteral("\"') -Verb RunAs");
}

QStringList powerShellArguments(const QString &updaterPath, const QString &appName,
                                const QString &extractionFolder, const QString &installFolder)
{
    return {QStringLiteral("-NoProfile"), QStringLiteral("-ExecutionPolicy"),
            QStringLiteral("Bypass"), QStringLiteral("-Command"),
            powerShellCommand(updaterPath, appName, extractionFolder, installFolder)};
}

bool isFolderEntry(const QString &entryName)
{
    return entryName.endsWith(u'/') || entryName.endsWith(u'\\');
}

std::optional<QString> safeEntryPath(const QString &entryName)
{
    if (entryName.isEmpty() || entryName.contains(QChar(0)) || entryName.contains(u':'))
        return std::nullopt;
    if (entryName.startsWith(u'/') || entryName.startsWith(u'\\'))
        return std::nullopt;
    QString normalised = entryName;
    normalised.replace(u'\\', u'/');
    QStringList kept;
    for (const QString &segment : normalised.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == QLatin1String(".."))
            return std::nullopt;
        if (segment == QLatin1String("."))
            continue;
        kept.append(segment);
    }
    if (kept.isEmpty())
        return std::nullopt;
    return kept.join(u'/');
}

double downloadProgress(qint64 received, qint64 total)
{
    if (total <= 0)
        return 0.05;
    const double share = std::clamp(double(received) / double(total), 0.0, 1.0);
    return 0.05 + 0.7 * share;
}

double unpackProgress(int written, int counted)
{
    if (counted <= 0)
        return 0.75;
    return 0.75 + 0.2 * std::clamp(double(written) / double(counted), 0.0, 1.0);
}

QString fillOnce(QString text, const QString &value)
{
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

QString withoutFirstDot(QString text)
{
    const qsizetype at = text.indexOf(u'.');
    if (at >= 0)
        text.remove(at, 1);
    return text;
}

bool isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace shell::update
