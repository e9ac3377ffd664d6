#pragma once

// The text input of the property editors whose text may hold placeholders: a plain outlined
// field with, when there are parameters to offer, a button in its top-right corner whose menu
// inserts a parameter's "{{key}}" at the cursor.

#include "widget/print/tasarim_model.h"

#include <QPlainTextEdit>
#include <functional>

class QMenu;
class QToolButton;

namespace widget {

class ParameterAwareTextField : public QPlainTextEdit
{
    Q_OBJECT
public:
    ParameterAwareTextField(const QString &text, QList<DynamicParameter> parameters,
                            std::function<void(QString)> onChanged, int minLines, int maxLines,
                            QWidget *parent = nullptr);

    //! Inserts `text` in place of the selection (at the end when the field never had a cursor)
    //! with the cursor after it, and reports the new text.
    void insertAtCursor(const QString &text);
    //! The menu button; null when there are no parameters.
    QToolButton *menuButton() const { return m_button; }
    //! The menu the button opens, built for the parameters in their order.
    QMenu *buildMenu(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int heightForLines(int lines) const;

    QList<DynamicParameter> m_parameters;
    std::function<void(QString)> m_onChanged;
    int m_minLines;
    int m_maxLines;
    bool m_hadCursor = false;
    QToolButton *m_button = nullptr;
};

} // namespace widget
