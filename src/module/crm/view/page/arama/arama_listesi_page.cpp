/*
 * Loads the call targets of one group, shows them as painted cards and sends the user's changes to
 * the server. A reply's "items" become `AramaHedef` values, the model keeps them all plus a list
 * of the rows the search leaves, and the delegate both paints a card and works out which part a
 * click hit. `showState` derives the visible page, busy bar, empty notice and counters from the
 * load flags and the model, so it has to run after either changes. Adding, removing and noting go
 * through `change`, which ends in a fresh load instead of editing the model. Much of this is
 * coroutine code, so after a suspension the page is checked for being alive before its members are
 * used.
 */
#include "module/crm/view/page/arama/arama_listesi_page.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "core/text/turkish_text.h"
#include "module/crm/crm_constants.h"
#include "module/crm/model/takip/takip_rules.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "module/crm/view/report/takip/takip_report_cells.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"

#include <QApplication>
#include <QCoroFuture>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace crm {

namespace {

using core::Lang;

// Card measures in pixels, shared by painting and hit testing. The icon insets in `paint` depend
// on them: 44 less 10 on each side leaves the 24 pixel tile icon, and 36 less 8 on each side
// leaves the 20 pixel button icons.
constexpr int kAlMargin = 8;
constexpr int kAlTile = 44;
constexpr int kAlButton = 36;

QString alText(const QJsonObject &entry, const char *key)
{
    return rowText(entry, key);
}

// Builds one counter column of icon, number and caption. The number label is handed back through
// `number` so that `updateCounters` can rewrite it later; it belongs to the widget tree under
// `parent`, so the caller must not delete it.
QLabel *alCounter(const char *labelKey, const QColor &color, QWidget *parent, QLabel **number)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    auto *icon = new QLabel(box);
    icon->setPixmap(tmpl::MaterialIcon::icon(QStringLiteral("phone"), color).pixmap(28, 28));
    column->addWidget(icon, 0, Qt::AlignCenter);
    *number = widget::textLabel(QStringLiteral("0"), 26, true, color, box);
    (*number)->setAlignment(Qt::AlignCenter);
    column->addWidget(*number);
    auto *label = widget::textLabel(Lang::txt(QString::fromLatin1(labelKey)), 12, false,
                                    tmpl::getColors().onSurfaceVariant, box);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    auto *holder = new QLabel(parent);
    auto *wrap = new QVBoxLayout(holder);
    wrap->setContentsMargins(0, 0, 0, 0);
    // Adding the box to this layout moves it from `parent` to `holder`, so the returned label
    // carries the whole column.
    wrap->addWidget(box);
    return holder;
}

} // namespace

namespace {

// From this many targets on, a reply is read off the interface thread.
constexpr qsizetype kAlWorkerFrom = 2000;

} // namespace

// May run on a worker thread when called from `load`, so it must stay free of widgets and page
// state. Values that are not objects are skipped: three items with one null among them give two
// targets.
QList<AramaHedef> aramaHedefler(const QJsonArray &items)
{
    QList<AramaHedef> entries;
    entries.reserve(items.size());
    for (const QJsonValue &item : items) {
        if (item.isObject())
            entries.append(aramaHedefFrom(item.toObject()));
    }
    return entries;
}

AramaHedef aramaHedefFrom(const QJsonObject &entry)
{
    AramaHedef hedef;
    hedef.listItemId = alText(entry, "listItemId");
    hedef.customerId = alText(entry, "customerId");
    hedef.customerName = alText(entry, "customerName");
    hedef.lastMessage = alText(entry, "lastMessage");
    // Lowered once per target here, so that a keystroke in the search compares ready strings
    // instead of lowering each name again.
    hedef.searchName = core::TurkishText::toLower(hedef.customerName);
    return hedef;
}

// ---- model --------------------------------------------------------------------------------------

void AramaListesiModel::setEntries(QList<AramaHedef> entries)
{
    // `m_shown` holds positions in `m_all`, so both have to be replaced within the same reset;
    // otherwise a view could follow an old position into the new list.
    beginResetModel();
    m_all = std::move(entries);
    m_shown.clear();
    // A reload shows every target again until the search text changes.
    m_search.clear();
    m_shown.reserve(m_all.size());
    // With no search the mapping is the identity: row 0 is target 0, and so on to the last one.
    for (int i = 0; i < m_all.size(); ++i)
        m_shown.append(i);
    endResetModel();
}

