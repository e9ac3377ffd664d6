/*
 * Shows the foods of one category at a time under a bar of category buttons, with editing,
 * deleting and a switch between two card kinds. Opening the widget loads the categories, selects
 * the first one and loads its foods; a tap on another category, a closed form or a finished delete
 * loads the foods again. Category and food loads draw their numbers from one counter, so a late
 * answer to an older request is dropped. Methods change the state first and then call rebuild()
 * for the panel and buildBar() for the bar, which draw from that state.
 */
#include "module/diyetisyen/view/page/beslenme_besinler.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/api/diyetisyen_api.h"
#include "module/diyetisyen/view/page/besin_card_delegate.h"
#include "module/diyetisyen/view/page/besin_ekle_page.h"
#include "module/diyetisyen/view/page/diyetisyen_view_parts.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/page_shell.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/style/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;

namespace {

// These three coroutines are the default server calls. Each keeps its API object in its own frame
// until the answer has come, and the ids are taken by value so that they last as long.
QCoro::Task<core::RestResult> bbCategories()
{
    DiyetisyenKategoriApi api;
    co_return co_await api.kategoriler();
}

QCoro::Task<core::RestResult> bbFoods(QString categoryId)
{
    DiyetisyenBesinApi api;
    co_return co_await api.kategoridenBesinler(std::move(categoryId));
}

QCoro::Task<core::RestResult> bbRemove(QString foodId)
{
    DiyetisyenBesinApi api;
    co_return co_await api.removeBesin(std::move(foodId));
}

} // namespace

BeslenmeBesinler::BeslenmeBesinler(QWidget *parent)
    : BeslenmeBesinler(Calls{}, parent)
{}

// Each empty call is filled in separately, so a caller can replace the food call alone and keep
// the default category and delete calls.
BeslenmeBesinler::BeslenmeBesinler(Calls calls, QWidget *parent)
    : QWidget(parent)
    , m_calls(std::move(calls))
{
    if (!m_calls.categories)
        m_calls.categories = &bbCategories;
    if (!m_calls.foods)
        m_calls.foods = &bbFoods;
    if (!m_calls.remove)
        m_calls.remove = &bbRemove;
    setObjectName(QStringLiteral("beslenmeBesinler"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The holder keeps the bar's place at the top of the column, so buildBar() can swap the bar
    // without touching the rest of the layout.
    m_barHolder = new QWidget(this);
    auto *barLayout = new QVBoxLayout(m_barHolder);
    barLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_barHolder);
    m_progress = thinProgress(QStringLiteral("besinlerProgress"), this);
    column->addWidget(m_progress);

    m_stack = new QStackedWidget(this);
    m_model = new BesinListModel(this);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("besinList"));
    m_list->setModel(m_model);
    m_delegate = new BesinCardDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    // Cards are measured a batch at a time: a category of thousands shows at once.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(50);
    setUpCardList(m_list);
    m_list->setSpacing(0);
    // The delegate reports a row number, which counts for the model as it is at that moment;
    // openForm() and deleteFood() check it against the list again.
    connect(m_delegate, &BesinCardDelegate::editRequested, this,
            [this](int row) { core::fireAndForget(openForm(row), "food form"); });
    connect(m_delegate, &BesinCardDelegate::deleteRequested, this,
            [this](int row) { core::fireAndForget(deleteFood(row), "food delete"); });
    m_stack->addWidget(m_list);

    m_empty = new QWidget(m_stack);
    m_empty->setObjectName(QStringLiteral("besinlerEmpty"));
    auto *empty = new QVBoxLayout(m_empty);
    empty->addStretch(1);
    const QColor grey(0x9e, 0x9e, 0x9e);
    empty->addWidget(widget::iconLabel(QStringLiteral("restaurant"), grey, 80, m_empty));
    auto *emptyText = widget::textLabel(Lang::txt(QStringLiteral("henuz_besin_eklenmemis")), 16,
                                        false, grey, m_empty);
    emptyText->setAlignment(Qt::AlignCenter);
    empty->addWidget(emptyText);
    empty->addStretch(2);
    m_stack->addWidget(m_empty);
    column->addWidget(m_stack, 1);

    // A QCoro task runs at once up to its first suspension, so init() already works on the widgets
    // inside this constructor. The bar, the progress line and the stack must therefore exist
    // before it is called.
    buildBar();
    rebuild();
    core::fireAndForget(init(), "food categories load");
}

