/*
 * Draws one member's account statement: balances, an operations bar, the instalment schedule, the
 * ledger and its pager, in one scrolled column. The constructor builds the parts and ends in
 * rebuild(), which runs again at each change signal of the notifier and fills, shows or hides
 * them. Both tables hold row numbers and get their content from rowCells() or instalmentCells().
 * Clicks start detached coroutines that call a replaceable opener, wait for its dialog or page and
 * load the statement again where it may have changed. createHesapExtresiPage() sets the openers
 * before start() begins the first load.
 */
#include "module/finans/view/page/hesap_extresi_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "module/finans/notifier/page/hesap_extresi_notifier.h"
#include "module/finans/view/page/extre_row_detail.h"
#include "page/manager.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace finans {

using core::Lang;
using statement::StatementRow;

namespace {

const QColor extrePageGreen(0x2e, 0x7d, 0x32);

// yetkiHatasi() answers with an error when the right is missing, so no error means allowed. The
// key is looked up in the "finans" module.
bool extreAllowed(const char *key)
{
    return !core::AccountService::yetkiHatasi(QStringLiteral("finans"), QString::fromLatin1(key));
}

// A text in the ledger; struck through with a red line when the row is cancelled.
QLabel *extreLabel(const QString &text, int pixelSize, int weight, const QColor &color, bool struck)
{
    // The last argument is empty unless the text is struck, so one style string serves both looks.
    // The strike is drawn in the text's own colour, so it is red only where the caller passes the
    // error colour.
    auto *label = new QLabel(text);
    label->setStyleSheet(
        QStringLiteral("font-size:%1px;font-weight:%2;color:%3;%4")
            .arg(pixelSize)
            .arg(weight)
            .arg(widget::cssColor(color),
                 struck ? QStringLiteral("text-decoration:line-through;") : QString()));
    return label;
}

// Takes over the layout: addLayout() makes it part of the new box, and the widgets in it become
// the box's children. That is why callers can create their labels and buttons without a parent.
QWidget *extreCentred(QLayout *content)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(0);
    row->addStretch(1);
    row->addLayout(content);
    row->addStretch(1);
    return box;
}

// Gives the cell its text in any case and adds a widget only where colours, strikes or several
// lines need one. Two lines "100" and "120" become a text with a line break between them plus a
// column of two labels.
widget::TableCell extreAmountTableCell(const statement::AmountCell &cell)
{
    widget::TableCell table{QString(), {}, Qt::AlignCenter, {}};
    QStringList texts;
    for (const statement::AmountLine &line : cell.lines)
        texts.append(line.text);
    table.text = texts.join(u'\n');
    if (cell.isEmpty())
        return table;
    // A single plain line looks the same when the table paints the text itself, so no widget is
    // made for it.
    if (cell.lines.size() == 1 && cell.lines.first().role == statement::AmountRole::Plain)
        return table;
    // The factory below runs after this function has returned, so it needs a copy of the lines and
    // not a reference into cell.
    const QList<statement::AmountLine> lines = cell.lines;
    table.widget = [lines]() -> QWidget * {
        const tmpl::ColorScheme &colors = tmpl::getColors();
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        for (const statement::AmountLine &line : lines) {
            QLabel *label = nullptr;
            // Net is struck in the normal text colour and Gross stays unstruck in bold red, so a
            // strike alone does not mark a cancelled row; the red strike of Cancelled does.
            switch (line.role) {
            case statement::AmountRole::Plain:
                label = extreLabel(line.text, 13, 400, colors.onSurface, false);
                break;
            case statement::AmountRole::Cancelled:
                label = extreLabel(line.text, 13, 400, colors.error, true);
                break;
            case statement::AmountRole::Net:
                label = extreLabel(line.text, 12, 400, colors.onSurface, true);
                break;
            case statement::AmountRole::Gross:
                label = extreLabel(line.text, 10, 700, colors.error, false);
                break;
            }
            label->setObjectName(QStringLiteral("extreAmountLine"));
            // The role stays readable on the label as a number, so a line can be told apart
            // without looking at its style.
            label->setProperty("role", int(line.role));
            label->setAlignment(Qt::AlignCenter);
            column->addWidget(label, 0, Qt::AlignHCenter);
        }
        QWidget *box = extreCentred(column);
        box->setObjectName(QStringLiteral("extreAmountCell"));
        return box;
    };
    return table;
}

// The creator's name on at most two lines: broken at the blank nearest the middle.
QString extreTwoLines(const QString &name, const QFontMetrics &metrics, int width)
{
    // A name that fits, or that has no blank to break at, is returned as it is. The second test
    // also ensures that the loop below finds a position, so best is never -1 when it is used as an
    // index.
    if (metrics.horizontalAdvance(name) <= width || !name.contains(u' '))
        return name;
    const int middle = int(name.size()) / 2;
    int best = -1;
    for (int i = 0; i < name.size(); ++i) {
        // For "ab cd efgh" the middle is 10 / 2 = 5 and the blanks are at 2 and 5, so the break
        // comes at 5: "ab cd" over "efgh". In a tie the earlier blank stays, because only a
        // strictly nearer one replaces it.
        if (name.at(i) == u' ' && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    }
    QString broken = name;
    broken[best] = u'\n';
    return broken;
}

// Finishes at once and shows nothing, so openEdit() can wait for the payment opener without a
// special case.
QCoro::Task<> extreOpenNothing(QString)
{
    co_return;
}

// Answers false for "nothing changed", which makes openInstalment() skip its reload.
QCoro::Task<bool> extreOpenNoInstalment(QString)
{
    co_return false;
}

QCoro::Task<> extreOpenNoCollection()
{
    co_return;
}

// Takes row and symbol by value, since the coroutine goes on after its caller's arguments are
// gone. The wait ends when the order page does, and openEdit() relies on that to reload
// afterwards.
QCoro::Task<> extreOpenOrderPage(QWidget *context, StatementRow row, QString symbol)
{
    core::PageOptions options;
    options.noAppBar = true;
    QCoro::Task<QVariant> shown =
        core::Manager::openExtrenalPage(new SiparisGoruntulePage(row, symbol), context, options);
    co_await std::move(shown);
}

QCoro::Task<> extreOpenProfile(QWidget *context, QString userId, QString name)
{
    QCoro::Task<QVariant> shown = core::Manager::openProfilePage(context, userId, name);
    co_await std::move(shown);
}

// ---- operations bar and schedule helpers ----------------------------------------------------

bool extreAllowedIn(const char *module, const char *key)
{
    // The same test as extreAllowed() with the module chosen by the caller, because the sale and
    // purchase buttons ask for rights in "muhasebe".
    return !core::AccountService::yetkiHatasi(QString::fromLatin1(module),
                                              QString::fromLatin1(key));
}

const QColor extreBarBrown(0x79, 0x55, 0x48);
const QColor extreBarBlue(0x15, 0x65, 0xc0);
const QColor extreVadeOrange(0xef, 0x6c, 0x00);

// Normal decides more than the colour: buttons of that tone are drawn in the theme's text colour
// and are the ones without bold text.
enum class ExtreBarTone { Brown, Green, Red, Blue, Normal };

// One button of the operations bar, in bar order. No permission: shown to everybody.
struct ExtreBarEntry
{
    // The object name, the translated text and the choice of the opener all go by this key, so it
    // has to match the names tested in updateOperationsBar() and runBarOperation().
    const char *key;
    // Null together with permission, and read only when a permission is set.
    const char *module;
    const char *permission;
    const char *icon;
    ExtreBarTone tone;
};

// "borclandir" and "alacaklandir" share one right and one opener and differ in the direction that
// runBarOperation() passes. A new row also needs a branch in updateOperationsBar(), or its button
// stays hidden.
const ExtreBarEntry extreBarEntries[] = {
    {"cuzdandan_islemleri", nullptr, nullptr, "account_balance_wallet", ExtreBarTone::Brown},
    {"bakiye_ekle_cikar", "finans", "st_add_payment", "add", ExtreBarTone::Green},
    {"borclandir", "finans", "borclandirAlacaklandir", "arrow_upward", ExtreBarTone::Red},
    {"alacaklandir", "finans", "borclandirAlacaklandir", "arrow_downward", ExtreBarTone::Blue},
    {"bakiye_vadelendir", "finans", "st_cretate_order_taksit", "edit_calendar",
     ExtreBarTone::Normal},
    {"yeni_satis", "muhasebe", "satisKaydet", "inventory_2", ExtreBarTone::Normal},
    {"yeni_alim", "muhasebe", "alisKaydet", "view_in_ar", ExtreBarTone::Normal},
};

const ExtreBarEntry *extreBarEntry(const QString &key)
{
    for (const ExtreBarEntry &entry : extreBarEntries) {
        if (key == QLatin1String(entry.key))
            return &entry;
    }
    return nullptr;
}

// Whether the user may use the bar's button `key` (a key the bar does not know: no).
bool extreBarPermitted(const QString &key)
{
    const ExtreBarEntry *entry = extreBarEntry(key);
    // The lookup comes first, so an unknown key ends as not permitted. A null permission then
    // settles the answer as allowed before the module is read.
    return entry && (!entry->permission || extreAllowedIn(entry->module, entry->permission));
}

// Brown, green and blue are fixed colours. Red and the normal tone come from the theme at the time
// of the call, which is when the bar is built.
QColor extreBarColor(ExtreBarTone tone)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    switch (tone) {
    case ExtreBarTone::Brown:
        return extreBarBrown;
    case ExtreBarTone::Green:
        return extrePageGreen;
    case ExtreBarTone::Red:
        return colors.error;
    case ExtreBarTone::Blue:
        return extreBarBlue;
    case ExtreBarTone::Normal:
        break;
    }
    return colors.onSurface;
}

