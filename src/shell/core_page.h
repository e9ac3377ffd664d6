#pragma once

#include "core/module/app_module.h"
#include "core/page/page_types.h"
#include "page/manager.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/shared_models.h"
#include "widget/style/icons.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

namespace core {
class AccordionMenuNotifier;
} // namespace core
namespace tmpl {
class TemplateNotifier;
} // namespace tmpl
namespace widget {
class SPageNavButtonSecondary;
} // namespace widget

namespace shell {

//! An entry of a module home page's navigation card that hides itself by a predicate.
class CorePageNavItem final : public QWidget
{
    Q_OBJECT
public:
    //! `isHide` may be empty (always shown).
    explicit CorePageNavItem(QWidget *child, core::Predicate isHide = {},
                             QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    //! Whether the predicate hid the entry at its last evaluation.
    bool hiddenByPredicate() const { return m_hidden; }
    //! Asks the predicate again; a hidden entry takes no space.
    void refresh();

private:
    QWidget *m_child = nullptr;
    core::Predicate m_isHide;
    bool m_hidden = false;
};

//! A collapsible group of navigation buttons with a heading that opens and closes it.
class AccordionMenu final : public QWidget
{
    Q_OBJECT
public:
    //! `title` is already translated; `initiallyOpen` absent leaves the group closed.
    AccordionMenu(QString title, widget::IconData closedIcon, widget::IconData openIcon,
                  QList<widget::AccordionMenuItem> items, std::optional<bool> initiallyOpen = {},
                  QWidget *parent = nullptr);
    ~AccordionMenu() override;

    core::AccordionMenuNotifier &notifier() const { return *m_notifier; }
    bool isOpen() const;
    //! The buttons of the visible items, in their order (none while nothing is visible).
    QList<QWidget *> itemButtons() const { return m_itemButtons; }
    //! The heading button; null while no item is visible.
    widget::SPageNavButtonSecondary *heading() const { return m_heading; }
    //! Whether the accordion draws anything (at least one visible item).
    bool hasVisibleItems() const { return !m_itemButtons.isEmpty(); }
    //! Evaluates the items' visibility again and redraws.
    void refresh();

private:
    void rebuild();
    void showOpenState();

    QString m_title;
    widget::IconData m_closedIcon;
    widget::IconData m_openIcon;
    QList<widget::AccordionMenuItem> m_items;
    std::unique_ptr<core::AccordionMenuNotifier> m_notifier;
    QWidget *m_card = nullptr;
    QWidget *m_itemsBox = nullptr;
    QWidget *m_headingHolder = nullptr;
    widget::SPageNavButtonSecondary *m_heading = nullptr;
    QList<QWidget *> m_itemButtons;
};

//! The column spans of a module home page's navigation card and body at each width class.
struct CorePageSpans
{
    widget::GridSpan navigation;
    widget::GridSpan body;
};

//! The standard module page: a navigation card (title, optional second title, the page's own
//! entries, then the menu hooks other modules register for this module's "home") beside the
//! module's body on a 12-column grid. A user without the module's permission sees the
//! not-authorised view instead of both.
class CorePage final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    explicit CorePage(core::CorePageArgs args, QWidget *parent = nullptr);
    ~CorePage() override;

    const core::CorePageArgs &args() const { return m_args; }
    bool permissionDenied() const { return m_denied; }

    //! The spans for whether the right panel counts as open.
    static CorePageSpans spansFor(bool rightPanelCounted);
    //! The right panel counts as open when it is open and the frame has at most 1300 logical
    //! pixels.
    static bool rightPanelCounts(bool rightNavOpen, int availableWidth);

    //! The navigation card; null for a refused user.
    QWidget *navigationCard() const { return m_navigationCard; }
    //! What the body builder returned (an empty box when it built nothing); null when refused.
    QWidget *body() const { return m_body; }
    //! The hook entries in their order.
    QList<CorePageNavItem *> hookItems() const { return m_hookItems; }
    //! The entries of the navigation builder in their order.
    QList<QWidget *> navigationItems() const { return m_navigationItems; }
    //! Whether the right panel counted as open at the last layout.
    bool rightPanelCounted() const { return m_rightPanelCounted; }
    //! The segments the navigation card and the body span now.
    int navigationSegments() const;
    int bodySegments() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildContent();
    QWidget *buildNavigationCard(QWidget *parent);
    void applySpans(bool force);
    void onTemplateChanged();

    core::CorePageArgs m_args;
    bool m_denied = false;
    std::unique_ptr<tmpl::TemplateNotifier> m_ownTemplates;
    tmpl::TemplateNotifier *m_templates = nullptr;
    QWidget *m_content = nullptr;
    widget::ResponsiveGridLayout *m_grid = nullptr;
    QWidget *m_navigationCard = nullptr;
    QWidget *m_body = nullptr;
    QList<QWidget *> m_navigationItems;
    QList<CorePageNavItem *> m_hookItems;
    bool m_rightPanelCounted = false;
    bool m_spansApplied = false;
};

//! The placeholder body of a module home page the user may not see, or that has no home
//! content: the product's horizontal logo on a card.
class NoAuthContent final : public QWidget
{
    Q_OBJECT
public:
    explicit NoAuthContent(QWidget *parent = nullptr);

    //! The preference holding the logo's address; without a value a local placeholder shows.
    static QString imageSettingKey();
    //! The image element or the local placeholder.
    QWidget *image() const { return m_image; }

private:
    QWidget *m_image = nullptr;
};

//! Installs `CorePage` and `NoAuthContent` as the page framework's builders.
void installPageFactories();

} // namespace shell
