#pragma once

// What the special-code, template and item pages share: a record without a name shown as
// "bilinmeyen" but edited as empty, the name field, the question before a delete, the lists'
// common behaviour and cards, the figures or header with the add button above the list, and
// the page's set-up around the cards: the search, the empty and loading panels, the form's lead
// and save glyph.

#include "page/record_list/record_form_look.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_search_box.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>

class QPushButton;

namespace recordlist {
struct Descriptor;
class RecordListPage;
} // namespace recordlist

namespace evraktakip {

struct LoadedRecords;

//! The record as the cards show it: without a name, the text of "bilinmeyen", remembered as
//! "nameMissing" so that the form starts empty.
QJsonObject shownWithName(QJsonObject record);
//! The name the form starts with ("" for a record shown without one).
QString editedName(const QJsonObject &record);
//! The form's required name: `hintKey` in the empty field, `captionKey` over it; a blank name is
//! refused with `emptyKey`, a too short one with `shortKey`.
recordlist::Field nameField(const QString &hintKey, const QString &captionKey,
                            const QString &emptyKey, const QString &shortKey);
//! What the lists do alike: a change is done once the server accepted it (the form closes and
//! the success is told; notices "%1: %2" for 3 seconds); a reload that fails after it tells its
//! own failure with the retry and keeps the records shown, and a refusal reloads nothing; the
//! records as served, a nameless one shown with "bilinmeyen"; outlined cards with the "aktif"
//! badge and `subtitle` under the name.
void evrakListBehaviour(recordlist::Descriptor &d,
                        std::function<QString(const QJsonObject &record)> subtitle);
//! The question before a delete: `titleKey`, and the text of `questionKey`, the name in double
//! quotes and a question mark.
recordlist::DeleteQuestion deleteQuestion(const QString &titleKey, const QString &questionKey,
                                          const QJsonObject &record);
//! `add` asks `page` to add and is its add button.
void useAddButton(recordlist::RecordListPage &page, QPushButton *add);

//! The figures over a list: every record (with the total's glyph), the active ones and the
//! removed ones, with the add button's key (empty: none).
struct FigureCaptions
{
    QString total;
    QString active;
    QString removed;
    QString add;
    QString icon;
};
//! The figures of `captions` above the list ("evrakKayitSayilari"), counted over `loaded` at
//! once and after every change, with their add button when there is one.
void addFigures(recordlist::RecordListPage &page, const FigureCaptions &captions,
                std::shared_ptr<const LoadedRecords> loaded);

//! The set-up of a list page around its cards.
struct EvrakListSetup
{
    //! Outlined; while it hides every record, `noHitsKey` with
    //! "farkli_anahtar_kelimeler_deneyin".
    recordlist::SearchBox search;
    QString noHitsKey;
    //! The empty panel framed at the top, this note under its text.
    QString emptyNoteKey;
    //! The text under the spinner of the first load; empty: the kit's loading look.
    QString loadingKey;
    //! The form's lead as it opens to add and to edit; its save glyph is save, then update.
    QString addLeadKey;
    QString editLeadKey;
};
void composeEvrakList(recordlist::RecordListPage &page, EvrakListSetup setup);

} // namespace evraktakip