// A flat button of the bar: a 14 px icon, 5 px, then the label shrunk to fit on two lines.
class ExtreBarButton final : public QAbstractButton
{
public:
    // The text is set on the button but shown by the child label, which can shrink and wrap. The
    // button's own painting draws nothing except the background.
    ExtreBarButton(const QString &key, const QString &icon, const QColor &color, bool bold,
                   QWidget *parent)
        : QAbstractButton(parent)
        , m_color(color)
    {
        setObjectName(QStringLiteral("extreBar_") + key);
        setText(Lang::txt(key));
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the button when the mouse enters or leaves it; paintEvent() decides by
        // underMouse() and depends on that.
        setAttribute(Qt::WA_Hover);
        setMinimumHeight(44);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 8, 4);
        row->setSpacing(5);
        QLabel *glyph = widget::iconLabel(icon, color, 14, this);
        // Mouse events pass through the icon and the label straight to the button, so the whole
        // area presses as one.
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(glyph, 0, Qt::AlignVCenter);
        auto *label = new widget::ShrinkLabel(text(), this);
        label->setObjectName(QStringLiteral("extreBarLabel"));
        label->setFontSizeRange(9, 16);
        label->setMaxLines(2);
        label->setWeight(bold ? 700 : 500);
        label->setColor(color);
        label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // At rest there is no background. Hovering tints it with an opacity of 0.08, and pressing
        // doubles that to 0.16.
        if (!underMouse() && !isDown())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(widget::style::withOpacity(m_color, isDown() ? 0.16 : 0.08));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }

private:
    QColor m_color;
};

// How an instalment line is drawn for its status.
struct ExtreVadeLook
{
    QString icon;
    QColor iconColor;
    bool struck = false;
    bool bold = false;
};

// The braces hold icon, icon colour, struck and bold in that order: only Cancelled is struck and
// only Overdue is bold. Pending leaves the switch and takes the last return, as would a value
// outside the enum.
ExtreVadeLook extreVadeLook(statement::InstalmentStatus status)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    switch (status) {
    case statement::InstalmentStatus::Cancelled:
        return {QStringLiteral("delete"), colors.error, true, false};
    case statement::InstalmentStatus::Paid:
        return {QStringLiteral("check_circle_outline"), extrePageGreen, false, false};
    case statement::InstalmentStatus::Overdue:
        return {QStringLiteral("warning"), extreVadeOrange, false, true};
    case statement::InstalmentStatus::Pending:
        break;
    }
    return {QStringLiteral("timer"), colors.onSurface, false, false};
}

// Fixed names for the status cell's text and its "status" property. They are not translated, so
// they read the same in each language.
const char *extreVadeStatusName(statement::InstalmentStatus status)
{
    switch (status) {
    case statement::InstalmentStatus::Cancelled:
        return "cancelled";
    case statement::InstalmentStatus::Paid:
        return "paid";
    case statement::InstalmentStatus::Overdue:
        return "overdue";
    case statement::InstalmentStatus::Pending:
        break;
    }
    return "pending";
}

// A text of a schedule line in its status's style: struck in red when cancelled, bold when
// overdue.
QLabel *extreVadeText(const QString &text, const ExtreVadeLook &look)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QLabel *label = extreLabel(text, 13, look.bold ? 700 : 400,
                               look.struck ? colors.error : colors.onSurface, look.struck);
    label->setObjectName(QStringLiteral("extreVadeText"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Created without a parent; the layout of the cell it is put into takes it over.
QToolButton *extreVadeIconButton(const QString &icon, const QColor &color, const char *name)
{
    auto *button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(tmpl::MaterialIcon::icon(icon, color, 20));
    button->setIconSize(QSize(20, 20));
    return button;
}

} // namespace

// Sets the five openers that ledger and schedule rows call for: order and profile open real pages,
// the other three finish without showing anything. The openers of the bar and of instalment
// payments are not assigned here, and their buttons appear only once a caller has supplied them.
HesapExtresiOpeners HesapExtresiOpeners::defaults()
{
    HesapExtresiOpeners openers;
    openers.payment = [](QWidget *, QString id) { return extreOpenNothing(std::move(id)); };
    openers.instalment = [](QWidget *, QString id) { return extreOpenNoInstalment(std::move(id)); };
    openers.collectForOrder = [](QWidget *, core::ServerRecord, core::Money, QString) {
        return extreOpenNoCollection();
    };
    openers.order = &extreOpenOrderPage;
    openers.profile = &extreOpenProfile;
    return openers;
}

// ---- pager --------------------------------------------------------------------------------

ExtrePager::ExtrePager(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("extrePager"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
}

// A negative count is taken as 0. The fixed width grows with the count, which lets the scroll area
// around the pager reach all the numbers. current is not checked: a page outside the range just
// leaves no number highlighted.
void ExtrePager::setPages(int count, int current)
{
    m_count = qMax(0, count);
    m_current = current;
    setFixedWidth(qMax(1, m_count * kCellWidth));
    update();
}

// Pages count from 1 and cells from 0. Of 5 pages, page 2 starts at 1 * kCellWidth. Right to left
// it starts at width() - 2 * kCellWidth, which is 3 cells from the left edge.
QRect ExtrePager::pageRect(int page) const
{
    const int index = page - 1;
    const int x = layoutDirection() == Qt::RightToLeft ? width() - (index + 1) * kCellWidth
                                                       : index * kCellWidth;
    return QRect(x, 0, kCellWidth, kHeight);
}

QSize ExtrePager::sizeHint() const
{
    return QSize(qMax(1, m_count * kCellWidth), kHeight);
}

void ExtrePager::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QRect exposed = event->rect();
    // Only the numbers in the exposed strip are drawn.
    int first = 1;
    int last = m_count;
    if (layoutDirection() == Qt::RightToLeft) {
        // Right to left, the distance from the right edge decides the page, so the right end of
        // the strip gives the first page and its left end the last.
        first = qMax(1, (width() - exposed.right() - 1) / kCellWidth + 1);
        last = qMin(m_count, (width() - exposed.left()) / kCellWidth + 1);
    } else {
        // A strip from kCellWidth to 3 * kCellWidth - 1 gives first = 1 + 1 = 2 and last = 2 + 1 =
        // 3. The clamps matter when the strip is wider than the numbers.
        first = qMax(1, exposed.left() / kCellWidth + 1);
        last = qMin(m_count, exposed.right() / kCellWidth + 1);
    }
    QFont plain = widget::style::font(14, 500);
    QFont bold = widget::style::font(15, 700);
    for (int page = first; page <= last; ++page) {
        const bool current = page == m_current;
        painter.setFont(current ? bold : plain);
        painter.setPen(current ? colors.primary : colors.onSecondary);
        painter.drawText(pageRect(page), Qt::AlignCenter, QString::number(page));
    }
}

void ExtrePager::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // A press that is dragged off the pager and released outside does not count as a tap.
    if (!rect().contains(at))
        return;
    // The - 1 keeps the cell borders right. With 5 pages right to left, page 1 begins at x = 4 *
    // kCellWidth, and (5 * kCellWidth - 1 - 4 * kCellWidth) / kCellWidth is 0, page 1. Without it
    // the result would be 1, the neighbouring page.
    const int index = layoutDirection() == Qt::RightToLeft ? (width() - 1 - at.x()) / kCellWidth
                                                           : at.x() / kCellWidth;
    // Without pages the widget is still 1 px wide, and the upper bound keeps a tap on that pixel
    // silent.
    if (index >= 0 && index < m_count)
        emit pageTapped(index + 1);
}

