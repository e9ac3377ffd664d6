#pragma once

// The document templates and one template's items as record-list pages. The templates: every
// page of them (the search text of the box goes with each load), the three figures with the
// add button, the search over names and descriptions, a tap that opens the template's items.
// The items: the template's header with the count and the add button, the search, the form
// (name, description, special code, alert and validity days).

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

//! The template list ("sablonListePage") over the server's calls, those `calls` has in their
//! place, its first load started: the figures with "sablon_ekle", the search (its text kept for
//! the next load), the empty panels; a tap on a template opens its items.
recordlist::RecordListPage *createSablonListePage(recordlist::Calls calls = {});

//! The items page of `sablon` ("sablonDetayPage"), likewise: the template's header (name,
//! description, the item count, the add button), the search, the empty panels; the special codes
//! the form offers load (every page) beside the items.
recordlist::RecordListPage *createSablonDetayPage(QJsonObject sablon, recordlist::Calls calls = {});

} // namespace evraktakip
