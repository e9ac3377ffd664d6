/*
 * Shows one board as a bar on top and a row of list columns below, each column a view of cards
 * over its own model. User actions go to the notifier, which holds the board; its signals come
 * back here and the matching rows, columns or counts are redrawn from it. m_columns, the widgets
 * in the columns layout and the rows of the header strip have to stay in the same order, as list
 * indices are used for them all. Saves run as coroutines that outlast the click that started them,
 * so callbacks hold guarded pointers to the widget and check them.
 */
#include "module/crm/view/page/istakip/istakip_pano_content.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/settings/setting_controller.h"
#include "module/crm/notifier/istakip/istakip_pano_notifier.h"
#include "module/crm/view/page/istakip/istakip_pano_dialogs.h"
#include "module/crm/view/page/istakip/pano_card_delegate.h"
#include "module/crm/view/widget/board/board_column_head.h"
#include "module/crm/view/widget/istakip/is_takip_card.h"
#include "module/crm/view/widget/istakip/istakip_buttons.h"
#include "module/storage/public/storage_select.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/record_list/record_list_model.h"
#include "template/icon/material_icon.h"
#include "widget/display/busy_bar.h"
#include "widget/display/display_components.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace crm {

namespace {

// Shared by the delegate's cell height and the strip's fixed height, which adds 4 pixels: 48 for a
// cell, 52 for the strip.
constexpr int kIpHeaderHeight = 48;

// A list's frame: rounded, on the surface colour over the board's picture.
QString ipFrameStyle(const char *name)
{
    // The "#name" selector limits the background to the widget with that object name, so the
    // children keep their own look. The caller must therefore give the frame the same object name
    // it passes here. The alpha is written on the 0 to 255 scale of QColor::alpha(), not as a
    // fraction.
    const QColor surface = widget::style::withOpacity(widget::style::scheme().surface, 0.92);
    return QStringLiteral("#%1 { background: rgba(%2, %3, %4, %5); border-radius: 16px; }")
        .arg(QLatin1String(name))
        .arg(surface.red())
        .arg(surface.green())
        .arg(surface.blue())
        .arg(surface.alpha());
}

// Saves through `call` with `busy` marking the form; `saved` runs once it went through (the form
// still there). A refusal is shown and the form keeps what was typed.
void ipSave(QWidget *form, std::function<void(bool)> busy,
            std::function<QCoro::Task<core::RestResult>()> call, std::function<void()> saved,
            const char *what)
{
    // The coroutine lambda captures nothing and takes all it needs as parameters. Parameters are
    // kept in the coroutine's frame, whereas captures would go with the temporary lambda at the
    // first suspension.
    core::fireAndForget(
        [](QPointer<QWidget> form, std::function<void(bool)> busy,
           std::function<QCoro::Task<core::RestResult>()> call,
           std::function<void()> saved) -> QCoro::Task<> {
            auto saving = core::awaitedSave(form, {.set = std::move(busy)}, std::move(call));
            // The form can be deleted while the save is awaited, so the guarded pointer is tested
            // again before `saved` runs. The callers' `saved` callbacks use their own pointer to
            // the same widget without a test and depend on this one.
            const std::optional<core::RestResult> result = co_await std::move(saving);
            if (result && form)
                saved();
        }(QPointer<QWidget>(form), std::move(busy), std::move(call), std::move(saved)),
        what);
}

// The list views' drag settings: cards go from list to list, taken by the models.
void ipDraggable(QListView *view)
{
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setDragEnabled(true);
    view->setAcceptDrops(true);
    view->setDropIndicatorShown(true);
    view->setDragDropMode(QAbstractItemView::DragDrop);
    view->setDefaultDropAction(Qt::MoveAction);
    // Without mouse tracking and the hover attribute the view would hear of the pointer just while
    // a button is down, and could not repaint a cell for plain hovering.
    view->setMouseTracking(true);
    view->viewport()->setAttribute(Qt::WA_Hover);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    // Cards differ in height (cover, badge, lines): a long list is laid out a batch a turn, and
    // its first cards paint before the rest are measured.
    view->setLayoutMode(QListView::Batched);
    view->setBatchSize(64);
}

} // namespace

//! Paints a list's header cell as the boards' column head: the drag handle, the name and the
//! card count.
class PanoListeStripDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The cell takes in the gap after a column, so the headers step by the same distance as the
    // columns below. The third header starts at 2 * (kListWidth + kListGap), which is also where
    // the third column starts.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {IstakipPanoContent::kListWidth + IstakipPanoContent::kListGap, kIpHeaderHeight};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QJsonObject list = index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
        const widget::SchemeColors colors = widget::style::scheme();
        // The head is painted over the column's width and the rest of the cell stays empty as the
        // gap. In a right-to-left layout the head moves to the cell's right edge, so that the gap
        // still falls on the trailing side.
        QRect cell = option.rect;
        cell.setWidth(IstakipPanoContent::kListWidth);
        if (option.direction == Qt::RightToLeft)
            cell.moveRight(option.rect.right());
        BoardColumnHeadLook look;
        look.ground = colors.surface;
        look.edge = widget::style::withOpacity(colors.shadowOrBlack(), 0.15);
        look.icon = QStringLiteral("drag_indicator");
        look.iconColour = colors.onSurfaceVariant;
        look.title = list.value(QStringLiteral("listeAdi")).toString();
        look.titleColour = colors.onSurface;
        look.titleFont = option.font;
        // The record is the one refreshStrip builds, with "count" stored as a 64-bit integer. A
        // record without that key reads as 0.
        look.count = QString::number(list.value(QStringLiteral("count")).toInteger());
        look.pillGround = widget::style::withOpacity(colors.primary, 0.15);
        look.pillText = colors.primary;
        paintBoardColumnHead(*p, cell, look, option.direction);
    }
};

