/*
 * Shows the movements of one package as a hand-painted timeline. build() stacks four panels
 * (spinner, list, empty text, error), and load() decides which one is in front. Each load takes a
 * number from m_requests, and a reply that is no longer the latest changes nothing. Results go
 * into the model, and the delegate reads them back through the model's roles while painting.
 * sizeHint() gives every row the same height, and paint() lays its circle, card and text out
 * within it.
 */
#include "module/abonelik/view/profile/sub/paket_hareketleri.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/package_movements_model.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;

namespace {

constexpr int kPkgMovesRail = 44;     // the icon column
constexpr int kPkgMovesIcon = 30;     // the direction circle
constexpr int kPkgMovesGap = 10;      // between two cards
constexpr int kPkgMovesPad = 12;      // inside a card
constexpr int kPkgMovesMetaIcon = 14; // clock and person signs
// The most lines a message may take. messageLines() cuts to it and sizeHint() reserves room for
// it, so the two stay in step.
constexpr int kPkgMovesLines = 2;
constexpr int kPkgMovesMetaGap = 8; // between the message and its time
constexpr int kPkgMovesRadius = 10;

const QColor kPkgMovesGreen(0x43, 0xA0, 0x47);
const QColor kPkgMovesRed(0xE5, 0x39, 0x35);

const QFont &pkgMovesMessageFont()
{
    // Built on the first call, not at program start, when there is no application object yet.
    // Measuring, wrapping and painting share this one font, so the measured height fits what is
    // drawn.
    static const QFont font = widget::style::font(14, 500);
    return font;
}

const QFont &pkgMovesMetaFont()
{
    static const QFont font = widget::style::font(12);
    return font;
}

int pkgMovesMetaHeight()
{
    // The taller of the sign and the text sets the height: a font 17 px high gives 17, one 12 px
    // high gives the sign's 14.
    return std::max(kPkgMovesMetaIcon, QFontMetrics(pkgMovesMetaFont()).height());
}

//! One line set against the layout's leading edge, in the text's own direction (a Latin name
//! stays readable in Arabic).
void pkgMovesPaintText(QPainter *painter, const QRect &box, const QString &text, bool rtl)
{
    QTextOption option(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    // The text arrives already cut to its width, by messageLines() or by elidedText(), so it must
    // not be broken a second time here.
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter->drawText(QRectF(box), text, option);
}

} // namespace

// --- delegate -------------------------------------------------------------------------------

QString PackageMovementDelegate::iconName(int direction)
{
    // The direction comes as a plain int from the model's role. A number that matches no case
    // drops out of the switch and gets the neutral icon, just like "other".
    switch (PackageMovement::Direction(direction)) {
    case PackageMovement::Direction::in:
        return QStringLiteral("arrow_circle_down");
    case PackageMovement::Direction::out:
        return QStringLiteral("arrow_circle_up");
    case PackageMovement::Direction::other:
        break;
    }
    return QStringLiteral("info");
}

QColor PackageMovementDelegate::iconColor(int direction)
{
    switch (PackageMovement::Direction(direction)) {
    case PackageMovement::Direction::in:
        return kPkgMovesGreen;
    case PackageMovement::Direction::out:
        return kPkgMovesRed;
    case PackageMovement::Direction::other:
        break;
    }
    // The neutral colour is taken from the scheme on each call, so unlike the two constants it
    // follows the scheme in use.
    return widget::style::withOpacity(widget::style::scheme().onSurface, 0.55);
}

QStringList PackageMovementDelegate::messageLines(const QString &message, int width)
{
    return widget::wrappedLines(message, pkgMovesMessageFont(), width, kPkgMovesLines);
}

const QPixmap &PackageMovementDelegate::icon(const QString &name, const QColor &color, int size,
                                             qreal ratio) const
{
    // Everything that changes the pixels is part of the key. The 22 px sign of an incoming entry
    // at ratio 1 is stored under "arrow_circle_down|#ff43a047|22|1". Without the ratio, a window
    // moved to a denser screen would get the coarse pixmap again.
    const QString key = name + u'|' + color.name(QColor::HexArgb) + u'|' + QString::number(size) +
                        u'|' + QString::number(ratio);
    auto found = m_icons.find(key);
    if (found == m_icons.end())
        found = m_icons.insert(key, tmpl::MaterialIcon::pixmap(name, color, size, ratio));
    return found.value();
}

// With a line spacing of 20 and a meta height of 16, the text takes 2 * 20 + 8 + 16 = 64 and the
// row 24 + 64 + 10 = 98. Neither the option nor the index is used, so a one-line message gets the
// full height too.
QSize PackageMovementDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // One height for every entry: the view then measures one row, not ten thousand.
    const int text = kPkgMovesLines * QFontMetrics(pkgMovesMessageFont()).lineSpacing() +
                     kPkgMovesMetaGap + pkgMovesMetaHeight();
    // The view stretches each entry to its width; asking for no more keeps the list from
    // scrolling sideways.
    return {1, 2 * kPkgMovesPad + text + kPkgMovesGap};
}

void PackageMovementDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // Positions below are worked out from left to right and then mirrored by QStyle::visualRect()
    // for a right-to-left layout, so there is one set of sums for both.
    const bool rtl = option.direction == Qt::RightToLeft;
    const widget::SchemeColors colors = widget::style::scheme();
    // The pixmaps are made for the density of the device painted on; without a device the ratio is
    // 1.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int direction = index.data(PackageMovementsModel::DirectionRole).toInt();
    const bool last = index.data(PackageMovementsModel::LastRole).toBool();
    const QRect row = option.rect;

    // Paired with restore() at the end, so that the pen, font and render hint set here don't leak
    // into the next entry the view paints.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The rail: the circle, and the line that joins it to the entries above and below.
    const QColor color = iconColor(direction);
    // The circle is centred in the rail: (44 - 30) / 2 = 7 px from the row's edge. In a row 400 px
    // wide that starts at 0, it begins at x = 7, or at x = 363 when mirrored.
    const QRect circle = QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, row,
                                            QRect(row.left() + (kPkgMovesRail - kPkgMovesIcon) / 2,
                                                  row.top(), kPkgMovesIcon, kPkgMovesIcon));
    const int railX = circle.center().x();
    painter->setPen(QPen(widget::style::withOpacity(colors.outline, 0.45), 2));
    if (index.row() > 0)
        painter->drawLine(railX, row.top(), railX, circle.top() - 2);
    // bottom() is the last pixel inside the row, so one more reaches the first pixel of the next
    // row and the line has no break between entries. The last entry has nothing to join.
    if (!last)
        painter->drawLine(railX, circle.bottom() + 3, railX, row.bottom() + 1);
    QPainterPath disc;
    disc.addEllipse(QRectF(circle));
    painter->fillPath(disc, widget::style::withOpacity(color, 0.14));
    // The sign is 22 px wide and starts 4 px in, which leaves 4 px on each side of the 30 px
    // circle.
    const int glyph = kPkgMovesIcon - 8;
    painter->drawPixmap(circle.left() + 4, circle.top() + 4,
                        icon(iconName(direction), color, glyph, ratio));

    // The card.
    const QRect card =
        QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, row,
                           QRect(row.left() + kPkgMovesRail + 6, row.top(),
                                 row.width() - kPkgMovesRail - 6, row.height() - kPkgMovesGap));
    QPainterPath shape;
    // Moved in by half a pixel, so that the antialiased 1 px outline falls on whole pixels and is
    // not smeared over two.
    shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kPkgMovesRadius,
                         kPkgMovesRadius);
    painter->fillPath(shape, colors.surface);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->setPen(QPen(widget::style::withOpacity(colors.outline, hovered ? 0.6 : 0.25), 1));
    painter->drawPath(shape);

    // In a row 400 px wide starting at 0, the left-to-right card begins at 50 and is 350 wide, so
    // text starts at 62 and has 326 px. card is already mirrored, so what follows is mirrored
    // within the card and not within the row.
    const int textLeft = card.left() + kPkgMovesPad;
    const int width = card.width() - 2 * kPkgMovesPad;
    const int spacing = QFontMetrics(pkgMovesMessageFont()).lineSpacing();
    const QStringList lines = messageLines(index.data(Qt::DisplayRole).toString(), width);
    // A short message and its time sit in the middle of the card, not against its top.
    const int block = int(lines.size()) * spacing + (lines.isEmpty() ? 0 : kPkgMovesMetaGap) +
                      pkgMovesMetaHeight();
    // In a card 88 px high with a line spacing of 20 and a meta height of 16, one line makes a
    // block of 20 + 8 + 16 = 44 and starts 22 px down; two lines make 64 and start at 12. The
    // padding is the lower limit, so a taller block still keeps its distance from the top edge.
    int y = card.top() + std::max(kPkgMovesPad, (card.height() - block) / 2);
    painter->setFont(pkgMovesMessageFont());
    painter->setPen(colors.onSurface);
    for (const QString &line : lines) {
        pkgMovesPaintText(painter,
                          QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, card,
                                             QRect(textLeft, y, width, spacing)),
                          line, rtl);
        y += spacing;
    }
    // The same condition as in the block's height above; if the two differed, an entry without a
    // message would sit off centre.
    if (!lines.isEmpty())
        y += kPkgMovesMetaGap;

    // The time and, when known, the staff user.
    const QColor muted = widget::style::withOpacity(colors.onSurface, 0.6);
    const int metaHeight = pkgMovesMetaHeight();
    const QFontMetrics metrics(pkgMovesMetaFont());
    painter->setFont(pkgMovesMetaFont());
    painter->setPen(muted);
    // The running position in the meta line, shared with metaItem, which moves it on with each
    // call. The calls' order is therefore the order on screen.
    int x = textLeft;
    const auto metaItem = [&](const QString &iconNameText, const QString &text) {
        const QRect sign = QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, card,
                                              QRect(x, y + (metaHeight - kPkgMovesMetaIcon) / 2,
                                                    kPkgMovesMetaIcon, kPkgMovesMetaIcon));
        painter->drawPixmap(sign.topLeft(), icon(iconNameText, muted, kPkgMovesMetaIcon, ratio));
        x += kPkgMovesMetaIcon + 4;
        // Starting at 62 with 326 px, the sign and its gap move x to 80 and leave 308 px. A text
        // 90 px wide takes 92 with its two spare pixels, and the next item starts at 80 + 92 + 16
        // = 188. A longer text is shortened with an ellipsis; room never falls below zero.
        const int room = std::max(0, textLeft + width - x);
        const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
        const int textWidth = std::min(room, metrics.horizontalAdvance(shown) + 2);
        pkgMovesPaintText(painter,
                          QStyle::visualRect(rtl ? Qt::RightToLeft : Qt::LeftToRight, card,
                                             QRect(x, y, textWidth, metaHeight)),
                          shown, rtl);
        x += textWidth + 16;
    };
    metaItem(QStringLiteral("schedule"),
             index.data(PackageMovementsModel::TimeTextRole).toString());
    const QString user = index.data(PackageMovementsModel::UserRole).toString();
    // The user is left out when not even the sign would fit. With the numbers above the limit is
    // 62 + 326 - 14 = 374, and a time text that fills its room pushes x to 404.
    if (!user.isEmpty() && x < textLeft + width - kPkgMovesMetaIcon)
        metaItem(QStringLiteral("person"), user);
    painter->restore();
}

