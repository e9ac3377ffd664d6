/*
 * Builds a member's package page: a header with a mode switch above a stack that shows a loading
 * bar, the package table with the sale catalogue, or an error. The notifier holds the loaded data,
 * the mode and the search text; each of its change signals runs `rebuild`, which picks the panel
 * and redoes only what is out of date. Clicks in rows and tiles start coroutines that await
 * another page through the replaceable openers and then load the packages again. The constructor
 * fetches nothing, so `start` has to follow it, as `createProfilePacksPageWidget` does.
 */
#include "module/abonelik/view/profile/profile_packs_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/abonelik/abonelik_constants.h"
#include "module/abonelik/model/member_package_catalogue.h"
#include "module/abonelik/notifier/profile_pack_notifier.h"
#include "module/abonelik/view/page/abone_paket_tanimla.h"
#include "module/abonelik/view/page/abonelik_pages.h"
#include "module/abonelik/view/profile/profile_packet_info.h"
#include "module/abonelik/view/profile/sub/yeni_abonelik_ekle_dialog.h"
#include "module/abonelik/view/widget/on_off_switch.h"
#include "page/manager.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;
using tmpl::Template;

namespace {

constexpr const char *kModule = "abonelik";

// Turns the account service's answer round: `yetkiHatasi` reports a permission error for the key,
// so its absence means the user may see or do the thing.
bool packsAllowed(const char *key)
{
    return !core::AccountService::yetkiHatasi(QString::fromLatin1(kModule),
                                              QString::fromLatin1(key));
}

QLabel *packsIcon(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = widget::iconLabel(name, color, size, parent);
    // The label is a fixed square 4 pixels larger than the glyph, so a 16 pixel icon takes 20 by
    // 20 and a wrapping text beside it cannot squeeze it.
    label->setFixedSize(size + 4, size + 4);
    return label;
}

// The sale page with the frame's app bar; true once it closed after a saved sale.
QCoro::Task<bool> packsSale(QWidget *context, core::ServerRecord member, QJsonObject packet)
{
    return AbonePaketTanimla::open(
        context, SaleEntry{std::move(packet), std::move(member), false, std::nullopt});
}

// The picker, then the new-sale dialog (until it is built, its "not built yet" page).
QCoro::Task<bool> packsRenewal(QWidget *context, QList<QJsonObject> catalogue,
                               core::ServerRecord member, QJsonObject renewedPack)
{
    return YeniAbonelikEkleDialog::open(context, std::move(catalogue), std::move(member),
                                        std::move(renewedPack));
}

// Awaits the detail page and drops its true or false result, because the detail opener returns a
// plain task and `openDetail` reloads in either case.
QCoro::Task<> packsDetail(QWidget *context, QJsonObject pack)
{
    QCoro::Task<bool> shown = ProfilePacketInfo::open(context, std::move(pack));
    co_await std::move(shown);
}

} // namespace

// The openers used unless others are put in `m_openers`; the page reaches the sale, renewal and
// detail pages only through these three.
ProfilePacksOpeners ProfilePacksOpeners::defaults()
{
    return {&packsSale, &packsRenewal, &packsDetail};
}

// ---- page -------------------------------------------------------------------------------------

