#pragma once

// The add and rename form of a record-list page, built from its form spec's fields.

#include "page/overlay_dialog.h"
#include "page/record_list/record_form_body.h"
#include "page/record_list/record_list_descriptor.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace widget {
class SCheckbox;
class SDropDown;
class STextInput;
struct STextInputOptions;
class TextController;
} // namespace widget

namespace recordlist {

class RecordListNotifier;

//! What a page adds to the options of one text input of the kit's form (its greatest length,
//! the number keyboard, an entry filter of its own), before the input is made.
using InputTuning = std::function<void(widget::STextInputOptions &options)>;

//! The add and rename form: one input per field of its `FormSpec`, "iptal" and the save
//! button. Saving checks the fields first (a refusal shows under them, or the form simply
//! stays for a silent one); a checked form is sent through `core::awaitedSave` and closes only
//! when the server accepts; a refusal keeps what was typed.
class RecordFormDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    //! Renames `record`, or adds one, its inputs starting from `start` where it has their keys;
    //! the text input of a field whose key `tunings` holds is made with the options it tunes.
    RecordFormDialog(QWidget *window, RecordListNotifier *notifier, FormSpec spec,
                     std::optional<QJsonObject> record,
                     std::optional<QJsonObject> start = std::nullopt,
                     const QHash<QString, InputTuning> &tunings = {});

    //! The ticks, in the order of the fields (null for any other field).
    const QList<widget::SCheckbox *> &checkboxes() const { return m_checkboxes; }
    widget::SCheckbox *checkbox(const QString &key) const;
    //! The text inputs, in the order of the fields (null for a drop-down field).
    const QList<widget::STextInput *> &inputs() const { return m_inputs; }
    //! One per field, a drop-down's holding the chosen value.
    const QList<widget::TextController *> &controllers() const { return m_controllers; }
    //! The controller of the field with `key`; null when there is none.
    widget::TextController *controller(const QString &key) const;
    //! The text input, the drop-down and the label of the own reason of the field with `key`;
    //! null where the field has none.
    widget::STextInput *input(const QString &key) const;
    widget::SDropDown *dropDown(const QString &key) const;
    QLabel *fieldError(const QString &key) const;
    QLabel *titleLabel() const { return m_title; }
    //! The page's own inputs; null on a form built from the fields.
    RecordFormBody *body() const { return m_body; }
    //! The close button beside the title; null unless the form has one.
    QWidget *closeButton() const { return m_close; }
    QLabel *refusalLabel() const { return m_refusal; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    //! True while a checked form waits for the server.
    bool isBusy() const { return m_busy; }
    //! The typed texts by field key.
    QJsonObject typed() const;

    // What one page alone changes on its form, before the form opens
    // (`RecordListPage::formOpened`).
    //! A line in bold under the title; empty: none.
    void setLead(const QString &text);
    //! A line explaining the field with `key`, between its caption and its input; empty: none.
    void setFieldNote(const QString &key, const QString &text);
    //! A close button beside the title (the framed form has one already).
    void addCloseButton();
    //! A glyph on the save button.
    void setSaveIcon(const QString &icon);
    //! While a save waits, the fields and the buttons give way to a progress indicator.
    void showBusyPanel();

    //! What the save button does.
    QCoro::Task<> save();

    //! Not while a save waits on a form whose "iptal" is then disabled: the answer would go
    //! unseen.
    void reject() override;

private:
    int fieldIndex(const QString &key) const;
    void setBusy(bool busy);
    void showRefusal(const QString &text);

    QPointer<RecordListNotifier> m_notifier;
    FormSpec m_spec;
    std::optional<QJsonObject> m_record;
    QList<widget::TextController *> m_controllers;
    QList<widget::STextInput *> m_inputs;
    QList<widget::SDropDown *> m_dropDowns;
    QList<widget::SCheckbox *> m_checkboxes;
    QList<QLabel *> m_fieldErrors;
    QWidget *m_fields = nullptr;
    QWidget *m_buttons = nullptr;
    QWidget *m_busyPanel = nullptr;
    RecordFormBody *m_body = nullptr;
    QWidget *m_close = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_refusal = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QVBoxLayout *m_column = nullptr;
    QHBoxLayout *m_titleRow = nullptr;
    QColor m_saveColor;
    bool m_busy = false;
    //! One key for every try of this form: a save sent again after a lost answer or a refusal
    //! is the same save. A form that saved closes; the next form has a key of its own.
    QString m_saveKey;
};

} // namespace recordlist
