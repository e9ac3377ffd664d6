#pragma once

// What one record-list settings page is made of: the fields of its form with their rules, the
// server calls, the permission that allows changes, the texts and the few hooks in which the
// pages differ. `RecordListNotifier` and `RecordListPage` do the rest the same way for all.

#include "core/model/rest_result.h"
#include "page/record_list/card_look.h"
#include "page/record_list/card_order.h"
#include "page/record_list/record_form_look.h"
#include "page/record_list/record_rights.h"

#include <QColor>
#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QListView;
class QWidget;

namespace recordlist {

class CardDelegate;
struct Descriptor;
class RecordFormBody;
class RecordListPage;

//! One entry of a drop-down field: the value sent and the label shown.
struct Choice
{
    QString value;
    QString label;
};

//! One input of the add and rename form, and the record value it edits.
struct Field
{
    enum class Type {
        //! Sent trimmed.
        text,
        //! A whole number; a blank entry is 0.
        wholeNumber,
        //! A drop-down over `choices`; its value is sent as text, "" when nothing is chosen.
        choice,
        //! A tick labelled with the text of `hintKey`; sent as a bool. A record's JSON true
        //! (or `read` giving a non-empty text) starts it ticked.
        checkbox,
    };

    //! The record key the field shows and the value the calls receive under it.
    QString key{};
    Type type = Type::text;
    //! Text key of the input's hint.
    QString hintKey{};
    //! A blank entry is refused.
    bool required = false;
    //! The refusal shown under the fields for an entry the field refuses: a blank one where it
    //! is required, one that is no whole number for a `wholeNumber`; none refuses it silently
    //! (the form simply stays open).
    std::optional<QString> refusalKey{};
    //! A text is sent trimmed; false: as typed (the server judges it).
    bool trimmed = true;
    //! Text key of a caption above the input; empty: none.
    QString captionKey{};
    //! The field's own check of a filled entry, after every field's required check: the reason
    //! shown beside the field, or none. Nothing is sent while one refuses.
    std::function<std::optional<QString>(const QString &text)> check{};
    //! What the rename form starts with for a record; unset: the record's value under `key`.
    std::function<QString(const QJsonObject &record)> read{};
    //! The entries of a `choice`, read when the form opens for `record` (none: a new one). A
    //! record's value that is still not among them is kept as an extra entry under its own
    //! value, so a save never drops it unseen.
    std::function<QList<Choice>(const std::optional<QJsonObject> &record)> choices{};
    //! What a new record's entry starts with ("" for a choice: nothing chosen).
    QString initial{};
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
    //! A page that shows its records one scope at a time (a muscle group, a food category)
    //! loads the scopes first; then `listIn` loads the chosen scope's records in place of
    //! `list`. Unset: the page has no scopes.
    std::function<QCoro::Task<core::RestResult>()> scopes{};
    std::function<QCoro::Task<core::RestResult>(QString scopeId)> listIn{};
    //! A list kept in the order its cards are dragged to (`RecordListPage::keepDragOrder`, a
    //! `RecordBoard`'s lists): the list's records in their new order, as ids, a record dragged
    //! in from another list among them. A refusal puts the cards back.
    std::function<QCoro::Task<core::RestResult>(QStringList ids)> reorder{};
};

//! A page of its own that adds or edits a record in place of the form dialog
//! (`editOnPages`).
struct EditorPage
{
    //! The page; null opens nothing.
    QWidget *page = nullptr;
    //! The opened page's title (already translated); none: the page's own.
    std::optional<QString> title{};
    //! The page brings its own bar.
    bool noAppBar = false;
    //! The list loads again when the page closes; false: the page reloads it itself.
    bool reloads = true;
};

//! Makes the editor page for a record (none: a new one), given the scopes and the chosen scope.
using EditorFactory = std::function<EditorPage(const std::optional<QJsonObject> &record,
                                               const QList<QJsonObject> &scopes,
                                               const std::optional<QJsonObject> &scope)>;

//! How the outcome of a change reaches the user.
enum class NoticeStyle {
    //! A toast at the bottom (`kNoticeToastMs`): primary for a success, red for a failure.
    toast,
    //! The message dialog of a success or an error.
    dialog,
};

//! The notices of a page's loads and changes, and how they reach the user: a text per outcome, as
//! translation keys (a change's text that is no key of the catalogue is told as written). A
//! failure's text and the server's message make one notice as `format` puts them ("%1" the
//! text, "%2" the message); so do a success's text and the record's name on a page whose
//! successes name their record. A failure without a text is the server's message alone.
struct Notices
{
    //! Where one kind of notice joins its parts otherwise than `format`.
    enum class Join {
        //! A refused rename.
        updateFailure,
        //! A change whose call threw (nothing reached the server).
        thrown,
        //! A failed load, and the failure of a further list loaded beside it; without a
        //! `loadFailed` heading, a join of its own still tells a failed load as a notice (the
        //! heading, empty, and the message).
        loadFailure,
        //! A success and the record's name, on a page whose successes name their record (an
        //! add: the name sent); without it a success is its text alone.
        named,
    };

