/*
 * Shows one representative's customers as painted cards and loads more of them as the user
 * scrolls. The notifier holds the data: its changed signal leads to refresh(), which passes the
 * customer array to the model and picks the loading, list or empty page. The delegate then reads
 * each whole record back through RecordRole and paints it. Scroll bar signals lead to scrolled(),
 * which asks the notifier for more, and the answer comes back through the same changed signal.
 */
#include "module/crm/view/page/temsilci/crm_temsilci_musterileri_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/notifier/temsilci/crm_temsilci_notifier.h"
#include "page/page_shell.h"
#include "template/template.h"
#include "widget/container/containers.h"
#include "widget/display/busy_spinner.h"
#include "widget/style/style.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

// ---- model --------------------------------------------------------------------------------------

int TemsilciMusteriModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TemsilciMusteriModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QJsonObject row = m_rows.at(index.row()).toObject();
    // The delegate needs several fields of the customer, so it gets the whole record through one
    // role.
    if (role == RecordRole)
        return row;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return row.value(QStringLiteral("nameSurname")).toString();
    return {};
}

// Compares the new array with the rows shown, entry by entry, to choose the smallest model change.
// With 20 rows shown and 40 arriving whose first 20 are equal, rows 20 to 39 are inserted and the
// scroll position stays. An equal array matches neither branch and emits nothing.
void TemsilciMusteriModel::follow(const QJsonArray &customers)
{
    const qsizetype shown = m_rows.size();
    bool extends = customers.size() > shown;
    for (qsizetype i = 0; extends && i < shown; ++i)
        extends = customers.at(i) == m_rows.at(i);
    if (extends) {
        // Both row numbers are inclusive, hence the minus one. The array must change between the
        // begin and end calls, or the view would read a row count that does not match the signal.
        beginInsertRows({}, int(shown), int(customers.size() - 1));
        m_rows = customers;
        endInsertRows();
    } else if (customers != m_rows) {
        // An array that is shorter, or differs in a row already shown, cannot be told as an
        // insertion, so the view starts afresh.
        beginResetModel();
        m_rows = customers;
        endResetModel();
    }
}

// ---- card ---------------------------------------------------------------------------------------

QSize TemsilciMusteriDelegate::sizeHint(const QStyleOptionViewItem &option,
                                        const QModelIndex &) const
{
    // Each card has the same height whatever its data, which the list's uniform item sizes rely
    // on.
    return {option.rect.width(), kCardHeight};
}

void TemsilciMusteriDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const QJsonObject row = index.data(TemsilciMusteriModel::RecordRole).toJsonObject();
    const auto scheme = widget::style::scheme();
    // Positions are mirrored by hand below, so the direction is settled first; without a widget in
    // the option the application's direction counts.
    const bool rtl = (option.widget ? option.widget->layoutDirection()
                                    : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    // The view uses one painter for its rows, so pen, brush, font and render hint are put back by
    // the restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Of the 104 px row the card takes 96, leaving 8 px between neighbouring cards.
    const QRect card = option.rect.adjusted(8, 4, -8, -4);
    QPainterPath ground;
    ground.addRoundedRect(card, 8, 8);
    painter->fillPath(ground, scheme.surface);
    painter->setPen(QPen(scheme.surfaceVariant, 1));
    painter->drawPath(ground);

    // Avatar: the initials on the primary tint (a person glyph without a name).
    const int avatar = 48;
    // Centred vertically: on a 96 px card the 48 px circle starts 24 px below the top.
    const QRect circle(rtl ? card.right() - 12 - avatar : card.left() + 12,
                       card.top() + (card.height() - avatar) / 2, avatar, avatar);
    painter->setPen(Qt::NoPen);
    painter->setBrush(scheme.primary.lighter(170));
    painter->drawEllipse(circle);
    const QString name = row.value(QStringLiteral("nameSurname")).toString();
    // Takes the first letter of at most two words, so "ali can demir" gives "AC". Empty parts are
    // skipped, so at(0) has a character to read even with doubled spaces.
    QString initials;
    for (const QString &part : name.split(u' ', Qt::SkipEmptyParts).mid(0, 2))
        initials += part.at(0).toUpper();
    QFont font = option.font;
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(scheme.primary.darker(130));
    painter->drawText(circle, Qt::AlignCenter, initials.isEmpty() ? QStringLiteral("?") : initials);

    // Left margin, avatar and gap add up to 72 px, taken from whichever side the avatar is on.
    const int textStart = 12 + avatar + 12;
    QRect text = card.adjusted(rtl ? 12 : textStart, 10, rtl ? -textStart : -12, -10);
    // AlignAbsolute keeps Qt from swapping left and right a second time in a right-to-left layout.
    const Qt::Alignment lead =
        (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    const QFontMetrics bold(font);
    painter->setPen(scheme.onSurface);
    painter->drawText(
        QRect(text.left(), text.top(), text.width(), bold.height()), lead,
        bold.elidedText(name.isEmpty() ? Lang::txt(QStringLiteral("bilinmeyen")) : name,
                        Qt::ElideRight, text.width()));
    // y is the top of the next line; an absent phone number adds no line, so the e-mail moves up
    // into its place.
    int y = text.top() + bold.height() + 2;
    QFont small = option.font;
    small.setPixelSize(12);
    painter->setFont(small);
    const QFontMetrics metrics(small);
    QStringList lines;
    for (const char *key : {"gsmNo", "email"}) {
        const QString value = row.value(QLatin1String(key)).toString();
        // Phone numbers and addresses read left to right in every language.
        if (!value.isEmpty())
            lines.append(QChar(0x2066) + value + QChar(0x2069));
    }
    painter->setPen(scheme.onSurfaceVariant);
    for (const QString &line : lines) {
        painter->drawText(QRect(text.left(), y, text.width(), metrics.height()), lead,
                          metrics.elidedText(line, Qt::ElideRight, text.width()));
        y += metrics.height();
    }

    // Chips: the balance in the one balance look, then the branch.
    const tmpl::BalanceFigure balance =
        tmpl::Template::memberBalance(row.value(QStringLiteral("balance")));
    // Whatever is not Debt takes the Credit colour, and the arrow below follows the same split, so
    // colour and arrow agree.
    const QColor balanceColour =
        balance.side == tmpl::BalanceSide::Debt
            ? tmpl::Template::balanceColor(balance.side, scheme.onSurface, scheme.surface)
            : tmpl::Template::balanceColor(tmpl::BalanceSide::Credit, scheme.onSurface,
                                           scheme.surface);
    QStringList chips{
        (balance.side == tmpl::BalanceSide::Debt ? QStringLiteral("↓ ") : QStringLiteral("↑ ")) +
        balance.isolatedText()};
    // A missing branch reads as an empty object and then an empty string, which leaves its chip
    // out.
    const QString branchName = row.value(QStringLiteral("branch"))
                                   .toObject()
                                   .value(QStringLiteral("branchName"))
                                   .toString();
    if (!branchName.isEmpty())
        chips.append(branchName);
    // x is the leading edge of the next chip: the left edge normally, the right edge in a
    // right-to-left layout, where each chip is placed at x minus its width.
    int x = rtl ? text.right() : text.left();
    // Measured up from the card's bottom, so the chips stay put whether there are two contact
    // lines or none.
    const int chipTop = card.bottom() - 10 - (metrics.height() + 6);
    for (int i = 0; i < chips.size(); ++i) {
        const int width = metrics.horizontalAdvance(chips.at(i)) + 16;
        const QRect chip(rtl ? x - width : x, chipTop, width, metrics.height() + 6);
        // The balance is put into the list first, so index 0 is the balance chip.
        const QColor colour = i == 0 ? balanceColour : scheme.onSurfaceVariant;
        QColor tint = colour;
        tint.setAlphaF(0.12);
        QPainterPath path;
        path.addRoundedRect(chip, 6, 6);
        painter->fillPath(path, tint);
        painter->setPen(colour);
        painter->drawText(chip, Qt::AlignCenter, chips.at(i));
        x += rtl ? -(width + 8) : width + 8;
    }
    painter->restore();
}

// ---- page ---------------------------------------------------------------------------------------

CrmTemsilciMusterileriPage::CrmTemsilciMusterileriPage(QString temsilciId,
                                                       CrmTemsilciNotifier *notifier,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_temsilciId(std::move(temsilciId))
    , m_notifier(notifier ? notifier : new CrmTemsilciNotifier(this))
    , m_model(new TemsilciMusteriModel)
{
    setObjectName(QStringLiteral("crmTemsilciMusterileriPage"));
    // The model is created without a parent, so this hands it to the page for deletion.
    m_model->setParent(this);
    m_notifier->setContext(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    core::PageAppBarOptions bar;
    bar.showBack = true;
    v->addWidget(new core::PageAppBar(bar));
    m_bar = new QProgressBar;
    // An empty range makes the bar a moving busy indicator with no percentage.
    m_bar->setRange(0, 0);
    m_bar->setFixedHeight(3);
    m_bar->setTextVisible(false);
    v->addWidget(m_bar);

    m_stack = new QStackedLayout;
    auto *loading = new QWidget;
    loading->setObjectName(QStringLiteral("musterilerYukleniyor"));
    auto *l = new QVBoxLayout(loading);
    l->addStretch(1);
    l->addWidget(new widget::BusySpinner(40), 0, Qt::AlignCenter);
    l->addWidget(new QLabel(Lang::txt(QStringLiteral("musteriler_yukleniyor"))), 0,
                 Qt::AlignCenter);
    l->addStretch(1);

    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("temsilciMusteriListesi"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TemsilciMusteriDelegate(m_list));
    // Lets the view measure one row instead of all of them; it holds because sizeHint() gives a
    // constant height.
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *emptyBody = new QWidget;
    auto *e = new QVBoxLayout(emptyBody);
    auto *title = new QLabel(Lang::txt(QStringLiteral("musteri_bulunamadi")));
    title->setAlignment(Qt::AlignCenter);
    auto *hint = new QLabel(Lang::txt(QStringLiteral("temsilciye_musteri_atayabilirsiniz")));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    e->addWidget(title);
    e->addWidget(hint);
    auto *empty = new widget::SContentPrimaryContainer(emptyBody);
    empty->setObjectName(QStringLiteral("temsilciMusteriYok"));
    auto *emptyPage = new QWidget;
    auto *ep = new QVBoxLayout(emptyPage);
    ep->addWidget(empty);
    ep->addStretch(1);

    // The order fixes the indexes refresh() uses: 0 loading, 1 list, 2 empty.
    m_stack->addWidget(loading);
    m_stack->addWidget(m_list);
    m_stack->addWidget(emptyPage);
    v->addLayout(m_stack, 1);

    connect(m_notifier, &core::ChangeNotifier::changed, this, [this] { refresh(); });
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
    // New rows change the range without necessarily moving the value, so the position is tested on
    // this signal too.
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { scrolled(); });
    // Only a notifier made here is started and told the representative; one passed in keeps the
    // state it has.
    if (!notifier) {
        core::fireAndForget(m_notifier->init(), "representative customers init");
        m_notifier->setSelectedTemsilci(m_temsilciId);
    }
    // Shows the present state without waiting for a first changed signal.
    refresh();
}

void CrmTemsilciMusterileriPage::refresh()
{
    const QJsonArray &customers = m_notifier->musteriler();
    m_model->follow(customers);
    // Either kind of load counts, so the empty page does not appear while an answer is still
    // awaited.
    const bool loading = m_notifier->isLoading() || m_notifier->loadingCustomers();
    m_bar->setVisible(loading && customers.isEmpty());
    // Once there are customers the list stays up during further loads, and the bar above stays
    // hidden.
    m_stack->setCurrentIndex(customers.isEmpty() ? (loading ? 0 : 2) : 1);
}

void CrmTemsilciMusterileriPage::scrolled()
{
    const QScrollBar *bar = m_list->verticalScrollBar();
    // With a maximum of 1000 the request starts at 800. A maximum of 0 means there is nothing to
    // scroll; without that test 0 would count as past the threshold.
    if (bar->maximum() <= 0 || bar->value() < int(0.8 * bar->maximum()))
        return;
    // Scrolling sends many signals beyond the threshold, and this stops them from stacking
    // requests.
    if (m_notifier->loadingCustomers())
        return;
    core::fireAndForget(m_notifier->loadMoreMusteriler(), "representative customers more");
}

} // namespace crm
