#pragma once

// `OtomatProductGroupNotifier`: the calls of the product group pages and what they share: the
// branches a group may belong to, loaded before the groups on every load of the group list.
// The loads, the changes and their notices are the record-list kit's (`RecordListNotifier`).

#include "core/model/rest_result.h"
#include "page/record_list/record_list_descriptor.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace otomat {

//! The server calls of the product group pages; tests replace them. A failure is a failed
//! result with the server's sentence (nothing is thrown).
struct ProductGroupCalls
{
    std::function<QCoro::Task<core::RestResult>()> branches;
    std::function<QCoro::Task<core::RestResult>()> groups;
    std::function<QCoro::Task<core::RestResult>(QString groupId)> groupProducts;
    //! No text (or an empty one) lists every vending product.
    std::function<QCoro::Task<core::RestResult>(std::optional<QString> text)> products;
    //! `branch` empty: the group belongs to no branch.
    std::function<QCoro::Task<core::RestResult>(QString name, QString branch)> create;
    std::function<QCoro::Task<core::RestResult>(QString groupId, QString name, QString branch)>
        update;
    std::function<QCoro::Task<core::RestResult>(QString groupId, QString productId)> addProduct;
    std::function<QCoro::Task<core::RestResult>(QString groupId, QString productId)> removeProduct;
};

//! The calls over `OtomatProductGroupApi`, one client for them all.
ProductGroupCalls productGroupCalls();

class OtomatProductGroupNotifier
{
public:
    explicit OtomatProductGroupNotifier(ProductGroupCalls calls = productGroupCalls());

    const ProductGroupCalls &calls() const { return m_calls; }

    //! The branches, then the groups: a failed branch load asks for no group and fails as
    //! "subeler_yuklenirken_hata" with the server's sentence. `self` stays alive until it ends.
    static QCoro::Task<core::RestResult>
    loadGroups(std::shared_ptr<OtomatProductGroupNotifier> self);

    //! The branches of the last successful load.
    const QList<QJsonObject> &subeler() const { return m_subeler; }
    //! Their choices in the group form (`subeChoices`).
    QList<recordlist::Choice> subeDropdownList() const;

private:
    ProductGroupCalls m_calls;
    QList<QJsonObject> m_subeler;
};

} // namespace otomat
