/*
 * Shows one lookup list as cards with add, rename and delete, for groups or professions depending
 * on the notifier's kind. The page listens to the notifier: each change runs rebuild, which copies
 * the records into the model and picks the list, empty or error panel. The delegate paints the
 * cards and turns clicks on the painted buttons into signals, which open a dialog; an accepted
 * dialog starts the notifier's call, and its outcome returns as a toast. Dialogs and calls are
 * coroutines, so the page checks that it still exists after each wait.
 */
#include "module/musteri/view/lookup_list_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/musteri/musteri_constants.h"
#include "module/musteri/notifier/lookup_list_notifier.h"
#include "module/musteri/view/customer_form_parts.h"
#include "module/musteri/view/customer_pages.h"
#include "page/page_shell.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace musteri {

using core::Lang;

namespace {

// Card geometry, in logical pixels.
constexpr int kLookupCardMarginX = 16;
// Applied above and below a card, so two neighbouring cards stand 10 pixels apart.
constexpr int kLookupCardGapY = 5;
constexpr int kLookupRowHeight = 60;
constexpr int kLookupButtonSize = 36;
constexpr int kLookupTileSize = 40;
constexpr int kLookupToastMs = 1500;

// The grid spans of the card's two parts.
const widget::GridSpan kLookupNameSpan{.xs = 12, .md = 8};
// At md the two spans add up to 8 + 4 = 12 and share a row; at xs they add up to 24, which
// isStacked reads as buttons wrapped under the name.
const widget::GridSpan kLookupButtonSpan{.xs = 12, .md = 4};

QPushButton *lookupFlatButton(const QString &text, const QColor &background, const QColor &color,
                              QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(38);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                       "padding:6px 18px;font-weight:600;}"
                       "QPushButton:disabled{background:#bdbdbd;color:#f5f5f5;}")
            .arg(background.name(QColor::HexArgb), color.name(QColor::HexArgb)));
    return button;
}

// The pixmap is rendered once, at the pixel ratio the parent has now; the parent is dereferenced
// and must not be null.
QLabel *lookupIcon(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// ---- model ------------------------------------------------------------------------------------

int LookupListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a record, and records have no children.
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant LookupListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const QJsonObject &record = m_records.at(index.row());
    // The tooltip gives the full name, which the card may show cut off with an ellipsis.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return LookupListNotifier::nameOf(record);
    if (role == IdRole)
        return LookupListNotifier::idOf(record);
    return {};
}

void LookupListModel::setRecords(const QList<QJsonObject> &records)
{
    // The page's rebuild runs on each notifier change, also when just the loading flag moved.
    // Skipping equal records spares the view a reset, which would make it lay out all rows again.
    if (records == m_records)
        return;
    beginResetModel();
    m_records = records;
    endResetModel();
}

// A reset without new data: it makes the view drop its cached row size and ask sizeHint again,
// which is needed when the cards change between one and two rows.
void LookupListModel::relayout()
{
    beginResetModel();
    endResetModel();
}

// ---- delegate ---------------------------------------------------------------------------------

