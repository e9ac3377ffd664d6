/*
 * Builds the plan form as a column of section cards whose inputs write straight into a
 * PlanFormValues owned by the caller. There is no submit step: a change goes through the callback
 * given to the text, chooser or switch helper and is in the structure at once, so that structure
 * must outlive the view. Inputs receive their starting value before their signal is connected,
 * which keeps construction from writing back. The health section works on the flags of the same
 * structure, but redraws itself after a change because its switches move between groups.
 */
#include "module/diyetisyen/view/profile/plan_form_view.h"

#include "core/i18n/lang.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "template/theme/theme_access.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;

namespace {

const QColor kPfAccent(0x7b, 0x1f, 0xa2); // purple 700
const QColor kPfGreen(0x2e, 0x7d, 0x32);
// These codes have switches of their own in the health section. They are left out of both counts,
// the selected box and the searchable list, so the tests in those places must keep using this one
// list.
const QStringList kPfFixedConditions{QStringLiteral("antidepressants"), QStringLiteral("smoker"),
                                     QStringLiteral("alcohol_use")};

// The rules name input classes, so on a composite widget they reach the inputs of these kinds
// inside it. Required inputs get red borders, others grey with the accent colour on focus.
QString pfFieldStyle(bool required)
{
    return QStringLiteral(
               "QLineEdit,QComboBox,QPlainTextEdit{background:#fafafa;border:1px solid %1;"
               "border-radius:12px;padding:8px;min-height:22px;}"
               "QLineEdit:focus,QComboBox:focus,QPlainTextEdit:focus{border:2px solid %2;}")
        .arg(required ? QStringLiteral("#ef9a9a") : QStringLiteral("#e0e0e0"),
             required ? QStringLiteral("#e53935") : widget::cssColor(kPfAccent));
}

QWidget *pfSwitch(const QString &label, bool on, std::function<void(bool)> onChange,
                  const QString &name)
{
    auto *box = new QCheckBox(label);
    box->setObjectName(name);
    // The state is set before the connection exists, so the initial value does not call onChange.
    // The callback is invoked unchecked later and must not be empty.
    box->setChecked(on);
    box->setLayoutDirection(Qt::RightToLeft == QLocale().textDirection() ? Qt::RightToLeft
                                                                         : Qt::LeftToRight);
    box->setStyleSheet(
        QStringLiteral("QCheckBox{background:#f5f5f5;border-radius:8px;padding:8px;}"));
    QObject::connect(box, &QCheckBox::toggled, box, [onChange](bool value) { onChange(value); });
    return box;
}

} // namespace

// Takes over the given widgets by placing them in the body's layout, in list order. Null entries
// are skipped, so a caller may pass an optional widget without testing it, and an empty icon name
// leaves the title alone in the head.
QWidget *planSectionCard(const QString &title, const QString &icon, const QList<QWidget *> &content)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(6, 6, 6, 6);
    auto *head = new QHBoxLayout;
    if (!icon.isEmpty())
        head->addWidget(widget::iconLabel(icon, kPfAccent, 20, body));
    head->addWidget(widget::textLabel(title, 15, true, kPfAccent, body), 1);
    column->addLayout(head);
    auto *line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:#e0e0e0;"));
    column->addWidget(line);
    for (QWidget *widget : content) {
        if (widget)
            column->addWidget(widget);
    }
    widget::SContentPrimaryContainer::Options options;
    options.margin = QMargins(0, 0, 0, 12);
    return new widget::SContentPrimaryContainer(body, options);
}

QWidget *planLabelled(const QString &label, bool required, QWidget *input)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(2);
    auto *text = widget::textLabel(
        required ? label + QStringLiteral(" <span style='color:#e53935'>*</span>") : label, 12,
        true, tmpl::getColors().onSurface, box);
    // Rich text is needed for the red star. It also means the label itself is read as markup, so
    // callers should pass text without "<" or "&".
    text->setTextFormat(Qt::RichText);
    column->addWidget(text);
    input->setParent(box);
    // Replaces whatever style sheet the input itself had, so individual styling has to be applied
    // after this call.
    input->setStyleSheet(pfFieldStyle(required));
    column->addWidget(input);
    return box;
}

