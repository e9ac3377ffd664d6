#pragma once

#include "widget/style/icons.h"

#include <QWidget>
#include <functional>

namespace widget {

class ShrinkLabel;

//! The shared face of the page navigation entries: an icon cell at the start and a label cell
//! filling the rest.
class PageNavButtonBase : public QWidget
{
    Q_OBJECT
public:
    //! Called with false and the label.
    using OnTab = std::function<void(bool, const QString &)>;
    enum class Variant { Plain, Active, Secondary };

    struct Colors
    {
        QColor surface;
        bool raised = false;
        QColor iconCell; //!< invalid: transparent
        QColor frame;    //!< borders of the label cell (icon-cell colour or its fallback)
        QColor glyph;
        QColor label;
        QColor labelCellTop;
        QColor labelCellBottom;
    };
    //! The colours of the variant in the current theme.
    Colors colors() const;
    Variant variant() const { return m_variant; }
    ShrinkLabel *label() const { return m_label; }
    bool hasIconCell() const { return !m_icon.isNull(); }
    //! The icon cell and the label cell as painted now.
    QRect iconCellRect() const;
    QRect labelCellRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {90, 45}; }

protected:
    PageNavButtonBase(Variant variant, const QString &label, IconData icon, IconData trailing,
                      OnTab onTab, bool boldLabel, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    //! Paints the outer surface only (a frame around a child).
    bool m_surfaceOnly = false;

private:
    void placeLabel();

    Variant m_variant;
    QString m_text;
    IconData m_icon;
    IconData m_trailing;
    OnTab m_onTab;
    ShrinkLabel *m_label = nullptr;
    bool m_pressed = false;
};

//! An ordinary navigation entry.
class SPageNavButton : public PageNavButtonBase
{
    Q_OBJECT
public:
    SPageNavButton(const QString &label, IconData icon, OnTab onTab, IconData trailingIcon = {},
                   QWidget *parent = nullptr);
};

//! The entry of the page that is open now.
class SPageNavButtonActive : public PageNavButtonBase
{
    Q_OBJECT
public:
    SPageNavButtonActive(const QString &label, IconData icon, OnTab onTab,
                         IconData trailingIcon = {}, QWidget *parent = nullptr);
};

//! An action entry, the face of a control that handles the tap itself, or a frame around
//! Options of `SPageNavButtonSecondary`.
struct SPageNavButtonSecondaryOptions
{
    QString label{};
    IconData icon{};
    PageNavButtonBase::OnTab onTab{};
    //! Replaces the whole face; taps are then not handled.
    QWidget *child = nullptr;
    bool boldLabel = false;
};

//! `child`.
class SPageNavButtonSecondary : public PageNavButtonBase
{
    Q_OBJECT
public:
    using Options = SPageNavButtonSecondaryOptions;
    explicit SPageNavButtonSecondary(Options options, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }

private:
    QWidget *m_child = nullptr;
};

} // namespace widget
