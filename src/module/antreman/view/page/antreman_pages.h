#pragma once

// The one factory behind the training module's menus, routes, buttons and home page.

#include "core/model/server_record.h"

#include <QString>

class QWidget;

namespace antreman {

//! The page of `key` (a key of `page::`); `ownAppBar` when it opens without the frame's app bar
//! and must bring its own; an unknown key opens as a not-built page under its title.
QWidget *createAntremanPage(const QString &key, bool ownAppBar);
//! The member's training plans, from the member profile.
QWidget *createMemberPlansPage(const core::ServerRecord &member);
QWidget *createAntremanHomePage();
//! The trainer role panel of the staff permission editor for `user`.
QWidget *createAntrenorRolePanel(const core::ServerRecord &user);

} // namespace antreman
