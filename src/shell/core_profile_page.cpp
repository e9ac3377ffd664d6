/*
 * Shows one member's profile: a navigation column (top card and buttons) beside the selected page,
 * or that page laid over the column in mobile view. CoreProfilePage owns the notifier, builds the
 * content on it and then starts the fetch. From there the notifier's changed signal drives the
 * screen: ProfileContent switches between its loading, error and layout views, while
 * CoreProfileNavPage redraws its card and buttons. Buttons do not touch the views themselves; they
 * change the notifier, and the views follow. Extra buttons and their pages come from the modules
 * and are matched by key.
 */
#include "shell/core_profile_page.h"

#include "core/app/safe_build.h"
#include "core/app/startup_hooks.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_nav_manager.h"
#include "core/notifier/profile_nav_notifier.h"
#include "core/session/account_model.h"
#include "shell/manager_home_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/page_nav_button.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/network_image.h"
#include "widget/display/shrink_label.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/material_glyph.h"
#include "widget/upload/storage_upload_widget.h"
#include "widget/viewer/viewers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

// The key of the built-in first page. mobileViewPageSelector tests it before it looks at the
// modules, so a module button with this key would not be reached there.
const QString kHome = QStringLiteral("home");
constexpr int kPictureHeight = 150;
// Upper limit of the picture's height. The whole avatar widget may be 60 higher, which leaves room
// for the upload label below the picture.
constexpr int kAvatarBoxHeight = 200;

// An empty name gives an empty icon instead of a glyph lookup without a name.
widget::IconData iconOf(const core::IconName &name)
{
    return name.isEmpty() ? widget::IconData{} : widget::materialGlyph(name);
}

// The label of a profile button or page: the translation of "n_" and its key.
QString profileLabel(const QString &key)
{
    const QString labelKey = QStringLiteral("n_") + key;
    return Lang::txt(labelKey);
}

