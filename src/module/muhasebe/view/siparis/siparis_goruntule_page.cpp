/*
 * Shows one order as a page and runs the actions a user can take on it. The notifier holds the
 * order's data; its change signal queues a rebuild, which replaces the content with new panels
 * built from that data. Invoicing buttons and link rows are painted by delegates, so their clicks
 * are matched against the painted boxes or the list's index. Actions run as coroutines that go
 * through the replaceable calls in `m_seams`, and many end by loading the order again, which
 * brings the page round to a rebuild. The page may be gone when a coroutine resumes, so the flows
 * keep a `QPointer` to it and test that before they touch a member.
 */
#include "module/muhasebe/view/siparis/siparis_goruntule_page.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "module/finans/public/order_money_pages.h"
#include "module/muhasebe/api/fatura_api.h"
#include "module/muhasebe/api/siparis_api.h"
#include "module/muhasebe/public/muhasebe_pages.h"
#include "module/muhasebe/view/page/fatura/fatura_goruntule.h"
#include "module/stock/public/stock_units.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "page/page_shell.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/button/retry_button.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/layout/s_layout.h"
#include "widget/style/icons.h"
#include "widget/style/material_glyph.h"
#include "widget/table/responsive_table.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace muhasebe {

using core::Lang;

namespace {

// The page width from which the columns stand side by side. `placeColumns` and the totals row both
// read it, so that they switch at the same width.
constexpr int kDetayWideFrom = 768;
const QString kDetayRedCss = QStringLiteral("#F44336");

QString dt(const char *key)
{
    return Lang::txt(QString::fromLatin1(key));
}

// Only labels whose text may outgrow their column wrap: a wrapping label is measured again for
// every width the layouts try.
QLabel *detayLabel(const QString &text, QWidget *parent, const QString &css = {}, bool wrap = false)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(wrap);
    if (!css.isEmpty())
        label->setStyleSheet(css);
    return label;
}

QWidget *panel(QWidget *content, QWidget *parent)
{
    auto *box = new widget::SContentPrimaryContainer(content, {}, parent);
    return box;
}

// A list view that is as tall as its rows, inside the page's own scroll; the height is the
// model's sum, not a measure of every row.
class DetayRowsView final : public QListView
{
public:
    using QListView::QListView;
    // The list's height comes from the model's prepared sum, so asking for it builds no row. Two
    // rows of 99 and 144 at spacing 0 give 243, and the 4 added makes 247. Without a
    // `LinkRowModel` the height is just those 4.
    QSize sizeHint() const override
    {
        const auto *rows = qobject_cast<const LinkRowModel *>(model());
        return {QListView::sizeHint().width(), (rows ? rows->totalHeight(spacing()) : 0) + 4};
    }
};

// Must give the same figure as one step of `LinkRowModel::heightOf`: the largest text size plus
// 10. A line with texts of 16 and 12 is 26 high. If the two differ, the painted lines run past the
// frame or leave a gap under the last one.
int lineHeightOf(const QList<RowText> &line)
{
    int size = 0;
    for (const RowText &text : line)
        size = std::max(size, text.size);
    return size + 10;
}

// ---- the lines' invoicing cell ----------------------------------------------------------------

constexpr int kDetayLineButton = 28;

//! What a line's invoicing cell shows.
struct DetayInvoicingCell
{
    LineInvoicing kind = LineInvoicing::amount;
    QString amount;
};

// Gives nothing for an index outside the order's lines. The table can still ask about a row after
// a reload has shortened the list, so the callers have to accept an empty answer.
std::optional<DetayInvoicingCell> detayInvoicingCellOf(const SiparisDetayNotifier &notifier,
                                                       int item)
{
    if (item < 0 || item >= notifier.orderItems.size())
        return std::nullopt;
    const core::ServerRecord &line = notifier.orderItems.at(item);
    return DetayInvoicingCell{lineInvoicingOf(line),
                              notifier.formatCurrency(SiparisDetayNotifier::moneyOf(
                                  line.get(QStringLiteral("kalanTutar"))))};
}

// Used for painting and for finding the button under the mouse. The button's place depends on the
// amount's width in this font, so both sides must measure with the same one.
QFont detayInvoicingFont(const QModelIndex &index)
{
    QFont font = index.data(Qt::FontRole).value<QFont>();
    font.setWeight(QFont::DemiBold);
    return font;
}

//! The boxes of the cell's amount and button, side by side and centred in `cell`, in the
//! page's direction; a part the cell does not show has an empty box.
std::pair<QRect, QRect> detayInvoicingBoxes(const QRect &cell, const DetayInvoicingCell &content,
                                            const QFont &font, Qt::LayoutDirection direction)
{
    // Worked example for a cell 140 wide with an amount of 60 and a button: the content is 60 + 4
    // + 28 = 92, so it starts 24 from the cell's left. The amount takes 24 to 84 and the button
    // starts at 88. From right to left the button starts at 24 and the amount at 56.
    const bool hasAmount = content.kind != LineInvoicing::include;
    const bool hasButton = content.kind != LineInvoicing::amount;
    const int amountWidth = hasAmount ? QFontMetrics(font).horizontalAdvance(content.amount) : 0;
    const int buttonWidth = hasButton ? kDetayLineButton : 0;
    const int gap = hasAmount && hasButton ? 4 : 0;
    // The lower bound of 0 keeps content that is wider than the cell starting at the cell's left
    // edge, instead of reaching into the column before it.
    const int start =
        cell.left() + std::max(0, (cell.width() - amountWidth - gap - buttonWidth) / 2);
    const bool rtl = direction == Qt::RightToLeft;
    const int amountLeft = rtl ? start + buttonWidth + gap : start;
    const int buttonLeft = rtl ? start : start + amountWidth + gap;
    const QRect amount =
        hasAmount ? QRect(amountLeft, cell.top(), amountWidth, cell.height()) : QRect();
    const QRect button = hasButton ? QRect(buttonLeft, cell.center().y() - kDetayLineButton / 2,
                                           kDetayLineButton, kDetayLineButton)
                                   : QRect();
    return {amount, button};
}

// Paints the invoicing cell over the table's own cell (its ground and lines): no widget per
// line, so a long order costs what its visible rows cost. The page takes the button's clicks.
class DetayInvoicingDelegate final : public QStyledItemDelegate
{
public:
    // `cells` is the delegate that draws the ordinary cell. Neither it nor `model` is owned here,
    // so both have to outlive this delegate. `content` is asked at paint time, which lets the cell
    // follow the current data.
    DetayInvoicingDelegate(const widget::ResponsiveTableModel *model, QAbstractItemDelegate *cells,
                           std::function<std::optional<DetayInvoicingCell>(int item)> content,
                           QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
        , m_cells(cells)
        , m_content(std::move(content))
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The ordinary cell has to come first, as its ground would otherwise cover the amount and
        // the icon.
        m_cells->paint(painter, option, index);
        // In some layouts the table's header is a row of the model. Such a row stands for no order
        // line, so it keeps the ordinary painting.
        if (m_model->isHeaderRow(index.row()))
            return;
        const std::optional<DetayInvoicingCell> content =
            m_content(m_model->itemIndex(index.row()));
        if (!content)
            return;
        const QFont font = detayInvoicingFont(index);
        const auto [amount, button] =
            detayInvoicingBoxes(option.rect, *content, font, option.direction);
        // The font and pen are changed below, and the view goes on to paint other cells with the
        // same painter, so its state is put back at the end.
        painter->save();
        if (!amount.isEmpty()) {
            painter->setFont(font);
            painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
            painter->drawText(amount, int(Qt::AlignCenter), content->amount);
        }
        if (!button.isEmpty()) {
            const bool include = content->kind == LineInvoicing::include;
            widget::style::paintIcon(*painter, button,
                                     widget::materialGlyph(include ? QStringLiteral("play_arrow")
                                                                   : QStringLiteral("clear")),
                                     include ? QColor(0x4C, 0xAF, 0x50) : QColor(0xF4, 0x43, 0x36),
                                     22);
        }
        painter->restore();
    }

