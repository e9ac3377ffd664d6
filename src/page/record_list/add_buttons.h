#pragma once

// The kit's add buttons, which a header or a page's own panel holds: each asks the page to add
// (`RecordListPage::requestAdd`), is named "recordAdd" and shows only to those who may add.
// None is made on a read-only list.

class QWidget;

namespace recordlist {

class RecordListPage;

//! The look of the kit's add button.
struct AddButtonLook
{
    //! Its width; `widget::SButton::fill`: across its row.
    int width = 160;
    int height = 40;
};

//! The add button, the add icon before the page's `addKey`.
QWidget *addButton(RecordListPage &page, AddButtonLook look = {});
//! A text button with the add icon: in the on-primary colour for the app bar's frame, else in
//! the primary colour.
QWidget *textAddButton(RecordListPage &page, bool onPrimary);

} // namespace recordlist