// Missing, null and non-text values all become an empty string, so callers need no type check. A
// title stored as the number 5, for example, leaves the title line out.
QString text(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

// Shown in place of a view that a notifier change replaces; a press on one of its buttons
// may be what changed it, so it goes on the next turn of the event loop.
void retire(QWidget *widget)
{
    // Null is accepted because callers pass views that may not have been built yet.
    if (!widget)
        return;
    widget->hide();
    // Detaching takes the widget out of its parent's layout and child list at once, so a search by
    // object name does not meet the old view while its deletion is pending. From here on the
    // deferred deletion is what frees it.
    widget->setParent(nullptr);
    widget->deleteLater();
}

// An invalid colour means "keep the inherited one". A valid colour is written with its alpha, so a
// translucent text colour survives the style sheet.
QLabel *factLabel(const QString &value, int pixelSize, int weight, const QColor &color,
                  QWidget *parent)
{
    auto *label = new QLabel(value, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    if (color.isValid())
        label->setStyleSheet(QStringLiteral("color: ") + color.name(QColor::HexArgb));
    return label;
}

// One line of an icon glyph and a text, centred.
QWidget *symbolLine(const widget::IconData &glyph, const QColor &glyphColor, const QString &value,
                    const QString &objectName, QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setObjectName(objectName);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Equal stretches on both sides keep the icon and its text together in the middle.
    row->addStretch(1);
    auto *symbol = new QLabel(line);
    symbol->setObjectName(objectName + QStringLiteral("Symbol"));
    symbol->setPixmap(tmpl::MaterialIcon::pixmap(glyph.codePoint, glyphColor, 20));
    row->addWidget(symbol);
    // The empty colour leaves the text in the inherited colour; the given colour applies to the
    // glyph alone.
    auto *label = factLabel(value, 14, 400, {}, line);
    label->setObjectName(objectName + QStringLiteral("Text"));
    row->addWidget(label);
    row->addStretch(1);
    return line;
}

// The stand-in of a missing or failed picture: a primary box with a white person.
class AvatarPlaceholder final : public QWidget
{
public:
    explicit AvatarPlaceholder(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("avatarPlaceholder"));
        setFixedSize(kPictureHeight, kPictureHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is read at each paint, so a changed theme shows at the next repaint.
        painter.setBrush(tmpl::getColors().primary);
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
        const QPixmap person = tmpl::MaterialIcon::pixmap(QStringLiteral("person"), Qt::white, 96);
        // Centres the 96 pixel glyph: in the 150 pixel box it starts at (150 - 96) / 2 = 27 from
        // the left and top.
        painter.drawPixmap(QPointF((width() - 96) / 2.0, (height() - 96) / 2.0), person);
    }
};

} // namespace

// ProfilePage

ProfilePage::ProfilePage(QString objectId, QWidget *parent)
    : QWidget(parent)
{
    // A module may supply its own page for a member. Otherwise the standard page is built, which
    // brings its own notifier and fetch.
    m_page = core::ModulePageManager::getUserPage(objectId);
    if (!m_page)
        m_page = new CoreProfilePage(objectId);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Both kinds of page come without a parent here; adding the page to the layout makes this
    // widget its owner.
    column->addWidget(m_page);
}

// CoreProfilePage

CoreProfilePage::CoreProfilePage(QString objectId, QWidget *parent)
    : QWidget(parent)
    , m_notifier(std::make_unique<core::ProfileNavNotifier>())
{
    setObjectName(QStringLiteral("coreProfilePage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_content = new ProfileContent(m_notifier.get(), this);
    column->addWidget(m_content);
    // Started last: the content is connected to the notifier by now, so changes announced by the
    // fetch reach it.
    core::fireAndForget(m_notifier->fetchUserData(std::move(objectId)), "member profile");
}

// The content is a child of this page and goes before the notifier it watches.
CoreProfilePage::~CoreProfilePage()
{
    // Left to the QWidget destructor, the content would outlive m_notifier, because members are
    // destroyed before the base class.
    delete m_content;
}

// ProfileSubPage

ProfileSubPage::ProfileSubPage(core::ProfileNavNotifier *notifier, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("profileSubPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without a notifier the page falls back to the home key and an empty record.
    const QString key = notifier ? notifier->selectedPage() : kHome;
    const core::ServerRecord member =
        notifier && notifier->user() ? *notifier->user() : core::ServerRecord();
    // The lambda borrows the local record and key by reference, so it must run before safeBuild
    // returns. This widget serves as the context handed to the module's builder.
    m_page = core::safeBuild(
        [this, &member, &key] {
            return CoreProfileNavPage::mobileViewPageSelector(member, this, key);
        },
        QStringLiteral("profile page ") + key);
    if (m_page) {
        column->addWidget(m_page);
        return;
    }
    // Reached when the selector yields null: the key belongs to no module button, or the matching
    // button has no builder, or its builder returned nothing.
    auto *unknown = new QLabel(QStringLiteral("Bilinmeyen Alan"), this);
    unknown->setObjectName(QStringLiteral("profileUnknownPage"));
    unknown->setAlignment(Qt::AlignCenter);
    column->addWidget(unknown);
}

// ProfileContent

ProfileContent::ProfileContent(core::ProfileNavNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("profileContent"));
    // A QWidget subclass paints a style sheet background only with this attribute. The selector by
    // object name below keeps the colour from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    const QColor background = tmpl::getCustomColors().profileBackground;
    if (background.isValid())
        setStyleSheet(QStringLiteral("#profileContent { background: ") + background.name() +
                      QStringLiteral("; }"));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);

    // The loading and error views are built once and then only shown or hidden. The layout view is
    // different: buildLayout replaces it after each load.
    m_loading = new QWidget(this);
    m_loading->setObjectName(QStringLiteral("profileLoading"));
    auto *loadingColumn = new QVBoxLayout(m_loading);
    auto *progress = widget::busyBar(QString(), m_loading, widget::kNativeBusyBar);
    progress->setFixedSize(160, 6);
    loadingColumn->addWidget(progress, 0, Qt::AlignCenter);
    stack->addWidget(m_loading);

    m_error = new QWidget(this);
    m_error->setObjectName(QStringLiteral("profileError"));
    auto *errorColumn = new QVBoxLayout(m_error);
    errorColumn->addStretch(1);
    m_errorLabel = new QLabel(m_error);
    m_errorLabel->setObjectName(QStringLiteral("profileErrorText"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color: red;"));
    errorColumn->addWidget(m_errorLabel);
    // A guarded pointer, because the button's callback may be pressed after the notifier is gone.
    // The retry fetches the id that the notifier holds at that moment.
    QPointer<core::ProfileNavNotifier> model = m_notifier;
    widget::SButton::Options retryOptions;
    retryOptions.onTab = [model] {
        if (model)
            core::fireAndForget(model->fetchUserData(model->userId()), "member profile");
    };
    auto *retry = new widget::SButton(QStringLiteral("Tekrar Dene"), retryOptions, m_error);
    retry->setObjectName(QStringLiteral("profileRetry"));
    m_retry = retry;
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    stack->addWidget(m_error);

    if (m_notifier)
        connect(m_notifier, &core::ChangeNotifier::changed, this, &ProfileContent::sync);
    // The notifier may already be loading or loaded, so its present state is shown without waiting
    // for the next signal.
    sync();
}

// Climbs from the widget itself through its parents to the nearest ProfileContent. Outside such a
// content the result is null, and so it is for widgets in a view that retire has detached, since
// their parent chain ends there.
core::ProfileNavNotifier *ProfileContent::notifierOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (const auto *content = qobject_cast<const ProfileContent *>(w))
            return content->notifier();
    }
    return nullptr;
}

void ProfileContent::showView(View view)
{
    m_view = view;
    m_loading->setVisible(view == View::loading);
    m_error->setVisible(view == View::error);
    // No layout exists until the first load has succeeded.
    if (m_layout)
        m_layout->setVisible(view == View::layout);
    // The overlay is a child of this widget and not of the layout, so hiding the layout would
    // leave it lying over the loading or error view.
    if (view != View::layout)
        dropOverlay();
}

// Brings the views in line with the notifier. Loading is tested first, so that a record or an
// error left from an earlier load does not show while a new one runs. The layout is rebuilt only
// after a load or an error; a plain change of selection keeps it and goes through placeSubPage.
void ProfileContent::sync()
{
    if (!m_notifier)
        return;
    if (m_notifier->isLoading()) {
        // Whatever shows after the load is built from the new record.
        m_layoutStale = true;
        showView(View::loading);
        return;
    }
    // A finished load with neither a user nor an error text counts as an error too. The label is
    // then empty and the retry button is what the user sees.
    if (const auto error = m_notifier->errorText(); error || !m_notifier->user()) {
        m_layoutStale = true;
        m_errorLabel->setText(error.value_or(QString()));
        showView(View::error);
        return;
    }
    // Must be set before placeSubPage, which uses it to choose between the content column and the
    // overlay.
    m_mobile = tmpl::Template::isMobileView(this);
    if (m_layoutStale)
        buildLayout();
    placeSubPage();
    showView(View::layout);
    // An overlay that placeSubPage kept is put back on top of the layout, its sibling.
    if (m_overlay)
        m_overlay->raise();
}

void ProfileContent::buildLayout()
{
    m_layoutStale = false;
    // Goes before the layout is retired: a page inside the overlay is dropped with the overlay, a
    // page in the content column with the old layout.
    dropOverlay();
    retire(m_layout);
    // In either case the old page is gone. Clearing the pointer and the key makes the following
    // placeSubPage build a new one.
    m_subPage = nullptr;
    m_subPageKey.clear();

    m_layout = new QWidget(this);
    m_layout->setObjectName(QStringLiteral("profileLayout"));
    auto *row = new QHBoxLayout(m_layout);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_navigationScroll = new QScrollArea(m_layout);
    m_navigationScroll->setObjectName(QStringLiteral("profileNavigationColumn"));
    m_navigationScroll->setWidgetResizable(true);
    m_navigationScroll->setFrameShape(QFrame::NoFrame);
    m_navigationScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_navigationScroll->setWidget(new ProfileNavPage(m_notifier));
    // Handed over at each rebuild, because the previous scroll area was retired with the old
    // layout.
    m_notifier->setScrollArea(m_navigationScroll);
    // Three of twelve columns beside the page, all twelve in mobile view.
    row->addWidget(m_navigationScroll, 3);

    m_contentColumn = new QWidget(m_layout);
    m_contentColumn->setObjectName(QStringLiteral("profileContentColumn"));
    auto *contentLayout = new QVBoxLayout(m_contentColumn);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    // With stretches 3 and 9 a width of 1200 splits into 300 and 900 as far as the size limits of
    // the widgets allow. In mobile view this column is hidden and the navigation takes the whole
    // width.
    row->addWidget(m_contentColumn, 9);
    layout()->addWidget(m_layout);
}

void ProfileContent::dropOverlay()
{
    if (!m_overlay)
        return;
    // A page inside the overlay is deleted with it, so its pointer and key must go as well. A page
    // in the content column is left alone.
    if (m_subPage && m_overlay->isAncestorOf(m_subPage)) {
        m_subPage = nullptr;
        m_subPageKey.clear();
    }
    retire(m_overlay);
    m_overlay = nullptr;
}

// Puts the selected page where the width class wants it: in the content column, in an overlay, or
// nowhere when mobile view has no page open. It runs on every sync in the layout view, so it has
// to leave an unchanged page untouched.
void ProfileContent::placeSubPage()
{
    const QString page = m_notifier->selectedPage();
    const QString mobilePage = m_notifier->mobilePage();
    const bool overOverlay = m_mobile && !mobilePage.isEmpty();
    // The key covers all that decides the page. Selected page "home", no mobile page and member
    // "u1" give "profile_page_home__u1", with "#m" added in mobile view.
    const QString key = QStringLiteral("profile_page_") + page + u'_' + mobilePage + u'_' +
                        m_notifier->userId() + (m_mobile ? QStringLiteral("#m") : QString());
    m_contentColumn->setVisible(!m_mobile);
    // The page stays, with its input and scroll state, if the key is the same, the page still
    // exists and an overlay is present exactly when one is needed. In mobile view without an open
    // page m_subPage is null, so the code goes on and returns further down.
    if (key == m_subPageKey && m_subPage && (overOverlay == bool(m_overlay)))
        return;

    // A new selection, member or place drops the page shown before and its state.
    dropOverlay();
    // If the page was in the overlay, dropOverlay has already cleared the pointer, so it is not
    // retired twice.
    retire(m_subPage);
    m_subPage = nullptr;
    m_subPageKey = key;
    // With no page open, mobile view shows the navigation alone.
    if (m_mobile && mobilePage.isEmpty())
        return;

    m_subPage = new ProfileSubPage(m_notifier);
    if (!overOverlay) {
        m_contentColumn->layout()->addWidget(m_subPage);
        return;
    }

    m_overlay = new QWidget(this);
    m_overlay->setObjectName(QStringLiteral("profileMobileOverlay"));
    m_overlay->setAttribute(Qt::WA_StyledBackground);
    m_overlay->setStyleSheet(QStringLiteral("#profileMobileOverlay { background: ") +
                             tmpl::getColors().surface.name() + QStringLiteral("; }"));
    auto *column = new QVBoxLayout(m_overlay);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(m_overlay);
    bar->setObjectName(QStringLiteral("profileMobileBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    const QColor secondary = tmpl::getColors().secondary;
    // Themes without a valid colour for this bar's text and icon get white.
    const QColor onSecondary =
        tmpl::getColors().onSecondary.isValid() ? tmpl::getColors().onSecondary : QColor(Qt::white);
    bar->setStyleSheet(QStringLiteral("#profileMobileBar { background: ") + secondary.name() +
                       QStringLiteral("; }"));
    bar->setFixedHeight(56);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 16, 0);
    auto *close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("profileMobileClose"));
    close->setAutoRaise(true);
    close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), onSecondary, 24));
    close->setIconSize(QSize(24, 24));
    // The press does not remove the overlay itself. It goes when a later sync finds the notifier's
    // mobile page empty.
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_notifier)
            m_notifier->mobilePageClose();
    });
    barRow->addWidget(close);
    // The title is taken from the mobile page's key, while ProfileSubPage picks the body by the
    // selected page.
    auto *title = new QLabel(profileLabel(mobilePage), bar);
    title->setObjectName(QStringLiteral("profileMobileTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::Medium);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: ") + onSecondary.name());
    barRow->addWidget(title, 1);
    column->addWidget(bar);
    column->addWidget(m_subPage, 1);
    // The overlay sits in no layout, so it gets its size here and again in resizeEvent. It also
    // needs an explicit show, because a child added to a visible parent stays hidden.
    m_overlay->setGeometry(rect());
    m_overlay->show();
    m_overlay->raise();
}

