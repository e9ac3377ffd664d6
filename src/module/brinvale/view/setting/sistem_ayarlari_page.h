#pragma once

#include "core/async/latest_request.h"
#include "core/module/app_module.h"
#include "module/brinvale/public/sistem_ayar_reader.h"
#include "shell/sistem_api.h"

#include <QHash>
#include <QJsonValue>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace brinvale {

//! One control of a settings section as the page's wrapper holds it: the control, or a
//! full-width progress line in its place while its setting is being saved.
class SistemAyarRow : public QWidget
{
    Q_OBJECT
public:
    SistemAyarRow(QString code, QWidget *control, bool saving, QWidget *parent = nullptr);
    const QString &code() const { return m_code; }
    void setSaving(bool saving);
    bool isSaving() const;
    QWidget *control() const { return m_control; }

private:
    QString m_code;
    QWidget *m_control;
    QStackedLayout *m_stack;
};

//! The account-wide system settings: the settings sections that modules contribute
//! (`AppModule::sistemAyarSayfasi`) as tabs, over the setting values loaded once from the server
//! and again after every save. Each section gets the four `SystemConfigCallbacks`:
//!
//! - `hasSetting(code)`: true while `code` is being saved;
//! - `readSetting(code)`: the value the server holds (`SistemAyarReader::value`);
//! - `updateSetting(code, type, value)`: saves one value, type "string" or "bool";
//! - `wrapRow(code, control)`: the control, shown as a progress line while `code` is saved.
//!
//! A save marks only its own code; the other controls stay usable. Until a load has succeeded
//! the sections are not shown: the page shows the failure with a retry instead, and nothing can
//! be saved over values it never read.
class SistemAyarlari : public QWidget
{
    Q_OBJECT
public:
    explicit SistemAyarlari(QWidget *parent = nullptr);

    //! The distinct section keys in module order, and the one shown.
    QStringList tabKeys() const { return m_tabKeys; }
    QString selectedTab() const { return m_selectedTab; }
    void selectTab(const QString &key);

    //! True until the first load has finished.
    bool isLoading() const { return m_loading; }
    //! True when no load has succeeded yet and the last one failed.
    bool loadFailed() const { return !m_everLoaded && m_loadFailed; }
    //! The number of loads that have finished (each changes the page once).
    int finishedLoads() const { return m_finishedLoads; }

    bool isSaving(const QString &code) const { return m_saving.contains(code); }
    QVariant getConfig(const QString &code) const { return m_settings.value(code); }
    //! Saves one value; ignored before a load has succeeded.
    void updateSistemConfig(const QString &code, const QString &type, const QJsonValue &value);
    //! Loads the settings again (the retry of a failed load).
    void reload();

    const core::SystemConfigCallbacks &callbacks() const { return m_callbacks; }
    //! The area that holds the selected tab's sections.
    QWidget *sectionArea() const { return m_sections; }
    QWidget *tabStrip() const { return m_strip; }

signals:
    //! A load finished, successfully or not, and the page shows its outcome.
    void loadFinished();

private:
    QCoro::Task<> load();
    QCoro::Task<> save(QString code, QString type, QJsonValue value);
    void startLoad();
    void rebuildStrip();
    void rebuildSections();
    void showSaving(const QString &code, bool saving);

    shell::SistemApi m_api;
    core::SystemConfigCallbacks m_callbacks;
    QList<core::SystemConfigPageModel> m_pages;
    QStringList m_tabKeys;
    QString m_selectedTab;
    SistemAyarReader m_settings;
    //! Codes being saved, and those whose save has ended and wait for the next load.
    QSet<QString> m_saving;
    QSet<QString> m_settled;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_everLoaded = false;
    QString m_loadError;
    int m_finishedLoads = 0;
    core::LatestRequest m_loads;
    QList<QPointer<SistemAyarRow>> m_rows;

    QWidget *m_strip;
    QHBoxLayout *m_stripRow;
    QProgressBar *m_progress;
    QScrollArea *m_scroll;
    QWidget *m_sections = nullptr;
};

//! The page of the system home page's entry "sistem_ayarlari" (opened with the app bar).
QWidget *createSistemAyarlariPage(QWidget *parent = nullptr);

} // namespace brinvale
