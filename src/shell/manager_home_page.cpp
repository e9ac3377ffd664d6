/*
 * Builds the signed-in shell: an app bar, a navigator with the selected page, a sidebar laid over
 * it and an optional right panel. A changed page selection runs showSelectedPage, which asks the
 * modules for a widget and swaps it into the holder at the navigator's root. Changed template
 * flags, a resize or a theme change run relayout, which sets the geometry by hand from the width
 * class, those flags and the text direction. Most user actions just write to a notifier and leave
 * the update to its signal. The helpers use the widgets unchecked, so the constructor creates
 * these before calling them.
 */
#include "shell/manager_home_page.h"

#include "core/app/safe_build.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/module_nav_manager.h"
#include "core/notifier/app_notifiers.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "core/settings/setting_controller.h"
#include "core/websocket/websocket_notifier.h"
#include "page/manager.h"
#include "shell/app_root.h"
#include "shell/left_nav_page.h"
#include "shell/not_built_panel.h"
#include "shell/right_bar_widget.h"
#include "shell/simple_pages.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "template/theme/theme_manager.h"
#include "template/theme/theme_notifier.h"
#include "widget/display/cached_scroll_bar.h"
#include "widget/layout/rebuild.h"

#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

// Page keys as the selection notifier carries them. A module's navigation entry is addressed by
// the prefix and its own key: the entry "abc" is selected as "extra-abc".
const QString kHome = QStringLiteral("anasayfa");
const QString kSettings = QStringLiteral("ayarlar");
const QString kExtra = QStringLiteral("extra-");
// A navigation entry shows the text of this prefix and its title.
const QString kLabelPrefix = QStringLiteral("m_");
// Pixel sizes for the arithmetic in relayout. At desktop width the content starts 47 in, whether
// the sidebar is 47 or 200 wide, so the widened sidebar covers the content instead of pushing it.
constexpr int kAppBarHeight = 55;
constexpr int kCollapsedWidth = 47;
constexpr int kExpandedWidth = 200;
constexpr int kRightPanelWidth = 250;

// Reduces a code to its language part, so that "ar" and "ar_EG" both give "ar" for the
// right-to-left test.
QString canonicalLanguage(const QString &code)
{
    // QLocale answers a code it does not know with the "C" locale; the code is then returned as it
    // came.
    const QString name = QLocale(code).name();
    return name == QLatin1String("C") ? code : name.section(u'_', 0, 0);
}

// The user name in the account tile: a long one is shown elided to the tile's room and read
// whole in its tooltip. The whole text lives in the label's "fullText" property.
void showElided(QLabel *label)
{
    // Read from the property, not from text(), which may hold an elided form already: a label that
    // grew wider could otherwise not get its whole name back.
    const QString text = label->property("fullText").toString();
    const QString shown =
        label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width());
    label->setText(shown);
    // An empty tooltip shows nothing, so a name that fits is not repeated on hover.
    label->setToolTip(shown == text ? QString() : text);
}

// Elides again whenever the label's room or face changes (the rail widening, a theme's font).
class ElideOnResize final : public QObject
{
public:
    // The label is the parent, so the filter lives as long as the label does and the creator need
    // not keep a pointer to it.
    explicit ElideOnResize(QLabel *label)
        : QObject(label)
        , m_label(label)
    {
        // Its text never asks for more room than the tile gives it.
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        label->installEventFilter(this);
    }

protected:
    // Runs before the label handles the event, but the new size or font is already set by then, so
    // showElided measures the right room. The base returns false, which lets the event go on to
    // the label.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label &&
            (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
            showElided(m_label);
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel *m_label;
};

// The sidebar's own colour, under the list and the account block.
QColor sidebarBackground()
{
    // The sidebar's painting and the fades at the list's ends both take their colour here; the
    // fades blend in because the two agree.
    const auto &custom = tmpl::getCustomColors();
    return custom.leftNavBackground.isValid() ? custom.leftNavBackground
                                              : tmpl::getColors().surface;
}

// Laid over one end of the navigation list while more entries lie beyond it: the entry cut by
// the edge fades into the sidebar, which reads as "scroll for more" rather than as a broken
// icon.
class ListEdgeFade final : public QWidget
{
public:
    ListEdgeFade(bool bottom, QWidget *parent)
        : QWidget(parent)
        , m_bottom(bottom)
    {
        setObjectName(bottom ? QStringLiteral("navFadeBottom") : QStringLiteral("navFadeTop"));
        // The entry under the fade must still take hover and clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Stays hidden until updateNavFades finds entries beyond this end.
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor solid = sidebarBackground();
        QColor clear = solid;
        clear.setAlpha(0);
        // Runs from clear on the inner side to solid at the list's edge: downwards from 0 to the
        // height for the bottom fade, upwards from the height to 0 for the top one.
        QLinearGradient fade(0, m_bottom ? 0 : height(), 0, m_bottom ? height() : 0);
        fade.setColorAt(0, clear);
        fade.setColorAt(1, solid);
        p.fillRect(rect(), fade);
    }

private:
    bool m_bottom;
};

// The label of a shell page key as the navigation shows it; empty for a key it does not list.
QString sectionTitle(const QString &key)
{
    if (key == kHome)
        return Lang::txt(kLabelPrefix + kHome);
    // The settings key ends here as well, so a panel built for it gets an empty title.
    if (!key.startsWith(kExtra))
        return {};
    const QString navKey = key.mid(kExtra.size());
    const auto entries = core::ModuleNavManager::mainNavButtons();
    for (const auto &entry : entries) {
        // Headings share the list with the page entries; they are passed over, since they do not
        // stand for a page.
        if (entry.key == navKey && !entry.isTitle)
            return Lang::txt(kLabelPrefix + entry.title);
    }
    return {};
}

} // namespace