// The text is lowered by the same function as `searchName`, which is what makes the comparison
// case-blind. The row set may change anywhere, so the model is reset as a whole rather than row by
// row.
void AramaListesiModel::setSearch(const QString &text)
{
    beginResetModel();
    m_search = core::TurkishText::toLower(text);
    refilter();
    endResetModel();
}

// Rebuilds the row mapping; callers wrap it in a model reset. For the names Ali, Veli and Alina
// the search "ali" leaves positions 0 and 2, so row 1 stands for target 2, `rowCount` is 2 and
// `totalCount` stays 3. A match may lie anywhere in the name, and an empty search keeps every
// target.
void AramaListesiModel::refilter()
{
    m_shown.clear();
    for (int i = 0; i < m_all.size(); ++i) {
        if (m_search.isEmpty() || m_all.at(i).searchName.contains(m_search))
            m_shown.append(i);
    }
}

int AramaListesiModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a target itself and has no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant AramaListesiModel::data(const QModelIndex &index, int role) const
{
    // `hedefAt` looks up without a friendly answer for a bad row, so the row is tested against the
    // filtered count first.
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const AramaHedef &hedef = hedefAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return hedef.customerName;
    case Qt::ToolTipRole:
        // An invalid value rather than an empty string tells the view that there is no tooltip for
        // this target.
        return hedef.lastMessage.isEmpty() ? QVariant() : QVariant(hedef.lastMessage);
    case ListItemIdRole:
        return hedef.listItemId;
    case CustomerIdRole:
        return hedef.customerId;
    case LastMessageRole:
        return hedef.lastMessage;
    default:
        return {};
    }
}

// ---- delegate -----------------------------------------------------------------------------------

QRect AramaListesiDelegate::partRect(const QRect &rect, Part part, Qt::LayoutDirection direction)
{
    // The same inset is computed in `paint` for the card's outline; the two have to change
    // together. A row rectangle of 400 by 76 at the origin gives a card from x 8 to 391 and y 4 to
    // 71, so neighbouring cards stand 8 pixels apart.
    const QRect card = rect.adjusted(kAlMargin, kAlMargin / 2, -kAlMargin, -kAlMargin / 2);
    const int middle = card.center().y();
    QRect logical;
    switch (part) {
    case Part::remove:
        // Places are counted inwards from the card's right edge. In the 400 pixel row the delete
        // button covers x 347 to 382 and the edit button 303 to 338, which leaves one margin
        // between them.
        logical = QRect(card.right() - kAlMargin - kAlButton, middle - kAlButton / 2, kAlButton,
                        kAlButton);
        break;
    case Part::edit:
        logical = QRect(card.right() - 2 * kAlMargin - 2 * kAlButton, middle - kAlButton / 2,
                        kAlButton, kAlButton);
        break;
    case Part::name: {
        const int left = card.left() + 2 * kAlMargin + kAlTile;
        // The name takes what the tile and the two buttons leave: in the 400 pixel row it starts
        // at 68 and is 391 - 24 - 72 - 68 = 227 wide, ending one margin before the edit button.
        logical = QRect(left, card.top() + kAlMargin,
                        card.right() - 3 * kAlMargin - 2 * kAlButton - left, 22);
        break;
    }
    case Part::none:
        // `none` doubles as the key for the icon tile, which needs a place for painting but does
        // not react to clicks.
        logical = QRect(card.left() + kAlMargin, middle - kAlTile / 2, kAlTile, kAlTile);
        break;
    }
    // The places above are worked out left to right and mirrored here within the whole row. Right
    // to left, the delete button of the 400 pixel row moves from x 347 to 17.
    return QStyle::visualRect(direction, rect, logical);
}

AramaListesiDelegate::Part AramaListesiDelegate::partAt(const QRect &rect, const QPoint &point,
                                                        Qt::LayoutDirection direction)
{
    // The tile is left out on purpose of the hit test, and the note line lies below the name's
    // rectangle, so clicks on either come back as `none`.
    for (Part part : {Part::edit, Part::remove, Part::name}) {
        if (partRect(rect, part, direction).contains(point))
            return part;
    }
    return Part::none;
}

void AramaListesiDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The theme's roles, or the palette's where a template leaves one unset.
    const auto role = [&option](const QColor &color, QPalette::ColorRole fallback) {
        return color.isValid() ? color : option.palette.color(fallback);
    };
    const QColor ground = role(colors.surface, QPalette::Base);
    const QColor primary = role(colors.primary, QPalette::Highlight);
    const QColor muted = role(colors.onSurfaceVariant, QPalette::PlaceholderText);
    const Qt::LayoutDirection direction = option.direction;
    // The view uses one painter for many rows, so pen, brush, font and render hint are put back by
    // the matching `restore` at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(kAlMargin, kAlMargin / 2, -kAlMargin, -kAlMargin / 2);
    painter->setPen(QPen(role(colors.outline, QPalette::Mid), 1));
    painter->setBrush(ground);
    painter->drawRoundedRect(card, 10, 10);

    const QRect tile = partRect(option.rect, Part::none, direction);
    QColor tint = primary;
    tint.setAlphaF(0.12);
    painter->setPen(Qt::NoPen);
    painter->setBrush(tint);
    painter->drawRoundedRect(tile, 8, 8);
    tmpl::MaterialIcon::icon(QStringLiteral("person"), primary, 24)
        .paint(painter, tile.adjusted(10, 10, -10, -10));

    // The leading edge: the painter mirrors it in a right-to-left layout.
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
    const QRect nameBox = partRect(option.rect, Part::name, direction);
    QFont bold = option.font;
    bold.setBold(true);
    bold.setPixelSize(15);
    painter->setFont(bold);
    painter->setPen(primary);
    const QString name = index.data(Qt::DisplayRole).toString();
    painter->drawText(nameBox, start,
                      QFontMetrics(bold).elidedText(name, Qt::ElideRight, nameBox.width()));

    QFont plain = option.font;
    plain.setPixelSize(13);
    painter->setFont(plain);
    painter->setPen(muted);
    // The note has no part of its own: it is the name's rectangle moved down 24 pixels, 2 more
    // than that rectangle's height, so the two lines do not overlap.
    const QRect noteBox = nameBox.translated(0, 24);
    painter->drawText(
        noteBox, start,
        QFontMetrics(plain).elidedText(index.data(AramaListesiModel::LastMessageRole).toString(),
                                       Qt::ElideRight, noteBox.width()));

    const QRect edit = partRect(option.rect, Part::edit, direction);
    painter->setBrush(tint);
    painter->drawEllipse(edit);
    tmpl::MaterialIcon::icon(QStringLiteral("edit"), primary, 20)
        .paint(painter, edit.adjusted(8, 8, -8, -8));
    const QRect remove = partRect(option.rect, Part::remove, direction);
    painter->setBrush(QColor(0xFF, 0x52, 0x52));
    painter->drawEllipse(remove);
    tmpl::MaterialIcon::icon(QStringLiteral("delete"), Qt::white, 20)
        .paint(painter, remove.adjusted(8, 8, -8, -8));
    painter->restore();
}

QSize AramaListesiDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // As narrow as may be: the list gives every card the viewport's width.
    return QSize(1, kRowHeight);
}

// Turns a left button release into `partClicked`. Returning false leaves the event unhandled here,
// which covers other events, other buttons and places that do nothing.
bool AramaListesiDelegate::editorEvent(QEvent *event, QAbstractItemModel *,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const Part part = partAt(option.rect, mouse->position().toPoint(), option.direction);
    if (part == Part::none)
        return false;
    // Told after the event: a handler may reload the list and so reset the model.
    const int row = index.row();
    // The lambda carries the row number and part as plain values, since the index may no longer be
    // valid when it runs. With the delegate as context the call is dropped if the delegate is
    // destroyed first.
    QMetaObject::invokeMethod(
        this, [this, row, part] { emit partClicked(row, part); }, Qt::QueuedConnection);
    return true;
}

// ---- page ---------------------------------------------------------------------------------------