ProfilePacksPage::ProfilePacksPage(const core::ServerRecord &member, ProfilePackNotifier *notifier,
                                   QWidget *parent)
    : QWidget(parent)
    , m_member(member)
    , m_notifier(notifier ? notifier : new ProfilePackNotifier(member.objectId()))
    , m_openers(ProfilePacksOpeners::defaults())
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    // Whether it was passed in or created in the initialiser list, the notifier becomes a child of
    // the page and is deleted with it. A caller that hands one over gives up ownership.
    m_notifier->setParent(this);
    setObjectName(QStringLiteral("profilePacksPage"));
    const tmpl::ColorScheme &colors = tmpl::getColors();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("profilePacksScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    // Created without a parent because `setWidget` below makes the scroll area its owner.
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("profilePacksBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    scroll->setWidget(body);

    // Header: the title, the mode label and the switch.
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(4, 0, 4, 0);
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("abonelik_paketleri")), 18, true,
                                    colors.onSurface, header);
    title->setObjectName(QStringLiteral("profilePacksTitle"));
    headerRow->addWidget(title, 1);
    m_modeLabel = widget::textLabel(QString(), 14, false,
                                    widget::style::withOpacity(colors.onSurface, 0.8), header);
    m_modeLabel->setObjectName(QStringLiteral("profilePacksMode"));
    headerRow->addWidget(m_modeLabel);
    // The callbacks hold a guarded pointer instead of `this`, so one that runs after the page is
    // destroyed finds null and does nothing. The same pattern is used for every callback and
    // coroutine below.
    QPointer<ProfilePacksPage> self = this;
    // The switch only writes the mode to the notifier. The label, the switch position and the
    // listed rows are all set from there by `rebuild`, which keeps the notifier the single source
    // of the mode.
    m_switch = new OnOffSwitch(
        false,
        [self](bool on) {
            if (self)
                self->m_notifier->setActiveStatus(on);
        },
        header);
    m_switch->setObjectName(QStringLiteral("profilePacksSwitch"));
    headerRow->addWidget(m_switch);
    auto *headerBox = new widget::SContentPrimaryContainer(header, {}, body);
    headerBox->setObjectName(QStringLiteral("profilePacksHeader"));
    column->addWidget(headerBox);

    // Holds three panels, loading, content and error, of which one is current at a time. They live
    // as long as the page; `rebuild` only switches between them and refills them.
    m_stack = new QStackedWidget(body);
    column->addWidget(m_stack);
    column->addStretch(1);

    // Loading: a thin progress bar in a content container.
    auto *bar = widget::busyBar(QString(), nullptr, widget::kNativeBusyBar);
    bar->setFixedHeight(4);
    m_loading = new widget::SContentPrimaryContainer(bar, {}, m_stack);
    m_loading->setObjectName(QStringLiteral("profilePacksLoading"));
    // The maximum vertical policy keeps the container at the height of its thin bar instead of
    // letting it stretch to the height of the stack.
    m_loading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_stack->addWidget(m_loading);

    // Content: the table container and the catalogue.
    m_content = new QWidget(m_stack);
    m_content->setObjectName(QStringLiteral("profilePacksContent"));
    auto *contentColumn = new QVBoxLayout(m_content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(12);
    auto *tableInner = new QWidget;
    m_tableColumn = new QVBoxLayout(tableInner);
    m_tableColumn->setContentsMargins(0, 0, 0, 0);
    // Shares a column with the table, which is inserted above it later. `rebuildTable` shows one
    // or the other, depending on whether any package is listed.
    m_empty =
        widget::textLabel(Lang::txt(QStringLiteral("goruntulenecek_paket_bulunamadi")), 15, false,
                          widget::style::withOpacity(colors.onSurface, 0.7), tableInner);
    m_empty->setObjectName(QStringLiteral("profilePacksEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(8, 24, 8, 24);
    m_tableColumn->addWidget(m_empty);
    auto *tableBox = new widget::SContentPrimaryContainer(tableInner, {}, m_content);
    tableBox->setObjectName(QStringLiteral("profilePacksTableBox"));
    contentColumn->addWidget(tableBox);

    m_catalogue = new QWidget(m_content);
    m_catalogue->setObjectName(QStringLiteral("profilePacksCatalogue"));
    m_catalogueColumn = new QVBoxLayout(m_catalogue);
    m_catalogueColumn->setContentsMargins(0, 0, 0, 0);
    m_catalogueColumn->setSpacing(12);
    widget::STextInput::Options search;
    search.hintText = QStringLiteral("paket_adi_yazin");
    search.prefixIcon = packsIcon(QStringLiteral("search"),
                                  widget::style::withOpacity(colors.onSurface, 0.6), 20, nullptr);
    // The input edits the notifier's own text controller, so the search text outlives catalogue
    // rebuilds and `applySearch` can read it without asking this widget.
    m_search = new widget::STextInput(m_notifier->searchController(), search);
    m_search->setObjectName(QStringLiteral("profilePacksSearch"));
    m_searchBox = new widget::SContentPrimaryContainer(m_search, {}, m_catalogue);
    m_searchBox->setObjectName(QStringLiteral("profilePacksSearchBox"));
    m_catalogueColumn->addWidget(m_searchBox);
    contentColumn->addWidget(m_catalogue);
    m_stack->addWidget(m_content);

    m_error = new QWidget(m_stack);
    m_error->setObjectName(QStringLiteral("profilePacksError"));
    m_errorColumn = new QVBoxLayout(m_error);
    m_errorColumn->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_error);

    // Connected only after all panels exist, since `rebuild` uses the label, the switch, the stack
    // and the columns without checking them. The direct call after it gives the page a valid panel
    // before any signal arrives.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &ProfilePacksPage::rebuild);
    rebuild();
}

ProfilePacksPage::~ProfilePacksPage() = default;

// Initialises the notifier first, then redraws with whatever state that left, and only then begins
// the load, so the page is already consistent while the request runs.
void ProfilePacksPage::start()
{
    m_notifier->init();
    rebuild();
    reload();
}

// Starts the load and returns at once; the result reaches the page through the notifier's change
// signal. Also used by the retry button and after a sale, a renewal or a visit to the detail page.
void ProfilePacksPage::reload()
{
    core::fireAndForget(m_notifier->load(), "member packages load");
}

// Time is read through `m_clock` rather than directly, so frozen state, remaining days and status
// can be worked out for a chosen moment.
QDateTime ProfilePacksPage::now() const
{
    return m_clock();
}

QWidget *ProfilePacksPage::shownPanel() const
{
    return m_stack->currentWidget();
}

// Runs on every notifier change, so it must be cheap to repeat. It first decides between loading,
// error and content, and for content compares the data version, mode and permissions with those of
// the last build. When none differ, only visibility and the search filter are applied again.
void ProfilePacksPage::rebuild()
{
    const bool active = m_notifier->activeStatus();
    m_modeLabel->setText(
        Lang::txt(active ? QStringLiteral("sadece_aktifler") : QStringLiteral("tum_paketler")));
    m_switch->setOn(active);

    // While loading, a page that already has 3 packages falls through and keeps showing them,
    // whereas one with no packages, or before the first load, shows the bar. A failure is looked
    // at only when no load is running, so a retry is not hidden behind the old error.
    if (m_notifier->isLoading()) {
        // A refresh keeps the rows of the last load on screen.
        if (!m_notifier->hasLoaded() || m_notifier->packages().isEmpty()) {
            m_stack->setCurrentWidget(m_loading);
            return;
        }
    } else if (m_notifier->loadFailure()) {
        showError();
        m_stack->setCurrentWidget(m_error);
        return;
    }
    // Neither loading nor failed, yet nothing loaded: the state before the first load has begun.
    // The bar is shown rather than the text that says no packages were found.
    if (!m_notifier->hasLoaded()) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }

    // Permissions are asked again on every pass and compared with the built ones, so a change in
    // them shows at the next notifier change.
    const bool price = packsAllowed("showUserPackPrice");
    const bool renew = packsAllowed("st_user_paket_add");
    const bool newData = m_builtVersion != m_notifier->dataVersion();
    if (newData || active != m_builtActive || price != m_builtPrice || renew != m_builtRenew) {
        // These three must be stored before the call: `rebuildTable` and `rowCells` read the
        // stored values, not the local ones. The data version is stored separately below, because
        // it also decides about the catalogue.
        m_builtPrice = price;
        m_builtRenew = renew;
        m_builtActive = active;
        rebuildTable();
    }
    if (newData) {
        m_builtVersion = m_notifier->dataVersion();
        rebuildCatalogue();
    }
    // The catalogue is where new sales start, so it follows the same permission as the renewal
    // column. It is still built when hidden and needs no rebuild when the permission appears.
    m_catalogue->setVisible(renew);
    // Must come after `rebuildCatalogue`, which lays out new groups without applying the search
    // text; this call filters them before the panel is shown.
    applySearch();
    m_stack->setCurrentWidget(m_content);
}

