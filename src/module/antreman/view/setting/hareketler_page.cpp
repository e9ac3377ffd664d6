/*
 * Shows the muscle groups as buttons in a bar and the chosen group's exercises as cards below.
 * init() loads the groups, selects the first and goes on to load(), which also runs on a group
 * change, a retry and after the editor. Both take a number from the same request counter, and an
 * answer that is no longer the latest is dropped. They change the state first and then call
 * rebuild(), the one place that picks the visible panel from it.
 */
#include "module/antreman/view/setting/hareketler_page.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/antreman/api/antreman_api.h"
#include "module/antreman/view/page/antreman_view_parts.h"
#include "module/antreman/view/setting/hareket_card_delegate.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace antreman {

using core::Lang;

namespace {

// The api object stays alive in this coroutine until the answer is there.
QCoro::Task<core::RestResult> hpGroups()
{
    AntremanApi api;
    co_return co_await api.getKasGruplari();
}

QCoro::Task<core::RestResult> hpExercises(QString groupId)
{
    AntremanApi api;
    co_return co_await api.sistemHareketler(std::move(groupId));
}

// An icon over a text, placed a little above the middle by the 1 to 2 stretch. It has no parent
// until the stack takes it in.
QWidget *hpNotice(const QString &icon, const QString &textKey, const QString &objectName)
{
    auto *panel = new QWidget;
    panel->setObjectName(objectName);
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    const QColor grey(0x9e, 0x9e, 0x9e);
    column->addWidget(widget::iconLabel(icon, grey, 64, panel), 0, Qt::AlignCenter);
    auto *text = widget::textLabel(Lang::txt(textKey), 15, false, grey, panel);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch(2);
    return panel;
}

} // namespace

HareketlerPage::HareketlerPage(EditorFactory editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(std::move(editor))
{
    setObjectName(QStringLiteral("hareketlerPage"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_barHolder = new QWidget(this);
    auto *barLayout = new QVBoxLayout(m_barHolder);
    barLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_barHolder);

    auto *add = new QToolButton(this);
    add->setObjectName(QStringLiteral("hareketEkle"));
    add->setAutoRaise(true);
    add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    add->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), colors.primary, 20));
    add->setText(Lang::txt(QStringLiteral("hareket_ekle")));
    add->setStyleSheet(QStringLiteral("QToolButton{color:%1;font-weight:700;padding:6px;}")
                           .arg(colors.primary.name()));
    // -1 is no row of the list, which openEditor() reads as a new exercise.
    connect(add, &QToolButton::clicked, this,
            [this] { core::fireAndForget(openEditor(-1), "new exercise"); });
    column->addWidget(add, 0, Qt::AlignHCenter);
    m_add = add;

    m_progress = busyBar(QStringLiteral("hareketlerProgress"), this);
    column->addWidget(m_progress);

    m_stack = new QStackedWidget(this);
    m_model = new HareketListModel(this);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("hareketList"));
    m_list->setModel(m_model);
    // The list has to be the parent, since the delegate sizes its cards by its parent's viewport.
    m_delegate = new HareketCardDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    // Every card is as tall: a group of thousands is laid out by arithmetic and shows at once.
    m_list->setUniformItemSizes(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Cards are 162 pixels high, so scrolling by item would jump a whole card at a time.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    m_list->viewport()->setAutoFillBackground(false);
    connect(m_delegate, &HareketCardDelegate::editRequested, this,
            [this](int row) { core::fireAndForget(openEditor(row), "exercise editor"); });
    // A picture that arrives repaints the viewport, which replaces the placeholder on its card.
    connect(m_delegate->thumbs(), &HareketThumbs::arrived, m_list->viewport(),
            qOverload<>(&QWidget::update));
    m_stack->addWidget(m_list);
    m_empty = hpNotice(QStringLiteral("fitness_center"), QStringLiteral("grupta_hareket_yok"),
                       QStringLiteral("hareketlerEmpty"));
    m_stack->addWidget(m_empty);
    m_noGroups = hpNotice(QStringLiteral("category"), QStringLiteral("kas_grubu_yok"),
                          QStringLiteral("hareketlerNoGroups"));
    m_stack->addWidget(m_noGroups);
    column->addWidget(m_stack, 1);

    // The bar is built once without groups so that the back button is there during the first load.
    // init() comes last because it runs at once up to its first wait and uses the progress bar,
    // add button and stack created above.
    buildBar();
    rebuild();
    core::fireAndForget(init(), "muscle groups load");
}

