#pragma once

#include "core/model/ordered_json.h"

#include <QJsonObject>
#include <QString>

namespace diyetisyen {

//! One portion of a food as the client sends it: the portion unit, the gram weight of one
//! portion as text, and the unit's name.
struct PorsiyonModel
{
    QString porsiyonId;
    //! The weight, not the unit's name: what was typed, or the text form of a loaded amount.
    QString birim;
    QString name;

    //! {"porsiyonId", "birim", "name"} in that order.
    core::OrderedJsonObject toJson() const;

    //! One element of a food's "portions" as the server returns it ("portionId", "amount",
    //! "name"); the amount keeps the form it arrived in (150, 150.0, "150,5").
    static PorsiyonModel fromServer(const QJsonObject &portion);

    friend bool operator==(const PorsiyonModel &, const PorsiyonModel &) = default;
};

} // namespace diyetisyen
