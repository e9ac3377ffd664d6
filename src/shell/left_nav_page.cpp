/*
 * Builds and paints the shell's navigation list and turns a click into a page or menu selection.
 * rebuild() creates the rows from the navigation entries and marks the one whose page key equals
 * the menu notifier's selected key, so that key must be set before it runs. An ordinary row's
 * click goes through setPageEnable and a sub-parent row's through setMenuEnable; both build the
 * list again, because a button's selected flag is fixed at construction. Collapsing or widening
 * instead changes the existing rows in place.
 */
#include "shell/left_nav_page.h"

#include "core/app/safe_build.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/module/module_nav_manager.h"
#include "core/notifier/app_notifiers.h"
#include "shell/manager_home_page.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "template/theme/theme_notifier.h"
#include "widget/layout/rebuild.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace shell {

// Navigation traces; debug only, so off unless QT_LOGGING_RULES turns them on.
Q_LOGGING_CATEGORY(lcShellNav, "stravon.shell.nav", QtInfoMsg)

using core::Lang;

namespace {

const QString kHome = QStringLiteral("anasayfa");
const QString kSettings = QStringLiteral("ayarlar");
// Put before a module entry's key to form its page key: key "x" becomes "extra-x", which keeps it
// apart from the two built-in keys above.
const QString kExtra = QStringLiteral("extra-");
// Put before a row's title to form its translation key, so the home row looks up "m_anasayfa".
// Headings look up their title without it.
const QString kLabelPrefix = QStringLiteral("m_");

// Turns the notifier's badge text into a count worth drawing: "3" gives 3, while an absent text,
// "0", "-2" or "abc" gives none.
std::optional<int> badgeOf(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

LeftNavButton::LeftNavButton(QString pageKey, QString label, QString icon, std::optional<int> badge,
                             bool selected, bool collapsed, QWidget *parent)
    : QAbstractButton(parent)
    , m_pageKey(std::move(pageKey))
    , m_icon(std::move(icon))
    , m_badge(badge)
    , m_selected(selected)
    , m_collapsed(collapsed)
{
    // The text is not shown by a base class: paintEvent draws it, and only in the expanded form.
    // The tooltip keeps the label reachable when just the icon is drawn.
    setText(label);
    setToolTip(label);
    // Reads the member, since the parameter pageKey has already been moved from.
    setObjectName(QStringLiteral("nav_") + m_pageKey);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LeftNavButton::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    // sizeHint() depends on the form (40 or 180 wide), so the layout has to ask for it again; the
    // repaint alone would keep the old width hint.
    updateGeometry();
    update();
}

void LeftNavButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void LeftNavButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// Paints in layers: background, icon, then either the small badge circle (collapsed) or the badge
// pill and label (expanded). Positions are mirrored by hand for right-to-left layouts.
void LeftNavButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &colors = tmpl::getCustomColors();
    const bool dark = tmpl::isDarkMode();
    const QRectF face = QRectF(rect()).adjusted(1, 2, -1, -2);
    QPainterPath path;
    path.addRoundedRect(face, 5, 5);
    if (m_selected) {
        QColor top = colors.leftNavItemSelectedBackground.isValid()
                         ? colors.leftNavItemSelectedBackground
                         : tmpl::getColors().primary;
        QColor bottom = top;
        bottom.setAlphaF(0.82);
        // The gradient runs from the top leading corner to the bottom trailing one, so it flips
        // with the layout direction.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QLinearGradient gradient(rtl ? face.topRight() : face.topLeft(),
                                 rtl ? face.bottomLeft() : face.bottomRight());
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        p.fillPath(path, gradient);
    } else {
        if (colors.leftNavItemBackground.isValid())
            p.fillPath(path, colors.leftNavItemBackground);
        if (m_hovered)
            p.fillPath(path, dark ? QColor(255, 255, 255, 13) : QColor(0, 0, 0, 8));
    }
    // A theme may leave these colours unset; an invalid one is replaced by onSurface where it is
    // used.
    const QColor iconColor = m_selected ? colors.leftNavSelectedIcon : colors.leftNavIcon;
    const QColor textColor = m_selected ? colors.leftNavSelectedText : colors.leftNavText;
    const QColor fallback = tmpl::getColors().onSurface;
    const QPixmap glyph = tmpl::MaterialIcon::pixmap(
        m_icon, iconColor.isValid() ? iconColor : fallback, 22, devicePixelRatioF());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (m_collapsed) {
        // Centres the 22 pixel icon. In a 40 by 40 button it sits at (9, 9), and the badge circle
        // at x 25 or, right-to-left, at x 1, which leaves one pixel to the edge on either side.
        const QPoint at((width() - 22) / 2, (height() - 22) / 2);
        p.drawPixmap(at, glyph);
        if (m_badge) {
            // A small circle over the icon's top-end corner.
            const int x = rtl ? at.x() - 8 : at.x() + 22 - 6;
            const QRectF dot(x, at.y() - 6, 14, 14);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xe5, 0x39, 0x35));
            p.drawEllipse(dot);
            QFont f = font();
            f.setPixelSize(6 + 2);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(dot, Qt::AlignCenter, QString::number(*m_badge));
        }
        return;
    }
    const int iconX = rtl ? width() - 12 - 22 : 12;
    p.drawPixmap(QPoint(iconX, (height() - 22) / 2), glyph);
    // Leaves 12 for the margin, 22 for the icon, 10 for the gap and 8 at the far edge. At width
    // 180 the label gets 128 pixels, starting at x 44, or at x 8 when right-to-left.
    QRect textRect = rtl ? QRect(8, 0, width() - 12 - 22 - 10 - 8, height())
                         : QRect(12 + 22 + 10, 0, width() - 12 - 22 - 10 - 8, height());
    if (m_badge) {
        QFont bf = font();
        bf.setPixelSize(11);
        const QString number = QString::number(*m_badge);
        // At least 20 wide, so a single digit still gets a rounded pill; longer numbers add 5
        // pixels of padding on each side.
        const int w = std::max(20, QFontMetrics(bf).horizontalAdvance(number) + 10);
        const QRectF pill(rtl ? 8 : width() - 8 - w, (height() - 18) / 2.0, w, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe5, 0x39, 0x35));
        p.drawRoundedRect(pill, 9, 9);
        p.setFont(bf);
        p.setPen(Qt::white);
        p.drawText(pill, Qt::AlignCenter, number);
        // Gives up the pill's width and a gap of 6 before the label is measured. With a pill of 20
        // the 128 pixels become 102. setWidth keeps the left edge, so right-to-left the rectangle
        // must also move past the pill, from x 8 to x 34.
        textRect.setWidth(textRect.width() - w - 6);
        if (rtl)
            textRect.moveLeft(textRect.left() + w + 6);
    }
    QFont f = font();
    f.setPixelSize(14);
    // The weight is set before the loop measures, because the heavier selected text is wider and
    // may need a smaller size.
    f.setWeight(m_selected ? QFont::DemiBold : QFont::Normal);
    // Shrink a long label down to 5 rather than cutting it.
    while (f.pixelSize() > 5 && QFontMetrics(f).horizontalAdvance(text()) > textRect.width())
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    p.setPen(textColor.isValid() ? textColor : fallback);
    // The rectangle is already mirrored; without AlignAbsolute the painter would mirror the
    // alignment a second time and put Arabic labels against the far edge.
    p.drawText(textRect,
               Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
               text());
}

