#pragma once

// `PaketKategorileri`: the package categories as cards under a summary panel with their count;
// users who hold "sistemPaketKategoriDuzenleme" add, rename and delete them.

#include "page/overlay_dialog.h"
#include "widget/display/record_cards.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class STextInput;
} // namespace widget

namespace abonelik {

class AbonelikKategorilerNotifier;

//! One category: its icon, its name and, for permitted users, edit and delete.
class KategoriCard : public QWidget
{
    Q_OBJECT
public:
    KategoriCard(const QJsonObject &record, bool editable, QWidget *parent = nullptr);

    const QJsonObject &record() const { return m_record; }
    QLabel *nameLabel() const { return m_name; }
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
    QLabel *m_name = nullptr;
    QWidget *m_edit = nullptr;
    QWidget *m_delete = nullptr;
};

//! The add and the rename form over the notifier's name input. "onayla" sends the name as typed
//! and waits for the server: an accepted change closes the form; a refused one keeps it open
//! with the name and the server's message.
class KategoriFormDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    //! `editedId`: the category being renamed; none for a new one.
    KategoriFormDialog(QWidget *window, AbonelikKategorilerNotifier *notifier,
                       std::optional<QString> editedId);

    widget::STextInput *nameInput() const { return m_nameInput; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *formError() const { return m_formError; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }
    //! True while a sent change waits for the server.
    bool isSaving() const { return m_saving; }

    //! What "onayla" does.
    QCoro::Task<> save();

private:
    void setSaving(bool saving);

    QPointer<AbonelikKategorilerNotifier> m_notifier;
    std::optional<QString> m_editedId;
    QLabel *m_title = nullptr;
    widget::STextInput *m_nameInput = nullptr;
    QLabel *m_formError = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_saving = false;
};

//! The categories page, opened inside the frame's app bar. Takes over its notifier; nothing
//! loads until `start`. While a load or a change runs the page is a spinner; a failed load shows
//! the error with a retry button, never an empty list.
class PaketKategorileri : public QWidget
{
    Q_OBJECT
public:
    explicit PaketKategorileri(AbonelikKategorilerNotifier *notifier, QWidget *parent = nullptr);
    ~PaketKategorileri() override;

    //! Starts the first load without waiting for it.
    void start();

    AbonelikKategorilerNotifier &notifier() const { return *m_notifier; }
    bool canEdit() const { return m_canEdit; }
    //! "paket_kategori_ekle"; null for users without the permission.
    QWidget *addButton() const { return m_add; }
    //! The number of categories in the summary panel.
    QLabel *countLabel() const { return m_count; }
    QWidget *loadingPanel() const { return m_loading; }
    QWidget *contentPanel() const { return m_content; }
    QWidget *errorPanel() const { return m_error; }
    //! The panel "tanimli_paket_kategori_bulunamadi" inside the content.
    QWidget *emptyPanel() const { return m_empty; }
    //! The retry button of the error panel; null while no load has failed.
    QWidget *retryButton() const { return m_retry; }
    QWidget *shownPanel() const;
    QList<KategoriCard *> cards() const;

    //! The add form (`record` none) or the rename form of `record`.
    QCoro::Task<> showForm(std::optional<QJsonObject> record);
    //! Asks before deleting `record`.
    QCoro::Task<> confirmDelete(QJsonObject record);

private:
    void rebuild();
    void rebuildCards();
    void rebuildError();
    QWidget *buildSummary();

    AbonelikKategorilerNotifier *m_notifier;
    bool m_canEdit = false;
    QWidget *m_add = nullptr;
    QLabel *m_count = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_error = nullptr;
    QVBoxLayout *m_errorColumn = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
    QWidget *m_empty = nullptr;
    QVBoxLayout *m_cardColumn = nullptr;
    widget::RecordCards<KategoriCard> m_cards;
};

//! The page of the all-operations entry "paket_kategorileri", opened inside the frame's app bar.
QWidget *createPaketKategorileriPage();

} // namespace abonelik
