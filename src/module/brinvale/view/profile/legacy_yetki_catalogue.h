#pragma once

#include <QString>
#include <span>

namespace brinvale {

//! One line of the legacy (bare-key) permission catalogue.
struct LegacyYetkiLine
{
    enum class Kind { section, row, divider, gap };
    Kind kind;
    //! Section: its heading (translation key). Row: its label (translation key).
    const char *label = "";
    //! Row: the permission key; null: the label is the key.
    const char *key = nullptr;
    //! Row: drawn only while the user holds this key; null: always.
    const char *parent = nullptr;
    //! Row: space before it.
    int indent = 0;
    //! Row: translation key of a warning line under the label; null: none.
    const char *warning = nullptr;

    QString keyText() const { return QString::fromLatin1(key ? key : label); }
};

//! The legacy panels, each one table in drawing order.
namespace legacy {
//! The private-staff panel (after its notices and move button).
std::span<const LegacyYetkiLine> privateStaffPanel();
//! The coach panel (after its notices).
std::span<const LegacyYetkiLine> coachPanel();
//! The cashier section.
std::span<const LegacyYetkiLine> cashierSection();
} // namespace legacy

} // namespace brinvale