// --- page -----------------------------------------------------------------------------------

PaketHareketleri::PaketHareketleri(QString userPackId, QWidget *parent)
    : QWidget(parent)
    , m_userPackId(std::move(userPackId))
    , m_api(std::make_unique<AbonelikApi>())
{
    // The callable keeps a bare pointer to the api that m_api owns, so m_api has to live as long
    // as calls can be started through m_calls.
    AbonelikApi *api = m_api.get();
    m_calls.movements = [api](QString id) { return api->profilPaketHareketleri(std::move(id)); };
    build();
    reload();
}

PaketHareketleri::PaketHareketleri(QString userPackId, Calls calls, QWidget *parent)
    : QWidget(parent)
    , m_userPackId(std::move(userPackId))
    , m_calls(std::move(calls))
{
    // m_api stays empty here, as the given calls are used instead. reload() runs at once, so
    // calls.movements must already be set. build() has to come first because load() switches the
    // stack straight away.
    build();
    reload();
}

PaketHareketleri::~PaketHareketleri() = default;

void PaketHareketleri::build()
{
    setObjectName(QStringLiteral("paketHareketleri"));
    const widget::SchemeColors colors = widget::style::scheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    QLabel *title = widget::textLabel(Lang::txt(QStringLiteral("paket_hareketleri")), 16, true,
                                      colors.onSurface, this);
    title->setObjectName(QStringLiteral("paketHareketleriTitle"));
    title->setAlignment(widget::lineStart());
    column->addWidget(title);
    QLabel *about =
        widget::textLabel(Lang::txt(QStringLiteral("paket_hareketleri_section_aciklama")), 13,
                          false, widget::style::withOpacity(colors.onSurface, 0.6), this);
    about->setObjectName(QStringLiteral("paketHareketleriAciklama"));
    about->setAlignment(widget::lineStart());
    about->setWordWrap(true);
    column->addWidget(about);
    column->addSpacing(8);

    // The panels are children of the stack and are switched by pointer, not by index, so the order
    // in which they are added carries no meaning for load().
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);

    m_loading = widget::loadingPanel(QString(), m_stack);
    m_loading->setObjectName(QStringLiteral("paketHareketleriLoading"));
    m_stack->addWidget(m_loading);

    m_model = new PackageMovementsModel(this);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("paketHareketleriList"));
    m_list->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one entry and use that for all, which holds only while sizeHint()
    // gives the same height for each index.
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list is for reading only: no selection, no editing and no keyboard focus.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setMouseTracking(true);
    // Entries are laid out again when the width changes. The message is wrapped during painting,
    // so it follows the new width.
    m_list->setResizeMode(QListView::Adjust);
    // The view and its viewport paint no background of their own, so the page shows through around
    // the cards and the rail.
    m_list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    m_list->viewport()->setAutoFillBackground(false);
    // A view does not take ownership of its delegate; the list as parent is what deletes it.
    m_list->setItemDelegate(new PackageMovementDelegate(m_list));
    m_list->setModel(m_model);
    m_stack->addWidget(m_list);

    m_empty = widget::textLabel(Lang::txt(QStringLiteral("paket_hareketi_yok")), 14, false,
                                widget::style::withOpacity(colors.onSurface, 0.6), m_stack);
    m_empty->setObjectName(QStringLiteral("paketHareketleriEmpty"));
    m_empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_empty->setContentsMargins(0, 24, 0, 0);
    m_empty->setWordWrap(true);
    m_stack->addWidget(m_empty);

    m_error = new QWidget(m_stack);
    m_error->setObjectName(QStringLiteral("paketHareketleriError"));
    // Stays empty until showError() puts a view into it.
    m_errorColumn = new QVBoxLayout(m_error);
    m_errorColumn->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_error);
}

