#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace widget {

//! One short notice on the window's toast layer.
class Toast : public QWidget
{
    Q_OBJECT
public:
    Toast(const QString &text, const QColor &color, int durationMs, QWidget *parent);
    QString text() const { return m_text; }
    QColor color() const { return m_color; }
    int durationMs() const { return m_duration; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color;
    int m_duration;
};

//! The overlay of a window on which toasts stack at the bottom centre, newest last; each goes
//! away by itself after its duration. It lets every click through and never takes the focus.
class ToastLayer : public QWidget
{
    Q_OBJECT
public:
    //! The layer of `context`'s window, created on first use; while a modal dialog is open over
    //! that window, the layer of the topmost such dialog, so the notice is not hidden under it.
    //! Toasts still on a dialog's layer when the dialog goes away move to the window below.
    static ToastLayer *of(QWidget *context);
    //! Shows a toast and returns at once.
    Toast *show(const QString &text, const QColor &color, int durationMs);
    //! The toasts on screen now, oldest first.
    QList<Toast *> toasts() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ToastLayer(QWidget *window);
    void relayout();
    void handOverToasts();

    QList<QPointer<Toast>> m_toasts;
};

} // namespace widget
