#pragma once

// What one record-list settings page is made of: the fields of its form with their rules, the
// server calls, the permission that allows changes, the texts and the few hooks in which the
// pages differ. `RecordListNotifier` and `RecordListPage` do the rest the same way for all.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace recordlist {

//! One input of the add and rename form, and the record value it edits.
struct Field
{
    enum class Type {
        //! Sent trimmed.
        text,
        //! A whole number; a blank entry is 0.
        wholeNumber,
    };

    //! The record key the field shows and the value the calls receive under it.
    QString key;
    Type type = Type::text;
    //! Text key of the input's hint.
    QString hintKey;
    //! A blank entry is refused.
    bool required = false;
    //! The refusal shown under the fields for a blank entry; none refuses it silently (the form
    //! simply stays open).
    std::optional<QString> requiredKey;
    //! The refusal for an entry that is no whole number (`wholeNumber` only).
    QString invalidKey;
    //! What the rename form shows when the record has no value (a new record starts blank).
    QString missingText;
};

//! The server calls of a page. `values` holds the form's fields by key, already checked and
//! converted (texts trimmed, whole numbers as numbers). A call may throw a std::exception,
//! whose text is then shown as the server's message.
struct Calls
{
    std::function<QCoro::Task<core::RestResult>()> list{};
    std::function<QCoro::Task<core::RestResult>(QJsonObject values)> create{};
    std::function<QCoro::Task<core::RestResult>(QString id, QJsonObject values)> update{};
    std::function<QCoro::Task<core::RestResult>(QString id)> remove{};
};

//! The title and question of the delete confirmation for one record.
struct DeleteQuestion
{
    QString title;
    QString text;
};

//! How the outcome of a change reaches the user.
enum class NoticeStyle {
    //! A 1.5-second toast at the bottom: primary for a success, red for a failure.
    toast,
    //! The message dialog of a success or an error.
    dialog,
};

//! Everything that tells one record-list page from another.
struct Descriptor
{
    //! Object-name prefix of the page ("grup" gives "grupListPage").
    QString topic;
    //! Logging area, for the warning of a failed load or change.
    QString logName;
    //! Permission code of `module` that allows add, rename and delete; empty: everyone who can
    //! open the page may change it.
    QString module;
    QString permission;

    //! The form; the first field is the record's name.
    QList<Field> fields;
    Calls calls;

    // Texts, as translation keys.
    //! The back button's label; none shows the arrow alone.
    std::optional<QString> backLabelKey;
    //! The label after the count in the app bar; empty: no count.
    QString countKey;
    //! The add button and the add form's title.
    QString addKey;
    QString editTitleKey;
    //! The form's save button when adding and when renaming.
    QString saveKey = QStringLiteral("kaydet");
    QString updateKey = QStringLiteral("kaydet");
    QString emptyKey;
    //! The delete confirmation's title (see `deleteQuestion`).
    QString deleteTitleKey;
    QString addedKey;
    QString updatedKey;
    QString deletedKey;
    QString addFailedKey;
    QString updateFailedKey;
    QString deleteFailedKey;
    //! What stands between a failure text and the server's message.
    QString failureSeparator = QStringLiteral(" ");
    //! The same for a refused rename, when it differs.
    std::optional<QString> updateFailureSeparator;

    // Looks.
    //! The record icon (cards, count) and the empty panel's icon.
    QString icon;
    QString emptyIcon;
    int addButtonWidth = 160;
    //! The add button sits in the app bar's frame.
    bool framedAdd = false;
    //! A card's first row, in logical pixels.
    int rowHeight = 60;
    //! The name in the primary colour (else in the text colour).
    bool primaryName = true;
    //! Gap between the edit and the delete button.
    int buttonGap = 8;
    NoticeStyle notices = NoticeStyle::toast;
    //! Object names of the form dialog and of the form's first input.
    QString dialogName = QStringLiteral("recordFormDialog");
    //! The progress bar keeps its room while hidden, so the list never moves.
    bool busyBarKeepsRoom = true;
    //! Room above the first card, in logical pixels.
    int listTopPadding = 8;

    // Hooks.
    //! Sorts the loaded records; unset: by the Turkish-folded name, equal names in the
    //! server's order.
    std::function<void(QList<QJsonObject> &records)> sort{};
    //! A second line on the card under the name; unset: none.
    std::function<QString(const QJsonObject &record)> subtitle{};
    //! The delete confirmation; unset: the record's name quoted before "silinecek_onay" under
    //! `deleteTitleKey`.
    std::function<DeleteQuestion(const QJsonObject &record)> deleteQuestion{};
    //! Add clears the busy flag before its reload, which then runs without the progress bar.
    bool addReloadsWithoutBusy = false;
};

//! A record's name: the value of the first field ("name" when there is none), "" when missing.
QString nameOf(const Descriptor &descriptor, const QJsonObject &record);
//! A record's "objectId", a number given as its digits.
QString idOf(const QJsonObject &record);
//! The sort key of a name: Turkish letters folded to their ASCII base, case ignored.
QString sortKey(const QString &name);
//! Sorts records by the key of their names, equal keys keeping their order.
void sortByName(const Descriptor &descriptor, QList<QJsonObject> &records);

//! The typed text of a whole-number field: blank is 0, a whole number is itself, else none.
std::optional<int> readWholeNumber(const QString &text);
//! What the form shows for `field` of `record` (none: a new record).
QString fieldText(const Field &field, const std::optional<QJsonObject> &record);
//! Checks the typed texts (by field key) against the fields' rules: the refusal, or none. A
//! refusal of an empty text is refused without a word.
std::optional<QString> refusalFor(const Descriptor &descriptor, const QJsonObject &typed);
//! The values the calls receive for the typed texts; call only when `refusalFor` gave none.
QJsonObject valuesFor(const Descriptor &descriptor, const QJsonObject &typed);

} // namespace recordlist
