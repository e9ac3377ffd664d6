#pragma once

// `EvrakTakipHomePageContent`: the body of the document-tracking home page, inside the
// branch-aware wrapper (the branch is not used). Three counters, each a link to its report:
// documents missing a file, document alerts, expired documents. Each asks its report for its
// total once, when the body is made, and fails on its own: a failed count shows "-" and a
// retry that asks again for that count alone. Under them the module's introduction.

#include "core/async/latest_request.h"
#include "core/page/page_types.h"
#include "module/evraktakip/model/home_counts.h"
#include "page/page_mixin.h"
#include "widget/button/s_button.h"
#include "widget/display/display_components.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <array>

namespace evraktakip {

class EvrakTakipHomePageContent final : public QWidget, public core::SubPageMixin
{
    Q_OBJECT
public:
    //! The three counters, in their order on the page.
    enum Counter { eksikEvrak, uyarilar, suresiDolan };
    static constexpr int kCounters = 3;

    explicit EvrakTakipHomePageContent(core::BranchSelectorKey key, QWidget *parent = nullptr);
    ~EvrakTakipHomePageContent() override;

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    QWidget *getBody(core::Context context, QJsonObject result) override;

    const HomeCount &count(Counter counter) const { return m_counts.at(counter); }
    //! Asks the report of `counter` for its total again.
    void reload(Counter counter);
    //! The endpoint under "evraktakip" that gives the counter's total.
    static QString endpointOf(Counter counter);

    //! The counter's banner and its retry button (shown while the count failed); null before a
    //! body is built.
    widget::SBanner *banner(Counter counter) const { return m_banners.at(counter); }
    QWidget *retryButton(Counter counter) const;

signals:
    //! A count arrived or failed.
    void countChanged(int counter);

private:
    static QCoro::Task<> loadCount(QPointer<EvrakTakipHomePageContent> self, Counter counter,
                                   quint64 generation);
    void showCount(Counter counter);

    core::BranchSelectorKey m_key;
    std::array<HomeCount, kCounters> m_counts{};
    std::array<core::LatestRequest, kCounters> m_loads{};
    std::array<QPointer<widget::SBanner>, kCounters> m_banners{};
    std::array<QPointer<widget::SButton>, kCounters> m_retries{};
};

} // namespace evraktakip
