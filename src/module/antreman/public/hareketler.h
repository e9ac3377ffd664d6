#pragma once

// The exercise library (`HareketlerPage`) as a record-list page over the muscle groups: the
// groups are buttons in the app bar, the chosen group's exercises painted cards (the V3 band,
// the picture, the details and the pencil; no delete). "hareket_ekle" and a card's pencil open
// the exercise editor full-screen, and the group loads again whenever the editor closes. A failed
// load shows its reason with "tekrar_dene"; only the latest group's reply is shown.

#include "page/record_list/record_list_page.h"

namespace antreman {

//! The library's calls, cards, editor and looks (anyone who opens it may add and edit).
recordlist::Descriptor hareketlerDescriptor();
//! The library over the server's calls, those `calls` has in their place, its first load
//! started: the app bar with its back block and the muscle groups' buttons, the text add button
//! centred under it, and "kas_grubu_yok" in the cards' place while there is no muscle group at
//! all. Adding and editing an exercise open the exercise page full-screen, with the muscle groups
//! (a new exercise in the chosen one).
recordlist::RecordListPage *createHareketlerPage(recordlist::Calls calls = {});

} // namespace antreman
