#pragma once

#include "page/manager.h"
#include "page/overlay_dialog.h"

#include <QPointer>

class QLabel;
class QScrollArea;
class QToolButton;
class QStackedWidget;

namespace core {

//! The dialog of `Manager::openDialog`: header in the mode colour, body, optional footer.
class FramedDialog : public OverlayDialog
{
    Q_OBJECT
public:
    FramedDialog(QWidget *window, DialogBodyBuilder body, DialogOptions options);

    QWidget *header() const { return m_header; }
    //! Null without `onBottomWidget`.
    QWidget *footer() const { return m_footer; }
    QWidget *body() const { return m_body; }
    QLabel *titleLabel() const { return m_title; }
    QToolButton *closeButton() const { return m_close; }
    bool isLoading() const { return m_loading; }
    //! Grows an auto-sized dialog to a body whose content changed in place (a list that grew
    //! without a rebuild), up to its largest size; it never shrinks while open.
    void fitToBody();
    //! The colour of a mode: primary, red, orange or green.
    static QColor modeColor(DialogMode mode);

protected:
    void showEvent(QShowEvent *event) override;

private:
    static QCoro::Task<> runInit(QPointer<FramedDialog> self,
                                 std::function<QCoro::Task<>()> onInit);
    void rebuild();
    //! An auto-sized dialog's scroll area asks for the whole body, up to the largest size.
    void sizeScrollToBody(QScrollArea *scroll);
    QWidget *buildHeader();
    void decorate(QWidget *part, DialogHeaderStyle style, bool isHeader) const;

    DialogBodyBuilder m_builder;
    DialogOptions m_options;
    QWidget *m_header = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_close = nullptr;
    QStackedWidget *m_bodyHolder = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_footerHolder = nullptr;
    QWidget *m_footer = nullptr;
    bool m_loading = false;
    bool m_initStarted = false;
};

} // namespace core
