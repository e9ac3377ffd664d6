#pragma once

// `AboneHomePageContent`: the membership home's dashboard for the branch of its branch selector:
// this month's registrations and renewals, the passive and active members (tiles, each opening
// its report), the gender bar chart of the active members and, for holders of the whole module,
// the active members of every package grouped by category (a card opens that package's active
// members). All of it from one `getHomePage` per branch; a chip only shows another category.

#include "core/page/page_types.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/home_dashboard.h"
#include "page/page_mixin.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace abonelik {

//! One package card of the dashboard: the count as received in parentheses, the name on at
//! most two lines, and the women, the proportion bar and the men, all painted.
class HomePackageCard : public QWidget
{
    Q_OBJECT
public:
    explicit HomePackageCard(QJsonObject entry, QWidget *parent = nullptr);

    const QJsonObject &entry() const { return m_entry; }
    home::BarWeights weights() const { return m_weights; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QJsonObject m_entry;
    double m_women = 0;
    double m_men = 0;
    home::BarWeights m_weights;
};

class AboneHomePageContent : public QWidget, public core::SubPageMixin
{
    Q_OBJECT
public:
    //! Opens `page` over `context` without the frame's app bar, titled `title` (may be empty).
    using PageOpener = std::function<void(QWidget *page, QString title, core::Context context)>;

    explicit AboneHomePageContent(core::BranchSelectorKey key, QWidget *parent = nullptr);
    ~AboneHomePageContent() override;

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override;
    QWidget *getBody(core::Context context, QJsonObject result) override;

    //! The figures of the last successful reply.
    const home::Figures &figures() const { return m_figures; }
    //! The category groups of the package view as shown now (empty without "abonelik-full").
    const QList<home::CategoryGroup> &groups() const { return m_groups; }
    //! The chosen category; none shows every one.
    const std::optional<QString> &selectedCategory() const { return m_selected; }
    //! Shows only `key`'s section (none: all) and marks its chip; no server call.
    void selectCategory(std::optional<QString> key);

    //! Replaces how a tile or a card opens its report (tests see what would open).
    void setPageOpener(PageOpener opener) { m_opener = std::move(opener); }
    //! Opens the report behind tile `titleKey` ("bu_ay_yeni_kayitlar", ...).
    void openTile(const QString &titleKey, core::Context context);
    //! Opens the active members of the package `packageId`.
    void openPackage(const QString &packageId, core::Context context);

public slots:
    //! Runs the query again for the selected branch.
    void reload();

private:
    QWidget *packageView(core::Context context);
    void showSelection();

    core::BranchSelectorKey m_key;
    std::shared_ptr<AbonelikApi> m_api;
    home::Figures m_figures;
    QList<home::CategoryGroup> m_groups;
    std::optional<QString> m_selected;
    PageOpener m_opener;
    //! The chips and the sections of the body shown now, by category key ("" for "Tümü").
    QList<QPair<QString, QPointer<QAbstractButton>>> m_chips;
    QList<QPair<QString, QPointer<QWidget>>> m_sections;
};

} // namespace abonelik
