#pragma once

// The kit's add buttons, which a header or a page's own panel holds: each is named "recordAdd"
// and calls what it is given when tapped; the page shows it only to those who may add
// (`RecordListPage::setAddButton`).

#include <QString>
#include <functional>

class QWidget;

namespace recordlist {

//! The look of the kit's add button.
struct AddButtonLook
{
    //! Its width; `widget::SButton::fill`: across its row.
    int width = 160;
    int height = 40;
};

//! The add button, the add icon before `text`; a tap calls `onAdd`.
QWidget *addButton(const QString &text, std::function<void()> onAdd, AddButtonLook look = {});
//! A text button with the add icon: in the on-primary colour for the app bar's frame, else in
//! the primary colour; a tap calls `onAdd`.
QWidget *textAddButton(const QString &text, bool onPrimary, std::function<void()> onAdd);

} // namespace recordlist
