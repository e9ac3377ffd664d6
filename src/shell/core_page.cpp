/*
 * Builds a module's page as a navigation card beside a body, or a denial page when the account may
 * not open it. The CorePage constructor settles the permission first and only then creates the
 * content; afterwards template changes and resizes lead back to applySpans, which places the same
 * two widgets again with other column widths. Navigation entries wrapped in CorePageNavItem ask
 * their hide predicate again on a template change and rebuild an accordion inside them.
 * installPageFactories puts the page constructors into the application context, so that callers
 * can create pages without naming these classes.
 */
#include "shell/core_page.h"

#include "core/app/safe_build.h"
#include "core/app/startup_hooks.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/notifier/app_notifiers.h"
#include "core/session/account_model.h"
#include "shell/app_root.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "template/theme/theme_notifier.h"
#include "widget/button/page_nav_button.h"
#include "widget/container/containers.h"
#include "widget/display/shrink_label.h"
#include "widget/input/input.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

namespace shell {

namespace {

constexpr int kEntryGap = 15;
constexpr int kAccordionItemGap = 8;
// Widest content, in pixels, at which an open right panel still changes the column shares; see
// rightPanelCounts.
constexpr int kRightPanelWidthLimit = 1300;
constexpr int kNoAuthImageMaxHeight = 500;

widget::IconData personIcon()
{
    return widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("person"))};
}

// A free coroutine rather than a capturing lambda: both pointers are parameters, so they are
// copied into the coroutine frame and stay readable after a suspension, when a lambda's captures
// could already be gone.
QCoro::Task<> openHookPage(QWidget *page, QWidget *context)
{
    co_await core::Manager::openExtrenalPage(page, context);
}

// Hides `widget`, or undoes an earlier hiding; a widget without a parent is never shown as a
// window of its own.
void showUnlessHidden(QWidget *widget, bool hidden)
{
    // Qt keeps a widget hidden by hide() marked as explicitly hidden even when it later gets a
    // parent. The last branch clears that mark on a widget that has no parent yet, so that it
    // appears together with the parent it is added to.
    if (hidden)
        widget->hide();
    else if (widget->isHidden() && widget->parentWidget())
        widget->show();
    else if (!widget->parentWidget())
        widget->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

// The text theme's title colour as it reads on the navigation card: a dark template's title
// colour is lightened on its black card.
QColor titleColor()
{
    const tmpl::TextStyle &style = tmpl::getTextTheme().titleLarge;
    // A text style may carry no colour of its own; the theme's onSurface colour then stands in
    // before the contrast with the card is worked out.
    const QColor given = style.color.isValid() ? style.color : tmpl::getColors().onSurface;
    return tmpl::legibleOn(given, widget::contentPanelColor());
}

} // namespace

// CorePageNavItem