LeftNavPage::LeftNavPage(bool collapsed, SelectionCallback onSelect, core::MenuNotifier *menu,
                         core::SelectedPageNotifier *selection, tmpl::TemplateNotifier *templates,
                         QWidget *parent)
    : QWidget(parent)
    , m_collapsed(collapsed)
    , m_onSelect(std::move(onSelect))
    , m_menu(menu)
    , m_selection(selection)
    , m_templates(templates)
{
    setObjectName(QStringLiteral("leftNavPage"));
    rebuild();
}

bool LeftNavPage::isShowTumIslemler()
{
    // Stops at the first visible button; with no modules, or only hidden buttons, the result is
    // false.
    for (const auto &module : core::ModuleManager::extraModule()) {
        const auto buttons = module->tumIslemButtonlari();
        for (const auto &button : buttons) {
            if (!core::safeIsHidden(button.isHide,
                                    QStringLiteral("isHide of operation ") + button.title))
                return true;
        }
    }
    return false;
}

void LeftNavPage::rebuild()
{
    // A widget holds one layout, so later runs empty the existing one and fill it again; margins
    // and spacing are set just once.
    if (m_column) {
        widget::clearLayout(m_column);
    } else {
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(4, 8, 4, 0);
        m_column->setSpacing(2);
        m_column->setAlignment(Qt::AlignTop);
    }
    // Without a menu notifier the home row is the marked one, whatever was chosen.
    const QString selected = m_menu ? m_menu->selectedMenu() : kHome;
    auto addButton = [this, &selected](const QString &pageKey, const QString &title,
                                       const QString &icon, std::optional<int> badge,
                                       bool subParent) {
        const QString labelKey = kLabelPrefix + title;
        auto *button = new LeftNavButton(pageKey, Lang::txt(labelKey), icon, badge,
                                         selected == pageKey, m_collapsed, this);
        // Captured by value when the row is built. It makes a click on the open sub-parent do
        // nothing; an ordinary row stays clickable while selected, so choosing it again runs
        // setPageEnable in full.
        const bool alreadySelected = subParent && selected == pageKey;
        connect(button, &QAbstractButton::clicked, this,
                [this, pageKey, subParent, alreadySelected] {
                    if (alreadySelected)
                        return;
                    if (subParent)
                        setMenuEnable(pageKey);
                    else
                        setPageEnable(pageKey);
                });
        m_column->addWidget(button);
        // In both forms: a gap in one form only would move every later row when the rail
        // widens under the pointer.
        if (subParent && selected == pageKey)
            m_column->addSpacing(12);
    };

    addButton(kHome, kHome, QStringLiteral("home"), std::nullopt, false);
    const auto entries = core::ModuleNavManager::mainNavButtons();
    for (const auto &entry : entries) {
        // Checked before the title test, so a hidden heading is left out as well as a hidden
        // button.
        if (core::safeIsHidden(entry.isHide,
                               QStringLiteral("isHide of navigation entry ") + entry.key))
            continue;
        if (entry.isTitle) {
            auto *heading = new QWidget(this);
            heading->setObjectName(QStringLiteral("navHeading_") + entry.key);
            auto *column = new QVBoxLayout(heading);
            column->setSpacing(4);
            QString text;
            // The title "para" takes its text from the key "TL" instead of its own. A blank title
            // leaves the text empty, and the heading then shows only its bar.
            if (entry.title == QLatin1String("para"))
                text = Lang::txt(QStringLiteral("TL"));
            else if (!entry.title.trimmed().isEmpty())
                text = Lang::txt(entry.title);
            auto *label = new QLabel(text, heading);
            label->setObjectName(QStringLiteral("navHeadingText"));
            QFont f = label->font();
            f.setPixelSize(12);
            label->setFont(f);
            // The narrow rail has no room for the text; it keeps the text's place, so that its
            // rows stand where the widened rail's do.
            QSizePolicy keepPlace = label->sizePolicy();
            // An empty label keeps no place, so a heading without text is equally low in both
            // forms.
            keepPlace.setRetainSizeWhenHidden(!text.isEmpty());
            // Its height only: its width would widen the narrow list past the rail.
            keepPlace.setHorizontalPolicy(QSizePolicy::Ignored);
            label->setSizePolicy(keepPlace);
            const QColor headingColor = tmpl::getCustomColors().leftNavText;
            if (headingColor.isValid())
                label->setStyleSheet(QStringLiteral("color: ") +
                                     headingColor.name(QColor::HexArgb));
            column->addWidget(label);
            auto *bar = new QFrame(heading);
            bar->setObjectName(QStringLiteral("navHeadingBar"));
            bar->setFixedHeight(1);
            bar->setStyleSheet(
                QStringLiteral("background: ") +
                (headingColor.isValid() ? headingColor : tmpl::getColors().outlineOrFallback())
                    .name(QColor::HexArgb));
            column->addWidget(bar);
            // Must follow the creation of label and bar: it finds both by object name and aligns
            // the bar within the column.
            applyHeadingForm(heading);
            m_column->addWidget(heading);
            continue;
        }
        // The badge is looked up by the bare entry key, while the row's page key carries the
        // prefix.
        const auto badge = m_menu ? badgeOf(m_menu->getBadge(entry.key)) : std::nullopt;
        addButton(kExtra + entry.key, entry.title, entry.icon, badge,
                  entry.isSubParent.value_or(false));
    }
    if (isShowTumIslemler()) {
        m_column->addSpacing(8);
        auto *divider = new QFrame(this);
        divider->setObjectName(QStringLiteral("settingsDivider"));
        divider->setFixedHeight(1);
        QColor outline = tmpl::getColors().outlineOrFallback();
        outline.setAlphaF(0.3);
        divider->setStyleSheet(QStringLiteral("background: ") + outline.name(QColor::HexArgb));
        m_column->addWidget(divider);
        m_column->setAlignment(divider, Qt::AlignTop);
        m_column->addSpacing(8);
        addButton(kSettings, QStringLiteral("yonetim"), QStringLiteral("settings"), std::nullopt,
                  false);
    }
    m_column->addSpacing(16);
}

