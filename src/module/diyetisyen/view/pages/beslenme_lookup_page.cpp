/*
 * Shows one kind of lookup record as painted cards and lets the user add, rename or delete them.
 * The notifier holds the state: its changed signal runs rebuild(), which copies the records into
 * the model and picks the list, empty or error panel. The delegate paints the cards and turns
 * mouse releases on the two painted buttons into row signals, which the page answers with a
 * dialog. An accepted dialog sends its change through the notifier, and nothing here edits the
 * model directly. Dialogs and requests are coroutines, so the page, the dialog and the notifier
 * are held in QPointers and tested after a wait.
 */
#include "module/diyetisyen/view/pages/beslenme_lookup_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/diyetisyen/notifier/beslenme_lookup_notifier.h"
#include "module/diyetisyen/view/pages/diyetisyen_view_parts.h"
#include "page/message_dialog.h"
#include "page/page_shell.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace diyetisyen {

using core::Lang;

namespace {

constexpr int kLpMarginX = 16;
constexpr int kLpGapY = 5;
// Height of the name part of a card. In the stacked layout the card grows by another 44 for the
// buttons, so areas() and sizeHint() must use the same figures.
constexpr int kLpRowHeight = 64;
constexpr int kLpButton = 36;
constexpr int kLpBadge = 40;

// The two spans add up to 12 at md and fit on one row. At xs they add up to 24, which isStacked()
// reads as wrapped.
const widget::GridSpan kLpNameSpan{.xs = 12, .md = 8};
const widget::GridSpan kLpButtonSpan{.xs = 12, .md = 4};

} // namespace

// ---- model ------------------------------------------------------------------------------------

int BeslenmeLookupModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant BeslenmeLookupModel::data(const QModelIndex &index, int role) const
{
    // An index past the end gives an empty value instead of reading outside the list.
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const QJsonObject &record = m_records.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return BeslenmeLookupNotifier::nameOf(record);
    if (role == OrderRole)
        return BeslenmeLookupNotifier::orderText(record);
    return {};
}

void BeslenmeLookupModel::setRecords(const QList<QJsonObject> &records)
{
    // The notifier signals other changes too, such as loading. An equal list is skipped because a
    // reset makes the view drop its selection and current item.
    if (records == m_records)
        return;
    beginResetModel();
    m_records = records;
    endResetModel();
}

// Resets the model without touching the records. The view then asks for the size hints again,
// which it would not do just because the window crossed the stacking width.
void BeslenmeLookupModel::relayout()
{
    beginResetModel();
    endResetModel();
}

// ---- delegate ---------------------------------------------------------------------------------

