/*
 * Lets the user choose the cashier account of a sale, either in a full selection view or in a
 * change dialog, both built as a column of tappable cards. A tap starts a small coroutine that
 * goes through setKasiyer, which asks first when the cart holds lines and then writes the account
 * to the sale and to the shared catalogue. The selection view redraws the screen from its tap
 * handler, while the dialog closes itself and leaves the redraw to the function that opened it.
 * The coroutines hold the screen through a SaleScreenRef and test it again after a wait, because
 * the screen can go away while a question or dialog is open.
 */
#include "module/norvikmarket/view/page/sale_cashier.h"

#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/market/public/hesap_bilgileri_fix.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/view/page/sale_screen.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace norvikmarket {

using core::Lang;

namespace {

//! Lays its widgets out in rows, starting a new row when the next does not fit; mirrored for
//! right-to-left.
class CashierFlowLayout final : public QLayout
{
public:
    CashierFlowLayout(QWidget *parent, int horizontalGap, int verticalGap)
        : QLayout(parent)
        , m_hGap(horizontalGap)
        , m_vGap(verticalGap)
    {
        // arrange() works on the whole rectangle and subtracts no margins, so they have to stay
        // zero for the heights and positions to be right.
        setContentsMargins(0, 0, 0, 0);
    }
    ~CashierFlowLayout() override
    {
        // A layout owns its items, but the base class does not delete them. takeAt(0) returns null
        // once the list is empty, which ends the loop. The widgets belong to their parent widget
        // and are not deleted here.
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // value() gives null for an index outside the list; Qt walks a layout by counting up until it
    // gets that null.
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        // QList::takeAt needs a valid index, so the range is tested here and a bad one gives null.
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // Runs the same pass as the real layout without moving anything, so the height promised for a
    // width is the height used later.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    //! One row of everything: the width the flow would like.
    QSize sizeHint() const override
    {
        // The gap is added before an item once some width has been summed up: three items 50 wide
        // with a gap of 8 give 50 + 58 + 58 = 166.
        int width = 0;
        int height = 0;
        for (QLayoutItem *item : m_items) {
            const QSize hint = item->sizeHint();
            width += hint.width() + (width > 0 ? m_hGap : 0);
            height = std::max(height, hint.height());
        }
        return QSize(width, height);
    }
    QSize minimumSize() const override
    {
        // The largest single item, not the sum: the flow may be squeezed until one item stands in
        // each row.
        QSize size;
        for (QLayoutItem *item : m_items)
            size = size.expandedTo(item->minimumSize());
        return size;
    }

private:
    // Places the items from left to right and returns the height used; with apply false it only
    // measures. Example with width 200, both gaps 8 and items 90, 90 and 60 wide, 24 high: the
    // second ends at 188 and fits, the third would end at 256 and moves to y = 32, so the result
    // is 32 + 24 = 56.
    int arrange(const QRect &rect, bool apply) const
    {
        int x = rect.x();
        int y = rect.y();
        int rowHeight = 0;
        const Qt::LayoutDirection direction =
            parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
        for (QLayoutItem *item : m_items) {
            // An item wider than the row is cut to the row's width, so a long text cannot push a
            // chip out of the rectangle.
            const QSize hint = item->sizeHint().boundedTo(QSize(rect.width(), QWIDGETSIZE_MAX));
            // The first test keeps an item at the start of a row where it is; without it a
            // full-width item could open a new row and leave an empty one behind.
            if (x > rect.x() && x + hint.width() > rect.x() + rect.width()) {
                x = rect.x();
                y += rowHeight + m_vGap;
                rowHeight = 0;
            }
            // The positions are counted from the left in both directions; visualRect mirrors the
            // finished rectangle inside rect when the parent runs right to left.
            if (apply)
                item->setGeometry(QStyle::visualRect(direction, rect, QRect(QPoint(x, y), hint)));
            x += hint.width() + m_hGap;
            rowHeight = std::max(rowHeight, hint.height());
        }
        // Counted from the top of rect, so measuring at y = 0 and laying out at another y give the
        // same height. Without items it is 0.
        return y + rowHeight - rect.y();
    }

    QList<QLayoutItem *> m_items;
    int m_hGap;
    int m_vGap;
};

//! A framed container that runs its action on a tap.
class CashierCardFrame final : public QFrame
{
public:
    CashierCardFrame(std::function<void()> onTap, QWidget *parent)
        : QFrame(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Accepting the press keeps it from going on to the parent and makes this card the
        // receiver of the matching release.
        m_pressed = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A tap needs a left press and a left release that both happen on the card; sliding off
        // before letting go cancels it.
        const bool tapped = m_pressed && event->button() == Qt::LeftButton &&
                            rect().contains(event->position().toPoint());
        // The flag and the event are settled before the action runs, because the card may no
        // longer exist afterwards. Nothing after the action may touch a member.
        m_pressed = false;
        event->accept();
        if (tapped && m_onTap) {
            // A copy: the action may rebuild the view this card is part of.
            const std::function<void()> action = m_onTap;
            action();
        }
    }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

//! A vertical scroll view over a column whose height follows its width (the wrapping chips):
//! the scroll bar shows only when the column is taller than the view at the view's width.
class CashierScroll final : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        settle();
    }
    void showEvent(QShowEvent *event) override
    {
        QScrollArea::showEvent(event);
        settle();
    }

private:
    // Decides on the scroll bar from the width the view has without one. Showing the bar narrows
    // the column and can make it taller, but does not change this measurement, so the bar cannot
    // flicker on and off. In a frameless view of 400 by 600, a column that needs 720 at width 400
    // gets the bar.
    void settle()
    {
        QWidget *content = widget();
        if (!content)
            return;
        const int full = width() - 2 * frameWidth();
        // The wrapping chips make the height depend on the width; their layout's answer comes up
        // through the box layouts of the card and the column.
        const int needed = content->heightForWidth(full);
        const bool tall = needed > height() - 2 * frameWidth();
        const Qt::ScrollBarPolicy policy = tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        // A new policy lays the view out again and can lead back here through resizeEvent; the
        // same outer size then gives the same policy and the round ends.
        if (verticalScrollBarPolicy() != policy)
            setVerticalScrollBarPolicy(policy);
    }
};

QString cashierText(const core::ServerRecord &kasiyer, const char *key)
{
    // A value that is not a string counts as empty, and so does one of blanks alone, so callers
    // need a single isEmpty() test to choose their replacement text.
    const QJsonValue value = kasiyer.get(QLatin1String(key));
    return value.isString() ? value.toString().trimmed() : QString();
}

//! An icon and a name in a thin frame.
QWidget *cashierInfoChip(const char *icon, const QString &text, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *chip = new QFrame(parent);
    chip->setObjectName(QStringLiteral("kasiyerInfoChip"));
    // The selector names this object because a label is a QFrame too: a plain rule would draw the
    // border around the icon and the text as well.
    chip->setStyleSheet(
        QStringLiteral("#kasiyerInfoChip { border: 1px solid %1; border-radius: 6px;"
                       " background: transparent; }")
            .arg(widget::cssColor(colors.outlineOrFallback())));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(6);
    row->addWidget(widget::iconLabel(
        QString::fromLatin1(icon),
        colors.onSurfaceVariant.isValid() ? colors.onSurfaceVariant : colors.onSurface, 16, chip));
    auto *label = widget::textLabel(text, 13, false, colors.onSurface, chip);
    label->setObjectName(QStringLiteral("kasiyerInfoText"));
    row->addWidget(label);
    return chip;
}

//! An icon and a label on the primary-container colour.
QWidget *cashierPermissionChip(const char *icon, const QString &key, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QColor fill = colors.primaryContainerOrPrimary();
    const QColor ink = colors.onPrimaryContainerOrOnPrimary();
    auto *chip = new QFrame(parent);
    chip->setObjectName(QStringLiteral("kasiyerPermissionChip"));
    // Holds the untranslated key, so the chip can be told apart whatever language its label is
    // shown in.
    chip->setProperty("permission", key);
    chip->setStyleSheet(
        QStringLiteral("#kasiyerPermissionChip { background: %1; border-radius: 12px; }")
            .arg(widget::cssColor(fill)));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    row->addWidget(widget::iconLabel(QString::fromLatin1(icon), ink, 14, chip));
    row->addWidget(widget::textLabel(Lang::txt(key), 12, false, ink, chip));
    return chip;
}

//! The screen's cashier and the page's shared one, and what follows a new cashier.
void cashierApply(SaleScreen &page, const core::ServerRecord &kasiyer)
{
    // Both places receive the account before initKasiyer runs, so the follow-up steps already work
    // with the new cashier.
    page.sale().setSelectedKasiyer(kasiyer);
    page.catalogue().setSharedKasiyer(kasiyer);
    initKasiyer(page);
}

//! A card tap in the selection view: the cart is empty there, so nothing is asked.
QCoro::Task<> cashierPick(SaleScreenRef page, core::ServerRecord kasiyer)
{
    // The screen reference and the record are taken by value and live in the coroutine, so they
    // outlast the card, which the redraw may replace.
    if (!page)
        co_return;
    QCoro::Task<bool> setting = setKasiyer(*page, std::move(kasiyer));
    const bool set = co_await std::move(setting);
    if (set && page)
        page->redraw();
}

//! A card tap in the change dialog: the dialog closes once the change was made.
QCoro::Task<> cashierChange(SaleScreenRef page, core::ServerRecord kasiyer,
                            QPointer<QWidget> dialogContext)
{
    // The dialog's context is passed on so that the question opens above the dialog. It is held
    // weakly, as the dialog can be closed while the question is waiting.
    if (!page)
        co_return;
    QCoro::Task<bool> setting = setKasiyer(*page, std::move(kasiyer), dialogContext.data());
    const bool set = co_await std::move(setting);
    // After a refusal the dialog stays open and another card can be tapped.
    if (!set || !dialogContext)
        co_return;
    // Closing lets openKasiyerDegistir go on past its wait, and the redraw happens there, not
    // here.
    if (core::OverlayDialog *dialog = salestyle::dialogOf(dialogContext))
        dialog->closeWith(true);
}

//! The cards of every account, one under the other, at the top of a scroll view.
QWidget *cashierCardColumn(const QList<core::ServerRecord> &accounts,
                           const std::function<QWidget *(const core::ServerRecord &)> &card,
                           QWidget *parent)
{
    auto *column = new QWidget(parent);
    column->setObjectName(QStringLiteral("kasiyerCards"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    // The callers build the cards without a parent; addWidget hands each one to the column, which
    // then owns it.
    for (const core::ServerRecord &account : accounts)
        layout->addWidget(card(account));
    // Takes up the spare height, so a few cards keep their own height and are not stretched over
    // the view.
    layout->addStretch(1);
    return column;
}

} // namespace

// ----- Choosing --------------------------------------------------------------------------------

QCoro::Task<bool> setKasiyer(SaleScreen &page, core::ServerRecord kasiyer, QWidget *upContext)
{
    // Returns true once the cashier is set and false when nothing was changed. With an empty cart
    // there is nothing to lose, so it finishes without a question and without waiting.
    if (page.sale().cart().items.isEmpty()) {
        cashierApply(page, kasiyer);
        co_return true;
    }
    // The page reference must not be used after the wait; this one can be tested.
    const SaleScreenRef self(&page);
    // A caller with its own dialog holds key capture off already.
    KeyCaptureGuard guard;
    // Held in a local of the coroutine, so it spans the wait for the answer.
    if (!upContext)
        guard = page.suspendKeyCapture();
    QCoro::Task<bool> asked =
        salestyle::askDanger(upContext ? upContext : &page, QStringLiteral("sepet_sifirlanacak"),
                             QStringLiteral("uygula"));
    const bool agreed = co_await std::move(asked);
    if (!agreed || !self)
        co_return false;
    // There is no wait between the test of self and the return, so that one test covers both
    // calls.
    cashierApply(*self, kasiyer);
    self->sale().cancelSale();
    co_return true;
}

void initKasiyer(SaleScreen &page)
{
    // Runs after the sale has its new cashier: the warehouse the sale reports now is set again,
    // then the option selection goes back to its default.
    page.sale().setDepo(page.sale().getDepo());
    page.setSelectedOptionDefault();
}

// ----- Card ------------------------------------------------------------------------------------

QWidget *kasiyerCard(const core::ServerRecord &kasiyer, KasiyerMark mark,
                     std::function<void()> onTap, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The card gets its own copy of the action; the caller decides what a tap does, so the same
    // card serves the view and the dialog.
    auto *card = new CashierCardFrame(std::move(onTap), parent);
    card->setObjectName(QStringLiteral("kasiyerCard"));
    card->setProperty("objectId", kasiyer.objectId());
    card->setProperty("ticked", mark == KasiyerMark::ticked);
    card->setStyleSheet(
        QStringLiteral("#kasiyerCard { background: %1; border: 1px solid %2;"
                       " border-radius: 8px; }")
            .arg(widget::cssColor(colors.surface), widget::cssColor(colors.outlineOrFallback())));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(0);

    const bool ticked = mark == KasiyerMark::ticked;
    QLabel *markIcon = widget::iconLabel(
        ticked ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
        ticked ? tmpl::Template::colorGreen() : colors.onSurface, 24, card);
    markIcon->setObjectName(QStringLiteral("kasiyerMark"));
    row->addWidget(markIcon, 0, Qt::AlignVCenter);
    row->addSpacing(10);

    auto *details = new QWidget(card);
    auto *column = new QVBoxLayout(details);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *branchRow = new QHBoxLayout;
    branchRow->setSpacing(8);
    branchRow->addWidget(widget::iconLabel(QStringLiteral("store"), colors.primary, 18, details));
    const QString subeAdi = cashierText(kasiyer, "subeAdi");
    auto *branch = new QLabel(
        subeAdi.isEmpty() ? Lang::txt(QStringLiteral("sube_belirtilmemis")) : subeAdi, details);
    branch->setObjectName(QStringLiteral("kasiyerSubeAdi"));
    branch->setAlignment(widget::lineStart());
    QFont branchFont = branch->font();
    branchFont.setPointSizeF(14);
    branchFont.setWeight(QFont::DemiBold);
    branch->setFont(branchFont);
    branch->setStyleSheet(QStringLiteral("color: %1;").arg(widget::cssColor(colors.onSurface)));
    branchRow->addWidget(branch, 1);
    column->addLayout(branchRow);

    auto *infos = new QWidget(details);
    infos->setObjectName(QStringLiteral("kasiyerInfos"));
    auto *infoFlow = new CashierFlowLayout(infos, 8, 8);
    // Adds one chip per detail even when the account lacks it: the text of absentKey then stands
    // in its place, so the three chips keep their order on every card.
    const auto info = [&](const char *icon, const char *key, const char *absentKey) {
        const QString text = cashierText(kasiyer, key);
        infoFlow->addWidget(cashierInfoChip(
            icon, text.isEmpty() ? Lang::txt(QString::fromLatin1(absentKey)) : text, infos));
    };
    info("point_of_sale", "kasaAdi", "kasa_yok");
    info("warehouse", "depoAdi", "depo_yok");
    info("account_balance", "bankaHesapAdi", "hesap_yok");
    column->addWidget(infos);

    struct Permission
    {
        const char *flag;
        const char *icon;
        const char *label;
    };
    // The rows give the chips their order. A row pairs the account's flag with an icon and the
    // language key of the label; a new permission needs just a new row.
    static constexpr Permission permissions[] = {
        {"nakitTahsilat", "payments", "nakit"},
        {"kkTahsilat", "credit_card", "kredi_karti"},
        {"sanalCuzdanTahsilat", "account_balance_wallet", "sanal_cuzdan"},
        {"cariTahsilat", "person", "cari"},
        {"kuponKullanimi", "confirmation_number", "kupon"},
    };
    auto *granted = new QWidget(details);
    granted->setObjectName(QStringLiteral("kasiyerPermissions"));
    auto *grantFlow = new CashierFlowLayout(granted, 6, 6);
    for (const Permission &permission : permissions) {
        // Only a JSON true counts: a missing flag, a number or a text such as "true" falls back to
        // false and shows no chip.
        if (kasiyer.get(QLatin1String(permission.flag)).toBool(false))
            grantFlow->addWidget(cashierPermissionChip(
                permission.icon, QString::fromLatin1(permission.label), granted));
    }
    // Hidden when nothing was granted, so the column spends no spacing on an empty row.
    granted->setVisible(grantFlow->count() > 0);
    column->addWidget(granted);

    row->addWidget(details, 1);
    row->addSpacing(10);
    // The box layout mirrors the order of its items by itself, but an icon's drawing does not
    // turn, so the arrow is chosen by direction when the card is built.
    const bool rightToLeft = card->layoutDirection() == Qt::RightToLeft;
    row->addWidget(widget::iconLabel(rightToLeft ? QStringLiteral("arrow_back_ios")
                                                 : QStringLiteral("arrow_forward_ios"),
                                     colors.onSurface, 18, card),
                   0, Qt::AlignVCenter);
    return card;
}

// ----- Selection view --------------------------------------------------------------------------

QWidget *kasiyerSecimiYapin(SaleScreen &page, QWidget *parent)
{
    const SaleScreenRef screen(&page);
    const QList<core::ServerRecord> accounts = page.catalogue().kasiyer();

    auto *scroll = new CashierScroll(parent);
    scroll->setObjectName(QStringLiteral("kasiyerSecimi"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = cashierCardColumn(
        accounts,
        [screen](const core::ServerRecord &account) {
            // The returned task is dropped on purpose: a QCoro task starts at once and runs to its
            // end without its handle.
            return kasiyerCard(account, KasiyerMark::box,
                               [screen, account] { cashierPick(screen, account); });
        },
        nullptr);

    // Without accounts the column holds only its stretch. Administrators get the widget for
    // completing the account details, others a message.
    if (accounts.isEmpty()) {
        const tmpl::ColorScheme &colors = tmpl::getColors();
        auto *block = new QFrame(content);
        block->setObjectName(QStringLiteral("kasiyerYok"));
        block->setStyleSheet(QStringLiteral("#kasiyerYok { background: %1; border: 1px solid %2;"
                                            " border-radius: 8px; }")
                                 .arg(widget::cssColor(colors.surface),
                                      widget::cssColor(colors.outlineOrFallback())));
        auto *blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(16, 16, 16, 16);
        blockColumn->setSpacing(0);
        blockColumn->addWidget(widget::iconLabel(QStringLiteral("warning_amber"),
                                                 tmpl::Template::colorRed(), 70, block),
                               0, Qt::AlignHCenter);
        blockColumn->addSpacing(30);
        if (core::AccountService::isAdmin()) {
            QWidget *fix = market::createHesapBilgileriFix(
                [screen] {
                    // The widget may call back after the screen has gone, hence the test.
                    if (screen)
                        screen->resetPage();
                },
                block);
            if (fix)
                blockColumn->addWidget(fix);
        } else {
            auto *message =
                new QLabel(Lang::txt(QStringLiteral("hesap_bilgileri_tanimlanmamis")), block);
            message->setObjectName(QStringLiteral("kasiyerYokMesaj"));
            message->setAlignment(Qt::AlignCenter);
            message->setWordWrap(true);
            blockColumn->addWidget(message);
        }
        // The cast relies on cashierCardColumn giving its widget a QVBoxLayout; change both
        // together. Index 0 puts the block above the stretch.
        static_cast<QVBoxLayout *>(content->layout())->insertWidget(0, block);
    }
    // The content was built without a parent; the scroll view takes ownership of it here.
    scroll->setWidget(content);
    return scroll;
}

// ----- Change dialog ---------------------------------------------------------------------------

QCoro::Task<> openKasiyerDegistir(SaleScreen &page)
{
    const SaleScreenRef screen(&page);
    // Covers the whole time the dialog is open, including the question asked from it: setKasiyer
    // takes no guard of its own when it is given a context.
    KeyCaptureGuard guard = page.suspendKeyCapture();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("hesap_secimi"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("account_tree"), Qt::white, 24);
    options.autoSize = true;
    options.constraints = QSize(640, 700);
    core::DialogBodyBuilder body = [screen](core::Context context,
                                            core::DialogRefresh) -> QWidget * {
        // The builder has to return a widget, so an empty one stands in when the screen has gone.
        if (!screen)
            return new QWidget;
        const std::optional<core::ServerRecord> selected = screen->sale().selectedKasiyer();
        const QString selectedId = selected ? selected->objectId() : QString();
        const QPointer<QWidget> where = context;
        return cashierCardColumn(
            screen->catalogue().kasiyer(),
            [screen, selectedId, where](const core::ServerRecord &account) {
                // An empty id never matches; otherwise accounts without an id would be ticked
                // while no cashier is selected.
                const bool isSelected = !selectedId.isEmpty() && account.objectId() == selectedId;
                return kasiyerCard(account, isSelected ? KasiyerMark::ticked : KasiyerMark::box,
                                   [screen, account, where, isSelected] {
                                       // Tapping the current cashier does nothing, so it neither
                                       // asks about the cart nor cancels the sale.
                                       if (isSelected)
                                           return;
                                       cashierChange(screen, account, where);
                                   });
            },
            nullptr);
    };
    QCoro::Task<QVariant> shown =
        core::Manager::openDialog(std::move(body), &page, std::move(options));
    co_await std::move(shown);
    // Reached however the dialog was closed, so the screen is redrawn after a dismissal too. Key
    // capture is given back before that redraw.
    guard.release();
    if (screen)
        screen->redraw();
}

} // namespace norvikmarket
