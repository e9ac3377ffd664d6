#pragma once

// Which changes a record of a record-list page offers on its card: its edit and its delete.

#include <QJsonObject>
#include <functional>

namespace recordlist {

//! The rule a record's own keys give: a record whose "editable" or "removable" is false offers
//! no edit or no delete; missing: it does.
bool offersEdit(const QJsonObject &record);
bool offersRemove(const QJsonObject &record);

//! Whether each record offers its edit and its delete, asked per record where a card is painted
//! or pressed and by the kit's handlers. A page whose records are never edited (or removed) on
//! it composes the rule that says so (`RecordListPage::setRecordRights`), so no record is copied
//! to carry it; an unset part reads the record's own keys (`offersEdit`, `offersRemove`).
struct RecordRights
{
    std::function<bool(const QJsonObject &record)> edit{};
    std::function<bool(const QJsonObject &record)> remove{};

    bool offersEdit(const QJsonObject &record) const;
    bool offersRemove(const QJsonObject &record) const;

    //! No record is edited on the page; its delete is the record's to say.
    static RecordRights withoutEdit();
    //! No record is edited or removed on the page.
    static RecordRights withoutChanges();
};

} // namespace recordlist
