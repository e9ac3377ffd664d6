// The self-update's plain rules: versions, the manifest, the updater's command line, archive
// entry names, progress, and unpacking real archives made at test time.

#include "shell/update/update_rules.h"
#include "shell/update/update_unpack.h"
#include "update_test_support.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace shell::update;
using updatetest::makeZip;

namespace {

//! Reads the single-quoted PowerShell strings of `command` back (two quotes are one), the way
//! PowerShell hands them to Start-Process.
QStringList singleQuotedStrings(const QString &command)
{
    QStringList strings;
    qsizetype i = 0;
    while (i < command.size()) {
        if (command.at(i) != u'\'') {
            ++i;
            continue;
        }
        QString value;
        ++i;
        while (i < command.size()) {
            if (command.at(i) == u'\'') {
                if (i + 1 < command.size() && command.at(i + 1) == u'\'') {
                    value += u'\'';
                    i += 2;
                    continue;
                }
                break;
            }
            value += command.at(i++);
        }
        ++i;
        strings.append(value);
    }
    return strings;
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

class TestUpdateRules : public QObject
{
    Q_OBJECT

private slots:
    void versionsCompareGroupByGroup_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("expected");
        QTest::newRow("11.8 < 11.9") << "11.8"
                                     << "11.9" << -1;
        QTest::newRow("11.9 < 11.10") << "11.9"
                                      << "11.10" << -1;
        QTest::newRow("11.10 > 11.8") << "11.10"
                                      << "11.8" << 1;
        QTest::newRow("12 > 11.10") << "12"
                                    << "11.10" << 1;
        QTest::newRow("equal") << "11.8"
                               << "11.8" << 0;
        QTest::newRow("missing group is 0") << "11.8"
                                            << "11.8.0" << 0;
        QTest::newRow("leading zero") << "11.08"
                                      << "11.8" << 0;
        QTest::newRow("third group") << "11.8.1"
                                     << "11.8" << 1;
    }
    void versionsCompareGroupByGroup()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, expected);
        const auto a = parseVersion(left);
        const auto b = parseVersion(right);
        QVERIFY(a && b);
        QCOMPARE(compareVersions(*a, *b), expected);
        QCOMPARE(compareVersions(*b, *a), -expected);
    }

    void textsThatAreNoVersionAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *text : {"x", "", " ", "11.", ".8", "11..8", "-1", "+11.9", "1e3", "11,9",
                                 "11.9b", "v11.9", "4294967296", "11.9 beta", "١١.٩"})
            QTest::addRow("'%s'", text) << QString::fromUtf8(text);
    }
    void textsThatAreNoVersionAreRefused()
    {
        QFETCH(QString, text);
        QVERIFY(!parseVersion(text));
    }

    void runningVersionReadsAsTheManifestWritesIt()
    {
        QCOMPARE(versionText(11.8), QStringLiteral("11.8"));
        QCOMPARE(versionText(12), QStringLiteral("12"));
    }

    void manifestAnswerIsJudged_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        using Kind = ManifestVerdict::Kind;
        const auto row = [](const char *name, int status, const QByteArray &body, Kind kind) {
            QTest::newRow(name) << status << body << int(kind);
        };
        row("same version", 200, "{\"windows_versiyon\":\"11.8\"}", Kind::noUpdate);
        row("newer", 200, "{\"windows_versiyon\":\"11.9\"}", Kind::update);
        row("11.10 is newer than 11.8", 200, "{\"windows_versiyon\":\"11.10\"}", Kind::update);
        row("older", 200, "{\"windows_versiyon\":\"11.7.9\"}", Kind::noUpdate);
        row("no number", 200, "{\"windows_versiyon\":\"x\"}", Kind::noUpdate);
        row("no key", 200, "{\"windows_link\":\"http://a/b.zip\"}", Kind::noUpdate);
        row("JSON number", 200, "{\"windows_versiyon\":11.9}", Kind::failed);
        row("JSON null", 200, "{\"windows_versiyon\":null}", Kind::failed);
        row("array", 200, "[\"11.9\"]", Kind::failed);
        row("no JSON", 200, "<html>404</html>", Kind::failed);
        row("204 is not read", 204, "{\"windows_versiyon\":\"12\"}", Kind::noUpdate);
        row("201 is not read", 201, "{\"windows_versiyon\":\"12\"}", Kind::noUpdate);
        row("empty body", 200, "", Kind::noUpdate);
    }
    void manifestAnswerIsJudged()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        const ManifestVerdict verdict = judgeManifest(status, body, 11.8);
        QCOMPARE(int(verdict.kind), kind);
        if (verdict.kind == ManifestVerdict::Kind::failed)
            QVERIFY(!verdict.error.isEmpty());
    }

    void manifestTextsForTheScreen()
    {
        const ManifestVerdict verdict =
            judgeManifest(200,
                          "{\"windows_versiyon\":\"12\",\"windows_description\":{\"html\":\"<b>x</"
                          "b>\"},\"appName\":7}",
                          11.8);
        QCOMPARE(verdict.manifest.version, QStringLiteral("12"));
        QVERIFY(verdict.manifest.description.isEmpty()); // not a text counts as empty
        QCOMPARE(manifestText(verdict.manifest.raw, QStringLiteral("windows_link")), QString());
        QVERIFY(!manifestText(verdict.manifest.raw, QStringLiteral("appName")));
    }

    void quotesInFoldersAreDoubledAndReadBackUnchanged()
    {
        const QString updater =
            QStringLiteral("C:\\Users\\O'Brien\\AppData\\Local\\Stravon\\updater\\updater.exe");
        const QString extracted = QStringLiteral("C:\\Users\\O'Brien\\Temp\\Stravon_ext_1");
        const QString install = QStringLiteral("C:\\Program Files\\Club's \"Stravon\"");
        const QStringList arguments =
            powerShellArguments(updater, QStringLiteral("Stravon"), extracted, install);
        QCOMPARE(arguments.mid(0, 4),
                 (QStringList{"-NoProfile", "-ExecutionPolicy", "Bypass", "-Command"}));
        const QString command = arguments.at(4);
        QVERIFY(command.contains(QStringLiteral("O''Brien")));
        QVERIFY(command.contains(QStringLiteral("Club''s")));
        QVERIFY(command.startsWith(QStringLiteral("Start-Process -FilePath '\"")));
        QVERIFY(command.endsWith(QStringLiteral("\"') -Verb RunAs")));
        // The four strings PowerShell reads: the program, then the three arguments, the two
        // folders enclosed in double quotes.
        QCOMPARE(singleQuotedStrings(command),
                 (QStringList{u'"' + updater + u'"', QStringLiteral("Stravon"),
                              u'"' + extracted + u'"', u'"' + install + u'"'}));
    }

    void appNameEntersTheCommandOnlyAsAPlainName_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Stravon_Pro-2.1"
                               << "Stravon_Pro-2.1";
        QTest::newRow("missing") << ""
                                 << "Stravon";
        QTest::newRow("space") << "Stravon Pro"
                               << "Stravon";
        QTest::newRow("quote") << "x'); Remove-Item C:\\ -Recurse; ('"
                               << "Stravon";
        QTest::newRow("command") << "$(calc)"
                                 << "Stravon";
        QTest::newRow("non-ASCII letter") << "Straşon"
                                          << "Stravon";
        QTest::newRow("path") << "..\\evil"
                              << "Stravon";
    }
    void appNameEntersTheCommandOnlyAsAPlainName()
    {
        QFETCH(QString, appName);
        QFETCH(QString, expected);
        const QString name = updaterAppName(appName, QStringLiteral("Stravon"));
        QCOMPARE(name, expected);
        const QString command = powerShellCommand(QStringLiteral("u.exe"), name,
                                                  QStringLiteral("e"), QStringLiteral("i"));
        QCOMPARE(singleQuotedStrings(command).value(1), expected);
    }

    void entryNamesThatCouldLeaveTheFolderAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("file") << "app/Stravon.exe"
                              << "app/Stravon.exe";
        QTest::newRow("folder") << "app/lang/"
                                << "app/lang";
        QTest::newRow("backslashes") << "app\\lang\\tr.json"
                                     << "app/lang/tr.json";
        QTest::newRow("dot segments") << "./app//x.dll"
                                      << "app/x.dll";
        QTest::newRow("parent") << "../evil.exe"
                                << "";
        QTest::newRow("parent inside") << "app/../../evil.exe"
                                       << "";
        QTest::newRow("parent that stays inside") << "app/../x.exe"
                                                  << "";
        QTest::newRow("backslash parent") << "app\\..\\..\\evil.exe"
                                          << "";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "";
        QTest::newRow("absolute backslash") << "\\Windows\\evil.exe"
                                            << "";
        QTest::newRow("share") << "//host/share/evil.exe"
                               << "";
        QTest::newRow("drive letter") << "C:/Windows/evil.exe"
                                      << "";
        QTest::newRow("drive relative") << "C:evil.exe"
                                        << "";
        QTest::newRow("data stream") << "app/x.exe:hidden"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only dots") << "./"
                                   << "";
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "";
    }
    void entryNamesThatCouldLeaveTheFolderAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const std::optional<QString> path = safeEntryPath(name);
        QCOMPARE(path.value_or(QString()), expected);
        QCOMPARE(path.has_value(), !expected.isEmpty());
    }

    void progressOfDownloadAndUnpacking()
    {
        QCOMPARE(downloadProgress(500, -1), 0.05);
        QCOMPARE(downloadProgress(500, 0), 0.05);
        QCOMPARE(downloadProgress(0, 1000), 0.05);
        QCOMPARE(downloadProgress(500, 1000), 0.05 + 0.35);
        QCOMPARE(downloadProgress(1000, 1000), 0.75);
        QCOMPARE(downloadProgress(2000, 1000), 0.75); // a server that sent more than it said
        QCOMPARE(unpackProgress(0, 0), 0.75);
        QCOMPARE(unpackProgress(1, 4), 0.8);
        QCOMPARE(unpackProgress(4, 4), 0.95);
    }

    void textsFillTheirFirstPlaceholderOnly()
    {
        QCOMPARE(fillOnce(QStringLiteral("%s: %s"), QStringLiteral("a")), QStringLiteral("a: %s"));
        QCOMPARE(fillOnce(QStringLiteral("none"), QStringLiteral("a")), QStringLiteral("none"));
        QCOMPARE(withoutFirstDot(QStringLiteral("File not found. Try.")),
                 QStringLiteral("File not found Try."));
    }

    void onlyWebAddressesAreFetched()
    {
        QVERIFY(isWebAddress(QStringLiteral("https://example.test/a.zip")));
        QVERIFY(isWebAddress(QStringLiteral("http://127.0.0.1:8080/a.zip")));
        QVERIFY(!isWebAddress(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!isWebAddress(QStringLiteral("ftp://example.test/a.zip")));
        QVERIFY(!isWebAddress(QStringLiteral("a.zip")));
        QVERIFY(!isWebAddress(QString()));
    }

    void unpackingWritesEveryEntryInItsFolder()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("package.zip"));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(makeZip({{"app/", {}},
                            {"app/Stravon.exe", "MZ program"},
                            {"app/lang/tr.json", "{}"},
                            {"readme.txt", "hello"}}));
        file.close();
        const QString target = dir.filePath(QStringLiteral("ext"));
        QList<QPair<int, int>> reports;
        const UnpackResult result =
            unpackArchive(archive, target, [&reports](int written, int counted) {
                reports.append({written, counted});
            });
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.countedFiles, 3);
        QCOMPARE(result.writtenFiles, 3);
        QCOMPARE(filesBelow(target),
                 (QStringList{"app/Stravon.exe", "app/lang/tr.json", "readme.txt"}));
        QFile program(QDir(target).filePath(QStringLiteral("app/Stravon.exe")));
        QVERIFY(program.open(QIODevice::ReadOnly));
        QCOMPARE(program.readAll(), QByteArray("MZ program"));
        QCOMPARE(reports, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    }

    void anEntryLeavingTheFolderFailsTheWholeUnpackingBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QString>("badName");
        QTest::newRow("parent") << "../evil.exe";
        QTest::newRow("nested parent") << "app/../../evil.exe";
        QTest::newRow("absolute") << "/tmp/evil.exe";
        QTest::newRow("drive letter") << "C:\\evil.exe";
    }
    void anEntryLeavingTheFolderFailsTheWholeUnpackingBeforeAnythingIsWritten()
    {
        QFETCH(QString, badName);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("package.zip"));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(makeZip({{"first.txt", "written first?"}, {badName, "MZ evil"}}));
        file.close();
        const QString target = dir.filePath(QStringLiteral("deep/ext"));
        const UnpackResult result = unpackArchive(archive, target, {});
        QVERIFY(!result.ok);
        QVERIFY(result.error.contains(badName));
        QCOMPARE(filesBelow(dir.path()), QStringList{"package.zip"});
    }

    // A link stored in the package could point anywhere once written: the unpacking refuses
    // it before writing anything, and the updater is never taken from one.
    void linkEntriesAreRefused()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("package.zip"));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // a plain file with its Unix mode first: a mode alone is no link
        file.write(
            testsupport::zipArchive({{QStringLiteral("app/tool.exe"), "MZ", 0100755},
                                     {QStringLiteral("updater.exe"), "/etc/passwd", 0120777}}));
        file.close();
        const UnpackResult result = unpackArchive(archive, dir.filePath(QStringLiteral("ext")), {});
        QVERIFY(!result.ok);
        QCOMPARE(result.error, QStringLiteral("the entry \"updater.exe\" is a link"));
        QCOMPARE(filesBelow(dir.path()), QStringList{"package.zip"});

        const QString target = dir.filePath(QStringLiteral("updater.exe"));
        QVERIFY(extractUpdater(archive, target).ok);
        QVERIFY(!QFileInfo::exists(target));
    }

    void archiveWithOnlyFoldersWritesNoFile()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("package.zip"));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(makeZip({{"app/", {}}, {"app/lang/", {}}}));
        file.close();
        const QString target = dir.filePath(QStringLiteral("ext"));
        QList<QPair<int, int>> reports;
        const UnpackResult result =
            unpackArchive(archive, target, [&reports](int written, int counted) {
                reports.append({written, counted});
            });
        QVERIFY(result.ok);
        QCOMPARE(result.countedFiles, 0);
        QVERIFY(QFileInfo(QDir(target).filePath(QStringLiteral("app/lang"))).isDir());
        QCOMPARE(reports, (QList<QPair<int, int>>{{0, 0}}));
    }

    void damagedOrMissingArchivesFail()
    {
        QTemporaryDir dir;
        QVERIFY(!unpackArchive(dir.filePath(QStringLiteral("none.zip")),
                               dir.filePath(QStringLiteral("a")), {})
                     .ok);
        const QString damaged = dir.filePath(QStringLiteral("damaged.zip"));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray bytes = makeZip({{"a.bin", updatetest::noise(4096)}});
        bytes[100] = char(bytes[100] ^ 0x55); // inside the stored data: the CRC no longer fits
        file.write(bytes);
        file.close();
        QVERIFY(!unpackArchive(damaged, dir.filePath(QStringLiteral("b")), {}).ok);
    }

    void anExistingExtractionFolderIsNotReused()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("package.zip"));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(makeZip({{"a.txt", "a"}}));
        file.close();
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("ext"))));
        QVERIFY(!unpackArchive(archive, dir.filePath(QStringLiteral("ext")), {}).ok);
    }

    void onlyTheRootUpdaterIsTakenFromItsArchive()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("updater.zip"));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(makeZip({{"../updater.exe", "MZ outside"},
                            {"sub/updater.exe", "MZ nested"},
                            {"Updater.EXE", "MZ case"},
                            {"updater.exe", "MZ updater"},
                            {"other.dll", "dll"}}));
        file.close();
        const QString target = dir.filePath(QStringLiteral("updater.exe"));
        const UnpackResult result = extractUpdater(archive, target);
        QVERIFY(result.ok);
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("MZ updater"));
        QCOMPARE(filesBelow(dir.path()), (QStringList{"updater.exe", "updater.zip"}));

        const QString without = dir.filePath(QStringLiteral("without.zip"));
        QFile other(without);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(makeZip({{"tool.exe", "MZ"}}));
        other.close();
        QVERIFY(QFile::remove(target));
        QVERIFY(extractUpdater(without, target).ok); // succeeds, writes nothing
        QVERIFY(!QFileInfo::exists(target));
    }
};

QTEST_GUILESS_MAIN(TestUpdateRules)
#include "tst_update_rules.moc"
