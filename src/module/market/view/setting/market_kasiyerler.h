#pragma once

// `MarketKasiyerler`: every cashier definition of the club, one card per staff user with a
// block per branch; a user search in the title bar defines one for the chosen user, each block
// edits or deletes its definition. The list reloads after every save and delete (the old list
// stays on screen while it does).

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/market/view/widget/kasiyer_card.h"
#include "module/market/view/widget/kasiyer_ekle_form.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;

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

    bool isLoading() const { return m_loading; }
    const QList<core::ServerRecord> &definitions() const { return m_definitions; }
    //! The cards as shown, in the grouping's order.
    QList<KasiyerCard *> cards() const;
    QLabel *emptyLabel() const { return m_empty; }
    QWidget *errorView() const { return m_errorView; }
    QWidget *newButton() const { return m_newButton; }

    //! Loads the definitions and rebuilds the cards; the latest request wins.
    QCoro::Task<> load();
    //! Opens the create dialog for a staff user.
    QCoro::Task<> create(core::ServerRecord user);
    //! Opens the edit dialog of a definition.
    QCoro::Task<> edit(core::ServerRecord definition);
    //! Asks, then deletes a definition.
    QCoro::Task<> remove(core::ServerRecord definition);

private:
    void setLoading(bool loading);
    void showList();
    void showError(const core::RestResult &failure);

    Calls m_calls;
    core::LatestRequest m_loads;
    bool m_loading = true;
    bool m_loaded = false;
    QList<core::ServerRecord> m_definitions;
    QProgressBar *m_bar = nullptr;
    QLabel *m_empty = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QVBoxLayout *m_errorColumn = nullptr;
    QPointer<QWidget> m_errorView;
    QWidget *m_newButton = nullptr;
};

} // namespace market