AramaListesiPage::AramaListesiPage(QString groupId, QWidget *parent)
    : AramaListesiPage(std::move(groupId), Loader(), parent)
{}

// Builds all three pages of the stack and starts the first load before returning. A loader set
// later with `setLoader` therefore serves from the next load on, not for this one.
AramaListesiPage::AramaListesiPage(QString groupId, Loader loader, QWidget *parent)
    : QWidget(parent)
    , m_groupId(std::move(groupId))
    , m_loader(std::move(loader))
{
    setObjectName(QStringLiteral("aramaListesiPage"));
    // An empty loader stands for the server. The lambda holds the shared api object rather than
    // the page, so a request on its way does not depend on the page staying alive.
    if (!m_loader) {
        const std::shared_ptr<AramaListesiApi> api = m_api;
        m_loader = [api](QString group) { return api->loadAramaListesi(group); };
    }
    m_model = new AramaListesiModel(this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // `showState` picks pages by number, so the order in which the three are added below is part
    // of the contract.
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    // 0: the first load.
    auto *loading = new QWidget(m_stack);
    auto *loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(
        widget::loadingPanel(Lang::txt(QStringLiteral("arama_listesi_yukleniyor")), loading));
    loadingColumn->addStretch(1);
    m_stack->addWidget(loading);

    // 1: a failed load.
    m_errorHolder = new QWidget(m_stack);
    m_errorHolder->setObjectName(QStringLiteral("aramaListesiHata"));
    // Constructing the layout with the widget installs it there; `load` finds it again through
    // `layout()` when it has an error to show.
    new QVBoxLayout(m_errorHolder);
    m_stack->addWidget(m_errorHolder);

    // 2: the list.
    auto *content = new QWidget(m_stack);
    auto *column = new QVBoxLayout(content);
    m_busy = widget::busyBar(QStringLiteral("aramaListesiYenileniyor"), content, kLeadBusy);
    m_busy->hide();
    column->addWidget(m_busy);

    auto *counters = new QFrame(content);
    counters->setObjectName(QStringLiteral("aramaListesiSayaclar"));
    auto *countersRow = new QHBoxLayout(counters);
    countersRow->addWidget(
        alCounter("toplam_arama", tmpl::getColors().primary, counters, &m_total));
    countersRow->addWidget(
        alCounter("filtrelenen_arama", tmpl::getColors().secondary, counters, &m_filtered));
    // Checked once, while the page is built: if the check reports an error, the add control is not
    // created at all, and the counters stand alone.
    if (!core::AccountService::yetkiHatasi(kModuleName, QString(takipperm::aramaHedefGuncelle))) {
        auto *bar = new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("add"), Qt::white),
                                    Lang::txt(QStringLiteral("arama_hedef_ekle")));
        bar->setObjectName(QStringLiteral("aramaHedefEkle"));
        bar->setMinimumHeight(100);
        bar->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                          "border-radius:10px;font-weight:700;padding:0 18px;}")
                               .arg(tmpl::getColors().primary.name()));
        const QPointer<AramaListesiPage> self(this);
        auto *popup = new usersearch::UserSelectPopup(
            bar,
            [self](const core::ServerRecord &member) {
                if (!self)
                    return;
                // The lambda captures nothing and takes its values as parameters. Parameters are
                // copied into the coroutine's frame, while captures would die with the temporary
                // lambda at the first suspension.
                core::fireAndForget(
                    [](QPointer<AramaListesiPage> page, QString id) -> QCoro::Task<> {
                        if (!page)
                            co_return;
                        QCoro::Task<bool> adding = page->addTarget(id);
                        co_await std::move(adding);
                    }(self, member.objectId()),
                    "crm call target add");
            },
            std::nullopt, counters);
        popup->setObjectName(QStringLiteral("aramaHedefSecimi"));
        countersRow->addWidget(popup);
    }
    column->addWidget(counters);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(widget::textLabel(Lang::txt(QStringLiteral("arama")), 14, true,
                                           tmpl::getColors().onSurface, content));
    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("aramaListesiArama"));
    m_search->setPlaceholderText(Lang::txt(QStringLiteral("musteri_adi_giriniz")));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(
        tmpl::MaterialIcon::icon(QStringLiteral("search"), tmpl::getColors().onSurfaceVariant),
        QLineEdit::LeadingPosition);
    // Runs at each change of the text, including the clear button, whose empty text brings all
    // rows back.
    connect(m_search, &QLineEdit::textChanged, this, &AramaListesiPage::search);
    searchRow->addWidget(m_search, 1);
    column->addLayout(searchRow);

    m_list = new QListView(content);
    m_list->setObjectName(QStringLiteral("aramaListesi"));
    m_list->setModel(m_model);
    // Holds because `sizeHint` returns the same size for every row; the view may then measure one
    // item and reuse the result. Rows of differing heights would need this off.
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // `setItemDelegate` does not take ownership, so the list as parent is what deletes the
    // delegate.
    auto *delegate = new AramaListesiDelegate(m_list);
    m_list->setItemDelegate(delegate);
    connect(delegate, &AramaListesiDelegate::partClicked, this, &AramaListesiPage::onPart);
    column->addWidget(m_list, 1);

    m_empty = new QWidget(content);
    m_empty->setObjectName(QStringLiteral("aramaBulunamadi"));
    auto *emptyColumn = new QVBoxLayout(m_empty);
    auto *emptyIcon = new QLabel(m_empty);
    emptyIcon->setPixmap(
        tmpl::MaterialIcon::icon(QStringLiteral("phone"), tmpl::getColors().outlineOrFallback())
            .pixmap(64, 64));
    emptyColumn->addWidget(emptyIcon, 0, Qt::AlignCenter);
    emptyColumn->addWidget(widget::textLabel(Lang::txt(QStringLiteral("arama_bulunamadi")), 15,
                                             false, tmpl::getColors().onSurfaceVariant, m_empty),
                           0, Qt::AlignCenter);
    // Shares the stretch of the list above. `showState` shows one of the two at a time, so the
    // notice fills the place the list would have.
    column->addWidget(m_empty, 1);
    m_stack->addWidget(content);

    showState();
    startLoad("crm call list load");
}

