#pragma once

// The building pieces of the plan creation and update forms (section card, text input with its
// required mark, chooser over a label table, switch row, preference and health-condition
// sections) and `PlanFormView`, which lays them out over a `PlanFormValues` for either form.

#include "module/diyetisyen/model/plan_form.h"
#include "module/diyetisyen/model/plan_helper.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace diyetisyen {

//! A card with a bold purple title row (an optional icon), a divider and the widgets.
QWidget *planSectionCard(const QString &title, const QString &icon,
                         const QList<QWidget *> &content);
//! A text input with `label` as its hint, reporting each change.
QLineEdit *planTextField(const QString &label, const QString &text,
                         std::function<void(const QString &)> onChange, const QString &objectName);
//! A chooser over `table`: a code missing from it shows no choice and stays as it was.
QComboBox *planChooser(const LabelTable &table, const std::optional<QString> &current,
                       std::function<void(const QString &)> onChange, const QString &objectName);
//! The input's frame with its label above; a required one carries the red star and light red
//! borders.
QWidget *planLabelled(const QString &label, bool required, QWidget *input);

//! The health-condition section: the switched-on conditions in a green box, the three fixed
//! conditions, and the others in a collapsible list with a search.
class HealthConditionsSection final : public QWidget
{
    Q_OBJECT
public:
    HealthConditionsSection(CodeFlags *flags, QWidget *parent = nullptr);
    int selectedCount() const;
    int otherCount() const;
    void setSearch(const QString &text);
    void setExpanded(bool expanded);
    //! The switch of `code`, when shown.
    QWidget *switchOf(const QString &code) const { return m_switches.value(code); }

private:
    void rebuild();

    CodeFlags *m_flags;
    QString m_search;
    bool m_expanded = false;
    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
    QHash<QString, QWidget *> m_switches;
};

class PlanFormView final : public QWidget
{
    Q_OBJECT
public:
    enum Mode { Create, Update };
    //! Start dates may be picked from the chosen measurement's day to 15 days after it.
    PlanFormView(Mode mode, PlanFormValues *values, QWidget *parent = nullptr);

    QLineEdit *field(const QString &key) const { return m_fields.value(key); }
    QComboBox *chooser(const QString &key) const { return m_choosers.value(key); }
    HealthConditionsSection *health() const { return m_health; }

private:
    PlanFormValues *m_values;
    QHash<QString, QLineEdit *> m_fields;
    QHash<QString, QComboBox *> m_choosers;
    HealthConditionsSection *m_health = nullptr;
};

} // namespace diyetisyen