void ProfileContent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_overlay)
        m_overlay->setGeometry(rect());
    // Only a change of width class needs a sync. The "#m" in the key then differs, so the page is
    // rebuilt in its new place and loses its state. The loading and error views need nothing here,
    // as sync reads the class again before it shows the layout.
    if (m_view == View::layout && tmpl::Template::isMobileView(this) != m_mobile)
        sync();
}

// ProfileNavPage

ProfileNavPage::ProfileNavPage(core::ProfileNavNotifier *notifier, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("profileNavPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // A module may replace the whole navigation. Otherwise the standard one is used.
    m_navigation = core::ModulePageManager::getUserProfilePageNavPage();
    if (!m_navigation)
        m_navigation = new CoreProfileNavPage;
    // The notifier is passed on only to the standard class or one derived from it. Widgets of
    // other navigation pages can look it up with ProfileContent::notifierOf once they are inside
    // the content.
    if (auto *standard = qobject_cast<CoreProfileNavPage *>(m_navigation))
        standard->setNotifier(notifier);
    column->addWidget(m_navigation);
    column->addStretch(1);
}

// CoreProfileNavPage

CoreProfileNavPage::CoreProfileNavPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("coreProfileNavPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Holds the top card and the buttons apart from the padded card around them, so placeCard can
    // swap that card without rebuilding the contents. It has no parent until placeCard wraps it.
    m_inner = new QWidget;
    m_column = new QVBoxLayout(m_inner);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->setAlignment(Qt::AlignTop);
    // The top card goes first, then this gap, then the buttons.
    m_column->addSpacing(10);
    placeCard();
}

// The card's padding follows the shell's layout: 8 on the phone and tablet layouts, the
// section padding on the desktop one.
void CoreProfileNavPage::placeCard()
{
    const bool narrowShell = ShellFlags::isMobile || ShellFlags::isTablet;
    const QMargins padding = narrowShell ? QMargins(8, 8, 8, 8) : tmpl::Template::divPadding;
    // The cast relies on m_card being assigned only in this method, with exactly this type.
    auto *old = static_cast<widget::SContentPrimaryContainer *>(m_card);
    // This runs at each show and resize, so an unchanged padding must cost nothing and keep the
    // card.
    if (old && old->padding() == padding)
        return;
    if (old) {
        // The contents have to leave the old card first, or they would be deleted with it.
        m_inner->setParent(this);
        retire(old);
    }
    m_card = new widget::SContentPrimaryContainer(m_inner, {.padding = padding}, this);
    m_card->setObjectName(QStringLiteral("profileNavigationCard"));
    layout()->addWidget(m_card);
    // Changing a widget's parent hides it, so the moved contents are shown again.
    m_inner->show();
}

void CoreProfileNavPage::setNotifier(core::ProfileNavNotifier *notifier)
{
    // Drops the connection to the previous notifier, so that its changes no longer trigger a
    // rebuild here.
    if (m_navModel)
        disconnect(m_navModel, nullptr, this, nullptr);
    m_navModel = notifier;
    if (m_navModel)
        connect(m_navModel, &core::ChangeNotifier::changed, this, &CoreProfileNavPage::rebuild);
    // The layout is built after the load has finished, so the record is usually there already and
    // no signal may follow.
    rebuild();
}

QWidget *CoreProfileNavPage::mobileViewPageSelector(const core::ServerRecord &member,
                                                    core::Context context, const QString &key)
{
    // The home page comes from a module if one supplies it, else the empty placeholder is used.
    // Either way the caller places the widget and so takes ownership.
    if (key == kHome) {
        QWidget *home = core::ModulePageManager::getUserProfileHomePage(member);
        return home ? home : new CoreProfileHomePage;
    }
    for (const auto &module : core::AppContext::instance().extraModule) {
        const QList<core::AppModuleAboneProfileButonModel> buttons =
            module->aboneProfilButtonlari();
        for (const core::AppModuleAboneProfileButonModel &button : buttons) {
            // The first match in module order decides. If it has no builder the result is null at
            // once, and later modules with the same key are not tried.
            if (button.key == key)
                return button.builder ? button.builder(context, member) : nullptr;
        }
    }
    return nullptr;
}

QStringList CoreProfileNavPage::buttonKeys() const
{
    QStringList keys;
    if (!m_buttons)
        return keys;
    // Qt lists children in the order they were created, which here is the order in the column, so
    // the home key comes first. Only direct children count, which leaves out widgets inside the
    // buttons.
    const auto buttons =
        m_buttons->findChildren<widget::PageNavButtonBase *>(QString(), Qt::FindDirectChildrenOnly);
    for (const widget::PageNavButtonBase *button : buttons)
        keys.append(button->property("profileKey").toString());
    return keys;
}

// Relies on the object name that rebuildButtons gives each button. Null before the first build or
// for a key without a visible button.
QWidget *CoreProfileNavPage::button(const QString &key) const
{
    return m_buttons ? m_buttons->findChild<QWidget *>(QStringLiteral("profileNav_") + key)
                     : nullptr;
}

void CoreProfileNavPage::rebuild()
{
    // While a load runs or no member is known, what is shown stays as it is.
    if (!m_navModel || !m_navModel->user() || m_navModel->isLoading()) {
        return;
    }
    const core::ServerRecord member = *m_navModel->user();
    // The top card (and an upload running in it) stays while only the selection changes.
    if (!m_shownMember || !(*m_shownMember == member))
        rebuildTopCard(member);
    // The buttons are rebuilt at each change, because the selected one is an instance of a
    // different class.
    rebuildButtons(member);
}

void CoreProfileNavPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followMobileView();
}

void CoreProfileNavPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followMobileView();
}

// The column is built before it reaches its window, so the width class is checked again once
// it shows and whenever it changes size.
void CoreProfileNavPage::followMobileView()
{
    // Comes before the checks below, since the padding does not depend on a loaded member.
    placeCard();
    if (!m_buttons || !m_shownMember || !m_navModel || m_navModel->isLoading())
        return;
    // Compared with the class used at the last build, so an ordinary resize does not rebuild the
    // buttons. The class matters because mobile view marks none as active.
    if (tmpl::Template::isMobileView(this) != m_buttonsForMobile)
        rebuildButtons(*m_shownMember);
}

void CoreProfileNavPage::rebuildTopCard(const core::ServerRecord &member)
{
    // Remembered for the comparison in rebuild and for followMobileView, which rebuilds the
    // buttons from it.
    m_shownMember = member;
    retire(m_topCard);
    m_topCard = new QWidget;
    m_topCard->setObjectName(QStringLiteral("profileTopCard"));
    auto *column = new QVBoxLayout(m_topCard);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    m_avatar = new ProfileAvatarWidget(m_navModel, member, m_topCard);
    m_avatar->setMaximumHeight(kAvatarBoxHeight + 60);
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);

    auto *facts = new QWidget(m_topCard);
    auto *grid = new widget::ResponsiveGridLayout(facts);
    grid->setGutters(4, 4);
    const widget::GridSpan full{.xs = 12};
    // Age and gender share a row from the medium width up and stand below each other on narrower
    // ones. Name, branch and title take a full row each.
    const widget::GridSpan half{.xs = 12, .md = 6};
    const QColor textColor = tmpl::getColors().onSurface;

    auto *name = new widget::ShrinkLabel(text(member.get(QStringLiteral("uname"))), facts);
    name->setObjectName(QStringLiteral("profileName"));
    name->setFontSizeRange(10, 24);
    name->setMaxLines(2);
    name->setWeight(300);
    name->setColor(textColor);
    name->setAlignment(Qt::AlignCenter);
    grid->addWidget(name, full);

    const QJsonValue branch = member.get(QStringLiteral("branch"));
    if (!branch.isUndefined() && !branch.isNull()) {
        // A branch that is present but has no textual "branchName" still gets its line, with an
        // empty text.
        auto *branchLabel = factLabel(text(branch.toObject().value(QStringLiteral("branchName"))),
                                      12, 700, textColor, facts);
        branchLabel->setObjectName(QStringLiteral("profileBranch"));
        grid->addWidget(branchLabel, full);
    }

    const QString title = text(member.get(QStringLiteral("title")));
    if (!title.isEmpty()) {
        auto *titleLabel = new widget::ShrinkLabel(title, facts);
        titleLabel->setObjectName(QStringLiteral("profileTitle"));
        titleLabel->setFontSizeRange(10, 22);
        titleLabel->setMaxLines(2);
        titleLabel->setColor(Qt::red);
        titleLabel->setAlignment(Qt::AlignCenter);
        grid->addWidget(titleLabel, full);
    }

    const QJsonValue birthday = member.get(QStringLiteral("birthday"));
    if (!birthday.isUndefined() && !birthday.isNull()) {
        try {
            // A value without a date simply adds no age, while one that makes the conversion throw
            // is logged too. With a date the text is the age in years, a space and the translated
            // word, such as "34" followed by it.
            if (const auto date = tmpl::Template::toDate(birthday)) {
                const QString ageText = QString::number(tmpl::Template::calculateAge(*date)) +
                                        u' ' + Lang::txt(QStringLiteral("yasinda"));
                auto *age = factLabel(ageText, 14, 400, textColor, facts);
                age->setObjectName(QStringLiteral("profileAge"));
                grid->addWidget(age, half);
            }
        } catch (const std::exception &) {
            // A birthday that is no date shows no age.
            qCWarning(core::lcStartup).noquote() << "[Shell] member birthday is not a date";
        }
    }

    // A missing value, or one that is not a boolean, reads as false and gives the male line.
    const bool isWoman = member.get(QStringLiteral("isWoman")).toBool();
    QWidget *gender =
        isWoman
            ? symbolLine(widget::materialGlyph(QStringLiteral("female")), QColor(0xE9, 0x1E, 0x63),
                         Lang::txt(QStringLiteral("kadin")), QStringLiteral("profileGender"), facts)
            : symbolLine(widget::materialGlyph(QStringLiteral("male")),
                         tmpl::Template::mColorContentButtonBg(),
                         Lang::txt(QStringLiteral("erkek")), QStringLiteral("profileGender"),
                         facts);
    gender->setProperty("isWoman", isWoman);
    grid->addWidget(gender, half);
    column->addWidget(facts);

    // Index 0 puts the card before the gap added in the constructor, also when it replaces an
    // earlier card.
    m_column->insertWidget(0, m_topCard);
}

