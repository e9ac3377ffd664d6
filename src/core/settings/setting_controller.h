#pragma once

#include <QCoroTask>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace core {

//! Process-wide settings filled at start: server addresses, the club name and the locales.
class SettingController
{
public:
    static QCoro::Task<> initFirstRun();
    static QCoro::Task<> initParse();
    static QCoro::Task<> initSettings();

    //! The web server's base address plus its object-model path, unless the address has a port.
    static QString getServerUrl();
    static QStringList getSupportedLocales();
    //! The flag emoji of a language code; a white flag for codes without one.
    static QString getLanguageFlag(const QString &code);

    //! The primary REST base address of this deployment (the stand-in's address in the demo).
    static QString configuredPrimaryApiUrl();
    //! The backup REST base address ("deployment/backupApiUrl", STRAVON_BACKUP_API_URL); the
    //! primary's address when none is configured, so that a switch changes nothing.
    static QString configuredBackupApiUrl();
    //! The banner feed's address ("deployment/bannerFeedUrl", STRAVON_BANNER_FEED_URL); empty
    //! when none is configured, and then no banner is requested.
    static QString configuredBannerFeedUrl();
    //! The update manifests' base address ("deployment/updateBaseUrl", STRAVON_UPDATE_BASE_URL);
    //! empty when none is configured, and then no update check is made.
    static QString configuredUpdateBaseUrl();
    //! The click-to-chat service's base address, ending in a slash ("deployment/chatLinkBaseUrl",
    //! STRAVON_CHAT_LINK_BASE_URL); "https://wa.me/" when none is configured.
    static QString configuredChatLinkBaseUrl();
    //! The picture a work-tracking board without its own background shows
    //! ("deployment/boardBackgroundUrl", STRAVON_BOARD_BACKGROUND_URL): a stored file's name or
    //! an address; empty when none is configured, and then such a board shows its plain colour.
    static QString configuredBoardBackgroundUrl();
    //! The hosted payment page's base address, its path ending in "/api/"
    //! ("deployment/paymentLinkBaseUrl", STRAVON_PAYMENT_LINK_BASE_URL); empty when none is
    //! configured, and then no payment link address can be built.
    static QString configuredPaymentLinkBaseUrl();
    //! The pause in milliseconds between two answered rows of a spreadsheet import
    //! ("deployment/excelImportRowPauseMs", STRAVON_EXCEL_IMPORT_ROW_PAUSE_MS); 500 when none is
    //! configured or the value is not a whole number of at least 0.
    static int configuredExcelImportRowPauseMs();
    //! The storage record id every new member document carries ("deployment/evrakStorageId",
    //! STRAVON_EVRAK_STORAGE_ID); empty when none is configured.
    static QString configuredEvrakStorageId();
    //! The root address of the clubs' public web forms, ending in a slash, which the account
    //! number follows ("deployment/webFormRootUrl", STRAVON_WEB_FORM_ROOT_URL); empty when none
    //! is configured, and then no form's public page can be opened.
    static QString configuredWebFormRootUrl();
};

//! The interface language chosen by the user.
class LanguageService
{
public:
    static QCoro::Task<QString> getSavedLanguage();
    static QCoro::Task<> saveLanguage(QString code);
    static bool isRTLLanguage(const QString &code);
    //! Makes `code` the language of the running program: its texts, Qt's own texts (where the
    //! system has Qt's translations of it), the locale dates and numbers are written in, and the
    //! reading direction. False (nothing changed) when the
    //! language's texts cannot be loaded.
    static bool apply(const QString &code);
};

} // namespace core