HareketlerPage::~HareketlerPage() = default;

const QList<QJsonObject> &HareketlerPage::exercises() const
{
    return m_model->exercises();
}

// The bar is made anew on each change of groups or selection instead of being updated.
void HareketlerPage::buildBar()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    if (m_bar)
        m_bar->deleteLater();
    m_groupButtons.clear();
    core::PageAppBarOptions options;
    options.showBack = true;
    options.backTitle = Lang::txt(QStringLiteral("hareketler"));
    options.backWidth = 140;
    options.position = core::AppBarPosition::center;
    for (int index = 0; index < m_groups.size(); ++index) {
        const core::ServerRecord &group = m_groups.at(index);
        const bool selected = m_selected && m_selected->objectId() == group.objectId();
        widget::SButton::Options button;
        button.isActive = selected;
        button.bgColor = selected ? colors.secondary : colors.primary;
        button.buttonTextStyle = {10, 700, selected ? colors.onSecondary : colors.onPrimary};
        button.height = 40;
        button.width = 150;
        QPointer<HareketlerPage> self(this);
        // The index stays in step with m_groups because init() rebuilds the bar after it replaces
        // the groups. The guarded pointer covers a press that comes after the page is gone.
        button.onTab = [self, index] {
            if (self)
                self->selectGroup(index);
        };
        auto *widget = new widget::SButton(group.get(QStringLiteral("name")).toString(), button);
        widget->setObjectName(QStringLiteral("kasGrubu_") + group.objectId());
        widget->setContentsMargins(8, 8, 8, 8);
        m_groupButtons.append(widget);
        options.items.append(widget);
    }
    m_bar = new core::PageAppBar(std::move(options), m_barHolder);
    m_barHolder->layout()->addWidget(m_bar);
}

QWidget *HareketlerPage::shownPanel() const
{
    return m_stack->currentWidget();
}

