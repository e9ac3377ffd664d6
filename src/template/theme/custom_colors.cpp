/*
 * Keeps one editable colour set for light and one for dark and hands out completed copies.
 * `lightValues` and `darkValues` give direct access to the stored sets, while `light` and `dark`
 * copy a set and fill its gaps with defaults. The stored sets keep their gaps, and a later change
 * to them shows only in copies taken afterwards.
 */
#include "template/theme/custom_colors.h"

namespace tmpl {

namespace {

struct ValueSets
{
    CustomColors light;
    CustomColors dark;
};

// Being local to the function, the sets exist as soon as anyone asks, even during static
// initialisation elsewhere.
ValueSets &values()
{
    static ValueSets sets;
    return sets;
}

// Keeps the alpha byte, so opaque values must start with 0xFF.
QColor rgb(QRgb argb)
{
    return QColor::fromRgba(argb);
}

// Transparent counts as a valid colour and is therefore kept, not replaced.
void fill(QColor &value, const QColor &fallback)
{
    if (!value.isValid())
        value = fallback;
}

void clear(CustomColors &c)
{
    c = CustomColors{};
    // Set explicitly, so that the cleared state doesn't depend on the member defaults.
    c.v1Layout = false;
    c.coloredLogo = false;
    c.containerShadow = true;
}

} // namespace

CustomColors &CustomColors::lightValues()
{
    return values().light;
}
CustomColors &CustomColors::darkValues()
{
    return values().dark;
}

void CustomColors::clearValues()
{
    clear(values().light);
    clear(values().dark);
}

void CustomColors::resetValues()
{
    // Unlike `clearValues`, this leaves the flags at their member defaults too.
    values() = ValueSets{};
}

CustomColors CustomColors::light()
{
    CustomColors c = values().light;
    fill(c.pageBackground, rgb(0xFFF5F3F7));
    fill(c.leftNavBackground, QColor(Qt::white));
    fill(c.leftNavItemBackground, QColor(Qt::transparent));
    fill(c.leftNavItemSelectedBackground, rgb(0xFF5E35B1));
    fill(c.leftNavText, rgb(0xFF4B4E50));
    fill(c.leftNavSelectedText, QColor(Qt::white));
    fill(c.leftNavIcon, rgb(0xFF4B4E50));
    fill(c.leftNavSelectedIcon, rgb(0xFFFF7043));
    fill(c.tableBackground, rgb(0xFFFFFFFF));
    fill(c.tableStripeBackground, rgb(0xFFFAFAFA));
    fill(c.tableHoverBackground, rgb(0xFFFFF3E0));
    fill(c.tableBorder, rgb(0xFFE0E0E0));
    return c;
}

CustomColors CustomColors::dark()
{
    CustomColors c = values().dark;
    fill(c.pageBackground, rgb(0xFF1A1A1A));
    fill(c.leftNavBackground, rgb(0xFF121212));
    fill(c.leftNavItemBackground, rgb(0xFF2C2C2C));
    fill(c.leftNavItemSelectedBackground, rgb(0xFF7E57C2));
    fill(c.leftNavText, rgb(0xFFE8E8E8));
    fill(c.leftNavSelectedText, rgb(0xFFFFFFFF));
    fill(c.leftNavIcon, rgb(0xFFB39DDB));
    fill(c.leftNavSelectedIcon, rgb(0xFFFF8A65));
    fill(c.tableBackground, rgb(0xFF2C2C2C));
    fill(c.tableStripeBackground, rgb(0xFF242424));
    fill(c.tableHoverBackground, rgb(0xFF3E2723));
    fill(c.tableBorder, rgb(0xFF424242));
    // The dark copy never carries an image, even when the stored set has one.
    c.leftNavImage.clear();
    return c;
}

CustomColors CustomColors::lerp(const CustomColors *other, double t) const
{
    // No blending: a `t` of 0.99 still gives this set, and only exactly 1.0 switches to the other.
    if (other && t == 1.0)
        return *other;
    return *this;
}

} // namespace tmpl
