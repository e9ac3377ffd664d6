#pragma once

#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QToolButton>

class QAbstractScrollArea;

namespace widget {

//! A dark box that shows program text and copies it to the clipboard.
class CodeBlock : public QFrame
{
    Q_OBJECT
public:
    explicit CodeBlock(const QString &code, QWidget *parent = nullptr);
    QLabel *codeLabel() const { return m_code; }
    QToolButton *copyButton() const { return m_copy; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_codeText;
    QLabel *m_code;
    QToolButton *m_copy;
};

//! Shows a text written in HTML; links are not acted on.
class HtmlWidget : public QLabel
{
    Q_OBJECT
public:
    explicit HtmlWidget(const QString &html, QWidget *parent = nullptr);
};

//! A full-window page with one stored image and a close button.
class HeroPhotoViewRouteWrapper : public QWidget
{
    Q_OBJECT
public:
    HeroPhotoViewRouteWrapper(const QString &imagePath, bool thumbnail = false,
                              QWidget *parent = nullptr);
    //! The image element, or the error icon when there is no image.
    QWidget *body() const { return m_body; }
    QToolButton *closeButton() const { return m_close; }

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_body = nullptr;
    QToolButton *m_close = nullptr;
};

//! The application-wide scrolling: content can also be dragged with the mouse (and touch or a
//! trackpad, which Qt already scrolls). A drop-down, date, time or number field takes the wheel
//! only while it has the focus; otherwise the wheel scrolls what holds it, so scrolling a form
//! never changes a value on the way. The wheel gives such a field no focus either.
class MyCustomScrollBehavior : public QObject
{
    Q_OBJECT
public:
    //! Installs the behaviour on every scroll area of the application.
    static MyCustomScrollBehavior *install(QObject *parent);
    //! Installs it on one scroll area.
    void attach(QAbstractScrollArea *area);

    //! Whether `widget` is a value field that the wheel may change only while it has the focus.
    static bool isWheelValueField(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    bool filterValueFieldEvent(QWidget *field, QEvent *event);

    QPointer<QAbstractScrollArea> m_dragging;
    QPoint m_pressPos;
    QPoint m_startValues;
    bool m_moved = false;
};

//! The small meeting-record icon of member list rows; a click has no effect.
class CoreGorusmeKayitWidget : public QToolButton
{
    Q_OBJECT
public:
    explicit CoreGorusmeKayitWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace widget
