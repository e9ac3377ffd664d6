#pragma once

// `YeniIlan`: the page on which reception records a new lost-property notice: its type, a
// description of at least 10 characters and, when wanted, a picture or document uploaded into
// the module's own folder. The save button follows the form; a tap during a save is ignored, so
// a double tap stores one notice. A stored notice closes the page with true; a refused one
// keeps every entry.

#include "widget/layout/entry_page.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace widget {
class SButton;
class SDropDown;
class StorageUploadWidget;
} // namespace widget

namespace kayipesya {

class KayipEsyaNotifier;

class YeniIlan final : public QWidget
{
    Q_OBJECT
public:
    //! Starts loading the first page of notices at once (the save waits for it).
    explicit YeniIlan(QWidget *parent = nullptr);

    KayipEsyaNotifier *notifier() const { return m_notifier; }
    //! What a tap on the save button does.
    void save();
    bool isSaving() const { return m_saving; }

    QPlainTextEdit *descriptionField() const { return m_description; }
    widget::SDropDown *typeField() const { return m_type; }
    widget::SButton *saveButton() const { return m_save; }
    QLabel *descriptionError() const { return m_descriptionError; }
    widget::StorageUploadWidget *upload() const { return m_upload; }

private:
    static QCoro::Task<> runSave(QPointer<YeniIlan> self);
    void follow();
    QWidget *typeCard();
    QWidget *descriptionCard();
    QWidget *fileCard();

    KayipEsyaNotifier *m_notifier;
    widget::EntryPage m_frame;
    widget::SDropDown *m_type = nullptr;
    QWidget *m_typePanel = nullptr;
    QHash<QString, QLabel *> m_typeIcons;
    QLabel *m_typeLabel = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QLabel *m_descriptionError = nullptr;
    widget::StorageUploadWidget *m_upload = nullptr;
    QLabel *m_fileName = nullptr;
    widget::SButton *m_save = nullptr;
    bool m_saving = false;
};

} // namespace kayipesya
