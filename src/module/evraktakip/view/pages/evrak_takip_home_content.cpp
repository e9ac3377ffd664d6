/*
 * Shows three report totals as tappable banners with the module's introduction under them. The
 * constructor starts the three requests before the body is built; `getBody` draws whatever state
 * `m_counts` holds by then, and later answers reach the same widgets through `showCount`. Counts,
 * request generations, banners and retry buttons sit in parallel arrays indexed by `Counter`, so
 * one counter can fail and be asked again without touching the others.
 */
#include "module/evraktakip/view/pages/evrak_takip_home_content.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/evraktakip/api/evrak_takip_rapor_api.h"
#include "module/evraktakip/evraktakip_constants.h"
#include "module/evraktakip/view/evraktakip_pages.h"
#include "module/evraktakip/view/pages/widgets/evrak_ui.h"
#include "template/icon/material_icon.h"
#include "widget/button/retry_button.h"
#include "widget/button/s_button.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/display/page_sections.h"
#include "widget/display/shrink_label.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcEvrakTakipHome, "stravon.evraktakip.home")

namespace evraktakip {

using core::Lang;

namespace {

const QColor kHomeRed(0xf4, 0x43, 0x36);
// Used both for the expired-documents banner and for the missing-document search entry of the
// introduction, so a change shows in both places.
const QColor kHomeOrange(0xff, 0x98, 0x00);
const QColor kHomeGreen(0x4c, 0xaf, 0x50);
const QColor kHomePurple(0x9c, 0x27, 0xb0);
const QColor kHomeBlue(0x21, 0x96, 0xf3);

// The texts are plain pointers and must refer to string literals or other storage that lasts. An
// empty `color` leaves the banner's colour option unset.
struct CounterLook
{
    const char *titleKey;
    const char *icon;
    std::optional<QColor> color;
    EvrakTakipPage page;
    const char *objectName;
};

// The rows must stand in the order of `Counter`, because `getBody` uses one index for the look and
// for the count. Swapping two rows would show one report's total under another's title.
const std::array<CounterLook, EvrakTakipHomePageContent::kCounters> &counterLooks()
{
    static const std::array<CounterLook, EvrakTakipHomePageContent::kCounters> looks{{
        {"eksik_evrak", "warning", std::nullopt, EvrakTakipPage::dosyasiEksikEvraklar,
         "eksikEvrakSayaci"},
        {"uyarilar", "error_outline", kHomeRed, EvrakTakipPage::evrakUyarilari, "uyarilarSayaci"},
        {"suresi_dolan", "timer_off", kHomeOrange, EvrakTakipPage::suresiDolanEvraklar,
         "suresiDolanSayaci"},
    }};
    return looks;
}

// Joins the translated text, the endpoint and the failure with colons, so three counters failing
// together can be told apart in the log. `noquote` keeps the line free of the quotes Qt puts
// around strings.
void logCountFailure(const QString &endpoint, const QString &failure)
{
    qCWarning(lcEvrakTakipHome).noquote()
        << Lang::txt(QStringLiteral("rapor_verileri_yukleme_hatasi")) + QStringLiteral(": ") +
               endpoint + QStringLiteral(": ") + failure;
}

widget::IconData glyph(const char *name)
{
    return widget::IconData{tmpl::MaterialIcon::codePoint(QString::fromLatin1(name))};
}

QWidget *introduction(QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("evrakTakipTanitim"));
    ui::outlineCard(card, 0.25);
    widget::fillIntroduction(
        card, QStringLiteral("evrak_takip_sistemi"),
        QStringLiteral("yukaridaki_kartlara_tikla_evrak"), QStringLiteral("description"),
        {{QStringLiteral("add_alert"), kHomeGreen, QStringLiteral("evrak_sablon_listesi_olustur"),
          QStringLiteral("evrak_sablon_listesi_olustur_desc")},
         {QStringLiteral("find_in_page"), kHomeOrange, QStringLiteral("eksik_evrak_arama"),
          QStringLiteral("eksik_evrak_arama_desc")},
         {QStringLiteral("assignment_turned_in"), kHomePurple, QStringLiteral("evrak_teslim_et"),
          QStringLiteral("evrak_teslim_et_desc")},
         {QStringLiteral("analytics"), kHomeBlue, QStringLiteral("raporlama"),
          QStringLiteral("detayli_raporlari_inceleyin")}});
    return card;
}

} // namespace