    // The height and width of the cell stay with the ordinary delegate, so this column does not
    // change how tall a row is.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return m_cells->sizeHint(option, index);
    }

private:
    const widget::ResponsiveTableModel *m_model;
    QAbstractItemDelegate *m_cells;
    std::function<std::optional<DetayInvoicingCell>(int item)> m_content;
};

} // namespace

// ---- rows' model and delegate -----------------------------------------------------------------

void LinkRowModel::setLinks(QList<core::ServerRecord> links, Build build,
                            const LineSizes &lineSizes)
{
    // Links, builder, heights and cache change together between the begin and the end of the
    // reset. The views drop their old indexes, so no row is read with the heights of one list and
    // the texts of another.
    beginResetModel();
    m_links = std::move(links);
    m_build = std::move(build);
    m_heights.clear();
    m_heights.reserve(m_links.size());
    m_totalHeight = 0;
    // Heights are worked out now for the whole list, from sizes alone. Layout needs the height of
    // rows that are not in view, while their texts can wait until `row` is asked for them.
    for (const core::ServerRecord &link : std::as_const(m_links)) {
        m_heights.append(heightOf(lineSizes(link)));
        m_totalHeight += m_heights.last();
    }
    // One empty slot per link. This also throws away rows built from the former links, which would
    // otherwise show old data.
    m_built = QList<std::optional<LinkRow>>(m_links.size());
    endResetModel();
}

// Builds the row at the first request and keeps it, so repeated paints cost nothing more. `row`
// must lie within the list, since nothing is checked here; the callers test it. The reference
// holds until the next `setLinks`, which replaces the cache.
const LinkRow &LinkRowModel::row(int row) const
{
    std::optional<LinkRow> &built = m_built[row];
    if (!built)
        built = m_build(m_links.at(row));
    return *built;
}

// The fixed 28 matches the delegate's geometry. The frame starts 5 below the row's top and the
// text 10 below that, so the text begins at 15; the frame ends 5 above the row's bottom, which
// leaves 8 under the last line. Sizes 16, 13, 12 give 20 + 26 + 23 + 22 + 8 = 99.
int LinkRowModel::heightOf(const QList<int> &lineSizes)
{
    int height = 20;
    for (int size : lineSizes)
        height += size + 10;
    return height + 8;
}

// The view's spacing counts above and below a row, hence twice per row. Two rows that sum to 243
// at spacing 3 need 243 + 2 * 3 * 2 = 255.
int LinkRowModel::totalHeight(int spacing) const
{
    return m_totalHeight + int(m_links.size()) * spacing * 2;
}

// The rows form a flat list, so an index that is itself a row has no children.
int LinkRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_links.size());
}

// The rows are painted and not made of labels, so their texts are joined here for the display and
// accessible roles. Asking for any role of a valid index builds the row first, because it is
// fetched before the role is looked at.
QVariant LinkRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_links.size())
        return {};
    const LinkRow &row = this->row(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        QStringList texts;
        for (const QList<RowText> &line : row.lines)
            for (const RowText &text : line)
                texts.append(text.text);
        return texts.join(u' ');
    }
    if (role == RowRole)
        return index.row();
    return {};
}

// Reads the prepared height and leaves the row unbuilt. Calling `row` here would build the texts
// of the whole list at the first layout.
QSize LinkRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const LinkRowModel *>(index.model());
    if (!model || index.row() >= model->rowCount())
        return QStyledItemDelegate::sizeHint(option, index);
    return {option.rect.width(), model->rowHeight(index.row())};
}

// Draws the rounded frame, then the lines from the top down. The steps must add up to the height
// that `heightOf` promised, as nothing is measured or clipped here to make the lines fit.
void LinkRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const auto *model = qobject_cast<const LinkRowModel *>(index.model());
    if (!model || index.row() >= model->rowCount())
        return;
    const LinkRow &row = model->row(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // One unit at the sides keeps the pen's stroke inside the row, and 5 above and below leave 10
    // between the frames of neighbouring rows.
    const QRectF frame = QRectF(option.rect).adjusted(1, 5, -1, -5);
    QPainterPath path;
    path.addRoundedRect(frame, 8, 8);
    painter->fillPath(path, row.ground);
    painter->setPen(QPen(row.frame, 1));
    painter->drawPath(path);
    // The fallback for a text whose colour was left invalid, which is how a row asks for the
    // normal text colour of the current palette.
    const QColor text = option.palette.color(QPalette::Text);
    const bool rtl = option.direction == Qt::RightToLeft;
    qreal y = frame.top() + 10;
    const qreal left = frame.left() + 12;
    const qreal right = frame.right() - 12;
    bool first = true;
    for (const QList<RowText> &line : row.lines) {
        const int height = lineHeightOf(line);
        // `x` is the leading edge of the next text. From left to right it grows by each text's
        // width; from right to left it starts at the right edge and shrinks, so the texts keep
        // their reading order.
        qreal x = rtl ? right : left;
        for (const RowText &part : line) {
            QFont font = option.font;
            font.setPixelSize(part.size);
            font.setWeight(QFont::Weight(part.weight));
            font.setStrikeOut(part.struck);
            painter->setFont(font);
            painter->setPen(part.color.isValid() ? part.color : text);
            // The extra 6 is the gap to the next text on the line.
            const qreal width = QFontMetricsF(font).horizontalAdvance(part.text) + 6;
            const QRectF box =
                rtl ? QRectF(x - width, y, width, height) : QRectF(x, y, width, height);
            painter->drawText(box, Qt::AlignVCenter | Qt::AlignLeading, part.text);
            x += rtl ? -width : width;
        }
        // The text at the right shares the first line and its height, which is why it adds nothing
        // to `y` and has no entry in the size lists.
        if (first && !row.right.text.isEmpty()) {
            QFont font = option.font;
            font.setPixelSize(row.right.size);
            font.setWeight(QFont::Weight(row.right.weight));
            painter->setFont(font);
            painter->setPen(row.right.color.isValid() ? row.right.color : text);
            painter->drawText(QRectF(left, y, right - left, height),
                              Qt::AlignVCenter | Qt::AlignTrailing, row.right.text);
        }
        first = false;
        y += height;
    }
    painter->restore();
}

// ---- the page ----------------------------------------------------------------------------------

SiparisGoruntulePage::Seams SiparisGoruntulePage::defaultSeams()
{
    // These are the calls used outside of a test or another host. `calls`, the notifier's own set,
    // is not assigned here and keeps its default value.
    Seams seams;
    // A new idempotency key is made inside the call, so two changes of a line's state are two
    // separate requests. The credit and invoice calls take their key from the caller instead,
    // which lets the caller decide what counts as the same request.
    seams.lineState = [](QString lineId, bool excluded) -> QCoro::Task<core::RestResult> {
        SiparisApi api;
        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        co_return co_await api.faturalandirmaDurumGuncelle(std::move(lineId), excluded);
    };
    seams.credit = [](QString text, QString orderId, QString key) -> QCoro::Task<core::RestResult> {
        SiparisApi api;
        api.setIdempotencyKey(std::move(key));
        co_return co_await api.sanalKrediKullanimGuncelle(std::move(text), std::move(orderId));
    };
    seams.invoice = [](QString type, QString orderId,
                       QString key) -> QCoro::Task<core::RestResult> {
        FaturaApi api;
        api.setIdempotencyKey(std::move(key));
        co_return co_await api.siparistenFatura(std::move(type), std::move(orderId));
    };
    seams.confirm = [](QWidget *context) { return widget::Template::confirmDialog(context, {}); };
    seams.openPage = [](QWidget *page, QWidget *context, bool noAppBar,
                        std::optional<QString> title) -> QCoro::Task<QVariant> {
        core::PageOptions options;
        options.noAppBar = noAppBar;
        options.title = std::move(title);
        co_return co_await core::Manager::openExtrenalPage(page, context, options);
    };
    // The customer is taken from the order's own JSON. An order without a `customer` object passes
    // on a record made from an empty object.
    seams.collect = [](QWidget *context, QJsonObject order, core::Money amount,
                       QString orderId) -> QCoro::Task<bool> {
        finans::TahsilatEkleArgs args;
        args.user =
            core::ServerRecord::fromJson(order.value(QStringLiteral("customer")).toObject());
        args.amount = amount;
        args.orderId = std::move(orderId);
        co_return co_await finans::TahsilatEklePage::open(context, std::move(args),
                                                          QStringLiteral("siparise_nakit_ekle"));
    };
    seams.planInstalment = [](QWidget *context, QJsonObject order,
                              core::Money amount) -> QCoro::Task<bool> {
        co_return co_await finans::openSipariseTaksitEkle(context, std::move(order), amount);
    };
    seams.now = [] { return QDateTime::currentDateTime(); };
    // `yetkiHatasi` answers whether the right is lacking, so its result is turned round: the page
    // wants true for a right that is held.
    seams.finansRight = [](const QString &key) {
        return !core::AccountService::yetkiHatasi(QStringLiteral("finans"), key);
    };
    return seams;
}

