#pragma once

// `AntremanHomePage`: the training module's frame, with the plan reports and, for clubs that
// show the profile settings, the template lists and the exercise settings in its menu; and
// `AntremanHomeContent`, the dashboard of three plan counts of the selected branch.

#include "core/page/page_types.h"
#include "shell/module_home_page.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QLabel;

namespace antreman {

class AntremanApi;

//! Opens a page of the module by key over a context; tests replace it.
using AntremanPageOpener = std::function<void(const QString &key, core::Context context)>;

//! The module frame. Menu items carry their label key as object name.
class AntremanHomePage final : public shell::ModuleHomePage
{
    Q_OBJECT
public:
    explicit AntremanHomePage(AntremanPageOpener opener = {}, QWidget *parent = nullptr);

    QList<QWidget *> navigationItems(core::Context context) override;
    QWidget *body(core::Context context, core::BranchSelectorKey key) override;

    QWidget *currentBody() const { return m_body; }

private:
    AntremanPageOpener m_opener;
    QPointer<QWidget> m_body;
};

//! The dashboard: tiles "antremanTileSon30", "antremanTileHicPlan", "antremanTilePlaniBiten"
//! (their figure in `SBanner::subtitleLabel`). A failed or partial count load keeps the counts
//! it could not read and logs the failure; the body is shown whatever the load did.
class AntremanHomeContent final : public QWidget, public core::SubPageMixin
{
    Q_OBJECT
public:
    explicit AntremanHomeContent(core::BranchSelectorKey key, AntremanPageOpener opener = {},
                                 QWidget *parent = nullptr);
    ~AntremanHomeContent() override;

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override;
    QWidget *getBody(core::Context context, QJsonObject result) override;

    //! The three counts as shown: last 30 days, never planned, ended.
    const std::array<QString, 3> &counts() const { return m_counts; }

private:
    core::BranchSelectorKey m_key;
    AntremanPageOpener m_opener;
    std::shared_ptr<AntremanApi> m_api;
    std::array<QString, 3> m_counts{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
};

//! Applies the counts of a home-page result map in order; the ones before a missing path are
//! replaced, the missing one and those after it keep their values. False when one was missing.
bool applyHomeCounts(const QJsonObject &result, std::array<QString, 3> &counts);

} // namespace antreman