    QString added{};
    QString updated{};
    QString removed{};
    QString addFailed{};
    QString updateFailed{};
    QString removeFailed{};
    //! The heading of a failed load: told as a notice before the server's message and shown
    //! before it on the error view (after ": "); empty: the message alone, and no notice.
    QString loadFailed{};
    QString format = QStringLiteral("%1: %2");
    QMap<Join, QString> formats{};
    NoticeStyle style = NoticeStyle::toast;
    //! A refused add or rename is told under the form alone, with no notice besides (the page
    //! sets it from `FormLook::refusal`).
    bool refusalInFormOnly = false;
    //! The toast of a success; invalid: the primary colour.
    QColor successColor{};

    //! The texts a page of `topic` names after it: "<topic>_eklendi", "<topic>_guncellendi",
    //! "<topic>_silindi", "<topic>_ekleme_hata", "<topic>_guncelleme_hata", "<topic>_silme_hata";
    //! a failure and the server's message joined by a space ("%1 %2").
    static Notices ofTopic(const QString &topic);
    //! `text` and `rest` joined as `join` puts them (`format` where it has none).
    QString joined(std::optional<Join> join, const QString &text, const QString &rest) const;
};

//! An accepted change, as the source's `SourceRules::afterChange` sees it.
struct AcceptedChange
{
    enum class Kind { create, update, remove, action };
    Kind kind;
    //! The record's id; empty for an add.
    QString id;
    //! The values sent (by field key); empty for a delete.
    QJsonObject values;
    core::RestResult reply;
    //! The row of the record with `id` among the records handed over with the change, found
    //! through the records' index; -1 for an add or where none has it.
    qsizetype row = -1;
};

//! What the source does after an accepted change.
enum class AfterChange {
    //! Reloads under the busy flag.
    reload,
    //! Clears the busy flag first; the reload runs without the progress bar.
    quietReload,
    //! The change is shown on the records already loaded: nothing is reloaded.
    applied,
};

//! How a page's source (`RecordListNotifier`) reads, keeps and reloads its records.
struct SourceRules
{
    //! A change ends (its form closes) as soon as the server answered, a failed reload keeps the
    //! records loaded before it, and a refused change reloads nothing: the source of a page whose
    //! list on screen stays what it was unless the server accepted.
    static SourceRules endsAtAnswer()
    {
        return {.keepRecordsOnFailedLoad = true,
                .closeBeforeReload = true,
                .reloadAfterRefusal = false};
    }