// The order of the steps matters. The notifier needs its calls and the order's id before `load`,
// and the change signal must be connected before it too, because a coroutine runs at once up to
// its first wait and may already notify on the way.
SiparisGoruntulePage::SiparisGoruntulePage(QString siparisId, Seams seams, QWidget *parent)
    : QWidget(parent)
    , m_siparisId(std::move(siparisId))
    , m_seams(std::move(seams))
    , m_notifier(new SiparisDetayNotifier(this))
    , m_payments(new LinkRowModel(this))
    , m_instalments(new LinkRowModel(this))
{
    setObjectName(QStringLiteral("siparisGoruntulePage"));
    m_notifier->setCalls(m_seams.calls);
    m_notifier->setSiparisId(m_siparisId);
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    // The framework's bar of a page that draws its own.
    auto *bar = static_cast<core::PageAppBar *>(
        core::Manager::getAppBar(this, QVariant(false), dt("siparis_detayi")));
    bar->setParent(this);
    // The bar spans the page through its layout; the window's width it is given as a minimum
    // would hold the window at least that wide and grow it with every page opened in it.
    bar->setMinimumWidth(0);
    // The bar's buttons hand back whether the order changed, read when they are pressed.
    for (QToolButton *button : {bar->backButton(), bar->closeButton()}) {
        // The bar may come without one of the two buttons.
        if (!button)
            continue;
        // Drops what the framework connected to the button. With that left in place, a press would
        // be handled twice, once without the page's own result.
        button->disconnect();
        connect(button, &QToolButton::clicked, this, [this] { close(m_notifier->isChanged); });
    }
    m_outer->addWidget(bar);
    m_progress = new QProgressBar(this);
    // A range of 0 to 0 makes Qt show a busy bar that moves without a percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(4);
    m_progress->setObjectName(QStringLiteral("siparisYukleniyor"));
    m_outer->addWidget(m_progress);
    m_stack = new QStackedWidget(this);
    m_outer->addWidget(m_stack, 1);
    connect(m_notifier, &SiparisDetayNotifier::changed, this, [this] {
        // Rebuilt after the notification, never inside a signal of a widget being replaced;
        // the notifications of one turn (loading on, loading off) make one rebuild.
        if (m_rebuildPending)
            return;
        m_rebuildPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the rebuild, so a change reported while the widgets are being
                // built queues another pass and is not lost.
                m_rebuildPending = false;
                rebuild();
            },
            Qt::QueuedConnection);
    });
    core::fireAndForget(m_notifier->load(), "order detail load");
    // The load's own notification builds the page; build here only when it has not spoken.
    if (!m_rebuildPending)
        rebuild();
}

SiparisGoruntulePage::~SiparisGoruntulePage() = default;

// The signal goes out first, while the page is still in place for whoever listens. The same flag
// is then handed to the page below as the result of the pop.
void SiparisGoruntulePage::close(bool changed)
{
    emit closeRequested(changed);
    core::Navigator::popFrom(this, QVariant(changed));
}

QWidget *SiparisGoruntulePage::errorView() const
{
    return m_error;
}

// Gives null for a key whose button the current build did not make. The pointers belong to that
// build and must not be kept across a rebuild.
QWidget *SiparisGoruntulePage::actionButton(const QString &key) const
{
    return m_buttons.value(key);
}

// Has three outcomes: loading shows the busy bar alone, an error shows a message with a retry
// button, and otherwise the content is built anew. Scroll position and other widget state are not
// carried over, since the old content is replaced as a whole.
void SiparisGoruntulePage::rebuild()
{
    const bool loading = m_notifier->isLoading();
    m_progress->setVisible(loading);
    if (loading) {
        // The old content is hidden but kept while loading. The notification that ends the loading
        // comes back here and replaces it.
        m_stack->setVisible(false);
        return;
    }
    m_stack->setVisible(true);
    if (m_content) {
        // `deleteLater` leaves the widget alive until control returns to the event loop, so it is
        // hidden now to keep it from showing beside its successor.
        m_content->hide();
        m_content->deleteLater();
    }
    if (m_error) {
        m_error->hide();
        m_error->deleteLater();
    }
    // The map points to buttons inside the content that was just given up for deletion.
    m_buttons.clear();
    // Worked out once, before anything is built, so the panels below agree with one another about
    // the state of the order.
    m_flags = siparisFlagsOf(m_notifier->order, m_notifier->orderItems);
    if (m_notifier->hasError) {
        widget::SButton *retry = widget::retryButton(
            [this] { core::fireAndForget(m_notifier->load(), "order detail retry"); });
        retry->setObjectName(QStringLiteral("tekrarDene"));
        m_error = new shell::ApiErrorWidget(
            core::RestResult::failure(m_notifier->errorMessage.value_or(dt("bir_hata_olustu"))),
            retry, m_stack);
        m_error->setObjectName(QStringLiteral("siparisHata"));
        m_stack->addWidget(m_error);
        m_stack->setCurrentWidget(m_error);
        return;
    }
    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setObjectName(QStringLiteral("siparisIcerik"));
    scroll->setWidget(buildContent());
    m_content = scroll;
    m_stack->addWidget(scroll);
    m_stack->setCurrentWidget(scroll);
}

// Safe to call before the first content exists, which happens when a resize arrives during
// loading. At a width of 768 the columns stand side by side, at 767 the side column goes below the
// main one.
void SiparisGoruntulePage::placeColumns()
{
    if (!m_columns)
        return;
    m_columns->setDirection(width() >= kDetayWideFrom ? QBoxLayout::LeftToRight
                                                      : QBoxLayout::TopToBottom);
}

void SiparisGoruntulePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeColumns();
}

// Gives the button's box in the coordinates of the table's viewport, or an empty box when the line
// has no button, no row or no invoicing column. It repeats the measuring of the delegate's paint,
// so the clickable box is the painted one.
QRect SiparisGoruntulePage::lineButtonRect(int item) const
{
    if (!m_lines || m_invoicingColumn < 0)
        return {};
    const std::optional<DetayInvoicingCell> content = detayInvoicingCellOf(*m_notifier, item);
    if (!content)
        return {};
    const widget::ResponsiveTableModel *model = m_lines->model();
    // When the header is a row of the model, the lines start one row lower: item 0 is then row 1.
    // The event filter makes the opposite step through `itemIndex`.
    const QModelIndex index =
        model->index(model->headerInRows() ? item + 1 : item, m_invoicingColumn);
    const QRect cell = m_lines->view()->visualRect(index);
    if (cell.isEmpty())
        return {};
    return detayInvoicingBoxes(cell, *content, detayInvoicingFont(index),
                               m_lines->view()->layoutDirection())
        .second;
}

