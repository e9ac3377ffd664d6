/*
 * Builds the home page shown for the signed-in account and keeps its body in step with the
 * selected branch. A chooser creates one of two pages over a shared base. The subclass constructor
 * calls start(), which makes the notifier, shows a body through rebuild() and then begins the
 * load. Each change the notifier signals leads back to rebuild(), which shows either the loading
 * panel or what the subclass's buildContent() returns. A change of branch replaces the notifier,
 * while a resize replaces the body alone, and only when the page's form changes.
 */
#include "module/stravon/view/page/home/stravon_home_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/brinvale/public/home_button_grid.h"
#include "module/geciskontrol/public/entry_control.h"
#include "module/stravon/notifier/stravon_home_notifier.h"
#include "module/stravon/stravon_constants.h"
#include "module/stravon/view/page/home/home_cards.h"
#include "module/stravon/view/page/home/son_turnike_gecis_home_widget.h"
#include "shell/banner/nav_banner_page.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "widget/branch/branch_notifier.h"
#include "widget/container/containers.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace stravon {

namespace {

using core::Lang;

constexpr int kBannerHeight = 250;
constexpr int kColumnGap = 12;
constexpr int kEndGap = 15;
// A floor for the bar's content alone: the width of the scroll bar is added to it where the bar is
// laid out.
constexpr int kLeftBarMinimum = 260;

// yetkiHatasi() reports an error, so the result is negated: no error for the module and code means
// the block may be shown.
bool passes(QLatin1StringView module, QLatin1StringView code)
{
    return !core::AccountService::yetkiHatasi(QString(module), QString(code));
}

// The scroll area becomes the owner of `content`, which should already have its layout when it
// comes here. The content is resized with the viewport, and as there is no horizontal scroll bar,
// the part of it that is wider than the viewport cannot be reached. A caller with wide content has
// to set a minimum width itself.
QScrollArea *verticalScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
}

// With `padded` false the padding is set to QMargins(), which is zero on all four sides; with true
// the container's own default stays.
QWidget *bannerBox(bool padded)
{
    auto *banner = new shell::NavBannerPage(QStringLiteral("home"));
    widget::SContentPrimaryContainer::Options options;
    options.height = kBannerHeight;
    if (!padded)
        options.padding = QMargins();
    auto *box = new widget::SContentPrimaryContainer(banner, options);
    box->setObjectName(QStringLiteral("homeBanner"));
    return box;
}

QWidget *loadingBox()
{
    auto *box = new widget::SContentPrimaryContainer(widget::loadingPanel(QString(), nullptr));
    box->setObjectName(QStringLiteral("homeLoading"));
    return box;
}

// Stands in when a page is given an empty factory, as the constructors that take only a parent do.
StravonHomeNotifier *defaultNotifier(QObject *parent)
{
    return new StravonHomeNotifier(parent);
}

} // namespace

// ---- chooser --------------------------------------------------------------------------------

StravonHomePage::StravonHomePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("stravonHomePage"));
    // The account is read once, here. A later change of `oldHomePage` does not swap the page
    // inside this widget; a new StravonHomePage has to be made for that.
    const auto &account = core::AppContext::instance().currentAccount;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (account && account->oldHomePage)
        m_page = new StravonHomePageV1(this);
    else
        m_page = new StravonHomePageV3(this);
    layout->addWidget(m_page);
}

// ---- shared frame ---------------------------------------------------------------------------

HomePageBase::HomePageBase(QString version, widget::BranchNotifier *branches,
                           NotifierFactory factory, QWidget *parent)
    : QWidget(parent)
    , m_version(std::move(version))
    , m_branches(branches)
    , m_factory(factory ? std::move(factory) : NotifierFactory(defaultNotifier))
{
    // Only the empty layout is made here. rebuild() calls the virtual buildContent(), which is
    // still pure while this constructor runs, so start() is left to the subclass's constructor.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The branch notifier may be null: the page then has no branch and never changes it.
    if (m_branches)
        connect(m_branches.data(), &widget::BranchNotifier::tesisChanged, this,
                &HomePageBase::followBranch);
}

// None stands both for a missing branch notifier and for a notifier with no branch selected, so
// callers need not tell the two apart.
std::optional<QString> HomePageBase::branchId() const
{
    if (!m_branches || !m_branches->tesis())
        return std::nullopt;
    return m_branches->tesis()->objectId();
}