// The notifier is kept as a plain pointer and is used before the constructor returns, so it must
// not be null. It also has to outlive this widget and the saves and dialogs started from it, since
// their callbacks hold the same plain pointer.
IstakipPanoContent::IstakipPanoContent(IstakipPanoNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("istakipPanoContent"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // The bar sits in a scroll area of its own so that a narrow window can scroll it sideways
    // instead of forcing the page to be as wide as all its buttons.
    auto *barScroll = new QScrollArea;
    barScroll->setObjectName(QStringLiteral("istakipPanoBar"));
    barScroll->setFixedHeight(70);
    barScroll->setWidgetResizable(true);
    barScroll->setFrameShape(QFrame::NoFrame);
    barScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bar = new QWidget;
    m_barLayout = new QHBoxLayout(m_bar);
    m_barLayout->setContentsMargins(12, 8, 12, 8);
    barScroll->setWidget(m_bar);
    root->addWidget(barScroll);

    // The body has two pages, the failure text and the board. rebuildColumns picks between them by
    // whether the notifier has a board.
    m_body = new QStackedWidget;
    m_failure = new QLabel(Lang::txt(QStringLiteral("birseyler_yanlış")));
    m_failure->setObjectName(QStringLiteral("istakipPanoFailure"));
    m_failure->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_failure);

    m_boardArea = new QWidget;
    // StackAll keeps both layers visible at once, the picture behind and the lists in front.
    // showBackground casts this layout back to QStackedLayout, so the board area must keep this
    // kind of layout.
    auto *layers = new QStackedLayout(m_boardArea);
    layers->setStackingMode(QStackedLayout::StackAll);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("istakipPanoLists"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto *content = new QWidget;
    // The board's picture shows through the lists' row.
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(12, 12, 12, 12);
    contentLayout->setSpacing(8);

    // The strip and the columns are children of one scrolled widget, under the same margins. The
    // strip has no scroll bars and is made as wide as all its cells, so the outer area scrolls
    // headers and columns together and they stay aligned.
    m_listModel = new recordlist::RecordListModel(QStringLiteral("listeAdi"), {}, this);
    m_strip = new QListView;
    m_strip->setObjectName(QStringLiteral("istakipListStrip"));
    m_strip->setFlow(QListView::LeftToRight);
    m_strip->setWrapping(false);
    m_strip->setUniformItemSizes(true);
    ipDraggable(m_strip);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setFixedHeight(kIpHeaderHeight + 4);
    m_strip->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_stripDelegate = new PanoListeStripDelegate(this);
    m_strip->setItemDelegate(m_stripDelegate);
    m_strip->setModel(m_listModel);
    // The lambdas below hold this guarded pointer because some of them can be called from outside
    // this object, where nothing cuts them off when the widget goes.
    const QPointer<IstakipPanoContent> self(this);
    // A drag from another source, such as a card dropped on the headers, is refused. The row is
    // looked up by id at the moment of the drop, so a list that changed during the drag still
    // gives the right index. No column is moved here: that happens in moveColumn, once the
    // notifier signals listMoved.
    m_listModel->setDropHandler([self](const recordlist::RecordDrop &drop) {
        if (!self || drop.source != self->m_listModel->dragSource() || drop.ids.isEmpty())
            return false;
        const int from = self->m_listModel->rowOf(drop.ids.first());
        return self->m_notifier->moveList(from, drop.row);
    });
    contentLayout->addWidget(m_strip, 0, Qt::AlignLeading);

    auto *columns = new QWidget;
    m_columnsLayout = new QHBoxLayout(columns);
    m_columnsLayout->setContentsMargins(0, 0, 0, 0);
    m_columnsLayout->setSpacing(kListGap);
    m_columnsLayout->setAlignment(Qt::AlignLeading);
    // The new-list column is made once and survives every rebuild. The layout holds the lists at
    // positions 0 to n-1, then this column, then the stretch, so a list's index is also its layout
    // position; rebuildColumns and moveColumn insert by that rule.
    m_newListColumn = makeNewListColumn();
    m_columnsLayout->addWidget(m_newListColumn, 0, Qt::AlignTop);
    m_columnsLayout->addStretch(1);
    contentLayout->addWidget(columns, 1);
    m_scroll->setWidget(content);

    m_background = new QWidget;
    layers->addWidget(m_scroll);
    layers->addWidget(m_background);
    // Both layers cover the same area, so the lists must be raised over the background to be seen
    // and to get the clicks and drops.
    m_scroll->raise();
    m_body->addWidget(m_boardArea);
    root->addWidget(m_body, 1);

    m_cardDelegate = new PanoCardDelegate(this);
    // The views are gathered at the time of the call, not now. Columns are rebuilt and added
    // during the widget's life, and a list taken once would soon name views that are gone.
    m_cardDelegate->watchViews([self] {
        QList<QAbstractItemView *> views;
        if (self) {
            for (const Column &column : self->m_columns)
                views.append(column.view);
        }
        return views;
    });

    connect(m_notifier, &IstakipPanoNotifier::boardReset, this, [this] {
        rebuildBar();
        rebuildColumns();
    });
    // Every list is refreshed, not just the bar, because refreshList shows the cards' owner when
    // there is more than one participant. Going from one participant to two changes all the cards.
    connect(m_notifier, &IstakipPanoNotifier::participantsChanged, this, [this] {
        rebuildBar();
        for (int i = 0; i < m_columns.size(); ++i)
            refreshList(i);
    });
    // The models are told of the single move, while the strip is made again from the board,
    // because a move between lists changes two of the counts.
    connect(m_notifier, &IstakipPanoNotifier::cardMoved, this,
            [this](int fromList, int fromRow, int toList, int toRow) {
                moveRecord(fromList, fromRow, toList, toRow);
                refreshStrip();
            });
    connect(m_notifier, &IstakipPanoNotifier::cardInserted, this, [this](int list, int) {
        refreshList(list);
        refreshStrip();
    });
    connect(m_notifier, &IstakipPanoNotifier::listCardsReset, this, [this](int list) {
        refreshList(list);
        refreshStrip();
    });
    // The position is that of the new-list column, so the added list lands just before it.
    // makeColumn also enters the column in m_columns and fills it, which leaves just the header to
    // refresh.
    connect(m_notifier, &IstakipPanoNotifier::listInserted, this, [this](int list) {
        const int at = m_columnsLayout->indexOf(m_newListColumn);
        m_columnsLayout->insertWidget(at, makeColumn(list));
        refreshStrip();
    });
    connect(m_notifier, &IstakipPanoNotifier::listMoved, this, [this](int from, int to) {
        moveColumn(from, to);
        refreshStrip();
    });
    // The signal carries a card's id and no list, so each model is asked whether it has a row for
    // it. rowOf gives a negative number where it has none.
    connect(m_notifier, &IstakipPanoNotifier::cardChanged, this, [this](const QString &id) {
        for (int i = 0; i < m_columns.size(); ++i) {
            if (m_columns.at(i).model->rowOf(id) >= 0)
                refreshList(i);
        }
    });
    connect(m_notifier, &core::ChangeNotifier::changed, this, [this] { rebuildBar(); });
    // Signals tell of later changes only; whatever the notifier holds already has to be drawn
    // here. The columns come last because they need the layout, the strip model and the card
    // delegate made above.
    rebuildBar();
    rebuildColumns();
}

IstakipPanoContent::~IstakipPanoContent() = default;

// An index outside the columns gives nullptr, here and in the two accessors that follow. The
// returned objects belong to the column's frame and go with it, so callers should not keep them
// over a board reset.
QListView *IstakipPanoContent::cardList(int list) const
{
    return list >= 0 && list < m_columns.size() ? m_columns.at(list).view : nullptr;
}

recordlist::RecordListModel *IstakipPanoContent::cardModel(int list) const
{
    return list >= 0 && list < m_columns.size() ? m_columns.at(list).model : nullptr;
}

QLineEdit *IstakipPanoContent::newCardInput(int list) const
{
    return list >= 0 && list < m_columns.size() ? m_columns.at(list).input : nullptr;
}

void IstakipPanoContent::rebuildBar()
{
    // The drop-down may be the sender: the old bar goes after its signal.
    QList<QWidget *> old;
    // The widgets are gathered first because a layout item does not own its widget: deleting the
    // item leaves the widget alive and still a child of the bar. The stretch has no widget, so it
    // is skipped here and goes with its item.
    for (int i = 0; i < m_barLayout->count(); ++i) {
        if (QWidget *w = m_barLayout->itemAt(i)->widget())
            old.append(w);
    }
    while (QLayoutItem *item = m_barLayout->takeAt(0))
        delete item;
    widget::retireWidgets(old);

    const QPointer<IstakipPanoContent> self(this);
    IstakipPanoNotifier *n = m_notifier;
    widget::SParseDropDown::Options options;
    options.hepsiEkle = false;
    options.selectedItem = n->selectedPano();
    auto *boards = new widget::SParseDropDown(
        n->boards(), QStringLiteral("panoAdi"),
        [self](std::optional<core::ServerRecord> board) {
            if (self && board)
                core::fireAndForget(self->m_notifier->setSelectedPano(*board),
                                    "istakip: board chosen");
        },
        options);
    boards->setObjectName(QStringLiteral("istakipPanoSecici"));
    boards->setFixedWidth(200);
    m_barLayout->addWidget(boards);

    const QList<QJsonObject> &people = n->participants();
    // At most three pictures are shown and the rest become a number. With 5 participants there are
    // three avatars and " +2"; with exactly 3 there is no number.
    for (int i = 0; i < std::min<qsizetype>(3, people.size()); ++i) {
        const QJsonObject &person = people.at(i);
        auto *avatar =
            new widget::SAvatar(person.value(QStringLiteral("katilimciavatar")).toString(),
                                person.value(QStringLiteral("katilimci")).toString(),
                                person.value(QStringLiteral("katilimciiswoman")).toBool(), 40, 40);
        avatar->setObjectName(QStringLiteral("istakipKatilimciAvatar"));
        avatar->setToolTip(person.value(QStringLiteral("katilimci")).toString());
        m_barLayout->addWidget(avatar);
        // A tap on a participant's picture lists them all.
        auto *tap = new QPushButton(avatar);
        tap->setObjectName(QStringLiteral("istakipKatilimcilarAc"));
        tap->setFlat(true);
        tap->setGeometry(0, 0, 40, 40);
        tap->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        connect(tap, &QPushButton::clicked, this, [self] {
            if (self)
                showParticipantsDialog(self, self->m_notifier);
        });
    }
    if (people.size() > 3) {
        auto *more = istakipTextButton("istakipKatilimciFazla", nullptr,
                                       QStringLiteral(" +") + QString::number(people.size() - 3));
        connect(more, &QPushButton::clicked, this, [self] {
            if (self)
                showParticipantsDialog(self, self->m_notifier);
        });
        m_barLayout->addWidget(more);
    }
    // The stretch goes in after the people and before the action buttons, which pushes the buttons
    // to the far end of the bar.
    m_barLayout->addStretch(1);
    auto *add = istakipIconButton("istakipKatilimciEkle", "person_add",
                                  Lang::txt(QStringLiteral("katilimci_ekle")));
    auto *archive =
        istakipIconButton("istakipArsiv", "inventory_2", Lang::txt(QStringLiteral("arsiv")));
    auto *settings =
        istakipIconButton("istakipAyarlar", "settings", Lang::txt(QStringLiteral("ayarlar")));
    auto *close = istakipIconButton("istakipKapat", "clear", Lang::txt(QStringLiteral("kapat")));
    connect(add, &QToolButton::clicked, this, [self] {
        if (self)
            showUserRoleDialog(self, self->m_notifier);
    });
    connect(archive, &QToolButton::clicked, this, [self] {
        if (self)
            showArchiveBox(self, self->m_notifier);
    });
    connect(settings, &QToolButton::clicked, this, [self] {
        if (self)
            self->openSettings();
    });
    connect(close, &QToolButton::clicked, this, [self] {
        if (self)
            self->m_notifier->close();
    });
    for (QWidget *button : {static_cast<QWidget *>(add), static_cast<QWidget *>(archive),
                            static_cast<QWidget *>(settings), static_cast<QWidget *>(close)})
        m_barLayout->addWidget(button);
}

// Swaps the picture layer when the address has changed. rebuildColumns calls this on each board
// reset, and the early return spares loading the same picture again. The board's own picture comes
// first, then the configured one.
void IstakipPanoContent::showBackground()
{
    const PanoModel *board = m_notifier->board();
    QString address = board && board->backgroundImage
                          ? *board->backgroundImage
                          : core::SettingController::configuredBoardBackgroundUrl();
    if (address == m_backgroundAddress)
        return;
    m_backgroundAddress = address;
    auto *layers = static_cast<QStackedLayout *>(m_boardArea->layout());
    QWidget *next = address.isEmpty() ? new QWidget
                                      : new widget::SImage({.url = address,
                                                            .fit = tmpl::ImageFit::Cover,
                                                            .placeholder = nullptr,
                                                            .width = {},
                                                            .height = {},
                                                            .thumb = false});
    next->setObjectName(QStringLiteral("istakipPanoArkaplan"));
    // The new widget takes the old one's place in the layout before the old one is retired. The
    // lists are then raised again, since a widget added later would otherwise lie over them and
    // take their clicks.
    layers->replaceWidget(m_background, next);
    widget::retireWidget(m_background);
    m_background = next;
    m_scroll->raise();
}

// Throws all list columns away and makes them anew from the board. The new-list column stays in
// the layout, and each new frame is inserted before it at its own index.
void IstakipPanoContent::rebuildColumns()
{
    for (Column &column : m_columns) {
        m_columnsLayout->removeWidget(column.frame);
        widget::retireWidget(column.frame);
    }
    m_columns.clear();
    // The entry area that was open went with its column, so the index must be dropped too;
    // otherwise it would point at a new column whose area is closed.
    m_openCardList = -1;
    const PanoModel *board = m_notifier->board();
    m_body->setCurrentWidget(board ? m_boardArea : static_cast<QWidget *>(m_failure));
    // With no board the failure page is showing. The header records are emptied so that no list of
    // the former board remains in the model.
    if (!board) {
        m_listModel->setRecords({});
        return;
    }
    showBackground();
    for (int i = 0; i < board->lists.size(); ++i)
        m_columnsLayout->insertWidget(i, makeColumn(i));
    refreshStrip();
}

// Builds a column, enters it in m_columns at the given index and fills it with cards. Placing the
// returned frame in the layout is left to the caller, who must use the matching position.
QWidget *IstakipPanoContent::makeColumn(int list)
{
    const QPointer<IstakipPanoContent> self(this);
    Column column;
    column.frame = new QWidget;
    column.frame->setObjectName(QStringLiteral("istakipListe"));
    column.frame->setFixedWidth(kListWidth);
    // A plain QWidget paints no style sheet background unless this attribute is set.
    column.frame->setAttribute(Qt::WA_StyledBackground);
    column.frame->setStyleSheet(ipFrameStyle("istakipListe"));
    auto *v = new QVBoxLayout(column.frame);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(6);
    // The model is a child of the frame, so it goes when the frame is retired. The delegate is
    // different: one object owned by this widget serves all the columns, and setItemDelegate does
    // not take it over.
    column.model = new recordlist::RecordListModel(QStringLiteral("title"), {}, column.frame);
    column.view = new QListView;
    column.view->setObjectName(QStringLiteral("istakipKartlar"));
    ipDraggable(column.view);
    column.view->setItemDelegate(m_cardDelegate);
    column.view->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    column.view->setModel(column.model);
    column.view->setMinimumHeight(40);
    recordlist::RecordListModel *model = column.model;
    // Each model takes drops for its own list. The source list is found by comparing drag sources,
    // the target by the model itself, both at the time of the drop, since columns may have moved
    // since this handler was set. They can be the same list, which is a reorder. A drag that comes
    // from no card list, such as a header, leaves `from` at -1 and is refused.
    model->setDropHandler([self, model](const recordlist::RecordDrop &drop) {
        if (!self || drop.ids.isEmpty())
            return false;
        int from = -1;
        int to = -1;
        for (int i = 0; i < self->m_columns.size(); ++i) {
            if (self->m_columns.at(i).model->dragSource() == drop.source)
                from = i;
            if (self->m_columns.at(i).model == model)
                to = i;
        }
        if (from < 0 || to < 0)
            return false;
        const int row = self->m_columns.at(from).model->rowOf(drop.ids.first());
        return self->m_notifier->moveCard(from, row, to, drop.row);
    });
    connect(column.view, &QListView::clicked, this, [self, model](const QModelIndex &index) {
        if (self && index.isValid())
            IsTakipCard::open(
                self, model->record(index.row()).value(QStringLiteral("objectId")).toString(),
                self->m_notifier);
    });
    v->addWidget(column.view, 1);

    // The footer's page order is a rule: page 0 holds the buttons and page 1 the entry form.
    // openNewCardArea and closeNewCardArea switch by these numbers, and moveColumn finds the open
    // list by looking for page 1.
    column.footer = new QStackedWidget;
    column.footer->setObjectName(QStringLiteral("istakipListeAlt"));
    auto *closed = new QWidget;
    auto *closedRow = new QHBoxLayout(closed);
    closedRow->setContentsMargins(0, 0, 0, 0);
    QWidget *frame = column.frame;
    // A column's index changes when lists are moved, so the buttons hold the frame and look its
    // index up on each use. A column made as number 0 and later moved to 2 gives 2. If the frame
    // is no longer among the columns the result is -1, which openNewCardArea and openMemberCard
    // both turn away.
    const auto indexOfFrame = [self, frame] {
        if (!self)
            return -1;
        for (int i = 0; i < self->m_columns.size(); ++i) {
            if (self->m_columns.at(i).frame == frame)
                return i;
        }
        return -1;
    };
    auto *newCard =
        istakipTextButton("istakipYeniKart", "add", Lang::txt(QStringLiteral("yeni_card")));
    connect(newCard, &QPushButton::clicked, this, [self, indexOfFrame] {
        if (self)
            self->openNewCardArea(indexOfFrame());
    });
    closedRow->addWidget(newCard);
    auto *memberFace = istakipTextButton("istakipMusteriKart", "person_add",
                                         Lang::txt(QStringLiteral("musteri_card")));
    // The button is just the face of the popup around it. Letting mouse events through hands the
    // click to UserSelectPopup, which would not see it if the button took it.
    memberFace->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *member = new usersearch::UserSelectPopup(
        memberFace, [self, indexOfFrame](const core::ServerRecord &chosen) {
            if (self)
                self->openMemberCard(indexOfFrame(), chosen.objectId());
        });
    closedRow->addWidget(member);
    closedRow->addStretch(1);
    column.footer->addWidget(closed);

    auto *open = new QWidget;
    auto *openLayout = new QVBoxLayout(open);
    openLayout->setContentsMargins(0, 0, 0, 0);
    column.input = new QLineEdit;
    column.input->setObjectName(QStringLiteral("istakipYeniKartAdi"));
    connect(column.input, &QLineEdit::returnPressed, this, [self] {
        if (self)
            self->saveNewCard();
    });
    openLayout->addWidget(column.input);
    column.buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(column.buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    auto *save =
        istakipTextButton("istakipKartKaydet", nullptr, Lang::txt(QStringLiteral("kaydet")));
    connect(save, &QPushButton::clicked, this, [self] {
        if (self)
            self->saveNewCard();
    });
    auto *cancel =
        istakipIconButton("istakipKartVazgec", "clear", Lang::txt(QStringLiteral("iptal")));
    connect(cancel, &QToolButton::clicked, this, [self] {
        if (self)
            self->closeNewCardArea();
    });
    buttonRow->addWidget(save);
    buttonRow->addSpacing(8);
    buttonRow->addWidget(cancel);
    buttonRow->addStretch(1);
    openLayout->addWidget(column.buttons);
    column.busy = widget::busyBar(QStringLiteral("istakipKartKaydediliyor"));
    column.busy->hide();
    openLayout->addWidget(column.busy);
    column.footer->addWidget(open);
    v->addWidget(column.footer);

    // The column must be in m_columns before refreshList runs, since refreshList ignores an index
    // it has no column for and the new list would stay empty.
    m_columns.insert(list, column);
    refreshList(list);
    return column.frame;
}

QWidget *IstakipPanoContent::makeNewListColumn()
{
    const QPointer<IstakipPanoContent> self(this);
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("istakipYeniListeSutunu"));
    column->setFixedWidth(kNewListWidth);
    column->setAttribute(Qt::WA_StyledBackground);
    column->setStyleSheet(ipFrameStyle("istakipYeniListeSutunu"));
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(8, 8, 8, 8);
    // As in the lists' footers, page 0 is the button and page 1 the form; openNewListInput and
    // closeNewListInput depend on that order.
    m_newListStack = new QStackedWidget;
    auto *open =
        istakipTextButton("istakipYeniListe", "add", Lang::txt(QStringLiteral("yeni_liste")));
    connect(open, &QPushButton::clicked, this, [self] {
        if (self)
            self->openNewListInput();
    });
    m_newListStack->addWidget(open);
    auto *form = new QWidget;
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    m_newListInput = new QLineEdit;
    m_newListInput->setObjectName(QStringLiteral("istakipYeniListeAdi"));
    m_newListInput->setPlaceholderText(Lang::txt(QStringLiteral("liste_adi")));
    connect(m_newListInput, &QLineEdit::returnPressed, this, [self] {
        if (self)
            self->saveNewList();
    });
    formLayout->addWidget(m_newListInput);
    m_newListButtons = new QWidget;
    auto *row = new QHBoxLayout(m_newListButtons);
    row->setContentsMargins(0, 0, 0, 0);
    auto *save =
        istakipTextButton("istakipListeKaydet", nullptr, Lang::txt(QStringLiteral("kaydet")));
    connect(save, &QPushButton::clicked, this, [self] {
        if (self)
            self->saveNewList();
    });
    auto *cancel =
        istakipIconButton("istakipListeVazgec", "clear", Lang::txt(QStringLiteral("iptal")));
    connect(cancel, &QToolButton::clicked, this, [self] {
        if (self)
            self->closeNewListInput();
    });
    row->addWidget(save);
    row->addSpacing(8);
    row->addWidget(cancel);
    row->addStretch(1);
    formLayout->addWidget(m_newListButtons);
    m_newListBusy = widget::busyBar(QStringLiteral("istakipListeKaydediliyor"));
    m_newListBusy->hide();
    formLayout->addWidget(m_newListBusy);
    m_newListStack->addWidget(form);
    v->addWidget(m_newListStack);
    return column;
}

// Makes all the records of one list again from the notifier's board. The index is checked against
// both the columns and the board's lists, as the two can differ in number for a while: during a
// rebuild the board may have 3 lists when 1 column is made.
void IstakipPanoContent::refreshList(int list)
{
    const PanoModel *board = m_notifier->board();
    if (!board || list < 0 || list >= m_columns.size() || list >= board->lists.size())
        return;
    const bool showOwner = m_notifier->participants().size() > 1;
    // The records are kept beside the model in the same order. moveRecord can then carry a
    // finished record from one list to another without building it again from its card.
    QList<QJsonObject> &records = m_columns[list].records;
    records.clear();
    records.reserve(board->lists.at(list).cards.size());
    for (const PanoCardRef &card : board->lists.at(list).cards)
        records.append(panoCardRecord(*card, showOwner));
    m_columns.at(list).model->setRecords(records);
}

void IstakipPanoContent::moveRecord(int fromList, int fromRow, int toList, int toRow)
{
    // Only the moved card's row changes: the models are told the one move, and a list of
    // thousands of cards is neither made again nor compared for one drop.
    if (fromList < 0 || fromList >= m_columns.size() || toList < 0 || toList >= m_columns.size() ||
        fromRow < 0 || fromRow >= m_columns.at(fromList).records.size()) {
        // An index that does not fit the records kept here cannot be applied as a single move, so
        // both lists are read from the board again. refreshList ignores whichever index is itself
        // out of range.
        refreshList(fromList);
        refreshList(toList);
        return;
    }
    Column &from = m_columns[fromList];
    const QJsonObject record = from.records.takeAt(fromRow);
    QList<QJsonObject> &target = m_columns[toList].records;
    // The target row counts positions after the card was taken out, so within one list the size is
    // already one smaller. A row past the end is brought back to it: row 9 in a list of 4 becomes
    // 4, which appends.
    const int row = int(std::clamp<qsizetype>(toRow, 0, target.size()));
    target.insert(row, record);
    if (toList == fromList) {
        // The model counts the destination with the card still in its old place, so a move down
        // needs one more. In a list of 5, moving row 1 to 3 puts the record at 3 in the kept
        // records and passes 4 to the model; moving row 3 to 1 passes 1 unchanged.
        from.model->moveRecord(fromRow, row > fromRow ? row + 1 : row);
    } else {
        from.model->removeRecord(fromRow);
        m_columns.at(toList).model->insertRecord(row, record);
    }
}

// Makes the header records anew from the board, which is cheap as there is one per list, and fits
// the strip to them.
void IstakipPanoContent::refreshStrip()
{
    const PanoModel *board = m_notifier->board();
    QList<QJsonObject> lists;
    if (board) {
        for (const PanoListeModel &list : board->lists)
            lists.append({{QStringLiteral("objectId"), list.objectId},
                          {QStringLiteral("listeAdi"), list.listeAdi},
                          {QStringLiteral("count"), qint64(list.cards.size())}});
    }
    m_listModel->setRecords(lists);
    // The width covers all the cells, each with its gap, so the strip has no need to scroll by
    // itself. With no lists the product is 0 and the width is held at 1.
    m_strip->setFixedWidth(std::max<int>(1, int(lists.size()) * (kListWidth + kListGap)));
}

// Moves a column in m_columns and in the layout alike; its model, view and half-typed card name
// move with it untouched. The target index counts after the removal in both places: with A B C D,
// moving 0 to 2 gives B C A D.
void IstakipPanoContent::moveColumn(int from, int to)
{
    if (from < 0 || from >= m_columns.size() || to < 0 || to >= m_columns.size())
        return;
    const Column column = m_columns.takeAt(from);
    m_columns.insert(to, column);
    m_columnsLayout->removeWidget(column.frame);
    m_columnsLayout->insertWidget(to, column.frame);
    // The open index must follow the list it was opened on, or a save would put the card in
    // another list. If the moved list is the open one, the target index is its new place. If not,
    // it may have shifted: in A B C D with C open at 2, moving A to 2 leaves C at 1, which the
    // search for page 1 finds.
    if (m_openCardList == from)
        m_openCardList = to;
    else if (m_openCardList >= 0) {
        // The open area follows its own list.
        for (int i = 0; i < m_columns.size(); ++i) {
            if (m_columns.at(i).footer->currentIndex() == 1)
                m_openCardList = i;
        }
    }
}

// One entry area is open at a time. Opening another list's area closes the former and drops its
// text; opening the same one again clears the field and focuses it.
void IstakipPanoContent::openNewCardArea(int list)
{
    if (list < 0 || list >= m_columns.size())
        return;
    if (m_openCardList >= 0 && m_openCardList != list)
        closeNewCardArea();
    m_openCardList = list;
    Column &column = m_columns[list];
    column.input->clear();
    column.footer->setCurrentIndex(1);
    column.input->setFocus();
}

void IstakipPanoContent::closeNewCardArea()
{
    if (m_openCardList >= 0 && m_openCardList < m_columns.size()) {
        Column &column = m_columns[m_openCardList];
        column.input->clear();
        column.footer->setCurrentIndex(0);
    }
    m_openCardList = -1;
}

// All the columns are marked, not just the open one, because the user can open another list's area
// during the save. With the buttons hidden everywhere, no column offers a second save meanwhile.
void IstakipPanoContent::setCardBusy(bool busy)
{
    for (Column &column : m_columns) {
        column.buttons->setVisible(!busy);
        column.busy->setVisible(busy);
    }
}

void IstakipPanoContent::setListBusy(bool busy)
{
    m_newListButtons->setVisible(!busy);
    m_newListBusy->setVisible(busy);
}

void IstakipPanoContent::saveNewCard()
{
    // Enter again while the card is being saved makes no second card.
    if (m_openCardList < 0 || m_notifier->isSavingCard() || !m_notifier->board())
        return;
    // The list's id and the title are read now, not when the request is made. Lists can move and
    // the field can be cleared in the meantime, while the id still names the same list.
    const QString listId = m_notifier->board()->lists.at(m_openCardList).objectId;
    const QString title = m_columns.at(m_openCardList).input->text().trimmed();
    const QPointer<IstakipPanoContent> self(this);
    IstakipPanoNotifier *n = m_notifier;
    ipSave(
        this, [self](bool busy) { self->setCardBusy(busy); },
        [n, listId, title] { return n->yeniCard(listId, title); },
        [self] { self->closeNewCardArea(); }, "istakip: new card");
}

// The field is emptied on opening, so a name left behind by a cancel does not come back.
void IstakipPanoContent::openNewListInput()
{
    m_newListInput->clear();
    m_newListStack->setCurrentIndex(1);
    m_newListInput->setFocus();
}

void IstakipPanoContent::closeNewListInput()
{
    m_newListStack->setCurrentIndex(0);
}

void IstakipPanoContent::saveNewList()
{
    // Enter in the field reaches this even while the buttons are hidden, so the saving flag has to
    // be tested here as well.
    if (m_notifier->isSavingList() || !m_notifier->board())
        return;
    const QString name = m_newListInput->text().trimmed();
    const QPointer<IstakipPanoContent> self(this);
    IstakipPanoNotifier *n = m_notifier;
    ipSave(
        this, [self](bool busy) { self->setListBusy(busy); },
        [n, name] { return n->yeniListe(name); },
        [self] {
            self->m_newListInput->clear();
            self->closeNewListInput();
        },
        "istakip: new list");
}

// Opens a dialog for a card tied to the chosen member. The list's index is turned into its id
// before the dialog opens, because lists may move while it is up.
void IstakipPanoContent::openMemberCard(int list, QString memberId)
{
    const PanoModel *board = m_notifier->board();
    if (!board || list < 0 || list >= board->lists.size())
        return;
    const QString listId = board->lists.at(list).objectId;
    struct MemberCardForm
    {
        QString title;
        QString text;
        bool busy = false;
    };
    // What is typed and the busy flag live in this shared object instead of the widgets. The body
    // and footer builders read their starting state from it, so they can run again on a refresh
    // without losing text, and the save reads what was typed last.
    auto form = std::make_shared<MemberCardForm>();
    const QPointer<IstakipPanoContent> self(this);
    IstakipPanoNotifier *n = m_notifier;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("musteri_card"));
    options.onBottomWidget = [form, n, listId, memberId](core::Context context,
                                                         core::DialogRefresh refresh) {
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        auto *save = istakipTextButton("istakipMusteriKartKaydet", nullptr,
                                       Lang::txt(QStringLiteral("kaydet")));
        save->setEnabled(!form->busy);
        const QPointer<QWidget> dialog(context);
        QObject::connect(
            save, &QPushButton::clicked, footer, [form, n, listId, memberId, dialog, refresh] {
                // The flag is tested here as well as in setEnabled, so a click that comes before
                // the footer is drawn again does not start a second save.
                if (form->busy || !dialog)
                    return;
                core::fireAndForget(
                    [](std::shared_ptr<MemberCardForm> form, IstakipPanoNotifier *n, QString listId,
                       QString memberId, QPointer<QWidget> dialog,
                       core::DialogRefresh refresh) -> QCoro::Task<> {
                        auto saving =
                            core::awaitedSave(dialog,
                                              {.set =
                                                   [form, refresh](bool busy) {
                                                       // The flag is changed through `refresh`, so that the
                                                       // footer is built again and its button takes the new
                                                       // enabled state.
                                                       refresh([form, busy] { form->busy = busy; });
                                                   }},
                                              [n, listId, form, memberId] {
                                                  return n->yeniCard(listId, form->title.trimmed(),
                                                                     form->text, memberId);
                                              });
                        const auto saved = co_await std::move(saving);
                        // The dialog closes after a save that gave a result, and if it is still
                        // there. Otherwise it stays open with the text in place.
                        if (saved && dialog)
                            core::Navigator::popFrom(dialog);
                    }(form, n, listId, memberId, dialog, refresh),
                    "istakip: member card");
            });
        row->addStretch(1);
        row->addWidget(save);
        return footer;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [form](core::Context, core::DialogRefresh) -> QWidget * {
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("istakipMusteriKartFormu"));
            auto *v = new QVBoxLayout(body);
            auto *title = new QLineEdit(form->title);
            title->setObjectName(QStringLiteral("istakipMusteriKartBaslik"));
            QObject::connect(title, &QLineEdit::textChanged, body,
                             [form](const QString &text) { form->title = text; });
            auto *text = new QPlainTextEdit(form->text);
            text->setObjectName(QStringLiteral("istakipMusteriKartMetni"));
            // Room for five lines of the current font and 12 pixels more: with a line spacing of
            // 20 the field is 112 high.
            text->setFixedHeight(5 * text->fontMetrics().lineSpacing() + 12);
            QObject::connect(text, &QPlainTextEdit::textChanged, body,
                             [form, text] { form->text = text->toPlainText(); });
            v->addWidget(title);
            v->addWidget(text);
            return body;
        },
        this, options);
    // openDialog hands back a task with a QVariant, and this wrapper awaits it and drops the
    // value. The task is moved in as a parameter so that the coroutine's frame keeps it for as
    // long as the dialog is open.
    core::fireAndForget(
        [](QCoro::Task<QVariant> dialog) -> QCoro::Task<> {
            co_await std::move(dialog);
        }(std::move(dialog)),
        "istakip: member card dialog");
    Q_UNUSED(self)
}

