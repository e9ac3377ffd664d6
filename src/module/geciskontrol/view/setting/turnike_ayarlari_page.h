#pragma once

// The settings page of one v3 turnstile: what its screen shows about the member, when it refuses
// a pass (debt, credit debt, a second pass too soon, direction), its background picture and its
// message. The page edits the turnstile record it was opened with and saves through
// `TurnstileApi::turnikeAyarGuncelle`; the rules of reading and building the settings map are
// the plain functions of model/turnike_payloads.h.

#include "module/geciskontrol/model/turnike_payloads.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QCheckBox;
class QProgressBar;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace widget {
class SButton;
class SColorPicker;
class STextInput;
class TextController;
} // namespace widget

namespace storage {
class StorageSelectWidget;
}

namespace geciskontrol {

class TurnstileApi;

//! `TurnikeAyarlari`: seven sections (media, general, back-to-back passes, debt, credit debt,
//! direction, other) over the record's "data" map, and the button "ayarlari_guncelle". A save
//! sends the map as read with the page's 26 keys on top, so keys written by the edit page's
//! settings tab survive; a number that is not a whole number refuses the save and names its
//! field. After a successful save the page closes with true; after a refusal or an error it
//! stays with the edits.
class TurnikeAyarlari final : public QWidget
{
    Q_OBJECT
public:
    //! `turnike`: the turnstile record as the list received it ("objectId", "data").
    explicit TurnikeAyarlari(QJsonObject turnike, QWidget *parent = nullptr);
    ~TurnikeAyarlari() override;

    //! The settings as edited now.
    const TurnikeAyarlariForm &form() const { return m_form; }
    //! The map a save would send now, or the field that refuses it.
    AyarPayload buildPayload() const;
    bool isSaving() const { return m_saving; }
    //! What the save button does: nothing without an "objectId" or while a save runs.
    QCoro::Task<> handleSave();

    // The controls, for tests.
    //! The checkbox of a settings key ("isimSifrele"); null for a key without one.
    QCheckBox *checkbox(const QString &key) const { return m_checkboxes.value(key); }
    //! The number field of a settings key ("entryBalanceLimit").
    widget::STextInput *numberInput(const QString &key) const { return m_numberInputs.value(key); }
    widget::STextInput *bgMediaInput() const { return m_bgMediaInput; }
    widget::STextInput *messageInput() const { return m_messageInput; }
    storage::StorageSelectWidget *storagePicker() const { return m_storagePicker; }
    //! The preview of the background picture; null while the name is empty.
    QWidget *preview() const { return m_preview; }
    //! The colour field shown now (a change of colour makes a new one).
    widget::SColorPicker *colorPicker() const;
    widget::SButton *saveButton() const { return m_saveButton; }
    QProgressBar *progressBar() const { return m_progress; }

signals:
    //! The page asks to be closed with `result` (true after a save), then leaves its route.
    void closeRequested(bool result);

private:
    void initFromTurnike(const QJsonObject &turnike);

    QWidget *buildMediaSection();
    QWidget *buildGenelAyarlar();
    QWidget *buildArkaArkayaGecis();
    QWidget *buildBorcKisitlamasi();
    QWidget *buildKrediBorcKisitlamasi();
    QWidget *buildYonKisitlamalari();
    QWidget *buildDigerAyarlar();

    //! A checkbox bound to the form's switch `field`, stored under `key`.
    QCheckBox *buildCheckbox(const QString &key, bool TurnikeAyarlariForm::*field,
                             const QString &labelKey);
    //! A label and a number field bound to the form's text `field`, stored under `key`; the
    //! two sit in one widget so they show and hide together.
    QWidget *buildNumberField(const QString &key, QString TurnikeAyarlariForm::*field,
                              const QString &labelKey, const QString &hintKey);
    QWidget *buildSectionTitle(const QString &text) const;
    QWidget *buildLabel(const QString &text) const;
    QWidget *section(const QString &objectName, const QString &titleKey, QWidget *content);

    //! Shows the controls whose switch is on; hidden ones keep their values.
    void syncDependentControls();
    void rebuildColorPicker();
    void refreshPreview();
    void setSaving(bool saving);
    void requestClose(bool result);

    QJsonObject m_turnike;
    QJsonObject m_stored; //!< "data" as read: the base every save starts from
    TurnikeAyarlariForm m_form;
    bool m_saving = false;
    std::unique_ptr<TurnstileApi> m_api;

    widget::TextController *m_bgMedia = nullptr;
    widget::TextController *m_message = nullptr;
    QHash<QString, widget::TextController *> m_numbers;

    QProgressBar *m_progress = nullptr;
    QHash<QString, QCheckBox *> m_checkboxes;
    QHash<QString, widget::STextInput *> m_numberInputs;
    widget::STextInput *m_bgMediaInput = nullptr;
    widget::STextInput *m_messageInput = nullptr;
    storage::StorageSelectWidget *m_storagePicker = nullptr;
    QWidget *m_previewHolder = nullptr;
    QPointer<QWidget> m_preview;
    QString m_previewShown;
    QTimer *m_previewDelay = nullptr;
    QVBoxLayout *m_colorHolder = nullptr;
    QPointer<widget::SColorPicker> m_colorPicker;
    widget::SButton *m_saveButton = nullptr;

    // Shown only while their switch is on.
    QWidget *m_arkaArkayaDetails = nullptr;
    QWidget *m_borcDetails = nullptr;
    QWidget *m_krediDetails = nullptr;
};

//! The settings page of the turnstile `record` (the map the turnstile list received).
QWidget *createTurnikeAyarlari(const QJsonObject &record);

} // namespace geciskontrol
