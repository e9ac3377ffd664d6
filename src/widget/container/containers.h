#pragma once

#include "widget/container/decorated_box.h"

#include <QString>
#include <optional>

class QLabel;

namespace widget {

//! Options of `SContentPrimaryContainer`.
struct SContentPrimaryContainerOptions
{
    QWidget *title = nullptr;
    std::optional<int> width{};
    std::optional<int> height{};
    std::optional<QColor> bgColor{};
    std::optional<QMargins> padding{};
    std::optional<QMargins> margin{};
    //! Replaces the whole frame in both modes.
    std::optional<BoxDecoration> decoration{};
};

//! The fill of a main content panel without a colour of its own (black in dark mode): what a
//! text or icon on such a panel must stay readable on.
QColor contentPanelColor();

//! The main content panel of a page.
class SContentPrimaryContainer : public DecoratedBox
{
    Q_OBJECT
public:
    using Options = SContentPrimaryContainerOptions;
    explicit SContentPrimaryContainer(QWidget *content, Options options = {},
                                      QWidget *parent = nullptr);
    BoxDecoration decoration() const override;

private:
    Options m_options;
};

//! A secondary content panel: no frame in dark mode.
class SContentSecondaryContainer : public DecoratedBox
{
    Q_OBJECT
public:
    explicit SContentSecondaryContainer(QWidget *content, QWidget *parent = nullptr);
    BoxDecoration decoration() const override;
};

//! The member profile's content panel.
class SProfileContainer : public DecoratedBox
{
    Q_OBJECT
public:
    explicit SProfileContainer(QWidget *content, QWidget *parent = nullptr);
    BoxDecoration decoration() const override;
};

//! Options of `SInputContainer`.
struct SInputContainerOptions
{
    QString title{};
    QString description{};
    std::optional<int> width{};
};

//! A raised panel around one form input, with an optional title and description.
class SInputContainer : public DecoratedBox
{
    Q_OBJECT
public:
    using Options = SInputContainerOptions;
    explicit SInputContainer(QWidget *content, Options options = {}, QWidget *parent = nullptr);
    BoxDecoration decoration() const override;
    //! The title line as shown ("<title>:"), or null when there is none.
    QLabel *titleLabel() const { return m_title; }
    QLabel *descriptionLabel() const { return m_description; }

private:
    void restyle();

    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
};

//! `SInputContainer` without description and width.
class SInputPrimaryContainer : public SInputContainer
{
    Q_OBJECT
public:
    explicit SInputPrimaryContainer(QWidget *content, const QString &title = {},
                                    QWidget *parent = nullptr);
};

//! Options of `SPrimaryContainer`.
struct SPrimaryContainerOptions
{
    std::optional<int> width{};
    std::optional<QColor> edgeColor{};
    std::optional<QMargins> padding{};
    std::optional<QMargins> margin{};
};

//! A panel with a thick coloured left edge.
class SPrimaryContainer : public DecoratedBox
{
    Q_OBJECT
public:
    using Options = SPrimaryContainerOptions;
    explicit SPrimaryContainer(QWidget *content, Options options = {}, QWidget *parent = nullptr);
    BoxDecoration decoration() const override;

private:
    std::optional<QColor> m_edgeColor;
};

//! A raised panel with a thick left edge in the secondary colour.
class SSecondaryContainer : public DecoratedBox
{
    Q_OBJECT
public:
    explicit SSecondaryContainer(QWidget *content, QWidget *parent = nullptr);
    BoxDecoration decoration() const override;
};

//! A panel with its header beside the content on wide windows and above it on narrow ones.
class SPrimaryTabContainer : public DecoratedBox
{
    Q_OBJECT
public:
    //! `header` is required in the narrow layout.
    SPrimaryTabContainer(QWidget *header, QWidget *content, QWidget *parent = nullptr);
    BoxDecoration decoration() const override;
    bool isNarrow() const { return m_narrow; }
    QWidget *headerBox() const { return m_headerBox; }
    QWidget *contentBox() const { return m_contentBox; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();

    QWidget *m_headerBox = nullptr;
    QWidget *m_contentBox = nullptr;
    QWidget *m_watchedWindow = nullptr;
    bool m_narrow = false;
};

} // namespace widget
