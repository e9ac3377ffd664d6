#include "module/musteri/view/report/custom_field_criteria.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/container/containers.h"
#include "widget/display/cached_scroll_bar.h"
#include "widget/layout/s_layout.h"
#include "widget/style/style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace musteri {

using core::Lang;

namespace {

const QString kTypeText = QStringLiteral("text");
const QString kTypeNumber = QStringLiteral("number");
const QString kTypeDate = QStringLiteral("date");
const QString kTypeDropdown = QStringLiteral("dropdown");
const QString kTypeCheckbox = QStringLiteral("checkbox");
const QString kTypeEmail = QStringLiteral("email");
const QString kTypePhone = QStringLiteral("phone");
const QString kDateHint = QStringLiteral("gg/aa/yyyy");

QString iconForType(const QString &type)
{
    if (type == kTypeNumber)
        return QStringLiteral("tag");
    if (type == kTypeEmail)
        return QStringLiteral("email");
    if (type == kTypePhone)
        return QStringLiteral("phone");
    if (type == kTypeDate)
        return QStringLiteral("calendar_today");
    if (type == kTypeDropdown)
        return QStringLiteral("arrow_drop_down_circle");
    return QStringLiteral("short_text");
}

QLabel *iconLabel(const QString &name, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, tmpl::getColors().primary, size,
                                                parent ? parent->devicePixelRatioF() : 1.0));
    label->setFixedSize(size, size);
    return label;
}

// The compact style: a dense outlined input, a small grey hint, corners of 6, the primary
// colour on the border while focused.
void compactStyle(QWidget *input)
{
    const QString primary = tmpl::getColors().primary.name();
    input->setStyleSheet(QStringLiteral("QLineEdit, QComboBox { border: 1px solid #c8c8c8; "
                                        "border-radius: 6px; padding: 4px 8px; font-size: 13px; "
                                        "min-height: 22px; } "
                                        "QLineEdit:focus, QComboBox:focus { border-color: %1; }")
                             .arg(primary));
}

QLineEdit *compactInput(const QString &hint, QWidget *parent)
{
    auto *input = new QLineEdit(parent);
    input->setPlaceholderText(hint);
    input->setClearButtonEnabled(false);
    compactStyle(input);
    return input;
}

} // namespace

// --- the criteria ------------------------------------------------------------------------------

CriterionField CriterionField::read(const core::ServerRecord &definition)
{
    CriterionField field;
    field.key = definition.get(QStringLiteral("fieldKey")).toString();
    field.label = definition.get(QStringLiteral("fieldLabel")).toString();
    const QJsonValue type = definition.get(QStringLiteral("fieldType"));
    field.type = type.isString() ? type.toString() : kTypeText;
    static const QStringList known{kTypeText, kTypeEmail,    kTypePhone,   kTypeNumber,
                                   kTypeDate, kTypeDropdown, kTypeCheckbox};
    if (!known.contains(field.type))
        field.type = kTypeText;
    for (const QJsonValue option : definition.get(QStringLiteral("options")).toArray()) {
        // An entry that is not an object counts as one without label or value.
        const QJsonObject entry = option.toObject();
        const QJsonValue value = entry.value(QStringLiteral("value"));
        const QJsonValue label = entry.value(QStringLiteral("label"));
        field.options.append({value.isString() ? value.toString() : value.toVariant().toString(),
                              label.isString() ? label.toString() : label.toVariant().toString()});
    }
    return field;
}

bool CriterionField::hasRange() const
{
    return type == kTypeDate || type == kTypeNumber;
}

void CustomFieldCriteria::setText(const QString &key, const QString &text)
{
    if (text.isEmpty())
        m_values.remove(key);
    else
        m_values.insert(key, text);
}

void CustomFieldCriteria::setRangePart(const QString &key, const QString &part, const QString &text)
{
    QJsonObject range = m_values.value(key).toObject();
    if (text.isEmpty())
        range.remove(part);
    else
        range.insert(part, text);
    if (range.isEmpty())
        m_values.remove(key);
    else
        m_values.insert(key, range);
}

void CustomFieldCriteria::setOption(const QString &key, const QString &value)
{
    setText(key, value);
}

void CustomFieldCriteria::setChecked(const QString &key, bool checked)
{
    if (checked)
        m_values.insert(key, true);
    else
        m_values.remove(key);
}

void CustomFieldCriteria::toggleRange(const QString &key)
{
    m_range.insert(key, !rangeMode(key));
    m_values.remove(key);
}

void CustomFieldCriteria::clear()
{
    m_values = QJsonObject();
}

QString CustomFieldCriteria::rangeKey(const QString &key, const QString &part)
{
    return key + QStringLiteral("__") + part;
}

QString CustomFieldCriteria::encoded() const
{
    if (m_values.isEmpty())
        return {};
    return QString::fromUtf8(QJsonDocument(m_values).toJson(QJsonDocument::Compact));
}

