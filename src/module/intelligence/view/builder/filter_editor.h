#pragma once

// The WHERE editor both builders draw: a card per filter group (its AND/OR chip, its sub-group
// and delete buttons, its rules, its nested groups, in each builder's tints) and a row per rule
// (what the page puts first, the operator, the value field the column's type asks for, the
// remove button). Every change goes to the host's state; a change of shape redraws the page's
// filters once the event that made it is handled, so no widget is freed inside its own signal.

#include "module/intelligence/view/builder/builder_kit.h"

#include <QColor>

class QFrame;
class QHBoxLayout;
class QVBoxLayout;

namespace intelligence::builder {

//! A group card's colours: its background, its border (none when invalid) and its chip.
struct FilterCardTint
{
    QColor background;
    QColor border;
    QColor chip;
};

//! How one builder draws its filter editor.
struct FilterEditorLook
{
    FilterCardTint (*tint)(GroupOperator op, int depth);
    //! The left margin a card at `depth` adds for its level.
    int (*indent)(int depth);
    QColor subGroupColour;
    QString removeGroupIcon;
    QString removeRuleIcon;
    QColor removeColour;
    //! The card's "Filtre Ekle" button, on the first column offered.
    bool addsRules = false;
    //! The yes/no choice of a boolean value.
    const char *yesKey = "dsb_evet";
    const char *noKey = "dsb_hayir";
    //! The date field's hint: a catalogue key, or none for the bare "YYYY-MM-DD".
    const char *dateHintKey = nullptr;
};
//! Cards tinted by their operator, nested ones indented 12 px.
const FilterEditorLook &intelligenceFilterLook();
//! The root card blue and nested ones orange, indented 16 px a level, each with "Filtre Ekle".
const FilterEditorLook &crmFilterLook();

class FilterEditor
{
public:
    //! Fills the start of a rule's `line` in `row` (the rule's column as the page shows it) and
    //! may add notes to `under`, below the line. False: the rule's row is not drawn.
    using RuleLead = std::function<bool(QFrame *row, QHBoxLayout *line, QVBoxLayout *under,
                                        const GroupPath &path, int rule)>;

    FilterEditor(BuilderHost *host, const FilterEditorLook &look, RuleLead lead,
                 std::function<void()> redraw);
    //! The card of the group at `path`, `depth` levels down, with its rules and sub-groups.
    QWidget *groupCard(const GroupPath &path, int depth) const;
    //! The page's redraw, run once the current event is handled.
    void redrawLater() const;

private:
    QWidget *ruleRow(const GroupPath &path, int rule) const;
    QWidget *valueField(const GroupPath &path, int rule) const;

    QPointer<BuilderHost> m_host;
    const FilterEditorLook &m_look;
    RuleLead m_lead;
    std::function<void()> m_redraw;
};

} // namespace intelligence::builder
