#pragma once

// The app bar over a record-list page's cards: a plain widget a page factory composes
// (`RecordListPage::addHeader`) with its own texts; it tells its taps through signals and shows
// what the page gives it through slots.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace core {
class PageAppBar;
} // namespace core

namespace widget {
class SButton;
} // namespace widget

namespace recordlist {

//! The buttons of the scopes in the app bar, one per scope in the server's order, labelled
//! with its "name"; the chosen one is drawn active.
struct ScopeButtons
{
    //! Object-name prefix of a button; the scope's "objectId" follows.
    QString namePrefix = QStringLiteral("recordScope_");
    int width = 150;
    //! The label's largest pixel size.
    int textSize = 14;
    //! Room around each button.
    int margin = 0;
    //! Labels in the on-secondary colour when chosen and the on-primary one otherwise; false:
    //! white on both.
    bool themedText = false;
};

//! What a page tells the header it takes: the record icon before the count, the add button's
//! text (empty: the page adds nothing, no add button is made) and whether it shows scopes.
struct HeaderFacts
{
    QString icon{};
    QString addText{};
    bool scopes = false;
};

//! The page's app bar: the back block with its label, a title, the count after the record icon,
//! the scopes' buttons (on a page with scopes), a refresh button and the add button at its end.
class AppBarHeader : public QWidget
{
    Q_OBJECT
public:
    //! Where the bar holds the page's add button.
    enum class Add {
        //! Nowhere: the page places its own (or has none).
        none,
        //! The kit's button (`addButton`) as the bar's right element.
        right,
        //! The kit's text button (`textAddButton`) in the bar's right block, where the page's
        //! own tools join it (`addTool`).
        tools,
    };

    struct Options
    {
        //! The back button's label, as a translation key; none shows the arrow alone.
        std::optional<QString> backLabelKey{};
        int backWidth = 120;
        //! The title, as a translation key; empty: none.
        QString titleKey{};
        //! The label after the count; empty: no count.
        QString countKey{};
        //! A refresh button (`refreshClicked`).
        bool refresh = false;
        //! The middle items (count, scopes) centred; false: after the back block.
        bool itemsCentred = true;
        Add add = Add::right;
        //! The kit's add button's width (`Add::right`), and the add in the bar's frame.
        int addWidth = 160;
        bool framedAdd = false;
        ScopeButtons scopes{};
        //! The page's own middle items after the count and the scopes; the bar takes them over.
        QList<QWidget *> items{};
    };

    explicit AppBarHeader(Options options);

    //! Makes the bar for the page's `facts`: the page calls it as it takes the header.
    void build(const HeaderFacts &facts);

    //! Null until built.
    core::PageAppBar *bar() const { return m_bar; }
    //! The count; null without one.
    QLabel *countLabel() const { return m_count; }
    //! The add button and what hides with it (the bar's right block while it holds nothing
    //! else); null without one.
    QWidget *addButton() const { return m_add; }
    QWidget *addHolder() const;
    //! Puts a widget of the page's own into the right block, before the text add button
    //! (`Add::tools`); it stays when the add button hides. Nothing without that block.
    void addTool(QWidget *tool);
    //! The widgets `addTool` put there, in their order.
    QList<QWidget *> tools() const;
    //! The scopes' buttons, in the scopes' order.
    const QList<widget::SButton *> &scopeButtons() const { return m_scopeButtons; }

public slots:
    void setCount(const QString &count);
    //! One button per scope (its "name", its "objectId" in its object name); the old ones go on
    //! a later turn.
    void setScopes(const QList<QJsonObject> &scopes);
    //! Draws the button of the scope with `id` active, the others not.
    void setChosenScope(const QString &id);

signals:
    void addClicked();
    void refreshClicked();
    //! The scope button `index` was tapped.
    void scopeClicked(int index);

private:
    Options m_options;
    core::PageAppBar *m_bar = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_add = nullptr;
    //! The right block that holds the text add button and the page's own tools.
    QWidget *m_tools = nullptr;
    QWidget *m_scopeHolder = nullptr;
    QList<widget::SButton *> m_scopeButtons;
    QList<QString> m_scopeIds;
};

} // namespace recordlist
