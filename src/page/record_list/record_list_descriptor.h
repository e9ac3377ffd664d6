#pragma once

// What one record-list settings page is made of: the fields of its form with their rules, the
// server calls, the permission that allows changes, the texts and the few hooks in which the
// pages differ. `RecordListNotifier` and `RecordListPage` do the rest the same way for all.

#include "core/model/rest_result.h"
#include "page/record_list/card_look.h"

#include <QColor>
#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QAbstractButton;
class QListView;
class QValidator;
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
    //! The refusal shown under the fields for a blank entry; none refuses it silently (the form
    //! simply stays open).
    std::optional<QString> requiredKey{};
    //! The refusal for an entry that is no whole number (`wholeNumber` only).
    QString invalidKey{};
    //! What the rename form shows when the record has no value (a new record starts blank).
    QString missingText{};
    //! A text is sent trimmed; false: as typed (the server judges it).
    bool trimmed = true;
    //! Text key of a caption above the input; empty: none.
    QString captionKey{};
    //! The most characters the input takes; 0: no limit.
    int maxLength = 0;
    //! The input offers the numeric keyboard.
    bool numeric = false;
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
    //! What a text input lets through while typing (a rate's digits and one separator), made
    //! for the input, which owns it; it also offers the numeric keyboard. Unset: anything.
    std::function<QValidator *()> entryFilter{};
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
};

//! The buttons of the scopes in the app bar, one per scope in the server's order, labelled
//! with its "name"; the chosen one is drawn active.
struct ScopeButtons
{
    //! Object-name prefix of a button; the scope's "objectId" follows.
    QString namePrefix = QStringLiteral("recordScope_");
    int width = 150;
    //! The label's largest pixel size.
    int textSize = 14;
    //! Room around each button.
    int margin = 0;
    //! Labels in the on-secondary colour when chosen and the on-primary one otherwise; false:
    //! white on both.
    bool themedText = false;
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

//! The title and question of the delete confirmation for one record.
struct DeleteQuestion
{
    QString title;
    QString text;
};

//! A question asked before a checked form is sent; "no" keeps the form open as it is.
struct SaveQuestion
{
    QString title;
    QString text;
    QString confirmText;
    QString cancelText;
    //! Object name of the confirmation.
    QString objectName;
};

//! A further button on each card, before the edit button, for one more change of a record
//! (making it the main one). The kit's handler asks first, then sends; its outcome is told like
//! the others'. A page that takes the action over by its name
//! (`RecordListPage::takeOver(name)`) answers it itself, with a dialog of its own.
struct CardAction
{
    //! What `RecordListPage::actionTriggered` names it by.
    QString name;
    QString icon;
    //! Whether the record offers it; unset: every record.
    std::function<bool(const QJsonObject &record)> shown{};
    std::function<SaveQuestion(const QJsonObject &record)> question{};
    std::function<QCoro::Task<core::RestResult>(QString id)> call{};
    QString doneKey;
    QString failedKey;
};

//! A drop-down beside the search: the records shown are those whose `matches` accepts the chosen
//! entry's value; its empty entry (`allKey`) shows every record.
struct Filter
{
    //! The filter's key (`RecordListNotifier::setFilter`) and its drop-down's object-name suffix.
    QString key;
    QString allKey;
    QList<Choice> choices;
    std::function<bool(const QJsonObject &record, const QString &value)> matches{};
};

//! The search box over the cards: its heading and its input's hint, as translation keys.
struct SearchBox
{
    QString headingKey;
    QString hintKey;
    //! A glyph in the primary colour before the heading, and a muted line under it; empty: none.
    QString icon{};
    QString noteKey{};
    //! Drop-downs under the input, two side by side from the md width.
    QList<Filter> filters{};
    //! A red button under them, shown while a drop-down has a choice, that empties the search
    //! and every drop-down; empty: none.
    QString clearFiltersKey{};
    //! An outlined panel on the surface colour rather than the primary container.
    bool outlined = false;
};

//! The notices of a page's loads and changes: a text per outcome, as translation keys (a
//! change's text that is no key of the catalogue is told as written). A
//! failure's text and the server's message make one notice as `format` puts them ("%1" the
//! text, "%2" the message); so do a success's text and the record's name on a page whose
//! successes name their record. A failure without a text is the server's message alone.
struct NoticeTexts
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
    QString format = QStringLiteral("%1 %2");
    QMap<Join, QString> formats{};

