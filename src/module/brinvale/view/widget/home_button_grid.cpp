/*
 * Keeps the whole arrangement in m_all and redraws from it: a change ends in applyFilter(), which
 * recomputes m_shown from the search text and calls refreshViews() to fill and raise the normal,
 * edit or progress page. The constructor builds m_all from the registered routes and lays the
 * account's stored arrangement over it. Leaving edit mode starts saveItems(), a coroutine that
 * writes the arrangement into the session and sends it to the server, with the progress page up
 * while m_saving is set. Dialog callbacks reach the grid through a QPointer and look the button up
 * again by code, since the list may have changed meanwhile.
 */
#include "module/brinvale/view/widget/home_button_grid.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/brinvale/api/user_api.h"
#include "module/brinvale/view/widget/color_picker_dialog.h"
#include "module/brinvale/view/widget/home_button_views.h"
#include "module/brinvale/view/widget/icon_catalogue.h"
#include "module/brinvale/view/widget/icon_picker_dialog.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/display/busy_bar.h"
#include "widget/input/clear_button.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace brinvale {

namespace {

// Also fills the show-all button of edit mode, so a change here alters both.
const QColor kSaveGreen(0x2e, 0x7d, 0x32);
const QColor kHideRed(0xc6, 0x28, 0x28);

QPushButton *filledButton(const QString &text, const QString &glyph, const QColor &color,
                          QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setIcon(tmpl::MaterialIcon::icon(glyph, Qt::white, 18));
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    // The style sheet draws only the box: a styled push button lays icon and text out apart
    // from each other in right-to-left windows, the plain one keeps them together.
    button->setFlat(true);
    button->setAutoFillBackground(false);
    // darker(112) divides the colour's HSV value by 1.12 for the hover state: kSaveGreen goes from
    // 125 to about 112.
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                         "border-radius:8px;padding:6px 14px;font-weight:500;"
                                         "text-align:center;}"
                                         "QPushButton:hover{background:%2;}")
                              .arg(color.name(), color.darker(112).name()));
    return button;
}

// Opens a button's page; nothing happens when its route is gone or hidden by now.
QCoro::Task<> openButtonPage(QPointer<QWidget> context, QString code, bool noAppBar)
{
    // The parameters are taken by value, so the coroutine frame keeps its own copies across the
    // suspension below.
    if (!context)
        co_return;
    core::PageOptions options;
    options.noAppBar = noAppBar;
    QCoro::Task<QVariant> page = core::Manager::openNamedPage(context, code, options);
    co_await std::move(page);
}

} // namespace

HomeButtonGrid::HomeButtonGrid(QWidget *parent)
    : QWidget(parent)
    , m_api(std::make_shared<UserApi>())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // Top bar: the search field, then the edit or the save button.
    auto *topBar = new QHBoxLayout;
    topBar->setSpacing(8);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(core::Lang::txt(QStringLiteral("ara")));
    widget::enableClearButton(m_search);
    m_search->addAction(
        tmpl::MaterialIcon::icon(QStringLiteral("search"), QColor(0x75, 0x75, 0x75), 20),
        QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(38);
    topBar->addWidget(m_search, 1);
    m_editButton = new QToolButton(this);
    m_editButton->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("edit"), widget::style::scheme().primary, 22));
    m_editButton->setIconSize(QSize(22, 22));
    m_editButton->setToolTip(core::Lang::txt(QStringLiteral("duzenle")));
    m_editButton->setAutoRaise(true);
    m_editButton->setCursor(Qt::PointingHandCursor);
    m_editButton->setMinimumSize(38, 38);
    topBar->addWidget(m_editButton);
    m_saveButton = filledButton(core::Lang::txt(QStringLiteral("kaydet")), QStringLiteral("save"),
                                kSaveGreen, this);
    topBar->addWidget(m_saveButton);
    column->addLayout(topBar);

    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);

    m_normalPage = new QWidget(m_stack);
    auto *normal = new QVBoxLayout(m_normalPage);
    normal->setContentsMargins(0, 0, 0, 0);
    m_pager = new HomeButtonPager(m_normalPage);
    m_empty = new QLabel(core::Lang::txt(QStringLiteral("sonuc_bulunamadi")), m_normalPage);
    m_empty->setAlignment(Qt::AlignCenter);
    // Pager and notice share the page with equal stretch; refreshViews() shows one and hides the
    // other, so the visible one gets the full height.
    normal->addWidget(m_pager, 1);
    normal->addWidget(m_empty, 1);
    m_stack->addWidget(m_normalPage);

    connect(m_search, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(m_editButton, &QToolButton::clicked, this, &HomeButtonGrid::toggleEditMode);
    connect(m_saveButton, &QPushButton::clicked, this, &HomeButtonGrid::toggleEditMode);
    connect(m_pager, &HomeButtonPager::buttonTapped, this, &HomeButtonGrid::openButton);
    m_all = buildFromModules();
    const std::optional<core::AccountModel> &account = core::AppContext::instance().currentAccount;
    if (account) {
        // An account without an arrangement gives the text "[]", which parses as an empty
        // arrangement and leaves the defaults in their own order.
        const QJsonArray stored = account->vexaHomeButtons.value_or(QJsonArray());
        const QString text =
            QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact));
        m_all = loadFromJson(m_all, text);
    }
    // Has to come last: it uses the search field, both top bar buttons, the stack, the pager and
    // the notice, and it needs the merged list.
    applyFilter();
}

