#pragma once

// Texts that name fields of the triggering event as {{name}}: the placeholder rules, a preview
// with sample values, and the input that offers the fields (a list on typing "{{", a chip per
// field) with the preview below it.

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;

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
    TemplateTextField(const QString &value, const QStringList &fields, QWidget *parent = nullptr);

    QString text() const;
    void insert(const QString &name);
    //! The list of fields under the input; shown after "{{" is typed.
    QMenu *fieldList() const { return m_menu; }

signals:
    void changed(const QString &text);

private:
    void refreshPreview();
    void openList();

    QLineEdit *m_edit;
    QLabel *m_preview;
    QMenu *m_menu;
    QStringList m_fields;
};

} // namespace intelligence::workflow
