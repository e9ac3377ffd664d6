#pragma once

// The club's turnstile lists as record-list pages: the technical-service list and the club's own
// overview (`view/list/turnikeler_page.h` holds their cards and page factories).

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "page/record_list/record_list_page.h"

#include <QCoroTask>
#include <QList>
#include <functional>
#include <optional>

namespace geciskontrol {

//! What a list page shows and offers.
enum class TurnikeListVariant {
    //! The technical list: tokens, add (administrators), edit and delete (permission), web panel.
    teknikServis,
    //! The overview: figures, and the settings page per turnstile.
    musteriAyarlari,
};

//! The list page of `variant` over the server's turnstile interface and the branch state's
//! branches.
recordlist::Descriptor turnikelerDescriptor(TurnikeListVariant variant);

//! What the page's factory adds to the kit's page of `variant`: over the cards the technical
//! notice and the add button (administrators only), or the overview's figures (nobody adds); the
//! framed empty panel with its note; the loading panel (the overview's only while there are no
//! turnstiles).
void composeTurnikelerPage(recordlist::RecordListPage &page, TurnikeListVariant variant);

//! Adding opens the add page (the list loads again after it); editing the edit page (which
//! reloads the list itself) or, on the overview, the settings page (the list loads again after
//! it); a removed turnstile opens neither.
void editsOnPages(recordlist::RecordListPage &page, TurnikeListVariant variant);
//! The technical list's delete button opens the turnstile's own delete dialog (what goes, open
//! on a refusal), naming the branch from the branch state, in place of the kit's confirmation;
//! a removed turnstile's opens nothing.
void deletesThroughDialog(recordlist::RecordListPage &page);

//! What the turnstile pages read besides the kit's calls; one left unset is the server's
//! turnstile interface's, the branches the branch state's.
struct TurnikeListInputs
{
    //! The turnstiles, as the server's list reply.
    std::function<QCoro::Task<core::RestResult>()> list{};
    std::function<QCoro::Task<core::RestResult>(QString id)> remove{};
    std::optional<QList<core::ServerRecord>> branches{};
};

//! The technical-service list ("turnike_teknik_ayar", "turnike_sistem_duzenleme") over
//! `inputs`, the kit's calls `calls` has in their place, its first load started: its own editor
//! pages and delete dialog.
recordlist::RecordListPage *createTurnikelerPage(recordlist::Calls calls = {},
                                                 TurnikeListInputs inputs = {});
//! The club's turnstile overview ("turnike_ayarlari"), as `createTurnikelerPage`.
recordlist::RecordListPage *createTurnikeAyarlariPage(recordlist::Calls calls = {},
                                                      TurnikeListInputs inputs = {});

} // namespace geciskontrol
