#pragma once

// `PaymentTypesPage`: the club's income and expense types as cards; users who hold
// "odemeTipDuzenle" create, edit and delete them.

#include "core/model/server_record.h"
#include "page/overlay_dialog.h"
#include "widget/display/record_cards.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace core {
class PageAppBar;
} // namespace core

namespace widget {
class SDropDown;
class STextInput;
} // namespace widget

namespace finans {

class PaymentTypesNotifier;

//! One payment type: direction arrow, name, "gelir" or "gider", the amount and, for permitted
//! users, edit and delete.
class PaymentTypeCard : public QWidget
{
    Q_OBJECT
public:
    PaymentTypeCard(const QJsonObject &record, bool editable, QWidget *parent = nullptr);

    const QJsonObject &record() const { return m_record; }
    QLabel *amountLabel() const { return m_amount; }
    //! Null for users without the permission.
    QWidget *editButton() const { return m_edit; }
    QWidget *deleteButton() const { return m_delete; }

signals:
    void editRequested(const QJsonObject &record);
    void deleteRequested(const QJsonObject &record);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QJsonObject m_record;
    QLabel *m_amount = nullptr;
    QWidget *m_edit = nullptr;
    QWidget *m_delete = nullptr;
};

//! The create and edit form over the notifier's form. Saving checks the required fields and the
//! whole amount (its reason shows beside the field), asks for confirmation and waits for the
//! server: an accepted save closes the dialog; a refused one keeps it open with the values and
//! the server's message.
class PaymentTypeFormDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    //! `editedId` is the record being edited; none for a new one.
    PaymentTypeFormDialog(QWidget *window, PaymentTypesNotifier *notifier,
                          std::optional<QString> editedId, QList<core::ServerRecord> branches);

    widget::STextInput *nameInput() const { return m_nameInput; }
    widget::STextInput *amountInput() const { return m_amountInput; }
    QLabel *amountError() const { return m_amountError; }
    QLabel *formError() const { return m_formError; }
    widget::SDropDown *directionChoice() const { return m_direction; }
    widget::SDropDown *branchChoice() const { return m_branch; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    //! True while an accepted confirmation waits for the server.
    bool isSaving() const { return m_saving; }

    //! What the save button does.
    QCoro::Task<> save();

private:
    void setSaving(bool saving);

    QPointer<PaymentTypesNotifier> m_notifier;
    std::optional<QString> m_editedId;
    widget::STextInput *m_nameInput = nullptr;
    widget::STextInput *m_amountInput = nullptr;
    QLabel *m_amountError = nullptr;
    QLabel *m_formError = nullptr;
    widget::SDropDown *m_direction = nullptr;
    widget::SDropDown *m_branch = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_saving = false;
};

//! The payment types page. Takes over its notifier; nothing loads until `start`.
class PaymentTypesPage : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentTypesPage(PaymentTypesNotifier *notifier, QWidget *parent = nullptr);
    ~PaymentTypesPage() override;

    //! Starts the first load without waiting for it.
    void start();

    PaymentTypesNotifier &notifier() const { return *m_notifier; }
    bool canEdit() const { return m_canEdit; }
    core::PageAppBar *appBar() const { return m_appBar; }
    //! "islem_tipi_olustur"; null for users without the permission.
    QWidget *createButton() const { return m_create; }
    QProgressBar *progressBar() const { return m_progress; }
    QWidget *listPanel() const { return m_listPanel; }
    QWidget *emptyPanel() const { return m_empty; }
    QWidget *errorPanel() const { return m_error; }
    QLabel *errorLabel() const { return m_errorText; }
    QPushButton *retryButton() const { return m_retry; }
    QWidget *shownPanel() const;
    QList<PaymentTypeCard *> cards() const;

    //! The branches offered by the form; the window's branch list unless a test sets them.
    void setBranches(QList<core::ServerRecord> branches) { m_branches = std::move(branches); }
    QList<core::ServerRecord> branches() const;

    //! The form dialog: edits `record`, or creates a type when none is given.
    QCoro::Task<> showForm(std::optional<QJsonObject> record);
    //! Asks before deleting `record`.
    QCoro::Task<> confirmDelete(QJsonObject record);

private:
    void rebuild();
    void rebuildCards();
    QWidget *buildEmptyPanel();
    QWidget *buildErrorPanel();

    PaymentTypesNotifier *m_notifier;
    bool m_canEdit = false;
    std::optional<QList<core::ServerRecord>> m_branches;
    core::PageAppBar *m_appBar = nullptr;
    QWidget *m_create = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_listPanel = nullptr;
    QVBoxLayout *m_cardColumn = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QLabel *m_errorText = nullptr;
    QPushButton *m_retry = nullptr;
    widget::RecordCards<PaymentTypeCard> m_cards;
};

} // namespace finans
