/*
 * Builds framed panels on top of DecoratedBox. The constructors choose margin and padding and
 * stack the title, spacing and content in the box's column, while the decoration() overrides work
 * out colour, border and shadow from the current style on each call. The tab panel goes further:
 * it watches its window's width and places its header beside or above the content.
 */
#include "widget/container/containers.h"

#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace widget {

namespace {

const QMargins kTen(10, 10, 10, 10);
const QMargins kFifteen(15, 15, 15, 15);
const QMargins kFive(5, 5, 5, 5);

// The frame shared by the primary content panel and the profile panel.
BoxDecoration contentFrame(std::optional<QColor> bgColor)
{
    BoxDecoration d;
    d.radius = 5;
    // Dark mode ends here: the panel is plain black, and neither bgColor nor a shadow is used.
    if (style::isDarkMode()) {
        d.color = Qt::black;
        return d;
    }
    const SchemeColors s = style::scheme();
    d.color = bgColor.value_or(s.primaryContainerOrPrimary());
    if (style::customColors().drawsContainerShadow()) {
        d.shadowColor = style::withOpacity(s.shadowOrBlack(), 0.1);
        d.shadowDy = 4;
        d.shadowBlur = 12;
    }
    return d;
}

} // namespace

// The base class is initialised before the members, so margin and padding are read from options
// before it is moved into m_options.
SContentPrimaryContainer::SContentPrimaryContainer(QWidget *content, Options options,
                                                   QWidget *parent)
    : DecoratedBox(options.margin.value_or(kTen), options.padding.value_or(kFifteen), parent)
    , m_options(std::move(options))
{
    // The alignment keeps the title at its own width on the leading side, whereas the content may
    // fill the row.
    if (m_options.title)
        column()->addWidget(m_options.title, 0, Qt::AlignLeading);
    if (content)
        column()->addWidget(content);
    setFixedBoxSize(m_options.width, m_options.height);
}

// Gives other code the fill of a primary content panel that has no bgColor of its own: black in
// dark mode, otherwise the scheme's container colour.
QColor contentPanelColor()
{
    return contentFrame(std::nullopt).color;
}

BoxDecoration SContentPrimaryContainer::decoration() const
{
    // A decoration given by the caller replaces the whole frame, in dark mode too; bgColor is then
    // ignored.
    if (m_options.decoration)
        return *m_options.decoration;
    return contentFrame(m_options.bgColor);
}

SContentSecondaryContainer::SContentSecondaryContainer(QWidget *content, QWidget *parent)
    : DecoratedBox(kTen, kFifteen, parent)
{
    if (content)
        column()->addWidget(content);
}

BoxDecoration SContentSecondaryContainer::decoration() const
{
    // In dark mode the decoration is returned as constructed, so neither the fill nor the radius
    // below applies.
    BoxDecoration d;
    if (style::isDarkMode())
        return d;
    d.color = style::scheme().secondaryContainerOrSecondary();
    d.radius = 5;
    return d;
}

SProfileContainer::SProfileContainer(QWidget *content, QWidget *parent)
    : DecoratedBox(kTen, kFifteen, parent)
{
    if (content)
        column()->addWidget(content);
}

BoxDecoration SProfileContainer::decoration() const
{
    // Shares the frame of the primary content panel, so a change in contentFrame shows in both.
    return contentFrame(std::nullopt);
}

SInputContainer::SInputContainer(QWidget *content, Options options, QWidget *parent)
    : DecoratedBox(kFive, kTen, parent)
{
    if (!options.title.isEmpty()) {
        // The colon is added here, so callers pass the title without one.
        m_title = new QLabel(options.title + u':', this);
        m_title->setWordWrap(true);
        column()->addWidget(m_title);
    }
    if (!options.description.isEmpty()) {
        column()->addSpacing(3);
        m_description = new QLabel(options.description, this);
        m_description->setWordWrap(true);
        column()->addWidget(m_description);
    }
    // The 10 above and below the content is added whether or not there is content.
    column()->addSpacing(10);
    if (content)
        column()->addWidget(content);
    column()->addSpacing(10);
    setFixedBoxSize(options.width, std::nullopt);
    // Needs the labels, so it runs after they are created. A label that was not needed is still
    // null and is skipped.
    restyle();
    // The labels store their font and palette, so these have to be set again when the theme
    // changes, whereas decoration() reads the scheme on each call.
    style::followTheme(this, [this] { restyle(); });
}

void SInputContainer::restyle()
{
    const auto apply = [](QLabel *label, const TextStyle &ts) {
        if (!label)
            return;
        label->setFont(style::font(ts));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, ts.color);
        label->setPalette(pal);
    };
    apply(m_title, style::titleMedium());
    apply(m_description, style::labelSmall());
    update();
}

BoxDecoration SInputContainer::decoration() const
{
    const SchemeColors s = style::scheme();
    BoxDecoration d;
    d.color = s.primaryContainerOrPrimary();
    d.radius = 5;
    applyElevation(d, 10, s.shadowOrBlack());
    return d;
}

// Only the title is given; the other options keep their defaults.
SInputPrimaryContainer::SInputPrimaryContainer(QWidget *content, const QString &title,
                                               QWidget *parent)
    : SInputContainer(content, {.title = title}, parent)
{}

SPrimaryContainer::SPrimaryContainer(QWidget *content, Options options, QWidget *parent)
    : DecoratedBox(options.margin.value_or(kTen), options.padding.value_or(kTen), parent)
    , m_edgeColor(options.edgeColor)
{
    column()->addSpacing(10);
    if (content)
        column()->addWidget(content);
    column()->addSpacing(10);
    setFixedBoxSize(options.width, std::nullopt);
}