ShellSidebar::ShellSidebar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("shellSidebar"));
    setAttribute(Qt::WA_Hover);
}

// Setter the width animation drives; relayout also calls it directly when there is nothing to
// animate. Right to left, the sidebar hangs on its parent's right edge, so x follows each width:
// in a parent 1000 wide, widths 47 and 200 put it at 953 and 800. Left to right, x stays as it is.
void ShellSidebar::setAnimatedWidth(int value)
{
    resize(value, height());
    if (QWidget *p = parentWidget(); p && layoutDirection() == Qt::RightToLeft)
        move(p->width() - value, y());
}

// Entering and leaving are just reported. The owner decides what they mean, because hover widens
// the sidebar at desktop width alone.
void ShellSidebar::enterEvent(QEnterEvent *event)
{
    emit hovered(true);
    QWidget::enterEvent(event);
}

void ShellSidebar::leaveEvent(QEvent *event)
{
    emit hovered(false);
    QWidget::leaveEvent(event);
}

void ShellSidebar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), sidebarBackground());
    // The soft shadow on the content side.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // A two-pixel strip that darkens outwards, from transparent to black at alpha 40. It lies on
    // the right edge left to right and on the left edge right to left, the side that meets the
    // content.
    QLinearGradient shade(rtl ? QPointF(2, 0) : QPointF(width() - 2, 0),
                          rtl ? QPointF(0, 0) : QPointF(width(), 0));
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 40));
    p.fillRect(rtl ? QRect(0, 0, 2, height()) : QRect(width() - 2, 0, 2, height()), shade);
}