BeslenmeBesinler::~BeslenmeBesinler() = default;

const QList<QJsonObject> &BeslenmeBesinler::besinListesi() const
{
    return m_model->foods();
}

// Builds the whole bar anew from m_kategoriler, m_secili and m_detayli. A change to one of them
// shows in the bar after the next call of this method.
void BeslenmeBesinler::buildBar()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    if (m_bar) {
        // The old bar may be reporting the tap that rebuilds it: it goes on a later turn.
        m_bar->hide();
        m_barHolder->layout()->removeWidget(m_bar);
        m_bar->deleteLater();
    }
    // The buttons in this list belong to the old bar, which is about to go, so the pointers are
    // dropped before new ones are added.
    m_kategoriButtons.clear();
    core::PageAppBarOptions options;
    options.showBack = true;
    options.backTitle = Lang::txt(QStringLiteral("besinler"));
    options.backWidth = 130;
    for (int index = 0; index < m_kategoriler.size(); ++index) {
        const core::ServerRecord &kategori = m_kategoriler.at(index);
        widget::SButton::Options button;
        // Compared by id, as the selection is a copy of the record. With nothing selected, no
        // button is active.
        button.isActive = m_secili && m_secili->objectId() == kategori.objectId();
        button.height = 40;
        button.width = 140;
        QPointer<BeslenmeBesinler> self(this);
        // The index fits the categories at the time the bar was built. An old button may live a
        // little longer than that list, and selectKategori() ignores an index out of range.
        button.onTab = [self, index] {
            if (self)
                self->selectKategori(index);
        };
        auto *widget = new widget::SButton(kategori.get(QStringLiteral("name")).toString(), button);
        widget->setObjectName(QStringLiteral("besinKategori_") + kategori.objectId());
        m_kategoriButtons.append(widget);
        options.items.append(widget);
    }
    auto *right = new QWidget;
    auto *row = new QHBoxLayout(right);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(6);
    m_toggle = new QToolButton(right);
    m_toggle->setObjectName(QStringLiteral("besinlerViewToggle"));
    m_toggle->setAutoRaise(true);
    m_toggle->setIcon(tmpl::MaterialIcon::icon(m_detayli ? QStringLiteral("view_list")
                                                         : QStringLiteral("grid_view"),
                                               colors.onPrimary, 22));
    m_toggle->setToolTip(
        Lang::txt(m_detayli ? QStringLiteral("basit_gorunum") : QStringLiteral("detayli_gorunum")));
    connect(m_toggle, &QToolButton::clicked, this, &BeslenmeBesinler::toggleView);
    row->addWidget(m_toggle);
    auto *add = new QToolButton(right);
    add->setObjectName(QStringLiteral("besinlerNew"));
    add->setAutoRaise(true);
    add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    add->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), colors.onPrimary, 20));
    add->setText(Lang::txt(QStringLiteral("yeni_besin")));
    add->setStyleSheet(
        QStringLiteral("QToolButton{color:%1;font-weight:600;}").arg(colors.onPrimary.name()));
    // No row is -1, so openForm() takes its branch for a new food.
    connect(add, &QToolButton::clicked, this,
            [this] { core::fireAndForget(openForm(-1), "new food form"); });
    row->addWidget(add);
    m_new = add;
    options.rightWidget = right;
    options.framedRight = true;
    m_bar = new core::PageAppBar(std::move(options), m_barHolder);
    m_barHolder->layout()->addWidget(m_bar);
}

