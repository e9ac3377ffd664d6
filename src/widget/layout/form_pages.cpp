/*
 * Builds two frames for forms: a stack that starts with a busy page and may hold an error page,
 * and a scroll area around a column of limited width. Both functions return plain structs of
 * pointers, while the widgets belong to their Qt parents.
 */
#include "widget/layout/form_pages.h"

#include "widget/display/busy_bar.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace widget {

FormPages formPages(QWidget *owner, const QString &busyName, bool withErrorPage)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FormPages pages;
    pages.stack = new QStackedWidget(owner);
    layout->addWidget(pages.stack);
    pages.busy = new QWidget;
    auto *busyColumn = new QVBoxLayout(pages.busy);
    busyColumn->setContentsMargins(0, 0, 0, 0);
    busyColumn->addWidget(busyBar(busyName, pages.busy));
    busyColumn->addStretch(1);
    // The first page added to an empty stack becomes its current one, so the form opens on the
    // busy page.
    pages.stack->addWidget(pages.busy);
    if (withErrorPage) {
        pages.error = new QWidget;
        pages.errorColumn = new QVBoxLayout(pages.error);
        pages.errorColumn->setContentsMargins(16, 16, 16, 16);
        // The stretch is already in the column, so a view has to be inserted before it, at index
        // 0, to sit at the top.
        pages.errorColumn->addStretch(1);
        pages.stack->addWidget(pages.error);
    }
    return pages;
}

FormColumn formColumn(const QString &objectName, int maxWidth, int spacing, QWidget *parent)
{
    FormColumn body;
    body.scroll = new QScrollArea(parent);
    if (!objectName.isEmpty())
        body.scroll->setObjectName(objectName);
    // The content follows the viewport's width, which lets the sideways bar stay off.
    body.scroll->setWidgetResizable(true);
    body.scroll->setFrameShape(QFrame::NoFrame);
    body.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(0);
    // The width limit sits on an inner widget so that the row around it can centre it. With
    // content 1000 px wide and a limit of 600, the margins leave 968 and the inner widget gets 184
    // px on either side.
    auto *inner = new QWidget(content);
    if (maxWidth > 0)
        inner->setMaximumWidth(maxWidth);
    body.column = new QVBoxLayout(inner);
    body.column->setContentsMargins(0, 0, 0, 0);
    body.column->setSpacing(spacing);
    row->addWidget(inner, 1);
    body.scroll->setWidget(content);
    return body;
}

} // namespace widget
