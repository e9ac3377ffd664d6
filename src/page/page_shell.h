#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

class QToolButton;

namespace core {

//! The app bar of a framework page: back arrow with the title at the start, close at the end;
//! both close the page with `result`.
class PageAppBar : public QWidget
{
    Q_OBJECT
public:
    PageAppBar(const std::optional<QString> &title, QVariant result, QWidget *parent = nullptr);
    QToolButton *backButton() const { return m_back; }
    QToolButton *closeButton() const { return m_close; }

private:
    QToolButton *m_back;
    QToolButton *m_close;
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