void ProfilePacksPage::rebuildTable()
{
    // The mode is applied here to the packages already loaded, with the stored flag that `rebuild`
    // has just updated.
    m_listed = listedPackages(m_notifier->packages(), m_builtActive);
    const bool columnsChanged = m_table && m_table->model()->headers().size() !=
                                               (9 + int(m_builtPrice) + int(m_builtRenew));
    // An existing table is kept while its number of columns stays the same, so a refresh only
    // hands it new items. Otherwise it is retired and the pointer cleared, which makes the next
    // block build another.
    if (m_table && columnsChanged) {
        widget::retireWidget(m_table);
        m_table = nullptr;
    }
    if (!m_table) {
        const Qt::Alignment centre = Qt::AlignCenter;
        const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
        const auto header = [](const QString &text, Qt::Alignment alignment) {
            return widget::TableCell{text, widget::TextStyle{13, 700, QColor()}, alignment, {}};
        };
        // The headers, the wide sizes and the narrow sizes are three parallel lists, so a column
        // has to be added to all of them at the same position, and to `rowCells` in the same
        // order. There are two leading columns and seven middle ones, 9 in all; price and renewal
        // add one each, giving 11 with both.
        QList<widget::TableCell> headers{header(QStringLiteral("#"), centre),
                                         header(Lang::txt(QStringLiteral("paket")), start)};
        QList<widget::TableSize> wide{widget::TableSize(44), widget::TableSize(0, 230)};
        QList<widget::TableSize> narrow{widget::TableSize(40), widget::TableSize(210)};
        if (m_builtPrice) {
            headers.append(header(Lang::txt(QStringLiteral("ucret")), centre));
            wide.append(widget::TableSize(100));
            narrow.append(widget::TableSize(90));
        }
        const char *middle[] = {"baslama", "bitis",       "tanimli_gun", "kalan_gun",
                                "seans",   "rezervasyon", "durum"};
        const int wideWidths[] = {100, 100, 115, 115, 70, 110, 120};
        const int narrowWidths[] = {95, 95, 105, 105, 60, 100, 110};
        // The bound 7 is the length of the names array and of both width arrays; a column added to
        // one needs an entry in the others and a new bound, as well as the 9 in the column count
        // above.
        for (int i = 0; i < 7; ++i) {
            headers.append(header(Lang::txt(QString::fromLatin1(middle[i])), centre));
            wide.append(widget::TableSize(wideWidths[i]));
            narrow.append(widget::TableSize(narrowWidths[i]));
        }
        if (m_builtRenew) {
            headers.append(header(Lang::txt(QStringLiteral("yenile")), centre));
            wide.append(widget::TableSize(70));
            narrow.append(widget::TableSize(65));
        }
        QPointer<ProfilePacksPage> self = this;
        m_table = new widget::ResponsiveTable(
            wide, headers, {}, narrow,
            [self](QWidget *, const QVariant &item, int) -> QList<widget::TableCell> {
                if (!self)
                    return {};
                // The items are packages wrapped in a `QVariant`, as filled in below, so the row
                // builder unwraps one and passes it on.
                return self->rowCells(item.value<MemberPackage>());
            },
            {}, m_empty->parentWidget());
        m_table->setObjectName(QStringLiteral("profilePacksTable"));
        // Position 0 puts the table above the empty text, also when it replaces a retired one.
        m_tableColumn->insertWidget(0, m_table);
    }
    QList<QVariant> items;
    for (const MemberPackage &pack : std::as_const(m_listed))
        items.append(QVariant::fromValue(pack));
    m_table->setItems(items);
    m_table->setVisible(!m_listed.isEmpty());
    m_empty->setVisible(m_listed.isEmpty());
}

