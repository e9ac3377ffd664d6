/*
 * Builds the label and input for one custom field and keeps them in step with the notifier's form
 * state. Typed text lives in the notifier's text controllers, looked up by field key, while
 * checkbox and drop-down choices live in its customFieldValues map. User input goes to one of
 * these stores and the listeners are then notified; refresh carries the map's values back to the
 * checkbox or drop-down without writing to the map.
 */
#include "module/musteri/view/widget/custom_field_builder.h"

#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/musteri/notifier/customer_notifier.h"
#include "module/musteri/view/widget/customer_form_parts.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/input/input.h"
#include "widget/input/phone_input.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

namespace musteri {

namespace {

// The text a held drop-down value is compared by: the option values are texts.
QString customFieldHeldText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // A held number is turned into text so it can match an option's text: 3.0 becomes "3" and 2.5
    // becomes "2.5".
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace

QString CustomFieldBuilder::iconName(CustomFieldType type)
{
    switch (type) {
    case CustomFieldType::text:
        return QStringLiteral("text_fields");
    case CustomFieldType::number:
        return QStringLiteral("numbers");
    case CustomFieldType::email:
        return QStringLiteral("email");
    case CustomFieldType::dropdown:
        return QStringLiteral("arrow_drop_down_circle");
    case CustomFieldType::checkbox:
        return QStringLiteral("check_box");
    case CustomFieldType::date:
        return QStringLiteral("calendar_today");
    case CustomFieldType::phone:
        return QStringLiteral("phone");
    }
    // Reached when the value is none of the listed types. FormFieldLabel leaves the icon out for
    // an empty name.
    return {};
}

CustomFieldCell *CustomFieldBuilder::buildCustomField(CustomerNotifier *notifier,
                                                      const CustomField &field)
{
    return new CustomFieldCell(notifier, field);
}

CustomFieldCell::CustomFieldCell(CustomerNotifier *notifier, CustomField field, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_field(std::move(field))
{
    setObjectName(QStringLiteral("customField_") + m_field.fieldKey);
    m_label = new FormFieldLabel(CustomFieldBuilder::iconName(m_field.type),
                                 m_field.fieldLabel +
                                     (m_field.isRequired ? QStringLiteral("*") : QString()));
    // FormFieldLabel starts at weight 500, so this call makes a visible difference for optional
    // fields.
    m_label->setWeight(m_field.isRequired ? 500 : 300);
    // Must run before refresh, because it sets m_check or m_combo, and refresh picks its branch by
    // which of them is set.
    m_control = buildControl();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(formRow(m_label, m_control));
    refresh();
}

QWidget *CustomFieldCell::buildControl()
{
    CustomerNotifier *n = m_notifier;
    // Null when the state holds no controller under this key. Text and date types then get an
    // empty widget, so the cell keeps its label and its place in the grid.
    widget::TextController *controller = n->customFieldControllers.value(m_field.fieldKey);
    const QPointer<CustomerNotifier> guard = n;
    // The typed text is ignored here, since the input works on the controller itself; listeners
    // are just told that something changed. The guarded pointer turns the call into a no-op once
    // the notifier is destroyed.
    const auto notify = [guard](const QString &) {
        if (guard)
            guard->notifyListeners();
    };
    switch (m_field.type) {
    case CustomFieldType::text:
    case CustomFieldType::number:
    case CustomFieldType::email: {
        if (!controller)
            return new QWidget;
        widget::STextInput::Options options;
        options.onChange = notify;
        if (m_field.type == CustomFieldType::number)
            options.keyboardType = Qt::ImhFormattedNumbersOnly;
        else if (m_field.type == CustomFieldType::email)
            options.keyboardType = Qt::ImhEmailCharactersOnly;
        if (m_field.placeholder) {
            // The club's hint is its own text, not a translation key.
            widget::InputDecoration decoration = widget::STextInput::themeDecoration(options);
            decoration.hintText = *m_field.placeholder;
            options.inputDecoration = decoration;
        }
        return new widget::STextInput(controller, options);
    }
    case CustomFieldType::date:
        if (!controller)
            return new QWidget;
        return widget::Input::birthdayInput(controller);
    case CustomFieldType::phone: {
        // Without a text input the phone field starts empty and keeps what is typed in its own.
        auto *phone =
            new widget::PhoneInput(controller ? controller : new widget::TextController({}, this),
                                   core::AccountService::getContryCode());
        phone->setLayoutDirection(Qt::LeftToRight);
        connect(phone, &widget::PhoneInput::changed, this, [guard] {
            if (guard)
                guard->notifyListeners();
        });
        return phone;
    }
    case CustomFieldType::checkbox: {
        widget::SCheckbox::Options options;
        options.label = m_field.fieldLabel;
        options.mainAxisAlignment = Qt::AlignLeading | Qt::AlignVCenter;
        const QString key = m_field.fieldKey;
        m_check = new widget::SCheckbox(
            [guard, key](bool value) {
                // The value is stored before notifying, because listeners read the map during the
                // notification.
                if (!guard)
                    return;
                guard->customFieldValues.insert(key, value);
                guard->notifyListeners();
            },
            parseCustomFieldBool(n->customFieldValues.value(key, QJsonValue::Null)), options);
        return m_check;
    }
    case CustomFieldType::dropdown:
        return buildDropDown();
    }
    return new QWidget;
}

QWidget *CustomFieldCell::buildDropDown()
{
    auto *combo = new widget::DropDownButton;
    m_combo = combo;
    combo->setUseBorder(true);
    combo->setHorizontalInset(12);
    const QString hint =
        m_field.placeholder.value_or(core::Lang::txt(QStringLiteral("secim_yapin")));
    combo->setPlaceholderText(hint);
    // Optional fields have the empty entry at index 0, which refresh relies on. With options A and
    // B the indexes are 1 and 2 for an optional field, 0 and 1 for a required one.
    if (!m_field.isRequired) {
        // The empty entry clears the choice; it shows the hint in grey.
        combo->addItem(hint, QVariant());
        combo->setItemData(0, QColor(Qt::gray), Qt::ForegroundRole);
    }
    for (const CustomFieldOption &option : m_field.options.value_or(QList<CustomFieldOption>()))
        combo->addItem(option.label, option.value);
    const QPointer<CustomerNotifier> guard = m_notifier;
    const QString key = m_field.fieldKey;
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so refresh cannot
    // write back to the state through this handler.
    connect(combo, &QComboBox::activated, this, [guard, key, combo](int index) {
        if (!guard)
            return;
        const QVariant value = combo->itemData(index);
        // The empty entry carries an invalid QVariant, which sets it apart from an option whose
        // value is an empty text. Choosing it removes the key instead of storing a blank value.
        if (value.isValid())
            guard->customFieldValues.insert(key, value.toString());
        else
            guard->customFieldValues.remove(key);
        guard->notifyListeners();
    });
    return combo;
}

void CustomFieldCell::refresh()
{
    if (!m_notifier)
        return;
    // The Undefined default stands for a missing key; both branches below treat it like a held
    // null.
    const QJsonValue held =
        m_notifier->customFieldValues.value(m_field.fieldKey, QJsonValue::Undefined);
    if (m_check) {
        m_check->setValue(parseCustomFieldBool(held.isUndefined() ? QJsonValue() : held));
    } else if (m_combo) {
        int index = -1;
        if (held.isUndefined() || held.isNull()) {
            // Nothing held: the empty entry of an optional field, else no entry.
            index = m_field.isRequired ? -1 : 0;
        } else {
            const QString text = customFieldHeldText(held);
            for (int i = 0; i < m_combo->count(); ++i) {
                const QVariant value = m_combo->itemData(i);
                // The first match wins when two options share a value. The validity test keeps the
                // empty entry from matching a held empty text.
                if (value.isValid() && value.toString() == text) {
                    index = i;
                    break;
                }
            }
            // A held value that matches no option shows no entry, not the empty one.
        }
        // Index -1 deselects everything, so the combo box shows its placeholder. The signals are
        // blocked because this change comes from the state and not from the user.
        if (m_combo->currentIndex() != index) {
            const QSignalBlocker block(m_combo);
            m_combo->setCurrentIndex(index);
        }
    }
}

} // namespace musteri
