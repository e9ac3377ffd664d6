#pragma once

// The app bar over a record-list page's cards: a header a page factory composes
// (`RecordListPage::addHeader`) with its own texts.

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

namespace core {
class PageAppBar;
} // namespace core

namespace recordlist {

class RecordListPage;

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
        //! own tools join it (`RecordListPage::addBarTool`).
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
        //! A refresh button reloads the list.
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

    AppBarHeader(RecordListPage &page, Options options);

    core::PageAppBar *bar() const { return m_bar; }

private:
    core::PageAppBar *m_bar = nullptr;
};

} // namespace recordlist