// ---- page ---------------------------------------------------------------------------------

UserHesapExtre::UserHesapExtre(core::ServerRecord member, UserHesapHareketNotifier *notifier,
                               QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_notifier(notifier ? notifier : new UserHesapHareketNotifier)
    , m_openers(HesapExtresiOpeners::defaults())
{
    // The page owns its notifier, including one that was passed in. It is deleted with the page,
    // so a caller must not keep using it for longer than that.
    m_notifier->setParent(this);
    setObjectName(QStringLiteral("userHesapExtre"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPointer<UserHesapExtre> self = this;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("extreScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The body is as wide as the view and cannot be scrolled sideways, so the grids and tables
    // have to cope with a narrow page themselves.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    outer->addWidget(m_scroll);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("extreBody"));
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(12, 12, 12, 12);
    m_column->setSpacing(0);
    // buildOperationsBar() and buildSchedule() find the body through m_scroll->widget(), so it has
    // to be set before they run.
    m_scroll->setWidget(body);

    // Header: the balances in one grid row.
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("extreHeader"));
    auto *grid = new widget::ResponsiveGridLayout(header);
    grid->setGutters(12, 12);
    // Builds the caption and the value of one figure. The value comes back through the reference
    // but is not laid out yet, because the balance shares its line with the refresh button. Each
    // caller therefore adds its value to the returned column itself.
    const auto figureCell = [&](const char *key, QLabel *&value, int valueSize) {
        auto *cell = new QWidget(header);
        auto *cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(8, 4, 8, 4);
        cellColumn->setSpacing(4);
        auto *label = widget::textLabel(Lang::txt(QString::fromLatin1(key)), 14, false,
                                        widget::style::withOpacity(colors.onSurface, 0.7), cell);
        label->setAlignment(widget::lineStart());
        cellColumn->addWidget(label);
        value = widget::textLabel(QString(), valueSize, true, colors.onSurface, cell);
        value->setObjectName(QStringLiteral("extreFigure_") + QString::fromLatin1(key));
        value->setAlignment(widget::lineStart());
        return std::pair{cell, cellColumn};
    };
    auto [balanceCell, balanceColumn] = figureCell("bakiye", m_balance, 24);
    auto *balanceRow = new QHBoxLayout;
    balanceRow->setSpacing(6);
    balanceRow->addWidget(m_balance);
    m_refresh = new QToolButton(balanceCell);
    m_refresh->setObjectName(QStringLiteral("extreRefresh"));
    m_refresh->setAutoRaise(true);
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setToolTip(Lang::txt(QStringLiteral("yenile")));
    m_refresh->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colors.primary, 22));
    m_refresh->setIconSize(QSize(22, 22));
    // The user's refresh asks explicitly for the balance to be calculated as well, as does the
    // retry on the error panel.
    connect(m_refresh, &QToolButton::clicked, this, [self] {
        if (self)
            self->reload(true);
    });
    balanceRow->addWidget(m_refresh);
    balanceRow->addStretch(1);
    balanceColumn->addLayout(balanceRow);
    // Without the right to the wallet the balance takes over its room: from md up the spans are 3
    // + 3 + 3 + 3 or 6 + 3 + 3, 12 in both cases. No wallet label is made then, so m_wallet has to
    // be tested before use.
    const bool walletShown = extreAllowed("st_cuzdan_page");
    grid->addWidget(balanceCell, widget::GridSpan{.xs = 12, .sm = 12, .md = walletShown ? 3 : 6});
    auto [instalmentCell, instalmentColumn] = figureCell("kalan_taksit", m_instalments, 18);
    instalmentColumn->addWidget(m_instalments);
    grid->addWidget(instalmentCell, widget::GridSpan{.xs = 6, .sm = 6, .md = 3});
    auto [debtCell, debtColumn] = figureCell("toplam_borc", m_debt, 18);
    debtColumn->addWidget(m_debt);
    grid->addWidget(debtCell, widget::GridSpan{.xs = 6, .sm = 6, .md = 3});
    if (walletShown) {
        auto [walletCell, walletColumn] = figureCell("sanal_cuzdan_kredisi", m_wallet, 18);
        walletColumn->addWidget(m_wallet);
        grid->addWidget(walletCell, widget::GridSpan{.xs = 12, .sm = 12, .md = 3});
    }
    auto *headerBox = new widget::SContentPrimaryContainer(header, {}, body);
    headerBox->setObjectName(QStringLiteral("extreHeaderBox"));
    m_column->addWidget(headerBox);

    // The operations bar right under the header, the instalment schedule under it, then the
    // progress bar while loading.
    buildOperationsBar();
    buildSchedule();
    m_column->addSpacing(7);
    m_progress = widget::busyBar(QStringLiteral("extreProgress"), body, widget::kNativeBusyBar);
    m_progress->setFixedHeight(3);
    // The slot keeps its 3 px while the bar inside is hidden, so the column below does not jump
    // when a load begins or ends.
    auto *progressSlot = new QWidget(body);
    progressSlot->setFixedHeight(3);
    auto *progressRow = new QVBoxLayout(progressSlot);
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressRow->addWidget(m_progress);
    m_column->addWidget(progressSlot);
    m_column->addSpacing(10);

    // The notice over the kept rows.
    m_notice = new QFrame(body);
    m_notice->setObjectName(QStringLiteral("extreFailureNotice"));
    // The id selector keeps the background and the border to the frame itself; a bare style would
    // be passed on to the labels inside it.
    m_notice->setStyleSheet(
        QStringLiteral("#extreFailureNotice{background:%1;border:1px solid %2;border-radius:8px;}")
            .arg(widget::cssColor(widget::style::withOpacity(colors.error, 0.08)),
                 widget::cssColor(widget::style::withOpacity(colors.error, 0.4))));
    auto *noticeRow = new QHBoxLayout(m_notice);
    noticeRow->setContentsMargins(12, 8, 12, 8);
    noticeRow->setSpacing(10);
    noticeRow->addWidget(
        widget::iconLabel(QStringLiteral("error_outline"), colors.error, 22, m_notice));
    m_noticeText = widget::textLabel(QString(), 14, false, colors.error, m_notice);
    m_noticeText->setObjectName(QStringLiteral("extreFailureText"));
    m_noticeText->setWordWrap(true);
    m_noticeText->setAlignment(widget::lineStart());
    noticeRow->addWidget(m_noticeText, 1);
    auto *retry = widget::flatButton(Lang::txt(QStringLiteral("tekrar_dene")), colors.error,
                                     colors.onError, m_notice, QStringLiteral("refresh"));
    retry->setObjectName(QStringLiteral("extreNoticeRetry"));
    connect(retry, &QPushButton::clicked, this, [self] {
        if (self)
            self->reload();
    });
    noticeRow->addWidget(retry);
    // Stays hidden until rebuild() finds a failed load with the rows of an earlier one still on
    // show.
    m_notice->hide();
    auto *noticeInset = new QHBoxLayout;
    noticeInset->setContentsMargins(10, 0, 10, 10);
    noticeInset->addWidget(m_notice);
    m_column->addLayout(noticeInset);

    // The place for the error of a failed first load. It is empty until showError() puts the view
    // and its retry button into it.
    m_errorPanel = new QWidget(body);
    m_errorPanel->setObjectName(QStringLiteral("extreErrorPanel"));
    m_errorColumn = new QVBoxLayout(m_errorPanel);
    m_errorColumn->setContentsMargins(0, 0, 0, 0);
    m_errorPanel->hide();
    m_column->addWidget(m_errorPanel);

    // The ledger, for users who may see it.
    if (extreAllowed("st_profile_report_page")) {
        const auto head = [](const QString &text, Qt::Alignment alignment) {
            return widget::TableCell{text, widget::TextStyle{13, 700, QColor()}, alignment, {}};
        };
        const Qt::Alignment centre = Qt::AlignCenter;
        // The headers, both width lists and the cells appended in rowCells() must agree in number
        // and order: creator, date, description, wallet, debit, credit, balance and actions.
        const QList<widget::TableCell> headers{
            head(Lang::txt(QStringLiteral("olusturan")), centre),
            head(Lang::txt(QStringLiteral("tarih")), centre),
            head(Lang::txt(QStringLiteral("aciklama")), Qt::AlignLeading | Qt::AlignVCenter),
            head(Lang::txt(QStringLiteral("cuzdan")), centre),
            head(Lang::txt(QStringLiteral("borc")) + QStringLiteral(" (-)"), centre),
            head(Lang::txt(QStringLiteral("alacak")) + QStringLiteral(" (+)"), centre),
            head(Lang::txt(QStringLiteral("bakiye")), centre),
            head(QString(), centre)};
        const QList<widget::TableSize> wide{100, 120, widget::TableSize(0, 200), 100, 130, 130,
                                            130, 80};
        // Differs from the wide list in the description column alone and adds up to 990.
        const QList<widget::TableSize> narrow{100, 120, 200, 100, 130, 130, 130, 80};
        m_ledger = new QWidget(body);
        auto *ledgerColumn = new QVBoxLayout(m_ledger);
        ledgerColumn->setContentsMargins(0, 0, 0, 0);
        m_table = new widget::ResponsiveTable(
            wide, headers, {}, narrow,
            [self](QWidget *, const QVariant &item, int) -> QList<widget::TableCell> {
                if (!self)
                    return {};
                return self->rowCells(item.toInt());
            },
            {}, m_ledger);
        m_table->setObjectName(QStringLiteral("extreTable"));
        ledgerColumn->addWidget(m_table);
        auto *ledgerBox = new widget::SContentPrimaryContainer(m_ledger, {}, body);
        ledgerBox->setObjectName(QStringLiteral("extreLedgerBox"));
        m_column->addWidget(ledgerBox);
    }

    // The pager on a raised panel in the secondary colour.
    m_pagerPanel = new QFrame(body);
    m_pagerPanel->setObjectName(QStringLiteral("extrePagerPanel"));
    m_pagerPanel->setStyleSheet(
        QStringLiteral("#extrePagerPanel{background:%1;border-radius:20px;}")
            .arg(widget::cssColor(colors.secondary)));
    auto *pagerRow = new QVBoxLayout(m_pagerPanel);
    pagerRow->setContentsMargins(12, 0, 12, 0);
    auto *pagerScroll = new QScrollArea(m_pagerPanel);
    pagerScroll->setObjectName(QStringLiteral("extrePagerScroll"));
    pagerScroll->setFrameShape(QFrame::NoFrame);
    pagerScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pagerScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pagerScroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    // The viewport is a widget with a background of its own, so it needs the transparent style
    // too, or it would cover the colour of the panel.
    pagerScroll->viewport()->setStyleSheet(QStringLiteral("background:transparent;"));
    // Taller than the pager by 12, because the horizontal scroll bar appears under the numbers
    // when they do not fit the width.
    pagerScroll->setFixedHeight(ExtrePager::kHeight + 12);
    m_pager = new ExtrePager;
    pagerScroll->setWidget(m_pager);
    pagerScroll->setAlignment(Qt::AlignCenter);
    pagerRow->addWidget(pagerScroll);
    // showPage() runs detached from the tap; its effect comes back to the page through the
    // notifier's change signal.
    connect(m_pager, &ExtrePager::pageTapped, this, [self](int page) {
        if (self)
            core::fireAndForget(self->m_notifier->showPage(page), "statement page");
    });
    m_column->addSpacing(20);
    auto *pagerInset = new QHBoxLayout;
    pagerInset->setContentsMargins(10, 0, 10, 0);
    pagerInset->addWidget(m_pagerPanel);
    m_column->addLayout(pagerInset);
    m_pagerPanel->hide();
    m_column->addStretch(1);

    // Connected only when all parts exist, because rebuild() writes to them without a null test,
    // apart from the wallet and the ledger. The direct call after it draws the state before the
    // first load.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &UserHesapExtre::rebuild);
    rebuild();
}

UserHesapExtre::~UserHesapExtre() = default;

// Kept out of the constructor, so a caller can set the openers before the first load is under way.
void UserHesapExtre::start()
{
    core::fireAndForget(m_notifier->init(m_member), "statement first load");
}

// Returns at once. The outcome, rows or failure, arrives through the change signal and rebuild().
void UserHesapExtre::reload(bool calculateBalance)
{
    core::fireAndForget(m_notifier->load(calculateBalance), "statement load");
}

// Null for an unknown key, and for the wallet figure when the user has no right to see it.
QLabel *UserHesapExtre::headerValue(const QString &key) const
{
    if (key == QLatin1String("bakiye"))
        return m_balance;
    if (key == QLatin1String("kalan_taksit"))
        return m_instalments;
    if (key == QLatin1String("toplam_borc"))
        return m_debt;
    if (key == QLatin1String("sanal_cuzdan_kredisi"))
        return m_wallet;
    return nullptr;
}

// Brings the page in line with the notifier and can be called at any time, also before the first
// load. The figures are set on each call; the schedule is filled only while it is shown, and the
// ledger only when the data version has moved.
void UserHesapExtre::rebuild()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const statement::StatementPage &page = m_notifier->statement();
    const QString symbol = m_notifier->getCurrencyIcon();

    // Setting a style sheet replaces the former one, so size and weight are repeated although only
    // the colour changes with the side of the balance.
    const auto figure = [](QLabel *label, int size, const QString &text, const QColor &color) {
        label->setText(text);
        label->setStyleSheet(QStringLiteral("font-size:%1px;font-weight:700;color:%2;")
                                 .arg(size)
                                 .arg(widget::cssColor(color)));
    };
    const auto balance = [&](QLabel *label, int size, core::Money amount) {
        const tmpl::BalanceFigure shown = tmpl::Template::memberBalance(amount, symbol);
        figure(label, size, shown.text,
               tmpl::Template::balanceColor(shown.side, colors.onSurface, colors.surface));
    };
    balance(m_balance, 24, page.guncelBakiye);
    figure(m_instalments, 18, statement::moneyText(page.gelecekVadeToplami, symbol),
           colors.onSurface);
    figure(m_debt, 18, statement::debtText(page.burutBakiye, symbol), colors.onSurface);
    if (m_wallet)
        balance(m_wallet, 18, page.sanalCuzdanBakiye);

    const bool loading = m_notifier->isLoading();
    m_progress->setVisible(loading);
    // The schedule is drawn from the rows held, so it waits for the load that may change them.
    // Its place is kept meanwhile: a long schedule sits above the ledger, and the column
    // shrinking under the view would throw a user who turned a page back into the schedule.
    QSizePolicy schedulePolicy = m_schedule->sizePolicy();
    // This gives three states: hidden without a place during the first load, hidden with its place
    // kept during later loads, and shown once a load is over.
    schedulePolicy.setRetainSizeWhenHidden(loading && m_notifier->hasLoaded());
    m_schedule->setSizePolicy(schedulePolicy);
    m_schedule->setVisible(m_notifier->hasLoaded() && !loading);
    // isHidden() reports the choice made in the line above. isVisible() would also be false while
    // a parent is not shown yet, and the schedule would then stay empty.
    if (!m_schedule->isHidden())
        rebuildSchedule();

    const std::optional<core::RestResult> &failure = m_notifier->loadFailure();
    // A failure has two faces. Without rows from an earlier load it takes the error panel and
    // hides the ledger; with such rows it is a notice above them, and they stay readable.
    const bool firstFailed = failure && !m_notifier->hasLoaded();
    m_notice->setVisible(failure && m_notifier->hasLoaded());
    if (failure)
        m_noticeText->setText(
            failure->messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu"))));
    // The panel leaves while a retry is running and comes back if the retry fails as well. The
    // view inside it is created the first time it is needed.
    if (firstFailed && !loading) {
        if (!m_errorView)
            showError();
        m_errorPanel->show();
    } else {
        m_errorPanel->hide();
    }
    // The parent is switched rather than the ledger alone, so the box drawn around the table goes
    // with it.
    if (m_ledger)
        m_ledger->parentWidget()->setVisible(!firstFailed);

    // Change signals also come when no row has changed, for example for a switch of the schedule.
    // Comparing versions keeps those from building the whole table again.
    if (m_builtVersion != m_notifier->dataVersion()) {
        m_builtVersion = m_notifier->dataVersion();
        rebuildRows();
    }
    const int pages = m_notifier->totalPages();
    m_pager->setPages(pages, m_notifier->page());
    // A single page needs no pager, and neither does an empty statement.
    m_pagerPanel->setVisible(pages > 1);
}

void UserHesapExtre::rebuildRows()
{
    // There is no table when the user has no right to the ledger.
    if (!m_table)
        return;
    QList<QVariant> items;
    const qsizetype count = m_notifier->items().size();
    items.reserve(count);
    // An item is the row's position and nothing more. The table passes it to rowCells(), which
    // reads the notifier's list at that moment, so a changed list needs a new dataVersion() to be
    // drawn correctly.
    for (qsizetype i = 0; i < count; ++i)
        items.append(int(i));
    m_table->setItems(items);
}

// Needs a failure to be present, since loadFailure() is dereferenced without a test. rebuild() is
// the caller and makes sure of that.
void UserHesapExtre::showError()
{
    QPointer<UserHesapExtre> self = this;
    auto *retry = shell::retryButton([self] {
        if (self)
            self->reload(true);
    });
    retry->setObjectName(QStringLiteral("extreRetry"));
    auto *view = new shell::ApiErrorWidget(*m_notifier->loadFailure(), retry, m_errorPanel);
    m_errorColumn->addWidget(view);
    m_errorView = view;
}

// Returns the cells of one ledger row in header order. The widget factories in them run later than
// this method, so they copy what they need and reach the page only through a QPointer.
QList<widget::TableCell> UserHesapExtre::rowCells(int index)
{
    const QList<StatementRow> &rows = m_notifier->items();
    // A position from an older, longer list gives an empty row instead of a read past the end.
    if (index < 0 || index >= rows.size())
        return {};
    // A copy, because the notifier may replace its list while the factories below still need the
    // row.
    const StatementRow row = rows.at(index);
    const statement::RowKind kind = statement::classify(row);
    const QString symbol = m_notifier->getCurrencyIcon();
    const Qt::Alignment centre = Qt::AlignCenter;
    const bool struck = kind.cancelled;
    QPointer<UserHesapExtre> self = this;
    QList<widget::TableCell> cells;

    // Creator: a link to the staff user's profile.
    widget::TableCell creator{row.createdUserName, {}, centre, {}};
    // Without a user id there is no profile to open, and the name stays plain text.
    if (!row.createdUserId.isEmpty()) {
        const QString userId = row.createdUserId;
        const QString name = row.createdUserName;
        creator.widget = [self, userId, name]() -> QWidget * {
            auto *button = new QToolButton;
            button->setObjectName(QStringLiteral("extreCreator"));
            button->setAutoRaise(true);
            button->setCursor(Qt::PointingHandCursor);
            const QColor link = widget::TableColors::current().legible(tmpl::getColors().primary);
            button->setStyleSheet(QStringLiteral("QToolButton{color:%1;font-weight:700;"
                                                 "font-size:11px;border:none;}")
                                      .arg(widget::cssColor(link)));
            // The name gets 90 px of a column that is 100 wide. The tooltip shows it unbroken.
            button->setText(extreTwoLines(name, QFontMetrics(widget::style::font(11, 700)), 90));
            button->setToolTip(name);
            // The button is also the context object, so the connection ends with it when the table
            // throws the cell away.
            QObject::connect(button, &QToolButton::clicked, button, [self, userId, name] {
                if (self)
                    core::fireAndForget(self->openProfile(userId, name), "statement creator");
            });
            return button;
        };
    }
    cells.append(creator);

    // Date in local time.
    const QString date = statement::rowDateText(row.islemTarihi);
    // A widget, not a painted text: the label lays the date out left to right in Arabic too.
    widget::TableCell dateCell{date, widget::TextStyle{11, 400, QColor()}, centre, {}};
    dateCell.widget = [date, struck] {
        const tmpl::ColorScheme &scheme = tmpl::getColors();
        auto *label = extreLabel(date, 11, 400, struck ? scheme.error : scheme.onSurface, struck);
        label->setObjectName(QStringLiteral("extreDate"));
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    cells.append(dateCell);

    // Description, open-order link and late-payment line.
    widget::TableCell description{row.aciklama.trimmed(), {}, widget::lineStart(), {}};
    description.widget = [self, row]() -> QWidget * {
        return self ? self->descriptionCell(row) : nullptr;
    };
    cells.append(description);

    // Wallet part.
    const statement::WalletCell wallet = statement::walletCell(row);
    widget::TableCell walletTable{wallet.text, {}, centre, {}};
    // Without an icon the text that the table paints is enough, and no widget is made.
    if (wallet.icon != statement::WalletIcon::None) {
        const bool add = wallet.icon == statement::WalletIcon::Add;
        const QString text = wallet.text;
        walletTable.widget = [add, text]() -> QWidget * {
            auto *line = new QHBoxLayout;
            line->setSpacing(4);
            auto *icon = widget::iconLabel(
                add ? QStringLiteral("add_circle") : QStringLiteral("remove_circle"),
                add ? extrePageGreen : tmpl::getColors().error, 16, nullptr);
            icon->setObjectName(add ? QStringLiteral("extreWalletAdd")
                                    : QStringLiteral("extreWalletMinus"));
            line->addWidget(icon);
            line->addWidget(extreLabel(text, 13, 400, tmpl::getColors().onSurface, false));
            return extreCentred(line);
        };
    }
    cells.append(walletTable);

    cells.append(extreAmountTableCell(statement::debitCell(row, symbol)));
    cells.append(extreAmountTableCell(statement::creditCell(row, symbol)));

    // Running balance with its arrow.
    const statement::BalanceCell balance = statement::balanceCell(row, symbol);
    widget::TableCell balanceTable{balance.text, {}, centre, {}};
    {
        // Always a label: a painted "-700,00₺" would read "700,00₺-" in Arabic.
        balanceTable.widget = [balance]() -> QWidget * {
            const tmpl::ColorScheme &scheme = tmpl::getColors();
            auto *line = new QHBoxLayout;
            line->setSpacing(5);
            auto *text =
                extreLabel(balance.text, 13, 400,
                           balance.cancelled ? scheme.error : scheme.onSurface, balance.cancelled);
            text->setObjectName(QStringLiteral("extreBalance"));
            line->addWidget(text);
            // The arrow has its own colour, green for up and red for down, whatever colour the
            // balance text has.
            if (balance.arrow != statement::BalanceArrow::None) {
                const bool up = balance.arrow == statement::BalanceArrow::Up;
                auto *arrow = widget::iconLabel(up ? QStringLiteral("arrow_upward")
                                                   : QStringLiteral("arrow_downward"),
                                                up ? extrePageGreen : scheme.error, 10, nullptr);
                arrow->setObjectName(up ? QStringLiteral("extreArrowUp")
                                        : QStringLiteral("extreArrowDown"));
                line->addWidget(arrow);
            }
            return extreCentred(line);
        };
    }
    cells.append(balanceTable);

    widget::TableCell actions{QString(), {}, centre, {}};
    actions.widget = [self, row]() -> QWidget * { return self ? self->actionsCell(row) : nullptr; };
    cells.append(actions);
    return cells;
}

// Stacks up to three parts between two stretches that centre them vertically: the text, the
// open-order link and the late-payment line. With none of them the cell is an empty box at least
// 50 px high.
QWidget *UserHesapExtre::descriptionCell(const StatementRow &row)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const statement::RowKind kind = statement::classify(row);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("extreDescription"));
    box->setMinimumHeight(50);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    column->addStretch(1);
    const QString text = row.aciklama.trimmed();
    if (!text.isEmpty()) {
        auto *label = extreLabel(text, 13, 400, kind.cancelled ? colors.error : colors.onSurface,
                                 kind.cancelled);
        label->setObjectName(QStringLiteral("extreDescriptionText"));
        label->setWordWrap(true);
        label->setAlignment(widget::lineStart());
        // Caps a long text at six line spacings plus 4 px. With a spacing of 16 that is 6 * 16 + 4
        // = 100 px, and the rest is not shown.
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * 6 + 4);
        column->addWidget(label);
    }
    // No value means that the row has no open order, and the link is left out.
    if (const std::optional<core::Money> open = statement::openOrderLink(row)) {
        const QString symbol = m_notifier->getCurrencyIcon();
        auto *link = new QPushButton(statement::moneyText(*open, symbol) + u' ' +
                                         Lang::txt(QStringLiteral("acikta_hesap")),
                                     box);
        link->setObjectName(QStringLiteral("extreOpenOrderLink"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("QPushButton{color:%1;font-size:10px;border:none;"
                                           "padding:0px;text-align:left;}")
                                .arg(widget::cssColor(colors.error)));
        QPointer<UserHesapExtre> self = this;
        // Copied for the handler, because row and open belong to this call and the click comes
        // later.
        const core::Money amount = *open;
        const QString orderId = row.islemId;
        // The right to add a payment is asked at the click, so its current state decides; without
        // it the click does nothing.
        connect(link, &QPushButton::clicked, box, [self, amount, orderId] {
            if (self && extreAllowed("st_add_payment"))
                core::fireAndForget(self->openCollection(amount, orderId), "statement collection");
        });
        column->addWidget(link, 0, widget::lineStart());
    }
    // A cancelled row is already struck and red, so it gets no late-payment line.
    if (kind.latePayment && !kind.cancelled) {
        auto *line = new QHBoxLayout;
        line->setSpacing(4);
        line->addWidget(widget::iconLabel(QStringLiteral("warning"), colors.error, 12, box));
        auto *late = widget::textLabel(Lang::txt(QStringLiteral("gecikmeli_tahsilat")), 10, false,
                                       colors.error, box);
        late->setObjectName(QStringLiteral("extreLateLine"));
        line->addWidget(late);
        line->addStretch(1);
        column->addLayout(line);
    }
    column->addStretch(1);
    return box;
}

