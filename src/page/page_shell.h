#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;

namespace core {

//! Where the middle items of a page app bar rest.
enum class AppBarPosition { left, center, right };

//! The options of a page's own title bar (the second `PageAppBar` constructor).
struct PageAppBarOptions
{
    //! Shows the back block, which closes the page; never shown in web-view mode.
    bool showBack = false;
    //! Text beside the back arrow; left out on mobile-sized windows (xs, sm, md).
    std::optional<QString> backTitle{};
    //! The widest the back block may be.
    int backWidth = 100;
    //! A title shown as the first middle item.
    std::optional<QString> title{};
    AppBarPosition position = AppBarPosition::left;
    //! The page's own middle items, in one sideways-scrolling row; the bar takes them over.
    QList<QWidget *> items{};
    //! An element at the right end, as a rule the page's main action; the bar takes it over.
    QWidget *rightWidget = nullptr;
    //! Sets the right element in a block of the theme's primary colour.
    bool framedRight = false;
    //! When set, a refresh button at the right end calls it.
    std::function<void()> onRefresh{};
};

//! The app bar of a page. The first form is the framework's: back arrow with the title at the
//! start, close at the end, both closing the page with `result`. The second is the bar a page
//! builds itself: an optional back block with its label, middle items placed left, centred or
//! right, a right-hand element (optionally framed in the primary colour) and a refresh button.
class PageAppBar : public QWidget
{
    Q_OBJECT
public:
    PageAppBar(const std::optional<QString> &title, QVariant result, QWidget *parent = nullptr);
    explicit PageAppBar(PageAppBarOptions options, QWidget *parent = nullptr);

    //! The back control; null in the second form when the back block is not shown.
    QToolButton *backButton() const { return m_back; }
    //! The close control of the first form; null in the second.
    QToolButton *closeButton() const { return m_close; }
    //! The refresh button; null without a refresh action.
    QToolButton *refreshButton() const { return m_refresh; }
    //! The title label of the second form; null without a title.
    QLabel *titleLabel() const { return m_title; }
    //! The block holding the right element; null without one.
    QWidget *rightBlock() const { return m_rightBlock; }
    //! The row of middle items (second form only; null in the first).
    QWidget *itemsRow() const { return m_itemsRow; }
    const PageAppBarOptions &options() const { return m_options; }
    //! True while the back block shows its label (wide windows only).
    bool showsBackTitle() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateCompact();

    PageAppBarOptions m_options;
    bool m_ownBar = false;
    QToolButton *m_back = nullptr;
    QToolButton *m_close = nullptr;
    QToolButton *m_refresh = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_rightBlock = nullptr;
    QWidget *m_itemsRow = nullptr;
    QScrollArea *m_itemsScroll = nullptr;
};

//! A pushed page: the app bar (unless left out) over the content, on the page background.
class PageShell : public QWidget
{
    Q_OBJECT
public:
    PageShell(QWidget *content, const std::optional<QString> &title, bool noAppBar,
              QWidget *parent = nullptr);
    //! Null when the page has no app bar.
    PageAppBar *appBar() const { return m_appBar; }
    QWidget *content() const { return m_content; }

private:
    PageAppBar *m_appBar = nullptr;
    QWidget *m_content;
};

} // namespace core
