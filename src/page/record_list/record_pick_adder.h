#pragma once

// The add of a page whose new records are picked from another list: the page's picker opens,
// and a picked record is either added once a question is answered yes or given to the add
// form to start from.

#include "page/record_list/record_form_look.h"

#include <QJsonObject>
#include <functional>

class QWidget;

namespace recordlist {

class RecordPicker;

//! How a page adds from another list.
struct PickedAdd
{
    //! The picker over the page's window, made afresh for every add (and deleted after it).
    std::function<RecordPicker *(QWidget *window)> picker{};
    //! What the add sends, or the add form starts from, for a picked record.
    std::function<QJsonObject(const QJsonObject &picked)> values{};
    //! Asked over the picker before the picked record is added at once (a "no" leaves the
    //! picker open for another pick; after the add it closes); unset: the picker closes and
    //! the add form opens, starting from `values`.
    std::function<SaveQuestion(const QJsonObject &picked)> question{};
};

} // namespace recordlist
