#pragma once

// `GecisKontrolHomeContent`: the entry-control dashboard, the body of the module's home page.
// For the branch chosen in the branch selector it asks the server once ("home-page") and shows
// today's passes by gender, the people inside now, the latest passes and the long stays, each
// card behind its own permission key. It follows neither a timer nor the live pass channel: the
// figures are those of the last answer until the branch changes or the user retries. A failed
// answer shows the request's error panel with "tekrar_dene", never a card of zeros.

#include "core/page/page_types.h"
#include "module/geciskontrol/view/widget/gender_charts.h"
#include "page/page_mixin.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

namespace geciskontrol {

class GecisKontrolProvider;

//! The bars of today's passes from a home-page result map: "Kadın", "Erkek" and "Toplam" with
//! the counts of "bugun" (`readCount`: anything but a whole number is 0).
QList<ChartData> todayPassPoints(const QJsonObject &result);
//! The occupancy of a home-page result map: "Kadın" and "Erkek" (the inner ring) and
//! "Toplam" (the outer ring, the server's "total_inside", not the sum of the two).
QList<ChartData> insideNowPoints(const QJsonObject &result);

//! The entry-control dashboard. Object names of its parts: "gecisBugunCard" (chart
//! "gecisBugunChart"), "gecisTesisteCard" (chart "gecisTesisteChart"), "gecisSonGecislerCard"
//! (table "gecisSonGecislerTable") and "gecisUzunKalanlarCard".
class GecisKontrolHomeContent : public QWidget, public core::SubPageMixin
{
    Q_OBJECT

public:
    explicit GecisKontrolHomeContent(QWidget *parent = nullptr);
    //! The same on the home page's branch-selector key, so that the page's refresh reaches it.
    explicit GecisKontrolHomeContent(core::BranchSelectorKey key, QWidget *parent = nullptr);
    ~GecisKontrolHomeContent() override;

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    //! The home-page query for `branch` (none: every branch).
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override;
    //! The grid of cards for a successful answer's result map.
    QWidget *getBody(core::Context context, QJsonObject result) override;

public slots:
    //! Runs the query again for the selected branch.
    void reload();

private:
    core::BranchSelectorKey m_key;
    std::shared_ptr<GecisKontrolProvider> m_provider;
};

//! The dashboard on its own branch-selector key.
QWidget *createGecisKontrolHomeContent();

} // namespace geciskontrol
