/*
 * Builds the bar over a page in two forms, and the shell that stacks such a bar on the page's
 * content. `m_ownBar` tells the forms apart: the framework's bar gets its background from a style
 * sheet, while a page's own bar paints a frame and face itself and changes its back label with the
 * window size. In the own bar the constructor lays out the parts from `m_options`, and
 * `updateCompact` then sets the back arrow and label, again on each resize and show. The back and
 * close controls leave the page through `Navigator::popFrom`.
 */
#include "page/page_shell.h"

#include "core/app_context.h"
#include "core/page/navigator.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace core {

namespace {

// An invalid custom colour counts as not set and gives way to the theme's secondary colour.
QColor appBarBackground()
{
    const QColor custom = tmpl::getCustomColors().pageAppBarBackground;
    return custom.isValid() ? custom : tmpl::getColors().secondary;
}

// The full-height block in the primary colour that holds the back, right and refresh controls.
QWidget *appBarPrimaryBlock(const QString &name, QWidget *child, QWidget *parent)
{
    auto *block = new QWidget(parent);
    block->setObjectName(name);
    block->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the fill on the block itself; a bare `background` rule would pass down
    // to the child as well.
    block->setStyleSheet(QStringLiteral("#%1{background:%2;}")
                             .arg(name, tmpl::getColors().primary.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(block);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(0);
    // The layout reparents `child` to the block, so callers can create it without a parent.
    row->addWidget(child, 0, Qt::AlignVCenter);
    return block;
}

// Border widths of the own bar's frame: top and bottom, right, left with and without back block.
constexpr int kAppBarFrameEdge = 3;
// The left border shrinks to 1 beside a back block, since that block is filled with the same
// primary colour as the frame and carries it on.
constexpr int kAppBarFrameSide = 6;
constexpr int kAppBarFrameBackSide = 1;

} // namespace

// `m_ownBar` stays false and `m_options` keeps its defaults here, so `paintEvent` falls through to
// the base class and `updateCompact` does nothing for this form.
PageAppBar::PageAppBar(const std::optional<QString> &title, QVariant result, QWidget *parent)
    : QWidget(parent)
    , m_back(new QToolButton(this))
    , m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("pageAppBar"));
    // A QWidget subclass needs this attribute for its style sheet background to be drawn.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(AppContext::instance().pageAppBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QColor foreground = tmpl::getColors().onSecondary;
    setStyleSheet(
        QStringLiteral("#pageAppBar{background:%1;} QToolButton{border:none;color:%2;}")
            .arg(appBarBackground().name(QColor::HexArgb), foreground.name(QColor::HexArgb)));
    m_back->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("arrow_back"), foreground));
    m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back->setObjectName(QStringLiteral("pageBack"));
    // Without a title the button's text stays empty and the arrow stands alone.
    if (title) {
        m_back->setText(*title);
        QFont font(QStringLiteral("OpenSans"));
        font.setPixelSize(14);
        font.setWeight(QFont::Medium);
        m_back->setFont(font);
    }
    m_close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), foreground));
    m_close->setObjectName(QStringLiteral("pageClose"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(m_back);
    row->addStretch();
    row->addWidget(m_close);
    // `result` is captured by value, so both connections keep their own copy after the
    // constructor's argument is gone.
    const auto close = [this, result] { Navigator::popFrom(this, result); };
    connect(m_back, &QToolButton::clicked, this, close);
    connect(m_close, &QToolButton::clicked, this, close);
}

// The argument is moved into `m_options`, so the body has to read the options from the member.
// `m_close` stays null in this form.
PageAppBar::PageAppBar(PageAppBarOptions options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_ownBar(true)
{
    setObjectName(QStringLiteral("pageAppBar"));
    setFixedHeight(AppContext::instance().pageAppBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Web-view mode wins over `showBack`; `m_back` then stays null, which `updateCompact` and
    // `showsBackTitle` check for.
    const bool withBack = m_options.showBack && !AppContext::instance().webViewMode;

    auto *row = new QHBoxLayout(this);
    // These margins are also the frame's border widths, because `paintEvent` fills only the area
    // inside them with the face colour.
    row->setContentsMargins(withBack ? kAppBarFrameBackSide : kAppBarFrameSide, kAppBarFrameEdge,
                            kAppBarFrameSide, kAppBarFrameEdge);
    row->setSpacing(0);

    if (withBack) {
        m_back = new QToolButton;
        m_back->setObjectName(QStringLiteral("pageBack"));
        m_back->setAutoRaise(true);
        m_back->setCursor(Qt::PointingHandCursor);
        m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_back->setStyleSheet(QStringLiteral("QToolButton{border:none;color:%1;font-size:12px;"
                                             "font-weight:500;}")
                                  .arg(colors.onPrimary.name(QColor::HexArgb)));
        m_back->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        QWidget *block = appBarPrimaryBlock(QStringLiteral("pageBackBlock"), m_back, this);
        // The block may never be capped below 40 pixels: a `backWidth` of 20 gives 40, the default
        // 100 stays 100.
        block->setMaximumWidth(std::max(40, m_options.backWidth));
        row->addWidget(block);
        row->addSpacing(5);
        connect(m_back, &QToolButton::clicked, this, [this] { Navigator::popFrom(this); });
    }

    // The middle items: one row that scrolls sideways when it does not fit.
    m_itemsScroll = new QScrollArea(this);
    m_itemsScroll->setObjectName(QStringLiteral("pageAppBarItems"));
    m_itemsScroll->setFrameShape(QFrame::NoFrame);
    // The row is stretched to the viewport while it fits, which gives the stretches below room to
    // place the items; once its minimum width is larger, it scrolls.
    m_itemsScroll->setWidgetResizable(true);
    m_itemsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_itemsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_itemsScroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    m_itemsScroll->viewport()->setAutoFillBackground(false);
    m_itemsRow = new QWidget;
    m_itemsRow->setObjectName(QStringLiteral("pageAppBarItemsRow"));
    m_itemsRow->setAutoFillBackground(false);
    auto *items = new QHBoxLayout(m_itemsRow);
    items->setContentsMargins(0, 0, 5, 0);
    items->setSpacing(8);
    // The stretches place the items: left has only the trailing one, right only the leading one,
    // and center has both with equal weight, so the free space is halved.
    if (m_options.position != AppBarPosition::left)
        items->addStretch(1);
    if (m_options.title) {
        m_title = new QLabel(*m_options.title, m_itemsRow);
        m_title->setObjectName(QStringLiteral("pageAppBarTitle"));
        m_title->setStyleSheet(
            QStringLiteral("color:%1;font-size:16px;font-weight:600;")
                .arg((colors.dark ? QColor(Qt::white) : colors.onSurface).name(QColor::HexArgb)));
        items->addWidget(m_title, 0, Qt::AlignVCenter);
    }
    // Null entries are skipped; adding an item to the layout makes the row its parent.
    for (QWidget *item : std::as_const(m_options.items)) {
        if (item)
            items->addWidget(item, 0, Qt::AlignVCenter);
    }
    if (m_options.position != AppBarPosition::right)
        items->addStretch(1);
    m_itemsScroll->setWidget(m_itemsRow);
    // The only stretch factor in the bar's row goes to the items, so they take the spare width and
    // push the right block and refresh button to the end.
    row->addWidget(m_itemsScroll, 1);

    if (m_options.rightWidget) {
        if (m_options.framedRight) {
            m_rightBlock =
                appBarPrimaryBlock(QStringLiteral("pageAppBarRight"), m_options.rightWidget, this);
        } else {
            // The unframed block has the same object name as the framed one, so a lookup by name
            // finds it either way.
            m_rightBlock = new QWidget(this);
            m_rightBlock->setObjectName(QStringLiteral("pageAppBarRight"));
            auto *rightRow = new QHBoxLayout(m_rightBlock);
            rightRow->setContentsMargins(0, 0, 4, 0);
            rightRow->addWidget(m_options.rightWidget, 0, Qt::AlignVCenter);
        }
        row->addWidget(m_rightBlock);
    }
    if (m_options.onRefresh) {
        m_refresh = new QToolButton;
        m_refresh->setObjectName(QStringLiteral("pageRefresh"));
        m_refresh->setAutoRaise(true);
        m_refresh->setCursor(Qt::PointingHandCursor);
        m_refresh->setStyleSheet(QStringLiteral("QToolButton{border:none;}"));
        m_refresh->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colors.onPrimary));
        m_refresh->setIconSize(QSize(24, 24));
        row->addWidget(appBarPrimaryBlock(QStringLiteral("pageRefreshBlock"), m_refresh, this));
        // The lambda holds its own copy of the callback and does not reach back into `m_options`.
        const std::function<void()> refresh = m_options.onRefresh;
        connect(m_refresh, &QToolButton::clicked, this, [refresh] { refresh(); });
    }
    // This has to follow the creation of `m_back`, which has neither icon nor label until this
    // call.
    updateCompact();
}

// The button's text serves as the state: `updateCompact` empties it on a mobile-sized window, so
// no separate flag has to be kept in step.
bool PageAppBar::showsBackTitle() const
{
    return m_ownBar && m_back && m_options.backTitle && !m_back->text().isEmpty();
}

void PageAppBar::updateCompact()
{
    if (!m_ownBar || !m_back)
        return;
    const QColor onPrimary = tmpl::getColors().onPrimary;
    // The arrow points back against the reading direction, which is read anew on each run.
    m_back->setIcon(tmpl::MaterialIcon::icon(isRightToLeft() ? QStringLiteral("arrow_forward")
                                                             : QStringLiteral("arrow_back"),
                                             onPrimary));
    const bool compact = tmpl::Template::isMobileView(this);
    const QString label = m_options.backTitle.value_or(QString());
    // With no room or no label only the arrow remains. The tooltip still gives the full label, and
    // an empty label clears it.
    if (compact || label.isEmpty()) {
        m_back->setText(QString());
        m_back->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_back->setToolTip(label);
        return;
    }
    // The label fits beside the arrow within the block's width.
    const int room = std::max(20, m_options.backWidth - 12 - 24 - 6);
    // A `backWidth` of 100 leaves 100 - 42 = 58 pixels for the text; at 50 the remaining 8 are
    // raised to 20. The text is cut from the full label in the options, not from the button's
    // current text, so repeated runs do not shorten it further.
    m_back->setText(m_back->fontMetrics().elidedText(label, Qt::ElideRight, room));
    m_back->setToolTip(label);
    m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void PageAppBar::paintEvent(QPaintEvent *event)
{
    if (!m_ownBar) {
        QWidget::paintEvent(event);
        return;
    }
    // A raised face framed in the primary colour: the border is the gap the layout leaves.
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outer;
    outer.addRoundedRect(QRectF(rect()), 3, 3);
    painter.fillPath(outer, colors.primary);
    // The face is the bar less its layout margins: a bar 400 wide and 50 high with a back block
    // gets a face of 393 by 44 (400 - 1 - 6, 50 - 3 - 3). The child widgets are painted on top of
    // it afterwards.
    painter.fillRect(layout()->contentsRect(), colors.dark ? QColor(Qt::black) : colors.surface);
}

void PageAppBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateCompact();
}

// A bar can be built before it sits in its final window, so the choice between label and bare
// arrow is made again when it appears.
void PageAppBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateCompact();
}

// The bar made here closes the page with an empty result. With `noAppBar` set, `m_appBar` stays
// null.
PageShell::PageShell(QWidget *content, const std::optional<QString> &title, bool noAppBar,
                     QWidget *parent)
    : QWidget(parent)
    , m_content(content)
{
    setObjectName(QStringLiteral("pageShell"));
    setAttribute(Qt::WA_StyledBackground);
    const QColor background = tmpl::getCustomColors().pageBackground;
    // Without a valid custom colour no style sheet is set, and the shell keeps its inherited look.
    if (background.isValid())
        setStyleSheet(
            QStringLiteral("#pageShell{background:%1;}").arg(background.name(QColor::HexArgb)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!noAppBar) {
        m_appBar = new PageAppBar(title, QVariant(), this);
        column->addWidget(m_appBar);
    }
    // The bar's height is fixed, so the content takes the rest. The layout makes the shell its
    // parent; null content leaves the bar alone.
    if (content)
        column->addWidget(content, 1);
}

} // namespace core
