#pragma once

// `DepoIslemleriPage`: the club's warehouses as cards under the page's own title bar, each with
// its branch. Users who hold "stock-depoDuzenleme" add a warehouse to a branch, rename or move
// it, and delete it. Every list and write is a call of `DepoIslemleriApi`; the page keeps no data
// of its own. A failed load shows the error with "tekrar_dene", never "depo_bulunamadi"; a
// refused add or edit keeps its dialog open on what was typed.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "page/overlay_dialog.h"

#include <QColor>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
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
class BranchNotifier;
class SDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace stock {

//! The warehouse list and its writes. Loading is true from creation: the page starts the first
//! load as it opens.
class DepoIslemleriNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! The server calls; an empty one is the `DepoIslemleriApi` call of the same name.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> list;
        std::function<QCoro::Task<core::RestResult>(QString branch, QString name)> add{};
        std::function<QCoro::Task<core::RestResult>(QString branch, QString id, QString name)>
            update{};
        std::function<QCoro::Task<core::RestResult>(QString id)> remove{};
    };
    //! A result for the user: the text and its colour (none: the theme's primary colour).
    using MessageCallback = std::function<void(const QString &text, std::optional<QColor> color)>;

    explicit DepoIslemleriNotifier(QObject *parent = nullptr);
    void setCalls(Calls calls);

    //! The warehouses of the last successful load, sorted by `sortDepolar`.
    const QList<QJsonObject> &depolarList() const { return m_depolar; }
    //! The failed result of the last load; none after a successful one.
    const std::optional<core::RestResult> &loadFailure() const { return m_loadFailure; }
    void setMessageCallback(MessageCallback callback) { m_message = std::move(callback); }
    //! The failure message of the last refused write ("Depo Eklenirken Hata: " and the
    //! server's reason); empty after an accepted one.
    const QString &lastWriteError() const { return m_lastWriteError; }

    //! Replaces the list with the server's; a failure empties it and is kept in `loadFailure`.
    QCoro::Task<> loadDepolar();
    //! Each reports its outcome through the message callback, then reloads the list whatever
    //! happened; true when the server accepted the write.
    QCoro::Task<bool> addDepo(QString branch, QString name);
    QCoro::Task<bool> updateDepo(QString branch, QString id, QString name);
    QCoro::Task<bool> deleteDepo(QString id);

    //! Orders warehouse rows by "depoAdi" in Turkish lower case (a missing name is the empty
    //! text), compared character by character; equal names keep their order.
    static void sortDepolar(QList<QJsonObject> &rows);

private:
    QCoro::Task<bool> write(QCoro::Task<core::RestResult> call, QString success,
                            QString failurePrefix);
    void message(const QString &text, std::optional<QColor> color);

    Calls m_calls;
    QList<QJsonObject> m_depolar;
    std::optional<core::RestResult> m_loadFailure;
    MessageCallback m_message;
    QString m_lastWriteError;
    quint64 m_loadGeneration = 0;
};

//! The add (no row) and edit dialog of one warehouse: the branch drop-down and the name field.
//! "kaydet" without a branch or with a blank name says "sube_ve_depo_giriniz" and sends nothing;
//! otherwise the trimmed name goes out and the dialog waits: an accepted write closes it, a
//! refused one keeps it open on the chosen branch and the typed name with the server's reason.
class DepoDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    DepoDialog(QWidget *window, DepoIslemleriNotifier *notifier, QList<core::ServerRecord> branches,
               std::optional<QJsonObject> depo);

    QLabel *titleLabel() const { return m_title; }
    widget::SDropDown *branchDropDown() const { return m_branch; }
    widget::STextInput *nameInput() const { return m_nameInput; }
    QLabel *formError() const { return m_formError; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    const std::optional<QString> &selectedBranch() const { return m_selectedBranch; }
    //! Picks the branch as the drop-down would.
    void selectBranch(const std::optional<QString> &branchId);
    bool isSaving() const { return m_saving; }

    //! What "kaydet" does.
    QCoro::Task<> save();

private:
    void setSaving(bool saving);

    QPointer<DepoIslemleriNotifier> m_notifier;
    std::optional<QJsonObject> m_depo;
    std::optional<QString> m_selectedBranch;
    widget::TextController *m_name = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_progress = nullptr;
    widget::SDropDown *m_branch = nullptr;
    widget::STextInput *m_nameInput = nullptr;
    QLabel *m_formError = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_saving = false;
};

//! One warehouse: icon, name, branch badge and, for permitted users, edit and delete.
class DepoCard : public QWidget
{
    Q_OBJECT
public:
    DepoCard(const QJsonObject &row, bool editable, QWidget *parent = nullptr);

    const QJsonObject &row() const { return m_row; }
    QLabel *nameLabel() const { return m_name; }
    //! Null when the row has no branch name.
    QLabel *branchBadge() const { return m_badge; }
    //! Null for users without "depoDuzenleme".
    QWidget *editButton() const { return m_edit; }
    QWidget *deleteButton() const { return m_delete; }

signals:
    void editRequested(const QJsonObject &row);
    void deleteRequested(const QJsonObject &row);

private:
    QJsonObject m_row;
    QLabel *m_name = nullptr;
    QLabel *m_badge = nullptr;
    QWidget *m_edit = nullptr;
    QWidget *m_delete = nullptr;
};

//! The warehouse page with its own title bar ("depolar", back, and "depo_ekle" for permitted
//! users), a thin progress bar while loading, and the cards, the empty state or the error with
//! its retry. Takes over its notifier; `branches` (not owned) offers the branches of the dialog,
//! none: the page loads the club's branch list itself.
class DepoIslemleriPage : public QWidget
{
    Q_OBJECT
public:
    explicit DepoIslemleriPage(DepoIslemleriNotifier *notifier = nullptr,
                               widget::BranchNotifier *branches = nullptr,
                               QWidget *parent = nullptr);
    ~DepoIslemleriPage() override;

    //! Starts the first load without waiting for it.
    void start();

    DepoIslemleriNotifier &notifier() const { return *m_notifier; }
    bool canEdit() const { return m_canEdit; }
    core::PageAppBar *appBar() const { return m_appBar; }
    //! "depo_ekle"; null for users without the permission.
    QWidget *addButton() const { return m_add; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QWidget *listPanel() const { return m_list; }
    QWidget *emptyPanel() const { return m_empty; }
    QWidget *errorPanel() const { return m_error; }
    //! The "tekrar_dene" button; null while no load has failed.
    QWidget *retryButton() const { return m_retry; }
    QWidget *shownPanel() const;
    QList<DepoCard *> cards() const { return m_cards; }

    //! The add dialog (no row) or the edit dialog of `row`; completes when it closes.
    QCoro::Task<> showDepoDialog(std::optional<QJsonObject> row);
    //! Asks before deleting `row`; the delete runs on after the question has closed.
    QCoro::Task<> showDeleteDialog(QJsonObject row);

private:
    void rebuild();
    void rebuildCards();
    void rebuildError();
    QList<core::ServerRecord> branchList() const;
    void showSnackbar(const QString &text, std::optional<QColor> color);

    DepoIslemleriNotifier *m_notifier;
    QPointer<widget::BranchNotifier> m_branches;
    bool m_canEdit = false;
    core::PageAppBar *m_appBar = nullptr;
    QWidget *m_add = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_cardColumn = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QVBoxLayout *m_errorColumn = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
    QList<DepoCard *> m_cards;
};

//! The warehouse page, opened without the frame's app bar; its first load has started.
QWidget *createDepoIslemleriPage();

} // namespace stock
