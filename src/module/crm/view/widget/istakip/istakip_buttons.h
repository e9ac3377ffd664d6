#pragma once

// The boards' small buttons: a flat text button with an optional glyph, and a glyph button.

class QPushButton;
class QString;
class QToolButton;

namespace crm {

//! A flat button named `name` reading `text`, with the glyph `icon` (none: null) before it.
QPushButton *istakipTextButton(const char *name, const char *icon, const QString &text);
//! A raised-on-hover glyph button named `name` with `tooltip`.
QToolButton *istakipIconButton(const char *name, const char *icon, const QString &tooltip);

} // namespace crm