BeslenmeLookupDelegate::BeslenmeLookupDelegate(const BeslenmeLookupKind &kind, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_kind(kind)
{}

// Decides from the top-level window's width, not the view's own, so the delegate, the page and the
// hit areas agree on the layout. A null view counts as width 0.
bool BeslenmeLookupDelegate::isStacked(const QWidget *view)
{
    const QWidget *window = view ? view->window() : nullptr;
    const widget::WidthClass widthClass = widget::widthClassOf(window ? window->width() : 0);
    return kLpNameSpan.at(widthClass) + kLpButtonSpan.at(widthClass) > 12;
}

// Single source of the card geometry: painting, hit testing and the page's area getters all use
// it, so a button is hit exactly where it is drawn. Everything is computed left to right first and
// mirrored inside the card at the end. For an unstacked item of 600 by 74 at the origin, the card
// starts at 16, 5 and measures 568 by 64, with the edit button at x 489 and the delete button at x
// 535.
BeslenmeLookupDelegate::Areas
BeslenmeLookupDelegate::areas(const QRect &itemRect, Qt::LayoutDirection direction, bool stacked)
{
    Areas areas;
    areas.card = itemRect.adjusted(kLpMarginX, kLpGapY, -kLpMarginX, -kLpGapY);
    const QRect card = areas.card;
    const int centre = card.top() + kLpRowHeight / 2;
    const QRect badge(card.left() + 12, centre - kLpBadge / 2, kLpBadge, kLpBadge);
    // Side by side, the name stops 8 pixels before the end of the eighth column: with a 568 wide
    // card at x 16 that is 16 + 378 - 8 = 386. Stacked, it may run to the right padding.
    const int nameEnd = stacked ? card.right() - 12 : card.left() + card.width() * 8 / 12 - 8;
    // A very narrow card would make the width negative, so it is held at 0.
    const QRect text(badge.right() + 12, card.top() + 8, std::max(0, nameEnd - badge.right() - 12),
                     kLpRowHeight - 16);
    // The name takes slightly more than half of the 48 pixel text block, 28 against 20 for the
    // order line below it.
    const QRect name(text.left(), text.top(), text.width(), text.height() / 2 + 4);
    const QRect order(text.left(), name.bottom(), text.width(), text.height() - name.height());
    // Stacked buttons are centred 86 pixels below the card's top, so they cover 68 to 104 of a
    // card that is 108 high.
    const int buttonCentre = stacked ? card.top() + kLpRowHeight + 22 : centre;
    const QRect remove(card.right() - 12 - kLpButton, buttonCentre - kLpButton / 2, kLpButton,
                       kLpButton);
    const QRect edit = remove.translated(-(kLpButton + 10), 0);
    const auto mirror = [&](const QRect &rect) {
        return QStyle::visualRect(direction, card, rect);
    };
    areas.badge = mirror(badge);
    areas.name = mirror(name);
    areas.order = mirror(order);
    areas.edit = mirror(edit);
    areas.remove = mirror(remove);
    return areas;
}

// Gives 74 for a side by side card and 118 for a stacked one, gaps included. The height depends on
// the window width and not on the record, which is what lets the list use uniform item sizes. The
// 300 is a fallback width for an option that has no rectangle yet.
QSize BeslenmeLookupDelegate::sizeHint(const QStyleOptionViewItem &option,
                                       const QModelIndex &) const
{
    const int height = kLpRowHeight + (isStacked(option.widget) ? 44 : 0) + 2 * kLpGapY;
    return QSize(option.rect.width() > 0 ? option.rect.width() : 300, height);
}

// Draws the whole card from areas(), with the buttons as plain shapes and no child widgets. The
// painter is shared with the view, so its state is saved first and restored at the end.
void BeslenmeLookupDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const Areas parts = areas(option.rect, option.direction, isStacked(option.widget));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // Half a pixel inwards puts the one pixel border on whole pixels and keeps it inside the card.
    card.addRoundedRect(QRectF(parts.card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter->fillPath(card, colors.surface);
    QColor border = colors.outlineOrFallback();
    border.setAlphaF(option.state & QStyle::State_MouseOver ? 0.6 : 0.25);
    painter->setPen(QPen(border, 1));
    painter->drawPath(card);

    QColor badgeFill = colors.primary;
    badgeFill.setAlphaF(0.12);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badgeFill);
    painter->drawEllipse(parts.badge);
    // Icons are rendered at the device's pixel ratio so they stay sharp on scaled screens. The
    // offsets below are half the icon's logical size: 11 for 22, 9 for 18.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(parts.badge.center() - QPoint(11, 11),
                        tmpl::MaterialIcon::pixmap(m_kind.icon, colors.primary, 22, ratio));

    // Absolute: the rectangles are already mirrored.
    const Qt::Alignment start =
        Qt::AlignAbsolute | (option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    QFont font = option.font;
    font.setPixelSize(15);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(colors.onSurface);
    const QString name = index.data(Qt::DisplayRole).toString();
    // A kind without an order gives the name both text lines, so it is centred against the badge.
    const QRect nameRect = m_kind.hasOrder ? parts.name : parts.name.united(parts.order);
    painter->drawText(nameRect, int(start | Qt::AlignVCenter),
                      QFontMetrics(font).elidedText(name, Qt::ElideRight, nameRect.width()));
    if (m_kind.hasOrder) {
        QFont small = option.font;
        small.setPixelSize(12);
        painter->setFont(small);
        painter->setPen(colors.onSurfaceVariant);
        painter->drawText(parts.order, int(start | Qt::AlignVCenter),
                          Lang::txt(QStringLiteral("sira")) + QStringLiteral(": ") +
                              index.data(BeslenmeLookupModel::OrderRole).toString());
    }
    const auto drawButton = [&](const QRect &rect, const QColor &fill, const QString &glyph) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(rect, 8, 8);
        painter->drawPixmap(rect.center() - QPoint(9, 9),
                            tmpl::MaterialIcon::pixmap(glyph, Qt::white, 18, ratio));
    };
    drawButton(parts.edit, colors.primary, QStringLiteral("edit"));
    drawButton(parts.remove, tmpl::Template::colorRed(), QStringLiteral("delete"));
    painter->restore();
}

