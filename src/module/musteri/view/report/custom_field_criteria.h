#pragma once

// The customer query's criteria over the club's own fields: the criteria map and its encoding
// into "customFields" as plain functions, and the panel of one input per field, chosen by the
// field's type. The panel is built once per definition list and redrawn in place, so a typed
// text survives every redraw; the server reads the texts (the client sends them as typed).

#include "core/model/server_record.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace musteri {

//! One custom field as the criteria read it.
struct CriterionField
{
    QString key;
    QString label;
    //! "text", "email", "phone", "number", "date", "dropdown" or "checkbox"; any other type
    //! counts as "text".
    QString type;
    //! The drop-down's options, value and label, in list order.
    QList<QPair<QString, QString>> options;

    static CriterionField read(const core::ServerRecord &definition);
    //! Date and number fields can ask for a range.
    bool hasRange() const;
};

//! The criteria values: a key is present only while its criterion has a value (a text, true, or
//! a map of range parts), and which fields are in range mode.
class CustomFieldCriteria
{
public:
    const QJsonObject &values() const { return m_values; }
    bool isEmpty() const { return m_values.isEmpty(); }
    bool rangeMode(const QString &key) const { return m_range.value(key, false); }

    //! A single text (text, e-mail, phone, number or date): kept as typed, removed when empty.
    void setText(const QString &key, const QString &text);
    //! One part ("start", "end", "min", "max") of a range; the criterion goes with its last part.
    void setRangePart(const QString &key, const QString &part, const QString &text);
    //! A drop-down's choice: an empty value ("hepsi" or an option without one) removes it.
    void setOption(const QString &key, const QString &value);
    void setChecked(const QString &key, bool checked);
    //! Flips the field between one value and a range and drops its criterion.
    void toggleRange(const QString &key);
    //! Drops every criterion; the range modes stay.
    void clear();

    //! The input key of one part of a range: the field key, "__" and the part.
    static QString rangeKey(const QString &key, const QString &part);
    //! "customFields" as sent: "" when there is no criterion, otherwise one JSON object text.
    QString encoded() const;

private:
    QJsonObject m_values;
    QHash<QString, bool> m_range;
};

//! The date input's mask "##/##/####": the digits of `typed`, at most eight, with a slash after
//! the second and the fourth.
QString maskDate(const QString &typed);

//! The panel at the report's left: one card per field, a header with a close control while a
//! criterion has a value. Changes go into the criteria; nothing is sent by itself.
class CustomFieldCriteriaPanel : public QWidget
{
    Q_OBJECT
public:
    CustomFieldCriteriaPanel(QList<CriterionField> fields, CustomFieldCriteria *criteria,
                             QWidget *parent = nullptr);

    //! The input of an input key (a field key, or a range key), made on first use.
    QLineEdit *input(const QString &inputKey);
    QComboBox *dropDown(const QString &key) const { return m_dropDowns.value(key); }
    QCheckBox *checkBox(const QString &key) const { return m_checkBoxes.value(key); }
    QToolButton *rangeToggle(const QString &key) const { return m_toggles.value(key); }
    QToolButton *closeControl() const { return m_close; }

    //! Shows the criteria as they stand (modes, choices, the close control).
    void redraw();
    //! The close control: every criterion and every input emptied; range modes stay.
    void clearAll();

private:
    QWidget *fieldBlock(const CriterionField &field);
    QWidget *labelLine(const CriterionField &field);
    QLineEdit *singleInput(const CriterionField &field);
    QWidget *rangeInputs(const CriterionField &field);

    QList<CriterionField> m_fields;
    CustomFieldCriteria *m_criteria;
    QHash<QString, QPointer<QLineEdit>> m_inputs;
    QHash<QString, QComboBox *> m_dropDowns;
    QHash<QString, QCheckBox *> m_checkBoxes;
    QHash<QString, QToolButton *> m_toggles;
    QHash<QString, QWidget *> m_singles;
    QHash<QString, QWidget *> m_ranges;
    QToolButton *m_close = nullptr;
};

} // namespace musteri
