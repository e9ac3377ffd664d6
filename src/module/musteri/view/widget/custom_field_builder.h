#pragma once

// The control of one of the club's own fields on the customer forms.

#include "module/musteri/model/custom_field.h"

#include <QPointer>
#include <QWidget>

class QComboBox;

namespace widget {
class SCheckbox;
}

namespace musteri {

class CustomerNotifier;
class FormFieldLabel;

//! One custom field's cell of the form grid: its label and its control. The control reads and
//! writes the form state; `refresh` shows a drop-down or checkbox value the state holds now.
class CustomFieldCell : public QWidget
{
    Q_OBJECT
public:
    CustomFieldCell(CustomerNotifier *notifier, CustomField field, QWidget *parent = nullptr);

    const CustomField &field() const { return m_field; }
    FormFieldLabel *label() const { return m_label; }
    //! The control (a text field, drop-down, checkbox, birthday or phone field).
    QWidget *control() const { return m_control; }
    //! The drop-down of a drop-down field, else null.
    QComboBox *comboBox() const { return m_combo; }
    //! The checkbox of a checkbox field, else null.
    widget::SCheckbox *checkbox() const { return m_check; }
    //! Shows the value the state holds for a drop-down or checkbox field.
    void refresh();

private:
    QWidget *buildControl();
    QWidget *buildDropDown();

    QPointer<CustomerNotifier> m_notifier;
    CustomField m_field;
    FormFieldLabel *m_label = nullptr;
    QWidget *m_control = nullptr;
    QComboBox *m_combo = nullptr;
    widget::SCheckbox *m_check = nullptr;
};

//! Turns a custom field into its form cell.
class CustomFieldBuilder
{
public:
    //! The label is the field's icon and `fieldLabel`, with "*" when required (weight 500,
    //! else 300); the control follows the field's type.
    static CustomFieldCell *buildCustomField(CustomerNotifier *notifier, const CustomField &field);
    //! The Material icon name of a type's label.
    static QString iconName(CustomFieldType type);
};

} // namespace musteri
