#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace core {
class MenuNotifier;
class SelectedPageNotifier;
} // namespace core
namespace tmpl {
class TemplateNotifier;
}

namespace shell {

//! One entry of the main navigation: icon, label and badge (expanded) or icon with a small
//! badge (collapsed).
class LeftNavButton final : public QAbstractButton
{
    Q_OBJECT
public:
    LeftNavButton(QString pageKey, QString label, QString icon, std::optional<int> badge,
                  bool selected, bool collapsed, QWidget *parent = nullptr);
    QString pageKey() const { return m_pageKey; }
    //! The badge drawn, none for an absent or non-positive count.
    std::optional<int> badge() const { return m_badge; }
    bool isSelected() const { return m_selected; }
    bool isCollapsed() const { return m_collapsed; }
    //! Draws the other form in place; the row keeps its height.
    void setCollapsed(bool collapsed);
    QSize sizeHint() const override { return {m_collapsed ? 40 : 180, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_pageKey;
    QString m_icon;
    std::optional<int> m_badge;
    bool m_selected;
    bool m_collapsed;
    bool m_hovered = false;
};

//! The shell's navigation list: the home entry, the modules' entries and headings, and the
//! settings entry when some all-operations button is visible. Choosing an entry closes the
//! pages pushed in the content area and sets the shell page key. The narrow rail and the widened
//! one are this one list drawn in two forms with the same rows, so an entry stays under the
//! pointer when the rail widens beneath it.
class LeftNavPage final : public QWidget
{
    Q_OBJECT
public:
    using SelectionCallback = std::function<void(const QString &)>;
    LeftNavPage(bool collapsed, SelectionCallback onSelect, core::MenuNotifier *menu,
                core::SelectedPageNotifier *selection, tmpl::TemplateNotifier *templates,
                QWidget *parent = nullptr);

    //! Whether the settings entry is shown: some module has a visible all-operations button.
    static bool isShowTumIslemler();
    //! Selects page `key`: closes pushed pages, marks the entry and sets the shell page key.
    void setPageEnable(const QString &key);
    //! Marks a sub-parent entry as selected without changing the page.
    void setMenuEnable(const QString &key);
    bool isCollapsed() const { return m_collapsed; }
    //! Switches between the icon-only and the labelled form without building the list again.
    void setCollapsed(bool collapsed);

    //! The page keys of the buttons in their order.
    QStringList pageKeys() const;
    LeftNavButton *button(const QString &pageKey) const;

private:
    void rebuild();
    void applyHeadingForm(QWidget *heading) const;

    bool m_collapsed;
    SelectionCallback m_onSelect;
    core::MenuNotifier *m_menu;
    core::SelectedPageNotifier *m_selection;
    tmpl::TemplateNotifier *m_templates;
    QVBoxLayout *m_column = nullptr;
};

} // namespace shell