QWidget *PaketHareketleri::shownPanel() const
{
    return m_stack->currentWidget();
}

void PaketHareketleri::reload()
{
    // Neither the constructor nor a button's click can await, so the task is started and left to
    // finish by itself.
    core::fireAndForget(load(), "package movements load");
}

QCoro::Task<> PaketHareketleri::load()
{
    // Taking a new number makes any load still running outdated. If load 2 starts before the reply
    // to load 1 arrives, that reply is ignored, even if it comes last.
    const quint64 request = m_requests.next();
    m_stack->setCurrentWidget(m_loading);
    // The call gets copies of the callables and the id, so it does not reach into the page while
    // it is under way.
    const Calls calls = m_calls;
    const QString id = m_userPackId;
    QPointer<PaketHareketleri> self = this;
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_requests, request, [calls, id] { return calls.movements(id); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // An outdated load must leave the stack alone, since the spinner or result on it belongs to
    // the newer one. The page is also checked before any member is used.
    if (!self || !outcome.latest)
        co_return;
    // Counts loads that settled the page, failed ones included; outdated ones have already left
    // above.
    ++m_finishedLoads;
    if (!outcome.ok()) {
        // Emptied so that no entries from an earlier load remain behind the error panel.
        m_model->clear();
        showError(outcome.result);
        co_return;
    }
    m_model->setResults(outcome.result.results);
    // The model is asked after it has taken the results, so what counts is the rows it will show.
    // The casts give both branches one common pointer type, which the conditional operator needs.
    m_stack->setCurrentWidget(m_model->rowCount() == 0 ? static_cast<QWidget *>(m_empty)
                                                       : static_cast<QWidget *>(m_list));
}

void PaketHareketleri::showError(const core::RestResult &reply)
{
    // The previous error view is removed first; otherwise each failed retry would add another one
    // to the column.
    widget::retireWidget(m_errorView);
    QPointer<PaketHareketleri> self = this;
    auto *retry = shell::retryButton([self] {
        if (self)
            self->reload();
    });
    retry->setObjectName(QStringLiteral("paketHareketleriRetry"));
    auto *view = new shell::ApiErrorWidget(reply, retry, m_error);
    m_errorColumn->addWidget(view);
    m_errorView = view;
    m_retry = retry;
    // The panel comes to the front last, once the message and its retry button are in place.
    m_stack->setCurrentWidget(m_error);
}

} // namespace abonelik
