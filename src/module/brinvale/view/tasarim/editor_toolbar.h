#pragma once

// The bar across the top of the design editor: close, undo and redo, zoom, duplicate and
// delete, the design's JSON (shown and loaded), preview, save and the snapping switch; and the
// dialog that shows, copies and takes a design's JSON text.

#include "module/brinvale/view/tasarim/editor_controller.h"

#include <QCoroTask>
#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace brinvale::tasarim {

class EditorToolbar : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> onClose;
        std::function<void()> onShowJson;
        std::function<void()> onLoadJson;
        std::function<void()> onPreview;
        std::function<void()> onSave;
    };

    EditorToolbar(EditorController *controller, Actions actions, QWidget *parent = nullptr);

    //! While a save runs the save button is disabled.
    void setSaving(bool saving);

    QToolButton *undoButton() const { return m_undo; }
    QToolButton *redoButton() const { return m_redo; }
    QToolButton *duplicateButton() const { return m_duplicate; }
    QToolButton *deleteButton() const { return m_delete; }
    QToolButton *zoomInButton() const { return m_zoomIn; }
    QToolButton *zoomOutButton() const { return m_zoomOut; }
    QToolButton *showJsonButton() const { return m_showJson; }
    QToolButton *loadJsonButton() const { return m_loadJson; }
    //! Holds the JSON actions when the row is too narrow for their buttons.
    QToolButton *moreButton() const { return m_more; }

    //! As narrow as the row gets: the JSON actions in their menu, the switch without its name.
    QSize minimumSizeHint() const override;
    QToolButton *closeButton() const { return m_close; }
    QPushButton *previewButton() const { return m_preview; }
    QPushButton *saveButton() const { return m_save; }
    QLabel *zoomLabel() const { return m_zoomText; }
    QCheckBox *snapSwitch() const { return m_snap; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sync();
    //! The JSON buttons on the row when it is `width` wide and they fit, else in the menu.
    void fitJsonActions(int width);

    EditorController *m_controller;
    QLabel *m_snapLabel = nullptr;
    QToolButton *m_close = nullptr;
    QToolButton *m_undo = nullptr;
    QToolButton *m_redo = nullptr;
    QToolButton *m_zoomOut = nullptr;
    QToolButton *m_zoomIn = nullptr;
    QToolButton *m_zoomReset = nullptr;
    QToolButton *m_duplicate = nullptr;
    QToolButton *m_delete = nullptr;
    QToolButton *m_showJson = nullptr;
    QToolButton *m_loadJson = nullptr;
    QToolButton *m_more = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_zoomText = nullptr;
    QCheckBox *m_snap = nullptr;
};

//! The design's JSON text to read, copy, edit and apply.
class JsonDialog : public QDialog
{
    Q_OBJECT
public:
    JsonDialog(const QString &initialText, const QString &title, QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return m_text; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *closeButton() const { return m_closeButton; }
    QPushButton *applyButton() const { return m_apply; }
    //! The text applied; none when closed otherwise.
    std::optional<QString> appliedText() const { return m_result; }

    //! Opens the dialog over `context` and completes with the applied text, or none.
    static QCoro::Task<std::optional<QString>> ask(QWidget *context, QString initialText,
                                                   QString title);

private:
    QPlainTextEdit *m_text;
    QPushButton *m_copy;
    QPushButton *m_closeButton;
    QPushButton *m_apply;
    std::optional<QString> m_result;
};

} // namespace brinvale::tasarim
