#pragma once

// Small pieces that settings and list pages draw alike: texts and icons in a given colour, flat
// rounded buttons, the start of a line in the page's direction and a centred loading panel.
// Colours with an opacity come from style::withOpacity (widget/style/style.h).

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace widget {

class SIconButton;

//! The colour as a style-sheet value, opacity included.
QString cssColor(const QColor &color);
//! A text of `pixelSize` pixels, bold or regular, in `color`. A style sheet set on it replaces
//! all three (the window's font and colour show under it); add to textRules() to keep them.
QLabel *textLabel(const QString &text, int pixelSize, bool bold, const QColor &color,
                  QWidget *parent);
//! The style-sheet rules a textLabel's size, weight and colour stand for (its sheet, when it has
//! one), for a caller that adds rules of its own: `setStyleSheet(textRules(label) + more)`.
QString textRules(const QLabel *label);
//! A material icon of `size` pixels, centred.
QLabel *iconLabel(const QString &name, const QColor &color, int size, QWidget *parent);
//! A theme colour, asked again on every change of the theme or the mode.
using ThemeColor = std::function<QColor()>;
//! textLabel in a colour of the theme that follows a switch between light and dark: a colour
//! read once at build time stays the light one (dark grey on the dark surface).
QLabel *themedTextLabel(const QString &text, int pixelSize, bool bold, ThemeColor color,
                        QWidget *parent);
//! iconLabel in a colour of the theme, likewise.
QLabel *themedIconLabel(const QString &name, ThemeColor color, int size, QWidget *parent);
//! A flat, rounded button in `background` with `color` text and, when `iconName` is given, a
//! material icon in the text's colour; grey while disabled.
QPushButton *flatButton(const QString &text, const QColor &background, const QColor &color,
                        QWidget *parent, const QString &iconName = QString());
//! The start of a line in the page's direction, also for a text in another script (a Latin
//! name stays at the start in Arabic).
Qt::Alignment lineStart();
//! `text` (line breaks read as blanks) broken into at most `maxLines` lines of `width` in
//! `font`, at word boundaries where it can; the last line is elided when more would follow.
//! For delegates that paint a few lines of a message without a widget per row.
QStringList wrappedLines(const QString &text, const QFont &font, int width, int maxLines);
//! A centred spinner with `text` under it.
QWidget *loadingPanel(const QString &text, QWidget *parent);

//! The edit (primary colour) and delete (red) icon buttons of a list card.
struct CardActions
{
    SIconButton *edit = nullptr;
    SIconButton *remove = nullptr;
};
//! Makes both buttons of a card; a press runs its action.
CardActions cardActionButtons(QWidget *parent, std::function<void()> onEdit,
                              std::function<void()> onDelete);

} // namespace widget