// textChanged also fires when code calls setText() later, so filling a field from outside reaches
// the bound value too. The first text is set before the connection and is not reported.
QLineEdit *planTextField(const QString &label, const QString &text,
                         std::function<void(const QString &)> onChange, const QString &objectName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setText(text);
    edit->setPlaceholderText(label);
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [onChange](const QString &value) { onChange(value); });
    return edit;
}

// The rows are pairs of code and label: the label is displayed and the code travels as item data,
// so onChange receives the code.
QComboBox *planChooser(const LabelTable &table, const std::optional<QString> &current,
                       std::function<void(const QString &)> onChange, const QString &objectName)
{
    auto *box = new QComboBox;
    box->setObjectName(objectName);
    for (const auto &row : table)
        box->addItem(row.second, row.first);
    // Index -1 leaves the box blank. That happens with no current value and also with a code
    // missing from the table, since findData() then returns -1; the stored value stays as it was.
    box->setCurrentIndex(current ? box->findData(*current) : -1);
    // activated is sent for a choice by the user, not for setCurrentIndex() from code. Unlike the
    // text fields, a chooser set from outside therefore leaves the bound value alone.
    QObject::connect(box, &QComboBox::activated, box, [box, onChange](int index) {
        if (index >= 0)
            onChange(box->itemData(index).toString());
    });
    return box;
}