// The info button is there in each row, the edit button only when the row has an edit target. Both
// the red icon and the "warns" property follow editWarns, so look and property cannot disagree.
QWidget *UserHesapExtre::actionsCell(const StatementRow &row)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const statement::RowKind kind = statement::classify(row);
    auto *line = new QHBoxLayout;
    line->setSpacing(2);
    QPointer<UserHesapExtre> self = this;
    const auto iconButton = [](const QString &icon, const QColor &color, const char *name) {
        auto *button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setIcon(tmpl::MaterialIcon::icon(icon, color, 20));
        button->setIconSize(QSize(20, 20));
        return button;
    };
    if (kind.editTarget != statement::EditTarget::None) {
        QToolButton *edit =
            iconButton(QStringLiteral("edit"), kind.editWarns ? colors.error : colors.primary,
                       "extreEditButton");
        edit->setProperty("warns", kind.editWarns);
        connect(edit, &QToolButton::clicked, edit, [self, row] {
            if (self)
                core::fireAndForget(self->openEdit(row), "statement edit");
        });
        line->addWidget(edit);
    }
    QToolButton *info = iconButton(QStringLiteral("receipt"), colors.onSurface, "extreInfoButton");
    info->setToolTip(Lang::txt(QStringLiteral("detay")));
    // The handler takes only the record, which is what the detail view needs, rather than the
    // whole row.
    const QJsonObject record = row.record;
    connect(info, &QToolButton::clicked, info, [self, record] {
        if (self)
            ExtreRowDetail::showFor(self, record);
    });
    line->addWidget(info);
    return extreCentred(line);
}