// Used where no caller can await: the constructor, the retry button and `change`. `what` labels
// the task. A `QCoro::Task` starts at once, so `load` has already set its flags and shown its
// state when this returns.
void AramaListesiPage::startLoad(const char *what)
{
    core::fireAndForget(
        [](QPointer<AramaListesiPage> self) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<> loading = self->load();
            co_await std::move(loading);
        }(QPointer<AramaListesiPage>(this)),
        what);
}

void AramaListesiPage::showState()
{
    // An old failure is kept during a retry but not shown while loading. Returning early leaves
    // the list page as it was, since it is hidden anyway.
    if (m_failure && !m_loading) {
        m_stack->setCurrentIndex(1);
        return;
    }
    if (!m_loadedOnce) {
        // Before the first success a running load has the full loading page. Page 2 without a load
        // occurs when the constructor calls this just before starting one.
        m_stack->setCurrentIndex(m_loading ? 0 : 2);
    } else {
        m_stack->setCurrentIndex(2);
    }
    // The thin bar is for reloads: the old targets stay on screen beneath it until the new ones
    // arrive.
    m_busy->setVisible(m_loading && m_loadedOnce);
    const bool empty = m_model->rowCount() == 0;
    m_list->setVisible(!empty);
    m_empty->setVisible(empty);
    updateCounters();
}

void AramaListesiPage::updateCounters()
{
    m_total->setText(QString::number(m_model->totalCount()));
    m_filtered->setText(QString::number(m_model->rowCount()));
}

