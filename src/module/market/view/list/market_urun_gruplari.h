#pragma once

// `MarketUrunGruplari`: the product groups the till offers. Groups are listed, added and renamed;
// one group at a time is expanded with its products, which a product search (`UrunAraPanel`)
// adds and a delete button removes. The groups are a record-list page (its loads, busy bar,
// failure with a retry, empty panel and the notices of an add and a rename are the kit's;
// `urunGruplariDescriptor` and `composeUrunGruplariPage` make it).

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/market/public/urun_gruplari.h"
#include "widget/search/urun_ara_panel.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

namespace recordlist {
class RecordListPage;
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

//! The product groups' own parts on the kit's page (made by `composeUrunGruplariPage`, owned
//! by the page): the add and rename popups, the expanded group with its products, the cards.
class UrunGrupParts final : public QObject
{
    Q_OBJECT
public:
    UrunGrupParts(recordlist::RecordListPage &page, UrunGrupCalls calls);

    bool isLoading() const;
    QList<core::ServerRecord> groups() const;
    const std::optional<QString> &expanded() const { return m_expanded; }
    QJsonArray productsOf(const QString &groupId) const { return m_products.value(groupId); }
    bool isGroupLoading(const QString &groupId) const { return m_groupLoading.contains(groupId); }
    QWidget *errorView() const;
    //! The card of a group, named "urunGrup_<id>".
    QWidget *cardOf(const QString &groupId) const;
    //! Makes the card of a group, expanded with its products when it is the expanded one.
    QWidget *buildCard(const core::ServerRecord &group);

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
    //! The row of a group in the list; -1 when it is not shown.
    int rowOf(const QString &groupId) const;
    void refreshCard(const QString &groupId);
    QWidget *buildPanel(const QString &groupId, QWidget *parent);
    //! Adds a group (no `id`) or renames one (with its `branch`) through the list, which tells
    //! and reloads.
    QCoro::Task<bool> saveGroup(std::optional<QString> id, QString name,
                                std::optional<QString> branch);
    QCoro::Task<bool> groupPopup(QString title, QString buttonKey, QString name,
                                 std::function<QCoro::Task<bool>(QString)> save);

    UrunGrupCalls m_calls;
    recordlist::RecordListPage *m_page = nullptr;
    std::optional<QString> m_expanded;
    QHash<QString, QJsonArray> m_products;
    QSet<QString> m_groupLoading;
    QHash<QString, core::LatestRequest> m_groupLoads;
};

//! The groups' page over `calls` (the server's where one is missing).
recordlist::Descriptor urunGruplariDescriptor(UrunGrupCalls calls);
//! `composeUrunGruplariPage` over `calls`; the parts it made.
UrunGrupParts *composeUrunGruplariPage(recordlist::RecordListPage &page, UrunGrupCalls calls);
//! `createUrunGruplariPage(kitCalls)` over the page's own `calls` (the server's where unset);
//! its parts are its `UrunGrupParts` child.
recordlist::RecordListPage *createUrunGruplariPage(UrunGrupCalls calls,
                                                   recordlist::Calls kitCalls = {});

//! The page under its own app bar with the add button.
class MarketUrunGruplari final : public QWidget
{
    Q_OBJECT
public:
    explicit MarketUrunGruplari(UrunGrupCalls calls = {}, QWidget *parent = nullptr);

    bool isLoading() const { return m_parts->isLoading(); }
    QList<core::ServerRecord> groups() const { return m_parts->groups(); }
    const std::optional<QString> &expanded() const { return m_parts->expanded(); }
    QJsonArray productsOf(const QString &groupId) const { return m_parts->productsOf(groupId); }
    bool isGroupLoading(const QString &groupId) const { return m_parts->isGroupLoading(groupId); }
    QWidget *errorView() const { return m_parts->errorView(); }
    //! The card of a group, named "urunGrup_<id>".
    QWidget *cardOf(const QString &groupId) const { return m_parts->cardOf(groupId); }
    recordlist::RecordListPage *listPage() const { return m_page; }
    UrunGrupParts *parts() const { return m_parts; }

    //! Loads the groups; expands the first when none is expanded.
    QCoro::Task<> load();

private:
    recordlist::RecordListPage *m_page = nullptr;
    UrunGrupParts *m_parts = nullptr;
};

} // namespace market
