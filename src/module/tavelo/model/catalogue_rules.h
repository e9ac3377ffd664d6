#pragma once

// The rules of the service catalogue pages as plain functions: the category type names, the
// service count, branch names, which categories a branch shows, the figures over the cards,
// and the service form's fill from a record and its body from what was typed.

#include "core/i18n/value_keys.h"
#include "core/model/server_record.h"
#include "module/tavelo/api/tavelo_api.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <variant>

namespace tavelo {

//! A category's "type" ("pt", "grup", "diyet") as the pages show it; another value as it came.
const core::ValueKeys &categoryTypeKeys();

//! A server count: a whole number as it is, a text of one read, anything else 0.
int countValue(const QJsonValue &value);

//! A record's branch id in its text form ("" when missing).
QString branchIdOf(const QJsonObject &record);
//! A branch's shown name: "tum_subeler" for an empty id, its "branchName", else "bilinmeyen_sube".
QString branchNameOf(const QList<core::ServerRecord> &branches, const QString &id);

//! Whether the category shows under the branch filter `branchId` (empty or "hepsi": every
//! branch); a category of every branch shows under each.
bool categoryShownUnder(const QJsonObject &category, const QString &branchId);

//! The figures over the category cards.
struct CategoryFigures
{
    int total = 0;
    int online = 0;
    //! Of type "pt" exactly.
    int pt = 0;
};
CategoryFigures categoryFigures(const QList<QJsonObject> &categories);

//! The figures over the service cards; a record with "remove" true is not active.
struct ServiceFigures
{
    int total = 0;
    int active = 0;
    int online = 0;
};
ServiceFigures serviceFigures(const QList<QJsonObject> &services);

//! The five flags of a service, in the form's order.
inline const std::array<const char *, 5> kServiceFlags{
    "showOnline", "anlikTekSeans", "onlineMazeret", "otomatikMazeret", "pesinDus"};
//! The four numbers of a service, in the form's order.
inline const std::array<const char *, 4> kServiceNumbers{"onlineBaslamaDk", "onlineBitisDk",
                                                         "mazeretSaat", "ucretsizMazeretSaatLimit"};

//! What the service form shows and was typed.
struct ServiceForm
{
    QString name;
    //! "" for every branch.
    QString branch;
    //! By kServiceFlags.
    std::array<bool, 5> flags{true, false, false, false, false};
    //! By kServiceNumbers, as typed.
    std::array<QString, 4> numbers;
};

//! The form of a new service: visible online, nothing else set.
ServiceForm newServiceForm();
//! The form filled from `record`: a number the record lacks stays empty (it is sent as
//! "not set" again, never as 0); flags by the flag reader.
ServiceForm serviceFormOf(const QJsonObject &record);

//! The form field that holds no acceptable number: its kServiceNumbers key.
struct NumberRefusal
{
    QString key;
};
//! The body of a typed form: the name trimmed; "" branch null; a blank online minute 0 and a
//! blank excuse value null; any other number text must be a whole number of at least 0
//! (blanks around it allowed), else the first such field is refused.
std::variant<HizmetValues, NumberRefusal> serviceValues(const ServiceForm &form);
//! The caption key of a number field (its kServiceNumbers key).
QString numberCaptionKey(const QString &key);

} // namespace tavelo