// Fetches the group and ends in one of three ways: overtaken by a newer load, failed with the
// error page, or stored in the model. The request number taken first decides which load may still
// write to the page.
QCoro::Task<> AramaListesiPage::load()
{
    const quint64 request = m_loads.next();
    m_loading = true;
    showState();
    const QString group = m_groupId;
    // Group and loader are copied, so the running call keeps its own even if `setLoader` replaces
    // the member meanwhile.
    const Loader loader = m_loader;
    QCoro::Task<core::CallOutcome> loading =
        core::awaitLatestCall(this, m_loads, request, [loader, group] { return loader(group); });
    const core::CallOutcome outcome = co_await std::move(loading);
    // An overtaken load leaves without touching `m_loading`, which by then belongs to the newer
    // one. If load 2 starts while load 1 is on its way, the answer to 1 ends here and the busy bar
    // stays for 2.
    if (!outcome.latest)
        co_return;
    m_loading = false;
    if (!outcome.ok()) {
        m_failure = outcome.reply();
        // Removes the error of an earlier attempt, so repeated failures do not pile up below each
        // other.
        widget::clearLayout(m_errorHolder->layout());
        const QPointer<AramaListesiPage> self(this);
        auto *retry = shell::retryButton([self] {
            if (!self)
                return;
            self->startLoad("crm call list retry");
        });
        retry->setObjectName(QStringLiteral("aramaListesiTekrar"));
        m_errorHolder->layout()->addWidget(new shell::ApiErrorWidget(*m_failure, retry));
        showState();
        co_return;
    }
    m_failure.reset();
    // A reply without an "items" array reads as an empty one, so it ends in the empty notice and
    // not in the error page.
    const QJsonArray items =
        outcome.result.result.toObject().value(QStringLiteral("items")).toArray();
    QList<AramaHedef> entries;
    if (items.size() >= kAlWorkerFrom) {
        // A long list is read on a worker, so the window keeps answering meanwhile.
        const QPointer<AramaListesiPage> self(this);
        // Set back to true because the load is not over yet. There was no `showState` or
        // suspension since it was cleared, so the screen has shown loading throughout.
        m_loading = true;
        entries = co_await QtConcurrent::run(&aramaHedefler, items);
        // This was a second suspension, so the earlier check no longer counts: the page may be
        // gone or a newer load begun. `self` has to be tested first, as `m_loads` is a member of
        // the page.
        if (!self || !m_loads.isCurrent(request))
            co_return;
        m_loading = false;
    } else {
        entries = aramaHedefler(items);
    }
    // The model is filled before `showState`, which reads its row count to choose between list and
    // empty notice and to set the counters.
    m_model->setEntries(std::move(entries));
    m_loadedOnce = true;
    showState();
}

void AramaListesiPage::search(const QString &text)
{
    m_model->setSearch(text);
    showState();
}

// The common path of adding, removing and noting: runs `call`, reports success under `successKey`
// and reloads. An empty optional counts as not saved and gives false, as does a page destroyed
// during the wait.
QCoro::Task<bool> AramaListesiPage::change(std::function<QCoro::Task<core::RestResult>()> call,
                                           QString successKey)
{
    const QPointer<AramaListesiPage> self(this);
    // The busy callback does nothing, so the page shows no progress for the save itself; the bar
    // appears with the reload that follows.
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, core::SaveBusy{.set = [](bool) {}}, std::move(call));
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!self)
        co_return false;
    if (saved)
        core::MessageDialog::show(Lang::txt(successKey), core::MessageDialogType::success);
    // The list shows what the server holds after any change, refused or not.
    startLoad("crm call list reload");
    co_return saved.has_value();
}

QCoro::Task<bool> AramaListesiPage::addTarget(QString memberId)
{
    const std::shared_ptr<AramaListesiApi> api = m_api;
    const QString group = m_groupId;
    // The call holds copies of the api, member and group and does not reach back into the page.
    return change([api, memberId, group] { return api->hedefAramaEkle(memberId, group); },
                  QStringLiteral("aranacak_musteri_eklendi"));
}

QCoro::Task<bool> AramaListesiPage::removeTarget(QString listItemId)
{
    const std::shared_ptr<AramaListesiApi> api = m_api;
    return change([api, listItemId] { return api->hedefAramaSil(listItemId); },
                  QStringLiteral("aranacak_musteri_silindi"));
}

QCoro::Task<bool> AramaListesiPage::writeNote(QString listItemId, QString note)
{
    // Stored before sending, so the text survives a refusal and `openNoteDialog` can offer it
    // again. It is cleared only after a confirmed save.
    m_noteDraft = note;
    const QPointer<AramaListesiPage> self(this);
    const std::shared_ptr<AramaListesiApi> api = m_api;
    QCoro::Task<bool> writing =
        change([api, listItemId, note] { return api->aramaEkle(listItemId, note); },
               QStringLiteral("mesaj_eklendi"));
    const bool saved = co_await std::move(writing);
    if (self && saved)
        m_noteDraft.clear();
    co_return saved;
}