QString maskDate(const QString &typed)
{
    QString digits;
    for (const QChar c : typed) {
        if (c.isDigit() && c.unicode() < 128 && digits.size() < 8)
            digits.append(c);
    }
    QString masked;
    for (int i = 0; i < digits.size(); ++i) {
        if (i == 2 || i == 4)
            masked.append(u'/');
        masked.append(digits.at(i));
    }
    return masked;
}

// --- the panel ---------------------------------------------------------------------------------

CustomFieldCriteriaPanel::CustomFieldCriteriaPanel(QList<CriterionField> fields,
                                                   CustomFieldCriteria *criteria, QWidget *parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
    , m_criteria(criteria)
{
    setObjectName(QStringLiteral("customFieldCriteria"));
    setFixedWidth(280);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#customFieldCriteria { border-right: 1px solid #dddddd; }"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(10, 8, 10, 8);
    headerRow->addWidget(iconLabel(QStringLiteral("filter_list"), 18, header));
    auto *title = new QLabel(Lang::txt(QStringLiteral("ozel_alanlar")), header);
    title->setFont(widget::style::font(14, 700));
    headerRow->addWidget(title, 1);
    m_close = new QToolButton(header);
    m_close->setObjectName(QStringLiteral("criteriaClose"));
    m_close->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("close"), QColor(0x75, 0x75, 0x75), 16));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QToolButton::clicked, this, &CustomFieldCriteriaPanel::clearAll);
    headerRow->addWidget(m_close);
    outer->addWidget(header);
    outer->addWidget(new widget::SDivider(this));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget::useCachedScrollBars(scroll);
    auto *cards = new QWidget(scroll);
    auto *column = new QVBoxLayout(cards);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    for (const CriterionField &field : std::as_const(m_fields)) {
        auto *card = new widget::SContentPrimaryContainer(fieldBlock(field));
        card->setParent(cards);
        column->addWidget(card);
    }
    column->addStretch(1);
    scroll->setWidget(cards);
    outer->addWidget(scroll, 1);
    redraw();
}

QLineEdit *CustomFieldCriteriaPanel::input(const QString &inputKey)
{
    QPointer<QLineEdit> &slot = m_inputs[inputKey];
    if (!slot) {
        slot = compactInput(QString(), this);
        slot->setObjectName(QStringLiteral("criterion_") + inputKey);
    }
    return slot;
}

QWidget *CustomFieldCriteriaPanel::labelLine(const CriterionField &field)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(6);
    row->addWidget(iconLabel(iconForType(field.type), 16, line));
    auto *label = new QLabel(field.label, line);
    label->setFont(widget::style::font(12, 700));
    label->setWordWrap(true);
    label->setMaximumHeight(QFontMetrics(label->font()).height() * 2 + 2);
    row->addWidget(label, 1);
    if (field.hasRange()) {
        auto *toggle = new QToolButton(line);
        toggle->setObjectName(QStringLiteral("rangeToggle_") + field.key);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setCursor(Qt::PointingHandCursor);
        const QString key = field.key;
        connect(toggle, &QToolButton::clicked, this, [this, key] {
            m_criteria->toggleRange(key);
            for (const QString &inputKey :
                 {key, CustomFieldCriteria::rangeKey(key, QStringLiteral("start")),
                  CustomFieldCriteria::rangeKey(key, QStringLiteral("end")),
                  CustomFieldCriteria::rangeKey(key, QStringLiteral("min")),
                  CustomFieldCriteria::rangeKey(key, QStringLiteral("max"))}) {
                if (QLineEdit *edit = m_inputs.value(inputKey))
                    edit->clear();
            }
            redraw();
        });
        m_toggles.insert(field.key, toggle);
        row->addWidget(toggle);
    }
    return line;
}

QLineEdit *CustomFieldCriteriaPanel::singleInput(const CriterionField &field)
{
    QLineEdit *edit = input(field.key);
    const QString key = field.key;
    if (field.type == kTypeDate) {
        edit->setPlaceholderText(kDateHint);
        edit->setInputMethodHints(Qt::ImhDate | Qt::ImhDigitsOnly);
        connect(edit, &QLineEdit::textEdited, this, [this, edit, key](const QString &typed) {
            const QString masked = maskDate(typed);
            if (masked != typed)
                edit->setText(masked);
            m_criteria->setText(key, masked);
            m_close->setVisible(!m_criteria->isEmpty());
        });
        return edit;
    }
    edit->setPlaceholderText(field.label);
    if (field.type == kTypeNumber)
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    else if (field.type == kTypeEmail)
        edit->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    else if (field.type == kTypePhone)
        edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    connect(edit, &QLineEdit::textEdited, this, [this, key](const QString &text) {
        m_criteria->setText(key, text);
        m_close->setVisible(!m_criteria->isEmpty());
    });
    return edit;
}