// Runs once from the constructor and again for each other branch. The order matters: the old
// notifier goes first, the new one gets its branch and version, and the load begins last, when its
// changes can already reach rebuild().
void HomePageBase::start()
{
    // Deleting the old notifier also ends its connection, so figures of the former branch can no
    // longer cause a rebuild. On the first call the pointer is null and this does nothing.
    delete m_notifier;
    m_notifierBranch = branchId();
    m_notifier = m_factory(this);
    m_notifier->init(m_branches ? m_branches->tesis() : std::nullopt, m_version);
    // Connected after init(), so changes signalled during init() do not build a body; the direct
    // call below builds the first one.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &HomePageBase::rebuild);
    rebuild();
    m_notifier->startLoad();
}

// The ids are compared as optionals: going from branch "A" to none, or from none to "A", starts
// again, while none followed by none does not.
void HomePageBase::followBranch()
{
    // One notifier per branch: the same branch selected again keeps the figures.
    if (branchId() != m_notifierBranch)
        start();
}

// A single form for every width, so a page that does not override this, such as the classic one,
// is never rebuilt by a resize.
int HomePageBase::layoutForm() const
{
    return 0;
}

// Before start() there is no notifier, and while the loading panel is up `m_builtForm` is empty;
// both cases leave the body alone. Otherwise a step from form 0 to form 1 rebuilds once, and
// further resizing within form 1 does nothing.
void HomePageBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a change of the form the content was built in: a page takes its size in steps (its
    // default, then the window's), and each step would otherwise build the content again.
    if (m_notifier && !m_notifier->isLoading() && m_builtForm && layoutForm() != *m_builtForm)
        rebuild();
}

// `m_builtForm` also tells which kind of body is shown: a body with no form is the loading panel.
// That is how repeated changes during a load are recognised and skipped, while a new load started
// over finished content still replaces that content with the panel.
void HomePageBase::rebuild()
{
    const bool loading = m_notifier->isLoading();
    // The loading panel shows nothing of the figures: one is enough while they load.
    if (loading && m_body && !m_builtForm)
        return;
    if (m_body) {
        // The old body leaves the layout before the new one is added, so the layout holds one body
        // at a time.
        m_layout->removeWidget(m_body);
        widget::retireWidget(m_body);
    }
    if (loading) {
        m_builtForm.reset();
        m_body = loadingBox();
    } else {
        // Recorded together with the build, so the form compared in resizeEvent() is the one this
        // content was made for.
        m_builtForm = layoutForm();
        m_body = buildContent();
    }
    m_layout->addWidget(m_body);
}

// ---- classic page ---------------------------------------------------------------------------

StravonHomePageV1::StravonHomePageV1(QWidget *parent)
    : StravonHomePageV1(branch::branchNotifier(), {}, parent)
{}

StravonHomePageV1::StravonHomePageV1(widget::BranchNotifier *branches, NotifierFactory factory,
                                     QWidget *parent)
    : HomePageBase(QString(kClassicVersion), branches, std::move(factory), parent)
{
    setObjectName(QStringLiteral("stravonHomePageV1"));
    // Called from here and not from the base, because buildContent() resolves to this class only
    // once the base is constructed.
    start();
}