void IstakipPanoContent::openSettings()
{
    IstakipPanoNotifier *n = m_notifier;
    // The typed name is shared by the body builder, the input and the save button. A new
    // background refreshes the dialog, and a body built again then starts from the typed name, not
    // from the stored one.
    auto name = std::make_shared<QString>(n->board() ? n->board()->name : QString());
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("pano_ayarlari"));
    options.constraints = QSize(400, 500);
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [n, name](core::Context context, core::DialogRefresh refresh) -> QWidget * {
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("istakipPanoAyarlari"));
            auto *v = new QVBoxLayout(body);
            // The board is asked for on each build instead of being captured. An empty refresh
            // after a save is then enough for the preview to take up the new address.
            const PanoModel *board = n->board();
            const QString address = board && board->backgroundImage
                                        ? *board->backgroundImage
                                        : core::SettingController::configuredBoardBackgroundUrl();
            auto *preview = new widget::SImage({.url = address,
                                                .fit = tmpl::ImageFit::Cover,
                                                .placeholder = nullptr,
                                                .width = {},
                                                .height = 200,
                                                .thumb = true});
            preview->setObjectName(QStringLiteral("istakipArkaplanOnizleme"));
            v->addWidget(preview);
            auto *trigger = istakipTextButton("istakipArkaplanSec", "image",
                                              Lang::txt(QStringLiteral("arkaplan_guncelle")));
            auto *picker = new storage::StorageSelectWidget(trigger);
            const QPointer<QWidget> dialog(context);
            QObject::connect(picker, &storage::StorageSelectWidget::selected, body,
                             [n, dialog, refresh](const QJsonObject &file) {
                                 // Going through QVariant turns a numeric id into text too;
                                 // QJsonValue::toString() alone would give an empty string for a
                                 // number.
                                 const QString id =
                                     file.value(QStringLiteral("objectId")).toVariant().toString();
                                 const QString fileName =
                                     file.value(QStringLiteral("fileName")).toString();
                                 core::fireAndForget(
                                     [](IstakipPanoNotifier *n, QPointer<QWidget> dialog,
                                        core::DialogRefresh refresh, QString id,
                                        QString fileName) -> QCoro::Task<> {
                                         // The busy callback is empty because this dialog has no
                                         // busy mark of its own to switch; the rename below does
                                         // the same.
                                         auto saving = core::awaitedSave(
                                             dialog, {.set = [](bool) {}}, [n, id, fileName] {
                                                 return n->arkaplanGuncelle(id, fileName);
                                             });
                                         const auto saved = co_await std::move(saving);
                                         if (saved && dialog)
                                             refresh([] {});
                                     }(n, dialog, refresh, id, fileName),
                                     "istakip: background");
                             });
            v->addWidget(picker);
            auto *line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            v->addWidget(line);
            auto *row = new QHBoxLayout;
            auto *input = new QLineEdit(*name);
            input->setObjectName(QStringLiteral("istakipPanoAdi"));
            QObject::connect(input, &QLineEdit::textChanged, body,
                             [name](const QString &text) { *name = text; });
            auto *save = istakipIconButton("istakipPanoAdiKaydet", "save",
                                           Lang::txt(QStringLiteral("kaydet")));
            QObject::connect(save, &QToolButton::clicked, body, [n, name, dialog, refresh] {
                // The name is trimmed before the test, so a field with nothing but spaces counts
                // as empty and no rename is sent.
                const QString typed = name->trimmed();
                if (typed.isEmpty())
                    return;
                core::fireAndForget(
                    [](IstakipPanoNotifier *n, QPointer<QWidget> dialog,
                       core::DialogRefresh refresh, QString typed) -> QCoro::Task<> {
                        auto saving = core::awaitedSave(dialog, {.set = [](bool) {}}, [n, typed] {
                            return n->panoAdiGuncelle(typed);
                        });
                        const auto saved = co_await std::move(saving);
                        if (saved && dialog)
                            refresh([] {});
                    }(n, dialog, refresh, typed),
                    "istakip: rename");
            });
            row->addWidget(input, 1);
            row->addWidget(save);
            v->addLayout(row);
            return body;
        },
        this, options);
    // As with the member card, the dialog's result is not needed: the picture and the name are
    // saved from inside it, each on its own, and closing it saves nothing more.
    core::fireAndForget(
        [](QCoro::Task<QVariant> dialog) -> QCoro::Task<> {
            co_await std::move(dialog);
        }(std::move(dialog)),
        "istakip: settings dialog");
}

} // namespace crm
