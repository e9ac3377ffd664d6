#pragma once

// How a record-list page's form and its delete confirmation look and ask: the shapes the form
// dialog and the delete question read from the descriptor.

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

namespace recordlist {

class RecordFormBody;

//! The title and question of the delete confirmation for one record.
struct DeleteQuestion
{
    QString title{};
    QString text{};
};

//! A question asked before a change is sent; "no" leaves everything as it is.
struct SaveQuestion
{
    QString title{};
    QString text{};
    QString confirmText{};
    QString cancelText{};
    //! Object name of the confirmation.
    QString objectName{};
};

//! Where the server's refusal of an add or a rename is shown.
enum class FormRefusal {
    //! As a notice only.
    notice,
    //! Under the form's fields only.
    form,
    //! Both.
    noticeAndForm,
};

//! The add and rename form (`RecordFormDialog`). What one page alone changes on its form it
//! changes on the dialog itself, from `RecordListPage::formOpened`.
struct FormLook
{
    //! The add form's title where it differs from the add button (`Descriptor::addKey`).
    std::optional<QString> addTitleKey{};
    QString editTitleKey{};
    //! The save button when adding and when renaming.
    QString saveKey = QStringLiteral("kaydet");
    QString updateKey = QStringLiteral("kaydet");
    FormRefusal refusal = FormRefusal::notice;
    //! Framed as the app's framed dialogs are: the title, after an add or edit glyph, on a bar
    //! in the primary colour with a close button, and the save button in the secondary colour.
    bool framed = false;
    //! The "iptal" button, and whether it stays enabled while a save waits (false: the form
    //! cannot be dismissed then either).
    bool cancel = true;
    bool cancelWhileBusy = true;
    //! The widest the form's card grows.
    int maxWidth = 460;
    //! Object name of the form dialog.
    QString dialogName = QStringLiteral("recordFormDialog");
    //! Asked before a checked form is sent (`update`: a rename); unset or none: sent at once.
    std::function<std::optional<SaveQuestion>(bool update)> question{};
    //! A refusal of the form's own required checks is also told as a failure notice.
    bool requiredNotice = false;
    //! The page's own inputs in place of those built from the fields (the form keeps the
    //! title, the refusal, the buttons and the save); gets the record renamed, none for an add.
    std::function<RecordFormBody *(const std::optional<QJsonObject> &record)> body{};
};

//! The delete confirmation the kit asks before it deletes a record.
struct DeleteLook
{
    //! The title; `question` replaces title and text.
    QString titleKey{};
    //! Unset: the record's name quoted before "silinecek_onay" under `titleKey`.
    std::function<DeleteQuestion(const QJsonObject &record)> question{};
    //! Object name of the confirmation and the text of its confirm button.
    QString dialogName = QStringLiteral("recordDeleteDialog");
    QString confirmKey = QStringLiteral("sil");
};

} // namespace recordlist
