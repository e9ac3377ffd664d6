#pragma once

// The turnstile add page and the turnstile edit page. Both keep every value in their own
// `TurnikeNotifier` (created with the page, over the branch list of the branch state at that
// moment, and gone with it) and close themselves after a successful add or basic-information
// update.
//
// The edit page has two pages, the basic information and the turnstile's pass rules, with a tab
// bar to switch between them (mouse, Tab focus and the arrow keys). The settings page is filled
// at once from the record the page was opened with, but stays closed (greyed, with a progress
// note) until the server's copy of the turnstile has arrived: nothing typed there can be
// overwritten by that copy. A limit that is not a whole number refuses the save and is named
// under its own field.

#include "core/model/server_record.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace widget {
class SButton;
class SDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace geciskontrol {

class TurnikeNotifier;

//! The add page ("yeni_turnike") over the branches of the branch state, ready to be pushed with
//! `Manager::openExtrenalPage`.
QWidget *createTurnikeEklemePage();
//! The edit page of one turnstile record (a "v3" record as the list received it), over the
//! branches of the branch state.
QWidget *createTurnikeDuzenlemePage(const QJsonObject &record);

//! The name, branch, token and update token inputs that the add page and the edit page's
//! basic-information page share.
struct TurnikeTemelInputs
{
    widget::STextInput *name = nullptr;
    widget::SDropDown *branch = nullptr;
    widget::STextInput *token = nullptr;
    widget::STextInput *updateToken = nullptr;
};

//! `TurnikeEklemePage`: adds a turnstile from a name, a branch, a token and an optional update
//! token. Object name "turnikeEklemePage".
class TurnikeEklemePage : public QWidget
{
    Q_OBJECT
public:
    //! `subeler`: the branch records the drop-down offers ("objectId", "branchName").
    explicit TurnikeEklemePage(QList<core::ServerRecord> subeler, QWidget *parent = nullptr);
    ~TurnikeEklemePage() override;

    TurnikeNotifier &notifier() const { return *m_notifier; }
    const TurnikeTemelInputs &inputs() const { return m_inputs; }
    widget::SButton *addButton() const { return m_addButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QProgressBar *progressBar() const { return m_progress; }

    //! What "turnike_ekle" does: the checks in order (name, branch, token), each refusal a
    //! toast; then the add, and on success the page closes. True when the turnstile was added.
    QCoro::Task<bool> ekle();

signals:
    //! The page asks to be closed (then leaves its route).
    void closeRequested();

private:
    void sync();
    void requestClose();

    TurnikeNotifier *m_notifier = nullptr;
    widget::TextController *m_name = nullptr;
    widget::TextController *m_token = nullptr;
    widget::TextController *m_updateToken = nullptr;
    TurnikeTemelInputs m_inputs;
    widget::SButton *m_addButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QProgressBar *m_progress = nullptr;
    bool m_adding = false;
};

//! `TurnikeDuzenlemePage`: the basic information and the pass rules of one turnstile. Object
//! name "turnikeDuzenlemePage".
class TurnikeDuzenlemePage : public QWidget
{
    Q_OBJECT
public:
    enum Tab { TemelBilgiler = 0, Ayarlar = 1 };

    //! `record`: the turnstile; `subeler`: the branch records the drop-down offers.
    TurnikeDuzenlemePage(QJsonObject record, QList<core::ServerRecord> subeler,
                         QWidget *parent = nullptr);
    ~TurnikeDuzenlemePage() override;

    TurnikeNotifier &notifier() const { return *m_notifier; }
    const QJsonObject &record() const { return m_record; }

    QTabBar *tabBar() const { return m_tabs; }
    int currentTab() const;
    void setCurrentTab(int tab);

    const TurnikeTemelInputs &inputs() const { return m_inputs; }
    widget::SButton *updateButton() const { return m_updateButton; }
    QProgressBar *progressBar() const { return m_progress; }

    //! The settings page's content: disabled until the server's copy has arrived.
    QWidget *settingsContent() const { return m_settingsContent; }
    //! The note with a spinner shown above the settings while they wait for that copy.
    QWidget *settingsWaitNote() const { return m_waitNote; }
    //! The check box of a settings key ("arkaArkayaGecisEngel", "singlePass", ...).
    QCheckBox *settingsBox(const QString &key) const { return m_boxes.value(key); }
    //! The number field of a settings key ("arkaArkayaGecisDakika", "borc_gecis_giris_limit").
    widget::STextInput *numberInput(const QString &key) const { return m_numbers.value(key); }
    //! The field's label and input together: hidden while the field's switch is off.
    QWidget *numberRow(const QString &key) const { return m_numberRows.value(key); }
    //! The error line under a number field: shown when the last save was refused for it.
    QLabel *numberError(const QString &key) const { return m_numberErrors.value(key); }
    widget::SButton *settingsButton() const { return m_settingsButton; }

    //! What "temel_bilgileri_guncelle" does: the add page's checks, then the update; on success
    //! the page closes. True when the server took the change.
    QCoro::Task<bool> temelBilgileriGuncelle();
    //! What "ayarlari_guncelle" does: saves the settings; the page stays open either way.
    QCoro::Task<bool> ayarlariGuncelle();

signals:
    //! The page asks to be closed (then leaves its route).
    void closeRequested();

private:
    QWidget *buildTemelTab();
    QWidget *buildAyarTab();
    void sync();
    void requestClose();

    QJsonObject m_record;
    QString m_objectId;
    TurnikeNotifier *m_notifier = nullptr;
    widget::TextController *m_name = nullptr;
    widget::TextController *m_token = nullptr;
    widget::TextController *m_updateToken = nullptr;
    TurnikeTemelInputs m_inputs;
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    QProgressBar *m_progress = nullptr;
    widget::SButton *m_updateButton = nullptr;
    QWidget *m_settingsContent = nullptr;
    QWidget *m_waitNote = nullptr;
    QHash<QString, QCheckBox *> m_boxes;
    QHash<QString, widget::TextController *> m_numberTexts;
    QHash<QString, widget::STextInput *> m_numbers;
    QHash<QString, QWidget *> m_numberRows;
    QHash<QString, QLabel *> m_numberErrors;
    widget::SButton *m_settingsButton = nullptr;
    //! The number field the last settings save was refused for, until it is edited.
    QString m_refusedKey;
    bool m_updating = false;
    bool m_saving = false;
};

} // namespace geciskontrol
