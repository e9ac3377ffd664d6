#pragma once

// `OtomatHomePageContent`: the remote vend, the body of the vending home page. The club's
// monthly vending sales as columns and its machines as cards; a card asks for the member, then
// an MDB machine opens a cashless session for that member ("otomata_bakiye_aktar"), any other
// one shows its shelves ("raf_secimi"), asks a sugar level where the shelf takes one
// ("seker_orani") and sends the vend behind a loader whose retry resends the same tap: one
// idempotency key per tapped product, so an answer lost on the way books one sale. A failed
// home load shows its reason with "tekrar_dene"; it is never shown as a club without machines.

#include "core/async/latest_request.h"
#include "core/page/page_types.h"
#include "module/otomat/model/vend_rules.h"
#include "page/page_mixin.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace otomat {

class OtomatApi;

//! One machine's shelves as the home page keeps them between two home loads.
struct OtomatUrunlerModel
{
    QString otomatId;
    QList<core::ServerRecord> raflar;
};

class OtomatHomePageContent final : public QWidget, public core::SubPageMixin
{
    Q_OBJECT
public:
    explicit OtomatHomePageContent(core::BranchSelectorKey key, QWidget *parent = nullptr);
    ~OtomatHomePageContent() override;

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    //! Empties the shelf cache and loads the home reply; a refused one fails (the selector
    //! shows its reason with "tekrar_dene").
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override;
    QWidget *getBody(core::Context context, QJsonObject result) override;
    bool keepAlive() const override { return true; }

    //! After a member was chosen on a machine's card: the cashless session or the shelves.
    void startDeviceSelection(const HomeMachine &machine, const core::ServerRecord &member);
    //! The shelves of a machine: cached ones when the cache holds some, else the server's
    //! (kept when there are any); none when the load fails.
    static QCoro::Task<QList<core::ServerRecord>> loadShelves(QPointer<OtomatHomePageContent> self,
                                                              QString machineId);
    //! A tap on a shelf with a product: the sugar level where it takes one, then the vend.
    static QCoro::Task<> tapShelf(QPointer<OtomatHomePageContent> self, HomeMachine machine,
                                  core::ServerRecord shelf, QString userId, QPointer<QWidget> over);

    const QList<OtomatUrunlerModel> &shelfCache() const { return m_cache; }
    const QList<HomeMachine> &machines() const { return m_machines; }

private:
    static QCoro::Task<> runMdb(QPointer<OtomatHomePageContent> self, HomeMachine machine,
                                core::ServerRecord member);
    static QCoro::Task<> runShelves(QPointer<OtomatHomePageContent> self, HomeMachine machine,
                                    QString userId);
    static QCoro::Task<> sendVend(QPointer<OtomatHomePageContent> self, HomeMachine machine,
                                  core::ServerRecord shelf, QString userId, QString extra,
                                  QPointer<QWidget> over);
    QWidget *machineCard(const HomeMachine &machine);

    core::BranchSelectorKey m_key;
    std::shared_ptr<OtomatApi> m_api;
    core::LatestRequest m_homeLoads;
    QList<OtomatUrunlerModel> m_cache;
    QList<HomeMachine> m_machines;
};

} // namespace otomat
