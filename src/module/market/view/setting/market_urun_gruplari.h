#pragma once

// `MarketUrunGruplari`: the product groups the till offers. Groups are listed, added and renamed;
// one group at a time is expanded with its products, which a product search adds and a delete
// button removes. The groups are a record-list page (its loads, busy bar, failure with a retry,
// empty panel and the notices of an add and a rename are the kit's); in the search only the
// reply of the latest text is shown.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonArray>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace recordlist {
class RecordListPage;
}

namespace widget {
class TextController;
}

namespace market {

//! The server calls of the product groups; `server()` unless a test replaces some.
struct UrunGrupCalls
{
    std::function<QCoro::Task<core::RestResult>()> groups;
    std::function<QCoro::Task<core::RestResult>(std::optional<QString> branch, QString name)> add;
    std::function<QCoro::Task<core::RestResult>(std::optional<QString> branch, QString name,
                                                QString id)>
        update;
    std::function<QCoro::Task<core::RestResult>(QString id)> products;
    std::function<QCoro::Task<core::RestResult>(QString id, QString productId)> addProduct;
    std::function<QCoro::Task<core::RestResult>(QString id, QString entryId)> removeProduct;
    std::function<QCoro::Task<core::RestResult>(QString text)> search;

    //! `calls` with every missing call taken from the server.
    static UrunGrupCalls server(UrunGrupCalls calls = {});
};

//! The search of the add-product dialog: a text field and the hits under it. Every change of the
//! text asks the server; only the latest request's reply replaces the hits, and a failed one
//! only ends the searching state.
class UrunAraPanel final : public QWidget
{
    Q_OBJECT
public:
    using Search = std::function<QCoro::Task<core::RestResult>(QString text)>;

    explicit UrunAraPanel(Search search, QWidget *parent = nullptr);

    void setText(const QString &text);
    bool isSearching() const { return m_searching; }
    //! The hits shown: maps with "objectId", "productName" (else "name") and "barcode".
    const QJsonArray &hits() const { return m_hits; }
    //! The add button of the hit at `index`.
    QWidget *addButton(int index) const;

signals:
    void chosen(QString productId);

private:
    QCoro::Task<> search(QString text);
    void showHits();

    Search m_search;
    core::LatestRequest m_requests;
    bool m_searching = false;
    QJsonArray m_hits;
    widget::TextController *m_text = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_spinner = nullptr;
    QLabel *m_none = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<QWidget *> m_addButtons;
};

class MarketUrunGruplari final : public QWidget
{
    Q_OBJECT
public:
    explicit MarketUrunGruplari(UrunGrupCalls calls = {}, QWidget *parent = nullptr);

    bool isLoading() const;
    QList<core::ServerRecord> groups() const;
    const std::optional<QString> &expanded() const { return m_expanded; }
    QJsonArray productsOf(const QString &groupId) const { return m_products.value(groupId); }
    bool isGroupLoading(const QString &groupId) const { return m_groupLoading.contains(groupId); }
    QWidget *errorView() const;
    //! The card of a group, named "urunGrup_<id>".
    QWidget *cardOf(const QString &groupId) const;
    recordlist::RecordListPage *listPage() const { return m_page; }

    //! Loads the groups; expands the first when none is expanded.
    QCoro::Task<> load();
    //! Expands the group and loads its products.
    QCoro::Task<> loadGroupItems(QString groupId);
    //! The show/hide toggle of a group.
    void toggle(const QString &groupId);
    //! The add-group popup, and the rename popup of a group.
    QCoro::Task<> addGroup();
    QCoro::Task<> renameGroup(core::ServerRecord group);
    //! The add-product dialog of a group.
    QCoro::Task<> showUrunEkleDialog(QString groupId);
    QCoro::Task<> urunEkle(QString groupId, QString productId);
    //! Asks, then removes the entry from the group.
    QCoro::Task<> urunCikar(QString groupId, QString entryId);

private:
    QWidget *buildCard(const core::ServerRecord &group);
    //! The row of a group in the list; -1 when it is not shown.
    int rowOf(const QString &groupId) const;
    void refreshCard(const QString &groupId);
    QWidget *buildPanel(const QString &groupId, QWidget *parent);
    //! Adds a group (no `id`) or renames one through the list, which tells and reloads.
    QCoro::Task<bool> saveGroup(std::optional<QString> id, QString name);
    QCoro::Task<bool> groupPopup(QString title, QString buttonKey, QString name,
                                 std::function<QCoro::Task<bool>(QString)> save);

    UrunGrupCalls m_calls;
    recordlist::RecordListPage *m_page = nullptr;
    std::optional<QString> m_expanded;
    QHash<QString, QJsonArray> m_products;
    QSet<QString> m_groupLoading;
    QHash<QString, core::LatestRequest> m_groupLoads;
    std::optional<core::ServerRecord> m_branch;
};

} // namespace market
