#pragma once

// What components read of the theme. There is one theme per application: the active template's
// light or dark set, chosen by the window's ThemeNotifier.

#include "template/theme/theme_data.h"
#include "template/theme/theme_notifier.h"

#include <QObject>
#include <QPointer>
#include <optional>

namespace tmpl {

//! The theme in force for the whole window; rebuilt whenever the attached ThemeNotifier notifies.
class ActiveTheme final : public QObject
{
    Q_OBJECT
public:
    static ActiveTheme &instance();
    //! Forgets the notifier and the built theme; for tests (pair with ThemeManager::reset).
    static void reset();

    //! Follows this notifier from now on (the window hands over its app-wide notifier).
    void setNotifier(ThemeNotifier *notifier);
    ThemeNotifier *notifier() const { return m_notifier; }

    //! The light or dark theme of the active template; built on first use.
    const ThemeData &theme();
    //! Dark mode of the attached notifier (false without one).
    bool isDarkMode() const;
    //! Rebuilds from the active template and mode, sets the application's palette and font, and
    //! emits `changed()`.
    void rebuild();

signals:
    //! The template or the mode changed; components re-read their colours.
    void changed();

private:
    QPointer<ThemeNotifier> m_notifier;
    std::optional<ThemeData> m_theme;
    QMetaObject::Connection m_connection;
};

//! The text theme of the active theme.
inline const TextTheme &getTextTheme()
{
    return ActiveTheme::instance().theme().textTheme;
}
//! The colour scheme of the active theme.
inline const ColorScheme &getColors()
{
    return ActiveTheme::instance().theme().colorScheme;
}
//! The `CustomColors` extension of the active theme.
inline const CustomColors &getCustomColors()
{
    return ActiveTheme::instance().theme().customColors;
}
//! The dark-mode flag of the window's ThemeNotifier.
inline bool isDarkMode()
{
    return ActiveTheme::instance().isDarkMode();
}

//! The contrast text needs on its background, and the contrast an icon or another graphic
//! needs against what it is drawn on, as accessibility guidelines set them.
constexpr qreal kTextContrast = 4.5;
constexpr qreal kGraphicContrast = 3.0;

//! `color` as text or icon on `background`: lightened (on dark) or darkened (on light) just
//! enough for a contrast of `ratio`; unchanged when it already has it. Some templates' dark
//! primaries are too dark to read on the dark surface.
QColor legibleOn(QColor color, const QColor &background, qreal ratio = kTextContrast);
//! The opaque colour that `top`, drawn with its own opacity, shows over the opaque `below`.
QColor flattened(const QColor &top, const QColor &below);
//! The contrast ratio of two colours (1 to 21), as accessibility guidelines define it.
qreal contrastRatio(const QColor &a, const QColor &b);

} // namespace tmpl
