#pragma once

// The pages the dietitian module's navigation entry, all-operations buttons, named routes,
// home menu, member-profile buttons and staff role open. The seven dietitian reports and the
// member's body measurements come with later versions: until then each opens an honest "not
// built yet" page under its own title.

#include "core/model/server_record.h"

#include <QString>

class QWidget;

namespace diyetisyen {

//! The module's home page (navigation entry "diyetisyen").
QWidget *createDiyetisyenHomePage();

//! The page of a route, button or home menu entry by its key ("besin_blog",
//! "beslenme_kategorileri", "beslenme_ogunler", "beslenme_porsiyonlar", "beslenme_besinler", the
//! report keys). Every page brings its own app bar.
QWidget *createDiyetisyenPage(const QString &key);

//! A member page of the profile buttons ("vucut_olcumleri", "beslenme_planlari").
QWidget *createDiyetisyenMemberPage(const QString &key, const core::ServerRecord &member);

//! The dietitian's branches under the staff role in the permission editor.
QWidget *createDiyetisyenRoleFix(const core::ServerRecord &staffUser);

} // namespace diyetisyen