ManagerHomePage::ManagerHomePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("managerHomePage"));
    // Registers this shell as the context that pages are opened from; the destructor takes the
    // registration back.
    core::Manager::setMainContext(this);
    // The notifiers are borrowed from the current AppNotifiers, or created and owned here when
    // there is none. Both branches set all three pointers, which the connections and relayout use
    // without a check.
    if (AppNotifiers *notifiers = AppNotifiers::current()) {
        m_selection = &notifiers->selectedPage();
        m_menu = &notifiers->menu();
        m_templates = &notifiers->templates();
    } else {
        m_ownSelection = std::make_unique<core::SelectedPageNotifier>();
        m_ownMenu = std::make_unique<core::MenuNotifier>();
        m_ownTemplates = std::make_unique<tmpl::TemplateNotifier>();
        m_selection = m_ownSelection.get();
        m_menu = m_ownMenu.get();
        m_templates = m_ownTemplates.get();
    }
    // Decided at construction. The mirrored geometry in relayout and the label alignment below
    // follow this flag, and event() sets the same direction again when Qt reports a change.
    m_isRtl = core::LanguageService::isRTLLanguage(
        canonicalLanguage(core::AppContext::instance().translationsLanguage));
    setLayoutDirection(m_isRtl ? Qt::RightToLeft : Qt::LeftToRight);

    // App bar
    m_appBar = new QWidget(this);
    m_appBar->setObjectName(QStringLiteral("shellAppBar"));
    m_appBar->setAttribute(Qt::WA_StyledBackground);
    auto *bar = new QHBoxLayout(m_appBar);
    bar->setContentsMargins(8, 0, 12, 0);
    m_menuButton = new QPushButton(m_appBar);
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setFlat(true);
    m_menuButton->setIconSize(QSize(28, 28));
    // The click changes the flag alone; the notifier's signal then runs relayout, which shows or
    // hides the sidebar and swaps the button's icon.
    connect(m_menuButton, &QPushButton::clicked, this,
            [this] { m_templates->setLeftNavMobileToogle(); });
    m_logo = new QLabel(m_appBar);
    m_logo->setObjectName(QStringLiteral("appBarLogo"));
    m_logo->setFixedWidth(kExpandedWidth);
    bar->addWidget(m_menuButton);
    bar->addWidget(m_logo);
    bar->addStretch(1);
    m_actions = new QWidget(m_appBar);
    m_actions->setLayout(new QHBoxLayout);
    m_actions->layout()->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_actions);

    // Body: content row, right panel, sidebar laid over it
    m_body = new QWidget(this);
    m_content = new core::Navigator(nullptr, m_body);
    m_content->setObjectName(QStringLiteral("shellContent"));
    // The root of the navigator is this holder, not the page itself. showSelectedPage can thus
    // exchange the page inside it while the navigator keeps its root, and popUntilRoot comes back
    // to whatever page the holder has then.
    m_pageHolder = new QWidget;
    m_pageHolder->setObjectName(QStringLiteral("selectedPageHolder"));
    m_pageHolder->setLayout(new QVBoxLayout);
    m_pageHolder->layout()->setContentsMargins(0, 0, 0, 0);
    m_content->replaceAll(m_pageHolder);

    m_sidebar = new ShellSidebar(m_body);
    auto *sideColumn = new QVBoxLayout(m_sidebar);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(0);
    m_navScroll = new QScrollArea(m_sidebar);
    m_navScroll->setWidgetResizable(true);
    m_navScroll->setFrameShape(QFrame::NoFrame);
    m_navScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A thin bar, only while the list is longer than the rail: without it the collapsed rail
    // showed its last icon cut in half above the account block, with no sign of more below.
    m_navScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the colour painted by ShellSidebar show through the scroll area and its viewport.
    m_navScroll->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    widget::thinScrollBars(m_navScroll, 4);
    sideColumn->addWidget(m_navScroll, 1);
    // Children of the scroll area, beside its viewport, so they stay in place while the list moves
    // under them.
    m_navFadeTop = new ListEdgeFade(false, m_navScroll);
    m_navFadeBottom = new ListEdgeFade(true, m_navScroll);
    QScrollBar *navBar = m_navScroll->verticalScrollBar();
    connect(navBar, &QScrollBar::valueChanged, this, &ManagerHomePage::updateNavFades);
    // The range matters as well as the value: a longer list or a lower window changes what lies
    // beyond the edge without any scrolling.
    connect(navBar, &QScrollBar::rangeChanged, this, &ManagerHomePage::updateNavFades);

    m_accountTile = new QPushButton(m_sidebar);
    m_accountTile->setObjectName(QStringLiteral("accountTile"));
    m_accountTile->setFixedHeight(48);
    auto *tileRow = new QHBoxLayout(m_accountTile);
    tileRow->setContentsMargins(6, 2, 6, 2);
    m_accountIcon = new QLabel(m_accountTile);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_account = new QLabel(m_accountTile);
    m_account->setObjectName(QStringLiteral("clubAccount"));
    QFont accountFont = m_account->font();
    accountFont.setBold(true);
    m_account->setFont(accountFont);
    m_userName = new QLabel(m_accountTile);
    m_userName->setObjectName(QStringLiteral("accountUserName"));
    // Not kept, as the label owns it.
    new ElideOnResize(m_userName);
    // Club number and user name are left-to-right text; they still start at the mirrored edge.
    const Qt::Alignment start = m_isRtl ? (Qt::AlignRight | Qt::AlignAbsolute) : Qt::AlignLeft;
    m_account->setAlignment(start | Qt::AlignVCenter);
    m_userName->setAlignment(start | Qt::AlignVCenter);
    texts->addWidget(m_account);
    texts->addWidget(m_userName);
    tileRow->addWidget(m_accountIcon);
    tileRow->addLayout(texts, 1);
    connect(static_cast<QPushButton *>(m_accountTile), &QPushButton::clicked, this, [this] {
        QWidget *context = core::Manager::mainContext() ? core::Manager::mainContext() : this;
        // Without a module that provides this page the click does nothing.
        if (core::ModuleManager::getNamedPage(QStringLiteral("hesabim")))
            core::fireAndForget(
                [](QWidget *ctx) -> QCoro::Task<> {
                    // The context comes in as a parameter, which the coroutine's frame keeps. A
                    // capture would live in the temporary lambda and be gone once the coroutine
                    // resumes after a suspension.
                    co_await core::Manager::openNamedPage(ctx, QStringLiteral("hesabim"));
                }(context),
                "account page");
    });
    auto *tileWrap = new QHBoxLayout;
    tileWrap->setContentsMargins(4, 0, 4, 0);
    tileWrap->addWidget(m_accountTile);
    sideColumn->addLayout(tileWrap);
    sideColumn->addSpacing(5);
    m_switchButton = new QToolButton(m_sidebar);
    m_switchButton->setObjectName(QStringLiteral("switchAccountButton"));
    m_switchButton->setAutoRaise(true);
    m_switchButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_switchButton->setCursor(Qt::PointingHandCursor);
    m_switchButton->setStyleSheet(
        QStringLiteral("QToolButton { border: none; padding: 4px 12px; }"));
    // Never wider than the sidebar, whatever the language's text needs.
    m_switchButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(m_switchButton, &QToolButton::clicked, this, [] { switchAccount(); });
    sideColumn->addWidget(m_switchButton);
    sideColumn->addSpacing(10);

    // Finds the setter by the property's name, so this string and the property declared on
    // ShellSidebar must stay the same.
    m_widthAnimation = new QPropertyAnimation(m_sidebar, "animatedWidth", this);
    m_widthAnimation->setDuration(250);
    m_widthAnimation->setEasingCurve(QEasingCurve::InOutCubic);

    connect(m_sidebar, &ShellSidebar::hovered, this, [this](bool inside) {
        // Below desktop width the menu button opens and closes the sidebar, so the pointer must
        // not change its form.
        if (!ShellFlags::isDesktop)
            return;
        // Deferred: the notifier must not change while the pointer event is handled.
        QTimer::singleShot(0, this,
                           [this, inside] { m_templates->setLeftNavSmallStatus(!inside); });
    });

    connect(m_selection, &core::ChangeNotifier::changed, this, &ManagerHomePage::showSelectedPage);
    connect(m_templates, &core::ChangeNotifier::changed, this, &ManagerHomePage::relayout);
    connect(&tmpl::ActiveTheme::instance(), &tmpl::ActiveTheme::changed, this, [this] {
        rebuildLeftNav();
        // A built key holds at least a colour name and is therefore not empty. Clearing it makes
        // the relayout below build the app bar's actions again, even if the new theme yields the
        // same key.
        m_appBarBuiltFor.clear();
        relayout();
        updateAccountState();
        // The note's colours come from the theme it was built in.
        if (m_shownPage && m_shownPage->objectName() == QLatin1String("notBuiltPanel"))
            showSelectedPage();
        update();
    });
    auto &socket = core::WebSocketNotifier::instance();
    // The account tile's colour shows whether the socket is connected.
    connect(&socket, &core::ChangeNotifier::changed, this, &ManagerHomePage::updateAccountState);

    // The flags come first, because rebuildLeftNav reads isDesktop to choose the list's form.
    // relayout comes last, when the list and the page exist; the shell is not visible yet, so the
    // sidebar takes its width without an animation.
    applyResponsiveFlags();
    rebuildLeftNav();
    updateAccountState();
    showSelectedPage();
    relayout();
}