HomeButtonGrid::~HomeButtonGrid() = default;

void HomeButtonGrid::buildEditPages()
{
    // Made when edit mode is first entered: most sessions never edit the grid, and a stacked
    // widget measures every page it holds, shown or not.
    if (m_editPage)
        return;
    // From here on a non-null m_editPage also stands for the progress page and the connections
    // below, which are made in the same call.
    m_editPage = new QWidget(m_stack);
    auto *edit = new QVBoxLayout(m_editPage);
    edit->setContentsMargins(0, 0, 0, 0);
    edit->setSpacing(8);
    auto *bulk = new QHBoxLayout;
    bulk->setSpacing(8);
    m_showAll = filledButton(core::Lang::txt(QStringLiteral("tumunu_ac")),
                             QStringLiteral("visibility"), kSaveGreen, m_editPage);
    m_hideAll = filledButton(core::Lang::txt(QStringLiteral("tumunu_gizle")),
                             QStringLiteral("visibility_off"), kHideRed, m_editPage);
    bulk->addWidget(m_showAll, 1);
    bulk->addWidget(m_hideAll, 1);
    edit->addLayout(bulk);
    m_editList = new HomeButtonEditList(m_editPage);
    edit->addWidget(m_editList, 1);
    // Adding to a stack that already has a page leaves the current page showing; refreshViews()
    // does the switching.
    m_stack->addWidget(m_editPage);

    m_progress = new QWidget(m_stack);
    auto *progress = new QVBoxLayout(m_progress);
    auto *bar = widget::busyBar(QString(), m_progress, widget::kNativeBusyBar);
    bar->setFixedSize(160, 6);
    progress->addStretch(1);
    progress->addWidget(bar, 0, Qt::AlignCenter);
    progress->addStretch(1);
    m_stack->addWidget(m_progress);

    connect(m_showAll, &QPushButton::clicked, this, [this] { setAllVisible(true); });
    connect(m_hideAll, &QPushButton::clicked, this, [this] { setAllVisible(false); });
    // The list is rebuilt in answer to its own controls: queued, so that the control that
    // asked is not deleted while it still handles its click.
    connect(
        m_editList, &HomeButtonEditList::iconRequested, this,
        [this](const QString &code) { showIconPicker(code); }, Qt::QueuedConnection);
    connect(
        m_editList, &HomeButtonEditList::colorRequested, this,
        [this](const QString &code) { showColorPicker(code); }, Qt::QueuedConnection);
    connect(m_editList, &HomeButtonEditList::visibilityToggled, this,
            &HomeButtonGrid::toggleVisible, Qt::QueuedConnection);
    connect(m_editList, &HomeButtonEditList::reorderRequested, this, &HomeButtonGrid::reorder,
            Qt::QueuedConnection);
}

