#pragma once

#include "page/manager.h"
#include "page/overlay_dialog.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace core {

enum class LoaderDialogState { loading, success, error };

//! The modal box of `Manager::loaderDialog`: runs the operation, shows progress, then success
//! (closing itself with true) or the error with its message, "Kapat" (false) and "Tekrar Dene",
//! the card sized to the state it shows. Escape closes it in every state.
class LoaderDialog : public OverlayDialog
{
    Q_OBJECT
public:
    LoaderDialog(QWidget *window, LoaderDialogOptions options);

    LoaderDialogState state() const { return m_state; }
    std::optional<QString> errorText() const { return m_errorText; }
    //! The view of the current state; its object name is the state's key.
    QWidget *currentView() const { return m_view; }
    QPushButton *closeButton() const { return m_closeButton; }
    QPushButton *retryButton() const { return m_retryButton; }

    //! Sets the state back to loading and runs the operation again.
    void retry();

protected:
    void showEvent(QShowEvent *event) override;
    //! Escape closes the box in every state: as a tap outside where one closes it, else with
    //! false.
    void keyPressEvent(QKeyEvent *event) override;

private:
    static QCoro::Task<> run(QPointer<LoaderDialog> self);
    void setState(LoaderDialogState state);
    QWidget *buildView();

    LoaderDialogOptions m_options;
    LoaderDialogState m_state = LoaderDialogState::loading;
    std::optional<QString> m_errorText;
    std::optional<RestResult> m_result;
    bool m_started = false;
    QWidget *m_view = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_retryButton = nullptr;
};

} // namespace core