// Picks the opener by the row's kind, waits for it and loads again. These openers give no answer,
// so the reload follows whether or not something was saved. A row without an edit target, or a
// payment without the right to see it, ends without a reload.
QCoro::Task<> UserHesapExtre::openEdit(StatementRow row)
{
    QPointer<UserHesapExtre> self = this;
    const statement::RowKind kind = statement::classify(row);
    if (kind.editTarget == statement::EditTarget::Payment) {
        if (!extreAllowed("showPaymentInfo"))
            co_return;
        // Copied before the call, because setOpeners() may replace m_openers, or the page may go,
        // while this opener is still waiting. It is called without a test, so payment, order,
        // collectForOrder and profile have to be set in each set of openers given to the page.
        const auto opener = m_openers.payment;
        QCoro::Task<> opened = opener(this, row.islemId);
        co_await std::move(opened);
    } else if (kind.editTarget == statement::EditTarget::Order) {
        const auto opener = m_openers.order;
        QCoro::Task<> opened = opener(this, row, m_notifier->getCurrencyIcon());
        co_await std::move(opened);
    } else {
        co_return;
    }
    // The page can be closed while the dialog or the order page is open.
    if (self)
        self->reload();
}

// Reached from the open-order link. The dialog gets the page's member, the amount shown on the
// link and the order's id, so it can start with the sum still open on that order.
QCoro::Task<> UserHesapExtre::openCollection(core::Money amount, QString orderId)
{
    QPointer<UserHesapExtre> self = this;
    const auto opener = m_openers.collectForOrder;
    QCoro::Task<> opened = opener(this, m_member, amount, std::move(orderId));
    co_await std::move(opened);
    // Whatever the dialog did, the statement is read again.
    if (self)
        self->reload();
}