// Computed afresh on each call from the current search text, unlike m_shown, which is kept.
HomeGridButtons HomeButtonGrid::editList() const
{
    return editButtons(m_all, m_search->text());
}

void HomeButtonGrid::applyFilter()
{
    // The namespace is needed: inside the class the plain name finds the member accessor, which
    // takes no arguments.
    m_shown = brinvale::shownButtons(m_all, m_search->text());
    refreshViews();
}

void HomeButtonGrid::refreshViews()
{
    refreshTopBar();
    // The progress page is made there too, so a save needs the call as much as edit mode does.
    // Once the pages exist the call returns at once.
    if (m_saving || m_editMode)
        buildEditPages();
    // Saving takes precedence over both views. They are not refilled here; they catch up at the
    // next refresh after m_saving is cleared.
    if (m_saving) {
        m_stack->setCurrentWidget(m_progress);
        return;
    }
    // Tested on the trimmed query, so a field holding just spaces does not count as a search.
    const bool searching = !searchQuery(m_search->text()).isEmpty();
    if (m_editMode) {
        // The flag is false during a search: the list is then a subset, and its positions need not
        // match those in m_all, which reorder() expects.
        m_editList->setButtons(editList(), !searching);
        m_stack->setCurrentWidget(m_editPage);
        return;
    }
    m_pager->setButtons(m_shown, searching);
    m_pager->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
    m_stack->setCurrentWidget(m_normalPage);
}

void HomeButtonGrid::refreshTopBar()
{
    // Edit and save take turns in the same place, and both are connected to toggleEditMode().
    m_editButton->setVisible(!m_editMode);
    m_saveButton->setVisible(m_editMode);
    m_search->setEnabled(!m_saving);
    m_saveButton->setEnabled(!m_saving);
}

// Changes the first button with this code and redraws; an unknown code changes nothing and skips
// the redraw. Taking a code rather than an index or pointer lets a dialog call this after the list
// was reordered.
void HomeButtonGrid::replaceButton(const QString &code, const HomeGridButton::Changes &changes)
{
    for (HomeGridButton &button : m_all) {
        if (button.code == code) {
            button = button.copyWith(changes);
            applyFilter();
            return;
        }
    }
}

// Both positions refer to m_all, hidden buttons included. An old index outside the list leaves the
// order as it was.
void HomeButtonGrid::reorder(int oldIndex, int newIndex)
{
    m_all = reorderButtons(m_all, oldIndex, newIndex);
    applyFilter();
}

void HomeButtonGrid::toggleVisible(const QString &code)
{
    for (const HomeGridButton &button : std::as_const(m_all)) {
        if (button.code == code) {
            replaceButton(code, {.isVisible = !button.isVisible});
            // Leaves the loop straight away, as the call has just rewritten the element that
            // `button` refers to.
            return;
        }
    }
}

// Acts on the whole of m_all, even when a search narrows what edit mode lists.
void HomeButtonGrid::setAllVisible(bool visible)
{
    const bool changes = std::any_of(m_all.cbegin(), m_all.cend(),
                                     [visible](const auto &b) { return b.isVisible != visible; });
    // Without a difference there is nothing to redraw, and the edit list is not rebuilt.
    if (!changes)
        return;
    for (HomeGridButton &button : m_all)
        button = button.copyWith({.isVisible = visible});
    applyFilter();
}

void HomeButtonGrid::toggleEditMode()
{
    // During a save m_editMode is already false, so the edit button is visible and still enabled;
    // this test is what ignores its click.
    if (m_saving)
        return;
    m_editMode = !m_editMode;
    // Runs before the save starts, so the mode switch is on screen first and the save then puts
    // the progress page over it.
    applyFilter();
    // Entering edit mode saves nothing; leaving it saves even when no button was changed.
    if (!m_editMode)
        core::fireAndForget(saveItems(), "home button save");
}