QWidget *CustomFieldCriteriaPanel::rangeInputs(const CriterionField &field)
{
    auto *box = new QWidget;
    const bool date = field.type == kTypeDate;
    QBoxLayout *layout = date ? static_cast<QBoxLayout *>(new QVBoxLayout(box))
                              : static_cast<QBoxLayout *>(new QHBoxLayout(box));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const QStringList parts = date ? QStringList{QStringLiteral("start"), QStringLiteral("end")}
                                   : QStringList{QStringLiteral("min"), QStringLiteral("max")};
    const QStringList hints = date ? QStringList{Lang::txt(QStringLiteral("baslama_tarihi")) +
                                                     QStringLiteral(" (") + kDateHint + u')',
                                                 Lang::txt(QStringLiteral("bitis_tarihi")) +
                                                     QStringLiteral(" (") + kDateHint + u')'}
                                   : QStringList{QStringLiteral("Min"), QStringLiteral("Max")};
    const QString key = field.key;
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts.at(i);
        QLineEdit *edit = input(CustomFieldCriteria::rangeKey(key, part));
        edit->setPlaceholderText(hints.at(i));
        edit->setInputMethodHints(date ? Qt::ImhDate | Qt::ImhDigitsOnly
                                       : Qt::ImhFormattedNumbersOnly);
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit, key, part, date](const QString &typed) {
                    QString text = typed;
                    if (date) {
                        text = maskDate(typed);
                        if (text != typed)
                            edit->setText(text);
                    }
                    m_criteria->setRangePart(key, part, text);
                    m_close->setVisible(!m_criteria->isEmpty());
                });
        layout->addWidget(edit, 1);
    }
    return box;
}

QWidget *CustomFieldCriteriaPanel::fieldBlock(const CriterionField &field)
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    const QString key = field.key;
    if (field.type == kTypeCheckbox) {
        auto *box = new QCheckBox(field.label, block);
        box->setObjectName(QStringLiteral("criterion_") + key);
        connect(box, &QCheckBox::clicked, this, [this, key](bool checked) {
            m_criteria->setChecked(key, checked);
            redraw();
        });
        m_checkBoxes.insert(key, box);
        column->addWidget(box);
        return block;
    }
    column->addWidget(labelLine(field));
    if (field.type == kTypeDropdown) {
        auto *combo = new QComboBox(block);
        combo->setObjectName(QStringLiteral("criterion_") + key);
        compactStyle(combo);
        combo->addItem(Lang::txt(QStringLiteral("hepsi")), QString());
        for (const auto &[value, label] : field.options)
            combo->addItem(label, value);
        connect(combo, &QComboBox::activated, this, [this, combo, key](int index) {
            m_criteria->setOption(key, combo->itemData(index).toString());
            redraw();
        });
        m_dropDowns.insert(key, combo);
        column->addWidget(combo);
        return block;
    }
    QWidget *single = singleInput(field);
    column->addWidget(single);
    m_singles.insert(key, single);
    if (field.hasRange()) {
        QWidget *range = rangeInputs(field);
        column->addWidget(range);
        m_ranges.insert(key, range);
    }
    return block;
}

void CustomFieldCriteriaPanel::redraw()
{
    const QJsonObject &values = m_criteria->values();
    m_close->setVisible(!values.isEmpty());
    for (const CriterionField &field : std::as_const(m_fields)) {
        const QString &key = field.key;
        if (QCheckBox *box = m_checkBoxes.value(key))
            box->setChecked(values.value(key).toBool(false));
        if (QComboBox *combo = m_dropDowns.value(key)) {
            const int index = combo->findData(values.value(key).toString());
            combo->setCurrentIndex(values.contains(key) && index > 0 ? index : 0);
        }
        if (QToolButton *toggle = m_toggles.value(key)) {
            const bool range = m_criteria->rangeMode(key);
            const QString primary = tmpl::getColors().primary.name();
            toggle->setText(range ? QStringLiteral("Tekli") : QStringLiteral("Aralık"));
            toggle->setToolTip(range ? QStringLiteral("Tekli değere geç")
                                     : QStringLiteral("İki değer arası sorgula"));
            toggle->setIcon(tmpl::MaterialIcon::icon(range ? QStringLiteral("close")
                                                           : QStringLiteral("swap_horiz"),
                                                     tmpl::getColors().primary, 14));
            toggle->setStyleSheet(
                QStringLiteral(
                    "QToolButton { border: 1px solid %1; border-radius: 10px; color: %1; "
                    "padding: 1px 6px; font-size: 11px; background: %2; }")
                    .arg(primary, range ? QStringLiteral("rgba(%1, %2, %3, 31)")
                                              .arg(tmpl::getColors().primary.red())
                                              .arg(tmpl::getColors().primary.green())
                                              .arg(tmpl::getColors().primary.blue())
                                        : QStringLiteral("transparent")));
            if (QWidget *single = m_singles.value(key))
                single->setVisible(!range);
            if (QWidget *inputs = m_ranges.value(key))
                inputs->setVisible(range);
        }
    }
}

void CustomFieldCriteriaPanel::clearAll()
{
    m_criteria->clear();
    for (const QPointer<QLineEdit> &edit : std::as_const(m_inputs)) {
        if (edit)
            edit->clear();
    }
    redraw();
}

} // namespace musteri
