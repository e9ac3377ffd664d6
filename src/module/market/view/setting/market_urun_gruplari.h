#pragma once

// `MarketUrunGruplari`: the product groups the till offers. Groups are listed, added and renamed;
// one group at a time is expanded with its products, which a product search adds and a delete
// button removes. A failed group list shows the error with a retry; in the search only the reply
// of the latest text is shown.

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
class QProgressBar;
class QStackedLayout;
class QVBoxLayout;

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

    bool isLoading() const { return m_loading; }
    const QList<core::ServerRecord> &groups() const { return m_groups; }
    const std::optional<QString> &expanded() const { return m_expanded; }
    QJsonArray productsOf(const QString &groupId) const { return m_products.value(groupId); }
    bool isGroupLoading(const QString &groupId) const { return m_groupLoading.contains(groupId); }
    QWidget *errorView() const { return m_errorView; }
    //! The card of a group, named "urunGrup_<id>".
    QWidget *cardOf(const QString &groupId) const;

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
    void setLoading(bool loading);
    void showError(const core::RestResult &failure);
    void rebuildCards();
    void refreshCard(const QString &groupId);
    QWidget *buildPanel(const QString &groupId, QWidget *parent);
    QCoro::Task<bool> groupPopup(QString title, QString buttonKey, QString name,
                                 std::function<QCoro::Task<core::RestResult>(QString)> save,
                                 QString successToast);

    UrunGrupCalls m_calls;
    core::LatestRequest m_loads;
    bool m_loading = true;
    std::optional<QString> m_expanded;
    QHash<QString, QJsonArray> m_products;
    QSet<QString> m_groupLoading;
    QHash<QString, core::LatestRequest> m_groupLoads;
    std::optional<core::ServerRecord> m_branch;
    QList<core::ServerRecord> m_groups;
    QProgressBar *m_bar = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QVBoxLayout *m_errorColumn = nullptr;
    QPointer<QWidget> m_errorView;
    QHash<QString, QPointer<QWidget>> m_cardWidgets;
};

} // namespace market
