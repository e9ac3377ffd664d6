/*
 * Resolves where the program's servers and services are, and switches the interface language.
 * Start-up runs through initFirstRun, which fills the shared AppContext from preferences,
 * environment or defaults and then has initSettings derive the media address, so the server
 * address must be final before that step. The getters for single deployment values keep no copy:
 * they look the value up at each call through deploymentValue. LanguageService separates choosing
 * from applying: saveLanguage only records the code, while apply loads the texts and sets the
 * locale, the reading direction and Qt's translator.
 */
#include "core/settings/setting_controller.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

namespace core {

namespace {

Q_LOGGING_CATEGORY(lcLanguage, "stravon.language")

AppContext &ctx()
{
    return AppContext::instance();
}

// Qt's own texts (the file dialog, the standard buttons, the text fields' menus) in the chosen
// language: Qt's catalogue of the language from the system's Qt translations, where one is
// installed (the distribution ships none for some languages; those keep Qt's English).
// Installing or removing a translator sends every widget a LanguageChange, so open dialogs
// switch too.
void applyQtTranslations(const QString &code)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    // Kept between calls so that the previous catalogue can be taken out before the next one goes
    // in. The translator is a child of the application, and the QPointer turns null if it is
    // destroyed along with it, so a later call never follows a dangling pointer.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *translator = new QTranslator(application);
    // For the code "TR" the catalogue asked for is "qtbase_tr". The previous translator is already
    // gone at this point, so a failed load leaves Qt's built-in English and not the former
    // language's texts.
    if (!translator->load(QStringLiteral("qtbase_") + code.toLower(), folder)) {
        qCInfo(lcLanguage) << "No Qt translations for" << code << "in" << folder;
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

// Deployment values: the preferences win, then the environment (scripts and tests), then the
// built-in default, which is the local stand-in server.
QString deploymentValue(const char *preferenceKey, const char *environmentKey,
                        const QString &fallback)
{
    const QString key = QString::fromLatin1(preferenceKey);
    // The test is for presence, not content: a preference stored as an empty text still wins over
    // the environment and the default. An empty environment variable, by contrast, counts as
    // unset.
    if (ctx().preferences().contains(key))
        return ctx().preferences().value(key).toString();
    const QByteArray fromEnvironment = qgetenv(environmentKey);
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    return fallback;
}

// Both letters must be upper-case A to Z, because their distance from 'A' is added straight to the
// base. 'T' and 'R' are 19 and 17 places on and give U+1F1F9 and U+1F1F7, a pair that emoji fonts
// draw as one flag.
QString regionalFlag(char first, char second)
{
    // Regional indicator symbols start at U+1F1E6 for "A".
    const char32_t pair[] = {char32_t(0x1F1E6 + (first - 'A')), char32_t(0x1F1E6 + (second - 'A'))};
    return QString::fromUcs4(pair, 2);
}
} // namespace

QCoro::Task<> SettingController::initFirstRun()
{
    AppContext &c = ctx();
    QSettings &prefs = c.preferences();
    c.serverUrl = deploymentValue("deployment/serverUrl", "STRAVON_SERVER_URL",
                                  QStringLiteral("http://127.0.0.1:8787"));
    c.serverPath =
        deploymentValue("deployment/serverPath", "STRAVON_SERVER_PATH", QStringLiteral("parse"));
    c.appId = deploymentValue("deployment/appId", "STRAVON_APP_ID", QStringLiteral("stravon"));
    // Automatic login replaces the three values resolved above, wherever they came from, so this
    // block has to follow them. A key missing here yields an empty text, not the earlier value.
    if (prefs.value(QStringLiteral("pelvaro_auto_login"), false).toBool()) {
        c.appId = prefs.value(QStringLiteral("pelvaro_l_a_id")).toString();
        c.serverUrl = prefs.value(QStringLiteral("pelvaro_l_a_url")).toString();
        c.serverPath = prefs.value(QStringLiteral("pelvaro_l_a_path")).toString();
        c.clubName = prefs.value(QStringLiteral("pelvaro_l_salon_adi")).toString();
    }
    co_await initParse();
    co_await initSettings();
}

QCoro::Task<> SettingController::initParse()
{
    // The object model keeps no local user store; it only needs the server's address, which
    // getServerUrl() derives from the values above.
    co_return;
}

QCoro::Task<> SettingController::initSettings()
{
    // Built on the bare server address and not on getServerUrl(), so the object-model path never
    // ends up in media addresses.
    ctx().mediaServerUrl = ctx().serverUrl + QStringLiteral("/storage");
    co_return;
}

QString SettingController::getServerUrl()
{
    const QString &url = ctx().serverUrl;
    if (url.count(u':') <= 1)
        return url + u'/' + ctx().serverPath;
    return url;
}

QStringList SettingController::getSupportedLocales()
{
    QStringList locales;
    for (const QString &code : ctx().langList)
        locales.append(code.toLower());
    return locales;
}

QString SettingController::getLanguageFlag(const QString &code)
{
    const QString lower = code.toLower();
    if (lower == u"tr")
        return regionalFlag('T', 'R');
    if (lower == u"en")
        return regionalFlag('G', 'B');
    if (lower == u"ru")
        return regionalFlag('R', 'U');
    if (lower == u"az")
        return regionalFlag('A', 'Z');
    if (lower == u"ar")
        return regionalFlag('S', 'A');
    if (lower == u"fa")
        return regionalFlag('I', 'R');
    // U+FE0F after the flag asks for its colour emoji form. The array has no terminating zero,
    // hence the explicit length of 2.
    const char32_t whiteFlag[] = {0x1F3F3, 0xFE0F};
    return QString::fromUcs4(whiteFlag, 2);
}

QString SettingController::configuredPrimaryApiUrl()
{
    return deploymentValue("deployment/primaryApiUrl", "STRAVON_PRIMARY_API_URL",
                           QStringLiteral("http://127.0.0.1:8787/api"));
}

QString SettingController::configuredBackupApiUrl()
{
    // The fallback is the resolved primary address, so a primary set by preference or environment
    // carries over to the backup as well.
    return deploymentValue("deployment/backupApiUrl", "STRAVON_BACKUP_API_URL",
                           configuredPrimaryApiUrl());
}

QString SettingController::configuredBannerFeedUrl()
{
    return deploymentValue("deployment/bannerFeedUrl", "STRAVON_BANNER_FEED_URL", QString());
}

QString SettingController::configuredUpdateBaseUrl()
{
    return deploymentValue("deployment/updateBaseUrl", "STRAVON_UPDATE_BASE_URL", QString());
}

QString SettingController::configuredChatLinkBaseUrl()
{
    return deploymentValue("deployment/chatLinkBaseUrl", "STRAVON_CHAT_LINK_BASE_URL",
                           QStringLiteral("https://wa.me/"));
}

QString SettingController::configuredBoardBackgroundUrl()
{
    return deploymentValue("deployment/boardBackgroundUrl", "STRAVON_BOARD_BACKGROUND_URL",
                           QString());
}

QString SettingController::configuredPaymentLinkBaseUrl()
{
    return deploymentValue("deployment/paymentLinkBaseUrl", "STRAVON_PAYMENT_LINK_BASE_URL",
                           QString());
}

int SettingController::configuredExcelImportRowPauseMs()
{
    constexpr int fallback = 500;
    const QString text = deploymentValue("deployment/excelImportRowPauseMs",
                                         "STRAVON_EXCEL_IMPORT_ROW_PAUSE_MS", QString());
    bool ok = false;
    // The conversion fails on an empty text and on one such as "2.5", which leaves `ok` false and
    // selects 500. "0" is accepted and means no pause, while "-5" converts but is turned down by
    // the range test.
    const int pause = text.trimmed().toInt(&ok);
    return ok && pause >= 0 ? pause : fallback;
}

QString SettingController::configuredEvrakStorageId()
{
    return deploymentValue("deployment/evrakStorageId", "STRAVON_EVRAK_STORAGE_ID", QString());
}

QString SettingController::configuredWebFormRootUrl()
{
    return deploymentValue("deployment/webFormRootUrl", "STRAVON_WEB_FORM_ROOT_URL", QString());
}

QCoro::Task<QString> LanguageService::getSavedLanguage()
{
    const QString code = ctx()
                             .preferences()
                             .value(QStringLiteral("selected_language"), QStringLiteral("tr"))
                             .toString();
    // Reading has a side effect: the running program's code is brought in line with the stored
    // one. The texts are not loaded here; that takes a call of apply().
    ctx().appLangCode = code;
    co_return code;
}

QCoro::Task<> LanguageService::saveLanguage(QString code)
{
    ctx().preferences().setValue(QStringLiteral("selected_language"), code);
    ctx().appLangCode = code;
    co_return;
}

// The whole code is compared, ignoring case: "AR" matches, but a code with a region such as
// "ar-EG" does not.
bool LanguageService::isRTLLanguage(const QString &code)
{
    static const QStringList rtl = {QStringLiteral("ar"), QStringLiteral("fa"),
                                    QStringLiteral("he"), QStringLiteral("ur"),
                                    QStringLiteral("ps"), QStringLiteral("ku")};
    return rtl.contains(code.toLower());
}

bool LanguageService::apply(const QString &code)
{
    // Loading comes first because it is the step that can refuse; locale, direction and translator
    // are touched only after it succeeds, so a failure leaves the former language complete.
    if (!Lang::load(code))
        return false;
    // The named routes' titles were read in the previous language.
    ctx().namedRoutesStale = true;
    // Month and day names follow the chosen language, not the machine's; figures are Western in
    // every language, Qt's editors and calendars included.
    QLocale::setDefault(Lang::locale(code));
    QGuiApplication::setLayoutDirection(isRTLLanguage(code) ? Qt::RightToLeft : Qt::LeftToRight);
    applyQtTranslations(code);
    return true;
}

} // namespace core