QWidget *BeslenmeBesinler::shownPanel() const
{
    return m_stack->currentWidget();
}

// An error comes before the empty view, and that before the list. Loading alone changes just the
// progress line: during a reload the old foods stay visible, and during the first load the empty
// view stands below the line.
void BeslenmeBesinler::rebuild()
{
    m_progress->setVisible(m_loading);
    if (m_errorView) {
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
    m_stack->setCurrentWidget(m_model->foods().isEmpty() ? m_empty : m_list);
}

// Puts the error view into the stack but does not bring it to the front; the callers do that with
// rebuild() right after.
void BeslenmeBesinler::showError(const QString &text, bool categories)
{
    if (m_errorView) {
        m_stack->removeWidget(m_errorView);
        // Deletion waits for the event loop, so a press on the old view's retry button that is
        // still being handled does not lose its button.
        m_errorView->deleteLater();
    }
    QPointer<BeslenmeBesinler> self(this);
    auto *retry = shell::retryButton([self, categories] {
        if (!self)
            return;
        // After a failed first category load nothing is selected and load() would return at once,
        // so the retry has to go through init().
        if (categories)
            core::fireAndForget(self->init(), "food categories retry");
        else
            self->reload();
    });
    retry->setObjectName(QStringLiteral("besinlerRetry"));
    auto *view = new shell::ApiErrorWidget(core::RestResult::failure(text), retry);
    view->setObjectName(QStringLiteral("besinlerError"));
    m_stack->addWidget(view);
    m_errorView = view;
    m_retry = retry;
}

// Loads the categories, selects the first and goes on to its foods. m_loading stays true from here
// into load(), so the progress line does not flicker between the two requests.
QCoro::Task<> BeslenmeBesinler::init()
{
    const quint64 request = m_loads.next();
    m_loading = true;
    rebuild();
    QPointer<BeslenmeBesinler> self(this);
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_loads, request, [call = m_calls.categories] { return call(); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // The widget may be gone after the wait, so self is checked before any member is touched. An
    // outdated answer leaves m_loading alone, since the newer request still needs it.
    if (!self || !outcome.latest)
        co_return;
    if (!outcome.ok()) {
        m_loading = false;
        showError(outcome.failureNotice(), true);
        rebuild();
        co_return;
    }
    m_kategoriler = outcome.result.items;
    // The old selection may be missing from the new list, so it is dropped before the list is
    // looked at.
    m_secili.reset();
    if (m_kategoriler.isEmpty()) {
        if (m_errorView) {
            m_stack->removeWidget(m_errorView);
            m_errorView->deleteLater();
        }
        // No food load follows here to switch the progress line off.
        m_loading = false;
        buildBar();
        rebuild();
        co_return;
    }
    m_secili = m_kategoriler.first();
    // Comes after the selection, so that the first button is drawn as active.
    buildBar();
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

// A tap on the category already selected loads it again. If B is tapped while A is still loading,
// B gets the higher number and the answer for A is dropped.
void BeslenmeBesinler::selectKategori(int index)
{
    if (index < 0 || index >= m_kategoriler.size())
        return;
    m_secili = m_kategoriler.at(index);
    buildBar();
    reload();
}

void BeslenmeBesinler::reload()
{
    core::fireAndForget(load(), "food list load");
}

// Asks for the foods of the selected category and fills the model. Without a selection it does
// nothing.
QCoro::Task<> BeslenmeBesinler::load()
{
    if (!m_secili)
        co_return;
    const quint64 request = m_loads.next();
    m_loading = true;
    rebuild();
    QPointer<BeslenmeBesinler> self(this);
    // Copied before the wait, because another tap can change m_secili in the meantime.
    const QString categoryId = m_secili->objectId();
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_loads, request, [call = m_calls.foods, categoryId] { return call(categoryId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self || !outcome.latest)
        co_return;
    m_loading = false;
    // The model keeps its previous foods on failure; the error view covers them until a load
    // succeeds.
    if (!outcome.ok()) {
        showError(outcome.failureNotice(), false);
        rebuild();
        co_return;
    }
    // The error view stays up during a retry and goes when foods have arrived. The pointer must be
    // cleared too, because rebuild() shows the error for as long as it is set.
    if (m_errorView) {
        m_stack->removeWidget(m_errorView);
        m_errorView->deleteLater();
        m_errorView = nullptr;
    }
    QList<QJsonObject> foods;
    foods.reserve(outcome.result.items.size());
    for (const core::ServerRecord &food : outcome.result.items)
        foods.append(food.fields());
    // Heights measured for the old foods must not be applied to the new ones in the same rows.
    m_delegate->clearCache();
    m_model->setFoods(std::move(foods));
    rebuild();
}

// The delegate changes its card kind before the model asks for a new layout, so the rows are
// measured for the new kind. The bar is rebuilt to show the other icon. Nothing is loaded.
void BeslenmeBesinler::toggleView()
{
    m_detayli = !m_detayli;
    m_delegate->setDetailed(m_detayli);
    m_model->relayout();
    buildBar();
}

// The rectangle is in viewport coordinates and moves with scrolling. The row must exist in the
// model, as it is not checked here. The layout direction is passed on because it can change the
// side a button is on.
QRect BeslenmeBesinler::editArea(int row) const
{
    return m_delegate->editArea(m_model->foods().at(row), m_list->visualRect(m_model->index(row)),
                                m_list->layoutDirection());
}

QRect BeslenmeBesinler::deleteArea(int row) const
{
    return m_delegate->deleteArea(m_model->foods().at(row), m_list->visualRect(m_model->index(row)),
                                  m_list->layoutDirection());
}

// A row in the list opens that food; any other number opens an empty form with the current
// category preselected. With 5 foods, rows 0 to 4 edit and 5 or -1 create.
QCoro::Task<> BeslenmeBesinler::openForm(int row)
{
    QPointer<BeslenmeBesinler> self(this);
    BesinEklePage *form = nullptr;
    QString title;
    if (row >= 0 && row < m_model->foods().size()) {
        const QJsonObject food = m_model->foods().at(row);
        const QString name = food.value(QStringLiteral("name")).toString();
        title = name.isEmpty() ? Lang::txt(QStringLiteral("isimsiz_besin")) : name;
        form = new BesinEklePage(core::ServerRecord::fromJson(food), std::nullopt);
    } else {
        title = Lang::txt(QStringLiteral("yeni_besin"));
        form = new BesinEklePage(
            std::nullopt, m_secili ? std::optional<QString>(m_secili->objectId()) : std::nullopt);
    }
    core::PageOptions options;
    options.title = title;
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(form, this, options);
    // The result of the page is not read, so the list is loaded again even when nothing was saved.
    co_await std::move(opened);
    if (self)
        self->reload();
}

// Asks, deletes, tells the outcome and loads the list again, also after a refused delete.
QCoro::Task<> BeslenmeBesinler::deleteFood(int row)
{
    if (row < 0 || row >= m_model->foods().size())
        co_return;
    QPointer<BeslenmeBesinler> self(this);
    // The id is read before the dialog opens. The list may be reloaded while the question is up,
    // and the same row could then hold another food.
    const QString id = m_model->foods().at(row).value(QStringLiteral("objectId")).toString();
    QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {});
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    m_loading = true;
    rebuild();
    // Not tied to m_loads: a category tap during the delete must not cause its outcome to be
    // dropped.
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [call = m_calls.remove, id] { return call(id); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // The message uses no member, so the user is told the outcome even if this widget has been
    // closed. Only the reload needs it alive.
    if (outcome.ok())
        core::MessageDialog::show(Lang::txt(QStringLiteral("besin_silindi")),
                                  core::MessageDialogType::success);
    else
        core::MessageDialog::show(outcome.failureNotice());
    if (self)
        self->reload();
}

} // namespace diyetisyen
