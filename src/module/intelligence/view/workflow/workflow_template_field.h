#pragma once

// Texts that name fields of the triggering event as {{name}}: the placeholder rules, a preview
// with sample values, and the input that offers the fields (a list on typing "{{") with the
// preview below it: up to two lines for a short text, up to six for a message.

#include <QStringList>
#include <QWidget>

class QLabel;
class QMenu;
class QPlainTextEdit;

namespace intelligence::workflow {

//! Whether the text holds a placeholder ("{{" one or more characters but "}" "}}").
bool hasTemplate(const QString &text);
//! Every placeholder replaced by the sample value of its trimmed name, else «name».
QString templatePreview(const QString &text);

struct Inserted
{
    QString text;
    int cursor = 0;
};
//! Inserts the field at `cursor` (the end when negative): "name}}" right after a typed "{{",
//! else "{{name}}"; the cursor lands after it.
Inserted insertField(const QString &text, int cursor, const QString &name);

class TemplateTextField final : public QWidget
{
    Q_OBJECT
public:
    //! The rows a short field and a multi-line one grow to, the text scrolling beyond.
    static constexpr int kShortLines = 2;
    static constexpr int kMultiLines = 6;

    //! `multiline`: a message, whose Enter starts a new line; a short field's Enter does not.
    TemplateTextField(const QString &value, const QStringList &fields, bool multiline = false,
                      QWidget *parent = nullptr);

    QString text() const;
    QPlainTextEdit *input() const { return m_edit; }
    //! Whether a parameter of this name takes the multi-line form.
    static bool isMultiline(const QString &parameter);
    void insert(const QString &name);
    //! The list of fields under the input; shown after "{{" is typed.
    QMenu *fieldList() const { return m_menu; }

signals:
    void changed(const QString &text);

private:
    void refreshPreview();
    void openList();
    void edited();
    //! As tall as its lines, from one up to its limit.
    void fitHeight();
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool m_multiline;
    bool m_setting = false;
    QPlainTextEdit *m_edit;
    QLabel *m_preview;
    QMenu *m_menu;
    QStringList m_fields;
};

} // namespace intelligence::workflow
