#pragma once

#include <QColor>
#include <QString>
#include <Qt>

class QFrame;
class QWidget;

namespace widget {

//! How a divider line is drawn.
struct DividerLook
{
    //! The line's colour; invalid takes the theme's outline colour (for a `framed` line, the
    //! palette's mid tone).
    QColor colour;
    //! The frame's own line, with the frame's margin on either side of it, instead of a bare
    //! one-pixel bar.
    bool framed = false;
    //! Leaves the colour to the application's style sheet (a `framed` line named for it).
    bool styled = false;
    QString objectName;
    //! Vertical: a line between the parts of a row (one pixel wide, or the frame's own
    //! vertical line when `framed`), as tall as its layout gives it.
    Qt::Orientation orientation = Qt::Horizontal;

    DividerLook withColour(const QColor &line) const { return with(&DividerLook::colour, line); }
    DividerLook framedLine() const { return with(&DividerLook::framed, true); }
    DividerLook styledByName(const QString &name) const
    {
        return with(&DividerLook::styled, true).with(&DividerLook::objectName, name);
    }
    DividerLook named(const QString &name) const { return with(&DividerLook::objectName, name); }
    DividerLook vertical() const { return with(&DividerLook::orientation, Qt::Vertical); }

private:
    template <typename T> DividerLook with(T DividerLook::*field, const T &value) const
    {
        DividerLook look = *this;
        look.*field = value;
        return look;
    }
};

//! A line between the parts of a card or a form, as wide as its layout gives it (or, vertical,
//! between the parts of a row, as tall as its layout gives it).
QFrame *divider(QWidget *parent = nullptr, const DividerLook &look = {});

} // namespace widget