// Handles the release of the left mouse button on a painted button and swallows that event. Other
// events, and clicks elsewhere in the cell, go on to the table as usual.
bool SiparisGoruntulePage::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a line's painted include or exclude button.
    if (m_lines && watched == m_lines->view()->viewport() &&
        event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        const QModelIndex index = m_lines->view()->indexAt(at);
        const widget::ResponsiveTableModel *model = m_lines->model();
        if (mouse->button() == Qt::LeftButton && index.isValid() &&
            index.column() == m_invoicingColumn && !model->isHeaderRow(index.row())) {
            const int item = model->itemIndex(index.row());
            // A line that is partly invoiced has an empty button box, which contains no point, so
            // a click on it does nothing.
            if (lineButtonRect(item).contains(at)) {
                const core::ServerRecord &line = m_notifier->orderItems.at(item);
                const bool include = lineInvoicingOf(line) == LineInvoicing::include;
                // The second argument is the state wanted, not the present one. A line that shows
                // the include button sends `false` for excluded, and a line that shows the exclude
                // button sends `true`.
                core::fireAndForget(changeLineState(line.objectId(), !include), "order line state");
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Expects `m_flags` to be up to date and sets `m_columns` for `placeColumns`. The stretch of 9 to
// 3 gives the side column a quarter of the width when the two stand side by side.
QWidget *SiparisGoruntulePage::buildContent()
{
    auto *content = new QWidget;
    m_columns = new QBoxLayout(QBoxLayout::LeftToRight, content);
    m_columns->setContentsMargins(12, 12, 12, 12);
    m_columns->setSpacing(12);
    auto *main = new QWidget(content);
    auto *mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->addWidget(buildLinesPanel(main));
    // A cancelled order shows its lines and totals without the payment and instalment panels.
    if (!m_flags.cancelled) {
        mainColumn->addWidget(buildLinksPanel(main, true));
        mainColumn->addWidget(buildLinksPanel(main, false));
    }
    mainColumn->addStretch();
    m_columns->addWidget(main, 9);
    m_columns->addWidget(buildSideColumn(content), 3);
    // The direction has to be set for the new layout here, because building content does not by
    // itself cause a resize event.
    placeColumns();
    return content;
}

QWidget *SiparisGoruntulePage::buildLinesPanel(QWidget *parent)
{
    auto *body = new QWidget(parent);
    body->setObjectName(QStringLiteral("siparisKalemleri"));
    auto *column = new QVBoxLayout(body);
    const SiparisFlags &flags = m_flags;
    // Reset first, so that an order without lines or without the invoicing column leaves -1
    // behind. Otherwise `lineButtonRect` would look for buttons in a column of an earlier table.
    m_invoicingColumn = -1;
    if (m_notifier->orderItems.isEmpty()) {
        auto *empty =
            detayLabel(dt("siparis_kalemi_bulunamadi"), body, QStringLiteral("color: grey;"));
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
    } else {
        QList<widget::TableSize> widths{{0, 120}, {100}, {120}, {120}, {140}};
        QList<widget::TableSize> narrow{{0, 150}, {100}, {120}, {120}, {140}};
        QList<widget::TableCell> headers{
            {dt("urun")}, {dt("miktar")}, {dt("birim")}, {dt("vergi")}, {dt("toplam")}};
        // The width lists and the headers describe the same columns by position, so the optional
        // column is appended to all three. The cell builder below adds its own last cell under the
        // same condition.
        if (flags.invoicingColumn()) {
            widths.append(widget::TableSize(140));
            narrow.append(widget::TableSize(140));
            headers.append({dt("faturalandirilacak")});
        }
        // The table is given positions and not records. A cell looks its line up in the notifier
        // when it is built, so nothing is held twice.
        QList<QVariant> items;
        for (int i = 0; i < m_notifier->orderItems.size(); ++i)
            items.append(i);
        const QPointer<SiparisGoruntulePage> self(this);
        const bool invoicing = flags.invoicingColumn();
        m_lines = new widget::ResponsiveTable(
            widths, headers, items, narrow,
            [self, invoicing](QWidget *, const QVariant &item, int) -> QList<widget::TableCell> {
                // The table may outlive the data it was built for: the page can be gone, or a
                // reload can have shortened the list before the rebuild replaces the table.
                if (!self || item.toInt() >= self->m_notifier->orderItems.size())
                    return {};
                const SiparisDetayNotifier &n = *self->m_notifier;
                const core::ServerRecord line = n.orderItems.at(item.toInt());
                const auto money = [&n, &line](const char *key) {
                    return n.formatCurrency(
                        SiparisDetayNotifier::moneyOf(line.get(QString::fromLatin1(key))));
                };
                QString name = line.get(QStringLiteral("itemName")).toString();
                if (name.isEmpty())
                    name = dt("urun_adi_yok");
                const std::optional<core::Money> invoiced = SiparisDetayNotifier::moneyOf(
                    line.get(QStringLiteral("faturalanmisToplamTutar")));
                // A line that was invoiced in part shows that amount on a second line under its
                // name. Zero or an unreadable amount adds nothing.
                if (invoiced && *invoiced > core::Money())
                    name +=
                        u'\n' + money("faturalanmisToplamTutar") + u' ' + dt("faturalandirildi");
                const QJsonValue amount = line.get(QStringLiteral("amount"));
                // Turkish number format with at most 12 significant digits, so 1.5 reads "1,5" and
                // a whole 3 reads "3" without decimals. An amount that is not a number reads as 0.
                const QString quantity =
                    QLocale(QStringLiteral("tr_TR")).toString(amount.toDouble(), 'g', 12) + u' ' +
                    stock::UnitEntity::getName(line.get(QStringLiteral("unitCode")).toString());
                QList<widget::TableCell> cells{
                    {name},
                    {quantity},
                    {money("birimTutar")},
                    {money("totalTax") + QStringLiteral(" (%") +
                     QLocale(QStringLiteral("tr_TR"))
                         .toString(line.get(QStringLiteral("tax")).toDouble(), 'g', 6) +
                     u')'},
                    {money("total"), widget::TextStyle{14, 600, {}}}};
                // Painted by the column's own delegate over an empty cell.
                if (invoicing)
                    cells.append({QString(), std::nullopt, Qt::AlignCenter});
                return cells;
            },
            {}, body);
        if (invoicing) {
            // The invoicing column was appended last, so its index is the number of headers less
            // one: 6 headers give 5.
            m_invoicingColumn = int(headers.size()) - 1;
            QTableView *view = m_lines->view();
            // The view's present delegate is passed on to draw the ordinary cell beneath. Qt views
            // do not take ownership of a delegate, so the view is also made its parent and deletes
            // it.
            view->setItemDelegateForColumn(
                m_invoicingColumn, new DetayInvoicingDelegate(
                                       m_lines->model(), view->itemDelegate(),
                                       [self](int item) -> std::optional<DetayInvoicingCell> {
                                           if (!self)
                                               return std::nullopt;
                                           return detayInvoicingCellOf(*self->m_notifier, item);
                                       },
                                       view));
            // Mouse events of an item view arrive at its viewport, so the filter goes there and
            // not on the view. `eventFilter` compares against the same object.
            view->viewport()->installEventFilter(this);
        }
        column->addWidget(m_lines);
    }
    column->addSpacing(20);
    // The right five twelfths on wide screens, the whole width on small ones.
    auto *totalsRow = new QHBoxLayout;
    const bool wide = width() >= kDetayWideFrom;
    totalsRow->addStretch(wide ? 7 : 0);
    totalsRow->addWidget(buildTotals(body), 5);
    column->addLayout(totalsRow);
    return panel(body, parent);
}

// The sums are shown as the order carries them, and nothing is added up from the lines here. The
// open balance is the one figure the notifier works out.
QWidget *SiparisGoruntulePage::buildTotals(QWidget *parent)
{
    auto *totals = new QWidget(parent);
    totals->setObjectName(QStringLiteral("siparisToplamlari"));
    auto *column = new QVBoxLayout(totals);
    column->setContentsMargins(0, 0, 0, 0);
    const SiparisFlags &flags = m_flags;
    // The key serves twice, as the text to translate and as the end of the row's object name, so
    // renaming one changes the other.
    const auto row = [this, totals, column](const QString &key, const QString &value,
                                            const QString &css) {
        auto *line = new QWidget(totals);
        line->setObjectName(QStringLiteral("toplam_") + key);
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->addWidget(detayLabel(Lang::txt(key), line, css), 1);
        auto *figure = detayLabel(value, line, css);
        // An amount reads left to right of its own: its end is set in the page's direction.
        figure->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                             (totals->isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight));
        figure->setObjectName(QStringLiteral("deger"));
        layout->addWidget(figure, 1);
        column->addWidget(line);
        column->addWidget(new widget::SDivider(totals));
    };
    const auto money = [this](const char *key) {
        return m_notifier->formatCurrency(m_notifier->orderMoney(QString::fromLatin1(key)));
    };
    column->addWidget(new widget::SDivider(totals));
    row(QStringLiteral("ara_toplam"), money("araToplam"), {});
    row(QStringLiteral("toplam_kdv"), money("totalTax"), {});
    row(QStringLiteral("genel_toplam"), money("orderTotal"),
        QStringLiteral("font-size: 18px; font-weight: 700;"));
    row(QStringLiteral("odenen_toplam"), money("paidTotal"), {});
    if (!flags.creditOrSystem)
        row(QStringLiteral("kullanilan_sanal_kredi"), money("usedCredit"), {});
    row(QStringLiteral("kalan_taksit"), money("kalanTaksitTutari"), {});
    const core::Money open = m_notifier->aciktaBakiyeAl();
    // Shown while something is open. A balance of zero or below gets no row, in step with the
    // collect button, which uses the same test.
    if (open > core::Money())
        row(QStringLiteral("acikta_hesap"), m_notifier->formatCurrency(open),
            QStringLiteral("color: %1; font-weight: 700;").arg(kDetayRedCss));
    row(QStringLiteral("kalan_tutar"), money("remainder"), QStringLiteral("font-weight: 700;"));
    return totals;
}

// Builds the payments or the instalments panel, which differ in their data, texts, row builder and
// the page that a click opens. The models belong to the page and survive rebuilds; the list view
// and its delegate are made anew.
QWidget *SiparisGoruntulePage::buildLinksPanel(QWidget *parent, bool payments)
{
    auto *body = new QWidget(parent);
    body->setObjectName(payments ? QStringLiteral("odemeler") : QStringLiteral("taksitler"));
    auto *column = new QVBoxLayout(body);
    const QList<core::ServerRecord> &links =
        payments ? m_notifier->payments : m_notifier->taksitler;
    // Cancelled payments stay in the list but are not counted: three payments with one cancelled
    // read 2. Instalments are counted as they are, cancelled ones included.
    const qsizetype count =
        payments ? std::count_if(links.begin(), links.end(),
                                 [](const core::ServerRecord &link) {
                                     return !link.get(QStringLiteral("cancel")).toBool(false);
                                 })
                 : links.size();
    auto *header = new QHBoxLayout;
    header->addWidget(detayLabel(payments ? dt("odemeler") : dt("taksitler"), body,
                                 QStringLiteral("font-size: 16px; font-weight: 600;")),
                      1);
    auto *counted =
        detayLabel(QString::number(count) + u' ' + (payments ? dt("odeme") : dt("taksit")), body,
                   QStringLiteral("color: grey;"));
    counted->setObjectName(QStringLiteral("sayi"));
    header->addWidget(counted);
    column->addLayout(header);
    column->addWidget(new widget::SDivider(body));
    // The model is filled even when there are no links, so rows from an earlier load do not linger
    // in it.
    LinkRowModel *model = payments ? m_payments : m_instalments;
    const QString siparisId = m_siparisId;
    if (payments) {
        model->setLinks(
            links,
            [siparisId](const core::ServerRecord &link) { return paymentRow(link, siparisId); },
            paymentLineSizes);
    } else {
        // One moment is taken for the whole list. The rows are built later, as they come into
        // view, and must not disagree about which instalments are overdue.
        const QDateTime now = m_seams.now ? m_seams.now() : QDateTime::currentDateTime();
        // The builder is kept by the model and runs at some later paint, so it holds the notifier
        // weakly and gives an empty row once that is gone.
        const QPointer<SiparisDetayNotifier> notifier(m_notifier);
        model->setLinks(
            links,
            [siparisId, notifier, now](const core::ServerRecord &link) {
                return notifier ? instalmentRow(link, siparisId, *notifier, now) : LinkRow();
            },
            instalmentLineSizes);
    }
    if (links.isEmpty()) {
        auto *empty = detayLabel(payments ? dt("odeme_bulunamadi") : dt("taksit_bulunamadi"), body,
                                 QStringLiteral("color: grey;"));
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
    } else {
        auto *list = new DetayRowsView(body);
        list->setObjectName(payments ? QStringLiteral("odemeListesi")
                                     : QStringLiteral("taksitListesi"));
        list->setModel(model);
        list->setItemDelegate(new LinkRowDelegate(list));
        list->setFrameShape(QFrame::NoFrame);
        // The list is as tall as its rows and the page's scroll area moves it. A bar of its own
        // would take width and add a second scroll.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setUniformItemSizes(false);
        // With the vertical policy `Minimum` the size hint is the least height, so the layout
        // cannot squeeze the list and cut off rows.
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        const QPointer<SiparisGoruntulePage> self(this);
        connect(list, &QListView::clicked, this, [self, model, payments](const QModelIndex &index) {
            // The index is checked again against the model, which may have been filled with a
            // shorter list since the view was made.
            if (!self || index.row() >= model->rowCount())
                return;
            const QString id = model->row(index.row()).openId;
            core::fireAndForget(payments ? self->openPayment(id) : self->openInstalment(id),
                                "order link page");
        });
        (payments ? m_paymentList : m_instalmentList) = list;
        column->addWidget(list);
    }
    return panel(body, parent);
}

// `sideColumnOf` decides what is shown and this method only makes the widgets for it, so a rule
// about a button belongs there. The decision is kept in `m_side`.
QWidget *SiparisGoruntulePage::buildSideColumn(QWidget *parent)
{
    auto *side = new QWidget(parent);
    side->setObjectName(QStringLiteral("siparisYanSutun"));
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    const core::Money open = m_notifier->aciktaBakiyeAl();
    // Without a check for rights the answer is false, so a page that lacks one offers neither
    // collection nor instalments.
    const auto right = [this](const char *key) {
        return m_seams.finansRight && m_seams.finansRight(QString::fromLatin1(key));
    };
    m_side = sideColumnOf(m_notifier->order, m_notifier->orderItems, m_notifier->faturalar, open,
                          right("st_add_payment"), right("st_cretate_order_taksit"));
    const QPointer<SiparisGoruntulePage> self(this);
    // Makes a full-width button and records it under its key for `actionButton`. The key is also
    // the object name and the text to translate. The flow starts when the button is pressed, and
    // not at all if the page has gone by then.
    const auto button = [this, self](const QString &key, const char *icon, QWidget *owner,
                                     std::function<QCoro::Task<>(SiparisGoruntulePage &)> flow) {
        widget::SButton::Options options;
        options.width = widget::SButton::fill;
        options.iconData = widget::materialGlyph(QString::fromLatin1(icon));
        options.onTab = [self, flow] {
            if (self)
                core::fireAndForget(flow(*self), "order action");
        };
        auto *made = new widget::SButton(Lang::txt(key), options, owner);
        made->setObjectName(key);
        m_buttons.insert(key, made);
        return made;
    };
    if (m_side.cancelledNotice) {
        auto *notice = detayLabel(dt("iptal_edilmis"), side,
                                  QStringLiteral("background: #FFEBEE; color: %1; padding: 10px; "
                                                 "border-radius: 6px; font-weight: 600;")
                                      .arg(kDetayRedCss),
                                  true);
        notice->setObjectName(QStringLiteral("iptalEdilmis"));
        column->addWidget(panel(notice, side));
    }
    if (m_side.invoiceButton) {
        column->addWidget(panel(button(QStringLiteral("fis_fatura_olustur"), "add_circle", side,
                                       [](SiparisGoruntulePage &page) -> QCoro::Task<> {
                                           // The empty type makes `invoiceFromOrder` ask for one.
                                           // A caller that already knows the type passes it and
                                           // gets no dialog.
                                           co_await page.invoiceFromOrder(QString());
                                       }),
                                side));
    }
    if (m_side.actionsPanel) {
        auto *actions = new QWidget(side);
        auto *list = new QVBoxLayout(actions);
        list->setSpacing(10);
        if (m_side.collect)
            list->addWidget(button(QStringLiteral("tahsilat_ekle"), "add", actions,
                                   [](SiparisGoruntulePage &page) { return page.collect(); }));
        if (m_side.instalment)
            list->addWidget(
                button(QStringLiteral("taksit_ekle"), "edit_calendar", actions,
                       [](SiparisGoruntulePage &page) { return page.planInstalment(); }));
        if (m_side.moneyDivider)
            list->addWidget(new widget::SDivider(actions));
        if (m_side.credit) {
            // The other flows are coroutines, while `openCreditDialog` returns a widget. This
            // small coroutine fits it to the button's signature and ends at once; the dialog goes
            // on under its own task.
            list->addWidget(button(QStringLiteral("sanal_kredi_kullanim"), "account_balance_wallet",
                                   actions, [](SiparisGoruntulePage &page) -> QCoro::Task<> {
                                       page.openCreditDialog();
                                       co_return;
                                   }));
            list->addWidget(new widget::SDivider(actions));
        }
        if (m_side.edit)
            list->addWidget(button(QStringLiteral("siparisi_duzenle"), "edit", actions,
                                   [](SiparisGoruntulePage &page) { return page.edit(); }));
        if (m_side.cancel)
            list->addWidget(button(QStringLiteral("siparisi_sil"), "delete", actions,
                                   [](SiparisGoruntulePage &page) { return page.cancelOrder(); }));
        column->addWidget(panel(actions, side));
    }
    if (m_side.invoicesPanel)
        column->addWidget(panel(buildInvoices(side), side));
    // `buildSummary` reads the order without a test of its own, so the order is checked here as
    // well as the flag.
    if (m_side.summary && m_notifier->order)
        column->addWidget(panel(buildSummary(side), side));
    column->addStretch();
    return side;
}

QWidget *SiparisGoruntulePage::buildInvoices(QWidget *parent)
{
    auto *body = new QWidget(parent);
    body->setObjectName(QStringLiteral("fisFaturalar"));
    auto *column = new QVBoxLayout(body);
    auto *header = new QHBoxLayout;
    header->addWidget(
        detayLabel(dt("fis_faturalar"), body, QStringLiteral("font-size: 16px; font-weight: 600;")),
        1);
    header->addWidget(detayLabel(QString::number(m_notifier->faturalar.size()) + u' ' + dt("evrak"),
                                 body, QStringLiteral("color: grey;")));
    column->addLayout(header);
    column->addWidget(new widget::SDivider(body));
    if (m_notifier->faturalar.isEmpty()) {
        auto *empty = detayLabel(dt("fatura_bulunamadi"), body, QStringLiteral("color: grey;"));
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
    }
    const QPointer<SiparisGoruntulePage> self(this);
    // The rows are made as widgets, one button per invoice, unlike the payment and instalment
    // lists, which are painted.
    for (const core::ServerRecord &invoice : m_notifier->faturalar) {
        const InvoiceRow row = invoiceRowOf(invoice);
        auto *button = new QPushButton(body);
        button->setObjectName(QStringLiteral("fatura_") + row.objectId);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        auto *layout = new QHBoxLayout(button);
        auto *texts = new QVBoxLayout;
        auto *first = new QHBoxLayout;
        first->addWidget(detayLabel(row.number, button, QStringLiteral("font-weight: 600;")));
        first->addWidget(
            detayLabel(row.typeBadge, button,
                       QStringLiteral("color: white; background: %1; border-radius: 4px; "
                                      "padding: 1px 4px; font-size: 10px;")
                           .arg(row.badgeColor.name())));
        first->addStretch();
        texts->addLayout(first);
        QString second = row.date;
        if (!row.statusLabel.isEmpty())
            second += QStringLiteral("  ") + row.statusLabel;
        texts->addWidget(
            detayLabel(second, button, QStringLiteral("color: grey; font-size: 11px;"), true));
        layout->addLayout(texts, 1);
        auto *amount = new QVBoxLayout;
        amount->addWidget(detayLabel(row.amount, button, QStringLiteral("font-weight: 700;")));
        amount->addWidget(detayLabel(QStringLiteral("TRY"), button,
                                     QStringLiteral("color: grey; font-size: 10px;")));
        layout->addLayout(amount);
        // A `QPushButton` takes its size hint from its own text and icon, not from a layout placed
        // inside it. Without this height the row would shrink to that of an empty button and
        // squeeze its labels.
        button->setMinimumHeight(56);
        // The id is copied into the handler, as `row` ends with this turn of the loop.
        const QString id = row.objectId;
        connect(button, &QPushButton::clicked, this, [self, id] {
            if (self)
                core::fireAndForget(self->openInvoice(id, dt("fis_fatura_duzenle")),
                                    "order invoice page");
        });
        column->addWidget(button);
    }
    return body;
}

// Must be called with an order present, since it is dereferenced at once. A missing key or creator
// name is shown as "-", while a creator that is not an object leaves its row out.
QWidget *SiparisGoruntulePage::buildSummary(QWidget *parent)
{
    auto *body = new QWidget(parent);
    body->setObjectName(QStringLiteral("siparisOzeti"));
    auto *column = new QVBoxLayout(body);
    const core::ServerRecord &order = *m_notifier->order;
    // Material icons, not emoji: a colour emoji is a bitmap the font decodes at every measure.
    const auto row = [body, column](const char *icon, const QString &value, const QString &css,
                                    const QString &name) {
        auto *line = new QHBoxLayout;
        line->addWidget(widget::iconLabel(QString::fromLatin1(icon), QColor(Qt::gray), 18, body));
        auto *text = detayLabel(value, body, css, true);
        text->setObjectName(name);
        line->addWidget(text, 1);
        column->addLayout(line);
        return text;
    };
    row("person", m_notifier->getCariName(), QStringLiteral("font-weight: 600;"),
        QStringLiteral("ozetCari"));
    const QString key = order.get(QStringLiteral("orderKey")).toString();
    // Shows at most the first 8 characters: "a1b2c3d4e5" reads "a1b2c3d4", and a shorter key is
    // shown whole.
    row("tag", key.isEmpty() ? QStringLiteral("-") : key.left(8), {},
        QStringLiteral("ozetAnahtar"));
    row("label", SiparisDetayNotifier::getTypeLabel(order.get(QStringLiteral("type"))), {},
        QStringLiteral("ozetTip"));
    row("calendar_today",
        SiparisDetayNotifier::formatDateTime(order.get(QStringLiteral("base_date"))), {},
        QStringLiteral("ozetTarih"));
    const QJsonValue creator = order.get(QStringLiteral("createduser"));
    if (creator.isObject()) {
        const QString name = creator.toObject().value(QStringLiteral("nameSurname")).toString();
        row("person_add", name.isEmpty() ? QStringLiteral("-") : name, {},
            QStringLiteral("ozetOlusturan"));
    }
    column->addWidget(new widget::SDivider(body));
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(detayLabel(QStringLiteral("# ") + dt("id"), body));
    auto *id =
        detayLabel(order.objectId(), body,
                   QStringLiteral("color: grey; font-family: monospace; font-size: 11px;"), true);
    id->setObjectName(QStringLiteral("siparisId"));
    idRow->addWidget(id, 1);
    auto *copy = new QPushButton(body);
    copy->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("content_copy"), QColor(Qt::gray), 18));
    copy->setObjectName(QStringLiteral("idKopyala"));
    copy->setToolTip(dt("id_kopyala"));
    copy->setFlat(true);
    // The handler keeps its own copy of the id, because a reload can replace the notifier's order
    // while this button still exists.
    const QString objectId = order.objectId();
    connect(copy, &QPushButton::clicked, this, [objectId] {
        QGuiApplication::clipboard()->setText(objectId);
        core::MessageDialog::show(QVariant(dt("id_kopyalandi")), core::MessageDialogType::success);
    });
    idRow->addWidget(copy);
    column->addLayout(idRow);
    return body;
}

