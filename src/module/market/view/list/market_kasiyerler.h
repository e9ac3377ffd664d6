#pragma once

// `MarketKasiyerler`: every cashier definition of the club, one card per staff user with a
// block per branch; a user search in the title bar defines one for the chosen user, each block
// edits or deletes its definition. The list is a record-list page of the staff users (its
// loads, busy bar, failure with a retry, empty panel and the delete's notices are the kit's;
// `kasiyerlerDescriptor` and `composeKasiyerlerPage` make it); it reloads after every save and
// delete.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/market/public/kasiyerler.h"
#include "module/market/view/widget/kasiyer_card.h"
#include "module/market/view/widget/kasiyer_ekle_form.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QWidget>
#include <functional>

class QLabel;

namespace recordlist {
class RecordListPage;
}

namespace market {

class MarketKasiyerler final : public QWidget
{
    Q_OBJECT
public:
    //! The list and delete calls; the server's unless a test replaces them.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>()> list;
        std::function<QCoro::Task<core::RestResult>(QString id)> remove;
        KasiyerEkleForm::Calls editor;
    };

    explicit MarketKasiyerler(Calls calls = {}, QWidget *parent = nullptr);

    bool isLoading() const;
    //! The definitions shown, in the grouping's order.
    QList<core::ServerRecord> definitions() const;
    //! The cards as shown, in the grouping's order.
    QList<KasiyerCard *> cards() const;
    //! The text of the kit's empty panel.
    QLabel *emptyLabel() const { return m_empty; }
    QWidget *errorView() const;
    QWidget *newButton() const { return m_newButton; }
    recordlist::RecordListPage *listPage() const { return m_page; }

    //! Loads the definitions and rebuilds the cards; the latest request wins.
    QCoro::Task<> load();
    //! Opens the create dialog for a staff user.
    QCoro::Task<> create(core::ServerRecord user);

private:
    Calls m_calls;
    recordlist::RecordListPage *m_page = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_newButton = nullptr;
};

//! The cashiers' page over `calls` (the server's where one is missing).
recordlist::Descriptor kasiyerlerDescriptor(MarketKasiyerler::Calls calls);
//! `composeKasiyerlerPage` with the editor's calls replaced.
void composeKasiyerlerPage(recordlist::RecordListPage &page, KasiyerEkleForm::Calls editor);
//! `createKasiyerlerPage(kitCalls)` over the page's own `calls` (the server's where unset).
recordlist::RecordListPage *createKasiyerlerPage(MarketKasiyerler::Calls calls,
                                                 recordlist::Calls kitCalls = {});

} // namespace market
