/*
 * Shows the work-tracking boards as a stack of three pages driven by one notifier. Its signals
 * lead to showState, which picks the progress page, the tile grid or the board content from the
 * notifier's state, so no other code switches pages. A click on a tile asks the notifier to select
 * that board, and the resulting signal brings the content forward. The new-board dialog keeps its
 * input in a shared form and saves through the same notifier.
 */
#include "module/crm/view/page/istakip/istakip_home_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/settings/setting_controller.h"
#include "module/crm/model/istakip/pano_models.h"
#include "module/crm/notifier/istakip/istakip_pano_notifier.h"
#include "module/crm/public/crm_pages.h"
#include "module/crm/view/page/istakip/istakip_pano_content.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/display/display_components.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace crm {

namespace {

//! One board's tile: its picture, name and the user's role on it; a click selects the board.
class IstakipBoardTile final : public QFrame
{
public:
    IstakipBoardTile(const core::ServerRecord &board, std::function<void()> choose)
        : m_choose(std::move(choose))
    {
        setObjectName(QStringLiteral("istakipPanoKarti"));
        setCursor(Qt::PointingHandCursor);
        // An empty or unreadable colour string makes an invalid QColor, and the theme colour takes
        // over.
        const QColor own(board.get(QStringLiteral("backgroundColor")).toString());
        const QColor colour =
            own.isValid() ? own : widget::style::scheme().primaryContainerOrPrimary();
        setStyleSheet(QStringLiteral("#istakipPanoKarti { background: %1; border-radius: 12px; }")
                          .arg(colour.name()));
        auto *v = new QVBoxLayout(this);
        const QString image = board.get(QStringLiteral("bgimage")).toString();
        // The board's own picture comes first, then the configured default. If both are empty, a
        // blank of the picture's height of 200 keeps the tiles equally tall.
        const QString address =
            image.isEmpty() ? core::SettingController::configuredBoardBackgroundUrl() : image;
        if (address.isEmpty()) {
            auto *blank = new QWidget;
            blank->setFixedHeight(200);
            v->addWidget(blank);
        } else {
            auto *picture = new widget::SImage({.url = address,
                                                .fit = tmpl::ImageFit::Fill,
                                                .placeholder = nullptr,
                                                .width = {},
                                                .height = 200,
                                                .thumb = true});
            // Lets clicks on the picture fall through to the tile, which handles the release
            // itself.
            picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            v->addWidget(picture);
        }
        auto *name = new QLabel(board.get(QStringLiteral("panoAdi")).toString());
        name->setObjectName(QStringLiteral("istakipPanoKartiAdi"));
        name->setStyleSheet(QStringLiteral("font-size: 14px;"));
        auto *role = new QLabel(panoRoleKeys().text(board.get(QStringLiteral("role")).toString()));
        role->setObjectName(QStringLiteral("istakipPanoKartiRol"));
        role->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 700;"));
        v->addWidget(name);
        v->addWidget(role);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the tile does not count, so a press can be cancelled by dragging away.
        // The tile is still used after m_choose returns, which is why a rebuild started by the
        // choice must not delete it on the spot.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_choose();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_choose;
};

} // namespace

// The stack order is fixed by the addWidget calls: progress 0, selector 1, content 2. All three
// pages exist before the signals are connected, because showState uses them.
IstakipHomePage::IstakipHomePage(QWidget *parent)
    : QWidget(parent)
    , m_notifier(new IstakipPanoNotifier(this))
{
    setObjectName(QStringLiteral("istakipHomePage"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget;
    root->addWidget(m_stack);

    m_progress = new QWidget;
    auto *progressLayout = new QVBoxLayout(m_progress);
    progressLayout->addStretch(1);
    progressLayout->addWidget(widget::busyBar(QStringLiteral("istakipYukleniyor")));
    progressLayout->addStretch(1);
    m_stack->addWidget(m_progress);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("istakipPanoSecimi"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_selector = new QWidget;
    auto *selector = new QVBoxLayout(m_selector);
    auto *bar = new QHBoxLayout;
    const QPointer<IstakipHomePage> self(this);
    widget::SButton::Options add;
    add.onTab = [self] {
        if (self)
            self->openNewBoard();
    };
    auto *newBoard = new widget::SButton(Lang::txt(QStringLiteral("yeni_pano")), add);
    newBoard->setObjectName(QStringLiteral("istakipYeniPano"));
    bar->addWidget(newBoard);
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("istakipPanoSayisi"));
    m_total->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 300;"));
    bar->addWidget(m_total);
    bar->addStretch(1);
    selector->addLayout(bar);
    m_tiles = new QGridLayout;
    selector->addLayout(m_tiles);
    selector->addStretch(1);
    scroll->setWidget(m_selector);
    m_stack->addWidget(scroll);

    m_content = new IstakipPanoContent(m_notifier);
    m_stack->addWidget(m_content);

    connect(m_notifier, &core::ChangeNotifier::changed, this, [this] { showState(); });
    connect(m_notifier, &IstakipPanoNotifier::boardReset, this, [this] { showState(); });
    showState();
    // Started after the connections, since a QCoro task runs at once up to its first suspension
    // and may already emit changes.
    core::fireAndForget(m_notifier->init(), "istakip: boards");
}

IstakipHomePage::~IstakipHomePage() = default;

void IstakipHomePage::showState()
{
    // Loading wins over the selection, so neither stale tiles nor a board show while the notifier
    // works.
    if (m_notifier->isLoading()) {
        m_stack->setCurrentWidget(m_progress);
        return;
    }
    if (!m_notifier->selectedPano()) {
        rebuildTiles();
        // Index 1 is the scroll area. m_selector sits inside it and is not a page of the stack, so
        // it cannot be passed here.
        m_stack->setCurrentWidget(m_stack->widget(1));
        return;
    }
    m_stack->setCurrentWidget(m_content);
}

void IstakipHomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Tiles are rebuilt just when the column count changes: going from 760 to 780 pixels turns 1
    // column into 4, while 780 to 1000 changes nothing. With a board selected the work is skipped,
    // as showState rebuilds the tiles on the way back to the selector.
    if ((width() < 768 ? 1 : 4) != m_columns && !m_notifier->selectedPano())
        rebuildTiles();
}

void IstakipHomePage::rebuildTiles()
{
    m_total->setText(Lang::txt(QStringLiteral("toplam")) + u' ' +
                     QString::number(m_notifier->boards().size()) + u' ' +
                     Lang::txt(QStringLiteral("pano")));
    // A tile may be the sender (its click selected the board).
    QList<QWidget *> old;
    // takeAt hands over the layout item, and deleting that item leaves its widget alive, so the
    // widgets are collected and retired separately.
    while (QLayoutItem *item = m_tiles->takeAt(0)) {
        if (item->widget())
            old.append(item->widget());
        delete item;
    }
    widget::retireWidgets(old);
    m_columns = width() < 768 ? 1 : 4;
    const QPointer<IstakipHomePage> self(this);
    int at = 0;
    for (const core::ServerRecord &board : m_notifier->boards()) {
        auto *tile = new IstakipBoardTile(board, [self, board] {
            if (self)
                core::fireAndForget(self->m_notifier->setSelectedPano(board),
                                    "istakip: board chosen");
        });
        // Fills row by row: with 4 columns, the tile at index 5 lands in row 1, column 1.
        m_tiles->addWidget(tile, at / m_columns, at % m_columns);
        ++at;
    }
    // All four columns are set because a grid keeps old stretch factors; after shrinking from 4 to
    // 1, columns 1 to 3 would otherwise still claim width.
    for (int c = 0; c < 4; ++c)
        m_tiles->setColumnStretch(c, c < m_columns ? 1 : 0);
}

void IstakipHomePage::openNewBoard()
{
    struct NewBoardForm
    {
        QString name;
        bool busy = false;
    };
    // Shared by the input, the footer and the running save, all of which outlast this function.
    auto form = std::make_shared<NewBoardForm>();
    IstakipPanoNotifier *n = m_notifier;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("yeni_pano"));
    options.onBottomWidget = [form, n](core::Context context, core::DialogRefresh refresh) {
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        auto *save = new QPushButton(Lang::txt(QStringLiteral("kaydet")));
        save->setObjectName(QStringLiteral("istakipYeniPanoKaydet"));
        // The busy state lives in the form, not in the button, so a footer built again during a
        // save starts out disabled.
        save->setEnabled(!form->busy);
        const QPointer<QWidget> dialog(context);
        QObject::connect(save, &QPushButton::clicked, footer, [form, n, dialog, refresh] {
            if (form->busy || !dialog)
                return;
            core::fireAndForget(
                [](std::shared_ptr<NewBoardForm> form, IstakipPanoNotifier *n,
                   QPointer<QWidget> dialog, core::DialogRefresh refresh) -> QCoro::Task<> {
                    // The save toggles busy through refresh, so the dialog can redraw with the new
                    // state, and sends the name without surrounding spaces.
                    auto saving = core::awaitedSave(
                        dialog,
                        {.set = [form, refresh](
                                    bool busy) { refresh([form, busy] { form->busy = busy; }); }},
                        [n, form] { return n->yeniPano(form->name.trimmed()); });
                    const auto saved = co_await std::move(saving);
                    // The dialog closes after a successful save if it is still there; otherwise it
                    // stays open with the typed name kept in the form.
                    if (saved && dialog)
                        core::Navigator::popFrom(dialog);
                }(form, n, dialog, refresh),
                "istakip: new board");
        });
        row->addStretch(1);
        row->addWidget(save);
        return footer;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [form](core::Context, core::DialogRefresh) -> QWidget * {
            // Starting from the form's name restores the typed text if the dialog body is built
            // again.
            auto *input = new QLineEdit(form->name);
            input->setObjectName(QStringLiteral("istakipYeniPanoAdi"));
            QObject::connect(input, &QLineEdit::textChanged, input,
                             [form](const QString &text) { form->name = text; });
            return input;
        },
        this, options);
    core::fireAndForget(
        [](QCoro::Task<QVariant> dialog) -> QCoro::Task<> {
            co_await std::move(dialog);
        }(std::move(dialog)),
        "istakip: new board dialog");
}

void registerIstakipPages()
{
    // Has to run before the page is requested by this name; until then crmPage answers with the
    // not-built panel.
    crmPageFactories().insert(QStringLiteral("IstakipHomePage"),
                              []() -> QWidget * { return new IstakipHomePage; });
}

} // namespace crm
