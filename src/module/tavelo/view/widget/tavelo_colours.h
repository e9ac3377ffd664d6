#pragma once

// The state colours of the session pages, the same on every card and panel.

#include <QColor>

namespace tavelo::colour {

inline const QColor green(0x2e, 0x7d, 0x32);
inline const QColor orange(0xef, 0x6c, 0x00);
inline const QColor deepOrange(0xe6, 0x4a, 0x19);
inline const QColor red(0xc6, 0x28, 0x28);
inline const QColor blue(0x15, 0x65, 0xc0);
inline const QColor pink(0xc2, 0x18, 0x5b);
inline const QColor teal(0x00, 0x89, 0x7b);
inline const QColor indigo(0x39, 0x49, 0xab);
inline const QColor brown(0x6d, 0x4c, 0x41);

} // namespace tavelo::colour
