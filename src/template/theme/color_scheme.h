#pragma once

#include <QColor>

namespace tmpl {

//! The nineteen colour roles of a template for one brightness; an invalid QColor is a role the
//! template left unset.
struct ColorScheme
{
    bool dark = false;
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor onSurfaceVariant;
    QColor outline;
    QColor shadow;
    QColor scrim;
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor inversePrimary;

    //! The outline, or on-surface where the template set none.
    QColor outlineOrFallback() const { return outline.isValid() ? outline : onSurface; }
    //! The primary container, or primary where the template set none.
    QColor primaryContainerOrPrimary() const
    {
        return primaryContainer.isValid() ? primaryContainer : primary;
    }
    //! The colour on the primary container, or on-primary where the template set none.
    QColor onPrimaryContainerOrOnPrimary() const
    {
        return onPrimaryContainer.isValid() ? onPrimaryContainer : onPrimary;
    }

    bool operator==(const ColorScheme &) const = default;
};

} // namespace tmpl
