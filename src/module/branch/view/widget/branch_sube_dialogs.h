#pragma once

#include "module/branch/model/branch_sube_model.h"
#include "page/overlay_dialog.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <functional>
#include <optional>

class QPushButton;
class QScrollArea;

namespace widget {
class STextInput;
class TextController;
} // namespace widget

namespace branch {

class BranchSubeNotifier;

//! Shows a translated text as a snack bar on the page: on `color`, or the primary colour.
using SnackbarFunction = std::function<void(const QString &key, std::optional<QColor> color)>;

//! The form of the create and edit dialogs: a modal card that a tap outside does not close,
//! 500 wide, with one text field per branch value.
class SubeFormDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    //! The controller of a field by its value name ("branchCode", "salonKapasitesi", ...); null
    //! for a field the dialog does not have.
    widget::TextController *field(const QString &name) const { return m_fields.value(name); }
    widget::STextInput *input(const QString &name) const { return m_inputs.value(name); }
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *cancelButton() const { return m_cancel; }
    //! The typed values.
    SubeFormValues values() const;

protected:
    SubeFormDialog(QWidget *window, BranchSubeNotifier &notifier, SnackbarFunction snackbar,
                   const QString &titleKey, const QString &icon);
    //! Adds a field of `name` with its hint key; `numeric` and `phone` pick the keyboard,
    //! `lines` > 1 makes it multi-line.
    widget::STextInput *addField(const QString &name, const QString &hintKey,
                                 const QString &value = {}, bool numeric = false,
                                 bool phone = false, int lines = 1);
    //! The row the fields go in, in order; a pair of fields shares one row.
    QWidget *content() const { return m_content; }
    void addRow(QWidget *first, QWidget *second = nullptr);
    void addFooter(const QString &submitKey);
    //! Runs the submit's operation with the buttons disabled; closes with its answer.
    QCoro::Task<> runSubmit(std::function<QCoro::Task<bool>()> operation, QString successKey,
                            QString failureKey);
    virtual void submit() = 0;

    QPointer<BranchSubeNotifier> m_notifier;
    SnackbarFunction m_snackbar;

private:
    QWidget *m_content = nullptr;
    QScrollArea *m_scroll = nullptr;
    QHash<QString, widget::TextController *> m_fields;
    QHash<QString, widget::STextInput *> m_inputs;
    QPushButton *m_submit = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_busy = false;
};

//! The create dialog: branch and prefix code, name, banner address, description, working hours,
//! contact number and hall capacity. "olustur" wants a code and a name.
class BranchSubeOlusturDialog final : public SubeFormDialog
{
    Q_OBJECT
public:
    BranchSubeOlusturDialog(QWidget *window, BranchSubeNotifier &notifier,
                            SnackbarFunction snackbar);
    //! Opens the dialog over `context`'s window and waits until it closed.
    static QCoro::Task<> show(QWidget *context, BranchSubeNotifier &notifier,
                              SnackbarFunction snackbar);

protected:
    void submit() override;
};

//! The edit dialog of one branch: its codes as read-only text, its descriptive values prefilled.
//! "kaydet" wants a name.
class BranchSubeDuzenleDialog final : public SubeFormDialog
{
    Q_OBJECT
public:
    BranchSubeDuzenleDialog(QWidget *window, BranchSubeNotifier &notifier, QJsonObject sube,
                            SnackbarFunction snackbar);
    static QCoro::Task<> show(QWidget *context, BranchSubeNotifier &notifier, QJsonObject sube,
                              SnackbarFunction snackbar);

protected:
    void submit() override;

private:
    QJsonObject m_sube;
};

//! Waits until `dialog` is done; it is deleted afterwards.
QCoro::Task<int> execDialog(QPointer<QDialog> dialog);

} // namespace branch