CorePageNavItem::CorePageNavItem(QWidget *child, core::Predicate isHide, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_isHide(std::move(isHide))
{
    setObjectName(QStringLiteral("corePageNavItem"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_child) {
        column->addWidget(m_child);
        // An accordion keeps its own bottom margin.
        if (!qobject_cast<AccordionMenu *>(m_child))
            column->addSpacing(kEntryGap);
    }
    // Last, because the first evaluation may hide this item or refresh the accordion set up above.
    refresh();
}

// Asks the predicate again and applies the answer. An entry without a predicate is always visible.
// onTemplateChanged calls this, so a predicate must be cheap and must bear being called many
// times.
void CorePageNavItem::refresh()
{
    m_hidden =
        m_isHide && core::safeIsHidden(m_isHide, QStringLiteral("isHide of a navigation entry"));
    showUnlessHidden(this, m_hidden);
    if (!m_hidden) {
        // An accordion in a hidden entry is left as it is; it is rebuilt by the refresh that shows
        // the entry again.
        if (auto *accordion = qobject_cast<AccordionMenu *>(m_child))
            accordion->refresh();
    }
}

// AccordionMenu

AccordionMenu::AccordionMenu(QString title, widget::IconData closedIcon, widget::IconData openIcon,
                             QList<widget::AccordionMenuItem> items,
                             std::optional<bool> initiallyOpen, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_closedIcon(closedIcon)
    , m_openIcon(openIcon)
    , m_items(std::move(items))
    , m_notifier(std::make_unique<core::AccordionMenuNotifier>())
{
    setObjectName(QStringLiteral("accordionMenu"));
    // Set before the signal is connected, so the first state does not go through showOpenState on
    // its own; rebuild applies it once the headings exist.
    m_notifier->init(initiallyOpen);
    connect(m_notifier.get(), &core::ChangeNotifier::changed, this, &AccordionMenu::showOpenState);
    // rebuild finds this layout through layout(), so it has to exist before the first call.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    rebuild();
}

// Defined here, where the notifier type owned by the unique_ptr is complete.
AccordionMenu::~AccordionMenu() = default;

bool AccordionMenu::isOpen() const
{
    return m_notifier->isOpen();
}

void AccordionMenu::refresh()
{
    rebuild();
}

// Replaces the whole card, asking each item anew whether it is shown. The open state lives in
// m_notifier and not in the widgets, so an open accordion is still open afterwards.
void AccordionMenu::rebuild()
{
    if (m_card) {
        layout()->removeWidget(m_card);
        // Deferred: a press on one of the old buttons may be what asked for this.
        widget::retireWidget(m_card);
    }
    // The retired card may live on for a while, so every pointer into it is dropped here. This
    // must come before the early return below: showOpenState takes a null m_headingHolder as the
    // sign that there is nothing to update.
    m_card = nullptr;
    m_itemsBox = nullptr;
    m_headingHolder = nullptr;
    m_heading = nullptr;
    m_itemButtons.clear();

    QList<widget::AccordionMenuItem> visible;
    for (const widget::AccordionMenuItem &item : std::as_const(m_items)) {
        bool shown = false;
        // An item whose check throws counts as not shown, and the remaining items are still
        // examined.
        try {
            shown = item.shown();
        } catch (const std::exception &error) {
            qCWarning(core::lcStartup).noquote()
                << QStringLiteral("[Shell] visibility of accordion item failed: ") +
                       QString::fromUtf8(error.what());
        }
        if (shown)
            visible.append(item);
    }
    // Nothing to show: not even the heading.
    showUnlessHidden(this, visible.isEmpty());
    if (visible.isEmpty())
        return;

    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Two headings, one per state, so that a press never deletes the button it came from.
    m_headingHolder = new QWidget(inner);
    auto *headings = new QVBoxLayout(m_headingHolder);
    headings->setContentsMargins(0, 0, 0, 0);
    headings->setSpacing(0);
    // A press only flips the notifier; its changed signal then runs showOpenState, which swaps the
    // headings without rebuilding the card.
    const auto toggle = [this](bool, const QString &) { m_notifier->toggle(); };
    auto *closedHeading = new widget::SPageNavButtonSecondary(
        {.label = m_title, .icon = m_closedIcon, .onTab = toggle}, m_headingHolder);
    closedHeading->setObjectName(QStringLiteral("accordionHeadingClosed"));
    auto *openHeading = new widget::SPageNavButtonSecondary(
        {.label = m_title, .icon = m_openIcon, .onTab = toggle}, m_headingHolder);
    openHeading->setObjectName(QStringLiteral("accordionHeadingOpen"));
    headings->addWidget(closedHeading);
    headings->addWidget(openHeading);
    column->addWidget(m_headingHolder);

    m_itemsBox = new QWidget(inner);
    m_itemsBox->setObjectName(QStringLiteral("accordionItems"));
    auto *items = new QVBoxLayout(m_itemsBox);
    items->setContentsMargins(15, 8, 0, 0);
    items->setSpacing(0);
    for (const widget::AccordionMenuItem &item : std::as_const(visible)) {
        // Copied out because item refers to the local list visible, which is gone by the time the
        // button is pressed.
        const std::function<void()> onTap = item.onTap;
        auto *button = new widget::SPageNavButton(
            item.label, item.icon,
            [onTap](bool, const QString &) {
                if (onTap)
                    onTap();
            },
            {}, m_itemsBox);
        items->addWidget(button);
        items->addSpacing(kAccordionItemGap);
        m_itemButtons.append(button);
    }
    column->addWidget(m_itemsBox);

    // The templates define no accordion border, so the card keeps its standard frame.
    m_card = new widget::SContentPrimaryContainer(
        inner, {.padding = QMargins(0, 0, 0, 0), .margin = QMargins(0, 0, 0, kEntryGap)}, this);
    m_card->setObjectName(QStringLiteral("accordionCard"));
    layout()->addWidget(m_card);
    // Both headings and the items box were created without regard to the state, so it has to be
    // applied to each new card.
    showOpenState();
}

// Shows the heading that belongs to the current state, hides the other and shows or hides the
// items. The headings are told apart by the object names given in rebuild, so the names must match
// in both places.
void AccordionMenu::showOpenState()
{
    // Null while no item is visible, since rebuild then makes no card; a toggle in that state has
    // nothing to draw.
    if (!m_headingHolder)
        return;
    const bool open = m_notifier->isOpen();
    m_heading = m_headingHolder->findChild<widget::SPageNavButtonSecondary *>(
        open ? QStringLiteral("accordionHeadingOpen") : QStringLiteral("accordionHeadingClosed"));
    const auto headings = m_headingHolder->findChildren<widget::SPageNavButtonSecondary *>();
    for (widget::SPageNavButtonSecondary *heading : headings)
        heading->setVisible(heading == m_heading);
    m_itemsBox->setVisible(open);
}

// CorePage

CorePageSpans CorePage::spansFor(bool rightPanelCounted)
{
    // Navigation and body shares add up to 12, so they stand side by side, except at xs, where
    // each takes 12 and the body goes below the card. A counted right panel changes only the two
    // widest classes: at xl the navigation goes from 2 to 3 and the body from 10 to 9, at lg from
    // 3 to 4 and from 9 to 8.
    if (rightPanelCounted)
        return {{.xs = 12, .sm = 4, .md = 4, .lg = 4, .xl = 3},
                {.xs = 12, .sm = 8, .md = 8, .lg = 8, .xl = 9}};
    return {{.xs = 12, .sm = 4, .md = 4, .lg = 3, .xl = 2},
            {.xs = 12, .sm = 8, .md = 8, .lg = 9, .xl = 10}};
}

// The limit is inclusive: with the panel open, a width of 1300 counts and 1301 does not. With the
// panel closed the width plays no part.
bool CorePage::rightPanelCounts(bool rightNavOpen, int availableWidth)
{
    return rightNavOpen && availableWidth <= kRightPanelWidthLimit;
}

CorePage::CorePage(core::CorePageArgs args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    setObjectName(QStringLiteral("corePage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    // Checked before anything else, so a refused page never runs the module's navigation or body
    // builders. It also gets no grid and no template connection, which is why the methods below
    // test m_grid first.
    m_denied = core::AccountService::yetkiHatasi(m_args.moduleName, m_args.permissionKey);
    if (m_denied) {
        column->addWidget(getPage(this, nullptr, true));
        return;
    }

    // Without application-wide notifiers the page owns a private one, so that the code below can
    // rely on m_templates being set.
    if (AppNotifiers *notifiers = AppNotifiers::current()) {
        m_templates = &notifiers->templates();
    } else {
        m_ownTemplates = std::make_unique<tmpl::TemplateNotifier>();
        m_templates = m_ownTemplates.get();
    }
    connect(m_templates, &core::ChangeNotifier::changed, this, &CorePage::onTemplateChanged);
    column->addWidget(getPage(this, buildContent(), false));
}

CorePage::~CorePage() = default;

QWidget *CorePage::buildContent()
{
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("corePageContent"));
    // The column shares depend on the content's own width, so its resizes are watched rather than
    // those of the page.
    m_content->installEventFilter(this);
    m_grid = new widget::ResponsiveGridLayout(m_content);
    m_grid->setContentsMargins(tmpl::Template::divPadding.left(), 15,
                               tmpl::Template::divPadding.right(), 15);
    m_grid->setGutters(15, 15);

    m_navigationCard = buildNavigationCard(m_content);
    m_body = core::safeBuild(
        [this] { return m_args.body ? m_args.body(this, m_args.branchSelectorKey) : nullptr; },
        QStringLiteral("body of ") + m_args.moduleName + u'/' + m_args.pageKey);
    // applySpans places exactly two widgets and reaches them by index, so a missing body is
    // replaced by an empty widget.
    if (!m_body)
        m_body = new QWidget;
    m_body->setParent(m_content);
    // Forced because nothing is in the grid yet. The width is still provisional here; the resize
    // event that follows corrects the choice if needed.
    applySpans(true);
    return m_content;
}

// Fills the card from top to bottom: title, optional subtitle, a gap, the module's own entries,
// then the entries hooked in by other modules.
QWidget *CorePage::buildNavigationCard(QWidget *parent)
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const tmpl::TextStyle &large = tmpl::getTextTheme().titleLarge;
    auto *title = new widget::ShrinkLabel(m_args.title, inner);
    title->setObjectName(QStringLiteral("corePageTitle"));
    // The theme's size is only the upper bound and is itself capped: a theme size of 22 gives a
    // range of 5 to 22, one of 40 gives 5 to 35.
    title->setFontSizeRange(5, std::min(35, qRound(large.size)));
    title->setMaxLines(2);
    title->setWeight(large.weight);
    title->setColor(titleColor());
    title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    column->addWidget(title);
    if (m_args.subTitle) {
        auto *subTitle = new widget::ShrinkLabel(*m_args.subTitle, inner);
        subTitle->setObjectName(QStringLiteral("corePageSubTitle"));
        subTitle->setFontSizeRange(5, 13);
        subTitle->setMaxLines(2);
        subTitle->setWeight(300);
        subTitle->setColor(titleColor());
        subTitle->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        column->addWidget(subTitle);
        widget::style::followTheme(subTitle, [subTitle] { subTitle->setColor(titleColor()); });
    }
    // The colour set above is a fixed value, so it is worked out again whenever the theme changes.
    widget::style::followTheme(title, [title] { title->setColor(titleColor()); });
    column->addItem(widget::Input::sizedbox());

    if (m_args.navigation) {
        // If the builder throws, the list stays empty and the page still opens with its title,
        // hooks and body.
        try {
            m_navigationItems = m_args.navigation(this);
        } catch (const std::exception &error) {
            qCWarning(core::lcStartup).noquote()
                << QStringLiteral("[Shell] navigation of ") + m_args.moduleName +
                       QStringLiteral(" failed: ") + QString::fromUtf8(error.what());
        }
    }
    for (QWidget *item : std::as_const(m_navigationItems)) {
        if (item)
            column->addWidget(item);
    }

    // Hooks match "home" whatever key the page was built with: only home pages carry them.
    const QString homeKey = QStringLiteral("home");
    // Goes through every extra module, because a module may add entries to another module's page;
    // hook.moduleName names the page's module and not the one that supplies the hook.
    for (const auto &module : core::AppContext::instance().extraModule) {
        const QList<core::PageHookButton> hooks = module->menuKancalari();
        for (const core::PageHookButton &hook : hooks) {
            if (hook.moduleName != m_args.moduleName || hook.page != homeKey ||
                core::safeIsHidden(hook.isHide,
                                   QStringLiteral("isHide of menu hook ") + hook.title))
                continue;
            // Copies for the press handler, since hook belongs to a list that ends with this loop.
            const core::PageBuilder builder = hook.builder;
            const QString what = QStringLiteral("menu hook ") + hook.title;
            auto *button = new widget::SPageNavButton(
                hook.title, personIcon(), [this, builder, what](bool, const QString &) {
                    if (!builder)
                        return;
                    // The hooked page is built at the press, not with the card, so each press gets
                    // a new one. A null result opens nothing.
                    QWidget *page =
                        core::safeBuild([this, &builder] { return builder(this); }, what);
                    if (page)
                        core::fireAndForget(openHookPage(page, this), "menu hook page");
                });
            button->setObjectName(QStringLiteral("corePageHook"));
            // The wrapper keeps the predicate, so an entry that passed the check above can still
            // be hidden by a later template change.
            auto *item = new CorePageNavItem(button, hook.isHide);
            column->addWidget(item);
            m_hookItems.append(item);
        }
    }

    auto *card = new widget::SContentPrimaryContainer(inner, {}, parent);
    card->setObjectName(QStringLiteral("corePageNavigation"));
    return card;
}

// Share of the grid the card takes at the present width class, from the same table that applySpans
// uses. For example, at xl it is 2 without a counted right panel and 3 with one; a denied page
// gives 0.
int CorePage::navigationSegments() const
{
    if (!m_grid)
        return 0;
    return spansFor(m_rightPanelCounted).navigation.at(m_grid->currentClass());
}

int CorePage::bodySegments() const
{
    if (!m_grid)
        return 0;
    return spansFor(m_rightPanelCounted).body.at(m_grid->currentClass());
}

// Places card and body with the shares for the present panel state. The spans cover all width
// classes, so only a change of the panel decision needs new ones; moving from one class to another
// does not.
void CorePage::applySpans(bool force)
{
    if (!m_grid)
        return;
    const bool counted =
        rightPanelCounts(m_templates && m_templates->rightNav(), m_content->width());
    // Runs on every resize of the content, so it leaves unless the decision has flipped. Going
    // from 1400 to 1350 with the panel open changes nothing, while going on to 1300 does.
    if (!force && m_spansApplied && counted == m_rightPanelCounted)
        return;
    m_rightPanelCounted = counted;
    m_spansApplied = true;
    // Deleting a layout item does not delete its widget: card and body remain children of
    // m_content and are added again below.
    while (QLayoutItem *item = m_grid->takeAt(0))
        delete item;
    const CorePageSpans spans = spansFor(counted);
    // The card must go in first, as the alignment calls below address card and body as items 0 and
    // 1.
    m_grid->addWidget(m_navigationCard, spans.navigation);
    m_grid->addWidget(m_body, spans.body);
    // Top-aligned: the card keeps its own height beside a taller body.
    m_grid->itemAt(0)->setAlignment(Qt::AlignTop);
    m_grid->itemAt(1)->setAlignment(Qt::AlignTop);
}

// Entries are refreshed before the spans, and entries of other types than CorePageNavItem are left
// alone. The right panel's state comes from the same notifier, so opening or closing it arrives
// here too.
void CorePage::onTemplateChanged()
{
    for (QWidget *item : std::as_const(m_navigationItems)) {
        if (auto *entry = qobject_cast<CorePageNavItem *>(item))
            entry->refresh();
    }
    for (CorePageNavItem *item : std::as_const(m_hookItems))
        item->refresh();
    applySpans(false);
}

bool CorePage::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends the resize event after the new geometry is set, so width() already gives the new
    // value in applySpans.
    if (watched == m_content && event->type() == QEvent::Resize)
        applySpans(false);
    // The event is only observed; passing it on lets the content handle its own resize.
    return QWidget::eventFilter(watched, event);
}

// NoAuthContent

QString NoAuthContent::imageSettingKey()
{
    return QStringLiteral("deployment/horizontalLogoUrl");
}

NoAuthContent::NoAuthContent(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("noAuthContent"));
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(8, 8, 8, 8);

    // The product's own word mark stands in when no logo address is configured or it fails.
    auto *placeholder = new QLabel(core::AppContext::instance().appTitle.isEmpty()
                                       ? QStringLiteral("STRAVON")
                                       : core::AppContext::instance().appTitle.toUpper());
    placeholder->setObjectName(QStringLiteral("noAuthPlaceholder"));
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setMinimumHeight(200);
    placeholder->setMaximumHeight(kNoAuthImageMaxHeight);
    QFont font = placeholder->font();
    font.setPixelSize(56);
    font.setWeight(QFont::Light);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 12);
    placeholder->setFont(font);
    // A plain colour value taken at construction; it does not follow a later theme change.
    placeholder->setStyleSheet(QStringLiteral("color: ") + tmpl::getColors().primary.name());

    const QString address =
        core::AppContext::instance().preferences().value(imageSettingKey()).toString().trimmed();
    tmpl::UrlImageOptions options;
    options.fit = tmpl::ImageFit::Cover;
    options.height = kNoAuthImageMaxHeight;
    m_image = tmpl::Template::urlImageWidget(placeholder, address, options);
    m_image->setMaximumHeight(kNoAuthImageMaxHeight);
    column->addWidget(m_image);

    auto *card = new widget::SContentPrimaryContainer(inner);
    auto *scrollContent = new QWidget;
    auto *centre = new QVBoxLayout(scrollContent);
    // Equal stretches above and below keep the card in the middle while there is room; when the
    // window is too low they shrink away and the area scrolls vertically.
    centre->addStretch(1);
    centre->addWidget(card);
    centre->addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(scrollContent);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

// Has to run before anything asks the context for a page. Both factories return widgets without a
// parent, so the caller takes ownership by giving them one or deleting them.
void installPageFactories()
{
    auto &factories = core::AppContext::instance().pageFactories;
    factories.corePage = [](core::CorePageArgs args) { return new CorePage(std::move(args)); };
    factories.noAuthContent = [] { return new NoAuthContent; };
}

} // namespace shell
