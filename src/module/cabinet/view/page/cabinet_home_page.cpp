/*
 * Loads the club's panels, lists them as banner buttons and shows the door board of the selected
 * one. The constructor builds the empty layout and starts load(), which fills m_panels or puts up
 * an error widget and then calls both rebuild functions. selectPanel() changes m_selected and
 * calls the same two functions, so the banners and the board are derived anew from m_panels and
 * m_selected each time. The loader and the board factory are passed in as functions, and the
 * public default constructor supplies the real ones.
 */
#include "module/cabinet/view/page/cabinet_home_page.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "module/cabinet/api/cabinet_api.h"
#include "module/cabinet/view/page/cabinet_kapak_list_page.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>

namespace cabinet {

namespace {

constexpr char32_t kLockGlyph = 0xe897;
// The breakpoint itself counts as wide: 768 puts the panels beside the board, 767 stacks them.
constexpr int kMediumBreakpoint = 768;

} // namespace

// A "Device" with name "A1" gives "A1". Any other class is read from "nameSurname", and a missing
// or empty value ends in the fallback caption.
QString CabinetHomePage::panelCaption(const QJsonObject &panel)
{
    const bool device = panel.value(QLatin1String("__className")).toString() == u"Device";
    const QString caption =
        panel.value(device ? QLatin1String("name") : QLatin1String("nameSurname")).toString();
    return caption.isEmpty() ? QStringLiteral("No Name") : caption;
}

CabinetHomePage::CabinetHomePage(QWidget *parent)
    : CabinetHomePage(
          [] {
              // The client lives as long as the request, not as long as the page.
              auto api = std::make_shared<CabinetApi>();
              // The client is passed as a parameter, not captured: a coroutine's parameters live
              // in its frame, while captures die with the lambda object, here before the request
              // is finished.
              return [](std::shared_ptr<CabinetApi> api) -> QCoro::Task<core::RestResult> {
                  QCoro::Task<core::RestResult> pending = api->getKontrolPanelleri();
                  co_return co_await std::move(pending);
              }(api);
          },
          [](const QString &panelId) { return new CabinetKapakListPage(panelId); }, parent)
{}

// load() may run on without a pause, so all the widgets it touches have to exist before the
// reload() at the end.
CabinetHomePage::CabinetHomePage(PanelLoad load, BoardFactory board, QWidget *parent)
    : QWidget(parent)
    , m_load(std::move(load))
    , m_boardFactory(std::move(board))
{
    setObjectName(QStringLiteral("cabinetHomePage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    m_spinner = new widget::BusySpinner(36, {});
    outer->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_row = new QBoxLayout(QBoxLayout::LeftToRight);
    m_row->setSpacing(12);
    outer->addLayout(m_row, 1);

    m_panelColumn = new QWidget;
    m_panelColumn->setObjectName(QStringLiteral("panelListesi"));
    m_panelList = new QVBoxLayout(m_panelColumn);
    m_panelList->setContentsMargins(0, 0, 0, 0);
    m_panelList->setSpacing(8);
    m_panelList->setAlignment(Qt::AlignTop);
    m_row->addWidget(m_panelColumn, 3);

    m_boardArea = new QWidget;
    m_boardLayout = new QVBoxLayout(m_boardArea);
    m_boardLayout->setContentsMargins(0, 0, 0, 0);
    m_row->addWidget(m_boardArea, 9);
    // Both halves stay hidden until the first answer, so the spinner stands alone. A later reload
    // leaves the current content up while it runs.
    m_panelColumn->setVisible(false);
    m_boardArea->setVisible(false);
    reload();
}

void CabinetHomePage::reload()
{
    load(QPointer<CabinetHomePage>(this));
}

// Static, with a guarded pointer in place of this, because the page can be destroyed while the
// request is pending. The pointer has to be tested again after the await, before any member is
// touched.
QCoro::Task<> CabinetHomePage::load(QPointer<CabinetHomePage> self)
{
    if (!self)
        co_return;
    self->m_loading = true;
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(self, self->m_load);
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.ownerAlive || !self)
        co_return;
    self->m_loading = false;
    self->m_spinner->setVisible(false);
    if (self->m_error) {
        // Deleted later and not at once, since the reload may have been started by the retry
        // button inside this very widget.
        self->m_error->deleteLater();
        self->m_error = nullptr;
    }
    if (outcome.ok()) {
        // Cleared on success only. After a failure the old panels stay in the list but are hidden,
        // and m_selected survives in both cases, so a successful retry brings the chosen board
        // back.
        self->m_panels.clear();
        const QJsonObject map = outcome.result.result.toObject();
        // A list missing from the answer reads as an empty array and adds nothing.
        for (const char *list : {"v1", "v3"}) {
            for (const QJsonValue panel : map.value(QLatin1String(list)).toArray())
                self->m_panels.append(panel.toObject());
        }
    } else {
        self->m_error = new shell::ApiErrorWidget(
            core::RestResult::failure(outcome.failureNotice()), shell::retryButton([self] {
                if (self)
                    self->reload();
            }));
        self->m_error->setObjectName(QStringLiteral("panelLoadError"));
        qobject_cast<QVBoxLayout *>(self->layout())->insertWidget(0, self->m_error);
    }
    self->m_panelColumn->setVisible(outcome.ok());
    self->m_boardArea->setVisible(outcome.ok());
    self->rebuildPanels();
    self->rebuildBoard();
}

// The selection is stored first because both rebuilds read it, one for the active banner and one
// for the board.
void CabinetHomePage::selectPanel(const QString &panelId)
{
    m_selected = panelId;
    rebuildPanels();
    rebuildBoard();
}

void CabinetHomePage::rebuildPanels()
{
    // A panel's own banner rebuilds the list from inside its tap.
    widget::clearLayout(m_panelList);
    const widget::SchemeColors colors = widget::style::scheme();
    for (const QJsonObject &panel : std::as_const(m_panels)) {
        const QString id = panel.value(QLatin1String("objectId")).toString();
        const QPointer<CabinetHomePage> self(this);
        auto *banner = new widget::SButton(
            panelCaption(panel), {.onTab =
                                      [self, id] {
                                          if (self)
                                              self->selectPanel(id);
                                      },
                                  .isActive = id == m_selected,
                                  .bgColor = id == m_selected ? colors.secondary : colors.primary,
                                  .width = widget::SButton::fill,
                                  .height = 48,
                                  .iconData = widget::IconData{kLockGlyph}});
        banner->setObjectName(QStringLiteral("panel_") + id);
        m_panelList->addWidget(banner);
    }
}

void CabinetHomePage::rebuildBoard()
{
    // Every build makes a new board: the old one unsubscribes, the new one loads and subscribes.
    widget::clearLayout(m_boardLayout);
    // The cleared layout no longer holds these widgets, so the pointers are reset before either
    // branch sets its own; at most one of them is non-null afterwards.
    m_board = nullptr;
    m_placeholder = nullptr;
    if (m_selected.isEmpty()) {
        auto *label = new QLabel(core::Lang::txt(QStringLiteral("panel_secimi_yapin")));
        label->setObjectName(QStringLiteral("panelSecimiYapin"));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumHeight(80);
        label->setStyleSheet(QStringLiteral("border: 1px solid palette(mid); border-radius: 8px;"));
        m_placeholder = label;
        m_boardLayout->addWidget(label);
        m_boardLayout->addStretch(1);
        return;
    }
    m_board = m_boardFactory(m_selected);
    m_boardLayout->insertWidget(0, m_board, 1);
}

void CabinetHomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Uses the event's new width to switch the row's direction and stretch together.
    const bool wide = event->size().width() >= kMediumBreakpoint;
    m_row->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side the panels take 3 of 12 columns; stacked they take only their own height.
    m_row->setStretchFactor(m_panelColumn, wide ? 3 : 0);
    m_row->setStretchFactor(m_boardArea, wide ? 9 : 1);
}

} // namespace cabinet
