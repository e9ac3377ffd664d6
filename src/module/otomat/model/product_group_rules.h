#pragma once

// The rules of the vending product groups that need no screen: a group's active flag and name,
// the group search, the branch choices of the group form and the text of a product's price.

#include "page/record_list/record_list_descriptor.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace otomat {

//! A group's "isActive": a bool is itself; a whole number is active exactly when it is 1; a text
//! when it is "1" or "true" in any case; anything else (missing, a fraction, a list) is active.
bool groupActive(const QJsonObject &group);

//! A group's "name", else its "groupName", else "".
QString groupName(const QJsonObject &group);

//! Whether `group` passes the search `text`: trimmed, a blank text passes every group; else the
//! name or the description holds the text, both sides in lower case.
bool groupMatches(const QJsonObject &group, const QString &text);

//! The branch choices of the group form, in the branches' order: "objectId" and "branchName"
//! ("Unknown Branch" without one); a branch without an identifier is no choice.
QList<recordlist::Choice> subeChoices(const QList<QJsonObject> &subeler);

//! Why a typed group name is refused: blank after trimming gives "kategori_adi_bos_olamaz".
std::optional<QString> groupNameRefusal(const QString &typed);

//! A product's "productPrice" as the server sent it ("0" when missing) and " ₺".
QString productPriceText(const QJsonObject &product);

} // namespace otomat
