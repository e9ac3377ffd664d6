#pragma once

// The document templates and one template's items as record-list pages. The templates: every
// page of them (the search text of the box goes with each load), the three figures with the
// add button, the search over names and descriptions, a tap that opens the template's items.
// The items: the template's header with the count and the add button, the search, the form
// (name, description, special code, alert and validity days). Exposed for the kit's shared
// page tests.

#include "module/evraktakip/model/paged_records.h"
#include "page/record_list/record_list_descriptor.h"

#include <QJsonObject>
#include <QString>
#include <memory>

class QWidget;

namespace recordlist {
class RecordListPage;
}

namespace evraktakip {

//! What the template list keeps beside its records: every template of the latest load
//! (removed ones included) and the search text the next load sends.
struct SablonListesi
{
    std::shared_ptr<LoadedRecords> loaded = std::make_shared<LoadedRecords>();
    QString search;
};

recordlist::Descriptor sablonlarDescriptor(std::shared_ptr<SablonListesi> sablonlar);
//! The figures with "sablon_ekle", the search (its text kept for the next load), the empty
//! panels; a tap on a template opens its items.
void composeSablonlarPage(recordlist::RecordListPage &page,
                          std::shared_ptr<SablonListesi> sablonlar);
//! The template list ("sablonListePage"), its first load started.
QWidget *createSablonListePage();

//! The items of `sablon`; `codes` keeps the special codes the form offers, loaded (every page)
//! as the items load.
recordlist::Descriptor sablonKalemleriDescriptor(QJsonObject sablon,
                                                 std::shared_ptr<LoadedRecords> codes);
//! The template's header (name, description, the item count, the add button), the search, the
//! empty panels; the special codes load beside the items.
void composeSablonKalemleriPage(recordlist::RecordListPage &page, QJsonObject sablon,
                                std::shared_ptr<LoadedRecords> codes);
//! The items page of `sablon` ("sablonDetayPage"), its first load started.
QWidget *createSablonDetayPage(QJsonObject sablon);

} // namespace evraktakip