    //! The texts a page of `topic` names after it: "<topic>_eklendi", "<topic>_guncellendi",
    //! "<topic>_silindi", "<topic>_ekleme_hata", "<topic>_guncelleme_hata", "<topic>_silme_hata".
    static NoticeTexts ofTopic(const QString &topic);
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
    //! The card action's name (`CardAction::name`); empty for the others.
    QString action;
    //! The values sent (by field key); empty for a delete.
    QJsonObject values;
    core::RestResult reply;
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

//! How the outcome of a change reaches the user.
enum class NoticeStyle {
    //! A 1.5-second toast at the bottom: primary for a success, red for a failure.
    toast,
    //! The message dialog of a success or an error.
    dialog,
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

//! How a page looks while a load runs.
enum class Loading {
    //! The busy bar under the header, over the cards, which cannot be tapped meanwhile.
    bar,
    //! The busy bar above the header.
    barOnTop,
    //! The busy bar under the header, and nothing in place of the cards.
    hidden,
};

//! What stands above the cards.
enum class Header {
    //! The page's app bar: back button, count and add button.
    appBar,
    //! Inside a frame that has its own app bar: a panel on the primary colour with the title
    //! and the add button over the record icon and the count.
    summary,
    //! Nothing but the page's own panel (`Descriptor::above`) and under it the add button across
    //! the content's width, for pages inside a frame's own app bar.
    none,
};

//! An add button of the page's own panel: the kit opens the add form with it, and shows it and
//! its holder only to those who may add.
struct PanelAdd
{
    QAbstractButton *button = nullptr;
    //! What hides with it (the part of the panel it stands in); null: the button alone.
    QWidget *holder = nullptr;
};

//! A panel of the page's own above the cards (a notice, figures over the records), inside the
//! content's width.
struct AbovePanel
{
    std::function<QWidget *(RecordListPage &page)> build{};
    //! Runs at every build of the list.
    std::function<void(QWidget *panel, const RecordListPage &page)> refresh{};
    //! The add button stands inside the panel instead of under it; unset: the kit's own.
    std::function<PanelAdd(QWidget *panel)> add{};
};

//! Makes the delegate that paints a page's cards (`Descriptor::cards`).
using CardFactory = std::function<CardDelegate *(QListView *list, const Descriptor &descriptor)>;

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
    //! The back button's label; none shows the arrow alone.
    std::optional<QString> backLabelKey;
    int backWidth = 120;
    //! The app bar's title; empty: none.
    QString titleKey;
    //! A refresh button in the app bar reloads the list.
    bool refreshButton = false;
    //! The title of the summary header (`Header::summary`).
    QString summaryTitleKey;
    //! The summary's title centred over an add button of `addButtonWidth` in the button's own
    //! colours, rather than at the line's start over a white one as wide as the panel.
    bool summaryCentred = false;
    //! The label after the count in the app bar; empty: no count.
    QString countKey;
    //! The add button and the add form's title.
    QString addKey;
    //! The add form's title where it differs from the add button.
    std::optional<QString> addTitleKey;
    QString editTitleKey;
    //! The form's save button when adding and when renaming.
    QString saveKey = QStringLiteral("kaydet");
    QString updateKey = QStringLiteral("kaydet");
    QString emptyKey;
    //! The empty panel's text and note while the search or the drop-downs hide every loaded
    //! record; empty: the list stands empty.
    QString noHitsKey;
    QString noHitsNoteKey;
    //! The delete confirmation's title (see `deleteQuestion`).
    QString deleteTitleKey;
    //! What the page tells of its loads and changes.
    NoticeTexts noticeTexts;
    //! How its source reads, keeps and reloads the records.
    SourceRules source;
    //! While a load or a change runs, a panel with this text and a spinner stands in place of
    //! the cards; empty: the busy bar over them.
    QString loadingKey;

    // Looks.
    //! The record icon (cards, count) and the empty panel's icon.
    QString icon;
    QString emptyIcon;
    int addButtonWidth = 160;
    //! The add button sits in the app bar's frame.
    bool framedAdd = false;
    int addButtonHeight = 40;
    //! The add button is a pill in the secondary colour among the app bar's centred items.
    bool centredAdd = false;
    NoticeStyle notices = NoticeStyle::toast;
    //! The toast of a success (invalid: the primary colour) and how long a toast stays.
    QColor successColor;
    int toastMs = 1500;
    Header header = Header::appBar;
    //! The widest the header and the cards grow, centred; 0: the page's width.
    int contentMaxWidth = 0;
    //! Under the app bar, the empty panel is framed and centred, as under the summary; its
    //! icon's size and opacity when framed.
    bool emptyFramed = false;
    //! A note under the empty panel's text, which then is a heading; empty: none.
    QString emptyNoteKey;
    int emptyIconSize = 72;
    qreal emptyIconAlpha = 0.35;
    FormRefusal formRefusal = FormRefusal::notice;
    //! The form framed as the app's framed dialogs are: its title, after an add or edit glyph,
    //! on a bar in the primary colour with a close button, and the save button in the
    //! secondary colour.
    bool formFramed = false;
    //! The form's title over its fields, and its "iptal" button (kept enabled while busy
    //! unless `formCancelWhileBusy` is false).
    bool formTitle = true;
    bool formCancel = true;
    bool formCancelWhileBusy = true;
    //! Object name of the delete confirmation and the texts of its confirm and cancel buttons.
    QString deleteDialogName = QStringLiteral("recordDeleteDialog");
    QString deleteConfirmKey = QStringLiteral("sil");
    QString deleteCancelKey = QStringLiteral("iptal");
    //! The widest the form's card grows.
    int formMaxWidth = 460;
    //! Object names of the form dialog and of the form's first input.
    QString dialogName = QStringLiteral("recordFormDialog");
    //! While a save waits, the fields and the buttons give way to a progress indicator.
    bool formBusyPanel = false;
    //! A close button beside the form's title.
    bool formCloseButton = false;
    //! The glyph on the form's save button; empty: none.
    QString formSaveIcon;
    //! A line in bold under the form's title about the record (none: a new one); unset or
    //! empty: none.
    std::function<QString(const std::optional<QJsonObject> &record)> formLead{};
    //! The page's own inputs in place of those built from `fields` (the kit keeps the title,
    //! the refusal, the buttons and the save); gets the record renamed, none for an add.
    std::function<RecordFormBody *(const std::optional<QJsonObject> &record)> formBody{};
    //! The progress bar keeps its room while hidden, so the list never moves.
    bool busyBarKeepsRoom = true;
    //! Room above the first card, in logical pixels.
    int listTopPadding = 8;
    //! The app bar's items (count, scopes) centred; false: after the back block.
    bool barItemsCentred = true;
    //! The add button is a text button with the add icon: in the app bar's right block, in the
    //! on-primary colour when `framedAdd`, or centred under the app bar with `addBelowBar`.
    bool textAdd = false;
    bool addBelowBar = false;
    //! The scopes' buttons (`Calls::scopes`), and what stands in place of the cards when the
    //! server has no scope at all (empty: the empty panel).
    ScopeButtons scopeButtons;
    QString noScopeKey;
    QString noScopeIcon;

