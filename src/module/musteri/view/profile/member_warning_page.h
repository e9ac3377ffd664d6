#pragma once

// The member profile's warning page: one free text that staff keep about a member.

#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/musteri/api/musteri_provider.h"
#include "module/musteri/view/widget/customer_form_parts.h"

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SButton;
class TextController;
} // namespace widget

namespace musteri {

//! The state of the warning page: the text, the load outcome and the server calls.
class UserUyariNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! Shows a short message in a colour (the theme's primary one when none).
    using MessageCallback = std::function<void(const QString &, std::optional<QColor>)>;

    explicit UserUyariNotifier(QObject *parent = nullptr);

    //! The warning text shown on the page.
    widget::TextController *textController() const { return m_text; }
    //! Shared with the calls under way, which may outlive the page.
    std::shared_ptr<CustomerApi> api = std::make_shared<CustomerApi>();
    QString userId;
    //! The message of the last failed load; empty once a load succeeded.
    QString loadError;

    //! True once the stored warning was read: saving before that would overwrite the stored
    //! text with an input that never showed it.
    bool canSave() const { return m_loaded && loadError.isEmpty(); }
    //! Unset: nothing is shown.
    void setMessageCallback(MessageCallback callback) { m_message = std::move(callback); }

    //! Stores the member's id and loads the warning.
    QCoro::Task<> init(QString memberId);
    //! Reads the stored warning into the text; a failure is kept in `loadError`.
    QCoro::Task<> loadData();
    //! Stores `text` exactly as typed. On success the stored text is read again; on failure the
    //! typed text stays for another try. Refused without a successful load.
    QCoro::Task<core::RestResult> update(QString text);

private:
    void showMessage(const QString &text, std::optional<QColor> color);

    widget::TextController *m_text;
    bool m_loaded = false;
    MessageCallback m_message;
};

//! `UserUyariGuncelle`: a spinner while busy, the load error with a retry, else the warning
//! editor with its save button.
class UserUyariGuncelle : public QWidget
{
    Q_OBJECT
public:
    explicit UserUyariGuncelle(const core::ServerRecord &member, QWidget *parent = nullptr);
    ~UserUyariGuncelle() override;

    UserUyariNotifier *notifier() const { return m_notifier; }
    QPlainTextEdit *editor() const { return m_editor; }
    widget::SButton *saveButton() const { return m_save; }
    //! The retry of a failed load; null while none is shown.
    QWidget *retryButton() const { return m_error ? m_error->retryButton() : nullptr; }
    bool isShowingSpinner() const;
    bool isShowingContent() const;
    //! What the save button does: stores the editor's text.
    QCoro::Task<> save();

private:
    void sync();

    UserUyariNotifier *m_notifier;
    QStackedWidget *m_stack;
    QWidget *m_spinnerPage;
    QWidget *m_contentPage;
    QWidget *m_errorPage;
    std::unique_ptr<LoadErrorSlot> m_error;
    QPlainTextEdit *m_editor;
    widget::SButton *m_save;
};

} // namespace musteri