// An error wins over everything, then the notice that there are no groups. During a load the list
// is shown though load() has emptied it, so the notice for an empty group does not flash up before
// the answer. Call this after any change to the loading flag, groups, exercises or error view.
void HareketlerPage::rebuild()
{
    m_progress->setVisible(m_loading);
    m_add->setEnabled(m_groupsLoaded);
    if (m_errorView) {
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
    if (m_groupsLoaded && m_groups.isEmpty())
        m_stack->setCurrentWidget(m_noGroups);
    else if (m_loading || !m_model->exercises().isEmpty())
        m_stack->setCurrentWidget(m_list);
    else
        m_stack->setCurrentWidget(m_empty);
}

// The error view is deleted later because a press on its retry button can lead here by way of
// load() or init().
void HareketlerPage::dropError()
{
    if (m_errorView) {
        m_stack->removeWidget(m_errorView);
        m_errorView->deleteLater();
        m_errorView = nullptr;
    }
}

// Puts the view into the stack but does not bring it to the front; the rebuild() that follows
// does. The groups flag decides what retry repeats: the whole start, or just the current group's
// exercises.
void HareketlerPage::showError(const QString &text, bool groups)
{
    dropError();
    QPointer<HareketlerPage> self(this);
    auto *retry = shell::retryButton([self, groups] {
        if (!self)
            return;
        if (groups)
            core::fireAndForget(self->init(), "muscle groups retry");
        else
            self->reload();
    });
    retry->setObjectName(QStringLiteral("hareketlerRetry"));
    auto *view = new shell::ApiErrorWidget(core::RestResult::failure(text), retry);
    view->setObjectName(QStringLiteral("hareketlerError"));
    m_stack->addWidget(view);
    m_errorView = view;
    m_retry = retry;
}

QCoro::Task<> HareketlerPage::init()
{
    // Taking a number makes any earlier request outdated, whether it came from init() or load().
    const quint64 request = m_loads.next();
    m_loading = true;
    dropError();
    rebuild();
    QPointer<HareketlerPage> self(this);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, [] { return hpGroups(); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // An outdated answer leaves everything alone, the loading flag included, because the newer
    // request now owns it.
    if (!self || !outcome.latest)
        co_return;
    if (!outcome.ok()) {
        m_loading = false;
        showError(outcome.failureNotice(), true);
        rebuild();
        co_return;
    }
    // Set only on success and never cleared, so after a failed start the add button stays disabled
    // and openEditor() does nothing until a retry works.
    m_groupsLoaded = true;
    m_groups.clear();
    for (const QJsonObject &group : core::resultObjects(outcome.result.results))
        m_groups.append(core::ServerRecord(QStringLiteral("AntremanKasGrubu"), group));
    m_selected.reset();
    // With no group there is nothing to load, so the flag is cleared here instead of in load().
    if (m_groups.isEmpty()) {
        m_loading = false;
        buildBar();
        rebuild();
        co_return;
    }
    // m_loading stays true across the step into load(), so the progress bar does not blink between
    // the two requests.
    m_selected = m_groups.first();
    buildBar();
    QCoro::Task<> loading = load();
    co_await std::move(loading);
}

void HareketlerPage::selectGroup(int index)
{
    if (index < 0 || index >= m_groups.size())
        return;
    // The selection is set before the bar is built, since buildBar() colours the active button by
    // it, and before reload(), which takes the group's id from it.
    m_selected = m_groups.at(index);
    buildBar();
    reload();
}

void HareketlerPage::reload()
{
    core::fireAndForget(load(), "exercise list load");
}

// Does nothing without a selected group. Pressing group B and then C starts two loads: B's answer
// is no longer the latest and is dropped, so C's button never stands over B's exercises.
QCoro::Task<> HareketlerPage::load()
{
    if (!m_selected)
        co_return;
    const quint64 request = m_loads.next();
    m_loading = true;
    dropError();
    // The old exercises go before the request is sent, so they are not seen under the new group.
    m_model->setExercises({});
    rebuild();
    QPointer<HareketlerPage> self(this);
    // The id and the wrapper are copied, so the request does not depend on members that may change
    // while it runs.
    const QString groupId = m_selected->objectId();
    const CallWrap wrap = m_wrap;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, [groupId, wrap] {
            // m_wrap may be empty; if set, it receives the exercise call and returns the task that
            // is awaited in its place.
            return wrap ? wrap(hpExercises(groupId)) : hpExercises(groupId);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self || !outcome.latest)
        co_return;
    m_loading = false;
    if (!outcome.ok()) {
        showError(outcome.failureNotice(), false);
        rebuild();
        co_return;
    }
    m_model->setExercises(core::resultObjects(outcome.result.results));
    rebuild();
}

QRect HareketlerPage::editArea(int row) const
{
    return HareketCardDelegate::editArea(m_model->exercises().at(row),
                                         m_list->visualRect(m_model->index(row)),
                                         m_list->layoutDirection());
}

// A row within the list edits that exercise and passes no group; any other row means a new
// exercise in the selected group. With 3 exercises, rows 0 to 2 edit, while -1 and 3 create.
QCoro::Task<> HareketlerPage::openEditor(int row)
{
    if (!m_editor || !m_groupsLoaded)
        co_return;
    QPointer<HareketlerPage> self(this);
    std::optional<QJsonObject> exercise;
    if (row >= 0 && row < m_model->exercises().size())
        exercise = m_model->exercises().at(row);
    QWidget *editor = m_editor(m_groups, exercise, exercise ? std::nullopt : m_selected);
    core::PageOptions options;
    options.noAppBar = true;
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(editor, this, options);
    co_await std::move(opened);
    // The list is read again whatever the editor's outcome, as its result is not looked at here.
    if (self)
        self->reload();
}

} // namespace antreman