// Looking at a profile changes nothing in the statement, so there is no reload after it.
QCoro::Task<> UserHesapExtre::openProfile(QString userId, QString name)
{
    const auto opener = m_openers.profile;
    QCoro::Task<> opened = opener(this, std::move(userId), std::move(name));
    co_await std::move(opened);
}

// ---- operations bar -----------------------------------------------------------------------

void UserHesapExtre::setOpeners(HesapExtresiOpeners openers)
{
    m_openers = std::move(openers);
    // Which buttons are shown depends on the openers, so the bar follows at once.
    updateOperationsBar();
}

void UserHesapExtre::buildOperationsBar()
{
    QWidget *body = m_scroll->widget();
    m_bar = new QWidget(body);
    m_bar->setObjectName(QStringLiteral("extreOperationsBar"));
    auto *grid = new widget::ResponsiveGridLayout(m_bar);
    grid->setGutters(8, 6);
    QPointer<UserHesapExtre> self = this;
    const widget::GridSpan span{.xs = 6, .sm = 3};
    // A button is made for each row of the table, permitted or not. updateOperationsBar() decides
    // which are seen, and it can decide again when the openers change.
    for (const ExtreBarEntry &entry : extreBarEntries) {
        const QString key = QString::fromLatin1(entry.key);
        auto *button =
            new ExtreBarButton(key, QString::fromLatin1(entry.icon), extreBarColor(entry.tone),
                               entry.tone != ExtreBarTone::Normal, m_bar);
        connect(button, &QAbstractButton::clicked, this, [self, key] {
            if (self)
                core::fireAndForget(self->runBarOperation(key), "statement operation");
        });
        grid->addWidget(button, span);
        m_barButtons.append({key, button});
    }
    // What other modules add, after the bar's own buttons.
    const std::function<void()> refresh = [self] {
        if (self)
            self->reload();
    };
    // What a hook widget receives: a function that loads the statement again, and the member as a
    // map. The function sits in the QVariant as std::function<void()> and has to be taken out as
    // that same type.
    const QVariantMap hookData{{QStringLiteral("refresh"), QVariant::fromValue(refresh)},
                               {QStringLiteral("user"), m_member.toJson().toVariantMap()}};
    // For the hook widgets to report a change. A function carried in it runs first and the page is
    // drawn afterwards, so the drawing already shows its effect. An empty function is skipped, and
    // any other value just redraws the page.
    const core::HookCallback redraw = [self](const QVariant &change) {
        if (change.canConvert<std::function<void()>>()) {
            if (const auto run = change.value<std::function<void()>>())
                run();
        }
        if (self)
            self->rebuild();
    };
    for (QWidget *hooked :
         core::ModuleManager::getHookWidgets(this, kStatementBarHook, hookData, redraw)) {
        // An entry without a widget is passed over and takes no place in the grid.
        if (!hooked)
            continue;
        // From here on the bar owns the widget and deletes it with itself.
        hooked->setParent(m_bar);
        grid->addWidget(hooked, span);
    }
    updateOperationsBar();

    m_column->addSpacing(15);
    auto *barBox = new widget::SContentPrimaryContainer(
        m_bar, {.padding = QMargins(10, 10, 10, 10), .margin = QMargins(10, 0, 10, 0)}, body);
    barBox->setObjectName(QStringLiteral("extreOperationsBox"));
    m_column->addWidget(barBox);
}