// Shows the dialog, waits for it to close and passes a confirmed text to `writeNote`. Cancelling
// closes without a value, which arrives as an invalid result and writes nothing.
QCoro::Task<> AramaListesiPage::openNoteDialog(QString listItemId)
{
    const QPointer<AramaListesiPage> self(this);
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("aramaNotu"));
    field->setText(m_noteDraft);
    field->setMinimumWidth(320);
    // The field belongs to the dialog once shown, so the confirm handler watches it through a
    // guarded pointer and sends an empty text if it is gone.
    const QPointer<QLineEdit> input(field);
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("mesaj_giriniz"));
    options.constraints = QSize(460, 260);
    options.onBottomWidget = [input](core::Context where, core::DialogRefresh) -> QWidget * {
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        auto *cancel = new QPushButton(Lang::txt(QStringLiteral("iptal")), box);
        cancel->setObjectName(QStringLiteral("aramaNotuIptal"));
        auto *confirm = new QPushButton(Lang::txt(QStringLiteral("onayla")), box);
        confirm->setObjectName(QStringLiteral("aramaNotuOnayla"));
        const QPointer<QWidget> dialog(where);
        QObject::connect(cancel, &QPushButton::clicked, box, [dialog] {
            if (dialog)
                closeLeadDialog(dialog);
        });
        QObject::connect(confirm, &QPushButton::clicked, box, [dialog, input] {
            if (dialog)
                closeLeadDialog(dialog, input ? input->text() : QString());
        });
        row->addStretch(1);
        row->addWidget(cancel);
        row->addWidget(confirm);
        return box;
    };
    bool built = false;
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [field, built](core::Context, core::DialogRefresh) mutable -> QWidget * {
            // The one field is handed out on the first build. A further build gets an empty
            // widget, so the same field is not placed twice; `mutable` lets the lambda's own copy
            // of `built` remember this.
            if (built)
                return new QWidget;
            built = true;
            return field;
        },
        this, std::move(options));
    const QVariant result = co_await std::move(dialog);
    if (!self)
        co_return;
    const QString note = result.toString();
    // An empty note ends here too, without a request and without changing the draft.
    if (!result.isValid() || note.isEmpty())
        co_return;
    QCoro::Task<bool> writing = writeNote(listItemId, note);
    co_await std::move(writing);
}

void AramaListesiPage::onPart(int row, AramaListesiDelegate::Part part)
{
    // The click arrives through a queued call, so the model may have become shorter in the
    // meantime and the row has to be tested again.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // A copy, not the reference `hedefAt` returns, since a reload replaces the targets that
    // reference points into.
    const AramaHedef hedef = m_model->hedefAt(row);
    const QPointer<AramaListesiPage> self(this);
    switch (part) {
    case AramaListesiDelegate::Part::name:
        // The profile is opened by the customer's id, whereas removing and noting below name the
        // list entry by `listItemId`; the two must not be swapped.
        trOpenProfile(this, hedef.customerId);
        break;
    case AramaListesiDelegate::Part::remove:
        core::fireAndForget(
            [](QPointer<AramaListesiPage> page, QString id) -> QCoro::Task<> {
                if (!page)
                    co_return;
                QCoro::Task<bool> removing = page->removeTarget(id);
                co_await std::move(removing);
            }(self, hedef.listItemId),
            "crm call target remove");
        break;
    case AramaListesiDelegate::Part::edit:
        core::fireAndForget(
            [](QPointer<AramaListesiPage> page, QString id) -> QCoro::Task<> {
                if (!page)
                    co_return;
                QCoro::Task<> noting = page->openNoteDialog(id);
                co_await std::move(noting);
            }(self, hedef.listItemId),
            "crm call note");
        break;
    // The delegate does not send this part, because `editorEvent` returns before emitting; the
    // case keeps the switch complete.
    case AramaListesiDelegate::Part::none:
        break;
    }
}

} // namespace crm