    //! The key of a record's name, for the notices that name their record; the page sets it
    //! from its form (`Descriptor::recordNameKey`).
    QString nameKey = QStringLiteral("name");
    //! Turns each loaded element into the record the page keeps; unset: the element's object.
    std::function<QJsonObject(const QJsonValue &element)> readRecord{};
    //! What an accepted change does to the loaded records; it may change them in place
    //! (`AfterChange::applied`). Unset: a reload.
    std::function<AfterChange(QList<QJsonObject> &records, const AcceptedChange &change)>
        afterChange{};
    //! A failed reload keeps the records loaded before it (its failure is told); the error view
    //! shows only when there are none.
    bool keepRecordsOnFailedLoad = false;
    //! The records go as soon as a load starts (the first, a reload after a change or an
    //! editor page, a chosen scope): the empty list stands under the busy bar, never a card of
    //! the answer it is about to replace.
    bool clearWhileLoading = false;
    //! A change ends (and its form closes) as soon as the server answered; the reload after it
    //! runs on its own and tells its own failure.
    bool closeBeforeReload = false;
    //! A change whose call threw (nothing reached the server) reloads the list all the same.
    bool reloadAfterThrow = true;
    //! A change the server refused reloads the list all the same.
    bool reloadAfterRefusal = true;
};

//! The add and rename form (`RecordFormDialog`): its fields, the key of a record's name, the
//! add button's text (and the add form's title) and its look.
struct FormSpec
{
    QList<Field> fields{};
    QString nameKey = QStringLiteral("name");
    QString addKey{};
    FormLook look{};

    //! Checks the typed texts (by field key) against the fields' rules: the refusal, or none. A
    //! refusal of an empty text is refused without a word.
    std::optional<QString> refusalFor(const QJsonObject &typed) const;
    //! Every field whose own `check` refuses the typed texts: its index and reason, in field
    //! order.
    QList<std::pair<int, QString>> fieldRefusalsFor(const QJsonObject &typed) const;
    //! The values the calls receive for the typed texts; call only when `refusalFor` gave none.
    QJsonObject valuesFor(const QJsonObject &typed) const;
};

//! Makes the delegate that paints a page's cards (`Descriptor::cards`) for `list`, its model
//! set, which it may tune (batched layout, rows of their own heights).
using CardFactory = std::function<CardDelegate *(QListView *list)>;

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
    //! A list that nobody changes: no add button, no card buttons, no form.
    bool readOnly = false;

    //! The form; the first field is the record's name unless `nameKey` names another.
    QList<Field> fields;
    QString nameKey;
    Calls calls;

    // Texts, as translation keys.
    //! The add button (`addButton`) and the add form's title.
    QString addKey;
    QString emptyKey;
    //! What the page tells of its loads and changes.
    Notices notices;
    //! How its source reads, keeps and reloads the records.
    SourceRules source;

    // Looks.
    //! The record icon (cards, count) and the empty panel's icon.
    QString icon;
    QString emptyIcon;
    //! The widest the content over the cards and the cards grow, centred; 0: the page's width.
    int contentMaxWidth = 0;
    //! The add and rename form, and the delete confirmation.
    FormLook form;
    DeleteLook deletion;
    //! Room above the first card, in logical pixels.
    int listTopPadding = 8;

    // Hooks.
    //! The order of the cards (`RecordFilterModel`): a rule whether `a` comes before `b`, equal
    //! ones in the server's order, or the server's order itself (`asServed`); unset: by the
    //! Turkish-folded name.
    CardOrder sort{};
    //! Paints the cards: the kit's card in a look of the page's (`RecordCardDelegate::with`)
    //! or a page's own delegate (`CardFactory`). Unset: the kit's card in the default look.
    CardFactory cards{};
    //! What a card shows of its record beside the name (a second line, an accent, a badge,
    //! figures, ticks), read once per record and load and served in `CardRole`s; unset: the
    //! name alone.
    CardReader readCard{};

    //! The key of a record's name: `nameKey`, else the first field's, else "name".
    QString recordNameKey() const;
    //! A record's name (under `recordNameKey`), "" when missing.
    QString nameOf(const QJsonObject &record) const;
    //! The form the page opens: its fields, the name's key, the add's text and `form`.
    FormSpec formSpec() const;
};

//! A record's "objectId", a number given as its digits.
QString idOf(const QJsonObject &record);
//! The sort key of a name: Turkish letters folded to their ASCII base, case ignored.
QString sortKey(const QString &name);
//! Sorts records by the key of their names (under `nameKey`), equal keys keeping their order.
void sortByName(QList<QJsonObject> &records, const QString &nameKey);

//! The typed text of a whole-number field: blank is 0, a whole number is itself, else none.
std::optional<int> readWholeNumber(const QString &text);
//! What the form shows for `field` of `record` (none: a new record: the field's `initial`).
QString fieldText(const Field &field, const std::optional<QJsonObject> &record);

} // namespace recordlist