// A button needs both the right and an opener to be seen. HesapExtresiOpeners::defaults() assigns
// none of the openers tested here, so the bar's own buttons wait for setOpeners().
void UserHesapExtre::updateOperationsBar()
{
    for (const auto &[key, button] : std::as_const(m_barButtons)) {
        const bool permitted = extreBarPermitted(key);
        // Stays false for a key without a branch below, which keeps such a button hidden.
        bool opener = false;
        if (key == QLatin1String("cuzdandan_islemleri"))
            opener = bool(m_openers.wallet);
        else if (key == QLatin1String("bakiye_ekle_cikar"))
            opener = bool(m_openers.collectBalance);
        else if (key == QLatin1String("borclandir") || key == QLatin1String("alacaklandir"))
            opener = bool(m_openers.debitCredit);
        else if (key == QLatin1String("bakiye_vadelendir"))
            opener = bool(m_openers.scheduleBalance);
        else if (key == QLatin1String("yeni_satis"))
            opener = bool(m_openers.newSale);
        else if (key == QLatin1String("yeni_alim"))
            opener = bool(m_openers.newPurchase);
        button->setVisible(permitted && opener);
    }
}

// Finds hidden buttons as well, and gives null for a key that the bar does not have.
QAbstractButton *UserHesapExtre::barButton(const QString &key) const
{
    for (const auto &[name, button] : m_barButtons) {
        if (name == key)
            return button;
    }
    return nullptr;
}

QStringList UserHesapExtre::shownBarButtons() const
{
    QStringList shown;
    for (const auto &[key, button] : m_barButtons) {
        // Asks for the button's own state, so the answer is right even before the page is on
        // screen.
        if (!button->isHidden())
            shown.append(key);
    }
    return shown;
}

// Runs one operation and loads the statement again when it may have changed. The openers behind
// the first five keys answer with a bool that decides about the reload. A sale and a purchase give
// no answer, so they reload in each case.
QCoro::Task<> UserHesapExtre::runBarOperation(QString key)
{
    // The right is tested again at the click, because it may have changed since the bar was drawn.
    // A key that the bar does not know ends here too.
    if (!extreBarPermitted(key))
        co_return;
    QPointer<UserHesapExtre> self = this;
    const core::ServerRecord member = m_member;
    // A copy of the whole set, so the opener that is still waiting stays alive if setOpeners()
    // replaces the member or the page is deleted.
    const HesapExtresiOpeners openers = m_openers;
    bool reloadAfter = false;
    if (key == QLatin1String("cuzdandan_islemleri") && openers.wallet) {
        QCoro::Task<bool> opened = openers.wallet(this, member);
        reloadAfter = co_await std::move(opened);
    } else if (key == QLatin1String("bakiye_ekle_cikar") && openers.collectBalance) {
        // The proposal is worked out from the balance the notifier holds at the click, not from
        // the text in the header.
        const core::Money amount =
            statement::proposedCollection(m_notifier->statement().guncelBakiye);
        QCoro::Task<bool> opened = openers.collectBalance(this, member, amount);
        reloadAfter = co_await std::move(opened);
    } else if ((key == QLatin1String("borclandir") || key == QLatin1String("alacaklandir")) &&
               openers.debitCredit) {
        // "borclandir" goes as "out" and "alacaklandir" as "in"; the shared opener can tell the
        // two apart by this word alone.
        const QString direction =
            key == QLatin1String("borclandir") ? QStringLiteral("out") : QStringLiteral("in");
        QCoro::Task<bool> opened = openers.debitCredit(this, member, direction);
        reloadAfter = co_await std::move(opened);
    } else if (key == QLatin1String("bakiye_vadelendir") && openers.scheduleBalance) {
        QCoro::Task<bool> opened = openers.scheduleBalance(this, member);
        reloadAfter = co_await std::move(opened);
    } else if (key == QLatin1String("yeni_satis") && openers.newSale) {
        QCoro::Task<> opened = openers.newSale(this, member);
        co_await std::move(opened);
        reloadAfter = true;
    } else if (key == QLatin1String("yeni_alim") && openers.newPurchase) {
        QCoro::Task<> opened = openers.newPurchase(this, member);
        co_await std::move(opened);
        reloadAfter = true;
    }
    // A key whose opener is missing passes all the branches with reloadAfter still false, so
    // nothing happens.
    if (self && reloadAfter)
        self->reload();
}

// ---- instalment schedule ------------------------------------------------------------------

QCheckBox *UserHesapExtre::iptalGosterToggle() const
{
    return m_iptalGoster->box();
}

QCheckBox *UserHesapExtre::odenenGosterToggle() const
{
    return m_odenenGoster->box();
}

// Builds the two switches, the text for an empty schedule and the table, and appends them under
// the operations bar. It fills nothing in: rebuildSchedule() does that after a load and chooses
// between the text and the table.
void UserHesapExtre::buildSchedule()
{
    QWidget *body = m_scroll->widget();
    QPointer<UserHesapExtre> self = this;
    m_schedule = new QWidget(body);
    m_schedule->setObjectName(QStringLiteral("extreSchedule"));
    auto *column = new QVBoxLayout(m_schedule);
    column->setContentsMargins(0, 15, 0, 0);
    column->setSpacing(6);

    // The two switches, inset like the content containers' own margin.
    auto *switches = new QWidget(m_schedule);
    switches->setObjectName(QStringLiteral("extreScheduleSwitches"));
    auto *grid = new widget::ResponsiveGridLayout(switches);
    grid->setContentsMargins(10, 0, 10, 0);
    grid->setGutters(12, 4);
    // setIptalleriGoster() is a coroutine, so the switch starts it detached and does not wait. The
    // boxes are set from the notifier in rebuildSchedule().
    m_iptalGoster = new widget::SCheckbox(
        [self](bool on) {
            if (self)
                core::fireAndForget(self->m_notifier->setIptalleriGoster(on), "statement switch");
        },
        false, {.label = Lang::txt(QStringLiteral("iptalleri_goster"))}, switches);
    m_iptalGoster->setObjectName(QStringLiteral("extreIptalGoster"));
    // Unlike the switch above, this one makes a plain call with nothing to wait for.
    m_odenenGoster = new widget::SCheckbox(
        [self](bool on) {
            if (self)
                self->m_notifier->setOdenenTaksitler(on);
        },
        false, {.label = Lang::txt(QStringLiteral("tamamlanan_vade_goster"))}, switches);
    m_odenenGoster->setObjectName(QStringLiteral("extreOdenenGoster"));
    // The switches stand one below the other with 12 each, share a line from sm with 6 + 6, and
    // take half of it from lg with 3 + 3.
    const widget::GridSpan switchSpan{.xs = 12, .sm = 6, .lg = 3};
    grid->addWidget(m_iptalGoster, switchSpan);
    grid->addWidget(m_odenenGoster, switchSpan);
    column->addWidget(switches);

    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_vadeEmpty =
        widget::textLabel(Lang::txt(QStringLiteral("gosterilecek_vade_bulunamadi")), 14, false,
                          widget::style::withOpacity(colors.onSurface, 0.7), m_schedule);
    m_vadeEmpty->setObjectName(QStringLiteral("extreVadeEmpty"));
    m_vadeEmpty->setAlignment(widget::lineStart());
    m_vadeEmpty->setWordWrap(true);
    auto *emptyInset = new QHBoxLayout;
    emptyInset->setContentsMargins(10, 4, 10, 4);
    emptyInset->addWidget(m_vadeEmpty);
    column->addLayout(emptyInset);

    const auto head = [](const QString &key, Qt::Alignment alignment) {
        return widget::TableCell{key.isEmpty() ? QString() : Lang::txt(key),
                                 widget::TextStyle{13, 700, QColor()},
                                 alignment,
                                 {}};
    };
    const Qt::Alignment centre = Qt::AlignCenter;
    // The same order as the cells in instalmentCells(): status, due date, description, amount,
    // paid, open, postponements and info. Both width lists below have an entry for each of them.
    const QList<widget::TableCell> headers{
        head(QString(), centre),
        head(QStringLiteral("vade_tarih"), centre),
        head(QStringLiteral("aciklama"), Qt::AlignLeading | Qt::AlignVCenter),
        head(QStringLiteral("tutar"), centre),
        head(QStringLiteral("odenen"), centre),
        head(QStringLiteral("kalan"), centre),
        head(QStringLiteral("erteleme"), centre),
        head(QString(), centre)};
    const QList<widget::TableSize> wide{30, 120, widget::TableSize(0, 120), 120, 120, 120, 80, 50};
    // Again only the description differs from the wide list; these widths add up to 840.
    const QList<widget::TableSize> narrow{30, 120, 200, 120, 120, 120, 80, 50};
    auto *tableHolder = new QWidget;
    auto *tableColumn = new QVBoxLayout(tableHolder);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    m_vadeTable = new widget::ResponsiveTable(
        wide, headers, {}, narrow,
        [self](QWidget *, const QVariant &item, int) -> QList<widget::TableCell> {
            if (!self)
                return {};
            return self->instalmentCells(item.toInt());
        },
        {}, tableHolder);
    m_vadeTable->setObjectName(QStringLiteral("extreVadeTable"));
    tableColumn->addWidget(m_vadeTable);
    m_vadeTableBox = new widget::SContentPrimaryContainer(tableHolder, {}, m_schedule);
    m_vadeTableBox->setObjectName(QStringLiteral("extreVadeBox"));
    column->addWidget(m_vadeTableBox);
    // Stays hidden until rebuild() sees the first finished load.
    m_schedule->hide();
    m_column->addWidget(m_schedule);
}

