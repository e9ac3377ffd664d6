#pragma once

// The parameters a member card is printed with, read from the member's details ("bilgiler") of
// the profile reply.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <utility>

namespace musteri {

//! The card's parameters in their order: the fixed ones, then the custom fields not named like
//! a fixed one.
using MemberCardParameters = QList<std::pair<QString, QString>>;

//! The member card's parameters from `bilgiler`. Every value is text; a missing one is empty;
//! dates stay as the server sent them. The trainer, representative and referrer give their
//! "nameSurname", the profession and the group their "name", "sicilId" is the "sicilNo", and
//! "gorusme" is the interview as a whole (a map as compact JSON). Each entry of
//! "customFields" follows under its own key (null: empty); one named like a fixed parameter
//! replaces that parameter's value in its place.
MemberCardParameters memberCardParameters(const QJsonObject &bilgiler);

//! The same as the name → text map the printing takes.
QHash<QString, QString> memberCardParameterMap(const QJsonObject &bilgiler);

} // namespace musteri
