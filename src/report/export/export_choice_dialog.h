#pragma once

#include "widget/style/icons.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <optional>

class QPropertyAnimation;

namespace report {

//! One large choice: an optional icon over a label on a coloured surface.
class ExportChoiceButton : public QAbstractButton
{
    Q_OBJECT
public:
    ExportChoiceButton(const QString &value, const QString &label, widget::IconData icon,
                       const QColor &color, int height, QWidget *parent = nullptr);
    QString value() const { return m_value; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_value;
    widget::IconData m_icon;
    QColor m_color;
    int m_height;
};

//! The export button's question: a card of two large buttons side by side that slides in from
//! the bottom over a darkened window; it answers the value of the button pressed.
class ExportChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    struct Choice
    {
        QString value;
        QString label;
        widget::IconData icon;
        QColor color;
    };

    ExportChoiceDialog(QWidget *window, const QList<Choice> &choices, int buttonHeight);
    QList<ExportChoiceButton *> buttons() const { return m_buttons; }
    //! The value of the button pressed; empty while none was.
    QString chosen() const { return m_chosen; }

    //! The output question: "excel" (table icon, primary colour) or "print" (printer icon,
    //! secondary colour). None when closed without a choice.
    static QCoro::Task<std::optional<QString>> askKind(QPointer<QWidget> context);
    //! The rows question: "gosterilen" or "tum_kayitlar". None when closed without a choice.
    static QCoro::Task<std::optional<QString>> askRows(QPointer<QWidget> context);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<std::optional<QString>> ask(QPointer<QWidget> context, QList<Choice> choices,
                                                   int buttonHeight);
    QRect cardRect() const;

    QWidget *m_card;
    QList<ExportChoiceButton *> m_buttons;
    QPropertyAnimation *m_slide = nullptr;
    QString m_chosen;
};

} // namespace report