IconPickerDialog *HomeButtonGrid::showIconPicker(const QString &code)
{
    const auto found = std::find_if(m_all.cbegin(), m_all.cend(),
                                    [&](const HomeGridButton &b) { return b.code == code; });
    if (found == m_all.cend())
        return nullptr;
    // Without a custom icon the picker starts from the code point of the default glyph.
    const std::optional<int> current = found->customIconCodePoint
                                           ? found->customIconCodePoint
                                           : storedCodePointOfGlyph(found->defaultIcon);
    // open() returns at once, so the callbacks run later. They capture the code, not `found`,
    // because the iterator would not survive a reassigned m_all.
    QPointer<HomeButtonGrid> self(this);
    auto *dialog = new IconPickerDialog(
        this, found->label, current,
        [self, code](const IconEntry &entry) {
            if (!self)
                return;
            self->replaceButton(code, {.customIconCodePoint = entry.codePoint,
                                       .customIconFontFamily = entry.fontFamily(),
                                       .customIconFontPackage = entry.fontPackage()});
        },
        [self, code] {
            // An explicit flag is needed, since copyWith() reads an unset icon field as "keep the
            // old value".
            if (self)
                self->replaceButton(code, {.clearCustomIcon = true});
        });
    // The dialog deletes itself on closing, so the returned pointer is good just while it is open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

ColorPickerDialog *HomeButtonGrid::showColorPicker(const QString &code)
{
    const auto found = std::find_if(m_all.cbegin(), m_all.cend(),
                                    [&](const HomeGridButton &b) { return b.code == code; });
    if (found == m_all.cend())
        return nullptr;
    const QColor own = tmpl::Template::getHexColor(found->color);
    // A text that gives no valid colour is passed as no colour, and the dialog then starts from
    // its own defaults.
    const std::optional<QColor> initial = own.isValid() ? std::optional(own) : std::nullopt;
    // An empty text counts as white, in line with the fallback of buttonForeground(). The
    // comparison is exact, so another spelling such as "#FFFFFF" passes false.
    const bool whiteText =
        found->textColor.isEmpty() || found->textColor == QLatin1String("#ffffff");
    QPointer<HomeButtonGrid> self(this);
    auto *dialog = new ColorPickerDialog(
        this, found->label, initial, whiteText,
        [self, code](const QString &background, const QString &text) {
            if (self)
                self->replaceButton(code, {.color = background, .textColor = text});
        },
        [self, code] {
            // The texts are set but empty: copyWith() writes them over the old colours, while
            // leaving the fields out would keep those.
            if (self)
                self->replaceButton(code, {.color = QString(), .textColor = QString()});
        });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void HomeButtonGrid::openButton(const QString &code)
{
    const auto found = std::find_if(m_all.cbegin(), m_all.cend(),
                                    [&](const HomeGridButton &b) { return b.code == code; });
    if (found == m_all.cend())
        return;
    // noAppBar comes from the button, where a stored arrangement may have replaced the route's own
    // setting.
    core::fireAndForget(openButtonPage(QPointer<QWidget>(this), code, found->noAppBar),
                        "home button page");
}

QCoro::Task<> HomeButtonGrid::saveItems()
{
    QPointer<HomeButtonGrid> self(this);
    // The API object outlives this grid while its call is on the way.
    const std::shared_ptr<UserApi> api = m_api;
    // Taken before the first suspension, so the session and the request carry the same snapshot.
    const QString json = exportJson(m_all);
    // The grid, built again in this session, starts from the new arrangement at once.
    std::optional<core::AccountModel> &account = core::AppContext::instance().currentAccount;
    // Without an account just this step is skipped; the request still goes out.
    if (account)
        account->vexaHomeButtons = QJsonDocument::fromJson(json.toUtf8()).array();

    // The filter result does not depend on saving, so refreshing the views is enough to bring the
    // progress page up or take it down.
    const core::SaveBusy busy{.set = [this](bool on) {
        m_saving = on;
        refreshViews();
    }};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, busy, [api, json] { return api->saveHomeButtons(json); });
    // An empty result stands for a failed save.
    const bool success = (co_await std::move(saving)).has_value();
    // The grid may have been destroyed during the wait, so the signal goes through the guarded
    // pointer.
    if (self)
        emit self->saveFinished(success);
}

} // namespace brinvale