ManagerHomePage::~ManagerHomePage()
{
    // Another shell may have registered itself before this one is destroyed; its registration must
    // survive.
    if (core::Manager::mainContext() == this)
        core::Manager::setMainContext(nullptr);
}

bool ManagerHomePage::event(QEvent *event)
{
    // Passes made while hidden skip the phone-width bookkeeping in applyResponsiveFlags. This one
    // runs from the event loop after the show, when the shell counts as visible.
    if (event->type() == QEvent::Show)
        QTimer::singleShot(0, this, &ManagerHomePage::relayout);
    // Holds the shell to the direction it was built for, which the geometry relies on. Setting a
    // direction the widget already has sends no new event, so this does not loop.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange)
        setLayoutDirection(m_isRtl ? Qt::RightToLeft : Qt::LeftToRight);
    return QWidget::event(event);
}

void ManagerHomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Sorts the window's width into one of three forms: "xs" and "sm" are mobile, "md" is tablet, the
// rest is desktop. The flags are static, so code outside this object reads them too, and relayout
// refreshes them before it uses them.
void ManagerHomePage::applyResponsiveFlags()
{
    const QString widthClass = tmpl::Template::widthClass(tmpl::Template::windowWidth(this));
    ShellFlags::isMobile = widthClass == QLatin1String("xs") || widthClass == QLatin1String("sm");
    // The order matters: tablet is tested against the new mobile flag, and desktop is what neither
    // of them took.
    ShellFlags::isTablet = !ShellFlags::isMobile && widthClass == QLatin1String("md");
    ShellFlags::isDesktop = !ShellFlags::isMobile && !ShellFlags::isTablet;
    tmpl::Template::setPaddingsForWidthClass(widthClass);
    tmpl::Template::mContentPadding = QMargins(15, 15, 15, 0);
    // Before the shell is shown its size is not the window's yet; only a shown shell counts
    // as having entered phone width.
    if (!isVisible())
        return;
    // Phone width puts the right panel away without touching the user's choice (and its saved
    // preference): once the width allows, it comes back, unless the user closed it meanwhile.
    if (ShellFlags::isMobile && !m_previousMobile.value_or(false))
        m_rightPanelPutAway = true;
    else if (!ShellFlags::isMobile)
        m_rightPanelPutAway = false;
    // Remembered so that just the step into phone width puts the panel away. If the user opens it
    // again at that width, toggleRightPanel clears the flag, and later passes find the previous
    // value true and leave the panel open.
    m_previousMobile = ShellFlags::isMobile;
}