// ---- flows -------------------------------------------------------------------------------------

QCoro::Task<> SiparisGoruntulePage::reload()
{
    co_await m_notifier->load();
}

// Asks for confirmation, sends the new state and loads the order again. The page itself does not
// change the line's record, so what is shown afterwards comes from the load.
QCoro::Task<> SiparisGoruntulePage::changeLineState(QString lineId, bool excluded)
{
    QPointer<SiparisGoruntulePage> self = this;
    const bool confirmed = co_await m_seams.confirm(this);
    if (!self || !confirmed)
        co_return;
    // Loading hides the content, and with it the painted buttons, so the same line cannot be
    // clicked again while the request runs.
    m_notifier->setLoadingStatus(true);
    const auto call = m_seams.lineState;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitCall(this, [call, lineId, excluded] { return call(lineId, excluded); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!self)
        co_return;
    if (outcome.ok())
        core::MessageDialog::show(QVariant(dt("islem_tamamlandi")),
                                  core::MessageDialogType::success);
    else
        core::MessageDialog::show(QVariant(outcome.failureNotice()));
    // Loads after a failure as well as after a success, so the lines show the state the load
    // returns and not the one the user asked for.
    co_await m_notifier->load();
}

namespace siparis_detay {
// The document type chooser: each button closes the dialog with its type.
class BelgeTuruDialog final : public core::OverlayDialog
{
public:
    // The three buttons send "retail", "paper" and "eInvoice". The type is also the button's
    // object name, and it reaches the invoice call unchanged, so these words are part of the
    // request and not display text.
    explicit BelgeTuruDialog(QWidget *window)
        : core::OverlayDialog(window, true)
    {
        setObjectName(QStringLiteral("belgeTuruDialog"));
        cardLayout()->addWidget(detayLabel(dt("fis_fatura_olustur"), card(),
                                           QStringLiteral("font-size: 16px; font-weight: 600;")));
        for (const auto &[key, type] :
             {std::pair{"fis", "retail"}, std::pair{"kagit_fatura", "paper"},
              std::pair{"e_fatura", "eInvoice"}}) {
            auto *choice = new QPushButton(dt(key), card());
            choice->setObjectName(QString::fromLatin1(type));
            const QString value = QString::fromLatin1(type);
            connect(choice, &QPushButton::clicked, this, [this, value] { closeWith(value); });
            cardLayout()->addWidget(choice);
        }
    }
};
} // namespace siparis_detay

// Creates an invoice for the order and then opens it. With an empty type the user is asked first;
// closing that dialog without a choice leaves the type empty and nothing is sent.
QCoro::Task<> SiparisGoruntulePage::invoiceFromOrder(QString documentType)
{
    QPointer<SiparisGoruntulePage> self = this;
    if (documentType.isEmpty()) {
        QPointer<siparis_detay::BelgeTuruDialog> dialog =
            new siparis_detay::BelgeTuruDialog(window());
        dialog->open();
        co_await widget::dialogFinished(dialog.data());
        // The dialog is a child of the window and can be destroyed with it during the wait, so it
        // is tested before its value is read.
        if (!dialog)
            co_return;
        documentType = dialog->value().toString();
        // Done before the page is tested, so the dialog is cleaned up even when the page has gone
        // meanwhile.
        dialog->deleteLater();
        if (!self || documentType.isEmpty())
            co_return;
    }
    m_notifier->setLoadingStatus(true);
    const auto call = m_seams.invoice;
    const QString id = m_siparisId;
    // The key is made outside the lambda, so if the lambda is run again for this request it sends
    // the same key and not a new one.
    const QString key = core::ApiRequest::newIdempotencyKey();
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(
        this, [call, documentType, id, key] { return call(documentType, id, key); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!self)
        co_return;
    // Loading ends before the result is examined, so the failure paths below leave a usable page
    // behind.
    m_notifier->setLoadingStatus(false);
    if (!outcome.ok()) {
        core::MessageDialog::show(QVariant(outcome.failureNotice()));
        co_return;
    }
    const QString invoiceId =
        outcome.result.result.toObject().value(QStringLiteral("objectId")).toString();
    // A call can succeed and still return no `objectId`. There is nothing to open then, so it is
    // reported like a failure and the order is not marked as changed.
    if (invoiceId.isEmpty()) {
        core::MessageDialog::show(QVariant(dt("fatura_olusturulamadi")));
        co_return;
    }
    // Marked before the invoice page opens: the invoice exists from here on, whatever the user
    // does on that page.
    m_notifier->markChanged();
    co_await openInvoice(invoiceId, std::nullopt);
}

// The order is loaded again when the invoice page closes, whatever it returns, because the invoice
// may have been edited there. The changed mark is left alone; `invoiceFromOrder` sets it itself.
QCoro::Task<> SiparisGoruntulePage::openInvoice(QString invoiceId, std::optional<QString> title)
{
    QPointer<SiparisGoruntulePage> self = this;
    co_await m_seams.openPage(new FaturaGoruntule(invoiceId), this, false, title);
    if (self)
        co_await m_notifier->load();
}

// The open balance is passed as the amount to collect. When nothing was booked the order is
// neither marked nor loaded again, as nothing about it has moved.
QCoro::Task<> SiparisGoruntulePage::collect()
{
    QPointer<SiparisGoruntulePage> self = this;
    if (!m_notifier->order)
        co_return;
    const bool booked = co_await m_seams.collect(this, m_notifier->order->fields(),
                                                 m_notifier->aciktaBakiyeAl(), m_siparisId);
    if (!self || !booked)
        co_return;
    m_notifier->markChanged();
    co_await m_notifier->load();
}

// Unlike `collect`, this loads the order again whatever the dialog answers, and it does not mark
// the order as changed.
QCoro::Task<> SiparisGoruntulePage::planInstalment()
{
    QPointer<SiparisGoruntulePage> self = this;
    if (!m_notifier->order)
        co_return;
    co_await m_seams.planInstalment(this, m_notifier->order->fields(),
                                    m_notifier->aciktaBakiyeAl());
    if (self)
        co_await m_notifier->load();
}

// Gives the amount, or nothing together with a reason in `message`, which may be null. Text that
// parses without a value is asked for again, text that does not parse gets the parser's message,
// and a negative amount is refused. Zero passes, so the credit in use can be set back to none.
std::optional<core::Money> SiparisGoruntulePage::readCredit(const QString &text, QString *message)
{
    const core::MoneyParse parsed = core::Money::parse(text.trimmed());
    if (!parsed.ok() || !parsed.value) {
        if (message)
            *message = parsed.ok() ? dt("tutar_giriniz") : parsed.message();
        return std::nullopt;
    }
    if (parsed.value->isNegative()) {
        if (message)
            *message = dt("tutar_sifirdan_kucuk_olamaz");
        return std::nullopt;
    }
    return parsed.value;
}

namespace {
// The wallet credit used on the order: the typed amount is read before anything is sent, and
// the dialog keeps its text and stays open with the message of a refusal.
class SanalKrediDialog final : public core::OverlayDialog
{
public:
    // `start` is the text the field opens with, and `call` sends the amount. The idempotency key
    // is made here, once per dialog, so pressing save again after a refusal sends the same key.
    SanalKrediDialog(QWidget *window, QString start,
                     std::function<QCoro::Task<core::RestResult>(QString text, QString key)> call)
        : core::OverlayDialog(window, true)
        , m_call(std::move(call))
        , m_key(core::ApiRequest::newIdempotencyKey())
    {
        setObjectName(QStringLiteral("sanalKrediDialog"));
        cardLayout()->addWidget(detayLabel(dt("sanal_kredi_kullanim"), card(),
                                           QStringLiteral("font-size: 16px; font-weight: 600;")));
        cardLayout()->addWidget(detayLabel(dt("kullanilan_sanal_kredi"), card()));
        m_field = new QLineEdit(start, card());
        m_field->setObjectName(QStringLiteral("krediTutari"));
        cardLayout()->addWidget(m_field);
        m_message =
            detayLabel(QString(), card(), QStringLiteral("color: %1;").arg(kDetayRedCss), true);
        m_message->setObjectName(QStringLiteral("krediMesaji"));
        m_message->hide();
        cardLayout()->addWidget(m_message);
        m_progress = new QProgressBar(card());
        m_progress->setRange(0, 0);
        m_progress->hide();
        cardLayout()->addWidget(m_progress);
        m_save = new QPushButton(dt("guncelle"), card());
        m_save->setObjectName(QStringLiteral("guncelle"));
        cardLayout()->addWidget(m_save, 0, Qt::AlignCenter);
        connect(m_save, &QPushButton::clicked, this,
                [this] { core::fireAndForget(save(), "order credit save"); });
    }
    QLineEdit *field() const { return m_field; }

    // Runs in three steps: read the amount, send it with the dialog locked, then close on success.
    // An amount that cannot be read ends at the first step with its message under the field and no
    // request.
    QCoro::Task<> save()
    {
        QString message;
        const std::optional<core::Money> amount =
            SiparisGoruntulePage::readCredit(m_field->text(), &message);
        if (!amount) {
            m_message->setText(message);
            m_message->show();
            co_return;
        }
        // Takes away the message of an earlier attempt, which would otherwise stay beside an
        // amount that is now accepted.
        m_message->hide();
        QPointer<SanalKrediDialog> self = this;
        // While the request runs the progress bar stands in for the save button, the field is
        // locked and the dialog cannot be dismissed. This keeps a second save from starting and
        // the dialog from closing before the answer is known.
        const core::SaveBusy busy{.set = [this](bool on) {
            m_progress->setVisible(on);
            m_save->setVisible(!on);
            m_field->setEnabled(!on);
            setDismissible(!on);
        }};
        const auto call = m_call;
        // The parsed amount is sent in its own notation, not the text as typed, so spaces around
        // it do not reach the request.
        const QString text = amount->toString();
        const QString key = m_key;
        QCoro::Task<std::optional<core::RestResult>> saving =
            core::awaitedSave(this, busy, [call, text, key] { return call(text, key); });
        const std::optional<core::RestResult> saved = co_await std::move(saving);
        // An empty result means the save did not go through. The dialog then stays open with the
        // typed text, ready for another try.
        if (!self || !saved)
            co_return;
        core::MessageDialog::show(QVariant(dt("kullanim_guncellendi")),
                                  core::MessageDialogType::success);
        // The `true` is the value `siparisCreditDialog` reads to decide whether the order has to
        // be loaded again.
        closeWith(true);
    }

private:
    std::function<QCoro::Task<core::RestResult>(QString, QString)> m_call;
    QString m_key;
    QLineEdit *m_field = nullptr;
    QLabel *m_message = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_save = nullptr;
};

// Opens the dialog, waits for its end and loads the order if the credit was saved. Both pointers
// are taken by value, so the coroutine keeps its own weak copies, and page and dialog may each
// vanish during the wait.
QCoro::Task<> siparisCreditDialog(QPointer<SiparisGoruntulePage> page,
                                  QPointer<SanalKrediDialog> dialog)
{
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    if (!dialog)
        co_return;
    // A dialog that was dismissed has no value, which reads as false, so the order is not loaded
    // for nothing.
    const bool saved = dialog->value().toBool();
    dialog->deleteLater();
    if (page && saved)
        co_await page->notifier().load();
}
} // namespace

// Returns the dialog already opened, or null when there is no order. The coroutine runs up to its
// first wait at once, so `open` has been called before this returns; the wait and the clean-up go
// on by themselves.
QWidget *SiparisGoruntulePage::openCreditDialog()
{
    if (!m_notifier->order)
        return nullptr;
    const std::optional<core::Money> used = m_notifier->orderMoney(QStringLiteral("usedCredit"));
    // An order without a readable credit starts the field at "0", not blank, so saving it
    // untouched is a valid amount.
    const QString start = used ? used->toString() : QStringLiteral("0");
    const auto call = m_seams.credit;
    const QString id = m_siparisId;
    QPointer<SanalKrediDialog> dialog = new SanalKrediDialog(
        window(), start, [call, id](QString text, QString key) { return call(text, id, key); });
    core::fireAndForget(siparisCreditDialog(this, dialog), "order credit dialog");
    return dialog;
}

QCoro::Task<> SiparisGoruntulePage::edit()
{
    QPointer<SiparisGoruntulePage> self = this;
    const QVariant saved = co_await m_seams.openPage(createSiparisDuzenlePage(m_siparisId), this,
                                                     false, dt("siparis_duzenle"));
    if (!self)
        co_return;
    // The edit page answers with some value when it saved and with none when it was left. The
    // value itself is not read, just whether there is one.
    if (saved.isValid() && !saved.isNull())
        m_notifier->markChanged();
    // Loaded in both cases, so the page shows the order as it stands after the editor closes.
    co_await m_notifier->load();
}

// Asks first, then leaves the cancelling to the notifier. Its failure arrives as an exception and
// not as a result, hence the `try`.
QCoro::Task<> SiparisGoruntulePage::cancelOrder()
{
    QPointer<SiparisGoruntulePage> self = this;
    const bool confirmed = co_await m_seams.confirm(this);
    if (!self || !confirmed)
        co_return;
    try {
        co_await m_notifier->siparisIptal();
        if (self)
            core::MessageDialog::show(QVariant(dt("siparis_iptal_edildi")),
                                      core::MessageDialogType::success);
    } catch (const std::exception &error) {
        // The technical reason goes to the log, even when the page has gone; the user gets a
        // general message instead.
        qWarning().noquote() << "Sipariş iptal edilemedi:" << error.what();
        if (self)
            core::MessageDialog::show(QVariant(dt("iptal_hatasi")));
    }
}

// The order is marked as changed as soon as the payment page closes, since this flow does not look
// at what that page returns. The page below may therefore refresh without need, but it does not
// miss a change.
QCoro::Task<> SiparisGoruntulePage::openPayment(QString paymentId)
{
    QPointer<SiparisGoruntulePage> self = this;
    co_await m_seams.openPage(finans::createPaymentDetailPage(paymentId, false), this, true,
                              std::nullopt);
    if (!self)
        co_return;
    m_notifier->markChanged();
    co_await m_notifier->load();
}

// Loads the order again when the instalment page closes, but leaves the changed mark as it was,
// unlike `openPayment`.
QCoro::Task<> SiparisGoruntulePage::openInstalment(QString instalmentId)
{
    QPointer<SiparisGoruntulePage> self = this;
    co_await m_seams.openPage(finans::createTaksitEditPage(instalmentId, false), this, true,
                              std::nullopt);
    if (self)
        co_await m_notifier->load();
}

// Lets other modules open the page by the order's id alone, as a plain `QWidget`. The calls and
// the parent are left to the constructor's defaults.
QWidget *createSiparisGoruntule(const QString &siparisId)
{
    return new SiparisGoruntulePage(siparisId);
}

} // namespace muhasebe
