// Translations, the language settings and the server address rule.
#include "../core/fresh_context.h"
#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "core/i18n/value_keys.h"
#include "core/module/module_manager.h"
#include "core/settings/setting_controller.h"

#include <QCoroTask>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

using namespace core;

namespace {
const QStringList kLanguages = {"tr", "az", "en", "ar"};

QString sourceDir()
{
    return QString::fromLocal8Bit(qgetenv("STRAVON_SOURCE_DIR"));
}

// The literal keys that the code hands to Lang::txt, in any of the string forms we write.
QSet<QString> literalKeysInSources()
{
    static const QRegularExpression call(QStringLiteral(
        "Lang::txt\\(\\s*(?:QStringLiteral\\(|QLatin1String\\(|QString::fromUtf8\\(|u8?)?\\s*"
        "\"((?:[^\"\\\\]|\\\\.)+)\""));
    QSet<QString> keys;
    QDirIterator it(sourceDir() + QStringLiteral("/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto &match : call.globalMatch(text))
            keys.insert(match.captured(1));
    }
    return keys;
}
} // namespace

class TestLang : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_context.emplace(); }
    void cleanup() { m_context.reset(); }

    void lookups()
    {
        QVERIFY(Lang::load("tr"));
        QCOMPARE(Lang::txt("   "), QString());
        QCOMPARE(Lang::txt(""), QString());
        QCOMPARE(Lang::txt("para"), Lang::txt("TL"));
        QCOMPARE(Lang::txt("TL"), QStringLiteral("TL"));
        QCOMPARE(Lang::txt("anasayfa"), QStringLiteral("Ana Sayfa"));
        QCOMPARE(Lang::txt("bu_anahtar_yok"), QStringLiteral("bu_anahtar_yok"));
        // Pages may pass a literal Turkish sentence as its own key.
        QCOMPARE(Lang::txt(QString::fromUtf8("Kayıt bulunamadı")),
                 QString::fromUtf8("Kayıt bulunamadı"));
        QVERIFY(Lang::load("ar"));
        QCOMPARE(Lang::txt("para"), Lang::txt("TL"));
        QVERIFY(Lang::txt("anasayfa") != QStringLiteral("Ana Sayfa"));
    }

    // The loaded texts are kept in one block per language; every text handed out, the table
    // itself and a language chosen again must read as the catalogue does, across switches.
    void loadedTextsMatchTheCatalogueAcrossSwitches()
    {
        QVERIFY(Lang::load("tr"));
        const QString home = Lang::txt("anasayfa");
        const QHash<QString, QString> turkish = AppContext::instance().translations;
        QVERIFY(Lang::load("ar"));
        const QString arabicHome = Lang::txt("anasayfa");
        QCOMPARE(AppContext::instance().translations, Lang::catalogue("ar"));
        QVERIFY(Lang::load("tr"));
        QCOMPARE(home, QStringLiteral("Ana Sayfa"));
        QCOMPARE(turkish, Lang::catalogue("tr"));
        QCOMPARE(AppContext::instance().translations, turkish);
        QCOMPARE(arabicHome, Lang::catalogue("ar").value("anasayfa"));
        // A handed-out text is a normal string: changing a copy leaves the catalogue alone.
        QString edited = home;
        edited.append(u'!');
        QCOMPARE(Lang::txt("anasayfa"), QStringLiteral("Ana Sayfa"));
        QVERIFY(!Lang::load("xx"));
    }

    void namedArguments()
    {
        AppContext::instance().translations = {{"hos_geldin", "Hoş geldin {name}, {name}!"}};
        AppContext::instance().translationsLanguage = "tr";
        QCOMPARE(Lang::txt("hos_geldin", {{"name", "Ayşe"}}),
                 QString::fromUtf8("Hoş geldin Ayşe, Ayşe!"));
    }

    // One file's bytes read as QJsonDocument reads them, whether the quick reader takes the file
    // (an object of plain strings) or leaves it to QJsonDocument (anything else).
    void fileTextsReadAsJsonDoes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << QByteArray("{\"a\": \"b\",\n\t\"c\" : \"d\"}\r\n");
        QTest::newRow("Turkish and Arabic")
            << QByteArray("{\"kayıt\": \"Kayıt bulunamadı\", \"bakiye\": \"الرصيد 😀\"}");
        QTest::newRow("empty object") << QByteArray(" { } ");
        QTest::newRow("escapes") << QByteArray(
            "{\"q\": \"say \\\"hi\\\"\\n\", \"u\": \"\\u00e7\", \"p\": \"x\"}");
        QTest::newRow("every short escape, in keys and texts")
            << QByteArray("{\"k\\\"ey\": \"\\\\ \\/ \\b\\f\\n\\r\\t\", \"e\\n\": \"\\\"\"}");
        QTest::newRow("an escaped text between plain ones")
            << QByteArray("{\"a\": \"x\", \"b\": \"1\\n2\\n3 son\", \"c\": \"y\"}");
        QTest::newRow("an unknown escape") << QByteArray("{\"a\": \"x\\qy\", \"b\": \"c\"}");
        QTest::newRow("a cut escape") << QByteArray("{\"a\": \"x\\");
        QTest::newRow("a key twice") << QByteArray("{\"a\": \"1\", \"a\": \"2\"}");
        QTest::newRow("a number") << QByteArray("{\"a\": 1, \"b\": \"x\"}");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"a\": \"b\"}");
        QTest::newRow("not UTF-8 in a text") << QByteArray("{\"a\": \"\xC3\x28\", \"b\": \"c\"}");
        QTest::newRow("not UTF-8 between") << QByteArray("{\"a\": \"b\"\xFF}");
        QTest::newRow("raw tab in a text") << QByteArray("{\"a\": \"x\ty\"}");
        QTest::newRow("trailing comma") << QByteArray("{\"a\": \"b\",}");
        QTest::newRow("bytes after the object") << QByteArray("{\"a\": \"b\"} x");
        QTest::newRow("array") << QByteArray("[\"a\", \"b\"]");
        QTest::newRow("cut short") << QByteArray("{\"a\": \"b");
        QTest::newRow("nothing") << QByteArray();
    }

    void fileTextsReadAsJsonDoes()
    {
        QFETCH(QByteArray, bytes);
        QHash<QString, QString> expected;
        const QJsonObject json = QJsonDocument::fromJson(bytes).object();
        for (auto it = json.constBegin(); it != json.constEnd(); ++it)
            expected.insert(it.key(), it.value().toString());
        QCOMPARE(Lang::catalogueFileTexts(bytes), expected);
    }

    // The shipped files themselves, escapes and all, as QJsonDocument reads them.
    void everyCatalogueFileReadsAsJsonDoes()
    {
        const QDir folder(QStringLiteral(":/lang/module"));
        const QStringList names = folder.entryList({QStringLiteral("*.json")}, QDir::Files);
        QVERIFY(!names.isEmpty());
        for (const QString &name : names) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QHash<QString, QString> expected;
            const QJsonObject json = QJsonDocument::fromJson(bytes).object();
            for (auto it = json.constBegin(); it != json.constEnd(); ++it)
                expected.insert(it.key(), it.value().toString());
            QVERIFY2(Lang::catalogueFileTexts(bytes) == expected, qPrintable(name));
        }
    }

    void everyUsedKeyIsInEveryCatalogue()
    {
        QSet<QString> keys = literalKeysInSources();
        QVERIFY2(!keys.isEmpty(), "no Lang::txt call found: is STRAVON_SOURCE_DIR set?");
        // Navigation titles are keys too: the shell translates them.
        app::appendModules();
        app::recordNavigationOrder();
        ModuleManager::prepare(app::runOptions());
        for (const auto &module : ModuleManager::extraModule()) {
            // A section heading shows its title's text, an entry the text of "m_" + title.
            for (const auto &entry : module->mainNavButonlari())
                keys.insert(entry.isTitle ? entry.title : QStringLiteral("m_") + entry.title);
            // The member profile labels its buttons with "n_" + title.
            for (const auto &button : module->aboneProfilButtonlari())
                keys.insert(QStringLiteral("n_") + button.title);
        }
        keys.remove(QStringLiteral("para")); // answered through "TL"
        for (const QString &language : kLanguages) {
            const auto catalogue = Lang::catalogue(language);
            QVERIFY2(!catalogue.isEmpty(), qPrintable(language));
            QStringList missing;
            for (const QString &key : std::as_const(keys)) {
                if (catalogue.value(key).trimmed().isEmpty())
                    missing.append(key);
            }
            missing.sort();
            QVERIFY2(missing.isEmpty(),
                     qPrintable(language + QStringLiteral(" lacks: ") + missing.join(u", ")));
        }
    }

    // Stored values were shown as they came ("Tür: lesson", "barbell", "nakit", "kolay", the
    // lead status "yeni"): each module shows them through its value tables, and every key of
    // every table has a text in every language.
    void valueKeysAreInEveryCatalogue()
    {
        app::appendModules();
        app::recordNavigationOrder();
        ModuleManager::prepare(app::runOptions());
        QList<ValueKeys> tables;
        for (const auto &module : ModuleManager::extraModule())
            tables.append(module->valueKeyTables());
        QVERIFY2(tables.size() >= 5, "the modules declare no value tables");
        for (const QString &language : kLanguages) {
            const auto catalogue = Lang::catalogue(language);
            QStringList missing;
            for (const ValueKeys &table : std::as_const(tables)) {
                QVERIFY2(!table.keys.isEmpty(), qPrintable(table.field));
                for (const auto &[value, key] : table.keys) {
                    if (catalogue.value(key).trimmed().isEmpty())
                        missing.append(key + QStringLiteral(" (") + table.field +
                                       QStringLiteral(": ") + value + u')');
                }
            }
            missing.sort();
            QVERIFY2(missing.isEmpty(),
                     qPrintable(language + QStringLiteral(" lacks: ") + missing.join(u", ")));
        }
        // A value the tables know shows its text; one they do not shows as it came.
        QVERIFY(Lang::load(QStringLiteral("en")));
        const ValueKeys types{QStringLiteral("test"),
                              {{QStringLiteral("lesson"), QStringLiteral("anasayfa")}}};
        QCOMPARE(types.text(QStringLiteral("Lesson")), Lang::txt(QStringLiteral("anasayfa")));
        QCOMPARE(types.text(QStringLiteral("workshop")), QStringLiteral("workshop"));
        QCOMPARE(types.text(QString()), QString());
    }

    // A named route's title is shown as it stands (the home buttons, the pushed page's bar), so
    // it must already be a text: a title that is a catalogue key showed the raw key.
    void namedRouteTitlesAreTexts()
    {
        QVERIFY(Lang::load("tr"));
        app::appendModules();
        app::recordNavigationOrder();
        ModuleManager::prepare(app::runOptions());
        const auto catalogue = Lang::catalogue(QStringLiteral("tr"));
        QStringList raw;
        for (const auto &module : ModuleManager::extraModule()) {
            for (const auto &route : module->namedRouterList()) {
                const QString text = catalogue.value(route.title);
                if (!route.title.isEmpty() && !text.isEmpty() && text != route.title)
                    raw.append(module->moduleName() + QLatin1Char('/') + route.name +
                               QLatin1Char('=') + route.title);
            }
        }
        QVERIFY2(raw.isEmpty(), qPrintable(raw.join(u", ")));
    }

    void cataloguesHoldTheSameKeys()
    {
        const auto turkish = Lang::catalogue("tr");
        for (const QString &language : kLanguages) {
            const auto other = Lang::catalogue(language);
            QCOMPARE(QSet<QString>(other.keyBegin(), other.keyEnd()),
                     QSet<QString>(turkish.keyBegin(), turkish.keyEnd()));
        }
    }

    // Each area and module keeps its keys in its own file; a key defined twice would let the
    // file that sorts last silently replace the other's text.
    void noKeyIsDefinedInTwoFiles()
    {
        for (const QString &language : kLanguages) {
            const QStringList duplicates = Lang::duplicateKeys(language);
            QVERIFY2(duplicates.isEmpty(),
                     qPrintable(language + QStringLiteral(": ") + duplicates.join(u"; ")));
        }
    }

    // Figures one screen shows side by side need texts a reader can tell apart: the till's
    // customer row shows the account balance above the wallet credit.
    void figuresShownTogetherReadDifferently_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("keys");
        const QList<std::pair<const char *, QStringList>> screens{
            {"till customer row", {"bakiye", "kredi"}},
            {"till account figures", {"bakiye", "sanal_kredi"}},
        };
        for (const QString &language : kLanguages) {
            for (const auto &[screen, keys] : screens)
                QTest::addRow("%s %s", qPrintable(language), screen) << language << keys;
        }
    }

    void figuresShownTogetherReadDifferently()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, keys);
        const auto catalogue = Lang::catalogue(language);
        QHash<QString, QString> keyOfText;
        for (const QString &key : std::as_const(keys)) {
            const QString text = catalogue.value(key).trimmed();
            QVERIFY2(!text.isEmpty(), qPrintable(key));
            const QString other = keyOfText.value(text);
            QVERIFY2(other.isEmpty(), qPrintable(other + QStringLiteral(" and ") + key +
                                                 QStringLiteral(" both read ") + text));
            keyOfText.insert(text, key);
        }
    }

    void savedLanguage()
    {
        QCOMPARE(QCoro::waitFor(LanguageService::getSavedLanguage()), QStringLiteral("tr"));
        QCOMPARE(AppContext::instance().appLangCode, QStringLiteral("tr"));
        QCoro::waitFor(LanguageService::saveLanguage("ar"));
        QCOMPARE(AppContext::instance().preferences().value("selected_language").toString(),
                 QStringLiteral("ar"));
        QCOMPARE(QCoro::waitFor(LanguageService::getSavedLanguage()), QStringLiteral("ar"));
    }

    // The chosen language, at start as on a switch, writes dates and reads in its direction,
    // whatever the machine's own locale; a language without texts changes nothing.
    void applyingALanguageSetsLocaleAndDirection()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QStringLiteral("en")));
        const QDate leapDay(2024, 2, 29);
        QVERIFY(LanguageService::apply(QStringLiteral("tr")));
        QCOMPARE(QLocale().toString(leapDay, QStringLiteral("d MMMM")),
                 QString::fromUtf8("29 Şubat"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QVERIFY(LanguageService::apply(QStringLiteral("ar")));
        QCOMPARE(QLocale().language(), QLocale::Arabic);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QVERIFY(!LanguageService::apply(QStringLiteral("xx")));
        QCOMPARE(QLocale().language(), QLocale::Arabic);
        QVERIFY(LanguageService::apply(QStringLiteral("tr")));
        QLocale::setDefault(before);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Qt's own texts follow the chosen language where the system has Qt's catalogue of it (tr,
    // en, ar; none for az, which keeps Qt's English), at start as on a switch: a standard
    // button already shown is worded anew, as is the file dialog.
    void qtOwnTextsFollowTheLanguage()
    {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QFileDialog files;
        const auto lookIn = [&files] {
            auto *label = files.findChild<QLabel *>(QStringLiteral("lookInLabel"));
            return label ? label->text() : QString();
        };
        const struct
        {
            const char *code;
            const char *cancel;
            const char *lookIn;
        } cases[] = {
            {"tr", "İptal", "Arama konumu:"},
            {"ar", "\u0623\u0644\u063A\u0650", "\u0627\u0639\u062B\u0631 \u0641\u064A:"},
            {"az", "Cancel", "Look in:"},
            {"en", "Cancel", "Look in:"},
            {"tr", "İptal", "Arama konumu:"},
        };
        for (const auto &c : cases) {
            const QString code = QLatin1String(c.code);
            QVERIFY(LanguageService::apply(code));
            QCoreApplication::processEvents();
            QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'),
                     QString::fromUtf8(c.cancel));
            QCOMPARE(lookIn().remove(u'&'), QString::fromUtf8(c.lookIn));
        }
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void rightToLeft_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("AR") << "AR" << true;
        QTest::newRow("fa") << "fa" << true;
        QTest::newRow("ku") << "ku" << true;
        QTest::newRow("tr") << "tr" << false;
        QTest::newRow("en") << "en" << false;
    }
    void rightToLeft()
    {
        QFETCH(QString, code);
        QFETCH(bool, rtl);
        QCOMPARE(LanguageService::isRTLLanguage(code), rtl);
    }

    void languageFlags_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("flag");
        QTest::newRow("tr") << "tr" << QString::fromUtf8("\U0001F1F9\U0001F1F7");
        QTest::newRow("EN") << "EN" << QString::fromUtf8("\U0001F1EC\U0001F1E7");
        QTest::newRow("ru") << "ru" << QString::fromUtf8("\U0001F1F7\U0001F1FA");
        QTest::newRow("az") << "az" << QString::fromUtf8("\U0001F1E6\U0001F1FF");
        QTest::newRow("ar") << "ar" << QString::fromUtf8("\U0001F1F8\U0001F1E6");
        QTest::newRow("fa") << "fa" << QString::fromUtf8("\U0001F1EE\U0001F1F7");
        QTest::newRow("xx") << "xx" << QString::fromUtf8("\U0001F3F3\uFE0F");
    }
    void languageFlags()
    {
        QFETCH(QString, code);
        QFETCH(QString, flag);
        QCOMPARE(SettingController::getLanguageFlag(code), flag);
    }

    void serverUrl_data()
    {
        QTest::addColumn<QString>("serverUrl");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no port") << "https://app.example.test"
                                 << "https://app.example.test/parse";
        QTest::newRow("port") << "http://127.0.0.1:1337"
                              << "http://127.0.0.1:1337";
        QTest::newRow("no scheme") << "localhost"
                                   << "localhost/parse";
    }
    void serverUrl()
    {
        QFETCH(QString, serverUrl);
        QFETCH(QString, expected);
        AppContext::instance().serverUrl = serverUrl;
        AppContext::instance().serverPath = "parse";
        QCOMPARE(SettingController::getServerUrl(), expected);
    }

    void automaticLoginSettingsReplaceTheDeployment()
    {
        QSettings &prefs = AppContext::instance().preferences();
        prefs.setValue("pelvaro_auto_login", true);
        prefs.setValue("pelvaro_l_a_url", "http://127.0.0.1:9000");
        prefs.setValue("pelvaro_l_salon_adi", "Kulüp");
        QCoro::waitFor(SettingController::initFirstRun());
        const AppContext &c = AppContext::instance();
        QCOMPARE(c.serverUrl, QStringLiteral("http://127.0.0.1:9000"));
        QCOMPARE(c.serverPath, QString());
        QCOMPARE(c.clubName, QString::fromUtf8("Kulüp"));
        QCOMPARE(c.mediaServerUrl, QStringLiteral("http://127.0.0.1:9000/storage"));
    }

    void supportedLocalesAreLowerCase()
    {
        AppContext::instance().langList = {"TR", "az"};
        QCOMPARE(SettingController::getSupportedLocales(), QStringList({"tr", "az"}));
    }

private:
    std::optional<FreshContext> m_context;
};

QTEST_MAIN(TestLang)
#include "tst_lang.moc"