    // Hooks.
    //! Sorts the loaded records; unset: by the Turkish-folded name, equal names in the
    //! server's order.
    std::function<void(QList<QJsonObject> &records)> sort{};
    //! The delete confirmation; unset: the record's name quoted before "silinecek_onay" under
    //! `deleteTitleKey`.
    std::function<DeleteQuestion(const QJsonObject &record)> deleteQuestion{};
    //! Asked before a checked form is sent (`update`: a rename); unset or none: sent at once.
    std::function<std::optional<SaveQuestion>(bool update)> saveQuestion{};
    //! A refusal of the form's own required checks is also told as a failure notice.
    bool requiredNotice = false;
    //! A search box over the cards, which then show the records it matches; none: no box.
    std::optional<SearchBox> search{};
    //! Whether a record matches the typed search (never empty); unset: its name contains the
    //! text, both in Unicode lower case.
    std::function<bool(const QJsonObject &record, const QString &search)> matches{};
    //! How the page looks while a load runs.
    Loading loading = Loading::bar;
    //! The loading panel (`loadingKey`) stands only while there are no records; a reload over
    //! records shows the busy bar.
    bool loadingPanelWhenEmpty = false;
    //! Paints the cards: the kit's card in a look of the page's (`RecordCardDelegate::with`)
    //! or a page's own delegate; gets the list view, its model set, which it may tune (batched
    //! layout, rows of their own heights), and the page's descriptor. Unset: the kit's card in
    //! the default look.
    CardFactory cards{};
    //! Further buttons on each card, before the edit button, in this order; none: edit and
    //! delete only.
    QList<CardAction> actions{};
    //! Whether the user may add, where it differs from the permission (administrators only);
    //! unset: who may change the records.
    std::function<bool()> mayAdd{};
    //! The page's own panel above the cards; unset: none.
    AbovePanel above{};
};

//! A record's name: the value of the first field ("name" when there is none), "" when missing.
QString nameOf(const Descriptor &descriptor, const QJsonObject &record);
//! A record's "objectId", a number given as its digits.
QString idOf(const QJsonObject &record);
//! The per-record rule of the cards' buttons: a record whose "editable" or "removable" is
//! false offers no edit or no delete (a page's `readRecord` may set them); missing: it does.
bool offersEdit(const QJsonObject &record);
bool offersRemove(const QJsonObject &record);
//! The sort key of a name: Turkish letters folded to their ASCII base, case ignored.
QString sortKey(const QString &name);
//! Sorts records by the key of their names, equal keys keeping their order.
void sortByName(const Descriptor &descriptor, QList<QJsonObject> &records);

//! The typed text of a whole-number field: blank is 0, a whole number is itself, else none.
std::optional<int> readWholeNumber(const QString &text);
//! What the form shows for `field` of `record` (none: a new record: the field's `initial`).
QString fieldText(const Field &field, const std::optional<QJsonObject> &record);
//! Checks the typed texts (by field key) against the fields' rules: the refusal, or none. A
//! refusal of an empty text is refused without a word.
std::optional<QString> refusalFor(const Descriptor &descriptor, const QJsonObject &typed);
//! Every field whose own `check` refuses the typed texts: its index and reason, in field order.
QList<std::pair<int, QString>> fieldRefusalsFor(const Descriptor &descriptor,
                                                const QJsonObject &typed);
//! The values the calls receive for the typed texts; call only when `refusalFor` gave none.
QJsonObject valuesFor(const Descriptor &descriptor, const QJsonObject &typed);

} // namespace recordlist