EvrakTakipHomePageContent::EvrakTakipHomePageContent(core::BranchSelectorKey key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
{
    setObjectName(QStringLiteral("evrakTakipHomePageContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The three counts are asked together, once; each arrives or fails on its own.
    for (int i = 0; i < kCounters; ++i)
        reload(Counter(i));
    if (QWidget *content = build())
        layout->addWidget(content);
}

EvrakTakipHomePageContent::~EvrakTakipHomePageContent() = default;

// Here the name only labels the log line. The request itself is chosen separately in `loadCount`,
// so a new counter has to be added in both places. The empty string is for a value outside the
// enum.
QString EvrakTakipHomePageContent::endpointOf(Counter counter)
{
    switch (counter) {
    case eksikEvrak:
        return QStringLiteral("dosyasi-eksik-evraklar");
    case uyarilar:
        return QStringLiteral("evrak-uyarilari");
    case suresiDolan:
        return QStringLiteral("suresi-dolan-evraklar");
    }
    return QString();
}

QWidget *EvrakTakipHomePageContent::retryButton(Counter counter) const
{
    return m_retries.at(counter);
}

// Clears the old result and shows that before asking again, so a failure does not stay on screen
// during the new request. `next()` starts a new generation: if an earlier request for this counter
// is still pending, its answer no longer counts as current and is dropped.
void EvrakTakipHomePageContent::reload(Counter counter)
{
    m_counts[counter] = HomeCount{};
    showCount(counter);
    core::fireAndForget(loadCount(this, counter, m_loads[counter].next()), "document count");
}

// Static, with a `QPointer` in place of `this`, because the widget may be destroyed while the
// reply is awaited. After the wait, `self` must be tested before any member is touched.
QCoro::Task<> EvrakTakipHomePageContent::loadCount(QPointer<EvrakTakipHomePageContent> self,
                                                   Counter counter, quint64 generation)
{
    // Only the total is wanted: one row, no filter.
    EvrakTakipRaporApi api;
    // The last branch takes every value that is neither of the first two, so a fourth counter
    // would get the expired-documents total until it has a branch of its own.
    QCoro::Task<core::RestResult> call = counter == eksikEvrak ? api.getDosyasiEksikEvraklar(1, 0)
                                         : counter == uyarilar ? api.getEvrakUyarilari(1, 0)
                                                               : api.getSuresiDolanEvraklar(1, 0);
    const core::RestResult reply = co_await std::move(call);
    // Leaves silently when the widget is gone or a newer request was started; the newer one will
    // store and announce its own result.
    if (!self || !self->m_loads[counter].isCurrent(generation))
        co_return;
    self->m_counts[counter] = homeCountOf(reply);
    if (self->m_counts[counter].state == HomeCount::State::failed)
        logCountFailure(endpointOf(counter), self->m_counts[counter].failure);
    self->showCount(counter);
    // Emitted last, so a listener reading `count()` or the banner finds the new state already in
    // place.
    emit self->countChanged(counter);
}

// May run at any time: before a body exists, or after its widgets were deleted, the pointers are
// null and the widget is skipped. The retry button shows only in the failed state and carries the
// failure as its tooltip.
void EvrakTakipHomePageContent::showCount(Counter counter)
{
    const HomeCount &count = m_counts.at(counter);
    if (widget::SBanner *banner = m_banners.at(counter); banner && banner->subtitleLabel())
        banner->subtitleLabel()->setText(homeCountText(count));
    if (widget::SButton *retry = m_retries.at(counter)) {
        retry->setVisible(count.state == HomeCount::State::failed);
        retry->setToolTip(count.failure);
    }
}

// The returned widget has no parent, so the caller must place it. A second call would point
// `m_banners` and `m_retries` at the new widgets, and an earlier body would stop being updated.
QWidget *EvrakTakipHomePageContent::getBody(core::Context context, QJsonObject)
{
    // As tall as its content: the module frame scrolls the page.
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("evrakTakipHomeBody"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(16);
    auto *grid = new widget::ResponsiveGridLayout;
    grid->setGutters(10, 10);
    grid->setCellsWhole(true);
    // Two separate guards: one for the context widget a report is opened from, one for this
    // object, which the retry callback needs.
    const QPointer<QWidget> guard(context);
    const QPointer<EvrakTakipHomePageContent> self(this);
    for (int i = 0; i < kCounters; ++i) {
        const CounterLook &look = counterLooks().at(i);
        const Counter counter = Counter(i);
        auto *cell = new QWidget;
        auto *cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->setSpacing(6);
        // The whole banner opens its report.
        widget::SBanner::Options options;
        options.subtitle = homeCountText(m_counts.at(i));
        options.color = look.color;
        QPushButton *open =
            widget::tappableBanner(Lang::txt(QString::fromLatin1(look.titleKey)), glyph(look.icon),
                                   options, QString::fromLatin1(look.objectName), cell);
        // The helper returns the button around the banner. The banner inside is looked up because
        // `showCount` writes to its subtitle.
        auto *banner = open->findChild<widget::SBanner *>();
        const EvrakTakipPage page = look.page;
        const QString title = Lang::txt(QString::fromLatin1(look.titleKey));
        connect(open, &QPushButton::clicked, this,
                [guard, page, title] { openEvrakTakipPage(guard, page, title); });
        cellColumn->addWidget(open);
        auto *retry = widget::retryButton(
            [self, counter] {
                if (self)
                    self->reload(counter);
            },
            cell);
        // Built from the counter's own name, so "uyarilarSayaci" gives "uyarilarSayaciRetry".
        retry->setObjectName(QString::fromLatin1(look.objectName) + QStringLiteral("Retry"));
        cellColumn->addWidget(retry, 0, Qt::AlignHCenter);
        m_banners[i] = banner;
        m_retries[i] = retry;
        // Has to follow the two assignments above, as it reaches the widgets through those arrays.
        // It gives the new retry button its visibility, for a count may already have failed.
        showCount(counter);
        // Three cells of 4 add up to the 12 that one cell takes at the narrow size.
        grid->addWidget(cell, widget::GridSpan{.xs = 12, .md = 4});
    }
    column->addLayout(grid);
    column->addWidget(introduction(holder));
    // Takes up the spare height, so the cards stay at the top instead of spreading out.
    column->addStretch(1);
    return holder;
}

} // namespace evraktakip