// Makes the cells of one row in the order of the headers in `rebuildTable`: contract, name block,
// optional price, the seven middle columns, optional renewal. The count must match for every
// package, so a value that does not apply leaves an empty cell instead of none.
QList<widget::TableCell> ProfilePacksPage::rowCells(const MemberPackage &pack)
{
    // Read once, so that the frozen test, the remaining days and the status of a row are judged at
    // the same moment even if midnight passes in between.
    const QDateTime current = now();
    const bool frozen = paketDonukmu(pack, current);
    const Qt::Alignment centre = Qt::AlignCenter;
    QList<widget::TableCell> cells;

    // Contract: approved or not; nothing for a cancelled package.
    widget::TableCell contract{QString(), {}, centre, {}};
    if (!pack.cancel) {
        const bool approved = pack.contractApproved;
        contract.text = approved ? QStringLiteral("approved") : QStringLiteral("missing");
        // The cell stores a function that makes the icon rather than the icon itself. It captures
        // the flag by value because `pack` is a reference that may be gone when the function runs.
        contract.widget = [approved] {
            auto *icon = widget::iconLabel(
                approved ? QStringLiteral("visibility") : QStringLiteral("error"),
                approved ? materialGreen() : Template::colorOrange(), 20, nullptr);
            icon->setObjectName(QStringLiteral("contractIcon"));
            icon->setProperty("approved", approved);
            return icon;
        };
    }
    cells.append(contract);

    widget::TableCell block{pack.gymPacketName, {}, Qt::AlignLeading | Qt::AlignVCenter, {}};
    QPointer<ProfilePacksPage> self = this;
    // Captures a copy of the whole package for the same reason, and yields no widget once the page
    // has been destroyed.
    block.widget = [self, pack]() -> QWidget * {
        return self ? self->packageBlock(pack) : nullptr;
    };
    cells.append(block);

    // Tests the stored flag instead of asking for the permission again, so the row agrees with the
    // headers even if the permission has changed since they were made.
    if (m_builtPrice)
        cells.append({priceText(pack), {}, centre, {}});
    cells.append({packageDateText(pack.startDate, frozen), {}, centre, {}});
    cells.append({packageDateText(pack.expiryDate, frozen), {}, centre, {}});
    cells.append({definedDaysText(pack), {}, centre, {}});
    const CellText remaining = remainingDaysCell(pack, current);
    cells.append({remaining.text, widget::TextStyle{14, 600, remaining.color}, centre, {}});
    cells.append({sessionsText(pack), {}, centre, {}});
    cells.append(
        {pack.isCreditable ? pack.activeMeetingCountText : QStringLiteral(" - "), {}, centre, {}});
    const CellText status = statusCell(pack, current);
    cells.append({status.text, widget::TextStyle{14, 700, status.color}, centre, {}});
    if (m_builtRenew) {
        widget::TableCell renewCell{QString(), {}, centre, {}};
        // A cancelled package cannot be renewed from here: its cell is still appended below, but
        // without a button.
        if (!pack.cancel) {
            renewCell.text = QStringLiteral("renew");
            // The raw server record, not the parsed package, is what the renewal opener takes, so
            // it is copied into the button's builder and from there into the click handler.
            const QJsonObject record = pack.raw;
            renewCell.widget = [self, record]() -> QWidget * {
                auto *button = new QToolButton;
                button->setObjectName(QStringLiteral("renewButton"));
                button->setAutoRaise(true);
                button->setCursor(Qt::PointingHandCursor);
                button->setToolTip(Lang::txt(QStringLiteral("yenile")));
                button->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"),
                                                         QColor(0x21, 0x96, 0xf3), 24));
                button->setIconSize(QSize(24, 24));
                // With the button as context the connection ends when the row is thrown away,
                // while the guarded pointer covers the page. The coroutine is not awaited, since a
                // click handler has nothing to wait with.
                QObject::connect(button, &QToolButton::clicked, button, [self, record] {
                    if (self)
                        core::fireAndForget(self->openRenewal(record), "member package renewal");
                });
                return button;
            };
        }
        cells.append(renewCell);
    }
    return cells;
}

