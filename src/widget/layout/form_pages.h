#pragma once

// The frame of a form that waits for the server: its pages in a stack, the first of them a busy
// bar across the top, where asked a page for the view of a failed load, and a scrolling body whose
// column of inputs stays centred at a form's width on a wide window.

#include <QString>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace widget {

//! A form's stack, filling its owner, and its busy page.
struct FormPages
{
    QStackedWidget *stack = nullptr;
    //! The busy bar named `busyName` across the top, the rest empty; the stack's first page.
    QWidget *busy = nullptr;
    //! The page a failed load's view goes in, 16 px inside its edges, the view at the top of
    //! `errorColumn`; null unless asked for.
    QWidget *error = nullptr;
    QVBoxLayout *errorColumn = nullptr;
};

//! Lays `owner` out as a stack of pages without margins and adds the busy page to it, and with
//! `withErrorPage` the error page after it; the form adds its own pages after them.
FormPages formPages(QWidget *owner, const QString &busyName, bool withErrorPage = false);

//! A form's scrolling body and the column its parts go in.
struct FormColumn
{
    QScrollArea *scroll = nullptr;
    QVBoxLayout *column = nullptr;
};

//! A scroll area named `objectName` without a frame or a sideways bar, 16 px inside its edges,
//! over a column `spacing` apart that is at most `maxWidth` wide (0: the whole width), centred.
FormColumn formColumn(const QString &objectName, int maxWidth, int spacing,
                      QWidget *parent = nullptr);

} // namespace widget