void CoreProfileNavPage::rebuildButtons(const core::ServerRecord &member)
{
    retire(m_buttons);
    m_buttons = new QWidget;
    m_buttons->setObjectName(QStringLiteral("profileButtons"));
    auto *column = new QVBoxLayout(m_buttons);
    column->setContentsMargins(0, 0, 0, 15);
    column->setSpacing(15);

    const bool mobile = tmpl::Template::isMobileView(this);
    // Kept so that followMobileView can tell when the width class has changed since this build.
    m_buttonsForMobile = mobile;
    const QString selected = m_navModel->selectedPage();
    QPointer<core::ProfileNavNotifier> model = m_navModel;
    // Makes a press handler with its own copy of the key. The handler's arguments are ignored, and
    // a press after the notifier has gone does nothing. The change it causes can lead back to
    // rebuild, which replaces the very button being pressed, so retire defers the deletion.
    const auto select = [model](const QString &key) {
        return [model, key](bool, const QString &) {
            if (model)
                model->changePage(key);
        };
    };
    // Adds one button to the column. Its object name and its "profileKey" property are what button
    // and buttonKeys read later.
    const auto add = [&](const QString &key, const QString &label, widget::IconData glyph,
                         widget::IconData trailing, bool active) {
        widget::PageNavButtonBase *button = nullptr;
        if (active)
            button =
                new widget::SPageNavButtonActive(label, glyph, select(key), trailing, m_buttons);
        else
            button = new widget::SPageNavButton(label, glyph, select(key), trailing, m_buttons);
        button->setObjectName(QStringLiteral("profileNav_") + key);
        button->setProperty("profileKey", key);
        button->setProperty("active", active);
        column->addWidget(button);
    };

    // Home does not depend on any module and has no trailing arrow. It is active only beside its
    // page: selected "home" in the wide layout marks it, the same selection in mobile view does
    // not.
    add(kHome, Lang::txt(QStringLiteral("n_home")), widget::materialGlyph(QStringLiteral("home")),
        {}, !mobile && selected == kHome);
    const QList<core::AppModuleAboneProfileButonModel> buttons =
        core::ModuleNavManager::profileButtons();
    for (const core::AppModuleAboneProfileButonModel &button : buttons) {
        // A button without a predicate gives false and stays visible. The predicate is module
        // code, so it is called through the wrapper, with the button's key in the description.
        const bool hidden = core::safeIsHidden(
            [&button, &member] { return button.isHide && button.isHide(member); },
            QStringLiteral("isHide of profile button ") + button.key);
        if (hidden)
            continue;
        // The label comes from the button's title and the selection from its key: a title "orders"
        // is looked up as "n_orders".
        add(button.key, profileLabel(button.title), iconOf(button.icon),
            widget::materialGlyph(QStringLiteral("arrow_forward_ios")),
            !mobile && selected == button.key);
    }
    m_column->addWidget(m_buttons);
}

