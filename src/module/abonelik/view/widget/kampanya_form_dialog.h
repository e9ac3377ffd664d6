#pragma once

// `KampanyaFormDialog`: the create and edit form of a package campaign over the campaigns
// notifier's form. Saving checks the form (the reason shows beside its input), asks for
// confirmation and waits for the server: an accepted save closes the dialog; a refused one keeps
// it open with everything typed and the server's words.

#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QPointer>

class QLabel;
class QPushButton;
class QToolButton;

namespace widget {
class SCheckbox;
class SDateInput;
class SDropDown;
class STextInput;
} // namespace widget

namespace abonelik {

class AbonelikKampanyalariNotifier;
enum class KampanyaInput;

//! The campaign form. `isUpdate`: edits the notifier's `objectId`, else creates a campaign.
class KampanyaFormDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    KampanyaFormDialog(QWidget *window, AbonelikKampanyalariNotifier *notifier, bool isUpdate);

    bool isUpdate() const { return m_isUpdate; }
    QLabel *titleLabel() const { return m_title; }
    widget::STextInput *nameInput() const { return m_nameInput; }
    widget::STextInput *descriptionInput() const { return m_descriptionInput; }
    widget::SCheckbox *allTimeSwitch() const { return m_allTime; }
    QWidget *datesBox() const { return m_dates; }
    widget::SDateInput *startInput() const { return m_start; }
    widget::SDateInput *expiryInput() const { return m_expiry; }
    widget::SDropDown *kindChoice() const { return m_kind; }
    QWidget *percentBox() const { return m_percentBox; }
    QWidget *amountBox() const { return m_amountBox; }
    widget::STextInput *percentInput() const { return m_percentInput; }
    widget::STextInput *amountInput() const { return m_amountInput; }
    //! The reason shown beside an input; hidden while there is none.
    QLabel *inputError(KampanyaInput input) const;
    //! The server's refusal, above the save button.
    QLabel *formError() const { return m_formError; }
    QPushButton *saveButton() const { return m_save; }
    QToolButton *closeButton() const { return m_close; }
    //! True while an accepted confirmation waits for the server.
    bool isSaving() const { return m_saving; }

    //! What the save button does.
    QCoro::Task<> save();

    //! Closes without saving, except while a save waits for the server.
    void reject() override;

private:
    void showSections();
    void hideErrors();
    void setSaving(bool saving);

    QPointer<AbonelikKampanyalariNotifier> m_notifier;
    bool m_isUpdate;
    QLabel *m_title = nullptr;
    QToolButton *m_close = nullptr;
    widget::STextInput *m_nameInput = nullptr;
    widget::STextInput *m_descriptionInput = nullptr;
    widget::SCheckbox *m_allTime = nullptr;
    QWidget *m_dates = nullptr;
    widget::SDateInput *m_start = nullptr;
    widget::SDateInput *m_expiry = nullptr;
    widget::SDropDown *m_kind = nullptr;
    QWidget *m_percentBox = nullptr;
    QWidget *m_amountBox = nullptr;
    widget::STextInput *m_percentInput = nullptr;
    widget::STextInput *m_amountInput = nullptr;
    QLabel *m_nameError = nullptr;
    QLabel *m_datesError = nullptr;
    QLabel *m_percentError = nullptr;
    QLabel *m_amountError = nullptr;
    QLabel *m_formError = nullptr;
    QPushButton *m_save = nullptr;
    bool m_saving = false;
};

} // namespace abonelik