// Runs after a successful load and after a failed one. The blocks that need the figures check
// `failed`; the turnstile blocks do not use them and stay on the page either way.
QWidget *StravonHomePageV1::buildContent()
{
    StravonHomeNotifier &figures = *notifier();
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("homeClassicContent"));
    auto *grid = new widget::ResponsiveGridLayout(content);
    grid->setGutters(kColumnGap, kColumnGap);
    // Side, centre and side take 3 + 6 + 3 = 12 columns from the md width on. Below it each block
    // takes all 12 and they stack in the order they are added.
    const widget::GridSpan side{.xs = 12, .md = 3};
    const widget::GridSpan centre{.xs = 12, .md = 6};
    // Permissions are asked again at every build, so a rebuild reflects what the account may do at
    // that moment.
    const bool commands = passes(kGecisKontrolModuleName, kTurnstileCommandPermission);
    const bool birthdays = passes(kMusteriModuleName, kBirthdaysPermission);
    const bool failed = figures.failure().has_value();

    // Without either permission the column is not made at all, since an empty one would still take
    // up its 3 grid columns.
    if (commands || birthdays) {
        auto *left = new QWidget;
        left->setObjectName(QStringLiteral("homeClassicLeft"));
        auto *column = new QVBoxLayout(left);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kColumnGap);
        if (commands)
            column->addWidget(geciskontrol::createTurnikeKomutPaneli());
        if (birthdays)
            column->addWidget(failed ? home::figuresFailureCard(figures)
                                     : home::birthdaysCard(figures));
        // The stretch takes the spare height, which keeps the cards together at the top.
        column->addStretch(1);
        grid->addWidget(left, side);
    }
    if (passes(kGecisKontrolModuleName, kTurnstilePassesPermission)) {
        // Given the branch id instead of the figures, because it loads its own data. It belongs to
        // the body, so a branch change replaces it when start() rebuilds.
        auto *passesView = new SonTurnikeGecisHomeWidgetV1(branchId());
        grid->addWidget(passesView, centre);
    }

    auto *right = new QWidget;
    right->setObjectName(QStringLiteral("homeClassicRight"));
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kColumnGap);
    column->addWidget(bannerBox(true));
    if (passes(kAbonelikModuleName, kEndingPermission)) {
        // One failure card is enough when the birthdays card already shows it.
        if (!failed)
            column->addWidget(home::endingCard(figures));
        else if (!birthdays)
            column->addWidget(home::figuresFailureCard(figures));
    }
    // This page passes no account details even when the figures loaded; the standard page hands
    // over those of the notifier.
    column->addWidget(home::accountCard(std::nullopt));
    column->addWidget(home::switchButton(QStringLiteral("grid_view"),
                                         QStringLiteral("standart_anasayfa_kullan"), false));
    column->addSpacing(kEndGap);
    column->addStretch(1);
    grid->addWidget(right, side);

    auto *page = verticalScroll(content, nullptr);
    page->setObjectName(QStringLiteral("homeClassicScroll"));
    return page;
}

// ---- standard page --------------------------------------------------------------------------

StravonHomePageV3::StravonHomePageV3(QWidget *parent)
    : StravonHomePageV3(branch::branchNotifier(), {}, parent)
{}

StravonHomePageV3::StravonHomePageV3(widget::BranchNotifier *branches, NotifierFactory factory,
                                     QWidget *parent)
    : HomePageBase(QString(kStandardVersion), branches, std::move(factory), parent)
{
    setObjectName(QStringLiteral("stravonHomePageV3"));
    start();
}

// The two numbers only have to differ. buildContent() asks the same isMobileView(this), which
// keeps the recorded form and the arrangement in agreement.
int StravonHomePageV3::layoutForm() const
{
    return tmpl::Template::isMobileView(this) ? 1 : 0;
}