// Sets everything in a heading that depends on the form; rebuild() calls it for a new heading and
// setCollapsed() for an existing one. It expects the layout and the two named children that
// rebuild() creates, and does not check for them.
void LeftNavPage::applyHeadingForm(QWidget *heading) const
{
    auto *column = static_cast<QVBoxLayout *>(heading->layout());
    auto *label = heading->findChild<QLabel *>(QStringLiteral("navHeadingText"));
    auto *bar = heading->findChild<QFrame *>(QStringLiteral("navHeadingBar"));
    // Only the side margins differ between the forms: the narrow rail is narrower than them.
    const int side = m_collapsed ? 0 : 16;
    column->setContentsMargins(side, 8 + 8, side, 8);
    label->setAlignment(m_collapsed ? Qt::AlignCenter : Qt::AlignLeading | Qt::AlignVCenter);
    label->setVisible(!m_collapsed && !label->text().isEmpty());
    bar->setFixedWidth(m_collapsed ? 24 : 32);
    column->setAlignment(bar, m_collapsed ? Qt::AlignHCenter : Qt::AlignLeading);
}

void LeftNavPage::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    // Stored before the loop, since applyHeadingForm() reads the member rather than taking the
    // form as an argument.
    m_collapsed = collapsed;
    // Direct children only: a heading's label and bar are handled through the heading. Widgets
    // outside the column are passed over, and the divider matches neither branch because it looks
    // the same in both forms.
    for (auto *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (m_column->indexOf(child) < 0)
            continue;
        if (auto *button = qobject_cast<LeftNavButton *>(child))
            button->setCollapsed(collapsed);
        else if (child->objectName().startsWith(QLatin1String("navHeading_")))
            applyHeadingForm(child);
    }
}

