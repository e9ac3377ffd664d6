#pragma once

// The strategy form's own inputs: name, type, description and the goal rows. Rows are numbered
// from 1 and numbered anew when one goes; a stored strategy's goals are read-only (disabled,
// no add or delete) for a user without "hedefler", and are sent as they show.

#include "module/crm/model/segment/segment_bodies.h"
#include "page/record_list/record_form_body.h"

#include <QList>
#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace widget {
class STextInput;
}

namespace crm {

class StratejiFormBody final : public recordlist::RecordFormBody
{
    Q_OBJECT
public:
    //! `record`: the strategy changed, none for a new one; `goalsEditable`: whether its goals
    //! may change (always for a new one).
    StratejiFormBody(const std::optional<QJsonObject> &record, bool goalsEditable,
                     QWidget *parent = nullptr);

    QList<widget::TextController *> controllers() const override;
    std::optional<QString> refusal() override;
    QJsonObject values() const override;
    void setBusy(bool busy) override;

    //! The values as the client sends them.
    static StratejiFields fieldsOf(const QJsonObject &values);

    int goalCount() const { return int(m_rows.size()); }
    //! The heading of each row ("Hedef 1", ...), in order.
    QStringList goalHeadings() const;
    void addGoal(const StratejiHedef &goal = {});
    void removeGoal(int row);
    QToolButton *addGoalButton() const { return m_addGoal; }

private:
    struct Row
    {
        QWidget *frame;
        QLabel *heading;
        QToolButton *remove;
        widget::TextController *hedef;
        widget::TextController *olcum;
        QList<widget::STextInput *> inputs;
    };
    void renumber();

    bool m_goalsEditable;
    widget::TextController *m_name;
    widget::TextController *m_type;
    widget::TextController *m_aciklama;
    QList<widget::STextInput *> m_inputs;
    QToolButton *m_addGoal = nullptr;
    QVBoxLayout *m_goalColumn;
    QScrollArea *m_goalScroll = nullptr;
    QList<Row> m_rows;
};

} // namespace crm