// Filters the notifier's instalments by the two switches into m_vadeler and gives the table their
// positions. m_vadeler has to be filled before setItems(), because instalmentCells() reads from it
// and not from the notifier.
void UserHesapExtre::rebuildSchedule()
{
    const bool showCancelled = m_notifier->iptalleriGoster();
    const bool showPaid = m_notifier->odenenTaksitleriGoster();
    // The notifier holds the state of the switches, and the boxes are set to match it at each
    // drawing.
    m_iptalGoster->setValue(showCancelled);
    m_odenenGoster->setValue(showPaid);
    m_vadeler =
        statement::shownInstalments(m_notifier->statement().vadeListesi, showCancelled, showPaid);
    // Covers a member without instalments as well as a list whose entries are all filtered out.
    const bool empty = m_vadeler.isEmpty();
    m_vadeEmpty->setVisible(empty);
    m_vadeTableBox->setVisible(!empty);
    QList<QVariant> items;
    items.reserve(m_vadeler.size());
    for (qsizetype i = 0; i < m_vadeler.size(); ++i)
        items.append(int(i));
    m_vadeTable->setItems(items);
}

QList<widget::TableCell> UserHesapExtre::instalmentCells(int index)
{
    // A position left over from the list before the last filtering gives an empty row.
    if (index < 0 || index >= m_vadeler.size())
        return {};
    // The moment goes into instalmentLine() together with the instalment. When m_clock is set it
    // takes the place of the system time, so a line can be worked out for a fixed date.
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    const statement::InstalmentLine line = statement::instalmentLine(m_vadeler.at(index), now);
    const ExtreVadeLook look = extreVadeLook(line.status);
    const Qt::Alignment centre = Qt::AlignCenter;
    QPointer<UserHesapExtre> self = this;
    QList<widget::TableCell> cells;

    widget::TableCell status{QString::fromLatin1(extreVadeStatusName(line.status)), {}, centre, {}};
    // look and line are copied, since the table may call the factory after this method has
    // returned. The property repeats the status name, because an icon alone could not be read
    // back.
    status.widget = [look, line]() -> QWidget * {
        QLabel *icon = widget::iconLabel(look.icon, look.iconColor, 16, nullptr);
        icon->setObjectName(QStringLiteral("extreVadeStatus"));
        icon->setProperty("status", QString::fromLatin1(extreVadeStatusName(line.status)));
        return icon;
    };
    cells.append(status);

    // A label, not a painted text: Arabic lays a painted "-25,00" out as "25,00-".
    const auto styled = [&look, centre](const QString &text) {
        widget::TableCell cell{text, {}, centre, {}};
        // look is copied into the factory here. The surrounding lambda holds it by reference, and
        // that reference is good only until this method returns.
        cell.widget = [text, look]() -> QWidget * { return extreVadeText(text, look); };
        return cell;
    };
    cells.append(styled(line.dueText));
    // A cell without a widget: the description keeps the plain style even when the line is
    // cancelled or overdue.
    cells.append(widget::TableCell{
        line.description, widget::TextStyle{13, 400, QColor()}, widget::lineStart(), {}});
    cells.append(styled(line.amount.toString()));

    // The amount paid, behind the add-payment button of an open instalment.
    const bool addPayment =
        line.takesPayment && m_openers.payInstalment && extreAllowed("st_add_payment");
    // The button needs a line that takes payments, an opener and the right. That is settled when
    // the cells are made, while the widget itself is created later and only reads the result.
    widget::TableCell paid{line.paid.toString(), {}, centre, {}};
    paid.widget = [self, look, line, addPayment]() -> QWidget * {
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(2, 0, 2, 0);
        row->setSpacing(2);
        if (addPayment) {
            QToolButton *add =
                extreVadeIconButton(QStringLiteral("add_circle"), extrePageGreen, "extreVadeOdeme");
            add->setToolTip(Lang::txt(QStringLiteral("taksite_odeme_ekle")));
            const QString taksitId = line.taksitId;
            const QString branchId = line.branchId;
            QObject::connect(add, &QToolButton::clicked, add, [self, taksitId, branchId] {
                if (self)
                    core::fireAndForget(self->payInstalment(taksitId, branchId),
                                        "instalment payment");
            });
            row->addWidget(add);
        }
        row->addWidget(extreVadeText(line.paid.toString(), look), 1);
        return box;
    };
    cells.append(paid);
    cells.append(styled(line.open.toString()));
    cells.append(styled(line.postponements));

    widget::TableCell info{QString(), {}, centre, {}};
    info.widget = [self, look, line]() -> QWidget * {
        QToolButton *button =
            extreVadeIconButton(QStringLiteral("info_outline"), look.iconColor, "extreVadeInfo");
        button->setToolTip(Lang::txt(QStringLiteral("detay")));
        const QString taksitId = line.taksitId;
        QObject::connect(button, &QToolButton::clicked, button, [self, taksitId] {
            if (self)
                core::fireAndForget(self->openInstalment(taksitId), "instalment page");
        });
        auto *row = new QHBoxLayout;
        row->addWidget(button);
        return extreCentred(row);
    };
    cells.append(info);
    return cells;
}

// Loads again only when the opener reports a change, so merely looking at an instalment costs no
// request. Without an opener the click ends here.
QCoro::Task<> UserHesapExtre::openInstalment(QString taksitId)
{
    QPointer<UserHesapExtre> self = this;
    const auto opener = m_openers.instalment;
    if (!opener)
        co_return;
    QCoro::Task<bool> opened = opener(this, std::move(taksitId));
    const bool changed = co_await std::move(opened);
    if (self && changed)
        self->reload();
}

// Tests the opener and the right itself, because the button in the cell may be older than a change
// to either of them.
QCoro::Task<> UserHesapExtre::payInstalment(QString taksitId, QString branchId)
{
    QPointer<UserHesapExtre> self = this;
    const auto opener = m_openers.payInstalment;
    if (!opener || !extreAllowed("st_add_payment"))
        co_return;
    QCoro::Task<> opened = opener(this, m_member, std::move(taksitId), std::move(branchId));
    co_await std::move(opened);
    // Saved or not, the instalment may have changed under the dialog.
    if (self)
        self->reload();
}

// The given openers replace the defaults as a whole, so a caller passes a full set, for instance
// one that began as HesapExtresiOpeners::defaults(). The page comes back without a parent and with
// its first load already started.
QWidget *createHesapExtresiPage(core::ServerRecord member, HesapExtresiOpeners openers)
{
    auto *page = new UserHesapExtre(std::move(member));
    page->setOpeners(std::move(openers));
    page->start();
    return page;
}

} // namespace finans