// Builds the name cell: a link that opens the detail page, then up to four lines for family,
// description, freeze and gift. A line appears only when its condition holds, so a plain package
// shows just the link.
QWidget *ProfilePacksPage::packageBlock(const MemberPackage &pack)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("packageBlock"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(2);

    auto *name = new QToolButton(box);
    name->setObjectName(QStringLiteral("packageNameButton"));
    name->setAutoRaise(true);
    name->setCursor(Qt::PointingHandCursor);
    name->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A link in the primary, lightened where a dark theme's primary vanishes on the rows.
    const QColor link = widget::TableColors::current().legible(colors.primary);
    name->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("edit"), link, 16));
    name->setText(pack.gymPacketName);
    name->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-weight: 600; border: none; }")
                            .arg(widget::cssColor(link)));
    QPointer<ProfilePacksPage> self = this;
    const QJsonObject record = pack.raw;
    connect(name, &QToolButton::clicked, box, [self, record] {
        if (self)
            core::fireAndForget(self->openDetail(record), "member package detail");
    });
    column->addWidget(name, 0, widget::lineStart());

    // Appends one line to the block: an optional icon and a wrapping label that takes the
    // remaining width. An empty icon name leaves the icon out, and its colour is then ignored. The
    // object name tells the kinds of line apart.
    const auto line = [&](const QString &text, int size, bool bold, const QColor &color,
                          const QString &iconName, const QColor &iconColor,
                          const char *objectName) {
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        if (!iconName.isEmpty())
            row->addWidget(packsIcon(iconName, iconColor, 16, box));
        auto *label = widget::textLabel(text, size, bold, color, box);
        label->setObjectName(QString::fromLatin1(objectName));
        label->setWordWrap(true);
        label->setAlignment(widget::lineStart());
        row->addWidget(label, 1);
        column->addLayout(row);
    };
    const QColor text = colors.onSurface;
    // The two family cases exclude each other, and being a participant comes first: a package with
    // both flags shows the participant text and not the family numbers.
    if (pack.aileClient) {
        line(Lang::txt(QStringLiteral("aile_katilimcisi")), 13, true, text,
             QStringLiteral("family_restroom"), Template::colorOrange(), "packageFamily");
    } else if (pack.ailePaketi) {
        line(Lang::txt(QStringLiteral("aile")) + QStringLiteral(": ") + familyNumbersText(pack), 13,
             true, text, QString(), QColor(), "packageFamily");
    }
    if (!pack.description.isEmpty())
        line(pack.description, 12, false, widget::style::withOpacity(text, 0.75), QString(),
             QColor(), "packageDescription");
    if (paketDonukmu(pack, now()))
        line(paketDondurmaMesaj(pack), 12, false, Template::colorRed(), QStringLiteral("ac_unit"),
             Template::colorRed(), "packageFreeze");
    if (pack.isHediye)
        line(Lang::txt(QStringLiteral("hediye_paket")), 12, false, text, QStringLiteral("star"),
             QColor(0xff, 0xc1, 0x07), "packageGift");
    return box;
}