LookupCardDelegate::LookupCardDelegate(const LookupListKind &kind, bool editable, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_icon(kind.icon)
    , m_editable(editable)
{}

// The width class comes from the top-level window, not from the list, so the delegate and the page
// get the same answer whichever widget they pass. Without a widget the width counts as 0.
bool LookupCardDelegate::isStacked(const QWidget *view)
{
    const QWidget *window = view ? view->window() : nullptr;
    const widget::WidthClass widthClass = widget::widthClassOf(window ? window->width() : 0);
    return kLookupNameSpan.at(widthClass) + kLookupButtonSpan.at(widthClass) > 12;
}

// The one source of the card's geometry, shared by paint, editorEvent and the page's editArea and
// deleteArea, so that a click lands on what was drawn. For an item of 800 x 70 at the origin, not
// stacked, the card starts at 16,5 and is 768 wide, the name runs from x 79 for 441 pixels, and
// the buttons start at x 691 (edit) and 735 (delete).
LookupCardDelegate::Areas LookupCardDelegate::areas(const QRect &itemRect,
                                                    Qt::LayoutDirection direction, bool stacked,
                                                    bool editable)
{
    Areas areas;
    areas.card = itemRect.adjusted(kLookupCardMarginX, kLookupCardGapY, -kLookupCardMarginX,
                                   -kLookupCardGapY);
    const QRect card = areas.card;
    const int firstRowTop = card.top();
    // Centred on the first row rather than on the card, because a stacked card is 104 pixels high
    // and its lower part belongs to the buttons.
    const int centre = firstRowTop + kLookupRowHeight / 2;
    const QRect tile(card.left() + 12, centre - kLookupTileSize / 2, kLookupTileSize,
                     kLookupTileSize);
    // The name part ends where the button part begins (8 of 12 columns), or at the card's end
    // when the buttons wrap under it.
    const int nameEnd =
        stacked || !editable ? card.right() - 12 : card.left() + card.width() * 8 / 12 - 8;
    // On a very narrow card the name would end before it starts; the width is then held at 0
    // instead of going negative.
    const QRect name(tile.right() + 12, firstRowTop, std::max(0, nameEnd - tile.right() - 12),
                     kLookupRowHeight);
    QRect edit;
    QRect remove;
    if (editable) {
        // Stacked buttons are centred 22 pixels below the first row, the middle of the 44 pixels
        // that sizeHint adds for them. The two numbers must change together.
        const int buttonCentre = stacked ? card.top() + kLookupRowHeight + 22 : centre;
        remove = QRect(card.right() - 12 - kLookupButtonSize, buttonCentre - kLookupButtonSize / 2,
                       kLookupButtonSize, kLookupButtonSize);
        edit = remove.translated(-(kLookupButtonSize + 8), 0);
    }
    // Everything above is computed left to right and flipped inside the card for right-to-left
    // layouts. The button areas of a read-only card stay null and therefore contain no point.
    const auto mirror = [&](const QRect &rect) {
        return rect.isNull() ? rect : QStyle::visualRect(direction, card, rect);
    };
    areas.tile = mirror(tile);
    areas.name = mirror(name);
    areas.edit = mirror(edit);
    areas.remove = mirror(remove);
    return areas;
}

QSize LookupCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // A row is 60 + 2 * 5 = 70 pixels high, or 114 when stacked. A read-only card has no buttons
    // to wrap and stays at 70 at any width.
    const bool stacked = m_editable && isStacked(option.widget);
    const int height = kLookupRowHeight + (stacked ? 44 : 0) + 2 * kLookupCardGapY;
    // The view may ask before it has a width; 300 stands in until then.
    return QSize(option.rect.width() > 0 ? option.rect.width() : 300, height);
}

void LookupCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const bool stacked = m_editable && isStacked(option.widget);
    // Takes the same inputs as the hit test in editorEvent; a difference between the two would
    // move the clickable areas away from the painted buttons.
    const Areas parts = areas(option.rect, option.direction, stacked, m_editable);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    QPainterPath card;
    // The half-pixel inset puts the one-pixel border on pixel centres, so antialiasing does not
    // smear it over two pixels.
    card.addRoundedRect(QRectF(parts.card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter->fillPath(card, colors.surface);
    QColor border = colors.outlineOrFallback();
    border.setAlphaF(option.state & QStyle::State_MouseOver ? 0.6 : 0.25);
    painter->setPen(QPen(border, 1));
    painter->drawPath(card);

    QColor tileFill = colors.primary;
    tileFill.setAlphaF(0.12);
    painter->setPen(Qt::NoPen);
    painter->setBrush(tileFill);
    painter->drawEllipse(parts.tile);
    // Icons are rendered for the pixel ratio of the device being painted on, which keeps them
    // sharp on scaled screens. Their offsets are half the logical size: 11 for 22 pixels, 9 for
    // 18.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap icon = tmpl::MaterialIcon::pixmap(m_icon, colors.primary, 22, ratio);
    painter->drawPixmap(parts.tile.center() - QPoint(11, 11), icon);

    QFont font = option.font;
    font.setPixelSize(15);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(colors.primary);
    const QString name = index.data(Qt::DisplayRole).toString();
    // Measured with the bold 15-pixel font that is drawn, not with the view's own font, or the
    // ellipsis would come at the wrong place.
    const QString shown = QFontMetrics(font).elidedText(name, Qt::ElideRight, parts.name.width());
    // Absolute: the rectangle is already mirrored, and the painter would mirror again.
    const Qt::Alignment align =
        Qt::AlignVCenter | Qt::AlignAbsolute |
        (option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    painter->drawText(parts.name, int(align), shown);

    if (m_editable) {
        const auto drawButton = [&](const QRect &rect, const QColor &fill, const QString &glyph) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            painter->drawRoundedRect(rect, 8, 8);
            painter->drawPixmap(rect.center() - QPoint(9, 9),
                                tmpl::MaterialIcon::pixmap(glyph, Qt::white, 18, ratio));
        };
        // These are painted shapes, not widgets; editorEvent recognises the clicks on them.
        drawButton(parts.edit, colors.primary, QStringLiteral("edit"));
        drawButton(parts.remove, tmpl::Template::colorRed(), QStringLiteral("delete"));
    }
    painter->restore();
}

// Turns a left-button release over a painted button into a signal and reports the event as
// handled. Other events, and all events of a read-only list, go on to the base class.
bool LookupCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (m_editable && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const Areas parts =
                areas(option.rect, option.direction, isStacked(option.widget), m_editable);
            // The mouse position and option.rect are both in viewport coordinates, so they compare
            // without conversion.
            const QPoint at = mouse->position().toPoint();
            if (parts.edit.contains(at)) {
                emit editRequested(index);
                return true;
            }
            if (parts.remove.contains(at)) {
                emit deleteRequested(index);
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---- name dialog ------------------------------------------------------------------------------

LookupNameDialog::LookupNameDialog(QWidget *window, const QString &title, const QString &hintKey,
                                   const QString &initialName)
    : core::OverlayDialog(window, true)
    , m_controller(new widget::TextController(initialName, this))
    , m_input(nullptr)
    , m_save(nullptr)
    , m_cancel(nullptr)
{
    setObjectName(QStringLiteral("lookupNameDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Leaves 20 pixels on each side of the window within fixed limits: a window of 400 gives 360,
    // one of 1200 gives 460, one of 300 gives 280. Without a window the width is 440.
    const int width = std::clamp((window ? window->width() : 480) - 40, 280, 460);
    card()->setFixedWidth(width);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(14);
    auto *heading = new QLabel(title, card());
    heading->setObjectName(QStringLiteral("lookupDialogTitle"));
    heading->setStyleSheet(
        QStringLiteral("font-size:18px;font-weight:700;color:%1;").arg(colors.onSurface.name()));
    column->addWidget(heading);
    widget::STextInput::Options options;
    options.hintText = hintKey;
    options.autoFocus = true;
    // Submitting from the keyboard takes the same path as the save button, including the refusal
    // of a blank name.
    options.onSubmit = [this](const QString &) { save(); };
    m_input = new widget::STextInput(m_controller, options, card());
    m_input->setObjectName(QStringLiteral("lookupNameInput"));
    column->addWidget(m_input);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = lookupFlatButton(Lang::txt(QStringLiteral("iptal")), QColor(0xee, 0xee, 0xee),
                                QColor(0x42, 0x42, 0x42), card());
    m_cancel->setObjectName(QStringLiteral("lookupCancel"));
    // Rejecting ends the dialog without the accepted code, so showNameDialog makes no call.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_save = lookupFlatButton(Lang::txt(QStringLiteral("kaydet")), colors.primary, colors.onPrimary,
                              card());
    m_save->setObjectName(QStringLiteral("lookupSave"));
    connect(m_save, &QPushButton::clicked, this, &LookupNameDialog::save);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

// The trimmed name becomes the dialog's value, which showNameDialog reads after the wait: "  Ali "
// is saved as "Ali".
void LookupNameDialog::save()
{
    const QString name = m_controller->text().trimmed();
    // A blank name is refused without a word: the dialog simply stays.
    if (name.isEmpty())
        return;
    closeWith(name);
}

// ---- page -------------------------------------------------------------------------------------

LookupListPage::LookupListPage(LookupListNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    // The page takes ownership, so the notifier passed in must not be null or owned by someone
    // else. It lives as long as the page, which keeps the reference to its kind valid.
    m_notifier->setParent(this);
    const LookupListKind &kind = m_notifier->kind();
    setObjectName(kind.topic + QStringLiteral("ListPage"));
    // yetkiHatasi reports a missing permission, hence the negation. The answer is taken once,
    // before the add button and the delegate are built from it; a later change of permission does
    // not reach an open page.
    m_canEdit = !core::AccountService::yetkiHatasi(QString(kModuleName), kind.permission);
    const tmpl::ColorScheme &colors = tmpl::getColors();

    core::PageAppBarOptions bar;
    bar.showBack = true;
    if (kind.backLabelKey)
        bar.backTitle = Lang::txt(*kind.backLabelKey);
    bar.backWidth = 120;
    bar.position = core::AppBarPosition::center;
    // buildCountLine also sets m_count, which rebuild writes to, so it has to run before the first
    // rebuild.
    bar.items = {buildCountLine()};
    if (m_canEdit) {
        widget::SButton::Options add;
        add.iconData = widget::Icons::add;
        add.height = 40;
        add.width = 160;
        QPointer<LookupListPage> self = this;
        // The guarded pointer makes a late click on the button do nothing once the page is gone.
        add.onTab = [self] {
            if (self)
                core::fireAndForget(self->showNameDialog(std::nullopt), "lookup add dialog");
        };
        auto *button = new widget::SButton(Lang::txt(kind.addKey), add);
        button->setObjectName(QStringLiteral("lookupAdd"));
        m_addButton = button;
        bar.rightWidget = button;
    }
    m_appBar = new core::PageAppBar(std::move(bar), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    m_progress = thinBusyBar(QStringLiteral("lookupProgress"), colors.primary, this);
    column->addWidget(m_progress);

    m_stack = new QStackedWidget(this);
    m_model = new LookupListModel(this);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("lookupList"));
    m_list->setModel(m_model);
    m_delegate = new LookupCardDelegate(kind, m_canEdit, m_list);
    m_list->setItemDelegate(m_delegate);
    // One size hint serves all rows, which holds because all cards have the same height. It is
    // also why resizeEvent has to call relayout when that height changes.
    m_list->setUniformItemSizes(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setStyleSheet(QStringLiteral("QListView{background:transparent;padding-top:8px;}"));
    m_list->viewport()->setAutoFillBackground(false);
    // The record is copied out of the model when the dialog opens. A reload during the dialog may
    // move or remove rows, but the rename still goes to the record that was clicked.
    connect(m_delegate, &LookupCardDelegate::editRequested, this, [this](const QModelIndex &index) {
        if (index.row() < m_model->records().size())
            core::fireAndForget(showNameDialog(m_model->records().at(index.row())),
                                "lookup rename dialog");
    });
    connect(m_delegate, &LookupCardDelegate::deleteRequested, this,
            [this](const QModelIndex &index) {
                if (index.row() < m_model->records().size())
                    core::fireAndForget(showDeleteDialog(m_model->records().at(index.row())),
                                        "lookup delete dialog");
            });
    m_stack->addWidget(m_list);
    m_empty = buildEmptyPanel();
    m_stack->addWidget(m_empty);
    m_error = buildErrorPanel();
    m_stack->addWidget(m_error);
    column->addWidget(m_stack, 1);

    QPointer<LookupListPage> self = this;
    // The notifier holds this callback while its calls are under way, so it checks the page before
    // showing a toast.
    m_notifier->setMessageCallback([self](const QString &text, std::optional<QColor> color) {
        if (self)
            self->showSnackbar(text, color);
    });
    connect(m_notifier, &core::ChangeNotifier::changed, this, &LookupListPage::rebuild);
    // Brings the widgets in line with the notifier before any signal arrives. It must stay last,
    // as it uses the count label, the model, the retry button and all three panels.
    rebuild();
}

// The notifier is a child of the page and is deleted by the base destructor after this body, so it
// can still be reached here.
LookupListPage::~LookupListPage()
{
    // Calls still under way finish without showing anything.
    m_notifier->setMessageCallback({});
}

// Kept apart from the constructor: by the time the load reports anything, the callback and the
// changed connection are in place. The task is not awaited; results arrive through rebuild.
void LookupListPage::start()
{
    core::fireAndForget(m_notifier->init(), "lookup list load");
}

// Builds the icon, number and label for the app bar. The number starts at "0" and is kept up to
// date by rebuild through m_count.
QWidget *LookupListPage::buildCountLine()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("lookupCountLine"));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(lookupIcon(m_notifier->kind().icon, colors.primary, 22, line));
    m_count = new QLabel(QStringLiteral("0"), line);
    m_count->setObjectName(QStringLiteral("lookupCount"));
    m_count->setStyleSheet(
        QStringLiteral("color:%1;font-weight:700;font-size:16px;").arg(colors.primary.name()));
    row->addWidget(m_count);
    auto *label = new QLabel(Lang::txt(m_notifier->kind().countKey), line);
    label->setStyleSheet(QStringLiteral("color:%1;font-size:14px;")
                             .arg((colors.dark ? QColor(Qt::white) : colors.onSurface).name()));
    row->addWidget(label);
    return line;
}

QWidget *LookupListPage::buildEmptyPanel()
{
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("lookupEmpty"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    const QColor grey(0x9e, 0x9e, 0x9e);
    column->addWidget(lookupIcon(m_notifier->kind().emptyIcon, grey, 72, panel));
    auto *text = new QLabel(Lang::txt(m_notifier->kind().emptyKey), panel);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color:%1;font-size:16px;").arg(grey.name()));
    column->addWidget(text);
    // One part of the free height goes above and two below, so the content sits above the middle:
    // of 300 spare pixels, 100 are on top.
    column->addStretch(2);
    return panel;
}

// Built once with an empty message; rebuild fills in the text of the failed load just before it
// shows the panel.
QWidget *LookupListPage::buildErrorPanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("lookupError"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    column->addWidget(
        lookupIcon(QStringLiteral("error_outline"), tmpl::Template::colorRed(), 56, panel));
    auto *heading = new QLabel(Lang::txt(QStringLiteral("hata")), panel);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(
        QStringLiteral("font-size:18px;font-weight:700;color:%1;").arg(colors.onSurface.name()));
    column->addWidget(heading);
    m_errorText = new QLabel(panel);
    m_errorText->setObjectName(QStringLiteral("lookupErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    m_errorText->setStyleSheet(
        QStringLiteral("color:%1;font-size:14px;").arg(colors.onSurface.name()));
    column->addWidget(m_errorText);
    column->addSpacing(8);
    m_retry = lookupFlatButton(Lang::txt(QStringLiteral("tekrar_dene")), colors.primary,
                               colors.onPrimary, panel);
    m_retry->setObjectName(QStringLiteral("lookupRetry"));
    m_retry->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colors.onPrimary, 18));
    // Retry uses init rather than loadData so that the loading flag is set: the progress bar
    // appears, this button is disabled and the list panel replaces the error until the load ends.
    connect(m_retry, &QPushButton::clicked, this,
            [this] { core::fireAndForget(m_notifier->init(), "lookup list retry"); });
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return panel;
}

void LookupListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizing within one layout costs nothing; the rows are laid out again just when the width
    // crosses the point where the buttons wrap and the row height goes from 70 to 114 or back.
    const bool stacked = m_canEdit && LookupCardDelegate::isStacked(this);
    if (stacked != m_stacked) {
        m_stacked = stacked;
        m_model->relayout();
    }
}

QWidget *LookupListPage::shownPanel() const
{
    return m_stack->currentWidget();
}

void LookupListPage::rebuild()
{
    const bool loading = m_notifier->isLoading();
    m_progress->setVisible(loading);
    m_count->setText(QString::number(m_notifier->allRecords().size()));
    m_model->setRecords(m_notifier->shownRecords());
    // The loading flag goes first: during a reload the list stays on screen, so neither an old
    // error nor the empty panel flashes up. Once loading is over an error wins even if records
    // from an earlier load are still held, because they may be out of date.
    if (m_notifier->loadError() && !loading) {
        m_errorText->setText(*m_notifier->loadError());
        m_stack->setCurrentWidget(m_error);
    } else if (m_notifier->shownRecords().isEmpty() && !loading) {
        m_stack->setCurrentWidget(m_empty);
    } else {
        m_stack->setCurrentWidget(m_list);
    }
    m_retry->setEnabled(!loading);
}

// The edit button's area in the coordinates of the list's viewport, from the same calculation as
// painting. It is null when the user may not edit.
QRect LookupListPage::editArea(int row) const
{
    const QRect item = m_list->visualRect(m_model->index(row));
    return LookupCardDelegate::areas(item, m_list->layoutDirection(),
                                     m_canEdit && LookupCardDelegate::isStacked(m_list), m_canEdit)
        .edit;
}

QRect LookupListPage::deleteArea(int row) const
{
    const QRect item = m_list->visualRect(m_model->index(row));
    return LookupCardDelegate::areas(item, m_list->layoutDirection(),
                                     m_canEdit && LookupCardDelegate::isStacked(m_list), m_canEdit)
        .remove;
}

void LookupListPage::showSnackbar(const QString &text, std::optional<QColor> color)
{
    widget::ToastLayer::of(this)->show(text, color.value_or(tmpl::getColors().primary),
                                       kLookupToastMs);
}

// Asks for a name and then starts an add when no record is given, or a rename of the given one.
// The record is taken by value because the coroutine goes on after its caller has returned.
QCoro::Task<> LookupListPage::showNameDialog(std::optional<QJsonObject> record)
{
    if (!m_canEdit)
        co_return;
    // While the dialog is open the page can be destroyed, and the dialog with its window, so both
    // are held by guarded pointers and tested after the wait.
    QPointer<LookupListPage> self = this;
    // This reference points into the notifier, which goes away with the page; it is therefore used
    // before the wait and not after it.
    const LookupListKind &kind = m_notifier->kind();
    const QString title = Lang::txt(record ? kind.editTitleKey : kind.addKey);
    const QString initial = record ? LookupListNotifier::nameOf(*record) : QString();
    QPointer<LookupNameDialog> dialog =
        new LookupNameDialog(window(), title, kind.nameHintKey, initial);
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    QString name;
    if (dialog) {
        // The value has to be read before the dialog is handed over for deletion.
        name = dialog->value().toString();
        dialog->deleteLater();
    }
    // The page is tested first, since m_notifier below is its member. A dialog that was cancelled
    // or vanished ends here without a call.
    if (!self || code != QDialog::Accepted || name.isEmpty())
        co_return;
    // The dialog is gone at once; the outcome arrives as a notice.
    if (record)
        core::fireAndForget(m_notifier->update(LookupListNotifier::idOf(*record), name),
                            "lookup rename");
    else
        core::fireAndForget(m_notifier->add(name), "lookup add");
}

// Asks for confirmation and then starts the delete. As in showNameDialog, the record is a copy, so
// a reload while the dialog is open does not change which one is deleted.
QCoro::Task<> LookupListPage::showDeleteDialog(QJsonObject record)
{
    if (!m_canEdit)
        co_return;
    QPointer<LookupListPage> self = this;
    const LookupListKind &kind = m_notifier->kind();
    // The name is put in quotes before the translated question, so a record called Ali reads "Ali"
    // followed by that text.
    const QString text = u'"' + LookupListNotifier::nameOf(record) + QStringLiteral("\" ") +
                         Lang::txt(QStringLiteral("silinecek_onay"));
    QPointer<widget::ConfirmDialog> dialog =
        new widget::ConfirmDialog(window(), Lang::txt(kind.deleteTitleKey), text, true);
    dialog->setObjectName(QStringLiteral("lookupDeleteDialog"));
    dialog->confirmButton()->setText(Lang::txt(QStringLiteral("sil")));
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    if (!self || code != QDialog::Accepted)
        co_return;
    // The task is not awaited: the dialog is closed already, and success or failure shows up as a
    // toast and a reloaded list.
    core::fireAndForget(m_notifier->remove(LookupListNotifier::idOf(record)), "lookup delete");
}

QWidget *createMusteriGruplariPage()
{
    // The notifier is created without a parent because the page's constructor adopts it. The page
    // itself has no parent yet and belongs to the caller.
    auto *page = new LookupListPage(new GruplarNotifier);
    page->start();
    return page;
}

QWidget *createMusteriMesleklerPage()
{
    // The same page class with the professions' notifier; its kind supplies all that differs.
    auto *page = new LookupListPage(new MesleklerNotifier);
    page->start();
    return page;
}

} // namespace musteri
