#pragma once

#include "template/theme/color_scheme.h"
#include "template/theme/custom_colors.h"
#include "template/theme/text_theme.h"

#include <QFont>
#include <QMargins>
#include <QPalette>
#include <QString>

namespace tmpl {

//! The window's complete theme for one mode: scheme, text theme, extension and the settings of
//! the standard controls that components read instead of hard-coding colours.
struct ThemeData
{
    QString fontFamily;
    ColorScheme colorScheme;
    TextTheme textTheme;
    CustomColors customColors;

    struct AppBar
    {
        QColor background; // the extension's app-bar colour, else the scheme's surface
        QColor foreground;
        int elevation = 0;
        QColor shadowColor;
    } appBar;

    QColor iconButtonColor;

    struct Progress
    {
        QColor color;
        QColor linearTrack;
        QColor circularTrack;
    } progress;

    struct Divider
    {
        QColor color;
        int space = 16;
        int thickness = 1;
    } divider;

    struct CheckBox
    {
        QColor fillSelected;
        QColor fillUnselected;
        QColor checkMark;
        QColor overlay;
        int radius = 4;
    } checkBox;

    struct TextButton
    {
        TextStyle textStyle;
        QColor foreground;
        QColor overlay;
        int radius = 8;
    } textButton;

    struct ElevatedButton
    {
        QColor background;
        QColor disabledBackground;
        QColor foreground;
        int elevationPressed = 8;
        int elevationHovered = 4;
        int elevation = 2;
        int radius = 12;
    } elevatedButton;

    struct Dialog
    {
        QColor background;
        int elevation = 8;
        int radius = 16;
        TextStyle titleStyle;
        TextStyle contentStyle;
    } dialog;

    struct Card
    {
        QColor color;
        int elevation = 0;
        QMargins margin{16, 8, 16, 8};
        int radius = 12;
    } card;

    bool isDark() const { return colorScheme.dark; }
    //! The Qt palette that plain Qt widgets take from this theme.
    QPalette palette() const;
    //! The window font: the theme's family with the emoji font as fallback for flags.
    QFont font() const;
};

//! Builds the light and the dark theme from what the active template last wrote.
class ThemeDataHelper
{
public:
    static ThemeData lightTheme();
    static ThemeData darkTheme();
};

} // namespace tmpl