// Replaces all catalogue groups after new data. `m_groups`, `m_grids` and `m_searchNames` are
// parallel lists, one entry per group, and `applySearch` and `shownTiles` index them together, so
// they must be cleared and appended to as one.
void ProfilePacksPage::rebuildCatalogue()
{
    for (QWidget *group : std::as_const(m_groups)) {
        // Deletion waits for the event loop, so the old group is hidden first; otherwise it would
        // stay visible beside its replacement until then.
        group->hide();
        group->deleteLater();
    }
    m_groups.clear();
    m_grids.clear();
    m_searchNames.clear();
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QList<CatalogueGroup> groups = groupCatalogue(m_notifier->catalogue());
    QPointer<ProfilePacksPage> self = this;
    // The group headings sit on the content panel: readable on it in dark mode too.
    const QColor headingInk = tmpl::legibleOn(colors.primary, widget::contentPanelColor());
    for (const CatalogueGroup &group : groups) {
        auto *inner = new QWidget;
        auto *column = new QVBoxLayout(inner);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        auto *heading = new QHBoxLayout;
        heading->setSpacing(6);
        heading->addWidget(packsIcon(QStringLiteral("local_offer"), headingInk, 18, inner));
        auto *title = widget::textLabel(group.title, 15, true, headingInk, inner);
        title->setObjectName(QStringLiteral("catalogueGroupTitle"));
        title->setAlignment(widget::lineStart());
        heading->addWidget(title, 1);
        column->addLayout(heading);
        auto *rule = new QFrame(inner);
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet(
            QStringLiteral("color: %1;")
                .arg(widget::cssColor(widget::style::withOpacity(colors.onSurface, 0.15))));
        column->addWidget(rule);
        auto *grid = new CatalogueTileGrid(widget::GridSpan{.xs = 12, .sm = 12, .md = 2}, inner);
        grid->setPackets(group.packets);
        connect(grid, &CatalogueTileGrid::tileClicked, this, [self](const QJsonObject &packet) {
            if (self)
                core::fireAndForget(self->openSale(packet), "member package sale");
        });
        // Names are normalised once here, not at every keystroke. The index in this list is the
        // tile's index in the grid, because both come from `group.packets` in the same order.
        QStringList names;
        names.reserve(group.packets.size());
        for (const QJsonObject &packet : group.packets)
            names.append(normalizeText(packet.value(QLatin1String("name")).toString()));
        column->addWidget(grid);
        auto *box = new widget::SContentPrimaryContainer(inner, {}, m_catalogue);
        box->setObjectName(QStringLiteral("catalogueGroup"));
        // Kept on the box so that `shownGroupTitles` can read it back without searching for the
        // heading label.
        box->setProperty("title", group.title);
        // Appending keeps the search box, added once in the constructor, as the first item above
        // the groups.
        m_catalogueColumn->addWidget(box);
        m_groups.append(box);
        m_grids.append(grid);
        m_searchNames.append(names);
    }
}