// Acts on the release of the left button only. Returning true marks the event as handled; a
// release elsewhere on the card goes on to the base class.
bool BeslenmeLookupDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                         const QStyleOptionViewItem &option,
                                         const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Recomputed with the same inputs as in paint(), so the tested rectangles match the
            // drawn ones, mirrored or stacked layouts included.
            const Areas parts = areas(option.rect, option.direction, isStacked(option.widget));
            const QPoint at = mouse->position().toPoint();
            if (parts.edit.contains(at)) {
                emit editRequested(index.row());
                return true;
            }
            if (parts.remove.contains(at)) {
                emit deleteRequested(index.row());
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---- dialog -----------------------------------------------------------------------------------

BeslenmeLookupDialog::BeslenmeLookupDialog(QWidget *window, const BeslenmeLookupNotifier &notifier,
                                           std::optional<QJsonObject> record)
    : core::OverlayDialog(window, true)
    , m_notifier(notifier)
{
    const BeslenmeLookupKind &kind = notifier.kind();
    setObjectName(kind.topic + QStringLiteral("Dialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Leaves 20 pixels on either side of the window within fixed limits: a 400 wide window gives
    // 360, a 1200 wide one 460, and a 300 wide one is raised from 260 to 280.
    card()->setFixedWidth(std::clamp((window ? window->width() : 480) - 40, 280, 460));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    column->addWidget(widget::textLabel(Lang::txt(record ? kind.editTitleKey : kind.addKey), 18,
                                        true, colors.onSurface, card()));
    m_name = new widget::TextController(
        record ? BeslenmeLookupNotifier::nameOf(*record) : QString(), this);
    widget::STextInput::Options nameOptions;
    nameOptions.hintText = kind.nameHintKey;
    nameOptions.autoFocus = true;
    nameOptions.onSubmit = [this](const QString &) { save(); };
    m_nameInput = new widget::STextInput(m_name, nameOptions, card());
    m_nameInput->setObjectName(QStringLiteral("lookupNameInput"));
    column->addWidget(m_nameInput);
    if (kind.hasOrder) {
        QString order;
        if (record) {
            // A record whose row is missing or not a number starts at 0, while a new record starts
            // with an empty field.
            const QJsonValue row = record->value(QStringLiteral("row"));
            order = row.isDouble() ? QString::number(row.toInteger()) : QStringLiteral("0");
        }
        m_order = new widget::TextController(order, this);
        widget::STextInput::Options orderOptions;
        orderOptions.hintText = QStringLiteral("sira");
        orderOptions.keyboardType = Qt::ImhDigitsOnly;
        orderOptions.onSubmit = [this](const QString &) { save(); };
        m_orderInput = new widget::STextInput(m_order, orderOptions, card());
        m_orderInput->setObjectName(QStringLiteral("lookupOrderInput"));
        column->addWidget(m_orderInput);
    }
    m_refusal = widget::textLabel(QString(), 13, false, tmpl::Template::colorRed(), card());
    m_refusal->setObjectName(QStringLiteral("lookupRefusal"));
    m_refusal->setWordWrap(true);
    // Hidden until save() has a reason to show, so it takes no room in the card.
    m_refusal->hide();
    column->addWidget(m_refusal);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")), QColor(0xee, 0xee, 0xee),
                                      QColor(0x42, 0x42, 0x42), card());
    cancel->setObjectName(QStringLiteral("lookupCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    m_save =
        widget::flatButton(Lang::txt(record ? QStringLiteral("guncelle") : QStringLiteral("ekle")),
                           colors.primary, colors.onPrimary, card());
    m_save->setObjectName(QStringLiteral("lookupSave"));
    connect(m_save, &QPushButton::clicked, this, &BeslenmeLookupDialog::save);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

QString BeslenmeLookupDialog::name() const
{
    return m_name->text();
}

// Without an order field there is no controller, and the text is empty. The same empty text then
// goes to the check and to the notifier.
QString BeslenmeLookupDialog::orderText() const
{
    return m_order ? m_order->text() : QString();
}

// Reached from the button and from submitting either field. The notifier's check runs before
// closing, so a refused entry stays on screen with what the user typed.
void BeslenmeLookupDialog::save()
{
    if (const auto refusal = m_notifier.refusalFor(name(), orderText())) {
        m_refusal->setText(*refusal);
        m_refusal->show();
        // Showing the label changes the height the card needs, so it is fitted again.
        fitCard();
        return;
    }
    closeWith(true);
}

// ---- page -------------------------------------------------------------------------------------

BeslenmeLookupPage::BeslenmeLookupPage(const BeslenmeLookupKind &kind, QWidget *parent)
    : BeslenmeLookupPage(new BeslenmeLookupNotifier(kind), parent)
{}

// Both constructors end here. The widgets must exist before the first rebuild(), and the signal is
// connected before load() starts so that no change from the load is missed.
BeslenmeLookupPage::BeslenmeLookupPage(BeslenmeLookupNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    // The page owns the notifier from here on, including one passed in by the caller, who must not
    // delete it.
    m_notifier->setParent(this);
    build();
    QPointer<BeslenmeLookupPage> self(this);
    m_notifier->setMessageCallback([self](const QString &text, bool success) {
        if (self)
            core::MessageDialog::show(text, success ? core::MessageDialogType::success
                                                    : core::MessageDialogType::error);
    });
    connect(m_notifier, &core::ChangeNotifier::changed, this, &BeslenmeLookupPage::rebuild);
    rebuild();
    core::fireAndForget(m_notifier->load(), "lookup list load");
}

// The notifier is a child and is destroyed after this body, so the callback is cleared first and
// cannot show a message for a page that is going away.
BeslenmeLookupPage::~BeslenmeLookupPage()
{
    m_notifier->setMessageCallback({});
}

void BeslenmeLookupPage::build()
{
    const BeslenmeLookupKind &kind = m_notifier->kind();
    setObjectName(kind.topic + QStringLiteral("LookupPage"));
    const tmpl::ColorScheme &colors = tmpl::getColors();

    core::PageAppBarOptions bar;
    bar.showBack = true;
    bar.backTitle = Lang::txt(kind.titleKey);
    bar.backWidth = 120;
    bar.position = core::AppBarPosition::center;
    widget::SButton::Options add;
    add.iconData = widget::Icons::add;
    add.height = 40;
    add.width = 170;
    QPointer<BeslenmeLookupPage> self(this);
    add.onTab = [self] {
        if (self)
            core::fireAndForget(self->showNameDialog(std::nullopt), "lookup add dialog");
    };
    auto *button = new widget::SButton(Lang::txt(kind.addKey), add);
    button->setObjectName(QStringLiteral("lookupAdd"));
    m_addButton = button;
    bar.rightWidget = button;
    bar.framedRight = true;
    auto *appBar = new core::PageAppBar(std::move(bar), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar);
    m_progress = thinProgress(QStringLiteral("lookupProgress"), this);
    column->addWidget(m_progress);

    m_stack = new QStackedWidget(this);
    m_model = new BeslenmeLookupModel(this);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("lookupList"));
    m_list->setModel(m_model);
    m_delegate = new BeslenmeLookupDelegate(kind, m_list);
    m_list->setItemDelegate(m_delegate);
    // The view may measure one row and reuse the result. A change of row height therefore needs
    // relayout().
    m_list->setUniformItemSizes(true);
    setUpCardList(m_list);
    m_list->setMouseTracking(true);
    // The signal carries only a row, so it is checked against the current records before use. The
    // record is then copied into the dialog's coroutine and no longer depends on the row.
    connect(m_delegate, &BeslenmeLookupDelegate::editRequested, this, [this](int row) {
        if (row < m_model->records().size())
            core::fireAndForget(showNameDialog(m_model->records().at(row)), "lookup rename");
    });
    connect(m_delegate, &BeslenmeLookupDelegate::deleteRequested, this, [this](int row) {
        if (row < m_model->records().size())
            core::fireAndForget(showDeleteDialog(m_model->records().at(row)), "lookup delete");
    });
    m_stack->addWidget(m_list);
    m_empty = buildEmptyPanel();
    m_stack->addWidget(m_empty);
    column->addWidget(m_stack, 1);
}

QWidget *BeslenmeLookupPage::buildEmptyPanel()
{
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("lookupEmpty"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    const QColor grey(0x9e, 0x9e, 0x9e);
    column->addWidget(widget::iconLabel(m_notifier->kind().icon, grey, 72, panel));
    auto *text = widget::textLabel(Lang::txt(m_notifier->kind().emptyKey), 16, false, grey, panel);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch(2);
    return panel;
}

// Resets the list only when the layout flips between side by side and stacked; other resizes leave
// the model alone. The flag starts as false, so the first resize in a narrow window also triggers
// it.
void BeslenmeLookupPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool stacked = BeslenmeLookupDelegate::isStacked(this);
    if (stacked != m_stacked) {
        m_stacked = stacked;
        m_model->relayout();
    }
}

QWidget *BeslenmeLookupPage::shownPanel() const
{
    return m_stack->currentWidget();
}

// Brings the widgets in line with the notifier and can be called at any time. Loading comes first,
// then an error, then an empty list, and the cards are shown when none of these apply.
void BeslenmeLookupPage::rebuild()
{
    const bool loading = m_notifier->isLoading();
    m_progress->setVisible(loading);
    m_model->setRecords(m_notifier->records());
    // The error view goes as soon as a new load starts or the error is gone, so a later failure
    // builds a fresh view with its own text.
    if (m_errorView && (loading || !m_notifier->loadError())) {
        m_stack->removeWidget(m_errorView);
        // Deletion is deferred because this can run inside the retry button's own click. The
        // pointers are cleared by hand since the view stays alive until the event loop deletes it.
        m_errorView->deleteLater();
        m_errorView = nullptr;
        m_retry = nullptr;
    }
    if (loading) {
        // The cards wait behind the progress line: nothing stale can be tapped.
        m_list->setEnabled(false);
        m_stack->setCurrentWidget(m_list);
        return;
    }
    m_list->setEnabled(true);
    // Tested before the empty list, so a failed load with no records shows the error and not the
    // panel for an empty catalogue.
    if (const auto &error = m_notifier->loadError()) {
        if (!m_errorView) {
            QPointer<BeslenmeLookupPage> self(this);
            auto *retry = shell::retryButton([self] {
                if (self)
                    core::fireAndForget(self->m_notifier->load(), "lookup list retry");
            });
            retry->setObjectName(QStringLiteral("lookupRetry"));
            auto *view = new shell::ApiErrorWidget(core::RestResult::failure(*error), retry);
            view->setObjectName(QStringLiteral("lookupError"));
            m_stack->addWidget(view);
            m_errorView = view;
            m_retry = retry;
        }
        m_stack->setCurrentWidget(m_errorView);
    } else if (m_notifier->records().isEmpty()) {
        m_stack->setCurrentWidget(m_empty);
    } else {
        m_stack->setCurrentWidget(m_list);
    }
}

// In the viewport's coordinates, and only meaningful for the layout as it is now; scrolling or
// resizing moves it.
QRect BeslenmeLookupPage::editArea(int row) const
{
    return BeslenmeLookupDelegate::areas(m_list->visualRect(m_model->index(row)),
                                         m_list->layoutDirection(),
                                         BeslenmeLookupDelegate::isStacked(m_list))
        .edit;
}

QRect BeslenmeLookupPage::deleteArea(int row) const
{
    return BeslenmeLookupDelegate::areas(m_list->visualRect(m_model->index(row)),
                                         m_list->layoutDirection(),
                                         BeslenmeLookupDelegate::isStacked(m_list))
        .remove;
}

// Adds a record when none is given, otherwise renames the given one. The record is taken by value,
// so the coroutine keeps its own copy even if the list is reloaded while the dialog is open.
QCoro::Task<> BeslenmeLookupPage::showNameDialog(std::optional<QJsonObject> record)
{
    QPointer<BeslenmeLookupPage> self(this);
    QPointer<BeslenmeLookupDialog> dialog = new BeslenmeLookupDialog(window(), *m_notifier, record);
    m_dialog = dialog;
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    QString name;
    QString order;
    // The dialog may have been destroyed during the wait. Its texts are copied out before it is
    // scheduled for deletion.
    if (dialog) {
        name = dialog->name();
        order = dialog->orderText();
        dialog->deleteLater();
    }
    // The page may be gone too, so self is tested before any member is used. A cancelled dialog
    // sends nothing.
    if (!self || code != QDialog::Accepted)
        co_return;
    // Everything the request needs is passed as a parameter, because parameters are copied into
    // the coroutine's frame while captures would die with the temporary lambda. The id comes from
    // the record the dialog was opened with.
    if (record)
        core::fireAndForget(
            [](QPointer<BeslenmeLookupNotifier> notifier, QString id, QString name,
               QString order) -> QCoro::Task<> {
                if (!notifier)
                    co_return;
                QCoro::Task<std::optional<QString>> sending =
                    notifier->update(std::move(id), std::move(name), std::move(order));
                co_await std::move(sending);
            }(m_notifier, BeslenmeLookupNotifier::idOf(*record), name, order),
            "lookup rename");
    else
        core::fireAndForget(
            [](QPointer<BeslenmeLookupNotifier> notifier, QString name,
               QString order) -> QCoro::Task<> {
                if (!notifier)
                    co_return;
                QCoro::Task<std::optional<QString>> sending =
                    notifier->add(std::move(name), std::move(order));
                co_await std::move(sending);
            }(m_notifier, name, order),
            "lookup add");
}

// Asks with the record's name as the title and deletes only after confirmation. The id is read
// from the coroutine's own copy, so a reload during the question cannot shift the deletion to
// another row.
QCoro::Task<> BeslenmeLookupPage::showDeleteDialog(QJsonObject record)
{
    QPointer<BeslenmeLookupPage> self(this);
    QPointer<widget::ConfirmDialog> dialog =
        new widget::ConfirmDialog(window(), BeslenmeLookupNotifier::nameOf(record),
                                  Lang::txt(m_notifier->kind().deleteQuestionKey), true);
    dialog->setObjectName(QStringLiteral("lookupDeleteDialog"));
    dialog->confirmButton()->setText(Lang::txt(QStringLiteral("sil")));
    dialog->cancelButton()->setText(Lang::txt(QStringLiteral("iptal")));
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    if (!self || code != QDialog::Accepted)
        co_return;
    core::fireAndForget(m_notifier->remove(BeslenmeLookupNotifier::idOf(record)), "lookup delete");
}

} // namespace diyetisyen
