#pragma once

// What the special-code, template and item pages share: a record without a name shown as
// "bilinmeyen" but edited as empty, the name field, the question before a delete, the lists'
// common behaviour and cards, the figures or header with the add button above the list, the
// search and empty panels, the form's lead and save glyph.

#include "module/evraktakip/view/pages/widgets/kayit_sayilari.h"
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
//! The three figures of `captions` above the list, counted over `loaded` at once and after
//! every change, with their add button when there is one.
void addFigures(recordlist::RecordListPage &page, const KayitSayilari::Captions &captions,
                std::shared_ptr<const LoadedRecords> loaded);
//! The outlined `search`; while it hides every record, `noHitsKey` with
//! "farkli_anahtar_kelimeler_deneyin".
void addOutlinedSearch(recordlist::RecordListPage &page, recordlist::SearchBox search,
                       const QString &noHitsKey);
//! The empty panel framed at the top, `noteKey` under its text.
void setFramedEmptyPanel(recordlist::RecordListPage &page, const QString &noteKey);
//! The form's lead (`addLead` or `editLead`) and its save glyph (save, update), as it opens.
void leadsForms(recordlist::RecordListPage &page, const QString &addLead, const QString &editLead);

} // namespace evraktakip