BoxDecoration SPrimaryContainer::decoration() const
{
    const SchemeColors s = style::scheme();
    BoxDecoration d;
    d.color = s.primaryContainerOrPrimary();
    // The edge colour applies to the whole border, not only to the wide left side, and falls back
    // to the scheme's primary.
    d.borderColor = m_edgeColor.value_or(s.primary);
    d.borderWidth = 1;
    // The left side is 6 wide against 1 for the others, which forms the accent bar.
    d.leftBorderWidth = 6;
    d.radius = 3;
    d.shadowColor = style::withOpacity(s.shadowOrBlack(), 0.05);
    d.shadowDy = 4;
    d.shadowBlur = 12;
    return d;
}

SSecondaryContainer::SSecondaryContainer(QWidget *content, QWidget *parent)
    : DecoratedBox(kFive, kTen, parent)
{
    column()->addSpacing(10);
    if (content)
        column()->addWidget(content);
    column()->addSpacing(10);
}

BoxDecoration SSecondaryContainer::decoration() const
{
    const SchemeColors s = style::scheme();
    BoxDecoration d;
    d.color = s.primaryContainerOrPrimary();
    d.borderColor = s.secondary;
    d.borderWidth = 1;
    d.leftBorderWidth = 6;
    d.radius = 5;
    // The shadow is black at alpha 31 of 255, about 12 %, whatever the scheme says.
    applyElevation(d, 10, QColor::fromRgba(0x1F000000));
    return d;
}

SPrimaryTabContainer::SPrimaryTabContainer(QWidget *header, QWidget *content, QWidget *parent)
    : DecoratedBox(kFive, QMargins(), parent)
    , m_headerBox(new QWidget(this))
    , m_contentBox(new QWidget(this))
{
    auto *headerLayout = new QVBoxLayout(m_headerBox);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    if (header)
        headerLayout->addWidget(header, 0, Qt::AlignCenter);
    // Without a header its box is hidden, so the content gets the whole row.
    m_headerBox->setVisible(header != nullptr);
    auto *contentLayout = new QVBoxLayout(m_contentBox);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    if (content)
        contentLayout->addWidget(content);
    auto *row = new QBoxLayout(QBoxLayout::LeftToRight);
    row->setSpacing(0);
    row->addWidget(m_headerBox);
    // The stretch gives the content all the width that the header leaves.
    row->addWidget(m_contentBox, 1);
    // The row has to be the column's first item, because relayout() fetches it by index 0. For the
    // same reason relayout() is called only after this line.
    column()->addLayout(row);
    relayout();
}

bool SPrimaryTabContainer::event(QEvent *event)
{
    // window() can change when the panel is put under another parent, and the final window may be
    // known only when it is shown. At both moments the filter moves from the old window to the new
    // one, so that resizes of a former window no longer count.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        if (window() != m_watchedWindow) {
            if (m_watchedWindow)
                m_watchedWindow->removeEventFilter(this);
            m_watchedWindow = window();
            m_watchedWindow->installEventFilter(this);
        }
        relayout();
    }
    return DecoratedBox::event(event);
}

// The header's width depends on the window, not on this panel, so the window's own resize events
// are needed. The event is passed on to the base class and not swallowed here.
bool SPrimaryTabContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        relayout();
    return DecoratedBox::eventFilter(watched, event);
}

void SPrimaryTabContainer::relayout()
{
    const int windowWidth = window()->width();
    const WidthClass widthClass = widthClassOf(windowWidth);
    m_narrow = widthClass == WidthClass::xs || widthClass == WidthClass::sm;
    // The cast relies on the constructor having put a QBoxLayout there.
    auto *row = static_cast<QBoxLayout *>(column()->itemAt(0)->layout());
    const QMargins outer = margin();
    if (m_narrow) {
        row->setDirection(QBoxLayout::TopToBottom);
        // Undoes the wide case: setFixedWidth sets both the minimum and the maximum width, so both
        // must be released before the header can span the panel. It keeps a height of at least 75.
        m_headerBox->setMinimumSize(0, 75);
        m_headerBox->setMaximumWidth(QWIDGETSIZE_MAX);
        column()->setContentsMargins(outer);
    } else {
        row->setDirection(QBoxLayout::LeftToRight);
        // Drops the 75 of the narrow case, then fixes the width at 15 % of the window: 180 for a
        // window 1200 wide.
        m_headerBox->setMinimumHeight(0);
        m_headerBox->setFixedWidth(qRound(windowWidth * 0.15));
        // A 3-wide strip of the primary colour shows at the right end.
        column()->setContentsMargins(outer + QMargins(0, 0, 3, 0));
    }
    update();
}

BoxDecoration SPrimaryTabContainer::decoration() const
{
    BoxDecoration d;
    // The primary colour fills the whole box and stays visible behind the header and in the strip
    // at the right.
    d.color = style::scheme().primary;
    d.radius = 3;
    applyElevation(d, 10, QColor::fromRgba(0x1F000000));
    return d;
}

void SPrimaryTabContainer::paintEvent(QPaintEvent *event)
{
    DecoratedBox::paintEvent(event);
    QPainter p(this);
    // Painted after the base class, or the primary fill would cover it. The geometry is in this
    // panel's coordinates because the content box is its child.
    p.fillRect(m_contentBox->geometry(), style::scheme().primaryContainerOrPrimary());
}

} // namespace widget
