// The update server's answers as the self-update reads them. Properties:
//   - a manifest answer is judged without throwing; a refusal names its reason, an update has
//     a version that reads as one and is newer than the running 11.8;
//   - a version that reads, written back with dots, reads as the same groups, and comparing
//     two versions is antisymmetric;
//   - an archive entry name that is accepted stays inside the extraction folder once joined to
//     it: no "..", no root, no drive or stream colon, no backslash, no empty segment;
//   - the updater's command line, read back the way PowerShell reads single-quoted strings,
//     gives exactly the program, a plain application name and the two folders.
// Input: the first byte chooses the part; the rest is the text (UTF-8), split at the first
// NUL byte where a part needs two texts.

#include "fuzz_support.h"
#include "shell/update/update_rules.h"

#include <QDir>
#include <QStringList>

using namespace shell::update;

namespace {

QStringList singleQuotedStrings(const QString &command)
{
    QStringList strings;
    qsizetype i = 0;
    while (i < command.size()) {
        if (command.at(i++) != u'\'')
            continue;
        QString value;
        while (i < command.size()) {
            if (command.at(i) == u'\'' && i + 1 < command.size() && command.at(i + 1) == u'\'') {
                value += u'\'';
                i += 2;
            } else if (command.at(i) == u'\'') {
                break;
            } else {
                value += command.at(i++);
            }
        }
        ++i;
        strings.append(value);
    }
    return strings;
}

void checkManifest(const QByteArray &body)
{
    const ManifestVerdict verdict = judgeManifest(200, body, 11.8);
    switch (verdict.kind) {
    case ManifestVerdict::Kind::failed:
        FUZZ_CHECK(!verdict.error.isEmpty());
        break;
    case ManifestVerdict::Kind::update: {
        const auto published = parseVersion(verdict.manifest.version);
        FUZZ_CHECK(published.has_value());
        FUZZ_CHECK(compareVersions(*published, *parseVersion(QStringLiteral("11.8"))) > 0);
        break;
    }
    case ManifestVerdict::Kind::noUpdate:
        break;
    }
}

void checkVersions(const QString &left, const QString &right)
{
    const auto a = parseVersion(left);
    const auto b = parseVersion(right);
    if (a) {
        QStringList groups;
        for (quint32 group : *a)
            groups.append(QString::number(group));
        FUZZ_CHECK(parseVersion(groups.join(u'.')) == a);
        FUZZ_CHECK(compareVersions(*a, *a) == 0);
    }
    if (a && b)
        FUZZ_CHECK(compareVersions(*a, *b) == -compareVersions(*b, *a));
}

void checkEntry(const QString &name)
{
    const std::optional<QString> path = safeEntryPath(name);
    if (!path)
        return;
    FUZZ_CHECK(!path->isEmpty());
    FUZZ_CHECK(!path->startsWith(u'/'));
    FUZZ_CHECK(!path->contains(u':') && !path->contains(u'\\') && !path->contains(QChar(0)));
    const QStringList segments = path->split(u'/');
    FUZZ_CHECK(!segments.contains(QString()) && !segments.contains(QStringLiteral("..")));
    const QString root = QStringLiteral("/extract/Stravon_ext_1");
    FUZZ_CHECK(QDir::cleanPath(root + u'/' + *path).startsWith(root + u'/'));
}

void checkCommand(const QString &folder, const QString &appName)
{
    const QString name = updaterAppName(appName, QStringLiteral("Stravon"));
    FUZZ_CHECK(isPlainName(name));
    const QString updater = folder + QStringLiteral("\\updater.exe");
    const QStringList strings = singleQuotedStrings(
        powerShellCommand(updater, name, folder, folder + QStringLiteral("\\x")));
    FUZZ_CHECK(strings.size() == 4);
    FUZZ_CHECK(strings.at(0) == u'"' + updater + u'"');
    FUZZ_CHECK(strings.at(1) == name);
    FUZZ_CHECK(strings.at(2) == u'"' + folder + u'"');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const uint8_t mode = input.byte();
    const QByteArray rest = input.rest();
    const qsizetype split = rest.indexOf('\0');
    const QString first = QString::fromUtf8(split < 0 ? rest : rest.left(split));
    const QString second = split < 0 ? QString() : QString::fromUtf8(rest.mid(split + 1));
    switch (mode % 4) {
    case 0:
        checkManifest(rest);
        break;
    case 1:
        checkVersions(first, second);
        break;
    case 2:
        checkEntry(QString::fromUtf8(rest));
        break;
    default:
        checkCommand(first, second);
        break;
    }
    return 0;
}