// Below desktop width the sidebar is a drawer, visible while its flag is set.
bool ManagerHomePage::sidebarShown() const
{
    return ShellFlags::isDesktop || m_templates->leftNavMobile();
}

// Places everything from the current size, flags and theme. It runs on each resize and each
// template change, so costly parts (style sheet, logo, app bar actions, right panel) are touched
// only when their input changed. The flags must be fresh before anything else, as the rest
// branches on them.
void ManagerHomePage::relayout()
{
    applyResponsiveFlags();
    const bool desktop = ShellFlags::isDesktop;
    const bool dark = tmpl::isDarkMode();
    const auto &colors = tmpl::getColors();
    const auto &custom = tmpl::getCustomColors();

    // App bar
    m_appBar->setGeometry(0, 0, width(), kAppBarHeight);
    const QColor barColor =
        custom.appBarBackground.isValid() ? custom.appBarBackground : colors.primary;
    QColor barEnd = barColor;
    // The theme's primary colour fades to 85 percent opacity along the bar; a bar colour the theme
    // sets itself stays even, both stops being equal.
    if (!custom.appBarBackground.isValid())
        barEnd.setAlphaF(0.85);
    const QColor barText =
        custom.appBarForeground.isValid() ? custom.appBarForeground : colors.onPrimary;
    const QString barSheet =
        QStringLiteral(
            "#shellAppBar { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ") +
        barColor.name(QColor::HexArgb) + QStringLiteral(", stop:1 ") +
        barEnd.name(QColor::HexArgb) + QStringLiteral("); } QPushButton { border: none; color: ") +
        barText.name() + QStringLiteral("; }");
    // A new sheet polishes every button of the bar again; most relayouts only move things.
    if (m_appBar->styleSheet() != barSheet)
        m_appBar->setStyleSheet(barSheet);
    m_menuButton->setVisible(!desktop);
    // Drawn only where the button shows: at desktop width it stays hidden, and its glyph would be
    // rendered at sizes nothing else on the first screen uses.
    if (!desktop)
        m_menuButton->setIcon(tmpl::MaterialIcon::icon(
            m_templates->leftNavMobile() ? QStringLiteral("close") : QStringLiteral("menu"),
            barText, 28));
    m_logo->setVisible(desktop);
    // Loaded on the first pass at desktop width and kept from then on.
    if (desktop && m_logo->pixmap().isNull()) {
        const QPixmap logo(QStringLiteral(":/assets/png/logo-beyaz.png"));
        if (!logo.isNull())
            m_logo->setPixmap(logo.scaledToHeight(50, Qt::SmoothTransformation));
    }
    // Joins what the actions depend on: text colour, dark or light, template and language. White
    // text in dark mode with a template "blue" and the language "tr" gives "#ffffffffdblue/tr". As
    // long as the key stays the same, a resize leaves the buttons alone.
    const QString appBarFor =
        barText.name(QColor::HexArgb) + (dark ? u'd' : u'l') +
        tmpl::ThemeManager::instance().activeTemplateName().value_or(QString()) + u'/' +
        core::AppContext::instance().translationsLanguage;
    if (appBarFor != m_appBarBuiltFor) {
        m_appBarBuiltFor = appBarFor;
        rebuildAppBarActions();
    }
    m_actions->setMaximumWidth(int(width() * 0.85));

    // Body
    const int bodyHeight = std::max(0, height() - kAppBarHeight);
    m_body->setGeometry(0, kAppBarHeight, width(), bodyHeight);
    const bool rightPanel = rightPanelWanted();
    if (rightPanel && !m_rightPanel) {
        m_rightPanel = new RightBarWidget(core::ModuleManager::getRightBar(), this, m_body);
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_rightPanel->show();
    } else if (!rightPanel && m_rightPanel) {
        // The panel is destroyed from the event loop. Clearing the pointer now lets the geometry
        // below give its room to the content in this same pass.
        m_rightPanel->deleteLater();
        m_rightPanel = nullptr;
    }
    // At desktop width 1200 with the panel open, the content gets 1200 - 47 - 250 = 903. Left to
    // right it starts at 47 and the panel at 950; right to left the content starts at 250 and the
    // panel at 0. Below desktop width the offset and the panel's share are 0: the content takes
    // the full width and the panel lies over its outer edge.
    const int offset = desktop ? kCollapsedWidth : 0;
    const int panelInRow = (desktop && m_rightPanel) ? kRightPanelWidth : 0;
    const int contentWidth = std::max(0, width() - offset - panelInRow);
    const int contentX = m_isRtl ? width() - offset - contentWidth : offset;
    m_content->setGeometry(contentX, 0, contentWidth, bodyHeight);
    QPalette pal = m_content->palette();
    pal.setColor(QPalette::Window,
                 custom.pageBackground.isValid() ? custom.pageBackground : colors.surface);
    // Without this the navigator would not paint the Window colour set in its palette.
    m_content->setAutoFillBackground(true);
    m_content->setPalette(pal);
    if (m_rightPanel) {
        const int panelX = m_isRtl
                               ? (desktop ? contentX - kRightPanelWidth : 0)
                               : (desktop ? contentX + contentWidth : width() - kRightPanelWidth);
        m_rightPanel->setGeometry(panelX, 0, kRightPanelWidth, bodyHeight);
    }

    // Sidebar
    const bool shown = sidebarShown();
    int target = 0;
    bool collapsed = true;
    if (desktop) {
        collapsed = m_templates->leftNavSmall();
        target = collapsed ? kCollapsedWidth : kExpandedWidth;
    } else {
        collapsed = false;
        // A closed drawer has width 0, so it grows from the edge the next time it opens.
        target = m_templates->leftNavMobile() ? kExpandedWidth : 0;
    }
    // Before the sidebar is shown: showing it lays out its account tile, and the collapsed rail's
    // hidden texts would be measured (in a bold face nothing else on the first screen uses).
    m_account->setVisible(!collapsed);
    m_userName->setVisible(!collapsed);
    m_switchButton->setText(collapsed ? QString() : Lang::txt(QStringLiteral("hesap_degistir")));
    m_sidebar->setVisible(shown);
    m_sidebar->setLayoutDirection(layoutDirection());
    const int current = m_sidebar->width();
    m_sidebarTarget = target;
    m_sidebar->setFixedHeight(bodyHeight);
    // One list in both forms: rebuilding it here would also lose its scroll position, and the
    // entry under the pointer with it.
    if (m_leftNav)
        m_leftNav->setCollapsed(collapsed && !m_templates->leftNavMobile());
    // The animation starts from the width the sidebar has now. If the pointer leaves while it is
    // 120 wide on its way to 200, it goes from 120 back to 47 without a jump. With nothing visible
    // to animate the target is set at once. Both branches stop the earlier run, which would
    // otherwise go on writing its own widths.
    if (current != target && isVisible() && m_sidebar->isVisible()) {
        m_widthAnimation->stop();
        m_widthAnimation->setStartValue(current);
        m_widthAnimation->setEndValue(target);
        m_widthAnimation->start();
    } else {
        m_widthAnimation->stop();
        m_sidebar->setAnimatedWidth(target);
    }
    // Sets the edge for the present width and the y position; while an animation runs,
    // setAnimatedWidth keeps x in step right to left.
    m_sidebar->move(m_isRtl ? width() - m_sidebar->width() : 0, 0);
    // The sidebar over the right panel over the content. Raising each in turn moved the other
    // down on every relayout, and a widget that moves in the stack is painted again whole (the
    // navigation list and the passes, once more after the first frame); these leave an order
    // that is already right as it is.
    m_sidebar->raise();
    if (m_rightPanel)
        m_rightPanel->stackUnder(m_sidebar);
    // The list's viewport may have a new size now, and the fades are placed by it.
    updateNavFades();
}