void LeftNavPage::setPageEnable(const QString &key)
{
    qCDebug(lcShellNav).noquote() << QStringLiteral("🔄 setPageEnable called: ") + key;
    if (m_onSelect)
        m_onSelect(key);
    // Comes before rebuild(), which reads the selected key back to decide which row to mark; the
    // other way round the previous row would stay marked.
    if (m_menu)
        m_menu->setSelectedMenu(key);
    rebuild();
    if (m_selection)
        m_selection->selectPage(key);
    // Off the desktop, choosing a page also toggles the mobile navigation through the template
    // notifier.
    if (!ShellFlags::isDesktop && m_templates)
        m_templates->setLeftNavMobileToogle();
}

// Calls neither the selection callback nor the page notifier, so the content area keeps its page
// while the mark moves.
void LeftNavPage::setMenuEnable(const QString &key)
{
    if (m_menu)
        m_menu->setSelectedMenu(key);
    rebuild();
}

QStringList LeftNavPage::pageKeys() const
{
    QStringList keys;
    // Children are listed in the order they were created, which is the order rebuild() adds them
    // to the column. The indexOf test leaves out buttons the column no longer holds.
    for (auto *button : findChildren<LeftNavButton *>(Qt::FindDirectChildrenOnly))
        if (m_column->indexOf(button) >= 0)
            keys.append(button->pageKey());
    return keys;
}

// Takes the full page key, prefix included for a module entry, and returns null when no row in the
// column has it.
LeftNavButton *LeftNavPage::button(const QString &pageKey) const
{
    for (auto *button : findChildren<LeftNavButton *>(Qt::FindDirectChildrenOnly))
        if (button->pageKey() == pageKey && m_column->indexOf(button) >= 0)
            return button;
    return nullptr;
}

} // namespace shell
