#pragma once

// The branch module's pages that other modules open.

class QWidget;

namespace branch {

//! A new branch management page (`BranchSubeEdit`): the club's branches with their create, edit,
//! state and product binding actions. It draws its own title bar; open it without the page
//! frame's app bar. It starts loading as soon as it is created.
QWidget *createBranchSubeEditPage(QWidget *parent = nullptr);

} // namespace branch