// The flags are borrowed, not copied: reads and writes go through the pointer, so the owner must
// keep them alive as long as this section.
HealthConditionsSection::HealthConditionsSection(CodeFlags *flags, QWidget *parent)
    : QWidget(parent)
    , m_flags(flags)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("planHealthSection"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// The conditional applies to the whole "not fixed and on" test. With smoker on, one other
// condition on and two off, this gives 1 and otherCount() gives 2.
int HealthConditionsSection::selectedCount() const
{
    int count = 0;
    for (const auto &flag : *m_flags)
        count += !kPfFixedConditions.contains(flag.first) && flag.second ? 1 : 0;
    return count;
}

// Counts the flags, not the rows on screen, so the number on the expander does not shrink while a
// search narrows the list.
int HealthConditionsSection::otherCount() const
{
    int count = 0;
    for (const auto &flag : *m_flags)
        count += !kPfFixedConditions.contains(flag.first) && !flag.second ? 1 : 0;
    return count;
}

void HealthConditionsSection::setSearch(const QString &text)
{
    // Turkish lowercasing maps "I" to "ı" and "İ" to "i", so "ISI" becomes "ısı". The labels are
    // lowered by the same rules in rebuild(); with different rules on the two sides such words
    // would not match.
    m_search = QLocale(QLocale::Turkish).toLower(text);
    rebuild();
}

void HealthConditionsSection::setExpanded(bool expanded)
{
    m_expanded = expanded;
    rebuild();
}

// Draws the section anew from the flags, the search text and the expanded state. A condition that
// is not fixed has one place at a time, the selected box when on or the expandable list when off,
// so m_switches holds one live switch per code.
void HealthConditionsSection::rebuild()
{
    widget::retireWidget(m_body);
    m_switches.clear();
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    const LabelTable table = PlanHelper::getHealthConditionLabels();
    QPointer<HealthConditionsSection> self(this);
    // Creates a switch and registers it under its code. This lambda may capture by reference
    // because it is used during rebuild() only; the toggle callback outlives that and so holds
    // `self` and `code` by value.
    const auto row = [&](const QString &code, const QString &label, QWidget *parent) {
        QWidget *toggle = pfSwitch(
            label, flagOf(*m_flags, code),
            [self, code](bool on) {
                if (!self)
                    return;
                // The flag is stored immediately and only the redraw is postponed, so a reader of
                // the flags sees the new state even before the section has changed on screen.
                setFlag(*self->m_flags, code, on);
                // A switch reports its own toggle: the section is rebuilt on a later turn.
                QMetaObject::invokeMethod(
                    self,
                    [self] {
                        if (self)
                            self->rebuild();
                    },
                    Qt::QueuedConnection);
            },
            QStringLiteral("health_") + code);
        toggle->setParent(parent);
        m_switches.insert(code, toggle);
        return toggle;
    };
    if (selectedCount() > 0) {
        auto *box = new QFrame(m_body);
        box->setObjectName(QStringLiteral("planHealthSelected"));
        box->setStyleSheet(
            QStringLiteral("#planHealthSelected{background:#e8f5e9;border:1px solid #43a047;"
                           "border-radius:10px;}"));
        auto *inner = new QVBoxLayout(box);
        inner->addWidget(widget::textLabel(QStringLiteral("✔ Seçili Sağlık Durumları (") +
                                               QString::number(selectedCount()) + u')',
                                           13, true, kPfGreen, box));
        for (const auto &entry : table) {
            if (!kPfFixedConditions.contains(entry.first) && flagOf(*m_flags, entry.first))
                inner->addWidget(row(entry.first, entry.second, box));
        }
        column->addWidget(box);
    }
    // Follows the order of the fixed list, not that of the table. A code without a label in the
    // table gets no switch.
    for (const QString &code : kPfFixedConditions) {
        if (const std::optional<QString> label = PlanHelper::labelIn(table, code))
            column->addWidget(row(code, *label, m_body));
    }
    auto *expander = widget::flatButton(
        QStringLiteral("Diğer Sağlık Durumları (") + QString::number(otherCount()) + u')',
        QColor(0xf5, 0xf5, 0xf5), tmpl::getColors().onSurface, m_body,
        m_expanded ? QStringLiteral("expand_less") : QStringLiteral("medical_services"));
    expander->setObjectName(QStringLiteral("planHealthOthers"));
    // setExpanded() retires this very button, so the call is queued until the click has been
    // delivered.
    connect(expander, &QPushButton::clicked, this, [self] {
        if (self)
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self)
                        self->setExpanded(!self->m_expanded);
                },
                Qt::QueuedConnection);
    });
    column->addWidget(expander);
    if (m_expanded) {
        auto *search = new QLineEdit(m_body);
        search->setObjectName(QStringLiteral("planHealthSearch"));
        search->setPlaceholderText(QStringLiteral("Sağlık durumu ara..."));
        search->setText(m_search);
        // textEdited reports typing and ignores setText(), so restoring the search text cannot
        // start another rebuild. The rebuild also replaces this field, hence the queued call with
        // the text captured by value.
        connect(search, &QLineEdit::textEdited, this, [self](const QString &text) {
            if (self)
                QMetaObject::invokeMethod(
                    self,
                    [self, text] {
                        if (self)
                            self->setSearch(text);
                    },
                    Qt::QueuedConnection);
        });
        column->addWidget(search);
        int shown = 0;
        const QLocale turkish(QLocale::Turkish);
        for (const auto &entry : table) {
            // The complement of the test for the selected box: conditions that are switched on are
            // already listed there. The rest must contain the lowered search text, which an empty
            // search satisfies for all labels.
            if (kPfFixedConditions.contains(entry.first) || flagOf(*m_flags, entry.first) ||
                !turkish.toLower(entry.second).contains(m_search))
                continue;
            column->addWidget(row(entry.first, entry.second, m_body));
            ++shown;
        }
        // Also reached without a failed search, when all the conditions that are not fixed are
        // switched on.
        if (shown == 0) {
            auto *none = widget::textLabel(QStringLiteral("Sonuç bulunamadı"), 12, false,
                                           QColor(0x9e, 0x9e, 0x9e), m_body);
            none->setObjectName(QStringLiteral("planHealthNone"));
            QFont font = none->font();
            font.setItalic(true);
            none->setFont(font);
            column->addWidget(none);
        }
    }
    m_layout->addWidget(m_body);
}

