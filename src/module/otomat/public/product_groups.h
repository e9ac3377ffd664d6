#pragma once

// The vending product groups as two record-list pages: the groups (name, branch, active flag,
// description; a search over name and description, the figures with the add button) and one
// group's products (added by a product search, removed after a question). Both are exposed here
// for the kit's shared page tests.

#include "core/websocket/scheduler.h"
#include "page/record_list/record_list_page.h"

#include <QJsonObject>
#include <chrono>
#include <memory>

class QWidget;

namespace recordlist {
class RecordListPage;
}

namespace otomat {

class OtomatProductGroupNotifier;

//! How long the product search waits for the typing to stop.
inline constexpr std::chrono::milliseconds kProductSearchDelay{500};

//! The groups' state over the server's calls (its calls and branches), for pages built apart.
std::shared_ptr<OtomatProductGroupNotifier> serverProductGroups();

//! The groups' page over `groups` (its calls and branches).
recordlist::Descriptor productGroupsDescriptor(std::shared_ptr<OtomatProductGroupNotifier> groups);
//! The groups' page over the server's calls.
recordlist::Descriptor productGroupsDescriptor();
//! What the groups' page adds to the kit's page: the search, the figures with the add button,
//! the empty panels.
void composeProductGroupsPage(recordlist::RecordListPage &page);
//! A tap on a group, or its eye button ("urunleri_goruntule"), pushes its products page over
//! `groups`' calls.
void opensGroupProducts(recordlist::RecordListPage &page,
                        std::shared_ptr<OtomatProductGroupNotifier> groups);

//! The products of `group` over `groups`' calls.
recordlist::Descriptor groupProductsDescriptor(std::shared_ptr<OtomatProductGroupNotifier> groups,
                                               QJsonObject group);
//! What a group's products page adds: its add button opens the product picker over the calls of
//! `groups`, waiting `delay` on `scheduler` (null: the event loop's) before each search; a
//! product is removed after its question.
void composeGroupProductsPage(recordlist::RecordListPage &page,
                              std::shared_ptr<OtomatProductGroupNotifier> groups,
                              core::Scheduler *scheduler = nullptr,
                              std::chrono::milliseconds delay = kProductSearchDelay);

//! The page the vending home opens ("otomatProductGroupPage") over the server's calls, those
//! `calls` has in their place, its first load started.
recordlist::RecordListPage *createProductGroupPage(recordlist::Calls calls = {});
//! The products page of `group`, as the groups' page pushes it, over `groups`' calls and those
//! `calls` has in their place, its first load started.
recordlist::RecordListPage *
createGroupProductsPage(std::shared_ptr<OtomatProductGroupNotifier> groups, QJsonObject group,
                        recordlist::Calls calls = {});

} // namespace otomat