void ProfilePacksPage::applySearch()
{
    m_searchBox->setVisible(showsCatalogueSearch(m_notifier->catalogue().size()));
    // The same filter as searchPackets, applied to the tiles laid out for the whole catalogue:
    // a keystroke only tells each group's grid which of its tiles to show.
    const QString wanted = normalizeText(m_notifier->searchController()->text().trimmed());
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        const QStringList &names = m_searchNames.at(g);
        QList<int> shown;
        shown.reserve(names.size());
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (wanted.isEmpty() || names.at(i).contains(wanted))
                shown.append(int(i));
        }
        m_grids.at(g)->showOnly(shown);
        // A group without a match disappears together with its heading, so no empty box is left
        // between the others.
        m_groups.at(g)->setVisible(!shown.isEmpty());
    }
}

// Needs a load failure to be present, since it is dereferenced without a check; `rebuild` calls it
// only in that branch. The previous error view is retired first, so repeated failures do not pile
// up in the column.
void ProfilePacksPage::showError()
{
    widget::retireWidget(m_errorView);
    QPointer<ProfilePacksPage> self = this;
    auto *retry = shell::retryButton([self] {
        if (self)
            self->reload();
    });
    retry->setObjectName(QStringLiteral("profilePacksRetry"));
    auto *view = new shell::ApiErrorWidget(*m_notifier->loadFailure(), retry, m_error);
    m_errorColumn->addWidget(view);
    m_errorView = view;
    m_retry = retry;
}

QStringList ProfilePacksPage::shownGroupTitles() const
{
    QStringList titles;
    for (QWidget *group : m_groups) {
        // `isHidden` tells whether the group itself was hidden, whereas `isVisible` would also be
        // false while the page or another ancestor is not on screen.
        if (!group->isHidden())
            titles.append(group->property("title").toString());
    }
    return titles;
}

QList<CatalogueTileRef> ProfilePacksPage::shownTiles() const
{
    QList<CatalogueTileRef> tiles;
    for (qsizetype g = 0; g < m_grids.size(); ++g) {
        if (m_groups.at(g)->isHidden())
            continue;
        CatalogueTileGrid *grid = m_grids.at(g);
        // The number stored is the position among the tiles shown now, not the index in the group:
        // if tiles 0 and 2 are shown, the references carry 0 and 1. They are therefore valid only
        // until the next search or rebuild.
        for (int i = 0; i < grid->shown().size(); ++i)
            tiles.append({grid, i});
    }
    return tiles;
}

// Takes the packet by value, because the coroutine goes on after the click handler that started it
// has returned and a reference could dangle.
QCoro::Task<> ProfilePacksPage::openSale(QJsonObject packet)
{
    QPointer<ProfilePacksPage> self = this;
    // A local copy lives in the coroutine's frame, so the function object stays alive over the
    // wait even if the page, and `m_openers` with it, is destroyed.
    const auto opener = m_openers.sale;
    QCoro::Task<bool> opened = opener(this, m_member, std::move(packet));
    const bool saved = co_await std::move(opened);
    // The page may have been closed during the wait, so the guarded pointer is tested before any
    // member is touched. A sale given up without saving changes nothing and causes no load.
    if (self && saved)
        self->reload();
}

// Works as `openSale` does, but also passes the catalogue, so that the new package can be picked
// before the sale.
QCoro::Task<> ProfilePacksPage::openRenewal(QJsonObject renewedPack)
{
    QPointer<ProfilePacksPage> self = this;
    const auto opener = m_openers.renew;
    // The whole catalogue, not cut by the search.
    QCoro::Task<bool> opened =
        opener(this, m_notifier->catalogue(), m_member, std::move(renewedPack));
    const bool saved = co_await std::move(opened);
    if (self && saved)
        self->reload();
}

QCoro::Task<> ProfilePacksPage::openDetail(QJsonObject pack)
{
    QPointer<ProfilePacksPage> self = this;
    const auto opener = m_openers.detail;
    QCoro::Task<> opened = opener(this, std::move(pack));
    co_await std::move(opened);
    // Whatever the detail page did, the packages are read again.
    if (self)
        self->reload();
}

// Returns a page without a parent that is already loading; the caller has to place it in a layout
// or give it an owner.
QWidget *createProfilePacksPageWidget(const core::ServerRecord &member)
{
    auto *page = new ProfilePacksPage(member);
    page->start();
    return page;
}

} // namespace abonelik