// ProfileAvatarWidget

ProfileAvatarWidget::ProfileAvatarWidget(core::ProfileNavNotifier *notifier,
                                         const core::ServerRecord &member, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_avatarUrl(text(member.get(QStringLiteral("avatarUrl"))))
{
    setObjectName(QStringLiteral("profileAvatar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto *placeholder = new AvatarPlaceholder;
    tmpl::UrlImageOptions options;
    options.fit = tmpl::ImageFit::FitHeight;
    options.height = kPictureHeight;
    // Joins the address and the record id, so two members with the same address still get
    // different keys.
    options.key = m_avatarUrl + member.objectId();
    m_picture = tmpl::Template::urlImageWidget(placeholder, m_avatarUrl, options);
    if (auto *image = qobject_cast<widget::NetworkImage *>(m_picture))
        image->setCornerRadius(10);
    m_picture->setMaximumHeight(kAvatarBoxHeight);
    // The placeholder already has a fixed width of 150. An image gets the same minimum, so that it
    // does not collapse when narrower.
    if (m_picture != placeholder)
        m_picture->setMinimumWidth(kPictureHeight);
    // The picture's class is not known here, so clicks are caught by a filter instead of an
    // overridden handler.
    m_picture->installEventFilter(this);
    m_picture->setCursor(m_avatarUrl.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);

    // The upload control is built only if yetkiHatasi returns false for this permission.
    if (!core::AccountService::yetkiHatasi(QStringLiteral("musteri"),
                                           QStringLiteral("st_user_update_avatar"))) {
        const QString objectId = member.objectId();
        // An upload may finish after this widget or the notifier has gone, so the callback holds
        // guarded pointers and a copy of the id.
        QPointer<core::ProfileNavNotifier> model = m_notifier;
        auto *label = new QLabel(Lang::txt(QStringLiteral("resmi_guncelle")));
        label->setObjectName(QStringLiteral("profileUploadLabel"));
        // Readable on the panel in dark mode too, where the primary is too dark for it.
        const QColor ink = tmpl::legibleOn(tmpl::getColors().primary, widget::contentPanelColor());
        label->setStyleSheet(QStringLiteral("color: ") + ink.name() +
                             QStringLiteral("; font-weight: 600;"));
        m_upload = new widget::StorageUploadWidget(
            {QStringLiteral("jpg"), QStringLiteral("png")}, label, QStringLiteral("musteri"),
            QStringLiteral("update-avatar/") + objectId, {},
            [model, objectId,
             self = QPointer<QWidget>(this)](std::optional<core::ServerRecord> stored) {
                // The user learns that the picture did not change; the record is read again
                // either way.
                if (!stored && self)
                    widget::Template::showToastAlert(self->window(),
                                                     QStringLiteral("yukleme_basarisiz"));
                // When ProfileContent sees this load it marks its layout stale, so this widget is
                // replaced by one built from the new record.
                if (model)
                    core::fireAndForget(model->fetchUserData(objectId), "member profile");
            },
            this);
        column->addWidget(m_upload, 0, Qt::AlignHCenter);
    }
}

bool ProfileAvatarWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            openViewer();
        // The release of any mouse button ends here and does not reach the picture, but only the
        // left one opens the viewer.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProfileAvatarWidget::openViewer()
{
    if (m_avatarUrl.isEmpty())
        return;
    // The viewer belongs to the window and covers all of it, not just the navigation column. It is
    // in no layout, so it takes the window's size at the moment of opening.
    QWidget *host = window();
    auto *viewer = new widget::HeroPhotoViewRouteWrapper(
        tmpl::Template::imageUrl(m_avatarUrl, false), false, host);
    viewer->setObjectName(QStringLiteral("profilePhotoViewer"));
    viewer->setGeometry(host->rect());
    viewer->show();
    viewer->raise();
    m_viewer = viewer;
}

// CoreProfileHomePage

CoreProfileHomePage::CoreProfileHomePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("coreProfileHomePage"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CoreProfileHomePage::paintEvent(QPaintEvent *)
{
    // The toolkit's empty placeholder: a crossed-out rectangle.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor line = tmpl::getColors().onSurface;
    line.setAlphaF(0.45);
    painter.setPen(QPen(line, 2));
    // The pen is 2 wide and half of it falls outside the line, so the box is inset by 1 on each
    // side to stay visible: 200 by 100 becomes 198 by 98.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
}

} // namespace shell