// Called by buildContent() only when the turnstile commands are permitted, which is why the
// command panel is added below without a check. Everything else in the bar depends on that
// permission too, including the administrator's cards and the switch to the classic page.
QWidget *StravonHomePageV3::leftBar()
{
    StravonHomeNotifier &figures = *notifier();
    const bool admin = core::AccountService::isAdmin();
    const bool failed = figures.failure().has_value();
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("homeLeftBar"));
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kColumnGap);
    // The warning is part of the figures, so after a failed load the failure card takes its place.
    if (failed) {
        column->addWidget(home::figuresFailureCard(figures));
    } else if (figures.uyari()) {
        // Escaped before it reaches the alert, so that a character such as < in the warning is not
        // read as the start of a tag.
        auto *warning = new tmpl::SAlert(figures.uyari()->toHtmlEscaped(), tmpl::AlertType::danger);
        warning->setObjectName(QStringLiteral("homeWarning"));
        column->addWidget(warning);
    }
    column->addWidget(geciskontrol::createTurnikeKomutPaneli());
    if (admin) {
        const auto &account = core::AppContext::instance().currentAccount;
        // Only an account with `noBanner` set hides the banner; without an account it is shown.
        if (!(account && account->noBanner))
            column->addWidget(bannerBox(false));
        // Left out after a failed load, so that missing figures are not shown as counts.
        if (!failed) {
            auto *info = new QWidget;
            auto *infoColumn = new QVBoxLayout(info);
            infoColumn->setContentsMargins(0, 0, 0, 0);
            infoColumn->setSpacing(8);
            infoColumn->addWidget(
                home::cardHeading(QStringLiteral("info"), QStringLiteral("bilgilendirme"), info));
            // The click handlers run long after this method has returned. They hold their own
            // copies of the lists, so they do not depend on the notifier, which start() may
            // delete, and the guarded pointer turns null if the bar is gone.
            QPointer<QWidget> guard(bar);
            const QList<core::ServerRecord> birthdays = figures.bugunDogumGunleri();
            const QList<core::ServerRecord> endings = figures.bugunPaketiBitecekKisiler();
            auto *birthdayCounter = new home::StatCounter(
                QStringLiteral("cake"), Lang::txt(QStringLiteral("bugun_dogum_gunleri")),
                figures.dogumGunuSayisi(), QColor(0xe9, 0x1e, 0x63), [guard, birthdays] {
                    // A click handler cannot wait for the dialog, so the task is handed over to
                    // run by itself under a name.
                    core::fireAndForget(
                        home::openTodayDialog(guard, birthdays, home::TodayList::birthdays),
                        "home birthdays dialog");
                });
            birthdayCounter->setObjectName(QStringLiteral("homeBirthdayCounter"));
            infoColumn->addWidget(birthdayCounter);
            auto *endingCounter = new home::StatCounter(
                QStringLiteral("timer_off"), Lang::txt(QStringLiteral("bugun_paketi_bitecekler")),
                figures.bugunPaketiBitecekler(), QColor(0x19, 0x76, 0xd2), [guard, endings] {
                    core::fireAndForget(
                        home::openTodayDialog(guard, endings, home::TodayList::endings),
                        "home endings dialog");
                });
            endingCounter->setObjectName(QStringLiteral("homeEndingCounter"));
            infoColumn->addWidget(endingCounter);
            auto *infoCard = new widget::SContentPrimaryContainer(info);
            infoCard->setObjectName(QStringLiteral("homeInfoCard"));
            column->addWidget(infoCard);
        }
        column->addWidget(home::accountCard(failed ? std::nullopt : figures.hesapBilgileri()));
    }
    column->addWidget(home::switchButton(QStringLiteral("view_list"),
                                         QStringLiteral("klasik_anasayfa_kullan"), true));
    column->addSpacing(kEndGap);
    column->addStretch(1);
    return bar;
}

// Gives one of three shapes: the button grid alone without the command permission, one scrolling
// column in the mobile view, or the bar beside the grid.
QWidget *StravonHomePageV3::buildContent()
{
    const bool withBar = passes(kGecisKontrolModuleName, kTurnstileCommandPermission);
    auto *grid = new brinvale::HomeButtonGrid;
    auto *centre = new widget::SContentPrimaryContainer(grid);
    centre->setObjectName(QStringLiteral("homeButtonGridPanel"));
    if (!withBar)
        return centre;

    if (tmpl::Template::isMobileView(this)) {
        // One column that scrolls as a whole: the bar above the grid, the grid a window high.
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kColumnGap);
        column->addWidget(leftBar());
        // A window 800 high gives the grid at least 800, and one 300 high gives it 400.
        centre->setMinimumHeight(std::max(400, window()->height()));
        column->addWidget(centre);
        auto *page = verticalScroll(content, nullptr);
        page->setObjectName(QStringLiteral("homeStandardMobile"));
        return page;
    }
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("homeStandardRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(kColumnGap);
    // Kept in a variable because the minimum width is measured on the content. With a content hint
    // of 300 and a scroll bar of 14 the bar is at least 314 wide; with a hint of 200 the floor
    // applies and it is 260 + 14 = 274.
    QWidget *barContent = leftBar();
    auto *bar = verticalScroll(barContent, row);
    bar->setObjectName(QStringLiteral("homeLeftBarScroll"));
    // A fifth of the width, but never narrower than its content: the bar does not scroll
    // sideways, so a narrower one would cut the command panel off.
    bar->setMinimumWidth(std::max(kLeftBarMinimum, barContent->minimumSizeHint().width()) +
                         bar->verticalScrollBar()->sizeHint().width());
    // Stretch 1 to 4 gives the bar its fifth: of 2012 pixels, 12 are the gap, 400 go to the bar
    // and 1600 to the grid. In a narrow window the minimum width wins and the grid gets the rest.
    line->addWidget(bar, 1);
    line->addWidget(centre, 4);
    return row;
}

} // namespace stravon