// Runs on scrolling, on a change of the scroll range and at the end of relayout. A list that fits
// has equal minimum and maximum, so both fades are hidden.
void ManagerHomePage::updateNavFades()
{
    const QScrollBar *bar = m_navScroll->verticalScrollBar();
    const QRect list = m_navScroll->viewport()->geometry();
    constexpr int kFadeHeight = 28;
    m_navFadeTop->setGeometry(list.x(), list.y(), list.width(), kFadeHeight);
    // QRect::bottom() is the last row inside the rectangle, hence the 1: a list at y 0 that is 300
    // high has bottom 299, and the fade starts at 272 and ends flush with it.
    m_navFadeBottom->setGeometry(list.x(), list.bottom() + 1 - kFadeHeight, list.width(),
                                 kFadeHeight);
    m_navFadeTop->setVisible(bar->value() > bar->minimum());
    m_navFadeBottom->setVisible(bar->value() < bar->maximum());
    m_navFadeBottom->raise();
    m_navFadeTop->stackUnder(m_navFadeBottom);
}

// Makes a new list in the form that fits the current flags and selection. The scroll area owns its
// widget and deletes the previous list in setWidget, so pointers into the old one must not be used
// afterwards.
void ManagerHomePage::rebuildLeftNav()
{
    const bool collapsed = ShellFlags::isDesktop ? m_templates->leftNavSmall() : false;
    const bool collapsedList = collapsed && !m_templates->leftNavMobile();
    // The callback ignores the key it gets and just returns the navigator to its root.
    m_leftNav = new LeftNavPage(
        collapsedList, [this](const QString &) { closeOldCurrentState(); }, m_menu, m_selection,
        m_templates);
    m_navScroll->setWidget(m_leftNav);
}