// The mode decides which inputs exist: start date, duration and the personal card belong to
// Create, while the target weight sits in the personal card for Create and among the goals for
// Update. The lambdas capture pointers into *values, so the structure must neither move nor die
// before the view.
PlanFormView::PlanFormView(Mode mode, PlanFormValues *values, QWidget *parent)
    : QWidget(parent)
    , m_values(values)
{
    setObjectName(QStringLiteral("planFormView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    PlanFormValues *v = m_values;
    // Ties a text field to one string of the values and files it in m_fields under its key. `into`
    // is captured by value as a pointer, because the edit callback runs long after this lambda's
    // arguments are gone.
    const auto field = [this](const QString &key, const QString &label, bool required,
                              QString *into) {
        QLineEdit *edit = planTextField(
            label, *into, [into](const QString &text) { *into = text; },
            QStringLiteral("planField_") + key);
        m_fields.insert(key, edit);
        return planLabelled(label, required, edit);
    };
    // The same binding for an optional code. It stays unset until the user picks a row, which lets
    // "not chosen" be told apart from any code in the table.
    const auto chooser = [this](const QString &key, const QString &label, const LabelTable &table,
                                std::optional<QString> *into, bool required) {
        QComboBox *box = planChooser(
            table, *into, [into](const QString &code) { *into = code; },
            QStringLiteral("planChooser_") + key);
        m_choosers.insert(key, box);
        return planLabelled(label, required, box);
    };
    // Equal stretch factors give both inputs half of the row.
    const auto pair = [](QWidget *a, QWidget *b) {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        a->setParent(row);
        b->setParent(row);
        layout->addWidget(a, 1);
        layout->addWidget(b, 1);
        return row;
    };

    QList<QWidget *> info{
        field(QStringLiteral("name"), Lang::txt(QStringLiteral("plan_adi")), true, &v->name)};
    if (mode == Create) {
        // The controller starts from the stored date and is a child of the form, so it lives as
        // long as the form itself.
        auto *controller = new widget::TextController(v->startDate, this);
        widget::SDateInput::Options dateOptions;
        dateOptions.type = QStringLiteral("date");
        dateOptions.controller = controller;
        // A measurement with a readable date limits the start date to that day and the 15 days
        // after it: measured on 3 March, the choice ends on 18 March. Without one, the input keeps
        // its default range.
        if (v->olcum) {
            if (const std::optional<QDateTime> from =
                    planDate(v->olcum->get(QStringLiteral("olcumTarih")))) {
                dateOptions.firstDate = *from;
                dateOptions.lastDate = from->addDays(15);
            }
        }
        auto *date = new widget::SDateInput(
            [v](const QDateTime &picked) {
                // Writes year-month-day text back into the same string that seeded the controller,
                // so both directions must keep to one format.
                v->startDate = picked.toString(QStringLiteral("yyyy-MM-dd"));
            },
            dateOptions);
        date->setObjectName(QStringLiteral("planStartDate"));
        QStringList days;
        LabelTable durations;
        // Code and label are the same number, "1" to "30", so the duration is stored as text like
        // the other choices.
        for (int day = 1; day <= 30; ++day)
            durations.append({QString::number(day), QString::number(day)});
        info.append(pair(planLabelled(Lang::txt(QStringLiteral("baslama_zamani")), false, date),
                         chooser(QStringLiteral("duration"), QStringLiteral("Plan Süresi (gün)"),
                                 durations, &v->duration, true)));
    }
    column->addWidget(
        planSectionCard(Lang::txt(QStringLiteral("plan_bilgileri")), QStringLiteral("info"), info));
    if (mode == Create) {
        column->addWidget(planSectionCard(
            QStringLiteral("Kişisel Bilgiler"), QStringLiteral("person"),
            {pair(field(QStringLiteral("age"), QStringLiteral("Yaş"), true, &v->age),
                  chooser(QStringLiteral("gender"), QStringLiteral("Cinsiyet"),
                          PlanHelper::getGenderLabels(), &v->gender, true)),
             pair(field(QStringLiteral("height"), QStringLiteral("Boy (cm)"), true, &v->height),
                  field(QStringLiteral("weight"), QStringLiteral("Kilo (kg)"), true, &v->weight)),
             field(QStringLiteral("targetWeight"), QStringLiteral("Hedef Kilo (kg)"), false,
                   &v->targetWeight)}));
    }
    QList<QWidget *> goals;
    // Create already has this field in the personal card. Adding it here for Update only keeps the
    // "targetWeight" key unique in m_fields.
    if (mode == Update)
        goals.append(field(QStringLiteral("targetWeight"), QStringLiteral("Hedef Kilo (kg)"), false,
                           &v->targetWeight));
    goals << chooser(QStringLiteral("goal"), QStringLiteral("Hedef"), PlanHelper::getGoalLabels(),
                     &v->goal, true)
          << chooser(QStringLiteral("dietType"), QStringLiteral("Diyet Tipi"),
                     PlanHelper::getDietTypeLabels(), &v->dietType, false)
          << chooser(QStringLiteral("cuisinePreference"), QStringLiteral("Mutfak Tercihi"),
                     PlanHelper::getCuisineLabels(), &v->cuisinePreference, false);
    column->addWidget(
        planSectionCard(QStringLiteral("🎯 Hedef ve Plan Ayarları"), QString(), goals));
    column->addWidget(planSectionCard(
        QStringLiteral("🏃 Aktivite ve Yaşam Tarzı"), QString(),
        {chooser(QStringLiteral("activityLevel"), QStringLiteral("Aktivite Seviyesi"),
                 PlanHelper::getActivityLabels(), &v->activityLevel, true),
         chooser(QStringLiteral("jobType"), QStringLiteral("İş Tipi"),
                 PlanHelper::getJobTypeLabels(), &v->jobType, false),
         field(QStringLiteral("waterIntake"), QStringLiteral("Günlük Su Tüketimi (lt)"), false,
               &v->waterIntake)}));
    QList<QWidget *> preferences;
    for (const auto &row : PlanHelper::getPreferenceLabels()) {
        const QString code = row.first;
        // These switches write their flag and nothing else; their place does not depend on the
        // state, so no redraw is needed. The code is copied because the callback outlives the
        // loop.
        preferences.append(pfSwitch(
            row.second, flagOf(v->preferences, code),
            [v, code](bool on) { setFlag(v->preferences, code, on); },
            QStringLiteral("preference_") + code));
    }
    column->addWidget(
        planSectionCard(QStringLiteral("⭐ Beslenme Tercihleri"), QString(), preferences));
    // The section edits the flags inside the form's own values, so its changes need no copying
    // back. It is created without a parent, and the section card's layout adopts it.
    m_health = new HealthConditionsSection(&v->healthConditions);
    column->addWidget(planSectionCard(QStringLiteral("🏥 Sağlık Durumları"), QString(), {m_health}));
    auto *notes = new QPlainTextEdit;
    notes->setObjectName(QStringLiteral("planField_notes"));
    notes->setPlainText(v->notes);
    notes->setPlaceholderText(QStringLiteral(
        "Özel isteklerinizi, beğendiğiniz/beğenmediğiniz yemekleri yazabilirsiniz..."));
    notes->setFixedHeight(100);
    // Connected after the stored notes are filled in, so that first text is not written back.
    // Capturing the raw pointer works because the editor is itself the sender and exists whenever
    // the signal arrives.
    connect(notes, &QPlainTextEdit::textChanged, this,
            [v, notes] { v->notes = notes->toPlainText(); });
    column->addWidget(
        planSectionCard(QStringLiteral("📝 Ek Notlar (Opsiyonel)"), QString(),
                        {planLabelled(QStringLiteral("Özel notlarınız"), false, notes)}));
}

} // namespace diyetisyen
