#pragma once

#include <QString>

namespace widget {

//! One choice of the input factory's value/text drop-down: a display text and a value text.
struct DropDownModel
{
    QString text;
    QString value;

    friend bool operator==(const DropDownModel &, const DropDownModel &) = default;
};

//! One entry of `SDropDown`: an identifier ("" marks the blank entry) and its label.
struct SDropDownModel
{
    QString objectId;
    QString label;

    friend bool operator==(const SDropDownModel &, const SDropDownModel &) = default;
};

//! One row of `SDropDownSearch`: the shown name and the row's identifier.
struct SDropModel
{
    QString name;
    QString objectId;

    friend bool operator==(const SDropModel &, const SDropModel &) = default;
};

} // namespace widget