// Empties the row and fills it again: the theme switch, the modules' items, then the panel switch.
// The glyphs are drawn in the bar's text colour, which is why relayout calls this again when that
// colour changes.
void ManagerHomePage::rebuildAppBarActions()
{
    auto *row = static_cast<QHBoxLayout *>(m_actions->layout());
    widget::clearLayout(row);
    const auto &custom = tmpl::getCustomColors();
    const QColor fg =
        custom.appBarForeground.isValid() ? custom.appBarForeground : tmpl::getColors().onPrimary;
    const bool dark = tmpl::isDarkMode();
    auto *theme = new QPushButton(m_actions);
    theme->setObjectName(QStringLiteral("themeSwitch"));
    theme->setFlat(true);
    theme->setIconSize(QSize(22, 22));
    theme->setIcon(tmpl::MaterialIcon::icon(
        dark ? QStringLiteral("dark_mode") : QStringLiteral("light_mode"), fg, 22));
    theme->setToolTip(dark ? Lang::txt(QStringLiteral("acik_tema"))
                           : Lang::txt(QStringLiteral("koyu_tema")));
    connect(theme, &QPushButton::clicked, this, [] {
        // Looked up at the click; without a current AppNotifiers the switch has no theme notifier
        // to act on and does nothing.
        if (AppNotifiers *notifiers = AppNotifiers::current())
            notifiers->theme().toggleTheme();
    });
    row->addWidget(theme);
    row->addSpacing(4);
    const auto items = core::ModuleManager::getAppBatItems();
    for (const auto &item : items) {
        QWidget *built = core::safeBuild([this, &item] { return item.builder(this); },
                                         QStringLiteral("app bar item ") + item.key);
        // A builder that gives no widget leaves no gap either, since the spacing is added with the
        // item.
        if (built) {
            row->addWidget(built);
            row->addSpacing(10);
        }
    }
    // The switch appears only when the modules have something to put in the panel.
    if (!core::ModuleManager::getRightBar().isEmpty()) {
        auto *toggle = new QPushButton(m_actions);
        toggle->setObjectName(QStringLiteral("rightPanelSwitch"));
        toggle->setToolTip(Lang::txt(QStringLiteral("sag_panel")));
        toggle->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("view_sidebar"), fg, 22));
        connect(toggle, &QPushButton::clicked, this, [this] { toggleRightPanel(); });
        row->addWidget(toggle);
    }
    row->addSpacing(12);
}

// Three conditions must hold: the user's stored choice, no putting away for phone width, and a
// module that supplies the bar. Keeping the first two apart lets the width hide the panel without
// changing the choice.
bool ManagerHomePage::rightPanelWanted() const
{
    return m_templates->rightNav() && !m_rightPanelPutAway && core::ModuleManager::issetRightBar();
}

void ManagerHomePage::toggleRightPanel()
{
    // The switch acts on what the user sees: a panel put away for the width opens again.
    if (m_rightPanelPutAway && m_templates->rightNav()) {
        m_rightPanelPutAway = false;
        // The put-away flag is a plain member that no notifier announces, so the layout is
        // refreshed by hand here; the other path goes through the template notifier.
        relayout();
        return;
    }
    m_templates->setRightNav(!m_templates->rightNav());
}

// Gives the keys as the modules know them, in the list's order: "extra-abc" becomes "abc", the
// home key stays as it is, and settings is left out.
QStringList ManagerHomePage::navigationKeys() const
{
    QStringList keys;
    for (const QString &page : m_leftNav->pageKeys())
        if (page != kSettings)
            keys.append(page.startsWith(kExtra) ? page.mid(kExtra.size()) : page);
    return keys;
}

