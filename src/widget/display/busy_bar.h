#pragma once

#include <QColor>
#include <QString>

class QProgressBar;
class QWidget;

namespace widget {

//! How long a wait may last before a busy view is shown for it: most waits at a start (the
//! session confirmation on a near server, the first look at the saved logins) end within a
//! glance, and a busy view built for them would only show for a frame before the next page.
inline constexpr int kBusyViewAfterMs = 100;

//! How a busy bar is drawn and how it sits in its layout.
struct BusyBarLook
{
    //! Fixed height in pixels; 0 leaves the style's own height.
    int height = 3;
    //! The running chunk's colour; invalid takes the theme's primary colour. Unused when
    //! `native`.
    QColor colour;
    //! The platform's own bar, no tint.
    bool native = false;
    //! Keeps its place in the layout while hidden, so nothing below it moves when it shows.
    bool keepSpace = true;
    //! Starts hidden (shown by the page while it waits).
    bool hidden = false;

    BusyBarLook withHeight(int pixels) const { return with(&BusyBarLook::height, pixels); }
    BusyBarLook withColour(const QColor &chunk) const { return with(&BusyBarLook::colour, chunk); }
    BusyBarLook platformDrawn() const { return with(&BusyBarLook::native, true); }
    BusyBarLook withoutSpace() const { return with(&BusyBarLook::keepSpace, false); }
    BusyBarLook startingHidden() const { return with(&BusyBarLook::hidden, true); }

private:
    template <typename T> BusyBarLook with(T BusyBarLook::*field, const T &value) const
    {
        BusyBarLook look = *this;
        look.*field = value;
        return look;
    }
};

//! The platform's own bar at the style's height, taking no room while hidden.
inline const BusyBarLook kNativeBusyBar =
    BusyBarLook().withHeight(0).platformDrawn().withoutSpace();

//! The thin bar that runs while a page waits for the server: an endless progress bar without
//! text, named `objectName`.
QProgressBar *busyBar(const QString &objectName, QWidget *parent = nullptr,
                      const BusyBarLook &look = {});

//! Lays `bar` over its parent right under `above` (a sibling in a layout), as wide as `above`
//! and kept there as it moves, instead of in a layout: showing and hiding it while a page waits
//! moves nothing on the page and repaints only the bar's own strip, over the room under `above`.
void overlayUnder(QProgressBar *bar, QWidget *above);

} // namespace widget