// Choosing the page already in view is no change for the notifier to announce, so it is built
// again directly. This also closes whatever was pushed over it.
void ManagerHomePage::selectPage(const QString &page)
{
    if (page == m_selection->selectedPage())
        showSelectedPage();
    else
        m_selection->selectPage(page);
}

void ManagerHomePage::closeOldCurrentState()
{
    m_content->popUntilRoot();
}

// Builds the widget for a page key. showSelectedPage uses the result unchecked, so the paths where
// a module gives nothing end in an empty widget or the panel from notBuiltPanel.
QWidget *ManagerHomePage::getPageContent(const QString &key)
{
    const auto &modules = core::ModuleManager::extraModule();
    if (key == kHome) {
        for (const auto &module : modules) {
            // The first module with a home page decides, even if building it fails; an empty
            // widget then stands in. When no module has one, the code falls through to the panel
            // at the end.
            if (!module->hasHomePage())
                continue;
            QWidget *home = core::safeBuild([this, &module] { return module->getHomePage(this); },
                                            QStringLiteral("home page of ") + module->moduleName());
            return home ? home : new QWidget;
        }
    }
    if (key == kSettings) {
        if (QWidget *page = core::ModulePageManager::getTumIslemlerPage())
            return page;
    }
    if (key.startsWith(kExtra)) {
        for (const auto &module : modules) {
            const auto entries = module->mainNavButonlari();
            for (const auto &entry : entries) {
                // An entry without a page builder is passed over and the search goes on, so a
                // later entry with the same key can still supply the page. The first one with a
                // builder ends the search.
                if (kExtra + entry.key != key || !entry.getNavPage)
                    continue;
                QWidget *page =
                    core::safeBuild([this, &entry] { return entry.getNavPage(this); },
                                    QStringLiteral("page of navigation entry ") + entry.key);
                return page ? page : notBuiltPanel(sectionTitle(key));
            }
        }
    }
    return notBuiltPanel(sectionTitle(key));
}

// Syncs the menu, builds the new page and exchanges it for the old one. It builds again on every
// call, so state held only in the page's widgets does not carry over.
void ManagerHomePage::showSelectedPage()
{
    const QString page = m_selection->selectedPage();
    // The list is rebuilt only when the menu's selection lags behind; showing the same page again
    // leaves it and its scroll position alone.
    if (m_menu && m_menu->selectedMenu() != page) {
        m_menu->setSelectedMenu(page);
        rebuildLeftNav();
    }
    QWidget *shown = getPageContent(page);
    // Names only a page that has no name. One that brings its own keeps it, which the theme
    // handler needs to recognise "notBuiltPanel".
    shown->setObjectName(shown->objectName().isEmpty() ? QStringLiteral("selectedPage")
                                                       : shown->objectName());
    if (m_shownPage) {
        m_pageHolder->layout()->removeWidget(m_shownPage);
        widget::retireWidget(m_shownPage);
    }
    m_shownPage = shown;
    m_pageHolder->layout()->addWidget(shown);
    // Comes after the exchange, so that closing the pushed pages uncovers the new page and not the
    // old one.
    m_content->popUntilRoot();
}

// Fills the account tile from the current account and the socket's state. It runs again after a
// theme change because the switch button's icon takes the theme's error colour.
void ManagerHomePage::updateAccountState()
{
    const auto &account = core::AppContext::instance().currentAccount;
    const bool connected = core::WebSocketNotifier::instance().isConnected();
    m_account->setText(account ? account->accountNo : QString());
    m_account->setProperty("connected", connected);
    // The whole name has to be stored before showElided, which reads it from this property; later
    // resizes elide from it again.
    m_userName->setProperty("fullText", core::AccountService::getUsername());
    showElided(m_userName);
    // One colour for the frame, the account number and the icon: green while connected, red
    // otherwise.
    const QColor color = connected ? QColor(0x2e, 0x7d, 0x32) : QColor(0xd3, 0x2f, 0x2f);
    // The frame's style sheet first: applying it polishes the labels again.
    m_accountTile->setStyleSheet(
        QStringLiteral("#accountTile { border: 1px solid ") + color.name() +
        QStringLiteral("; border-radius: 6px; background: transparent; }"));
    // Its own style sheet: the sidebar's text colour rule would win over a palette.
    m_account->setStyleSheet(QStringLiteral("color: ") + color.name());
    m_accountIcon->setPixmap(
        tmpl::MaterialIcon::pixmap(QStringLiteral("account_circle"), color, 22));
    m_switchButton->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("logout"), tmpl::getColors().error, 20));
}

} // namespace shell
